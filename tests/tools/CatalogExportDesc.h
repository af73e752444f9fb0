#pragma once
// catexportdesc CATALOG DISKNAME FOLDER [--files-bbs] [--subfolders]: runs Export
// Descriptions for the first disk named DISKNAME onto FOLDER, which stands for
// the medium's root, with the export window's defaults (DESCRIPT.ION, existing
// descriptions kept, no limits). One line per folder, its path from the
// medium's root: "written PATH", "erased PATH" (nothing to write) or
// "left PATH: REASON".
#include <string>
#include <vector>

namespace kv::tools {

// The exit status: 0 no folder was left; 1 some were (or writing failed, the
// message in err); 2 a bad argument, no disk of that name or a catalog that
// cannot be read (the message in err).
int ExportCatalogDescriptions(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace kv::tools

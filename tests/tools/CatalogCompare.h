#pragma once
// catcompare CATALOG DISKNAME FOLDER: compares a catalogued disk with the folder
// standing for its medium (for a virtual disk: its virtual root) and prints one
// line per item that is not the same: "new", "changed" (with what differs:
// size, date) or "deleted", a TAB and the item's path from the disk's root.
#include <string>
#include <vector>

#include "system/files/FileSystem.h"

namespace kv::tools {

// The exit status: 0 nothing differs, 1 something does, 2 a bad argument or an
// unreadable catalog (the message in err). The scan's default settings apply:
// what a scan would pass over (hidden entries) is not new. Subfolders that
// cannot be listed are not compared; err names them.
int CompareCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err);
// The same through the given file system.
int CompareCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err, IFileSystem& files);

}  // namespace kv::tools

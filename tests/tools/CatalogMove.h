#pragma once
// catmove SOURCE.ctf DISKNAME TARGET.ctf [--move]: copies (moves) the first
// disk named DISKNAME of SOURCE into TARGET as the Catalog Manager does, saves
// TARGET, then SOURCE when moved. Each notice the user would see is one line
// of `out` (line breaks inside it printed as spaces).
#include <string>
#include <vector>

namespace kv::tools {

// The exit status: 0 done; 1 a save failed (its messages in err); 2 a bad
// argument, the same catalog twice, no disk of that name or a catalog that
// cannot be opened (the message in err).
int MoveCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace kv::tools

#pragma once
// The directory entries a scan passes over, as the user's settings say. Compare
// to Media asks the same, so that what no update can bring into a catalog is
// never reported new.
#include "system/files/FileSystem.h"

namespace kv {

struct ScanSkipRules {
    bool hiddenFiles = true;
    bool hiddenFolders = true;
    // Folders named "Recycled", in any case.
    bool recycle = true;
};

bool ScanSkips(const ScanSkipRules& rules, const FolderEntry& entry);

}  // namespace kv

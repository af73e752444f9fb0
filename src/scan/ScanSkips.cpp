/*
 * Decides whether a scan passes over a directory entry. A hidden file or folder is skipped when
 * its rule is set. A folder named "Recycled" is skipped when that rule is set, compared letter by
 * letter through the system case map.
 */
#include "scan/ScanSkips.h"

#include <algorithm>
#include <string_view>

#include "system/SystemCaseMap.h"

namespace kv {

bool ScanSkips(const ScanSkipRules& rules, const FolderEntry& entry) {
    const bool isFolder = (entry.attributes & kAttrDirectory) != 0;
    const bool hidden = (entry.attributes & kAttrHidden) != 0;
    if (hidden && (isFolder ? rules.hiddenFolders : rules.hiddenFiles)) return true;
    if (!isFolder || !rules.recycle) return false;
    constexpr std::string_view recycled = "Recycled";
    const CaseMap& map = systemCaseMap();
    return entry.name.size() == recycled.size() &&
           std::equal(entry.name.begin(), entry.name.end(), recycled.begin(),
                      [&](char x, char y) { return map.toUpper(x) == map.toUpper(y); });
}

}  // namespace kv

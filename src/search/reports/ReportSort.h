#pragma once
// The order of a report sorted by source: catalog by catalog (by name), in each
// the disk rows first, then every disk's items (disks by name) by the path of
// the folder holding them, taken folder by folder; in each folder its
// subfolders before its files (an archive counts as a file). Rows of two
// catalogs or disks with equal names never mix. Stable.
//
// Each row is sorted by one packed number (the rank of its group among the
// catalogs, disks and folders the rows reach, folder or file, its place in the
// list), so a sort of a million rows holds no text or path per row and takes
// O(n log n) however many disks there are.
#include <atomic>
#include <cstdint>
#include <vector>

#include "catalog/model/ItemHead.h"
#include "controls/ListSort.h"

namespace kv {

enum class SourceSortResult : std::uint8_t {
    Sorted,
    // Esc, and the user chose to go on with what was sorted: the rows sorted
    // so far are in order, the rest follow them.
    Partial,
    // cancel was set: the rows keep their order.
    Cancelled,
};

// hooks as SortListWithCancel takes them: progress, Esc with its question,
// messages; processMessages also runs while the keys are made. Anyone may set
// cancel meanwhile.
SourceSortResult SortItemsBySource(std::vector<const ItemHead*>& rows, std::atomic<bool>& cancel,
                                   const SortHooks& hooks = {});
void SortItemsBySource(std::vector<const ItemHead*>& rows);

}  // namespace kv

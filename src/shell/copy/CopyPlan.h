#pragma once
// Turning the items chosen for Copy To into the job's list: what can be copied,
// in disk order, each thing once.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalog/model/ItemHead.h"

namespace kv {

// One thing to copy from a medium.
struct CopyEntry {
    const ItemHead* record = nullptr;
    // The disk it lies on (its node): entries of one disk share one medium.
    const void* disk = nullptr;
    std::string diskName;
    // Its path on the medium from the root (a virtual disk's folder included), name included.
    std::string pathOnDisk;
    std::string name;
    bool folder = false;     // a folder to copy with its files (an archive counts as a file)
    // Catalogued bytes it stands for (a folder: its files, sub-folders only when they are copied).
    std::uint64_t bytes = 0;
};

struct CopyOptions {
    bool askOverwrite = true;
    bool reportMissing = true;
    bool subfolders = true;
};

// What of a selection can be copied, in selection order: folders (archives
// included) and files that are not archive members. upRecord (the ".." row) is
// never copied.
std::vector<const ItemHead*> CollectCopyItems(std::span<const ItemHead* const> items, const ItemHead* upRecord);

// The job's list from what can be copied: in the order of disk name (without
// case; disks of the same name stay apart), path, folders first; what a chosen
// folder's copy copies anyway is dropped. In O(n log n): a whole disk's
// selection is planned at once.
std::vector<CopyEntry> PlanCopy(std::span<const ItemHead* const> copyable, const CopyOptions& options);
// Both steps.
std::vector<CopyEntry> PlanCopy(std::span<const ItemHead* const> items, const ItemHead* upRecord,
                                const CopyOptions& options);

// 'Copy "name" to:' for one item, "Copy n selected items to:" for more.
std::string CopyDestinationCaption(std::span<const ItemHead* const> copyable);
// Folders among them: the sub-folder option box shows.
bool AnyFolder(std::span<const ItemHead* const> copyable);

}  // namespace kv

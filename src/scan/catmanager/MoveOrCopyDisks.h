#pragma once
// The one way disks go from one open catalog to another: the Catalog
// Manager's Move and Copy, the drag between its lists and the drop of disks
// on a catalog in the main tree all run this loop.
#include <functional>
#include <string>
#include <vector>

#include "catalog/model/Node.h"

namespace kv {

namespace ui {
class UserPrompt;
}

struct DiskTransferServices {
    // Damage met in the source and the notices below; none: nobody is told.
    ui::UserPrompt* prompt = nullptr;
    // Deletes a moved source disk node with its records; none: straight from the forest.
    std::function<void(Node& disk)> removeDisk;
    // Before each disk is copied or moved (the status line).
    std::function<void(const Node& disk)> beforeDisk;
    // After the command, also after one that failed part-way: disks came or
    // went (the search window's scope tree and categories).
    std::function<void()> catalogsChanged;
};

struct DiskTransferResult {
    std::vector<Node*> added;  // the new disk nodes under the target, in order
    std::size_t damaged = 0;   // disks copied with what could be read
};

// Copies or moves each disk (disk nodes of other catalogs than the target;
// anything else is passed over) into targetCatalog. A disk that cannot be read
// whole is copied with what could be read and stays in its catalog; the
// others go on. When items lost a category or flag the target had no room
// for, the user is told once.
DiskTransferResult MoveOrCopyDisks(const std::vector<Node*>& disks, Node& targetCatalog, bool move,
                                   const DiskTransferServices& services);

// The notice about items that lost a category or flag in catalog `target`.
std::string LostCategoriesNotice(std::size_t items, const std::vector<std::string>& names, const std::string& target);

}  // namespace kv

#pragma once
// Copying and moving a disk with all its folders and files into another open
// catalog. What was never read is read from the source catalog's file first,
// so the new disk lives wholly in memory and is saved from there. A move
// hands the records themselves over: result lists that show them go on
// showing them, now under the target catalog.
#include <functional>

#include "catalog/model/Node.h"

namespace kv {

namespace ui {
class UserPrompt;
}
class CategoryCarry;

struct CopiedDisk {
    Node* disk = nullptr;
    // Part of the source could not be read: the copy holds what was read, and
    // a move left the source disk where it was.
    bool damaged = false;
};

// Adds the disk under targetCatalog with a name unique there (" (2)", " (3)"
// ...) and returns its node. The items keep their categories and flags by
// name through `carry`. With move the emptied source disk node is removed
// afterwards through removeNode (none: straight from the forest). Both
// catalogs are marked modified as needed. Damage met while reading the source
// is reported to prompt and does not stop the copy.
CopiedDisk CopyDiskToCatalog(Node& sourceDisk, Node& targetCatalog, bool move, CategoryCarry& carry,
                             ui::UserPrompt* prompt = nullptr, const std::function<void(Node&)>& removeNode = {});

}  // namespace kv

#pragma once
// Categories and flags of items that go to another catalog. Each catalog
// numbers its own categories and flags, so an item keeps them by name: the
// target's code or flag of that name (any case), else one added to the
// target while it has room (a code or flag slot no item of the target carries
// either), else the item loses it. A code or flag the
// source leaves unnamed stays as it is while the target leaves it unnamed
// too (and is then never given a name here), else it is dropped: no item
// gains a category or flag it did not have.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/model/Node.h"

namespace kv {

class CategoryCarry {
public:
    // With the target's node, the codes and flags its items carry unnamed are
    // looked up (on the disks it holds now) before a name is added.
    explicit CategoryCarry(TCatalogRec& target, Node* targetNode = nullptr);

    // The category byte an item of `source` carries in the target; the target's
    // definitions grow as needed.
    std::uint8_t carry(const TCatalogRec& source, std::uint8_t categoryByte);
    // Rewrites the category byte of every folder and file record of a branch.
    void carryBranch(const TCatalogRec& source, Node& branch);

    // Items that lost a category or flag, and the names lost (first met first).
    std::size_t itemsWithLosses() const { return itemsWithLosses_; }
    const std::vector<std::string>& lostNames() const { return lostNames_; }

private:
    // What one source catalog's codes and flags become; filled on first need.
    struct Mapping {
        const TCatalogRec* source = nullptr;
        std::array<int, 32> codes;  // -1 not worked out yet; 0 none
        std::array<int, 3> flags;   // -1 not worked out yet; else the bit mask (0: dropped)
    };
    Mapping& mappingOf(const TCatalogRec& source);
    int targetCode(const std::string& name);
    int targetFlag(const std::string& name);
    int keptCode(std::uint8_t code);
    int keptFlag(std::size_t n);
    void lost(const std::string& name);
    void noteBitsInUse();

    TCatalogRec& target_;
    Node* targetNode_;
    std::vector<Node*> targetDisks_;
    bool bitsInUseNoted_ = false;
    std::vector<Mapping> mappings_;
    // Unnamed codes and flag slots kept on items: no name may take them now.
    std::uint32_t keptCodes_ = 0;
    std::uint32_t keptFlags_ = 0;
    std::size_t itemsWithLosses_ = 0;
    std::vector<std::string> lostNames_;
};

}  // namespace kv

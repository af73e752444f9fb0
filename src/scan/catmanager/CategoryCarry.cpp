/*
 * Rewrites the category byte of folder and file records carried into a target catalog. The low
 * five bits hold a category code and the top three bits hold three flags. For each source catalog
 * a Mapping caches what every code and flag becomes, resolved on first use: by name into the
 * target's definitions, or, for unnamed values, kept unchanged when the target leaves them unnamed
 * too. keptCodes_ and keptFlags_ gather the slots held by unnamed values, including those found
 * once on the target's own disks, so that names added later never claim them. Values with no room
 * are counted once per item, and their names are recorded.
 */
#include "scan/catmanager/CategoryCarry.h"

#include <algorithm>

#include "catalog/model/ItemRecords.h"
#include "scan/categories/CategoryEdit.h"
#include "system/SystemCaseMap.h"

namespace kv {

namespace {

// Codes run 0 to 31, where 0 means no category; the flags sit at 0x20, 0x40 and 0x80 (kFirstFlag
// << n for n 0 to 2).
constexpr std::uint8_t kCodeMask = 0x1F;
constexpr std::uint8_t kFirstFlag = 0x20;
// kUnknown marks a Mapping slot not yet resolved; kLost differs from every real mask or code.
constexpr int kUnknown = -1;
// A mapping that drops a code or flag the source never named, and one that loses a name.
constexpr int kDropped = 0;
constexpr int kLost = -2;

// Names match case-insensitively under the system case map.
bool SameName(const std::string& a, const std::string& b) { return compareNoCase(a, b, systemCaseMap()) == 0; }

}  // namespace

// Holds only the disks present now, so disks added later by a copy are not scanned.
CategoryCarry::CategoryCarry(TCatalogRec& target, Node* targetNode) : target_(target), targetNode_(targetNode) {
    if (targetNode_)
        for (const auto& disk : targetNode_->children()) targetDisks_.push_back(disk.get());
}

// Runs at most once; with no target node nothing is noted.
void CategoryCarry::noteBitsInUse() {
    if (bitsInUseNoted_ || !targetNode_) return;
    bitsInUseNoted_ = true;
    const CategoryBitsInUse used = FindCategoryBitsInUse(*targetNode_, &targetDisks_);
    keptCodes_ |= used.codes;
    keptFlags_ |= used.flags;
}

CategoryCarry::Mapping& CategoryCarry::mappingOf(const TCatalogRec& source) {
    for (Mapping& m : mappings_)
        if (m.source == &source) return m;
    Mapping& m = mappings_.emplace_back();
    m.source = &source;
    m.codes.fill(kUnknown);
    m.flags.fill(kUnknown);
    return m;
}

// Duplicates are caught by exact comparison, unlike SameName.
void CategoryCarry::lost(const std::string& name) {
    if (std::none_of(lostNames_.begin(), lostNames_.end(), [&](const std::string& n) { return n == name; }))
        lostNames_.push_back(name);
}

// A name the target already has keeps the target's code. Otherwise the lowest free code from 1 is
// taken, skipping kept and used codes. Example: codes 1 and 2 named and 3 kept by unnamed items
// gives 4.
int CategoryCarry::targetCode(const std::string& name) {
    std::vector<CategoryEntry>& categories = target_.categories;
    for (const CategoryEntry& c : categories)
        if (SameName(c.name, name)) return c.code;
    // The target's disks are scanned only when a name could still be added.
    if (categories.size() < kMaxCategories) noteBitsInUse();
    if (categories.size() < kMaxCategories)
        for (std::uint8_t code = 1; code <= kMaxCategories; ++code)
            if (!(keptCodes_ & (1u << code)) &&
                std::none_of(categories.begin(), categories.end(),
                             [code](const CategoryEntry& c) { return c.code == code; })) {
                categories.push_back({name, code});
                return code;
            }
    lost(name);
    return kLost;
}

// Example: slot 0 named, slot 1 empty but kept, slot 2 empty: a new name takes slot 2 and yields
// 0x80.
int CategoryCarry::targetFlag(const std::string& name) {
    std::array<std::string, 3>& names = target_.flagNames;
    for (std::size_t n = 0; n < names.size(); ++n)
        if (SameName(names[n], name)) return kFirstFlag << n;
    noteBitsInUse();
    for (std::size_t n = 0; n < names.size(); ++n)
        if (names[n].empty() && !(keptFlags_ & (1u << n))) {
            names[n] = name;
            return kFirstFlag << n;
        }
    lost(name);
    return kLost;
}

// An unnamed source code stays only while the target gives that code no name; otherwise it becomes
// 0, so the item takes on none of the target's meaning.
int CategoryCarry::keptCode(std::uint8_t code) {
    const std::vector<CategoryEntry>& categories = target_.categories;
    if (std::any_of(categories.begin(), categories.end(), [code](const CategoryEntry& c) { return c.code == code; }))
        return kDropped;
    keptCodes_ |= 1u << code;
    return code;
}

int CategoryCarry::keptFlag(std::size_t n) {
    if (!target_.flagNames[n].empty()) return kDropped;
    keptFlags_ |= 1u << n;
    return kFirstFlag << n;
}

// Example: byte 0x43 is code 3 plus flag 0x40. If the source names code 3 "Work" and the target
// has "work" as code 7, and flag 1 is "Seen" in the source but slot 0 in the target, the result is
// 0x27.
std::uint8_t CategoryCarry::carry(const TCatalogRec& source, std::uint8_t categoryByte) {
    // Items staying in the target's own catalog keep their byte.
    if (&source == &target_) return categoryByte;
    Mapping& m = mappingOf(source);
    int result = 0;
    bool itemLost = false;
    if (const std::uint8_t code = categoryByte & kCodeMask; code != 0) {
        if (m.codes[code] == kUnknown) {
            const auto named = std::find_if(source.categories.begin(), source.categories.end(),
                                            [code](const CategoryEntry& c) { return c.code == code; });
            m.codes[code] = named == source.categories.end() ? keptCode(code) : targetCode(named->name);
        }
        // A lost code adds no bits. itemLost makes an item count once even when both its code and
        // a flag are lost.
        if (m.codes[code] == kLost)
            itemLost = true;
        else
            result |= m.codes[code];
    }
    for (std::size_t n = 0; n < m.flags.size(); ++n) {
        if (!(categoryByte & (kFirstFlag << n))) continue;
        if (m.flags[n] == kUnknown)
            m.flags[n] = source.flagNames[n].empty() ? keptFlag(n) : targetFlag(source.flagNames[n]);
        if (m.flags[n] == kLost)
            itemLost = true;
        else
            result |= m.flags[n];
    }
    if (itemLost) ++itemsWithLosses_;
    return static_cast<std::uint8_t>(result);
}

// A record may be both a folder and a file owner, so both rewrites can apply before recursing into
// the children.
void CategoryCarry::carryBranch(const TCatalogRec& source, Node& branch) {
    if (auto* folder = RecordAs<TFolderRec>(branch.record()))
        folder->stored.category = carry(source, folder->stored.category);
    if (auto* owner = RecordAs<FileOwnerRecord>(branch.record()))
        for (TFileRec& file : owner->files) file.stored.category = carry(source, file.stored.category);
    for (const auto& child : branch.children()) carryBranch(source, *child);
}

}  // namespace kv

/*
 * Prepares and applies the Set Categories choice for a selection of items that may span several
 * catalogs. GatherItemStates merges the category and flag names of every catalog involved by exact
 * name, with entry 0 standing for no category. It also works out which category all the items
 * share and a three-state check for each flag. ApplyToItems takes the user's choice as indices
 * into those merged lists and maps each name back to the code or flag slot of each item's own
 * catalog. It then writes the byte and marks what changed.
 */
#include "scan/categories/SetCategories.h"

#include <algorithm>

#include "catalog/model/CatalogModified.h"
#include "catalog/model/FileRecord.h"

namespace kv {

namespace {

// Matches the exact name, case-sensitively, starting at from. Categories are searched from 1 so
// that the clear entry at 0 is never matched by name.
int indexOf(const std::vector<SetCatEntry>& entries, const std::string& name, std::size_t from) {
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

const TCatalogRec* catalogRecOf(const ItemHead& item) {
    Node* node = CatalogOfItem(item);
    return node ? RecordAs<TCatalogRec>(node->record()) : nullptr;
}

}  // namespace

// Climbs the parents to the root node, which is taken as the item's catalog; returns null when the
// item has no node.
Node* CatalogOfItem(const ItemHead& item) {
    Node* node = item.node;
    while (node && node->parent()) node = node->parent();
    return node;
}

// Entry 0, the clear entry, is skipped. The result is true when some category or flag name is
// missing from at least one of the catalogs.
bool SetCatState::anyMarked() const {
    auto marked = [](const SetCatEntry& e) { return !e.everywhere; };
    return std::any_of(categories.begin() + (categories.empty() ? 0 : 1), categories.end(), marked) ||
           std::any_of(flags.begin(), flags.end(), marked);
}

SetCatState GatherItemStates(std::span<ItemHead* const> items) {
    SetCatState state;
    state.itemCount = items.size();
    // Entry 0 is the choice that clears the category, so category indices from 1 onward are real
    // names.
    state.categories.push_back({kClearCategoriesEntry, true});
    for (ItemHead* item : items) {
        if (!item) continue;
        Node* catalogNode = CatalogOfItem(*item);
        const TCatalogRec* catalog = catalogNode ? RecordAs<TCatalogRec>(catalogNode->record()) : nullptr;
        if (!catalog) continue;
        if (std::find(state.catalogs.begin(), state.catalogs.end(), catalogNode) == state.catalogs.end())
            state.catalogs.push_back(catalogNode);
        const std::uint8_t* b = CategoryByteOf(*item);
        // An item without a category byte counts as carrying code 0 and no flags.
        const std::uint8_t value = b ? *b : 0;
        const std::uint8_t code = CategoryByte::Code(value);
        for (const CategoryEntry& entry : catalog->categories) {
            int index = indexOf(state.categories, entry.name, 1);
            if (index < 0) {
                state.categories.push_back({entry.name, true});
                index = static_cast<int>(state.categories.size() - 1);
            }
            // commonCategory is -1 before any item has matched, the shared index while all items
            // agree, and -2 once two items differ; for example, items on "Work" and then "Home"
            // give -2. An item whose code its catalog does not name leaves it unchanged.
            if (code != 0 && entry.code == code)
                state.commonCategory = state.commonCategory == -1 || state.commonCategory == index ? index : -2;
        }
        if (code == 0)
            state.commonCategory = state.commonCategory == -1 || state.commonCategory == 0 ? 0 : -2;
        for (int n = 1; n <= CategoryByte::UserFlagCount; ++n) {
            const std::string& name = catalog->flagNames[static_cast<std::size_t>(n - 1)];
            if (name.empty()) continue;
            // The first item seen decides the check, and a later item with the other state turns
            // it Grayed.
            const FlagCheck check = CategoryByte::HasUserFlag(value, n) ? FlagCheck::Checked : FlagCheck::Unchecked;
            const int index = indexOf(state.flags, name, 0);
            if (index < 0) {
                state.flags.push_back({name, true});
                state.flagChecks.push_back(check);
            } else if (state.flagChecks[static_cast<std::size_t>(index)] != check) {
                state.flagChecks[static_cast<std::size_t>(index)] = FlagCheck::Grayed;
            }
        }
    }
    // It is still -1 when no item was counted or every code was unnamed, and such a selection is
    // shown as having no category.
    if (state.commonCategory == -1)
        state.commonCategory = 0;
    // Names some catalog of the items lacks.
    for (Node* node : state.catalogs) {
        const TCatalogRec& catalog = *RecordAs<TCatalogRec>(node->record());
        for (std::size_t i = 1; i < state.categories.size(); ++i)
            if (std::none_of(catalog.categories.begin(), catalog.categories.end(),
                             [&](const CategoryEntry& e) { return e.name == state.categories[i].name; }))
                state.categories[i].everywhere = false;
        for (SetCatEntry& flag : state.flags)
            if (std::find(catalog.flagNames.begin(), catalog.flagNames.end(), flag.name) == catalog.flagNames.end())
                flag.everywhere = false;
    }
    return state;
}

void ApplyToItems(std::span<ItemHead* const> items, const SetCatState& state, int chosenCategory,
                  const std::vector<FlagCheck>& flagChecks) {
    const bool several = items.size() > 1;
    for (ItemHead* item : items) {
        std::uint8_t* b = item ? CategoryByteOf(*item) : nullptr;
        const TCatalogRec* catalog = item ? catalogRecOf(*item) : nullptr;
        if (!b || !catalog) continue;
        std::uint8_t value = *b;
        // With several items, a negative choice leaves every item's category as it is.
        if (chosenCategory < 0 && !several) {
            // Unchecked by the user; a code the catalog does not define was never shown, so it stays.
            const std::uint8_t code = CategoryByte::Code(value);
            if (std::any_of(catalog->categories.begin(), catalog->categories.end(),
                            [code](const CategoryEntry& e) { return e.code == code; }))
                value = CategoryByte::WithCode(value, 0);
        } else if (chosenCategory == 0) {
            value = CategoryByte::WithCode(value, 0);
        } else if (chosenCategory > 0 && static_cast<std::size_t>(chosenCategory) < state.categories.size()) {
            const std::string& name = state.categories[static_cast<std::size_t>(chosenCategory)].name;
            std::uint8_t code = 0;
            for (const CategoryEntry& entry : catalog->categories)
                if (entry.name == name) code = entry.code;
            value = CategoryByte::WithCode(value, code);
        }
        for (std::size_t f = 0; f < state.flags.size() && f < flagChecks.size(); ++f) {
            // A grayed flag keeps each item's own state. Otherwise every slot whose name matches
            // is set, so a name used in two slots sets both.
            if (flagChecks[f] == FlagCheck::Grayed) continue;
            for (int n = 1; n <= CategoryByte::UserFlagCount; ++n)
                if (catalog->flagNames[static_cast<std::size_t>(n - 1)] == state.flags[f].name)
                    value = CategoryByte::WithUserFlag(value, n, flagChecks[f] == FlagCheck::Checked);
        }
        // An unchanged byte, or an item without a node, is stored without marking anything.
        if (value == *b || !item->node) {
            *b = value;
            continue;
        }
        *b = value;
        // A changed file record marks its node's file list; any other item marks its disk as
        // modified.
        if (RecordAs<TFileRec>(item))
            SetFileListChanged(*item->node);
        else
            SetDiskModified(*item->node, true);
    }
}

}  // namespace kv

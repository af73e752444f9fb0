/*
 * Holds the edit state for each catalog behind Categories Setup and carries the result down to the
 * catalog's items. StartCategoryEdit copies a catalog's definitions so that RestoreCategoryEdit
 * can put them back on Cancel. CategoryNames is the working list the window changes, sorted
 * regardless of case, and CommitCategoryChanges writes it back with the added bit stripped.
 * Removals collect code bits in DeletedCategories, and ApplyCategoryChanges then walks every
 * folder and file record through Walk, clearing those codes and any removed flags.
 * FindCategoryBitsInUse reuses the same walk without changing anything, and CodesTakenByItems
 * caches its result so added names avoid codes that items already carry.
 */
#include "scan/categories/CategoryEdit.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "base/text/AnsiCase.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/CatalogModified.h"
#include "catalog/model/FreeRecords.h"
#include "catalog/model/ResultLists.h"
#include "system/SystemCaseMap.h"
#include "ui/UserPrompt.h"

namespace kv {

namespace {

// Strips the added bit so that an entry added in this session compares and commits under its real
// code; for example 0x83 gives 3.
std::uint8_t plainCode(std::uint8_t code) { return static_cast<std::uint8_t>(code & ~kAddedCategory); }

// Compares upper-cased copies under the system case map, so the order ignores case and "apple"
// sorts before "Banana".
bool lessByName(const CategoryEntry& a, const CategoryEntry& b) {
    return upperCase(a.name, systemCaseMap()) < upperCase(b.name, systemCaseMap());
}

// upper_bound puts a new entry after any entry with an equal key, which keeps the list sorted
// without reordering names that differ only in case.
void insertSorted(std::vector<CategoryEntry>& entries, CategoryEntry entry) {
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, lessByName), std::move(entry));
}

}  // namespace

CategoryEditRec StartCategoryEdit(Node& catalogNode) {
    CategoryEditRec rec;
    rec.CatalogNode = &catalogNode;
    const TCatalogRec& catalog = rec.Catalog();
    rec.SavedCategories = catalog.categories;
    rec.SavedFlagNames = catalog.flagNames;
    rec.SavedModified = catalog.modified;
    return rec;
}

// SetCatalogModified is called only when the modified state actually differs from the saved one.
void RestoreCategoryEdit(const CategoryEditRec& rec) {
    TCatalogRec& catalog = rec.Catalog();
    catalog.categories = rec.SavedCategories;
    catalog.flagNames = rec.SavedFlagNames;
    if (catalog.modified != rec.SavedModified)
        SetCatalogModified(*rec.CatalogNode, rec.SavedModified);
}

bool CategoryEditChanged(const CategoryEditRec& rec) {
    const TCatalogRec& catalog = rec.Catalog();
    return catalog.categories != rec.SavedCategories || catalog.flagNames != rec.SavedFlagNames;
}

CategoryNames CategoryNames::Of(const TCatalogRec& catalog) {
    CategoryNames list;
    for (const CategoryEntry& entry : catalog.categories) insertSorted(list.entries, entry);
    return list;
}

// Bit c of taken stands for code c. A code is free when it is not in taken and no entry uses it,
// ignoring the added bit. For example, entries with codes 1 and 2 and taken = 0b1000 (code 3) give
// 4.
std::uint8_t CategoryNames::freeCode(std::uint32_t taken) const {
    for (std::uint8_t code = 1; code <= kMaxCategories; ++code)
        if (!(taken & (1u << code)) && std::none_of(entries.begin(), entries.end(),
                         [code](const CategoryEntry& e) { return plainCode(e.code) == code; }))
            return code;
    return 0;
}

int CategoryNames::indexOf(const std::string& name) const {
    const std::string key = upperCase(name, systemCaseMap());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (upperCase(entries[i].name, systemCaseMap()) == key) return static_cast<int>(i);
    return -1;
}

// The free code is found before the checks, but nothing is inserted unless every check passes. The
// new entry keeps the added bit until it is committed.
bool CategoryNames::add(const std::string& name, std::uint32_t taken) {
    const std::uint8_t code = freeCode(taken);
    if (name.empty() || full() || code == 0 || indexOf(name) >= 0)
        return false;
    insertSorted(entries, {name, static_cast<std::uint8_t>(code | kAddedCategory)});
    return true;
}

// A change of case alone is allowed, because indexOf then finds the entry itself. The entry is
// erased and reinserted so the list stays sorted.
bool CategoryNames::rename(std::size_t index, const std::string& name) {
    if (index >= entries.size() || name.empty() || name == entries[index].name)
        return false;
    const int other = indexOf(name);
    if (other >= 0 && static_cast<std::size_t>(other) != index)
        return false;
    CategoryEntry entry = entries[index];
    entry.name = name;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    insertSorted(entries, std::move(entry));
    return true;
}

// The code is recorded without the added bit, so 0x80 never reaches deleted. An index out of range
// changes nothing.
void CategoryNames::remove(std::size_t index, std::uint32_t& deleted) {
    if (index >= entries.size())
        return;
    deleted |= 1u << plainCode(entries[index].code);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

// Names already in the list are skipped and do not count as failures. Any name that add refuses,
// because the list is full or no code is free, clears allFitted, and the remaining names are still
// tried.
CategoryNames::CopyResult CategoryNames::copyFrom(const TCatalogRec& source, std::uint32_t taken) {
    CopyResult result;
    result.sourceEmpty = source.categories.empty();
    for (const CategoryEntry& entry : source.categories) {
        if (indexOf(entry.name) >= 0)
            continue;
        if (!add(entry.name, taken)) {
            result.allFitted = false;
            continue;
        }
        ++result.added;
    }
    return result;
}

// The list's sorted order becomes the catalog's order. The remove-flag choices are only stored in
// the record here; ApplyCategoryChanges acts on them later.
void CommitCategoryChanges(CategoryEditRec& rec, const CategoryNames& list, const std::array<std::string, 3>& flagNames,
                           const std::array<bool, 3>& removeFlags) {
    TCatalogRec& catalog = rec.Catalog();
    catalog.categories.clear();
    for (const CategoryEntry& entry : list.entries) catalog.categories.push_back({entry.name, plainCode(entry.code)});
    catalog.flagNames = flagNames;
    rec.RemoveFlag = removeFlags;
    SetCatalogModified(*rec.CatalogNode, true);
}

// For example, with bit 5 set in deleted and flag 1 marked, a byte carrying code 5 and flag 1
// comes back with code 0 and flag 1 cleared; the other flags stay.
std::uint8_t ClearCategoryReferences(std::uint8_t b, std::uint32_t deleted, const std::array<bool, 3>& removeFlags) {
    if (deleted & (1u << CategoryByte::Code(b)))
        b = CategoryByte::WithCode(b, 0);
    for (int n = 1; n <= CategoryByte::UserFlagCount; ++n)
        if (removeFlags[static_cast<std::size_t>(n - 1)]) b = CategoryByte::WithUserFlag(b, n, false);
    return b;
}

namespace {

// Visits the category byte of every folder and file record below a node.
struct Walk {
    // Returns true when it changed the byte.
    std::function<bool(std::uint8_t&)> visit;
    ui::UserPrompt* prompt;
    // The first failure met on the current disk; empty while none.
    std::string failure;

    void failed(const std::exception& e) {
        if (failure.empty()) failure = e.what();
    }

    // What cannot be read is left as it is and the walk goes on with the rest:
    // a folder level or file list the loaders cannot read, a failing device.
    void node(Node& n) {
        // Only records that own files are walked; any other node and everything below it is passed
        // over.
        auto* owner = RecordAs<FileOwnerRecord>(n.record());
        if (!owner)
            return;
        try {
            // Subfolders are loaded first so that the recursion at the end also reaches levels
            // that were not in memory. A failure is noted and the walk goes on with whatever is
            // loaded.
            LoadSubfolders(&n, false, false, prompt);
        } catch (const std::exception& e) {
            failed(e);
        }
        // Remembered so that a list read only for this walk can be dropped again when nothing in
        // it changed.
        const bool wasLoaded = owner->loaded;
        bool listFailed = false;
        if (!wasLoaded) {
            try {
                LoadFileList(&n, prompt);
            } catch (const std::exception& e) {
                failed(e);
                listFailed = true;
            }
        }
        // A changed folder byte marks the disk. Changed file bytes mark the file list instead, and
        // that list is then not unloaded.
        if (auto* folder = RecordAs<TFolderRec>(owner); folder && visit(folder->stored.category))
            SetDiskModified(n, true);
        bool chainChanged = false;
        for (TFileRec& file : owner->files) chainChanged |= visit(file.stored.category);
        if (chainChanged)
            SetFileListChanged(n);
        else if (!wasLoaded && !listFailed)
            UnloadFileList(n);
        for (const auto& child : n.children()) node(*child);
    }
};

}  // namespace

void ApplyCategoryChanges(Node& catalogNode, const CategoryEditRec& rec, ui::UserPrompt* prompt) {
    // With nothing deleted and no flag marked for removal, no item can change, so the catalog is
    // not read at all.
    if (rec.DeletedCategories == 0 && std::none_of(rec.RemoveFlag.begin(), rec.RemoveFlag.end(), [](bool b) { return b; }))
        return;
    ResultListBatch batch(catalogNode.forest().context());
    // Bit 0 is code 0, which means no category; dropping it means that value is never treated as
    // deleted.
    const std::uint32_t deleted = rec.DeletedCategories & ~1u;
    Walk walk{[&](std::uint8_t& b) {
                  const std::uint8_t cleared = ClearCategoryReferences(b, deleted, rec.RemoveFlag);
                  if (cleared == b) return false;
                  b = cleared;
                  return true;
              },
              prompt,
              {}};
    std::string unread;
    for (const auto& disk : catalogNode.children()) {
        // The failure is reset for each disk, so the message names each disk together with the
        // first error met in it.
        walk.failure.clear();
        walk.node(*disk);
        if (!walk.failure.empty())
            unread += "\r\"" + disk->text() + "\": " + walk.failure;
    }
    // Without a prompt, the collected failures are not shown anywhere.
    if (!unread.empty() && prompt)
        prompt->showError("Some folders of catalog \"" + catalogNode.text() +
                              "\" could not be read; references to deleted categories and removed flags in them "
                              "are left as they were." + unread,
                          "Error Loading Catalog");
}

CategoryBitsInUse FindCategoryBitsInUse(Node& catalogNode, const std::vector<Node*>* disks) {
    CategoryBitsInUse used;
    // The visitor only records bits and returns false, so nothing is marked and lists read for the
    // walk are unloaded again.
    Walk walk{[&](std::uint8_t& b) {
                  used.codes |= 1u << CategoryByte::Code(b);
                  for (int n = 1; n <= CategoryByte::UserFlagCount; ++n)
                      if (CategoryByte::HasUserFlag(b, n)) used.flags |= 1u << (n - 1);
                  return false;
              },
              nullptr,
              {}};
    if (disks) {
        for (Node* disk : *disks) walk.node(*disk);
    } else {
        for (const auto& disk : catalogNode.children()) walk.node(*disk);
    }
    // Code 0 means no category and is not reported as in use.
    used.codes &= ~1u;
    return used;
}

// Walks the catalog only on the first call for a record and caches the result in TakenCodes. Codes
// named by the saved table are then removed. For example, items carrying codes 2 and 7 with a
// table that names 2 give bit 7 only.
std::uint32_t CodesTakenByItems(CategoryEditRec& rec) {
    if (!rec.TakenCodes) {
        std::uint32_t codes = FindCategoryBitsInUse(*rec.CatalogNode).codes;
        for (const CategoryEntry& e : rec.SavedCategories) codes &= ~(1u << e.code);
        rec.TakenCodes = codes;
    }
    return *rec.TakenCodes;
}

}  // namespace kv

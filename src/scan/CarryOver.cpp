/*
 * Keeps descriptions, categories and flags of items on old disks so a new scan can give them back
 * to matching files and folders. collect walks a disk's nodes, loading subfolders and file lists,
 * and stores name, record and source catalog for each item with something to carry; build sorts
 * those entries once; apply, applyFrom and find then look items up by name and kind, with size and
 * date deciding between same-kind matches. Records that received a description are remembered in a
 * set so later steps can leave them alone, and forget drops them before they are freed. Entries
 * point into the loaded nodes and records, so those must stay alive while lookups run.
 */
#include "scan/CarryOver.h"

#include <algorithm>

#include "base/Errors.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/ItemPath.h"
#include "scan/ScanProgressText.h"
#include "scan/catmanager/CategoryCarry.h"

namespace kv {

namespace {

// Only 'a'..'z' are folded, by subtracting 32; other bytes, including non-ASCII, are unchanged.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Case-insensitive for a..z only, byte order otherwise.
bool NameLess(std::string_view a, std::string_view b) {
    // Compares folded bytes up to the shorter length, then the shorter name is less: "abc" vs
    // "ABD" compares C<D and is true; "ab" vs "AB" is false both ways, so they sort as equal.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// A folder also carries when only its reserved byte is set; a file has no such byte.
bool HasCarry(const TFolderRec& f) { return !f.description.empty() || f.stored.reserved || f.stored.category; }
bool HasCarry(const TFileRec& f) { return !f.description.empty() || f.stored.category; }

}  // namespace

// Only the four damage errors are turned into false; anything else, such as a cancel, leaves this
// function.
bool LoadOldData(const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const EInvalidCatalog&) {
    } catch (const EReadBufferError&) {
    } catch (const ETruncated&) {
    } catch (const EIoError&) {
    }
    return false;
}

// Climbs to the nearest disk node (or the top node) so the path starts with the disk's name.
void CarryOver::noteUnreadable(const Node& folder) {
    const Node* disk = &folder;
    while (disk->parent() && !RecordAs<TDiskRec>(disk->record())) disk = disk->parent();
    std::string path = disk->text() + GetItemPath(folder.record(), true, false);
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    // A linear search keeps each path once, in the order first met.
    if (std::find(unreadable_.begin(), unreadable_.end(), path) == unreadable_.end()) unreadable_.push_back(std::move(path));
}

void FlagOwnerHasDescriptions(const TFileRec& file) {
    if (!file.node) return;
    if (auto* owner = RecordAs<FileOwnerRecord>(file.node->record()))
        SetFlag(owner->flags, ItemFlags::HasDescriptions, true);
}

void CarryOver::collect(Node& disk, bool onlyFlaggedFolders, IScanProgress& progress, const Step& step) {
    progress.SetDirLabel(disk.text());
    progress.SetDescFound(DescriptionsFoundText(entries_.size()));
    // Entries remember the catalog above the disk so categories can later be mapped from that
    // catalog.
    const TCatalogRec* source = disk.parent() ? RecordAs<TCatalogRec>(disk.parent()->record()) : nullptr;
    collectNode(disk, onlyFlaggedFolders, step, source);
    progress.SetDescFound(DescriptionsFoundText(entries_.size()));
}

// Children are walked before this node's own entry and files, so a folder's entry follows those of
// its subfolders.
void CarryOver::collectNode(Node& node, bool onlyFlaggedFolders, const Step& step, const TCatalogRec* source) {
    // Called before loading, so a throwing step cancels before any more data is read.
    if (step) step(entries_.size());
    // What can be read is carried; the rest is named to the user.
    if (!LoadOldData([&] { LoadSubfolders(&node); })) noteUnreadable(node);
    // The size is read on each pass because LoadSubfolders just filled the children.
    for (std::size_t i = 0; i < node.children().size(); ++i)
        collectNode(*node.child(i), onlyFlaggedFolders, step, source);
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    if (!owner) return;
    if (auto* folder = RecordAs<TFolderRec>(owner)) {
        // The entry's name is a view into the node's text and rec a pointer into its record, both
        // used until the lookups end.
        if (HasCarry(*folder)) entries_.push_back({node.text(), folder, source});
        // With onlyFlaggedFolders, an unflagged folder's file list is never loaded; a disk's list
        // is always loaded.
        if (onlyFlaggedFolders && !HasFlag(folder->flags, ItemFlags::HasDescriptions)) return;
    }
    if (!LoadOldData([&] { LoadFileList(&node); })) noteUnreadable(node);
    for (TFileRec& file : owner->files)
        if (HasCarry(file)) entries_.push_back({file.name(), &file, source});
}

void CarryOver::build() {
    // A stable sort keeps collection order among names that compare equal.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
}

// lower_bound lands on the first folded-equal name; the loop runs while the name is not less than
// the entry's, covering the whole run.
const CarryOver::Entry* CarryOver::find(std::string_view name, const ItemHead& rec) const {
    // Every entry of the run of equal names is tried, not only those after the
    // one a bisection happens to land on.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view n) { return NameLess(e.name, n); });
    for (; it != entries_.end() && !NameLess(name, it->name); ++it) {
        // Folding makes "Readme" and "README" one run; only an exact-case name is accepted.
        if (it->name != name) continue;
        // A record of the other kind matches on the name alone: a file may take an old folder's
        // data and the reverse.
        if (it->rec->kind() != rec.kind()) return &*it;
        if (const auto* oldFile = RecordAs<TFileRec>(it->rec)) {
            const auto& f = static_cast<const TFileRec&>(rec);
            // Files of the same kind must agree on size and modification time; folders only on
            // modification time.
            if (oldFile->stored.size == f.stored.size && oldFile->stored.modified == f.stored.modified) return &*it;
        } else if (const auto* oldFolder = RecordAs<TFolderRec>(it->rec)) {
            if (oldFolder->stored.modified == static_cast<const TFolderRec&>(rec).stored.modified) return &*it;
        }
    }
    return nullptr;
}

bool CarryOver::apply(TFileRec& file) {
    // A record that already has a description is never overwritten.
    if (entries_.empty() || !file.description.empty()) return false;
    const Entry* e = find(file.name(), file);
    if (!e) return false;
    if (const auto* old = RecordAs<TFileRec>(e->rec)) {
        file.description = old->description;
        file.stored.category = categoryFrom(e->source, old->stored.category);
    } else if (const auto* oldFolder = RecordAs<TFolderRec>(e->rec)) {
        file.description.assign(oldFolder->description);
        file.stored.category = categoryFrom(e->source, oldFolder->stored.category);
    }
    // Only a non-empty description flags the owner and marks the file as carried; true is returned
    // even when only the category came over.
    if (!file.description.empty()) {
        FlagOwnerHasDescriptions(file);
        carried_.insert(&file);
    }
    return true;
}

bool CarryOver::apply(TFolderRec& folder, std::string_view name) {
    if (entries_.empty() || !folder.description.empty()) return false;
    const Entry* e = find(name, folder);
    if (!e) return false;
    take(folder, *e->rec, e->source);
    return true;
}

bool CarryOver::applyFrom(TFolderRec& folder, const TFolderRec& old, const TCatalogRec* source) {
    // Unlike apply, no lookup is done: the caller supplies the old folder.
    if (!folder.description.empty() || !HasCarry(old)) return false;
    take(folder, old, source);
    return true;
}

std::uint8_t CarryOver::categoryFrom(const TCatalogRec* source, std::uint8_t byte) const {
    // Each catalog numbers its own categories and flags.
    return categories_ && source && byte ? categories_->carry(*source, byte) : byte;
}

// Freed records' addresses are removed so a later record at the same address is not taken as
// carried.
void CarryOver::forget(const FileOwnerRecord& owner) {
    if (carried_.empty()) return;
    carried_.erase(&owner);
    for (const TFileRec& file : owner.files) carried_.erase(&file);
}

void CarryOver::take(TFolderRec& folder, const ItemHead& old, const TCatalogRec* source) {
    // By field meaning: only a folder has the first user byte.
    if (const auto* oldFolder = RecordAs<TFolderRec>(&old)) {
        folder.description = oldFolder->description;
        folder.stored.reserved = oldFolder->stored.reserved;
        folder.stored.category = categoryFrom(source, oldFolder->stored.category);
    } else if (const auto* oldFile = RecordAs<TFileRec>(&old)) {
        // A file has no reserved byte, so the folder's reserved byte stays as it was.
        folder.description = oldFile->description.str();
        folder.stored.category = categoryFrom(source, oldFile->stored.category);
    }
    if (!folder.description.empty()) carried_.insert(&folder);
}

}  // namespace kv

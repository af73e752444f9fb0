#include "shell/copy/CopyPlan.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/text/AnsiCase.h"
#include "catalog/media/RealPath.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"

namespace kv {

namespace {

std::string Lower(std::string_view s) { return lowerCase(s, cp1252CaseMap()); }

// Bytes a folder's copy moves: its total, less the sub-folders it leaves out.
std::uint64_t FolderBytes(const Node& node, bool subfolders) {
    const auto* rec = RecordAs<TFolderRec>(node.record());
    std::int64_t raw = rec ? rec->stored.totalSize.raw : 0;
    if (!subfolders)
        for (const auto& child : node.children()) {
            const ItemRecord* sub = child->record();
            // An archive shown as a folder is a file of this folder: it is copied.
            if (const auto* f = RecordAs<TFolderRec>(sub); f && !IsArchiveFolder(f))
                raw -= f->stored.totalSize.raw;
        }
    return raw > 0 ? static_cast<std::uint64_t>(raw / FixedSize::kScale) : 0;
}

}  // namespace

std::vector<const ItemHead*> CollectCopyItems(std::span<const ItemHead* const> items, const ItemHead* upRecord) {
    std::vector<const ItemHead*> copyable;
    copyable.reserve(items.size());
    for (const ItemHead* rec : items) {
        if (!rec || rec == upRecord)
            continue;
        const bool folder = rec->kind() == ItemFlags::Folder;
        if (!folder && (rec->kind() != ItemFlags::File || IsArchiveMember(rec)))
            continue;
        if (GetItemOwner(rec, folder ? OwnerQuery::DiskOfFolder : OwnerQuery::DiskOfOwner))
            copyable.push_back(rec);
    }
    return copyable;
}

std::vector<CopyEntry> PlanCopy(std::span<const ItemHead* const> copyable, const CopyOptions& options) {
    // Drop what a chosen folder copies anyway: its files, and deeper items only
    // when sub-folders go too. Told by the tree itself, so nothing else of the
    // dropped rows is looked at. A dropped folder lies in a kept one, so
    // looking up every chosen folder is the same as looking up the kept ones.
    std::unordered_set<const Node*> chosenFolders;
    for (const ItemHead* rec : copyable)
        if (rec->kind() == ItemFlags::Folder && !IsArchiveFolder(rec) && rec->node)
            chosenFolders.insert(rec->node);
    const auto covered = [&](const ItemHead* rec) {
        const bool folder = rec->kind() == ItemFlags::Folder && !IsArchiveFolder(rec);
        // A file's node is the folder holding it; a folder's is its own.
        const Node* holder = !rec->node ? nullptr : rec->kind() == ItemFlags::File ? rec->node : rec->node->parent();
        if (!options.subfolders)
            return !folder && holder && chosenFolders.count(holder) > 0;
        for (; holder; holder = holder->parent())
            if (chosenFolders.count(holder) > 0)
                return true;
        return false;
    };

    std::vector<CopyEntry> entries;
    entries.reserve(chosenFolders.empty() ? copyable.size() : chosenFolders.size());
    for (const ItemHead* rec : copyable) {
        if (!chosenFolders.empty() && covered(rec))
            continue;
        const bool folder = rec->kind() == ItemFlags::Folder;
        const Node* disk = GetItemOwner(rec, folder ? OwnerQuery::DiskOfFolder : OwnerQuery::DiskOfOwner);
        CopyEntry e;
        e.record = rec;
        e.disk = disk;
        e.diskName = disk ? disk->text() : std::string();
        e.pathOnDisk = RealPathOf(rec, "");
        e.folder = folder && !IsArchiveFolder(rec);
        if (const auto* file = RecordAs<TFileRec>(rec)) {
            e.name = std::string(file->name());
            e.bytes = file->stored.size;
        } else {
            e.name = rec->node ? rec->node->text() : std::string();
            if (e.folder)
                e.bytes = rec->node ? FolderBytes(*rec->node, options.subfolders) : 0;
            else if (const auto* f = RecordAs<TFolderRec>(rec))
                e.bytes = f->stored.totalSize.raw > 0 ? f->stored.totalSize.raw / FixedSize::kScale : 0;
        }
        entries.push_back(std::move(e));
    }

    // Disks in order of their names without case; disks of the same name (in
    // different catalogs) keep their entries apart, in the order first met.
    std::unordered_map<const void*, std::size_t> diskIndex;
    std::vector<std::pair<std::string, std::size_t>> disks;
    for (const CopyEntry& e : entries)
        if (diskIndex.emplace(e.disk, disks.size()).second)
            disks.emplace_back(Lower(e.diskName), disks.size());
    std::vector<std::size_t> byName(disks.size());
    for (std::size_t i = 0; i < byName.size(); ++i)
        byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](std::size_t a, std::size_t b) { return disks[a] < disks[b]; });
    std::vector<std::size_t> diskRank(disks.size());
    for (std::size_t r = 0; r < byName.size(); ++r)
        diskRank[byName[r]] = r;

    // Paths compared by their lower-case bytes, read in place: a million rows
    // make no copies.
    const CaseMap& map = cp1252CaseMap();
    const auto compareLower = [&map](std::string_view x, std::string_view y) {
        const std::size_t n = std::min(x.size(), y.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t cx = map.lower[static_cast<unsigned char>(x[i])];
            const std::uint8_t cy = map.lower[static_cast<unsigned char>(y[i])];
            if (cx != cy)
                return cx < cy ? -1 : 1;
        }
        return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
    };
    struct Key {
        std::size_t disk;   // rank
        std::size_t cut;    // the last backslash: folder before it, name from it
        std::size_t index;  // of the entry
        bool isFile;
    };
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CopyEntry& e = entries[i];
        const std::size_t cut = std::min(e.pathOnDisk.rfind('\\'), e.pathOnDisk.size());
        keys.push_back({diskRank[diskIndex[e.disk]], cut, i, !e.folder});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& x, const Key& y) {
        if (x.disk != y.disk)
            return x.disk < y.disk;
        const std::string_view px = entries[x.index].pathOnDisk;
        const std::string_view py = entries[y.index].pathOnDisk;
        if (const int c = compareLower(px.substr(0, x.cut), py.substr(0, y.cut)); c != 0)
            return c < 0;
        if (x.isFile != y.isFile)
            return y.isFile;
        return compareLower(px.substr(x.cut), py.substr(y.cut)) < 0;
    });

    std::vector<CopyEntry> result;
    result.reserve(keys.size());
    for (const Key& k : keys)
        result.push_back(std::move(entries[k.index]));
    return result;
}

std::vector<CopyEntry> PlanCopy(std::span<const ItemHead* const> items, const ItemHead* upRecord,
                                const CopyOptions& options) {
    return PlanCopy(CollectCopyItems(items, upRecord), options);
}

std::string CopyDestinationCaption(std::span<const ItemHead* const> copyable) {
    if (copyable.size() == 1) {
        const ItemHead* rec = copyable.front();
        const auto* file = RecordAs<TFileRec>(rec);
        const std::string name = file ? std::string(file->name()) : rec->node ? rec->node->text() : std::string();
        return "Copy \"" + name + "\" to:";
    }
    return "Copy " + std::to_string(copyable.size()) + " selected items to:";
}

bool AnyFolder(std::span<const ItemHead* const> copyable) {
    return std::any_of(copyable.begin(), copyable.end(), [](const ItemHead* rec) {
        return rec->kind() == ItemFlags::Folder && !IsArchiveFolder(rec);
    });
}

}  // namespace kv

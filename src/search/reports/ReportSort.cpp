/*
 * Reorders report rows so each catalog, disk and folder heading group stays together, checking for
 * cancel throughout. Each row's group, numbered as first met, is packed into a 64-bit key with a
 * file bit and the row's position; the groups are then ranked by catalog, row class, disk, kind
 * and folder path, and each key's group number is replaced by its rank, so one sort of plain
 * integers orders the rows and keeps equal ones in their original order. Working vectors are
 * released before that sort.
 */
#include "search/reports/ReportSort.h"

#include <algorithm>
#include <unordered_map>

#include "system/SystemCaseMap.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/Node.h"

namespace kv {

namespace {

// Messages are pumped once per 4096 rows, starting at row 0, while the cancel flag is read at
// every row.
constexpr std::size_t kRowsBetweenPolls = 4096;
// A key's low 32 bits hold the row's position; the bits above hold the group number or rank,
// shifted left one to make room for the file bit.
constexpr int kPositionBits = 32;

int CompareNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b, systemCaseMap()); }

const Node* CatalogOf(const Node* node) {
    while (node && node->parent())
        node = node->parent();
    return node;
}

const Node* DiskOf(const ItemHead& item) {
    if (item.kind() == ItemFlags::Disk)
        return item.node;
    return GetItemOwner(&item, OwnerQuery::DiskOfOwner);
}

bool IsFolderNode(const Node* node) { return node && RecordAs<TFolderRec>(node->record()); }

// Where a row sorts: catalog rows by catalog, disk rows by disk, the rest by
// the folder holding them (a folder by its parent's path), so every heading
// group stays together.
enum class GroupKind : std::uint8_t { Catalog, Disk, NoPath, DiskRoot, Folder };

struct GroupKey {
    const Node* owner = nullptr;  // the catalog, or the disk
    const Node* folder = nullptr;
    GroupKind kind = GroupKind::Catalog;
    bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        const std::size_t a = std::hash<const void*>()(k.owner);
        const std::size_t b = std::hash<const void*>()(k.folder);
        return a ^ (b * 0x9E3779B97F4A7C15ull) ^ static_cast<std::size_t>(k.kind);
    }
};

GroupKey GroupOf(const ItemHead& item) {
    const Node* disk = DiskOf(item);
    switch (item.kind()) {
    case ItemFlags::Catalog: return {item.node, nullptr, GroupKind::Catalog};
    case ItemFlags::Disk: return {disk, nullptr, GroupKind::Disk};
    default: break;
    }
    // As the item's path without its name reads: the holding folder, the
    // disk's root, or none for an item on no node.
    const Node* own = item.node;
    // A non-file row groups under the parent of its own folder node, a file under its node, which
    // must itself be a folder; a file on a disk record's node groups at the disk root.
    if (item.kind() != ItemFlags::File) {
        if (!IsFolderNode(own))
            return {disk, nullptr, GroupKind::NoPath};
        own = own->parent();
    } else if (!own) {
        return {disk, nullptr, GroupKind::NoPath};
    } else if (!IsFolderNode(own)) {
        return {disk, nullptr, own->record() && RecordAs<TDiskRec>(own->record()) ? GroupKind::DiskRoot : GroupKind::NoPath};
    }
    // A folder whose parent is not a folder node groups at the disk root.
    if (!IsFolderNode(own))
        return {disk, nullptr, GroupKind::DiskRoot};
    return {disk, own, GroupKind::Folder};
}

struct Group {
    GroupKey key;
    std::uint32_t catalogRank = 0;
    std::uint32_t diskRank = 0;
    // The folder names from the disk's root down, as places in `chains`.
    std::uint32_t chainStart = 0, chainLength = 0;
};

// Ranks of catalogs (by name, then tree order) and of disks (by catalog, name,
// tree order), each computed once from the owners of the rows' groups.
class Ranks {
public:
    // Only owners that have a parent count as disks; their root nodes join the catalog list
    // alongside the catalog rows' own nodes.
    explicit Ranks(const std::vector<Group>& groups) {
        std::vector<const Node*> catalogs, disks;
        for (const Group& g : groups) {
            if (g.key.kind == GroupKind::Catalog) {
                if (g.key.owner)
                    catalogs.push_back(g.key.owner);
            } else if (g.key.owner && g.key.owner->parent()) {
                disks.push_back(g.key.owner);
                catalogs.push_back(CatalogOf(g.key.owner));
            }
        }
        Unique(catalogs);
        Unique(disks);
        std::sort(catalogs.begin(), catalogs.end(), [](const Node* a, const Node* b) {
            if (const int c = CompareNoCase(a->text(), b->text()))
                return c < 0;
            return a->index() < b->index();
        });
        catalogRank_.reserve(catalogs.size());
        for (std::size_t i = 0; i < catalogs.size(); ++i)
            catalogRank_[catalogs[i]] = static_cast<std::uint32_t>(i + 1);
        std::vector<std::pair<std::uint32_t, const Node*>> ranked;
        ranked.reserve(disks.size());
        for (const Node* disk : disks)
            ranked.emplace_back(CatalogRank(CatalogOf(disk)), disk);
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            if (const int c = CompareNoCase(a.second->text(), b.second->text()))
                return c < 0;
            return a.second->index() < b.second->index();
        });
        diskRank_.reserve(ranked.size());
        for (std::size_t i = 0; i < ranked.size(); ++i)
            diskRank_[ranked[i].second] = static_cast<std::uint32_t>(i + 1);
    }

    std::uint32_t CatalogRank(const Node* catalog) const {
        const auto it = catalogRank_.find(catalog);
        return it == catalogRank_.end() ? 0 : it->second;
    }
    std::uint32_t DiskRank(const Node* disk) const {
        const auto it = diskRank_.find(disk);
        return it == diskRank_.end() ? 0 : it->second;
    }

private:
    static void Unique(std::vector<const Node*>& nodes) {
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    }

    std::unordered_map<const Node*, std::uint32_t> catalogRank_, diskRank_;
};

// Folder names are compared from the root down, ignoring case; when one path is a prefix of the
// other the shorter sorts first, so a folder's rows precede its subfolders'.
int CompareChains(const Node* const* a, std::size_t na, const Node* const* b, std::size_t nb) {
    for (std::size_t i = 0; i < na && i < nb; ++i)
        if (const int c = CompareNoCase(a[i]->text(), b[i]->text()))
            return c;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

}  // namespace

SourceSortResult SortItemsBySource(std::vector<const ItemHead*>& rows, std::atomic<bool>& cancel,
                                   const SortHooks& hooks) {
    auto poll = [&](std::size_t i) {
        if (i % kRowsBetweenPolls == 0 && hooks.processMessages)
            hooks.processMessages();
        return cancel.load();
    };
    // Each row's group, numbered as first met; the number waits in the row's key.
    std::vector<Group> groups;
    std::unordered_map<GroupKey, std::uint32_t, GroupKeyHash> groupOf;
    std::vector<std::uint64_t> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (poll(i))
            return SourceSortResult::Cancelled;
        const ItemHead& item = *rows[i];
        const GroupKey key = GroupOf(item);
        auto [it, added] = groupOf.try_emplace(key, static_cast<std::uint32_t>(groups.size()));
        if (added)
            groups.push_back({key});
        // File and archive rows in item groups get the file bit, so within a group the other rows
        // come first; catalog and disk groups never set it.
        const bool file = item.kind() == ItemFlags::File || HasFlag(item.flags, ItemFlags::Archive);
        const bool fileClass = key.kind != GroupKind::Catalog && key.kind != GroupKind::Disk && file;
        // Group 5, file bit 1, position 7: (5<<1|1) = 11, shifted 32 and or'ed with 7, gives
        // 11·2^32 + 7.
        keys[i] = (static_cast<std::uint64_t>(it->second) << 1 | (fileClass ? 1 : 0)) << kPositionBits | i;
    }
    groupOf = {};
    const Ranks ranks(groups);

    // The groups in order; equal paths share their rank, as their rows mix.
    std::vector<const Node*> chains;
    for (Group& g : groups) {
        const Node* catalog = g.key.kind == GroupKind::Catalog ? g.key.owner : CatalogOf(g.key.owner);
        g.catalogRank = ranks.CatalogRank(catalog);
        if (g.key.kind != GroupKind::Catalog)
            g.diskRank = ranks.DiskRank(g.key.owner);
        g.chainStart = static_cast<std::uint32_t>(chains.size());
        // Each folder and its folder ancestors are pushed leaf first, then reversed in place to
        // read from the root; groups without a folder get an empty chain.
        for (const Node* n = g.key.folder; IsFolderNode(n); n = n->parent())
            chains.push_back(n);
        g.chainLength = static_cast<std::uint32_t>(chains.size() - g.chainStart);
        std::reverse(chains.begin() + g.chainStart, chains.end());
    }
    auto compare = [&](const Group& x, const Group& y) {
        if (x.catalogRank != y.catalogRank)
            return x.catalogRank < y.catalogRank ? -1 : 1;
        // Kinds past Disk all count as 2 here, so in one catalog its catalog row comes first, then
        // all its disk rows, then its item rows by disk.
        const int kx = std::min(static_cast<int>(x.key.kind), 2), ky = std::min(static_cast<int>(y.key.kind), 2);
        if (kx != ky)
            return kx < ky ? -1 : 1;
        if (x.diskRank != y.diskRank)
            return x.diskRank < y.diskRank ? -1 : 1;
        // Within one disk the enum's order applies: rows with no path, then disk-root rows, then
        // folders by path.
        if (x.key.kind != y.key.kind)
            return x.key.kind < y.key.kind ? -1 : 1;
        return CompareChains(chains.data() + x.chainStart, x.chainLength, chains.data() + y.chainStart, y.chainLength);
    };
    std::vector<std::uint32_t> order(groups.size());
    for (std::uint32_t g = 0; g < order.size(); ++g)
        order[g] = g;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = compare(groups[a], groups[b]);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::uint32_t> rank(groups.size());
    for (std::size_t i = 0, r = 0; i < order.size(); ++i) {
        // Adjacent groups comparing equal, such as two folders on one disk whose paths match
        // ignoring case, share a rank so their rows mix in one run.
        if (i > 0 && compare(groups[order[i - 1]], groups[order[i]]) != 0)
            ++r;
        rank[order[i]] = static_cast<std::uint32_t>(r);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (poll(i))
            return SourceSortResult::Cancelled;
        const std::uint64_t head = keys[i] >> kPositionBits;
        // Head 11 splits into group 5 and file bit 1; with rank[5] = 2 it becomes (2<<1|1) = 5
        // above the same position.
        keys[i] = (static_cast<std::uint64_t>(rank[head >> 1]) << 1 | (head & 1)) << kPositionBits | i;
    }
    groups = {};
    chains = {};
    rank = {};
    // Catches a cancel raised after the last row was polled, or with no rows at all.
    if (cancel)
        return SourceSortResult::Cancelled;

    // Every key differs in its position, so any sort of them is stable.
    SortHooks sortHooks = hooks;
    // The sort gives up when the caller's flag is set as well as when the caller's own abandon
    // test says so.
    sortHooks.abandon = [&] { return cancel.load() || (hooks.abandon && hooks.abandon()); };
    const bool complete = SortListWithCancel(
        keys, [](std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }, cancel, sortHooks);
    // On cancel the rows stay in their original order.
    if (cancel)
        return SourceSortResult::Cancelled;
    std::vector<const ItemHead*> sorted;
    sorted.reserve(rows.size());
    // The low 32 bits of each key are the row's position, so the rows follow the keys in whatever
    // order the sort left them.
    for (std::uint64_t key : keys)
        sorted.push_back(rows[static_cast<std::uint32_t>(key)]);
    keys = {};
    rows = std::move(sorted);
    // An abandoned sort reports Partial; the rows already follow the keys' order.
    return complete ? SourceSortResult::Sorted : SourceSortResult::Partial;
}

void SortItemsBySource(std::vector<const ItemHead*>& rows) {
    std::atomic<bool> cancel{false};
    SortItemsBySource(rows, cancel);
}

}  // namespace kv

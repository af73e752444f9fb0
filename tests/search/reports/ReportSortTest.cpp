// The sort by source against the order written out plainly (paths compared
// name by name), on trees whose names differ only in case, and its stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "ReportFixture.h"
#include "catalog/model/ItemPath.h"
#include "search/reports/ReportSort.h"
#include "system/SystemCaseMap.h"

namespace kv::test {
namespace {

// Returns a negative, zero or positive value, comparing without case through the system case map.
int NoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b, systemCaseMap()); }

// Compares backslash-separated paths one name at a time. When every name of the shorter path
// matches, the shorter path comes first. For example, "a" against "a\b" compares "a" with "a" as
// equal; b has more names and a has none, so the result is -1.
int ComparePaths(std::string_view a, std::string_view b) {
    for (;;) {
        const std::size_t ea = a.find('\\'), eb = b.find('\\');
        if (const int c = NoCase(a.substr(0, ea), b.substr(0, eb)))
            return c;
        if (ea == std::string_view::npos || eb == std::string_view::npos)
            return ea == eb ? 0 : (ea == std::string_view::npos ? -1 : 1);
        // Skips the name just compared and its backslash.
        a.remove_prefix(ea + 1);
        b.remove_prefix(eb + 1);
    }
}

// Catalog name, then disk rows, disk name (tree order between equal names),
// the holding folder's path, folders before files; stable.
std::vector<const ItemHead*> PlainOrder(std::vector<const ItemHead*> rows) {
    // A disk item is its own disk; any other item asks for the disk that owns it.
    auto diskOf = [](const ItemHead* item) -> const Node* {
        return item->kind() == ItemFlags::Disk ? item->node : GetItemOwner(item, OwnerQuery::DiskOfOwner);
    };
    auto catalogOf = [&](const ItemHead* item) -> const Node* {
        if (item->kind() == ItemFlags::Catalog)
            return item->node;
        const Node* disk = diskOf(item);
        return disk ? disk->parent() : nullptr;
    };
    auto kindClass = [](const ItemHead* item) {
        return item->kind() == ItemFlags::Catalog ? 0 : item->kind() == ItemFlags::Disk ? 1 : 2;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ItemHead* a, const ItemHead* b) {
        const Node *ca = catalogOf(a), *cb = catalogOf(b);
        // Catalogs whose names differ only in case, such as "home" and "Home", compare as equal,
        // so their tree index decides.
        if (ca != cb) {
            if (const int c = NoCase(ca->text(), cb->text()))
                return c < 0;
            return ca->index() < cb->index();
        }
        if (kindClass(a) != kindClass(b))
            return kindClass(a) < kindClass(b);
        // Two catalog rows of the same catalog are left in their incoming order.
        if (kindClass(a) == 0)
            return false;
        const Node *da = diskOf(a), *db = diskOf(b);
        if (da != db) {
            if (const int c = NoCase(da->text(), db->text()))
                return c < 0;
            return da->index() < db->index();
        }
        // Rows of the same disk that are both disk rows keep their incoming order.
        if (kindClass(a) == 1)
            return false;
        if (const int c = ComparePaths(GetItemPath(a, false, false), GetItemPath(b, false, false)))
            return c < 0;
        // An item flagged Archive counts as a file, so a .zip folder sorts after plain folders of
        // the same path.
        auto fileClass = [](const ItemHead* i) {
            return i->kind() == ItemFlags::File || HasFlag(i->flags, ItemFlags::Archive) ? 1 : 0;
        };
        return fileClass(a) < fileClass(b);
    });
    return rows;
}

FolderPlan RandomFolder(std::mt19937& random, int depth) {
    // Several names differ only in case, so ties broken by tree index are common. The modulus 7 is
    // the size of this array.
    static const char* const names[] = {"a", "A", "b", "B", "ab", "Ab", "c"};
    FolderPlan folder;
    folder.name = names[random() % 7];
    if (random() % 5 == 0) {
        folder.flags = ItemFlags::Folder | ItemFlags::Archive;
        folder.name += ".zip";
    }
    // Each folder gets zero to three files, and, above depth 0, zero to three subfolders.
    for (unsigned i = random() % 4; i > 0; --i)
        folder.files.push_back(ReportFile(names[random() % 7], 1));
    if (depth > 0)
        for (unsigned i = random() % 4; i > 0; --i)
            folder.children.push_back(RandomFolder(random, depth - 1));
    return folder;
}

TEST(ReportSort, MatchesThePlainOrderOnTreesWithNamesThatDifferInCase) {
    // Twenty fixed seeds make every tree reproducible; the failing seed is printed.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Forest forest;
        for (const char* catalogName : {"home", "Home", "archive"}) {
            CatalogPlan plan;
            plan.name = catalogName;
            for (const char* diskName : {"CD", "cd", "Backup"}) {
                DiskPlan disk = ReportDisk(diskName, 1);
                // Root files "root" and "ROOT" compare as equal without case.
                disk.files = {ReportFile("root", 1), ReportFile("ROOT", 2)};
                for (unsigned i = random() % 4 + 1; i > 0; --i)
                    disk.folders.push_back(RandomFolder(random, 3));
                plan.disks.push_back(disk);
            }
            ModelOf(forest, plan);
        }
        CustomTree tree{CatalogLoaders{}};
        tree.BuildReportTree(forest);
        for (const auto& root : tree.roots()) {
            tree.ExpandLevels(*root, kAllLevels);
            tree.SetFilesState(*root, true, kAllLevels);
        }
        std::vector<const ItemHead*> rows = tree.CollectCustomReportItems();
        // Catalog records are appended, so catalog rows are sorted along with disks and files.
        for (const auto& catalog : forest.roots())
            rows.push_back(catalog->record());
        // Ties keep this shuffled order under PlainOrder's stable sort, so the assert also needs
        // SortItemsBySource to keep them.
        std::shuffle(rows.begin(), rows.end(), random);
        const std::vector<const ItemHead*> expected = PlainOrder(rows);
        SortItemsBySource(rows);
        ASSERT_EQ(rows, expected) << "seed " << seed;
    }
}

class ReportSortStops : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogPlan plan;
        plan.name = "Many";
        for (int d = 0; d < 300; ++d) {
            // Disk names are numbered downward in tree order ("disk 299" first), so the collected
            // rows do not start in sorted order.
            DiskPlan disk = ReportDisk("disk " + std::to_string(299 - d), 1);
            for (int f = 0; f < 30; ++f)
                disk.files.push_back(ReportFile("f" + std::to_string(f), 1));
            plan.disks.push_back(disk);
        }
        ModelOf(forest_, plan);
        // Takes the 9000 file records straight from each disk record, in tree order, with no
        // report tree.
        for (const auto& disk : forest_.roots()[0]->children())
            for (const TFileRec& file : RecordAs<TDiskRec>(disk->record())->files)
                rows_.push_back(&file);
    }

    Forest forest_;
    std::vector<const ItemHead*> rows_;
};

TEST_F(ReportSortStops, CancelKeepsTheOrderAndEscCanGoOnWithPartialResults) {
    // Cancel while the keys are made, and while the rows are sorted.
    for (int at : {1, 3}) {
        std::vector<const ItemHead*> rows = rows_;
        std::atomic<bool> cancel{false};
        int pumps = 0;
        SortHooks hooks;
        // Sets cancel on the at-th message pump, simulating a cancel from outside during the sort.
        hooks.processMessages = [&] {
            if (++pumps == at)
                cancel = true;
        };
        hooks.blockSize = 1000;
        EXPECT_EQ(SortItemsBySource(rows, cancel, hooks), SourceSortResult::Cancelled) << at;
        // A cancelled sort must leave the vector exactly as given.
        EXPECT_EQ(rows, rows_) << at;
    }
    // Esc after the first block, answered Yes: that block in order, then the rest.
    std::vector<const ItemHead*> rows = rows_;
    std::atomic<bool> cancel{false};
    int polls = 0;
    bool asked = false;
    SortHooks hooks;
    hooks.blockSize = 1000;
    // Esc reads as pressed only on the third poll; askCancel records that it was asked and answers
    // Yes.
    hooks.escPressed = [&] { return ++polls == 3; };
    hooks.askCancel = [&] { return asked = true; };
    EXPECT_EQ(SortItemsBySource(rows, cancel, hooks), SourceSortResult::Partial);
    EXPECT_TRUE(asked);
    // The expected head is the first 1000 input rows put in the plain order; the rows after them
    // must be unchanged.
    std::vector<const ItemHead*> first(rows_.begin(), rows_.begin() + 1000);
    first = PlainOrder(first);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), rows.begin()));
    EXPECT_TRUE(std::equal(rows_.begin() + 1000, rows_.end(), rows.begin() + 1000));
}

}  // namespace
}  // namespace kv::test

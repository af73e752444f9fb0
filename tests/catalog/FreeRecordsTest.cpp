/*
 * Tests how freeing catalog records keeps the three result lists (search, user list, duplicates)
 * from pointing at freed memory. Each entry of a freed record is set to nullptr in place, and each
 * affected list is then renumbered. A ResultListBatch holds back renumbering until the outermost
 * batch ends. The same file covers when a folder's or disk's file list may be unloaded and read
 * back, and how the modified flags travel from a node up to its disk and catalog.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "catalog/model/CatalogModified.h"
#include "catalog/model/FreeRecords.h"

namespace kv::test {
namespace {

// Every record of folder A's subtree listed in all three lists, after an
// unrelated entry that must survive.
struct ListedFixture : ModelFixture {
    // Each of a, b and c contributes its folder record followed by its file records. Every list
    // starts with the disk record, so subtree[i] sits at list index i+1.
    std::vector<ItemHead*> subtree;

    ListedFixture() {
        for (Node* n : {a, b, c}) {
            auto& folder = folderRec(*n);
            subtree.push_back(&folder);
            for (TFileRec& f : folder.files)
                subtree.push_back(&f);
        }
        // The disk record goes first in each slot. It lies outside the removed subtree and has to
        // survive every removal.
        for (ResultSlot s : kResultSlots) {
            lists.add(s, diskRec());
            for (ItemHead* rec : subtree)
                lists.add(s, *rec);
        }
    }
};

// Entries are nulled, not erased, so the list keeps its size and the indices of the other entries.
// Each list is renumbered once, in slot order, and no lostEntry flag is raised.
TEST(FreeRecords, RemovingAFolderNullsItsEntriesInEveryList) {
    ListedFixture m;
    m.forest.remove(*m.a);
    for (ResultSlot s : kResultSlots) {
        const auto& list = m.lists.of(s);
        ASSERT_EQ(list.size(), 1 + m.subtree.size());
        EXPECT_EQ(list[0], &m.diskRec());
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_EQ(list[i], nullptr);
    }
    EXPECT_EQ(m.lists.renumbered, (std::vector<ResultSlot>{ResultSlot::Search, ResultSlot::UserList,
                                                            ResultSlot::Duplicates}));
    EXPECT_EQ(m.forest.context().lostEntry, (std::array<bool, 3>{}));
    EXPECT_EQ(m.disk->children().size(), 1u);
}

TEST(FreeRecords, ListsThatDoNotExistOrHoldNothingAreLeftAlone) {
    ListedFixture m;
    // The user list is marked as not existing, so its entries must stay non-null even for removed
    // records, and it is missing from the renumbered slots.
    m.lists.exists[1] = false;
    m.forest.remove(*m.a2);  // listed nowhere
    m.forest.remove(*m.c);
    for (const ItemHead* entry : m.lists.of(ResultSlot::UserList))
        EXPECT_NE(entry, nullptr);
    // Index 5 is subtree[4], one of the records removed with c. The search list nulls it even
    // though the user list is skipped.
    EXPECT_EQ(m.lists.of(ResultSlot::Search)[5], nullptr);
    EXPECT_EQ(m.lists.renumbered, (std::vector<ResultSlot>{ResultSlot::Search, ResultSlot::Duplicates}));
}

// A list whose window has not emptied it yet (a sort of it waiting further up
// the stack) must not keep freed records while the program closes either.
TEST(FreeRecords, ClosingProgramStillUnlinksFreedRecords) {
    ListedFixture m;
    m.forest.context().programClosing = true;
    m.forest.remove(*m.catalog);
    for (ResultSlot s : kResultSlots) {
        for (const ItemHead* entry : m.lists.of(s))
            EXPECT_EQ(entry, nullptr);
    }
    EXPECT_EQ(m.lists.renumbered.size(), 3u);
    EXPECT_TRUE(m.forest.roots().empty());
}

// Renumbering waits for the outer batch to end. The lists are then renumbered once each, three in
// all, although two removals happened inside it.
TEST(FreeRecords, NestedBatchesRenumberOnceAtTheEnd) {
    ListedFixture m;
    {
        ResultListBatch outer(m.forest.context());
        m.forest.remove(*m.c);
        EXPECT_TRUE(m.lists.renumbered.empty());
        m.forest.remove(*m.disk);
    }
    EXPECT_EQ(m.lists.renumbered.size(), 3u);
    EXPECT_EQ(m.lists.of(ResultSlot::Search)[0], nullptr);
}

// FreeNodeData with both flags false frees only the file records: the node keeps its record and
// that record is marked not loaded. In the search list the folder's own entry at index 1 stays,
// its files at 2 and 3 are nulled, and the next folder at 4 is untouched.
TEST(FreeRecords, FreeingWithoutHeadDropsOnlyTheFileList) {
    ListedFixture m;
    TFolderRec& a = ModelFixture::folderRec(*m.a);
    {
        ResultListBatch batch(m.forest.context());
        FreeNodeData(*m.a, false, false);
    }
    EXPECT_EQ(m.a->record(), &a);
    EXPECT_FALSE(a.loaded);
    EXPECT_TRUE(a.files.empty());
    const auto& search = m.lists.of(ResultSlot::Search);
    EXPECT_EQ(search[1], &a);  // the head stays listed
    EXPECT_EQ(search[2], nullptr);
    EXPECT_EQ(search[3], nullptr);
    EXPECT_EQ(search[4], &ModelFixture::folderRec(*m.b));
}

// With a stored file list offset, unloading empties the list and clears both loaded and the
// from-file mark, so it can be read back later. With no stored offset it reports success but
// leaves the list loaded. A catalog node has no file list, so unloading it fails.
TEST(FreeRecords, UnloadKeepsTheHeadAndMarksTheListNotLoaded) {
    ModelFixture m;
    TFolderRec& a = ModelFixture::folderRec(*m.a);
    a.stored.fileListOffset = 100;
    ASSERT_TRUE(UnloadFileList(*m.a));
    EXPECT_EQ(m.a->record(), &a);
    EXPECT_FALSE(a.loaded);
    EXPECT_TRUE(a.files.empty());
    EXPECT_FALSE(a.files.isBlockFromFile());

    // Nothing stored to read back: the list stays as it is.
    TFolderRec& a2 = ModelFixture::folderRec(*m.a2);
    EXPECT_TRUE(UnloadFileList(*m.a2));
    EXPECT_TRUE(a2.loaded);
    EXPECT_FALSE(UnloadFileList(*m.catalog));
}

// Unloading is refused while a FileListPin shows the list, while any of its records is listed in a
// result list, and while the list is changed. A refused unload leaves the first record at the same
// address.
TEST(FreeRecords, UnloadIsRefusedWhileTheListIsChangedShownOrListed) {
    ModelFixture m;
    m.diskRec().header.rootListOffset = 40;
    TFileRec& root = *m.diskRec().files.first();
    {
        FileListPin shown(m.diskRec().files);
        EXPECT_FALSE(UnloadFileList(*m.disk));
    }
    m.lists.add(ResultSlot::UserList, root);
    EXPECT_FALSE(UnloadFileList(*m.disk));
    m.lists.of(ResultSlot::UserList).clear();  // a stale word does not hold the list
    EXPECT_TRUE(CanUnloadFileList(m.forest.context(), m.diskRec()));

    SetFileListChanged(*m.disk);
    EXPECT_FALSE(UnloadFileList(*m.disk));
    EXPECT_TRUE(m.diskRec().changed);
    EXPECT_TRUE(m.catalogRec().modified);
    EXPECT_EQ(m.diskRec().files.first(), &root);

    // Records made by a scan exist nowhere else.
    ModelFixture::folderRec(*m.c).stored.fileListOffset = 10;
    EXPECT_FALSE(UnloadFileList(*m.c));
}

// SetDiskModified(true) marks the disk above the node and the catalog. SetDiskModified(false)
// clears only the disk, and on a catalog node there is no disk to mark. SetCatalogModified(false)
// clears the catalog. The hook is told twice, each time with the catalog node.
TEST(FreeRecords, ModifiedFlagsWalkUpAndTellTheHook) {
    ModelFixture m;
    std::vector<Node*> told;
    m.forest.context().onCatalogModified = [&](Node& n) { told.push_back(&n); };
    m.diskRec().changed = false;

    SetDiskModified(*m.c, true);
    EXPECT_TRUE(m.diskRec().changed);
    EXPECT_TRUE(m.catalogRec().modified);
    SetDiskModified(*m.b, false);
    EXPECT_FALSE(m.diskRec().changed);
    EXPECT_TRUE(m.catalogRec().modified);  // other disks may still hold changes
    SetDiskModified(*m.catalog, true);     // no disk above a catalog
    SetCatalogModified(*m.c, false);
    EXPECT_FALSE(m.catalogRec().modified);
    EXPECT_EQ(told, (std::vector<Node*>{m.catalog, m.catalog}));
}

}  // namespace
}  // namespace kv::test

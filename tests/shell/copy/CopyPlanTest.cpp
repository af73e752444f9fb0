/*
 * Checks PlanCopy, which turns a selection of catalog records into CopyEntry rows, and the helpers
 * that word the destination question. Each test builds a ModelFixture tree and mixes files,
 * folders, archives, disks and a catalog into one selection. It then compares the plan as
 * "disk:path" strings. The cases show which records are dropped, how a chosen folder absorbs what
 * lies below it under the options, that disks are told apart by node rather than by name, and how
 * an entry's byte count comes from catalogued sizes.
 */
#include "shell/copy/CopyPlan.h"

#include <gtest/gtest.h>

#include "tests/catalog/ModelFixture.h"

namespace kv {
namespace {

using test::ModelFixture;

// Flattens a plan to "disk:path" strings in plan order, so one comparison checks both the entries
// and their order.
std::vector<std::string> Paths(const std::vector<CopyEntry>& plan) {
    std::vector<std::string> out;
    for (const CopyEntry& e : plan)
        out.push_back(e.diskName + ":" + e.pathOnDisk);
    return out;
}

// Walks the owner's linked file list from first() through next() and returns nullptr when no file
// has that name.
const TFileRec* FileNamed(FileOwnerRecord& owner, std::string_view name) {
    for (const TFileRec* f = owner.files.first(); f; f = f->next())
        if (f->name() == name)
            return f;
    return nullptr;
}

TEST(CopyPlan, KeepsWhatCanBeCopiedInDiskPathOrder) {
    ModelFixture m;
    Node& zip = m.folder(*m.a, "pack.zip");
    ModelFixture::folderRec(zip).flags |= ItemFlags::Archive;
    TFileRec& member = test::AddFile(ModelFixture::folderRec(zip), "inner.txt");
    member.flags |= ItemFlags::Archive;
    // The disk record, the catalog record, the archive member and the trailing nullptr all stay
    // out of the plan, as the four expected paths show.
    const ItemHead* items[] = {FileNamed(m.folderRec(*m.a), "a2.txt"), &m.diskRec(), m.a2->record(), &m.catalogRec(),
                               &member, zip.record(), FileNamed(m.diskRec(), "root.txt"), nullptr};
    const std::vector<CopyEntry> plan = PlanCopy(items, nullptr, {});
    // The disk root's entries come before those in \A, so the order is not a plain string sort of
    // the full paths, where "\A\..." would precede "\root.txt".
    EXPECT_EQ(Paths(plan), (std::vector<std::string>{"D:\\A2", "D:\\root.txt", "D:\\A\\a2.txt", "D:\\A\\pack.zip"}));
    // An archive shown as a folder is copied as the file it is.
    EXPECT_FALSE(plan[3].folder);
    EXPECT_TRUE(plan[0].folder);
    // The ".." row is never copied.
    EXPECT_TRUE(PlanCopy(std::vector<const ItemHead*>{m.a2->record()}, m.a2->record(), {}).empty());
}

TEST(CopyPlan, AChosenFolderTakesWhatItsCopyCopies) {
    ModelFixture m;
    Node& bc = m.folder(*m.a, "BC");
    const TFileRec& x = test::AddFile(ModelFixture::folderRec(bc), "x.txt");
    const ItemHead* items[] = {FileNamed(m.folderRec(*m.c), "c1.txt"), m.b->record(), &x,
                               FileNamed(m.folderRec(*m.a), "a1.txt"), m.a->record()};
    // With all three options set, A's copy covers B, c1.txt under B\C, x.txt in BC and a1.txt, so
    // only A is left.
    EXPECT_EQ(Paths(PlanCopy(items, nullptr, {true, true, true})), (std::vector<std::string>{"D:\\A"}));

    // "\A\B" holds "\A\B\C\c1.txt" but not "\A\BC\x.txt".
    const ItemHead* sameName[] = {m.b->record(), &x};
    EXPECT_EQ(Paths(PlanCopy(sameName, nullptr, {})), (std::vector<std::string>{"D:\\A\\B", "D:\\A\\BC\\x.txt"}));

    // Without sub-folders a folder's copy takes its own files only.
    EXPECT_EQ(Paths(PlanCopy(items, nullptr, {true, true, false})),
              (std::vector<std::string>{"D:\\A", "D:\\A\\B", "D:\\A\\B\\C\\c1.txt", "D:\\A\\BC\\x.txt"}));
}

TEST(CopyPlan, DisksOfOneNameInTwoCatalogsStayApart) {
    ModelFixture m;
    Node& other = m.forest.addRoot("Other");
    test::Attach(other, std::make_unique<TCatalogRec>());
    Node& disk2 = m.forest.addChild(other, "d");
    TDiskRec& disk2Rec = test::Attach(disk2, std::make_unique<TDiskRec>());
    const TFileRec& z = test::AddFile(disk2Rec, "a.txt");
    const ItemHead* items[] = {FileNamed(m.diskRec(), "root.txt"), &z, m.a2->record()};
    const std::vector<CopyEntry> plan = PlanCopy(items, nullptr, {});
    ASSERT_EQ(plan.size(), 3u);
    // Entries are tied to the disk node, so the second catalog's disk "d" stays apart from the
    // fixture's "D" and sorts after both of its entries.
    EXPECT_EQ(plan[0].disk, plan[1].disk);
    EXPECT_EQ(plan[2].disk, &disk2);
}

TEST(CopyPlan, ProgressCountsCataloguedBytes) {
    ModelFixture m;
    m.folderRec(*m.a).stored.totalSize = FixedSize::fromBytes(5000);
    m.folderRec(*m.b).stored.totalSize = FixedSize::fromBytes(3000);
    const ItemHead* items[] = {m.a->record()};
    EXPECT_EQ(PlanCopy(items, nullptr, {true, true, true})[0].bytes, 5000u);
    // With sub-folders off, A counts its catalogued 5000 bytes less B's 3000, which gives 2000.
    EXPECT_EQ(PlanCopy(items, nullptr, {true, true, false})[0].bytes, 2000u);
}

TEST(CopyPlan, TheDestinationQuestionNamesTheSelectionThatCanBeCopied) {
    ModelFixture m;
    const ItemHead* a1 = FileNamed(m.folderRec(*m.a), "a1.txt");
    const ItemHead* one[] = {m.a->record(), &m.diskRec()};
    EXPECT_EQ(CopyDestinationCaption(CollectCopyItems(one, nullptr)), "Copy \"A\" to:");
    EXPECT_TRUE(AnyFolder(CollectCopyItems(one, nullptr)));
    // A folder and a file in it are two chosen items, copied once.
    const ItemHead* two[] = {m.a->record(), a1};
    const std::vector<const ItemHead*> copyable = CollectCopyItems(two, nullptr);
    EXPECT_EQ(CopyDestinationCaption(copyable), "Copy 2 selected items to:");
    EXPECT_EQ(Paths(PlanCopy(copyable, {})), (std::vector<std::string>{"D:\\A"}));
    const ItemHead* file[] = {a1};
    EXPECT_EQ(CopyDestinationCaption(CollectCopyItems(file, nullptr)), "Copy \"a1.txt\" to:");
    EXPECT_FALSE(AnyFolder(CollectCopyItems(file, nullptr)));
}

}  // namespace
}  // namespace kv

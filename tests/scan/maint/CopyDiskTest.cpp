#include "scan/catmanager/MoveOrCopyDisks.h"
#include "scan/categories/CategoryEdit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ByteSink.h"
#include "base/Errors.h"
#include "base/ReadAhead.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/file/CatalogWrite.h"
#include "catalog/model/ItemPath.h"
#include "tests/catalog/CatalogPlan.h"
#include "tests/catalog/CategoryBytes.h"
#include "tests/catalog/ModelFixture.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

test::FilePlan File(std::string name, std::uint32_t size, std::string description = "") {
    return {std::move(name), {0x20, 0x11, 0x22, 0x33, size, 0x25}, std::move(description)};
}

test::DiskPlan Disk(std::string name) {
    test::DiskPlan d;
    d.start.name = std::move(name);
    d.start.volume.bytesPerSector = 512;
    d.start.volume.sectorsPerCluster = 1;
    d.start.volume.totalClusters = 1000;
    d.start.fileSystem = "FAT";
    d.start.description = "about " + d.start.name;
    return d;
}

test::CatalogPlan Left() {
    test::CatalogPlan c;
    c.name = "Left";
    test::DiskPlan one = Disk("One");
    one.files = {File("root.txt", 1, "described")};
    test::FolderPlan a{"A", ItemFlags::Folder, {}, "folder A", {File("a.txt", 2)}, {}};
    a.children.push_back({"Deep", ItemFlags::Folder, {}, "deep folder", {File("d1", 3, "d one"), File("d2", 4)}, {}});
    one.folders = {a, test::FolderPlan{"B", ItemFlags::Folder, {}, "", {File("b.txt", 5)}, {}}};
    test::DiskPlan two = Disk("Two");
    two.files = {File("x", 6)};
    c.disks = {one, two};
    return c;
}

test::CatalogPlan Right() {
    test::CatalogPlan c;
    c.name = "Right";
    test::DiskPlan one = Disk("One");
    one.files = {File("other.txt", 7)};
    c.disks = {one};
    return c;
}

Node& Open(Forest& forest, std::vector<std::uint8_t> bytes, const char* name) {
    return *ReadCatalog(forest, MakeReader(std::make_unique<TReadAheadStream>(
                                    std::make_unique<MemorySource>(std::move(bytes)), name)));
}

// Every folder and file of a disk with what the user gave them, read to the end
// (a level that cannot be read shows as such).
std::string Dump(Node& node, int depth = 0, ui::UserPrompt* prompt = nullptr) {
    std::string unreadable;
    try {
        LoadSubfolders(&node, false, false, prompt);
    } catch (const EInvalidCatalog&) {
        unreadable = " <unreadable>";
    }
    LoadFileList(&node, prompt);
    std::string out = std::string(depth, ' ') + node.text();
    if (auto* disk = RecordAs<TDiskRec>(node.record())) out += " [" + disk->description + "]";
    if (auto* folder = RecordAs<TFolderRec>(node.record())) out += " [" + folder->description + "]";
    out += unreadable + "\n";
    if (auto* owner = RecordAs<FileOwnerRecord>(node.record()))
        for (const TFileRec& f : owner->files)
            out += std::string(depth + 1, ' ') + std::string(f.name()) + " " + std::to_string(f.stored.size) + " " +
                   std::to_string(f.stored.category) + " [" + std::string(f.description.view()) + "]\n";
    for (const auto& child : node.children()) out += Dump(*child, depth + 1, prompt);
    return out;
}

// One disk through the Catalog Manager's loop.
Node& CopyDiskToCatalog(Node& disk, Node& target, bool move) {
    return *MoveOrCopyDisks({&disk}, target, move, {}).added.at(0);
}

std::vector<std::uint8_t> Saved(Node& catalog) {
    MemorySink sink;
    EncodeCatalog(catalog, sink);
    return sink.take();
}

TEST(CopyDisk, UnreadDisksCopyAndMoveWholeAndSaveAfterTheSourceCloses) {
    Forest reference;
    const std::string one = Dump(*Open(reference, test::BytesOf(Left()), "ref.ctf").child(0));
    const std::string two = Dump(*reference.roots()[0]->child(1));

    Forest forest;
    Node& left = Open(forest, test::BytesOf(Left()), "left.ctf");
    Node& right = Open(forest, test::BytesOf(Right()), "right.ctf");
    Node& copy = CopyDiskToCatalog(*left.child(0), right, false);
    Node& moved = CopyDiskToCatalog(*left.child(1), right, true);
    EXPECT_EQ(copy.text(), "One (2)");
    EXPECT_EQ(moved.text(), "Two");
    EXPECT_EQ(left.children().size(), 1u);
    EXPECT_TRUE(RecordAs<TCatalogRec>(right.record())->modified);
    EXPECT_TRUE(RecordAs<TCatalogRec>(left.record())->modified);
    // Every record under the new disks belongs to the new nodes.
    Node* deep = copy.child(0)->child(0);
    auto* deepRec = RecordAs<TFolderRec>(deep->record());
    EXPECT_EQ(deepRec->diskNode, &copy);
    EXPECT_EQ(deepRec->files.first()->node, deep);
    EXPECT_EQ(GetItemPath(deepRec->files.first(), false, false), "\\A\\Deep");

    forest.remove(left);
    Forest reopened;
    Node& back = Open(reopened, Saved(right), "right2.ctf");
    ASSERT_EQ(back.children().size(), 3u);
    EXPECT_EQ(Dump(*back.child(1)), "One (2) [about One]\n" + one.substr(one.find('\n') + 1));
    EXPECT_EQ(Dump(*back.child(2)), two);
}

TEST(CopyDisk, AMoveKeepsResultListsOnTheMovedRecordsACopyOnTheSource) {
    test::ModelFixture f;
    Node& other = f.forest.addRoot("Other");
    test::Attach(other, std::make_unique<TCatalogRec>());
    TFileRec& a1 = *f.folderRec(*f.a).files.first();
    ItemRecord* folderB = f.b->record();
    f.lists.add(ResultSlot::Search, a1);
    f.lists.add(ResultSlot::UserList, *folderB);

    Node& copy = CopyDiskToCatalog(*f.disk, other, false);
    auto* copiedA1 = RecordAs<TFolderRec>(copy.child(0)->record())->files.first();
    EXPECT_NE(copiedA1, &a1);
    EXPECT_EQ(copiedA1->indexWord(ResultSlot::Search), kNotListed);
    EXPECT_EQ(f.lists.of(ResultSlot::Search)[0], &a1);

    Node& moved = CopyDiskToCatalog(*f.disk, other, true);
    EXPECT_EQ(moved.text(), "D (2)");
    EXPECT_EQ(f.catalog->children().size(), 0u);
    // The lists point at the same records, which now hang under the target.
    EXPECT_EQ(f.lists.of(ResultSlot::Search)[0], &a1);
    EXPECT_EQ(f.lists.of(ResultSlot::UserList)[0], folderB);
    EXPECT_EQ(a1.node, moved.child(0));
    EXPECT_EQ(folderB->node, moved.child(0)->child(0));
    EXPECT_EQ(RecordAs<TFolderRec>(folderB)->diskNode, &moved);
}

// Left with categories Games 1, Music 2 and flags Blue, Keep; its items carry
// named categories and flags, a code it does not define (7) and an unnamed flag (3).
test::CatalogPlan Tagged() {
    test::CatalogPlan c = Left();
    c.categories = {{"Games", 1}, {"Music", 2}};
    c.flagNames = {"Blue", "Keep", ""};
    test::DiskPlan& one = c.disks[0];
    one.files[0].data.category = 0x21;                          // root.txt: Games, Blue
    one.folders[0].data.category = 0x07;                        // A: code 7
    one.folders[0].files[0].data.category = 0x42;               // a.txt: Music, Keep
    one.folders[0].children[0].files[0].data.category = 0x80;   // d1: unnamed flag 3
    one.folders[0].children[0].files[1].data.category = 0x00;   // d2
    one.folders[1].files[0].data.category = 0x01;               // b.txt: Games
    c.disks[1].files[0].data.category = 0x62;                   // x: Music, Blue, Keep
    return c;
}

// The loop's services, recording what the user is told and how often the
// search window hears of the change.
struct Told {
    ui::ScriptedPrompt prompt;
    int changed = 0;
    DiskTransferServices services() {
        DiskTransferServices s;
        s.prompt = &prompt;
        s.catalogsChanged = [this] { ++changed; };
        return s;
    }
};

// Another catalog's code 1 is "Letters": an item of Games must not become a
// letter. Names are matched in any case; what the target lacks is added; what
// the source never named stays as long as the target does not name it either.
TEST(CopyDisk, CategoriesAndFlagsGoByName) {
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        test::CatalogPlan right = Right();
        right.categories = {{"Letters", 1}, {"GAMES", 2}};
        right.flagNames = {"", "blue", ""};
        Forest forest;
        Node& left = Open(forest, test::BytesOf(Tagged()), "left.ctf");
        Node& target = Open(forest, test::BytesOf(right), "right.ctf");
        Told told;
        const DiskTransferResult done = MoveOrCopyDisks({left.child(0), left.child(1)}, target, move, told.services());
        ASSERT_EQ(done.added.size(), 2u);
        EXPECT_TRUE(told.prompt.asked.empty());
        EXPECT_EQ(left.children().size(), move ? 0u : 2u);

        Forest reread;
        Node& back = Open(reread, Saved(target), "back.ctf");
        const auto& cat = *RecordAs<TCatalogRec>(back.record());
        EXPECT_EQ(cat.categories,
                  (std::vector<CategoryEntry>{{"Letters", 1}, {"GAMES", 2}, {"Music", 3}}));
        // The target's own other.txt carries code 5 and the first flag unnamed:
        // a name taking either would give it to that item. Keep takes the third
        // flag, which d1 then no longer keeps unnamed.
        EXPECT_EQ(cat.flagNames, (std::array<std::string, 3>{"", "blue", "Keep"}));
        EXPECT_EQ(test::CategoryBytesBelow(*back.child(1)), "root.txt=42 A=07 a.txt=83 Deep=00 d1=00 d2=00 B=00 b.txt=02 ");
        EXPECT_EQ(test::CategoryBytesBelow(*back.child(2)), "x=C3 ");
        // The target's own disk is as it was.
        EXPECT_EQ(test::CategoryBytesBelow(*back.child(0)), "other.txt=25 ");
        if (!move) {
            Forest source;
            Node& again = Open(source, Saved(left), "left2.ctf");
            EXPECT_EQ(test::CategoryBytesBelow(*again.child(0)), "root.txt=21 A=07 a.txt=42 Deep=00 d1=80 d2=00 B=00 b.txt=01 ");
        }
    }
}

// A target without room: the items lose what cannot be named there, never gain
// what the target names, and the user is told once for the whole selection.
TEST(CopyDisk, WhatTheTargetHasNoRoomForIsLostAndToldOnce) {
    test::CatalogPlan full = Right();
    full.name = "Full";
    for (std::uint8_t code = 1; code <= 31; ++code) full.categories.push_back({"C" + std::to_string(code), code});
    full.flagNames = {"X", "Y", "Z"};
    Forest forest;
    Node& left = Open(forest, test::BytesOf(Tagged()), "left.ctf");
    Node& target = Open(forest, test::BytesOf(full), "full.ctf");
    Told told;
    MoveOrCopyDisks({left.child(0), left.child(1)}, target, false, told.services());
    const auto& prompt = told.prompt;
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text,
              "4 items lost a category or flag: catalog \"Full\" has no room for \"Games\", \"Blue\", \"Music\", \"Keep\".");
    EXPECT_EQ(prompt.asked[0].caption, "Information");
    EXPECT_EQ(prompt.asked[0].icon, ui::PromptIcon::Information);
    EXPECT_EQ(test::CategoryBytesBelow(*target.child(1)), "root.txt=00 A=00 a.txt=00 Deep=00 d1=00 d2=00 B=00 b.txt=00 ");
    EXPECT_EQ(test::CategoryBytesBelow(*target.child(2)), "x=00 ");
    EXPECT_EQ(RecordAs<TCatalogRec>(target.record())->categories.size(), 31u);
    EXPECT_EQ(LostCategoriesNotice(1, {"Games"}, "T"), "1 item lost a category or flag: catalog \"T\" has no room for \"Games\".");
}

// Three disks, the middle one damaged: a folder level that cannot be read and
// a root list cut short after its first file.
struct DamagedShelf {
    Forest forest;
    Node* catalog = nullptr;
    std::vector<std::uint8_t> bytes;

    DamagedShelf() {
        test::CatalogPlan plan = Left();
        test::DiskPlan two = Disk("Two");
        two.files = {File("r1", 1), File("r2", 2), File("r3", 3)};
        test::FolderPlan p{"P", ItemFlags::Folder, {}, "", {File("p.txt", 4)}, {}};
        p.children.push_back({"Q", ItemFlags::Folder, {}, "", {File("q.txt", 5)}, {}});
        two.folders = {p, test::FolderPlan{"R", ItemFlags::Folder, {}, "", {File("r.txt", 6)}, {}}};
        plan.disks[1].start.name = "Three";
        plan.disks.insert(plan.disks.begin() + 1, two);
        bytes = test::BytesOf(plan);
        Forest probe;
        Node& c = Open(probe, bytes, "probe.ctf");
        const auto& disk = *RecordAs<TDiskRec>(c.child(1)->record());
        const auto& folderP = *RecordAs<TFolderRec>(c.child(1)->child(0)->record());
        const auto section = static_cast<std::size_t>(disk.sectionPos);
        // Q's file list lies far past its section (after flags, depth and its name).
        const std::size_t q = section + static_cast<std::size_t>(folderP.subfolderPos) + 2 + 2 + 1;
        for (std::size_t i = 0; i < 4; ++i) bytes.at(q + i) = i == 3 ? 0x7F : 0xF0;
        // r2's name length runs past its list (r1 takes 1 + 2 + 18 + 2 bytes).
        bytes.at(section + static_cast<std::size_t>(disk.header.rootListOffset) + 23) = 200;
        catalog = &Open(forest, bytes, "left.ctf");
    }
};

TEST(CopyDisk, ADamagedDiskIsCopiedWithWhatCouldBeReadAndTheOthersStillGo) {
    Forest reference;
    Node& whole = Open(reference, test::BytesOf(Left()), "ref.ctf");
    const std::string one = Dump(*whole.child(0));
    const std::string three = Dump(*whole.child(1)).substr(3);  // "Two" there
    const std::string readable = "Two [about Two]\n r1 1 37 []\n P []\n  p.txt 4 37 []\n R []\n  r.txt 6 37 []\n";

    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        DamagedShelf shelf;
        Node& right = Open(shelf.forest, test::BytesOf(Right()), "right.ctf");
        Told told;
        Node& left = *shelf.catalog;
        const DiskTransferResult done =
            MoveOrCopyDisks({left.child(0), left.child(1), left.child(2)}, right, move, told.services());
        const auto& prompt = told.prompt;
        EXPECT_EQ(done.added.size(), 3u);
        EXPECT_EQ(done.damaged, 1u);
        EXPECT_EQ(told.changed, 1);
        // The list recovery, the unreadable level and, for a move, where the disk stays.
        ASSERT_EQ(prompt.asked.size(), move ? 3u : 2u);
        EXPECT_EQ(prompt.asked[0].caption, "Error Loading Catalog");
        EXPECT_EQ(prompt.asked[1].text,
                  "Program detected an error while trying to load folders in \"Two\\P\".\r\n"
                  "Internal catalog structure error detected.");
        if (move) {
            EXPECT_EQ(prompt.asked[2].text, "Disk \"Two\" could not be read whole: it was copied with what could be "
                                            "read and stays in catalog \"Left\".");
            ASSERT_EQ(left.children().size(), 1u);
            EXPECT_EQ(left.child(0)->text(), "Two");
        }

        Forest reread;
        Node& back = Open(reread, Saved(right), "back.ctf");
        ASSERT_EQ(back.children().size(), 4u);
        EXPECT_EQ(Dump(*back.child(1)), "One (2)" + one.substr(3));
        EXPECT_EQ(Dump(*back.child(2)), readable);
        EXPECT_EQ(Dump(*back.child(3)), "Three" + three);
        // The source keeps the damaged disk as it stood in its file.
        Forest source;
        Node& again = Open(source, Saved(left), "left2.ctf");
        ui::ScriptedPrompt quiet;
        EXPECT_EQ(Dump(*again.child(move ? 0 : 1), 0, &quiet),
                  "Two [about Two]\n r1 1 37 []\n P [] <unreadable>\n  p.txt 4 37 []\n R []\n  r.txt 6 37 []\n");
    }
}

// Whatever stops the loop part-way, the search window hears that disks came or went.
TEST(CopyDisk, ALoopThatFailsPartWayStillTellsTheCatalogsChanged) {
    Forest forest;
    Node& left = Open(forest, test::BytesOf(Left()), "left.ctf");
    Node& right = Open(forest, test::BytesOf(Right()), "right.ctf");
    Told told;
    DiskTransferServices services = told.services();
    services.beforeDisk = [&](const Node& disk) {
        if (disk.text() == "Two") throw std::runtime_error("stopped");
    };
    EXPECT_THROW(MoveOrCopyDisks({left.child(0), left.child(1)}, right, true, services), std::runtime_error);
    EXPECT_EQ(told.changed, 1);
    EXPECT_EQ(right.children().size(), 2u);
    // Disks of the target itself and nodes that are no disks are passed over.
    EXPECT_TRUE(MoveOrCopyDisks({right.child(0), &left}, right, true, {}).added.empty());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Category 1 deleted and flag 2 removed in a catalog whose lists were never
// read: the walk reads them from the file, the changed ones are saved from
// memory, and the catalog read back shows the cleared bytes.
TEST(CategoryRemap, ReadsUnloadedListsAndSavesTheClearedBytes) {
    test::CatalogPlan plan = Left();
    plan.categories = {{"Docs", 1}, {"Games", 2}};
    plan.flagNames = {"", "Blue", ""};
    plan.disks[0].files[0].data.category = 0x41;                  // Docs, Blue
    plan.disks[0].folders[0].files[0].data.category = 0x02;        // Games
    plan.disks[0].folders[0].children[0].files[1].data.category = 0x21;
    Forest forest;
    Node& catalog = Open(forest, test::BytesOf(plan), "plan.ctf");
    CategoryEditRec rec = StartCategoryEdit(catalog);
    CategoryNames list = CategoryNames::Of(rec.Catalog());
    list.remove(static_cast<std::size_t>(list.indexOf("Docs")), rec.DeletedCategories);
    CommitCategoryChanges(rec, list, {"", "", ""}, {false, true, false});
    ApplyCategoryChanges(catalog, rec);

    Forest reread;
    Node& back = Open(reread, Saved(catalog), "back.ctf");
    EXPECT_EQ(RecordAs<TCatalogRec>(back.record())->categories, (std::vector<CategoryEntry>{{"Games", 2}}));
    const std::string dump = Dump(*back.child(0));
    EXPECT_NE(dump.find(" root.txt 1 0 [described]"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" a.txt 2 2 []"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" d2 4 32 []"), std::string::npos) << dump;
    // The other disk had nothing to clear: its list was let go again.
    EXPECT_FALSE(RecordAs<TDiskRec>(catalog.child(1)->record())->loaded);
}

}  // namespace
}  // namespace kv

/*
 * Tests reading a catalog from bytes into a Forest, through an in-memory reader or a file path.
 * Opening builds the catalog node with its disks and their top-level folders only; deeper folders
 * wait for LoadSubfolders and file lists wait for LoadFileList. Each load records in the record
 * itself that its part has been read, so a repeated call adds nothing. A header or structure fault
 * throws EInvalidCatalog and leaves the forest without a root. A damaged file list instead asks
 * the given prompt once and keeps the records read before the damage.
 */
#include <gtest/gtest.h>

#include "LoadFixtures.h"
#include "SampleCatalog.h"
#include "base/Errors.h"
#include "catalog/file/CatalogLoad.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

using test::load::MemoryReader;

// Hands the test-built bytes to ReadCatalog through a MemoryReader and returns the catalog node it
// adds to the forest.
Node* Open(Forest& forest, const test::CatalogBytes& b) { return ReadCatalog(forest, MemoryReader(b.bytes())); }

// Unchecked static_cast: the caller must pass a node whose record is a folder record.
TFolderRec& Folder(Node* node) { return *static_cast<TFolderRec*>(node->record()); }

std::vector<std::string> Names(const Node* node) {
    std::vector<std::string> names;
    for (const auto& c : node->children()) names.push_back(c->text());
    return names;
}

std::vector<std::string> FileNames(const FileOwnerRecord& owner) {
    std::vector<std::string> names;
    for (const TFileRec& f : owner.files) names.emplace_back(f.name());
    return names;
}

// After opening, a folder with stored subfolders reports hasChildren while its child list is still
// empty. Its subfolderPos holds an offset from the start of its disk's section, and zero means it
// has no subfolders.
TEST(CatalogLoad, OpeningReadsDisksAndTopLevelFoldersOnly) {
    const test::load::TreeCatalog t = test::load::MakeTreeCatalog();
    Forest forest;
    Node* catalog = Open(forest, t.bytes);
    ASSERT_EQ(forest.roots().size(), 1u);
    EXPECT_EQ(catalog->text(), "Tree");
    EXPECT_TRUE(catalog->bold());
    ASSERT_EQ(Names(catalog), (std::vector<std::string>{"Empty", "Disk"}));
    Node* empty = catalog->child(0);
    Node* disk = catalog->child(1);
    EXPECT_FALSE(empty->hasChildren());
    ASSERT_EQ(Names(disk), (std::vector<std::string>{"A", "B"}));

    auto& diskRec = *static_cast<TDiskRec*>(disk->record());
    EXPECT_EQ(diskRec.sectionPos, static_cast<std::int32_t>(t.disk.sectionStart));
    EXPECT_TRUE(diskRec.topLevelRead);
    EXPECT_FALSE(diskRec.changed);
    EXPECT_FALSE(diskRec.loaded);
    EXPECT_TRUE(diskRec.files.empty());

    Node* a = disk->child(0);
    Node* b = disk->child(1);
    // A folder record's position minus the disk section start, which is the form subfolderPos
    // stores. For A this points at the record of A1.
    const auto offsetOf = [&](std::size_t i) {
        return static_cast<std::int32_t>(t.disk.folderRecords[i] - t.disk.sectionStart);
    };
    EXPECT_EQ(Folder(a).subfolderPos, offsetOf(1));  // A1
    EXPECT_TRUE(a->hasChildren());
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(Folder(b).subfolderPos, 0);
    EXPECT_FALSE(b->hasChildren());
    EXPECT_EQ(Folder(a).diskNode, disk);
    EXPECT_FALSE(Folder(a).loaded);

    // One level on demand; the level is marked read and never read again.
    LoadSubfolders(a);
    ASSERT_EQ(Names(a), (std::vector<std::string>{"A1", "A2"}));
    // Once a level is read, the offset is kept negated: positive means not yet read, zero means
    // none, negative means already read.
    EXPECT_EQ(Folder(a).subfolderPos, -offsetOf(1));
    Node* a1 = a->child(0);
    EXPECT_EQ(Folder(a1).subfolderPos, offsetOf(2));
    EXPECT_TRUE(a1->children().empty());
    // Repeated calls on a read level, and on the disk whose top level the opening read, add no
    // duplicates.
    LoadSubfolders(a);
    LoadSubfolders(disk);
    EXPECT_EQ(Names(a).size(), 2u);
    EXPECT_EQ(Names(disk).size(), 2u);

    LoadSubfolders(a1);
    ASSERT_EQ(Names(a1), (std::vector<std::string>{"A1a"}));
    EXPECT_TRUE(Folder(a1->child(0)).files.empty());
}

TEST(CatalogLoad, RecursiveLoadWithFilesMakesTheWholeBranchOnce) {
    const test::load::TreeCatalog t = test::load::MakeTreeCatalog();
    Forest forest;
    Node* disk = Open(forest, t.bytes)->child(1);
    Node* a = disk->child(0);
    // The two true arguments ask for the whole branch below the node together with every folder's
    // file list. Even A2, which has no files, ends up marked loaded.
    LoadSubfolders(a, true, true);
    ASSERT_EQ(Names(a), (std::vector<std::string>{"A1", "A2"}));
    ASSERT_EQ(Names(a->child(0)), (std::vector<std::string>{"A1a"}));
    EXPECT_EQ(FileNames(Folder(a)), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(FileNames(Folder(a->child(0)->child(0))), (std::vector<std::string>{"deep"}));
    EXPECT_TRUE(Folder(a->child(1)).loaded);

    // Already read levels are walked, not read again; the rest of the disk comes in too.
    LoadSubfolders(disk, true, true);
    EXPECT_EQ(Names(a).size(), 2u);
    EXPECT_EQ(Names(a->child(0)).size(), 1u);
    EXPECT_EQ(FileNames(*static_cast<TDiskRec*>(disk->record())), (std::vector<std::string>{"root.txt"}));
    EXPECT_EQ(FileNames(Folder(disk->child(1))), (std::vector<std::string>{"b"}));
    LoadSubfolders(a->child(0));
    EXPECT_EQ(Names(a->child(0)).size(), 1u);
}

// A description on any file sets HasDescriptions on the owning folder. A folder flagged as an
// archive gives its files File plus Archive, while the files of a folder without that flag carry
// only File.
TEST(CatalogLoad, FileBlockFlagsAndInheritance) {
    const test::load::TreeCatalog t = test::load::MakeTreeCatalog();
    Forest forest;
    Node* disk = Open(forest, t.bytes)->child(1);
    Node* a = disk->child(0);
    Node* b = disk->child(1);
    EXPECT_FALSE(Folder(a).flags & ItemFlags::HasDescriptions);
    LoadFileList(a);
    LoadFileList(b);
    LoadFileList(disk);
    // A description among the files marks the owner; archive folders pass 0x10 to their members.
    EXPECT_TRUE(Folder(a).flags & ItemFlags::HasDescriptions);
    EXPECT_FALSE(static_cast<TDiskRec*>(disk->record())->flags & ItemFlags::HasDescriptions);
    const TFileRec& a2 = *Folder(a).files.first()->next();
    EXPECT_EQ(a2.description.view(), "note");
    EXPECT_EQ(a2.flags, ItemFlags::File);
    EXPECT_EQ(a2.node, a);
    EXPECT_EQ(a2.stored.size, 200u);
    EXPECT_EQ(Folder(b).files.first()->flags, ItemFlags::File | ItemFlags::Archive);
    // A list read from the catalog file is a block from the file, and FlagsToStore reports
    // FileBlock for such an owner when it is written back.
    EXPECT_TRUE(Folder(a).files.isBlockFromFile());
    EXPECT_EQ(FlagsToStore(Folder(a)) & ItemFlags::FileBlock, ItemFlags::FileBlock);
    EXPECT_TRUE(Folder(a).loaded);
    // A loaded list is not read a second time: the count stays 2.
    LoadFileList(a);
    EXPECT_EQ(Folder(a).files.size(), 2u);
}

// A disk's 0x10 marks a compressed volume: its root files are no archive members.
TEST(CatalogLoad, RootFilesOfACompressedVolumeArePlainFiles) {
    test::CatalogBytes b;
    b.head("Packed").categoryBlock();
    test::load::AddDisk(b, "Disk", {{"root.txt", ""}}, {}, ItemFlags::Disk | ItemFlags::Archive);
    Forest forest;
    Node* disk = Open(forest, b)->child(0);
    LoadFileList(disk);
    const auto& rec = *static_cast<TDiskRec*>(disk->record());
    ASSERT_EQ(FileNames(rec), std::vector<std::string>{"root.txt"});
    EXPECT_EQ(rec.files.first()->flags, ItemFlags::File);
}

// The 0x50 makes the third record claim more description bytes than remain in the list. Reading
// stops at that record, keeps the two records before it and marks the folder loaded.
TEST(CatalogLoad, ListCutShortShowsTheRecoveryMessageOnceAndKeepsWhatWasRead) {
    test::CatalogBytes b;
    b.head("Cut").categoryBlock();
    const test::load::DiskLayout d = test::load::AddDisk(b, "Disk", {}, {{1, "F", {{"one", ""}, {"two", ""}, {"three", ""}}}});
    // The third record's description count runs past the list's end.
    const std::size_t list = d.sectionStart + static_cast<std::size_t>(d.listOffsets[0]);
    // Each of the first two records takes 1+3+18+2 = 24 bytes, 48 in all, where 3 is the name
    // length of "one" and "two". The third record's byte then lies 1+5+18 = 24 bytes further on,
    // at list+72, with 5 being the length of "three".
    const std::size_t third = list + 2 * (1 + 3 + 18 + 2) + 1 + 5 + 18;
    b.patchU8(third, 0x50);
    ui::ScriptedPrompt prompt;
    Forest forest;
    Node* folder = Open(forest, b)->child(0)->child(0);
    LoadFileList(folder, &prompt);
    EXPECT_EQ(FileNames(Folder(folder)), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Folder(folder).loaded);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text,
              "Program detected an error while trying to load files in folder \"\\F\". Catalog file may be "
              "damaged.\r\nProgram will try to recover by skipping the rest of files in this folder.");
    EXPECT_EQ(prompt.asked[0].caption, "Error Loading Catalog");
    EXPECT_EQ(prompt.asked[0].icon, ui::PromptIcon::Stop);
    // The folder is already marked loaded, so a second call neither reads the list nor asks again.
    LoadFileList(folder, &prompt);
    EXPECT_EQ(prompt.asked.size(), 1u);
}

// Checks that the catalog, disk and folder records carry every field the sample catalog stores. A
// disk without folders is marked loaded as soon as the catalog opens.
TEST(CatalogLoad, SampleCatalogReadsEveryStoredField) {
    test::SampleCatalog s = test::makeSampleCatalog();
    Forest forest;
    Node* catalog = Open(forest, s.bytes);
    auto& c = *static_cast<TCatalogRec*>(catalog->record());
    EXPECT_EQ(c.description, "Two disks");
    EXPECT_EQ(c.fileName, "C:\\mem.cat");
    EXPECT_TRUE(c.currentFormat);
    EXPECT_FALSE(c.modified);
    ASSERT_EQ(c.categories.size(), 2u);
    EXPECT_EQ(c.categories[1], (CategoryEntry{"Work", 2}));
    EXPECT_EQ(c.flagNames, (std::array<std::string, 3>{"Favourite", "", ""}));
    ASSERT_NE(c.reader, nullptr);

    Node* photos = catalog->child(0);
    auto& d = *static_cast<TDiskRec*>(photos->record());
    EXPECT_EQ(d.flags, 0xA3);
    EXPECT_TRUE(d.isVirtual());
    EXPECT_EQ(d.virtualPath, "\\Photos\\");
    EXPECT_EQ(d.otherClusters, 250u);
    EXPECT_EQ(d.label, "DATA");
    EXPECT_EQ(d.fileSystem, "NTFS");
    EXPECT_EQ(d.description, "Holiday pictures");
    EXPECT_EQ(d.volume.catalogued, 40000.5);
    EXPECT_EQ(Folder(photos->child(1)).flags, 0x1A);
    EXPECT_EQ(Folder(photos->child(1)).stored.totalSize, FixedSize::fromBytes(400));
    LoadSubfolders(photos->child(0));
    EXPECT_EQ(Folder(photos->child(0)->child(0)).description, "empty");
    Node* empty = catalog->child(1);
    EXPECT_TRUE(static_cast<TDiskRec*>(empty->record())->loaded);
    EXPECT_TRUE(empty->children().empty());
}

// A "1.00" header opens with modified set and currentFormat cleared, so the catalog is written
// anew in the current format. A later version such as "9.99" opens as current. Every failing case
// throws EInvalidCatalog with the given text and adds no root.
TEST(CatalogLoad, OpenOutcomes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;  // nullptr: opens
        bool modified;
        bool currentFormat;
    };
    auto headOnly = [](std::string_view version) {
        test::CatalogBytes b;
        b.head("X", "", version).categoryBlock();
        return b.bytes();
    };
    test::CatalogBytes longName;
    // A text of 4097 bytes is one byte past the 4096 limit, so reading it fails with "String data
    // too long!".
    longName.raw("Catalog 1.01").u8(0).longText(std::string(4097, 'n'));
    test::CatalogBytes wrongKind;
    wrongKind.head("X").categoryBlock();
    // Overwrites the first byte of the disk's section, so the record found there is not of the
    // kind expected at that place.
    wrongKind.patchU8(test::load::AddDisk(wrongKind, "D", {}, {}).sectionStart, 0x02);
    std::vector<std::uint8_t> foreign = headOnly("1.01");
    // Only the case of the first header byte differs, which is enough for the header check to
    // reject the file.
    foreign[0] = 'c';
    const Case cases[] = {
        {"current", headOnly("1.01"), nullptr, false, true},
        {"old format", headOnly("1.00"), nullptr, true, false},
        {"later version", headOnly("9.99"), nullptr, false, true},
        {"not a catalog", foreign, "This is not a valid catalog file!", false, false},
        {"shorter than a header", {'C', 'a', 't'}, "This is not a valid catalog file!", false, false},
        {"empty file", {}, "This is not a valid catalog file!", false, false},
        {"text over 4096", longName.bytes(), "String data too long!", false, false},
        {"wrong kind", wrongKind.bytes(), "Internal catalog structure error detected.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forest forest;
        if (!c.error) {
            Node* node = ReadCatalog(forest, MemoryReader(c.bytes));
            auto& rec = *static_cast<TCatalogRec*>(node->record());
            EXPECT_EQ(rec.modified, c.modified);
            EXPECT_EQ(rec.currentFormat, c.currentFormat);
            continue;
        }
        try {
            ReadCatalog(forest, MemoryReader(c.bytes));
            ADD_FAILURE() << "opened";
        } catch (const EInvalidCatalog& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_TRUE(forest.roots().empty());
    }
}

// A path that cannot be opened throws EReadBufferError rather than EInvalidCatalog, and the forest
// stays empty.
TEST(CatalogLoad, MissingFileIsAFileOpenError) {
    Forest forest;
    try {
        ReadCatalogFile(forest, "/nonexistent/dir/x.ctg");
        ADD_FAILURE();
    } catch (const EReadBufferError& e) {
        EXPECT_STREQ(e.what(), "File open error");
    }
    EXPECT_TRUE(forest.roots().empty());
}

}  // namespace
}  // namespace kv

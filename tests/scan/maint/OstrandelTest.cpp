/*
 * Tests the import of an Ostrandel database into a catalog tree. The database is four byte
 * buffers: disk records (.DSK), comments (.CMT), descriptions (.FDS) and file entries (.FIL). Each
 * test builds a database from the sample fixtures, or by hand, and passes it to
 * ImportOstrandelDatabase with a fresh Forest. It then walks the returned catalog node through the
 * record casts defined here. The tests cover media kinds and dates, folder and archive nesting,
 * damaged or missing buffers, the folder depth limit, rollback on failure, name cleaning,
 * reporting of unreadable files, name recasing and comment parsing.
 */
#include "scan/dosimport/OstrandelImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include "base/ByteSink.h"
#include "base/CatalogDate.h"
#include "catalog/file/CatalogFormat.h"
#include "catalog/file/CatalogWrite.h"
#include "catalog/model/ItemPath.h"
#include "system/drives/MediaTypes.h"
#include "tests/support/FaultyFileSystem.h"

namespace kv {
namespace {

// Reads the whole fixture as raw bytes; the stream is opened in binary mode so no line-end
// translation changes the record layout.
std::vector<std::uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(KV_FIXTURES_DIR) + "/ostrandel/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

OstrandelDatabase Sample() {
    // The buffers go in the order dsk, cmt, fds, fil, which is the same order the damage loop
    // below indexes them by.
    return {Fixture("SAMPLE.DSK"), Fixture("SAMPLE.CMT"), Fixture("SAMPLE.FDS"), Fixture("SAMPLE.FIL")};
}

// RecordAs returns a pointer that is dereferenced unchecked, so these helpers are only for nodes
// known to carry that record type.
const TFolderRec& Folder(const Node& n) { return *RecordAs<TFolderRec>(n.record()); }
const TDiskRec& Disk(const Node& n) { return *RecordAs<TDiskRec>(n.record()); }

std::vector<std::string> Names(const FileOwnerRecord& owner) {
    std::vector<std::string> names;
    for (const TFileRec& f : owner.files) names.emplace_back(f.name());
    return names;
}

TEST(OstrandelImport, DisksWithTheirMediaDatesAndComments) {
    Forest forest;
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    // The progress callback stores every (total, done) pair so that the first and last reports can
    // be checked afterwards.
    const OstrandelImportResult result = ImportOstrandelDatabase(
        forest, Sample(), [&](std::size_t total, std::size_t done) { steps.emplace_back(total, done); });
    ASSERT_TRUE(result.catalog);
    EXPECT_FALSE(result.entriesMissing);
    Node& catalog = *result.catalog;
    EXPECT_EQ(catalog.text(), "Old shelf");
    EXPECT_TRUE(RecordAs<TCatalogRec>(catalog.record())->modified);
    ASSERT_EQ(catalog.children().size(), 4u);
    EXPECT_EQ(catalog.child(0)->text(), "UTILS");
    EXPECT_EQ(catalog.child(3)->text(), "(unknown)");

    const TDiskRec& utils = Disk(*catalog.child(0));
    EXPECT_EQ(utils.volume.mediaType, MediaType::Floppy35HD);
    EXPECT_EQ(utils.fileSystem, "FAT");
    EXPECT_EQ(utils.volume.maxNameLength, 255u);
    EXPECT_EQ(utils.volume.totalClusters, 2847u);
    EXPECT_EQ(utils.volume.freeClusters, 195u);
    EXPECT_EQ(utils.description, "The utilities floppy");
    // The catalogued day comes back from fromCatalogDate with a zero time of day.
    EXPECT_EQ(fromCatalogDate(utils.volume.catalogued), (DateTime{1995, 3, 17, 0, 0, 0}));
    EXPECT_EQ(Disk(*catalog.child(1)).volume.mediaType, MediaType::Floppy525DD);
    EXPECT_EQ(Disk(*catalog.child(2)).volume.mediaType, MediaType::CdRom);
    EXPECT_EQ(Disk(*catalog.child(2)).fileSystem, "CDFS");
    EXPECT_EQ(Disk(*catalog.child(2)).description, "Pictures of 1999");
    EXPECT_EQ(Disk(*catalog.child(3)).volume.mediaType, MediaType::HardDisk);
    // Progress starts at (4, 0) before any disk is done, and the last report is one short of the
    // total.
    EXPECT_EQ(steps.front(), (std::pair<std::size_t, std::size_t>{4, 0}));
    EXPECT_EQ(steps.back().second, 3u);  // disks 1, 7 (no record) and 2
}

TEST(OstrandelImport, MediaKindRules) {
    // Each case gives a drive byte, a low byte and a capacity in bytes, with the media type
    // expected for them.
    const struct {
        std::uint8_t drive;
        std::uint8_t low;
        std::uint32_t capacity;
        std::uint8_t expected;
    } cases[] = {{0x02, 1, 1457664, MediaType::Floppy35HD}, {0x02, 1, 921600, MediaType::Floppy35HD},
                 {0x02, 1, 921599, MediaType::Floppy35DD},  {0x02, 1, 2048000, MediaType::Floppy35EHD},
                 {0x00, 1, 368640, MediaType::Floppy525DD}, {0x01, 1, 614400, MediaType::Floppy525HD},
                 {0x25, 1, 1, MediaType::CdRom},            {0x22, 1, 1457664, MediaType::Floppy35HD},
                 {0x05, 1, 1, MediaType::Removable},        {0x02, 0, 1457664, MediaType::HardDisk}};
    // The cases fix the thresholds: on drive 0x02, 921600 bytes is still HD but 921599 is DD, and
    // 2048000 is EHD. Drive 0x22 behaves like 0x02, and a low byte of 0 gives HardDisk whatever
    // the drive.
    for (const auto& c : cases)
        EXPECT_EQ(SetImportedMediaKind(c.drive, c.low, c.capacity), c.expected) << int(c.drive) << " " << c.capacity;
    // A day of 0, month 13, and 29 February with year value 99 all give 0; with year value 100 the
    // same day is accepted.
    EXPECT_EQ(ImportedDate(0, 1, 95), 0);
    EXPECT_EQ(ImportedDate(29, 2, 99), 0);
    EXPECT_EQ(ImportedDate(31, 13, 95), 0);
    EXPECT_NE(ImportedDate(29, 2, 100), 0);
}

TEST(OstrandelImport, FoldersArchivesFilesAndDescriptions) {
    Forest forest;
    Node& catalog = *ImportOstrandelDatabase(forest, Sample()).catalog;
    Node& utils = *catalog.child(0);
    const TDiskRec& disk = Disk(utils);
    // Tools, Arc.zip, Pack.arj and More.lzh (opened by the entry that closed Pack.arj).
    ASSERT_EQ(utils.children().size(), 4u);
    EXPECT_EQ(Names(disk), std::vector<std::string>{"Root.bat"});
    // The stored attribute byte 0x21 is kept as read, not reduced to a file flag.
    EXPECT_EQ(disk.files.first()->stored.attributes, 0x21);

    const Node& tools = *utils.child(0);
    EXPECT_EQ(tools.text(), "Tools");
    EXPECT_EQ(Folder(tools).description, "Tools folder");
    EXPECT_EQ(Names(Folder(tools)), std::vector<std::string>{"Readme.txt"});
    EXPECT_EQ(Folder(tools).files.first()->description.view(), "Line one\r\nline two");
    EXPECT_TRUE(HasFlag(Folder(tools).flags, ItemFlags::HasDescriptions));
    // The folder's stored total is the 100 bytes of its single file.
    EXPECT_EQ(Folder(tools).stored.totalSize, FixedSize::fromBytes(100));

    const Node& zip = *utils.child(1);
    EXPECT_EQ(zip.text(), "Arc.zip");
    EXPECT_TRUE(HasFlag(Folder(zip).flags, ItemFlags::Archive));
    EXPECT_EQ(Folder(zip).stored.totalSize, FixedSize::fromBytes(5000));
    const TFileRec& member = *Folder(zip).files.first();
    EXPECT_EQ(member.name(), "A.txt");
    EXPECT_TRUE(HasFlag(member.flags, ItemFlags::Archive));
    EXPECT_EQ(member.description.view(), "Inside the archive");
    EXPECT_EQ(utils.child(2)->text(), "Pack.arj");
    EXPECT_EQ(Names(Folder(*utils.child(2))), std::vector<std::string>{"B.doc"});
    EXPECT_EQ(utils.child(3)->text(), "More.lzh");
    EXPECT_EQ(Names(Folder(*utils.child(3))), std::vector<std::string>{"C.txt"});
    // Archives count as folders here: five files (Root.bat, Readme.txt, A.txt, B.doc, C.txt) and
    // four folders (Tools, Arc.zip, Pack.arj, More.lzh).
    EXPECT_EQ(disk.volume.fileCount, 5u);
    EXPECT_EQ(disk.volume.folderCount, 4u);

    // A ".." too many at the root closes nothing: the file stays on the disk.
    Node& games = *catalog.child(1);
    EXPECT_EQ(games.child(0)->text(), "Doom");
    EXPECT_EQ(Names(Folder(*games.child(0))), std::vector<std::string>{"Doom.exe"});
    EXPECT_EQ(Names(Disk(games)), std::vector<std::string>{"Setup.exe"});
    // A file left on the disk itself reports the root path "\".
    EXPECT_EQ(GetItemPath(Disk(games).files.first(), false, false), "\\");
}

TEST(OstrandelImport, MissingAndDamagedFiles) {
    OstrandelDatabase db = Sample();
    // With the entries and comments gone, entriesMissing is set and the catalog falls back to the
    // default name, yet the disk count stays at 4.
    db.fil.reset();
    db.cmt.reset();
    Forest forest;
    OstrandelImportResult result = ImportOstrandelDatabase(forest, db);
    EXPECT_TRUE(result.entriesMissing);
    EXPECT_EQ(result.catalog->text(), kOstrandelCatalogName);
    EXPECT_EQ(result.catalog->children().size(), 4u);

    // Every cut of every file, and bytes overwritten with 0xFF (lengths past
    // their fields, unknown attributes): no crash, records only under disks.
    const OstrandelDatabase whole = Sample();
    for (int file = 0; file < 4; ++file) {
        // Copies the chosen buffer (0 dsk, 1 cmt, 2 fds, 3 fil) so that the cuts never touch the
        // whole sample.
        std::vector<std::uint8_t> bytes = file == 0 ? whole.dsk : file == 1 ? *whole.cmt : file == 2 ? *whole.fds : *whole.fil;
        // The cut runs from 0 to the full size inclusive, so both an empty buffer and the intact
        // one are tried.
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            for (bool spoil : {false, true}) {
                OstrandelDatabase damaged = whole;
                std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
                // The last kept byte is spoiled only when one exists; an empty part has nothing to
                // overwrite.
                if (spoil && cut > 0) part[cut - 1] = 0xFF;
                (file == 0 ? damaged.dsk : file == 1 ? *damaged.cmt : file == 2 ? *damaged.fds : *damaged.fil) = part;
                Forest f;
                Node& catalog = *ImportOstrandelDatabase(f, damaged).catalog;
                // Whatever the damage, each top-level child must still hold a disk record.
                for (const auto& d : catalog.children()) ASSERT_TRUE(RecordAs<TDiskRec>(d->record()));
            }
        }
    }
    // A length of 78 passes the check and 80 fails it, yet reading 80 zero bytes still yields two
    // disk records.
    EXPECT_TRUE(IsValidOstrandelDiskFile(78));
    EXPECT_FALSE(IsValidOstrandelDiskFile(80));
    EXPECT_EQ(ReadOstrandelDisks(std::vector<std::uint8_t>(80, 0)).size(), 2u);
}

// A ".DSK" record of disk number 1 and ".FIL" entries of `depth` folders, each in the one before.
OstrandelDatabase Nested(std::size_t depth) {
    OstrandelDatabase db;
    // Builds one zeroed disk record. Byte 0 is the disk number, byte 14 the drive kind, and byte
    // 15 with the four characters from 16 gives the disk the name "DEEP" that the depth error
    // quotes.
    db.dsk.assign(kOstDiskRecordSize, 0);
    db.dsk[0] = 1;
    db.dsk[14] = 2;  // 3.5-inch
    db.dsk[15] = 4;
    std::memcpy(&db.dsk[16], "DEEP", 4);
    db.fil.emplace();
    for (std::size_t i = 0; i < depth; ++i) {
        // Each entry belongs to disk 1, has a three-character name "SUB" and carries attribute
        // 0x10, the folder attribute used throughout these tests. No ".." follows, so each folder
        // opens inside the one before.
        std::uint8_t entry[kOstEntrySize] = {1, 0, 3, 'S', 'U', 'B'};
        entry[19] = 0x10;
        db.fil->insert(db.fil->end(), entry, entry + kOstEntrySize);
    }
    return db;
}

std::size_t DepthBelow(const Node& node) {
    std::size_t deepest = 0;
    // A leaf gives 0, and a chain of n folders gives n.
    for (const auto& child : node.children()) deepest = std::max(deepest, 1 + DepthBelow(*child));
    return deepest;
}

TEST(OstrandelImport, FoldersDeeperThanACatalogStoresAreRefusedAndNothingStays) {
    // As deep as a catalog goes: imported, and it saves.
    Forest forest;
    // Exactly kMaxFolderDepth levels must import and still encode without throwing.
    Node& catalog = *ImportOstrandelDatabase(forest, Nested(kMaxFolderDepth)).catalog;
    EXPECT_EQ(DepthBelow(*catalog.child(0)), kMaxFolderDepth);
    MemorySink sink;
    EXPECT_NO_THROW(EncodeCatalog(catalog, sink));

    Forest refused;
    try {
        // 300 levels must throw ECatalogLimit naming the disk and the 255-level limit, and the
        // forest must stay empty afterwards.
        ImportOstrandelDatabase(refused, Nested(300));
        ADD_FAILURE() << "imported";
    } catch (const ECatalogLimit& e) {
        EXPECT_NE(std::string(e.what()).find("\"DEEP\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("255 levels"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(refused.roots().empty());
}

TEST(OstrandelImport, AFailureMidwayLeavesNoCatalog) {
    Forest forest;
    Node& kept = forest.addRoot("Open before");
    // Throwing bad_alloc at the second progress report leaves the import partway; afterwards only
    // the root added before it may remain.
    EXPECT_THROW(ImportOstrandelDatabase(forest, Sample(),
                                         [](std::size_t, std::size_t done) {
                                             if (done == 2) throw std::bad_alloc();
                                         }),
                 std::bad_alloc);
    ASSERT_EQ(forest.roots().size(), 1u);
    EXPECT_EQ(forest.roots()[0].get(), &kept);
}

// Names no file may hold, with the ".." and drive forms that would lead out of a folder.
TEST(OstrandelImport, NamesNeverLeaveTheirFolder) {
    OstrandelDatabase db = Nested(0);
    // Appends a .FIL entry for disk 1 with the given name, its length at byte 2 and the attribute
    // at byte 19.
    auto entry = [&](std::string name, std::uint8_t attributes) {
        std::uint8_t e[kOstEntrySize] = {1, 0, static_cast<std::uint8_t>(name.size())};
        std::memcpy(&e[3], name.data(), name.size());
        e[19] = attributes;
        db.fil->insert(db.fil->end(), e, e + kOstEntrySize);
    };
    entry("..\\..\\WIN", 0x10);
    entry("C:\\X.TXT", 0x20);
    entry("A/B\x01", 0x20);
    entry("..", 0x10);  // closes the folder above
    entry(".", 0x10);
    entry("", 0x20);
    Forest forest;
    Node& disk = *ImportOstrandelDatabase(forest, db).catalog->child(0);
    // Separators, the drive colon and the control byte each become "_", and names are recased. "."
    // becomes a folder "_", and the empty name becomes a file "_" inside it.
    ASSERT_EQ(disk.children().size(), 2u);
    EXPECT_EQ(disk.child(0)->text(), ".._.._win");
    EXPECT_EQ(Names(Folder(*disk.child(0))), (std::vector<std::string>{"C__x.txt", "A_b_"}));
    EXPECT_EQ(disk.child(1)->text(), "_");
    EXPECT_EQ(Names(Folder(*disk.child(1))), std::vector<std::string>{"_"});
}

// A comments or descriptions file that is there but cannot be read stops the
// import with its name; one that is not there is no fault.
TEST(OstrandelImport, UnreadableCommentsOrDescriptionsAreReported) {
    // The files are written to a scratch folder and read through a file system that can be made to
    // fail.
    test::ScratchFolder scratch;
    test::FaultyFileSystem files(scratch);
    const OstrandelDatabase sample = Sample();
    auto put = [&](const char* name, const std::vector<std::uint8_t>& bytes, std::size_t size) {
        std::ofstream(scratch.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(std::min(size, bytes.size())));
    };
    // The .DSK is at most one disk record and the .FIL is empty; only the .CMT and .FDS vary
    // between cases.
    put("DB.DSK", Nested(0).dsk, 39);
    put("DB.FIL", {}, 0);
    // With failReadAt at 60, the 85-byte .CMT and the 102-byte .FDS cannot be read in full, while
    // 40-byte files can.
    files.failReadAt = 60;
    const struct {
        std::size_t cmt, fds;
        const char* unreadable;
    } cases[] = {{85, 40, "DB.CMT"}, {40, 102, "DB.FDS"}, {40, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmt);
        put("DB.CMT", *sample.cmt, c.cmt);
        // The .FDS is removed each round, so the last case has no descriptions file at all; that
        // must not be an error.
        std::filesystem::remove(scratch.file("DB.FDS"));
        if (c.fds) put("DB.FDS", *sample.fds, c.fds);
        std::string error;
        const std::optional<OstrandelDatabase> db = ReadOstrandelDatabase(files, scratch.file("DB.DSK"), error);
        if (!c.unreadable) {
            EXPECT_TRUE(db && db->cmt && !db->fds) << error;
            continue;
        }
        EXPECT_FALSE(db);
        EXPECT_EQ(error, "Can't read Ostrandel file \"" + scratch.file(c.unreadable) + "\".");
    }
}

TEST(OstrandelFiles, NamesAndTheDialogsCatalogName) {
    // An all-capital name becomes capital-first and lower-case after; a mixed-case name keeps its
    // case except for a raised first letter; ".." is left alone.
    EXPECT_EQ(RecaseOstrandelName("README.TXT"), "Readme.txt");
    EXPECT_EQ(RecaseOstrandelName("readMe.txt"), "ReadMe.txt");
    EXPECT_EQ(RecaseOstrandelName(".."), "..");
    const std::vector<std::uint8_t> cmt = Fixture("SAMPLE.CMT");
    EXPECT_EQ(OstrandelCatalogName(cmt), "Old shelf");
    // Only the first 1024 bytes are looked at.
    const std::string late = std::string(1030, ' ') + std::string(cmt.begin(), cmt.end());
    EXPECT_FALSE(OstrandelCatalogName(std::vector<std::uint8_t>(late.begin(), late.end())));
    // Several lines for one disk: the last one counts; numbers may have leading spaces.
    const std::string lines = "  12  first\r\n0012  second\r\nabcd  bad\r\n";
    // "  12" and "0012" are the same disk, so the later line wins; "abcd" is not a number and is
    // dropped, which leaves one entry.
    const OstComments c = ReadOstrandelComments(std::vector<std::uint8_t>(lines.begin(), lines.end()));
    EXPECT_EQ(c.disks.size(), 1u);
    EXPECT_EQ(c.disks.at(12), "second");
}

}  // namespace
}  // namespace kv

/*
 * Exercises the disk scanner end to end by building real folder trees in a scratch folder and
 * scanning them through a host-path file system, the system archive context and a temporary
 * extraction. Each test writes files, runs DiskScanner::ScanDisk on a catalog node, and checks the
 * resulting disk node, mostly through the text of test::Dump and through test::Encode and
 * test::Reopen round trips. Updates pass the old disk as ScanRequest::updatedDisk, and the tests
 * check what is carried over, moved or kept on cancel and failure. The helper classes stand in for
 * the user interface and the progress window. Counting and failing file systems let the tests
 * check I/O cost and error paths.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "archive/ArchiveContext.h"
#include "archive/TempExtraction.h"
#include "catalog/model/CatalogModified.h"
#include "scan/DiskScanner.h"
#include "scan/ScanProgressText.h"
#include "tests/scan/HostPaths.h"
#include "tests/scan/WideNameFileSystem.h"
#include "tests/scan/ScanTree.h"

namespace kv {
namespace {

using test::PutFile;
namespace fs = std::filesystem;

// Extraction UI that shows nothing. It only counts errors so tests can check that a skipped
// description file raised no message.
class QuietUi final : public arc::IExtractionUi {
public:
    void ShowWait(const std::string&, const std::string&) override {}
    // Returning false from Progress never asks the extraction to stop.
    bool Progress(int) override { return false; }
    void CloseWait() override {}
    void ShowError(const std::string&, const std::string&) override { ++errors; }
    // Every question is answered no, so no prompt during extraction can change the scan's course.
    bool Ask(const std::string&, const std::string&) override { return false; }
    int errors = 0;
};

// Progress sink that counts message pumps and keeps the last percentage set. Tests bound the pump
// count against the injected clock.
class CountingProgress final : public IScanProgress {
public:
    void PumpMessages() override { ++pumps; }
    void SetProgress(int p) override { last = p; }
    int pumps = 0;
    // -1 means no progress was ever set. The fresh-scan test expects 100 here after a completed
    // scan.
    int last = -1;
};

// A drive of 512-byte clusters with this many in all and free.
std::function<void(TDiskRec&)> Volume(std::uint32_t total, std::uint32_t free) {
    // Clusters are 512 bytes, so a file of up to 512 bytes takes one cluster and 4096 bytes take
    // eight. The figures asserted on the volume test follow from this.
    return [=](TDiskRec& disk) {
        disk.volume.totalClusters = total;
        disk.volume.freeClusters = free;
        disk.volume.bytesPerSector = 512;
        disk.volume.sectorsPerCluster = 1;
    };
}

// KV_FIXTURES_DIR is a build-supplied path. The archives named here are ready-made files, unlike
// the zips that test::StoredZip builds in memory.
std::string FixtureArchive(const std::string& name) {
    return std::string(KV_FIXTURES_DIR) + "/archives/made/" + name;
}

// Members are initialised in declaration order. files needs scratch, extraction needs archives and
// ui, tree needs scratch, and catalog needs forest, so reordering them would use members before
// they exist.
struct ScanFixture : ::testing::Test {
    test::ScratchFolder scratch;
    test::HostPathFileSystem files{scratch};
    std::unique_ptr<arc::ArchiveContext> archives = arc::ArchiveContext::System();
    QuietUi ui;
    // The extraction writes into the "extract" folder that services() names as extractDir. Several
    // tests check that folder for leftovers.
    arc::TempExtraction extraction{*archives, ui};
    CountingProgress progress;
    fs::path tree = fs::path(scratch.file("tree"));
    ScanOptions options;
    Forest forest;
    // The catalog node is owned by forest. This is only a pointer into it, valid for the fixture's
    // lifetime.
    Node* catalog = &test::NewCatalog(forest);

    // Both folders must exist before any scan: the tree is the medium root and "extract" receives
    // archive members.
    ScanFixture() {
        fs::create_directories(scratch.file("extract"));
        fs::create_directories(tree);
    }

    // A fresh ScanServices per call lets a test change onEntry or clockMs on its copy without
    // affecting later scans that call services() again.
    ScanServices services() {
        ScanServices s{files, progress};
        s.archives = archives.get();
        s.extraction = &extraction;
        s.extractDir = scratch.file("extract");
        return s;
    }

    // With updated left null the scan adds a new disk. Given an old disk, the scan replaces it and
    // carries its texts over.
    ScanRequest request(Node& cat, Node* updated = nullptr) {
        ScanRequest r;
        r.catalog = &cat;
        r.diskName = "Disk";
        r.mediumRoot = tree.string();
        r.updatedDisk = updated;
        // These fixed volume figures mean 1024-byte clusters with plenty of room. The
        // compressed-volume case only arises in the test that swaps in Volume().
        r.initDiskRecord = [](TDiskRec& d) {
            d.volume.bytesPerSector = 512;
            d.volume.sectorsPerCluster = 2;
            d.volume.totalClusters = 100000;
            d.volume.freeClusters = 60000;
        };
        return r;
    }

    // Returns the new disk node, or null on cancel or failure. Callers print FailureText when it
    // is null.
    Node* scan(DiskScanner& scanner, Node& cat, Node* updated = nullptr) { return scanner.ScanDisk(request(cat, updated)); }

    // The tree scanned, written and read back: the disk to update.
    Node& scannedAndReopened(Forest& opened) {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function returning a
        // reference. A failed scan would still make child(0) below fail visibly.
        DiskScanner scanner(services(), options);
        EXPECT_NE(scan(scanner, *catalog), nullptr) << scanner.FailureText();
        // The catalog is encoded and decoded into the caller's forest, so the returned disk is the
        // as-stored form with lists not yet loaded. Tests then call LoadFileList and
        // LoadSubfolders before editing.
        return *test::Reopen(opened, test::Encode(*catalog)).child(0);
    }
};

// Covers a first scan: which entries are kept, how the four description sources fill texts, how
// archives become folders with members, and the volume counters.
TEST_F(ScanFixture, FreshScanRecordsFilesFoldersArchivesAndDescriptions) {
    PutFile(tree / "README.TXT", "hello");
    PutFile(tree / "MixedCase.Txt", std::string(1500, 'm'));
    // With the default options the dump must not contain this dot-file or the Recycled folder
    // below. A later test turns the ignore options off.
    PutFile(tree / ".hidden", "h");
    PutFile(tree / "Recycled" / "gone.txt", "g");
    // The indented second line is a continuation of readme.txt's entry. The expected text joins
    // the two with "\r\n" and ends in "\n".
    PutFile(tree / "FILES.BBS", "readme.txt   The readme\r\n              second line\r\n");
    PutFile(tree / "sub" / "a.txt", "aaa");
    // An entry for a file that does not exist must be ignored, not create an item.
    PutFile(tree / "sub" / "DESCRIPT.ION", "a.txt Desc of a\r\nmissing.txt nobody\r\n");
    PutFile(tree / "sub" / "FILE_ID.DIZ", "  Sub folder  \r\n");
    PutFile(tree / "sub" / "deeper" / "z.bin", "zz");
    // The zip's own archive comment becomes the description of the archive folder (see desc=An
    // archive comment).
    fs::copy_file(FixtureArchive("comment.zip"), tree / "comment.zip");
    // A nested FILE_ID.DIZ listed first is not the archive's own.
    PutFile(tree / "inner.zip", test::StoredZip({{"DEEP/FILE_ID.DIZ", "Not this one"}, {"FILE_ID.DIZ", "Zip says hi"},
                                                 {"DATA.BIN", "12345"}}));

    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    EXPECT_TRUE(scanner.ScanCompleted());
    // A successful scan marks the owning catalog modified. The cancel test checks that a failed
    // scan does not.
    EXPECT_TRUE(RecordAs<TCatalogRec>(catalog->record())->modified);

    // Written and read back, the disk says the same.
    const std::string dump = test::Dump(*disk);
    // The disk from the reopened catalog is dumped again and must match the in-memory dump
    // exactly, so nothing is lost in encoding.
    Forest again;
    Node& reopened = test::Reopen(again, test::Encode(*catalog));
    EXPECT_EQ(test::Dump(*reopened.child(0)), dump);

    auto has = [&](const std::string& text) { return dump.find(text) != std::string::npos; };
    EXPECT_TRUE(has("FILE \\readme.txt")) << dump;
    EXPECT_TRUE(has("FILE \\MixedCase.Txt")) << dump;
    EXPECT_FALSE(has(".hidden"));
    EXPECT_FALSE(has("Recycled"));
    // FILES.BBS matches readme.txt although the file on disk is README.TXT, so the names are
    // compared without case.
    EXPECT_TRUE(has("desc=The readme\r\nsecond line\n")) << dump;
    EXPECT_TRUE(has("FILE \\sub\\a.txt flags=1 attr=32 size=3")) << dump;
    EXPECT_TRUE(has("desc=Desc of a\n"));
    // Dump sizes are scaled by 10000: a.txt 3 plus z.bin 2 plus DESCRIPT.ION 37 plus FILE_ID.DIZ
    // 16 bytes gives 58, shown as 580000. The folder total includes its subfolder deeper.
    EXPECT_TRUE(has("FOLDER \\sub flags=10 attr=16 size=580000")) << dump;  // a.txt, z.bin and the two description files
    EXPECT_TRUE(has("cat=0 desc=Sub folder\n"));
    // The archive comment describes the archive folder; its member is recorded.
    EXPECT_TRUE(has("FOLDER \\comment.zip flags=18")) << dump;
    // Archive members carry attr=0 and their own size from the listing, here 288.
    EXPECT_TRUE(has("FILE \\comment.zip\\readme.txt flags=17 attr=0 size=288"));
    EXPECT_TRUE(has("desc=An archive comment")) << dump;
    // FILE_ID.DIZ inside the archive describes its folder; names in capitals are re-cased.
    EXPECT_TRUE(has("FOLDER \\inner.zip flags=18")) << dump;
    EXPECT_TRUE(has("desc=Zip says hi\n")) << dump;
    EXPECT_TRUE(has("FILE \\inner.zip\\data.bin"));

    const auto& d = *RecordAs<TDiskRec>(disk->record());
    // Only bit 0 of skipFlags is checked. Something was passed over, presumably the hidden and
    // recycled entries.
    EXPECT_EQ(d.volume.skipFlags & 1, 1);
    // Four members: readme.txt in comment.zip plus the three entries of inner.zip. Archive folders
    // are not among the two folders counted next (sub and deeper).
    EXPECT_EQ(d.volume.archiveMemberCount, 4u);
    EXPECT_EQ(d.volume.folderCount, 2u);
    EXPECT_EQ(progress.last, 100);
    // Nothing extracted is left behind.
    EXPECT_TRUE(scratch.list(scratch.file("extract")).empty());
    // The nested DEEP/FILE_ID.DIZ is listed before the top-level one in inner.zip, so finding its
    // text would mean the scan took the first match instead of the archive's own.
    EXPECT_EQ(dump.find("desc=Not this one"), std::string::npos);
}

// A link to a folder is recorded, not followed: it could loop.
TEST_F(ScanFixture, LinksToFoldersAreRecordedNotFollowed) {
    PutFile(tree / "sub" / "a.txt", "a");
    std::error_code ec;
    // The error_code overload is used so systems without symlink rights skip the test instead of
    // throwing.
    fs::create_directory_symlink(tree / "sub", tree / "loop", ec);
    if (ec) GTEST_SKIP() << "this system makes no links here: " << ec.message();
    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    EXPECT_NE(dump.find("FOLDER \\loop "), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\\loop\\a.txt"), std::string::npos) << dump;
    // Two folders, sub and loop. Loop's target is not walked, so sub's files appear once.
    EXPECT_EQ(RecordAs<TDiskRec>(disk->record())->volume.folderCount, 2u);
}

// A description file above the extraction's size limit is not extracted. A same-named file already
// sitting in the extraction folder must not be read in its place.
TEST_F(ScanFixture, ADescriptionFileNotExtractedGivesNothing) {
    // Too big to be a description: passed over, and the stale copy lying in
    // the extraction folder is not read in its place.
    PutFile(tree / "big.zip", test::StoredZip({{"FILE_ID.DIZ", std::string(64, 'B')}, {"x.txt", "x"}}));
    // The stale file predates the scan, so only a path that reads whatever happens to be in the
    // folder would pick it up.
    PutFile(fs::path(scratch.file("extract")) / "FILE_ID.DIZ", "Stale");
    // The member is 64 bytes and the limit 16, so the member is passed over.
    extraction.DescFileLimit = 16;
    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    EXPECT_NE(dump.find("FOLDER \\big.zip flags=18"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Stale"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("BBBB"), std::string::npos) << dump;
    // Passing over an oversized description is silent: QuietUi saw no ShowError.
    EXPECT_EQ(ui.errors, 0);
    // What the scan did not write it leaves alone.
    EXPECT_TRUE(fs::exists(fs::path(scratch.file("extract")) / "FILE_ID.DIZ"));
}

// An update keeps descriptions and categories of unchanged items, drops them for changed or
// removed files, and tells apart same-named files in different folders.
TEST_F(ScanFixture, UpdateCarriesDescriptionsCategoriesAndFlagsOver) {
    PutFile(tree / "keep.txt", "keep");
    PutFile(tree / "change.txt", "before");
    PutFile(tree / "removed.txt", "bye");
    PutFile(tree / "dup" / "readme.txt", "one");
    PutFile(tree / "dup2" / "readme.txt", "two!");
    Forest opened;
    // The first scan runs inside the helper; old is the stored disk as read back, with lists not
    // yet loaded.
    Node& old = scannedAndReopened(opened);
    Node& cat = *old.parent();
    LoadFileList(&old);
    // Every root file gets a description and category 0x25. The dump shows it as cat=37, its
    // decimal value.
    for (TFileRec& f : RecordAs<TDiskRec>(old.record())->files) {
        f.description.assign("old " + std::string(f.name()));
        f.stored.category = 0x25;
    }
    LoadSubfolders(&old);
    for (const auto& folder : old.children()) {
        LoadFileList(folder.get());
        auto* rec = RecordAs<TFolderRec>(folder->record());
        rec->description = "folder " + folder->text();
        // The expected dump line for folder dup shows cat=1792, which equals 7*256 with category
        // 0. The later test's reserved 3 and category 5 give 773 in the same way.
        rec->stored.reserved = 7;
        // Flagging folders and the disk as having descriptions tells the update to read their
        // lists for carry-over.
        SetFlag(rec->flags, ItemFlags::HasDescriptions, true);
        for (TFileRec& f : rec->files) f.description.assign("in " + folder->text());
    }
    SetFlag(RecordAs<TDiskRec>(old.record())->flags, ItemFlags::HasDescriptions, true);
    // Marks the edited disk as changed in memory, so the update works from these edited records
    // and not only from the stored bytes.
    SetDiskModified(old, true);

    // The new content is 13 bytes instead of 6, so the size differs and change.txt loses its old
    // description.
    PutFile(tree / "change.txt", "after, longer");
    fs::remove(tree / "removed.txt");
    PutFile(tree / "added.txt", "new");
    DiskScanner scanner(services(), options);
    // The update goes into the same catalog. The next assertion checks that the old disk was
    // replaced, not added beside.
    Node* fresh = scan(scanner, cat, &old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    ASSERT_EQ(cat.children().size(), 1u);
    EXPECT_EQ(fresh->text(), "Disk");
    const std::string dump = test::Dump(*fresh);
    auto has = [&](const std::string& text) { return dump.find(text) != std::string::npos; };
    EXPECT_TRUE(has("FILE \\keep.txt flags=1 attr=32 size=4")) << dump;
    // keep.txt is unchanged in size and date, so both its description and its category are
    // carried.
    EXPECT_TRUE(has("cat=37 desc=old keep.txt\n")) << dump;
    EXPECT_TRUE(has("FILE \\change.txt flags=1 attr=32 size=13 mod=")) << dump;
    EXPECT_FALSE(has("desc=old change.txt"));
    EXPECT_FALSE(has("removed.txt"));
    EXPECT_TRUE(has("cat=1792 desc=folder dup\n")) << dump;
    // Both readme.txt of the same name find their own text.
    EXPECT_TRUE(has("FILE \\dup\\readme.txt flags=1 attr=32 size=3 ") && has("desc=in dup\n")) << dump;
    EXPECT_TRUE(has("FILE \\dup2\\readme.txt flags=1 attr=32 size=4 ") && has("desc=in dup2\n")) << dump;
}

// A cancel at various points, or a listing failure, must leave the catalog byte-for-byte as it was
// and the old disk still attached in memory.
TEST_F(ScanFixture, CancelOrFailureLeavesTheOldDiskAsItWas) {
    PutFile(tree / "a.txt", "a");
    PutFile(tree / "b" / "c.txt", "c");
    fs::copy_file(FixtureArchive("comment.zip"), tree / "comment.zip");
    PutFile(tree / "z" / "last.txt", "l");
    {
        DiskScanner scanner(services(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr);
    }
    // The bytes after the first scan are the reference for every loop pass.
    const std::vector<std::uint8_t> saved = test::Encode(*catalog);
    Forest reference;
    Node& refCat = test::Reopen(reference, saved);
    // Rewritten from memory, not copied from the old file: damage in memory would show.
    auto rewrite = [](Node& cat) {
        // Loading the full tree and re-encoding from the in-memory records catches damage to the
        // old disk's nodes that the untouched stored bytes would hide.
        Node& disk = *cat.child(0);
        LoadSubfolders(&disk, true, true);
        LoadFileList(&disk);
        SetDiskModified(disk, true);
        return test::Encode(cat);
    };
    const std::vector<std::uint8_t> expected = rewrite(refCat);

    // With quick scan on, unchanged archives may be moved from the old disk into the new one. A
    // cancel must then move them back, which the rewrite check verifies.
    options.archiveQuickScan = true;
    // Cancel after the first, third or fifth entry. The value 100 is a failure run, not a cancel:
    // the listing of \z fails.
    for (int cancelAt : {1, 3, 5, 100}) {
        Forest opened;
        Node& cat = test::Reopen(opened, saved);
        Node& old = *cat.child(0);
        int entries = 0;
        ScanServices s = services();
        // Set after construction because the callback must capture the scanner it belongs to.
        DiskScanner* running = nullptr;
        s.onEntry = [&](const std::string&) {
            if (++entries == cancelAt) running->RequestAbort();
        };
        DiskScanner scanner(s, options);
        running = &scanner;
        // The failure run relies on the scan hitting \z before 100 entries, so RequestAbort is
        // never reached there.
        if (cancelAt == 100) files.failList = "\\z";
        Node* result = scanner.ScanDisk(request(cat, &old));
        // Reset immediately so later scans in the loop, and the rewrite, list normally.
        files.failList.reset();
        // Only the failure run reports a text. A cancel returns null with an empty FailureText.
        EXPECT_EQ(scanner.FailureText().empty(), cancelAt != 100) << scanner.FailureText();
        EXPECT_EQ(result, nullptr) << cancelAt;
        ASSERT_EQ(cat.children().size(), 1u) << cancelAt;
        EXPECT_EQ(cat.child(0), &old);
        EXPECT_FALSE(RecordAs<TCatalogRec>(cat.record())->modified) << cancelAt;
        EXPECT_TRUE(test::Encode(cat) == saved) << cancelAt;
        // The in-memory old disk re-encodes to what the untouched reference gives, so no moved
        // archive was lost.
        EXPECT_TRUE(rewrite(cat) == expected) << cancelAt;
    }
}

// With quick scan, an archive whose size and date are unchanged is moved as the same record into
// the new disk. A re-dated archive is read again, and a folder named like an archive is rescanned
// as a folder.
TEST_F(ScanFixture, QuickScanMovesOnlyUnchangedArchives) {
    fs::copy_file(FixtureArchive("comment.zip"), tree / "same.zip");
    fs::copy_file(FixtureArchive("comment.zip"), tree / "touched.zip");
    // plain.zip is a directory, so it must never take the archive path.
    PutFile(tree / "plain.zip" / "x.txt", "a folder named like an archive");
    {
        DiskScanner scanner(services(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr);
    }
    Forest opened;
    Node& cat = test::Reopen(opened, test::Encode(*catalog));
    Node& old = *cat.child(0);
    LoadSubfolders(&old);
    auto recordOf = [](Node& disk, const std::string& name) -> ItemRecord* {
        for (const auto& c : disk.children())
            if (c->text() == name) return c->record();
        return nullptr;
    };
    ItemRecord* same = recordOf(old, "same.zip");
    ItemRecord* touched = recordOf(old, "touched.zip");
    ItemRecord* plain = recordOf(old, "plain.zip");
    ASSERT_TRUE(same && touched && plain);
    // A value put into a record's user-list slot survives only if the very same record object is
    // moved.
    same->indexWord(ResultSlot::UserList) = 4;
    // Moving the date back 48 hours marks touched.zip as changed although its bytes are identical.
    fs::last_write_time(tree / "touched.zip", fs::last_write_time(tree / "touched.zip") - std::chrono::hours(48));

    options.archiveQuickScan = true;
    DiskScanner scanner(services(), options);
    Node* fresh = scan(scanner, cat, &old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    EXPECT_EQ(recordOf(*fresh, "same.zip"), same);
    EXPECT_EQ(same->node->parent(), fresh);
    // A moved archive record must point at its new disk, not the old one that is about to go.
    EXPECT_EQ(RecordAs<TFolderRec>(same)->diskNode, fresh);
    EXPECT_EQ(same->indexWord(ResultSlot::UserList), 4);
    EXPECT_NE(recordOf(*fresh, "touched.zip"), nullptr);
    // A fresh record for touched.zip shows it was re-read, not moved.
    EXPECT_NE(recordOf(*fresh, "touched.zip"), touched);
    EXPECT_NE(recordOf(*fresh, "plain.zip"), plain);
    const auto& d = *RecordAs<TDiskRec>(fresh->record());
    // Two members, the readme.txt in each zip. Moved archives still count toward the new disk's
    // totals.
    EXPECT_EQ(d.volume.archiveMemberCount, 2u);
    // Three files: x.txt inside the plain.zip folder and the two zip archives, which count as
    // files.
    EXPECT_EQ(d.volume.fileCount, 3u);
}

// One scanner is reused for three scans: an empty medium, a tree whose clusters exceed the volume,
// and a virtual disk limited to one folder.
TEST_F(ScanFixture, VolumeFiguresNamesAndPumping) {
    PutFile(tree / "big.bin", std::string(4096, 'b'));
    PutFile(tree / "v" / "in.txt", "x");
    std::uint64_t now = 0;
    ScanServices s = services();
    // Each call moves the fake clock 10 ms, which makes the pump count predictable relative to
    // pumpIntervalMs.
    s.clockMs = [&] { return now += 10; };
    DiskScanner scanner(s, options);

    // An empty medium is recorded without a walk.
    ScanRequest r = request(*catalog);
    // Ten clusters, all free, describes an empty medium. The scan records it with no walk, so no
    // files are counted although the tree holds two.
    r.initDiskRecord = Volume(10, 10);
    // This adds a disk named "Disk" to the catalog, which the next scan's name must avoid.
    Node* empty = scanner.ScanDisk(r);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(RecordAs<TDiskRec>(empty->record())->volume.fileCount, 0u);

    // More counted than the volume holds: a compressed volume.
    r.initDiskRecord = Volume(3, 1);
    // A typed "(7)" suffix is not kept: "Disk" is taken, so the name becomes the lowest free "Disk
    // (2)", as "Work (9)" becomes "Work (3)" in the naming test.
    r.diskName = "Disk (7)";
    Node* packed = scanner.ScanDisk(r);
    ASSERT_NE(packed, nullptr);
    const auto& p = *RecordAs<TDiskRec>(packed->record());
    // The counted clusters exceed the volume, so the disk is flagged Archive.
    EXPECT_EQ(packed->text(), "Disk (2)");
    EXPECT_TRUE(HasFlag(p.flags, ItemFlags::Archive));
    // big.bin needs 4096/512 = 8 clusters and in.txt one, so 9 used clusters replace the volume's
    // 3 and none are left free.
    EXPECT_EQ(p.volume.totalClusters, 9u);
    EXPECT_EQ(p.volume.freeClusters, 0u);
    EXPECT_EQ(p.otherClusters, 0u);
    // Messages ran at most once per interval of the injected clock.
    EXPECT_GT(progress.pumps, 0);
    // One pump per interval of the fake clock, plus one for the start.
    EXPECT_LE(progress.pumps, static_cast<int>(now / s.pumpIntervalMs) + 1);

    // A virtual disk: only its folder, and the clusters used outside it.
    r.virtualRoot = "\\v\\";
    // An empty name with a virtual root is given a name by the scan.
    r.diskName = "";
    r.initDiskRecord = Volume(100, 50);
    Node* virt = scanner.ScanDisk(r);
    ASSERT_NE(virt, nullptr);
    const auto& v = *RecordAs<TDiskRec>(virt->record());
    EXPECT_EQ(virt->text(), "Disk C:");
    EXPECT_TRUE(v.isVirtual());
    EXPECT_EQ(v.virtualPath, "\\v\\");
    EXPECT_EQ(v.volume.fileCount, 1u);
    // The volume uses 100 - 50 = 50 clusters. The one-cluster in.txt lies inside \v\, so 49 are
    // credited to everything outside it.
    EXPECT_EQ(v.otherClusters, 49u);
}

// A two-part archive set becomes one folder per part, with no plain-file duplicates. Damaged
// archives and executables without an archive stay plain files.
TEST_F(ScanFixture, VolumeSetsAndDamagedArchives) {
    // The later part sorts first here; the set is still listed once, from its first part.
    fs::create_directories(tree / "set");
    fs::copy_file(FixtureArchive("volumes.a01"), tree / "set" / "aaa.a01");
    fs::copy_file(FixtureArchive("volumes.arj"), tree / "set" / "aaa.arj");
    const std::string zip = test::StoredZip({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}});
    // Cutting 30 bytes off the end damages the zip's trailing directory.
    PutFile(tree / "cut.zip", zip.substr(0, zip.size() - 30));
    // Starts like a program but holds no archive. It must be recorded as one plain file.
    PutFile(tree / "notreally.exe", "MZ but nothing else");
    // Listed before the scan: its reading of the parts may move their access times.
    const auto listed = files.ListFolder((tree / "set").string());
    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1)) ++n;
        return n;
    };
    // One folder per part, named as the listing spells it; no part is also a plain file.
    EXPECT_EQ(count("FOLDER \\set\\aaa.arj "), 1u) << dump;
    EXPECT_EQ(count("FOLDER \\set\\aaa.a01 "), 1u) << dump;
    EXPECT_EQ(count("FILE \\set\\aaa.a01 "), 0u) << dump;
    EXPECT_EQ(count("FILE \\set\\aaa.arj "), 0u) << dump;
    // A damaged archive and a program without one are plain files, with no partial folder.
    EXPECT_EQ(count("FILE \\cut.zip "), 1u) << dump;
    EXPECT_EQ(count("FOLDER \\cut.zip"), 0u) << dump;
    EXPECT_EQ(count("FILE \\notreally.exe "), 1u) << dump;
    const auto& d = *RecordAs<TDiskRec>(disk->record());
    // Both parts of the set count as files, and both sizes reach the totals.
    EXPECT_EQ(d.volume.fileCount, 4u);
    // Both parts' sizes count toward set's folder total, scaled by 10000 as in every dump size.
    const std::uint64_t setBytes = fs::file_size(tree / "set" / "aaa.arj") + fs::file_size(tree / "set" / "aaa.a01");
    const std::size_t setLine = dump.find("FOLDER \\set flags=");
    ASSERT_NE(setLine, std::string::npos) << dump;
    // Only the set folder's own line is searched, so a matching size elsewhere in the dump cannot
    // satisfy the check.
    EXPECT_NE(dump.substr(setLine, dump.find('\n', setLine) - setLine).find(" size=" + std::to_string(setBytes * 10000) + " "),
              std::string::npos)
        << dump;
    // The later part's record has the dates of its own directory entry.
    Node* set = nullptr;
    // Finds the set folder and then the later part's record, to compare its dates with the listing
    // taken before the scan.
    for (const auto& c : disk->children())
        if (c->text() == "set") set = c.get();
    ASSERT_TRUE(set);
    const TFolderRec* later = nullptr;
    for (const auto& c : set->children())
        if (c->text() == "aaa.a01") later = RecordAs<TFolderRec>(c->record());
    ASSERT_TRUE(later);
    // The dates must come from the part's own directory entry. Reading them from the first part,
    // or from the file after the scan opened it, would differ.
    const auto entry = std::find_if(listed.begin(), listed.end(), [](const FolderEntry& e) { return e.name == "aaa.a01"; });
    ASSERT_NE(entry, listed.end());
    EXPECT_EQ(later->stored.created, entry->created);
    EXPECT_EQ(later->stored.modified, entry->modified);
    EXPECT_EQ(later->stored.accessed, entry->accessed);
    EXPECT_NE(later->stored.accessed, 0u);
    // The part's total is its own size, scaled like other sizes.
    EXPECT_EQ(later->stored.totalSize.raw, static_cast<std::int64_t>(fs::file_size(tree / "set" / "aaa.a01") * 10000));
}

// The quick scan moves every part of an unchanged set, and the disk reads as
// the full listing made it.
TEST_F(ScanFixture, QuickScanMovesEveryPartOfAnUnchangedSet) {
    // After a full scan of a two-part set, a quick update must move both part folders and give an
    // identical dump.
    fs::copy_file(FixtureArchive("volumes.a01"), tree / "aaa.a01");
    fs::copy_file(FixtureArchive("volumes.arj"), tree / "aaa.arj");
    Forest opened;
    Node& old = scannedAndReopened(opened);
    // The dump is taken before LoadSubfolders so it reflects the disk as stored.
    const std::string listed = test::Dump(old);
    LoadSubfolders(&old);
    std::vector<ItemRecord*> parts;
    for (const auto& c : old.children()) parts.push_back(c->record());
    // Exactly the two part folders are on the disk root.
    ASSERT_EQ(parts.size(), 2u) << listed;

    options.archiveQuickScan = true;
    DiskScanner scanner(services(), options);
    Node* fresh = scan(scanner, *old.parent(), &old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    // The moved parts must dump exactly as the full listing made them.
    EXPECT_EQ(test::Dump(*fresh), listed);
    // Every part is the same record, now under the new disk.
    for (ItemRecord* part : parts) EXPECT_EQ(part->node->parent(), fresh);
}

// The archive side of the scan through a file system that counts what it is
// asked per path: on a slow medium every open and every query of a name costs.
class CountingFiles final : public test::HostPathFileSystem {
public:
    using HostPathFileSystem::HostPathFileSystem;
    // Keyed by lower-cased file name, so volumes spelled in either case share one counter.
    std::map<std::string, int> opens, queries;
    // Each override counts the call and then defers to the host file system, leaving results
    // unchanged.
    std::unique_ptr<ByteSource> OpenRead(const std::string& p) override {
        ++opens[Name(p)];
        return HostPathFileSystem::OpenRead(p);
    }
    bool Exists(const std::string& p) override {
        ++queries[Name(p)];
        return HostPathFileSystem::Exists(p);
    }
    std::optional<std::uint32_t> FileDosDate(const std::string& p) override {
        ++queries[Name(p)];
        return HostPathFileSystem::FileDosDate(p);
    }
    std::uint32_t FileAttributes(const std::string& p) override {
        ++queries[Name(p)];
        return HostPathFileSystem::FileAttributes(p);
    }
    // Resets both counters between the first scan and the quick update.
    void clear() { opens.clear(), queries.clear(); }

private:
    // Later volumes are named with an upper-case extension.
    static std::string Name(const std::string& p) {
        // find_last_of returns npos for a bare name, and npos + 1 wraps to 0, so the whole string
        // is taken.
        std::string name = p.substr(p.find_last_of("\\/") + 1);
        // The cast to unsigned char keeps std::tolower defined for bytes above 127.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
};

// Checks I/O cost on a slow medium: one open per archive or volume, an extra one only to extract a
// description, no name queries, and no opens at all for archives a quick update moves.
TEST_F(ScanFixture, OneOpenPerArchiveVolumeAndNoneForAMovedArchive) {
    fs::copy_file(FixtureArchive("fields.gz"), tree / "fields.gz");
    fs::copy_file(FixtureArchive("volumes.arj"), tree / "aaa.arj");
    fs::copy_file(FixtureArchive("volumes.a01"), tree / "aaa.a01");
    PutFile(tree / "sub" / "desc.zip", test::StoredZip({{"FILE_ID.DIZ", "Described"}, {"x.txt", "x"}}));
    PutFile(tree / "sub" / "plain.zip", test::StoredZip({{"a.txt", "a"}, {"b.txt", "b"}}));
    PutFile(tree / "notreally.exe", "MZ and no archive after it");
    // The counting file system is handed to a private archive context. The reference seam stays
    // valid because the context owns the object from here on.
    auto counting = std::make_unique<CountingFiles>(scratch);
    CountingFiles& seam = *counting;
    // The 0 argument's meaning is not shown here. It is passed as the second constructor argument
    // of the archive context.
    arc::ArchiveContext context(std::move(counting), 0);
    arc::TempExtraction extract{context, ui};
    // Same services as the fixture's except that archives go through the counting context and its
    // extraction.
    auto countingServices = [&] {
        ScanServices s = services();
        s.archives = &context;
        s.extraction = &extract;
        return s;
    };
    {
        DiskScanner scanner(countingServices(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr) << scanner.FailureText();
    }
    // Detection and listing share one open; the FILE_ID.DIZ extracted takes one more;
    // each volume of a set is opened once. Dates and attributes come from the folder listing.
    const std::map<std::string, int> once{{"fields.gz", 1}, {"aaa.arj", 1}, {"aaa.a01", 1}, {"desc.zip", 2},
                                          {"plain.zip", 1}, {"notreally.exe", 1}};
    // desc.zip is opened twice: once to detect and list it, once to extract its FILE_ID.DIZ.
    for (const auto& [name, n] : once) EXPECT_EQ(seam.opens[name], n) << name;
    // No Exists, date or attribute query for these names, since the folder listing already gave
    // those values.
    for (const char* name : {"fields.gz", "plain.zip", "notreally.exe"}) EXPECT_EQ(seam.queries[name], 0) << name;
    const std::string dump = test::Dump(*catalog->child(0));
    EXPECT_NE(dump.find("desc=Described"), std::string::npos) << dump;

    // A quick update moves the unchanged archives without opening them.
    seam.clear();
    // The disk just scanned becomes the one to update, inside the same catalog.
    Node& old = *catalog->child(0);
    options.archiveQuickScan = true;
    DiskScanner scanner(countingServices(), options);
    Node* fresh = scan(scanner, *catalog, &old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    // aaa.a01 is not listed, so only the first part's opens are checked here.
    for (const char* name : {"fields.gz", "aaa.arj", "desc.zip", "plain.zip"}) EXPECT_EQ(seam.opens[name], 0) << name;
    // The moved archives must leave the dump exactly as the full scan made it.
    EXPECT_EQ(test::Dump(*fresh), dump);
}

// descOrder decides which source wins when two give a folder a text. Clearing import4Dos and
// importDiz turns both description-file sources off.
TEST_F(ScanFixture, DescriptionSourcesFollowTheUsersOrder) {
    // A subfolder takes its FILE_ID.DIZ; the DESCRIPT.ION beside it names the subfolder too.
    PutFile(tree / "sub" / "FILE_ID.DIZ", "From the diz");
    PutFile(tree / "DESCRIPT.ION", "sub From descript.ion\r\n");
    // Each scan adds a disk to the same catalog: nothing is to come from the earlier ones.
    options.carryOver = false;
    // Each case runs its own scan, adding another disk to the same catalog.
    const struct {
        std::vector<std::string> order;
        const char* want;
    } cases[] = {
        // The default order: the diz comes first, DESCRIPT.ION only fills gaps.
        {DefaultImportDescItems(), "desc=From the diz\n"},
        // DESCRIPT.ION first: it may overwrite what the subfolder's diz gave.
        {{"DESCRIPT.ION", "FILE_ID.DIZ", "FILES.BBS", "Compressed"}, "desc=From descript.ion\n"},
    };
    // The scanner is rebuilt per case because options are taken at construction.
    for (const auto& c : cases) {
        options.descOrder = c.order;
        DiskScanner scanner(services(), options);
        Node* disk = scan(scanner, *catalog);
        ASSERT_NE(disk, nullptr);
        const std::string dump = test::Dump(*disk);
        EXPECT_NE(dump.find("FOLDER \\sub"), std::string::npos);
        EXPECT_NE(dump.find(c.want), std::string::npos) << dump;
    }
    // With both sources off no "desc=From" text may appear. The scan is not checked for null,
    // since it is expected to succeed.
    options.import4Dos = false;
    options.importDiz = false;
    DiskScanner scanner(services(), options);
    const std::string dump = test::Dump(*scan(scanner, *catalog));
    EXPECT_EQ(dump.find("desc=From"), std::string::npos) << dump;
}

// The lines of a dump that begin with a prefix, without their values, sorted.
std::vector<std::string> Items(const std::string& dump, const std::string& prefix) {
    // Returns each matching line cut before " flags=", so only the item's kind and path are
    // compared. Lines without " flags=" would run to the end of the dump.
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = dump.find(prefix, at)) != std::string::npos) {
        // Only matches at the start of a line count, so "FILE " inside a description or a path is
        // not taken.
        if (at == 0 || dump[at - 1] == '\n') out.push_back(dump.substr(at, dump.find(" flags=", at) - at));
        ++at;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Folders that cannot be listed, because access is denied or they vanished after their parent was
// listed, are recorded empty and named. Only the root or a medium failure ends the scan.
TEST_F(ScanFixture, FoldersThatCannotBeListedAreRecordedEmptyAndTheScanGoesOn) {
    PutFile(tree / "a.txt", "a");
    PutFile(tree / "keep" / "k.txt", "kk");
    PutFile(tree / "keep" / "DESCRIPT.ION", "k.txt Never read\r\n");
    PutFile(tree / "locked" / "secret.txt", "s");
    PutFile(tree / "locked" / "deeper" / "x.txt", "x");
    PutFile(tree / "gone" / "g.txt", "g");
    // Ignoring is turned off so every listable item appears in the sorted lists checked below.
    options.ignoreHiddenFiles = options.ignoreHiddenFolders = options.ignoreRecycle = false;
    // denyList makes the fake file system refuse the listing of \locked. Its contents, including
    // deeper, never appear.
    files.denyList = "\\locked";
    // A description file failing in an unexpected way is passed over too.
    files.strangeOpen = "keep\\DESCRIPT.ION";
    // The callback runs on every entry. remove_all on a missing folder does nothing, so repeated
    // calls are harmless.
    ScanServices s = services();
    // "gone" is listed with the root, then removed before its own walk.
    s.onEntry = [&](const std::string&) { fs::remove_all(tree / "gone"); };
    DiskScanner scanner(s, options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();

    const std::string dump = test::Dump(*disk);
    // The description file that failed to open is still recorded as a file (re-cased), but its
    // text is not read.
    EXPECT_EQ(Items(dump, "FILE "), (std::vector<std::string>{"FILE \\a.txt", "FILE \\keep\\descript.ion",
                                                               "FILE \\keep\\k.txt"}))
        << dump;
    EXPECT_EQ(Items(dump, "FOLDER "),
              (std::vector<std::string>{"FOLDER \\gone", "FOLDER \\keep", "FOLDER \\locked"}))
        << dump;
    // The denied folder is present with size 0 and no contents.
    EXPECT_NE(dump.find("FOLDER \\locked flags=2 attr=16 size=0 "), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Never read"), std::string::npos);
    const auto& d = *RecordAs<TDiskRec>(disk->record());
    EXPECT_EQ(d.volume.skipFlags & 1, 1);
    // Three folders: gone, keep and locked. Three files: a.txt, k.txt and the descript.ion.
    EXPECT_EQ(d.volume.folderCount, 3u);
    EXPECT_EQ(d.volume.fileCount, 3u);
    // Two unreadable folders: locked was denied and gone was removed before its walk.
    EXPECT_EQ(scanner.UnreadableFolderCount(), 2u);
    std::vector<std::string> paths = scanner.UnreadableFolders();
    std::sort(paths.begin(), paths.end());
    // Full paths under the medium root with backslashes, sorted because the scan's order is not
    // asserted.
    EXPECT_EQ(paths, (std::vector<std::string>{tree.string() + "\\gone", tree.string() + "\\locked"}));

    // Only the root out of reach, or the medium failing anywhere, ends the scan.
    for (int c = 0; c < 2; ++c) {
        files.denyList.reset();
        files.strangeOpen.reset();
        // A denied root ends the scan, unlike a denied subfolder.
        if (c == 0) files.denyList = tree.filename().string();
        // failList makes the listing fail as a medium error rather than a denial, which ends the
        // scan even below the root.
        if (c == 1) files.failList = "\\keep";
        DiskScanner failing(services(), options);
        // Both runs must give null and a failure text.
        EXPECT_EQ(scan(failing, *catalog), nullptr) << c;
        EXPECT_FALSE(failing.FailureText().empty()) << c;
        files.failList.reset();
    }
}

TEST(ScanProgressText, TheIncompleteScanWarningCountsAndNamesTheFirstFolders) {
    // With one folder the message uses the singular. The list follows a blank line, with entries
    // joined by "\r\n".
    EXPECT_EQ(ScanIncompleteText(1, {"T:\\a"}), "1 folder could not be read and was catalogued as empty:\r\n\r\nT:\\a");
    EXPECT_EQ(ScanIncompleteText(7, {"1", "2", "3", "4", "5"}),
              "7 folders could not be read and were catalogued as empty:\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n... and 2 more");
}

// A folder reachable only through its wide name is still walked, and its contents are recorded
// under the name the listing gives.
TEST_F(ScanFixture, AFolderOnlyItsWideNameReachesIsWalkedByIt) {
    PutFile(tree / "wide" / "inside.txt", "i");
    PutFile(tree / "wide" / "inner" / "deep.txt", "d");
    test::WideNameFileSystem wide(scratch, tree / "wide");
    ScanServices s(wide, progress);
    DiskScanner scanner(s, options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    EXPECT_EQ(Items(dump, "FILE "), (std::vector<std::string>{"FILE \\??\\inner\\deep.txt", "FILE \\??\\inside.txt"}))
        << dump;
    EXPECT_EQ(scanner.UnreadableFolderCount(), 0u);
}

// The user's texts of the replaced disk stay, whatever the new scan's
// description files and archive comments say, even where those may overwrite.
TEST_F(ScanFixture, UpdateKeepsCarriedTextsOverTheNewScansDescriptionSources) {
    // User texts from the replaced disk beat every source in the new scan, even with DESCRIPT.ION
    // first in the order where it could overwrite.
    PutFile(tree / "keep.txt", "keep");
    // DESCRIPT.ION gives texts to both a file and a folder, so both carry-over paths are tested.
    PutFile(tree / "DESCRIPT.ION", "keep.txt From descript\r\nsub From descript\r\n");
    PutFile(tree / "sub" / "FILE_ID.DIZ", "Sub diz");
    PutFile(tree / "inner.zip", test::StoredZip({{"FILE_ID.DIZ", "Zip says hi"}, {"DATA.BIN", "12345"}}));
    // Whichever lists second may overwrite: the first took its comment.
    fs::copy_file(FixtureArchive("comment.zip"), tree / "c1.zip");
    fs::copy_file(FixtureArchive("comment.zip"), tree / "c2.zip");
    // The order puts DESCRIPT.ION first, which lets it overwrite the later sources.
    options.descOrder = {"DESCRIPT.ION", "FILE_ID.DIZ", "FILES.BBS", "Compressed"};
    Forest opened;
    // The first scan already used this order, so its texts came from the sources. The user texts
    // set next must replace them in the update.
    Node& old = scannedAndReopened(opened);
    Node& cat = *old.parent();
    LoadFileList(&old);
    for (TFileRec& f : RecordAs<TDiskRec>(old.record())->files)
        if (f.name() == "keep.txt") f.description.assign("user keep");
    LoadSubfolders(&old);
    for (const auto& folder : old.children())
        RecordAs<TFolderRec>(folder->record())->description = "user " + folder->text();
    // Marks the edited disk as changed in memory so the update carries these edited texts.
    SetDiskModified(old, true);

    // No categories or flags are set here, so the check is only about descriptions.
    DiskScanner scanner(services(), options);
    Node* fresh = scan(scanner, cat, &old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*fresh);
    for (const char* want : {"desc=user keep\n", "desc=user sub\n", "desc=user inner.zip\n", "desc=user c1.zip\n",
                             "desc=user c2.zip\n"})
        EXPECT_NE(dump.find(want), std::string::npos) << want << "\n" << dump;
    // None of the new scan's source texts may appear anywhere in the fresh disk.
    for (const char* lost : {"From descript", "Sub diz", "Zip says hi", "An archive comment"})
        EXPECT_EQ(dump.find(lost), std::string::npos) << lost << "\n" << dump;
}

// A folder whose contents changed (its date with them) or whose name changed
// case keeps its texts; a "1.00" catalog, whose folders do not tell whether
// their files are described, loses none of its files' texts.
TEST_F(ScanFixture, UpdateOfAnOldCatalogKeepsTextsOfChangedFoldersAndUnopenedLists) {
    // Checks carry-over from a "1.00" catalog: folders not flagged as described still have their
    // file texts read, and a folder changed in date and name case keeps its own texts.
    PutFile(tree / "Docs" / "a.txt", "a");
    PutFile(tree / "plain" / "p.txt", "p");
    {
        DiskScanner scanner(services(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr) << scanner.FailureText();
    }
    // The in-memory disk is edited directly, without reopening, before being encoded with a
    // patched version.
    Node& first = *catalog->child(0);
    for (const auto& folder : first.children()) {
        auto* rec = RecordAs<TFolderRec>(folder->record());
        LoadFileList(folder.get());
        if (folder->text() == "Docs") {
            rec->description = "user docs";
            rec->stored.reserved = 3;
            rec->stored.category = 5;
            // Its contents changed since, and its date with them.
            rec->stored.modified ^= 0x00210000;
        }
        // Every file in each folder gets a user text, which the update must find although its
        // folder is unflagged.
        for (TFileRec& f : rec->files) f.description.assign("user " + std::string(f.name()));
        // As a "1.00" catalog may store it: described files, the folder unflagged.
        SetFlag(rec->flags, ItemFlags::HasDescriptions, false);
    }
    // The catalog is encoded and then patched as raw bytes.
    std::vector<std::uint8_t> bytes = test::Encode(*catalog);
    // Overwrites four bytes at offset 8 with "1.00". The reopened catalog must then read as not
    // current format, as the assertion checks.
    std::copy_n("1.00", 4, bytes.begin() + 8);
    Forest opened;
    Node& cat = test::Reopen(opened, bytes);
    ASSERT_FALSE(RecordAs<TCatalogRec>(cat.record())->currentFormat);

    // A new file changes the folder's contents, as the flipped stored date already implies.
    PutFile(tree / "Docs" / "new.txt", "n");
    // Through another name: a system that ignores case may keep the old spelling.
    fs::rename(tree / "Docs", tree / "moving");
    // Renaming through an intermediate name forces the new spelling on case-insensitive systems.
    fs::rename(tree / "moving", tree / "DOCS");
    DiskScanner scanner(services(), options);
    // The update matches DOCS to the old Docs despite the case change and the changed date.
    Node* fresh = scan(scanner, cat, cat.child(0));
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*fresh);
    // The fresh listing's folder name is shown lower-cased, so the spelling comes from the new
    // scan.
    EXPECT_NE(dump.find("FOLDER \\docs "), std::string::npos) << dump;
    // 773 = 3*256 + 5, the reserved value and category set above, carried with the description.
    EXPECT_NE(dump.find("cat=773 desc=user docs\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("desc=user a.txt\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("desc=user p.txt\n"), std::string::npos) << dump;
}

// With categories in the catalog every folder's list is read for carry-over:
// a file's category alone does not flag its folder.
TEST_F(ScanFixture, CategoriesOfFilesInUnflaggedFoldersCarryOver) {
    // With categories in the catalog, the update reads every folder's file list, because a file's
    // category does not flag its folder.
    PutFile(tree / "plain" / "p.txt", "p");
    Forest opened;
    Node& old = scannedAndReopened(opened);
    Node& cat = *old.parent();
    // Adding one category switches the catalog into the state that requires reading all lists.
    RecordAs<TCatalogRec>(cat.record())->categories = {CategoryEntry{"Work", 1}};
    LoadSubfolders(&old);
    Node* plain = old.child(0);
    LoadFileList(plain);
    // Only the category is set. No description or HasDescriptions flag marks the folder.
    RecordAs<TFolderRec>(plain->record())->files.first()->stored.category = 1;
    SetDiskModified(old, true);
    Forest again;
    // The catalog is encoded and reopened so the update starts from the stored form, which must be
    // current format.
    Node& reopened = test::Reopen(again, test::Encode(cat));
    ASSERT_TRUE(RecordAs<TCatalogRec>(reopened.record())->currentFormat);
    DiskScanner scanner(services(), options);
    Node* fresh = scan(scanner, reopened, reopened.child(0));
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*fresh);
    EXPECT_NE(dump.find("FILE \\plain\\p.txt flags=1 attr=32 size=1 mod="), std::string::npos) << dump;
    // The carried category 1 appears with an empty description.
    EXPECT_NE(dump.find("cat=1 desc=\n"), std::string::npos) << dump;
}

// The collection of old texts pumps messages, shows its count and stops at Cancel.
TEST_F(ScanFixture, CollectingOldTextsKeepsTheWindowAliveAndCanBeCancelled) {
    // Twenty folders make the collection of old texts long enough to pump several times.
    for (int i = 0; i < 20; ++i) PutFile(tree / ("f" + std::to_string(i)) / "x.txt", "x");
    {
        DiskScanner scanner(services(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr) << scanner.FailureText();
    }
    Node* old = catalog->child(0);
    // The catalog bytes before the update, for comparison after the cancel.
    const std::vector<std::uint8_t> before = test::Encode(*catalog);

    // Counts pumps only while the top label shows the collection phase, and cancels on the third.
    struct Watch final : IScanProgress {
        std::string top;
        std::vector<std::string> found;
        int pumpsWhileCollecting = 0;
        std::function<void()> cancel;
        void SetTopLabel(const std::string& t) override { top = t; }
        void SetDescFound(const std::string& t) override { found.push_back(t); }
        void PumpMessages() override {
            // The label text, including its spelling, must match what the scanner sets, or pumps
            // are not counted.
            if (top != "Searching for existings descriptions...") return;
            if (++pumpsWhileCollecting == 3) cancel();
        }
    } watch;
    std::uint64_t now = 0;
    ScanServices s(files, watch);
    // Each clock call moves 50 ms, so a pump is due often during the collection.
    s.clockMs = [&] { return now += 50; };
    DiskScanner scanner(s, options);
    watch.cancel = [&] { scanner.RequestAbort(); };
    // The cancel during collection ends the update with null.
    EXPECT_EQ(scanner.ScanDisk(request(*catalog, old)), nullptr);
    EXPECT_TRUE(scanner.AbortRequested());
    // Exactly three pumps: after the cancel the collection stops and no further collection pumps
    // occur.
    EXPECT_EQ(watch.pumpsWhileCollecting, 3);
    ASSERT_FALSE(watch.found.empty());
    // The found-count label is shown at least once, starting from zero.
    EXPECT_EQ(watch.found.front(), "( Descriptions found so far: 0 )");
    ASSERT_EQ(catalog->children().size(), 1u);
    EXPECT_EQ(catalog->child(0), old);
    // A cancel during collection leaves the catalog unchanged, with the old disk still attached.
    EXPECT_TRUE(test::Encode(*catalog) == before);
}

// Which members an archive folder keeps, and what the description files
// inside it give them; with "descriptions only" the archive stays a file
// described by its FILE_ID.DIZ.
TEST_F(ScanFixture, ArchiveMembersAndTheDescriptionFilesInside) {
    // The archive holds a directory entry, a name with a control character, names in capitals and
    // mixed case, a nested member, and FILES.BBS and DESCRIPT.ION.
    PutFile(tree / "rules.zip", test::StoredZip({{"DIR/", ""},
                                                 {std::string("bad\x01name.txt"), "b"},
                                                 {"UPPER.TXT", "u"},
                                                 {"Mixed.Txt", "m"},
                                                 {"deep/In.txt", "d"},
                                                 {"FILES.BBS", "upper.txt Bbs text\r\n"},
                                                 {"DESCRIPT.ION", "Mixed.Txt From descript.ion\r\n"}}));
    // A zip with a FILE_ID.DIZ. In descriptions-only mode it stays a file described by that text.
    PutFile(tree / "only.zip", test::StoredZip({{"FILE_ID.DIZ", "Only this"}, {"data.bin", "12345"}}));
    {
        DiskScanner scanner(services(), options);
        Node* disk = scan(scanner, *catalog);
        ASSERT_NE(disk, nullptr) << scanner.FailureText();
        const std::string dump = test::Dump(*disk);
        // The directory entry and the name with a control byte are dropped. UPPER.TXT and the two
        // description files are re-cased, while Mixed.Txt and deep\In.txt keep their spelling.
        EXPECT_EQ(Items(dump, "FILE \\rules.zip\\"),
                  (std::vector<std::string>{"FILE \\rules.zip\\Mixed.Txt", "FILE \\rules.zip\\deep\\In.txt",
                                            "FILE \\rules.zip\\descript.ion", "FILE \\rules.zip\\files.bbs",
                                            "FILE \\rules.zip\\upper.txt"}))
            << dump;
        // A member gets attr=32 here, unlike the readme.txt of comment.zip with attr=0.
        EXPECT_NE(dump.find("FILE \\rules.zip\\upper.txt flags=17 attr=32 size=1 mod=") , std::string::npos) << dump;
        EXPECT_NE(dump.find("desc=Bbs text\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("desc=From descript.ion\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("desc=Only this\n"), std::string::npos) << dump;
    }
    options.archiveDescOnly = true;
    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    // No archive becomes a folder in descriptions-only mode.
    EXPECT_EQ(Items(dump, "FOLDER "), std::vector<std::string>{}) << dump;
    // only.zip is a plain file, still described by its FILE_ID.DIZ.
    EXPECT_NE(dump.find("FILE \\only.zip flags="), std::string::npos) << dump;
    EXPECT_NE(dump.find("desc=Only this\n"), std::string::npos) << dump;
    // No members are counted when archives are not listed.
    EXPECT_EQ(RecordAs<TDiskRec>(disk->record())->volume.archiveMemberCount, 0u);
}

// "All disks in the catalog": an update also takes texts from the catalog's other disks.
TEST_F(ScanFixture, CarryOverFromAllDisksOfTheCatalog) {
    // Two disks hold the same file. An update of one takes the other's text only when
    // carryFromAllDisks is on.
    PutFile(tree / "shared.txt", "same everywhere");
    // Off for the first two scans, so the second disk does not take texts from the first.
    options.carryOver = false;
    // The second scan is named "Disk (2)" because "Disk" already exists.
    for (int i = 0; i < 2; ++i) {
        DiskScanner scanner(services(), options);
        ASSERT_NE(scan(scanner, *catalog), nullptr) << scanner.FailureText();
    }
    Node* updated = test::DiskNamed(*catalog, "Disk");
    Node* other = test::DiskNamed(*catalog, "Disk (2)");
    ASSERT_TRUE(updated && other);
    // Only the other disk's file gets a description, so any carried text must come from there.
    RecordAs<TDiskRec>(other->record())->files.first()->description.assign("from the other disk");
    options.carryOver = true;
    for (bool allDisks : {false, true}) {
        options.carryFromAllDisks = allDisks;
        DiskScanner scanner(services(), options);
        Node* fresh = scan(scanner, *catalog, updated);
        ASSERT_NE(fresh, nullptr) << scanner.FailureText();
        // False is run first, so the text cannot yet be on the updated disk from an earlier pass.
        EXPECT_EQ(test::Dump(*fresh).find("desc=from the other disk") != std::string::npos, allDisks);
        // The fresh disk becomes the one replaced in the next pass.
        updated = fresh;
    }
}

// An update into another catalog removes the replaced disk from its own catalog and marks both
// catalogs modified.
TEST_F(ScanFixture, AnUpdateIntoAnotherCatalogLeavesTheOldOneAndChangesBoth) {
    PutFile(tree / "a.txt", "a");
    DiskScanner first(services(), options);
    Node* old = scan(first, *catalog);
    ASSERT_NE(old, nullptr) << first.FailureText();
    // The second catalog lives in the same forest as the first.
    Node& other = test::NewCatalog(forest);
    // Both flags are cleared so the assertions below show the update set them.
    for (Node* cat : {catalog, &other})
        RecordAs<TCatalogRec>(cat->record())->modified = false;

    DiskScanner scanner(services(), options);
    // Passing the old disk with a different target catalog moves the result there.
    Node* fresh = scan(scanner, other, old);
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    EXPECT_EQ(fresh->parent(), &other);
    // The replaced disk has left its original catalog.
    EXPECT_TRUE(catalog->children().empty()) << "the replaced disk left its own catalog";
    EXPECT_EQ(other.children().size(), 1u);
    // The source catalog changed too, since it lost its disk.
    EXPECT_TRUE(RecordAs<TCatalogRec>(catalog->record())->modified);
    EXPECT_TRUE(RecordAs<TCatalogRec>(other.record())->modified);
}

// Each catalog numbers its own categories and flags: an update into another
// catalog carries them by name, also from the replaced disk with "all disks"
// and on archives the quick scan moves over whole; a cancel leaves the target's
// names as they were.
TEST_F(ScanFixture, AnUpdateIntoAnotherCatalogCarriesCategoriesAndFlagsByName) {
    // Categories and flags are numbered per catalog, so an update into another catalog maps them
    // by name, also on moved archives. A cancel must restore the target's name lists.
    PutFile(tree / "a.txt", "a");
    PutFile(tree / "docs" / "b.txt", "b");
    fs::copy_file(FixtureArchive("comment.zip"), tree / "same.zip");
    options.carryOver = true;
    // Quick scan is on for every run, so same.zip is moved whole even in run 3 without carry-over.
    options.archiveQuickScan = true;
    // Loads the owner's list before searching. A null return for a missing name is not checked by
    // the callers.
    auto fileIn = [](Node& owner, const std::string& name) -> TFileRec* {
        LoadFileList(&owner);
        for (TFileRec& f : RecordAs<FileOwnerRecord>(owner.record())->files)
            if (f.name() == name) return &f;
        return nullptr;
    };
    // Loads subfolders before searching by name.
    auto child = [](Node& parent, const std::string& name) -> Node* {
        LoadSubfolders(&parent);
        for (const auto& c : parent.children())
            if (c->text() == name) return c.get();
        return nullptr;
    };
    // 0 from the replaced disk, 1 from all disks, 2 cancelled, 3 no carry-over (only the quick scan's move).
    for (const int run : {0, 1, 2, 3}) {
        // SCOPED_TRACE labels each failure with the run number.
        SCOPED_TRACE(run);
        Forest own;
        Node& home = test::NewCatalog(own);
        auto& homeRec = *RecordAs<TCatalogRec>(home.record());
        homeRec.categories = {{"Games", 1}, {"Music", 2}};
        // Blue is the first of three flag names. Per the comment at the 0x21 line, a category of
        // 0x21 means Games with Blue.
        homeRec.flagNames = {"Blue", "", ""};
        DiskScanner first(services(), options);
        Node* old = first.ScanDisk(request(home));
        ASSERT_NE(old, nullptr) << first.FailureText();
        // 0x21 marks Games (category 1) with Blue. In the target, games is number 2 and BLUE the
        // third flag, which the 0x82 expected below matches.
        fileIn(*old, "a.txt")->stored.category = 0x21;  // Games, Blue
        fileIn(*old, "a.txt")->description.assign("old a");
        SetFlag(RecordAs<TDiskRec>(old->record())->flags, ItemFlags::HasDescriptions, true);
        RecordAs<TFolderRec>(child(*old, "docs")->record())->stored.category = 0x02;  // Music
        Node* zip = child(*old, "same.zip");
        ASSERT_NE(zip, nullptr);
        RecordAs<TFolderRec>(zip->record())->stored.category = 0x02;
        fileIn(*zip, "readme.txt")->stored.category = 0x21;

        Node& work = test::NewCatalog(own);
        auto& workRec = *RecordAs<TCatalogRec>(work.record());
        // The target already has "games" in another case, and it is matched by name. Music is
        // absent and gets the next free number, 3.
        workRec.categories = {{"Letters", 1}, {"games", 2}};
        // BLUE is matched to Blue regardless of case, in the third flag position.
        workRec.flagNames = {"", "", "BLUE"};
        options.carryFromAllDisks = run == 1;
        // Run 3 turns carry-over off, but quick scan still moves same.zip with its records.
        options.carryOver = run != 3;
        // Cancel once b.txt is reached inside docs. The target's categories and flag names must be
        // as before.
        if (run == 2) {
            ScanServices s = services();
            DiskScanner* running = nullptr;
            s.onEntry = [&](const std::string& path) {
                if (path.ends_with("b.txt")) running->RequestAbort();
            };
            DiskScanner cancelled(s, options);
            running = &cancelled;
            EXPECT_EQ(cancelled.ScanDisk(request(work, old)), nullptr);
            // The cancelled run must not leave Music added to the target.
            EXPECT_EQ(workRec.categories, (std::vector<CategoryEntry>{{"Letters", 1}, {"games", 2}}));
            EXPECT_EQ(workRec.flagNames, (std::array<std::string, 3>{"", "", "BLUE"}));
            continue;
        }
        DiskScanner scanner(services(), options);
        Node* fresh = scanner.ScanDisk(request(work, old));
        ASSERT_NE(fresh, nullptr) << scanner.FailureText();
        // Only Music is appended: Games maps to the existing "games", and Letters keeps its place.
        EXPECT_EQ(workRec.categories, (std::vector<CategoryEntry>{{"Letters", 1}, {"games", 2}, {"Music", 3}}));
        // Without carry-over, a.txt is rescanned and has no category or text.
        EXPECT_EQ(fileIn(*fresh, "a.txt")->stored.category, run == 3 ? 0 : 0x82);
        EXPECT_EQ(fileIn(*fresh, "a.txt")->description.view(), run == 3 ? "" : "old a");
        EXPECT_EQ(RecordAs<TFolderRec>(child(*fresh, "docs")->record())->stored.category, run == 3 ? 0 : 0x03);
        Node* moved = child(*fresh, "same.zip");
        // The moved archive's categories are mapped even in run 3, since it is moved rather than
        // rescanned.
        EXPECT_EQ(RecordAs<TFolderRec>(moved->record())->stored.category, 0x03);
        EXPECT_EQ(fileIn(*moved, "readme.txt")->stored.category, 0x82);
        // No item lost a category, since the target had room for Music.
        EXPECT_EQ(scanner.ItemsWithLostCategories(), 0u);
    }

    // A target without room: the items lose the names, and the scan says which.
    options.carryOver = true;
    // The second part checks a target whose 31 categories leave no room for another.
    options.carryFromAllDisks = false;
    Forest own;
    Node& home = test::NewCatalog(own);
    RecordAs<TCatalogRec>(home.record())->categories = {{"Music", 2}};
    DiskScanner first(services(), options);
    Node* old = first.ScanDisk(request(home));
    ASSERT_NE(old, nullptr);
    // Category 2 is Music in the home catalog.
    fileIn(*old, "a.txt")->stored.category = 0x02;
    fileIn(*old, "a.txt")->description.assign("old a");
    SetFlag(RecordAs<TDiskRec>(old->record())->flags, ItemFlags::HasDescriptions, true);
    Node& full = test::NewCatalog(own);
    // Codes 1 to 31 fill the target. Music cannot be added, so a.txt must lose its category.
    for (std::uint8_t code = 1; code <= 31; ++code)
        RecordAs<TCatalogRec>(full.record())->categories.push_back({"C" + std::to_string(code), code});
    DiskScanner scanner(services(), options);
    Node* fresh = scanner.ScanDisk(request(full, old));
    ASSERT_NE(fresh, nullptr) << scanner.FailureText();
    // Category dropped, but the description still carries.
    EXPECT_EQ(fileIn(*fresh, "a.txt")->stored.category, 0);
    EXPECT_EQ(fileIn(*fresh, "a.txt")->description.view(), "old a");
    // One item lost a category, and the lost name is reported.
    EXPECT_EQ(scanner.ItemsWithLostCategories(), 1u);
    EXPECT_EQ(scanner.LostCategoryNames(), std::vector<std::string>{"Music"});
}

// Damage in the catalogued data never blocks the update that would repair it:
// what can be read is carried, the folders that cannot are named. Disk 0 is
// updated; the damage is in disk 0 itself or, carrying from all disks, in disk 1.
TEST_F(ScanFixture, DamageInTheCataloguedDataDoesNotBlockTheUpdate) {
    // Damage in stored catalog data must not block the update. Carry-over reads what it can and
    // names the folders it could not read.
    PutFile(tree / "a.txt", "a");
    PutFile(tree / "p" / "p.txt", "p");
    PutFile(tree / "p" / "q" / "q.txt", "q");
    // Run 0 damages disk 0, the one updated. Run 1 damages disk 1, read only because
    // carryFromAllDisks is on.
    for (const std::size_t damaged : {0u, 1u}) {
        SCOPED_TRACE(damaged);
        Forest own;
        Node& cat = test::NewCatalog(own);
        for (int i = 0; i < 2; ++i) {
            DiskScanner scanner(services(), options);
            Node* disk = scanner.ScanDisk(request(cat));
            ASSERT_NE(disk, nullptr) << scanner.FailureText();
            RecordAs<TDiskRec>(disk->record())->files.first()->description.assign("about a");
            SetFlag(RecordAs<TDiskRec>(disk->record())->flags, ItemFlags::HasDescriptions, true);
            SetDiskModified(*disk, true);
        }
        // The catalog with two disks is encoded, then a copy is opened to find where to damage the
        // bytes.
        std::vector<std::uint8_t> bytes = test::Encode(cat);
        Forest probe;
        Node& shown = test::Reopen(probe, bytes);
        // The probe opens the disk to damage so its section and subfolder positions can be read.
        Node& hurt = *shown.child(damaged);
        LoadSubfolders(&hurt);
        const auto& disk = *RecordAs<TDiskRec>(hurt.record());
        // child(0) is folder p. Its subfolderPos locates the record of q within the disk section.
        const auto& folderP = *RecordAs<TFolderRec>(hurt.child(0)->record());
        // q's file list pointer (after its flags, depth and one-letter name) far past the section.
        const auto at = static_cast<std::size_t>(disk.sectionPos + folderP.subfolderPos) + 2 + 2 + 1;
        // Overwrites four bytes at the computed offset, placing q's file list pointer far beyond
        // the section.
        for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = i == 3 ? 0x7F : 0xF0;

        Forest opened;
        Node& reopened = test::Reopen(opened, bytes);
        // In run 1 the update reads disk 1 only because carry from all disks is on.
        options.carryFromAllDisks = damaged == 1;
        DiskScanner scanner(services(), options);
        // The update still succeeds, and the root file's text is carried.
        Node* fresh = scanner.ScanDisk(request(reopened, reopened.child(0)));
        ASSERT_NE(fresh, nullptr) << scanner.FailureText();
        EXPECT_NE(test::Dump(*fresh).find("desc=about a"), std::string::npos) << test::Dump(*fresh);
        const std::string name = damaged == 0 ? "Disk" : "Disk (2)";
        // The level below p cannot be read.
        EXPECT_EQ(scanner.OldUnreadableFolders(), std::vector<std::string>{name + "\\p"});
    }
    // The message names the folders whose old data could not be read, after a blank line.
    EXPECT_EQ(OldDataUnreadableText({"D\\x"}),
              "The catalog could not read these folders of the disk data it had; their descriptions, categories and "
              "flags were not carried over:\r\n\r\nD\\x");
}

// Files past 4 GB: the record's 32-bit size saturates, the folder's total does not.
TEST_F(ScanFixture, FilesPastFourGigabytes) {
    // A sparse file of 5 GiB tests sizes beyond 32 bits without writing the data.
    fs::create_directories(tree / "big");
    {
        // Creating the file through ofstream, which closes at the end of the block, before
        // resizing.
        std::ofstream(tree / "big" / "huge.bin");
    }
    std::error_code ec;
    // 5ull << 30 is 5 GiB. The error_code overload lets systems without room or sparse files skip.
    fs::resize_file(tree / "big" / "huge.bin", 5ull << 30, ec);
    // The file is left behind if the test skips here.
    if (ec) GTEST_SKIP() << "no room for a sparse file here: " << ec.message();
    DiskScanner scanner(services(), options);
    Node* disk = scan(scanner, *catalog);
    // Removed before the asserts so a failure does not leave 5 GiB in the scratch folder.
    fs::remove(tree / "big" / "huge.bin");
    ASSERT_NE(disk, nullptr) << scanner.FailureText();
    const std::string dump = test::Dump(*disk);
    // The folder total keeps the full 64-bit size, scaled by 10000 as everywhere in the dump.
    EXPECT_NE(dump.find("FOLDER \\big flags=2 attr=16 size=" + std::to_string((5ull << 30) * 10000) + " "),
              std::string::npos)
        << dump;
    // The 32-bit record size saturates at 4294967295, the largest 32-bit value.
    EXPECT_NE(dump.find("FILE \\big\\huge.bin flags=1 attr=32 size=4294967295 "), std::string::npos) << dump;
}

// Cancel reaches into an archive of many members: the listing stops within
// the next few hundred members.
TEST_F(ScanFixture, CancelStopsInsideALargeArchive) {
    // Two thousand members make the listing long enough that a cancel must be seen from inside it.
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 0; i < 2000; ++i) members.emplace_back("m" + std::to_string(i) + ".txt", "x");
    PutFile(tree / "many.zip", test::StoredZip(members));
    // Cancels on the first pump while the directory label names the archive.
    struct Watch final : IScanProgress {
        std::string dir;
        int pumpsInArchive = 0;
        std::function<void()> cancel;
        void SetDirLabel(const std::string& d) override { dir = d; }
        void PumpMessages() override {
            // Only the first pump in the archive triggers the cancel. Later pumps only count.
            if (dir.ends_with("many.zip") && ++pumpsInArchive == 1) cancel();
        }
    } watch;
    std::uint64_t now = 0;
    ScanServices s(files, watch);
    s.archives = archives.get();
    // No extraction is set, so only the listing of members is tested.
    s.clockMs = [&] { return now += 50; };
    DiskScanner scanner(s, options);
    watch.cancel = [&] { scanner.RequestAbort(); };
    EXPECT_EQ(scanner.ScanDisk(request(*catalog)), nullptr);
    EXPECT_TRUE(scanner.AbortRequested());
    // Exactly one pump in the archive, so the listing stopped before the next pump was due.
    EXPECT_EQ(watch.pumpsInArchive, 1);
    // A cancelled fresh scan adds no disk.
    EXPECT_TRUE(catalog->children().empty());
}

// ShortenPathLeft keeps as many trailing components as fit with a leading "..." at a backslash. If
// none fit, it keeps the tail characters.
TEST(ScanProgressText, PathsShortenFromTheLeftAtABackslash) {
    EXPECT_EQ(ShortenPathLeft("C:\\short", 20), "C:\\short");
    // "...\three\file.txt" is 18 characters and fits 19. Adding "two\" would make 22.
    EXPECT_EQ(ShortenPathLeft("C:\\one\\two\\three\\file.txt", 19), "...\\three\\file.txt");
    // With 16, "three" no longer fits, so only "...\file.txt" (12 characters) remains.
    EXPECT_EQ(ShortenPathLeft("C:\\one\\two\\three\\file.txt", 16), "...\\file.txt");
    // No component fits within 10, so the last seven characters follow "..." to make exactly 10.
    EXPECT_EQ(ShortenPathLeft("C:\\averyveryverylongname", 10), "...ongname");
}

// UniqueDiskName keeps a free name, renumbers a taken one to the lowest free suffix, and ignores
// the disk being replaced.
TEST(DiskNames, UniqueInTheCatalog) {
    Forest forest;
    Node& cat = test::NewCatalog(forest);
    // The catalog holds "Work", "Work (2)", a lower-case "work (3)" and "Other". The cases show
    // "work (3)" does not make "Work (3)" taken.
    for (const char* name : {"Work", "Work (2)", "work (3)", "Other"}) forest.addChild(cat, name);
    const struct {
        const char* typed;
        const char* replaced;
        const char* want;
    } cases[] = {
        {"Fresh", nullptr, "Fresh"},     {"Work", nullptr, "Work (3)"},   {"Work (9)", nullptr, "Work (3)"},
        {"Work (1)", nullptr, "Work (1)"}, {"Other", "Other", "Other"},     {"Work", "Work", "Work"},
        {"Other (2)", "Work", "Other (2)"},
    };
    // A null replaced disk means a new disk. Otherwise its own name counts as free, as "Work"
    // replacing "Work" shows.
    for (const auto& c : cases)
        EXPECT_EQ(UniqueDiskName(cat, c.typed, c.replaced ? test::DiskNamed(cat, c.replaced) : nullptr), c.want)
            << c.typed;
}

}  // namespace
}  // namespace kv

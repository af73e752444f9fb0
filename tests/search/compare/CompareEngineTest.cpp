// Compare to Media and the file check over real folder trees catalogued by
// the scan engine, written and read back (so file lists load from the file),
// then changed as a user would change a medium.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "archive/ArchiveContext.h"
#include "archive/TempExtraction.h"
#include "catalog/model/ItemPath.h"
#include "scan/DiskScanner.h"
#include "search/compare/CompareEngine.h"
#include "tests/catalog/LoadFixtures.h"
#include "tests/scan/HostPaths.h"
#include "tests/scan/ScanTree.h"
#include "tests/scan/WideNameFileSystem.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/tools/CatalogCompare.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::PutFile;

// Extraction callbacks that show nothing: every method is empty, and Progress and Ask both return
// false, so a scan that opens an archive such as pack.zip puts up no window or question.
class QuietUi final : public arc::IExtractionUi {
public:
    void ShowWait(const std::string&, const std::string&) override {}
    bool Progress(int) override { return false; }
    void CloseWait() override {}
    void ShowError(const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&) override { return false; }
};

// Scan progress sink that pumps no messages and records no position, so the scans in these tests
// run without a message loop.
class QuietProgress final : public IScanProgress {
public:
    void PumpMessages() override {}
    void SetProgress(int) override {}
};

// The time test::PutFile stamps files with, kept as a name so tests can pass it explicitly to keep
// a file's date unchanged across a rewrite, or shift it (kOld + 5 hours) to cause a date change
// alone.
const fs::file_time_type kOld = test::kPutFileTime;

// Fixture members are built in declaration order, and several depend on earlier ones: files reads
// through scratch, extraction binds *archives and ui. Reordering them would hand a member an
// unbuilt neighbour. scanned receives each catalog as the scanner built it; opened receives the
// copy decoded back from bytes.
struct CompareFixture : ::testing::Test {
    test::ScratchFolder scratch;
    test::HostPathFileSystem files{scratch};
    std::unique_ptr<arc::ArchiveContext> archives = arc::ArchiveContext::System();
    QuietUi ui;
    // Takes references to archives and ui, so both must be declared above this line.
    arc::TempExtraction extraction{*archives, ui};
    QuietProgress progress;
    // The medium root each test fills with files, catalogues, then changes before comparing.
    fs::path tree = fs::path(scratch.file("tree"));
    Forest scanned;
    Forest opened;

    // The extract folder must exist before catalogue() names it as the scanner's extractDir.
    CompareFixture() {
        fs::create_directories(scratch.file("extract"));
        fs::create_directories(tree);
    }

    // Catalogues the drive at `root` (a virtual disk of `virtualRoot` when
    // given), writes the catalog and reads it back.
    Node& catalogue(const fs::path& root, const std::string& virtualRoot = "", ScanOptions options = {}) {
        // Giving the scanner the archive context and the extraction lets it catalogue archive
        // members, which is why pack.zip has contents in the catalog.
        ScanServices s{files, progress};
        s.archives = archives.get();
        s.extraction = &extraction;
        s.extractDir = scratch.file("extract");
        DiskScanner scanner(s, options);
        // Each call adds a new catalog to scanned, so scanned.roots().back() is always the latest
        // one; catalogFile() depends on that.
        Node& cat = test::NewCatalog(scanned);
        ScanRequest r;
        r.catalog = &cat;
        r.diskName = "Disk";
        r.mediumRoot = root.string();
        r.virtualRoot = virtualRoot;
        // Fixed volume figures: 512 bytes per sector times 2 sectors gives 1024-byte clusters,
        // with 100000 clusters in all and 60000 of them free.
        r.initDiskRecord = [](TDiskRec& d) {
            d.volume.bytesPerSector = 512;
            d.volume.sectorsPerCluster = 2;
            d.volume.totalClusters = 100000;
            d.volume.freeClusters = 60000;
        };
        // EXPECT rather than ASSERT: a failed scan is reported with the scanner's failure text,
        // but the function still goes on to encode and reopen the catalog.
        EXPECT_NE(scanner.ScanDisk(r), nullptr) << scanner.FailureText();
        // Returns the disk node of the reopened copy in opened, not the scanned node, so every
        // comparison works on records decoded from the written bytes.
        return *test::Reopen(opened, test::Encode(cat)).child(0);
    }

    // Writes the catalog of the last catalogue() as a file, for catcompare.
    std::string catalogFile() {
        // Serialises the last catalogue() result to the fixed name media.ctf, overwriting any
        // earlier file; call it only after catalogue().
        const std::string file = scratch.file("media.ctf");
        const std::vector<std::uint8_t> bytes = test::Encode(*scanned.roots().back());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Collects CompareItemPath of each record into a set, so tests compare lists without regard to
    // order. A set also hides repeats, so tests that count listings use size() on the list itself.
    static std::set<std::string> PathsOf(const std::vector<ItemHead*>& list) {
        std::set<std::string> paths;
        for (const ItemHead* rec : list)
            paths.insert(CompareItemPath(*rec, false));
        return paths;
    }
    // Names of the medium files that have no catalog record, as a set.
    static std::set<std::string> NamesOf(const CompareResults& r) {
        std::set<std::string> names;
        for (const TMediaFileEntry& e : r.NewEntries)
            names.insert(e.Name);
        return names;
    }
};

// Catalogue eight entries, save the catalog as a file, then change the medium in each way a
// compare must classify.
TEST_F(CompareFixture, CompareToMediaSortsEveryFileIntoNewSameChangedOrDeleted) {
    PutFile(tree / "keep.txt", "same", kOld);
    PutFile(tree / "grow.txt", "small", kOld);
    PutFile(tree / "date.txt", "dated", kOld);
    PutFile(tree / "old-name.txt", "renamed later", kOld);
    PutFile(tree / "gone.txt", "removed later", kOld);
    PutFile(tree / "attr.txt", "read-only later", kOld);
    PutFile(tree / "sub" / "inner.txt", "deep", kOld);
    PutFile(tree / "pack.zip", test::StoredZip({{"IN.TXT", "member"}}), kOld);
    Node& disk = catalogue(tree);
    // Written inline here, before the medium changes; with one catalog in scanned, roots()[0] is
    // the same catalog catalogFile() would write.
    const std::string catalogFile = scratch.file("media.ctf");
    {
        const std::vector<std::uint8_t> bytes = test::Encode(*scanned.roots()[0]);
        std::ofstream(catalogFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }

    // Longer content with the old time: only the size differs.
    PutFile(tree / "grow.txt", "much larger now", kOld);
    // Same content, time moved 5 hours: only the date differs.
    fs::last_write_time(tree / "date.txt", kOld + std::chrono::hours(5));
    // A rename has no link to the old record, so it shows as one deleted entry and one new entry.
    fs::rename(tree / "old-name.txt", tree / "new-name.txt");
    fs::remove(tree / "gone.txt");
    // A file in a folder the catalog never had, so its New entry must carry that folder.
    PutFile(tree / "newdir" / "fresh.txt", "fresh");
    // Clears every write bit, which changes only the file's attributes; the expectations below
    // count it as the same.
    fs::permissions(tree / "attr.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // The wait window names each phase as it begins: what the results hold then tells the phase.
    std::vector<std::string> phases;
    // The status hook is built before the engine exists, so it reaches the engine through this
    // pointer, set right after construction; the hook then reads the engine's partial results each
    // time a phase starts.
    const CompareEngine* running = nullptr;
    CompareHooks hooks;
    hooks.status = [&](const std::string& text) {
        const CompareResults& partial = running->Partial();
        phases.push_back(text + " " + std::to_string(partial.NewEntries.size()) + "/" +
                         std::to_string(partial.Count(kCategoryDeleted)));
    };
    CompareEngine engine(files, hooks);
    running = &engine;
    const CompareResults r = engine.CompareToMedia(disk, tree.string() + "\\");
    // The counts trace the phases: while loading and comparing begin, nothing is new or deleted
    // yet (0/0); by the time sorting begins, fresh.txt and new-name.txt are new and gone.txt and
    // old-name.txt deleted (2/2).
    EXPECT_EQ(phases, (std::vector<std::string>{"Loading catalog data, please wait... 0/0",
                                                "Comparing to media, please wait... 0/0",
                                                "Sorting lists, please wait... 2/2"}));
    EXPECT_EQ(NamesOf(r), (std::set<std::string>{"fresh.txt", "new-name.txt"}));
    // grow.txt differs by size and date.txt by date; the tool output below gives each its reason.
    EXPECT_EQ(PathsOf(r.Lists[kCategoryChanged]), (std::set<std::string>{"\\grow.txt", "\\date.txt"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategoryDeleted]), (std::set<std::string>{"\\gone.txt", "\\old-name.txt"}));
    // An attribute change alone is the same; an archive is compared as one file.
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]),
              (std::set<std::string>{"\\keep.txt", "\\attr.txt", "\\sub\\inner.txt", "\\pack.zip"}));
    // Each New entry keeps the folder it was found in.
    for (const TMediaFileEntry& e : r.NewEntries) {
        if (e.Name == "fresh.txt") {
            EXPECT_TRUE(r.FolderPaths.at(e.FolderIndex).ends_with("newdir\\"));
        }
    }
    // The lists come sorted by name.
    EXPECT_TRUE(std::is_sorted(r.Lists[kCategorySame].begin(), r.Lists[kCategorySame].end(), CompareItemsByName));

    // The tool says the same, one line per difference, and exits 1.
    std::string out, err;
    // Arguments are catalog file, disk name and medium path; any difference makes the tool return
    // 1.
    EXPECT_EQ(tools::CompareCatalogDisk({catalogFile, "Disk", tree.string()}, out, err), 1) << err;
    EXPECT_EQ(out,
              "new\t\\newdir\\fresh.txt\n"
              "new\t\\new-name.txt\n"
              "changed\t\\date.txt\tdate\n"
              "changed\t\\grow.txt\tsize\n"
              "deleted\t\\gone.txt\n"
              "deleted\t\\old-name.txt\n");
    // Each set is unusable in its own way: no medium path, an unknown disk name, a catalog file
    // that does not exist, a medium folder that does not exist. Each must return 2 and write an
    // error.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {catalogFile, "Disk"}, {catalogFile, "No such disk", tree.string()},
             {scratch.file("none.ctf"), "Disk", tree.string()}, {catalogFile, "Disk", scratch.file("nowhere")}}) {
        out.clear();
        err.clear();
        EXPECT_EQ(tools::CompareCatalogDisk(bad, out, err), 2);
        EXPECT_FALSE(err.empty());
    }
    // Gives the owner write access back, undoing the attribute change made to attr.txt above.
    fs::permissions(tree / "attr.txt", fs::perms::owner_write, fs::perm_options::add);
}

// Comparing from a folder node: only that folder's subtree is matched, and a file of the same name
// in a sibling folder is neither same nor new.
TEST_F(CompareFixture, ComparingOneFolderMatchesOnlyFilesBelowIt) {
    PutFile(tree / "top.txt", "top");
    PutFile(tree / "sub" / "a.txt", "a");
    PutFile(tree / "sub" / "deeper" / "b.txt", "b");
    PutFile(tree / "other" / "a.txt", "not this one");
    Node& disk = catalogue(tree);
    // The disk's folder nodes must be loaded before its children can be searched for "sub".
    LoadSubfolders(&disk);
    Node* sub = nullptr;
    for (const auto& child : disk.children())
        if (child->text() == "sub")
            sub = child.get();
    ASSERT_NE(sub, nullptr);
    fs::remove(tree / "sub" / "deeper" / "b.txt");

    CompareEngine engine(files, {});
    // Paths in the results stay relative to the disk root (\sub\a.txt), even though the compare
    // started at the folder.
    const CompareResults r = engine.CompareToMedia(*sub, (tree / "sub").string() + "\\");
    EXPECT_TRUE(r.NewEntries.empty());
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\sub\\a.txt"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategoryDeleted]), (std::set<std::string>{"\\sub\\deeper\\b.txt"}));
}

// A virtual disk catalogued from \proj\: its records are relative to that folder, so paths read
// \main.c, and outside.txt, never catalogued, is not reported as new when the compare starts at
// proj.
TEST_F(CompareFixture, VirtualDiskComparesFromItsRoot) {
    PutFile(tree / "proj" / "main.c", "int main;");
    PutFile(tree / "proj" / "lib" / "util.c", "util");
    PutFile(tree / "outside.txt", "not on the virtual disk");
    Node& disk = catalogue(tree, "\\proj\\");
    ASSERT_TRUE(HasFlag(disk.record()->flags, ItemFlags::VirtualDisk));
    // New content but the old time, so util.c differs by size alone.
    PutFile(tree / "proj" / "lib" / "util.c", "util grown", kOld);

    CompareEngine engine(files, {});
    const CompareResults r = engine.CompareToMedia(disk, (tree / "proj").string() + "\\");
    EXPECT_TRUE(r.NewEntries.empty());
    EXPECT_TRUE(r.Lists[kCategoryDeleted].empty());
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\main.c"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategoryChanged]), (std::set<std::string>{"\\lib\\util.c"}));
}

TEST_F(CompareFixture, FileCheckFindsFilesByNameAnywhereInTheScope) {
    PutFile(tree / "docs" / "report.txt", "final report");
    PutFile(tree / "docs" / "notes.txt", "notes");
    PutFile(tree / "other" / "notes.txt", "other notes");
    Node& disk = catalogue(tree);

    const fs::path check = scratch.file("check");
    PutFile(check / "report.txt", "final report");                   // found
    PutFile(check / "NOTES.TXT", "changed notes");                   // both notes records, changed
    PutFile(check / "unknown.bin", "nobody has it");                 // new
    PutFile(check / "deep" / "report.txt", "final report");          // only with sub-folders

    // Default keys: the notes files, same name but other contents, come out changed below, so
    // these defaults compare more than the name.
    CheckKeys keys;
    CompareEngine engine(files, {});
    // Scope is the catalog above the disk, and false means sub-folders of the check folder are not
    // read, so deep\report.txt is not checked.
    CompareResults r = engine.CheckFilesAgainstCatalog({disk.parent()}, check.string() + "\\", false, keys);
    EXPECT_EQ(NamesOf(r), (std::set<std::string>{"unknown.bin"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\docs\\report.txt"}));
    // NOTES.TXT matches both notes records regardless of case or folder, and each is changed
    // because the content differs.
    EXPECT_EQ(PathsOf(r.Lists[kCategoryChanged]), (std::set<std::string>{"\\docs\\notes.txt", "\\other\\notes.txt"}));
    EXPECT_TRUE(r.Lists[kCategoryDeleted].empty());

    // With sub-folders the second report matches the same record: listed once.
    CompareEngine again(files, {});
    // With sub-folders, deep\report.txt matches the record report.txt already matched; the list
    // holds it once, which size() checks since PathsOf would hide a repeat.
    r = again.CheckFilesAgainstCatalog({disk.parent()}, check.string() + "\\", true, keys);
    EXPECT_EQ(r.Lists[kCategorySame].size(), 1u);

    // Name only: the changed notes are found.
    CompareEngine nameOnly(files, {});
    // All keys off, so a name match alone counts: report.txt and both notes records, 3 in all, are
    // the same and none is changed.
    r = nameOnly.CheckFilesAgainstCatalog({&disk}, check.string() + "\\", false, {false, false, false});
    EXPECT_EQ(r.Lists[kCategorySame].size(), 3u);
    EXPECT_TRUE(r.Lists[kCategoryChanged].empty());
}

// The lookup orders names by their first 16 letters before the rest: names
// alike that far, shorter or longer, in either case, are each found.
TEST_F(CompareFixture, FileCheckFindsNamesThatShareTheirFirstSixteenLetters) {
    // Six catalogued names that agree in their first 15 or 16 letters and differ after, in length,
    // extension or case.
    const char* catalogued[] = {"abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq.txt", "ABCDEFGHIJKLMNOPr.txt",
                                "abcdefghijklmnop.txt", "abcdefghijklmnoq"};
    for (const char* name : catalogued)
        PutFile(tree / name, name);
    Node& disk = catalogue(tree);
    const fs::path check = scratch.file("check");
    // Six check names each match one catalogued name by case-insensitive comparison, such as
    // abcdefghijklmnopQ.TXT against abcdefghijklmnopq.txt; the last two match none and must come
    // out new.
    for (const char* name : {"ABCDEFGHIJKLMNO", "abcdefghijklmnop", "abcdefghijklmnopQ.TXT", "abcdefghijklmnopr.txt",
                             "abcdefghijklmnop.TXT", "abcdefghijklmnoq", "abcdefghijklmnopz.txt", "abcdefghijklmn"})
        PutFile(check / name, "x");
    CompareEngine engine(files, {});
    const CompareResults r = engine.CheckFilesAgainstCatalog({&disk}, check.string() + "\\", false, {false, false, false});
    EXPECT_EQ(NamesOf(r), (std::set<std::string>{"abcdefghijklmnopz.txt", "abcdefghijklmn"}));
    // Every catalogued name is matched exactly once, six in all.
    EXPECT_EQ(r.Lists[kCategorySame].size(), std::size(catalogued));
}

// A cancel hook that answers yes at once makes the check throw EAbort instead of returning
// results.
TEST_F(CompareFixture, CancelEndsTheFileCheckSilently) {
    PutFile(tree / "a.txt", "a");
    Node& disk = catalogue(tree);
    CompareHooks hooks;
    hooks.cancelled = [] { return true; };
    CompareEngine engine(files, hooks);
    EXPECT_THROW(engine.CheckFilesAgainstCatalog({&disk}, tree.string() + "\\", true, {}), EAbort);
}

// A medium as a user has it: a file of 5 GiB (the catalog keeps 32 bits of
// a size), hidden files the scan passes over, a recycle bin, and a folder that
// cannot be read now. Unchanged, it compares clean; then one grown file is all
// there is to say.
TEST_F(CompareFixture, AnUnchangedMediumComparesCleanWhateverItHolds) {
    PutFile(tree / "keep.txt", "same", kOld);
    PutFile(tree / "big.bin", "", kOld);
    // 5 << 30 is 5368709120 bytes, more than the 4294967296 values 32 bits can count.
    fs::resize_file(tree / "big.bin", std::uintmax_t{5} << 30);
    // Resizing touches the write time, so it is set back to kOld to keep the date unchanged.
    fs::last_write_time(tree / "big.bin", kOld);
    PutFile(tree / ".hidden", "hidden", kOld);
    PutFile(tree / "sub" / ".secret", "hidden too", kOld);
    PutFile(tree / "sub" / "plain.txt", "plain", kOld);
    PutFile(tree / "Recycled" / "trash.txt", "thrown away", kOld);
    PutFile(tree / "locked" / "inner.txt", "out of reach later", kOld);
    catalogue(tree);
    const std::string file = catalogFile();
    // Through this file system the folder \locked cannot be read, so its file is neither compared
    // nor reported deleted, only counted in the warning.
    files.denyList = "\\locked";

    std::string out, err;
    // Exit 0 with no difference lines: an unreadable folder is a warning on err, not a difference.
    EXPECT_EQ(tools::CompareCatalogDisk({file, "Disk", tree.string()}, out, err, files), 0) << out << err;
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("1 folder could not be read and was not compared:"), std::string::npos) << err;
    EXPECT_NE(err.find("locked"), std::string::npos) << err;

    PutFile(tree / "keep.txt", "grown a little", kOld);
    out.clear();
    err.clear();
    EXPECT_EQ(tools::CompareCatalogDisk({file, "Disk", tree.string()}, out, err, files), 1) << err;
    EXPECT_EQ(out, "changed\t\\keep.txt\tsize\n");

    // The big file grown past what 32 bits hold still reads the same size.
    fs::resize_file(tree / "big.bin", (std::uintmax_t{5} << 30) + 1);
    fs::last_write_time(tree / "big.bin", kOld);
    out.clear();
    EXPECT_EQ(tools::CompareCatalogDisk({file, "Disk", tree.string()}, out, err, files), 1) << err;
    EXPECT_EQ(out, "changed\t\\keep.txt\tsize\n");

    // Only the root out of reach, or the medium failing anywhere, ends the compare.
    for (int c = 0; c < 2; ++c) {
        files.denyList.reset();
        if (c == 0)
            files.denyList = tree.filename().string();
        if (c == 1)
            files.failList = "\\sub";
        out.clear();
        err.clear();
        EXPECT_EQ(tools::CompareCatalogDisk({file, "Disk", tree.string()}, out, err, files), 2) << c;
        EXPECT_NE(err.find("Cannot list folder"), std::string::npos) << c << err;
        files.failList.reset();
    }
}

// What a scan with other settings catalogued is compared as usual: a hidden
// file with a record is changed; a new one beside it, which no update would
// bring in, is not new, nor is anything new in a catalogued hidden folder.
TEST_F(CompareFixture, EntriesTheScanPassesOverAreComparedOnlyWhereCatalogued) {
    PutFile(tree / ".dotfile", "old", kOld);
    PutFile(tree / ".config" / "settings.ini", "x=1", kOld);
    // Hidden files and folders are catalogued this time, so .dotfile and .config have records.
    ScanOptions all;
    all.ignoreHiddenFiles = all.ignoreHiddenFolders = false;
    Node& disk = catalogue(tree, "", all);
    PutFile(tree / ".dotfile", "changed", kOld);
    PutFile(tree / ".another", "new but hidden", kOld);
    PutFile(tree / ".config" / "fresh.ini", "new in a hidden folder", kOld);
    PutFile(tree / ".cache" / "blob", "a hidden folder never catalogued", kOld);
    PutFile(tree / "visible.txt", "new", kOld);

    // Default hooks: hidden entries without a record are passed over, as a scan with the default
    // settings would pass over them.
    CompareEngine engine(files, {});
    const CompareResults r = engine.CompareToMedia(disk, tree.string() + "\\");
    EXPECT_EQ(NamesOf(r), (std::set<std::string>{"visible.txt"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategoryChanged]), (std::set<std::string>{"\\.dotfile"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\.config\\settings.ini"}));
    EXPECT_TRUE(r.Lists[kCategoryDeleted].empty());

    // With the settings that catalogued them, everything new is new.
    CompareHooks hooks;
    // Skip rules taken from the scan's own options, under which nothing hidden is passed over, so
    // every added entry is new.
    hooks.skips = all.SkipRules();
    CompareEngine asScanned(files, hooks);
    EXPECT_EQ(NamesOf(asScanned.CompareToMedia(disk, tree.string() + "\\")),
              (std::set<std::string>{"visible.txt", ".another", "fresh.ini", "blob"}));
}

// The file check: a folder that cannot be read is left out and counted; a big
// file is found as the scan stored it.
TEST_F(CompareFixture, FileCheckPassesOverUnreadableFoldersAndFindsBigFiles) {
    PutFile(tree / "big.bin", "", kOld);
    fs::resize_file(tree / "big.bin", std::uintmax_t{5} << 30);
    fs::last_write_time(tree / "big.bin", kOld);
    Node& disk = catalogue(tree);
    const fs::path check = scratch.file("check");
    fs::create_directories(check);
    // A hard link gives the check folder the same 5 GiB file, size and time included, without
    // writing it again.
    fs::create_hard_link(tree / "big.bin", check / "big.bin");
    PutFile(check / "locked" / "a.txt", "a");
    PutFile(check / "open" / "b.txt", "b");
    // Denies the locked folder in the check tree, so a.txt is never seen and only b.txt is new.
    files.denyList = "\\locked";
    CompareEngine engine(files, {});
    const CompareResults r = engine.CheckFilesAgainstCatalog({&disk}, check.string() + "\\", true, {});
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\big.bin"}));
    EXPECT_EQ(NamesOf(r), (std::set<std::string>{"b.txt"}));
    // The unreadable folder is counted once and named in the results.
    EXPECT_EQ(r.UnreadableCount, 1u);
    ASSERT_EQ(r.UnreadableFolders.size(), 1u);
    EXPECT_TRUE(r.UnreadableFolders[0].ends_with("locked")) << r.UnreadableFolders[0];
}

TEST_F(CompareFixture, AFolderOnlyItsWideNameReachesIsComparedThroughIt) {
    PutFile(tree / "wide" / "inside.txt", "i", kOld);
    PutFile(tree / "wide" / "inner" / "deep.txt", "d", kOld);
    test::WideNameFileSystem wide(scratch, tree / "wide");
    ScanServices s{wide, progress};
    DiskScanner scanner(s, ScanOptions{});
    Node& cat = test::NewCatalog(scanned);
    ScanRequest request;
    request.catalog = &cat;
    request.diskName = "Disk";
    request.mediumRoot = tree.string();
    ASSERT_NE(scanner.ScanDisk(request), nullptr) << scanner.FailureText();
    Node& disk = *test::Reopen(opened, test::Encode(cat)).child(0);
    PutFile(tree / "wide" / "inner" / "deep.txt", "grown", kOld);

    // The engine reads through the same wide-name file system that catalogued the disk.
    CompareEngine engine(wide, {});
    const CompareResults r = engine.CompareToMedia(disk, tree.string() + "\\");
    EXPECT_TRUE(r.NewEntries.empty());
    EXPECT_TRUE(r.Lists[kCategoryDeleted].empty());
    EXPECT_EQ(PathsOf(r.Lists[kCategorySame]), (std::set<std::string>{"\\??\\inside.txt"}));
    EXPECT_EQ(PathsOf(r.Lists[kCategoryChanged]), (std::set<std::string>{"\\??\\inner\\deep.txt"}));
}

// A file list cut short in the catalog is reported once, as when browsing.
TEST_F(CompareFixture, ADamagedFileListIsReportedAndTheRestCompared) {
    // A hand-built catalog with one disk whose folder F lists the files one, two and three.
    test::CatalogBytes b;
    b.head("Cut").categoryBlock();
    const test::load::DiskLayout d =
        test::load::AddDisk(b, "Disk", {}, {{1, "F", {{"one", ""}, {"two", ""}, {"three", ""}}}});
    // Overwrites one byte inside F's file list, damaging it partway through.
    b.patchU8(d.sectionStart + static_cast<std::size_t>(d.listOffsets[0]) + 2 * (1 + 3 + 18 + 2) + 1 + 5 + 18, 0x50);
    Node& disk = *ReadCatalog(opened, test::load::MemoryReader(b.bytes()))->child(0);
    // Only one is on the medium, with content where the catalog has none.
    PutFile(tree / "F" / "one", "1");
    ui::ScriptedPrompt prompt;
    CompareHooks hooks;
    hooks.prompt = &prompt;
    CompareEngine engine(files, hooks);
    // The damage is reported once with a prompt, and the compare still returns: one is changed,
    // two is deleted, and three, past the damage, appears nowhere.
    const CompareResults r = engine.CompareToMedia(disk, tree.string() + "\\");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Error Loading Catalog");
    EXPECT_NE(prompt.asked[0].text.find("Program detected an error while trying to load files in folder \"\\F\""),
              std::string::npos);
    EXPECT_EQ(r.Count(kCategoryChanged), 1u);
    EXPECT_EQ(PathsOf(r.Lists[kCategoryDeleted]), (std::set<std::string>{"\\F\\two"}));
}

// The text gives the count with singular or plural wording, then the names passed, one per line
// with CRLF breaks; with 7 folders and five names, the remainder 7 − 5 = 2 ends the text as "...
// and 2 more".
TEST(CompareIncompleteText, CountsAndNamesTheFirstFolders) {
    EXPECT_EQ(CompareIncompleteText(1, {"T:\\a"}), "1 folder could not be read and was not compared:\r\n\r\nT:\\a");
    EXPECT_EQ(CompareIncompleteText(7, {"1", "2", "3", "4", "5"}),
              "7 folders could not be read and were not compared:\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n... and 2 more");
}

}  // namespace
}  // namespace kv

/*
 * Exercises DescriptionExporter, which writes per-folder description files (DESCRIPT.ION,
 * FILES.BBS, FILE_ID.DIZ) from a catalog tree into folders under a scratch directory.
 * ExportFixture builds a catalog whose disk holds a described docs folder with three files and an
 * inner folder, and creates the matching folders on disk. AttributeLog sits over the file system
 * to record attributes as they are set. Each test writes starting files and runs an exporter over
 * a node with ExportOptions. It then compares the bytes on disk and the per-folder outcomes,
 * covering merges with existing files, escapes out of the medium, and read, write and move
 * failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "catalog/model/Forest.h"
#include "catalog/model/ItemRecords.h"
#include "scan/DescExport.h"
#include "tests/scan/HostPaths.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Binary mode, so CR LF pairs and an end-of-file mark compare byte for byte.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the exporter runs.
    std::ofstream(path, std::ios::binary) << text;
}

// Remembers the attributes each file was last given.
class AttributeLog : public test::HostPathFileSystem {
public:
    using HostPathFileSystem::HostPathFileSystem;
    // Keyed by bare file name, so a test can ask what Descript.ion was given whatever folder it
    // lies in. The call then goes on to the underlying file system, whose result is returned.
    bool SetAttributes(const std::string& p, std::uint32_t a) override {
        given[fs::path(test::Host(p)).filename().string()] = a;
        return HostPathFileSystem::SetAttributes(p, a);
    }
    // Last attributes per file name; a later call for a same-named file in another folder
    // overwrites the entry.
    std::map<std::string, std::uint32_t> given;
};

// Catalog > disk "D" > folder "docs" (described) > folder "inner"; files in docs.
struct ExportFixture : ::testing::Test {
    test::ScratchFolder scratch;
    AttributeLog files{scratch};
    Forest forest;
    Node* disk = nullptr;
    Node* docs = nullptr;
    Node* inner = nullptr;
    // Folder used as the medium's root; a test may change it, and options() reads it at the moment
    // it is called.
    std::string root = scratch.file("medium");

    ExportFixture() {
        Node& cat = forest.addRoot("Cat");
        (void)cat.setRecord(std::make_unique<TCatalogRec>());
        disk = &forest.addChild(cat, "D");
        (void)disk->setRecord(std::make_unique<TDiskRec>());
        docs = &folder(*disk, "docs", "The documents");
        inner = &folder(*docs, "inner", "");
        auto& rec = *RecordAs<TFolderRec>(docs->record());
        // Only docs is flagged as holding descriptions; inner is not.
        SetFlag(rec.flags, ItemFlags::HasDescriptions, true);
        rec.addFile(MakeFileRec("a.txt")).description.assign("About a");
        rec.addFile(MakeFileRec("my file.txt")).description.assign("Spaced\r\nsecond");
        // plain.txt gets no description, and none of the expected files hold a line for it.
        rec.addFile(MakeFileRec("plain.txt"));
        fs::create_directories(root + "/docs/inner");
    }

    Node& folder(Node& parent, std::string name, std::string description) {
        Node& n = forest.addChild(parent, std::move(name));
        auto rec = std::make_unique<TFolderRec>();
        rec->description = std::move(description);
        (void)n.setRecord(std::move(rec));
        return n;
    }

    // Takes root as it is at the call, so a test that moves root must call this afterwards, as the
    // escape test does.
    ExportOptions options(DescFileFormat format) {
        ExportOptions o;
        o.format = format;
        o.mediumRoot = root;
        return o;
    }
};

TEST_F(ExportFixture, DescriptIonKeepsOrReplacesExistingEntries) {
    // One entry the catalog describes (a.txt), one it does not (zz.txt), and a line with no
    // description that is not an entry.
    WriteText(root + "/docs/Descript.ion", "a.txt Old text for a\r\nzz.txt Left over\r\nbroken\r\n");
    auto o = options(DescFileFormat::DescriptIon);
    DescriptionExporter(files, o).exportNode(*docs);
    // The two-line description goes on one line, its break turned into the run of blanks shown;
    // the name is quoted because it holds a blank.
    const std::string spaced = "\"my file.txt\" Spaced" + std::string(34, ' ') + " second\r\n";
    // With existing entries kept, a.txt keeps its old text, non-entry lines move to the top, and
    // zz.txt's entry follows the written ones.
    EXPECT_EQ(ReadText(root + "/docs/Descript.ion"),
              "broken\r\na.txt Old text for a\r\n" + spaced + "zz.txt Left over\r\n");

    // Now the catalog's text replaces a.txt's old one.
    o.keepExisting = false;
    DescriptionExporter(files, o).exportNode(*docs);
    EXPECT_EQ(ReadText(root + "/docs/Descript.ion"),
              std::string("broken\r\na.txt About a\r\n\"my file.txt\" Spaced") + std::string(34, ' ') +
                  " second\r\nzz.txt Left over\r\n");
    // Only the target remains: no temporary file is left behind.
    EXPECT_EQ(scratch.list(root + "/docs").size(), 1u);
    // A DESCRIPT.ION is left hidden and marked for backup.
    EXPECT_EQ(files.given["Descript.ion"], kAttrHidden | kAttrArchive);
}

TEST_F(ExportFixture, SubfoldersAndFolderEntriesAndNothingToWrite) {
    auto o = options(DescFileFormat::FilesBbs);
    o.subfolders = true;
    // Only an end-of-file mark: nothing is left to write.
    WriteText(root + "/docs/inner/Files.bbs", "\x1a");
    o.keepExisting = false;
    // inner now has no description and no files, so its file has nothing left and is erased.
    RecordAs<TFolderRec>(inner->record())->description.clear();
    DescriptionExporter exporter(files, o);
    exporter.exportNode(*disk);
    // The disk's root lists its described subfolder, the name padded to column 13 like the file
    // entries below.
    EXPECT_EQ(ReadText(root + "/Files.bbs"), "docs         The documents\r\n");
    // A name with a blank is written in quotes on a line of its own, so it reads back whole.
    const std::string written = "a.txt        About a\r\n\"my file.txt\"\r\n             Spaced\r\n             second\r\n";
    EXPECT_EQ(ReadText(root + "/docs/Files.bbs"), written);
    // A file with nothing to write goes.
    EXPECT_FALSE(fs::exists(root + "/docs/inner/Files.bbs"));
    std::vector<std::pair<std::string, FolderOutcome>> seen;
    // Outcomes come in visit order: the disk root, then docs, then inner.
    for (const ExportedFolder& f : exporter.folders()) seen.emplace_back(f.path, f.outcome);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, FolderOutcome>>{{"\\", FolderOutcome::Written},
                                                                         {"\\docs", FolderOutcome::Written},
                                                                         {"\\docs\\inner", FolderOutcome::Erased}}));
    // Empty because no folder was left unwritten.
    EXPECT_EQ(LeftFoldersText(exporter.folders()), "");

    // Read back, the entries are the same ones: a second export changes nothing.
    o.keepExisting = true;
    DescriptionExporter(files, o).exportNode(*docs);
    EXPECT_EQ(ReadText(root + "/docs/Files.bbs"), written);
}

TEST_F(ExportFixture, FileThatCannotBeReadWholeIsLeftAndReported) {
    std::string old;
    for (int i = 0; i < 1500; ++i) old += "f" + std::to_string(10000 + i) + ".txt Description of file " + std::to_string(i) + "\r\n";
    WriteText(root + "/docs/Descript.ion", old);
    files.failReadAt = 20000;
    auto o = options(DescFileFormat::DescriptIon);
    o.subfolders = true;
    o.keepExisting = false;
    DescriptionExporter exporter(files, o);
    exporter.exportNode(*disk);
    // A file that could not be read whole is neither rewritten nor erased, even with keepExisting
    // off.
    EXPECT_EQ(ReadText(root + "/docs/Descript.ion"), old);
    // The other folders go on.
    EXPECT_EQ(ReadText(root + "/Descript.ion"), "docs The documents\r\n");
    const std::string text = LeftFoldersText(exporter.folders());
    EXPECT_NE(text.find("\\docs: the existing file cannot be read"), std::string::npos) << text;
    // inner has nothing to write and is not among the folders reported as left.
    EXPECT_EQ(text.find("inner"), std::string::npos) << text;
}

// What the program only passes through keeps its bytes: entries of files the
// catalog does not describe (sorted after the written ones), a repeated name's
// second entry, and lines that are no entries (at the top, in their order).
TEST_F(ExportFixture, PassedThroughTextKeepsItsBytes) {
    std::string long610;
    // A 610-character description built of words and cut to length, to show a long entry passes
    // through unaltered.
    for (int i = 0; long610.size() < 610; ++i) long610 += "word" + std::to_string(i) + " ";
    long610.resize(610);
    const std::string spacedIon = "\"my file.txt\" Spaced" + std::string(34, ' ') + " second\r\n";
    const std::string spacedBbs = "\"my file.txt\"\r\n             Spaced\r\n             second\r\n";
    // before is written to the file, and after is what it must hold once docs is exported. In the
    // first case the bare LF of zz.txt and the repeated A.TXT line survive. In the second the
    // heading lines stay on top and other.txt keeps its continuation and blank line.
    struct Case {
        DescFileFormat format;
        std::string file, before, after;
    } cases[] = {
        {DescFileFormat::DescriptIon, "/docs/Descript.ion",
         "nospace\r\nother.txt " + long610 + "\r\na.txt Old a\r\nzz.txt   spaced   out\nA.TXT repeated\r\n",
         "nospace\r\na.txt Old a\r\n" + spacedIon + "A.TXT repeated\r\nother.txt " + long610 +
             "\r\nzz.txt   spaced   out\n"},
        {DescFileFormat::FilesBbs, "/docs/Files.bbs",
         "  Files in this area:\r\n------------\r\nother.txt    First line\r\n               indented  more\r\n"
         "\r\na.txt        Old a\r\n",
         "  Files in this area:\r\n------------\r\na.txt        Old a\r\n" + spacedBbs +
             "other.txt    First line\r\n               indented  more\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteText(root + c.file, c.before);
        // Default options, so a.txt keeps its existing "Old a" in both formats.
        DescriptionExporter(files, options(c.format)).exportNode(*docs);
        EXPECT_EQ(ReadText(root + c.file), c.after);
    }
}

// Names imported from elsewhere may hold anything: the export never leaves the medium's folder.
TEST_F(ExportFixture, FolderNamesNeverLeadOutOfTheMedium) {
    // Parent references, a drive path and a forward slash, each on a described folder with one
    // described file.
    for (const char* name : {"..", "..\\..\\win", "C:\\x", "a/b"}) {
        Node& bad = folder(*disk, name, "Escaped");
        auto& rec = *RecordAs<TFolderRec>(bad.record());
        SetFlag(rec.flags, ItemFlags::HasDescriptions, true);
        rec.addFile(MakeFileRec("x.txt")).description.assign("Out");
    }
    // Root moves one level deeper, so a file written through ".." would still land inside the
    // scratch folder, where the scan below finds it.
    root = scratch.file("medium/deep");
    fs::create_directories(root + "/docs/inner");
    auto o = options(DescFileFormat::DescriptIon);
    o.subfolders = true;
    DescriptionExporter exporter(files, o);
    exporter.exportNode(*disk);
    // Every regular file under the scratch folder must lie under root.
    for (const auto& e : fs::recursive_directory_iterator(scratch.file(""))) {
        if (e.is_regular_file()) EXPECT_FALSE(fs::relative(e.path(), root).generic_string().starts_with("..")) << e.path();
    }
    int left = 0;
    for (const ExportedFolder& f : exporter.folders()) left += f.outcome == FolderOutcome::Left;
    // All four bad names end as Left.
    EXPECT_EQ(left, 4);
}

TEST_F(ExportFixture, FailedWriteLeavesTheOldFileIntact) {
    const std::string old = "a.txt Precious\r\n";
    WriteText(root + "/docs/Descript.ion", old);
    // A write fails: the export throws, and the folder still holds only the old file, unchanged.
    files.failAtWrite = 0;
    auto o = options(DescFileFormat::DescriptIon);
    o.keepExisting = false;
    EXPECT_THROW(DescriptionExporter(files, o).exportNode(*docs), EIoError);
    EXPECT_EQ(ReadText(root + "/docs/Descript.ion"), old);
    EXPECT_EQ(scratch.list(root + "/docs").size(), 1u);

    files.failAtWrite.reset();
    // Writes now succeed but the move into place is denied; again the old file must be the only
    // one there.
    files.fault = [](test::FaultyFileSystem::Call call, const std::string&, const std::string&) {
        return call == test::FaultyFileSystem::Call::Move ? std::optional(FsStatus::AccessDenied) : std::nullopt;
    };
    EXPECT_THROW(DescriptionExporter(files, o).exportNode(*docs), EIoError);
    EXPECT_EQ(ReadText(root + "/docs/Descript.ion"), old);
    EXPECT_EQ(scratch.list(root + "/docs").size(), 1u);
}

TEST_F(ExportFixture, VirtualDiskWritesUnderItsRoot) {
    auto& d = *RecordAs<TDiskRec>(disk->record());
    SetFlag(d.flags, ItemFlags::VirtualDisk, true);
    // Leading and trailing separators in virtualPath still place docs under root/virt.
    d.virtualPath = "\\virt\\";
    fs::create_directories(root + "/virt/docs");
    DescriptionExporter(files, options(DescFileFormat::DescriptIon)).exportNode(*docs);
    EXPECT_TRUE(fs::exists(root + "/virt/docs/Descript.ion"));
    EXPECT_FALSE(fs::exists(root + "/docs/Descript.ion"));
}

TEST_F(ExportFixture, FileIdDizOnlyForDescribedFoldersAndKeptWhenAsked) {
    auto o = options(DescFileFormat::FileIdDiz);
    o.subfolders = true;
    DescriptionExporter(files, o).exportNode(*docs);
    // The file holds docs's own description, not its files'; inner, with an empty description,
    // gets none.
    EXPECT_EQ(ReadText(root + "/docs/File_id.diz"), "The documents\r\n");
    EXPECT_FALSE(fs::exists(root + "/docs/inner/File_id.diz"));

    RecordAs<TFolderRec>(docs->record())->description = "Changed";
    DescriptionExporter(files, o).exportNode(*docs);
    // With keepExisting at its default, an existing File_id.diz is not overwritten by the changed
    // description.
    EXPECT_EQ(ReadText(root + "/docs/File_id.diz"), "The documents\r\n");
    o.keepExisting = false;
    DescriptionExporter(files, o).exportNode(*docs);
    EXPECT_EQ(ReadText(root + "/docs/File_id.diz"), "Changed\r\n");
}

}  // namespace
}  // namespace kv

// catexportdesc run as a program on a catalog written by the program's save.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/catalog/CatalogPlan.h"
#include "tests/tools/ToolRun.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Disk "Floppy": a described a.txt at the root, folder Docs (described) with a described readme.txt.
CatalogPlan Described() {
    CatalogPlan c;
    c.name = "Home";
    DiskPlan floppy;
    floppy.start.name = "Floppy";
    floppy.flags |= ItemFlags::HasDescriptions;
    // b.txt has an empty description, so no export below gives it an entry.
    floppy.files = {{"a.txt", {0x20, 1, 2, 3, 10, 0}, "About a"}, {"b.txt", {0x20, 1, 2, 3, 10, 0}, ""}};
    FolderPlan docs;
    docs.name = "Docs";
    docs.flags |= ItemFlags::HasDescriptions;
    docs.description = "The documents";
    docs.files = {{"readme.txt", {0x20, 1, 2, 3, 10, 0}, "Read me"}};
    floppy.folders.push_back(docs);
    c.disks = {floppy};
    return c;
}

std::string Text(const std::string& path) {
    const Bytes b = ReadFile(path);
    return {b.begin(), b.end()};
}

void Put(const std::string& path, const std::string& text) { WriteFile(path, Bytes(text.begin(), text.end())); }

class CatExportDesc : public ::testing::Test {
protected:
    ToolRun Run(const std::string& args) { return RunTool(KV_CATEXPORTDESC, args, dir_); }
    TempDir dir_;
    // dir_ is declared before catalog_ and medium_, so it exists when they are built from it;
    // medium_ is only a path until a test creates it.
    std::string catalog_ = WrittenCatalog(dir_, "home", BytesOf(Described()));
    std::string medium_ = dir_.file("medium");
};

TEST_F(CatExportDesc, WritesEachFolderAndKeepsEntriesOfOtherFiles) {
    fs::create_directories(medium_ + "/Docs");
    // Entries for files the catalog does not describe, the comment line included, are expected
    // after the exported ones, unchanged.
    const std::string foreign = "; kept as it was\r\nzz.txt    Not in   the catalog\r\n";
    Put(medium_ + "/Docs/DESCRIPT.ION", foreign);
    ToolRun r = Run(catalog_ + " Floppy " + medium_ + " --subfolders");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "written \\\nwritten \\Docs\n");
    // The root had no description file, so a new Descript.ion holds the folder's entry before the
    // file's; b.txt is absent.
    EXPECT_EQ(Text(medium_ + "/Descript.ion"), "Docs The documents\r\na.txt About a\r\n");
    // The file keeps the name it had on the medium.
    EXPECT_EQ(Text(medium_ + "/Docs/DESCRIPT.ION"), "readme.txt Read me\r\n" + foreign);

    // Without --subfolders only the root is written, and Files.bbs pads each name to 13
    // characters, so "Docs" gets nine spaces.
    r = Run(catalog_ + " Floppy " + medium_ + " --files-bbs");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "written \\\n");
    EXPECT_EQ(Text(medium_ + "/Files.bbs"), "Docs         The documents\r\na.txt        About a\r\n");
}

TEST_F(CatExportDesc, FolderMissingOnTheMediumIsLeft) {
    // Only the root exists, so the root is written while Docs is left and the status becomes 1.
    fs::create_directories(medium_);
    const ToolRun r = Run(catalog_ + " Floppy " + medium_ + " --subfolders");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "written \\\nleft \\Docs: no file can be made there\n");
}

// Covers too few arguments, an unknown flag, a disk name differing only in case, a file that is
// not a catalog and a missing one.
TEST_F(CatExportDesc, BadArgumentsDisksAndCatalogsEndWithStatus2) {
    Put(dir_.file("plain.txt"), "hello");
    const struct {
        std::string args, err;
    } cases[] = {
        {"", "usage: catexportdesc"},
        {catalog_ + " Floppy", "usage: catexportdesc"},
        {catalog_ + " Floppy " + medium_ + " --fileid", "usage: catexportdesc"},
        {catalog_ + " floppy " + medium_, "catexportdesc: no disk named \"floppy\""},
        {dir_.file("plain.txt") + " Floppy " + medium_, "catexportdesc: " + dir_.file("plain.txt")},
        {dir_.file("none.ctf") + " Floppy " + medium_, "catexportdesc: " + dir_.file("none.ctf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // rfind at 0 tests that err starts with the expected text.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace kv::test

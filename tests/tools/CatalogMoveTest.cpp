// catmove run as a program on catalogs written by the program's save.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/file/CatalogLoad.h"
#include "tests/catalog/CatalogPlan.h"
#include "tests/catalog/CategoryBytes.h"
#include "tests/tools/ToolRun.h"

namespace kv::test {
namespace {

// Every plan file shares the same data except its last field, the category byte given here.
FilePlan Tagged(std::string name, std::uint8_t category) { return {std::move(name), {0x20, 1, 2, 3, 100, category}, ""}; }

// "Home": Games 1, Music 2, flag 1 "Blue"; disk Floppy with a game (Games,
// Blue), a song (Music) and Docs\readme.txt, and a disk Other.
CatalogPlan Home() {
    // game.exe's 0x21 carries Games and the Blue flag, song.mp3's 0x02 carries Music, and Docs's
    // 0x01 carries Games.
    CatalogPlan c;
    c.name = "Home";
    c.categories = {{"Games", 1}, {"Music", 2}};
    c.flagNames = {"Blue", "", ""};
    DiskPlan floppy;
    floppy.start.name = "Floppy";
    floppy.start.fileSystem = "FAT";
    floppy.files = {Tagged("game.exe", 0x21), Tagged("song.mp3", 0x02)};
    FolderPlan docs;
    docs.name = "Docs";
    docs.data.category = 0x01;
    docs.files = {Tagged("readme.txt", 0x00)};
    floppy.folders.push_back(docs);
    DiskPlan other;
    other.start.name = "Other";
    other.files = {Tagged("x", 0x02)};
    c.disks = {floppy, other};
    return c;
}

// "Work": code 1 is Letters, Games is 2, flag 3 is "BLUE".
CatalogPlan Work() {
    CatalogPlan c;
    c.name = "Work";
    // "games" and "BLUE" differ from Home's names only in case, and Games has code 2 here rather
    // than 1.
    c.categories = {{"Letters", 1}, {"games", 2}};
    c.flagNames = {"", "", "BLUE"};
    DiskPlan disk;
    disk.start.name = "Files";
    disk.files = {Tagged("letter.doc", 0x01)};
    c.disks = {disk};
    return c;
}

// Each disk name followed by a semicolon, in catalog order.
std::string DiskNames(Node& catalog) {
    std::string names;
    for (const auto& disk : catalog.children()) names += disk->text() + ";";
    return names;
}

class CatMove : public ::testing::Test {
protected:
    std::string Written(const std::string& name, const Bytes& bytes) { return WrittenCatalog(dir_, name, bytes); }
    ToolRun Run(const std::string& args) { return RunTool(KV_CATMOVE, args, dir_); }

    TempDir dir_;
};

TEST_F(CatMove, CopiesAndMovesByCategoryAndFlagNameAndSavesBothCatalogs) {
    // Both catalogs are written anew on each pass, since the move pass changes them.
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        const std::string home = Written("home", BytesOf(Home()));
        const std::string work = Written("work", BytesOf(Work()));
        const Bytes homeBefore = ReadFile(home);
        const ToolRun r = Run(home + " Floppy " + work + (move ? " --move" : ""));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");

        Forest forest;
        Node& target = *ReadCatalogFile(forest, work);
        const auto& rec = *RecordAs<TCatalogRec>(target.record());
        // Games and Blue match Work's entries despite case, so nothing is added for them; Music is
        // missing and gets the next free code, 3.
        EXPECT_EQ(rec.categories, (std::vector<CategoryEntry>{{"Letters", 1}, {"games", 2}, {"Music", 3}}));
        EXPECT_EQ(rec.flagNames, (std::array<std::string, 3>{"", "", "BLUE"}));
        EXPECT_EQ(DiskNames(target), "Files;Floppy;");
        EXPECT_EQ(CategoryBytesBelow(*target.child(0)), "letter.doc=01 ");
        // The bytes are renumbered: game.exe 21 becomes 82 (games code 2 with BLUE, Work's third
        // flag), song.mp3 02 becomes 03 (Music), Docs 01 becomes 02, and readme.txt stays 00.
        EXPECT_EQ(CategoryBytesBelow(*target.child(1)), "game.exe=82 song.mp3=03 Docs=02 readme.txt=00 ");

        Node& source = *ReadCatalogFile(forest, home);
        EXPECT_EQ(DiskNames(source), move ? "Other;" : "Floppy;Other;");
        if (!move) {
            // A copy leaves the source file byte for byte as it was, so it is not saved.
            EXPECT_EQ(ReadFile(home), homeBefore);
            EXPECT_EQ(CategoryBytesBelow(*source.child(0)), "game.exe=21 song.mp3=02 Docs=01 readme.txt=00 ");
        }
    }
}

// Every notice the user would see is a line; damage is one too, not a failure.
TEST_F(CatMove, NoticesAreLinesAndDamageIsNoFailure) {
    CatalogPlan full = Work();
    // Work refilled with codes 1 to 31 has no free code left for Games or Music.
    full.categories.clear();
    for (std::uint8_t code = 1; code <= 31; ++code) full.categories.push_back({"C" + std::to_string(code), code});
    const std::string work = Written("full", BytesOf(full));
    const std::string home = Written("home", BytesOf(Home()));
    ToolRun r = Run(home + " Floppy " + work + " --move");
    EXPECT_EQ(r.status, 0) << r.err;
    // The three are game.exe, song.mp3 and Docs; readme.txt has no category, and Blue still
    // matches BLUE.
    EXPECT_EQ(r.out, "3 items lost a category or flag: catalog \"Work\" has no room for \"Games\", \"Music\".\n");

    // The root list of Other cut short after nothing: its first name runs past the list.
    Bytes bytes = ReadFile(home);
    Forest forest;
    Node& source = *ReadCatalogFile(forest, home);
    // After the first move Home holds only Other, so child 0 is that disk; its root list starts at
    // sectionPos plus rootListOffset.
    const auto& other = *RecordAs<TDiskRec>(source.child(0)->record());
    const auto at = static_cast<std::size_t>(other.sectionPos + other.header.rootListOffset);
    // The tree is taken out of the forest before the same file is rewritten and read again below.
    forest.remove(source);
    bytes.at(at) = 200;
    WriteFile(home, bytes);
    r = Run(home + " Other " + work + " --move");
    EXPECT_EQ(r.status, 0) << r.err;
    // The load's damage notice comes first, then the transfer's; neither fails the run.
    EXPECT_EQ(r.out,
              "Program detected an error while trying to load files in folder \"\\\". Catalog file may be damaged. "
              "Program will try to recover by skipping the rest of files in this folder.\n"
              "Disk \"Other\" could not be read whole: it was copied with what could be read and stays in catalog "
              "\"Home\".\n");
    Node& after = *ReadCatalogFile(forest, home);
    // A disk copied only in part is not removed, so Home is not saved and its bytes match the
    // damaged ones written above.
    EXPECT_EQ(DiskNames(after), "Other;");
    EXPECT_EQ(ReadFile(home), bytes);
}

TEST_F(CatMove, BadArgumentsAndCatalogsEndWithStatus2) {
    const std::string home = Written("home", BytesOf(Home()));
    const std::string work = Written("work", BytesOf(Work()));
    WriteFile(dir_.file("plain.txt"), {'h', 'e', 'l', 'l', 'o'});
    std::filesystem::create_directory(dir_.file("sub"));
    // Names home.ctf by another path through sub and ".."; the same-catalog check must still see
    // one file.
    const std::string sameByAnotherName = dir_.file("sub") + "/../home.ctf";
    struct Case {
        std::string args;
        std::string err;  // the start of the message
    };
    const Case cases[] = {
        {"", "usage: catmove"},
        {home + " Floppy", "usage: catmove"},
        {home + " Floppy " + work + " --copy", "usage: catmove"},
        {home + " Floppy " + work + " --move extra", "usage: catmove"},
        {home + " Floppy " + home, "catmove: " + home + " and " + home + " are the same catalog"},
        {home + " Floppy " + sameByAnotherName, "catmove: " + home + " and " + sameByAnotherName + " are the same"},
        {home + " floppy " + work, "catmove: no disk named \"floppy\" in " + home},
        {home + " Floppy " + dir_.file("missing.ctf"), "catmove: " + dir_.file("missing.ctf") + ": "},
        {dir_.file("plain.txt") + " Floppy " + work,
         "catmove: " + dir_.file("plain.txt") + ": This is not a valid catalog file!"},
    };
    // Status 2 must come before anything is written, so both files are compared afterwards.
    const Bytes homeBefore = ReadFile(home), workBefore = ReadFile(work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    EXPECT_EQ(ReadFile(home), homeBefore);
    EXPECT_EQ(ReadFile(work), workBefore);
}

// A target that cannot be replaced (immutable, so even for root): status 1 with the save's messages.
TEST_F(CatMove, AFailedSaveEndsWithStatus1AndItsMessages) {
    const std::string home = Written("home", BytesOf(Home()));
    const std::string work = Written("work", BytesOf(Work()));
    // chattr +i makes the target immutable, even for root; where chattr fails, the test is
    // skipped.
    if (std::system(("chattr +i " + work + " 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "no chattr here";
    const ToolRun r = Run(home + " Floppy " + work + " --move");
    // The flag is cleared at once so that the temporary directory can still be deleted.
    std::system(("chattr -i " + work).c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("catmove: " + work + " was not saved\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("There was a problem while trying to replace old catalog file."), std::string::npos) << r.err;
    // The source was not saved: its disk is still there.
    Forest forest;
    // The failed target save stops the run before the source is saved, so Floppy is still in Home.
    EXPECT_EQ(DiskNames(*ReadCatalogFile(forest, home)), "Floppy;Other;");
}

}  // namespace
}  // namespace kv::test

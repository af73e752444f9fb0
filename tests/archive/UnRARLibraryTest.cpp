// Our own unrar.dll, loaded from beside this program the way the program loads it,
// driven through the RAR extractor on hand-made stored archives and historic ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArcTestSupport.h"
#include "ExtractTestSupport.h"
#include "archive/TempExtraction.h"
#include "archive/formats/RarExtractor.h"

namespace kv::arc::test {
namespace {

// Fixture holding one RAR extractor over the shared test context, a scratch output folder and a
// log of its events.
class UnRARLibraryTest : public ::testing::Test {
protected:
    // 0 when the extraction ran through; -1 for the silent abort.
    int Run(const std::string& archive, const std::string& mask = "*.*") {
        unrar.SetArchiveFile(archive);
        unrar.SetExtractDir(out.Path());
        unrar.SetFileSpec(mask);
        log.folder = out.Path();
        log.Attach(unrar);
        // An abort is reported as -1 so a test can check its events; any other exception escapes
        // and fails the test.
        try {
            unrar.Extract();
            return 0;
        } catch (const EAbort&) {
            return -1;
        }
    }

    // Declared before unrar, which keeps a reference to it: members are built in declaration
    // order, so this order is required.
    std::unique_ptr<ArchiveContext> context = FixtureContext();
    TUnRAR unrar{*context};
    ScratchFolder out;
    EventLog log;
};

TEST_F(UnRARLibraryTest, TheLibraryIsFoundAndExportsWhatTheProgramLoads) { ASSERT_NE(LoadRarLibrary(), nullptr); }

// Through the library too, a member replaces a file only when whole.
TEST(UnRARLibrary, ADamagedOrCancelledMemberLeavesTheUsersFileAsItWas) {
    // checksum is true, so the run with changed member data is included as well as the cut and
    // cancelled runs.
    CheckUserFilesSurviveDamage(tcRAR, "rar/stored.rar", true);
}

TEST_F(UnRARLibraryTest, StoredMembersComeOutAsPacked) {
    unrar.UseStoredDirs = true;
    ASSERT_EQ(Run(FixturePath("rar/stored.rar")), 0);
    EXPECT_EQ(out.Files(), (std::vector<std::string>{"docs\\notes.txt", "readme.txt"}));
    EXPECT_EQ(out.Read("readme.txt"), ReadFixture("rar/payload/readme.txt"));
    EXPECT_EQ(out.Read("docs\\notes.txt"), ReadFixture("rar/payload/notes.txt"));
    // Three members end but only two regular files appear, so one member leaves no file that
    // Files() lists.
    EXPECT_EQ(log.Count("end "), 3);
    EXPECT_EQ(log.Count("error"), 0);
}

TEST_F(UnRARLibraryTest, WithoutStoredFoldersOnlyTheFileNameStays) {
    // Also from behind a self-extractor's program.
    ASSERT_EQ(Run(FixturePath("rar/sfx.exe"), "notes.txt"), 0);
    EXPECT_EQ(out.Files(), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(out.Read("notes.txt"), ReadFixture("rar/payload/notes.txt"));
}

TEST_F(UnRARLibraryTest, ASplitMemberIsJoinedFromTheNextVolume) {
    ASSERT_EQ(Run(FixturePath("rar/split.rar")), 0);
    EXPECT_EQ(out.Read("big.bin"), ReadFixture("rar/payload/big.bin"));
    // The volume change shows up as an error event between begin and end, yet the member still
    // ends ok.
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin big.bin", "error 25903 RAR New Volume", "end big.bin ok"}));
}

TEST_F(UnRARLibraryTest, AMissingVolumeIsAskedForOnceThenGivenUp) {
    ScratchFolder in;
    // Only the first volume is copied, so the next one cannot be found beside it.
    std::filesystem::path first = std::filesystem::path(KV_FIXTURES_DIR) / "archives/rar/split.rar";
    std::string host = in.Path();
    // The Windows-form path is turned into '/' form for std::filesystem.
    for (char& c : host)
        if (c == '\\') c = '/';
    std::filesystem::copy_file(first, host + "split.rar");
    EXPECT_EQ(Run(in.Path() + "split.rar"), -1);
    // Two errors in order: the request for the volume, asked once, and then the giving up that
    // ends in the silent abort.
    EXPECT_EQ(log.errors, (std::vector<int>{25903, 25134}));
    EXPECT_EQ(log.events.at(1), "error 25903 RAR Insert Volume");
    EXPECT_TRUE(out.Files().empty());
}

TEST_F(UnRARLibraryTest, DamagedRefusedAndLockedMembersAreToldApart) {
    struct Case {
        std::string member;
        std::vector<std::string> events;
        bool storedFolders = false;
    } cases[] = {
        {"badcrc.txt", {"begin badcrc.txt", "end badcrc.txt bad", "error 25111 RAR Error"}},
        {"locked.txt", {"begin locked.txt", "error 25190 RAR Error"}},
        // Refused, so nothing was extracted: that fails too, as for ZIP.
        {"..\\escape.txt", {"error 25139 ..\\escape.txt", "error 26999 RAR Error"}, true},
        // Without stored folders the ".." goes with the folder part: inside, by its bare name.
        {"..\\escape.txt", {"begin escape.txt", "end escape.txt ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ScratchFolder fresh;
        // A new extractor, log and folder for each case, with MemberNames holding one member, so
        // each expected event list names only that member.
        TUnRAR x(*context);
        EventLog events;
        events.folder = fresh.Path();
        events.Attach(x);
        context->MemberNames = {c.member};
        x.UseStoredDirs = c.storedFolders;
        x.SetArchiveFile(FixturePath("rar/damaged.rar"));
        x.SetExtractDir(fresh.Path());
        // Some cases abort; the abort is swallowed because the events are what is compared.
        try {
            x.Extract();
        } catch (const EAbort&) {
        }
        EXPECT_EQ(events.events, c.events);
        // No case may write escape.txt into the folder that holds the scratch folder.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(fresh.Path()).parent_path().parent_path() /
                                             "escape.txt"));
    }
}

TEST_F(UnRARLibraryTest, HistoricArchivesGiveClearAnswers) {
    // A real stored archive, RAR 2.9 with extended times, is extracted and checked.
    unrar.UseStoredDirs = true;
    ASSERT_EQ(Run(FixturePath("historic/libarchive/test/test_read_format_rar_windows.rar")), 0);
    EXPECT_GT(log.Count("end "), 0);
    // Every member that began also ended.
    EXPECT_EQ(log.Count("end "), log.Count("begin "));
    EXPECT_EQ(log.Count("error"), 0);
    const std::string text = "test text file\r\n";
    EXPECT_EQ(out.Read("testdir\\test.txt"), Bytes(text.begin(), text.end()));

    struct Case {
        const char* archive;
        int id;
    } cases[] = {
        {"historic/patool/data/t.rar", 25200},                       // compressed member
        {"historic/rar-test-files/build/testfile.rar5.rar", 25202},  // RAR 5
        {"historic/libarchive/test/test_read_format_rar_encryption_header.rar", 25190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // Each archive must stop with an abort and report exactly one error id.
        TUnRAR x(*context);
        EventLog events;
        events.Attach(x);
        x.SetArchiveFile(FixturePath(c.archive));
        x.SetExtractDir(out.Path());
        EXPECT_THROW(x.Extract(), EAbort);
        EXPECT_EQ(events.errors, std::vector<int>{c.id});
    }
    EXPECT_EQ(ArcMessage(25200), "Unsupported compression method");
}

}  // namespace
}  // namespace kv::arc::test

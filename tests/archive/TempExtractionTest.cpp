#include "archive/TempExtraction.h"

#include <gtest/gtest.h>

#include <map>

#include "ExtractTestSupport.h"

namespace kv::arc::test {
namespace {

struct ScriptedUi final : IExtractionUi {
    std::vector<std::string> calls;
    bool cancel = false;
    bool answer = false;
    void ShowWait(const std::string& caption, const std::string&) override { calls.push_back("wait " + caption); }
    bool Progress(int) override { return cancel; }
    void CloseWait() override { calls.push_back("close"); }
    void ShowError(const std::string& caption, const std::string& text) override {
        calls.push_back(caption + ": " + text);
    }
    bool Ask(const std::string& caption, const std::string&) override {
        calls.push_back("ask " + caption);
        return answer;
    }
};

struct World {
    std::unique_ptr<ArchiveContext> context = FixtureContext();
    ScriptedUi ui;
    TempExtraction x{*context, ui};
    ScratchFolder temp;

    bool Run(int code, const std::string& archive, const std::vector<std::string>* names = nullptr,
             bool progress = false) {
        return x.ExtractArchiveFiles(code, FixturePath(archive), temp.Path(), "*.*", names, true, true, progress);
    }
};

TEST(TempExtraction, KindsWithoutAnExtractorSucceedQuietly) {
    World w;
    for (int code : {int{tcCAB}, int{tcHA}, int{tcPAK}, int{tcEXE}, int{tcZ}, 0, 15}) EXPECT_TRUE(w.Run(code, "made/stored.cab"));
    EXPECT_TRUE(w.ui.calls.empty());
    EXPECT_TRUE(w.temp.Files().empty());
}

TEST(TempExtraction, TracksWhatItExtractedAndTellsFailuresOnce) {
    World w;
    std::vector<std::string> names = {"two/same.txt"};
    EXPECT_TRUE(w.Run(tcZIP, "extract/dupnames.zip", &names, true));
    EXPECT_EQ(w.ui.calls, (std::vector<std::string>{"wait Extracting files", "close"}));
    EXPECT_EQ(w.x.ExtractedFiles, std::vector<std::string>{w.temp.Path() + "two\\same.txt"});
    EXPECT_TRUE(w.context->MemberNames.empty());

    struct Case {
        int code;
        const char* archive;
        int error;
    } cases[] = {
        {tcZIP, "extract/badcrc.zip", eCrcFailed},
        {tcGZ, "extract/encrypted.gz", ePasswordProtected},
        {tcGZ, "made/numbers.txt.Z", eUnsupportedMethod},  // raised without telling OnError
        {tcZIP, "made/gnu.tar", eWrongArchiveType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        for (bool quiet : {false, true}) {
            w.ui.calls.clear();
            w.x.QuietCrcCheck = quiet;
            EXPECT_FALSE(w.Run(c.code, c.archive));
            EXPECT_EQ(w.x.ExtractErrorCode, c.error);
            std::vector<std::string> shown;
            if (!quiet) shown.push_back("Extract Error: " + ExtractErrorText(c.error));
            EXPECT_EQ(w.ui.calls, shown);
        }
    }
    EXPECT_EQ(ExtractErrorText(eCrcFailed), "CRC check has failed. Archive file may be damaged.");
}

TEST(TempExtraction, ADamagedMemberIsToldAsDamageNotAsUnknown) {
    World w;
    const std::string damaged = ExtractErrorText(eBadBlock), crc = ExtractErrorText(eCrcFailed);
    for (auto [code, archive] : {std::pair{int{tcZIP}, "made/deflate.zip"}, std::pair{int{tcLHA}, "made/h1-lh5.lzh"},
                                 std::pair{int{tcARJ}, "made/method1.arj"}}) {
        SCOPED_TRACE(archive);
        // Bytes flipped in the middle of the packed data of a large member.
        Bytes bytes = ReadFixture(archive);
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 40; ++i) bytes[i] ^= 0x5A;
        ScratchFolder in;
        w.ui.calls.clear();
        EXPECT_FALSE(w.x.ExtractArchiveFiles(code, in.Write("damaged", bytes), w.temp.Path(), "*.*", nullptr, true,
                                             true, false));
        EXPECT_GT(w.x.ExtractErrorCode, 0);
        ASSERT_EQ(w.ui.calls.size(), 1u);
        const std::string& shown = w.ui.calls[0];
        EXPECT_TRUE(shown == "Extract Error: " + damaged || shown == "Extract Error: " + crc) << shown;
    }
}

TEST(TempExtraction, CancelStopsWithTheUnknownErrorText) {
    World w;
    w.ui.cancel = true;
    EXPECT_FALSE(w.Run(tcZIP, "made/stored.zip", nullptr, true));
    EXPECT_EQ(w.x.ExtractErrorCode, -3);
    EXPECT_EQ(w.ui.calls.back(), "Extract Error: Unknown error has occoured while uncompressing file(s).");
    EXPECT_EQ(w.ui.calls.front(), "wait Extracting files");
    EXPECT_TRUE(w.temp.Files().empty());  // the member being written is removed
}

// The machine's file system with as little free space as a test says.
class TightFileSystem final : public ForwardingFileSystem {
public:
    TightFileSystem() : ForwardingFileSystem(MakeSystemFileSystem()) {}
    std::uint64_t free = 0;
    std::optional<std::uint64_t> FreeSpace(const std::string&) override { return free; }
};

TEST(TempExtraction, DescriptionFilesAreSizeLimitedAndQuiet) {
    World w;
    // The member asked for by its stored path lands, alone, in the program's own folder.
    const std::optional<std::string> shown =
        w.x.ExtractDescFile(tcZIP, FixturePath("made/deflate.zip"), w.temp.Path(), "docs\\readonly.txt");
    ASSERT_TRUE(shown);
    ASSERT_EQ(w.x.PrivateFolders().size(), 1u);
    EXPECT_EQ(*shown, w.x.PrivateFolders()[0] + "\\readonly.txt");
    const std::string own = w.x.PrivateFolders()[0].substr(w.temp.Path().size());
    EXPECT_EQ(w.temp.Files(), std::vector<std::string>{own + "\\readonly.txt"});
    EXPECT_EQ(w.temp.Read(own + "\\readonly.txt"), (Bytes{'r', 'e', 'a', 'd', ' ', 'o', 'n', 'l', 'y', '\n'}));
    EXPECT_FALSE(w.x.QuietCrcCheck);
    EXPECT_EQ(w.x.MaxMemberSize, 0u);

    // Over the limit by what the header declares, or (gzip declares nothing) by
    // what the decoder writes: passed over, no message, nothing left behind.
    w.x.DescFileLimit = 5;
    struct Case {
        int code;
        const char* archive;
        const char* name;
    } cases[] = {
        {tcZIP, "made/deflate.zip", "numbers.txt"},
        {tcLHA, "made/h1-lh5.lzh", "readme.txt"},
        {tcGZ, "made/readme.txt.gz", "readme.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        ScratchFolder folder;
        EXPECT_FALSE(w.x.ExtractDescFile(c.code, FixturePath(c.archive), folder.Path(), c.name));
        EXPECT_TRUE(folder.Files().empty());
        EXPECT_NE(w.x.ExtractErrorCode, eDiskFull);
    }
    EXPECT_TRUE(w.ui.calls.empty());
    EXPECT_EQ(w.context->Sink.FileCap(), 0u);
}

TEST(TempExtraction, AMemberTheDiskCannotHoldIsNotStarted) {
    auto fs = std::make_unique<TightFileSystem>();
    TightFileSystem& tight = *fs;
    ArchiveContext context(std::move(fs), 0);
    ScriptedUi ui;
    TempExtraction x(context, ui);
    ScratchFolder temp;
    tight.free = 100;  // the two 10-byte texts fit, readme.txt and numbers.txt do not
    EXPECT_FALSE(x.ExtractArchiveFiles(tcZIP, FixturePath("made/deflate.zip"), temp.Path(), "*.txt", nullptr, true,
                                       false, false));
    EXPECT_EQ(x.ExtractErrorCode, eDiskFull);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"Extract Error: Disk is full, not enough space to extract files."});
    EXPECT_EQ(temp.Files().size(), 2u);
    EXPECT_TRUE(temp.Has("readonly.txt"));

    ui.calls.clear();
    tight.free = 0;
    EXPECT_FALSE(x.ExtractDescFile(tcLHA, FixturePath("made/h1-lh5.lzh"), temp.Path(), "readme.txt"));
    EXPECT_TRUE(ui.calls.empty());
}

// A user's own file of a member's name in the extraction folder is neither
// replaced, nor shown, nor deleted at exit; the program's files go as the
// option says, also those made before the extraction folder changed.
TEST(TempExtraction, MembersGoToTheProgramsOwnFolderAndOnlyItIsCleaned) {
    for (int mode : {-1, 0, 1}) {
        SCOPED_TRACE(mode);
        World w;
        w.ui.answer = true;
        ScratchFolder user, later;
        const Bytes mine{'m', 'i', 'n', 'e'};
        user.Write("readme.txt", mine);
        const std::optional<std::string> first =
            w.x.ExtractMember(tcZIP, FixturePath("made/deflate.zip"), user.Path(), "readme.txt", false);
        ASSERT_TRUE(first);
        EXPECT_NE(*first, user.Path() + "readme.txt");
        EXPECT_EQ(user.Read("readme.txt"), mine);
        EXPECT_EQ(user.Read(first->substr(user.Path().size())).size(), 288u);
        // The same extraction folder again: the same own folder.
        const std::optional<std::string> second =
            w.x.ExtractMember(tcLHA, FixturePath("made/h1-lh5.lzh"), user.Path(), "docs\\readonly.txt", false);
        ASSERT_TRUE(second);
        EXPECT_EQ(FolderOf(*second), FolderOf(*first));
        // The setting changed: a folder of its own there, and both are cleaned.
        ASSERT_TRUE(w.x.ExtractMember(tcARJ, FixturePath("made/method1.arj"), later.Path(), "readme.txt", false));
        ASSERT_EQ(w.x.PrivateFolders().size(), 2u);
        w.x.ExtractedFiles.push_back(user.Path() + "readme.txt");  // never deleted, whatever the list says

        w.x.CleanupExtractedFiles(mode);
        EXPECT_EQ(w.ui.calls, mode == 0 ? std::vector<std::string>{"ask Korvalder?"} : std::vector<std::string>{});
        EXPECT_EQ(user.Read("readme.txt"), mine);
        EXPECT_EQ(user.Files().size(), mode < 0 ? 3u : 1u);
        EXPECT_EQ(later.Files().size(), mode < 0 ? 1u : 0u);
        // An emptied own folder goes.
        EXPECT_EQ(later.HasFolder(w.x.PrivateFolders()[1].substr(later.Path().size())), mode < 0);
        EXPECT_EQ(user.HasFolder(w.x.PrivateFolders()[0].substr(user.Path().size())), mode < 0);
    }
}

// A member no longer in its archive is told as missing, and the file of its
// name left by an earlier extraction (in the program's folder or the user's)
// is not taken for it.
TEST(TempExtraction, AMemberNoLongerInItsArchiveIsReportedAndNothingElseIsShown) {
    const std::string missing = "Extract Error: " + ExtractErrorText(eFileNotFound);
    EXPECT_EQ(ExtractErrorText(eFileNotFound),
              "Sorry, selected file does not exist any more on the media.\rPlease update data for this media.");
    struct Case {
        int code;
        const char* archive;
    } cases[] = {{tcZIP, "made/deflate.zip"}, {tcLZH, "made/h1-lh5.lzh"}, {tcARJ, "made/method1.arj"},
                 {tcTAR, "made/gnu.tar"},     {tcARC, "made/flat.arc"},   {tcGZ, "made/readme.txt.gz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        World w;
        const std::string own = w.x.PrivateFolderIn(w.temp.Path());
        ASSERT_FALSE(own.empty());
        const Bytes old{'o', 'l', 'd'};
        w.temp.Write("gone.txt", old);
        w.temp.Write(own.substr(w.temp.Path().size()) + "\\gone.txt", old);

        EXPECT_FALSE(w.x.ExtractMember(c.code, FixturePath(c.archive), w.temp.Path(), "docs\\gone.txt", true));
        EXPECT_EQ(w.x.ExtractErrorCode, eFileNotFound);
        EXPECT_EQ(w.ui.calls, (std::vector<std::string>{"wait Extracting files", "close", missing}));
        EXPECT_EQ(w.temp.Read("gone.txt"), old);
        EXPECT_EQ(w.temp.Files().size(), 2u);

        // By a mask naming one file, and among members that are there.
        w.ui.calls.clear();
        EXPECT_FALSE(w.x.ExtractArchiveFiles(c.code, FixturePath(c.archive), own, "gone.txt", nullptr, true, false,
                                             false));
        EXPECT_EQ(w.x.ExtractErrorCode, eFileNotFound);
        const std::vector<std::string> names{"readme.txt", "gone.txt"};
        EXPECT_FALSE(w.x.ExtractArchiveFiles(c.code, FixturePath(c.archive), own, "", &names, true, false, false));
        EXPECT_EQ(w.ui.calls, (std::vector<std::string>{missing, missing}));
    }
}

}  // namespace
}  // namespace kv::arc::test

namespace kv::arc::test {
namespace {

bool ReadOnly(ArchiveContext& context, const std::string& path) {
    return (context.FileSystem().FileAttributes(path) & kAttrReadOnly) != 0;
}

// Files catalogued from CD-ROMs are read-only. Run as a user for whom read-only
// holds (not root): a second View of the member, or a second Extract To, must
// still reach it.
TEST(ReadOnlyMembers, AReadOnlyMemberIsExtractedTwice) {
    World w;
    const std::string zip = FixturePath("made/deflate.zip");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::optional<std::string> viewed = w.x.ExtractMember(tcZIP, zip, w.temp.Path(), "docs\\readonly.txt", false);
        ASSERT_TRUE(viewed);
        EXPECT_FALSE(ReadOnly(*w.context, *viewed));  // the archive attribute, nothing else
        EXPECT_TRUE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path() + "to", "readonly.txt", nullptr, false, true, false));
        EXPECT_FALSE(ReadOnly(*w.context, w.temp.Path() + "to\\docs\\readonly.txt"));
    }
    EXPECT_TRUE(w.ui.calls.empty());
}

TEST(ReadOnlyMembers, OnlyACopyThisProgramWroteIsReplacedWhenReadOnly) {
    World w;
    const std::string zip = FixturePath("made/deflate.zip");
    // A copy of the program's own made read-only since: replaced.
    ASSERT_TRUE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path(), "readme.txt", nullptr, false, false, false));
    const std::string own = w.temp.Path() + "readme.txt";
    w.context->FileSystem().SetAttributes(own, kAttrReadOnly);
    EXPECT_TRUE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path(), "readme.txt", nullptr, false, false, false));
    EXPECT_FALSE(ReadOnly(*w.context, own));
    // The user's own read-only file: kept, and the member fails as a write error.
    ScratchFolder user;
    const Bytes mine{'m', 'i', 'n', 'e'};
    const std::string theirs = user.Write("readme.txt", mine);
    w.context->FileSystem().SetAttributes(theirs, kAttrReadOnly);
    EXPECT_FALSE(w.x.ExtractArchiveFiles(tcZIP, zip, user.Path(), "readme.txt", nullptr, false, false, false));
    EXPECT_EQ(w.x.ExtractErrorCode, eWriteError);
    EXPECT_EQ(user.Read("readme.txt"), mine);
    EXPECT_EQ(user.Files(), std::vector<std::string>{"readme.txt"});
}

// "Replace Item?" for each target that is there: No keeps the user's file and goes
// on, Cancel stops as a cancel without a message of its own; the program's own
// folder is never asked about.
TEST(TempExtraction, AFileThereIsReplacedOnlyWhenTheUserSaysYes) {
    World w;
    const std::string zip = FixturePath("made/deflate.zip");
    ASSERT_TRUE(w.Run(tcZIP, "made/deflate.zip"));
    const Bytes mine{'m', 'i', 'n', 'e'};
    w.temp.Write("readme.txt", mine);
    w.temp.Write("numbers.txt", mine);
    std::vector<std::string> asked;
    std::map<std::string, ReplaceAnswer> answers;
    w.x.AskReplace = [&](const std::string& target, const ArcMember& member) {
        asked.push_back(target.substr(w.temp.Path().size()) + " " + std::to_string(member.UnpackedSize64));
        auto a = answers.find(member.FileName);
        return a == answers.end() ? ReplaceAnswer::Yes : a->second;
    };
    answers = {{"readme.txt", ReplaceAnswer::No}};
    EXPECT_TRUE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path(), "*.txt", nullptr, false, true, false));
    EXPECT_EQ(asked, (std::vector<std::string>{"readme.txt 288", "numbers.txt 16927", "docs\\readonly.txt 10",
                                               "docs\\A rather long file name with spaces, to pass the old limits of "
                                               "names.txt 10"}));
    EXPECT_EQ(w.temp.Read("readme.txt"), mine);
    EXPECT_EQ(w.temp.Read("numbers.txt").size(), 16927u);
    // Every member refused: nothing written, still no failure.
    answers = {{"readme.txt", ReplaceAnswer::No}};
    EXPECT_TRUE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path(), "readme.txt", nullptr, false, true, false));
    EXPECT_TRUE(w.x.ExtractArchiveFiles(tcGZ, FixturePath("made/readme.txt.gz"), w.temp.Path(), "*.*", nullptr, false,
                                        true, false));
    EXPECT_EQ(w.temp.Read("readme.txt"), mine);

    w.temp.Write("numbers.txt", mine);
    answers = {{"numbers.txt", ReplaceAnswer::Cancel}};
    EXPECT_FALSE(w.x.ExtractArchiveFiles(tcZIP, zip, w.temp.Path(), "*.*", nullptr, false, true, true));
    EXPECT_EQ(w.x.ExtractErrorCode, -3);
    EXPECT_EQ(w.temp.Read("numbers.txt"), mine);
    EXPECT_EQ(w.ui.calls, (std::vector<std::string>{"wait Extracting files", "close"}));

    asked.clear();
    ASSERT_TRUE(w.x.ExtractMember(tcZIP, zip, w.temp.Path(), "readme.txt", false));
    ASSERT_TRUE(w.x.ExtractMember(tcZIP, zip, w.temp.Path(), "readme.txt", false));
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace kv::arc::test

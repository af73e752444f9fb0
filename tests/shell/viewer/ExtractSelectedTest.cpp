// Extract To over several selected rows, on real archives that a medium folder
// holds: the kinds that cannot be extracted, the bar per row, and the stop on a
// cancel or an error.
#include "shell/viewer/ExtractSelected.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/ArchiveContext.h"
#include "tests/catalog/ModelFixture.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct RecordingUi final : arc::IExtractionUi {
    std::vector<std::string> calls;
    void ShowWait(const std::string& caption, const std::string&) override { calls.push_back("wait " + caption); }
    bool Progress(int) override { return false; }
    void CloseWait() override { calls.push_back("close"); }
    void ShowError(const std::string&, const std::string& text) override { calls.push_back(text); }
    bool Ask(const std::string&, const std::string&) override { return false; }
};

// The wait window: its steps, and Cancel pressed once the test says.
struct FakeBar final : WaitProgress {
    std::vector<double> steps;
    double done = 0, total = 0;
    mutable int reads = 0;
    std::function<bool(double done, int reads)> cancelWhen;
    bool shown = false;
    void showWaitWindow(const std::string&, bool withBar, bool withCancel) override {
        shown = withBar && withCancel;
    }
    void hideWaitWindow() override {}
    void closeWaitWindow() override { shown = false; }
    bool waitWindowExists() const override { return shown; }
    void setWaitText(const std::string&) override {}
    void setWaitTotal(double t) override { total = t; }
    void stepWaitProgress(double amount) override {
        if (amount == 0) return;
        steps.push_back(amount);
        done += amount;
    }
    bool cancelPressed() const override { return cancelWhen && cancelWhen(done, ++reads); }
    void setCancelProc(std::function<void()>) override {}
};

// Disk D\A holds real archives; the catalog lists them as archive folders with members.
struct Selection : test::ModelFixture {
    test::TempDir dir;
    std::string medium = dir.file("medium");
    std::string out = dir.file("out");
    std::unique_ptr<arc::ArchiveContext> context = arc::ArchiveContext::System();
    IFileSystem* files = &context->FileSystem();
    RecordingUi ui;
    arc::TempExtraction extraction{*context, ui};
    ui::ScriptedPrompt prompt;
    FakeBar bar;
    std::vector<std::string> statuses;
    ExtractRun run{extraction, prompt, [this](const ItemHead*) { return std::optional<std::string>(medium); }, &bar,
                   [this](const std::string& text) { statuses.push_back(text); }};

    Selection() {
        fs::create_directories(fs::path(medium) / "A");
        fs::create_directories(out);
        for (const char* name : {"made/deflate.zip", "made/h1-lh5.lzh", "made/method1.arj", "made/gnu.tar",
                                 "made/stored.cab", "extract/badcrc.zip"})
            fs::copy_file(fs::path(KV_FIXTURES_DIR) / "archives" / name,
                          fs::path(medium) / "A" / fs::path(name).filename());
    }
    Node& archive(const char* name) {
        Node& n = folder(*a, name);
        folderRec(n).flags |= ItemFlags::Archive;
        return n;
    }
    const ItemHead* member(Node& archive, const char* name) {
        TFileRec& m = test::AddFile(folderRec(archive), name);
        m.flags |= ItemFlags::Archive;
        return &m;
    }
    bool has(const std::string& name) const { return fs::is_regular_file(fs::path(out) / name); }
};

TEST(ExtractSelected, KindsThatCannotBeExtractedAreNamedAndPassedOver) {
    Selection s;
    Node& zip = s.archive("deflate.zip");
    Node& cab = s.archive("stored.cab");
    Node& exe = s.archive("setup.exe");
    const ItemHead* inZip = s.member(zip, "readme.txt");
    const ItemHead* inCab = s.member(cab, "docs\\x.txt");
    const ItemHead* plain = s.folderRec(*s.a).files.first();
    const ExtractSelection picked = SelectExtractRows({plain, inZip, cab.record(), inCab, exe.record()});
    EXPECT_EQ(picked.rows, std::vector<const ItemHead*>{inZip});
    EXPECT_EQ(picked.skipped, (std::vector<std::string>{"stored.cab", "stored.cab\\docs\\x.txt", "setup.exe"}));
    const ui::PromptRequest told = SkippedRowsMessage(picked.skipped);
    EXPECT_NE(told.text.find("\r\nstored.cab\r\nstored.cab\\docs\\x.txt\r\nsetup.exe"), std::string::npos);
}

TEST(ExtractSelected, SeveralArchivesStepTheBarPerRowAndStopAtCancel) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Selection s;
        Node& zip = s.archive("deflate.zip");
        const std::vector<const ItemHead*> rows{s.member(zip, "readme.txt"), s.member(zip, "docs\\readonly.txt"),
                                                s.archive("h1-lh5.lzh").record(), s.archive("method1.arj").record(),
                                                s.archive("gnu.tar").record()};
        // Cancel pressed once three of the five rows are done.
        if (cancel) s.bar.cancelWhen = [](double done, int) { return done >= 3; };
        EXPECT_EQ(ExtractRows(rows, s.out, true, s.run), !cancel);
        EXPECT_EQ(s.bar.total, 5);
        EXPECT_EQ(s.bar.steps, cancel ? (std::vector<double>{1, 1, 1}) : (std::vector<double>{1, 1, 1, 1, 1}));
        EXPECT_FALSE(s.bar.shown);
        EXPECT_TRUE(s.has("readme.txt"));
        EXPECT_TRUE(s.has("docs/readonly.txt"));
        EXPECT_TRUE(s.has("docs/deep/nested/folder/noise.bin"));  // from the LZH
        EXPECT_EQ(s.has("empty.dat"), !cancel);                   // the ARJ's and the TAR's
        EXPECT_EQ(s.has("future.txt"), !cancel);
        EXPECT_EQ(s.prompt.asked.size(), cancel ? 1u : 0u);
        if (cancel) {
            EXPECT_EQ(s.prompt.asked[0].text, "Extracting file(s) was NOT completed successfuly!");
        }
        EXPECT_TRUE(s.ui.calls.empty());  // no wait window of the extraction's own, no message
        EXPECT_EQ(s.statuses, (std::vector<std::string>{"Extracting selected files, please wait", ""}));
    }
}

// Cancel pressed while a member is written stops it at once, without the
// extraction's own error text; the half-written file goes.
TEST(ExtractSelected, CancelInsideAMemberStopsQuietly) {
    Selection s;
    Node& zip = s.archive("deflate.zip");
    const std::vector<const ItemHead*> rows{s.member(zip, "numbers.txt"), s.archive("gnu.tar").record()};
    s.bar.cancelWhen = [](double, int reads) { return reads >= 2; };
    EXPECT_FALSE(ExtractRows(rows, s.out, false, s.run));
    EXPECT_EQ(s.extraction.ExtractErrorCode, -3);
    EXPECT_TRUE(s.ui.calls.empty());
    EXPECT_FALSE(s.has("numbers.txt"));
    EXPECT_FALSE(s.has("readme.txt"));
    ASSERT_EQ(s.prompt.asked.size(), 1u);
    EXPECT_FALSE(s.extraction.CancelRequested);
}

// A member the archive no longer holds is an error: the rows after it are not extracted.
TEST(ExtractSelected, AMissingMemberStopsTheRun) {
    Selection s;
    Node& zip = s.archive("deflate.zip");
    const std::vector<const ItemHead*> rows{s.member(zip, "gone.txt"), s.archive("gnu.tar").record()};
    EXPECT_FALSE(ExtractRows(rows, s.out, false, s.run));
    EXPECT_EQ(s.ui.calls, std::vector<std::string>{arc::ExtractErrorText(arc::eFileNotFound)});
    EXPECT_FALSE(s.has("future.txt"));
    ASSERT_EQ(s.prompt.asked.size(), 1u);
    EXPECT_EQ(s.prompt.asked[0].caption, "Extract Error");
}

// One row: the extraction shows its own wait window, there is no bar.
TEST(ExtractSelected, OneRowShowsTheExtractionsOwnWindow) {
    Selection one;
    Node& tar = one.archive("gnu.tar");
    EXPECT_TRUE(ExtractRows({one.member(tar, "future.txt")}, one.out, false, one.run));
    EXPECT_EQ(one.ui.calls, (std::vector<std::string>{"wait Extracting files", "close"}));
    EXPECT_TRUE(one.bar.steps.empty());
    EXPECT_TRUE(one.statuses.empty());
    EXPECT_TRUE(one.has("future.txt"));
}

// Each selected member is extracted on its own: the first that fails stops the
// rest, and "No" to "Replace Item?" keeps the user's file and goes on.
TEST(ExtractSelected, EachMemberOnItsOwnTheFirstFailureStopsANoGoesOn) {
    {
        Selection s;
        Node& bad = s.archive("badcrc.zip");
        EXPECT_FALSE(ExtractRows({s.member(bad, "bad.txt"), s.member(bad, "good.txt")}, s.out, false, s.run));
        EXPECT_FALSE(s.has("good.txt"));
        ASSERT_EQ(s.prompt.asked.size(), 1u);
        EXPECT_EQ(s.prompt.asked[0].text, "Extracting file(s) was NOT completed successfuly!");
    }
    Selection s;
    const std::string mine = "the user's own readme";
    {
        std::ofstream(fs::path(s.out) / "readme.txt") << mine;
    }
    std::vector<OverwriteQuestion> asked;
    ReplaceQuestion question(
        *s.files,
        [&](const OverwriteQuestion& q) {
            asked.push_back(q);
            return OverwriteReply{OverwriteAnswer::No, true};
        },
        [](std::uint32_t stamp) { return std::to_string(stamp); });
    s.run.replace = &question;
    Node& zip = s.archive("deflate.zip");
    const std::vector<const ItemHead*> rows{s.member(zip, "readme.txt"), s.member(zip, "numbers.txt")};
    EXPECT_TRUE(ExtractRows(rows, s.out, false, s.run));
    std::ifstream kept(fs::path(s.out) / "readme.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), mine);
    EXPECT_TRUE(s.has("numbers.txt"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].oldPath.ends_with("out\\readme.txt")) << asked[0].oldPath;
    EXPECT_TRUE(asked[0].newPath.ends_with("A\\deflate.zip\\readme.txt")) << asked[0].newPath;
    EXPECT_EQ(asked[0].newDetails, "(size: 288 B, date: 709042339)");
    EXPECT_EQ(asked[0].oldDetails.rfind("(size: 21 B, date: ", 0), 0u) << asked[0].oldDetails;
    // "Do not ask this again": the same answer for the rest of the command.
    EXPECT_TRUE(ExtractRows({s.member(zip, "readme.txt")}, s.out, false, s.run));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(s.prompt.asked.empty());
}

// A medium that is not found ends the command without a word.
TEST(ExtractSelected, AMediumNotFoundSaysNothing) {
    Selection s;
    s.run.mediumRoot = [](const ItemHead*) { return std::optional<std::string>(); };
    Node& zip = s.archive("deflate.zip");
    EXPECT_FALSE(ExtractRows({s.member(zip, "readme.txt"), s.archive("gnu.tar").record()}, s.out, false, s.run));
    EXPECT_TRUE(s.prompt.asked.empty());
    EXPECT_TRUE(s.ui.calls.empty());
    EXPECT_FALSE(s.has("readme.txt"));
}

}  // namespace
}  // namespace kv

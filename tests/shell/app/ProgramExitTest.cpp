/*
 * Tests FinishProgram, the program's last step, with an in-memory settings store, an extraction UI
 * that stays silent and a scripted prompt. One test checks that files extracted into the
 * extraction's private folder are left, deleted, or deleted after a question, as the tempRemoval
 * setting says, while an extracted file outside that folder stays. The other checks that a
 * settings store refusing to open for writing is reported only when the settings were modified,
 * and that nothing is written either way.
 */
#include "shell/app/ProgramExit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "archive/ArchiveContext.h"
#include "archive/TempExtraction.h"
#include "shell/settings/SettingsStore.h"
#include "system/settings/MemorySectionStore.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempDir.h"

namespace kv {
namespace {

// Answers yes to every Ask and counts the questions, so a test can see how often the user would
// have been asked.
struct QuietUi : arc::IExtractionUi {
    void ShowWait(const std::string&, const std::string&) override {}
    bool Progress(int) override { return false; }
    void CloseWait() override {}
    void ShowError(const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&) override {
        ++asked;
        return true;
    }
    int asked = 0;
};

// The program's names use '\\'; natively the host's separator reaches the file.
std::string HostName(std::string path) {
#ifndef _WIN32
    // On other hosts each backslash becomes '/', so the stream and filesystem calls below reach
    // the file the name means.
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

TEST(FinishProgram, ExtractedFilesInTheProgramsOwnFolderGoAsTheOptionSays) {
    for (TempRemoval removal : {TempRemoval::Leave, TempRemoval::Delete, TempRemoval::Ask}) {
        test::TempDir extractDir;
        SettingsStore settings(PlatformDefaults{});
        settings.Update([&](Settings& s) { s.tempRemoval = removal; });
        MemorySectionStore store;
        QuietUi ui;
        std::unique_ptr<arc::ArchiveContext> context = arc::ArchiveContext::System();
        arc::TempExtraction extraction(*context, ui);
        // The extraction's private folder is made inside the temporary directory; an empty name
        // stops this case.
        const std::string own = extraction.PrivateFolderIn(extractDir.file(""));
        ASSERT_FALSE(own.empty());
        // Both files are listed as extracted, but only the one inside the private folder is
        // subject to the removal option.
        const std::string inside = HostName(own + "\\member.txt"), mine = extractDir.file("member.txt");
        std::ofstream(inside) << "x";
        std::ofstream(mine) << "y";
        extraction.ExtractedFiles = {inside, mine};

        ui::ScriptedPrompt prompt;
        FinishProgram(settings, store, extraction, prompt);
        // Leave keeps the file and its folder. Delete removes both, and so does Ask, because
        // QuietUi answers yes to its single question.
        EXPECT_EQ(std::filesystem::exists(inside), removal == TempRemoval::Leave) << static_cast<int>(removal);
        EXPECT_EQ(std::filesystem::exists(HostName(own)), removal == TempRemoval::Leave);
        EXPECT_TRUE(std::filesystem::exists(mine));
        EXPECT_EQ(ui.asked, removal == TempRemoval::Ask ? 1 : 0);
    }
}

// The registry key refuses to open: the user hears of it once, nothing is written.
TEST(FinishProgram, ASettingsKeyThatCannotBeWrittenIsReported) {
    // The store refuses every open for writing, so every write FinishProgram tries fails.
    struct ClosedStore : MemorySectionStore {
        bool openForWriting(std::string_view) override { return false; }
    };
    for (bool modified : {false, true}) {
        SettingsStore settings(PlatformDefaults{});
        settings.SetModified(modified);
        ClosedStore store;
        QuietUi ui;
        std::unique_ptr<arc::ArchiveContext> context = arc::ArchiveContext::System();
        arc::TempExtraction extraction(*context, ui);
        ui::ScriptedPrompt prompt;
        FinishProgram(settings, store, extraction, prompt);
        ASSERT_EQ(prompt.asked.size(), modified ? 1u : 0u);
        if (modified) {
            EXPECT_EQ(prompt.asked[0].caption, "Error saving config");
            // rfind with position 0 only matches at the start, so this checks that the message
            // begins with the text.
            EXPECT_EQ(prompt.asked[0].text.rfind("An error has occured while writing to registry!\n", 0), 0u);
            EXPECT_EQ(prompt.asked[0].icon, ui::PromptIcon::Stop);
        }
        EXPECT_FALSE(store.SectionExists(""));
    }
}

}  // namespace
}  // namespace kv

// The internal viewer loading files of the test's own.
#include "shell/viewer/ViewerFormWin32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "shell/settings/SettingsStore.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempDir.h"

namespace kv {
namespace {

struct ViewerFormTest : ::testing::Test {
    test::TempDir dir;
    SettingsStore settings{PlatformDefaults{}};
    ui::ScriptedPrompt prompt;
    TViewerForm form{settings, prompt, nullptr, ""};

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(ViewerFormTest, TheExtensionDecidesWhetherMarkupIsShownFormatted) {
    const std::string rtf = "{\\rtf1\\ansi {\\b bold} text}";
    ASSERT_TRUE(form.Load(write("doc.RTF", rtf)));
    EXPECT_EQ(form.RichEdit.text(), "bold text");
    ASSERT_TRUE(form.Load(write("doc.txt", rtf)));
    EXPECT_EQ(form.RichEdit.text(), rtf);
    EXPECT_EQ(form.caption(), "ASCII Viewer - " + dir.file("doc.txt"));
}

TEST_F(ViewerFormTest, BinaryFilesShowPastTheirNulBytesAndMissingOnesAreReported) {
    ASSERT_TRUE(form.Load(write("bin.dat", std::string("MZ\0\0PE", 6))));
    EXPECT_EQ(form.RichEdit.text(), "MZ  PE");
    EXPECT_FALSE(form.Load(dir.file("gone.txt")));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "File not found");
}

// A file held open by another without sharing is not shown as empty or as
// missing: the system's reason is given.
TEST_F(ViewerFormTest, ALockedFileIsReportedWithTheSystemsReason) {
    const std::string path = write("held.txt", "held text");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(form.Load(path));
    CloseHandle(held);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Can't read file");
    EXPECT_EQ(prompt.asked[0].text.rfind("Sorry, selected file can not be read:\r\n" + path + "\r\n\r\n", 0), 0u);
    // The reason is the system's text, not a number.
    EXPECT_EQ(prompt.asked[0].text.find("System error"), std::string::npos) << prompt.asked[0].text;

    EXPECT_TRUE(form.RichEdit.text().empty());
}

// The popup has the edit items; those that change text stay off in the read-only view.
TEST_F(ViewerFormTest, ThePopupOffersTheEditItemsOfAReadOnlyText) {
    ASSERT_TRUE(form.Load(write("some.txt", "some text")));
    ui::PopupMenu& menu = form.EditPopup.menu();
    ASSERT_EQ(menu.Items().Count(), 5);
    std::vector<std::string> captions;
    for (int i = 0; i < 5; ++i) captions.push_back(menu.Items().Items(i).Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Cut", "Copy", "Paste", "Delete", "Select All"}));
    form.EditPopup.RichEditMenuClick(ui::EditAction::SelectAll);
    form.EditPopup.RichEditPopupPopup();
    const bool enabled[] = {false, true, false, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menu.Items().Items(i).Enabled(), enabled[i]) << captions[i];
    EXPECT_EQ(form.RichEdit.popupMenu, &menu);
}

}  // namespace
}  // namespace kv

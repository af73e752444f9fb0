// The Insert Media window as the search for a disk's medium shows it: the
// wrong disk in the drive, then the right one.
#include "shell/copy/MediaFormWin32.h"

#include <gtest/gtest.h>

#include "system/drives/MediaTypes.h"
#include "ui/Application.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestInput.h"

namespace kv {
namespace {

// Reports exactly one drive, E (mask bit 'E' - 'A' = 4), always ready and always a CD-ROM; the
// test swaps medium to change what is in the drive between reads.
class OneDrive : public DriveSystem {
public:
    MediumIdentity medium;
    std::uint32_t logicalDrives() override { return 1u << ('E' - 'A'); }
    std::uint8_t mediaType(char) override { return MediaType::CdRom; }
    bool isReady(char) override { return true; }
    MediumIdentity readMedium(char) override { return medium; }
    bool pathExists(const std::string&) override { return true; }
};

MediumIdentity Disk(const std::string& label, std::uint32_t serial) {
    MediumIdentity m;
    m.label = label;
    m.serialNumber = serial;
    m.mediaType = MediaType::CdRom;
    return m;
}

TEST(MediaForm, AsksUntilTheRightDiskIsInTheDrive) {
    OneDrive drive;
    drive.medium = Disk("OTHER", 1);
    ui::ScriptedPrompt prompt;
    MediaFormPrompts prompts(prompt);
    std::vector<std::string> seen;
    // Starts true so that the false expected later proves the button was found and then hidden.
    bool manualShown = true;
    int left = 0;
    int okLeft = 0;
    HCURSOR cursorWhileAsked = nullptr;
    // Runs inside the form's modal loop: it records every child's text and measures the OK button,
    // puts the wanted disk in the drive and only then presses OK, so the read after the click
    // finds it.
    uitest::TimerAction insert(100, [&] {
        HWND form = FindWindowA("KvMediaForm", nullptr);
        ASSERT_TRUE(form);
        cursorWhileAsked = ui::Application::instance().screenCursor();
        char text[256];
        for (HWND c = GetWindow(form, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            GetWindowTextA(c, text, sizeof text);
            seen.push_back(text);
            RECT r{};
            GetWindowRect(c, &r);
            if (std::string(text) == "&Manual Select") manualShown = IsWindowVisible(c);
            if (std::string(text) == "&OK") {
                POINT p{r.left, r.top};
                ScreenToClient(form, &p);
                okLeft = p.x;
                RECT client{};
                GetClientRect(form, &client);
                // Two buttons are laid out, since Manual Select is hidden when LocateMedium is
                // called with false.
                left = MediaButtonsLeft(client.right, r.right - r.left, 2);
                drive.medium = Disk("HOLIDAY", 7);
                SendMessageA(c, BM_CLICK, 0, 0);
            }
        }
    });
    char letter = 0;
    {
        // The search shows the hourglass, the window waiting for the user does not.
        const ui::ScopedHourglass searching;
        // The first read sees "OTHER", so the form is shown; the press while it waits brings the
        // next read to "HOLIDAY" serial 7 on E.
        EXPECT_EQ(LocateMedium(Disk("HOLIDAY", 7), false, drive, prompts, letter), LocateResult::Found);
        EXPECT_NE(ui::Application::instance().screenCursor(), nullptr);
    }
    EXPECT_TRUE(insert.ran());
    EXPECT_EQ(cursorWhileAsked, nullptr);
    EXPECT_EQ(letter, 'E');
    EXPECT_NE(std::find(seen.begin(), seen.end(), "HOLIDAY"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "(Media type: CD-ROM)"), seen.end());
    EXPECT_FALSE(manualShown);
    EXPECT_EQ(okLeft, left);
    // The form handles the whole exchange, so the fallback prompt is never asked.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(MediaForm, CancelAndManualSelectAnswer) {
    OneDrive drive;
    drive.medium = Disk("OTHER", 1);
    ui::ScriptedPrompt prompt;
    MediaFormPrompts prompts(prompt);
    // With true the Manual Select button can be pressed; Cancel answers NotFound and Manual Select
    // answers ManualSelect.
    for (const char* button : {"&Cancel", "&Manual Select"}) {
        uitest::TimerAction press(100, [&] {
            HWND form = FindWindowA("KvMediaForm", nullptr);
            ASSERT_TRUE(form);
            HWND b = FindWindowExA(form, nullptr, "Button", button);
            ASSERT_TRUE(b);
            SendMessageA(b, BM_CLICK, 0, 0);
        });
        char letter = 0;
        const LocateResult result = LocateMedium(Disk("HOLIDAY", 7), true, drive, prompts, letter);
        EXPECT_EQ(result, std::string(button) == "&Cancel" ? LocateResult::NotFound : LocateResult::ManualSelect);
    }
    // Centring with 8 pixels between buttons gives (330 - 270 - 16) / 2 = 22 for three buttons and
    // (330 - 180 - 8) / 2 = 71 for two.
    EXPECT_EQ(MediaButtonsLeft(330, 90, 3), (330 - 3 * 90 - 16) / 2);
    EXPECT_EQ(MediaButtonsLeft(330, 90, 2), (330 - 2 * 90 - 8) / 2);
}

}  // namespace
}  // namespace kv

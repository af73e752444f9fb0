// The settings dialog and the setup wizard as the main window opens them.
#include <windows.h>

#include "base/Errors.h"
#include "shell/app/ProgramValues.h"
#include "shell/browse/ColumnLayout.h"
#include "shell/settings/SettingsStore.h"
#include "shell/setup/WizardFormWin32.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestInput.h"

namespace kv::test {
namespace {

// Finds the top-level window of the given class and maps its handle back to the program's window
// object; the dynamic_cast gives null when that object is not a Form.
template <class Form>
Form* Showing(const char* windowClass) {
    return dynamic_cast<Form*>(ui::Wnd::fromHandle(FindWindowA(windowClass, nullptr)));
}

// Each settings menu item opens the options dialog modally, so the check inside the timer runs
// while RunCommand has not yet returned; the page it sees must equal the item's position in items,
// from 0 for the interface page to 7 for autoload.
TEST_F(ShellTest, EachSettingsMenuItemOpensItsPageAndOkAppliesTheEdits) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    MainForm& main = makeMain();
    main.RunIdleOnce();
    ASSERT_TRUE(main.statusBar.visible());
    const CommandId items[] = {CommandId::SettingsInterface, CommandId::SettingsGeneral, CommandId::SettingsToolbar,
                               CommandId::SettingsFonts,     CommandId::SettingsImage,   CommandId::SettingsExtract,
                               CommandId::SettingsDesc,      CommandId::SettingsAutoload};
    for (int page = 0; page < 8; ++page) {
        // Stays -1 if the timer never found the dialog, so the EXPECT below fails rather than
        // passing by chance.
        int shown = -1;
        uitest::TimerAction look(50, [&] {
            if (auto* form = Showing<TOptionsForm>("KvOptionsForm")) {
                shown = form->pages().activePage();
                form->CancelBtn.click();
            }
        });
        main.RunCommand(items[page], CommandSource::MainMenu);
        EXPECT_EQ(shown, page);
    }
    // A last run edits instead of cancelling: turning the status bar box off and pressing OK must
    // hide the bar at once and store the setting.
    uitest::TimerAction edit(50, [&] {
        auto* form = Showing<TOptionsForm>("KvOptionsForm");
        ASSERT_TRUE(form);
        form->ViewStatusCheck.setChecked(false);
        form->ViewStatusCheck.click();
        form->OKBtn.click();
    });
    main.RunCommand(CommandId::SettingsInterface, CommandSource::MainMenu);
    EXPECT_FALSE(main.statusBar.visible()) << "applied without a restart";
    EXPECT_FALSE(settings.Get().statusBar);
}

// Apply floats the toolbar while the dialog is still up; the floating window must then be disabled
// like the rest of the program, while the dialog itself stays usable.
TEST_F(ShellTest, AToolbarThatApplyFloatsIsOffWhileTheSettingsShow) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    MainForm& main = makeMain();
    main.show();
    main.RunIdleOnce();
    HWND floating = nullptr;
    bool enabledMeanwhile = true;
    bool dialogEnabled = false;
    uitest::TimerAction edit(50, [&] {
        auto* form = Showing<TOptionsForm>("KvOptionsForm");
        ASSERT_TRUE(form);
        form->ToolbarFloating.setChecked(true);
        form->ToolbarFloating.click();
        form->ApplyBtn.click();
        floating = main.toolbars().Toolbar.floatingWindow();
        // False when nothing floated, so the ASSERT on floating below tells that case apart from a
        // floating window left enabled.
        enabledMeanwhile = floating && IsWindowEnabled(floating);
        dialogEnabled = IsWindowEnabled(form->hwnd()) != FALSE;
        form->OKBtn.click();
    });
    main.RunCommand(CommandId::SettingsToolbar, CommandSource::MainMenu);
    ASSERT_NE(floating, nullptr) << "Apply floats the toolbar";
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(dialogEnabled);
    // After OK closes the dialog, both the floating toolbar and the main window must be enabled
    // again.
    EXPECT_TRUE(IsWindowEnabled(floating)) << "on again once the dialog closed";
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
}

// The three timers are staggered at 50, 300 and 600 ms so each fires after its window is expected
// to be up; seen records the order in which they actually found them.
TEST_F(ShellTest, TheWizardButtonAppliesThenRunsTheWizardWhoseNormalConfigurationOpensTheSettings) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    MainForm& main = makeMain();
    main.RunIdleOnce();
    std::vector<std::string> seen;
    uitest::TimerAction settingsDialog(50, [&] {
        auto* form = Showing<TOptionsForm>("KvOptionsForm");
        ASSERT_TRUE(form);
        seen.push_back("settings");
        form->RunWizardButton.click();
    });
    uitest::TimerAction wizard(300, [&] {
        auto* form = Showing<TWizardForm>("KvWizardForm");
        ASSERT_TRUE(form);
        seen.push_back("wizard");
        form->NormalConfigBtn.click();
    });
    uitest::TimerAction settingsAgain(600, [&] {
        auto* form = Showing<TOptionsForm>("KvOptionsForm");
        ASSERT_TRUE(form);
        // activePage is zero-based, so "settings page 1" means the first page, not the fonts page
        // that opened the dialog.
        seen.push_back("settings page " + std::to_string(form->pages().activePage() + 1));
        form->CancelBtn.click();
    });
    main.RunCommand(CommandId::SettingsFonts, CommandSource::MainMenu);
    EXPECT_EQ(seen, (std::vector<std::string>{"settings", "wizard", "settings page 1"}));
    // Seeded as RevisionMarker 2 above, the marker must read as current afterwards, showing the
    // settings were saved before the wizard ran.
    EXPECT_TRUE(ReadRevisionMarker(store).current) << "the wizard button saves first";
}

TEST_F(ShellTest, TheWizardsDescriptionPageShowsTheSettingsWithThatPageAloneAndItsEditsGoWithACancel) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    // As a later start has them: read from the key and written back.
    settings.Load(store);
    settings.Save(store);
    MainForm& main = makeMain();
    main.RunIdleOnce();
    const Settings before = settings.Get();
    // A Yes is queued for whatever question the wizard run asks.
    prompt.answers = {ui::PromptAnswer::Yes};
    bool alone = false;
    int pageAfter = -1;
    uitest::TimerAction openPage(50, [&] {
        auto* wizard = Showing<TWizardForm>("KvWizardForm");
        ASSERT_TRUE(wizard);
        // Made inside the wizard's timer, this one fires while the settings dialog opened by the
        // description button is modal. A negative tab for page 0 and tab 0 for page 6 means the
        // description page is the only tab.
        uitest::TimerAction inSettings(50, [&] {
            auto* form = Showing<TOptionsForm>("KvOptionsForm");
            ASSERT_TRUE(form);
            alone = form->pages().tabOfPage(0) < 0 && form->pages().tabOfPage(6) == 0 &&
                    !form->RunWizardButton.visible();
            form->DescEdit.setText("*.diz");
            form->DescAddButton.click();
            form->OKBtn.click();
        });
        // Page 8 is the wizard's description page; after its assistant closes, the wizard is
        // expected on page 9.
        wizard->showPage(8);
        wizard->DescAssistButton.click();
        pageAfter = wizard->pageIndex();
        wizard->CancelButton.click();
    });
    main.RunCommand(CommandId::SetupWizard, CommandSource::MainMenu);
    EXPECT_TRUE(alone);
    EXPECT_EQ(pageAfter, 9) << "the wizard moves on";
    // Even though the settings dialog was closed with OK, cancelling the wizard must leave the
    // description patterns as they were before.
    EXPECT_EQ(settings.Get().descPatterns, before.descPatterns) << "a cancelled wizard drops them";
    EXPECT_GE(main.setup().optionsForm().pages().tabOfPage(0), 0) << "every tab shows again";
    EXPECT_TRUE(main.setup().optionsForm().RunWizardButton.visible());
}

TEST_F(ShellTest, AHeaderClickBesideTheFoundListsColumnsSetsUpThatList) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    MainForm& main = makeMain();
    main.RunIdleOnce();
    ui::TExtListView& view = main.results().searchForm().FoundList.View();
    ASSERT_TRUE(view.OnColumnClick);
    int shownList = -1;
    uitest::TimerAction edit(50, [&] {
        auto* form = Showing<TColumnsForm>("KvColumnsForm");
        ASSERT_TRUE(form);
        shownList = form->ListCombo.itemIndex();
        form->ColumnsBox.setChecked(1, false);
        form->ColumnsBox.onClickCheck(form->ColumnsBox, 1);
        form->OKBtn.click();
    });
    // Column index -1 stands for a click on the header past the last column; it must still open
    // the columns dialog, preset to the search results list.
    view.OnColumnClick(view, -1);
    EXPECT_EQ(shownList, ColumnsList::SearchResults);
    EXPECT_EQ(view.ColumnWidth(1), 0);
    // Unchecking column 1 must take effect both on the live view, as width 0, and in the stored
    // columns record.
    EXPECT_EQ(ReadColumnsRecord(store, ColumnsList::SearchResults).visible[1], 0);
}

// The user list form does not exist yet; the columns setup must create it before the dialog
// appears, so the dialog's edits have a live list to reach.
TEST_F(ShellTest, SettingUpTheUserListsColumnsMakesTheUserListFirst) {
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    MainForm& main = makeMain();
    main.RunIdleOnce();
    ASSERT_EQ(main.results().userListFormIfAny(), nullptr);
    bool madeFirst = false;
    std::string refused;
    uitest::TimerAction edit(50, [&] {
        auto* form = Showing<TColumnsForm>("KvColumnsForm");
        ASSERT_TRUE(form);
        madeFirst = main.results().userListFormIfAny() != nullptr;
        // Keeping a layout meanwhile would undo the dialog's edits.
        if (TUserListForm* list = main.results().userListFormIfAny()) {
            try {
                // Called while the dialog is up, this must throw; the message is kept and compared
                // after the run.
                main.setup().SaveColumnsSettings(ColumnsList::UserList, list->UserListView.View());
            } catch (const Error& e) {
                refused = e.what();
            }
        }
        form->ColumnsBox.setChecked(2, false);
        form->ColumnsBox.onClickCheck(form->ColumnsBox, 2);
        form->OKBtn.click();
    });
    main.setup().ColumnsSetupClick(ColumnsList::UserList);
    EXPECT_TRUE(madeFirst);
    EXPECT_EQ(refused, "(Internal) Don't call this in interactive mode!");
    ASSERT_NE(main.results().userListFormIfAny(), nullptr);
    EXPECT_EQ(main.results().userListFormIfAny()->UserListView.View().ColumnWidth(2), 0) << "the live list takes the edit";
}

}  // namespace
}  // namespace kv::test

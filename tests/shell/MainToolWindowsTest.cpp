// The tool windows (search, user list, compare, print preview) as the main
// window's settings and keys reach them.
#include <windows.h>
#include <commctrl.h>

#include "search/reports/PreviewFormWin32.h"
#include "shell/settings/SettingsStore.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestInput.h"
#include "ui/Application.h"

namespace kv::test {
namespace {

// Reads the face name back from the handle; a null handle, or a GetObjectA call that does not fill
// a whole LOGFONTA, gives "(no font)", so a freed font fails the comparison instead of matching.
std::string FaceOf(HFONT font) {
    LOGFONTA lf{};
    if (!font || GetObjectA(font, sizeof lf, &lf) != sizeof lf)
        return "(no font)";
    return lf.lfFaceName;
}

// The hint the program shows over a control whose own hint is `hint`.
std::string ShownHint(ui::Control& control, std::string hint) {
    // canShow starts true and info names the control, so the application's onShowHint handler
    // decides per control; it may rewrite hint, e.g. "Generate Report" into "Generate Report
    // (Ctrl+R)", or clear canShow, which yields "(none)".
    bool canShow = true;
    ui::HintInfo info;
    info.hintControl = &control;
    ui::Application& app = ui::Application::instance();
    app.onShowHint(app, hint, canShow, info);
    return canShow ? hint : "(none)";
}

class ToolWindowsTest : public ShellTest {
protected:
    // "one.ctf" open, its disk in the user list.
    TUserListForm& openWithUserList() {
        // One catalog comes from the command line and one idle pass runs before the forest is
        // checked; selecting its first child makes AddToUserList from the tree popup list that
        // disk and create the form.
        commandLine = {catalogFile("one.ctf")};
        MainForm& m = makeMain();
        m.RunIdleOnce();
        EXPECT_EQ(m.forest().roots().size(), 1u);
        Node& catalog = *m.forest().roots()[0];
        m.browse().tree().select(catalog.children()[0].get());
        m.RunCommand(CommandId::AddToUserList, CommandSource::TreePopup);
        TUserListForm* form = m.results().userListFormIfAny();
        EXPECT_NE(form, nullptr);
        return *form;
    }
};

TEST_F(ToolWindowsTest, ButtonSizeStyleAndListFontReachTheUserListAndNoListKeepsAFreedFont) {
    TUserListForm& form = openWithUserList();
    ui::SpeedButton* report = form.Buttons.Button(FoundAction::Report);
    ASSERT_NE(report, nullptr);
    ui::TExtListView& view = form.UserListView.View();
    EXPECT_TRUE(view.showHint) << "descriptions show as tips over its rows when the setting says so";

    // Writes button size, the old-button flag and custom font slot 1 into the settings, then
    // pushes them through ApplySettings to the main window, which must carry them on to the tool
    // windows.
    auto apply = [&](int buttonSize, bool oldButtons, const std::string& face) {
        settings.Update([&](Settings& s) {
            s.buttonSize = static_cast<std::uint8_t>(buttonSize);
            s.oldButtons = oldButtons;
            s.fonts[1].custom = true;
            s.fonts[1].font = {-17, 0, face};
        });
        ApplySettings(settings.Get(), *main);
    };
    // Size 5 with old buttons gives a 31 by 31 unflat button; size 0 with new buttons gives a
    // 21-wide flat one. Font slot 1 shows in the main list, the user list and the search form's
    // found list.
    apply(5, true, "Courier New");
    const RECT r = report->bounds();
    EXPECT_EQ(r.right - r.left, 31);
    EXPECT_EQ(r.bottom - r.top, 31);
    EXPECT_FALSE(report->flat()) << "old style buttons";
    EXPECT_EQ(FaceOf(view.font()), "Courier New");
    // The user list holds the very handle the main list uses, not a copy with the same face.
    EXPECT_EQ(view.font(), main->list.font());
    EXPECT_EQ(FaceOf(main->results().searchForm().FoundList.View().font()), "Courier New");

    apply(0, false, "Arial");
    const RECT small = report->bounds();
    EXPECT_EQ(small.right - small.left, 21);
    EXPECT_TRUE(report->flat());
    // The font the list had before is gone now: the list must not hold it.
    EXPECT_EQ(FaceOf(view.font()), "Arial");
    // WM_GETFONT asks the control window itself, so this checks the font it draws with, not just
    // the wrapper's field.
    EXPECT_EQ(FaceOf(reinterpret_cast<HFONT>(SendMessageA(view.hwnd(), WM_GETFONT, 0, 0))), "Arial");
}

TEST_F(ToolWindowsTest, TheToolWindowsButtonHintsNameTheirShortcuts) {
    TUserListForm& form = openWithUserList();
    // Each row pairs a button, its own hint and the text expected over it; Locate has no shortcut,
    // so its hint comes back unchanged.
    const struct {
        ui::Control* button;
        const char* hint;
        const char* shown;
    } userList[] = {
        {form.Buttons.Button(FoundAction::Report), "Generate Report", "Generate Report (Ctrl+R)"},
        {form.Buttons.Button(FoundAction::Properties), "Item Properties", "Item Properties (Ctrl+P, Alt-Enter, F4)"},
        {form.Buttons.Button(FoundAction::Remove), "Remove from List", "Remove from List (Del)"},
        {form.Buttons.Button(FoundAction::Locate), "Locate in Catalog", "Locate in Catalog"},
    };
    for (const auto& c : userList) {
        ASSERT_NE(c.button, nullptr) << c.hint;
        EXPECT_EQ(ShownHint(*c.button, c.hint), c.shown);
    }

    // A preview form built on its own; its button hints pass through the same application handler.
    TPreviewForm preview(false);
    const struct {
        ui::Control* button;
        const char* hint;
        const char* shown;
    } previewButtons[] = {
        {&preview.BtnFirstPage, "Go to First Page", "Go to First Page (Ctrl-PgUp)"},
        {&preview.BtnPrevPage, "Previous Page", "Previous Page (PgUp)"},
        {&preview.BtnNextPage, "Next Page", "Next Page (PgDn)"},
        {&preview.BtnLastPage, "Go to Last Page", "Go to Last Page (Ctrl-PgDn)"},
        {&preview.BtnPrint, "Print Report", "Print Report (Ctrl-P)"},
        {&preview.BtnClose, "Close Preview", "Close Preview (Esc)"},
        {&preview.BtnZoom100, "Zoom to 100%", "Zoom to 100%"},
    };
    for (const auto& c : previewButtons)
        EXPECT_EQ(ShownHint(*c.button, c.hint), c.shown);

    // With shortcutsInHints off, both tool windows' hints come back exactly as given.
    settings.Update([](Settings& s) { s.shortcutsInHints = false; });
    EXPECT_EQ(ShownHint(preview.BtnPrint, "Print Report"), "Print Report");
    EXPECT_EQ(ShownHint(*form.Buttons.Button(FoundAction::Report), "Generate Report"), "Generate Report");
}

TEST_F(ToolWindowsTest, CtrlLettersOnTheUserListRunItsEnabledButtons) {
    TUserListForm& form = openWithUserList();
    ui::TExtListView& view = form.UserListView.View();
    form.UserListView.Focus(0);
    // Reports need a printer: without one the program says so, with one the generator opens.
    int generators = 0;
    // A Ctrl+R with a printer opens the report generator; this timer action closes it once visible
    // and counts it, so the key never leaves a window behind.
    uitest::TimerAction closeGenerator(50, [&] {
        if (HWND gen = FindWindowA("KvReportGenForm", nullptr); gen && IsWindowVisible(gen)) {
            ++generators;
            PostMessageA(gen, WM_CLOSE, 0, 0);
        }
    });
    // Counts either outcome, a prompt about the printer or an opened generator; the Ok answers
    // cover up to three prompts.
    auto reportsAsked = [&] { return generators + static_cast<int>(prompt.asked.size()); };
    prompt.answers = {ui::PromptAnswer::Ok, ui::PromptAnswer::Ok, ui::PromptAnswer::Ok};
    WORD key = 'R';
    // onKeyDown sets the key to 0 when the list handles it; keys it does not own, such as Ctrl+L
    // or Ctrl+Shift+R, come back unchanged.
    view.onKeyDown(view, key, ui::kCtrl);
    EXPECT_EQ(key, 0) << "Ctrl+R is the user list's";
    EXPECT_EQ(reportsAsked(), 1);

    // Ctrl+L is no key of the user list; Ctrl+R with Shift is none either.
    key = 'L';
    view.onKeyDown(view, key, ui::kCtrl);
    EXPECT_EQ(key, 'L');
    key = 'R';
    view.onKeyDown(view, key, ui::kCtrl | ui::kShift);
    EXPECT_EQ(key, 'R');
    EXPECT_EQ(reportsAsked(), 1);

    // An empty list has nothing to report: the disabled button's key does nothing.
    prompt.answers = {ui::PromptAnswer::Yes};
    form.RunUserListAction(FoundAction::Clear);
    const int before = reportsAsked();
    key = 'R';
    view.onKeyDown(view, key, ui::kCtrl);
    EXPECT_EQ(reportsAsked(), before);
}

}  // namespace
}  // namespace kv::test

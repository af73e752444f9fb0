// The main window's menu commands run as the menu runs them: WM_COMMAND with
// the item's identifier, answers from scripted prompts and a timer in the
// modal loop of the text input window.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <commctrl.h>

#include "base/Worker.h"
#include "catalog/model/CatalogModified.h"
#include "catalog/model/ItemRecords.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestInput.h"
#include "ui/Application.h"

namespace kv::test {
namespace {

using ui::PromptAnswer;

// Helpers for driving the real main window; prompts answer from the fixture's scripted list.
class MainMenuTest : public ShellTest {
protected:
    // SendMessage runs the command to completion, so any modal window it opens runs its loop
    // inside this call. Timer actions that answer it must therefore exist before the call.
    void command(MainForm& main, const ui::MenuItem& item) {
        SendMessageA(main.hwnd(), WM_COMMAND, MAKEWPARAM(item.Command(), 0), 0);
    }
    // The first top-level menu, which the recent-file entries are looked up in.
    ui::MenuItem& fileMenu(MainForm& main) { return main.mainMenu.Items().Items(0); }
    // Null when no item has that name, which the tests assert before they dereference it.
    ui::MenuItem* named(MainForm& main, const std::string& name) { return main.mainMenu.Items().Find(name); }
    // "work.ctf" opened from the command line, its node selected; null when it did not open.
    Node* openWork() {
        // Must be set before makeMain; RunIdleOnce then lets the form open the file named on the
        // command line.
        commandLine = {catalogFile("work.ctf")};
        MainForm& m = makeMain();
        m.RunIdleOnce();
        // Null when the catalog did not open, so callers can ASSERT instead of crashing.
        if (m.forest().roots().size() != 1)
            return nullptr;
        Node* catalog = m.forest().roots()[0].get();
        m.browse().tree().select(catalog);
        return catalog;
    }
    // The first File menu item tagged as a recent-file entry that is not the "-" separator; null
    // when the list is empty.
    ui::MenuItem* recentEntry(MainForm& main) {
        ui::MenuItem& file = fileMenu(main);
        for (int i = 0; i < file.Count(); ++i)
            if (file.Items(i).Tag == ui::TMRUFileList::kItemTag && file.Items(i).Caption() != "-")
                return &file.Items(i);
        return nullptr;
    }
};

TEST_F(MainMenuTest, NewCatalogIsNamedThroughTheTextInputWindow) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    ASSERT_NE(named(main, "MenuSaveAs"), nullptr);
    // Every catalog command starts disabled when no catalog is open.
    EXPECT_FALSE(named(main, "MenuSaveAs")->Enabled());  // nothing open

    // Fires after 150 ms inside the text input window's modal loop, fills the focused edit and
    // posts Enter to accept.
    kv::uitest::TimerAction type(150, [] {
        HWND edit = GetFocus();
        SetWindowTextA(edit, "Backup CDs");
        kv::uitest::postKey(edit, VK_RETURN);
    });
    command(main, *named(main, "MenuNewCat"));
    EXPECT_TRUE(type.ran());
    // Accepting the name creates one catalog root with that text and enables the catalog commands.
    ASSERT_EQ(main.forest().roots().size(), 1u);
    EXPECT_EQ(main.forest().roots()[0]->text(), "Backup CDs");
    EXPECT_TRUE(named(main, "MenuSaveAs")->Enabled());
    EXPECT_TRUE(named(main, "MenuClose")->Enabled());

    // Escape cancels the second window, so no catalog is added.
    kv::uitest::TimerAction cancel(150, [] { kv::uitest::postKey(GetFocus(), VK_ESCAPE); });
    command(main, *named(main, "MenuNewCat"));
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(main.forest().roots().size(), 1u);
}

TEST_F(MainMenuTest, CloseAsksOnlyForChangesAndTheRecentListReopens) {
    const std::string path = catalogFile("work.ctf");
    commandLine = {path};
    {
        MainForm& main = makeMain();
        main.RunIdleOnce();
        ASSERT_EQ(main.forest().roots().size(), 1u);
        // As an open through the Open dialog lists it.
        main.recentFiles().AddFile(0, path);
        ui::MenuItem* recent = recentEntry(main);
        ASSERT_NE(recent, nullptr);
        // Recent entries carry a numbered accelerator prefix, the first being "&1 ".
        EXPECT_EQ(recent->Caption().rfind("&1 ", 0), 0u);

        // Unchanged: closed without a question.
        main.tree.select(main.forest().roots()[0].get());
        command(main, *named(main, "MenuClose"));
        EXPECT_TRUE(main.forest().roots().empty());
        EXPECT_TRUE(prompt.asked.empty());

        // Clicking the recent entry opens the same file again as a new root.
        command(main, *recentEntry(main));
        ASSERT_EQ(main.forest().roots().size(), 1u);
        Node& reopened = *main.forest().roots()[0];

        // Changed: the save question; No closes without saving.
        SetCatalogModified(reopened, true);
        main.tree.select(&reopened);
        // One scripted No: a changed catalog asks exactly one Confirm question and closes without
        // saving.
        prompt.answers = {PromptAnswer::No};
        command(main, *named(main, "MenuClose"));
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].caption, "Confirm");
        EXPECT_TRUE(main.forest().roots().empty());
        // Destroying the window inside this scope is what writes the recent list to the store
        // checked below.
        this->main.reset();
    }
    // The list went to the registry when the window went.
    EXPECT_EQ(store.ReadString("MRUList", "F0"), path);
}

TEST_F(MainMenuTest, StatusPanelsFollowTheSelectedCatalog) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    // Four panels; the first shows the catalog state, "Empty" while nothing is open.
    ASSERT_EQ(main.statusBar.panelCount(), 4);
    EXPECT_EQ(main.statusBar.panelText(0), "Empty");
    EXPECT_FALSE(named(main, "MenuSave")->Enabled());

    Node& cat = main.forest().addRoot("Cat");
    (void)cat.setRecord(std::make_unique<TCatalogRec>());
    main.tree.select(&cat);
    // The panels refresh only through UpdateCommands, not through the selection change alone.
    main.UpdateCommands(CommandGroup::All);
    EXPECT_EQ(main.statusBar.panelText(0), "Loaded");
    EXPECT_EQ(main.statusBar.panelText(1), "Cat (no filename), total disks: 0");

    SetCatalogModified(cat, true);
    // A Catalog-group update is enough to move the state panel and the Save item.
    main.UpdateCommands(CommandGroup::Catalog);
    EXPECT_EQ(main.statusBar.panelText(0), "Modified");
    EXPECT_TRUE(named(main, "MenuSave")->Enabled());

    // A narrow window leaves no negative panel.
    main.setBounds(0, 0, 120, 200);
    EXPECT_GE(main.statusBar.panelWidth(1), 0);
    EXPECT_GE(main.statusBar.panelWidth(2), 0);
}

TEST_F(MainMenuTest, TreePopupOffersWhatTheSelectedNodeTakes) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    Node& cat = main.forest().addRoot("Cat");
    (void)cat.setRecord(std::make_unique<TCatalogRec>());
    main.tree.select(&cat);
    ASSERT_NE(main.tree.popupMenu, nullptr);
    ui::PopupMenu& popup = *main.tree.popupMenu;
    ASSERT_TRUE(popup.OnPopup);
    // The handler that runs as the popup opens is called directly here; it sets visibility for the
    // selected catalog node.
    popup.OnPopup(popup);
    std::vector<std::string> shown;
    for (int i = 0; i < popup.Items().Count(); ++i)
        if (popup.Items().Items(i).Visible()) shown.push_back(popup.Items().Items(i).Name);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "TreeMenuCloseCat"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "TreeMenuDeleteDisk"), shown.end());

    // Its Close Catalog closes the node it was opened on.
    ui::MenuItem* close = popup.Items().Find("TreeMenuCloseCat");
    ASSERT_NE(close, nullptr);
    // Clicking the entry acts on the catalog the popup was built for, leaving no roots.
    close->Click();
    EXPECT_TRUE(main.forest().roots().empty());
}

TEST_F(MainMenuTest, OpenIsRefusedWhileASearchWorkerRuns) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    WorkerThread search;
    std::atomic<bool> release{false};
    // The worker spins until release, so search.running() stays true for the whole command;
    // release and join come after the command returns.
    search.start([&](WorkerThread&) {
        while (!release) std::this_thread::yield();
    });
    main.results().searchActive = [&] { return search.running(); };
    command(main, *named(main, "MenuOpen"));
    release = true;
    search.join();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Can't Open Catalog");
    // The refusal is shown as information, and no Open dialog appears, since nothing else is
    // asked.
    EXPECT_EQ(prompt.asked[0].icon, ui::PromptIcon::Information);
}

// Fills in the name of the next common file dialog of this thread and presses OK.
class FileDialogAnswerer {
public:
    // Registers this instance for the static callback, then starts a thread timer every 50 ms. A
    // windowless timer fires from whichever message loop runs, including the file dialog's own
    // modal loop.
    explicit FileDialogAnswerer(std::string path) : path_(std::move(path)) {
        current() = this;
        id_ = SetTimer(nullptr, 0, 50, &FileDialogAnswerer::tick);
    }
    // Stops a timer that never found a dialog and clears the pointer, so a late tick does nothing.
    ~FileDialogAnswerer() {
        if (id_) KillTimer(nullptr, id_);
        current() = nullptr;
    }
    // Copying is deleted because current() holds this object's address.
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;
    // A non-empty title is the sign that a dialog was found and answered.
    bool answered() const { return !title.empty(); }
    std::string title;

private:
    // A single static slot, because a windowless timer callback receives no pointer to its owner.
    static FileDialogAnswerer*& current() {
        static FileDialogAnswerer* answerer = nullptr;
        return answerer;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        FileDialogAnswerer* self = current();
        // Nothing happens until the helper finds a dialog window; the timer keeps ticking until
        // then.
        HWND dialog = self ? kv::uitest::findMessageBox() : nullptr;
        if (!dialog) return;
        // The timer stops before answering, so the dialog is answered only once.
        KillTimer(nullptr, self->id_);
        self->id_ = 0;
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        // The "(untitled)" fallback keeps answered() true even for a dialog with no caption.
        self->title = text[0] ? text : "(untitled)";
        // The explorer-style dialog's name box, or the older edit field.
        HWND name = GetDlgItem(dialog, 1148);
        if (!name) name = GetDlgItem(dialog, 1152);
        SetWindowTextA(name, self->path_.c_str());
        // Posted, not sent, so the dialog handles the OK in its own loop after this callback
        // returns.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    std::string path_;
    UINT_PTR id_ = 0;
};

TEST_F(MainMenuTest, SaveAsWritesTheCatalogUnderTheNameTheDialogGets) {
    Node* opened = openWork();
    ASSERT_NE(opened, nullptr);
    MainForm& main = *this->main;
    Node& catalog = *opened;
    main.UpdateCommands(CommandGroup::All);
    const std::string copy = scratch.file("copy.ctf");

    FileDialogAnswerer answer(copy);
    command(main, *named(main, "MenuSaveAs"));
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(prompt.asked.empty());
    const std::vector<std::uint8_t> written = ReadFileBytes(copy);
    EXPECT_FALSE(written.empty());
    // The unchanged catalog written under the new name must match the original file byte for byte.
    EXPECT_EQ(written, ReadFileBytes(scratch.file("work.ctf")));
    // The catalog now points at the new file, and no prompt was raised along the way.
    EXPECT_EQ(RecordAs<TCatalogRec>(catalog.record())->fileName, copy);
    EXPECT_EQ(main.statusBar.panelText(0), "Loaded");
}

TEST_F(MainMenuTest, RenameEditsTheCatalogOrTheDiskRowAndWaitsForTheSearch) {
    Node* opened = openWork();
    ASSERT_NE(opened, nullptr);
    MainForm& main = *this->main;
    Node& catalog = *opened;

    // The tree active on a catalog: the catalog's label.
    main.tree.setFocus();
    main.UpdateCommands(CommandGroup::All);
    // With the tree focused on a catalog, the caption names the catalog.
    EXPECT_EQ(named(main, "MenuRenameItem")->Caption(), "&Rename Catalog");
    command(main, *named(main, "MenuRenameItem"));
    HWND edit = TreeView_GetEditControl(main.tree.hwnd());
    ASSERT_NE(edit, nullptr);
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_EQ(std::string(text), catalog.text());
    // TRUE cancels the label edit, leaving the catalog's name unchanged.
    TreeView_EndEditLabelNow(main.tree.hwnd(), TRUE);

    // F2 in the disk list: the focused disk row.
    main.list.setFocus();
    main.browse().list().focusRow(0, false);
    // F2 in the list starts a label edit on the focused disk row.
    SendMessageA(main.list.hwnd(), WM_KEYDOWN, VK_F2, 0);
    EXPECT_NE(ListView_GetEditControl(main.list.hwnd()), nullptr);
    main.tree.setFocus();
    // Moving focus to the tree ends the list's label edit.
    EXPECT_EQ(ListView_GetEditControl(main.list.hwnd()), nullptr);

    // The search reads the names: refused, nothing edited.
    WorkerThread search;
    std::atomic<bool> release{false};
    search.start([&](WorkerThread&) {
        while (!release) std::this_thread::yield();
    });
    main.results().searchActive = [&] { return search.running(); };
    command(main, *named(main, "MenuRenameItem"));
    // Sampled while the worker still runs, so this proves no edit started during the search.
    const bool editing = TreeView_GetEditControl(main.tree.hwnd()) != nullptr;
    release = true;
    search.join();
    EXPECT_FALSE(editing);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Can't Update Data");
}

// Catalog Info edits the catalog's description, which a search reads: the
// refusal comes before the window opens, not after its OK.
TEST_F(MainMenuTest, CatalogInfoIsRefusedBeforeItsWindowOpensDuringASearch) {
    ASSERT_NE(openWork(), nullptr);
    MainForm& main = *this->main;
    WorkerThread search;
    std::atomic<bool> release{false};
    search.start([&](WorkerThread&) {
        while (!release) std::this_thread::yield();
    });
    main.results().searchActive = [&] { return search.running(); };
    bool opened = false;
    // Closes the properties window if it ever becomes visible and records that it did; the test
    // expects it never to open.
    kv::uitest::TimerAction close(150, [&] {
        if (HWND form = FindWindowA("KvPropertiesForm", nullptr); form && IsWindowVisible(form)) {
            opened = true;
            PostMessageA(form, WM_CLOSE, 0, 0);
        }
    });
    command(main, *named(main, "MenuCatalogInfo"));
    release = true;
    search.join();
    EXPECT_FALSE(opened);
    // The refusal prompt must come first, before any window.
    ASSERT_FALSE(prompt.asked.empty());
    EXPECT_EQ(prompt.asked[0].caption, "Can't Update Data");
}

TEST_F(MainMenuTest, DuplicatesPicksTheSearchModeAndHelpIndexOpensTopicOne) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    Node& cat = main.forest().addRoot("Cat");
    (void)cat.setRecord(std::make_unique<TCatalogRec>());
    main.browse().tree().select(&cat);
    main.UpdateCommands(CommandGroup::All);

    command(main, *named(main, "MenuDuplicates"));
    ASSERT_TRUE(main.results().searchFormExists());
    // Duplicates opens the search form in duplicate mode, and Search then switches the same form
    // back to normal mode.
    EXPECT_TRUE(main.results().searchForm().DuplicateModeRadio.checked());
    EXPECT_FALSE(main.results().searchForm().NormalModeRadio.checked());
    command(main, *named(main, "MenuSearch"));
    EXPECT_TRUE(main.results().searchForm().NormalModeRadio.checked());
    EXPECT_FALSE(main.results().searchForm().DuplicateModeRadio.checked());

    ui::Application& app = ui::Application::instance();
    std::vector<std::pair<UINT, ULONG_PTR>> help;
    // Captures help calls instead of showing help; it is reset right after, so later tests get the
    // normal handler.
    app.helpHandler = [&](HWND, const std::string&, UINT cmd, ULONG_PTR data) {
        help.emplace_back(cmd, data);
        return true;
    };
    command(main, *named(main, "MenuHelpIndex"));
    app.helpHandler = nullptr;
    // Help Index makes exactly one call, a context request with topic 1.
    EXPECT_EQ(help, (std::vector<std::pair<UINT, ULONG_PTR>>{{HELP_CONTEXT, 1}}));
}

TEST_F(MainMenuTest, ContextMenuKeysOpenThePopupAtTheFocusedRow) {
    ASSERT_NE(openWork(), nullptr);
    MainForm& main = *this->main;
    main.list.setFocus();
    main.browse().list().focusRow(0, false);
    RECT row{};
    // LVM_GETITEMRECT reads the wanted portion from rect.left, here the label.
    row.left = LVIR_LABEL;
    SendMessageA(main.list.hwnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The popup is expected 8 pixels into the label at the row's vertical middle, in screen
    // coordinates.
    POINT at{row.left + 8, (row.top + row.bottom) / 2};
    ClientToScreen(main.list.hwnd(), &at);

    for (WORD key : {WORD(VK_APPS), WORD(VK_F10)}) {
        SCOPED_TRACE(key);
        RECT menu{};
        bool shown = false;
        // Fires inside the popup's modal loop, reads the rect of the popup menu window and ends
        // the menu, so the key message returns.
        kv::uitest::TimerAction close(300, [&] {
            if (HWND popup = FindWindowA("#32768", nullptr)) {
                shown = GetWindowRect(popup, &menu) != FALSE;
            }
            EndMenu();
        });
        if (key == VK_F10) {
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            // Shift is marked as down in the thread's key state, so the handler reads this F10 as
            // Shift+F10; the state is cleared again afterwards.
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
            SendMessageA(main.list.hwnd(), WM_SYSKEYDOWN, VK_F10, 0);
            keys[VK_SHIFT] = 0;
            SetKeyboardState(keys);
        } else {
            SendMessageA(main.list.hwnd(), WM_KEYDOWN, VK_APPS, 0);
            SendMessageA(main.list.hwnd(), WM_KEYUP, VK_APPS, 0);
        }
        EXPECT_TRUE(close.ran());
        ASSERT_TRUE(shown);
        // Both keys must place the menu's top-left corner at the same point.
        EXPECT_EQ(menu.left, at.x);
        EXPECT_EQ(menu.top, at.y);
    }
}

TEST_F(MainMenuTest, ARightClickOnATreeNodeOpensTheTreePopup) {
    Node* catalog = openWork();
    ASSERT_NE(catalog, nullptr);
    MainForm& main = *this->main;
    HWND tree = main.tree.hwnd();
    const RECT item = main.tree.itemRect(catalog);
    ASSERT_FALSE(IsRectEmpty(&item));
    // Client coordinates of the node's centre, as mouse messages carry them.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    bool shown = false;
    kv::uitest::TimerAction close(300, [&] {
        shown = FindWindowA("#32768", nullptr) != nullptr;
        EndMenu();
    });
    // The control follows the button itself until it is released.
    PostMessageA(tree, WM_RBUTTONUP, 0, at);
    SendMessageA(tree, WM_RBUTTONDOWN, MK_RBUTTON, at);
    // Pumps messages for at most about one second, 50 rounds of 20 ms, until the timer has run.
    for (int i = 0; i < 50 && !close.ran(); ++i) {
        ui::Application::instance().processMessages();
        Sleep(20);
    }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace kv::test

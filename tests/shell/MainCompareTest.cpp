// Compare to Media from the main window over a folder standing for the
// medium: the question, the compare window's categories, rows added to the
// user list from it, and the user list emptied when the catalog closes.
#include <windows.h>
#include <commctrl.h>

#include <fstream>

#include "catalog/file/CatalogLoad.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestInput.h"

namespace kv::test {
namespace {

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST_F(ShellTest, CompareToMediaShowsTheDifferencesAndFeedsTheUserList) {
    const std::string medium = scratch.file("medium");
    CreateDirectoryA(medium.c_str(), nullptr);
    CreateDirectoryA((medium + "\\A").c_str(), nullptr);
    Put(medium + "\\A\\a1.txt", "grown since");
    Put(medium + "\\brand-new.txt", "new");
    locateMedium = [](const ItemHead*) { return std::optional<char>('T'); };
    mediumRoot = [medium](char) { return medium; };
    commandLine = {catalogFile("one.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    Node& catalog = *main.forest().roots()[0];
    Node& disk = *catalog.children()[0];
    main.browse().tree().select(&disk);
    main.UpdateCommands(kUpdateAllCommands);
    ASSERT_TRUE(main.commandStates()[CommandId::Compare].enabled);

    // Cancel asks and does nothing more.
    prompt.answers = {ui::PromptAnswer::Cancel};
    main.RunCommand(CommandId::Compare, CommandSource::TreePopup);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Compare to media");
    EXPECT_NE(prompt.asked[0].text.find("\"" + disk.text() + "\" in catalog to original media, please confirm."),
              std::string::npos);

    // The user list is open beside the compare window.
    main.RunCommand(CommandId::UserList, CommandSource::MainMenu);
    TUserListForm* list = main.results().userListFormIfAny();
    ASSERT_NE(list, nullptr);
    bool shown = false;
    main.results().compareShown = [&](TCompareForm& form) {
        shown = true;
        const CompareResults& r = form.Results();
        ASSERT_EQ(r.Count(kCategoryNew), 1u);
        EXPECT_EQ(r.NewEntries[0].Name, "brand-new.txt");
        EXPECT_EQ(r.Count(kCategoryChanged), 1u);
        EXPECT_GE(r.Count(kCategoryDeleted), 2u);
        EXPECT_EQ(form.ItemsCombo.itemIndex(), 0);
        // Nothing acts on files without records.
        for (bool on : form.CompareButtonStates().enabled)
            EXPECT_FALSE(on);
        // Ctrl+PageUp from the first category wraps to Deleted.
        WORD key = VK_PRIOR;
        form.CompareListView.onKeyDown(form.CompareListView, key, ui::kCtrl);
        EXPECT_EQ(form.CurrentCategory(), kCategoryDeleted);
        EXPECT_EQ(form.TabSet.tabIndex(), kCategoryDeleted);
        // Two deleted rows dragged onto the user list, which the modal compare
        // window disabled, go there.
        const HWND rows = form.CompareListView.hwnd();
        SetFocus(rows);
        for (int row : {0, 1})
            ListView_SetItemState(rows, row, LVIS_SELECTED, LVIS_SELECTED);
        form.UpdateCompareStatus();
        ASSERT_TRUE(form.CompareButtonStates()[FoundAction::AddList]);
        RECT first{};
        ListView_GetItemRect(rows, 0, &first, LVIR_LABEL);
        RECT box{};
        GetWindowRect(form.hwnd(), &box);
        SetWindowPos(list->hwnd(), HWND_TOP, box.right + 10, box.top, 400, 300, SWP_NOACTIVATE);
        EnableWindow(list->hwnd(), FALSE);
        uitest::sendDragOnto(rows, POINT{first.left + 5, (first.top + first.bottom) / 2},
                             list->UserListView.View().hwnd());
        EnableWindow(list->hwnd(), TRUE);
        // Ctrl+T goes to the focused row's item in the main window and closes the window.
        ListView_SetItemState(rows, 0, LVIS_FOCUSED, LVIS_FOCUSED);
        ASSERT_TRUE(form.CompareButtonStates()[FoundAction::Locate]);
        key = 'T';
        form.CompareListView.onKeyDown(form.CompareListView, key, ui::kCtrl);
        EXPECT_EQ(key, 0);
        EXPECT_FALSE(IsWindowVisible(form.hwnd()));
    };
    prompt.answers = {ui::PromptAnswer::Ok};
    main.RunCommand(CommandId::Compare, CommandSource::TreePopup);
    ASSERT_TRUE(shown);
    EXPECT_EQ(list->List().Count(), 2u);

    main.browse().tree().select(&catalog);
    prompt.answers = {ui::PromptAnswer::No, ui::PromptAnswer::No};
    main.RunCommand(CommandId::Close, CommandSource::MainMenu);
    ASSERT_TRUE(main.forest().roots().empty());
    EXPECT_EQ(list->List().Count(), 0u);
    EXPECT_EQ(SendMessageA(list->UserListView.View().hwnd(), LVM_GETITEMCOUNT, 0, 0), 0);
}

// Compare to Media of folder "A2" on the catalog's first disk, from the tree's
// popup, answered OK: whether the compare window showed.
bool CompareFolderA2(MainForm& main, ui::ScriptedPrompt& prompt) {
    Node& disk = *main.forest().roots()[0]->children()[0];
    LoadSubfolders(&disk);
    Node* folder = nullptr;
    for (const auto& child : disk.children())
        if (child->text() == "A2")
            folder = child.get();
    EXPECT_NE(folder, nullptr);
    if (!folder)
        return false;
    main.browse().tree().select(folder);
    main.UpdateCommands(kUpdateAllCommands);
    bool shown = false;
    main.results().compareShown = [&](TCompareForm&) { shown = true; };
    prompt.answers = {ui::PromptAnswer::Ok};
    main.RunCommand(CommandId::Compare, CommandSource::TreePopup);
    main.results().compareShown = nullptr;
    return shown;
}

TEST_F(ShellTest, CompareWithNothingChangedSaysSo) {
    const std::string medium = scratch.file("empty-medium");
    CreateDirectoryA(medium.c_str(), nullptr);
    locateMedium = [](const ItemHead*) { return std::optional<char>('T'); };
    mediumRoot = [medium](char) { return medium; };
    commandLine = {catalogFile("one.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    // A folder with no files below it on either side: nothing differs.
    CreateDirectoryA((medium + "\\A2").c_str(), nullptr);
    EXPECT_FALSE(CompareFolderA2(main, prompt));
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].caption, "No changes detected");
    EXPECT_EQ(prompt.asked[1].text,
              "No changes have been detected on the media. Catalog data for folder \"A2\" is up to date.");
}

// A subfolder that cannot be read is not compared: a warning names it, and
// nothing says the catalog is up to date.
TEST_F(ShellTest, AnUnreadableSubfolderIsNamedAndNoChangesAreClaimed) {
    const std::string medium = scratch.file("locked-medium");
    CreateDirectoryA(medium.c_str(), nullptr);
    CreateDirectoryA((medium + "\\A2").c_str(), nullptr);
    CreateDirectoryA((medium + "\\A2\\locked").c_str(), nullptr);
    // Only A2\locked itself: the medium's own folder is named "locked-medium".
    files.listFault = [](const std::string& folder) {
        if (folder.ends_with("\\A2\\locked") || folder.ends_with("\\A2\\locked\\"))
            throw EListFolderError("Access is denied", false);
    };
    locateMedium = [](const ItemHead*) { return std::optional<char>('T'); };
    mediumRoot = [medium](char) { return medium; };
    commandLine = {catalogFile("one.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    EXPECT_FALSE(CompareFolderA2(main, prompt));
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].caption, "Compare incomplete");
    EXPECT_EQ(prompt.asked[1].text, "1 folder could not be read and was not compared:\r\n\r\n" + medium + "\\A2\\locked");
}

// The compare window: its icon, no popup over files found on disk, type-ahead,
// descriptions as tips over records, marks that follow their rows through a
// sort, and a description label that takes two lines when it must.
TEST_F(ShellTest, TheCompareWindowKeepsMarksThroughASortAndOffersNothingOverNewFiles) {
    const std::string medium = scratch.file("medium");
    CreateDirectoryA(medium.c_str(), nullptr);
    Put(medium + "\\brand-new.txt", "new");
    locateMedium = [](const ItemHead*) { return std::optional<char>('T'); };
    mediumRoot = [medium](char) { return medium; };
    commandLine = {catalogFile("one.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    main.browse().tree().select(main.forest().roots()[0]->children()[0].get());
    main.UpdateCommands(kUpdateAllCommands);
    bool shown = false;
    main.results().compareShown = [&](TCompareForm& form) {
        shown = true;
        EXPECT_NE(form.TopIcon.bitmap(), nullptr);
        ASSERT_EQ(form.CurrentCategory(), kCategoryNew);
        EXPECT_EQ(form.CompareListView.popupMenu, nullptr);
        EXPECT_EQ(main.GetListItemRecord(form.CompareListView, 0), nullptr);
        NMLVFINDITEMA find{};
        find.lvfi.flags = LVFI_STRING | LVFI_PARTIAL;
        find.lvfi.psz = "BRAND";
        int found = -2;
        form.CompareListView.OnVMFindItem(form.CompareListView, find, found);
        EXPECT_EQ(found, 0);

        form.ShowCategory(kCategoryDeleted);
        ASSERT_GE(form.Results().Count(kCategoryDeleted), 3u);
        EXPECT_NE(form.CompareListView.popupMenu, nullptr);
        EXPECT_EQ(main.GetListItemRecord(form.CompareListView, 1), form.RecordAt(1));
        EXPECT_NE(form.RecordAt(1), nullptr);
        const HWND rows = form.CompareListView.hwnd();
        ListView_SetItemState(rows, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(rows, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const ItemHead* marked = form.RecordAt(1);
        for (int click = 0; click < 2; ++click) {
            form.CompareListView.OnColumnClick(form.CompareListView, 0);
            const std::vector<int> selected = form.CompareListView.SelectedRows();
            ASSERT_EQ(selected.size(), 1u) << click;
            EXPECT_EQ(form.RecordAt(selected[0]), marked) << click;
            EXPECT_EQ(form.RecordAt(-1), marked) << click;
        }

        auto labelHeight = [&form] {
            RECT r{};
            GetWindowRect(form.DescLabel.hwnd(), &r);
            return r.bottom - r.top;
        };
        SetWindowPos(form.hwnd(), nullptr, 0, 0, 1200, 400, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(labelHeight(), 16);
        SetWindowPos(form.hwnd(), nullptr, 0, 0, 260, 400, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(labelHeight(), 32);
    };
    prompt.answers = {ui::PromptAnswer::Ok};
    main.RunCommand(CommandId::Compare, CommandSource::TreePopup);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(ShellTest, CompareFilesToCatalogChecksAFolderAgainstTheChosenCatalog) {
    const std::string folder = scratch.file("to-check");
    CreateDirectoryA(folder.c_str(), nullptr);
    Put(folder + "\\a1.txt", "a file of that name");
    Put(folder + "\\unknown.bin", "nobody has it");
    commandLine = {catalogFile("one.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    Node& catalog = *main.forest().roots()[0];
    main.browse().tree().select(&catalog);
    const std::uint8_t flagsBefore = catalog.children()[0]->record()->flags;

    bool asked = false;
    main.results().checkFilesShown = [&](TCheckFilesForm& form) {
        asked = true;
        // The selected catalog's disks are chosen; Search waits for a folder.
        EXPECT_EQ(form.Scope().size(), 1u);
        EXPECT_FALSE(form.BtnSearch.enabled());
        form.SourceDir.setText(folder + "\\missing");
        form.BtnSearchClick();
        EXPECT_NE(form.modalResult(), ui::mrOk);
        EXPECT_EQ(prompt.asked.back().caption, "Invalid folder");
        form.SourceDir.setText(folder);
        EXPECT_TRUE(form.BtnSearch.enabled());
        form.BtnSearchClick();
        EXPECT_EQ(form.Folder(), folder + "\\");
        return form.modalResult() == ui::mrOk;
    };
    // The user list is open beside the compare window.
    main.RunCommand(CommandId::UserList, CommandSource::MainMenu);
    TUserListForm* list = main.results().userListFormIfAny();
    ASSERT_NE(list, nullptr);
    bool shown = false;
    main.results().compareShown = [&](TCompareForm& form) {
        shown = true;
        const CompareResults& r = form.Results();
        EXPECT_TRUE(r.CheckMode);
        ASSERT_EQ(r.Count(kCategoryNew), 1u);
        EXPECT_EQ(r.NewEntries[0].Name, "unknown.bin");
        EXPECT_EQ(r.Count(1) + r.Count(2), 1u);
        EXPECT_EQ(form.caption(), "Compare Files To Catalog");
    };
    main.RunCommand(CommandId::CheckCat, CommandSource::MainMenu);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(shown);
    // The dialog's choice of disks is its own: the search scope is as it was.
    EXPECT_EQ(catalog.children()[0]->record()->flags, flagsBefore);
}

}  // namespace
}  // namespace kv::test

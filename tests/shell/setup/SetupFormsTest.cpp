// The settings dialog, the wizard and the columns setup driven as a user
// would, inside their modal loops, over a settings store in memory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/settings/ToolbarLayout.h"
#include "shell/setup/ColumnsFormWin32.h"
#include "shell/setup/OptionsFormWin32.h"
#include "shell/setup/WizardFormWin32.h"
#include "system/settings/MemorySectionStore.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestInput.h"

namespace kv {
namespace {

// The same paths as the session tests, but every system font slot, whatever their count, is set to
// Tahoma.
PlatformDefaults Defaults() {
    PlatformDefaults d;
    d.tempDir = "C:\\TEMP";
    d.programDir = "C:\\Korvalder";
    d.windowsDir = "C:\\WINDOWS";
    for (auto& f : d.systemFonts) f = FontData{-11, 0, "Tahoma"};
    return d;
}

// Unlike the initial record wherever a control can show it.
Settings Custom() {
    // Fields not set below keep the initial record's values.
    Settings s = MakeInitialSettings(Defaults());
    s.buttonSize = 5;
    s.dock = DockSide::Left;
    s.toolbarVisible = false;
    s.toolbarFloating = true;
    s.browseArchives = false;
    s.showUpRow = false;
    s.descTips = false;
    s.statusBar = false;
    s.autoload = true;
    s.tipsAtStart = false;
    s.descAssistSubfolders = true;
    s.tipDelayTenths = 15;
    s.tipHideSeconds = 0;
    s.descAssistDepth = 8;
    s.truncateDesc = true;
    s.truncateLines = 15;
    s.keepCurrentDesc = false;
    s.keepDiskName = false;
    s.ignoreHiddenFiles = false;
    s.ignoreHiddenFolders = false;
    s.autoSave = false;
    s.autoSaveMinutes = 240;
    s.ignoreRecycle = false;
    s.archivesAsFolders = false;
    s.oldButtons = true;
    s.dblClick = DblClick::DescAssist;
    s.tempRemoval = TempRemoval::Leave;
    s.restoreArchiveDirs = true;
    s.ejectAfterScan = false;
    s.archiveDescOnly = true;
    s.archiveQuickScan = true;
    s.allowSerialChange = false;
    s.askSerialChange = false;
    s.formattedSizes = false;
    s.createBak = false;
    s.externalViewer = true;
    s.shortcutsInHints = false;
    s.shortNamesForViewer = true;
    s.disableSmoothTree = false;
    s.autohideTips = true;
    // A reordering of the four sources; the lists test expects priority moves to act on this
    // order.
    s.descOrder = {DescSource::ArchiveComment, DescSource::FilesBbs, DescSource::FileIdDiz, DescSource::DescriptIon};
    s.descEnabled = {true, false, true, false};
    // Archive types at indexes 4 and 13 are switched off; every other type stays as initialised.
    s.archiveEnabled[4] = false;
    s.archiveEnabled[13] = false;
    // Slot 0 holds a custom font with style 3; the other slots keep their initial fonts.
    s.fonts[0] = FontSlot{true, FontData{-13, 3, "Arial"}};
    s.toolbarLayout = {3, 0, 1, 255, 2};
    // The first entry differs only in case from the first name the lists test's file dialog
    // returns, which makes that add count as already listed.
    s.autoloadList = {"C:\\Cat\\a.ctf", "C:\\Cat\\b.ctf"};
    // Two patterns to begin with; the lists test adds a third, so the list holds three.
    s.descPatterns = {"*.NFO", "READ.ME"};
    s.extractFolder = "C:\\Extract";
    s.catalogFolder = "C:\\Catalogs";
    s.externalViewerPath = "C:\\Tools\\view.exe";
    s.externalShellPath = "C:\\Tools\\shell.exe";
    return s;
}

// openFiles records every request. It then returns the oldest queued answer as a one-file list, or
// nullopt when the queue is empty, as a cancelled dialog would. saveFile always answers as
// cancelled.
class FakeFileDialogs : public ui::FileDialogs {
public:
    std::optional<std::vector<std::string>> openFiles(const ui::FileDialogRequest& request) override {
        asked.push_back(request);
        if (answers.empty())
            return std::nullopt;
        std::string a = answers.front();
        // Answers are used up front first, so tests queue them in the order the form asks.
        answers.erase(answers.begin());
        return std::vector<std::string>{a};
    }
    std::optional<std::string> saveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::vector<std::string> answers;
    std::vector<ui::FileDialogRequest> asked;
};

// Flips the box's state and then raises its click, so the form reacts as it would to a user's
// click.
void Toggle(ui::CheckBox& box) {
    box.setChecked(!box.checked());
    box.click();
}

class SetupFormsTest : public ::testing::Test {
protected:
    // Before each test the store and the registry both hold Custom(), so the unmodified store and
    // Reloaded() agree from the start.
    SetupFormsTest() : store(Defaults()) {
        store.Replace(Custom());
        store.Save(registry);
    }
    // Connects the form to the fakes. The apply callback records into `applied`. pickFolder
    // records each request and returns `pickAnswer`, which is nullopt unless a test sets it.
    OptionsServices optionsServices() {
        OptionsServices s(store, registry, [this](const Settings& applied) { this->applied.push_back(applied); });
        s.fileDialogs = &files;
        s.fontDialog = &fonts;
        s.prompt = &prompt;
        s.pickFolder = [this](HWND, const FolderPickRequest& request) -> std::optional<std::string> {
            picked.push_back(request);
            return pickAnswer;
        };
        s.programDir = "C:\\Korvalder";
        s.tempDir = "C:\\TEMP";
        s.toolbarControls = {{1, true, 0}, {2, true, 24}, {3, true, 48}};
        return s;
    }
    // Runs the steps one after the other inside the dialog's modal loop.
    int RunModal(const std::function<int()>& execute, std::vector<std::function<void()>> steps) {
        std::vector<std::unique_ptr<uitest::TimerAction>> timers;
        int delay = 50;
        for (auto& step : steps) {
            timers.push_back(std::make_unique<uitest::TimerAction>(delay, step));
            delay += 50;
        }
        const int result = execute();
        for (const auto& t : timers) EXPECT_TRUE(t->ran());
        return result;
    }
    // A fresh store from the same defaults shows only what has actually been written to the
    // registry, whatever the test's own store holds in memory.
    Settings Reloaded() {
        SettingsStore s(Defaults());
        s.Load(registry);
        return s.Get();
    }

    MemorySectionStore registry;
    SettingsStore store;
    std::vector<Settings> applied;
    FakeFileDialogs files;
    ui::ScriptedFontDialog fonts;
    ui::ScriptedPrompt prompt;
    std::vector<FolderPickRequest> picked;
    std::optional<std::string> pickAnswer;
};

TEST_F(SetupFormsTest, EveryControlShowsItsSettingAndOkWithoutEditsChangesNothing) {
    TOptionsForm form(optionsServices());
    // Prepare fills the controls from the store without entering the modal loop. Collect() equal
    // to the store proves each control shows its own setting.
    form.Prepare(1);
    EXPECT_EQ(form.Collect(), store.Get()) << "a control is bound to the wrong setting";
    const Settings before = store.Get();
    // Apply stays disabled until something is edited; OK is pressed with no edits.
    const int result = RunModal([&] { return form.Execute(3); }, {[&] {
                                    EXPECT_FALSE(form.ApplyBtn.enabled());
                                    form.OKBtn.click();
                                }});
    // OK with nothing to apply ends as mrCancel and never calls the program's callback.
    EXPECT_EQ(result, ui::mrCancel) << "nothing to apply";
    EXPECT_EQ(store.Get(), before);
    EXPECT_FALSE(store.Modified());
    EXPECT_TRUE(applied.empty());
}

// Collect() starts from the draft: a control filled but never read back would
// go unnoticed unless each one holds a value of its own.
TEST_F(SetupFormsTest, EveryControlIsReadBack) {
    TOptionsForm form(optionsServices());
    form.Prepare(1);
    Settings want = store.Get();
    // Each box is paired with the member it shows, so one loop can flip them all and one loop can
    // check them.
    const std::pair<ui::CheckBox*, bool Settings::*> checks[] = {
        {&form.ViewStatusCheck, &Settings::statusBar},
        {&form.ShowPrevCheck, &Settings::showUpRow},
        {&form.FormattedSizesCheck, &Settings::formattedSizes},
        {&form.ArchivesSortCheck, &Settings::archivesAsFolders},
        {&form.TipsCheck, &Settings::tipsAtStart},
        {&form.ShowShortcutsCheck, &Settings::shortcutsInHints},
        {&form.DisableSmoothCheck, &Settings::disableSmoothTree},
        {&form.DescAsTipsCheck, &Settings::descTips},
        {&form.AutohideCheck, &Settings::autohideTips},
        {&form.CreateBakCheck, &Settings::createBak},
        {&form.AutoSaveCheck, &Settings::autoSave},
        {&form.ShortFilenamesCheck, &Settings::shortNamesForViewer},
        {&form.ToolbarVisible, &Settings::toolbarVisible},
        {&form.ToolbarFloating, &Settings::toolbarFloating},
        {&form.OldButtonsCheck, &Settings::oldButtons},
        {&form.DescTruncCheck, &Settings::truncateDesc},
        {&form.DescKeepCurrentCheck, &Settings::keepCurrentDesc},
        {&form.UpdateNameCheck, &Settings::keepDiskName},
        {&form.IgnoreFilesCheck, &Settings::ignoreHiddenFiles},
        {&form.IgnoreFoldersCheck, &Settings::ignoreHiddenFolders},
        {&form.IgnoreRecycleCheck, &Settings::ignoreRecycle},
        {&form.SetSerialCheck, &Settings::allowSerialChange},
        {&form.SerialAskCheck, &Settings::askSerialChange},
        {&form.EjectMediaCheck, &Settings::ejectAfterScan},
        {&form.InsideZipCheck, &Settings::browseArchives},
        {&form.ArchiveDescOnly, &Settings::archiveDescOnly},
        {&form.ArchiveQuickScan, &Settings::archiveQuickScan},
        {&form.RestoreDirCheck, &Settings::restoreArchiveDirs},
        {&form.DescAlwaysCheck, &Settings::descAssistSubfolders},
        {&form.AutoloadCheck, &Settings::autoload},
    };
    // Each box is set to the opposite of its current setting. A box that Collect() does not read
    // leaves the old value and shows up as a mismatch.
    for (auto [box, field] : checks) {
        want.*field = !(want.*field);
        box->setChecked(want.*field);
    }
    for (std::size_t t = 0; t < form.ArchiveTypes.size(); ++t) {
        want.archiveEnabled[t] = !want.archiveEnabled[t];
        form.ArchiveTypes[t].setChecked(want.archiveEnabled[t]);
    }
    // Item data holds the source's index, and rows follow descOrder, so each check is flipped by
    // source and not by row.
    for (int i = 0; i < form.ImportDescList.count(); ++i) {
        const auto source = static_cast<std::size_t>(form.ImportDescList.itemData(i));
        want.descEnabled[source] = !want.descEnabled[source];
        form.ImportDescList.setChecked(i, want.descEnabled[source]);
    }
    // The guard makes sure the new value differs from Custom(), so that reading it back proves
    // something.
    ASSERT_NE(want.dblClick, DblClick::View);
    want.dblClick = DblClick::View;
    // The combo's item index is the enum's integer value.
    form.FileDoubleClickCombo.setItemIndex(static_cast<int>(DblClick::View));
    want.tipDelayTenths = 3;
    form.DescWaitBar.setPosition(3);
    want.tipHideSeconds = 7;
    form.DescHideBar.setPosition(7);
    want.buttonSize = 2;
    form.ButtonSizeBar.setPosition(2);
    want.autoSaveMinutes = 30;
    form.AutoSaveEdit.setValue(30);
    want.truncateLines = 4;
    form.DescTruncEdit.setValue(4);
    want.descAssistDepth = 3;
    form.DescMaxLevels.setValue(3);
    want.catalogFolder = "D:\\Catalogs";
    form.CatalogPathEdit.setText(want.catalogFolder);
    want.externalViewerPath = "D:\\view.exe";
    form.ViewerEdit.setText(want.externalViewerPath);
    want.externalShellPath = "D:\\shell.exe";
    form.ShellEdit.setText(want.externalShellPath);
    want.extractFolder = "D:\\Extract";
    form.ExtractDir.setText(want.extractFolder);
    ASSERT_TRUE(want.externalViewer);
    want.externalViewer = false;
    // The check is inverted: a checked internal-viewer box means the external viewer is off.
    form.InternalViewerCheck.setChecked(true);
    ASSERT_NE(want.dock, DockSide::Right);
    want.dock = DockSide::Right;
    // In this form the fourth toolbar radio stands for docking on the right.
    form.Toolbar4.setChecked(true);
    ASSERT_NE(want.tempRemoval, TempRemoval::Ask);
    want.tempRemoval = TempRemoval::Ask;
    form.AskRemoveTemp.setChecked(true);
    want.descPatterns = {"*.TXT"};
    form.DescList.setItems(want.descPatterns);
    want.autoloadList = {"D:\\c.ctf"};
    form.AutoloadList.setItems(want.autoloadList);

    const Settings got = form.Collect();
    // The per-box comparisons name the box's caption on failure; the final comparison covers every
    // other control.
    for (auto [box, field] : checks)
        EXPECT_EQ(got.*field, want.*field) << box->text();
    EXPECT_EQ(got, want);
}

TEST_F(SetupFormsTest, CancelAfterEditsLeavesTheStoreAndOkKeepsThem) {
    TOptionsForm form(optionsServices());
    const Settings before = store.Get();
    // The same edits are reused for the Cancel run and the OK run. Toggle, click and the explicit
    // onChange drive the handlers, and Apply must be enabled afterwards.
    auto edit = [&] {
        Toggle(form.ViewStatusCheck);
        Toggle(form.InsideZipCheck);
        form.ButtonSizeBar.setPosition(1);
        form.ButtonSizeBar.onChange(form.ButtonSizeBar);
        // Going by the assertions below, the second toolbar radio docks at the bottom and the
        // always-remove radio deletes temporary files.
        form.Toolbar2.click();
        form.AlwaysRemoveTemp.click();
        form.ExtractDir.setText("D:\\Other");
        EXPECT_TRUE(form.ApplyBtn.enabled());
    };
    // Cancel leaves both the store and the registry exactly as they were. The same form is then
    // shown a second time.
    EXPECT_EQ(RunModal([&] { return form.Execute(1); }, {edit, [&] { form.CancelBtn.click(); }}), ui::mrCancel);
    EXPECT_EQ(store.Get(), before);
    EXPECT_EQ(Reloaded(), before);

    EXPECT_EQ(RunModal([&] { return form.Execute(1); }, {edit, [&] { form.OKBtn.click(); }}), ui::mrOk);
    const Settings& s = store.Get();
    EXPECT_EQ(s.statusBar, !before.statusBar);
    EXPECT_EQ(s.browseArchives, !before.browseArchives);
    EXPECT_EQ(s.buttonSize, 1);
    EXPECT_EQ(s.dock, DockSide::Bottom);
    EXPECT_EQ(s.tempRemoval, TempRemoval::Delete);
    EXPECT_EQ(s.extractFolder, "D:\\Other");
    EXPECT_TRUE(store.Modified()) << "written at the next showing or at exit";
    EXPECT_EQ(Reloaded(), before);
    // Preparing the form for its next showing writes the modified store first.
    form.Prepare(1);
    EXPECT_EQ(Reloaded(), s) << "the next showing writes them";
}

// While a toolbar button waits to be placed, Cancel (Esc) only ends the waiting and keeps the
// dialog open. A later Apply writes the new layout at once.
TEST_F(SetupFormsTest, EscWhileAButtonWaitsForItsPlaceOnlyEndsTheWaiting) {
    TOptionsForm form(optionsServices());
    bool stillOpen = false;
    RunModal([&] { return form.Execute(static_cast<int>(OptionsPage::Toolbar)); },
             {[&] {
                  // {3, 0, 1, marker, 2}: the unused button is the last entry.
                  form.ToolbarBox.setItemIndex(4);
                  // With the unused last entry selected, the function button starts insert mode:
                  // the add label shows and the up button hides.
                  form.ToolbarFunction.click();
                  EXPECT_TRUE(form.customizer()->inserting());
                  EXPECT_TRUE(form.ToolbarAddLabel.visible());
                  EXPECT_FALSE(form.ToolbarUp.visible());
                  form.CancelBtn.click();  // what Esc does
              },
              [&] {
                  // Read inside the loop, after the first step's Cancel, to prove that Cancel did
                  // not close the dialog.
                  stillOpen = IsWindowVisible(form.hwnd()) != FALSE;
                  EXPECT_FALSE(form.customizer()->inserting());
                  EXPECT_FALSE(form.ToolbarAddLabel.visible());
                  // Placed at the marker: last among the used buttons.
                  form.ToolbarBox.setItemIndex(4);
                  form.ToolbarFunction.click();
                  // Placing entry 4 (button 2) at position 3 turns {3, 0, 1, marker, 2} into {3,
                  // 0, 1, 2, marker}.
                  form.ToolbarBox.onPlace(form.ToolbarBox, 3);
                  // Apply writes and calls the program's callback. The final Cancel does not undo
                  // what was already applied.
                  form.ApplyBtn.click();
              },
              [&] { form.CancelBtn.click(); }});
    EXPECT_TRUE(stillOpen);
    const std::vector<std::uint8_t> expected{3, 0, 1, 2, kToolbarMarker};
    EXPECT_EQ(store.Get().toolbarLayout, expected);
    EXPECT_EQ(registry.ReadBinary("", "CustomToolbar"), expected) << "Apply writes at once";
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].toolbarLayout, expected);
}

// Choosing a slot changes nothing by itself. The font button is only enabled once the slot uses a
// custom font, and picking a font is what enables Apply.
TEST_F(SetupFormsTest, TheFontPageChangesASlotOnlyThroughItsControls) {
    TOptionsForm form(optionsServices());
    ui::FontDescription chosen;
    chosen.name = std::string(40, 'F');  // longer than the system's font record takes
    chosen.size = 12;
    chosen.italic = true;
    fonts.answers.push_back(chosen);
    RunModal([&] { return form.Execute(static_cast<int>(OptionsPage::Fonts)); },
             {[&] {
                  EXPECT_EQ(form.FontSettingsCombo.itemIndex(), 0);
                  form.FontSettingsCombo.setItemIndex(3);
                  form.FontSettingsCombo.onChange(form.FontSettingsCombo);
                  EXPECT_FALSE(form.ApplyBtn.enabled()) << "choosing a slot is no edit";
                  EXPECT_FALSE(form.FontButton.enabled());
                  form.UseCustomFont.click();
                  EXPECT_TRUE(form.FontButton.enabled());
                  form.FontButton.click();
                  EXPECT_TRUE(form.ApplyBtn.enabled());
                  form.OKBtn.click();
              }});
    const FontSlot& slot = store.Get().fonts[3];
    EXPECT_TRUE(slot.custom);
    // The 40-character face name is stored cut to 31 characters.
    EXPECT_EQ(slot.font.face, std::string(31, 'F'));
    // Going by this assertion, an italic choice is stored as style 2.
    EXPECT_EQ(slot.font.style, 2);
    // A negative height is the Windows way of giving a font's character height.
    EXPECT_LT(slot.font.height, 0);
    ASSERT_EQ(fonts.asked.size(), 1u);
}

TEST_F(SetupFormsTest, ListsAndPickersOfThePages) {
    TOptionsForm form(optionsServices());
    // The queue holds three answers: two for the auto-load adds and one for the viewer browse.
    files.answers = {"c:\\cat\\A.CTF", "C:\\Cat\\c.ctf", "C:\\Tools\\lister"};
    pickAnswer = "E:\\Picked";
    RunModal([&] { return form.Execute(static_cast<int>(OptionsPage::Desc)); },
             {[&] {
                  // "*.txt,*.nfo" becomes one upper-cased pattern with the comma dropped:
                  // "*.TXT*.NFO".
                  form.DescEdit.setText("*.txt,*.nfo");
                  EXPECT_TRUE(form.DescAddButton.enabled());
                  form.DescAddButton.click();
                  EXPECT_EQ(form.DescList.items().back(), "*.TXT*.NFO");
                  EXPECT_EQ(form.DescEdit.text(), "");
                  // Only commas leave nothing to add, so the list keeps Custom()'s two patterns
                  // plus the one just added.
                  form.DescEdit.setText(",,");
                  form.DescAddButton.click();
                  EXPECT_EQ(form.DescList.count(), 3) << "nothing usable is not added";
                  // The new pattern sits last, at index 2. Moving it up puts it at index 1, and
                  // the selection moves with it.
                  form.DescList.setSelected(2, true);
                  form.DescUpButton.click();
                  EXPECT_EQ(form.DescList.items()[1], "*.TXT*.NFO");
                  EXPECT_TRUE(form.DescList.selected(1));
                  // Auto load: a catalog listed already, then a new one.
                  form.BtnAdd.click();
                  EXPECT_EQ(form.AutoloadList.count(), 2);
                  ASSERT_EQ(prompt.asked.size(), 1u);
                  EXPECT_EQ(prompt.asked[0].caption, "Notice");
                  form.BtnAdd.click();
                  EXPECT_EQ(form.AutoloadList.count(), 3);
                  form.AutoloadList.setSelected(0, true);
                  form.BtnRemove.click();
                  EXPECT_EQ(form.AutoloadList.items(), (std::vector<std::string>{"C:\\Cat\\b.ctf", "C:\\Cat\\c.ctf"}));
                  // Import priority: the checks move with their sources.
                  form.ImportDescList.setItemIndex(0);
                  form.HiPriorityBtn.click();
                  form.LoPriorityBtn.click();
                  EXPECT_EQ(form.ImportDescList.itemIndex(), 1);
                  // Pickers
                  form.ViewerBrowse.click();
                  // The fake returns "C:\Tools\lister" with no extension, and the edit shows it
                  // with ".exe" added.
                  EXPECT_EQ(form.ViewerEdit.text(), "C:\\Tools\\lister.exe");
                  // A folder that no longer exists makes the picker open at the temporary folder.
                  // The picked answer then replaces the text.
                  form.ExtractDir.setText("Q:\\Gone\\Nowhere");
                  form.ExtractDirBtn.click();
                  form.OKBtn.click();
              }});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].caption, "Select Temporary Folder");
    EXPECT_EQ(picked[0].folder, "C:\\TEMP") << "a folder that is gone starts at the temporary folder";
    const Settings& s = store.Get();
    EXPECT_EQ(s.descPatterns, (std::vector<std::string>{"*.NFO", "*.TXT*.NFO", "READ.ME"}));
    EXPECT_EQ(s.autoloadList, (std::vector<std::string>{"C:\\Cat\\b.ctf", "C:\\Cat\\c.ctf"}));
    EXPECT_EQ(s.descOrder, (std::array<DescSource, 4>{DescSource::FilesBbs, DescSource::ArchiveComment,
                                                      DescSource::FileIdDiz, DescSource::DescriptIon}));
    EXPECT_EQ(s.descEnabled, Custom().descEnabled);
    EXPECT_EQ(s.externalViewerPath, "C:\\Tools\\lister.exe");
    EXPECT_EQ(s.extractFolder, "E:\\Picked");
    ASSERT_FALSE(files.asked.empty());
    const ui::FileDialogRequest& viewer = files.asked.back();
    EXPECT_EQ(viewer.title, "External ASCII Viewer");
    // The dialog appends the default extension to a typed name as it stands.
    EXPECT_EQ(viewer.defaultExtension, "exe");
}

TEST_F(SetupFormsTest, EnablingFollowsTheControls) {
    TOptionsForm form(optionsServices());
    form.Prepare(1);
    // Custom(): tips off, autoload on, external viewer on, serial change off.
    EXPECT_FALSE(form.AutohideCheck.enabled());
    EXPECT_FALSE(form.DescHideBar.enabled());
    // Custom() has description tips off, so the autohide check and the hide delay bar start
    // disabled and follow the tips check.
    Toggle(form.DescAsTipsCheck);
    EXPECT_TRUE(form.AutohideCheck.enabled());
    EXPECT_TRUE(form.DescHideBar.enabled());
    EXPECT_TRUE(form.ViewerEdit.enabled());
    form.InternalViewerCheck.click();
    EXPECT_FALSE(form.ViewerEdit.enabled());
    // The ask box is disabled because Custom() turns serial changes off.
    EXPECT_FALSE(form.SerialAskCheck.enabled());
    EXPECT_TRUE(form.BtnAdd.enabled());
    // Turning auto load off disables both the add button and the list.
    Toggle(form.AutoloadCheck);
    EXPECT_FALSE(form.BtnAdd.enabled());
    EXPECT_FALSE(form.AutoloadList.enabled());
    // Custom() turns browsing inside archives off, and the first archive type box is disabled with
    // it.
    EXPECT_FALSE(form.ArchiveTypes[0].enabled());
}

// Wizard services over the shared store. showOptionsPage records the page asked for and changes
// the store as an accepted settings dialog would, without saving.
WizardServices WizardOver(SettingsStore& store, SectionStore& registry, ui::UserPrompt& prompt,
                          std::vector<int>& pagesShown) {
    WizardServices s(store, registry);
    s.prompt = &prompt;
    s.showOptionsPage = [&](int page) {
        pagesShown.push_back(page);
        // What the user does in the settings dialog: accepted, not yet written.
        store.Update([](Settings& edited) { edited.descPatterns = {"*.DIZ"}; });
    };
    return s;
}

TEST_F(SetupFormsTest, WizardFinishStoresAppliesAndWrites) {
    std::vector<int> pagesShown;
    WizardServices services = WizardOver(store, registry, prompt, pagesShown);
    services.apply = [this](const Settings& s) { applied.push_back(s); };
    TWizardForm wizard(std::move(services));
    // The revision marker is set to 0 before the run; Finish must leave 2 in it.
    registry.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{0});
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        EXPECT_FALSE(wizard.BackButton.enabled());
        EXPECT_EQ(wizard.PageCountLabel.text(), "Page 1 of 11");
        wizard.NextButton.click();
        wizard.OldStyleButtons.setChecked(false);
        wizard.NewStyleButtons.click();
        wizard.Actions[4].click();  // Open Description Assistant: index 5 of the settings
        // The description assistant button on page 8 opens settings page 7 and moves the wizard to
        // page 9.
        wizard.showPage(8);
        wizard.DescAssistButton.click();
        EXPECT_EQ(wizard.pageIndex(), 9);
        wizard.showPage(10);
        EXPECT_EQ(wizard.NextButton.text(), "Finish");
        wizard.NextButton.click();
    });
    // Finish returns mrOk, applies once, and writes everything, including the settings page's
    // *.DIZ pattern.
    EXPECT_EQ(RunModal([&] { return wizard.Execute(true); }, steps), ui::mrOk);
    EXPECT_EQ(pagesShown, std::vector<int>{7});
    EXPECT_FALSE(store.Get().oldButtons);
    EXPECT_EQ(store.Get().dblClick, DblClick::DescAssist);
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(registry.ReadBinary("", "RevisionMarker"), std::vector<std::uint8_t>{2});
    EXPECT_EQ(Reloaded(), store.Get());
    EXPECT_EQ(Reloaded().descPatterns, std::vector<std::string>{"*.DIZ"});
}

TEST_F(SetupFormsTest, WizardLeftAnyOtherWayReloadsTheSavedSettings) {
    std::vector<int> pagesShown;
    const Settings saved = store.Get();
    {
        TWizardForm wizard(WizardOver(store, registry, prompt, pagesShown));
        EXPECT_EQ(RunModal([&] { return wizard.Execute(false); },
                           {[&] {
                               wizard.showPage(9);
                               // The auto-load button on page 9 opens settings page 8. The
                               // normal-configuration button then ends the wizard with mrAbort and
                               // restores the saved record, dropping the settings page's change.
                               wizard.AutoloadSetupButton.click();
                               wizard.NormalConfigBtn.click();
                           }}),
                  ui::mrAbort);
        EXPECT_EQ(pagesShown, std::vector<int>{8});
        EXPECT_EQ(store.Get(), saved) << "the settings pages' changes are discarded too";
    }
    {
        // The first Cancel is answered No, so the wizard stays open; the second is answered Yes,
        // so it closes with mrCancel.
        prompt.answers = {ui::PromptAnswer::No, ui::PromptAnswer::Yes};
        TWizardForm wizard(WizardOver(store, registry, prompt, pagesShown));
        bool openAfterNo = false;
        EXPECT_EQ(RunModal([&] { return wizard.Execute(false); },
                           {[&] {
                                // Flipping a check leaves a change for Cancel to discard.
                                wizard.SkipRecycleBin.setChecked(!wizard.SkipRecycleBin.checked());
                                wizard.CancelButton.click();
                            },
                            [&] {
                                openAfterNo = IsWindowVisible(wizard.hwnd()) != FALSE;
                                wizard.CancelButton.click();
                            }}),
                  ui::mrCancel);
        EXPECT_TRUE(openAfterNo);
        ASSERT_EQ(prompt.asked.size(), 2u);
        EXPECT_EQ(prompt.asked[0].text, "Would you like to close Setup Wizard and discard all changes?");
        EXPECT_EQ(prompt.asked[0].caption, "Exit Setup Wizard");
        EXPECT_EQ(store.Get(), saved);
    }
}

TEST_F(SetupFormsTest, WizardLeftWithoutFinishUndoesWhatASettingsPageApplied) {
    const Settings saved = store.Get();
    std::vector<int> pagesShown;
    WizardServices services = WizardOver(store, registry, prompt, pagesShown);
    services.apply = [this](const Settings& s) { applied.push_back(s); };
    // Apply on the page: applied to the program and written at once.
    services.showOptionsPage = [&](int) {
        store.Update([](Settings& edited) { edited.descPatterns = {"*.DIZ"}; });
        applied.push_back(store.Get());
        store.Save(registry);
    };
    TWizardForm wizard(std::move(services));
    prompt.answers = {ui::PromptAnswer::Yes};
    EXPECT_EQ(RunModal([&] { return wizard.Execute(false); },
                       {[&] {
                           wizard.showPage(8);
                           wizard.DescAssistButton.click();
                           wizard.CancelButton.click();
                       }}),
              ui::mrCancel);
    // Leaving without Finish restores the store and rewrites the registry. It also hands the saved
    // record to the program again.
    EXPECT_EQ(store.Get(), saved);
    EXPECT_EQ(Reloaded(), saved) << "the registry holds what it held before the wizard";
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), saved) << "the program runs with it again";
}

TEST_F(SetupFormsTest, ColumnsSetupMovesAndHidesColumnsOfAList) {
    std::vector<std::pair<int, ColumnsRecord>> kept;
    ColumnsServices services;
    // Each list starts from its default columns, and every apply is recorded with its list.
    services.current = [&](int list) { return DefaultColumnsRecord(list); };
    services.apply = [&](int list, const ColumnsRecord& r) { kept.push_back({list, r}); };
    TColumnsForm form(services);
    RunModal([&] { return form.Execute(ColumnsList::MainDisks); },
             {[&] {
                  EXPECT_EQ(form.ColumnsBox.count(), 7) << "the disk list's own columns";
                  form.ColumnsBox.setItemIndex(0);
                  // Moving column 0 down swaps it with column 1, and the selection follows it to
                  // index 1.
                  form.DownBtn.click();
                  EXPECT_EQ(form.ColumnsBox.itemIndex(), 1);
                  form.ColumnsBox.setChecked(2, false);
                  // Unchecking column 2 and raising the check handler counts as an edit, which
                  // enables Apply.
                  form.ColumnsBox.onClickCheck(form.ColumnsBox, 2);
                  EXPECT_TRUE(form.ApplyBtn.enabled());
                  // Another list: the edits of the one left are applied first.
                  form.ListCombo.setItemIndex(ColumnsList::SearchResults);
                  form.ListCombo.onChange(form.ListCombo);
                  EXPECT_EQ(form.ColumnsBox.count(), 10);
                  form.ColumnsBox.setItemIndex(3);
                  form.UpBtn.click();
                  form.CancelBtn.click();
              }});
    ASSERT_EQ(kept.size(), 1u) << "Cancel drops the search list's edits";
    EXPECT_EQ(kept[0].first, ColumnsList::MainDisks);
    // The swap leaves order[0] = 1 and order[1] = 0, and column 2 is hidden.
    EXPECT_EQ(kept[0].second.order[0], 1);
    EXPECT_EQ(kept[0].second.order[1], 0);
    EXPECT_EQ(kept[0].second.visible[2], 0);
}

}  // namespace
}  // namespace kv

/*
 * Applies a Settings value to the running main window. Folder warnings from CheckSettingsFolders
 * are shown first, changed extract and catalog folders are written to the settings store, and the
 * rest goes to the save environment, status bar, toolbars, tool windows, catalog browser, tree,
 * auto-save and fonts, ending with a realign. ApplyFonts builds the tree and list fonts from the
 * stored font data.
 */
#include "shell/main/MainFormWin32.h"
#include "shell/settings/FontDataWin32.h"
#include "shell/settings/Settings.h"
#include "shell/settings/SettingsFolders.h"
#include "shell/settings/SettingsStore.h"

namespace kv {

void ApplySettings(const Settings& given, MainForm& main) {
    SettingsStore& store = main.settingsStore();
    Settings settings = given;
    // Each warning is its own prompt, shown before anything is applied.
    for (const FolderWarning& warning : CheckSettingsFolders(settings, store.Defaults()))
        main.prompt().ask({warning.text, warning.caption, ui::PromptButtons::Ok, ui::PromptIcon::Warning});
    // Only the two folder fields are written back, and only when one of them differs from the
    // store.
    if (settings.extractFolder != store.Get().extractFolder || settings.catalogFolder != store.Get().catalogFolder)
        store.Update([&](Settings& s) {
            s.extractFolder = settings.extractFolder;
            s.catalogFolder = settings.catalogFolder;
        });
    SaveEnvironment& save = main.saveEnvironment();
    save.createBak = settings.createBak;
    save.catalogFolder = settings.catalogFolder;

    main.statusBar.setVisible(settings.statusBar);
    main.toolbars().ApplyDock(settings.dock, settings.toolbarFloating, settings.toolbarVisible);
    // Floated by the settings dialog's Apply: its window stays off while the dialog shows.
    if (settings.toolbarFloating && main.setup().optionsFormIfAny() && main.setup().optionsFormIfAny()->modal())
        main.setup().optionsFormIfAny()->disableOtherWindowsAgain();
    main.ApplyToolbarLayout(settings);
    if (main.results().searchFormExists())
        main.results().searchForm().SetButtons(settings.buttonSize, settings.oldButtons);
    if (TUserListForm* userList = main.results().userListFormIfAny())
        userList->Buttons.SetButtons(settings.buttonSize, settings.oldButtons);
    CatalogBrowser& browser = main.browse().browser();
    browser.setShowUpRow(settings.showUpRow);
    // The tool windows' lists are repainted only when setFormattedSizes reports a change.
    if (browser.setFormattedSizes(settings.formattedSizes))
        main.results().RepaintToolWindowLists();
    browser.setArchivesAsFiles(!settings.archivesAsFolders);
    main.browse().tree().setPaintLockOnExpand(settings.disableSmoothTree);
    main.ApplyAutoSaveOptions();
    main.ApplyFonts();
    main.realign();
}

void MainForm::ApplyFonts() {
    const SettingsStore& settings = services_.settings;
    auto make = [&](FontUse slot) {
        LOGFONTA lf = LogFontOf(settings.GetFontData(static_cast<std::size_t>(slot)));
        // A font is created only when the slot names a face; otherwise make returns an empty
        // object.
        return ui::GdiObject<HFONT>(lf.lfFaceName[0] ? CreateFontIndirectA(&lf) : nullptr);
    };
    // A slot without a face (no system font known) leaves the control's own.
    ui::GdiObject<HFONT> treeFont = make(FontUse::CatalogTree);
    ui::GdiObject<HFONT> listFont = make(FontUse::FileList);
    if (treeFont.get())
        tree.setFont(treeFont.get());
    if (listFont.get()) {
        list.setFont(listFont.get());
        for (ui::TCustomEnhListView* view : results_->toolWindowLists())
            view->setFont(listFont.get());
    }
    // The old fonts go once no control uses them.
    if (treeFont.get())
        treeFont_ = std::move(treeFont);
    if (listFont.get())
        listFont_ = std::move(listFont);
}

}  // namespace kv

/*
 * Declares two adapters that hold the main form by reference and forward each interface call to
 * its panes, command families and state. FamilyPorts serves the windows the families talk to:
 * setup, shell files, scan, maintenance and result hosts. A call such as folderPicker or
 * showProperties lands on the matching family object of main. LifeCyclePorts serves the idle
 * steps, the close query, the autosave targets and the catalog file dialogs, with a nested
 * AutoLoad for the auto-load list. Both keep only a reference to main, so neither may outlive the
 * form.
 */
#pragma once
// What the layers below and the command families ask of the main window,
// answered from its panes and its state; a family reaches another one only
// through here.
#include <array>

#include "shell/main/MainFormWin32.h"

namespace kv {

struct MainForm::FamilyPorts final : SetupWindow,
                                     ShellFilesWindow,
                                     ScanWindow,
                                     MaintenanceWindow,
                                     ResultWindowsHost {
    // Stores the form reference only; descFonts starts empty.
    explicit FamilyPorts(MainForm& form) : main(form) {}

    // Dereferences main.prompt_ without a check, so the prompt must exist before any family asks
    // for it.
    ui::UserPrompt& prompt() override { return *main.prompt_; }
    WaitProgress& progress() override { return main.progress_; }
    void ShowStatus(const std::string& text, bool busy) override { main.ShowStatus(text, busy); }
    void updateCommands(int scope) override { main.updateCommands(scope); }
    void updateStatusBar() override { main.updateStatusBar(); }
    const CommandStates& commandStates() const override { return main.commandStates_; }
    bool searchRunning() override { return main.searchRunning(); }
    HWND mainWindow() override { return main.hwnd(); }

    // The catalogs and the views of them.
    Forest& forest() override { return main.forest_; }
    // browse_ is dereferenced unchecked here and in the forwards below, so the browse views must
    // be made before a family calls any of them.
    BrowseViewsWin32& browse() override { return *main.browse_; }
    CatalogBrowser& browser() override { return main.browse_->browser(); }
    ItemListWin32& itemList() override { return main.browse_->list(); }
    ui::TExtListView& itemListView() override { return main.list; }
    ui::TreeView& catalogTree() override { return main.tree; }
    void catalogOpened(Node& catalog) override { main.browse_->catalogOpened(catalog); }
    void rebuildSearchScope() override { main.rebuildSearchScope(); }
    void repaintOtherItemLists() override { main.repaintOtherItemLists(); }
    void lockUpdates() override { main.lockUpdates(); }
    void unlockUpdates() override { main.unlockUpdates(); }
    void deleteDiskNode(Node& disk) override;

    // The command's target.
    Node* selected() override { return main.selected(); }
    void select(Node* node) override { main.select(node); }
    void expand(Node& node) override { main.expand(node); }
    const ItemHead* focusedListRecord() override { return main.focusedListRecord(); }
    const ItemHead* upRecord() override { return main.browse_->browser().upRecord(); }
    std::vector<const ItemHead*> commandRows(CommandSource source, bool allSelected) override;
    std::optional<CommandTarget> commandTarget(CommandSource source) override;

    // The program's item lists.
    ItemListSources& itemLists() override { return main.itemLists_; }
    // The row lookup registered for the form refers to its list view, so every registration needs
    // a matching UnregisterItemList for that view before the form's window goes.
    void RegisterDiskSelectList(TDiskSelectForm& form) override { main.RegisterDiskSelectList(form); }
    void UnregisterItemList(const ui::TCustomEnhListView& listView) override { main.UnregisterItemList(listView); }

    // Icons and fonts.
    TIconList* iconList() override { return main.iconList_.get(); }
    int itemLargeIcon(const ItemHead* item) override;
    HBITMAP buttonGlyph(std::string_view buttonName) const override { return main.buttonGlyph(buttonName); }
    HFONT listFont() override { return main.listFont_.get(); }
    HFONT descriptionFont(FontUse use) override;
    TextInput& textInput() override { return main.textInput_; }

    // The open queue holds catalogs handed over while Add/Update Disk runs.
    void setScanRunning(bool running) override { main.addDiskRunning_ = running; }
    void releaseHeldParams() override;
    void setDriveLetter(char letter) override { main.DriveLetter = letter; }

    // Settings and the main toolbar.
    void applySettings(const Settings& settings) override { ApplySettings(settings, main); }
    std::vector<ToolbarControl> toolbarControls() override;
    ui::TExtListView* resultListView(int list, bool make) override;

    // The other families' commands.
    IFolderPicker& folderPicker() override { return main.shellFiles_->folderPicker(); }
    LocateResult locateMedia(const ItemHead* item, char& letter, bool allowManual) override {
        return main.shellFiles_->locateMedia(item, letter, allowManual);
    }
    std::optional<std::string> mediumRootOf(const ItemHead* item, bool allowManual) override {
        return main.shellFiles_->mediumRootOf(item, allowManual);
    }
    void showProperties(Node* node, TFileRec* file) override { main.maintenance_->showProperties(node, file); }
    void showDiskInfo(const TDiskRec& disk, char letter) override { main.maintenance_->showDiskInfo(disk, letter); }
    void showItemProperties(ItemHead& item) override { main.maintenance_->ShowItemProperties(item); }
    void editItemDescription(ItemHead& item) override { main.maintenance_->EditItemDescription(item); }
    void rebuildCategoryLists() override { main.results_->rebuildCategoryLists(); }
    void columnsSetup(int list) override { main.setup_->ColumnsSetupClick(list); }
    void saveColumnsSettings(int list, ui::TExtListView& view) override {
        main.setup_->SaveColumnsSettings(list, view);
    }
    void runFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused) override;

    MainForm& main;
    // The description fonts handed out last (properties, description file text).
    std::array<ui::GdiObject<HFONT>, 2> descFonts;
};

// The start-up and idle steps, autosave, the open and save dialogs and the close query.
struct MainForm::LifeCyclePorts final : IdleSteps,
                                        CloseQueryHost,
                                        AutoSaveTargets,
                                        CatalogFileDialog,
                                        RecentCatalogs,
                                        ISaveDialog {
    explicit LifeCyclePorts(MainForm& form) : main(form) {}

    // IdleSteps
    bool toolbarFloating() override;
    // Reloads the toolbar layout from the program's store on each call.
    void reloadToolbarPositions() override { main.toolbars_->Load(main.services_.programStore); }
    void installHintHandlers() override;
    // Returns a copy of the command-line list on each call.
    std::vector<std::string> commandLineCatalogs() override { return main.services_.commandLine; }
    void requestOpenCatalogs(const std::vector<std::string>& names) override {
        main.openQueue_.RequestOpenCatalogs(names);
    }
    bool autoloadOn() override;
    std::vector<std::string> autoloadList() override;
    // True as soon as the forest has one root.
    bool anyCatalogOpen() override { return !main.forest_.roots().empty(); }
    bool splashExists() override;
    void setSplashText(const std::string& text) override;
    void setSplashInterval(int ms) override;
    bool markerFound() override { return main.MarkerFound; }
    bool tipsOn() override;
    void runSetupWizard() override;
    void openTips() override;
    void updateCommands(int scope) override { main.updateCommands(scope); }
    bool autoSaveDue() override;
    void applyAutoSaveOptions() override { main.ApplyAutoSaveOptions(); }
    void runAutoSave() override { main.RunAutoSave(); }
    // Resets the browser's display lock count, which the idle step calls under the name
    // resetLockCount.
    void resetLockCount() override { main.browse_->browser().resetDisplayLock(); }
    bool refreshPending() override { return main.RefreshPending; }
    void endRefresh() override;
    bool listHasFocusedRow() override { return main.listHasFocusedRow(); }
    void updateStatusBar() override { main.updateStatusBar(); }
    // Drags start on the controls' own begin-drag notices.
    void runTreeDrag() override {}
    void runListDrag() override {}
    bool statusRefreshPending(StatusWindow window) override { return main.results_->statusRefreshPending(window); }
    void updateStatus(StatusWindow window) override { main.results_->updateStatus(window); }

    // CloseQueryHost
    bool scanRunning() override { return main.addDiskRunning_; }
    bool searchWorkerRunning() override { return main.results_->searchWorkerRunning(); }
    void cancelSearch() override { main.results_->cancelSearch(); }
    void waitBriefly(int ms) override;
    void resetStatus() override { main.ShowStatus("", false); }
    void warnSearchStuck() override;
    bool saveQuestionCancelled() override;
    void afterCancelledQuestion() override;

    // AutoSaveTargets
    std::size_t count() override { return main.forest_.roots().size(); }
    bool modified(std::size_t index) override;
    bool named(std::size_t index) override;
    void save(std::size_t index) override;
    // The busy flag follows the text: an empty string clears the status and its busy state, and
    // any other text shows as busy.
    void showStatus(const std::string& text) override { main.ShowStatus(text, !text.empty()); }

    // CatalogFileDialog, RecentCatalogs, ISaveDialog
    std::optional<std::vector<std::string>> askCatalogFiles() override;
    void putFirst(const std::string& fileName) override;
    void remove(const std::string& fileName) override;
    std::optional<std::string> askSaveName(const Request& request) override;

    // A port of its own: the opener drops a name from the recently-used list
    // on every failure, from the auto-load list only on some.
    struct AutoLoad final : AutoLoadList {
        explicit AutoLoad(MainForm& form) : main(form) {}
        // A nested type is needed because RecentCatalogs and AutoLoadList both declare remove with
        // the same signature; in one class a single override would serve both lists.
        void remove(const std::string& fileName) override;
        MainForm& main;
    };

    MainForm& main;
    // main must stay declared above this member. Members are built in declaration order, so moving
    // this line up would hand AutoLoad a reference that is not yet bound.
    AutoLoad autoLoad{main};
};

}  // namespace kv

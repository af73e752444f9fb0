#pragma once
// The main window: the catalog tree pane, the splitter, the item list pane and
// the status bar, with the program's life cycle around them: start-up on the
// first idle tick, the deferred work of later ticks, autosave, catalogs handed
// over by a second start or dropped on the window, the saved window position,
// and the close with its save questions.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogLifeCycle.h"
#include "catalog/CatalogOpen.h"
#include "catalog/file/CatalogSave.h"
#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "controls/VirtualListView.h"
#include "controls/docks/DockToolbarButtonWin32.h"
#include "controls/gradient/GradientFormWin32.h"
#include "controls/menus/GlyphMenuItemsWin32.h"
#include "controls/menus/MruMenuWin32.h"
#include "controls/menus/OwnerDrawMenuWin32.h"
#include "shell/app/AutoSave.h"
#include "shell/app/CloseQuery.h"
#include "shell/app/IdleSequence.h"
#include "shell/app/WindowPos.h"
#include "shell/browse/BrowseViewsWin32.h"
#include "shell/browse/ItemListSources.h"
#include "shell/browse/SortControls.h"
#include "shell/commands/CatalogCommands.h"
#include "shell/commands/CommandMenusWin32.h"
#include "shell/commands/CommandTarget.h"
#include "shell/commands/EditFormWin32.h"
#include "shell/files/ShellFileCommandsWin32.h"
#include "shell/main/ListSortFeedbackWin32.h"
#include "shell/main/MainFormServicesWin32.h"
#include "shell/main/MainToolbarsWin32.h"
#include "shell/maintenance/MaintenanceCommandsWin32.h"
#include "shell/results/ResultWindowsWin32.h"
#include "shell/scan/ScanCommandsWin32.h"
#include "shell/settings/ToolbarLayout.h"
#include "shell/setup/SetupCommandsWin32.h"
#include "ui/Application.h"
#include "ui/FontDialog.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/Timer.h"
#include "ui/TreeView.h"
#include "ui/WaitForm.h"
#include "ui/WhatsThisMode.h"

namespace kv {

class IFolderPicker;
class SettingsStore;
struct Settings;

// WParam 1: open the list stored by the request queue.
inline constexpr UINT kOpenCatalogsMessage = WM_USER + 997;

// The status-bar panel of the item summary and the busy texts.
inline constexpr int kSummaryPanel = 1;

class MainForm : public ui::TGradientForm, private CatalogWindow, private TreeViewPort {
public:
    explicit MainForm(MainFormServices services);
    ~MainForm() override;

    // The panes others fill: the catalog tree (left), the splitter, the item
    // list (the rest) and the status bar (bottom).
    ui::TreeView tree;
    ui::Splitter splitter;
    ui::TExtListView list;
    ui::StatusBar statusBar;
    // The main menu, made from the command table.
    ui::TODMainMenu mainMenu;
    // The docks on the four edges and the toolbar.
    MainToolbars& toolbars() { return *toolbars_; }

    Forest& forest() { return forest_; }
    // The tree and the list bound to the forest: what the user browses.
    BrowseViewsWin32& browse() { return *browse_; }
    CatalogOpenQueue& openQueue() { return openQueue_; }
    SaveEnvironment& saveEnvironment() { return saveEnv_; }
    SettingsStore& settingsStore() { return services_.settings; }
    // Questions of the main window's work (the splash steps aside first).
    ui::UserPrompt& prompt() { return *prompt_; }
    // Busy texts go to the status bar; empty resets it.
    void ShowStatus(const std::string& text, bool busy);
    // The same for work below the main window (extraction to the temporary folder).
    ui::StatusDisplay& statusDisplay() { return statusDisplay_; }

    // Runs one idle tick as the application's idle handler does.
    void RunIdleOnce();
    void AutoSaveTimerTimeout() { autoSave_.TimerTimeout(); }
    void ApplyAutoSaveOptions();
    void RunAutoSave();
    // The view style of the item list: 0 large icons, 1 small, 2 list, 3 details.
    void SetViewStyle(std::uint8_t style);
    // The settings' fonts: slot 0 on the tree, slot 1 on the item list and the
    // result lists.
    void ApplyFonts();
    // After a change of the list's style or place (toolbar shown, hidden,
    // floated or docked): the whole list with its header is drawn again.
    void RepaintItemList();
    std::uint8_t ViewStyle() const { return viewStyle_; }
    void SaveWindowPos();
    // Drop handling, as WM_DROPFILES gives the names.
    void DropFiles(const std::vector<std::string>& names);
    // The font and colour of description hints: the user's tip font, else
    // Times New Roman 12 in green.
    HFONT HintFont() const { return hintFont_.get(); }
    COLORREF HintFontColor() const { return hintFontFace_.color; }
    // A command of the menus, the toolbar or a key.
    void RunCommand(CommandId command, CommandSource source);
    // Command states (CommandGroup bits) and the status bar, for the other windows.
    void UpdateCommands(std::uint8_t groups) { updateCommands(groups); }
    void UpdateStatusBar() { updateStatusBar(); }
    const CommandStates& commandStates() const { return commandStates_; }
    // The command families: Add/Update Disk, Export Descriptions and the
    // import; Properties, Edit Description, categories and the Catalog
    // Manager; the search window, the user list, compare and the reports;
    // Copy To, View, Launch, Explorer, Extract To and the Help windows;
    // "Program Settings", the setup wizard and "Columns Setup".
    ScanCommands& scan() { return *scan_; }
    MaintenanceCommands& maintenance() { return *maintenance_; }
    ResultWindows& results() { return *results_; }
    ShellFileCommands& shellFiles() { return *shellFiles_; }
    SetupCommands& setup() { return *setup_; }
    ui::TMRUFileList& recentFiles() { return *recentFiles_; }
    // The record behind row `index` (-1: the focused row) of any item list of
    // the program; null for a list no window registered, or beyond its rows.
    const ItemHead* GetListItemRecord(const ui::TCustomEnhListView& listView, std::ptrdiff_t index) const;
    // Which item list a list view shows, for the comparer; nothing for others.
    std::optional<ItemListKind> ItemListKindOf(const ui::TCustomEnhListView& listView) const {
        return itemLists_.kind(&listView);
    }
    // The windows of the other item lists register them while they exist (the
    // user list and the compare list do so once they are built).
    ItemListSources& itemLists() { return itemLists_; }
    void RegisterDiskSelectList(TDiskSelectForm& form);
    void UnregisterItemList(const ui::TCustomEnhListView& listView);
    // The toolbar's popup: float or dock it, hide it, pick its dock.
    ui::PopupMenu& toolbarPopup() { return toolbarPopup_; }
    // The toolbar's order, hidden buttons and separators, button size and style.
    void ApplyToolbarLayout(const Settings& settings);
    // The help pointer's mode, from the help button or menu item to the next left click.
    bool WhatsThisMode() const;
    // The "Select Folder" dialog: every window that lets the user pick a folder asks here.
    IFolderPicker& folderPicker();

    // The window's state the other parts of the main window share.
    bool Destroying = false;
    bool MarkerFound = false;
    bool RefreshPending = false;
    SortState Sort;                      // DiskSortColumn, FileSortColumn, SortReverse
    std::string AppDir;                  // ends in "\"
    bool Idle = true;
    Node* UpNode = nullptr;
    char DriveLetter = 'C';
    bool FirstIdle() const { return idle_.firstIdle(); }
    bool AutoSavePending() const { return autoSave_.pending(); }
    std::uint32_t AutoSaveInterval() const { return autoSave_.interval(); }
    UINT AutoSaveTimerInterval() const { return autoSaveTimer_.interval(); }
    bool AutoSaveTimerEnabled() const { return autoSaveTimer_.enabled(); }

protected:
    LRESULT wndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    // The close query for a close or a session end; from its start until it is
    // refused, the program counts as closing.
    bool QueryClose();
    // The session ends: the whole close sequence runs before this returns.
    void EndSession();
    void CheckRevisionMarker();
    void LoadWindowPos();
    // kHandOverTaken, or refused while the program closes.
    LRESULT OpenParamsFile(WPARAM number);
    void OpenRequested();
    bool refuseWhileSearching();
    void stepSplashAside();
    void createBrowseViews();
    Node* catalogAt(std::size_t index);
    // Command states (CommandGroup bits) and the status bar.
    void updateCommands(int scope);
    void updateStatusBar();
    bool listHasFocusedRow();
    // The worker, or a found-list sort pumping messages.
    bool searchRunning();



    // CatalogWindow
    void lockUpdates() override { browse_->browser().lockDisplay(); }
    void unlockUpdates() override { browse_->browser().endBulkLock(); }
    bool statusIdle() const override;
    void showStatus(const std::string& text) override { ShowStatus(text, !text.empty()); }
    void clearItemList() override;
    void updateCommands() override { updateCommands(kUpdateAllCommands); }
    void processMessages() override;

    // TreeViewPort
    Node* selected() override;
    void select(Node* node) override;
    void expand(Node& node) override;
    void collapse(Node& node) override;

    class SplashAwarePrompt;
    struct StatusDisplayOf final : ui::StatusDisplay {
        explicit StatusDisplayOf(MainForm& form) : form(form) {}
        void ShowStatus(const std::string& text, bool busy) override { form.ShowStatus(text, busy); }
        MainForm& form;
    };
    StatusDisplayOf statusDisplay_{*this};

    MainFormServices services_;
    std::unique_ptr<ui::UserPrompt> prompt_;
    std::unique_ptr<MainToolbars> toolbars_;
    Forest forest_;
    ui::WaitFormProgress progress_;
    // What the layers below and the command families ask of the window
    // (MainFormPortsWin32.h).
    struct LifeCyclePorts;
    struct FamilyPorts;
    std::unique_ptr<LifeCyclePorts> lifePorts_;
    std::unique_ptr<FamilyPorts> ports_;
    // Made before the life cycle, which hides and empties its windows.
    std::unique_ptr<ResultWindows> results_;
    SaveEnvironment saveEnv_;
    CatalogOpenServices openServices_;
    LifeCycleServices lifeCycle_;
    CatalogOpenQueue openQueue_;
    CatalogOpenQueue::Files pendingOpen_;
    ui::StatusBarStatus status_;
    IdleSequence idle_;
    CloseQuery closeQuery_;
    // A close or session end was asked and not refused: no hand-over is taken.
    bool closing_ = false;
    AutoSaveSchedule autoSave_;
    ui::Timer autoSaveTimer_;
    std::uint8_t viewStyle_ = kDefaultViewStyle;
    int treeWidth_ = 220;
    // The icon cache, when the shared image lists exist.
    std::unique_ptr<TIconList> iconList_;
    ItemIcons noIcons_;
    std::unique_ptr<BrowseViewsWin32> browse_;
    // While Add/Update Disk runs, a second start's catalogs wait (their file numbers).
    bool addDiskRunning_ = false;
    std::vector<WPARAM> heldParams_;
    // The command families (MainFormFamiliesWin32.cpp).
    void createFamilies();
    std::unique_ptr<ShellFileCommands> shellFiles_;
    std::unique_ptr<ScanCommands> scan_;
    std::unique_ptr<MaintenanceCommands> maintenance_;
    std::unique_ptr<SetupCommands> setup_;
    // The search window's scope tree and category list follow the open catalogs.
    void rebuildSearchScope() { results_->rebuildSearchScope(); }

    // The commands and the status bar (MainFormCommandsWin32.cpp).
    void CreateStatusPanels();
    void CreateMenus();
    void CreatePopups();
    void CreateToolbarButtons();
    // Right clicks and the menu key on the tree and the list (MainFormPopupsWin32.cpp):
    // true when the source was one of them.
    bool ContextMenu(HWND source, LPARAM lp);
    // at: where the press was, in screen coordinates; null: at the node or row.
    void showTreePopup(Node* node, const POINT* at);
    void showListPopup(const POINT* at);
    // The node the open tree popup acts on; the selected one when none was given.
    Node* treePopupNode();
    std::optional<Node*> treePopupNode_;
    // The double-click action on a file or catalog row, as the settings name it.
    void RowAction(const ItemHead& rec);
    // "Move To...": the focused row opens as a double click opens it.
    void MoveIntoRow();
    // A key of the tree or the list; true when it ran a command.
    bool commandKey(bool inTree, WORD key);
    // The menu's shortcuts and the window's own keys (F3, F4), only while the
    // main window is the active one and no label is being edited; F2 in the
    // tree or the list is theirs.
    void bindShortcuts();
    bool labelEditing() const;
    // The list's focused row, the ".." row not counted.
    const ItemHead* focusedListRecord();
    void applyToolbarStates();
    SelectionSnapshot CommandSnapshot();
    FocusState CommandFocus();
    // What the list's selected rows allow; walks until every fact is known.
    SelectionFacts SelectedRowFacts(const ListableArchive& listable);
    CommandMenus commandMenus_;
    // The pictures of the main window's menus, for every menu it draws.
    ui::GlyphLookup menuGlyphs_;
    CommandStates commandStates_;
    std::vector<std::pair<CommandId, ui::TDockToolbarButton*>> toolbarButtons_;
    std::vector<std::pair<std::string, ui::GdiObject<HBITMAP>>> toolbarGlyphs_;
    std::vector<std::unique_ptr<ui::TDockToolbarSep>> toolbarSeps_;
    std::vector<ToolbarControl> designedToolbar() const;
    ui::TODPopupMenu treePopup_;
    ui::TODPopupMenu listPopup_;
    std::vector<ui::MenuItem*> treePopupItems_;
    std::vector<ui::MenuItem*> listPopupItems_;
    std::unique_ptr<ui::TMRUFileList> recentFiles_;
    // The status-bar lamps: idle, busy, searching.
    std::array<ui::GdiObject<HBITMAP>, 3> lamps_;
    void drawLamp(HDC dc, const RECT& panel);
    // A toolbar button's picture strip by the button's name (null: none).
    HBITMAP buttonGlyph(std::string_view buttonName) const;
    ui::TDockToolbarButton* toolbarButton(CommandId id) const;

    // Docking and the toolbar's popup (MainToolbarCommandsWin32.cpp).
    void CreateToolbarPopup();
    void ToolbarDockChanged();
    // The popup's caption and checks and the toolbar's hint, as the toolbar is docked.
    void showToolbarDock();
    void SyncDockOptions(int dockTag);
    void DockToolbarToClick(int dockTag);
    void ToolMenuFloatingClick();
    void ToolbarVisibleChanged();
    void ViewToolbarClick();
    ui::PopupMenu toolbarPopup_;
    ui::MenuItem* toolMenuFloating_ = nullptr;
    std::array<ui::MenuItem*, 4> dockToItems_{};

    // The help pointer: the next left click names a control whose topic opens.
    void ButtonHelpClick();
    void WhatsThisPicked(ui::Control* control);
    std::unique_ptr<ui::WhatsThisMode> whatsThis_;
    EditFormTextInput textInput_;
    std::unique_ptr<CatalogCommandServices> catalogCommands_;

    // The item lists (MainFormListsWin32.cpp).
    void registerMainLists();
    ItemListSources itemLists_;

    // Renaming in place (MainFormRenameWin32.cpp): the Rename command and F2
    // from the tree popup (the selected node), the list popup (the focused
    // row) or elsewhere (the catalog or disk the focus decides).
    void renameCommand(CommandSource source);
    // A rename changed a name the tool windows' lists show.
    void repaintOtherItemLists();

    // The item list's selection changed (rows clicked, keys, select all).
    void ListViewChange(int row);
    // The caption's title: bold italic, yellow while active.
    void OnGradientPaint(ui::Canvas& canvas, RECT& r, bool active);
    // Description hints over the item lists and the tree, shortcut hints on
    // the toolbar (MainFormHintsWin32.cpp).
    void AppHint();
    void AppShowHint(std::string& hintStr, bool& canShow, ui::HintInfo& info);
    bool itemListHint(ui::Control& control, std::string& hintStr, ui::HintInfo& info);
    bool treeHint(std::string& hintStr, ui::HintInfo& info);
    bool isItemListControl(const ui::Control* control) const;
    // A control on the search, user-list, compare or print preview window.
    bool isToolWindowControl(const ui::Control& control) const;
    ui::GdiObject<HFONT> hintFont_;
    ui::GdiObject<HFONT> treeFont_;
    ui::GdiObject<HFONT> listFont_;
    ui::FontDescription hintFontFace_;

    // The sort controls (MainFormSortWin32.cpp).
    void sortCommand(CommandId command);
    // Progress in the status bar and Esc while the list sorts.
    void bindListSort();
    void ListSorting(bool sorting);
    std::unique_ptr<ListSortFeedback> sortFeedback_;
    bool sortDisabledWindow_ = false;
    HWND sortFocus_ = nullptr;
    void applySortControls();
    HBITMAP sortPicture(std::string_view name);
    SortControlsState sortControls_;
    std::vector<std::pair<std::string, ui::GdiObject<HBITMAP>>> sortPictures_;
};

// The description hint font when the user chose none.
ui::FontDescription DefaultHintFont();
struct FontData;
// A font the settings keep (style bits: bold, italic, underline, strike-out).
ui::FontDescription FontOfData(const FontData& data, COLORREF color);

// Pushes the settings into the main window (and, later, the other windows
// that show them).
void ApplySettings(const Settings& settings, MainForm& main);

}  // namespace kv

/*
 * Runs the user list window. It holds its own TResultList in the user-list slot, shown through a
 * FoundListWin32, with a dockable toolbar, a three-panel status bar and a popup menu. Buttons,
 * keys, the popup and double-clicks all end in RunUserListAction, which runs an action only while
 * UserListButtonStates enables it. Records come in through AddToUserList and show after
 * RefreshUserListView, which sorts them and keeps the selection on the same records;
 * ListRenumbered follows freed records out of the list. The places are restored on construction
 * and saved once, on destroy or else in the destructor.
 */
#include "search/userlist/UserListFormWin32.h"

#include <algorithm>

#include "base/Errors.h"
#include "controls/ListHelpers.h"
#include "scan/ArchiveTypes.h"
#include "search/results/ResultColumns.h"
#include "search/results/ToolWindowWin32.h"
#include "search/userlist/UserListActions.h"
#include "ui/Application.h"
#include "ui/SystemHelpers.h"

namespace kv {

namespace {

constexpr const char* kPlacementName = "UserListWndPos";

constexpr FoundPopupEntry kPopupEntries[] = {
    {"UserLocateMenu", "Locate in Catalog", FoundAction::Locate},
    {"UserEditDescMenu", "Edit Description", FoundAction::EditDesc},
    {"UserExplorerMenu", "Open in Explorer", FoundAction::Explorer},
    {"UserViewMenu", "View File", FoundAction::View},
    {"UserLaunchMenu", "Launch File", FoundAction::Launch},
    {"UserCopyToMenu", "Copy To...", FoundAction::CopyTo},
    {"UserExtractMenu", "Extract To...", FoundAction::Extract},
    {"UserSetCatMenu", "Set Category and Flags", FoundAction::SetCategory},
    {"UserRemoveMenu", "Remove from List", FoundAction::Remove},
    {"N1", "-", FoundAction::None},
    {"UserPropertiesMenu", "Properties", FoundAction::Properties},
};

}  // namespace

TUserListForm::TUserListForm(UserListServices services) : services_(std::move(services)) {
    setCaption("User List");
    helpContext = kHelpContext;
    setBounds(120, 120, 560, 360);
    createHandle();
    // The user list starts sorted by column 0, not the default column 1.
    list_.sortColumn = 0;
    BuildControls();
    // Places are restored after the toolbar exists, since its position is loaded onto it.
    RestoreToolWindowPlaces(*this, kPlacementName, services_.placementKey);
    // A full refresh, so Clear and Report get their first state too.
    UpdateUserListButtons(true);
    ShowStatus();
}

// The records may be gone already (the program's end): only places are kept.
TUserListForm::~TUserListForm() {
    // placesSaved_ keeps the places from being written twice when onDestroy already ran.
    if (!placesSaved_)
        SaveToolWindowPlaces(*this, kPlacementName, services_.placementKey);
}

void TUserListForm::BuildControls() {
    StatusBar.setPanels({{"", 120}, {"", 250}, {"", 150}});
    StatusBar.setSizeGrip(true);
    StatusBar.setAlign(ui::Align::Bottom);
    StatusBar.create(this);
    // A click on the middle panel, which shows the focused record's summary, opens Properties.
    StatusBar.onPanelClick = [this](ui::StatusBar&, int panel) {
        if (panel == 1)
            RunUserListAction(FoundAction::Properties);
    };
    StatusBar.onResize = [this](ui::Control&) {
        const RECT r = StatusBar.clientRect();
        // Panel 0 keeps its width. The rest, less 3 pixels and never below zero, splits 60 to 40.
        // Example: 623 pixels wide with panel 0 at 120 gives a rest of 500, so the panels get 300
        // and 200.
        const int rest = std::max<int>(0, static_cast<int>(r.right - r.left) - StatusBar.panelWidth(0) - 3);
        StatusBar.setPanelWidth(1, rest * 60 / 100);
        StatusBar.setPanelWidth(2, rest - rest * 60 / 100);
    };

    const ToolWindowDocks docks = MakeToolWindowDocks(*this, "Docks", "UserListToolbar", "User List");
    DocksTop = docks.top;
    DocksBottom = docks.bottom;
    DocksLeft = docks.left;
    DocksRight = docks.right;
    UserListToolbar = docks.toolbar;
    // Floating, the toolbar shows only while the user list is the active window.
    UserListToolbar->HideFloatingWhenFormInactive = true;
    Buttons.Create(*UserListToolbar, UserListToolbarButtons(), UserListToolbarBevelTags(), services_.buttonSize,
                   services_.oldButtons);
    Buttons.onButton = [this](const SearchButton& info, ui::SpeedButton& sender) {
        // View-style buttons switch the list's style. Action buttons run through the state check,
        // and Stay on Top follows its own down state.
        if (info.viewStyle != 0)
            SetListViewStyle(UserListView.View(), info.viewStyle);
        else if (info.action != FoundAction::None)
            RunUserListAction(info.action);
        else if (std::string_view(info.name) == "BtnStayOnTop")
            setStayOnTop(sender.down());
    };

    ui::TExtListView& view = UserListView.View();
    // The user list's own columns in place of the found list's.
    view.ClearColumns();
    for (const ResultColumn& c : kUserListColumns)
        view.AddColumn(std::string(c.caption), c.width, c.rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT);
    view.setAlign(ui::Align::Client);
    // The row view gets its services in this positional order: no mayChange, and no drag
    // functions, so the rows do not drag. Row changes reach AfterRowsChanged.
    FoundListWin32::Services rows{&ui::Application::instance().prompt(), services_.locator, {},
                                  [this] { AfterRowsChanged(); }, services_.columnsSetup, {}, {}};
    // Removals move the focus to the row now at the first removed position.
    rows.focusFirstRemoved = true;
    UserListView.Create(*this, std::move(rows));
    UserListView.SetList(&list_);
    view.OnItemActivate = [this](ui::TExtListView&) { UserListDblClick(); };
    view.onKeyDown = [this](ui::Control&, WORD& key, UINT shift) { UserListKeyDown(key, shift); };
    // The menu key's release is consumed; its press opens the popup in UserListKeyDown.
    view.onKeyUp = [](ui::Control&, WORD& key, UINT) {
        if (key == VK_APPS)
            key = 0;
    };
    view.OnChange = [this, &view](ui::TCustomEnhListView&, int row) {
        // The status shows only for a real row while something is selected; refresh mark 2 is set
        // in every case.
        if (row >= 0 && view.SelectedCount() > 0)
            ShowStatus();
        SetRefresh(2);
    };
    // Range state changes of the virtual list set the same refresh mark.
    view.OnVMStateChanged = [this](ui::TExtListView&, NMLVODSTATECHANGE&) { SetRefresh(2); };
    UserListPopup.Create(kPopupEntries, [this](FoundAction action) { return Buttons.Glyph(action); },
                         [this](FoundAction action) { RunUserListAction(action); });
    UserListPopup.Menu().OnPopup = [this](ui::PopupMenu&) { PreparePopup(); };
    view.popupMenu = &UserListPopup.Menu();

    // Closing only hides the window; the window stays alive with its list.
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    // The main window owns this one and destroys it first: the place, the
    // toolbar and the columns are kept while the handles still answer.
    onDestroy = [this](ui::Form&) {
        SaveToolWindowPlaces(*this, kPlacementName, services_.placementKey);
        placesSaved_ = true;
        if (services_.destroying)
            services_.destroying();
    };
    realign();
    // The panels are sized once here, before any resize arrives.
    StatusBar.onResize(StatusBar);
}

void TUserListForm::SetCellProvider(const FoundCellProvider* cells, HIMAGELIST smallImages, HIMAGELIST largeImages) {
    cells_ = cells;
    // Only the small images reach the row view. The large ones are set on the list control
    // directly for the icon view, and only when it has a window.
    UserListView.SetCellProvider(cells, smallImages);
    if (largeImages && UserListView.View().hwnd())
        SendMessageA(UserListView.View().hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(largeImages));
}

bool TUserListForm::AddToUserList(ItemHead* record) {
    // A record whose user-list index word is already listed is refused, so each record appears at
    // most once. The view's row count is not touched here; RefreshUserListView brings it up.
    if (!record || IsListed(record->indexWord(ResultSlot::UserList)))
        return false;
    list_.Append(*record);
    return true;
}

void TUserListForm::RefreshUserListView() {
    ui::TExtListView& view = UserListView.View();
    // The marks stay on their records wherever the sort puts them.
    const ui::ListSelection selection =
        ui::SaveListSelection(view, [this](int row) -> const void* { return list_.At(static_cast<std::size_t>(row)); });
    if (cells_) {
        // A fresh flag that nothing sets, so the sort runs to its end. Without a cell provider
        // nothing is sorted.
        std::atomic<bool> cancel{false};
        SortSearchResults(list_, FoundSortStep::Full, *cells_, cancel);
    }
    UserListView.SyncRowCount();
    // Each saved record is found again by its index word; a record no longer listed maps to -1.
    ui::RestoreListSelection(view, selection, [this](const void* record) {
        const std::optional<std::size_t> row = list_.Find(*static_cast<const ItemHead*>(record));
        return row ? static_cast<int>(*row) : -1;
    });
    InvalidateRect(view.hwnd(), nullptr, TRUE);
    ShowStatus();
    ui::AutoSizeListColumns(view);
    // Without a focused row, item 0 gets the focus state, as long as the list has rows.
    if (!UserListView.FocusedRow() && list_.Count() > 0) {
        LVITEMA state{};
        state.stateMask = LVIS_FOCUSED;
        state.state = LVIS_FOCUSED;
        SendMessageA(view.hwnd(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
    UpdateUserListButtons(true);
}

void TUserListForm::ListRenumbered() {
    // Freed records left the list: the marks stay on the records that remain,
    // each row moving up by the rows packed out above it.
    ui::TExtListView& view = UserListView.View();
    // LastPacked holds the positions that went, as they were before the renumbering, in ascending
    // order.
    const std::vector<std::size_t>& gone = list_.LastPacked();
    // Example: gone holds 1 and 3. Row 4 has two gone rows below it and moves to 2, while row 3
    // maps to -1 and loses its mark.
    const auto moved = [&gone](int row) {
        const auto at = std::lower_bound(gone.begin(), gone.end(), static_cast<std::size_t>(row));
        if (row < 0 || (at != gone.end() && *at == static_cast<std::size_t>(row)))
            return -1;
        return row - static_cast<int>(at - gone.begin());
    };
    std::vector<int> selected;
    int focused = -1;
    if (view.hwnd() && !gone.empty()) {
        for (int row : view.SelectedRows())
            if (const int to = moved(row); to >= 0)
                selected.push_back(to);
        focused = moved(view.FocusedRow());
        // The old marks are cleared before the count shrinks, so none stays on a row that now
        // holds another record.
        view.ClearRowStates();
    }
    UserListView.SyncRowCount();
    for (int row : selected)
        ListView_SetItemState(view.hwnd(), row, LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= 0)
        ListView_SetItemState(view.hwnd(), focused, LVIS_FOCUSED, LVIS_FOCUSED);
    InvalidateRect(UserListView.View().hwnd(), nullptr, TRUE);
    ShowStatus();
    UpdateUserListButtons(true);
}

void TUserListForm::ClearUserList() {
    // The busy text comes first; it is cleared only after the rows, the status and the buttons are
    // updated.
    if (services_.showStatus)
        services_.showStatus("Clearing user list...");
    // Also while a sort of the list waits further up the stack: the program's
    // end empties the list before the catalogs free its records.
    UserListView.ClearRows();
    if (services_.listChanged)
        services_.listChanged();
    ShowStatus();
    UpdateUserListButtons(true);
    if (services_.showStatus)
        services_.showStatus("");
}

void TUserListForm::BtnClearClick() {
    // Only a Yes empties the list; any other answer leaves it as it is.
    if (ui::Application::instance().prompt().ask({"Remove all items from the user list?", "Delete all items",
                                                  ui::PromptButtons::YesNo, ui::PromptIcon::Question}) !=
        ui::PromptAnswer::Yes)
        return;
    ClearUserList();
}

void TUserListForm::AfterRowsChanged() {
    ShowStatus();
    UpdateUserListButtons(true);
    if (services_.listChanged)
        services_.listChanged();
}

ItemHead* TUserListForm::FocusedRecord() const { return UserListView.FocusedRecord(); }

std::vector<ItemHead*> TUserListForm::SelectedRecords() const { return UserListView.SelectedRecords(); }

FoundActionStates TUserListForm::UserListButtonStates() const {
    const std::vector<ItemHead*> selected = SelectedRecords();
    // The selection is copied into const pointers for EnableUserListActions.
    const std::vector<const ItemHead*> rows(selected.begin(), selected.end());
    FoundActionStates states = EnableUserListActions({FocusedRecord(), rows, list_.Count(), false},
                                                     [](std::string_view name) { return IsSupportedArchive(name); });
    // Report stays disabled when no report handler was given, so the Report case in
    // RunUserListAction always has one.
    states[FoundAction::Report] = states[FoundAction::Report] && services_.reportOfList != nullptr;
    return states;
}

void TUserListForm::UpdateUserListButtons(bool all) {
    EnableActionButtons(UserListToolbarButtons(), UserListButtonStates(), all,
                        [this](FoundAction action) { return Buttons.Button(action); });
}

void TUserListForm::UpdateUserListStatus() {
    // A pending refresh mark of 1 or 2 makes this a full button refresh; the mark is then reset.
    UpdateUserListButtons(refresh_ == 2 || refresh_ == 1);
    ShowStatus();
    refresh_ = 0;
}

void TUserListForm::ShowStatus() {
    if (!StatusBar.hwnd())
        return;
    StatusBar.setPanelText(0, "Total items: " + std::to_string(list_.Count()));
    ItemHead* focused = FocusedRecord();
    StatusBar.setPanelText(1, focused && services_.summary ? services_.summary(*focused) : std::string());
    // Panel 2 totals every item of the list, not only the selection.
    StatusBar.setPanelText(2, services_.totals ? services_.totals(list_.Items()) : std::string());
}

void TUserListForm::RunUserListAction(FoundAction action) {
    // Every action, whatever its source, is checked against the current button states first; a
    // disabled one does nothing.
    if (action == FoundAction::None || !UserListButtonStates()[action])
        return;
    ItemHead* focused = FocusedRecord();
    std::vector<ItemHead*> selected = SelectedRecords();
    switch (action) {
    case FoundAction::Locate: UserListView.LocateFocused(); break;
    case FoundAction::Remove: UserListView.BtnDeleteClick(); break;
    case FoundAction::Clear: BtnClearClick(); break;
    case FoundAction::Report: services_.reportOfList(); break;
    default:
        RunItemCommand(services_.commands, action, selected, focused);
        // After Set Category, refresh mark 1 is set, which makes the next UpdateUserListStatus
        // refresh every button, and the other lists are told.
        if (action == FoundAction::SetCategory) {
            SetRefresh(1);
            if (services_.listChanged)
                services_.listChanged();
        }
        break;
    }
}

void TUserListForm::UserListDblClick() {
    // With no focused record or no setting the action is None, which RunUserListAction ignores.
    RunUserListAction(FocusedDoubleClickAction(services_.doubleClickAction, FocusedRecord()));
}

void TUserListForm::PreparePopup() {
    // The main window's idle work runs first, then the status and buttons, so the states read next
    // are current.
    if (services_.idleUpdate)
        services_.idleUpdate();
    UpdateUserListStatus();
    const FoundAction defaultAction = FocusedPopupDefault(services_.doubleClickAction, FocusedRecord());
    FoundActionStates states = UserListButtonStates();
    // Locate, Edit Description, Remove and Properties always show.
    for (FoundAction a : {FoundAction::Locate, FoundAction::EditDesc, FoundAction::Remove, FoundAction::Properties,
                          FoundAction::Explorer})
        states[a] = true;
    UserListPopup.Prepare(states, defaultAction);
}

void TUserListForm::UserListKeyDown(WORD& key, UINT shift) {
    // Delete overrides whatever SharedKeyAction returned: Shift+Delete gives Clear, and
    // Ctrl+Delete or plain Delete gives Remove.
    FoundAction action = SharedKeyAction(key, shift);
    // Shift alone clears the list; Delete with any other modifiers removes the selection.
    if (key == VK_DELETE)
        action = shift == ui::kShift ? FoundAction::Clear : FoundAction::Remove;
    if (action != FoundAction::None) {
        RunUserListAction(action);
        // Each handled key is set to 0, marking it as consumed.
        key = 0;
    } else if (IsPopupKey(key, shift)) {
        PopupAtFocusedRow(UserListView.View(), UserListPopup.Menu(), hwnd());
        key = 0;
    } else if (key == VK_RETURN && (shift & ui::kAlt) == 0) {
        UserListDblClick();
        key = 0;
    }
}

bool TUserListForm::IsDropTarget(HWND target) {
    HWND view = UserListView.View().hwnd();
    // The target must be the list view or a window inside it, and the user list window itself must
    // be visible.
    return view && (target == view || IsChild(view, target)) && IsWindowVisible(hwnd());
}

}  // namespace kv

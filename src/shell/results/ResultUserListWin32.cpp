// The user list as the main window's tool window: made on first use, kept
// until the main window goes; its records leave it when the catalogs free them.
#include "shell/results/ResultWindowsWin32.h"

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "search/reports/ReportSources.h"
#include "shell/browse/BrowseViewsWin32.h"
#include "shell/browse/CatalogBrowser.h"
#include "shell/browse/ItemCells.h"
#include "shell/browse/ItemColumns.h"
#include "shell/browse/ItemListSources.h"
#include "shell/browse/ItemListWin32.h"
#include "shell/browse/ItemRows.h"
#include "shell/browse/ListLayoutWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/commands/CommandRules.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/commands/StatusTexts.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/settings/SettingsStore.h"
#include "ui/SharedImages.h"

namespace kv {

// Gives GetItemSummary the locale's short date format and a loader that reads a node's subfolders
// on demand. Static, so it can be stored directly in ToolWindowServices::summary.
std::string ResultWindows::RecordSummaryText(const ItemHead& rec) {
    SummaryServices summary;
    summary.shortDate = LocaleCellFormats().shortDate;
    summary.loadSubfolders = [](Node& node) { LoadSubfolders(&node); };
    return GetItemSummary(ItemName(&rec), &rec, false, summary);
}

// Null entries are skipped for both the count and the byte sum. For example, {100-byte file, null,
// 200-byte file} gives count 2 and 300 bytes. The sum is 64-bit so large totals fit.
std::string ResultWindows::RecordsTotalsText(std::span<ItemHead* const> items) {
    std::size_t count = 0;
    std::uint64_t bytes = 0;
    for (const ItemHead* rec : items)
        if (rec) {
            ++count;
            bytes += ItemBytes(rec);
        }
    return ListTotalsText(false, count, bytes, LocaleCellFormats().decimalSeparator);
}

// What the user list and the compare window take alike from the main window.
void ResultWindows::fillToolWindowServices(ToolWindowServices& s) {
    // Both pointers lead back to this object, so the tool window's go-to and hit commands are
    // served here.
    s.locator = this;
    s.commands = this;
    s.placementKey = services_.programKey;
    // The double-click action is read from settings at each call, so a change applies to an open
    // window. The button size and style are copied only once, when the window is made.
    s.doubleClickAction = [this] { return static_cast<int>(services_.settings.Get().dblClick); };
    s.idleUpdate = [this] { window_.updateCommands(kUpdateAllCommands); };
    s.showStatus = [this](const std::string& text) { window_.ShowStatus(text, !text.empty()); };
    s.summary = RecordSummaryText;
    s.totals = RecordsTotalsText;
    s.buttonSize = services_.settings.Get().buttonSize;
    s.oldButtons = services_.settings.Get().oldButtons;
}

// The first call builds the form. It then attaches its list to resultLists_, hooks renumbering and
// points the forest at resultLists_, so freed records leave the rows. Cells, images, font, column
// layout, item-list registration and drop handlers follow. Later calls return the same form.
TUserListForm& ResultWindows::userListForm() {
    if (userListForm_)
        return *userListForm_;
    UserListServices s;
    fillToolWindowServices(s);
    // Marks the search window for refresh with the same value that AddToUserList passes.
    s.listChanged = [this] {
        window_.updateCommands(CommandGroup::Item);
        if (searchForm_)
            searchForm_->SetPendingRefresh(2);
    };
    s.columnsSetup = [this] { window_.columnsSetup(ColumnsList::UserList); };
    s.reportOfList = [this] { OpenReportGenerator(ReportOrigin::UserList); };
    // Saves the columns only while userListForm_ still holds the form.
    s.destroying = [this] {
        if (userListForm_)
            window_.saveColumnsSettings(ColumnsList::UserList, userListForm_->UserListView.View());
    };
    userListForm_ = std::make_unique<TUserListForm>(std::move(s));
    TUserListForm& form = *userListForm_;

    resultLists_.Attach(&form.List());
    hookResultListRenumbering();
    window_.forest().context().resultLists = &resultLists_;

    // Kept as a member because the form only gets a raw pointer, so the cells must outlive it. The
    // image handles are null when the main window has no icon list.
    userCells_ = makeListCells(ItemListKind::UserList);
    form.SetCellProvider(userCells_.get(), window_.iconList() ? SmallImages().handle() : nullptr,
                         window_.iconList() ? LargeImages().handle() : nullptr);
    ui::TExtListView& view = form.UserListView.View();
    // The main list's font, and its description tips (shown as the settings say).
    if (window_.listFont())
        view.setFont(window_.listFont());
    view.showHint = true;
    ApplyListLayout(view, ColumnsList::UserList, ReadColumnsRecord(services_.programStore, ColumnsList::UserList));
    const TResultList& list = form.List();
    // A negative row asks for the focused row's record, or null when no row has focus. The lambda
    // holds the form and list by reference, so closeUserListForm unregisters the view before the
    // form is freed.
    window_.itemLists().add(&view, ItemListKind::UserList, [&form, &list](std::ptrdiff_t row) -> const ItemHead* {
        if (row < 0) {
            const std::optional<std::size_t> focused = form.UserListView.FocusedRow();
            return focused ? list.At(*focused) : nullptr;
        }
        return list.At(static_cast<std::size_t>(row));
    });
    hookUserListDrops();
    return form;
}

void ResultWindows::hookUserListDrops() {
    // A drag is accepted only over the user list's window, and only while the Add to User List
    // command is enabled.
    window_.browse().onDragOver = [this](const DragItems&, HWND target, POINT) {
        return userListForm_ && userListForm_->IsDropTarget(target) &&
               window_.commandStates()[CommandId::AddToUserList].enabled;
    };
    window_.browse().onDrop = [this](const DragItems& items, HWND target, POINT) {
        if (!userListForm_ || !userListForm_->IsDropTarget(target))
            return;
        std::vector<ItemHead*> records;
        // A tree node dragged without rows adds its own record. Rows add each non-null record
        // except the browser's up record, as AddToUserListClick does.
        if (items.node && items.rows.empty()) {
            records.push_back(items.node->record());
        } else {
            const ItemHead* up = window_.browser().upRecord();
            for (const ItemHead* rec : items.rows)
                if (rec && rec != up)
                    records.push_back(const_cast<ItemHead*>(rec));
        }
        AddToUserList(records);
    };
}

// Columns are saved only while the view still has a window. The forest's pointer to resultLists_
// is cleared only when no search window still uses it.
void ResultWindows::closeUserListForm() {
    if (!userListForm_)
        return;
    if (userListForm_->UserListView.View().hwnd())
        window_.saveColumnsSettings(ColumnsList::UserList, userListForm_->UserListView.View());
    window_.UnregisterItemList(userListForm_->UserListView.View());
    resultLists_.Detach(ResultSlot::UserList);
    if (!searchForm_)
        window_.forest().context().resultLists = nullptr;
    userListForm_.reset();
}

// The found list is repainted without erasing its background; the user list is erased first.
void ResultWindows::repaintResultLists() {
    if (searchForm_ && searchForm_->FoundList.View().hwnd())
        InvalidateRect(searchForm_->FoundList.View().hwnd(), nullptr, FALSE);
    if (userListForm_)
        InvalidateRect(userListForm_->UserListView.View().hwnd(), nullptr, TRUE);
}

// Creates the user list on first use, then shows it and brings it to the front.
void ResultWindows::ViewUserListClick() {
    TUserListForm& form = userListForm();
    form.show();
    SetForegroundWindow(form.hwnd());
}

// Takes every selected row of the source, dropping nulls and the up record. The const_cast is
// needed because AddToUserList takes non-const records.
void ResultWindows::AddToUserListClick(CommandSource source) {
    const ItemHead* up = window_.browser().upRecord();
    std::vector<ItemHead*> records;
    for (const ItemHead* rec : window_.commandRows(source, true))
        if (rec && rec != up)
            records.push_back(const_cast<ItemHead*>(rec));
    AddToUserList(records);
}

// An empty span still creates the form. The view is refreshed once, and only if at least one
// record was actually added. Commands and the search window are updated either way.
void ResultWindows::AddToUserList(std::span<ItemHead* const> selected) {
    TUserListForm& form = userListForm();
    bool added = false;
    for (ItemHead* rec : selected)
        added |= form.AddToUserList(rec);
    if (added)
        form.RefreshUserListView();
    window_.updateCommands(CommandGroup::Item);
    if (searchForm_)
        searchForm_->SetPendingRefresh(2);
}

// Any other window value, or a window that does not exist, gives false.
bool ResultWindows::statusRefreshPending(StatusWindow window) {
    if (window == StatusWindow::Compare)
        return compareForm_ && compareForm_->RefreshPending;
    return window == StatusWindow::UserList && userListForm_ && userListForm_->RefreshFlag() != 0;
}

void ResultWindows::updateStatus(StatusWindow window) {
    if (window == StatusWindow::Compare && compareForm_)
        compareForm_->UpdateCompareStatus();
    else if (window == StatusWindow::UserList && userListForm_)
        userListForm_->UpdateUserListStatus();
}

}  // namespace kv

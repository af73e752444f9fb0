// The user list as the main window's tool window: made on first use, kept
// until the main window goes; its records leave it when the catalogs free them.
#include "shell/main/MainFormWin32.h"

#include "catalog/file/CatalogLoad.h"
#include "shell/browse/ItemCells.h"
#include "search/reports/ReportSources.h"
#include "shell/browse/ItemRows.h"
#include "shell/browse/ListLayoutWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/commands/StatusTexts.h"
#include "shell/settings/SettingsStore.h"
#include "ui/SharedImages.h"

namespace kv {

// The summary dates use the locale's short date, and loadSubfolders lets it load a node's
// subfolders when it needs them.
std::string MainForm::RecordSummaryText(const ItemHead& rec) {
    SummaryServices summary;
    summary.shortDate = LocaleCellFormats().shortDate;
    summary.loadSubfolders = [](Node& node) { LoadSubfolders(&node); };
    return GetItemSummary(ItemName(&rec), &rec, false, summary);
}

// Null entries are skipped, so count and bytes cover only real records: rows {100 bytes, null, 50
// bytes} give 2 items and 150 bytes. The false marks the text as not that of a selection.
std::string MainForm::RecordsTotalsText(std::span<ItemHead* const> items) {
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
void MainForm::fillToolWindowServices(ToolWindowServices& s) {
    // The main form serves as both the locator and the command handler of the tool window.
    s.locator = this;
    s.commands = this;
    s.placementKey = services_.programKey;
    s.doubleClickAction = [this] { return static_cast<int>(services_.settings.Get().dblClick); };
    s.idleUpdate = [this] { updateCommands(kUpdateAllCommands); };
    // An empty text is shown as not busy, which in ShowStatus also blanks the summary panel.
    s.showStatus = [this](const std::string& text) { ShowStatus(text, !text.empty()); };
    s.summary = RecordSummaryText;
    s.totals = RecordsTotalsText;
    s.buttonSize = services_.settings.Get().buttonSize;
    s.oldButtons = services_.settings.Get().oldButtons;
}

// Built once in a fixed order: the form from its services, then its list attached to the result
// lists with renumbering hooked, before the catalogs' context points at them, so records freed by
// the catalogs reach this list; cells, columns, the item list registration, drops and repaint
// follow.
TUserListForm& MainForm::userListForm() {
    if (userListForm_)
        return *userListForm_;
    UserListServices s;
    fillToolWindowServices(s);
    // A change in the list updates the item commands and marks the search window for a pending
    // refresh.
    s.listChanged = [this] {
        updateCommands(CommandGroup::Item);
        if (searchForm_)
            searchForm_->SetPendingRefresh(2);
    };
    s.columnsSetup = [this] { ColumnsSetupClick(ColumnsList::UserList); };
    s.reportOfList = [this] { OpenReportGenerator(ReportOrigin::UserList); };
    // The columns are saved as the window is destroyed, provided the form is still held.
    s.destroying = [this] {
        if (userListForm_)
            SaveColumnsSettings(ColumnsList::UserList, userListForm_->UserListView.View());
    };
    userListForm_ = std::make_unique<TUserListForm>(std::move(s));
    TUserListForm& form = *userListForm_;

    resultLists_.Attach(&form.List());
    hookResultListRenumbering();
    forest_.context().resultLists = &resultLists_;

    userCells_ = makeListCells(ItemListKind::UserList);
    form.SetCellProvider(userCells_.get(), iconList_ ? SmallImages().handle() : nullptr,
                         iconList_ ? LargeImages().handle() : nullptr);
    ui::TExtListView& view = form.UserListView.View();
    // The main list's font, and its description tips (shown as the settings say).
    if (listFont_.get())
        view.setFont(listFont_.get());
    view.showHint = true;
    ApplyListLayout(view, ColumnsList::UserList, ReadColumnsRecord(services_.programStore, ColumnsList::UserList));
    const TResultList& list = form.List();
    // The lookup captures the form and its list by reference; a negative row stands for the
    // focused row, giving null when none is focused. closeUserListForm unregisters the view before
    // the form is freed.
    itemLists_.add(&view, ItemListKind::UserList, [&form, &list](std::ptrdiff_t row) -> const ItemHead* {
        if (row < 0) {
            const std::optional<std::size_t> focused = form.UserListView.FocusedRow();
            return focused ? list.At(*focused) : nullptr;
        }
        return list.At(static_cast<std::size_t>(row));
    });
    hookUserListDrops();
    // Erases and repaints the whole view; closeUserListForm sets it back to empty.
    repaintUserList = [this] {
        if (userListForm_)
            InvalidateRect(userListForm_->UserListView.View().hwnd(), nullptr, TRUE);
    };
    return form;
}

void MainForm::hookUserListDrops() {
    // A drag from the browser is accepted only over the user list's window and only while Add to
    // User List is enabled.
    browse_->onDragOver = [this](const DragItems&, HWND target, POINT) {
        return userListForm_ && userListForm_->IsDropTarget(target) &&
               commandStates_[CommandId::AddToUserList].enabled;
    };
    browse_->onDrop = [this](const DragItems& items, HWND target, POINT) {
        if (!userListForm_ || !userListForm_->IsDropTarget(target))
            return;
        std::vector<ItemHead*> records;
        // A dragged tree node with no rows adds that node's own record; dragged rows are added
        // without nulls and without the browser's up record.
        if (items.node && items.rows.empty()) {
            records.push_back(items.node->record());
        } else {
            const ItemHead* up = browse_->browser().upRecord();
            for (const ItemHead* rec : items.rows)
                if (rec && rec != up)
                    records.push_back(const_cast<ItemHead*>(rec));
        }
        AddToUserList(records);
    };
}

// The columns are saved only while the view has a window, and the view leaves the item lists
// before the form is freed; the catalogs' context keeps the result lists while the search window
// still uses them.
void MainForm::closeUserListForm() {
    if (!userListForm_)
        return;
    if (userListForm_->UserListView.View().hwnd())
        SaveColumnsSettings(ColumnsList::UserList, userListForm_->UserListView.View());
    UnregisterItemList(userListForm_->UserListView.View());
    resultLists_.Detach(ResultSlot::UserList);
    if (!searchForm_)
        forest_.context().resultLists = nullptr;
    repaintUserList = nullptr;
    userListForm_.reset();
}

// Makes the form on first use, then shows it and brings it to the front.
void MainForm::ViewUserListClick() {
    TUserListForm& form = userListForm();
    form.show();
    SetForegroundWindow(form.hwnd());
}

void MainForm::AddToUserListClick(CommandSource source) {
    // The browser's up record and null rows are never added.
    const ItemHead* up = browse_->browser().upRecord();
    std::vector<ItemHead*> records;
    for (const ItemHead* rec : commandRows(source, true))
        if (rec && rec != up)
            records.push_back(const_cast<ItemHead*>(rec));
    AddToUserList(records);
}

// The view is refreshed only when at least one record was taken; the commands and the search
// window's pending refresh follow whatever the outcome.
void MainForm::AddToUserList(std::span<ItemHead* const> selected) {
    TUserListForm& form = userListForm();
    bool added = false;
    for (ItemHead* rec : selected)
        added |= form.AddToUserList(rec);
    if (added)
        form.RefreshUserListView();
    updateCommands(CommandGroup::Item);
    if (searchForm_)
        searchForm_->SetPendingRefresh(2);
}

// Compare uses its RefreshPending flag, the user list a nonzero RefreshFlag; any other window, or
// one not made, gives false.
bool MainForm::statusRefreshPending(StatusWindow window) {
    if (window == StatusWindow::Compare)
        return compareForm_ && compareForm_->RefreshPending;
    return window == StatusWindow::UserList && userListForm_ && userListForm_->RefreshFlag() != 0;
}

// Does nothing for a window that has not been made.
void MainForm::updateStatus(StatusWindow window) {
    if (window == StatusWindow::Compare && compareForm_)
        compareForm_->UpdateCompareStatus();
    else if (window == StatusWindow::UserList && userListForm_)
        userListForm_->UpdateUserListStatus();
}

}  // namespace kv

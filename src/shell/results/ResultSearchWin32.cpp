// The search window as the main window's tool window: made on the first Find,
// kept until the main window goes, its run the main window's "search running".
#include "shell/results/ResultWindowsWin32.h"

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "search/engine/Duplicates.h"
#include "shell/browse/BrowseViewsWin32.h"
#include "shell/browse/CatalogBrowser.h"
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
#include "ui/TreeView.h"

namespace kv {

ResultWindows::ResultWindows(ResultWindowsHost& window, ResultWindowServices services)
    : window_(window), services_(std::move(services)) {}

ResultWindows::~ResultWindows() = default;

// Made on first use and then kept. The result lists are attached and renumbering is hooked before
// the list is published in the forest's context, then registered and given cells.
TSearchForm& ResultWindows::searchForm() {
    if (!searchForm_) {
        SearchFormServices s{window_.forest(), this, {}, {}, {}};
        s.shownNode = [this]() -> const Node* { return window_.browser().shownNode(); };
        s.archivesAsFiles = [this] { return !services_.settings.Get().archivesAsFolders; };
        s.updateCommands = [this] { window_.updateCommands(kUpdateAllCommands); };
        s.placementKey = services_.programKey;
        s.commands = this;
        s.doubleClickAction = [this] { return static_cast<int>(services_.settings.Get().dblClick); };
        s.buttonSize = services_.settings.Get().buttonSize;
        s.oldButtons = services_.settings.Get().oldButtons;
        s.idleUpdate = [this] { window_.updateCommands(kUpdateAllCommands); };
        s.itemSummary = [](const ItemHead& item) {
            SummaryServices summary;
            summary.shortDate = LocaleCellFormats().shortDate;
            summary.loadSubfolders = [](Node& node) { LoadSubfolders(&node); };
            return GetItemSummary(ItemName(item), &item, false, summary);
        };
        // Sums the bytes of the given rows. It formats the count and total with the locale's
        // decimal separator, for either the selection or the whole list.
        s.listTotals = [](std::span<ItemHead* const> rows, bool selection) {
            std::uint64_t bytes = 0;
            for (const ItemHead* item : rows)
                bytes += ItemBytes(item);
            return ListTotalsText(selection, rows.size(), bytes, LocaleCellFormats().decimalSeparator);
        };
        // A header click beside the found list's columns sets up that list's columns.
        s.columnsSetup = [this] { window_.columnsSetup(ColumnsList::SearchResults); };
        s.userListDropTarget = [this](HWND target) { return userListForm_ && userListForm_->IsDropTarget(target); };
        s.showStatus = [this](const std::string& text) { window_.ShowStatus(text, !text.empty()); };
        // Saves the found list's column layout when the window is torn down.
        s.destroying = [this] {
            if (searchForm_)
                saveFoundLayout(*searchForm_);
        };
        searchForm_ = std::make_unique<TSearchForm>(std::move(s));
        resultLists_.Attach(&searchForm_->NormalResults());
        resultLists_.Attach(&searchForm_->DuplicateResults());
        hookResultListRenumbering();
        // Stays published while the search window or the user list exists; closeSearchForm clears
        // it only when no user list remains.
        window_.forest().context().resultLists = &resultLists_;
        registerSearchList(*searchForm_);
        attachFoundCells(*searchForm_);
        // The scope tree's catalogs and disks with the main tree's pictures.
        if (window_.iconList())
            searchForm_->CatalogTree.SetPictures(SmallImages().handle(), [this](const Node* node, bool selected) {
                ui::TreeView& tree = window_.catalogTree();
                return tree.imageOf ? tree.imageOf(const_cast<Node*>(node), selected) : -1;
            });
        // The found list takes the main item list's font.
        if (window_.listFont())
            searchForm_->FoundList.View().setFont(window_.listFont());
    }
    return *searchForm_;
}

// Each list kind gets its own provider. Pictures come from the main item list's Name cell, so hits
// show the same icon as in the browser.
std::unique_ptr<SearchListCells> ResultWindows::makeListCells(ItemListKind list) {
    SearchListCells::Sources s;
    s.cells = [this] { return window_.browser().cellContext(); };
    // Only the collator and the archive setting are taken.
    s.sorting = [this] { return window_.browser().sortParams(0); };
    s.image = [this](const ItemHead& rec) {
        int image = -1;
        std::string text;
        window_.itemList().cellInfo(&rec, ColumnKind::Name, ui::vmImage, image, text);
        return image;
    };
    s.list = list;
    return std::make_unique<SearchListCells>(std::move(s));
}

void ResultWindows::registerSearchList(TSearchForm& form) {
    FoundListWin32& found = form.FoundList;
    ItemListSources& lists = window_.itemLists();
    // A negative row asks for the focused row. It yields null when nothing is focused or no list
    // is shown.
    lists.add(&found.View(), ItemListKind::SearchResults, [&found](std::ptrdiff_t row) -> const ItemHead* {
        const TResultList* shown = found.List();
        if (!shown)
            return nullptr;
        if (row < 0) {
            const std::optional<std::size_t> focused = found.FocusedRow();
            return focused ? shown->At(*focused) : nullptr;
        }
        return shown->At(static_cast<std::size_t>(row));
    });
}

void ResultWindows::attachFoundCells(TSearchForm& form) {
    foundCells_ = makeListCells(ItemListKind::SearchResults);
    // Descriptions show as tips over hits, as over the main list's rows, when the setting says so.
    form.FoundList.View().showHint = true;
    // The shared icon lists, as the main list uses them (one index in both).
    form.FoundList.SetCellProvider(foundCells_.get(), window_.iconList() ? SmallImages().handle() : nullptr,
                                   window_.iconList() ? LargeImages().handle() : nullptr);
    ApplyListLayout(form.FoundList.View(), ColumnsList::SearchResults,
                    ReadColumnsRecord(services_.programStore, ColumnsList::SearchResults));
}

void ResultWindows::saveFoundLayout(TSearchForm& form) {
    window_.saveColumnsSettings(ColumnsList::SearchResults, form.FoundList.View());
}

void ResultWindows::hookResultListRenumbering() {
    // A user list renumbering goes to the user list window. Any other slot goes to the search
    // window, each only if that window exists.
    resultLists_.onRenumbered = [this](ResultSlot slot) {
        if (slot == ResultSlot::UserList) {
            if (userListForm_)
                userListForm_->ListRenumbered();
        } else if (searchForm_) {
            searchForm_->ResultListRenumbered(slot);
        }
    };
}

// Stops the run first so no worker touches the lists being detached. The layout is saved only if
// the window still has a handle.
void ResultWindows::closeSearchForm() {
    if (!searchForm_)
        return;
    searchForm_->StopSearch();
    if (searchForm_->hwnd())
        saveFoundLayout(*searchForm_);
    window_.UnregisterItemList(searchForm_->FoundList.View());
    // The user list may still hold records.
    if (!userListForm_)
        window_.forest().context().resultLists = nullptr;
    resultLists_.Detach(ResultSlot::Search);
    resultLists_.Detach(ResultSlot::Duplicates);
    searchForm_.reset();
}

void ResultWindows::SearchClick(bool duplicates) {
    TSearchForm& form = searchForm();
    // The mode is switched only while no search runs. onClick is called directly so the form
    // reacts as to a user click.
    if (!form.SearchRunning() && form.DuplicateModeRadio.checked() != duplicates) {
        ui::RadioButton& mode = duplicates ? form.DuplicateModeRadio : form.NormalModeRadio;
        (duplicates ? form.NormalModeRadio : form.DuplicateModeRadio).setChecked(false);
        mode.setChecked(true);
        if (mode.onClick)
            mode.onClick(mode);
    }
    form.show();
    SetForegroundWindow(form.hwnd());
}

// Includes a found-list sort. searchWorkerRunning below counts only the search itself and the
// external searchActive hook.
bool ResultWindows::searchRunning() {
    // A found-list sort pumping messages counts as a run: whatever a run
    // refuses (closing catalogs, deleting disks) would change the list under it.
    return (searchForm_ && (searchForm_->SearchRunning() || searchForm_->FoundList.Sorting())) ||
           (searchActive && searchActive());
}

bool ResultWindows::searchWorkerRunning() {
    return (searchForm_ && searchForm_->SearchRunning()) || (searchActive && searchActive());
}

void ResultWindows::cancelSearch() {
    if (searchForm_ && searchForm_->SearchRunning())
        searchForm_->BtnCancelClick();
}

void ResultWindows::GoToItem(ItemHead& item) {
    window_.browser().goToItem(&item);
    window_.updateStatusBar();
}

// Every hit action is available, so no action is hidden or disabled by this check.
bool ResultWindows::Offers(FoundAction) const {
    // Every window a hit action opens is part of the program.
    return true;
}

void ResultWindows::EditItemDescription(ItemHead& item) { window_.editItemDescription(item); }

void ResultWindows::ShowItemProperties(ItemHead& item) { window_.showItemProperties(item); }

void ResultWindows::RunFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused) {
    if (action == FoundAction::Report)
        SearchReportClick();
    else
        window_.runFoundCommand(action, selected, focused);
}

// Any value other than Search is taken as the user list.
bool ResultWindows::exists(ToolWindow window) const {
    return window == ToolWindow::Search ? searchForm_ != nullptr : userListForm_ != nullptr;
}

bool ResultWindows::isEnabled(ToolWindow window) const {
    if (!exists(window))
        return false;
    // The cast gives both branches of the conditional one type, ui::Form.
    const ui::Form& form = window == ToolWindow::Search ? static_cast<const ui::Form&>(*searchForm_) : *userListForm_;
    return form.hwnd() && IsWindowEnabled(form.hwnd());
}

void ResultWindows::setEnabled(ToolWindow window, bool enabled) {
    if (!exists(window))
        return;
    if (window == ToolWindow::Search)
        searchForm_->setEnabled(enabled);
    else
        userListForm_->setEnabled(enabled);
}

void ResultWindows::hide(ToolWindow window) {
    if (!exists(window))
        return;
    if (window == ToolWindow::Search)
        searchForm_->hide();
    else
        userListForm_->hide();
}

// The user list clears itself. The search window clears both result sets, then resyncs the found
// list's row count to the now empty list.
void ResultWindows::clearLists(ToolWindow window) {
    if (!exists(window))
        return;
    if (window == ToolWindow::UserList) {
        userListForm_->ClearUserList();
        return;
    }
    searchForm_->NormalResults().ClearSearchResults();
    searchForm_->DuplicateResults().ClearSearchResults();
    searchForm_->FoundList.SyncRowCount();
}

void ResultWindows::rebuildSearchScope() {
    if (!searchForm_)
        return;
    // The scope tree points at catalog nodes: it is rebuilt whenever disks or catalogs come or go.
    searchForm_->CatalogTree.CreateCatalogTree(window_.forest());
    // The category list is rebuilt together with the scope tree.
    searchForm_->CreateCategoryList();
}

// The search window's own buttons run when it is the active window.
bool ResultWindows::foundWindowActive() const {
    return searchForm_ && searchForm_->hwnd() && GetActiveWindow() == searchForm_->hwnd();
}

void ResultWindows::rebuildCategoryLists() {
    // Used after Categories Setup. When no search window exists, there is nothing to rebuild.
    if (searchForm_) searchForm_->CreateCategoryList();
}

std::vector<ui::TCustomEnhListView*> ResultWindows::toolWindowLists() {
    std::vector<ui::TCustomEnhListView*> views;
    if (searchForm_)
        views.push_back(&searchForm_->FoundList.View());
    if (userListForm_)
        views.push_back(&userListForm_->UserListView.View());
    if (compareForm_)
        views.push_back(&compareForm_->CompareListView);
    return views;
}

// Only visible lists are invalidated, without erasing the background, to repaint records that
// changed elsewhere.
void ResultWindows::RepaintToolWindowLists() {
    for (ui::TCustomEnhListView* view : toolWindowLists())
        if (view->hwnd() && IsWindowVisible(view->hwnd()))
            InvalidateRect(view->hwnd(), nullptr, FALSE);
}

// True while a drag from the found list or the compare list is in progress.
bool ResultWindows::dragging() const {
    return (searchForm_ && searchForm_->FoundList.Drag().dragging()) ||
           (compareForm_ && compareForm_->Drag().dragging());
}

// Matches a top-level window handle against the search, user list and compare windows, each only
// if it exists.
bool ResultWindows::isToolWindow(HWND root) const {
    return (searchForm_ && root == searchForm_->hwnd()) || (userListForm_ && root == userListForm_->hwnd()) ||
           (compareForm_ && root == compareForm_->hwnd());
}

}  // namespace kv

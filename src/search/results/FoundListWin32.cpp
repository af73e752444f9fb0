/*
 * Drives a virtual list view over a TResultList. The view holds only a row count and asks for each
 * cell's text and icon, which come from the cell provider. A column click sorts the list in place
 * with cancel and Esc hooks while the window takes no input. Delete, clear and locate act on the
 * list and report back through the services' callbacks. SyncRowCount follows each change to the
 * list so the view's count matches it, and sorting_ blocks the changing commands while a sort
 * runs.
 */
#include "search/results/FoundListWin32.h"

#include <commctrl.h>

#include <atomic>

#include "base/ScopedFlag.h"
#include "controls/ListHelpers.h"
#include "search/results/ResultColumns.h"
#include "ui/Application.h"
#include "ui/IconOutline.h"

namespace kv {

namespace {

// The list's window takes no input while the rows move under it; the control
// that had the focus gets it back.
class InputOff {
public:
    // Disables the whole top-level window, not just the list. A window that is already disabled is
    // left alone and is not re-enabled afterwards.
    explicit InputOff(HWND control) : window_(control ? GetAncestor(control, GA_ROOT) : nullptr) {
        if (!window_ || !IsWindowEnabled(window_)) {
            window_ = nullptr;
            return;
        }
        focus_ = GetFocus();
        EnableWindow(window_, FALSE);
    }
    ~InputOff() {
        if (!window_)
            return;
        EnableWindow(window_, TRUE);
        // The saved focus window may have been destroyed meanwhile, so it is checked before it
        // gets the focus back.
        if (focus_ && IsWindow(focus_))
            SetFocus(focus_);
    }
    InputOff(const InputOff&) = delete;
    InputOff& operator=(const InputOff&) = delete;

private:
    HWND window_;
    HWND focus_ = nullptr;
};

}  // namespace

FoundListWin32::FoundListWin32() {
    for (const ResultColumn& c : kFoundListColumns)
        view_.AddColumn(std::string(c.caption), c.width, c.rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT);
}

void FoundListWin32::Create(ui::Control& parent, Services services) {
    services_ = std::move(services);
    view_.SetVirtualMode(true);
    view_.create(&parent);
    view_.OnVMGetItemInfo = [this](ui::TExtListView&, int item, int sub, ui::TLVVMMaskItems mask, int& image, LPARAM&,
                                   int&, int&, std::string& text) { CellInfo(item, sub, mask, image, text); };
    WireTypeAhead();
    WireDrag();
    view_.OnColumnClick = [this](ui::TCustomEnhListView&, int column) {
        // A negative column is taken as a request to set up the columns rather than to sort.
        if (column < 0) {
            if (services_.columnsSetup)
                services_.columnsSetup();
            return;
        }
        ColumnClick(column);
    };
}

void FoundListWin32::SetList(TResultList* list) {
    list_ = list;
    // The count goes to zero first, so SyncRowCount always sends the new count, even when it
    // equals the old list's.
    view_.SetItemCountEx(0, ui::lvsicfNoScroll);
    SyncRowCount();
}

void FoundListWin32::SyncRowCount() {
    const int count = list_ ? static_cast<int>(list_->Count()) : 0;
    // The count is sent only when it changed, without invalidating every row and without
    // scrolling.
    if (view_.ItemCount() != count)
        view_.SetItemCountEx(count, ui::lvsicfNoInvalidateAll | ui::lvsicfNoScroll);
}

void FoundListWin32::SetCellProvider(const FoundCellProvider* cells, HIMAGELIST smallImages, HIMAGELIST largeImages) {
    cells_ = cells;
    view_.SetSmallImages(smallImages);
    if (view_.hwnd())
        SendMessageA(view_.hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(largeImages));
    if (view_.hwnd())
        InvalidateRect(view_.hwnd(), nullptr, TRUE);
}

void FoundListWin32::CellInfo(int item, int subItem, ui::TLVVMMaskItems mask, int& image, std::string& text) const {
    // With no list, a row past its end or no provider, the cell gets empty text and no icon (-1).
    const ItemHead* rec = list_ ? list_->At(static_cast<std::size_t>(item)) : nullptr;
    if (mask & ui::vmText)
        text = rec && cells_ ? cells_->CellText(*rec, subItem) : std::string();
    // Only the first column shows the icon.
    if (mask & ui::vmImage)
        image = rec && cells_ && subItem == 0 ? cells_->CellImage(*rec) : -1;
}

void FoundListWin32::WireTypeAhead() {
    view_.OnVMFindItem = [this](ui::TExtListView&, NMLVFINDITEMA& find, int& found) {
        found = -1;
        // Only string or partial searches are answered; a negative start searches from row 0.
        if (list_ && (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz)
            found = static_cast<int>(
                FoundListVMFindItem(*list_, find.lvfi.psz, find.iStart < 0 ? 0 : static_cast<std::size_t>(find.iStart)));
    };
}

void FoundListWin32::WireDrag() {
    // Without mayDropOn the list offers no drag at all.
    if (!services_.mayDropOn)
        return;
    view_.OnStartDrag = [this](ui::TCustomEnhListView&, int) {
        std::size_t count = 0;
        const ItemHead* one = nullptr;
        for (std::size_t row : SelectedRows())
            if (const ItemHead* rec = list_ ? list_->At(row) : nullptr) {
                ++count;
                one = rec;
            }
        // One row drags its outlined icon.
        HIMAGELIST image = count == 1 && cells_ ? ui::ListIconDragImage(view_.SmallImages(), cells_->CellImage(*one)) : nullptr;
        drag_.StartRows(view_, count, image);
    };
    drag_.Carry(view_);
    // The drop takes the rows selected then: the records are not held meanwhile.
    drag_.Session().onDragOver = [this](HWND target, POINT) { return services_.mayDropOn(target); };
    drag_.Session().onDrop = [this](HWND target, POINT) {
        if (services_.dropped && services_.mayDropOn(target))
            services_.dropped(target);
    };
}

void FoundListWin32::ColumnClick(int column) {
    // Ignored while a sort runs, so a click that comes in during the sort's message processing
    // cannot start a second one.
    if (sorting_ || !list_ || !cells_ || column < 0 || column >= kFoundColumnCount ||
        (services_.mayChange && !services_.mayChange()))
        return;
    ScopedFlag sorting(sorting_);
    TResultList& list = *list_;
    const FoundSortStep step = FoundListColumnClick(list, column);
    if (step == FoundSortStep::None)
        return;
    ui::ScopedHourglass hourglass;
    InputOff inputOff(view_.hwnd());
    // The revision shows afterwards whether the list changed while messages were processed during
    // the sort.
    const std::uint64_t revision = list.Revision();
    // The selection is saved by record pointer, not by row, so it can follow the records to their
    // new rows.
    const ui::ListSelection selection =
        ui::SaveListSelection(view_, [this](int row) -> const void* { return list_->At(static_cast<std::size_t>(row)); });
    std::atomic<bool> cancel{false};
    SortHooks hooks;
    hooks.escPressed = [] { return GetAsyncKeyState(VK_ESCAPE) < 0; };
    hooks.askCancel = [this] {
        return services_.prompt &&
               services_.prompt->ask({std::string(kSortHaltedText), std::string(kSortHaltedCaption),
                                      ui::PromptButtons::YesNo, ui::PromptIcon::Question}) == ui::PromptAnswer::Yes;
    };
    hooks.processMessages = [] { ui::Application::instance().processMessages(); };
    if (services_.sortStarting)
        services_.sortStarting();
    SortSearchResults(list, step, *cells_, cancel, hooks);
    // The list may have been replaced during the sort; then there is nothing left here to restore.
    if (list_ != &list)
        return;
    SyncRowCount();
    if (list.Revision() != revision) {
        // Records saved for the selection may have been freed meanwhile.
        view_.ClearRowStates();
    } else {
        ui::RestoreListSelection(view_, selection, [this](const void* record) {
            // A record that is no longer in the list restores as -1.
            const std::optional<std::size_t> row = list_->Find(*static_cast<const ItemHead*>(record));
            return row ? static_cast<int>(*row) : -1;
        });
    }
    InvalidateRect(view_.hwnd(), nullptr, TRUE);
    if (services_.changed)
        services_.changed();
}

std::optional<std::size_t> FoundListWin32::FocusedRow() const {
    const int row = view_.FocusedRow();
    if (row < 0 || !list_ || static_cast<std::size_t>(row) >= list_->Count())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::vector<std::size_t> FoundListWin32::SelectedRows() const {
    std::vector<std::size_t> rows;
    if (!view_.hwnd())
        return rows;
    for (int i : view_.SelectedRows())
        rows.push_back(static_cast<std::size_t>(i));
    return rows;
}

ItemHead* FoundListWin32::FocusedRecord() const {
    const std::optional<std::size_t> row = FocusedRow();
    return row ? list_->At(*row) : nullptr;
}

std::vector<ItemHead*> FoundListWin32::SelectedRecords() const {
    std::vector<ItemHead*> records;
    if (!list_)
        return records;
    for (std::size_t row : SelectedRows())
        if (ItemHead* rec = list_->At(row))
            records.push_back(rec);
    return records;
}

void FoundListWin32::Focus(std::size_t row) {
    LVITEMA state{};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(view_.hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    SendMessageA(view_.hwnd(), LVM_ENSUREVISIBLE, row, FALSE);
}

void FoundListWin32::BtnDeleteClick() {
    // A focused row is needed as well as a selection.
    if (sorting_ || !list_ || (services_.mayChange && !services_.mayChange()) || !FocusedRow())
        return;
    const std::vector<std::size_t> rows = SelectedRows();
    if (rows.empty())
        return;
    if (services_.prompt &&
        services_.prompt->ask({"Remove selected item(s) from the found list?", "Delete items", ui::PromptButtons::YesNo,
                               ui::PromptIcon::Question}) != ui::PromptAnswer::Yes)
        return;
    const std::optional<std::size_t> focused = FocusedRow();
    // States are cleared before the rows shift, so no selection stays on indices that now hold
    // other records.
    view_.ClearRowStates();
    const TResultList::Removal removal = list_->RemoveRows(rows, focused);
    SyncRowCount();
    std::optional<std::size_t> focus = removal.focus;
    if (focus && services_.focusFirstRemoved)
        focus = std::min(removal.first, list_->Count() - 1);
    if (focus)
        Focus(*focus);
    InvalidateRect(view_.hwnd(), nullptr, TRUE);
    if (services_.changed)
        services_.changed();
}

void FoundListWin32::BtnClearClick(bool ask) {
    if (sorting_ || !list_ || (services_.mayChange && !services_.mayChange()) || list_->Count() == 0)
        return;
    if (ask && services_.prompt &&
        services_.prompt->ask({"Remove all items from the found list?", "Delete all items", ui::PromptButtons::YesNo,
                               ui::PromptIcon::Question}) != ui::PromptAnswer::Yes)
        return;
    // clearing is called with true before the rows go and with false after.
    if (services_.clearing)
        services_.clearing(true);
    ClearRows();
    if (services_.clearing)
        services_.clearing(false);
    if (services_.changed)
        services_.changed();
}

void FoundListWin32::ClearRows() {
    if (!list_)
        return;
    view_.ClearRowStates();
    list_->ClearSearchResults();
    SyncRowCount();
}

bool FoundListWin32::LocateFocused() {
    // False when there is no list or no locator; FocusedRow is passed on as it is, even when
    // empty.
    return list_ && services_.locator && LocateFoundItem(*list_, FocusedRow(), *services_.locator);
}

}  // namespace kv

/*
 * Shows the CompareResults of Compare to Media or of the file check as a virtual list, one
 * category at a time; the combo box, the tab strip and Ctrl+PageUp/PageDown all go through
 * ShowCategory, which keeps them in step. SetResults moves the results in, builds one label per
 * category and shows category 0. The list then asks CellInfo for each cell: New entries are read
 * directly, and catalog records are read through the provider given to SetCellProvider. Every
 * record action, whether from the toolbar, popup, keys, double click, status panel or drop, goes
 * through RunCompareAction, which first checks CompareButtonStates. TWaitCompareForm is the small
 * wait window whose counters are updated while a run goes on.
 */
#include "search/compare/CompareFormWin32.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "base/Errors.h"
#include "base/text/SizeFormat.h"
#include "controls/ListHelpers.h"
#include "controls/ListSearch.h"
#include "scan/ArchiveTypes.h"
#include "search/results/ResultColumns.h"
#include "search/results/ToolWindowWin32.h"
#include "ui/Application.h"
#include "ui/PlaceControl.h"
#include "ui/IconOutline.h"
#include "ui/SystemHelpers.h"

namespace kv {

namespace {

// The name the window's place and docks are restored under in the constructor and saved under in
// the destructor, together with services_.placementKey.
constexpr const char* kPlacementName = "CompareWndPos";
// Help context of Compare to Media; SetResults switches it to 24 for the file check.
constexpr unsigned long kCompareHelp = 23;
// Height of the top panel that holds the icon, the description and the category combo; PlaceTop
// lays them out inside it.
constexpr int kTopHeight = 66;
constexpr int kIconSize = 32;

// Each entry gives the menu item's name, caption and action; the entry with FoundAction::None is
// returned from at once by RunCompareAction.
constexpr FoundPopupEntry kPopupEntries[] = {
    {"CompareLocateMenu", "Locate in Catalog", FoundAction::Locate},
    {"CompareEditDescMenu", "Edit Description", FoundAction::EditDesc},
    {"CompareExplorerMenu", "Open in Explorer", FoundAction::Explorer},
    {"CompareViewMenu", "View File", FoundAction::View},
    {"CompareLaunchMenu", "Launch File", FoundAction::Launch},
    {"CompareCopyToMenu", "Copy To...", FoundAction::CopyTo},
    {"CompareExtractMenu", "Extract To...", FoundAction::Extract},
    {"CompareSetCatMenu", "Set Category and Flags", FoundAction::SetCategory},
    {"CompareAddListMenu", "Add to User List", FoundAction::AddList},
    {"N1", "-", FoundAction::None},
    {"ComparePropertiesMenu", "Properties", FoundAction::Properties},
};

}  // namespace

// The handle exists before BuildControls places children on it, and places are restored only after
// the controls and docks exist, so that saved sizes apply to them.
TCompareForm::TCompareForm(CompareFormServices services) : services_(std::move(services)) {
    setCaption("Compare to Media");
    helpContext = kCompareHelp;
    setBounds(100, 100, 640, 420);
    createHandle();
    BuildControls();
    RestoreToolWindowPlaces(*this, kPlacementName, services_.placementKey);
}

TCompareForm::~TCompareForm() { SaveToolWindowPlaces(*this, kPlacementName, services_.placementKey); }

void TCompareForm::BuildControls() {
    StatusBar.setPanels({{"", 120}, {"", 250}, {"", 180}});
    StatusBar.setSizeGrip(true);
    StatusBar.setAlign(ui::Align::Bottom);
    StatusBar.create(this);
    // Panel 1 takes whatever width panels 0 and 2 leave, never below zero: for a 640 wide bar, 640
    // - 120 - 180 gives 340.
    StatusBar.onResize = [this](ui::Control&) {
        const RECT r = StatusBar.clientRect();
        StatusBar.setPanelWidth(1, std::max<int>(0, static_cast<int>(r.right - r.left) - StatusBar.panelWidth(0) -
                                                         StatusBar.panelWidth(2)));
    };
    // Panel 1 shows the focused record's summary; a click on it asks for Properties, which
    // RunCompareAction ignores while that action is disabled.
    StatusBar.onPanelClick = [this](ui::StatusBar&, int panel) {
        if (panel == 1)
            RunCompareAction(FoundAction::Properties);
    };

    TabSet.setAlign(ui::Align::Bottom);
    ui::Put(TabSet, *this, 0, 0, 600, 26);
    // The tab strip and the combo both lead to ShowCategory, which sets the other one's index only
    // when it differs, so one change cannot bounce between them.
    TabSet.onChange = [this](ui::TabStrip&) { ShowCategory(TabSet.tabIndex()); };

    TopPanel.setAlign(ui::Align::Top);
    ui::Put(TopPanel, *this, 0, 0, 600, kTopHeight);
    ui::Put(TopIcon, TopPanel, 8, 4, kIconSize, kIconSize);
    ui::Put(DescLabel, TopPanel, 16 + kIconSize, 12, 500, 16);
    ui::Put(ItemsCombo, TopPanel, 8, 40, 400, 200);
    ItemsCombo.onChange = [this](ui::ComboBox&) {
        // The check against category_ skips the call when ShowCategory itself has just set this
        // index.
        if (ItemsCombo.itemIndex() >= 0 && ItemsCombo.itemIndex() != category_)
            ShowCategory(ItemsCombo.itemIndex());
    };
    ui::Put(CloseBtn, TopPanel, 520, 38, 75, 25, "Close");
    CloseBtn.onClick = [this](ui::Button&) { close(); };
    setCancelControl(&CloseBtn);
    TopPanel.onResize = [this](ui::Control&) { PlaceTop(); };

    const ToolWindowDocks docks = MakeToolWindowDocks(*this, "CompareDock", "CompareToolbar", "Compare");
    CompareDockTop = docks.top;
    CompareDockBottom = docks.bottom;
    CompareDockLeft = docks.left;
    CompareDockRight = docks.right;
    CompareToolbar = docks.toolbar;
    Buttons.Create(*CompareToolbar, CompareToolbarButtons(), CompareToolbarBevelTags(), services_.buttonSize,
                   services_.oldButtons);
    // Buttons that carry a view style only switch the list's style; all others run their action.
    Buttons.onButton = [this](const SearchButton& info, ui::SpeedButton&) {
        if (info.viewStyle != 0)
            SetListViewStyle(CompareListView, info.viewStyle);
        else
            RunCompareAction(info.action);
    };

    for (const ResultColumn& c : kCompareListColumns)
        CompareListView.AddColumn(std::string(c.caption), c.width, c.rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT);
    // In virtual mode the list holds no text: it asks OnVMGetItemInfo for each cell and takes its
    // row count from SetItemCountEx in ShowCategory.
    CompareListView.SetVirtualMode(true);
    CompareListView.setAlign(ui::Align::Client);
    CompareListView.create(this);
    CompareListView.OnVMGetItemInfo = [this](ui::TExtListView&, int item, int sub, ui::TLVVMMaskItems mask, int& image,
                                             LPARAM&, int&, int&, std::string& text) {
        CellInfo(item, sub, mask, image, text);
    };
    CompareListView.OnColumnClick = [this](ui::TCustomEnhListView&, int column) { ColumnClick(column); };
    CompareListView.OnVMFindItem = [this](ui::TExtListView&, NMLVFINDITEMA& find, int& found) {
        found = -1;
        // Only string or partial lookups are answered; the search runs over RowName of the shown
        // category from iStart (a negative start means 0), and -1 means no match.
        if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz)
            found = static_cast<int>(FindNextInList(
                RowCount(), [this](std::size_t row) { return RowName(row); }, find.lvfi.psz,
                find.iStart < 0 ? 0 : static_cast<std::size_t>(find.iStart)));
    };
    CompareListView.OnItemActivate = [this](ui::TExtListView&) { DblClick(); };
    CompareListView.onKeyDown = [this](ui::Control&, WORD& key, UINT shift) { KeyDown(key, shift); };
    // Changes only raise RefreshPending; UpdateCompareStatus clears it when it refreshes the
    // buttons and panels.
    CompareListView.OnChange = [this](ui::TCustomEnhListView&, int) { RefreshPending = true; };
    CompareListView.OnVMStateChanged = [this](ui::TExtListView&, NMLVODSTATECHANGE&) { RefreshPending = true; };
    // The popup takes its glyphs from the toolbar buttons of the same actions, so both show the
    // same pictures.
    CompareListPopup.Create(kPopupEntries, [this](FoundAction action) { return Buttons.Glyph(action); },
                            [this](FoundAction action) { RunCompareAction(action); });
    CompareListPopup.Menu().OnPopup = [this](ui::PopupMenu&) { PreparePopup(); };
    CompareListView.popupMenu = &CompareListPopup.Menu();
    WireDrag();
    // onResize is called once by hand so that panel 1 gets its width before the first resize
    // arrives.
    realign();
    StatusBar.onResize(StatusBar);
    PlaceTop();
}

void TCompareForm::WireDrag() {
    // Rows with records drag onto the user list; the drop adds the rows selected then.
    CompareListView.OnStartDrag = [this](ui::TCustomEnhListView&, int) {
        const std::vector<ItemHead*> records = SelectedRecords();
        // A drag image is made only for a single record with a cell provider, from that record's
        // icon; any other drag has none.
        HIMAGELIST image = records.size() == 1 && cells_
                               ? ui::ListIconDragImage(CompareListView.SmallImages(), cells_->CellImage(*records.front()))
                               : nullptr;
        drag_.StartRows(CompareListView, records.size(), image);
    };
    drag_.Carry(CompareListView);
    drag_.Session().onDragOver = [this](HWND target, POINT) { return DropsOn(target); };
    drag_.Session().onDrop = [this](HWND target, POINT) {
        if (DropsOn(target))
            RunCompareAction(FoundAction::AddList);
    };
}

bool TCompareForm::DropsOn(HWND target) {
    // Whether a drop target counts is decided by DropsOnUserList from the user-list target and the
    // Add to User List button.
    return DropsOnUserList(services_.userListDropTarget, target, Buttons.Button(FoundAction::AddList));
}

void TCompareForm::PlaceTop() {
    const RECT r = TopPanel.clientRect();
    const int width = static_cast<int>(r.right - r.left);
    // The Close button keeps 8 pixels to the right edge, never left of x = 8; the combo leaves 100
    // pixels on the right, never below 50 wide. At a width of 600 the button sits at 517 and the
    // combo is 500 wide.
    CloseBtn.setBounds(std::max(8, width - 83), 38, 75, 25);
    ItemsCombo.setBounds(8, 40, std::max(50, width - 100), 200);
    // Two lines when the text is wider than the label, centred on the icon.
    const int left = 16 + kIconSize;
    const int labelWidth = std::max(50, width - left - 8);
    int textWidth = 0;
    if (HWND label = DescLabel.hwnd()) {
        // The text is measured in the label's own font; the old font is selected back before the
        // DC is released, so the DC is returned as it was found.
        HDC dc = GetDC(label);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
        const std::string text = DescLabel.text();
        SIZE extent{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        textWidth = extent.cx;
        SelectObject(dc, old);
        ReleaseDC(label, dc);
    }
    // At 16 pixels the label's top is 4 + (32 - 16) / 2 = 12; at 32 it is 4, so either height is
    // centred on the 32 pixel icon.
    const int height = textWidth > labelWidth ? 32 : 16;
    DescLabel.setBounds(left, 4 + (kIconSize - height) / 2, labelWidth, height);
}

// The bitmap is moved into the icon control, which then owns it.
void TCompareForm::SetIcon(ui::GdiObject<HBITMAP> picture) { TopIcon.setBitmap(std::move(picture)); }

// cells_ is not owned; while it is null, record rows show no text or image and record lists are
// not sorted. The image list serves both record icons and the icons looked up for New entries.
void TCompareForm::SetCellProvider(const FoundCellProvider* cells, HIMAGELIST smallImages) {
    cells_ = cells;
    CompareListView.SetSmallImages(smallImages);
}

// The results, pins included, are moved into the window, so the records in its lists stay loaded
// for as long as the window holds them.
void TCompareForm::SetResults(CompareResults results, const std::string& description) {
    results_ = std::move(results);
    setCaption(results_.CheckMode ? "Compare Files To Catalog" : "Compare to Media");
    if (results_.CheckMode)
        helpContext = 24;
    DescLabel.setText(description);
    PlaceTop();
    std::vector<std::string> combo;
    std::vector<std::string> tabs;
    // Labels run from 0 to CategoryCount: four in Compare to Media, three in the file check. The
    // label depends on the mode as well as the number, since 1 means Same in one mode and Found in
    // the other.
    for (int c = 0; c <= results_.CategoryCount; ++c) {
        const int row = CategoryRow(results_.CheckMode, c);
        combo.push_back(CategoryComboText(row, results_.Count(c)));
        tabs.push_back(CategoryTabText(row, results_.Count(c)));
    }
    // Every category starts with sort column 0, so a first click on column 0 counts as a second
    // click and reverses the list.
    sortColumn_.fill(0);
    descending_.fill(false);
    ItemsCombo.setItems(combo);
    TabSet.setTabs(tabs);
    // With -1, RowCount is 0 and RecordList is null until ShowCategory(0) sets the category.
    category_ = -1;
    ShowCategory(0);
}

std::vector<ItemHead*>* TCompareForm::RecordList() {
    // Null for category 0, whose New entries have no records, and for the -1 of a window with
    // nothing shown.
    return category_ > 0 ? &results_.Lists[static_cast<std::size_t>(category_)] : nullptr;
}

const std::vector<ItemHead*>* TCompareForm::RecordList() const {
    return category_ > 0 ? &results_.Lists[static_cast<std::size_t>(category_)] : nullptr;
}

std::size_t TCompareForm::RowCount() const { return category_ >= 0 ? results_.Count(category_) : 0; }

const ItemHead* TCompareForm::RecordAt(std::ptrdiff_t row) const {
    // A negative row stands for the focused row.
    if (row < 0)
        return FocusedRecord();
    const std::vector<ItemHead*>* list = RecordList();
    return list && static_cast<std::size_t>(row) < list->size() ? (*list)[static_cast<std::size_t>(row)] : nullptr;
}

std::string_view TCompareForm::RowName(std::size_t row) const {
    // Used by type-to-find; gives an empty name past the end or for a null record.
    if (row >= RowCount())
        return {};
    if (category_ == kCategoryNew)
        return results_.NewEntries[row].Name;
    const ItemHead* rec = (*RecordList())[row];
    return rec ? CompareItemName(*rec) : std::string_view();
}

void TCompareForm::ShowCategory(int category) {
    // Out-of-range categories, such as 3 in the file check, are ignored.
    if (category < 0 || category > results_.CategoryCount)
        return;
    category_ = category;
    // Row states are cleared before the count changes, so selections of the old category do not
    // carry over to rows of the new one.
    CompareListView.ClearRowStates();
    CompareListView.SetItemCountEx(static_cast<int>(RowCount()), ui::lvsicfNoScroll);
    if (ItemsCombo.itemIndex() != category)
        ItemsCombo.setItemIndex(category);
    if (TabSet.tabIndex() != category)
        TabSet.setTabIndex(category);
    // Files found on disk have no record to act on: no popup over them.
    CompareListView.popupMenu = category == kCategoryNew ? nullptr : &CompareListPopup.Menu();
    // Row 0 is focused and selected so that the status and buttons have an item to show.
    if (RowCount() > 0) {
        LVITEMA state{};
        state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        state.state = LVIS_FOCUSED | LVIS_SELECTED;
        SendMessageA(CompareListView.hwnd(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
    InvalidateRect(CompareListView.hwnd(), nullptr, TRUE);
    UpdateCompareStatus();
    ui::AutoSizeListColumns(CompareListView);
}

void TCompareForm::CellInfo(int row, int column, ui::TLVVMMaskItems mask, int& image, std::string& text) {
    // Rows outside the shown category leave text and image untouched.
    if (row < 0 || static_cast<std::size_t>(row) >= RowCount())
        return;
    if (category_ == kCategoryNew) {
        TMediaFileEntry& entry = results_.NewEntries[static_cast<std::size_t>(row)];
        if (mask & ui::vmText)
            text = MediaEntryCell(results_, entry, column, services_.mediaCells);
        if (mask & ui::vmImage) {
            // Looked up once, when the row is first drawn (-2: the lookup found none).
            if (entry.IconIndex == -1 && services_.fileIcon) {
                const int icon = services_.fileIcon(entry.Name);
                entry.IconIndex = static_cast<std::int16_t>(icon < 0 || icon > 32767 ? -2 : icon);
            }
            // Only the first column shows an icon.
            image = column == 0 && entry.IconIndex >= 0 ? entry.IconIndex : -1;
        }
        return;
    }
    const ItemHead* rec = (*RecordList())[static_cast<std::size_t>(row)];
    if (mask & ui::vmText)
        text = rec && cells_ ? cells_->CellText(*rec, column) : std::string();
    if (mask & ui::vmImage)
        image = rec && cells_ && column == 0 ? cells_->CellImage(*rec) : -1;
}

void TCompareForm::ColumnClick(int column) {
    // A negative column opens the column setup instead of sorting.
    if (column < 0) {
        if (services_.columnsSetup)
            services_.columnsSetup();
        return;
    }
    if (column >= kCompareColumnCount || RowCount() == 0)
        return;
    ui::ScopedHourglass hourglass;
    if (services_.showStatus)
        services_.showStatus("Sorting " + std::to_string(RowCount()) + " files, please wait...");
    const std::size_t c = static_cast<std::size_t>(category_);
    // Clicking the sorted column again reverses the list and flips descending_; a new column is
    // always sorted ascending. Two clicks on column 2 give ascending, then descending.
    const bool reverse = sortColumn_[c] == column;
    descending_[c] = reverse ? !descending_[c] : false;
    sortColumn_[c] = column;
    SortShownList(column, reverse);
    InvalidateRect(CompareListView.hwnd(), nullptr, TRUE);
    UpdateCompareStatus();
    if (services_.showStatus)
        services_.showStatus("");
}

void TCompareForm::SortShownList(int column, bool reverse) {
    // The marks stay on their rows' files wherever the sort puts them: a
    // record by itself, a file found on disk by its folder and name.
    if (category_ == kCategoryNew) {
        std::vector<TMediaFileEntry>& entries = results_.NewEntries;
        // A folder index plus the name identifies a New entry, since one folder holds each name
        // once; marks are saved under this key and set again after the sort.
        const auto key = [](const TMediaFileEntry& e) { return std::to_string(e.FolderIndex) + '\\' + e.Name; };
        std::unordered_set<std::string> selected;
        for (int row : SelectedRows())
            if (row >= 0 && static_cast<std::size_t>(row) < entries.size())
                selected.insert(key(entries[static_cast<std::size_t>(row)]));
        const int focusedRow = CompareListView.FocusedRow();
        const std::string focused = focusedRow >= 0 && static_cast<std::size_t>(focusedRow) < entries.size()
                                        ? key(entries[static_cast<std::size_t>(focusedRow)])
                                        : std::string();
        if (reverse)
            std::reverse(entries.begin(), entries.end());
        else
            SortMediaEntries(entries, results_, column, false);
        CompareListView.ClearRowStates();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            const std::string k = key(entries[row]);
            UINT state = selected.contains(k) ? LVIS_SELECTED : 0;
            if (!focused.empty() && k == focused)
                state |= LVIS_FOCUSED;
            if (state)
                ListView_SetItemState(CompareListView.hwnd(), static_cast<int>(row), state, state);
        }
        return;
    }
    std::vector<ItemHead*>& list = *RecordList();
    // Marks on records are saved by record address and found again through the rows map after the
    // sort.
    const ui::ListSelection selection = ui::SaveListSelection(
        CompareListView, [&list](int row) -> const void* { return list[static_cast<std::size_t>(row)]; });
    if (reverse) {
        std::reverse(list.begin(), list.end());
    } else if (cells_) {
        // This flag is never raised here, so the sort always runs to its end.
        std::atomic<bool> cancel{false};
        cells_->SortItems(list, column, false, cancel, {});
    }
    std::unordered_map<const void*, int> rows;
    for (std::size_t row = 0; row < list.size(); ++row)
        rows.emplace(list[row], static_cast<int>(row));
    ui::RestoreListSelection(CompareListView, selection, [&rows](const void* record) {
        const auto at = rows.find(record);
        return at == rows.end() ? -1 : at->second;
    });
}

std::vector<int> TCompareForm::SelectedRows() const { return CompareListView.SelectedRows(); }

ItemHead* TCompareForm::FocusedRecord() const {
    const int row = CompareListView.FocusedRow();
    const std::vector<ItemHead*>* list = RecordList();
    // Null in category 0, when no row is focused, or when the focused row lies past the list.
    return list && row >= 0 && static_cast<std::size_t>(row) < list->size() ? (*list)[static_cast<std::size_t>(row)]
                                                                            : nullptr;
}

std::vector<ItemHead*> TCompareForm::SelectedRecords() const {
    std::vector<ItemHead*> records;
    const std::vector<ItemHead*>* list = RecordList();
    if (!list)
        return records;
    for (int row : SelectedRows())
        if (row >= 0 && static_cast<std::size_t>(row) < list->size())
            records.push_back((*list)[static_cast<std::size_t>(row)]);
    return records;
}

FoundActionStates TCompareForm::CompareButtonStates() const {
    const std::vector<ItemHead*> selected = SelectedRecords();
    const std::vector<const ItemHead*> rows(selected.begin(), selected.end());
    FoundActionStates states =
        EnableCompareActions(category_, results_.CheckMode, {FocusedRecord(), rows, RowCount(), false},
                             [](std::string_view name) { return IsSupportedArchive(name); });
    // Report stays disabled unless a reportOfList service is present.
    states[FoundAction::Report] = states[FoundAction::Report] && services_.reportOfList != nullptr;
    return states;
}

void TCompareForm::UpdateButtons() {
    EnableActionButtons(CompareToolbarButtons(), CompareButtonStates(), true,
                        [this](FoundAction action) { return Buttons.Button(action); });
}

void TCompareForm::UpdateCompareStatus() {
    UpdateButtons();
    // The buttons are refreshed even before the status bar has a handle; RefreshPending is cleared
    // because this is the refresh it asked for.
    RefreshPending = false;
    if (!StatusBar.hwnd())
        return;
    StatusBar.setPanelText(0, "Total files: " + std::to_string(RowCount()));
    if (category_ == kCategoryNew) {
        const int focused = CompareListView.FocusedRow();
        std::string line;
        if (focused >= 0 && static_cast<std::size_t>(focused) < results_.NewEntries.size()) {
            const TMediaFileEntry& e = results_.NewEntries[static_cast<std::size_t>(focused)];
            line = e.Name + "\t (file), " + FormatSize(e.Size) + " " +
                   MediaEntryCell(results_, e, kCompareDate, services_.mediaCells);
        }
        StatusBar.setPanelText(1, line);
        // Panel 2 sums the selected rows, or all rows when none are selected: 3 of 10 selected
        // gives "Selected: 3 files", none selected gives "Total: 10 files".
        const std::vector<int> rows = SelectedRows();
        std::uint64_t bytes = 0;
        for (int row : rows)
            if (row >= 0 && static_cast<std::size_t>(row) < results_.NewEntries.size())
                bytes += results_.NewEntries[static_cast<std::size_t>(row)].Size;
        const std::size_t n = rows.empty() ? results_.NewEntries.size() : rows.size();
        if (rows.empty())
            for (const TMediaFileEntry& e : results_.NewEntries)
                bytes += e.Size;
        StatusBar.setPanelText(2, std::string(rows.empty() ? "Total: " : "Selected: ") + std::to_string(n) + " file" +
                                      (n == 1 ? "" : "s") + ", " + FormatSize(bytes));
        return;
    }
    ItemHead* focused = FocusedRecord();
    StatusBar.setPanelText(1, focused && services_.summary ? services_.summary(*focused) : std::string());
    StatusBar.setPanelText(2, services_.totals && RecordList() ? services_.totals(*RecordList()) : std::string());
}

void TCompareForm::RunCompareAction(FoundAction action) {
    // Disabled actions are refused here, so keys, drops and the panel click cannot run what the
    // buttons show as disabled.
    if (action == FoundAction::None || !CompareButtonStates()[action])
        return;
    ItemHead* focused = FocusedRecord();
    std::vector<ItemHead*> selected = SelectedRecords();
    switch (action) {
    case FoundAction::Locate:
        if (services_.locator && focused) {
            services_.locator->GoToItem(*focused);
            // After going to the record in the catalog, the window closes.
            close();
        }
        break;
    case FoundAction::Report: services_.reportOfList(); break;
    default:
        RunItemCommand(services_.commands, action, selected, focused);
        // Adding to the user list can change which actions are enabled, so the buttons are
        // refreshed; listChanged is sent after AddList and SetCategory.
        if (action == FoundAction::AddList)
            UpdateButtons();
        if ((action == FoundAction::AddList || action == FoundAction::SetCategory) && services_.listChanged)
            services_.listChanged();
        break;
    }
    // The rows are repainted without erasing, so changed cells are shown again.
    InvalidateRect(CompareListView.hwnd(), nullptr, FALSE);
}

void TCompareForm::DblClick() {
    // The configured double-click action, applied to the focused record, decides what runs.
    RunCompareAction(FocusedDoubleClickAction(services_.doubleClickAction, FocusedRecord()));
}

void TCompareForm::PreparePopup() {
    // The idle update and the status refresh run first, so the popup's enabled items and default
    // item come from current states.
    if (services_.idleUpdate)
        services_.idleUpdate();
    UpdateCompareStatus();
    CompareListPopup.Prepare(CompareButtonStates(),
                             FocusedPopupDefault(services_.doubleClickAction, FocusedRecord()));
}

void TCompareForm::KeyDown(WORD& key, UINT shift) {
    // Ctrl+T, Alt+Enter and F4 as in the other lists; the window's own keys below.
    FoundAction action = SharedKeyAction(key, shift);
    if (shift == ui::kCtrl) {
        switch (key) {
        case 'E': action = FoundAction::EditDesc; break;
        case 'P': action = FoundAction::Properties; break;
        case 'I': action = FoundAction::View; break;
        case 'L': action = FoundAction::AddList; break;
        case 'R': action = FoundAction::Report; break;
        case VK_PRIOR:
        case VK_NEXT:
            // Ctrl+PageDown and Ctrl+PageUp step through the categories as StepCategory chooses
            // within CategoryCount.
            ShowCategory(StepCategory(category_, results_.CategoryCount, key == VK_NEXT ? 1 : -1));
            key = 0;
            return;
        default: break;
        }
    } else if (key == VK_RETURN && shift == 0) {
        DblClick();
        key = 0;
        return;
    } else if (key == VK_ESCAPE && shift == 0) {
        close();
        key = 0;
        return;
    }
    if (action != FoundAction::None) {
        RunCompareAction(action);
        key = 0;
    }
}

TWaitCompareForm::TWaitCompareForm() {
    setCaption("Please wait");
    setBorderStyle(ui::BorderStyle::Dialog);
    // A dialog border with no border icons means the window offers no close box while the run goes
    // on.
    setBorderIcons(0);
    setBounds(200, 200, 320, 150);
    setPosition(ui::FormPosition::ScreenCenter);
    createHandle();
    ui::Put(WaitLabel, *this, 12, 10, 290, 16);
    static constexpr const char* kCaptions[] = {"New Files:", "Changed Files:", "Deleted Files:", "Unchanged Files:"};
    ui::Label* values[] = {&NewLabel, &ChangedLabel, &DeletedLabel, &SameLabel};
    // Row i is placed at 36 + 18 * i: captions at x = 24, values at x = 150, each value starting
    // at "0".
    for (int i = 0; i < 4; ++i) {
        ui::Put(captions_[i], *this, 24, 36 + i * 18, 120, 16, kCaptions[i]);
        ui::Put(*values[i], *this, 150, 36 + i * 18, 120, 16, "0");
    }
}

void TWaitCompareForm::ShowWaitCompare(const std::string& text) {
    WaitLabel.setText(text);
    show();
    // Pending messages are handled at once, so the window paints before the long work that
    // follows.
    ui::Application::instance().processMessages();
}

void TWaitCompareForm::ShowCounts(const CompareResults& partial, bool deletedPhase) {
    NewLabel.setText(std::to_string(partial.Count(kCategoryNew)));
    ChangedLabel.setText(std::to_string(partial.Count(kCategoryChanged)));
    // Outside the deleted phase the Deleted label keeps its last text.
    if (deletedPhase)
        DeletedLabel.setText(std::to_string(partial.Count(kCategoryDeleted)));
    SameLabel.setText(std::to_string(partial.Count(kCategorySame)));
}

}  // namespace kv

/*
 * Runs the search window: criteria pages, the Find, Cancel, New Search and Close buttons, and
 * below them a toolbar, a found list and a status bar. The window works in normal mode or
 * duplicates mode, and each mode has its own result list. Find reads the controls into
 * SearchFormValues, validates and compiles them, captures the catalog scope and starts a SearchRun
 * on a worker. The worker's progress and its end come back as posted messages, which the form's
 * message listener turns into UpdateSearchStatus and SearchThreadDone. Layout runs from
 * UpdateFormLayout, which picks the client height, through FormResize, which places the controls,
 * with MinMaxInfo limiting what the user can drag. The window's placement and both list heights
 * are restored when the form is built and saved when it is destroyed.
 */
#include "search/window/SearchFormWin32.h"

#include <algorithm>
#include <cstdlib>

#include "controls/ListHelpers.h"
#include "controls/ListSort.h"
#include "base/Errors.h"
#include "search/results/ToolWindowWin32.h"
#include "search/window/RegisteredTypesWin32.h"
#include "search/window/SearchLayout.h"
#include "search/window/SearchPlacement.h"
#include "ui/Application.h"
#include "ui/PlaceControl.h"
#include "ui/SystemHelpers.h"
#include "ui/WaitForm.h"
#include "ui/WindowPlacement.h"

namespace kv {

namespace {

// Private messages posted to this window: the run's end is posted from the worker's completion
// callback, and the deferred refresh from SetPendingRefresh.
constexpr UINT kSearchDoneMessage = WM_APP + 0x52;
constexpr UINT kSearchRefreshMessage = WM_APP + 0x53;

// Used for both result lists until a stored placement gives other heights.
constexpr std::uint16_t kDesignedListHeight = 240;
// The animation's help topic.
constexpr unsigned long kAnimationHelp = 28;

void placeAt(ui::Control& c, const LayoutBox& box) { c.setBounds(box.x, box.y, box.width, box.height); }

CalendarDay dayOf(const SYSTEMTIME& t) { return {t.wYear, t.wMonth, t.wDay}; }
TimeOfDay timeOf(const SYSTEMTIME& t) { return {t.wHour, t.wMinute, t.wSecond}; }

SYSTEMTIME systemTime(const CalendarDay& d, const TimeOfDay& t) {
    return ui::SystemTimeOf({d.year, d.month, d.day, t.hour, t.minute, t.second});
}

// Any state other than checked or unchecked, that is the grayed third state, maps to Grayed.
AttrState attrOf(const ui::CheckBox& box) {
    switch (box.state()) {
    case ui::CheckState::Checked: return AttrState::Checked;
    case ui::CheckState::Unchecked: return AttrState::Unchecked;
    default: return AttrState::Grayed;
    }
}

ui::CheckState checkOf(AttrState s) {
    switch (s) {
    case AttrState::Checked: return ui::CheckState::Checked;
    case AttrState::Unchecked: return ui::CheckState::Unchecked;
    default: return ui::CheckState::Grayed;
    }
}

}  // namespace

TSearchForm::TSearchForm(SearchFormServices services) : services_(std::move(services)) {
    setCaption("Search");
    setBounds(100, 100, 580, 590);
    // The handle comes before the controls, which need it as their parent. RestorePlacement
    // follows BuildControls, so the stored list heights replace the designed ones set there.
    createHandle();
    BuildControls();
    RestorePlacement();
    NormalModeRadio.setChecked(true);
    ResetSearchPages();
    // Until here creating_ makes UpdateFormLayout and FormResize do nothing; SetupSearchDialog
    // then lays the window out for the first time.
    creating_ = false;
    SetupSearchDialog();
    // The main window owns this one and destroys it first: the place and the
    // columns are kept while the handle still answers.
    onDestroy = [this](ui::Form&) {
        SavePlacement();
        if (services_.destroying)
            services_.destroying();
        // Marks the placement as saved, so the destructor, which runs after the handle is gone,
        // does not save it again.
        placementSaved_ = true;
    };
    doneListener_ = addMessageListener([this](ui::Form&, UINT msg, WPARAM&, LPARAM& lp, LRESULT& result) {
        if (msg == WM_GETMINMAXINFO) {
            // The system's own limits are passed in and adjusted, so the window's size follows
            // whether the list is shown.
            MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lp));
        } else if (msg == kSearchRefreshMessage) {
            // Cleared before the update, so a refresh asked for during it posts a new message.
            refreshPosted_ = false;
            UpdateSearchStatus();
        } else if (msg == kSearchDoneMessage) {
            SearchThreadDone();
        } else {
            // Other messages go on to the default handling; the ones handled above return 0.
            return false;
        }
        result = 0;
        return true;
    });
}

TSearchForm::~TSearchForm() {
    // Set first, so SearchThreadDone, reached through StopSearch, shows no prompts while the
    // window is going away.
    closing_ = true;
    whatsThis_.reset();
    StopSearch();
    sync_.Cancel();
    // Drops a run that StopSearch could not end before its timeout.
    run_.reset();
    if (!placementSaved_)
        SavePlacement();
}

void TSearchForm::RestorePlacement() {
    if (services_.placementKey.empty())
        return;
    // Stays -1 when nothing stored replaces it; the stored value packs both list heights into one
    // number.
    std::int32_t extra = -1;
    try {
        RestoreFormPlacement(hwnd(), "SearchWndPos", extra, services_.placementKey);
    } catch (const EAbort&) {
        // Nothing stored yet: the designed place and heights stay.
        return;
    }
    const FoundListHeights heights = UnpackFoundListHeights(extra);
    normal_.listHeight = heights.normal;
    duplicates_.listHeight = heights.duplicates;
}

void TSearchForm::SavePlacement() {
    if (services_.placementKey.empty() || !hwnd())
        return;
    try {
        SaveFormPlacement(hwnd(), "SearchWndPos", PackFoundListHeights({normal_.listHeight, duplicates_.listHeight}),
                          services_.placementKey);
    } catch (const EAbort&) {
        // A key that cannot be written costs only the next start's placement.
    }
}

void TSearchForm::ShowLayoutParts() {
    const TResultList& list = CurrentResults();
    // A maximized list counts only while the list is shown; it hides the criteria pages and the
    // New Search and Close buttons.
    const bool shown = list.listShown;
    const bool maximized = shown && list.maximized;
    for (ui::Control* c : {static_cast<ui::Control*>(&Pages), static_cast<ui::Control*>(&BtnNew),
                           static_cast<ui::Control*>(&BtnClose)})
        c->setVisible(!maximized);
    // The animation shows only while a search runs and the list is not maximized.
    Animation.setVisible(!maximized && SearchRunning());
    for (ui::Control* c : {static_cast<ui::Control*>(&Toolbar), static_cast<ui::Control*>(&FoundList.View()),
                           static_cast<ui::Control*>(&StatusBar)})
        c->setVisible(shown);
    UpdateSearchButtons();
}

void TSearchForm::UpdateFormLayout() {
    if (creating_ || !hwnd())
        return;
    ShowLayoutParts();
    const TResultList& list = CurrentResults();
    // A maximized window gets its height set again, because the limits it was sized by may no
    // longer hold.
    if (IsZoomed(hwnd()))
        FitMaximized();
    // While minimized or maximized the system owns the size, so only the controls are placed.
    if (IsIconic(hwnd()) || IsZoomed(hwnd())) {
        FormResize();
        return;
    }
    const RECT client = clientRect();
    const int width = static_cast<int>(client.right - client.left);
    // List hidden: the criteria height alone. List maximized: the whole client, but never less
    // than the minimum. Otherwise: the criteria plus the list's remembered height.
    int height = kSearchCriteriaHeight;
    if (list.listShown && list.maximized)
        height = std::max<int>(client.bottom - client.top, SearchMinClientHeight(Toolbar.height(), StatusBar.height()));
    else if (list.listShown)
        height = SearchClientHeightFor(list.listHeight, Toolbar.height(), StatusBar.height());
    if (height != client.bottom - client.top)
        setClientSize(width, height);
    FormResize();
}

void TSearchForm::FitMaximized() {
    // The system sized the maximized window by the limits of its time: the
    // criteria alone before the first search. The list's showing changes them.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(MONITORINFO);
    RECT window{};
    if (!GetMonitorInfoA(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(hwnd(), &window))
        return;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_EXSTYLE)));
    // Down to the work area's bottom, the lower border outside it as the system places it.
    MINMAXINFO limits{};
    // Example: a work area ending at 1040, a frame bottom of 8 and a window top of 0 give a height
    // of 1048.
    limits.ptMaxSize = {window.right - window.left, monitor.rcWork.bottom + frame.bottom - window.top};
    limits.ptMaxTrackSize = limits.ptMaxSize;
    MinMaxInfo(limits);
    // MinMaxInfo may cut the maximum to the criteria height when the list is hidden, so the
    // smaller of the two limits wins.
    const int height = std::min<int>(limits.ptMaxSize.y, limits.ptMaxTrackSize.y);
    if (height != window.bottom - window.top)
        SetWindowPos(hwnd(), nullptr, 0, 0, window.right - window.left, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TSearchForm::FormResize() {
    if (creating_ || !hwnd() || IsIconic(hwnd()))
        return;
    TResultList& list = CurrentResults();
    const bool shown = list.listShown;
    const RECT client = clientRect();
    // A hidden list gives the status bar no height in the layout.
    const SearchLayout l =
        LayOutSearchWindow({static_cast<int>(client.right - client.left), static_cast<int>(client.bottom - client.top),
                            Toolbar.height(), Toolbar.RowWidth(), shown ? StatusBar.height() : 0, shown,
                            shown && list.maximized});
    placeAt(Pages, l.pages);
    placeAt(BtnFind, l.find);
    // Find and Cancel share one place; UpdateSearchButtons shows only one of them.
    placeAt(BtnCancel, l.find);
    placeAt(BtnNew, l.newSearch);
    placeAt(BtnClose, l.close);
    placeAt(Animation, l.animation);
    placeAt(Toolbar, l.toolbar);
    placeAt(FoundList.View(), l.foundList);

    // Below the labels "By Categories:", "By Flags:" and the Limit page's.
    constexpr int kLabelRow = 22;
    const RECT page = Pages.page(CategorySheet).clientRect();
    const CategorySplit split =
        SplitCategoryPage(page.right - page.left, std::max(0, static_cast<int>(page.bottom - page.top) - kLabelRow));
    // Each pair is a copy, so moving its box down by the label row leaves split unchanged for the
    // labels below.
    for (auto [list, box] : {std::pair{&CategoryList, split.categories}, std::pair{&FlagsList, split.flags}}) {
        box.y += kLabelRow;
        placeAt(*list, box);
    }
    CategoryLabel.setBounds(split.categories.x, 7, split.categories.width, 16);
    FlagsLabel.setBounds(split.flags.x, 7, split.flags.width, 16);
    // The scope tree fills the Limit page beside its two buttons.
    const RECT limit = Pages.page(LimitSheet).clientRect();
    // The buttons sit 120 pixels from the page's right edge but never left of 130; for a right
    // edge of 540 that is 420, leaving the tree 400 pixels wide.
    const int buttonsX = std::max(130, static_cast<int>(limit.right) - 120);
    CatalogTree.View().setBounds(10, 10 + kLabelRow, buttonsX - 20,
                                 std::max(0, static_cast<int>(limit.bottom) - 20 - kLabelRow));
    IncludeBtn.setBounds(buttonsX, 10 + kLabelRow, 110, 26);
    ExcludeBtn.setBounds(buttonsX, 45 + kLabelRow, 110, 26);

    // While the list is shown, the height the layout gives it becomes its remembered height, so a
    // drag on the window's edge is kept and saved.
    if (shown)
        list.listHeight = l.storedListHeight;
    PlaceSearchProgressBar();
}

void TSearchForm::MinMaxInfo(MINMAXINFO& info) const {
    // The frame around the client area, from the window's own styles.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    info.ptMinTrackSize.x = SearchMinClientWidth(Toolbar.RowWidth()) + frameWidth;
    // With the list shown, only a minimum height is set.
    if (CurrentResults().listShown) {
        info.ptMinTrackSize.y = SearchMinClientHeight(Toolbar.height(), StatusBar.height()) + frameHeight;
    } else {
        // With no list, the minimum, maximum and maximized heights are all the criteria height, so
        // the window cannot be sized vertically.
        info.ptMinTrackSize.y = info.ptMaxTrackSize.y = info.ptMaxSize.y = kSearchCriteriaHeight + frameHeight;
    }
}

void TSearchForm::SetButtons(int buttonSize, bool oldStyle) {
    Toolbar.SetButtons(buttonSize, oldStyle);
    UpdateFormLayout();
}

void TSearchForm::ShowSearchProgressBar() {
    // Called again while a bar already exists, it does nothing.
    if (progressBar_)
        return;
    StatusBar.setSimpleText("");
    StatusBar.setSimplePanel(true);
    // The grip goes first: changing it makes the bar's window anew.
    StatusBar.setSizeGrip(false);
    progressBar_ = std::make_unique<ui::ProgressBar>();
    // The range 0 to 1000 matches the per-mille position that ShowSearchProgress computes.
    progressBar_->setRange(0, 1000);
    progressBar_->setPosition(0);
    progressBar_->create(&StatusBar);
    PlaceSearchProgressBar();
}

void TSearchForm::HideSearchProgressBar() {
    if (!progressBar_)
        return;
    // Destroys the bar's window; then the panels and the grip return and the controls are placed
    // again.
    progressBar_.reset();
    StatusBar.setSimplePanel(false);
    StatusBar.setSizeGrip(true);
    FormResize();
}

void TSearchForm::PlaceSearchProgressBar() {
    if (!progressBar_)
        return;
    // From panel 0's right edge to 2 pixels short of the bar's right edge.
    const RECT r = StatusBar.clientRect();
    const int left = StatusBar.panelWidth(0);
    progressBar_->setBounds(left, 2, std::max(0, static_cast<int>(r.right) - 2 - left),
                            std::max(0, static_cast<int>(r.bottom) - 3));
}

void TSearchForm::BuildControls() {
    BuildCriteriaPages();

    ui::Put(BtnFind, *this, 5, 225, 90, 26, "&Find");
    ui::Put(BtnCancel, *this, 5, 225, 90, 26, "Cancel");
    ui::Put(BtnNew, *this, 100, 225, 90, 26, "&New Search");
    ui::Put(BtnClose, *this, 475, 225, 90, 26, "Close");
    BtnFind.onClick = [this](ui::Button&) { BtnFindClick(); };
    BtnCancel.onClick = [this](ui::Button&) { BtnCancelClick(); };
    BtnNew.onClick = [this](ui::Button&) { BtnNewClick(); };
    // Close only hides the window; the run and the lists stay.
    BtnClose.onClick = [this](ui::Button&) { hide(); };
    // Esc acts as a Close click, hiding the window.
    setCancelControl(&BtnClose);
    // Enter finds, except in the found list, where it runs the double-click action.
    setDefaultControl(&BtnFind);
    // A double click on the window's free area maximizes the found list or restores it.
    onDblClick = [this](ui::Control&) {
        if (CurrentResults().listShown)
            Toolbar.BtnMaximize().click();
    };
    onResize = [this](ui::Control&) { FormResize(); };
    Animation.setVisible(false);
    // Placed for the designed width and criteria height until the first real layout.
    placeAt(Animation, LayOutSearchWindow({580, kSearchCriteriaHeight}).animation);
    Animation.create(this);
    // The system's find clip; where the system has none the window goes without.
    Animation.setCommonAvi(ui::CommonAvi::FindFile);

    // Panel 0 holds the item count, panel 1 the focused item's summary, panel 2 the totals.
    StatusBar.setPanels({{"", 150}, {"", 250}, {"", 100}});
    StatusBar.setSizeGrip(true);
    StatusBar.create(this);
    StatusBar.onPanelClick = [this](ui::StatusBar&, int panel) {
        // A click on the focused item's summary opens its properties.
        if (panel == 1)
            RunFoundAction(FoundAction::Properties);
    };
    StatusBar.onResize = [this](ui::Control&) {
        // Panel 1 takes what panels 0 and 2 leave.
        const RECT r = StatusBar.clientRect();
        StatusBar.setPanelWidth(1, std::max<int>(0, static_cast<int>(r.right - r.left) - StatusBar.panelWidth(0) -
                                                         StatusBar.panelWidth(2)));
        PlaceSearchProgressBar();
    };
    // Called once by hand so panel 1 has its width before any resize happens.
    StatusBar.onResize(StatusBar);

    Toolbar.setBounds(5, kSearchCriteriaHeight, 560, 25);
    Toolbar.create(this);
    Toolbar.CreateButtons(services_.buttonSize, services_.oldButtons);
    Toolbar.onButton = [this](const SearchButton& info, ui::SpeedButton&) {
        // viewStyle runs 1 to 4 into kStyles; for example 4 picks LVS_REPORT, and only the
        // view-type bits of the list's style are replaced.
        if (info.viewStyle != 0) {
            static constexpr DWORD kStyles[] = {LVS_ICON, LVS_LIST, LVS_SMALLICON, LVS_REPORT};
            HWND view = FoundList.View().hwnd();
            const DWORD current = static_cast<DWORD>(GetWindowLongA(view, GWL_STYLE));
            SetWindowLongA(view, GWL_STYLE,
                           static_cast<LONG>((current & ~LVS_TYPEMASK) | kStyles[info.viewStyle - 1]));
        } else if (info.action != FoundAction::None) {
            RunFoundAction(info.action);
        } else if (std::string_view(info.name) == "BtnStayOnTop") {
            BtnStayOnTopClick();
        } else if (std::string_view(info.name) == "BtnMaximize") {
            BtnMaximizeClick();
        } else if (std::string_view(info.name) == "BtnHelp") {
            BtnHelpClick();
        }
    };

    // Both modes start at the designed height; RestorePlacement may replace them right after.
    normal_.listHeight = duplicates_.listHeight = kDesignedListHeight;
    FoundList.View().setBounds(5, kSearchCriteriaHeight + Toolbar.height() + kFoundListGap, 560, kDesignedListHeight);
    FoundListWin32::Services rows{&ui::Application::instance().prompt(), services_.locator,
                                  [this] { return !SearchRunning(); },
                                  [this] {
                                      UpdateSearchButtons();
                                      ShowIdleStatus();
                                  },
                                  services_.columnsSetup, [this](HWND target) { return FoundListDropsOn(target); },
                                  [this](HWND) { RunFoundAction(FoundAction::AddList); }};
    rows.sortStarting = [this] {
        StatusBar.setPanelText(1, "Sorting...");
        // Painted now; no pump yet, so nothing can change the list before the sort starts.
        UpdateWindow(StatusBar.hwnd());
    };
    rows.clearing = [this](bool busy) {
        if (services_.showStatus)
            services_.showStatus(busy ? "Clearing file list..." : "");
    };
    FoundList.Create(*this, std::move(rows));
    ui::TExtListView& view = FoundList.View();
    view.OnItemActivate = [this](ui::TExtListView&) { FoundListDblClick(); };
    // While the list has the focus there is no default button, so Enter stays with the list.
    view.onEnter = [this](ui::Control&) { setDefaultControl(nullptr); };
    view.onExit = [this](ui::Control&) { setDefaultControl(&BtnFind); };
    view.onKeyDown = [this](ui::Control&, WORD& key, UINT shift) { FoundListKeyDown(key, shift); };
    // The menu key's release would ask for the popup once more, at the list's corner.
    view.onKeyUp = [](ui::Control&, WORD& key, UINT) {
        if (key == VK_APPS)
            key = 0;
    };
    // Changes only raise the pending level; many changes while the queue is busy end in a single
    // posted refresh.
    view.OnChange = [this](ui::TCustomEnhListView&, int) { SetPendingRefresh(1); };
    // A range selected at once comes as one state change of the owner-data list.
    view.OnVMStateChanged = [this](ui::TExtListView&, NMLVODSTATECHANGE&) { SetPendingRefresh(1); };
    FoundListPopup.Create(Toolbar, [this](FoundAction action) { RunFoundAction(action); });
    FoundListPopup.Menu().OnPopup = [this](ui::PopupMenu&) { PrepareFoundListPopup(); };
    view.popupMenu = &FoundListPopup.Menu();
}

void TSearchForm::ResetSearchPages() {
    // Both date pickers start at today; every other value is the default of SearchFormValues.
    nameTexts_ = {};
    SearchFormValues v;
    SYSTEMTIME today{};
    GetLocalTime(&today);
    v.date1 = v.date2 = dayOf(today);
    SetValues(v);
    // The mode stays: New Search in the duplicates search starts a new duplicates search.
    ClearResultsCheck.setChecked(true);
    Pages.setActivePage(MainSheet);
}

SearchFormValues TSearchForm::Values() const {
    SearchFormValues v;
    v.duplicateMode = DuplicateModeRadio.checked();
    v.byName = ByNameCheck.checked();
    // Combo indexes are clamped to the enum's range, so no selection, -1, becomes the first mode
    // and 7 becomes the last, 4.
    v.nameMode = static_cast<NameMode>(std::clamp(NameCombo.itemIndex(), 0, 4));
    v.nameText = NameEdit.text();
    v.nameCaseSensitive = FileCaseCheck.checked();
    const int type = FileTypeCombo.itemIndex();
    // Index 0 and any index outside the loaded types leave the pattern at its default.
    if (type > 0 && static_cast<std::size_t>(type) < fileTypes_.size())
        v.fileTypePattern = fileTypes_[static_cast<std::size_t>(type)].pattern;
    v.attributes = {attrOf(AttrArchiveCheck), attrOf(AttrHiddenCheck), attrOf(AttrSystemCheck),
                    attrOf(AttrReadOnlyCheck)};
    v.byDescription = ByDescCheck.checked();
    // DescCheck1 means Any and DescCheck3 None; anything else, DescCheck2 among them, means Text.
    v.descriptionMode = DescCheck1.checked()   ? DescriptionMode::Any
                        : DescCheck3.checked() ? DescriptionMode::None
                                               : DescriptionMode::Text;
    v.descriptionText = DescEdit.text();
    v.descriptionCaseSensitive = DescCaseCheck.checked();
    v.byCategory = ByCategoryCheck.checked();
    const CategoryChoice choice = categories_.Choice();
    v.withoutCategoryChecked = choice.withoutCategory;
    v.checkedCategories = choice.categories;
    v.checkedFlags = choice.flags;
    v.bySize = BySizeCheck.checked();
    v.sizeRelation = static_cast<SizeRelation>(std::clamp(SizeCombo.itemIndex(), 0, 5));
    v.size1 = {SizeValue1.text(), SizeUnits1.itemIndex()};
    v.size2 = {SizeValue2.text(), SizeUnits2.itemIndex()};
    v.sizeTolerance = {SizeValue3.text(), SizeUnits3.itemIndex()};
    v.sizeAllowTolerance = SizeAllowTolerance.checked();
    v.byDate = ByDateCheck.checked();
    v.dateField = static_cast<DateField>(std::clamp(DateCombo1.itemIndex(), 0, 3));
    v.dateRelation = static_cast<WhenRelation>(std::clamp(DateCombo2.itemIndex(), 0, 4));
    // The pickers' own values: no date format of the program is touched.
    v.date1 = dayOf(DatePicker1.time());
    v.date2 = dayOf(DatePicker2.time());
    v.dateAllowTolerance = DateAllowTolerance.checked();
    v.dateToleranceDays = DateTolerance.value();
    v.timeField = static_cast<TimeField>(std::clamp(TimeCombo1.itemIndex(), 0, 2));
    v.timeRelation = static_cast<WhenRelation>(std::clamp(TimeCombo2.itemIndex(), 0, 4));
    v.time1 = timeOf(TimePicker1.time());
    v.time2 = timeOf(TimePicker2.time());
    v.timeAllowTolerance = TimeAllowTolerance.checked();
    v.timeToleranceMinutes = TimeTolerance.value();
    v.matchAny = SearchTypeCombo.itemIndex() == 1;
    v.limitFound = LimitFoundCheck.checked();
    v.maxFound = MaxFoundNum.value();
    v.searchFiles = SearchForFiles.checked();
    v.searchFolders = SearchForFolders.checked();
    v.searchDisks = SearchForDisks.checked();
    // The check box reads the other way round: checked means archive contents are left out.
    v.includeArchiveContents = !SearchForCompressed.checked();
    v.dupName = DuplicateNameCheck.checked();
    v.dupSize = DuplicateSizeCheck.checked();
    v.dupDate = DuplicateDateCheck.checked();
    v.dupAttributes = DuplicateAttrCheck.checked();
    v.dupSkipArchiveContents = DuplicateArchivesCheck.checked();
    return v;
}

void TSearchForm::SetValues(const SearchFormValues& v) {
    ByNameCheck.setChecked(v.byName);
    NameCombo.setItemIndex(static_cast<int>(v.nameMode));
    NameEdit.setText(v.nameText);
    // The name mode just set is recorded as the last one.
    lastNameMode_ = static_cast<int>(v.nameMode);
    FileCaseCheck.setChecked(v.nameCaseSensitive);
    AttrArchiveCheck.setState(checkOf(v.attributes[0]));
    AttrHiddenCheck.setState(checkOf(v.attributes[1]));
    AttrSystemCheck.setState(checkOf(v.attributes[2]));
    AttrReadOnlyCheck.setState(checkOf(v.attributes[3]));
    ByDescCheck.setChecked(v.byDescription);
    DescCheck1.setChecked(v.descriptionMode == DescriptionMode::Any);
    DescCheck2.setChecked(v.descriptionMode == DescriptionMode::Text);
    DescCheck3.setChecked(v.descriptionMode == DescriptionMode::None);
    DescEdit.setText(v.descriptionText);
    DescCaseCheck.setChecked(v.descriptionCaseSensitive);
    ByCategoryCheck.setChecked(v.byCategory);
    BySizeCheck.setChecked(v.bySize);
    SizeCombo.setItemIndex(static_cast<int>(v.sizeRelation));
    SizeValue1.setText(v.size1.text);
    SizeUnits1.setItemIndex(v.size1.unit);
    SizeValue2.setText(v.size2.text);
    SizeUnits2.setItemIndex(v.size2.unit);
    SizeValue3.setText(v.sizeTolerance.text);
    SizeUnits3.setItemIndex(v.sizeTolerance.unit);
    SizeAllowTolerance.setChecked(v.sizeAllowTolerance);
    ByDateCheck.setChecked(v.byDate);
    DateCombo1.setItemIndex(static_cast<int>(v.dateField));
    DateCombo2.setItemIndex(static_cast<int>(v.dateRelation));
    DatePicker1.setTime(systemTime(v.date1, {}));
    DatePicker2.setTime(systemTime(v.date2, {}));
    DateAllowTolerance.setChecked(v.dateAllowTolerance);
    DateTolerance.setText(std::to_string(v.dateToleranceDays));
    TimeCombo1.setItemIndex(static_cast<int>(v.timeField));
    TimeCombo2.setItemIndex(static_cast<int>(v.timeRelation));
    TimePicker1.setTime(systemTime(v.date1, v.time1));
    TimePicker2.setTime(systemTime(v.date1, v.time2));
    TimeAllowTolerance.setChecked(v.timeAllowTolerance);
    TimeTolerance.setText(std::to_string(v.timeToleranceMinutes));
    SearchTypeCombo.setItemIndex(v.matchAny ? 1 : 0);
    LimitFoundCheck.setChecked(v.limitFound);
    // A zero or negative limit leaves the number already shown in place.
    if (v.maxFound > 0)
        MaxFoundNum.setText(std::to_string(v.maxFound));
    SearchForFiles.setChecked(v.searchFiles);
    SearchForFolders.setChecked(v.searchFolders);
    SearchForDisks.setChecked(v.searchDisks);
    SearchForCompressed.setChecked(!v.includeArchiveContents);
    DuplicateNameCheck.setChecked(v.dupName);
    DuplicateSizeCheck.setChecked(v.dupSize);
    DuplicateDateCheck.setChecked(v.dupDate);
    DuplicateAttrCheck.setChecked(v.dupAttributes);
    DuplicateArchivesCheck.setChecked(v.dupSkipArchiveContents);
    // Runs after every value is set, so the shown groups follow the values just written.
    SetupVisibleGroups();
}

void TSearchForm::GetRegisteredExtensions() {
    ui::ScopedHourglass hourglass;
    // The classes root can be large: the progress window says what happens (no bar, no Cancel).
    const bool ownsWait = ui::WaitForm::current() == nullptr;
    ui::WaitForm& wait = ui::ShowWaitWindow("Scanning for registered file types...", false, false);
    wait.show();
    ui::Application::instance().processMessages();
    try {
        fileTypes_ = MergeRegisteredExtensions(ReadRegisteredExtensions(services_.classesRoot));
    } catch (...) {
        if (ownsWait)
            ui::CloseWaitWindow();
        throw;
    }
    if (ownsWait)
        ui::CloseWaitWindow();
    std::vector<std::string> names;
    for (const FileTypeEntry& t : fileTypes_)
        names.push_back(t.description);
    FileTypeCombo.setItems(names);
    // No type is chosen afterwards; Values reads an index of 0 or less as no pattern.
    FileTypeCombo.setItemIndex(-1);
}

void TSearchForm::CreateCategoryList() {
    // The lists stay as they are while a search runs.
    if (SearchRunning())
        return;
    // The current check marks are gathered first, so the rebuild below is handed the marks the
    // user set.
    categories_.categories.clear();
    for (int i = 0; i < CategoryList.count(); ++i)
        categories_.categories.push_back({CategoryList.item(i).text, CategoryList.checked(i)});
    categories_.flags.clear();
    for (int i = 0; i < FlagsList.count(); ++i)
        categories_.flags.push_back({FlagsList.item(i).text, FlagsList.checked(i)});
    kv::CreateCategoryList(categories_, services_.forest);
    CategoryList.clear();
    for (const CheckEntry& e : categories_.categories)
        CategoryList.setChecked(CategoryList.add(e.name), e.checked);
    FlagsList.clear();
    for (const CheckEntry& e : categories_.flags)
        FlagsList.setChecked(FlagsList.add(e.name), e.checked);
    const bool any = !categories_.categories.empty() || !categories_.flags.empty();
    ByCategoryCheck.setEnabled(any);
    // With no categories and no flags, searching by category is off and cannot be turned on.
    if (!any)
        ByCategoryCheck.setChecked(false);
    CategoryList.onClickCheck = [this](ui::CheckListBox&, int i) {
        // Keeps categories_ in step with each click, because Values reads the choice from
        // categories_, not from the lists.
        if (i < static_cast<int>(categories_.categories.size()))
            categories_.categories[static_cast<std::size_t>(i)].checked = CategoryList.checked(i);
    };
    FlagsList.onClickCheck = [this](ui::CheckListBox&, int i) {
        if (i < static_cast<int>(categories_.flags.size()))
            categories_.flags[static_cast<std::size_t>(i)].checked = FlagsList.checked(i);
    };
    SetupVisibleGroups();
}

void TSearchForm::SetupSearchDialog() {
    const bool dup = duplicateMode();
    setCaption(dup ? "Duplicates Search" : "Search");
    ByNameCheck.setText(dup ? "Search Duplicates by &Name" : "Search by &Name or Attributes");
    Pages.setPageCaption(SettingsSheet, dup ? "Duplicates Settings" : "Search Settings");
    // In duplicates mode the other criteria groups are hidden and clearing old results cannot be
    // unchecked.
    ClearResultsCheck.setEnabled(!dup);
    for (ui::CheckBox* c : {&ByDescCheck, &ByCategoryCheck, &BySizeCheck, &ByDateCheck})
        c->setVisible(!dup);
    ByDuplicatesLabel.setVisible(dup);
    // The found list is switched to the current mode's own results, and the maximize button
    // follows that list's state.
    FoundList.SetList(&CurrentResults());
    Toolbar.BtnMaximize().setDown(CurrentResults().maximized);
    UpdateFormLayout();
    SetupVisibleGroups();
    ShowIdleStatus();
}

void TSearchForm::UpdateScopeButtons() {
    IncludeBtn.setEnabled(!SearchRunning() && CatalogTree.Model().CanInclude());
    ExcludeBtn.setEnabled(!SearchRunning() && CatalogTree.Model().CanExclude());
}

void TSearchForm::UpdateSearchButtons(bool full) {
    // Without full, only the toolbar's action buttons are updated.
    EnableActionButtons(SearchToolbarButtons(), FoundButtonStates(), full,
                        [this](FoundAction action) { return Toolbar.Button(action); });
    if (!full)
        return;
    const bool running = SearchRunning();
    const bool maximized = CurrentResults().listShown && CurrentResults().maximized;
    BtnFind.setVisible(!running && !maximized);
    BtnCancel.setVisible(running && !maximized);
    const bool anyGroup = ByNameCheck.checked() || ByDescCheck.checked() || ByCategoryCheck.checked() ||
                          BySizeCheck.checked() || ByDateCheck.checked();
    const bool anyKind = SearchForFiles.checked() || SearchForFolders.checked() || SearchForDisks.checked();
    // Duplicates mode needs nothing more; normal mode needs a checked group and a checked kind.
    // For example, By Name checked with Files, Folders and Disks all unchecked leaves Find
    // disabled.
    BtnFind.setEnabled(!running && (duplicateMode() || (anyGroup && anyKind)));
    BtnNew.setEnabled(!running);
    // While a search runs, only the running mode's radio stays enabled, so the mode cannot change
    // under the run.
    NormalModeRadio.setEnabled(!running || !duplicateMode());
    DuplicateModeRadio.setEnabled(!running || duplicateMode());
}

bool TSearchForm::AskDisableCriterion(SearchPage page, const std::string& caption, const std::string& text) {
    // The page's value indexes both this table and fields below, so the pages come in the order
    // name, description, size, date.
    static constexpr Sheet kSheets[] = {NameSheet, DescSheet, SizeSheet, DateSheet};
    const Sheet sheet = kSheets[static_cast<int>(page)];
    Pages.setPageVisible(sheet, true);
    Pages.setActivePage(sheet);
    // The field the question is about has the focus when the answer is No.
    const bool fileType = FileTypeCombo.visible();
    ui::Control* const fields[] = {fileType ? static_cast<ui::Control*>(&FileTypeCombo) : &NameEdit, &DescEdit,
                                   &SizeCombo, &DateCombo1};
    // Focus goes to the field only when it has a window and this window is visible.
    if (ui::Control* field = fields[static_cast<int>(page)]; field->hwnd() && IsWindowVisible(hwnd()))
        field->setFocus();
    // Yes gives true.
    return ui::Application::instance().prompt().ask(
               {text, caption, ui::PromptButtons::YesNo, ui::PromptIcon::Stop}) == ui::PromptAnswer::Yes;
}

void TSearchForm::BtnFindClick() {
    // A run beside a sort would renumber index words the worker reads.
    if (SearchRunning() || FoundList.Sorting())
        return;
    SearchFormValues v = Values();
    const bool accepted = ValidateSearchFields(v, *this);
    // Whatever the validation changed is written back to the controls, even when it rejected the
    // values.
    SetValues(v);
    if (!accepted)
        return;
    ui::UserPrompt& prompt = ui::Application::instance().prompt();
    // A disabled Find, as UpdateSearchButtons sets it, means no criteria group is left to search
    // by.
    if (!BtnFind.enabled()) {
        prompt.showInformation("There is no criteria left to search by.", "No criteria defined");
        return;
    }
    // A duplicates search needs at least one of name, size, date or attributes.
    if (v.duplicateMode && !(v.dupName || v.dupSize || v.dupDate || v.dupAttributes)) {
        prompt.ask({"Please select at least one criteria for duplicate files.", "Error", ui::PromptButtons::Ok,
                    ui::PromptIcon::Warning});
        return;
    }
    // Old results are cleared before the criteria are compiled, so a later return leaves the list
    // empty.
    if (ClearResultsCheck.checked())
        FoundList.BtnClearClick(false);
    TSearchCriteria criteria = CompileSearchCriteria(v);
    if (!v.duplicateMode && !criteria.matchable)
        return;
    TResultList& list = CurrentResults();
    // The new rows stay in the order they are found until the user sorts them.
    list.sortColumn = TResultList::kUnsorted;
    list.sortDescending = false;
    const CategoryChoice choice{v.withoutCategoryChecked, v.checkedCategories, v.checkedFlags};
    const bool limited = ShowLimitCheck.checked();
    // Without the limit check the whole catalog tree is enabled before the scope is read, so every
    // catalog is searched.
    if (!limited)
        CatalogTree.EnableEntireCatalogTree();
    SearchScope scope = CaptureSearchScope(services_.forest, limited, choice,
                                           {criteria.searchFiles, criteria.searchFolders, criteria.searchDisks});
    SearchHostServices host{sync_, list, services_.shownNode,
                            [this](const SearchProgress& p) { ShowSearchProgress(p); },
                            [] {
                                return ui::Application::instance().prompt().ask(
                                           {std::string(kSortHaltedText), std::string(kSortHaltedCaption),
                                            ui::PromptButtons::YesNo, ui::PromptIcon::Question}) ==
                                       ui::PromptAnswer::Yes;
                            },
                            services_.escPressed ? services_.escPressed
                                                 : [] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; },
                            // A damaged list the walk reads is reported, and the run goes on.
                            &ui::Application::instance().prompt()};
    // With no service given, archives count as files.
    const bool archivesAsFiles = !services_.archivesAsFiles || services_.archivesAsFiles();
    outcome_.reset();
    firstHitShown_ = false;
    // Nothing is left half-started: a failing start leaves the window idle.
    try {
        run_ = std::make_unique<SearchRun>(std::move(criteria), std::move(scope), std::move(host), archivesAsFiles);
        HWND form = hwnd();
        // The callback captures the handle, not the form, and only posts; the message reaches the
        // window's own thread.
        run_->Start([form](const SearchOutcome&) { PostMessageA(form, kSearchDoneMessage, 0, 0); });
    } catch (...) {
        // A failing start leaves no run behind and restores the buttons before the error goes on.
        run_.reset();
        UpdateSearchButtons();
        throw;
    }
    Animation.setActive(true);
    // The first search shows the list, which needs a full layout; later searches only show or hide
    // parts.
    if (!list.listShown) {
        list.listShown = true;
        UpdateFormLayout();
    } else {
        ShowLayoutParts();
    }
    ShowSearchProgressBar();
    UpdateScopeButtons();
    if (services_.updateCommands)
        services_.updateCommands();
    FoundList.View().setFocus();
}

void TSearchForm::BtnCancelClick() {
    // Only a request: the run ends on its own and its end arrives through the done message.
    if (run_)
        run_->RequestStop();
}

void TSearchForm::BtnNewClick() {
    if (SearchRunning() || FoundList.Sorting())
        return;
    ResetSearchPages();
    FoundList.BtnClearClick(false);
    // The list is hidden again, so the window returns to the criteria alone.
    CurrentResults().listShown = false;
    SetupSearchDialog();
}

bool TSearchForm::StopSearch(std::chrono::milliseconds timeout) {
    // With no run, there is nothing to stop and the answer is true.
    if (!run_)
        return true;
    run_->RequestStop();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A close straight from the outermost loop is a safe point: the worker's
    // calls (list loads among them) are served here. A close inside a modal
    // loop or a nested pump could find a reader half-done: the calls wait, and
    // the run cannot end in time.
    const bool serve = ui::Application::instance().atOuterLevel();
    // Polls every 10 ms; at the outer level the worker's pending calls are run here so it can
    // reach its end.
    while (!run_->WaitFor(std::chrono::milliseconds(10))) {
        if (serve)
            sync_.RunPending();
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    // Handled directly here; a done message posted earlier then finds run_ empty and does nothing.
    SearchThreadDone();
    return true;
}

void TSearchForm::SizeFoundColumns() {
    // Window updates are held while the columns are sized; the nested lock is released with
    // nullptr.
    ui::NestedLockWindowUpdate(hwnd());
    ui::AutoSizeListColumns(FoundList.View());
    ui::NestedLockWindowUpdate(nullptr);
}

void TSearchForm::ShowSearchProgress(const SearchProgress& p) {
    const bool wasEmpty = FoundList.View().ItemCount() == 0;
    FoundList.SyncRowCount();
    // Columns are sized once, when the first rows arrive, and again when the run ends.
    if (wasEmpty && FoundList.View().ItemCount() > 0)
        SizeFoundColumns();
    // Once per run, the first hit becomes the focused and only selected row.
    if (!firstHitShown_ && run_ && run_->Host().FirstHit() >= 0) {
        firstHitShown_ = true;
        FoundList.View().ClearRowStates();
        FoundList.Focus(static_cast<std::size_t>(run_->Host().FirstHit()));
    }
    std::string text;
    if (p.phase == SearchPhase::Walking)
        text = "Checked " + std::to_string(p.checked) + " items, found " + std::to_string(p.found) + "...";
    else if (p.phase == SearchPhase::Collecting)
        text = "Collecting all items: " + std::to_string(p.found);
    else
        text = "Duplicates: " + std::to_string(p.found) + " of " + std::to_string(p.checked);
    StatusBar.setSimpleText(text);
    // 64-bit, clamped: no overflow past two million items, no division by zero.
    const std::int64_t position = p.total > 0 ? std::clamp<std::int64_t>(p.checked * 1000 / p.total, 0, 1000) : 0;
    if (progressBar_)
        progressBar_->setPosition(static_cast<int>(position));
    SetPendingRefresh(1);
}

void TSearchForm::ResultListRenumbered(ResultSlot slot) {
    // The other mode's list is shown afresh when the mode switches back.
    if (FoundList.List() != (slot == ResultSlot::Duplicates ? &duplicates_ : &normal_))
        return;
    // Rows moved up over the freed ones: the marks would now mark other records.
    FoundList.View().ClearRowStates();
    // The row count is taken again from the packed list, and the whole view is repainted.
    FoundList.SyncRowCount();
    InvalidateRect(FoundList.View().hwnd(), nullptr, TRUE);
    UpdateSearchButtons();
    ShowIdleStatus();
}

void TSearchForm::ShowIdleStatus() {
    StatusBar.setPanelText(0, "Items in list: " + std::to_string(CurrentResults().Count()));
    const ItemHead* focused = FocusedRecord();
    StatusBar.setPanelText(1, focused && services_.itemSummary ? services_.itemSummary(*focused) : "");
    std::string totals;
    if (services_.listTotals) {
        // With nothing selected, the totals are for the whole list; otherwise only for the
        // selected records.
        const std::vector<ItemHead*> selected = SelectedRecords();
        totals = selected.empty() ? services_.listTotals(CurrentResults().Items(), false)
                                  : services_.listTotals(selected, true);
    }
    StatusBar.setPanelText(2, totals);
}

void TSearchForm::SearchThreadDone() {
    if (!run_)
        return;
    // Joined before its outcome is read; run_ is reset before the window updates, so SearchRunning
    // is false for all of them.
    run_->Join();
    outcome_ = run_->Outcome();
    run_.reset();
    FoundList.SyncRowCount();
    SizeFoundColumns();
    // With no focused row, item 0 gets the focus, so the keys work on the list at once.
    if (!FoundList.FocusedRow() && CurrentResults().Count() > 0) {
        LVITEMA state{};
        state.stateMask = state.state = LVIS_FOCUSED;
        SendMessageA(FoundList.View().hwnd(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
    Animation.setActive(false);
    ShowLayoutParts();
    HideSearchProgressBar();
    ShowIdleStatus();
    // Catalogs could not open or close during the run; the stored choice shows again.
    CatalogTree.CreateCatalogTree(services_.forest);
    UpdateScopeButtons();
    CreateCategoryList();
    if (services_.updateCommands)
        services_.updateCommands();
    // While the form is being destroyed, no result prompts are shown.
    if (closing_)
        return;
    ui::UserPrompt& prompt = ui::Application::instance().prompt();
    if (outcome_->error) {
        std::string what = "unknown error";
        try {
            // Rethrown only to read its message; an exception not derived from std::exception
            // keeps the text unknown error.
            std::rethrow_exception(outcome_->error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        prompt.showError("The search stopped because of an error: " + what);
    } else if (outcome_->found == 0 && !outcome_->stopped) {
        prompt.showInformation("Sorry, no items were found to match your criteria.", "No hits");
    }
}

void TSearchForm::BtnMaximizeClick() {
    // The current mode's list takes the button's state, so each mode keeps its own maximized
    // state.
    CurrentResults().maximized = Toolbar.BtnMaximize().down();
    ShowLayoutParts();
    FormResize();
}

void TSearchForm::BtnStayOnTopClick() { setStayOnTop(Toolbar.BtnStayOnTop().down()); }

void TSearchForm::BtnHelpClick() {
    // Made once, on first use; its end lifts the Help button again.
    if (!whatsThis_) {
        whatsThis_ = std::make_unique<ui::WhatsThisMode>(*this);
        whatsThis_->onEnd = [this](ui::WhatsThisMode&) { Toolbar.BtnHelp().setDown(false); };
        whatsThis_->onPick = [this](ui::WhatsThisMode&, ui::Control* control, POINT) { HelpPicked(control); };
    }
    // A pick already under way is not started again.
    if (whatsThis_->active())
        return;
    Toolbar.BtnHelp().setDown(true);
    whatsThis_->start();
}

// A control's own help context shows as a pop-up, the window's as a topic;
// the toolbar's buttons have topics of their own.
void TSearchForm::HelpPicked(ui::Control* control) {
    if (!control)
        return;
    ui::Application& app = ui::Application::instance();
    if (control == this) {
        if (helpContext != 0)
            app.helpContext(hwnd(), helpContext);
    } else if (control->helpContext != 0) {
        // The third argument asks for the pop-up form of the help.
        app.helpContext(hwnd(), control->helpContext, true);
    } else if (control == &Animation) {
        app.helpContext(hwnd(), kAnimationHelp);
    } else if (dynamic_cast<ui::SpeedButton*>(control)) {
        if (const unsigned long topic = SearchButtonHelpContext(control->Name))
            app.helpContext(hwnd(), topic);
    }
}

void TSearchForm::SetPendingRefresh(std::uint8_t level) {
    // Only the highest level asked for is kept: a 1 and then a 2 before the message arrives give a
    // single full update.
    pendingRefresh_ = std::max(pendingRefresh_, level);
    // Only one message is in the queue at a time, and none is posted before the window has a
    // handle.
    if (!refreshPosted_ && hwnd()) {
        refreshPosted_ = true;
        PostMessageA(hwnd(), kSearchRefreshMessage, 0, 0);
    }
}

void TSearchForm::UpdateSearchStatus() {
    // Level 2 updates every button; level 1 only the toolbar's action buttons.
    UpdateSearchButtons(pendingRefresh_ == 2);
    if (!SearchRunning())
        ShowIdleStatus();
    pendingRefresh_ = 0;
}

}  // namespace kv

/*
 * Shows a report's pages, held as enhanced metafiles, in a preview window while the run that makes
 * them may still be going. TRepPreview paints one page at a zoom, keeps the scroll position inside
 * the page's bounds, and turns scroll, wheel and resize messages into scrolling and re-zooming.
 * TPreviewForm surrounds it with a toolbar, a status bar and a close timer. PreparePreview resets
 * the form, QRPreviewPageAvailable shows the hidden window and lists each page, and RunUntilClosed
 * runs messages until BtnCloseClick sets closed_.
 */
#include "search/reports/PreviewFormWin32.h"

#include <algorithm>

#include "search/reports/PreviewZoom.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/SystemHelpers.h"
#include "ui/WaitForm.h"

namespace kv {

namespace {

// Gap in pixels above and beside the page; it is also taken off both sides of the view when
// fitting the zoom.
constexpr int kPageMargin = 16;
constexpr int kShadow = 4;
// Pixels moved by one scroll-bar arrow click, or by one wheel notch.
constexpr int kLineStep = 40;
constexpr int kPanelHeight = 32;
// How often, after a close that had to abort the run, the timer checks whether the run has ended.
constexpr UINT kCloseTimerMs = 100;

// Letter keys arrive as their upper-case codes, so 'P' also covers a lower-case p; every unlisted
// key maps to Other.
PreviewKey KeyOf(WORD key) {
    switch (key) {
    case VK_ESCAPE: return PreviewKey::Escape;
    case 'P': return PreviewKey::P;
    case VK_PRIOR: return PreviewKey::PageUp;
    case VK_NEXT: return PreviewKey::PageDown;
    case VK_HOME: return PreviewKey::Home;
    case VK_END: return PreviewKey::End;
    case VK_UP: return PreviewKey::Up;
    case VK_DOWN: return PreviewKey::Down;
    case VK_LEFT: return PreviewKey::Left;
    case VK_RIGHT: return PreviewKey::Right;
    default: return PreviewKey::Other;
    }
}

}  // namespace

// Only the pointer is kept. A new set of pages starts at page 1 in the top-left corner, and a fit
// or width zoom is worked out again for the new page size.
void TRepPreview::SetPages(report::EmfPageStore* pages, double pageWidth, double pageLength) {
    pages_ = pages;
    width_ = pageWidth;
    length_ = pageLength;
    page_ = 1;
    scroll_ = {0, 0};
    ApplyZoomMode();
}

int TRepPreview::PageCount() const { return pages_ ? static_cast<int>(pages_->PageCount()) : 0; }

void TRepPreview::SetPageNumber(int page) {
    // With no pages the range is 1..1, so the result is page 1; the redraw skips erasing, since
    // paint covers the whole client area.
    page_ = std::clamp(page, 1, std::max(1, PageCount()));
    if (hwnd())
        InvalidateRect(hwnd(), nullptr, FALSE);
}

void TRepPreview::SetZoom(int zoom) {
    mode_ = ZoomMode::Fixed;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    UpdateScrollBars();
}

void TRepPreview::ZoomToFit() {
    mode_ = ZoomMode::Fit;
    ApplyZoomMode();
}

void TRepPreview::ZoomToWidth() {
    mode_ = ZoomMode::Width;
    ApplyZoomMode();
}

void TRepPreview::ApplyZoomMode() {
    // Without a window, or with a zero-wide client area, zoom_ keeps its value, and a fixed zoom
    // never changes here. Fit and Width leave kPageMargin free on each side: a client area 832
    // wide gives 800 to ZoomToWidth.
    const RECT r = hwnd() ? clientRect() : RECT{0, 0, 0, 0};
    if (mode_ == ZoomMode::Fit && r.right > 0)
        zoom_ = kv::ZoomToFit(width_, length_, r.right - 2 * kPageMargin, r.bottom - 2 * kPageMargin);
    else if (mode_ == ZoomMode::Width && r.right > 0)
        zoom_ = kv::ZoomToWidth(width_, r.right - 2 * kPageMargin);
    UpdateScrollBars();
}

SIZE TRepPreview::PageSize() const {
    // Truncated to whole pixels: a page 800 wide at 75 % is 600.
    return {static_cast<LONG>(width_ * zoom_ / 100), static_cast<LONG>(length_ * zoom_ / 100)};
}

void TRepPreview::PaintTo(HDC dc, const RECT& client) const {
    ui::GdiObject<HBRUSH> ground(CreateSolidBrush(RGB(128, 128, 128)));
    FillRect(dc, &client, ground.get());
    const SIZE size = PageSize();
    // Centred when narrower than the view, else placed at the margin, then moved by the scroll. A
    // client area 1000 wide with a page 600 wide gives x 200; a page 1200 wide gives max(16, -100)
    // = 16.
    const int x = std::max<int>(kPageMargin, (client.right - size.cx) / 2) - scroll_.x;
    const int y = kPageMargin - scroll_.y;
    RECT page{x, y, x + size.cx, y + size.cy};
    RECT shadow = page;
    OffsetRect(&shadow, kShadow, kShadow);
    FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // An out-of-range page, or a page with no metafile, leaves a blank white page.
    if (pages_ && page_ >= 1 && page_ <= PageCount())
        if (HENHMETAFILE emf = pages_->Page(static_cast<std::size_t>(page_ - 1)))
            PlayEnhMetaFile(dc, emf, &page);
}

// Drawn off screen first: a page full of text would flicker at every scroll.
void TRepPreview::paint(HDC dc) {
    const RECT client = clientRect();
    HDC memory = CreateCompatibleDC(dc);
    const int width = std::max<LONG>(1, client.right), height = std::max<LONG>(1, client.bottom);
    ui::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    // The old object goes back into the memory DC before the DC is deleted, so the bitmap is no
    // longer selected when its GdiObject frees it.
    const HGDIOBJ old = SelectObject(memory, bitmap.get());
    PaintTo(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

ScrollAxis TRepPreview::VertScrollBar() const {
    const int view = hwnd() ? clientRect().bottom : 0;
    // The range is the page plus both margins, and the bar is needed only when that exceeds the
    // view: a page 1100 high gives 1132 against a view of 800. Without a window the view is 0.
    const int range = PageSize().cy + 2 * kPageMargin;
    return {scroll_.y, range, view, range > view};
}

ScrollAxis TRepPreview::HorzScrollBar() const {
    const int view = hwnd() ? clientRect().right : 0;
    const int range = PageSize().cx + 2 * kPageMargin;
    return {scroll_.x, range, view, range > view};
}

void TRepPreview::ScrollTo(int x, int y) {
    // Each axis is held between 0 and its bar's largest position, so a jump past the end stops
    // there.
    scroll_.x = std::clamp(x, 0, HorzScrollBar().maxPosition());
    scroll_.y = std::clamp(y, 0, VertScrollBar().maxPosition());
    UpdateScrollBars();
}

void TRepPreview::UpdateScrollBars() {
    if (!hwnd())
        return;
    // Clamped again first, because a smaller zoom or a larger window can leave the old position
    // past the new end.
    scroll_.x = std::clamp<LONG>(scroll_.x, 0, HorzScrollBar().maxPosition());
    scroll_.y = std::clamp<LONG>(scroll_.y, 0, VertScrollBar().maxPosition());
    auto set = [this](int bar, const ScrollAxis& axis) {
        SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
        // Windows takes an inclusive maximum, hence range - 1; SIF_DISABLENOSCROLL shows an
        // unneeded bar disabled rather than hiding it.
        info.nMax = std::max(0, axis.range - 1);
        info.nPage = static_cast<UINT>(std::max(1, axis.page));
        info.nPos = axis.position;
        SetScrollInfo(hwnd(), bar, &info, TRUE);
    };
    set(SB_VERT, VertScrollBar());
    set(SB_HORZ, HorzScrollBar());
    InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT TRepPreview::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        const bool vertical = msg == WM_VSCROLL;
        const ScrollAxis axis = vertical ? VertScrollBar() : HorzScrollBar();
        int to = axis.position;
        switch (LOWORD(wp)) {
        case SB_LINEUP: to -= kLineStep; break;
        case SB_LINEDOWN: to += kLineStep; break;
        case SB_PAGEUP: to -= axis.page; break;
        case SB_PAGEDOWN: to += axis.page; break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = axis.maxPosition(); break;
        // nTrackPos is read in place of the 16-bit position in wp, so long pages can scroll past
        // 65535.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(hwnd(), vertical ? SB_VERT : SB_HORZ, &info);
            to = info.nTrackPos;
            break;
        }
        default: break;
        }
        ScrollTo(vertical ? scroll_.x : to, vertical ? to : scroll_.y);
        return 0;
    }
    if (msg == WM_MOUSEWHEEL) {
        // One forward notch of WHEEL_DELTA scrolls up by kLineStep: -120 * 40 / 120 = -40.
        ScrollBy(0, -GET_WHEEL_DELTA_WPARAM(wp) * kLineStep / WHEEL_DELTA);
        return 0;
    }
    if (msg == WM_ERASEBKGND)
        return 1;
    if (msg == WM_SIZE) {
        // The base runs first, so the client area already has its new size when the zoom is
        // re-applied.
        const LRESULT result = Panel::wndProc(msg, wp, lp);
        ApplyZoomMode();
        if (onResized)
            onResized();
        return result;
    }
    return Panel::wndProc(msg, wp, lp);
}

LRESULT ZoomComboBox::reflected(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    // Loss of focus is reported back to the list itself; onLeave runs before the base handles the
    // message.
    if (msg == WM_COMMAND && HIWORD(wp) == CBN_KILLFOCUS && onLeave)
        onLeave();
    return ui::ComboBox::reflected(msg, wp, lp, handled);
}

TPreviewForm::TPreviewForm(bool oldButtons) {
    setCaption("Print Preview");
    setWindowClassName("KvPreviewForm");
    setBounds(0, 0, 900, 700);
    setWindowState(ui::WindowState::Maximized);
    keyPreview = true;
    // The handle is made before any child control, since each child is created on the form or on
    // its panel.
    createHandle();

    Panel.setAlign(ui::Align::Top);
    Panel.setBounds(0, 0, 900, kPanelHeight);
    Panel.create(this);
    int x = 4;
    HINSTANCE module = GetModuleHandleA(nullptr);
    // Pictures like the program's other toolbars; the short caption only
    // where the picture is missing, and on Print beside its picture.
    // Named as the hints' shortcuts know them: the glyph's name, Print's own.
    auto button = [&](ui::SpeedButton& b, const char* glyph, const char* caption, const char* hint, int width) {
        b.Name = &b == &BtnPrint ? "BtnPrint" : glyph;
        const ui::GdiObject<HBITMAP> strip(LoadBitmapA(module, glyph));
        if (strip.get())
            b.setGlyph(strip.get(), 2);
        if (!strip.get() || &b == &BtnPrint)
            b.setText(caption);
        b.hint = hint;
        b.showHint = true;
        b.setFlat(!oldButtons);
        b.setBounds(x, 4, width, 24);
        b.create(&Panel);
        x += width + 2;
    };
    auto combo = [&](ui::ComboBox& c, const char* hint, int width) {
        c.hint = hint;
        c.showHint = true;
        c.setBounds(x + 2, 5, width, 400);
        c.create(&Panel);
        x += width + 6;
    };
    button(BtnFirstPage, "BtnFirstPage", "|<", "Go to First Page", 24);
    button(BtnPrevPage, "BtnPrevPage", "<", "Previous Page", 24);
    combo(PageCombo, "Go to Page...", 64);
    button(BtnNextPage, "BtnNextPage", ">", "Next Page", 24);
    button(BtnLastPage, "BtnLastPage", ">|", "Go to Last Page", 24);
    x += 10;
    button(BtnZoomPage, "BtnZoomPage", "Page", "Zoom to Whole Page", 24);
    button(BtnZoom100, "BtnZoom100", "100%", "Zoom to 100%", 24);
    button(BtnZoomWidth, "BtnZoomWidth", "Width", "Zoom to Full Width", 24);
    combo(ZoomCombo, "Custom Zoom", 70);
    x += 4;
    button(BtnPrint, "ButtonPrint", "Print", "Print Report", 60);
    BtnFullScreen.groupIndex = 1;
    BtnFullScreen.allowAllUp = true;
    button(BtnFullScreen, "BtnFullScreen", "Full Screen", "Full Screen", 24);
    button(BtnClose, "BtnClosePreview", "Close", "Close Preview", 24);

    StatusBar.setPanels({{"Total pages: 0", 120}, {"Page: 1", 80}, {"", 50}});
    StatusBar.create(this);
    QRPreview.setAlign(ui::Align::Client);
    QRPreview.setBevel(false);
    QRPreview.create(this);
    SetWindowLongA(QRPreview.hwnd(), GWL_STYLE,
                   GetWindowLongA(QRPreview.hwnd(), GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
    if (HCURSOR zoom = LoadCursorA(GetModuleHandleA(nullptr), "ZoomCursor"))
        QRPreview.setCursor(zoom);

    // Only the smallest size is guarded: maximised and full screen take the system's.
    guard_.SetOptions(ui::opAllowResize | ui::opMinTrackSize);
    // The window cannot be narrowed past the Close button, the panel's last control, plus 15
    // pixels.
    guard_.MinTrackSize = {BtnClose.left() + BtnClose.width() + 15, 200};

    std::vector<std::string> steps;
    for (int step : kZoomSteps)
        steps.push_back(std::to_string(step) + "%");
    ZoomCombo.setItems(steps);

    BtnFirstPage.onClick = [this](ui::SpeedButton&) { GotoPreviewPage(1); };
    BtnLastPage.onClick = [this](ui::SpeedButton&) { GotoPreviewPage(PageCombo.count()); };
    BtnPrevPage.onClick = [this](ui::SpeedButton&) { GotoPreviewPage(QRPreview.PageNumber() - 1); };
    BtnNextPage.onClick = [this](ui::SpeedButton&) { GotoPreviewPage(QRPreview.PageNumber() + 1); };
    PageCombo.onChange = [this](ui::ComboBox& c) { GotoPreviewPage(c.itemIndex() + 1); };
    BtnZoomPage.onClick = [this](ui::SpeedButton&) {
        ScrollToTop();
        QRPreview.ZoomToFit();
        UpdateZoomCombo();
    };
    BtnZoom100.onClick = [this](ui::SpeedButton&) {
        ScrollToTop();
        QRPreview.SetZoom(100);
        UpdateZoomCombo();
    };
    BtnZoomWidth.onClick = [this](ui::SpeedButton&) {
        ScrollToTop();
        QRPreview.ZoomToWidth();
        UpdateZoomCombo();
    };
    ZoomCombo.onChange = [this](ui::ComboBox& c) {
        // Typed text leaves no item chosen (-1); Enter applies it, and leaving the list puts back
        // the current zoom.
        if (c.itemIndex() >= 0)
            ZoomComboClick(c.items()[static_cast<std::size_t>(c.itemIndex())]);
    };
    ZoomCombo.onLeave = [this] { UpdateZoomCombo(); };
    QRPreview.onResized = [this] { UpdateZoomCombo(); };
    QRPreview.onMouseDown = [this](ui::Control&, ui::MouseButton button, UINT, int, int) {
        if (button == ui::MouseButton::Left || button == ui::MouseButton::Right)
            StepZoomItem(button == ui::MouseButton::Left);
    };
    BtnPrint.onClick = [this](ui::SpeedButton&) {
        if (onPrint)
            onPrint();
    };
    BtnFullScreen.onClick = [this](ui::SpeedButton&) { BtnFullScreenClick(); };
    BtnClose.onClick = [this](ui::SpeedButton&) { BtnCloseClick(); };
    CloseTimer.setInterval(kCloseTimerMs);
    CloseTimer.onTimer = [this](ui::Timer& t) {
        // The timer is turned off before closing, so the close runs only once.
        if (RunEnded()) {
            t.setEnabled(false);
            BtnCloseClick();
        }
    };
    onKeyDown = [this](ui::Control&, WORD& key, UINT shift) {
        // A key that was used is zeroed, so it goes no further.
        if (PreviewKeyDown(key, (shift & ui::kCtrl) != 0))
            key = 0;
    };
    onCloseQuery = [this](ui::Form&, bool& canClose) {
        // A close by the system goes through BtnCloseClick, which may first have to wait for the
        // run; closing_ is set there, and the next close query then passes.
        if (!closing_) {
            canClose = false;
            BtnCloseClick();
        }
    };
    onShow = [this](ui::Form&) {
        closing_ = false;
        CloseTimer.setEnabled(false);
        UpdateZoomCombo();
    };
    UpdateZoomCombo();
    UpdatePreviewStatus();
}

TPreviewForm::~TPreviewForm() {
    // The timer stops first so its handler cannot run on a form being torn down, and the other
    // windows are enabled again before this one is destroyed.
    CloseTimer.setEnabled(false);
    disabler_.reset();
    destroyWindow();
}

void TPreviewForm::PreparePreview(report::EmfPageStore& pages, double pageWidth, double pageLength) {
    // Clears the page list and counts before SetPages; SetZoom then fixes the zoom at 100,
    // whatever mode the last preview left.
    PageCombo.clear();
    pageCount_ = 0;
    failed_ = false;
    closing_ = closed_ = false;
    QRPreview.SetPages(&pages, pageWidth, pageLength);
    QRPreview.SetZoom(100);
    QRPreview.SetPageNumber(1);
    UpdateZoomCombo();
    UpdatePreviewStatus();
}

void TPreviewForm::QRPreviewPageAvailable(int page) {
    // While the window is hidden, the wait window is closed. If the run has been aborted, it is
    // told to stop and the page is not listed; otherwise the window is shown.
    if (!hwnd() || !IsWindowVisible(hwnd())) {
        ui::CloseWaitWindow();
        if (aborted && aborted()) {
            if (abortGeneration)
                abortGeneration();
            return;
        }
        ShowPreview();
    }
    ++pageCount_;
    PageCombo.addItem(std::to_string(page));
    UpdatePreviewStatus();
}

void TPreviewForm::ShowPreview() {
    createHandle();
    disabler_ = std::make_unique<ui::WindowDisabler>(hwnd());
    show();
    SetForegroundWindow(hwnd());
}

void TPreviewForm::RunUntilClosed() {
    if (!hwnd() || !IsWindowVisible(hwnd()))
        return;
    // The loop also ends if the window is destroyed or hidden by other means.
    ui::Application::instance().runModalLoop([this] { return closed_ || !hwnd() || !IsWindowVisible(hwnd()); });
    if (!closed_) {
        // Ended by the program's end: the run is over anyway.
        closed_ = closing_ = true;
        disabler_.reset();
        hide();
    }
}

void TPreviewForm::UpdatePreviewStatus() {
    const int page = QRPreview.PageNumber();
    StatusBar.setPanelText(0, (failed_ ? "Pages made: " : "Total pages: ") + std::to_string(pageCount_));
    StatusBar.setPanelText(1, "Page: " + std::to_string(page));
    if (page - 1 < PageCombo.count())
        PageCombo.setItemIndex(page - 1);
    BtnFirstPage.setEnabled(page != 1);
    BtnPrevPage.setEnabled(page != 1);
    // Last and Next compare with the list's count, so they stay off until a later page has
    // arrived.
    BtnLastPage.setEnabled(page < PageCombo.count());
    BtnNextPage.setEnabled(page < PageCombo.count());
    // Print needs a handler, at least one page, an ended run, no failure and no abort.
    BtnPrint.setEnabled(static_cast<bool>(onPrint) && pageCount_ > 0 && RunEnded() && !failed_ &&
                        !(aborted && aborted()));
}

void TPreviewForm::GenerationFailed() {
    failed_ = true;
    UpdatePreviewStatus();
    if (onGenerationFailed)
        onGenerationFailed(pageCount_);
}

void TPreviewForm::GotoPreviewPage(int page) {
    // Out-of-range pages are ignored; for example, Next on the last page asks for count + 1.
    if (page < 1 || page > PageCombo.count())
        return;
    {
        ui::ScopedHourglass hourglass;
        StatusBar.setPanelText(2, "Generating page " + std::to_string(page));
        // Messages are run so the status text shows; the window can be destroyed meanwhile, hence
        // the check.
        ui::Application::instance().processMessages();
        if (!hwnd())
            return;
        // Updates are locked from here to the nullptr call, so the page, scroll and list change in
        // one repaint.
        ui::NestedLockWindowUpdate(hwnd());
        QRPreview.SetPageNumber(page);
        QRPreview.ScrollTo(QRPreview.ScrollPosition().x, 0);
        PageCombo.setItemIndex(page - 1);
        StatusBar.setPanelText(2, "");
        ui::NestedLockWindowUpdate(nullptr);
    }
    UpdatePreviewStatus();
}

void TPreviewForm::UpdateZoomCombo() {
    const ZoomChoice choice = ZoomComboChoice(QRPreview.Zoom());
    ZoomCombo.setItemIndex(choice.item);
    ZoomCombo.setText(choice.text);
}

void TPreviewForm::ZoomComboClick(const std::string& text) {
    // Parsed against the current zoom; text that gives no zoom changes nothing.
    const std::optional<int> zoom = ParseZoomText(text, QRPreview.Zoom());
    if (!zoom)
        return;
    ScrollToTop();
    QRPreview.SetZoom(*zoom);
    UpdateZoomCombo();
    if (ZoomCombo.hwnd())
        SendMessageA(ZoomCombo.hwnd(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TPreviewForm::StepZoomItem(bool in) {
    // Goes through ZoomComboClick as text, so a step gets the same scrolling and list update as a
    // typed zoom; a left click zooms in, a right click zooms out.
    ZoomComboClick(std::to_string(StepZoom(QRPreview.Zoom(), in)) + "%");
}

bool TPreviewForm::PreviewKeyDown(WORD key, bool ctrl) {
    // Enter in the zoom list applies its text and goes no further.
    if (key == VK_RETURN && ZoomCombo.hwnd() && IsChild(ZoomCombo.hwnd(), GetFocus())) {
        ZoomComboClick(ZoomCombo.text());
        return true;
    }
    // PreviewKeyFor decides from the key, Ctrl and this view: both bars, and whether a page before
    // or after can be reached.
    PreviewView view;
    view.vert = QRPreview.VertScrollBar();
    view.horz = QRPreview.HorzScrollBar();
    view.canPrior = BtnPrevPage.enabled();
    view.canNext = BtnNextPage.enabled();
    const PreviewKeyAction action = PreviewKeyFor(KeyOf(key), ctrl, view);
    switch (action.command) {
    case PreviewCommand::Close: BtnClose.click(); break;
    case PreviewCommand::Print:
        if (BtnPrint.enabled())
            BtnPrint.click();
        break;
    case PreviewCommand::FirstPage: BtnFirstPage.click(); break;
    case PreviewCommand::LastPage: BtnLastPage.click(); break;
    case PreviewCommand::PriorPageBottom:
        BtnPrevPage.click();
        // After going back a page, shows that page's bottom.
        QRPreview.ScrollTo(QRPreview.ScrollPosition().x, QRPreview.VertScrollBar().maxPosition());
        break;
    case PreviewCommand::NextPage: BtnNextPage.click(); break;
    case PreviewCommand::Scroll: QRPreview.ScrollTo(action.horz, action.vert); break;
    case PreviewCommand::None: break;
    }
    return action.consumed;
}

void TPreviewForm::BtnFullScreenClick() {
    // The page list's choice is read first and put back once the window has changed.
    const int entry = PageCombo.itemIndex();
    const bool entering = !fullScreen_;
    ui::NestedLockWindowUpdate(hwnd());
    if (entering) {
        // length must be set before GetWindowPlacement; the placement and style saved here are
        // what leaving full screen restores.
        placement_.length = sizeof placement_;
        GetWindowPlacement(hwnd(), &placement_);
        savedStyle_ = GetWindowLongA(hwnd(), GWL_STYLE);
        if (IsZoomed(hwnd()))
            ShowWindow(hwnd(), SW_SHOWNORMAL);
        StatusBar.setVisible(false);
        // The caption, sizing frame and maximised flag are removed, then the window covers the
        // whole monitor it is nearest to.
        SetWindowLongA(hwnd(), GWL_STYLE, savedStyle_ & ~static_cast<LONG>(WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE));
        // The screen the window is on, where there are several.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoA(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(hwnd(), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
    } else {
        // The caption and frame come back and WS_MAXIMIZE stays off; SetWindowPlacement then
        // brings back the saved size and show state, maximised included.
        SetWindowLongA(hwnd(), GWL_STYLE, (savedStyle_ | WS_CAPTION | WS_THICKFRAME) & ~static_cast<LONG>(WS_MAXIMIZE));
        SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        StatusBar.setVisible(true);
        SetWindowPlacement(hwnd(), &placement_);
    }
    fullScreen_ = entering;
    BtnFullScreen.setDown(entering);
    ui::NestedLockWindowUpdate(nullptr);
    if (entry >= 0 && entry < PageCombo.count())
        PageCombo.setItemIndex(entry);
}

void TPreviewForm::BtnCloseClick() {
    if (!RunEnded()) {
        // The run stops at its next page; the timer closes once it has.
        if (abortGeneration)
            abortGeneration();
        CloseTimer.setEnabled(true);
        return;
    }
    // Full screen is left before hiding, so the saved placement is back for the next showing;
    // closed_ is set last, which ends RunUntilClosed's loop.
    setModalResult(ui::mrCancel);
    closing_ = true;
    if (fullScreen_)
        BtnFullScreenClick();
    // Enabled again before hiding, so the activation goes back to them.
    disabler_.reset();
    if (hwnd())
        hide();
    closed_ = true;
}

}  // namespace kv

/*
 * Form is a top-level window. createParams turns the border style, caption buttons, stay-on-top
 * and file drops into window styles, and parents every form except the main one to the main form.
 * show creates the handle, places the form once by its position and then applies the stored window
 * state. showModal waits in the application's modal loop with other windows disabled; close and
 * setModalResult end that wait only by setting modalResult_, which the loop's predicate checks.
 * Messages reach weakly held listeners first, then formMessage, then Control::wndProc, while
 * preTranslateMessage routes keys before they reach the focused control.
 */
#include "ui/Form.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "base/Errors.h"
#include "ui/Application.h"
#include "ui/SystemFonts.h"
#include "ui/WindowDisabler.h"

namespace kv::ui {

// The self-move check keeps the entry. Otherwise the old entry's reference is dropped, so that
// listener expires unless something else still holds it.
ListenerRegistration& ListenerRegistration::operator=(ListenerRegistration&& o) noexcept {
    if (this != &o) entry_ = std::move(o.entry_);
    return *this;
}

// The form keeps only a weak_ptr, so dropping this reference unregisters the listener. It can
// still be called by a walk of notifyListeners already in progress, because that walk holds its
// own copy.
void ListenerRegistration::reset() { entry_.reset(); }

// A form starts hidden until show or showModal.
Form::Form() {
    setVisible(false);
    style_ = 0;
}

// The window is destroyed while the form may still be the main form, so destroying the main form
// still posts the quit message from WM_DESTROY.
Form::~Form() {
    destroyWindow();
    if (Application::instance().mainForm() == this) Application::instance().setMainForm(nullptr);
}

// Only WS_DISABLED survives from Control's styles; the border style alone picks the frame. Caption
// buttons missing from borderIcons_ are then stripped. For example, Sizeable with only
// biSystemMenu gives an overlapped window without minimise or maximise boxes.
void Form::createParams(CreateArgs& args) {
    Control::createParams(args);
    args.className = className_;
    Wnd::registerClass(className_);
    DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
    switch (borderStyle_) {
    case BorderStyle::None: style |= WS_POPUP; break;
    case BorderStyle::Single: style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
    case BorderStyle::Sizeable: style |= WS_OVERLAPPEDWINDOW; break;
    case BorderStyle::Dialog:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        ex |= WS_EX_DLGMODALFRAME;
        break;
    case BorderStyle::ToolWindow:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        ex |= WS_EX_TOOLWINDOW;
        break;
    case BorderStyle::SizeToolWin:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        ex |= WS_EX_TOOLWINDOW;
        break;
    }
    if (!(borderIcons_ & biSystemMenu)) style &= ~WS_SYSMENU;
    if (!(borderIcons_ & biMinimize)) style &= ~WS_MINIMIZEBOX;
    if (!(borderIcons_ & biMaximize)) style &= ~WS_MAXIMIZEBOX;
    // The help button needs the system menu and neither box. Dialog already qualifies; the other
    // borders do so only once biMinimize and biMaximize are cleared. The default set lacks biHelp.
    if ((borderIcons_ & biHelp) && (style & WS_SYSMENU) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
        ex |= WS_EX_CONTEXTHELP;
    if (stayOnTop_) ex |= WS_EX_TOPMOST;
    if (acceptFiles_) ex |= WS_EX_ACCEPTFILES;
    args.style = style | (args.style & WS_DISABLED);
    args.exStyle |= ex;
    // Every other form belongs to the main form, so it stays above it.
    if (Form* main = Application::instance().mainForm(); main && main != this) args.parent = main->hwnd();
}

// The window is created only once, but the icon is sent on every call, which is how setIcon pushes
// a new icon to a live window. A null icon_ falls back to the application's icon.
void Form::createHandle() {
    if (!hwnd()) create(nullptr);
    if (HICON icon = icon_ ? icon_ : Application::instance().icon) {
        SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

// Without a window the flag is only stored, and createParams applies it as WS_EX_TOPMOST at
// creation.
void Form::setStayOnTop(bool onTop) {
    stayOnTop_ = onTop;
    if (hwnd())
        SetWindowPos(hwnd(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::setIcon(HICON icon) {
    icon_ = icon;
    if (hwnd()) createHandle();
}

// The caption buttons are window styles chosen in createParams, so a changed set rebuilds the
// window; an equal set is ignored.
void Form::setBorderIcons(unsigned icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    recreateWnd();
}

// Read from the live window, so it follows the rule createParams applied; it is false while there
// is no window.
bool Form::showsHelpButton() const { return hwnd() && (GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP); }

void Form::setAcceptFiles(bool accept) {
    acceptFiles_ = accept;
    if (hwnd()) DragAcceptFiles(hwnd(), accept);
}

// Turns the wanted client size into an outer size, using the live styles and menu or, before the
// window exists, the styles createParams would give. The left and top edges stay where they are.
void Form::setClientSize(int width, int height) {
    CreateArgs args;
    createParams(args);
    DWORD style = hwnd() ? static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_STYLE)) : args.style;
    DWORD ex = hwnd() ? static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_EXSTYLE)) : args.exStyle;
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, hwnd() ? GetMenu(hwnd()) != nullptr : FALSE, ex);
    RECT b = bounds();
    setBounds(b.left, b.top, r.right - r.left, r.bottom - r.top);
}

// Centres the form in the work area or over the main form, then clamps it. With an area of 0,0 to
// 1920x1040 and an 800x600 form, it lands at 560,220. A form 2000 wide would get x = -40, which
// the clamp turns into 0.
void Form::placeByPosition() {
    if (position_ == FormPosition::Designed) return;
    RECT area = Application::workArea();
    RECT over = area;
    Form* main = Application::instance().mainForm();
    // MainFormCenter falls back to the work area when this is the main form or the main form has
    // no visible window.
    if (position_ == FormPosition::MainFormCenter && main && main != this && main->hwnd() &&
        IsWindowVisible(main->hwnd()))
        GetWindowRect(main->hwnd(), &over);
    const int w = width(), h = height();
    int x = over.left + (over.right - over.left - w) / 2;
    int y = over.top + (over.bottom - over.top - h) / 2;
    // A form larger than the area keeps its top-left corner on it.
    x = std::max<int>(area.left, std::min<int>(x, area.right - w));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
    setBounds(x, y, w, h);
}

// placed_ makes the position apply at the first show only. The state is applied after the form
// becomes visible, because setWindowState ignores a hidden window.
void Form::show() {
    createHandle();
    if (!placed_) placeByPosition();
    placed_ = true;
    setVisible(true);
    if (state_ != WindowState::Normal) setWindowState(state_);
}

void Form::setWindowState(WindowState state) {
    state_ = state;
    // While there is no window or it is hidden, the state is only remembered, and show applies it
    // later.
    if (!hwnd() || !IsWindowVisible(hwnd())) return;
    ShowWindow(hwnd(), state == WindowState::Maximized   ? SW_MAXIMIZE
                       : state == WindowState::Minimized ? SW_MINIMIZE
                                                         : SW_RESTORE);
}

// A live window reports its real state, so a user's maximise or minimise shows here. Without a
// window the stored state is returned.
WindowState Form::windowState() const {
    if (!hwnd()) return state_;
    if (IsZoomed(hwnd())) return WindowState::Maximized;
    if (IsIconic(hwnd())) return WindowState::Minimized;
    return WindowState::Normal;
}

void Form::hide() { setVisible(false); }

bool Form::closeQuery() {
    bool canClose = true;
    if (onCloseQuery) onCloseQuery(*this, canClose);
    return canClose;
}

// A modal form only records mrCancel when no result is set yet; the modal loop then runs the close
// query. A modeless form closes as onClose decides: Free by default for the main form, Hide for
// others, and None leaves it open.
void Form::close() {
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (!closeQuery()) return;
    CloseAction action = Application::instance().mainForm() == this ? CloseAction::Free : CloseAction::Hide;
    if (onClose) onClose(*this, action);
    if (action == CloseAction::Hide) hide();
    else if (action == CloseAction::Free) destroyWindow();
}

// Refuses a form that is already modal or visible. It releases any mouse capture, remembers the
// active window to return to, and resets the result so only a result set during this run ends it.
int Form::showModal() {
    if (modal_ || (hwnd() && IsWindowVisible(hwnd()))) throw Error("Cannot make a visible window modal");
    createHandle();
    if (GetCapture()) ReleaseCapture();
    HWND previous = GetActiveWindow();
    modal_ = true;
    modalResult_ = mrNone;
    CloseAction action = CloseAction::Hide;
    {
        // Held in an optional that modalDisabler_ points to, so disableOtherWindowsAgain can
        // rebuild it in place. The pointer refers to this block's local and is cleared on both the
        // normal and the exceptional way out.
        std::optional<WindowDisabler> disabler;
        disabler.emplace(hwnd());
        modalDisabler_ = &disabler;
        try {
            show();
            // Answers whether the modal wait is over. That is so when the window is gone (with
            // mrCancel if no result was set), or when a result is set, the close query passes and
            // onClose leaves an action other than None. Otherwise the result goes back to mrNone
            // and the form stays up.
            Application::instance().runModalLoop([&] {
                if (!hwnd()) {
                    if (modalResult_ == mrNone) modalResult_ = mrCancel;
                    return true;
                }
                if (modalResult_ == mrNone) return false;
                // Reset to Hide on every attempt, so a None chosen by onClose earlier does not
                // carry over; a Free chosen here destroys the window after the loop.
                action = CloseAction::Hide;
                if (closeQuery()) {
                    if (onClose) onClose(*this, action);
                    if (action != CloseAction::None) return true;
                }
                modalResult_ = mrNone;
                return false;
            });
        } catch (...) {
            modal_ = false;
            modalDisabler_ = nullptr;
            throw;
        }
        // Ended by WM_QUIT: the caller sees a cancel.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        // Re-enabled before hiding, so the activation can go back to them.
        disabler->restore();
        modalDisabler_ = nullptr;
    }
    modal_ = false;
    // The window can already be gone if it was destroyed during the loop; then there is nothing to
    // hide.
    if (hwnd()) {
        hide();
        if (action == CloseAction::Free) destroyWindow();
    }
    // Activation returns to the window that was active before, if it still exists.
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    return modalResult_;
}

// Replaces the disabler with one made now, so windows created since the modal run began are
// disabled too. It then brings the form to the front; it does nothing unless a modal run is in
// progress.
void Form::disableOtherWindowsAgain() {
    if (!modal_ || !modalDisabler_ || !hwnd()) return;
    modalDisabler_->reset();
    modalDisabler_->emplace(hwnd());
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
}

// The form stores only a weak_ptr and the returned registration owns the listener, so discarding
// the return value unregisters it at once.
ListenerRegistration Form::addMessageListener(MessageListener listener) {
    auto entry = std::make_shared<MessageListener>(std::move(listener));
    listeners_.push_back(entry);
    return ListenerRegistration(entry);
}

// Only a focused window inside this form counts; it gives null when that window does not map to a
// Control.
Control* Form::activeControl() const {
    HWND f = GetFocus();
    if (f && hwnd() && IsChild(hwnd(), f)) return dynamic_cast<Control*>(Wnd::fromHandle(f));
    return nullptr;
}

// Remembered as lastFocus_ so WM_ACTIVATE can restore it later; the focus moves now only while
// this form is the active window.
void Form::setActiveControl(Control* c) {
    if (c && c->hwnd()) {
        lastFocus_ = c->hwnd();
        if (hwnd() && GetActiveWindow() == hwnd()) SetFocus(c->hwnd());
    }
}

// A control keeps Enter when its dialog code asks for all keys or it has ES_WANTRETURN; the
// default control is then not clicked.
static bool wantsReturn(HWND focus) {
    if (!focus) return false;
    LRESULT code = SendMessageA(focus, WM_GETDLGCODE, VK_RETURN, 0);
    return (code & DLGC_WANTALLKEYS) != 0 || (GetWindowLongA(focus, GWL_STYLE) & ES_WANTRETURN) != 0;
}

// Compares class names case-insensitively in a 32-byte buffer; a name that GetClassNameA cannot
// read gives false.
static bool activatesOnReturn(HWND focus) {
    char name[32] = {};
    if (!focus || !GetClassNameA(focus, name, sizeof name)) return false;
    return lstrcmpiA(name, WC_LISTVIEWA) == 0 || lstrcmpiA(name, WC_TREEVIEWA) == 0;
}

// Depth-first over visible children with windows; the first control that accepts the key stops the
// search.
static bool routeMnemonic(Control& parent, char key) {
    for (Control* c : parent.children()) {
        if (!c->hwnd() || !IsWindowVisible(c->hwnd())) continue;
        if (c->mnemonic(key) || routeMnemonic(*c, key)) return true;
    }
    return false;
}

// Keys are routed in this order: Alt-letter mnemonics; then, with keyPreview, the form's key
// handlers; then this form's shortcuts, then the main form's; then Esc and Enter; and last, dialog
// navigation.
bool Form::preTranslateMessage(MSG& msg) {
    if (msg.message == WM_SYSCHAR && routeMnemonic(*this, static_cast<char>(msg.wParam))) return true;
    if (keyPreview && Control::onKeyUp && (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)) {
        WORD key = static_cast<WORD>(msg.wParam);
        Control::onKeyUp(*this, key, currentShiftState());
        // A handler that sets the key to 0 swallows the message; any other change is written back
        // into the message.
        if (key == 0) return true;
        msg.wParam = key;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        UINT shift = currentShiftState();
        WORD key = static_cast<WORD>(msg.wParam);
        if (keyPreview) {
            if (Control::onKeyDown) Control::onKeyDown(*this, key, shift);
            if (key == 0) return true;
            msg.wParam = key;
        }
        if (onShortcut && onShortcut(*this, key, shift)) return true;
        // Tool windows hand the main menu's shortcuts on to the main window.
        if (Form* main = Application::instance().mainForm();
            main && main != this && main->onShortcut && main->hwnd() && IsWindowEnabled(main->hwnd()) &&
            main->onShortcut(*main, key, shift))
            return true;
        // Esc and Enter act only on a plain WM_KEYDOWN with no Shift, Ctrl or Alt, and only on a
        // control that is visible and enabled.
        if (msg.message == WM_KEYDOWN && shift == 0) {
            auto usable = [](Control* c) { return c && c->hwnd() && IsWindowVisible(c->hwnd()) && IsWindowEnabled(c->hwnd()); };
            if (key == VK_ESCAPE && usable(cancelControl_)) {
                cancelControl_->click();
                return true;
            }
            if (key == VK_RETURN && usable(defaultControl_) && !wantsReturn(msg.hwnd)) {
                defaultControl_->click();
                return true;
            }
            // Without a default button Enter belongs to a list or tree: the
            // dialog handling would turn it into an OK command nobody reads.
            if (key == VK_RETURN && !usable(defaultControl_) && activatesOnReturn(msg.hwnd)) return false;
        }
    }
    // WM_CHAR is kept from IsDialogMessageA; other keys get the dialog handling, such as Tab
    // moving the focus between controls.
    return hwnd() && msg.message != WM_CHAR && IsDialogMessageA(hwnd(), &msg);
}

// Works on a snapshot of live listeners so handlers can register or unregister during the walk;
// expired entries are erased on the way. Each listener starts with result 0, sees the wParam and
// lParam earlier ones changed, and the first to return true ends the walk.
bool Form::notifyListeners(UINT msg, WPARAM& wp, LPARAM& lp, LRESULT& result) {
    if (listeners_.empty()) return false;
    // Handlers may register or unregister while we walk.
    std::vector<std::shared_ptr<MessageListener>> live;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (auto sp = it->lock()) {
            live.push_back(std::move(sp));
            ++it;
        } else {
            it = listeners_.erase(it);
        }
    }
    for (auto& l : live) {
        result = 0;
        if ((*l)(*this, msg, wp, lp, result)) return true;
    }
    return false;
}

// A consumed message returns the listener's result and skips formMessage and Control's handling.
LRESULT Form::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (notifyListeners(msg, wp, lp, result)) return result;
    return formMessage(msg, wp, lp);
}

LRESULT Form::formMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // Closing goes through close, and the message is not passed on to Control::wndProc.
    case WM_CLOSE:
        close();
        return 0;
    case WM_SHOWWINDOW:
        if (wp && onShow) onShow(*this);
        if (!wp && onHide) onHide(*this);
        break;
    // On deactivation the focused child is remembered. On activation of a form that is not
    // minimised (HIWORD zero), focus goes back to that child if it still exists, is inside the
    // form and is enabled; returning 0 then skips the rest of the handling.
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd(), f)) lastFocus_ = f;
        }
        if (onActivate) onActivate(*this, LOWORD(wp) != WA_INACTIVE);
        if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp) && lastFocus_ && IsWindow(lastFocus_) &&
            IsChild(hwnd(), lastFocus_) && IsWindowEnabled(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (onDestroy) onDestroy(*this);
        // Destroying the main form posts WM_QUIT.
        if (Application::instance().mainForm() == this) PostQuitMessage(0);
        break;
    case WM_SETTINGCHANGE:
        // Only the main form refreshes, so one change of system fonts triggers one refresh.
        if (wp == SPI_SETNONCLIENTMETRICS && Application::instance().mainForm() == this) SystemFonts::instance().refresh();
        break;
    case WM_ACTIVATEAPP:
        if (!wp) Application::instance().cancelHint();
        break;
    case WM_HELP: {
        auto* info = reinterpret_cast<HELPINFO*>(lp);
        if (info->iContextType != HELPINFO_WINDOW) break;
        unsigned long context = 0;
        // Walks from the window the help was asked for up through its parents and takes the first
        // nonzero help context, stopping at the form itself. TRUE is returned even when no context
        // was found.
        for (HWND h = static_cast<HWND>(info->hItemHandle); h && !context; h = GetParent(h)) {
            if (auto* c = dynamic_cast<Control*>(Wnd::fromHandle(h))) context = c->helpContext;
            if (h == hwnd()) break;
        }
        if (context) Application::instance().helpContext(hwnd(), context, showsHelpButton());
        return TRUE;
    }
    case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wp);
        std::vector<std::string> files;
        // Index 0xFFFFFFFF asks for the number of files. Each length excludes the terminator, so
        // the buffer is len + 1 and is then trimmed. The drop is released before onDropFiles runs,
        // and the handler gets the copied names.
        UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            UINT len = DragQueryFileA(drop, i, nullptr, 0);
            std::string name(len + 1, '\0');
            DragQueryFileA(drop, i, name.data(), len + 1);
            name.resize(len);
            files.push_back(std::move(name));
        }
        DragFinish(drop);
        if (onDropFiles) onDropFiles(*this, files);
        return 0;
    }
    }
    return Control::wndProc(msg, wp, lp);
}

// Does nothing for a form that has no window, is hidden or disabled, or is already active.
// SetActiveWindow runs only when bringing the form to the foreground did not make it active.
void activateForClick(Form& form) {
    HWND f = form.hwnd();
    if (!f || !IsWindowVisible(f) || !IsWindowEnabled(f) || GetActiveWindow() == f) return;
    SetForegroundWindow(f);
    if (GetActiveWindow() != f) SetActiveWindow(f);
}

}  // namespace kv::ui

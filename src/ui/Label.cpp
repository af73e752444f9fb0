/*
 * Label wraps the system's STATIC control. createParams picks the alignment and transparency
 * styles, so changing those rebuilds the window, and createWnd applies the underline and auto-size
 * again to each new window. Colours come from the reflected WM_CTLCOLORSTATIC, the underline from
 * a derived font held in underlineFont_, and clicks from wndProc while onClick is set.
 */
#include "ui/Label.h"

namespace kv::ui {

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    recreateWnd();
}

// The key counts only when the focus control exists, has a window, is enabled, and matches the "&"
// letter in the label's text.
bool Label::mnemonic(char key) {
    if (!focusControl_ || !focusControl_->hwnd() || !IsWindowEnabled(focusControl_->hwnd()) ||
        !hasMnemonic(text(), key))
        return false;
    focusControl_->setFocus();
    return true;
}

void Label::createParams(CreateArgs& args) {
    Control::createParams(args);
    args.className = "STATIC";
    args.style |= alignment_ == Alignment::Center ? SS_CENTER : alignment_ == Alignment::Right ? SS_RIGHT : SS_LEFT;
    if (transparent_) args.exStyle |= WS_EX_TRANSPARENT;
}

void Label::createWnd() {
    Control::createWnd();
    if (underline_) applyUnderline();
    if (autoSize_) adjustSize();
}

void Label::repaint() {
    if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

void Label::setTextColor(std::optional<COLORREF> colour) {
    textColor_ = colour;
    repaint();
}

void Label::setTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    recreateWnd();
}

void Label::applyUnderline() {
    // Copies the control's current font, sets its underline flag and makes a new font; resetting
    // underlineFont_ replaces the one made before.
    if (!hwnd()) return;
    LOGFONTA lf{};
    HFONT base = font();
    GetObjectA(base, sizeof lf, &lf);
    lf.lfUnderline = underline_ ? TRUE : FALSE;
    underlineFont_.reset(CreateFontIndirectA(&lf));
    SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(underlineFont_.get()), TRUE);
}

void Label::setUnderline(bool underline) {
    underline_ = underline;
    if (underline) {
        applyUnderline();
    } else if (hwnd()) {
        // The control is switched back to the base font before the underlined font is released.
        SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
        underlineFont_.reset();
    }
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize) adjustSize();
}

// Measures one line on the screen's DC with the font in use; DT_CALCRECT only measures and does
// not draw. Empty text is measured as a space, so the label keeps the height of one line.
void Label::adjustSize() {
    const std::string t = text();
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, underlineFont_.get() ? underlineFont_.get() : font());
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, t.empty() ? " " : t.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    setBounds(left(), top(), r.right - r.left, r.bottom - r.top);
}

LRESULT Label::reflected(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    // Without a text colour and without transparency, Control handles the message.
    if (msg != WM_CTLCOLORSTATIC || (!textColor_ && !transparent_))
        return Control::reflected(msg, wp, lp, handled);
    handled = true;
    HDC dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, textColor_.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    if (transparent_) {
        SetBkMode(dc, TRANSPARENT);
        // The null brush leaves the background unpainted, so the parent shows through.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, color());
    return reinterpret_cast<LRESULT>(colorBrush());
}

LRESULT Label::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Answering HTCLIENT to the hit test makes the static control receive mouse messages. A click
    // needs a press on the label followed by a release on it.
    if (onClick) {
        switch (msg) {
        case WM_NCHITTEST: return HTCLIENT;
        case WM_LBUTTONDOWN: pressed_ = true; break;
        case WM_LBUTTONUP:
            if (pressed_) {
                pressed_ = false;
                onClick(*this);
                return 0;
            }
            break;
        default: break;
        }
    }
    const LRESULT r = Control::wndProc(msg, wp, lp);
    // Resizes after a new text has been set.
    if (msg == WM_SETTEXT && autoSize_) adjustSize();
    return r;
}

}  // namespace kv::ui

/*
 * Converts a portable FontDescription to the system's LOGFONTA and back, and builds a GDI font
 * from a description by way of the logical font. Sizes are in points and heights are in pixels,
 * converted at the given pixels per inch, or at the screen's when that is zero or negative.
 */
#include "ui/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv::ui {

namespace {

// Reads the screen's vertical logical pixels per inch and falls back to 96 when the query gives
// nothing positive.
int screenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : 96;
}

}  // namespace

LOGFONTA toLogFont(const FontDescription& f, int ppi) {
    if (ppi <= 0) ppi = screenPixelsPerInch();
    // Zero-initialised, so the width, escapement and unused face-name bytes stay 0. A 12-point
    // font at 96 ppi gets a height of -16 (12 * 96 / 72).
    LOGFONTA lf{};
    // Negative: the character height, which is what a size in points means.
    lf.lfHeight = -MulDiv(f.size, ppi, 72);
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Face names longer than the structure holds are cut.
    f.name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return lf;
}

FontDescription fromLogFont(const LOGFONTA& lf, COLORREF color, int ppi) {
    if (ppi <= 0) ppi = screenPixelsPerInch();
    FontDescription f;
    // A face name that fills all LF_FACESIZE bytes has no terminator, so strnlen bounds the read.
    f.name.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    // The absolute value accepts both signs of height. For example, -16 at 96 ppi gives back 12,
    // and MulDiv rounds to the nearest point.
    f.size = MulDiv(std::abs(static_cast<int>(lf.lfHeight)), 72, ppi);
    f.bold = IsBoldWeight(lf.lfWeight);
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    f.strikeOut = lf.lfStrikeOut != 0;
    f.color = color;
    return f;
}

GdiObject<HFONT> createFont(const FontDescription& font) {
    LOGFONTA lf = toLogFont(font);
    return GdiObject<HFONT>(CreateFontIndirectA(&lf));
}

}  // namespace kv::ui

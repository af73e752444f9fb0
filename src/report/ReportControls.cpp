/*
 * Measures, slices and draws the controls of a report band. A band asks each enabled control for
 * its NeededHeight to get its PrintHeight and ContentBottom. When a band is taller than a page, it
 * is printed in slices [from, to). TRepBand::SliceEnd takes the lowest SliceEnd of its controls,
 * so the slice stops above any stretched label line that would be cut. Each control's DrawSlice
 * then draws its part, shifted up by `from`. A label that stretches is split into caption lines,
 * each measured on its own, so that slices can break between lines.
 */
#include <algorithm>
#include <string>

#include "base/text/TextLines.h"
#include "report/ReportModel.h"
#include "report/ReportTarget.h"

namespace kv::report {

// Converts points to design pixels, rounding to the nearest: 10 points gives 960, and (960 + 36) /
// 72 = 13. The 36 is added or subtracted by sign, so negative sizes round away from zero in the
// same way.
int FontPixels(int points) {
    // MulDiv rounding, as Windows does it.
    const long long n = static_cast<long long>(points) * 96;
    return static_cast<int>(n >= 0 ? (n + 36) / 72 : (n - 36) / 72);
}

// A control without its own font uses the band's font.
const ReportFont& TRepControl::fontIn(const TRepBand& band) const { return Font ? *Font : band.Font; }

double TRepControl::NeededHeight(const TRepBand&, const TextMeasurer&) const { return Top + Height; }

// Only a stretching label with text can need more than its designed bottom. The caption is
// measured whole at the control's width, wrapped when WordWrap is set.
double TRepLabel::NeededHeight(const TRepBand& band, const TextMeasurer& measurer) const {
    if (!AutoStretch || Caption.empty())
        return Top + Height;
    const double text = measurer.TextHeight(fontIn(band), Caption, Width, WordWrap);
    return Top + std::max(Height, text);
}

void TRepLabel::Draw(ReportTarget& target, const TRepBand& band, const Rect& at, int) const {
    target.DrawString(at, Caption, fontIn(band), alignment, AutoStretch && WordWrap);
    if (FrameBottomWidth > 0)
        target.DrawLine(at.left, at.bottom(), at.right(), at.bottom(), FrameBottomWidth, FrameColor);
}

double TRepControl::SliceEnd(const TRepBand&, const TextMeasurer&, double, double to) const { return to; }

// If the slice is 0 to 1000 and Top is 900 with a full height of 300, the control is drawn 100
// high and the rest is lost. A control whose top lies on another slice draws nothing here.
void TRepControl::DrawSlice(ReportTarget& target, const TRepBand& band, const Rect& area, double from, double to,
                            int pageNumber, const TextMeasurer& measurer) const {
    // Drawn whole (as far as the slice goes) on the page where its top falls.
    if (Top < from || Top >= to)
        return;
    const double full = std::max(Height, NeededHeight(band, measurer) - Top);
    Draw(target, band, {area.left + Left, area.top + Top - from, Width, std::min(full, to - Top)}, pageNumber);
}

std::vector<TRepLabel::Line> TRepLabel::Lines(const TRepBand& band, const TextMeasurer& measurer) const {
    std::vector<Line> lines;
    double y = Top;
    for (std::string_view text : SplitLines(Caption)) {
        const double h = measurer.TextHeight(fontIn(band), text, Width, WordWrap);
        lines.push_back({text, y, y + h});
        y += h;
    }
    return lines;
}

// Returns the top of the line that starts inside the slice but runs past `to`, so that the line
// moves whole to the next slice. With the lines above and `to` 30, the result is 26. Tops only
// increase, so at most one line can straddle.
double TRepLabel::SliceEnd(const TRepBand& band, const TextMeasurer& measurer, double from, double to) const {
    if (!AutoStretch || Caption.empty())
        return TRepControl::SliceEnd(band, measurer, from, to);
    for (const Line& line : Lines(band, measurer))
        if (line.top >= from && line.top < to && line.bottom > to)
            return line.top;
    return to;
}

// The lines whose tops fall in the slice are joined with CRLF and drawn as one string. The box
// runs from the first such top to the last bottom, cut off at `to`.
void TRepLabel::DrawSlice(ReportTarget& target, const TRepBand& band, const Rect& area, double from, double to,
                          int pageNumber, const TextMeasurer& measurer) const {
    if (!AutoStretch || Caption.empty()) {
        TRepControl::DrawSlice(target, band, area, from, to, pageNumber, measurer);
        return;
    }
    const std::vector<Line> lines = Lines(band, measurer);
    std::string text;
    double top = -1, bottom = 0;
    for (const Line& line : lines) {
        if (line.top < from || line.top >= to)
            continue;
        if (top < 0)
            top = line.top;
        else
            text += "\r\n";
        text.append(line.text);
        bottom = std::min(line.bottom, to);
    }
    if (top < 0)
        return;
    const Rect at{area.left + Left, area.top + top - from, Width, bottom - top};
    target.DrawString(at, text, fontIn(band), alignment, AutoStretch && WordWrap);
    // The bottom frame is drawn only on the slice that holds the caption's last line. `lines`
    // cannot be empty here, because some line set `top`.
    if (FrameBottomWidth > 0 && lines.back().top < to)
        target.DrawLine(at.left, at.bottom(), at.right(), at.bottom(), FrameBottomWidth, FrameColor);
}

void TRepSysData::Draw(ReportTarget& target, const TRepBand& band, const Rect& at, int pageNumber) const {
    const std::string value = Data == SysDataKind::PageNumber ? std::to_string(pageNumber) : dateTimeText;
    target.DrawString(at, Text + value, fontIn(band), alignment, false);
}

void TRepShape::Draw(ReportTarget& target, const TRepBand&, const Rect& at, int) const {
    const double y = at.top + at.height / 2;
    target.DrawLine(at.left, y, at.right(), y, PenWidth, PenColor);
}

// A negative Picture draws nothing. The band's colour is passed as the picture's background.
void TRepImage::Draw(ReportTarget& target, const TRepBand& band, const Rect& at, int) const {
    if (Picture >= 0)
        target.DrawPicture(at, Picture, band.Color);
}

// Returns 0 for a band with no enabled controls.
double TRepBand::ContentBottom(const TextMeasurer& measurer) const {
    double bottom = 0;
    for (const auto& control : Controls)
        if (control->Enabled)
            bottom = std::max(bottom, std::max(control->Top + control->Height, control->NeededHeight(*this, measurer)));
    return bottom;
}

double TRepBand::SliceEnd(const TextMeasurer& measurer, double from, double to) const {
    double end = to;
    for (const auto& control : Controls)
        if (control->Enabled)
            end = std::min(end, control->SliceEnd(*this, measurer, from, to));
    return end;
}

// Only a control that needs more than its designed bottom can grow the band. With Height 40 and a
// control at Top 10 with Height 20, the gap is 10. If the control needs 60, the band prints 70
// high.
double TRepBand::PrintHeight(const TextMeasurer& measurer) const {
    double height = Height;
    for (const auto& control : Controls) {
        if (!control->Enabled)
            continue;
        // What was below the control stays below its grown text.
        const double gap = std::max(0.0, Height - control->Top - control->Height);
        const double needed = control->NeededHeight(*this, measurer);
        if (needed > control->Top + control->Height)
            height = std::max(height, needed + gap);
    }
    return height;
}

}  // namespace kv::report

/*
 * Records a run's output as plain page records and measures text without any device. StartPage
 * appends a page, and BeginBand remembers the band's name so that each later fill and text is
 * tagged with the band it falls in. Drawing calls made before any page has started are dropped.
 * EndPage and EndDoc can be made to fail through failAtPage and failAtEnd, and FixedPitchMeasurer
 * sizes text from character counts alone.
 */
#include "report/DisplayList.h"

#include <algorithm>
#include <cmath>

#include "base/text/TextLines.h"

namespace kv::report {

std::vector<std::string> DrawnPage::BandNames() const {
    std::vector<std::string> names;
    for (const DrawnBand& b : bands)
        names.push_back(b.name);
    return names;
}

bool DisplayListTarget::BeginDoc() {
    begun = true;
    return true;
}

bool DisplayListTarget::StartPage(int pageNumber) {
    pages.push_back({pageNumber, {}, {}, 0, 0, {}});
    return true;
}

// Reports failure only for the page whose number equals failAtPage.
bool DisplayListTarget::EndPage(int pageNumber) { return pageNumber != failAtPage; }

bool DisplayListTarget::EndDoc(bool done) {
    ended = true;
    completed = done;
    // A run that ends with done false returns false whatever failAtEnd holds, while completed
    // still records the flag the report passed.
    return done && !failAtEnd;
}

void DisplayListTarget::BeginBand(const TRepBand& band, const Rect& area) {
    band_ = band.name();
    if (!pages.empty())
        pages.back().bands.push_back({band_, area});
}

void DisplayListTarget::FillRect(const Rect& area, std::uint32_t color) {
    if (!pages.empty())
        pages.back().fills.push_back({band_, area, color});
}

void DisplayListTarget::DrawString(const Rect& area, std::string_view text, const ReportFont& font, Alignment align,
                                 bool) {
    if (!pages.empty())
        pages.back().texts.push_back({band_, area, std::string(text), font, align});
}

// Only the count of lines is kept; their ends, width and colour are dropped, as are the details of
// pictures below.
void DisplayListTarget::DrawLine(double, double, double, double, double, std::uint32_t) {
    if (!pages.empty())
        ++pages.back().lines;
}

void DisplayListTarget::DrawPicture(const Rect&, int, std::uint32_t) {
    if (!pages.empty())
        ++pages.back().pictures;
}

// The width is that of the longest line SplitLines yields. With the default width of 7, "ab" and
// "cde" give 3 × 7 = 21.
double FixedPitchMeasurer::TextWidth(const ReportFont&, std::string_view text) const {
    std::size_t longest = 0;
    for (std::string_view line : SplitLines(text))
        longest = std::max(longest, line.size());
    return static_cast<double>(longest) * charWidth_;
}

double FixedPitchMeasurer::TextHeight(const ReportFont& font, std::string_view text, double width, bool wrap) const {
    double lines = 0;
    for (std::string_view line : SplitLines(text)) {
        const double w = static_cast<double>(line.size()) * charWidth_;
        // When wrapping, a line wider than the box takes as many lines as it needs. For example,
        // 20 characters at 7 are 140 wide, and in a width of 50 they take ceil(2.8) = 3 lines. A
        // width of zero or less never wraps.
        lines += wrap && width > 0 && w > width ? std::ceil(w / width) : 1;
    }
    return lines * FontPixels(font.size);
}

}  // namespace kv::report

/*
 * Lays a band report out page by page onto a ReportTarget. Run asks for records through
 * OnNeedData; for each record it prints the title band, the group-header chain, every sub-detail
 * row with its child band, and the sub-detail footer. PrintBand measures a band and then moves it,
 * slices it across pages or clips it, and DrawBand paints each piece. Page breaks run NewPage,
 * then FinishPage (footer, EndPage), then StartPage (headers). target_ and measurer_ are set only
 * while Run executes.
 */
#include "report/BandReport.h"

#include <algorithm>

namespace kv::report {

double ToDesignPixels(double value, ReportUnits units) {
    switch (units) {
    // 96 design pixels to the inch: 25.4 mm gives 96 px, 10 mm about 37.8 px.
    case ReportUnits::Millimetres: return value * 96.0 / 25.4;
    case ReportUnits::Inches: return value * 96.0;
    case ReportUnits::Pixels:
    // Pixels and Native are returned unchanged.
    case ReportUnits::Native: break;
    }
    return value;
}

double FromDesignPixels(double pixels, ReportUnits units) {
    switch (units) {
    case ReportUnits::Millimetres: return pixels * 25.4 / 96.0;
    case ReportUnits::Inches: return pixels / 96.0;
    case ReportUnits::Pixels:
    case ReportUnits::Native: break;
    }
    return pixels;
}

TBandReport::TBandReport() = default;

TRepSubDetail& TBandReport::AddSubDetail(std::string name) {
    auto band = std::make_unique<TRepSubDetail>(std::move(name));
    TRepSubDetail& ref = *band;
    bands_.push_back(std::move(band));
    return ref;
}

double TBandReport::BodyBottom() const {
    // Length 1100, BottomMargin 50 and an enabled footer of height 40 give 1010.
    double bottom = Page.Length - Page.BottomMargin;
    if (PageFooterBand && PageFooterBand->Enabled)
        bottom -= PageFooterBand->Height;
    // Absurd margins still leave a body of one line for the clipping guard.
    return std::max(bottom, Page.TopMargin + 1);
}

bool TBandReport::Run(ReportTarget& target, const TextMeasurer& measurer) {
    target_ = &target;
    measurer_ = &measurer;
    // All run state is reset, so the same report can be run again.
    pageNumber_ = pageCount_ = 0;
    pageOpen_ = pageHasBody_ = false;
    cancelRequested_ = failed_ = false;
    currentY_ = Page.TopMargin;
    status_ = RunStatus::Generating;

    bool doPrint = true;
    if (BeforePrint)
        BeforePrint(*this, doPrint);
    bool started = false;
    while (doPrint && !Stopped()) {
        bool more = false;
        if (OnNeedData)
            OnNeedData(*this, more);
        if (!more || Stopped())
            break;
        // BeginDoc waits for the first record, so a report with no data opens no document at all.
        if (!started) {
            if (!target.BeginDoc()) {
                failed_ = true;
                break;
            }
            started = true;
            StartPage();
        }
        PrintBand(TitleBand);
        for (TRepBand* b = GroupHeaderBand; b && !Stopped(); b = b->ChildBand)
            PrintBand(b);
        while (SubDetail && !Stopped()) {
            bool subMore = false;
            if (SubDetail->OnNeedData)
                SubDetail->OnNeedData(*SubDetail, subMore);
            if (!subMore || Stopped())
                break;
            PrintBand(SubDetail);
            PrintBand(SubDetail->ChildBand);
        }
        if (SubDetail && !Stopped())
            PrintBand(SubDetail->Footer);
    }
    if (started) {
        // The last page is finished with last=true, so LastPageFooter decides whether its footer
        // prints.
        if (pageOpen_ && !Stopped())
            FinishPage(true);
        if (!target.EndDoc(!Stopped()))
            failed_ = true;
    }
    // Set before OnFinished and AfterPrint, so both can read the outcome.
    status_ = Stopped() ? RunStatus::Cancelled : RunStatus::Finished;
    if (OnFinished)
        OnFinished(*this);
    if (AfterPrint)
        AfterPrint(*this);
    target_ = nullptr;
    measurer_ = nullptr;
    return !Stopped();
}

void TBandReport::NewPage() {
    // A page that holds no body band yet is kept, so repeated breaks never emit blank pages.
    if (!pageOpen_ || !pageHasBody_ || Stopped())
        return;
    if (FinishPage(false))
        StartPage();
}

void TBandReport::StartPage() {
    // The counter advances only after the target accepts the page.
    if (!target_->StartPage(pageNumber_ + 1)) {
        failed_ = true;
        return;
    }
    ++pageNumber_;
    pageOpen_ = true;
    pageHasBody_ = false;
    currentY_ = Page.TopMargin;
    if (PageHeaderBand && (pageNumber_ > 1 || FirstPageHeader))
        PrintBand(PageHeaderBand, false);
    // Headers print with body=false: they never cause a break and never mark the page as holding
    // body.
    PrintBand(PageColumnHeaderBand, false);
}

bool TBandReport::FinishPage(bool last) {
    if (PageFooterBand && PageFooterBand->Enabled && (!last || LastPageFooter)) {
        bool doPrint = true;
        if (PageFooterBand->BeforePrint)
            PageFooterBand->BeforePrint(*PageFooterBand, doPrint);
        if (doPrint) {
            // The footer sits at a fixed place above the bottom margin, wherever the body ended.
            currentY_ = Page.Length - Page.BottomMargin - PageFooterBand->Height;
            DrawBand(*PageFooterBand, 0, PageFooterBand->Height, true);
            if (PageFooterBand->AfterPrint)
                PageFooterBand->AfterPrint(*PageFooterBand, true);
        }
    }
    if (OnEndPage)
        OnEndPage(*this);
    pageOpen_ = false;
    // pageCount_ counts only the pages that EndPage accepted.
    if (!target_->EndPage(pageNumber_))
        failed_ = true;
    else
        ++pageCount_;
    if (OnPageAvailable && !failed_)
        OnPageAvailable(*this, pageNumber_);
    return !Stopped();
}

void TBandReport::PrintBand(TRepBand* band, bool body) {
    if (!band || !band->Enabled || Stopped() || !pageOpen_)
        return;
    bool doPrint = true;
    if (band->BeforePrint)
        band->BeforePrint(*band, doPrint);
    if (!doPrint || !band->Enabled || Stopped() || !pageOpen_)
        return;
    const double height = band->PrintHeight(*measurer_);
    // A band taller than any page body (a row with a long description) is
    // not moved to a page of its own: it starts here and goes on over the
    // next pages, cut between lines of its text.
    const bool neverFits = band->ContentBottom(*measurer_) > BodyBottom() - Page.TopMargin;
    // A band moves to the next page only when it is body, could fit on some page, does not fit
    // here, and the page already holds body; on an empty page it stays.
    if (body && !neverFits && currentY_ + height > BodyBottom() && pageHasBody_) {
        NewPage();
        if (Stopped() || !pageOpen_)
            return;
    }
    double from = 0;
    // BodyBottom 1000, currentY_ 900, height 250: to is 100, and SliceEnd might cut at 90, a line
    // boundary. Rows 0..90 are drawn, a page starts, from becomes 90, and the remaining 160 fits
    // at the top, so the loop ends.
    while (body && currentY_ + (height - from) > BodyBottom()) {
        const double to = from + std::max(0.0, BodyBottom() - currentY_);
        // What lies below this page is blank: clipped, as a band of fixed height is.
        if (band->ContentBottom(*measurer_) <= to)
            break;
        double cut = band->SliceEnd(*measurer_, from, to);
        if (cut <= from) {
            // Not one line fits below what the page holds already.
            if (pageHasBody_) {
                NewPage();
                if (Stopped() || !pageOpen_)
                    return;
                continue;
            }
            // One line taller than a whole page: cut inside it.
            cut = to;
            if (cut <= from)
                break;
        }
        DrawBand(*band, from, cut, false);
        pageHasBody_ = true;
        from = cut;
        NewPage();
        if (Stopped() || !pageOpen_)
            return;
    }
    // What is taller than the body even so prints clipped at its bottom.
    const double visible = std::max(0.0, std::min(height - from, BodyBottom() - currentY_));
    DrawBand(*band, from, from + visible, true);
    currentY_ += height - from;
    if (body)
        pageHasBody_ = true;
    if (band->AfterPrint)
        band->AfterPrint(*band, true);
}

void TBandReport::DrawBand(const TRepBand& band, double from, double to, bool last) {
    // The area is only as tall as the piece drawn.
    const Rect area{Page.LeftMargin, currentY_, Page.Width - Page.LeftMargin - Page.RightMargin, to - from};
    target_->BeginBand(band, area);
    if (band.Color != kNoColor)
        target_->FillRect(area, band.Color);
    // The top frame goes only on the first piece; the bottom frame only on the final one.
    if (band.Frame.DrawTop && from == 0)
        target_->DrawLine(area.left, area.top, area.right(), area.top, band.Frame.Width, band.Frame.Color);
    if (band.Frame.DrawBottom && last)
        target_->DrawLine(area.left, area.bottom(), area.right(), area.bottom(), band.Frame.Width,
                          band.Frame.Color);
    const bool sliced = from > 0 || !last;
    for (const auto& control : band.Controls) {
        if (!control->Enabled)
            continue;
        if (sliced) {
            control->DrawSlice(*target_, band, area, from, to, pageNumber_, *measurer_);
            continue;
        }
        // from is 0 here, so to is the band's full height.
        const double height = to;
        if (control->Top >= height)
            continue;
        // A control grows to fit its content but is cut at the band's bottom: Top 10, Height 20, a
        // needed height of 50 and a band of 40 give a full height of 40, drawn 30 high.
        const double full = std::max(control->Height, control->NeededHeight(band, *measurer_) - control->Top);
        const Rect at{area.left + control->Left, area.top + control->Top, control->Width,
                      std::min(full, height - control->Top)};
        control->Draw(*target_, band, at, pageNumber_);
    }
}

}  // namespace kv::report

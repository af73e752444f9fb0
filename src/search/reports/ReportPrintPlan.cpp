/*
 * Settles before a first page how copies split into whole runs and driver copies, and whether the
 * page's body, between header and footer, holds the fixed bands and one row.
 */
#include "search/reports/ReportPrintPlan.h"

#include <algorithm>

namespace kv {

ReportCopies PlanReportCopies(int copies, bool collate, int driverMax) {
    // A count of 0 or below prints one copy.
    copies = std::max(1, copies);
    // Copies 3, uncollated, driverMax 10: one run, the driver printing each page 3 times.
    // Collated, or driverMax 0, gives 3 runs of one copy each.
    if (!collate && copies <= driverMax)
        return {1, copies};
    return {copies, 1};
}

bool ReportPageHasRoom(const ReportRun& run, const ReportLook& look, const report::PageSetup& page) {
    auto included = [&](ReportSection s) { return look.include[static_cast<std::size_t>(s)]; };
    auto height = [&](ReportSection s) {
        return SectionHeight(s, look.fonts[static_cast<std::size_t>(s)].size);
    };
    double top = page.TopMargin;
    if (included(ReportSection::PageHeader))
        top += height(ReportSection::PageHeader);
    double bottom = page.Length - page.BottomMargin;
    if (included(ReportSection::PageFooter))
        bottom -= height(ReportSection::PageFooter);
    double need = height(ReportSection::Details);
    if (run.sorted && run.headings.folder && included(ReportSection::FolderHeading))
        need += height(ReportSection::FolderHeading);
    for (ReportSection s : {ReportSection::ColumnHeaders, ReportSection::Summary})
        if (included(s))
            need += height(s);
    return page.Width - page.LeftMargin - page.RightMargin > 0 && bottom - top >= need;
}

}  // namespace kv

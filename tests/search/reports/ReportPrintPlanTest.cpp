#include <gtest/gtest.h>

#include "search/reports/ReportPrintPlan.h"

namespace kv {
namespace {

TEST(ReportPrintPlan, EachPageIsPrintedCopiesTimesByTheDriverOrByRuns) {
    struct Case {
        int copies;
        bool collate;
        int driverMax;
        int passes, driverCopies;
    };
    const Case cases[] = {
        {1, false, 1, 1, 1},   {0, false, 0, 1, 1},
        {3, false, 999, 1, 3},  // uncollated: the driver repeats each page
        {3, false, 2, 3, 1},    // more than the driver makes: whole runs
        {3, false, 0, 3, 1},    // no settings to ask the driver with
        {3, true, 999, 3, 1},   // collated: whole runs, the driver makes one
    };
    for (const Case& c : cases) {
        const ReportCopies plan = PlanReportCopies(c.copies, c.collate, c.driverMax);
        EXPECT_EQ(plan.passes, c.passes) << c.copies << " " << c.collate << " " << c.driverMax;
        EXPECT_EQ(plan.driverCopies, c.driverCopies) << c.copies << " " << c.collate << " " << c.driverMax;
    }
}

double Height(const ReportLook& look, ReportSection s) {
    return SectionHeight(s, look.fonts[static_cast<std::size_t>(s)].size);
}

TEST(ReportPrintPlan, MarginsThatLeaveNoRoomAreRefused) {
    const ReportLook look;
    ReportRun run;
    run.sorted = true;
    // The page header and footer, then the column header, a row and the summary.
    const double frame = Height(look, ReportSection::PageHeader) + Height(look, ReportSection::PageFooter);
    const double body = Height(look, ReportSection::ColumnHeaders) + Height(look, ReportSection::Details) +
                        Height(look, ReportSection::Summary);
    const double folder = Height(look, ReportSection::FolderHeading);
    const report::PageSetup a4;
    EXPECT_TRUE(ReportPageHasRoom(run, look, a4));
    report::PageSetup page = a4;
    page.TopMargin = 2000;
    EXPECT_FALSE(ReportPageHasRoom(run, look, page));
    page = a4;
    page.LeftMargin = page.RightMargin = page.Width / 2;
    EXPECT_FALSE(ReportPageHasRoom(run, look, page));

    // Just room for everything, folder heading included; then a pixel less.
    page = a4;
    page.TopMargin = page.Length - page.BottomMargin - frame - body - folder;
    EXPECT_TRUE(ReportPageHasRoom(run, look, page));
    page.TopMargin += 1;
    EXPECT_FALSE(ReportPageHasRoom(run, look, page));
    // Without folder headings (switched off, or the rows as they are) that is enough.
    run.headings.folder = false;
    EXPECT_TRUE(ReportPageHasRoom(run, look, page));
    run.headings.folder = true;
    run.sorted = false;
    EXPECT_TRUE(ReportPageHasRoom(run, look, page));
    // Sections left out need no room.
    page.TopMargin += Height(look, ReportSection::Summary);
    EXPECT_FALSE(ReportPageHasRoom(run, look, page));
    ReportLook noSummary = look;
    noSummary.include[static_cast<std::size_t>(ReportSection::Summary)] = false;
    EXPECT_TRUE(ReportPageHasRoom(run, noSummary, page));
}

}  // namespace
}  // namespace kv

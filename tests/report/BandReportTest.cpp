/*
 * Runs a grouped band report against a display-list target and a fixed-pitch measurer, then checks
 * which bands land on each page, where they sit, and how a run ends. GroupedReport sets up a page
 * header and footer, a group heading, and a sub-detail column header. That column header has the
 * detail row as its child and the group summary as its footer, and a page column header starts
 * disabled. Two OnNeedData handlers share group, row and headerDone: the report-level one starts
 * each group and the sub-detail one walks its rows. The detail's print callbacks switch the page
 * column header on only while a row is being placed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/BandReport.h"
#include "report/DisplayList.h"

namespace kv::report {
namespace {

// The pattern the report form uses: groups of detail rows under a heading,
// with a column header that repeats on a page begun inside a group.
struct GroupedReport {
    TBandReport report;
    TRepBand* heading;
    TRepSubDetail* colHeader;
    TRepBand* detail;
    TRepBand* summary;
    TRepBand* pageColHeader;
    std::vector<int> groups;  // rows per group
    // Index into groups of the group being printed; the sub-detail handler moves it on once that
    // group's rows are used up.
    std::size_t group = 0;
    // Row counter within the current group, reset by the report-level handler and bumped after
    // every sub-detail query, including the last one that ends the group.
    int row = 0;
    // Set after a group's first row, so later rows print their detail without the column header
    // band.
    bool headerDone = false;

    explicit GroupedReport(std::vector<int> rows) : groups(std::move(rows)) {
        // A 400 × 300 page with 10-pixel margins, as the first test's figures bear out: the detail
        // is 380 wide at left 10, and the body ends at 270.
        report.Page = {400, 300, 10, 10, 10, 10};
        auto& header = report.AddBand(BandType::PageHeader, "PageHeader");
        header.Height = 20;
        report.PageHeaderBand = &header;
        auto& footer = report.AddBand(BandType::PageFooter, "PageFooter");
        footer.Height = 20;
        // The page number is drawn after this text, giving "Page 3" on the last page of the first
        // test.
        footer.Add<TRepSysData>().Text = "Page ";
        report.PageFooterBand = &footer;
        heading = &report.AddBand(BandType::GroupHeader, "Heading");
        heading->Height = 30;
        report.GroupHeaderBand = heading;
        colHeader = &report.AddSubDetail("ColHeader");
        colHeader->Height = 20;
        report.SubDetail = colHeader;
        detail = &report.AddBand(BandType::Child, "Detail");
        detail->Height = 40;
        colHeader->ChildBand = detail;
        summary = &report.AddBand(BandType::GroupFooter, "Summary");
        summary->Height = 20;
        colHeader->Footer = summary;
        pageColHeader = &report.AddBand(BandType::ColumnHeader, "PageColHeader");
        pageColHeader->Height = 20;
        // Starts off, so ordinary pages carry no repeated header; the detail callbacks below
        // switch it on for the span of one row.
        pageColHeader->Enabled = false;
        report.PageColumnHeaderBand = pageColHeader;

        // Asked once per group: more stays true while groups remain, and each new group restarts
        // its row count and header flag. With groups {} it reports no data at once.
        report.OnNeedData = [this](TBandReport&, bool& more) {
            more = group < groups.size();
            row = 0;
            headerDone = false;
        };
        // Called per row: the first call of a group leaves the band enabled so its column header
        // prints, and later calls disable it. The call that finds row == groups[group] ends the
        // group and advances group, so {2, 7} gives three calls for the first group.
        colHeader->OnNeedData = [this](TRepSubDetail& band, bool& more) {
            more = row < groups[group];
            band.Enabled = !headerDone;
            headerDone = true;
            if (!more)
                ++group;
            ++row;
        };
        // The page column header is on only between a detail's BeforePrint and AfterPrint, so it
        // prints just on a page begun while a row is being placed, as on pages 1 and 2 below.
        detail->BeforePrint = [this](TRepBand&, bool&) { pageColHeader->Enabled = true; };
        detail->AfterPrint = [this](TRepBand&, bool) { pageColHeader->Enabled = false; };
    }
};

TEST(BandReport, GroupsBreakAcrossPagesAndRepeatTheColumnHeader) {
    // Page 0 fills 30..270: heading 30, header 20, two rows of 40 and a summary of 20. The second
    // group's heading, header and one row then end exactly at 270. Its other six rows fit five to
    // a page under the 20-pixel repeated header (50 + 5 × 40 = 250).
    GroupedReport r({2, 7});
    DisplayListTarget target;
    FixedPitchMeasurer measurer;
    ASSERT_TRUE(r.report.Run(target, measurer));
    // Body: 10 + 20 (page header) .. 300 - 10 - 20 = 270.
    EXPECT_EQ(r.report.BodyBottom(), 270);
    ASSERT_EQ(target.pages.size(), 3u);
    EXPECT_EQ(target.pages[0].BandNames(),
              (std::vector<std::string>{"PageHeader", "Heading", "ColHeader", "Detail", "Detail", "Summary",
                                        "Heading", "ColHeader", "Detail", "PageFooter"}));
    // The second group's rows start the next page under a repeated column header.
    EXPECT_EQ(target.pages[1].BandNames(),
              (std::vector<std::string>{"PageHeader", "PageColHeader", "Detail", "Detail", "Detail", "Detail",
                                        "Detail", "PageFooter"}));
    EXPECT_EQ(target.pages[2].BandNames(),
              (std::vector<std::string>{"PageHeader", "PageColHeader", "Detail", "Summary", "PageFooter"}));
    const DrawnBand& detail = target.pages[1].bands[2];
    // The first detail on page 1 starts at 30 + 20, below the page header and the repeated column
    // header, at the full body width of 380.
    EXPECT_EQ(detail.area, (Rect{10, 50, 380, 40}));
    const DrawnText& pageNo = target.pages[2].texts.back();
    EXPECT_EQ(pageNo.text, "Page 3");
    // The footer sits just below the body, at 300 - 10 - 20.
    EXPECT_EQ(pageNo.area.top, 270);
    EXPECT_TRUE(target.ended && target.completed);
    EXPECT_EQ(r.report.PageCount(), 3);
}

TEST(BandReport, AnEmptyReportMakesNoJobAndNoPage) {
    // No groups: the first report-level query says no data, so the target is never begun, yet
    // OnFinished still sees a finished run.
    GroupedReport r({});
    DisplayListTarget target;
    FixedPitchMeasurer measurer;
    bool finished = false;
    r.report.OnFinished = [&](TBandReport& rep) { finished = rep.Finished(); };
    EXPECT_TRUE(r.report.Run(target, measurer));
    EXPECT_FALSE(target.begun);
    EXPECT_TRUE(target.pages.empty());
    EXPECT_TRUE(finished);
}

TEST(BandReport, BandsTooTallForAPageNeverLoop) {
    GroupedReport r({3});
    // Far taller than the 240-pixel body, so each row can only be clipped to the space left below
    // the page's own bands.
    r.detail->Height = 1000;
    // A fit rule that finds its block never fits asks for a new page every time.
    r.heading->BeforePrint = [&](TRepBand&, bool&) { r.report.NewPage(); };
    DisplayListTarget target;
    FixedPitchMeasurer measurer;
    ASSERT_TRUE(r.report.Run(target, measurer));
    // The headings, then one row a page, then the summary on a page of its own.
    ASSERT_EQ(target.pages.size(), 5u);
    EXPECT_EQ(target.pages[4].BandNames(), (std::vector<std::string>{"PageHeader", "Summary", "PageFooter"}));
    // Each row at the top of a fresh page, clipped at the body's bottom.
    EXPECT_EQ(target.pages[1].BandNames(),
              (std::vector<std::string>{"PageHeader", "PageColHeader", "Detail", "PageFooter"}));
    // Top 50 is below the page header and the repeated header; height 220 = 270 - 50 is the clip
    // at the body's bottom.
    EXPECT_EQ(target.pages[1].bands[2].area, (Rect{10, 50, 380, 220}));
}

TEST(BandReport, ARowTallerThanAPageGoesOnOverTheNextPagesLineByLine) {
    GroupedReport r({2});
    auto& label = r.detail->Add<TRepLabel>();
    label.Top = 5;
    label.Height = 16;
    label.Width = 300;
    label.AutoStretch = true;
    r.detail->Font.size = 12;  // 16 px lines: 40 lines, 640 px, on bodies of 240
    std::string caption;
    for (int i = 0; i < 40; ++i)
        caption += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    label.Caption = caption;
    DisplayListTarget target;
    FixedPitchMeasurer measurer;
    ASSERT_TRUE(r.report.Run(target, measurer));
    std::string drawn;
    for (const DrawnPage& page : target.pages) {
        // No page holds only page bands and a column header.
        const std::vector<std::string> names = page.BandNames();
        EXPECT_NE(std::find(names.begin(), names.end(), "Detail"), names.end()) << "page " << page.number;
        for (const DrawnText& t : page.texts) {
            if (t.band != "Detail")
                continue;
            drawn += t.text + "\r\n";
            // Every piece of a row on a page stays inside the body and is exactly 16 pixels per
            // line it holds, so no line is split between pages.
            EXPECT_LE(t.area.bottom(), r.report.BodyBottom()) << t.text;
            EXPECT_EQ(t.area.height, 16.0 * static_cast<double>(std::count(t.text.begin(), t.text.end(), '\n') + 1));
        }
    }
    // Each row's every line, once and in order; the first starts on the first page.
    EXPECT_EQ(drawn, caption + "\r\n" + caption + "\r\n");
    EXPECT_EQ(target.pages[0].BandNames(),
              (std::vector<std::string>{"PageHeader", "Heading", "ColHeader", "Detail", "PageFooter"}));
    EXPECT_EQ(target.pages[1].BandNames(),
              (std::vector<std::string>{"PageHeader", "PageColHeader", "Detail", "PageFooter"}));
}

TEST(BandReport, AStretchingLabelGrowsItsBand) {
    GroupedReport r({1});
    auto& label = r.detail->Add<TRepLabel>();
    label.Top = 5;
    label.Height = 20;
    label.Width = 100;
    label.AutoStretch = true;
    label.Caption = "one\r\ntwo\r\nthree";
    r.detail->Font.size = 12;  // 16 px lines
    DisplayListTarget target;
    FixedPitchMeasurer measurer;
    ASSERT_TRUE(r.report.Run(target, measurer));
    // 5 above, 3 x 16 of text, and the 15 that were below the label.
    EXPECT_EQ(r.detail->PrintHeight(measurer), 68);
    const auto& bands = target.pages[0].bands;
    // bands[3] is the detail after the page header, heading and column header; the summary begins
    // right at its stretched bottom.
    EXPECT_EQ(bands[3].area.height, 68);
    EXPECT_EQ(bands[4].area.top, bands[3].area.bottom());
}

TEST(BandReport, AFailingOrCancelledJobStopsAtThatPage) {
    {
        GroupedReport r({20});
        DisplayListTarget target;
        // The target fails when page 2 is sent. Two pages reached it, the job was not completed,
        // and the run reports Cancelled.
        target.failAtPage = 2;
        FixedPitchMeasurer measurer;
        EXPECT_FALSE(r.report.Run(target, measurer));
        EXPECT_EQ(target.pages.size(), 2u);
        EXPECT_FALSE(target.completed);
        EXPECT_EQ(r.report.Status(), RunStatus::Cancelled);
    }
    {
        GroupedReport r({20});
        // Cancelling from the first page's notice stops after that page but still ends the job on
        // the target.
        r.report.OnPageAvailable = [](TBandReport& rep, int) { rep.Cancel(); };
        DisplayListTarget target;
        FixedPitchMeasurer measurer;
        EXPECT_FALSE(r.report.Run(target, measurer));
        EXPECT_EQ(target.pages.size(), 1u);
        EXPECT_TRUE(target.ended);
    }
    {
        // Every page went out, but the job could not be finished: not printed.
        GroupedReport r({20});
        DisplayListTarget target;
        target.failAtEnd = true;
        FixedPitchMeasurer measurer;
        EXPECT_FALSE(r.report.Run(target, measurer));
        EXPECT_TRUE(target.completed);
        EXPECT_EQ(r.report.Status(), RunStatus::Cancelled);
    }
}

TEST(BandReport, UnitsConvertAtNinetySixPixelsPerInch) {
    // 25.4 mm is one inch, so 96 pixels; half an inch is 48.
    EXPECT_DOUBLE_EQ(ToDesignPixels(25.4, ReportUnits::Millimetres), 96);
    EXPECT_DOUBLE_EQ(ToDesignPixels(0.5, ReportUnits::Inches), 48);
    EXPECT_DOUBLE_EQ(FromDesignPixels(96, ReportUnits::Millimetres), 25.4);
    // Points to pixels: 10 × 96 / 72 = 13.3 comes out as 13, and 15 × 96 / 72 = 20 exactly.
    EXPECT_EQ(FontPixels(10), 13);
    EXPECT_EQ(FontPixels(15), 20);
}

}  // namespace
}  // namespace kv::report

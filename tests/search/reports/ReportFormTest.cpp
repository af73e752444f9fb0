// The printed layout of a list report through the engine, on a recorded
// target with fixed-pitch text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ReportFixture.h"
#include "base/text/TextLines.h"
#include "report/DisplayList.h"
#include "search/reports/CustomTree.h"
#include "search/reports/ReportForm.h"
#include "search/reports/ReportSort.h"

namespace kv::test {
namespace {

using report::DisplayListTarget;
using report::DrawnPage;

class ReportLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ModelOf(forest_, HomeCatalog());
        run_ = FixtureRun(forest_, tree_);
        look_.dateTimeText = "2026-12-11, 13:05:09";
    }

    // Lays the run out on a page 600 wide and length long, with all four margins at 20, and
    // returns the recorded pages; HugeFontsOnASmallPageStillEnd shortens the page to 200 and
    // SectionsPrintWithTheirFontsColoursAndSwitches lengthens it to 2000 so everything fits on one
    // page.
    std::vector<DrawnPage> Render(ReportLook look, double length = 420) {
        ReportForm form(run_, cells_, look, {600, length, 20, 20, 20, 20});
        DisplayListTarget target;
        report::FixedPitchMeasurer measurer;
        // EXPECT rather than ASSERT, so the pages drawn before a failing Run still come back to
        // the test.
        EXPECT_TRUE(form.Run(target, measurer));
        // Taken after Run, so it is the body's bottom of the layout just made; the tests check
        // every band and text against it.
        bodyBottom_ = form.report().BodyBottom();
        return target.pages;
    }

    // These are the bands that each page carries for itself; they are left out when a page's own
    // report bands are listed.
    static bool IsPageBand(const std::string& name) {
        return name == "PageHeaderBand" || name == "PageColHeaderBand" || name == "PageFooterBand";
    }

    Forest forest_;
    FixtureCells cells_;
    CustomTree tree_{CatalogLoaders{}};
    ReportRun run_;
    ReportLook look_;
    // Holds the body's bottom from the last Render; it stays 0 until Render has run.
    double bodyBottom_ = 0;
};

TEST_F(ReportLayout, GroupsFlowOverPagesWithTheirHeadings) {
    const std::vector<DrawnPage> pages = Render(look_);
    // On a page 420 long the HomeCatalog spreads over at least three pages, so the break rules
    // below are checked more than once.
    ASSERT_GE(pages.size(), 3u);
    std::vector<std::string> headings;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const DrawnPage& page = pages[p];
        // Headings are gathered in page order; the disk header band also draws a text starting
        // with "Type", which is not the disk's name and is skipped.
        for (const auto& t : page.texts)
            if (t.band == "CatalogHeaderBand" || t.band == "FolderHeaderBand" ||
                (t.band == "DiskHeaderBand" && !t.text.starts_with("Type")))
                headings.push_back(t.text);
        // Every page ends with its number in the footer, below the body.
        EXPECT_EQ(page.bands.back().name, "PageFooterBand");
        // The footer's text is drawn last on each page, numbered from 1 (p + 1).
        EXPECT_EQ(page.texts.back().text, "Page " + std::to_string(p + 1));
        EXPECT_GE(page.texts.back().area.top, bodyBottom_);
        std::vector<std::string> body;
        for (const auto& b : page.bands) {
            if (b.name != "PageFooterBand") {
                // Every band except the footer must end at or above the body's bottom.
                EXPECT_LE(b.area.bottom(), bodyBottom_) << b.name << " on page " << p + 1;
            }
            // body keeps only the report's own bands, in drawing order, so its front and back are
            // the first and last content on the page.
            if (!IsPageBand(b.name))
                body.push_back(b.name);
        }
        ASSERT_FALSE(body.empty());
        // A summary never starts a page: the last row goes with it.
        EXPECT_NE(body.front(), "SummaryBand") << "page " << p + 1;
        // A heading or column header never ends one.
        for (const char* alone : {"CatalogHeaderBand", "DiskHeaderBand", "FolderHeaderBand", "ColHeaderBand"})
            EXPECT_NE(body.back(), alone) << "page " << p + 1;
        // A page that starts among rows repeats the column header.
        if (body.front() == "DetailBand") {
            // Index 1: the repeated column header must come right after the band that opens the
            // page.
            EXPECT_EQ(page.bands[1].name, "PageColHeaderBand") << "page " << p + 1;
        }
    }
    // Each heading is drawn exactly once across all pages and in this order, so a group carried
    // onto a new page does not repeat its heading.
    EXPECT_EQ(headings, (std::vector<std::string>{"Catalog: Home", "CD-ROM 17", "Folder: \\Photos, 2004",
                                                  "Folder: \\Photos, 2004\\Raw", "Folder: \\tools.zip",
                                                  "CD-ROM 17 copy"}));
    // Setting KV_DUMP_PAGES prints each band's page, name, top and height so a layout can be
    // inspected by hand; it does not change the result.
    if (std::getenv("KV_DUMP_PAGES"))
        for (const DrawnPage& page : pages) {
            for (const auto& b : page.bands)
                std::printf("%d %s %.0f %.0f\n", page.number, b.name.c_str(), b.area.top, b.area.height);
        }
    // The first three texts on page 1 are the page header's: the program line, the date fixed in
    // SetUp and the report's title.
    EXPECT_EQ(pages[0].texts[0].text, "Korvalder? 1.01");
    EXPECT_EQ(pages[0].texts[1].text, "2026-12-11, 13:05:09");
    EXPECT_EQ(pages[0].texts[2].text, "Custom Report");
}

TEST_F(ReportLayout, WithoutColumnHeadersNoPageRepeatsThem) {
    ReportLook look = look_;
    // Switching off ColumnHeaders must remove both the header under the title and the copy
    // repeated on later pages; a page 300 long gives several pages to check.
    look.include[static_cast<std::size_t>(ReportSection::ColumnHeaders)] = false;
    for (const DrawnPage& page : Render(look, 300))
        for (const auto& b : page.bands)
            EXPECT_TRUE(b.name != "PageColHeaderBand" && b.name != "ColHeaderBand") << "page " << page.number;
}

TEST_F(ReportLayout, ADescriptionTallerThanAPageIsPrintedWhole) {
    // Two files with 300-line descriptions on A4 with 10 mm margins.
    std::string description;
    for (int i = 0; i < 300; ++i)
        description += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    CatalogPlan plan;
    plan.name = "Tall";
    DiskPlan disk = ReportDisk("Disk", 1);
    disk.files = {ReportFile("one.diz", 1, description), ReportFile("two.diz", 2, description)};
    plan.disks = {disk};
    Forest forest;
    ModelOf(forest, plan);
    ReportRun run;
    // The rows are only the disk's own two files, each carrying the 300-line description.
    for (const TFileRec& file : RecordAs<TDiskRec>(forest.roots()[0]->child(0)->record())->files)
        run.rows.push_back(&file);
    run.columns = FixtureColumns();
    ReportForm form(run, cells_, look_, {794, 1123, 38, 38, 38, 38});
    DisplayListTarget target;
    report::FixedPitchMeasurer measurer;
    ASSERT_TRUE(form.Run(target, measurer));
    std::vector<std::string> lines;
    for (const DrawnPage& page : target.pages) {
        const std::vector<std::string> names = page.BandNames();
        // Each page must hold detail rows: the tall description continues on the following pages
        // instead of being cut off or leaving a page with no rows.
        EXPECT_NE(std::find(names.begin(), names.end(), "DetailBand"), names.end()) << "page " << page.number;
        for (const auto& t : page.texts) {
            if (t.band != "DetailBand" || !t.text.starts_with("line"))
                continue;
            // Each piece of description fits inside the body, so the description is divided
            // between pages rather than drawn past the footer.
            EXPECT_LE(t.area.bottom(), form.report().BodyBottom()) << "page " << page.number;
            for (std::string_view line : SplitLines(t.text))
                lines.emplace_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 600u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "line " + std::to_string(i % 300));
    // 600 lines of 11 px, about 900 px a page.
    EXPECT_LE(target.pages.size(), 9u);
}

TEST_F(ReportLayout, HugeFontsOnASmallPageStillEnd) {
    ReportLook look = look_;
    // Every section's font is set to 72 on a page 200 long; the page count must stay below 100, so
    // the layout still ends when a single band barely fits.
    for (auto& font : look.fonts)
        font.size = 72;
    const std::vector<DrawnPage> pages = Render(look, 200);
    EXPECT_GT(pages.size(), 1u);
    EXPECT_LT(pages.size(), 100u);
}

TEST_F(ReportLayout, SectionsPrintWithTheirFontsColoursAndSwitches) {
    // at turns a section into its index in the look's font, colour and include arrays.
    auto at = [](ReportSection s) { return static_cast<std::size_t>(s); };
    ReportLook look = look_;
    look.fonts[at(ReportSection::Title)] = {"Courier New", 24, report::FontStyle::Underline, 0x0000FF};
    look.fonts[at(ReportSection::Details)] = {"Times New Roman", 12, 0, 0x00FF00};
    look.colors[at(ReportSection::CatalogHeading)] = 0x00C0FFFF;
    look.include[at(ReportSection::FolderHeading)] = false;
    look.include[at(ReportSection::Summary)] = false;
    look.icons = true;
    // A page 2000 long holds the whole report, so every band is looked for on page 0.
    const std::vector<DrawnPage> pages = Render(look, 2000);
    ASSERT_EQ(pages.size(), 1u);
    const DrawnPage& page = pages[0];
    for (const auto& b : page.bands)
        EXPECT_TRUE(b.name != "FolderHeaderBand" && b.name != "SummaryBand") << b.name;
    // Returns the first band with that name; it dereferences without a check, so the band must be
    // on the page.
    const auto band = [&](const char* name) {
        return *std::find_if(page.bands.begin(), page.bands.end(), [&](const auto& b) { return b.name == name; });
    };
    const auto title = std::find_if(page.texts.begin(), page.texts.end(),
                                    [](const auto& t) { return t.band == "TitleBand"; });
    ASSERT_NE(title, page.texts.end());
    EXPECT_EQ(title->font, look.fonts[at(ReportSection::Title)]);
    // The title sits 0.65 of its font's height down a band twice that height.
    EXPECT_EQ(band("TitleBand").area.height, SectionHeight(ReportSection::Title, 24));
    EXPECT_EQ(title->area.top - band("TitleBand").area.top, SectionLabelTop(ReportSection::Title, 24));
    int rows = 0;
    for (const auto& t : page.texts)
        if (t.band == "DetailBand") {
            ++rows;
            EXPECT_EQ(t.font, look.fonts[at(ReportSection::Details)]);
        }
    EXPECT_GT(rows, 0);
    // Only the catalog heading has a background of its own.
    ASSERT_EQ(page.fills.size(), 1u);
    EXPECT_EQ(page.fills[0].band, "CatalogHeaderBand");
    EXPECT_EQ(page.fills[0].color, 0x00C0FFFFu);
    EXPECT_EQ(page.fills[0].area, band("CatalogHeaderBand").area);
    // Every row carries its icon; without icons none does.
    EXPECT_GT(page.pictures, 0);
    // The same look rendered again without icons must draw no picture on the first page.
    look.icons = false;
    EXPECT_EQ(Render(look, 2000)[0].pictures, 0);
}

TEST_F(ReportLayout, AnEmptyReportHasNoPage) {
    run_.rows.clear();
    // With no rows Run still succeeds, but no page is drawn at all, not even one with headers.
    EXPECT_TRUE(Render(look_).empty());
}

}  // namespace
}  // namespace kv::test

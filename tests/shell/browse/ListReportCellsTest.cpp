// The compare window's "New files" as report rows.
#include <gtest/gtest.h>

#include "shell/browse/ListReportCells.h"

namespace kv {
namespace {

// The rows take the window's size and date texts and its icons, each icon
// looked up once; the summary counts them as files.
TEST(MediaReportCells, NewFilesAreReportedAsTheCompareWindowShowsThem) {
    CompareResults results;
    results.FolderPaths = {"\\", "\\docs\\"};
    results.NewEntries = {{0x20, 0x5A6B0000, 1536, -1, 1, "notes.txt"},
                          {0x20, 0, 10, 3, 0, "drawn.bmp"},     // the window looked its icon up
                          {0x20, 0, 20, -2, 0, "plain.dat"}};  // the window found none
    MediaCellFormats formats;
    formats.size = [](std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; };
    formats.dateTime = [](std::uint32_t) { return std::string("the window's date"); };
    int lookups = 0;
    const MediaReportCells cells(results, formats, [&](const std::string& name) {
        ++lookups;
        return name == "notes.txt" ? 7 : -1;
    });
    const std::vector<const ItemHead*> rows = cells.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(cells.Cell(*rows[0], kCompareName), "notes.txt");
    EXPECT_EQ(cells.Cell(*rows[0], kCompareSize), "1536 bytes");
    EXPECT_EQ(cells.Cell(*rows[0], kCompareDate), "the window's date");
    EXPECT_EQ(cells.Cell(*rows[0], kCompareFolder), "\\docs\\");
    EXPECT_EQ(cells.Cell(*rows[0], kCompareMedia), "(none)");
    EXPECT_EQ(cells.Icon(*rows[0]), 7);
    EXPECT_EQ(cells.Icon(*rows[0]), 7);
    EXPECT_EQ(cells.Icon(*rows[1]), 3);
    EXPECT_EQ(cells.Icon(*rows[2]), -1);
    EXPECT_EQ(lookups, 1);
    ReportSummary summary;
    for (const ItemHead* row : rows)
        cells.Summarise(*row, summary);
    EXPECT_EQ(summary.files, 3u);
}

}  // namespace
}  // namespace kv

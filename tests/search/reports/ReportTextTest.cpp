// The text export against golden files, byte for byte. KV_UPDATE_GOLDEN=1
// rewrites them; read the diff before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ReportFixture.h"
#include "search/reports/CustomTree.h"
#include "search/reports/ReportSort.h"
#include "search/reports/ReportText.h"

namespace kv::test {
namespace {

// Reads in binary mode, so line endings are compared as stored. A missing file reads as empty and
// so fails the comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TextCase {
    const char* golden;
    TextDelimiter delimiter;
    bool sorted;
    ReportSections sections;
    // The "Replace delimiters" box ticked, with this text.
    bool replace;
    std::string replacement;
    // When it is positive, the export is stopped once this many rows have been reported.
    int stopAfterRows;  // 0: runs to the end
};

class ReportTextGolden : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReportTextGolden, MatchesItsFile) {
    const TextCase& c = GetParam();
    Forest forest;
    ModelOf(forest, HomeCatalog());
    CustomTree tree{CatalogLoaders{}};
    tree.BuildReportTree(forest);
    // The fixture's first root is the Home catalog; all of its levels are expanded and its files
    // ticked.
    CustomTreeNode& home = *tree.roots()[0];
    tree.ExpandLevels(home, kAllLevels);
    tree.SetFilesState(home, true, kAllLevels);
    ReportRun run;
    run.rows = tree.CollectCustomReportItems();
    if (c.sorted)
        SortItemsBySource(run.rows);
    run.sorted = c.sorted;
    run.title = "Photos & more";
    // The second number is the cell column that FixtureCells is asked for.
    run.columns = {{"Name", 0, report::Alignment::Left},
                   {"Size", 1, report::Alignment::Right},
                   {"Description", 2, report::Alignment::Left}};
    ReportTextOptions options;
    options.delimiter = c.delimiter;
    options.replaceDelimiters = c.replace;
    options.replacement = c.replacement;
    options.sections = c.sections;
    options.timestamp = "2026-12-11, 13:05:09";
    std::string text;
    std::size_t rows = 0;
    // The progress callback records the row count, and the stop predicate turns true once it
    // reaches stopAfterRows. The export then returns false, and the text written so far is what
    // the golden file holds.
    const bool done = ExportReportToText(
        run, FixtureCells(), options, [&](std::string_view s) { text.append(s); },
        [&](std::size_t n) { rows = n; }, [&] { return c.stopAfterRows > 0 && rows >= static_cast<std::size_t>(c.stopAfterRows); });
    EXPECT_EQ(done, c.stopAfterRows == 0);

    const std::string path = std::string(KV_REPORT_GOLDEN_DIR) + "/" + c.golden;
    // With the variable set, the golden file is overwritten with this output and nothing is
    // compared.
    if (std::getenv("KV_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, ReadAll(path)) << "golden file " << path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTextGolden,
    ::testing::Values(TextCase{"sorted-space.txt", TextDelimiter::Space, true, {}, false, "_", 0},
                      TextCase{"sorted-tab.txt", TextDelimiter::Tab, true, {}, true, "", 0},
                      TextCase{"unsorted-comma.txt", TextDelimiter::Comma, false, {}, true, "", 0},
                      TextCase{"unsorted-comma-kept.txt", TextDelimiter::Comma, false, {}, false, "", 0},
                      TextCase{"sorted-tab-kept.txt", TextDelimiter::Tab, true, {}, false, "", 0},
                      TextCase{"no-sections.txt", TextDelimiter::Space, true, {false, false, false}, false, "_", 0},
                      TextCase{"cancelled.txt", TextDelimiter::Space, true, {}, false, "_", 3}),
    [](const auto& info) {
        // Test names take the file name before its first dot, with dashes made underscores,
        // because gtest allows only letters, digits and underscores. For example,
        // "sorted-space.txt" becomes "sorted_space".
        std::string name = info.param.golden;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

// A cell is quoted only if it holds the delimiter or a quote, and inner quotes are doubled. A
// comma is left alone when the delimiter is a tab.
TEST(ReportText, CellLinesWithDelimitersOrQuotesAreQuoted) {
    EXPECT_EQ(QuoteDelimited("plain text", ','), "plain text");
    EXPECT_EQ(QuoteDelimited("one, two", ','), "\"one, two\"");
    EXPECT_EQ(QuoteDelimited("say \"hi\"", ','), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(QuoteDelimited("a,b", '\t'), "a,b");
    EXPECT_EQ(QuoteDelimited("a\tb", '\t'), "\"a\tb\"");
    EXPECT_EQ(QuoteDelimited("", ','), "");
}

// Each delimiter character is replaced by the whole replacement text, so adjacent delimiters give
// adjacent replacements.
TEST(ReportText, DelimitersInsideCellsAreReplaced) {
    EXPECT_EQ(ReplaceDelimiterChars("a,b,,c", ',', "_"), "a_b__c");
    EXPECT_EQ(ReplaceDelimiterChars("a\tb", '\t', "<TAB>"), "a<TAB>b");
    EXPECT_EQ(ReplaceDelimiterChars("", ',', "_"), "");
}

}  // namespace
}  // namespace kv::test

// Reports whose groups hold thousands of rows: the text export and the pages
// are fixed by digests of what they were when every group was built whole, so
// building them a bounded number of rows at a time must change no byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ReportFixture.h"
#include "report/DisplayList.h"
#include "search/reports/CustomTree.h"
#include "search/reports/ReportForm.h"
#include "search/reports/ReportSort.h"
#include "search/reports/ReportText.h"

namespace kv::test {
namespace {

// Builds a folder of count files named f00000, f00001 and so on; the zero padding makes the names'
// text order match their index order. The seed shifts which indexes get the rare variants. For
// example, with seed 1, index 96 gets a one-line note because 97 divides 97, index 1012 gets the
// longer name, and index 2002 gets the two-line description.
FolderPlan ManyFiles(std::string name, int count, int seed) {
    FolderPlan folder;
    folder.name = std::move(name);
    for (int i = 0; i < count; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "f%05d.dat", i);
        std::string text = file;
        // Now and then a longer name, a description, two lines of one.
        if ((i + seed) % 1013 == 0)
            text = "a rather longer name " + std::to_string(i) + ".txt";
        std::string description;
        if ((i + seed) % 97 == 0)
            description = "note " + std::to_string(i);
        // This assignment comes after the note, so an index that meets both tests keeps the
        // two-line description.
        if ((i + seed) % 2003 == 0)
            description = "first line\r\nsecond, longer line " + std::to_string(i);
        // The size is (i * 7919 + seed) mod 5000000, so it is fixed per index and stays below
        // 5000000. With i at most 9000, the product fits in an int.
        folder.files.push_back(ReportFile(text, static_cast<std::uint32_t>((i * 7919 + seed) % 5000000), description));
    }
    return folder;
}

// Groups of several chunks, one of exactly 4096 rows, one of 4097, a small
// one, and a disk root of 5000 files.
CatalogPlan LargeCatalog() {
    CatalogPlan c;
    c.name = "Large";
    DiskPlan a = ReportDisk("Disk A", 1);
    // Only the files of this unnamed plan are used, as the disk's root files.
    a.files = ManyFiles("", 3, 5).files;
    FolderPlan many = ManyFiles("Many", 9000, 1);
    many.children.push_back(ManyFiles("Sub", 2, 2));
    a.folders = {many, ManyFiles("Edge", 4096, 3), ManyFiles("Edge1", 4097, 4), ManyFiles("Few", 3, 6)};
    DiskPlan b = ReportDisk("Disk B", 2);
    // A disk root of 5000 files, so the large-group path is exercised outside folders too.
    b.files = ManyFiles("", 5000, 7).files;
    c.disks = {a, b};
    return c;
}

// FNV-1a, 64 bits.
std::uint64_t Digest(std::string_view text) {
    // Hashes every byte in order, so any change in content or length, even one split across
    // appended chunks, changes the value.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

class ReportLarge : public ::testing::Test {
protected:
    void SetUp() override {
        // The first root is expanded to every level and its files are ticked before any run is
        // built, so each run collects files from every folder.
        ModelOf(forest_, LargeCatalog());
        tree_.BuildReportTree(forest_);
        tree_.ExpandLevels(*tree_.roots()[0], kAllLevels);
        tree_.SetFilesState(*tree_.roots()[0], true, kAllLevels);
    }

    ReportRun Run(bool sorted) {
        ReportRun run;
        run.rows = tree_.CollectCustomReportItems();
        // The sorted flag is stored next to the rows, so the export and the form know which order
        // they were given.
        if (sorted)
            SortItemsBySource(run.rows);
        run.sorted = sorted;
        run.title = "Large";
        run.columns = FixtureColumns();
        return run;
    }

    Forest forest_;
    CustomTree tree_{CatalogLoaders{}};
    FixtureCells cells_;
};

TEST_F(ReportLarge, ExportIsTheSameByteForByte) {
    struct Case {
        bool sorted;
        TextDelimiter delimiter;
        std::size_t size;
        std::uint64_t digest;
    };
    // Each case pins both the length and the digest, so a mismatch shows whether bytes were added
    // or dropped, or only changed.
    const Case cases[] = {
        {true, TextDelimiter::Space, 1446493, 18404910657927979438ull},
        {false, TextDelimiter::Comma, 464619, 4478615659704381710ull},
    };
    for (const Case& c : cases) {
        const ReportRun run = Run(c.sorted);
        ReportTextOptions options;
        options.delimiter = c.delimiter;
        options.replaceDelimiters = true;
        // A fixed timestamp keeps the output, and so the digest, independent of the clock.
        options.timestamp = "2026-12-11, 13:05:09";
        std::string text;
        // The sink may be called any number of times; only the concatenated text is checked.
        EXPECT_TRUE(ExportReportToText(run, cells_, options, [&](std::string_view s) { text.append(s); }));
        EXPECT_EQ(text.size(), c.size) << "sorted " << c.sorted;
        EXPECT_EQ(Digest(text), c.digest) << "sorted " << c.sorted;
    }
}

TEST_F(ReportLarge, PagesAreTheSame) {
    const ReportRun run = Run(true);
    ReportLook look;
    look.dateTimeText = "2026-12-11, 13:05:09";
    // The page is 600 wide and 3000 long, with margins of 20.
    ReportForm form(run, cells_, look, {600, 3000, 20, 20, 20, 20});
    report::DisplayListTarget target;
    report::FixedPitchMeasurer measurer;
    ASSERT_TRUE(form.Run(target, measurer));
    std::string dump;
    // Dumps every band and text of every page, one line each, with its position and size. The
    // digest then covers layout as well as wording.
    for (const report::DrawnPage& page : target.pages) {
        for (const auto& b : page.bands)
            dump += b.name + ' ' + std::to_string(b.area.top) + ' ' + std::to_string(b.area.height) + '\n';
        for (const auto& t : page.texts)
            dump += t.band + ' ' + std::to_string(t.area.left) + ' ' + std::to_string(t.area.top) + ' ' +
                    std::to_string(t.area.width) + ' ' + t.text + '\n';
    }
    // The page count is checked apart from the dump, so a failure tells a paging change from a
    // layout change.
    EXPECT_EQ(target.pages.size(), 116u);
    EXPECT_EQ(dump.size(), 4154949u);
    EXPECT_EQ(Digest(dump), 11516272681728959799ull);
}

}  // namespace
}  // namespace kv::test

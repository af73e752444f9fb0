// The export into its file and the runs that stop: Cancel during a batch, a
// cell that throws, every section switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ReportFixture.h"
#include "base/text/TextPadding.h"
#include "report/DisplayList.h"
#include "search/reports/ReportExport.h"
#include "search/reports/ReportForm.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

// Whether a file is left open since the check was made. Natively the
// process's open files are counted. Under Wine that count also moves with
// Wine's own work (one more or less at any moment); there a file still open
// cannot be renamed, which Windows refuses while a handle holds it, and a file
// removed was closed first.
class OpenFileCheck {
public:
    explicit OpenFileCheck(std::string path) : path_(std::move(path)), before_(OpenFiles()) {}
    bool leftOpen() const {
#ifdef _WIN32
        std::error_code error;
        if (!std::filesystem::exists(path_, error))
            return false;
        const std::string moved = path_ + ".moved";
        std::filesystem::rename(path_, moved, error);
        if (error)
            return true;
        std::filesystem::rename(moved, path_, error);
        return false;
#else
        return OpenFiles() != before_;
#endif
    }

private:
    static int OpenFiles() {
        std::error_code error;
        std::filesystem::directory_iterator it("/proc/self/fd", error);
        if (error)
            return -1;
        return static_cast<int>(std::distance(it, std::filesystem::directory_iterator()));
    }

    std::string path_;
    int before_;
};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One folder of 5000 files, reported as the list shows them: one batch.
class ReportExport : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogPlan plan;
        plan.name = "Flat";
        DiskPlan disk = ReportDisk("Disk", 1);
        FolderPlan folder;
        folder.name = "All";
        for (int i = 0; i < kRows; ++i)
            folder.files.push_back(ReportFile("file" + std::to_string(i), static_cast<std::uint32_t>(i)));
        disk.folders = {folder};
        plan.disks = {disk};
        ModelOf(forest_, plan);
        auto* rec = RecordAs<TFolderRec>(forest_.roots()[0]->child(0)->child(0)->record());
        for (const TFileRec& file : rec->files)
            run_.rows.push_back(&file);
        run_.title = "Flat";
        run_.columns = FixtureColumns();
    }

    static constexpr int kRows = 5000;
    Forest forest_;
    ReportRun run_;
    FixtureCells cells_;
    TempDir dir_;
};

// The lines between the header block and the footer.
std::vector<std::string> Body(const std::vector<std::string>& lines) {
    if (lines.size() < 10)
        return {};
    return {lines.begin() + 7, lines.end() - 3};
}

// Counts the cells asked for and says Cancel once the chosen cell was made.
class CancellingCells : public FixtureCells {
public:
    std::string Cell(const ItemHead& rec, int column) const override {
        ++calls;
        if (calls == cancelAt)
            cancelled = true;
        return FixtureCells::Cell(rec, column);
    }
    mutable std::size_t calls = 0;
    std::size_t cancelAt = 0;
    mutable bool cancelled = false;
};

TEST_F(ReportExport, CancelledHalfWayEndsWithTheBannerAndClosesTheFile) {
    // The batch's rows are measured first, then built and written. Cancel
    // comes while a row is measured, built or written; after it no row is
    // made or written, and the summary counts the rows written.
    constexpr std::size_t kColumns = 3;
    struct Case {
        const char* when;
        std::size_t cellCancel;   // the cell whose making says Cancel (0: none)
        std::size_t rowCancel;    // the row whose writing says Cancel (0: none)
        std::size_t rowsWritten;
    };
    // The first chunk's cells are made while measuring; Cancel while the
    // second chunk is built leaves the first one written.
    const std::size_t chunk = ReportBatcher::kRowsPerChunk;
    const Case cases[] = {
        {"measuring", 2500 * kColumns, 0, 0},
        {"building", (kRows + 500) * kColumns, 0, chunk},
        {"writing", 0, 2500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const std::string path = dir_.file(std::string("report-") + c.when + ".txt");
        const OpenFileCheck files(path);
        CancellingCells cells;
        cells.cancelAt = c.cellCancel;
        std::size_t written = 0;
        std::size_t callsAtCancel = 0;
        const ExportResult result = ExportReportToFile(
            run_, cells, {}, path,
            [&](std::size_t rows) {
                written = rows;
                if (rows == c.rowCancel)
                    cells.cancelled = true;
            },
            [&] {
                if (cells.cancelled && callsAtCancel == 0)
                    callsAtCancel = cells.calls;
                return cells.cancelled;
            });
        EXPECT_EQ(result.outcome, ExportOutcome::Cancelled);
        EXPECT_TRUE(result.error.empty());
        EXPECT_FALSE(files.leftOpen());
        EXPECT_EQ(written, c.rowsWritten);
        EXPECT_EQ(cells.calls, callsAtCancel) << "cells made after Cancel";
        const std::vector<std::string> lines = Lines(path);
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(lines[lines.size() - 2], CenterText("R E P O R T   C A N C E L E D !", 80));
        ReportSummary summary;
        for (std::size_t r = 0; r < c.rowsWritten; ++r)
            summary.Add(*run_.rows[r]);
        EXPECT_EQ(lines[lines.size() - 5], BuildSummaryText(summary));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("file"); }),
                  static_cast<std::ptrdiff_t>(c.rowsWritten));
        EXPECT_TRUE(std::filesystem::remove(path));
    }
}

TEST_F(ReportExport, AFullDiskStopsTheExportAtOnceAndRemovesTheFile) {
#ifdef _WIN32
    GTEST_SKIP() << "needs /dev/full";
#else
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The export's file stands for a full disk: every write fails.
    const std::string path = dir_.file("full.txt");
    std::filesystem::create_symlink("/dev/full", path);
    std::size_t written = 0;
    const ExportResult result = ExportReportToFile(run_, cells_, {}, path, [&](std::size_t rows) { written = rows; });
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_TRUE(result.error.starts_with("Cannot write file " + path + ".\r\n")) << result.error;
    // Stdio buffers a few kilobytes: the failure shows within the first of them.
    EXPECT_LT(written, 200u);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
#endif
}

TEST_F(ReportExport, TheOpenFileCheckSeesAFileLeftOpen) {
    const std::string path = dir_.file("held.txt");
    const OpenFileCheck files(path);
    {
        std::ofstream held(path);
        held << "text";
        held.flush();
        EXPECT_TRUE(files.leftOpen());
    }
    EXPECT_FALSE(files.leftOpen());
}

TEST_F(ReportExport, WithEverySectionOffOnlyTheRowsAreWritten) {
    const std::string path = dir_.file("rows.txt");
    ReportTextOptions options;
    options.sections = {false, false, false};
    ASSERT_EQ(ExportReportToFile(run_, cells_, options, path).outcome, ExportOutcome::Written);
    const std::vector<std::string> body = Body(Lines(path));
    ASSERT_EQ(body.size(), static_cast<std::size_t>(kRows) + 1);
    for (int i = 0; i < kRows; ++i)
        EXPECT_TRUE(body[static_cast<std::size_t>(i)].starts_with("file" + std::to_string(i) + ' ')) << body[i];
    // The summary's place stays an empty line.
    EXPECT_EQ(body.back(), "");
}

// A cell that cannot be made (a list that could not be read) in the middle of a batch.
class ThrowingCells : public FixtureCells {
public:
    std::string Cell(const ItemHead& rec, int column) const override {
        if (++calls_ == 7000)
            throw std::runtime_error("the file list could not be read");
        return FixtureCells::Cell(rec, column);
    }

private:
    mutable int calls_ = 0;
};

TEST_F(ReportExport, AFailedExportClosesAndRemovesItsFileAndSaysWhy) {
    const std::string path = dir_.file("failed.txt");
    const OpenFileCheck files(path);
    const ExportResult result = ExportReportToFile(run_, ThrowingCells(), {}, path);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_EQ(result.error, "Cannot write file " + path + ".\r\nthe file list could not be read");
    EXPECT_FALSE(files.leftOpen());
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string nowhere = dir_.file("no/such/folder/report.txt");
    const ExportResult missing = ExportReportToFile(run_, cells_, {}, nowhere);
    EXPECT_EQ(missing.outcome, ExportOutcome::Failed);
    EXPECT_EQ(missing.error, "Cannot create file " + nowhere + ".");
}

// Printing and the preview: Cancel is seen while the only batch is prepared,
// before its first page.
TEST_F(ReportExport, APrintedRunStopsWhileItsOnlyBatchIsPrepared) {
    CancellingCells cells;
    ReportForm form(run_, cells, ReportLook(), {600, 800, 20, 20, 20, 20});
    int steps = 0;
    std::size_t callsAtAbort = 0;
    form.OnRowStep = [&] {
        if (++steps == 100) {
            form.Abort();
            callsAtAbort = cells.calls;
        }
    };
    report::DisplayListTarget target;
    report::FixedPitchMeasurer measurer;
    EXPECT_FALSE(form.Run(target, measurer));
    EXPECT_TRUE(form.Aborted());
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(cells.calls, callsAtAbort) << "rows built after Abort";
    EXPECT_LE(target.pages.size(), 1u);
}

}  // namespace
}  // namespace kv::test

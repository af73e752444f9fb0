#pragma once
// Report rows turned into commands: headings, column headers, rows and group
// summaries, one batch per heading group. Printing and the text export both
// consume the same commands. Each command keeps its cells apart, so a cell
// with line breaks (a full description) never shifts the cells after it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/model/ItemHead.h"
#include "report/ReportModel.h"

namespace kv {

class Node;

enum class ReportCode : std::uint8_t {
    Row = 0,
    ColumnHeader = 1,
    Title = 2,
    Summary = 3,
    CatalogHeading = 4,
    DiskHeading = 5,
    FolderHeading = 6,
    DiskDetails = 11,
};

struct ReportCommand {
    ReportCode code = ReportCode::Row;
    // Headings, title and summary: their text; rows and headers: the cells.
    std::string text;
    std::vector<std::string> cells;
    int icon = -1;
};

// A printed column: its caption, the list column it shows (0-based) and the
// list column's alignment.
struct ReportColumn {
    std::string caption;
    int column = 0;
    report::Alignment align = report::Alignment::Left;
};

struct ReportSummary;

// What the report asks of the list it reports.
class ReportCells {
public:
    virtual ~ReportCells() = default;
    // The cell's full text (descriptions whole).
    virtual std::string Cell(const ItemHead& rec, int column) const = 0;
    virtual int Icon(const ItemHead& rec) const = 0;
    // Counts the row in its group's summary; a list whose rows are no
    // catalog records counts them itself.
    virtual void Summarise(const ItemHead& rec, ReportSummary& summary) const;
};

struct HeadingSwitches {
    bool catalog = true;
    bool disk = true;
    bool folder = true;
};

// One group's counts and totals. Sizes are summed as bytes x 10000 and stop at
// the largest value instead of wrapping.
struct ReportSummary {
    std::uint64_t files = 0, folders = 0, disks = 0;
    std::uint64_t fileTotal = 0, folderTotal = 0, diskTotal = 0;
    void Add(const ItemHead& rec);
    void AddFile(std::uint64_t bytes);
};

// "Total of 2 disks (1.5 GB), 1 folder (10 kB), 3 files (2 kB)".
std::string BuildSummaryText(const ReportSummary& summary, std::string_view decimalSeparator = ".");

// "Type: CD-ROM, total 650 MB (free 0 B)".
std::string DiskDetailsText(const ItemHead& disk, std::string_view decimalSeparator = ".");

// The rows, their columns and the switches of one run.
struct ReportRun {
    std::vector<const ItemHead*> rows;
    // Rows before this one are not reported (the ".." entry).
    std::size_t firstRow = 0;
    std::vector<ReportColumn> columns;
    bool sorted = false;
    HeadingSwitches headings;
    std::string title;
    std::string decimalSeparator = ".";
};

// The width a column needs for a text: characters for the export, the
// measured width for printing.
using ColumnMeasure = std::function<int(bool header, std::string_view text)>;

// Character count of the longest line.
int LongestLineLength(std::string_view text);

// FillReportCommands and AddHeadings over one run. Starts from the first row,
// with no heading emitted yet. A group (the rows under one set of headings) is
// the unit of column widths and of its summary: a first pass over it measures
// the widths, keeping only the cells of its first chunk, then its rows are
// built a bounded number at a time, so a report of a million rows never holds
// more than one chunk.
class ReportBatcher {
public:
    static constexpr std::size_t kRowsPerChunk = 4096;

    ReportBatcher(const ReportRun& run, const ReportCells& cells, ColumnMeasure measure,
                  std::size_t rowsPerChunk = kRowsPerChunk);

    // Every row done and the last group closed.
    bool Done() const { return row_ >= run_.rows.size() && !inGroup_; }
    std::size_t RowIndex() const { return row_; }
    // A group was begun and its summary is still to come.
    bool InGroup() const { return inGroup_; }
    // The next commands. A group's first chunk: the title on the very first
    // one, the headings, the column header; every chunk: up to the chunk's
    // number of rows; the group's last chunk ends with the summary. stop() is
    // asked after each row (also while measuring): when it says so no further
    // row is built and the group ends with the summary of the rows built (none
    // when it came while measuring). Empty when every row is done.
    std::vector<ReportCommand> FillReportCommands(const std::function<bool()>& stop = {});
    // The summary of the rows of the current group built so far.
    const ReportSummary& Summary() const { return summary_; }
    // The summary of the current (or just closed) group's first rows: a group
    // cut while its rows are written sums only the rows written.
    ReportSummary SummaryOf(std::size_t groupRows) const;
    // The column widths of the current group.
    const std::vector<int>& Widths() const { return widths_; }
    // The rows of the current group.
    std::size_t GroupRows() const { return groupEnd_ - groupStart_; }

    // Whether the item needs a heading; with emit, appends it and remembers it.
    bool AddHeadings(const ItemHead& item, bool emit, std::vector<ReportCommand>* out);

private:
    // Measures the group that starts at row_ and sets its end.
    void MeasureGroup(const std::function<bool()>& stop);

    const ReportRun& run_;
    const ReportCells& cells_;
    ColumnMeasure measure_;
    std::size_t rowsPerChunk_;
    std::size_t row_;
    std::size_t groupStart_ = 0;
    std::size_t groupEnd_ = 0;
    bool inGroup_ = false;
    // stop() said so during this group: its end is fixed.
    bool stopped_ = false;
    bool titleTaken_ = false;
    const Node* lastCatalog_ = nullptr;
    const Node* lastDisk_ = nullptr;
    const Node* lastFolder_ = nullptr;
    ReportSummary summary_;
    std::vector<int> widths_;
    // The cells of the group's first chunk, made while measuring.
    std::vector<std::vector<std::string>> measured_;
};

}  // namespace kv

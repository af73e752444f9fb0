/*
 * Turns the rows of a report run into commands in groups: headings, title, column header, rows and
 * a closing summary. ReportBatcher walks run.rows from firstRow; at the start of a group it emits
 * the headings (sorted runs only), the title once, and the column header, then MeasureGroup passes
 * over the whole group to widen the column widths and find its end, the next row that needs a new
 * heading. Each FillReportCommands call then builds at most rowsPerChunk rows, counting each into
 * summary_, and the call that reaches the group's end appends the summary. Sizes are summed in
 * FixedSize raw units, stopping at the largest value.
 */
#include "search/reports/ReportCommands.h"

#include <algorithm>
#include <limits>

#include "base/text/SizeFormat.h"
#include "base/text/TextLines.h"
#include "base/text/TextPadding.h"
#include "catalog/model/DiskSpace.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/Node.h"
#include "system/drives/MediaTypes.h"

namespace kv {

namespace {

// Zero or negative sizes add nothing; a sum that would pass the maximum stays there: total = max -
// 5 plus raw 10 gives max.
void AddSaturated(std::uint64_t& total, std::int64_t raw) {
    if (raw <= 0)
        return;
    const auto add = static_cast<std::uint64_t>(raw);
    total = add > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                   : total + add;
}

// The unsigned total is capped at the largest int64 because FixedSize holds a signed raw value.
FixedSize ToFixed(std::uint64_t raw) {
    const auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return FixedSize::fromRaw(static_cast<std::int64_t>(std::min(raw, top)));
}

// Parts are joined with ", "; the noun gets an "s" unless the count is 1, so 0 files read "0
// files".
void AppendPart(std::string& out, std::uint64_t count, const char* noun, std::uint64_t total,
                std::string_view separator) {
    if (!out.empty())
        out += ", ";
    out += std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s") + " (" + FormatSize(ToFixed(total), separator) +
           ')';
}

}  // namespace

// By default the row is taken as a catalog record and counted by its type.
void ReportCells::Summarise(const ItemHead& rec, ReportSummary& summary) const { summary.Add(rec); }

void ReportSummary::AddFile(std::uint64_t bytes) {
    ++files;
    // Bytes are capped at int64 max / kScale before scaling, so multiplying by kScale cannot
    // overflow.
    const auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / FixedSize::kScale);
    AddSaturated(fileTotal, static_cast<std::int64_t>(std::min(bytes, top)) * FixedSize::kScale);
}

void ReportSummary::Add(const ItemHead& rec) {
    // A record that is no file, folder or disk counts nowhere.
    if (const auto* file = RecordAs<TFileRec>(&rec)) {
        AddFile(file->stored.size);
    } else if (const auto* folder = RecordAs<TFolderRec>(&rec)) {
        // An archive stands for a file.
        if (HasFlag(folder->flags, ItemFlags::Archive)) {
            ++files;
            AddSaturated(fileTotal, folder->stored.totalSize.raw);
        } else {
            ++folders;
            AddSaturated(folderTotal, folder->stored.totalSize.raw);
        }
    } else if (const auto* disk = RecordAs<TDiskRec>(&rec)) {
        ++disks;
        // A disk adds its total space, not the used space.
        AddSaturated(diskTotal, GetDiskSpace(*disk, DiskSpaceKind::Total).raw);
    }
}

std::string BuildSummaryText(const ReportSummary& s, std::string_view sep) {
    std::string parts;
    if (s.disks > 0)
        AppendPart(parts, s.disks, "disk", s.diskTotal, sep);
    if (s.folders > 0)
        AppendPart(parts, s.folders, "folder", s.folderTotal, sep);
    // The file part also appears when nothing else was counted, so an empty group reads "Total of
    // 0 files (...)".
    if (s.files > 0 || parts.empty())
        AppendPart(parts, s.files, "file", s.fileTotal, sep);
    return "Total of " + parts;
}

std::string DiskDetailsText(const ItemHead& rec, std::string_view sep) {
    const auto* disk = RecordAs<TDiskRec>(&rec);
    // A record that is no disk gives an empty text.
    if (!disk)
        return {};
    return "Type: " + MediaTypeName(disk->volume.mediaType, disk->flags) + ", total " +
           FormatSize(GetDiskSpace(*disk, DiskSpaceKind::Total), sep) + " (free " +
           FormatSize(GetDiskSpace(*disk, DiskSpaceKind::Free), sep) + ")";
}

// Each FindLineBreak gives a line's length (position) and its break's length; a zero break length
// means the last line. For "ab\ncde" the lines measure 2 and 3, giving 3.
int LongestLineLength(std::string_view text) {
    // Every cell of a report is measured: no list of its lines is made.
    std::size_t longest = 0;
    for (;;) {
        const LineBreak br = FindLineBreak(text);
        longest = std::max(longest, br.position);
        if (br.length == 0)
            break;
        text.remove_prefix(br.position + br.length);
    }
    return static_cast<int>(longest);
}

// At least one row per chunk, so each call makes progress; a firstRow past the end makes the
// batcher done at once.
ReportBatcher::ReportBatcher(const ReportRun& run, const ReportCells& cells, ColumnMeasure measure,
                             std::size_t rowsPerChunk)
    : run_(run), cells_(cells), measure_(std::move(measure)), rowsPerChunk_(std::max<std::size_t>(1, rowsPerChunk)),
      row_(std::min(run.firstRow, run.rows.size())) {}

// Catalog rows get no heading. A disk row is its own disk; other rows look up their disk, and
// their folder is the file's node or the folder's parent when that record is a folder. Disk and
// folder headings come only with file and folder rows. Without emit nothing is appended or
// remembered, which MeasureGroup uses to find a group's end.
bool ReportBatcher::AddHeadings(const ItemHead& item, bool emit, std::vector<ReportCommand>* out) {
    const std::uint8_t kind = item.kind();
    if (kind == ItemFlags::Catalog)
        return false;
    const Node* disk = nullptr;
    const Node* folder = nullptr;
    if (kind == ItemFlags::Disk) {
        disk = item.node;
    } else {
        disk = GetItemOwner(&item, OwnerQuery::DiskOfOwner);
        const Node* own = kind == ItemFlags::File ? item.node : (item.node ? item.node->parent() : nullptr);
        if (own && RecordAs<TFolderRec>(own->record()))
            folder = own;
    }
    const Node* catalog = disk ? disk->parent() : nullptr;
    const bool belowDisk = kind == ItemFlags::File || kind == ItemFlags::Folder;
    bool pending = false;
    if (run_.headings.catalog && catalog && catalog != lastCatalog_) {
        pending = true;
        if (emit) {
            out->push_back({ReportCode::CatalogHeading, catalog->text(), {}, -1});
            lastCatalog_ = catalog;
        }
    }
    if (run_.headings.disk && belowDisk && disk && disk != lastDisk_) {
        pending = true;
        if (emit) {
            out->push_back({ReportCode::DiskHeading, disk->text(), {}, -1});
            out->push_back({ReportCode::DiskDetails,
                            disk->record() ? DiskDetailsText(*disk->record(), run_.decimalSeparator) : std::string(),
                            {}, -1});
            lastDisk_ = disk;
        }
    }
    if (run_.headings.folder && belowDisk && folder != lastFolder_) {
        // Rows in a disk's root get no folder heading, but they do not stay
        // under the heading of the folder before them either.
        pending = true;
        if (emit) {
            if (folder)
                out->push_back({ReportCode::FolderHeading, GetItemPath(folder->record(), true, false), {}, -1});
            lastFolder_ = folder;
        }
    }
    return pending;
}

void ReportBatcher::MeasureGroup(const std::function<bool()>& stop) {
    // Widths grow over every row of the group, not just the first chunk.
    const std::size_t n = run_.columns.size();
    std::size_t r = row_;
    measured_.clear();
    while (r < run_.rows.size()) {
        const ItemHead& item = *run_.rows[r];
        // The first chunk's cells are kept for building it: most groups
        // (a folder's files) are made once, not twice.
        const bool keep = r - row_ < rowsPerChunk_;
        if (keep)
            measured_.emplace_back().reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            std::string cell = TrimTrailing(cells_.Cell(item, run_.columns[k].column));
            widths_[k] = std::max(widths_[k], measure_(false, cell));
            if (keep)
                measured_.back().push_back(std::move(cell));
        }
        ++r;
        if (stop && stop()) {
            // Cancelled while measuring: none of the group's rows is built.
            stopped_ = true;
            // Setting the end back to the group's start leaves no rows to build; the next call
            // closes the group with an empty summary.
            r = row_;
            break;
        }
        // Sorted runs end a group before the next row that needs a heading; an unsorted run is one
        // group.
        if (run_.sorted && r < run_.rows.size() && AddHeadings(*run_.rows[r], false, nullptr))
            break;
    }
    groupEnd_ = r;
}

ReportSummary ReportBatcher::SummaryOf(std::size_t groupRows) const {
    ReportSummary summary;
    // Capped at the row count, so a larger groupRows sums the rest of the run.
    const std::size_t end = std::min(groupStart_ + groupRows, run_.rows.size());
    for (std::size_t r = groupStart_; r < end; ++r)
        cells_.Summarise(*run_.rows[r], summary);
    return summary;
}

std::vector<ReportCommand> ReportBatcher::FillReportCommands(const std::function<bool()>& stop) {
    std::vector<ReportCommand> out;
    const std::size_t n = run_.columns.size();
    // Starting a new group: widths, summary and the stop flag are reset for it.
    if (!inGroup_) {
        if (row_ >= run_.rows.size())
            return out;
        widths_.assign(n, 0);
        summary_ = {};
        stopped_ = false;
        if (run_.sorted)
            AddHeadings(*run_.rows[row_], true, &out);
        if (!titleTaken_) {
            titleTaken_ = true;
            // The title comes before the first headings.
            out.insert(out.begin(), ReportCommand{ReportCode::Title, run_.title, {}, -1});
        }
        ReportCommand header{ReportCode::ColumnHeader, {}, {}, -1};
        for (std::size_t k = 0; k < n; ++k) {
            header.cells.push_back(run_.columns[k].caption);
            // Header captions are measured too, so a column is never narrower than its caption.
            widths_[k] = std::max(widths_[k], measure_(true, run_.columns[k].caption));
        }
        out.push_back(std::move(header));
        groupStart_ = row_;
        inGroup_ = true;
        MeasureGroup(stop);
    } else if (!stopped_ && stop && stop()) {
        // Stopped while the chunk before was being used: the group ends with it.
        stopped_ = true;
        groupEnd_ = row_;
    }
    for (std::size_t built = 0; row_ < groupEnd_ && built < rowsPerChunk_; ++built) {
        const ItemHead& item = *run_.rows[row_];
        ReportCommand row{ReportCode::Row, {}, {}, cells_.Icon(item)};
        // Rows of the first chunk reuse the cells kept while measuring, moved out; later rows read
        // their cells again.
        if (const std::size_t at = row_ - groupStart_; at < measured_.size()) {
            row.cells = std::move(measured_[at]);
        } else {
            row.cells.reserve(n);
            for (std::size_t k = 0; k < n; ++k)
                row.cells.push_back(TrimTrailing(cells_.Cell(item, run_.columns[k].column)));
        }
        out.push_back(std::move(row));
        cells_.Summarise(item, summary_);
        ++row_;
        // Once measuring was stopped, the group's end is where it stopped.
        if (!stopped_ && stop && stop()) {
            stopped_ = true;
            groupEnd_ = row_;
        }
    }
    // Past the kept chunk its cells are freed.
    if (row_ - groupStart_ >= measured_.size())
        measured_.clear();
    // The group's end reached: its summary closes it and the next call starts the next group.
    if (row_ >= groupEnd_) {
        out.push_back({ReportCode::Summary, BuildSummaryText(summary_, run_.decimalSeparator), {}, -1});
        inGroup_ = false;
        measured_.clear();
    }
    return out;
}

}  // namespace kv

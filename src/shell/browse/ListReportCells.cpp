/*
 * Turns list rows into report cells and icons. ListReportCells draws any item list through
 * TranslateColumn and CellText, with forReport set. MediaReportCells reports a compare's new
 * entries, one Row per entry index, and caches each row's icon. AllReportColumns turns list
 * columns into report columns, keeping their order and alignment.
 */
#include "shell/browse/ListReportCells.h"

namespace kv {

ListReportCells::ListReportCells(ItemListKind list, CellContext context, std::function<int(const ItemHead&)> icon)
    : list_(list), context_(context), icon_(std::move(icon)) {
    // Only this object's copy of the context is marked as a report.
    context_.forReport = true;
}

std::string ListReportCells::Cell(const ItemHead& rec, int column) const {
    const std::uint8_t kind = TranslateColumn(list_, column, &rec);
    // Empty kinds give an empty string without calling CellText.
    return kind == ColumnKind::Empty ? std::string() : CellText(&rec, kind, context_);
}

int ListReportCells::Icon(const ItemHead& rec) const { return icon_ ? icon_(rec) : -1; }

MediaReportCells::MediaReportCells(const CompareResults& results, MediaCellFormats formats,
                                   std::function<int(const std::string& name)> fileIcon)
    : results_(results), formats_(std::move(formats)), fileIcon_(std::move(fileIcon)) {
    rows_.reserve(results.NewEntries.size());
    // One Row per new entry; Rows hands out the addresses of these Row objects.
    for (std::size_t i = 0; i < results.NewEntries.size(); ++i)
        rows_.emplace_back(i);
}

const TMediaFileEntry& MediaReportCells::entry(const ItemHead& rec) const {
    // rec must be one of this object's own Row objects, as handed out by Rows.
    return results_.NewEntries[static_cast<const Row&>(rec).index];
}

std::string MediaReportCells::Cell(const ItemHead& rec, int column) const {
    return MediaEntryCell(results_, entry(rec), column, formats_);
}

int MediaReportCells::Icon(const ItemHead& rec) const {
    // -1 means not looked up yet, and -2 stores that no icon was found, so the lookup runs once
    // per row; both come out as -1.
    const auto& row = static_cast<const Row&>(rec);
    // The window's own lookup, when it drew the row.
    if (row.icon == -1)
        row.icon = entry(rec).IconIndex != -1 ? entry(rec).IconIndex : fileIcon_ ? fileIcon_(entry(rec).Name) : -2;
    return row.icon >= 0 ? row.icon : -1;
}

void MediaReportCells::Summarise(const ItemHead& rec, ReportSummary& summary) const {
    // Every row counts as one file with its entry's size.
    summary.AddFile(entry(rec).Size);
}

std::vector<const ItemHead*> MediaReportCells::Rows() const {
    std::vector<const ItemHead*> rows;
    rows.reserve(rows_.size());
    for (const Row& row : rows_)
        rows.push_back(&row);
    return rows;
}

std::vector<ReportColumn> AllReportColumns(std::span<const ListColumn> columns) {
    std::vector<ReportColumn> out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Right and Centre carry over, and anything else becomes Left; the list index becomes the
        // report column's number.
        const report::Alignment align = columns[i].align == ColumnAlign::Right    ? report::Alignment::Right
                                        : columns[i].align == ColumnAlign::Centre ? report::Alignment::Centre
                                                                                  : report::Alignment::Left;
        out.push_back({std::string(columns[i].caption), static_cast<int>(i), align});
    }
    return out;
}

}  // namespace kv

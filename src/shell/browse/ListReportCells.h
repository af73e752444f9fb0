#pragma once
// A list's cells for a report: the list's own cell texts, descriptions whole,
// and the columns a report of it prints by default.
#include <functional>
#include <vector>

#include "search/compare/CompareView.h"
#include "search/reports/ReportCommands.h"
#include "shell/browse/ItemCells.h"
#include "shell/browse/ItemColumns.h"

namespace kv {

class ListReportCells : public ReportCells {
public:
    // icon: the picture of a row in the shared image lists; none: no icons.
    ListReportCells(ItemListKind list, CellContext context, std::function<int(const ItemHead&)> icon = {});
    std::string Cell(const ItemHead& rec, int column) const override;
    int Icon(const ItemHead& rec) const override;

private:
    ItemListKind list_;
    CellContext context_;
    std::function<int(const ItemHead&)> icon_;
};

// The compare window's "New files" (found only on the medium, without a
// catalog record) as report rows: the cells, size and date texts and icons
// the window shows them with; the icon of a file is looked up once.
class MediaReportCells : public ReportCells {
public:
    MediaReportCells(const CompareResults& results, MediaCellFormats formats,
                     std::function<int(const std::string& name)> fileIcon = {});
    std::string Cell(const ItemHead& rec, int column) const override;
    int Icon(const ItemHead& rec) const override;
    void Summarise(const ItemHead& rec, ReportSummary& summary) const override;
    // The rows in the window's order.
    std::vector<const ItemHead*> Rows() const;

private:
    // A row without a record: no kind, headings or sizes of a record.
    struct Row : ItemHead {
        explicit Row(std::size_t at) : ItemHead(0), index(at) {}
        std::size_t index;
        // Looked up when first reported (-2: none found).
        mutable int icon = -1;
    };
    const TMediaFileEntry& entry(const ItemHead& rec) const;

    const CompareResults& results_;
    MediaCellFormats formats_;
    std::function<int(const std::string&)> fileIcon_;
    std::vector<Row> rows_;
};

// Every column of the list in its own order.
std::vector<ReportColumn> AllReportColumns(std::span<const ListColumn> columns);

}  // namespace kv

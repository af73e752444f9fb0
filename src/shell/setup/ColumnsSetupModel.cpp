/*
 * Builds and edits the rows that Columns Setup shows for one list. Captions come from the list's
 * column tables, fill lays them out by a kept record, move and setVisible edit the rows, and
 * record writes the rows back over the record fill started from. fill must run first, since it
 * sets the base record and the list and clears the changed flag. Each successful edit then sets
 * that flag.
 */
#include "shell/setup/ColumnsSetupModel.h"

#include <utility>

#include "search/results/ResultColumns.h"
#include "shell/browse/ItemColumns.h"

namespace kv {

// Captions keep the column tables' own order, so entry i is the caption of column i, which is how
// fill indexes it. An unknown list number gives an empty vector.
std::vector<std::string> ColumnsListCaptions(int list) {
    std::vector<std::string> captions;
    const auto add = [&captions](const auto& columns) {
        for (const auto& c : columns) captions.emplace_back(c.caption);
    };
    switch (list) {
    case ColumnsList::MainDisks: add(DiskListColumns()); break;
    case ColumnsList::MainFiles: add(FileListColumns()); break;
    case ColumnsList::SearchResults: add(kFoundListColumns); break;
    case ColumnsList::UserList: add(kUserListColumns); break;
    case ColumnsList::CompareResults: add(kCompareListColumns); break;
    default: break;
    }
    return captions;
}

void ColumnsSetupModel::fill(int list, const ColumnsRecord& record, std::span<const std::string> captions) {
    list_ = list;
    base_ = record;
    rows_.clear();
    // Rows follow the placement's order. A column counts as visible only when its placed width is
    // nonzero. captions is indexed by column number, so it must hold an entry for every column the
    // placement names.
    const ColumnPlacement place = PlaceColumns(list, record, captions.size());
    for (std::size_t i = 0; i < place.order.size(); ++i) {
        const auto column = static_cast<std::size_t>(place.order[i]);
        rows_.push_back({place.order[i], captions[column], place.widths[column] != 0});
    }
    changed_ = false;
}

// Swaps a row with the row delta away and returns the row's new index. It returns -1 and leaves
// the rows unchanged when either index is out of range. E.g. with rows 0..4, move(4, 1) gives -1,
// and move(1, -1) swaps rows 1 and 0 and returns 0.
int ColumnsSetupModel::move(int selected, int delta) {
    const int to = selected + delta;
    if (selected < 0 || to < 0 || static_cast<std::size_t>(selected) >= rows_.size() ||
        static_cast<std::size_t>(to) >= rows_.size())
        return -1;
    std::swap(rows_[static_cast<std::size_t>(selected)], rows_[static_cast<std::size_t>(to)]);
    changed_ = true;
    return to;
}

void ColumnsSetupModel::setVisible(int row, bool visible) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return;
    rows_[static_cast<std::size_t>(row)].visible = visible;
    changed_ = true;
}

// Fields the rows don't carry come from the base record. Only the first rows_.size() entries of
// order and visible are overwritten, so both must hold at least that many.
ColumnsRecord ColumnsSetupModel::record() const {
    ColumnsRecord r = base_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        r.order[i] = rows_[i].column;
        r.visible[i] = rows_[i].visible ? 1 : 0;
    }
    return r;
}

}  // namespace kv

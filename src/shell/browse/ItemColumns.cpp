/*
 * Gives the captions and alignment of the main, search and user lists, and turns a list's visible
 * column number into the cell kind that CellText draws. The search and user lists take their
 * captions from the search windows' own column tables, and their kind tables differ for disk rows
 * and other rows. The compare list has one table, and the main and disk-select lists use column
 * numbers as kinds.
 */
#include "shell/browse/ItemColumns.h"

#include <array>

#include "search/results/ResultColumns.h"
#include "shell/browse/ItemCells.h"

namespace kv {

namespace {

using A = ColumnAlign;
// Marks a column that has no cell for that record.
constexpr std::uint8_t X = ColumnKind::Empty;

constexpr ListColumn kDiskColumns[] = {
    {"Disk Name", A::Left},      {"Media Type", A::Left},     {"Volume Name", A::Left},
    {"Capacity", A::Right},      {"Free Space", A::Right},    {"Last Updated", A::Right},
    {"Description", A::Left},
};

constexpr ListColumn kFileColumns[] = {
    {"Filename", A::Left}, {"Ext", A::Left},    {"Size", A::Right},        {"Date", A::Right},
    {"Time", A::Right},    {"Attr", A::Centre}, {"Description", A::Left},  {"Category", A::Left},
};

// The result lists' columns as the search windows make them.
template <std::size_t N>
constexpr std::array<ListColumn, N> listColumnsOf(const ResultColumn (&columns)[N]) {
    // Built at compile time from the search windows' tables, so both show the same captions.
    std::array<ListColumn, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = {columns[i].caption, columns[i].rightAligned ? A::Right : A::Left};
    return out;
}

constexpr auto kSearchColumns = listColumnsOf(kFoundListColumns);
constexpr auto kUserColumns = listColumnsOf(kUserListColumns);

// Example: column 5 of the search list is kind 10 for a file, while a disk row's column 1 is X and
// stays empty.
constexpr std::array<std::uint8_t, 10> kSearchItemKinds = {0, 1, 2, 3, 4, 10, 11, 12, 7, 6};
constexpr std::array<std::uint8_t, 10> kSearchDiskKinds = {0, X, 3, 5, X, X, 1, 10, 7, 13};
constexpr std::array<std::uint8_t, 9> kUserItemKinds = {0, 1, 2, 3, 10, 11, 12, 7, 6};
constexpr std::array<std::uint8_t, 9> kUserDiskKinds = {0, X, 3, 5, 10, 1, X, 7, 13};
// The compare window lists files and archives only.
constexpr std::array<std::uint8_t, 7> kCompareKinds = {0, 1, 2, 3, 10, 12, 6};

template <std::size_t N>
std::uint8_t lookUp(const std::array<std::uint8_t, N>& table, int column) {
    // A negative column or one past the table gives X.
    return column >= 0 && static_cast<std::size_t>(column) < N ? table[static_cast<std::size_t>(column)] : X;
}

}  // namespace

std::span<const ListColumn> DiskListColumns() { return kDiskColumns; }
std::span<const ListColumn> FileListColumns() { return kFileColumns; }
std::span<const ListColumn> SearchListColumns() { return kSearchColumns; }
std::span<const ListColumn> UserListColumns() { return kUserColumns; }

std::uint8_t TranslateColumn(ItemListKind list, int column, const ItemHead* rec) {
    const bool disk = rec && rec->kind() == ItemFlags::Disk;
    switch (list) {
    // A null record counts as a non-disk row.
    case ItemListKind::UserList: return lookUp(disk ? kUserDiskKinds : kUserItemKinds, column);
    case ItemListKind::SearchResults: return lookUp(disk ? kSearchDiskKinds : kSearchItemKinds, column);
    case ItemListKind::CompareResults: return lookUp(kCompareKinds, column);
    case ItemListKind::Main:
    case ItemListKind::DiskSelect: break;
    }
    // Main and disk-select columns 0..13 pass through unchanged.
    return column >= 0 && column <= 13 ? static_cast<std::uint8_t>(column) : X;
}

}  // namespace kv

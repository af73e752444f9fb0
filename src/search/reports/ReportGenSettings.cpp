/*
 * Stores the generator's window choices and per-source column orders in a SectionStore section and
 * reads them back. Encode and decode turn the choices into a 32-bit mask that Load and Save write
 * as four little-endian bytes. Load starts from the struct's defaults and replaces only the values
 * whose stored size or kind fits, so a missing or malformed value keeps its default.
 */
#include "search/reports/ReportGenSettings.h"

#include <algorithm>

#include "system/settings/SectionStore.h"

namespace kv {

namespace {

// Traced through DecodeMainSettings: print on, delimiter replacement on, separator field 1
// (space), sorting off, catalog and disk headings on, folder headings off.
constexpr std::uint32_t kMissingMainSettings = 7;

namespace Bit {
constexpr std::uint32_t Print = 1u << 0;
constexpr std::uint32_t ReplaceDelimiter = 1u << 1;
constexpr int SeparatorShift = 2;
constexpr std::uint32_t SortItems = 1u << 5;
constexpr std::uint32_t NoCatalogHeader = 1u << 6;
constexpr std::uint32_t NoDiskHeader = 1u << 7;
constexpr std::uint32_t FolderHeader = 1u << 8;
}  // namespace Bit

}  // namespace

ReportColumnTable DefaultReportColumns() {
    ReportColumnTable table{};
    for (ReportColumnRow& row : table)
        for (std::size_t k = 0; k < kReportColumnSlots; ++k)
            row[k] = static_cast<std::int8_t>(k + 1);
    return table;
}

ReportColumnRow NormalizeColumnRow(const ReportColumnRow& row, std::size_t columns) {
    const std::size_t n = std::min(columns, kReportColumnSlots);
    std::vector<bool> seen(n + 1, false);
    ReportColumnRow out{};
    std::size_t at = 0;
    for (std::int8_t entry : row) {
        // The sign only marks unticked, so a repeat is detected by column number whatever its
        // sign.
        const int column = entry < 0 ? -entry : entry;
        if (column < 1 || static_cast<std::size_t>(column) > n || seen[static_cast<std::size_t>(column)])
            continue;
        seen[static_cast<std::size_t>(column)] = true;
        // A kept entry keeps its sign, so an unticked column stays unticked.
        out[at++] = entry;
    }
    // Example, n = 3 and row {2, -1, 2, 0, ...}: 2 and -1 kept, the repeat and 0 dropped, 3
    // appended ticked, then slots 4..15 filled as 4..15.
    for (std::size_t column = 1; column <= n; ++column)
        if (!seen[column])
            out[at++] = static_cast<std::int8_t>(column);
    for (; at < kReportColumnSlots; ++at)
        out[at] = static_cast<std::int8_t>(at + 1);
    return out;
}

std::uint32_t EncodeMainSettings(const ReportGenSettings& s) {
    std::uint32_t bits = 0;
    if (s.print)
        bits |= Bit::Print;
    if (s.replaceDelimiter)
        bits |= Bit::ReplaceDelimiter;
    // Exactly one separator bit, also before the first choice.
    bits |= 1u << (std::clamp(s.separator, 0, 2) + Bit::SeparatorShift);
    if (s.sortItems)
        bits |= Bit::SortItems;
    // Catalog and disk headings are stored inverted, so an all-zero mask means both on; folder
    // headings are not inverted.
    if (!s.catalogHeader)
        bits |= Bit::NoCatalogHeader;
    if (!s.diskHeader)
        bits |= Bit::NoDiskHeader;
    if (s.folderHeader)
        bits |= Bit::FolderHeader;
    return bits;
}

void DecodeMainSettings(std::uint32_t bits, ReportGenSettings& s) {
    s.print = (bits & Bit::Print) != 0;
    s.replaceDelimiter = (bits & Bit::ReplaceDelimiter) != 0;
    const std::uint32_t separator = (bits >> Bit::SeparatorShift) & 7;
    // Only a lone bit counts: field 2 is TAB, 4 is comma, and 1 or any mix (such as 3) falls back
    // to space.
    s.separator = separator == 2 ? 1 : separator == 4 ? 2 : 0;
    s.sortItems = (bits & Bit::SortItems) != 0;
    s.catalogHeader = (bits & Bit::NoCatalogHeader) == 0;
    s.diskHeader = (bits & Bit::NoDiskHeader) == 0;
    s.folderHeader = (bits & Bit::FolderHeader) != 0;
}

ReportGenSettings LoadReportGenSettings(const SectionStore& store) {
    ReportGenSettings s;
    if (!store.SectionExists(kReportGenSection))
        return s;
    const auto columns = store.ReadBinary(kReportGenSection, "Columns");
    // The table is read only when it is exactly 6 × 15 bytes; any other size keeps the defaults.
    if (columns && columns->size() == kReportSources * kReportColumnSlots)
        for (std::size_t i = 0; i < columns->size(); ++i)
            s.columns[i / kReportColumnSlots][i % kReportColumnSlots] = static_cast<std::int8_t>((*columns)[i]);
    std::uint32_t bits = kMissingMainSettings;
    if (const auto main = store.ReadBinary(kReportGenSection, "MainSettings"); main && main->size() == 4)
        bits = static_cast<std::uint32_t>((*main)[0]) | static_cast<std::uint32_t>((*main)[1]) << 8 |
               static_cast<std::uint32_t>((*main)[2]) << 16 | static_cast<std::uint32_t>((*main)[3]) << 24;
    DecodeMainSettings(bits, s);
    // A value that is not text reads as "_"; a missing one leaves the default.
    const StoredKind kind = store.KindOf(kReportGenSection, "ReplaceDelimiter");
    if (kind != StoredKind::Missing) {
        std::string text = kind == StoredKind::Text ? store.ReadString(kReportGenSection, "ReplaceDelimiter", "_")
                                                    : std::string(1, '_');
        if (text.size() > kMaxReplacement)
            text.resize(kMaxReplacement);
        s.replacement = std::move(text);
    }
    return s;
}

void SaveReportGenSettings(SectionStore& store, const ReportGenSettings& s) {
    std::vector<std::uint8_t> columns;
    for (const ReportColumnRow& row : s.columns)
        for (std::int8_t entry : row)
            columns.push_back(static_cast<std::uint8_t>(entry));
    store.WriteBinary(kReportGenSection, "Columns", columns);
    const std::uint32_t bits = EncodeMainSettings(s);
    const std::uint8_t main[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                  static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    store.WriteBinary(kReportGenSection, "MainSettings", main);
    store.WriteString(kReportGenSection, "ReplaceDelimiter",
                      std::string_view(s.replacement).substr(0, kMaxReplacement));
}

}  // namespace kv

/*
 * Helpers that work out the figures and texts for the properties pages. They choose the pages to
 * show, format sizes, compression ratios and CRCs, and name file and archive types. They also
 * classify disks and add up per-class catalog statistics, work out space lost in the file system,
 * split the pie, and list categories and map a choice back to a category byte. Each function works
 * on its arguments alone, except LostInFileSystem, which loads a disk's root files and top-level
 * folders.
 */
#include "scan/properties/PropertiesFacts.h"

#include <cmath>
#include <cstdio>

#include "base/text/SizeFormat.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/DiskSpace.h"
#include "scan/ArchiveTypes.h"
#include "system/drives/MediaTypes.h"

namespace kv {

// A catalog record shows only the catalog page, and any other record shows the disk page. The
// folder and file pages are added for a folder record or a given file. first is the lowest-indexed
// page shown.
PropertyPages ChoosePropertyPages(const ItemRecord* nodeRecord, const TFileRec* file) {
    PropertyPages pages;
    const bool catalog = RecordAs<TCatalogRec>(nodeRecord) != nullptr;
    pages.shown[static_cast<std::size_t>(PropertyPage::File)] = file != nullptr;
    pages.shown[static_cast<std::size_t>(PropertyPage::Folder)] = RecordAs<TFolderRec>(nodeRecord) != nullptr;
    pages.shown[static_cast<std::size_t>(PropertyPage::Disk)] = !catalog;
    pages.shown[static_cast<std::size_t>(PropertyPage::Catalog)] = catalog;
    for (std::size_t i = 0; i < pages.shown.size(); ++i)
        if (pages.shown[i]) {
            pages.first = static_cast<PropertyPage>(i);
            break;
        }
    return pages;
}

std::string SizeWithBytes(std::int64_t bytes, std::string_view decimalSeparator) {
    return FormatSize(bytes, decimalSeparator) + "  (" + std::to_string(bytes) + " Bytes)";
}

// A packed size of 0 is unknown, and a size of 0 shows no ratio. For example, 300 packed of 1000
// gives 100 - 30 = 70 %, and 1200 of 1000 gives -20 %.
std::string PackedSizeText(std::uint32_t packed, std::uint32_t size, std::string_view decimalSeparator) {
    if (packed == 0)
        return "(unknown)";
    std::string text = FormatSize(packed, decimalSeparator);
    if (size == 0)
        return text;
    const long ratio = 100 - std::lround(static_cast<double>(packed) * 100.0 / static_cast<double>(size));
    return text + "  (ratio: " + std::to_string(ratio) + " %)";
}

std::string CrcText(std::uint32_t crc) {
    char text[12];
    // Eight uppercase hex digits, zero-padded: 0x1A2B gives "00001A2B".
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

namespace {

// "readme.txt" gives "TXT". No dot, or a trailing dot, gives "".
std::string extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return "";
    std::string ext(name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

}  // namespace

// The shell's type name wins when given.
std::string FileTypeText(std::string_view fileName, const std::string& shellTypeName) {
    if (!shellTypeName.empty())
        return shellTypeName;
    const std::string ext = extensionOf(fileName);
    return ext.empty() ? "unknown file type" : ext + " file";
}

std::string ArchiveFolderType(std::string_view archiveName) {
    const int type = GetArchiveType(archiveName);
    if (type == ArchiveTypeCode::Exe)
        return "Self-extracted compressed file";
    const ArchiveTypeRow* row = ArchiveTypeInfo(type);
    // The type table's extension is used when the type is known, otherwise the name's own
    // extension.
    return "Compressed file (" + (row ? std::string(row->extension) : extensionOf(archiveName)) + ")";
}

DiskClass ClassifyDisk(const TDiskRec& disk) {
    // A virtual disk is classed as virtual before its media type is looked at.
    if (disk.isVirtual())
        return DiskClass::Virtual;
    switch (disk.volume.mediaType) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 9: return DiskClass::Floppy;
    case MediaType::HardDisk: return DiskClass::HardDisk;
    case MediaType::CdRom: return DiskClass::CdRom;
    case MediaType::Removable: return DiskClass::Removable;
    default: return DiskClass::Other;
    }
}

// Only disk children are counted. Per-class counts and capacities are indexed by DiskClass.
CatalogStatistics CollectCatalogStatistics(const Node& catalog) {
    CatalogStatistics stats;
    for (const auto& child : catalog.children()) {
        const TDiskRec* disk = RecordAs<TDiskRec>(child->record());
        if (!disk)
            continue;
        const auto c = static_cast<std::size_t>(ClassifyDisk(*disk));
        const FixedSize total = GetDiskSpace(*disk, DiskSpaceKind::Total);
        ++stats.count[c];
        stats.capacity[c] += total;
        ++stats.disks;
        stats.total += total;
        stats.used += GetDiskSpace(*disk, DiskSpaceKind::Used);
        // Archive members count as files. The sum is widened to 64 bits first.
        stats.files += std::uint64_t{disk->volume.fileCount} + disk->volume.archiveMemberCount;
        stats.folders += disk->volume.folderCount;
    }
    return stats;
}

std::string DiskClassText(const CatalogStatistics& stats, DiskClass c, std::string_view decimalSeparator) {
    const auto i = static_cast<std::size_t>(c);
    return std::to_string(stats.count[i]) + " (total " + FormatSize(stats.capacity[i], decimalSeparator) + ")";
}

// Lost space is used space minus the root files' sizes and the top-level folders' totals. For
// example, 10 MB used, 2 MB of root files and 7 MB of folders leave 1 MB. A non-disk record gives
// zero, a negative result is clamped to zero, and a load failure gives nothing.
std::optional<FixedSize> LostInFileSystem(Node& diskNode) {
    const TDiskRec* disk = RecordAs<TDiskRec>(diskNode.record());
    if (!disk)
        return FixedSize{};
    try {
        LoadSubfolders(&diskNode);
        LoadFileList(&diskNode);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    FixedSize lost = GetDiskSpace(*disk, DiskSpaceKind::Used);
    for (const TFileRec& file : disk->files)
        lost -= FixedSize::fromBytes(file.stored.size);
    for (const auto& child : diskNode.children())
        if (const TFolderRec* folder = RecordAs<TFolderRec>(child->record()))
            lost -= folder->stored.totalSize;
    return lost.raw < 0 ? FixedSize{} : lost;
}

PieSplit SplitPie(FixedSize total, FixedSize used) {
    PieSplit split;
    // A zero or negative total, or negative used space, leaves the default split.
    if (total.raw > 0 && used.raw >= 0) {
        const long percent = std::lround(used.toDouble() / total.toDouble() * 100.0);
        // The percentage is rounded and capped at 100: 999 of 1000 rounds to 100, so no free slice
        // is shown.
        split.usedPercent = static_cast<int>(std::min(100L, percent));
    }
    split.showFree = split.usedPercent < 100;
    return split;
}

// Without categories, the list holds one disabled placeholder. Otherwise "(none)" is item 0 with
// code 0, and each category follows at its position plus one. A non-zero stored code selects the
// first matching entry, or -1 if none matches.
CategoryChoices ListCategoryChoices(const TCatalogRec* catalog, std::uint8_t categoryByte) {
    CategoryChoices choices;
    choices.stored = categoryByte;
    if (!catalog || catalog->categories.empty()) {
        choices.names = {"(no categories defined)"};
        choices.codes = {0};
        return choices;
    }
    choices.enabled = true;
    choices.names = {"(none)"};
    choices.codes = {0};
    const std::uint8_t code = CategoryByte::Code(categoryByte);
    if (code != 0) choices.selected = -1;
    for (const CategoryEntry& entry : catalog->categories) {
        if (entry.code == code && code != 0 && choices.selected < 0)
            choices.selected = static_cast<int>(choices.names.size());
        choices.names.push_back(entry.name);
        choices.codes.push_back(entry.code);
    }
    return choices;
}

std::uint8_t CategoryChoices::result(int chosen, std::uint8_t flagBits) const {
    // The stored code is kept unless the choice is enabled, differs from the selection and is in
    // range. The caller's flag bits are then combined with the code.
    const bool changed = enabled && chosen != selected && chosen >= 0 && static_cast<std::size_t>(chosen) < codes.size();
    const std::uint8_t code = changed ? codes[static_cast<std::size_t>(chosen)] : CategoryByte::Code(stored);
    return CategoryByte::WithCode(flagBits, code);
}

}  // namespace kv

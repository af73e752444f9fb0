/*
 * Saves a custom tree's visible nodes as text lines and applies such text back to a tree. Each
 * line reads "level,state," followed by the node's text; disk lines (level 1) also carry serial
 * number, cluster size and cluster count. ReadLayoutLine parses one line, and ApplyLayoutText
 * first collapses the tree and then walks the lines keeping a current node. It finds disks by
 * volume data and child nodes by case-insensitive name, expanding nodes as it goes. Subtrees that
 * cannot be placed are skipped and flagged in notFound.
 */
#include "search/reports/CustomLayout.h"

#include <cstdint>
#include <vector>

#include "base/text/TextLines.h"
#include "system/SystemCaseMap.h"
#include "catalog/model/Node.h"

namespace kv {

namespace {

// An optional "-" and 1 to 19 digits, as a 64-bit number; beyond its range
// the number does not parse.
std::optional<std::int64_t> Number(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // At most 19 digits, so the uint64 sum cannot wrap before the range test.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    // Summed as the magnitude, which may be one more than the largest positive.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n > limit)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - n) : static_cast<std::int64_t>(n);
}

// The text up to the next comma, consumed with the comma.
std::optional<std::string_view> Field(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}

std::optional<std::uint32_t> Pattern(std::string_view& rest) {
    const auto field = Field(rest);
    const auto n = field ? Number(*field) : std::nullopt;
    if (!n)
        return std::nullopt;
    // Keeps the low 32 bits, so a saved negative such as "-1" reads back as 0xFFFFFFFF; this
    // matches SaveLayoutText writing these fields as int32.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*n));
}

bool SameText(std::string_view a, std::string_view b) { return compareNoCase(a, b, systemCaseMap()) == 0; }

std::string OneLine(std::string_view text) {
    std::string out(text);
    // Line breaks in a name become spaces, so each node stays on one line of the saved text.
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string FileNameOnly(std::string_view path) {
    // Drive colons count as separators as well as both kinds of slash.
    const std::size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A state read from a file: -1 and anything unknown read as "excluded".
int StateFromLine(int state) { return state == kFilesIncluded ? kFilesIncluded : kFilesExcluded; }

void ApplyState(CustomTreeNode& node, int state) {
    // Nodes without a check box keep kNoBox, whatever the line says.
    if (node.StateIndex != kNoBox)
        node.StateIndex = StateFromLine(state);
}

CustomTreeNode* FindLayoutDisk(CustomTree& tree, const LayoutLine& line) {
    CustomTreeNode* candidate = nullptr;
    for (const auto& catalog : tree.roots()) {
        for (const auto& disk : catalog->children) {
            const auto* rec = RecordAs<TDiskRec>(disk->source->record());
            // A disk must match serial number, cluster size (sectors per cluster times bytes per
            // sector) and total clusters.
            if (!rec || rec->volume.serialNumber != line.serial ||
                rec->volume.sectorsPerCluster * rec->volume.bytesPerSector != line.bytesPerCluster ||
                rec->volume.totalClusters != line.totalClusters)
                continue;
            if (SameText(disk->source->text(), line.name))
                return disk.get();
            // A volume match with a different name is kept as a fallback, and the last such disk
            // wins.
            candidate = disk.get();
        }
    }
    return candidate;
}

CustomTreeNode* FindChild(CustomTree& tree, CustomTreeNode& parent, std::string_view name) {
    // The parent is expanded first so that its children exist to be searched.
    tree.Expand(parent);
    for (auto& child : parent.children)
        if (SameText(child->source->text(), name))
            return child.get();
    return nullptr;
}

}  // namespace

std::optional<LayoutLine> ReadLayoutLine(std::string_view rest) {
    // Lines longer than kMaxLayoutLine are rejected outright.
    if (rest.size() > kMaxLayoutLine)
        return std::nullopt;
    LayoutLine line;
    const auto levelField = Field(rest);
    const auto level = levelField ? Number(*levelField) : std::nullopt;
    const auto stateField = level ? Field(rest) : std::nullopt;
    const auto state = stateField ? Number(*stateField) : std::nullopt;
    // The state is parsed only after a valid level, so a null state also covers a bad level.
    // Levels must lie in 0..kAllLevels and states in -1000..1000.
    if (!state || *level < 0 || *level > kAllLevels || *state < -1000 || *state > 1000)
        return std::nullopt;
    line.level = static_cast<int>(*level);
    line.state = static_cast<int>(*state);
    // A disk line needs its three number fields after the state; for example,
    // "1,0,-12345,4096,1000,Disk A".
    if (line.level == 1) {
        const auto serial = Pattern(rest);
        const auto cluster = serial ? Pattern(rest) : std::nullopt;
        const auto clusters = cluster ? Pattern(rest) : std::nullopt;
        if (!clusters)
            return std::nullopt;
        line.serial = *serial;
        line.bytesPerCluster = *cluster;
        line.totalClusters = *clusters;
    }
    // The name is the whole remainder, commas included; level 0 lines keep no name, since their
    // catalog text and file name are not used when reading.
    if (line.level >= 1)
        line.name = std::string(rest);
    return line;
}

std::string SaveLayoutText(const CustomTree& tree) {
    std::string out;
    for (const CustomTreeNode* node : tree.VisibleNodes()) {
        const int level = node->level();
        // The state is written as the raw StateIndex, including values that StateFromLine reads
        // back as excluded.
        out += std::to_string(level) + ',' + std::to_string(node->StateIndex) + ',';
        const ItemRecord* rec = node->source->record();
        if (level == 0) {
            const auto* catalog = RecordAs<TCatalogRec>(rec);
            out += OneLine(node->source->text()) + ',' + OneLine(FileNameOnly(catalog ? catalog->fileName : ""));
        } else if (const auto* disk = RecordAs<TDiskRec>(rec); disk && level == 1) {
            const VolumeData& v = disk->volume;
            // The three volume numbers are written as signed 32-bit values, which Pattern turns
            // back into the same unsigned bits.
            out += std::to_string(static_cast<std::int32_t>(v.serialNumber)) + ',' +
                   std::to_string(static_cast<std::int32_t>(v.sectorsPerCluster * v.bytesPerSector)) + ',' +
                   std::to_string(static_cast<std::int32_t>(v.totalClusters)) + ',' + OneLine(node->source->text());
        } else {
            out += OneLine(node->source->text());
        }
        out += "\r\n";
    }
    return out;
}

LayoutLoadResult ApplyLayoutText(CustomTree& tree, std::string_view text) {
    // Every catalog is collapsed and then reopened one level, so only its disks show until lines
    // expand deeper nodes.
    for (const auto& catalog : tree.roots()) {
        tree.CollapseAll(*catalog);
        tree.Expand(*catalog);
    }
    LayoutLoadResult result;
    // CR LF, LF or CR line ends.
    const std::vector<std::string_view> raw = SplitLines(text);
    std::vector<LayoutLine> lines;
    for (std::string_view l : raw) {
        if (l.empty())
            continue;
        auto parsed = ReadLayoutLine(l);
        // Reading stops at the first line that fails to parse, and only the lines before it are
        // applied; empty lines are just passed over.
        if (!parsed)
            break;
        lines.push_back(std::move(*parsed));
    }
    result.linesRead = lines.size();

    CustomTreeNode* current = nullptr;
    int currentLevel = 0;
    std::size_t i = 0;
    // Skips the lines below the one at `at` (deeper than `level`).
    auto skipBelow = [&](int level) {
        ++i;
        while (i < lines.size() && lines[i].level > level)
            ++i;
    };
    while (i < lines.size()) {
        const LayoutLine& line = lines[i];
        // Catalog lines are not matched to catalogs; disks are searched across all roots.
        if (line.level == 0) {
            ++i;
            continue;
        }
        if (line.level == 1) {
            current = FindLayoutDisk(tree, line);
            currentLevel = 1;
            if (current) {
                ApplyState(*current, line.state);
                ++i;
            } else {
                result.notFound = true;
                // An unknown disk skips every deeper line after it, up to the next line at level 1
                // or 0.
                skipBelow(1);
            }
            continue;
        }
        // A folder with no disk above it, or more than one level deeper.
        if (!current || line.level > currentLevel + 1) {
            result.notFound = true;
            skipBelow(line.level);
            continue;
        }
        // Climbs back toward the disk until the line becomes a child of current. For example, with
        // current at level 3 and a line at level 2, current goes up twice to the disk at level 1.
        while (line.level <= currentLevel && current->parent && currentLevel > 1) {
            current = current->parent;
            --currentLevel;
        }
        if (line.level != currentLevel + 1) {
            result.notFound = true;
            skipBelow(line.level);
            continue;
        }
        // FindChild expands current, so loading a layout leaves every placed node's parent
        // expanded.
        CustomTreeNode* found = FindChild(tree, *current, line.name);
        if (!found) {
            result.notFound = true;
            skipBelow(line.level);
            continue;
        }
        ApplyState(*found, line.state);
        current = found;
        currentLevel = line.level;
        ++i;
    }
    return result;
}

}  // namespace kv

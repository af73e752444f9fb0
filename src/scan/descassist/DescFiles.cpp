/*
 * Finds description files below a catalog node by wildcard patterns, works out where a found file
 * lives, and turns its bytes into text for display. SearchDescFiles uppercases the non-empty
 * patterns and hands them to the recursive searchNode walk. The walk records each file under its
 * first matching pattern, with a path prefix built from the folder names it passed. The results
 * are then stable-sorted by pattern index, so earlier patterns come first and walk order is kept
 * within each pattern. LocateDescFile and DescFileText work on a single entry from that list.
 */
#include "scan/descassist/DescFiles.h"

#include <algorithm>

#include "base/text/AnsiCase.h"
#include "base/text/OemBox.h"
#include "base/text/Wildcard.h"
#include "catalog/media/RealPath.h"
#include "catalog/model/ItemPath.h"
#include "scan/ArchiveTypes.h"
#include "system/SystemCaseMap.h"

namespace kv {

namespace {

// Collects this node's matching files into found, then recurses into its children while the level
// limit allows.
void searchNode(Node& node, const DescFileSearch& search, const std::vector<std::string>& masks, int level,
                const std::string& prefix, std::vector<DescFileEntry>& found) {
    // The optional hook runs before the record is read.
    if (search.loadNode)
        search.loadNode(node);
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    // A node without a file-owning record adds nothing, and nothing below it is searched.
    if (!owner)
        return;
    // A member is usable only when its archive can be read back out.
    const bool inArchive = HasFlag(owner->flags, ItemFlags::Archive) && RecordAs<TFolderRec>(owner);
    // Files of an archive whose type is not supported are skipped, but its children are still
    // walked.
    const bool usable = !inArchive || IsSupportedArchive(node.text());
    if (usable) {
        for (TFileRec& file : owner->files) {
            // A member in a stored folder is matched by its own name.
            const std::string_view name = inArchive ? LastPathPart(file.name()) : std::string_view(file.name());
            // Masks are tried in order and the loop stops at the first match, so a file appears at
            // most once and p is that mask's index.
            for (std::size_t p = 0; p < masks.size(); ++p) {
                if (!MatchWildcard(name, masks[p], systemCaseMap()))
                    continue;
                // At the start node the prefix is empty, so its files keep their bare names.
                found.push_back({prefix + std::string(file.name()), &file, p});
                break;
            }
        }
    }
    // The level counts steps below the start node. With maxLevels 1, the start node (level 0) and
    // its children (level 1) are searched, but not its grandchildren.
    if (!search.subfolders || level >= search.maxLevels)
        return;
    for (const auto& child : node.children()) {
        // A first-level child "Docs" gets ".\Docs\" and its child "A" gets ".\Docs\A\".
        const std::string childPrefix = (prefix.empty() ? std::string(".\\") : prefix) + child->text() + "\\";
        searchNode(*child, search, masks, level + 1, childPrefix, found);
    }
}

}  // namespace

std::vector<DescFileEntry> SearchDescFiles(Node& start, const DescFileSearch& search) {
    std::vector<std::string> masks;
    // Empty patterns are dropped, so an entry's pattern index counts only the non-empty patterns.
    for (const std::string& pattern : search.patterns)
        if (!pattern.empty()) masks.push_back(upperCase(pattern, systemCaseMap()));
    std::vector<DescFileEntry> found;
    searchNode(start, search, masks, 0, "", found);
    std::stable_sort(found.begin(), found.end(),
                     [](const DescFileEntry& a, const DescFileEntry& b) { return a.pattern < b.pattern; });
    return found;
}

// Gives the file's name and either the outermost archive holding it or the path of its owning
// folder.
DescFileLocation LocateDescFile(const TFileRec& file) {
    DescFileLocation where;
    where.name = std::string(file.name());
    Node* owner = file.node;
    // A member's owner is its archive (or a folder inside it): the archive is
    // the nearest folder with the flag whose parent is not one.
    Node* archive = nullptr;
    // The climb stops at the first node that is not an archive folder, so archive ends as the last
    // flagged node reached, which is the outermost one.
    for (Node* n = owner; n; n = n->parent()) {
        const auto* folder = RecordAs<TFolderRec>(n->record());
        if (!folder || !HasFlag(folder->flags, ItemFlags::Archive))
            break;
        archive = n;
    }
    if (archive) {
        where.inArchive = true;
        where.archivePath = GetItemPath(archive->record(), true, true);
        where.folderPath = GetItemPath(archive->record(), false, true);
    } else {
        where.folderPath = owner ? GetItemPath(owner->record(), true, true) : std::string("\\");
    }
    // The root path becomes empty.
    if (where.folderPath == "\\")
        where.folderPath.clear();
    return where;
}

// Cuts the bytes to kDescFileShowLimit, replaces NUL bytes, optionally runs the OEM box
// conversion, and appends a notice when the input was cut.
std::string DescFileText(std::string_view bytes, bool convert) {
    const bool tooLong = bytes.size() > kDescFileShowLimit;
    std::string text(bytes.substr(0, kDescFileShowLimit));
    // This leaves no embedded NUL in the text.
    std::replace(text.begin(), text.end(), '\0', '\xFF');
    if (convert)
        OemBoxToAscii(text);
    // The notice follows a blank line, after the shortened text.
    if (tooLong)
        text += std::string("\r\n\r\n") + kDescTooLong;
    return text;
}

}  // namespace kv

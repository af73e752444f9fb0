/*
 * Writes descriptions from the catalog back to the scanned medium as Descript.ion, Files.bbs or
 * File_id.diz files. exportNode walks folder and disk nodes, skips archive folders and names that
 * could lead out of the medium, loads children and writes each folder's file. For Descript.ion and
 * Files.bbs the existing file is read first and split by ExistingDescriptions into entries, other
 * lines and a tail, so the rewritten file keeps what the catalog does not replace. replaceFile
 * writes through a temporary file and a move, and each folder's outcome is recorded for
 * LeftFoldersText to report.
 */
#include "scan/DescExport.h"

#include <algorithm>

#include "base/ByteSource.h"
#include "base/Errors.h"
#include "base/text/AnsiCase.h"
#include "base/text/TextLines.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "scan/DescriptIonFile.h"
#include "scan/FileIdDiz.h"
#include "scan/PlainNames.h"
#include "system/SystemCaseMap.h"

namespace kv {

namespace {

constexpr std::uint32_t kHiddenArchive = 0x22;
constexpr std::uint32_t kPlain = 0x20;

// Archive folders are listings inside archive files, so exportNode writes nothing for them or
// below them.
bool IsArchiveFolder(const Node& node) {
    const auto* folder = RecordAs<TFolderRec>(node.record());
    return folder && HasFlag(folder->flags, ItemFlags::Archive);
}

// Returns a pointer into the record itself; null for nodes that are neither folder nor disk.
const std::string* DescriptionOf(const Node& node) {
    if (auto* folder = RecordAs<TFolderRec>(node.record())) return &folder->description;
    if (auto* disk = RecordAs<TDiskRec>(node.record())) return &disk->description;
    return nullptr;
}

// Climbs to the top node; null when its record is not a catalog.
const TCatalogRec* CatalogOf(const Node& node) {
    const Node* n = &node;
    while (n->parent()) n = n->parent();
    return RecordAs<TCatalogRec>(n->record());
}

// Everything from the first such mark on is kept as the tail and written back after the rewritten
// text.
constexpr char kEndOfFileMark = 26;

// A line's text and its bytes with the line break.
struct RawLine {
    std::string_view text;
    std::string_view raw;
};

// CR, LF or CR LF ends a line: "a\r\nb\nc" gives texts a, b, c with raws "a\r\n", "b\n", "c";
// "\n\r" gives two empty lines; empty input gives none.
std::vector<RawLine> SplitRawLines(std::string_view bytes) {
    std::vector<RawLine> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t stop = at;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        std::size_t next = stop < bytes.size() ? stop + 1 : stop;
        if (stop < bytes.size() && bytes[stop] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
        lines.push_back({bytes.substr(at, stop - at), bytes.substr(at, next - at)});
        at = next;
    }
    return lines;
}

// Text passed through keeps its bytes; only a missing last line break is added.
void AppendRaw(std::string& out, std::string_view raw) {
    out += raw;
    // Empty text adds nothing; a last line without a break gets CR LF.
    if (!raw.empty() && raw.back() != '\n' && raw.back() != '\r') out += "\r\n";
}

// Whether every folder from the disk down to the node stays inside its parent.
bool PathStaysInside(const Node& node) {
    // The loop stops at the first node that is not a folder (the disk), so the disk's own name is
    // not checked.
    for (const Node* n = &node; n && RecordAs<TFolderRec>(n->record()); n = n->parent())
        if (!IsPlainName(n->text())) return false;
    return true;
}

}  // namespace

void ExistingDescriptions::clear() {
    entries_.clear();
    others_.clear();
    tail_.clear();
}

// Keys are upper-cased with the system case map, so lookups ignore case the way the file system
// does.
void ExistingDescriptions::addEntry(std::string_view name, std::string_view raw) {
    // Equal keys go after those already there: file order is kept.
    entries_.emplace(upperCase(name, systemCaseMap()), std::string(raw));
}

void ExistingDescriptions::addOther(std::string_view raw) { others_ += raw; }

void ExistingDescriptions::parse(std::string_view bytes, DescFileFormat format) {
    clear();
    // With no mark, find returns npos and min gives the full size, leaving the tail empty.
    const std::size_t end = std::min(bytes.find(kEndOfFileMark), bytes.size());
    tail_.assign(bytes.substr(end));
    const std::vector<RawLine> lines = SplitRawLines(bytes.substr(0, end));
    std::string name, description;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t next = i + 1;
        bool entry = false;
        if (format == DescFileFormat::DescriptIon) {
            // In Descript.ion each line stands alone.
            entry = ParseDescriptLine(lines[i].text, name, description);
        } else if (const std::optional<std::size_t> field = BbsEntryField(lines[i].text)) {
            while (next < lines.size() && IsBbsContinuation(lines[next].text, *field)) ++next;
            std::string block;
            for (std::size_t j = i; j < next; ++j) block += lines[j].raw;
            MemorySource source(std::vector<std::uint8_t>(block.begin(), block.end()));
            DescLineReader reader(source);
            entry = FilesBbsReader(reader).next(name, description);
        }
        // The raw view spans from the first line of the block to the end of its last line, line
        // breaks included.
        std::string_view raw(lines[i].raw.data(),
                             static_cast<std::size_t>(lines[next - 1].raw.data() + lines[next - 1].raw.size() -
                                                      lines[i].raw.data()));
        // A line that parses but has an empty name or only blank description goes to the other
        // lines, so it is kept but never replaced.
        if (entry && !name.empty() && !TrimLines(description).empty())
            addEntry(name, raw);
        else
            addOther(raw);
        i = next;
    }
}

bool ExistingDescriptions::take(std::string_view name, std::string& raw) {
    // lower_bound yields the first of equal keys, so repeated names are taken out in file order,
    // one per call.
    auto it = entries_.lower_bound(upperCase(name, systemCaseMap()));
    if (it == entries_.end() || it->first != upperCase(name, systemCaseMap())) return false;
    raw = std::move(it->second);
    entries_.erase(it);
    return true;
}

std::string LeftFoldersText(const std::vector<ExportedFolder>& folders, const std::string& root) {
    std::string text;
    for (const ExportedFolder& f : folders)
        if (f.outcome == FolderOutcome::Left) text += root + f.path + ": " + f.reason + "\r\n";
    // No heading is produced when no folder was left.
    if (text.empty()) return text;
    return "Descriptions were not exported to these folders, their files are left as they were:\r\n" + text;
}

LineLimits DescriptionExporter::limits() const {
    LineLimits l;
    // A limit of zero or less, or one that is switched off, leaves LineLimits at its default.
    if (options_.limitLineLength && options_.maxChars > 0) l.maxChars = static_cast<std::size_t>(options_.maxChars);
    if (options_.limitNumberLines && options_.maxLines > 0) l.maxLines = static_cast<std::size_t>(options_.maxLines);
    return l;
}

std::string DescriptionExporter::folderPath(const Node& node) const {
    const std::string root =
        options_.mediumRoot.empty() ? std::string(1, options_.driveLetter) + ":" : options_.mediumRoot;
    std::string path = root + GetItemPath(node.record(), true, true);
    while (path.size() > 2 && path.back() == '\\') path.pop_back();
    return path;
}

void DescriptionExporter::record(const Node& node, FolderOutcome outcome, std::string reason) {
    std::string path = GetItemPath(node.record(), true, true);
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    // The stored path is relative to the medium root and always starts with a backslash; the root
    // itself becomes "\".
    if (path.empty() || path.front() != '\\') path.insert(path.begin(), '\\');
    folders_.push_back({std::move(path), outcome, std::move(reason)});
}

void DescriptionExporter::exportNode(Node& node) {
    if (IsArchiveFolder(node)) return;
    const bool isFolder = RecordAs<TFolderRec>(node.record()) != nullptr;
    if (!isFolder && !RecordAs<TDiskRec>(node.record())) return;
    // A catalog may hold names from elsewhere (an import): none may lead out of the medium's folder.
    if (!PathStaysInside(node)) {
        record(node, FolderOutcome::Left, "its name is no folder name");
        return;
    }
    // Children are needed both for subfolder entries in the file and for the recursion below.
    LoadSubfolders(&node);
    const std::string folder = folderPath(node);
    if (options_.format == DescFileFormat::FileIdDiz)
        writeFileIdDiz(node, folder);
    else
        writeFolderDescFile(node, folder);
    if (!options_.subfolders) return;
    for (std::size_t i = 0; i < node.children().size(); ++i) exportNode(*node.child(i));
}

bool DescriptionExporter::readExisting(const std::string& target, std::string& reason) {
    existing_.clear();
    // A missing file is no error: there is simply nothing to keep.
    if (!files_.Exists(target)) return true;
    std::string bytes;
    try {
        auto source = files_.OpenRead(target);
        char chunk[16384];
        // Reads 16 KiB at a time until readAt returns 0.
        for (std::uint64_t at = 0;;) {
            const std::size_t got = source->readAt(at, chunk, sizeof chunk);
            if (got == 0) break;
            bytes.append(chunk, got);
            at += got;
        }
    } catch (const Error& e) {
        // Rewriting from part of the file would lose the rest of it.
        reason = std::string("the existing file cannot be read (") + e.what() + ")";
        return false;
    }
    existing_.parse(bytes, options_.format);
    return true;
}

void DescriptionExporter::writeEntry(std::string& out, std::string_view name, std::string_view description) {
    std::string kept;
    // The old entry is taken out even when it is not kept, so forEach does not write it a second
    // time; with keepExisting the old lines win over the catalog's description.
    if (existing_.take(name, kept) && options_.keepExisting)
        AppendRaw(out, kept);
    else
        appendEntry(out, name, description);
}

void DescriptionExporter::appendEntry(std::string& out, std::string_view name, std::string_view description) const {
    // An empty description writes nothing, so an entry taken out above but not kept disappears
    // from the file.
    if (description.empty()) return;
    if (options_.format == DescFileFormat::DescriptIon) {
        out += FormatDescriptEntry(name, description);
        out += "\r\n";
        return;
    }
    for (const std::string& line : FormatFilesBbsEntry(name, description, limits())) {
        out += line;
        out += "\r\n";
    }
}

void DescriptionExporter::writeFolderDescFile(Node& node, const std::string& folder) {
    const bool descriptIon = options_.format == DescFileFormat::DescriptIon;
    const std::string target = JoinPath(folder, descriptIon ? "Descript.ion" : "Files.bbs");
    std::string reason;
    if (!readExisting(target, reason)) {
        record(node, FolderOutcome::Left, std::move(reason));
        return;
    }

    std::string out;
    // Order of the new file: old non-entry lines, subfolder entries, file entries, old entries
    // left unmatched in key order, then the tail.
    AppendRaw(out, existing_.others());
    for (const auto& child : node.children()) {
        if (const auto* sub = RecordAs<TFolderRec>(child->record()); sub && !sub->description.empty())
            writeEntry(out, child->text(), sub->description);
    }
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    const TCatalogRec* catalog = CatalogOf(node);
    const bool currentFormat = catalog && catalog->currentFormat;
    // In a current-format catalog the owner's flag is trusted and unflagged file lists are not
    // loaded; older catalogs always load them.
    if (owner && (!currentFormat || HasFlag(owner->flags, ItemFlags::HasDescriptions))) {
        LoadFileList(&node);
        for (const TFileRec& file : owner->files)
            if (!file.description.empty()) writeEntry(out, file.name(), file.description.str());
    }
    existing_.forEach([&](const std::string& raw) { AppendRaw(out, raw); });
    // The tail is only appended when there is other text; an empty result erases the file even if
    // it had a tail.
    if (!out.empty()) out += existing_.tail();
    existing_.clear();
    const FolderOutcome outcome = replaceFile(folder, target, out, descriptIon);
    record(node, outcome, outcome == FolderOutcome::Left ? "no file can be made there" : "");
}

void DescriptionExporter::writeFileIdDiz(Node& node, const std::string& folder) {
    const std::string* description = DescriptionOf(node);
    if (!description || description->empty()) return;
    const std::string target = JoinPath(folder, "File_id.diz");
    // With keepExisting an existing File_id.diz is left untouched and the folder is not recorded.
    if (options_.keepExisting && files_.Exists(target)) return;
    const FolderOutcome outcome = replaceFile(folder, target, FormatFileIdDiz(*description, limits()), false);
    record(node, outcome, outcome == FolderOutcome::Left ? "no file can be made there" : "");
}

FolderOutcome DescriptionExporter::replaceFile(const std::string& folder, const std::string& target,
                                               const std::string& text, bool hidden) {
    const bool had = files_.Exists(target);
    const std::uint32_t oldAttributes = had ? files_.FileAttributes(target) : 0;
    // Empty text erases the target after clearing its attributes, and reports Erased even when
    // there was no file.
    if (text.empty()) {
        if (had) {
            files_.SetAttributes(target, kPlain);
            files_.Erase(target);
        }
        return FolderOutcome::Erased;
    }
    std::string temp;
    try {
        temp = files_.CreateTempFile(folder, "kvd");
    } catch (const EIoError&) {
        // Failing to make a temporary file marks the folder Left; failing to write or move throws
        // instead.
        return FolderOutcome::Left;  // not writable here (a CD-ROM, a folder that is gone)
    }
    try {
        auto sink = files_.OpenOutput(temp);
        sink->write(text.data(), text.size());
        sink->close();
    } catch (...) {
        files_.Remove(temp);
        throw;
    }
    // Windows refuses to replace a hidden, system or read-only file.
    if (had) files_.SetAttributes(target, kPlain);
    if (files_.MoveReplace(temp, target) != FsStatus::Ok) {
        files_.Remove(temp);
        // The old attributes are put back so a failed replace leaves the target as it was.
        if (had) files_.SetAttributes(target, oldAttributes);
        throw EIoError("Cannot replace \"" + target + "\"");
    }
    // Only Descript.ion is marked hidden after it is in place.
    if (hidden) files_.SetAttributes(target, kHiddenArchive);
    return FolderOutcome::Written;
}

}  // namespace kv

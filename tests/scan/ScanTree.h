/*
 * Test helpers for the scan tests. PutFile writes real files with a fixed, even-second time, and
 * StoredZip builds ZIP bytes by hand. DumpNode flattens a scanned disk into text lines, so that a
 * whole result can be compared against one expected string. Encode and Reopen send a catalog
 * through memory and read it back, and NewCatalog and DiskNamed build a catalog root and find
 * disks under it.
 */
#pragma once
// Real folder trees for the scan tests, a stored ZIP writer, and a catalog
// in memory that can be written and read back.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/ReadAhead.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/file/CatalogWrite.h"
#include "catalog/model/Forest.h"
#include "catalog/model/ItemRecords.h"
#include "tests/support/TempDir.h"

namespace kv::test {

namespace fs = std::filesystem;

// One time for every file a test writes without its own: 400 days back, on
// an even second, so that two files written moments apart carry the same
// catalog (2-second) time and never compare as changed by chance.
inline const fs::file_time_type kPutFileTime = [] {
    // Example: if the floored count is 1001 seconds, the remainder of 1 is subtracted, giving
    // 1000.
    const auto back = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    auto seconds = std::chrono::floor<std::chrono::seconds>(back.time_since_epoch());
    seconds -= seconds % 2;
    return fs::file_time_type(std::chrono::duration_cast<fs::file_time_type::duration>(seconds));
}();

inline void PutFile(const fs::path& path, const std::string& bytes, fs::file_time_type when = kPutFileTime) {
    // Creates any missing parent folders, so tests can write deep paths directly.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    // The time is set after writing, because writing the file changes its time.
    fs::last_write_time(path, when);
}

inline std::uint32_t Crc32(const std::string& bytes) {
    // Standard CRC-32 as ZIP uses it: start with all ones, process the reflected polynomial bit by
    // bit, and invert at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // (0u - (crc & 1u)) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A ZIP of stored members (name, content), all dated 2001-02-03 04:05:06.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members,
                             const std::string& comment = "") {
    std::string out, central;
    // le16 appends the low byte first; le32 appends the low half first, giving little-endian order
    // throughout.
    auto le16 = [](std::string& s, std::uint32_t v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); };
    auto le32 = [&](std::string& s, std::uint32_t v) { le16(s, v & 0xFFFF); le16(s, v >> 16); };
    // DOS time keeps seconds halved, so 06 seconds is stored as 3; the date packs 2001-1980=21,
    // month 2 and day 3.
    const std::uint32_t time = (4 << 11) | (5 << 5) | 3, date = ((2001 - 1980) << 9) | (2 << 5) | 3;
    for (const auto& [name, data] : members) {
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        // Local header: signature, version needed 10, no flags, method 0 (stored), then time and
        // date.
        le32(out, 0x04034b50); le16(out, 10); le16(out, 0); le16(out, 0); le16(out, time); le16(out, date);
        // The compressed and uncompressed sizes are the same because members are stored, not
        // compressed.
        le32(out, Crc32(data)); le32(out, data.size()); le32(out, data.size());
        le16(out, name.size()); le16(out, 0);
        out += name + data;
        le32(central, 0x02014b50); le16(central, 20); le16(central, 10); le16(central, 0); le16(central, 0);
        le16(central, time); le16(central, date); le32(central, Crc32(data)); le32(central, data.size());
        le32(central, data.size()); le16(central, name.size()); le16(central, 0); le16(central, 0);
        // The last field points back at this member's local header.
        le16(central, 0); le16(central, 0); le32(central, 0x20); le32(central, offset);
        central += name;
    }
    // The central directory begins where the last member ends; the end record needs this offset.
    const std::uint32_t at = static_cast<std::uint32_t>(out.size());
    out += central;
    // End record: both disk numbers are 0, the entry count is written twice, and the comment
    // follows last.
    le32(out, 0x06054b50); le16(out, 0); le16(out, 0); le16(out, members.size()); le16(out, members.size());
    le32(out, central.size()); le32(out, at); le16(out, comment.size());
    return out + comment;
}

// One line per disk, folder and file below a node, in name order: what a scan
// produced, compared whole.
inline void DumpNode(const Node& node, const std::string& path, std::string& out) {
    auto line = [&](const std::string& kind, const std::string& p, unsigned flags, unsigned attr, std::uint64_t size,
                    std::uint32_t modified, unsigned category, const std::string& desc) {
        out += kind + " " + p + " flags=" + std::to_string(flags) + " attr=" + std::to_string(attr) +
               " size=" + std::to_string(size) + " mod=" + std::to_string(modified) +
               " cat=" + std::to_string(category) + " desc=" + desc + "\n";
    };
    // A disk prints its volume counters instead of the per-entry fields.
    if (const auto* d = RecordAs<TDiskRec>(node.record())) {
        const VolumeData& v = d->volume;
        out += "DISK " + node.text() + " flags=" + std::to_string(d->flags) + " files=" + std::to_string(v.fileCount) +
               " members=" + std::to_string(v.archiveMemberCount) + " folders=" + std::to_string(v.folderCount) +
               " skip=" + std::to_string(v.skipFlags) + " total=" + std::to_string(v.totalClusters) +
               " free=" + std::to_string(v.freeClusters) + " other=" + std::to_string(d->otherClusters) +
               " desc=" + d->description + "\n";
    } else if (const auto* f = RecordAs<TFolderRec>(node.record())) {
        // The reserved byte is packed above category, so category 2 with reserved 1 prints
        // cat=258.
        line("FOLDER", path, f->flags, f->stored.attributes, static_cast<std::uint64_t>(f->stored.totalSize.raw),
             f->stored.modified, f->stored.category | (f->stored.reserved << 8), f->description);
    }
    if (const auto* owner = RecordAs<FileOwnerRecord>(node.record())) {
        // The file list is loaded before owner->files is read; const_cast is needed because
        // loading changes the node.
        LoadFileList(const_cast<Node*>(&node));
        std::vector<std::string> lines;
        for (const TFileRec& file : owner->files) {
            std::string one;
            // line() appends to out, so out is swapped with an empty string to capture just this
            // one line, then swapped back.
            std::swap(one, out);
            line("FILE", path + "\\" + std::string(file.name()), file.flags, file.stored.attributes, file.stored.size,
                 file.stored.modified, file.stored.category, file.description.str());
            std::swap(one, out);
            lines.push_back(one);
        }
        // Files are sorted, so the order in which they were stored does not change the dump.
        std::sort(lines.begin(), lines.end());
        for (const auto& l : lines) out += l;
    }
    LoadSubfolders(const_cast<Node*>(&node));
    // Each child path adds "\\" plus its name, so paths under the disk start with "\\" because the
    // disk's own path is empty.
    for (const auto& child : node.children()) DumpNode(*child, path + "\\" + child->text(), out);
}

inline std::string Dump(const Node& disk) {
    std::string out;
    DumpNode(disk, "", out);
    return out;
}

inline std::vector<std::uint8_t> Encode(Node& catalog) {
    MemorySink sink;
    EncodeCatalog(catalog, sink);
    return sink.take();
}

inline Node& Reopen(Forest& forest, std::vector<std::uint8_t> bytes) {
    // Reads the bytes back through a read-ahead stream under the name "scan.ctf" and returns the
    // catalog node that ReadCatalog gives.
    return *ReadCatalog(forest, MakeReader(std::make_unique<TReadAheadStream>(
                                    std::make_unique<MemorySource>(std::move(bytes)), "scan.ctf")));
}

inline Node& NewCatalog(Forest& forest) {
    Node& cat = forest.addRoot("Cat");
    (void)cat.setRecord(std::make_unique<TCatalogRec>());
    return cat;
}

inline Node* DiskNamed(Node& catalog, const std::string& name) {
    // Returns the first disk whose text matches exactly, or nullptr if none does.
    for (const auto& d : catalog.children())
        if (d->text() == name) return d.get();
    return nullptr;
}

}  // namespace kv::test

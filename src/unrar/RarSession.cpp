/*
 * Reads RAR archives through an IFileSystem and extracts or tests their members one at a time,
 * handling only folders and stored members. Open finds the marker and main header and leaves pos_
 * at the first block. Each ReadHeader walks blocks to the next file header, keeps it in pending_
 * with its data offset in dataPos_, and fills the caller's record. ProcessFile must then extract,
 * test or skip that member, or the next ReadHeader skips it. A member that goes on into the next
 * volume is followed through NextVolume, which replaces in_, pos_ and pending_. The ProcessData
 * and ChangeVolume callbacks can cancel.
 */
#include "unrar/RarSession.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "archive/Checksum.h"
#include "archive/SafePath.h"
#include "archive/StagedMember.h"

namespace kv::rar {

using arc::RarBlock;

namespace {

constexpr std::uint8_t kStored = 0x30;
constexpr int kCancelled = -1;
constexpr std::size_t kPiece = 65536;

// Copies at most 259 characters and always ends with a null, so longer names are cut.
void copyText(char (&to)[260], const std::string& from) {
    std::size_t n = std::min<std::size_t>(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Sizes above 32 bits are reported as 0xFFFFFFFF rather than wrapped.
unsigned clamp32(std::uint64_t v) { return static_cast<unsigned>(std::min<std::uint64_t>(v, 0xFFFFFFFFu)); }

// Keeps the separator: "a\\b.txt" gives "a\\", and a bare name gives "".
std::string folderOf(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the marker is: at the start, or after a self-extractor's program within its
// first mebibyte, followed by a sound main header.
std::optional<std::uint64_t> FindArchiveStart(arc::ArcInput& in) {
    // Copied into contiguous memory so std::search can scan it; only this leading part of the file
    // is searched.
    BoundedReader head = in.Upto(0, arc::ArcInput::kMaxRecord);
    auto bytes = head.bytes(head.size());
    std::vector<std::uint8_t> window(bytes.begin(), bytes.end());
    const std::uint8_t* begin = window.data();
    const std::uint8_t* end = begin + window.size();
    // A match at offset 0 is taken at once. A later one counts only when a main header with a
    // matching CRC follows it, so marker bytes inside a self-extractor's program are passed over.
    // A candidate that fails to read just moves the search on by one byte.
    for (const std::uint8_t* p = begin; (p = std::search(p, end, arc::kRarMarker, arc::kRarMarker + 7)) != end; ++p) {
        std::uint64_t at = static_cast<std::uint64_t>(p - begin);
        if (at == 0) return at;
        try {
            RarBlock main = arc::ReadRarBlock(in, at + 7);
            if (main.type == arc::kRarMainHeader && arc::RarHeaderCrcMatches(in, at + 7, main)) return at;
        } catch (const Error&) {
        }
    }
    return std::nullopt;
}

// Where the block at pos ends, its data included; nullopt when that lies past the
// end of the file (a 64-bit size could otherwise wrap round to the same block).
std::optional<std::uint64_t> blockEnd(arc::ArcInput& in, std::uint64_t pos, const RarBlock& b) {
    const std::uint64_t size = in.Size();
    // Each subtraction is made only after the check before it shows it cannot wrap. With size 1000
    // and pos 990, a headSize of 7 leaves 3 bytes, and any dataSize above 3 is rejected.
    if (pos > size || b.headSize > size - pos || b.dataSize > size - pos - b.headSize) return std::nullopt;
    return pos + b.headSize + b.dataSize;
}

// Whether a whole block's fixed part fits between pos and the end of the file.
bool blockFits(arc::ArcInput& in, std::uint64_t pos) { return pos <= in.Size() && in.Size() - pos >= 7; }

}  // namespace

std::string NextRarVolumeName(const std::string& name, bool newNaming) {
    std::size_t dot = name.find_last_of('.');
    // A separator after the last dot means the dot belongs to a folder name, so there is no next
    // name.
    if (dot == std::string::npos || name.find_first_of("\\/", dot) != std::string::npos) return {};
    std::string stem = name.substr(0, dot);
    std::string ext = name.substr(dot + 1);
    if (newNaming) {
        std::size_t end = stem.size();
        std::size_t begin = end;
        while (begin > 0 && isDigit(stem[begin - 1])) --begin;
        if (begin < end) {
            std::size_t i = end;
            while (i > begin) {
                --i;
                if (stem[i] != '9') {
                    ++stem[i];
                    return stem + '.' + ext;
                }
                stem[i] = '0';
            }
            stem.insert(begin, 1, '1');
            return stem + '.' + ext;
        }
    }
    // A self-extractor's volumes go on as ".r00".
    if (ext.size() != 3 || !isDigit(ext[1]) || !isDigit(ext[2]))
        return stem + '.' + (!ext.empty() && ext[0] == 'R' ? 'R' : 'r') + "00";
    // Old scheme: "r05" gives "r06". "r99" reaches 100, which moves the letter on to "s00", and
    // after "z99" or "Z99" there is no next name.
    int number = (ext[1] - '0') * 10 + (ext[2] - '0') + 1;
    char letter = ext[0];
    if (number == 100) {
        if (letter == 'z' || letter == 'Z') return {};
        ++letter;
        number = 0;
    }
    return stem + '.' + letter + static_cast<char>('0' + number / 10) + static_cast<char>('0' + number % 10);
}

RarSession::RarSession(std::unique_ptr<IFileSystem> fileSystem) : fs_(std::move(fileSystem)) {}

int RarSession::Open(const std::string& archiveName) {
    int r = OpenVolume(archiveName, newNaming_);
    if (r == kSuccess) volume_ = archiveName;
    return r;
}

// The new input stays in a local until every check passes, so a failed open leaves the current
// volume, pos_ and newNaming untouched. I/O errors report kOpenFailed, and other errors report
// kBadArchive.
int RarSession::OpenVolume(const std::string& name, bool& newNaming) {
    try {
        auto input = std::make_unique<arc::ArcInput>(fs_->OpenRead(name));
        std::optional<std::uint64_t> start = FindArchiveStart(*input);
        if (!start) return kUnknownFormat;
        std::uint64_t mainPos = *start + 7;
        RarBlock main = arc::ReadRarBlock(*input, mainPos);
        if (main.type != arc::kRarMainHeader || !arc::RarHeaderCrcMatches(*input, mainPos, main)) return kBadArchive;
        // Encrypted headers cannot be walked, so this stops before reading any further block.
        if (main.flags & arc::kRarMainHeadersEncrypted) return kMissingPassword;
        std::optional<std::uint64_t> end = blockEnd(*input, mainPos, main);
        if (!end) return kBadArchive;
        newNaming = (main.flags & arc::kRarMainNewNaming) != 0;
        pos_ = *end;
        in_ = std::move(input);
        volume_ = name;
        return kSuccess;
    } catch (const EIoError&) {
        return kOpenFailed;
    } catch (const Error&) {
        return kBadArchive;
    }
}

int RarSession::ReadHeader(RARHeaderData& out) {
    // The member's blocks are already passed, but skipping it follows any continuation into later
    // volumes, so pos_ ends up after its last part. A failure there is returned instead of a
    // header.
    if (havePending_) {
        int r = ProcessFile(kSkip, nullptr, nullptr);
        if (r != kSuccess) return r;
    }
    try {
        // Ends on the end-of-archive block or when fewer bytes remain than a block's fixed part;
        // both report kEndArchive.
        while (blockFits(*in_, pos_)) {
            RarBlock b = arc::ReadRarBlock(*in_, pos_);
            if (b.type == arc::kRarEndOfArchive) break;
            std::optional<std::uint64_t> end = blockEnd(*in_, pos_, b);
            if (!end) return kBadArchive;
            std::uint64_t data = pos_ + b.headSize;
            // Continuation parts and other block types are stepped over by their size; the header
            // CRC is checked only for the file headers returned.
            if (b.type == arc::kRarFileHeader && !(b.flags & arc::kRarFromPreviousVolume)) {
                if (!arc::RarHeaderCrcMatches(*in_, pos_, b)) return kBadData;
                pending_ = b;
                havePending_ = true;
                dataPos_ = data;
                pos_ = *end;

                const arc::RarFileFields& f = b.file;
                // The caller's comment buffer pointer and size survive the reset; every other
                // field is rewritten from the header.
                char* cmtBuf = out.CmtBuf;
                unsigned cmtBufSize = out.CmtBufSize;
                out = RARHeaderData{};
                out.CmtBuf = cmtBuf;
                out.CmtBufSize = cmtBufSize;
                copyText(out.ArcName, volume_);
                copyText(out.FileName, f.name);
                out.Flags = b.flags;
                out.PackSize = clamp32(f.packed);
                out.UnpSize = clamp32(f.unpacked);
                out.HostOS = f.hostOs;
                out.FileCRC = f.crc;
                out.FileTime = f.stamp;
                out.UnpVer = f.unpackVersion;
                out.Method = f.method;
                out.FileAttr = f.attributes;
                return kSuccess;
            }
            pos_ = *end;
        }
        return kEndArchive;
    } catch (const Error&) {
        return kBadArchive;
    }
}

// A non-empty destName is a full path, split into its folder and leaf; otherwise the member's
// stored name goes under destPath. A rejected path gives kCreateFailed.
int RarSession::Target(const char* destPath, const char* destName, std::string& path) const {
    arc::SafeTarget t;
    if (destName && *destName) {
        std::string full = destName;
        std::string folder = folderOf(full);
        t = arc::SafeTargetPath(folder, full.substr(folder.size()), false);
    } else {
        t = arc::SafeTargetPath(destPath ? destPath : "", pending_.file.name, true);
    }
    if (!t) return kCreateFailed;
    path = t.path;
    return kSuccess;
}

int RarSession::ProcessFile(int operation, const char* destPath, const char* destName) {
    if (!havePending_) return kBadArchive;
    // Cleared first so a header is processed once; a second call without a new ReadHeader returns
    // kBadArchive.
    havePending_ = false;
    const std::uint16_t flags = pending_.flags;
    const bool folder = pending_.file.IsFolder(flags);
    // Each early return first skips the member's remaining parts so the next ReadHeader starts
    // after them. An error from that skip takes the place of the reason for returning.
    if (operation != kExtract && operation != kTest) return SkipRest();
    if (!folder && (flags & arc::kRarEncrypted)) {
        int r = SkipRest();
        return r == kSuccess ? kMissingPassword : r;
    }
    if (!folder && pending_.file.method != kStored) {
        int r = SkipRest();
        return r == kSuccess ? kUnsupportedMethod : r;
    }

    std::string path;
    std::optional<arc::StagedMember> out;
    if (operation == kExtract) {
        if (int r = Target(destPath, destName, path); r != kSuccess) {
            int s = SkipRest();
            return s == kSuccess ? r : s;
        }
        try {
            if (folder) {
                // A folder's data is never read; making its path is all that extraction does.
                fs_->CreateFolderChain(path);
                return kSuccess;
            }
            // Written beside the target and put in its place only when whole.
            out.emplace(*fs_, path);
            out->Output();
        } catch (const Error&) {
            out.reset();
            int s = SkipRest();
            return s == kSuccess ? kCreateFailed : s;
        }
    } else if (folder) {
        return kSuccess;
    }

    // The register starts at all ones and is inverted before comparing with the stored value.
    std::uint32_t crc = 0xFFFFFFFFu;
    int r = CopyMember(out ? &out->Output() : nullptr, true, crc);
    // A cancel from ProcessData or ChangeVolume is reported as kUnknown, and Place is never called
    // for the output.
    if (r == kCancelled) return kUnknown;
    if (r != kSuccess) return r;
    const bool whole = ~crc == pending_.file.crc;
    if (out) {
        try {
            out->Close();
        } catch (const Error&) {
            return kCloseFailed;
        }
        // A damaged member is put only where no file was.
        try {
            if (out->Place(whole) && whole) fs_->SetDosDate(path, pending_.file.stamp);
        } catch (const Error&) {
            return kCreateFailed;
        }
    }
    // A CRC mismatch still reports kBadData after the placement above.
    return whole ? kSuccess : kBadData;
}

// With out null and notify false, nothing is read or checked; only the continuation volumes are
// followed.
int RarSession::SkipRest() {
    std::uint32_t crc = 0;
    return CopyMember(nullptr, false, crc);
}

int RarSession::CopyMember(kv::ByteSink* out, bool notify, std::uint32_t& crc) {
    // The unpacked size, kept across volumes by NextVolume, bounds the bytes a stored member may
    // give in total. 100000 bytes in one volume arrive as pieces of 65536 and 34464, leaving 0.
    std::uint64_t left = pending_.file.unpacked;
    const bool reading = out || notify;
    std::vector<std::uint8_t> buffer(reading ? kPiece : 0);
    for (;;) {
        std::uint64_t pos = dataPos_;
        // Cannot wrap: blockEnd accepted dataPos_ plus dataSize as lying within the file.
        std::uint64_t end = dataPos_ + pending_.dataSize;
        while (reading && pos < end) {
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end - pos));
            if (in_->Source().readAt(pos, buffer.data(), n) != n) return kReadFailed;
            pos += n;
            // A stored member is never longer than it says.
            if (n > left) return kBadData;
            left -= n;
            crc = arc::Crc32Update(crc, std::span<const std::uint8_t>(buffer.data(), n));
            if (out) {
                try {
                    out->write(buffer.data(), n);
                } catch (const Error&) {
                    return kWriteFailed;
                }
            }
            // A return of zero or less from ProcessData stops at once with the internal kCancelled
            // value.
            if (notify && ProcessData && ProcessData(buffer.data(), static_cast<int>(n)) <= 0) return kCancelled;
        }
        // A member that ends before its stated size is damaged.
        if (!(pending_.flags & arc::kRarToNextVolume)) return reading && left != 0 ? kBadData : kSuccess;
        if (int r = NextVolume(); r != kSuccess) return r;
    }
}

int RarSession::NextVolume() {
    // The naming scheme is the one the first volume's main header gave at Open; later volumes are
    // opened with a throwaway flag and do not change it.
    std::string name = NextRarVolumeName(volume_, newNaming_);
    if (name.empty()) return kOpenFailed;
    bool asked = false;
    for (;;) {
        if (fs_->Exists(name)) {
            bool ignored = false;
            if (int r = OpenVolume(name, ignored); r != kSuccess) return r;
            if (ChangeVolume) {
                char buffer[260];
                copyText(buffer, name);
                // Notified only after the volume is open; a reply of zero or less cancels.
                if (ChangeVolume(buffer, kVolumeNotify) <= 0) return kCancelled;
            }
            break;
        }
        // Asked once: a volume still missing after that is given up, not asked forever.
        if (asked || !ChangeVolume) return kOpenFailed;
        char buffer[260];
        copyText(buffer, name);
        // The callback may write a different name into the buffer, and the loop then checks that
        // name.
        if (ChangeVolume(buffer, kVolumeAsk) <= 0) return kOpenFailed;
        // strnlen stops at 259 characters even when the callback leaves the buffer unterminated.
        name.assign(buffer, strnlen(buffer, sizeof buffer - 1));
        asked = true;
    }
    try {
        if (!blockFits(*in_, pos_)) return kBadArchive;
        RarBlock b = arc::ReadRarBlock(*in_, pos_);
        std::optional<std::uint64_t> end = blockEnd(*in_, pos_, b);
        if (!end) return kBadArchive;
        // The new volume's first block must continue the same member; anything else makes the set
        // bad.
        if (b.type != arc::kRarFileHeader || !(b.flags & arc::kRarFromPreviousVolume) ||
            b.file.name != pending_.file.name)
            return kBadArchive;
        if (!arc::RarHeaderCrcMatches(*in_, pos_, b)) return kBadData;
        std::uint64_t unpacked = pending_.file.unpacked;
        pending_ = b;
        // The first part's unpacked size is kept so the count in CopyMember runs across all parts,
        // while the new flags decide whether yet another volume follows.
        pending_.file.unpacked = unpacked;
        dataPos_ = pos_ + b.headSize;
        pos_ = *end;
        return kSuccess;
    } catch (const Error&) {
        return kBadArchive;
    }
}

}  // namespace kv::rar

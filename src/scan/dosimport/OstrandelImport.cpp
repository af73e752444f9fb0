/*
 * Reads the DOS program's database files and builds a new catalog root from them.
 * ReadOstrandelDatabase loads the ".DSK" file, which is required, and its ".CMT", ".FDS" and
 * ".FIL" siblings. ImportOstrandelDatabase adds a modified catalog root and runs importInto, which
 * proceeds in order. It makes one disk node per ".DSK" record, applies the ".CMT" catalog name and
 * disk texts, and reads the ".FDS" descriptions. It then streams the ".FIL" entries through an
 * EntryBuilder, which keeps a cursor folder per disk and adds folder sizes upward as folders
 * close. Any exception removes the partly built catalog and is rethrown.
 */
#include "scan/dosimport/OstrandelImport.h"

#include <unordered_map>

#include "base/CatalogDate.h"
#include "catalog/file/CatalogFormat.h"
#include "catalog/media/DiskRecordInit.h"
#include "catalog/model/FileRecord.h"
#include "base/ByteSource.h"
#include "scan/PlainNames.h"
#include "system/drives/DriveGeometry.h"
#include "system/files/FileSystem.h"
#include "system/drives/MediaTypes.h"

namespace kv {

// The low five bits of driveCode select the kind and the top three bits the class. For example,
// 0x22 is kind 2, so a 1474560-byte capacity gives Floppy35HD. For 0x23, kind 3 matches no floppy
// rule and class 1 gives CdRom.
std::uint8_t SetImportedMediaKind(std::uint8_t driveCode, std::uint8_t diskNumberLowByte, std::uint32_t capacity) {
    // A low byte of 0 means hard disk, whatever the drive code.
    if (diskNumberLowByte == 0)
        return MediaType::HardDisk;
    const std::uint8_t kind = driveCode & 0x1F;
    const std::uint8_t cls = driveCode >> 5;
    if (kind == 0 || kind == 1)
        return capacity >= 614400 ? MediaType::Floppy525HD : MediaType::Floppy525DD;
    if (kind == 2)
        return capacity >= 2048000 ? MediaType::Floppy35EHD
               : capacity >= 921600 ? MediaType::Floppy35HD
                                    : MediaType::Floppy35DD;
    if (cls == 1)
        return MediaType::CdRom;
    return MediaType::Removable;
}

// The file system is chosen from volume.mediaType, so the media type must be set before this call,
// as importInto does.
void SetImportedDiskSizes(TDiskRec& disk, std::uint32_t capacity, std::uint32_t freeBytes) {
    TDriveInfo info;
    info.maxNameLength = 255;
    info.fileSystem = disk.volume.mediaType == MediaType::CdRom ? "CDFS" : "FAT";
    info.totalBytes = capacity;
    // Free space is clamped to the capacity.
    info.freeBytes = std::min(freeBytes, capacity);
    MakeUpGeometry(info);
    FillDiskRecord(disk, info, disk.volume.mediaType, disk.volume.catalogued);
}

// The year byte is an offset from 1900. The month table allows February 29, and the leap-year test
// then rejects it: 29/2 with year 95 (1995) gives 0, with 96 it is valid, and 100 (2000) is a leap
// year by the 400 rule.
double ImportedDate(std::uint8_t day, std::uint8_t month, std::uint8_t year) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return 0;
    const int y = 1900 + year;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return 0;
    return toCatalogDate(DateTime{y, month, day, 0, 0, 0});
}

namespace {

// A database file is a few megabytes at most; anything far larger is not one.
constexpr std::uint64_t kLargestFile = 256u << 20;

// Every failure gives nothing: a null source, a size over the limit, a short read or an exception.
// Callers cannot tell these apart.
std::optional<std::vector<std::uint8_t>> ReadWhole(IFileSystem& files, const std::string& path) {
    try {
        std::unique_ptr<ByteSource> source = files.OpenRead(path);
        if (!source) return std::nullopt;
        const std::uint64_t size = source->size();
        if (size > kLargestFile) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (source->readAt(0, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Only when the last '.', '\' or '/' is a dot does the path have an extension. So "C:\DB.V1\CAT"
// gives "C:\DB.V1\CAT.CMT", while "cat.dsk" gives "cat.cmt", since a lowercase first extension
// letter lowers the new extension.
std::string Sibling(const std::string& dskPath, const char* upperExt) {
    const std::size_t dot = dskPath.find_last_of(".\\/");
    const bool hasExt = dot != std::string::npos && dskPath[dot] == '.';
    const std::string base = hasExt ? dskPath.substr(0, dot) : dskPath;
    const bool lower = hasExt && dot + 1 < dskPath.size() && dskPath[dot + 1] >= 'a' && dskPath[dot + 1] <= 'z';
    std::string ext = upperExt;
    if (lower)
        for (char& c : ext) c = static_cast<char>(c - 'A' + 'a');
    return base + "." + ext;
}

}  // namespace

std::optional<OstrandelDatabase> ReadOstrandelDatabase(IFileSystem& files, const std::string& dskPath,
                                                       std::string& error) {
    std::optional<std::vector<std::uint8_t>> dsk = ReadWhole(files, dskPath);
    if (!dsk) {
        error = "Can't read Ostrandel disk file \"" + dskPath + "\".";
        return std::nullopt;
    }
    // The size must fit whole disk records before anything else is read.
    if (!IsValidOstrandelDiskFile(dsk->size())) {
        error = "(invalid Ostrandel database)";
        return std::nullopt;
    }
    OstrandelDatabase database;
    database.dsk = std::move(*dsk);
    // A comment or description file that is there but cannot be read would
    // leave the import without its texts, unnoticed.
    for (const char* ext : {"CMT", "FDS"}) {
        const std::string path = Sibling(dskPath, ext);
        // The slot is chosen by the extension's first letter.
        std::optional<std::vector<std::uint8_t>>& bytes = ext[0] == 'C' ? database.cmt : database.fds;
        bytes = ReadWhole(files, path);
        // A missing sibling is fine. One that exists but cannot be read fails the whole read.
        if (!bytes && files.Exists(path)) {
            error = "Can't read Ostrandel file \"" + path + "\".";
            return std::nullopt;
        }
    }
    // An unreadable ".FIL" is not an error here: the import reports it through entriesMissing.
    database.fil = ReadWhole(files, Sibling(dskPath, "FIL"));
    return database;
}

namespace {

// Turns the ".FIL" entry stream into folder and file records. Entries are grouped by disk number:
// a new number closes the open folders and restarts at that disk's node. Folder and archive
// entries descend into a new current_, and up entries close it again. entryNumber_ counts entries
// within a disk, starting at 1, and with the disk number it keys the descriptions.
class EntryBuilder {
public:
    EntryBuilder(Forest& forest, const std::unordered_map<std::uint16_t, Node*>& disks, OstDescriptions& descriptions)
        : forest_(forest), disks_(disks), descriptions_(descriptions) {}

    // Returns true when the entry started another disk.
    bool add(const OstEntry& raw) {
        bool switched = false;
        // True on the first entry and whenever the disk number changes.
        if (!started_ || raw.disk != diskNumber_) {
            closeAll();
            started_ = true;
            switched = true;
            diskNumber_ = raw.disk;
            const auto found = disks_.find(raw.disk);
            // A disk number missing from the ".DSK" leaves current_ null, so that disk's entries
            // are skipped.
            diskNode_ = found == disks_.end() ? nullptr : found->second;
            current_ = diskNode_;
            depth_ = 0;
            entryNumber_ = 0;
        }
        // The count also advances for skipped and up entries, so description keys stay aligned
        // with entry positions.
        ++entryNumber_;
        if (!current_)
            return switched;
        const bool inArchive = insideArchive();
        // Inside an archive, a new archive entry first closes one level, so it is added beside the
        // current archive folder, not inside it. An up entry only closes.
        if (raw.isUp() || (inArchive && raw.isArchive())) {
            close();
            if (raw.isUp())
                return switched;
        }
        // The database's names are taken on trust nowhere: none may lead out of its folder.
        const std::string name = PlainName(RecaseOstrandelName(raw.name));
        if (raw.isFolder() || raw.isArchive())
            addFolder(raw, name);
        else
            addFile(raw, name);
        return switched;
    }

    // Must run at the end so the last open folders pass their totals upward.
    void closeAll() {
        while (current_ && current_ != diskNode_) close();
    }

private:
    bool insideArchive() const {
        const auto* folder = current_ ? RecordAs<TFolderRec>(current_->record()) : nullptr;
        return folder && HasFlag(folder->flags, ItemFlags::Archive);
    }

    // A ".." at a disk's root has nothing to close.
    void close() {
        if (!current_ || current_ == diskNode_)
            return;
        const auto* closed = RecordAs<TFolderRec>(current_->record());
        Node* parent = current_->parent();
        // The closed folder's total is added to its parent folder. A disk parent gets nothing,
        // since RecordAs finds no folder there.
        if (auto* up = RecordAs<TFolderRec>(parent->record()))
            up->stored.totalSize += closed->stored.totalSize;
        current_ = parent;
        --depth_;
    }

    TDiskRec& disk() { return *RecordAs<TDiskRec>(diskNode_->record()); }

    void addFolder(const OstEntry& raw, const std::string& name) {
        // Refused here, not by every later save of the catalog.
        if (depth_ >= kMaxFolderDepth)
            throw ECatalogLimit("Disk \"" + diskNode_->text() + "\" of the Ostrandel database has folders nested deeper than " +
                                std::to_string(kMaxFolderDepth) + " levels, more than a catalog can store.");
        // Folders inside an archive are flagged as archive too.
        const bool archive = insideArchive() || raw.isArchive();
        Node& node = forest_.addChild(*current_, name);
        auto record = std::make_unique<TFolderRec>();
        TFolderRec& folder = *record;
        SetFlag(folder.flags, ItemFlags::Archive, archive);
        // An archive folder's total comes from its entry, not from its members: addFile adds no
        // size for archive members.
        if (archive)
            folder.stored.totalSize = FixedSize::fromBytes(raw.size);
        // Only the low six attribute bits are kept.
        folder.stored.attributes = raw.attributes & 0x3F;
        if (std::optional<std::string> text = descriptions_.take(diskNumber_, entryNumber_))
            folder.description = std::move(*text);
        (void)node.setRecord(std::move(record));
        IncrementFolderCount(disk());
        forest_.setChildrenHint(*current_, true);
        // Later entries go into this folder until an up entry closes it.
        current_ = &node;
        ++depth_;
    }

    void addFile(const OstEntry& raw, const std::string& name) {
        auto& owner = *RecordAs<FileOwnerRecord>(current_->record());
        const bool archive = insideArchive();
        TFileRec& file = owner.addFile(MakeFileRec(name));
        SetFlag(file.flags, ItemFlags::Archive, archive);
        file.stored.attributes = raw.attributes & 0x3F;
        file.stored.size = raw.size;
        // A file in a folder counts toward that folder. A file at the disk's root counts toward
        // the root file count.
        if (auto* folder = RecordAs<TFolderRec>(&owner)) {
            ++folder->stored.fileCount;
            if (!archive)
                folder->stored.totalSize += FixedSize::fromBytes(raw.size);
        } else {
            ++disk().header.rootFileCount;
        }
        // The volume count includes archive members.
        ++disk().volume.fileCount;
        if (std::optional<std::string> text = descriptions_.take(diskNumber_, entryNumber_)) {
            file.description.assign(*text);
            SetFlag(owner.flags, ItemFlags::HasDescriptions, true);
        }
    }

    Forest& forest_;
    const std::unordered_map<std::uint16_t, Node*>& disks_;
    OstDescriptions& descriptions_;
    bool started_ = false;
    std::uint16_t diskNumber_ = 0;
    std::uint32_t entryNumber_ = 0;
    Node* diskNode_ = nullptr;
    Node* current_ = nullptr;
    std::size_t depth_ = 0;  // of current_ below its disk
};

}  // namespace

namespace {

void importInto(Forest& forest, Node& catalog, const OstrandelDatabase& database,
                const std::function<void(std::size_t, std::size_t)>& progress, OstrandelImportResult& result) {
    const std::vector<OstDisk> disks = ReadOstrandelDisks(database.dsk);
    const std::size_t total = disks.size();
    std::size_t done = 0;
    // The first call reports the total with nothing done.
    if (progress) progress(total, done);
    // Disk numbers kept beside the import, not in the records.
    std::unordered_map<std::uint16_t, Node*> byNumber;
    for (const OstDisk& d : disks) {
        // A disk without a name is shown as "(unknown)".
        Node& node = forest.addChild(catalog, d.name.empty() ? std::string("(unknown)") : d.name);
        auto record = std::make_unique<TDiskRec>();
        record->volume.mediaType = SetImportedMediaKind(d.driveCode, static_cast<std::uint8_t>(d.number & 0xFF), d.capacity);
        record->volume.catalogued = ImportedDate(d.day, d.month, d.year);
        SetImportedDiskSizes(*record, d.capacity, d.freeBytes);
        (void)node.setRecord(std::move(record));
        // For a repeated disk number, emplace keeps the first node, so entries and comments for
        // that number go to the first disk.
        byNumber.emplace(d.number, &node);
    }

    if (database.cmt) {
        const OstComments comments = ReadOstrandelComments(*database.cmt);
        if (comments.catalogName)
            forest.setText(catalog, *comments.catalogName);
        // Comments for numbers not in the ".DSK" are dropped.
        for (const auto& [number, text] : comments.disks)
            if (const auto found = byNumber.find(number); found != byNumber.end())
                RecordAs<TDiskRec>(found->second->record())->description = text;
    }

    OstDescriptions descriptions;
    if (database.fds)
        descriptions = ReadOstrandelDescriptions(*database.fds);

    // Without a ".FIL" file, the disks and comments built so far stay.
    if (!database.fil) {
        result.entriesMissing = true;
        return;
    }
    EntryBuilder builder(forest, byNumber, descriptions);
    for (const OstEntry& entry : ReadOstrandelEntries(*database.fil))
        if (builder.add(entry) && progress) progress(total, std::min(++done, total));
    builder.closeAll();
}

}  // namespace

OstrandelImportResult ImportOstrandelDatabase(Forest& forest, const OstrandelDatabase& database,
                                              const std::function<void(std::size_t, std::size_t)>& progress) {
    OstrandelImportResult result;
    // The root's name is replaced later if the ".CMT" names the catalog.
    Node& catalog = forest.addRoot(kOstrandelCatalogName);
    auto catalogRecord = std::make_unique<TCatalogRec>();
    // Never saved yet: closing it must ask, or the import would be lost.
    catalogRecord->modified = true;
    (void)catalog.setRecord(std::move(catalogRecord));
    try {
        importInto(forest, catalog, database, progress, result);
    } catch (...) {
        // A catalog built in part is no import: it goes, and the caller says why.
        forest.remove(catalog);
        // The exception goes on to the caller after the root is removed.
        throw;
    }
    result.catalog = &catalog;
    return result;
}

}  // namespace kv

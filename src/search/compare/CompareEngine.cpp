/*
 * Compares catalog records with a folder tree on a drive, in two ways. Both first load the
 * catalog's files and archive folders into buckets, one per letter, one for digits and one for the
 * rest, sort each bucket by a case-folded name key, then walk the real folders and find each file
 * by binary search. CompareToMedia takes each record at most once, matched by name and folder
 * path, into same or changed; records left untaken count as deleted, and found files with no
 * record become new entries. CheckFilesAgainstCatalog matches by name alone against every record
 * of that name, on the chosen keys. results_, the buckets, catalogFolders_ and unreadable_ are
 * members reset by each run, and cancelling throws EAbort out of the run.
 */
#include "search/compare/CompareEngine.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/text/NameCase.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "scan/ScanTypes.h"
#include "system/SystemCaseMap.h"

namespace kv {

namespace {

// Letters take buckets 0 to 25.
constexpr std::size_t kDigitsBucket = 26;
constexpr std::size_t kOthersBucket = 27;

// Folds only a to z; bytes outside ASCII are compared unchanged.
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Orders by folded bytes as unsigned values, so bytes of 0x80 and above sort after ASCII; on a
// shared prefix the shorter name comes first: "AB" before "abc".
int compareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(asciiUpper(a[i]));
        const unsigned char y = static_cast<unsigned char>(asciiUpper(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A name's first 16 bytes folded to upper case, big-endian, zero-padded.
void nameKey(std::string_view name, std::uint64_t (&key)[2]) {
    // Byte i goes to word i / 8 at shift 8 x (7 - i % 8). "ab" gives key[0] = 0x4142000000000000
    // and key[1] = 0, so comparing the two words as numbers orders like the first 16 folded bytes.
    key[0] = key[1] = 0;
    for (std::size_t i = 0; i < 16 && i < name.size(); ++i)
        key[i / 8] |= std::uint64_t{static_cast<unsigned char>(asciiUpper(name[i]))} << (8 * (7 - i % 8));
}

// compareNoCase through the names' keys first: names hold no zero bytes, so
// a shorter name's padding puts it before the longer names it begins.
int compareKeyed(const std::uint64_t (&ka)[2], std::string_view a, const std::uint64_t (&kb)[2], std::string_view b) {
    if (ka[0] != kb[0])
        return ka[0] < kb[0] ? -1 : 1;
    if (ka[1] != kb[1])
        return ka[1] < kb[1] ? -1 : 1;
    // Equal keys with both names at most 16 bytes long mean equal names ignoring case; only longer
    // names, such as two that share their first 16 bytes, need the full comparison.
    return a.size() > 16 || b.size() > 16 ? compareNoCase(a, b) : 0;
}

// An archive folder counts as one file in both comparisons; its members are not compared.
bool isArchiveFolder(const ItemHead& rec) {
    return rec.kind() == ItemFlags::Folder && HasFlag(rec.flags, ItemFlags::Archive);
}

// The size a record stands for, in bytes x 10000.
std::optional<std::int64_t> fixedSizeOf(const ItemHead& rec) {
    if (const auto* file = RecordAs<TFileRec>(&rec))
        return FixedSize::fromBytes(file->stored.size).raw;
    if (isArchiveFolder(rec))
        return RecordAs<TFolderRec>(&rec)->stored.totalSize.raw;
    return std::nullopt;
}

// Other record kinds give 0.
std::uint32_t modifiedOf(const ItemHead& rec) {
    if (const auto* file = RecordAs<TFileRec>(&rec))
        return file->stored.modified;
    if (const auto* folder = RecordAs<TFolderRec>(&rec))
        return folder->stored.modified;
    return 0;
}

std::uint8_t attributesOf(const ItemHead& rec) {
    if (const auto* file = RecordAs<TFileRec>(&rec))
        return file->stored.attributes;
    if (const auto* folder = RecordAs<TFolderRec>(&rec))
        return folder->stored.attributes;
    return 0;
}

// The found size becomes the same fixed point that fixedSizeOf returns, so the two compare raw
// value to raw value.
std::int64_t fixedBytes(std::uint64_t bytes) { return FixedSize::fromBytes(static_cast<std::int64_t>(bytes)).raw; }

// A found file's size as the record of it holds it: a file record keeps 32
// bits, so the scan stored a bigger file's size saturated.
std::int64_t fixedFoundSize(const ItemHead& rec, std::uint64_t bytes) {
    // A found file above the 32-bit limit is thus compared by its saturated value, while an
    // archive folder's total is compared in full.
    return fixedBytes(RecordAs<TFileRec>(&rec) ? Saturated32(bytes) : bytes);
}

// The trailing backslash makes prefix tests match whole components: "\A\B" becomes "\A\B\", which
// "\A\BC\" does not start with.
std::string foldedPath(std::string_view path) {
    std::string folded(path);
    for (char& c : folded)
        c = asciiUpper(c);
    if (folded.empty() || folded.back() != '\\')
        folded += '\\';
    return folded;
}

std::string joinRelative(const std::string& relative, const std::string& name) {
    // "\" with "x" gives "\x"; "\a" with "x" gives "\a\x".
    return relative == "\\" ? "\\" + name : relative + "\\" + name;
}

// CompareItemsByName's order, each name looked up once.
void sortByName(std::vector<ItemHead*>& list) {
    struct Keyed {
        std::string_view name;
        ItemHead* rec;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (ItemHead* rec : list)
        keyed.push_back({CompareItemName(*rec), rec});
    // The pointer tiebreak makes the order total, so repeated pointers to one record end up next
    // to each other, as the std::unique after it needs.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = compareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : std::less<const ItemHead*>()(a.rec, b.rec);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].rec;
}

}  // namespace

// Files keep their own name; other records take their node's text, empty when the record has no
// node.
std::string_view CompareItemName(const ItemHead& rec) {
    if (const auto* file = RecordAs<TFileRec>(&rec))
        return file->name();
    return rec.node ? std::string_view(rec.node->text()) : std::string_view();
}

std::string CompareItemPath(const ItemHead& rec, bool withVirtualRoot) {
    std::string path = GetItemPath(&rec, false, withVirtualRoot);
    // Adds the separator only when the folder path lacks one, so a root path ending in "\" is not
    // doubled.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path.append(CompareItemName(rec));
}

CompareDifference DifferenceOf(const ItemHead& rec, std::uint64_t size, std::uint32_t modified) {
    const std::optional<std::int64_t> own = fixedSizeOf(rec);
    // A missing own size always counts as a size difference.
    return {!own || *own != fixedFoundSize(rec, size), modifiedOf(rec) != modified};
}

std::string CompareIncompleteText(std::uint32_t count, const std::vector<std::string>& firstPaths) {
    // With count 5 and three paths kept: the heading, a blank line, the three paths, then "... and
    // 2 more".
    std::string text = count == 1 ? "1 folder could not be read and was not compared:"
                                  : std::to_string(count) + " folders could not be read and were not compared:";
    text += "\r\n";
    for (const std::string& path : firstPaths)
        text += "\r\n" + path;
    if (count > firstPaths.size())
        text += "\r\n... and " + std::to_string(count - firstPaths.size()) + " more";
    return text;
}

bool CompareItemsByName(const ItemHead* a, const ItemHead* b) {
    const int c = compareNoCase(CompareItemName(*a), CompareItemName(*b));
    // Equal names fall back to pointer order so that the sort has a total order.
    return c != 0 ? c < 0 : std::less<const ItemHead*>()(a, b);
}

// Missing hooks fall back to loading from the catalog file with the caller's prompt, and to the
// system case map.
CompareEngine::CompareEngine(IFileSystem& files, CompareHooks hooks) : files_(files), hooks_(std::move(hooks)) {
    ui::UserPrompt* prompt = hooks_.prompt;
    if (!hooks_.loadFileList)
        hooks_.loadFileList = [prompt](Node& node) { LoadFileList(&node, prompt); };
    if (!hooks_.loadSubfolders)
        hooks_.loadSubfolders = [prompt](Node& node) { LoadSubfolders(&node, false, false, prompt); };
    if (!hooks_.caseMap)
        hooks_.caseMap = &systemCaseMap();
}

void CompareEngine::Pump() {
    if (hooks_.processMessages)
        hooks_.processMessages();
}

void CompareEngine::Status(const std::string& text) {
    if (hooks_.status)
        hooks_.status(text);
}

void CompareEngine::CheckCancel() {
    if (hooks_.cancelled && hooks_.cancelled())
        throw EAbort();
}

CompareEngine::Bucket& CompareEngine::BucketFor(std::string_view name) {
    // An empty name goes to the others bucket; "readme" goes to bucket 17, for R.
    const char first = name.empty() ? '\0' : asciiUpper(name.front());
    if (first >= 'A' && first <= 'Z')
        return buckets_[static_cast<std::size_t>(first - 'A')];
    if (first >= '0' && first <= '9')
        return buckets_[kDigitsBucket];
    return buckets_[kOthersBucket];
}

void CompareEngine::AddToBucket(ItemHead& rec, std::string_view name) {
    // Holds a view of the name, so the file record or node text it points into must outlive the
    // buckets.
    BucketItem item{{0, 0}, &rec, name, false};
    nameKey(name, item.key);
    BucketFor(name).push_back(item);
    ++bucketItemCount_;
}

void CompareEngine::LoadDiskIntoBuckets(Node& node, bool announce) {
    CheckCancel();
    ItemRecord* rec = node.record();
    if (!rec)
        return;
    // The step counts the archive's members plus the archive itself, though only one item is
    // bucketed.
    if (isArchiveFolder(*rec)) {
        // The archive stands for one file; its members are not compared.
        AddToBucket(*rec, node.text());
        if (hooks_.step)
            hooks_.step(static_cast<std::int64_t>(RecordAs<TFolderRec>(rec)->stored.fileCount) + 1);
        return;
    }
    if (announce && rec->kind() == ItemFlags::Disk)
        Status("Loading disk \"" + node.text() + "\"");
    // Archive-flagged files are members inside archives; they are left out, matching the archive
    // folder's rule.
    if (auto* owner = RecordAs<FileOwnerRecord>(rec)) {
        hooks_.loadFileList(node);
        results_.Pins.emplace_back(owner->files);
        std::int64_t count = 0;
        for (TFileRec& file : owner->files)
            if (!HasFlag(file.flags, ItemFlags::Archive)) {
                AddToBucket(file, file.name());
                ++count;
            }
        if (hooks_.step && count > 0)
            hooks_.step(count);
    }
    if (rec->kind() == ItemFlags::Folder || rec->kind() == ItemFlags::Disk || rec->kind() == ItemFlags::Catalog) {
        // Only a media comparison needs the catalogued folder paths, to decide whether to walk a
        // folder the scan skips.
        if (rec->kind() == ItemFlags::Folder && !results_.CheckMode)
            catalogFolders_.insert(foldedPath(GetItemPath(rec, true, true)));
        // A catalog node's children are walked without loadSubfolders being called on it.
        if (rec->kind() != ItemFlags::Catalog)
            hooks_.loadSubfolders(node);
        for (const auto& child : node.children())
            LoadDiskIntoBuckets(*child, announce);
    }
}

void CompareEngine::SortBuckets(bool stepping) {
    // The same comparator drives FindFirst's lower_bound; the two must order identically or the
    // search misses names.
    const auto byName = [](const BucketItem& a, const BucketItem& b) {
        const int c = compareKeyed(a.key, a.name, b.key, b.name);
        return c != 0 ? c < 0 : std::less<const ItemHead*>()(a.rec, b.rec);
    };
    for (Bucket& bucket : buckets_) {
        CheckCancel();
        std::sort(bucket.begin(), bucket.end(), byName);
        // With stepping, progress advances by each bucket's size.
        if (stepping && hooks_.step)
            hooks_.step(static_cast<std::int64_t>(bucket.size()));
    }
}

CompareEngine::Bucket::iterator CompareEngine::FindFirst(Bucket& bucket, std::string_view name) {
    std::uint64_t key[2];
    nameKey(name, key);
    // The first item not before the name; it counts only if it equals the name ignoring case,
    // otherwise end() means no record of that name.
    auto it = std::lower_bound(bucket.begin(), bucket.end(), name, [&key](const BucketItem& item, std::string_view n) {
        return compareKeyed(item.key, item.name, key, n) < 0;
    });
    return it != bucket.end() && compareNoCase(it->name, name) == 0 ? it : bucket.end();
}

std::vector<FolderEntry> CompareEngine::List(const WalkFolder& folder) {
    std::vector<FolderEntry> entries;
    try {
        // A wide path, when there is one, is listed through it.
        entries = folder.widePath.empty() ? files_.ListFolder(folder.path)
                                          : files_.ListWideFolder(folder.path, folder.widePath);
    } catch (const EListFolderError& e) {
        // The root, or the medium failing, ends the run; one folder out of
        // reach (no access, removed meanwhile) is left out and reported.
        if (folder.depth == 0 || e.deviceError())
            throw;
        ++results_.UnreadableCount;
        // At most kUnreadableKept paths are kept, without the trailing backslash, while the count
        // goes on.
        if (results_.UnreadableFolders.size() < kUnreadableKept)
            results_.UnreadableFolders.push_back(folder.path.substr(0, folder.path.size() - 1));
        // Records under this folder must not count as deleted just because it could not be read.
        unreadable_.push_back(foldedPath(folder.relative));
        return {};
    }
    // Removes the "." and ".." entries.
    std::erase_if(entries, [](const FolderEntry& e) { return e.name == "." || e.name == ".."; });
    return entries;
}

bool CompareEngine::InUnreadable(const std::string& folded) const {
    // Linear over every unreadable folder, by prefix on folded paths.
    return std::any_of(unreadable_.begin(), unreadable_.end(),
                       [&folded](const std::string& u) { return folded.starts_with(u); });
}

std::string CompareEngine::Recased(const std::string& name) const {
    std::string recased = name;
    // The recased name is used both to look up the bucket and as the new entry's name.
    LowerIfAllUpper(recased, *hooks_.caseMap);
    return recased;
}

void CompareEngine::AddNewEntry(const FolderEntry& entry, const std::string& name, const std::string& folderPath) {
    // Compares only with the last path pushed: a folder whose files continue after one of its
    // subfolders gets a second FolderPaths entry.
    if (results_.FolderPaths.empty() || results_.FolderPaths.back() != folderPath)
        results_.FolderPaths.push_back(folderPath);
    TMediaFileEntry e;
    e.Attributes = entry.attributes;
    e.Time = entry.modified;
    e.Size = entry.size;
    e.FolderIndex = static_cast<std::uint32_t>(results_.FolderPaths.size() - 1);
    e.Name = name;
    results_.NewEntries.push_back(std::move(e));
}

void CompareEngine::WalkMediaFolder(const WalkFolder& folder) {
    for (const FolderEntry& entry : List(folder)) {
        Pump();
        CheckCancel();
        const std::string name = Recased(entry.name);
        // A folder the scan passes over passes that on to everything below it.
        const bool skipped = folder.skipped || ScanSkips(hooks_.skips, entry);
        if (entry.attributes & kAttrDirectory) {
            WalkFolder sub{folder.path + entry.pathName + "\\", entry.widePath, joinRelative(folder.relative, name),
                           folder.depth + 1, skipped};
            // A link could lead back up the tree; the scan does not follow them
            // either. A folder the scan passes over matters only where it was
            // catalogued all the same.
            if (!(entry.attributes & kAttrReparsePoint) &&
                (!skipped || catalogFolders_.contains(foldedPath(sub.relative))))
                WalkMediaFolder(sub);
            continue;
        }
        Bucket& bucket = BucketFor(name);
        ItemHead* match = nullptr;
        for (auto it = FindFirst(bucket, name); it != bucket.end() && compareNoCase(it->name, name) == 0; ++it) {
            // Taken records are skipped so two found files never match one record.
            if (it->taken)
                continue;
            if (compareNoCase(GetItemPath(it->rec, false, true), folder.relative) == 0) {
                it->taken = true;
                match = it->rec;
                break;
            }
        }
        if (!match) {
            // A skipped file without a record is not reported as new.
            if (!skipped)
                AddNewEntry(entry, name, folder.path);
            continue;
        }
        const CompareDifference diff = DifferenceOf(*match, entry.size, entry.modified);
        const bool same = !diff.size && !diff.date;
        // Same only when both size and modified time agree.
        results_.Lists[same ? kCategorySame : kCategoryChanged].push_back(match);
    }
}

CompareResults CompareEngine::CompareToMedia(Node& node, const std::string& mediaPath) {
    // Everything a run leaves behind is reset here, since the member results_ was moved out at the
    // end of the last run.
    results_ = CompareResults{};
    results_.CheckMode = false;
    results_.CategoryCount = 3;
    catalogFolders_.clear();
    unreadable_.clear();
    state_ = CompareState::Loading;
    Status("Loading catalog data, please wait...");
    LoadDiskIntoBuckets(node, false);
    SortBuckets(false);
    state_ = CompareState::Walking;
    Status("Comparing to media, please wait...");
    std::string root = mediaPath;
    // "D:" becomes "D:\"; a root already ending in "\" or "/" is kept.
    if (root.empty() || (root.back() != '\\' && root.back() != '/'))
        root += '\\';
    // The walk's relative path starts at the compared node's own catalog path, which records'
    // folder paths are matched against.
    WalkMediaFolder({root, {}, GetItemPath(node.record(), true, true), 0, false});
    state_ = CompareState::Deleted;
    for (Bucket& bucket : buckets_) {
        for (const BucketItem& item : bucket)
            if (!item.taken && (unreadable_.empty() || !InUnreadable(foldedPath(GetItemPath(item.rec, false, true)))))
                results_.Lists[kCategoryDeleted].push_back(item.rec);
        Pump();
    }
    catalogFolders_.clear();
    Status("Sorting lists, please wait...");
    for (Bucket& bucket : buckets_)
        Bucket().swap(bucket);
    for (int c = 1; c <= 3; ++c)
        sortByName(results_.Lists[static_cast<std::size_t>(c)]);
    // stable_sort keeps walk order among new files of the same name.
    std::stable_sort(results_.NewEntries.begin(), results_.NewEntries.end(),
                     [](const TMediaFileEntry& a, const TMediaFileEntry& b) { return compareNoCase(a.Name, b.Name) < 0; });
    return std::move(results_);
}

void CompareEngine::WalkCheckFolder(const WalkFolder& folder, CheckKeys keys, bool subfolders) {
    for (const FolderEntry& entry : List(folder)) {
        Pump();
        const std::string name = Recased(entry.name);
        // Subfolders are walked only when asked for, and never through reparse points.
        if (entry.attributes & kAttrDirectory) {
            if (subfolders && !(entry.attributes & kAttrReparsePoint))
                WalkCheckFolder({folder.path + entry.pathName + "\\", entry.widePath,
                                 joinRelative(folder.relative, name), folder.depth + 1, false},
                                keys, subfolders);
            continue;
        }
        Bucket& bucket = BucketFor(name);
        auto it = FindFirst(bucket, name);
        // No record of the name at all: the file is new.
        if (it == bucket.end()) {
            AddNewEntry(entry, name, folder.path);
            continue;
        }
        for (; it != bucket.end() && compareNoCase(it->name, name) == 0; ++it) {
            const ItemHead& rec = *it->rec;
            const std::optional<std::int64_t> size = fixedSizeOf(rec);
            // Starts false for records without a size; each enabled key must then agree. The
            // attributes compare against the found attributes' low byte.
            bool same = size.has_value();
            same = same && (!keys.size || *size == fixedFoundSize(rec, entry.size));
            same = same && (!keys.date || modifiedOf(rec) == entry.modified);
            same = same && (!keys.attributes || attributesOf(rec) == static_cast<std::uint8_t>(entry.attributes));
            results_.Lists[same ? kCategorySame : kCategoryChanged].push_back(it->rec);
        }
    }
}

CompareResults CompareEngine::CheckFilesAgainstCatalog(const std::vector<Node*>& scope, const std::string& sourceDir,
                                                       bool includeSubfolders, CheckKeys keys) {
    results_ = CompareResults{};
    results_.CheckMode = true;
    results_.CategoryCount = 2;
    for (Node* node : scope)
        if (node)
            LoadDiskIntoBuckets(*node, true);
    CheckCancel();
    Status("Sorting files, please wait...");
    SortBuckets(true);
    Status("Searching for files, please wait...");
    std::string root = sourceDir;
    if (root.empty() || (root.back() != '\\' && root.back() != '/'))
        root += '\\';
    unreadable_.clear();
    // The relative path starts at "\", since records here are matched by name only.
    WalkCheckFolder({root, {}, "\\", 0, false}, keys, includeSubfolders);
    Status("Sorting lists, please wait...");
    for (Bucket& bucket : buckets_)
        Bucket().swap(bucket);
    for (int c = 1; c <= 2; ++c) {
        auto& list = results_.Lists[static_cast<std::size_t>(c)];
        sortByName(list);
        // One record can match several files of its name.
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    std::stable_sort(results_.NewEntries.begin(), results_.NewEntries.end(),
                     [](const TMediaFileEntry& a, const TMediaFileEntry& b) { return compareNoCase(a.Name, b.Name) < 0; });
    return std::move(results_);
}

}  // namespace kv

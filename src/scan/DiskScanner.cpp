/*
 * Scans one drive into a new disk node of a catalog, as one transaction. ScanDisk resets the
 * per-scan state, adds the node under a unique name and fills its disk record, then run does the
 * work: collectOld gathers what older disks carry, and scanFolder walks the tree from the root.
 * The walk adds files through addFile (archives go through scanArchive), matches each subfolder to
 * the replaced disk's folder and applies the description files last. The commit removes the
 * replaced disk and sorts the catalog. An exception or cancel reaches rollback, which restores the
 * category tables, gives moved records back and removes the new node.
 */
#include "scan/DiskScanner.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "archive/ArcLister.h"
#include "base/Errors.h"
#include "base/text/AnsiCase.h"
#include "base/text/CounterSuffix.h"
#include "base/text/NameCase.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/CatalogModified.h"
#include "scan/DescImport.h"
#include "scan/ScanProgressText.h"
#include "scan/ScanSkips.h"
#include "scan/ScanState.h"
#include "system/SystemCaseMap.h"

namespace kv {

namespace {

// The stored depth of a folder is one byte.
constexpr int kMaxDepth = 255;

// Sizes are compared first, then each byte after the system case map's upper-casing.
bool SameNoCase(std::string_view a, std::string_view b) {
    const CaseMap& map = systemCaseMap();
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return map.toUpper(x) == map.toUpper(y); });
}

// A later part of a numbered-volume set ("a.a01" of "a.arj"): listed with its first part.
bool IsLaterVolume(const std::string& name) {
    // Only archive types whose row sets numberedVolumes count. The extension must be exactly three
    // characters with a digit as its second: "a.a01" gives dot 1, 5-1-1 = 3 and name[3] = '0', so
    // true; "a.arj" has 'r' there, so false.
    const int type = GetArchiveType(name);
    const ArchiveTypeRow* row = ArchiveTypeInfo(type);
    if (!row || !row->numberedVolumes) return false;
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.size() - dot - 1 == 3 && name[dot + 2] >= '0' && name[dot + 2] <= '9';
}

// Node order: the names without regard to case, then byte order.
bool NodeTextLess(const Node& a, const Node& b) {
    const CaseMap& map = systemCaseMap();
    const std::string& x = a.text();
    const std::string& y = b.text();
    // Compared in place: a sort of a large folder would otherwise build two texts per comparison.
    const auto diff = std::mismatch(x.begin(), x.end(), y.begin(), y.end(),
                                    [&](char p, char q) { return map.toUpper(p) == map.toUpper(q); });
    // Both texts still have a character where they differ case-insensitively, so the upper-cased
    // bytes decide as unsigned values: "abc" before "ABD" because 'C' < 'D'.
    if (diff.first != x.end() && diff.second != y.end())
        return static_cast<unsigned char>(map.toUpper(*diff.first)) < static_cast<unsigned char>(map.toUpper(*diff.second));
    // One text is a case-insensitive prefix of the other, so the shorter comes first; texts equal
    // but for case fall to byte order, so "Abc" precedes "abc".
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
}

}  // namespace

// Tries counters 1, 2, ... on the suffix-stripped name and returns the first candidate held by no
// child other than the replaced disk. The loop ends because the catalog has finitely many
// children.
std::string UniqueDiskName(const Node& catalog, const std::string& typed, const Node* replaced) {
    const std::string base = StripCounterSuffix(typed);
    auto taken = [&](const std::string& name) {
        for (const auto& disk : catalog.children())
            if (disk.get() != replaced && disk->text() == name) return true;
        return false;
    };
    for (int n = 1;; ++n) {
        const std::string candidate = AddCounterSuffix(base, n);
        if (!taken(candidate)) return candidate;
    }
}

// Without a clock service, milliseconds of the steady clock are used. The archive lister exists
// only when an archive service is given; without it addFile never opens archives.
DiskScanner::DiskScanner(ScanServices services, ScanOptions options)
    : services_(std::move(services)), options_(std::move(options)) {
    if (!services_.clockMs) {
        services_.clockMs = [] {
            return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now().time_since_epoch())
                                                  .count());
        };
    }
    if (services_.archives) lister_ = std::make_unique<arc::TArcLister>(*services_.archives);
}

DiskScanner::~DiskScanner() = default;

// Valid only while a scan runs: newDisk_ is set in ScanDisk and cleared before it returns.
TDiskRec& DiskScanner::disk() const { return *RecordAs<TDiskRec>(newDisk_->record()); }

// Throttles message pumping to once per pumpIntervalMs and returns true only when it pumped.
// Callers check abortRequested_ afterwards, because Cancel is handled during the pump.
bool DiskScanner::pump() {
    const std::uint64_t now = services_.clockMs();
    if (now - lastPump_ < services_.pumpIntervalMs) return false;
    lastPump_ = now;
    services_.progress.PumpMessages();
    return true;
}

void DiskScanner::checkAbort() {
    // The throw is caught in ScanDisk, which rolls back and leaves FailureText empty.
    if (abortRequested_) throw EAbort();
}

// Rounds up to whole clusters: with 4096-byte clusters, 5000 bytes gives 1 + 1 = 2. A zero cluster
// size counts nothing, so the bar does not move.
std::uint64_t DiskScanner::clusterCount(std::uint64_t bytes) const {
    if (clusterSize_ == 0) return 0;
    return bytes / clusterSize_ + (bytes % clusterSize_ ? 1 : 0);
}

void DiskScanner::advance(std::uint64_t clusters) {
    done_ += clusters;
    // Rounds to the nearest percent, capped at 100 because a compressed volume can hold more than
    // its used clusters: done 1 of total 3 gives (100 + 1) / 3 = 33.
    const std::uint64_t percent = total_ > 0 ? std::min<std::uint64_t>(100, (done_ * 100 + total_ / 2) / total_) : 0;
    services_.progress.SetProgress(static_cast<int>(percent));
    pump();
}

Node* DiskScanner::ScanDisk(const ScanRequest& request) {
    // Every result field is reset before anything else, so the getters describe this call even
    // when it returns early for a missing catalog.
    abortRequested_ = false;
    scanCompleted_ = false;
    failure_.clear();
    unreadableCount_ = 0;
    unreadable_.clear();
    oldUnreadable_.clear();
    itemsWithLostCategories_ = 0;
    lostCategoryNames_.clear();
    moved_.clear();
    carry_.clear();
    done_ = 0;
    lastPump_ = services_.clockMs();
    if (!request.catalog) return nullptr;
    Node& catalog = *request.catalog;
    Forest& forest = catalog.forest();
    IScanProgress& progress = services_.progress;
    progress.SetTopLabel("Initializing catalog update...");

    // Lower-case drive letters are upper-cased, so 'c' names the default disk "Disk C:".
    const char letter = static_cast<char>(request.letter >= 'a' && request.letter <= 'z' ? request.letter - 32
                                                                                          : request.letter);
    std::string typed = request.diskName.empty() ? std::string("Disk ") + letter + ":" : request.diskName;
    // Before the new disk is added: what its items carry is no code in use.
    if (auto* target = RecordAs<TCatalogRec>(catalog.record())) {
        categories_.emplace(*target, &catalog);
        savedCategories_ = target->categories;
        savedFlagNames_ = target->flagNames;
        carry_.setCategories(&*categories_);
    }
    // The node is added before the try block, but every catch path removes it again through
    // rollback.
    Node& diskNode = forest.addChild(catalog, UniqueDiskName(catalog, typed, request.updatedDisk));
    newDisk_ = &diskNode;
    try {
        if (request.changeSerial) request.changeSerial();
        auto rec = std::make_unique<TDiskRec>();
        if (request.initDiskRecord) request.initDiskRecord(*rec);
        // Only the description and reserved2 come from the replaced disk; the rest of the record
        // comes from initDiskRecord.
        if (const auto* old = request.updatedDisk ? RecordAs<TDiskRec>(request.updatedDisk->record()) : nullptr) {
            rec->description = old->description;
            rec->volume.reserved2 = old->volume.reserved2;
        }
        if (!request.virtualRoot.empty()) {
            SetFlag(rec->flags, ItemFlags::VirtualDisk, true);
            rec->virtualPath = request.virtualRoot;
        }
        // The used clusters are the progress denominator; a free count above the total gives 0
        // rather than wrapping.
        const std::uint32_t used = rec->volume.totalClusters > rec->volume.freeClusters
                                       ? rec->volume.totalClusters - rec->volume.freeClusters
                                       : 0;
        total_ = used;
        // Computed in 64 bits so the product of the two fields cannot overflow.
        clusterSize_ = std::uint64_t{rec->volume.sectorsPerCluster} * rec->volume.bytesPerSector;
        (void)diskNode.setRecord(std::move(rec));
        // The catalog of the replaced disk, which may differ from the target, is used by
        // carryFolder and by the category carry at the commit.
        oldCatalog_ = request.updatedDisk && request.updatedDisk->parent()
                          ? RecordAs<TCatalogRec>(request.updatedDisk->parent()->record())
                          : nullptr;
        run(request, diskNode);
    } catch (const EAbort&) {
        rollback(diskNode);
    } catch (const std::exception& e) {
        failure_ = e.what();
        rollback(diskNode);
    } catch (...) {
        failure_ = "Unknown error";
        rollback(diskNode);
    }
    // Reached after success and after rollback alike: the per-scan links are dropped so none
    // outlives the call.
    newDisk_ = nullptr;
    moved_.clear();
    carry_.clear();
    carry_.setCategories(nullptr);
    categories_.reset();
    oldCatalog_ = nullptr;
    return scanCompleted_ ? &diskNode : nullptr;
}

// Fills carry_ from the older disks whose descriptions, categories and flags the new items can
// take over; with carry-over off it stays empty.
void DiskScanner::collectOld(const ScanRequest& request, Node& diskNode) {
    carry_.clear();
    if (!options_.carryOver) return;
    IScanProgress& progress = services_.progress;
    progress.SetTopLabel("Searching for existings descriptions...");
    progress.SetBottomLabel("Reading from disk in catalog:");
    // Only the current format keeps the has-descriptions flag of folders whose
    // lists were never loaded; an older catalog's folders are all read.
    const auto onlyFlagged = [](const Node& disk) {
        // True when the disk's catalog record has no categories and no flag names and is in the
        // current format, or when there is no catalog record. This value is passed to collect.
        const auto* catalog = disk.parent() ? RecordAs<TCatalogRec>(disk.parent()->record()) : nullptr;
        bool userBytes = false;
        if (catalog) {
            userBytes = !catalog->categories.empty();
            for (const std::string& f : catalog->flagNames) userBytes = userBytes || !f.empty();
        }
        return !userBytes && (!catalog || catalog->currentFormat);
    };
    // The window stays alive and Cancel works on a catalog of many disks.
    const CarryOver::Step step = [this, &progress](std::size_t found) {
        // The found count is shown only when pump actually ran; checkAbort on every step lets
        // Cancel throw out of a long collection.
        if (pump()) progress.SetDescFound(DescriptionsFoundText(found));
        checkAbort();
    };
    // With carry from all disks, or for a new disk, every other disk of the target is read.
    if (options_.carryFromAllDisks || !request.updatedDisk) {
        for (std::size_t i = 0; i < request.catalog->children().size(); ++i) {
            Node* d = request.catalog->child(i);
            if (d != &diskNode) carry_.collect(*d, onlyFlagged(*d), progress, step);
        }
        // A replaced disk of another catalog goes at the commit: what it holds comes along too.
        if (request.updatedDisk && request.updatedDisk->parent() != request.catalog)
            carry_.collect(*request.updatedDisk, onlyFlagged(*request.updatedDisk), progress, step);
    } else {
        // Otherwise only the replaced disk is read.
        carry_.collect(*request.updatedDisk, onlyFlagged(*request.updatedDisk), progress, step);
    }
    // Called once, after every collect.
    carry_.build();
}

void DiskScanner::run(const ScanRequest& request, Node& diskNode) {
    // A cancel already requested before the scan starts ends it before any reading.
    checkAbort();
    collectOld(request, diskNode);
    IScanProgress& progress = services_.progress;
    progress.SetTopLabel("Scanning disk, please wait...");
    progress.SetBottomLabel("Reading file data in:");
    progress.ShowProgressBar();

    TDiskRec& d = disk();
    // A medium reporting all of its clusters free is not walked at all.
    const bool emptyMedium = d.volume.totalClusters > 0 && d.volume.totalClusters <= d.volume.freeClusters;
    if (!emptyMedium) {
        std::string root = request.mediumRoot.empty() ? std::string(1, request.letter) + ":" : request.mediumRoot;
        // The virtual root is appended without its last character.
        if (!request.virtualRoot.empty()) root += request.virtualRoot.substr(0, request.virtualRoot.size() - 1);
        bool dizApplied = false;
        scanFolder(diskNode, request.updatedDisk, dizApplied, root, std::wstring(), 0);
    }
    checkAbort();
    progress.SetProgress(100);
    // scanFolder counts the root too, so one count is taken off; the guard covers a medium that
    // was never walked.
    if (d.volume.folderCount > 0) --d.volume.folderCount;
    // More clusters were read than the medium reports in total.
    if (d.volume.totalClusters < done_) {
        // The files do not fit the reported capacity: a compressed volume.
        d.volume.totalClusters = Saturated32(done_);
        d.volume.freeClusters = 0;
        d.otherClusters = 0;
        SetFlag(d.flags, ItemFlags::Archive, true);
    } else if (d.isVirtual()) {
        // On a virtual disk, the used clusters outside the scanned folder: used 1000 with 600 read
        // gives 400.
        d.otherClusters = total_ > done_ ? Saturated32(total_ - done_) : 0;
    } else {
        d.otherClusters = 0;
    }

    // Commit: from here on nothing can fail.
    SetCatalogModified(*request.catalog, true);
    // Taken from carry_ before it is cleared, for OldUnreadableFolders.
    oldUnreadable_ = carry_.unreadable();
    carry_.clear();
    if (request.updatedDisk) {
        // Archives the quick scan moved over whole from another catalog keep their names there.
        if (categories_ && oldCatalog_)
            for (auto& [oldNode, newNode] : moved_) categories_->carryBranch(*oldCatalog_, *newNode);
        moved_.clear();  // the moved records are the new disk's now; their old nodes hold none
        // Updated into another catalog: the one it leaves changed too.
        if (Node* oldCatalog = request.updatedDisk->parent(); oldCatalog && oldCatalog != request.catalog)
            SetCatalogModified(*oldCatalog, true);
        // Removed only now, so a failure before this point leaves the replaced disk untouched.
        request.catalog->forest().remove(*request.updatedDisk);
    }
    if (categories_) {
        itemsWithLostCategories_ = categories_->itemsWithLosses();
        lostCategoryNames_ = categories_->lostNames();
    }
    // Disks of the catalog are kept in NodeTextLess order; the new one is placed by its name here.
    request.catalog->forest().sortChildren(request.catalog, NodeTextLess);
    scanCompleted_ = true;
}

// Undoes the scan: category tables, moved records, then the new disk node itself.
void DiskScanner::rollback(Node& diskNode) {
    carry_.clear();
    if (auto* target = categories_ ? RecordAs<TCatalogRec>(diskNode.parent()->record()) : nullptr) {
        target->categories = savedCategories_;
        target->flagNames = savedFlagNames_;
    }
    // Moved records go back to their old nodes, which points them, their files
    // and their disk node at the old disk again.
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
        // Undone in the reverse of the order the moves were made.
        auto [oldNode, newNode] = *it;
        (void)oldNode->setRecord(newNode->takeRecord());
    }
    moved_.clear();
    diskNode.forest().remove(diskNode);
}

std::vector<FolderEntry> DiskScanner::listFolder(const std::string& path, const std::wstring& widePath, int depth) {
    try {
        // The wide variant is used when the entry carried a wide path.
        return widePath.empty() ? services_.files.ListFolder(path) : services_.files.ListWideFolder(path, widePath);
    } catch (const EListFolderError& e) {
        // The root, or the medium failing, ends the scan; one folder out of
        // reach (no access, removed meanwhile) is recorded empty and reported.
        if (depth == 0 || e.deviceError()) throw;
    }
    // Bit 0 of skipFlags marks a disk with entries left out; the count keeps growing past the five
    // paths kept.
    disk().volume.skipFlags |= 1;
    ++unreadableCount_;
    if (unreadable_.size() < kUnreadableKept) unreadable_.push_back(path);
    return {};
}

void DiskScanner::scanFolder(Node& node, Node* oldNode, bool& dizApplied, const std::string& path,
                             const std::wstring& widePath, int depth) {
    // Each call counts one folder, including the root; run takes the root's count off again.
    IncrementFolderCount(disk());
    IScanProgress& progress = services_.progress;
    progress.SetDirLabel(path + "\\");
    FolderState st;
    st.oldNode = oldNode;

    // An empty list for an unreadable folder still gives the folder its node and counts.
    std::vector<FolderEntry> entries = listFolder(path, widePath, depth);
    st.entries = &entries;
    // Later parts of volume sets come last, so that the first part lists the set.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const FolderEntry& e) { return (e.attributes & kAttrDirectory) || !IsLaterVolume(e.name); });
    std::vector<std::pair<const FolderEntry*, std::string>> subfolders;
    for (const FolderEntry& entry : entries) {
        // Checked again after the pump, since Cancel is handled during the pump.
        if (abortRequested_) break;
        if (services_.onEntry) services_.onEntry(path + "\\" + entry.pathName);
        pump();
        if (abortRequested_) break;
        const bool isFolder = (entry.attributes & kAttrDirectory) != 0;
        // A skipped entry marks the disk with the same bit as an unreadable folder.
        if (ScanSkips(options_.SkipRules(), entry)) {
            disk().volume.skipFlags |= 1;
            continue;
        }
        // LowerIfAllUpper may rewrite an all-upper-case name using the system case map.
        std::string name = entry.name;
        LowerIfAllUpper(name, systemCaseMap());
        // Subfolders are held back until all files of this folder are added.
        if (isFolder)
            subfolders.emplace_back(&entry, std::move(name));
        else
            addFile(node, st, entry, name, path);
    }

    // Old subfolders are loaded on demand; a failed load is noted so the old folder shows in
    // OldUnreadableFolders.
    if (oldNode && RecordAs<TFolderRec>(oldNode->record()) && !LoadOldData([&] { LoadSubfolders(oldNode); }))
        carry_.noteUnreadable(*oldNode);
    // The old folder's plain subfolders by name without case, in their order:
    // one look-up a subfolder however wide the folder.
    std::unordered_map<std::string, std::vector<Node*>> oldSubfolders;
    // Archive nodes are left out of the map, so a subfolder never matches an archive's folder.
    if (oldNode && !subfolders.empty()) {
        const CaseMap& map = systemCaseMap();
        for (const auto& c : oldNode->children()) {
            const auto* rec = RecordAs<TFolderRec>(c->record());
            if (rec && !HasFlag(rec->flags, ItemFlags::Archive)) oldSubfolders[upperCase(c->text(), map)].push_back(c.get());
        }
    }
    for (auto it = subfolders.rbegin(); it != subfolders.rend() && !abortRequested_; ++it) {
        const FolderEntry& entry = *it->first;
        const std::string& name = it->second;
        Node& sub = node.forest().addChild(node, name);
        auto rec = std::make_unique<TFolderRec>();
        // The attributes are stored in one byte.
        rec->stored.attributes = static_cast<std::uint8_t>(entry.attributes);
        rec->stored.created = entry.created;
        rec->stored.modified = entry.modified;
        rec->stored.accessed = entry.accessed;
        // A reference taken before the record moves into the node; the node owns it from then on.
        TFolderRec& folder = static_cast<TFolderRec&>(*rec);
        (void)sub.setRecord(std::move(rec));
        // The same folder of the replaced disk: the exact name, else the name in another case.
        Node* oldSub = nullptr;
        // Example: the old folder has "Docs" and "DOCS"; a new "DOCS" takes the exact match, and a
        // new "docs" takes "Docs", which was first in the old order.
        const auto same = oldSubfolders.empty() ? oldSubfolders.end() : oldSubfolders.find(upperCase(name, systemCaseMap()));
        if (same != oldSubfolders.end()) {
            oldSub = same->second.front();
            for (Node* c : same->second)
                if (c->text() == name) {
                    oldSub = c;
                    break;
                }
        }
        carryFolder(folder, name, oldSub);
        // Links and junctions are not followed: they loop or show a tree twice.
        if ((entry.attributes & kAttrReparsePoint) == 0 && depth + 1 < kMaxDepth) {
            // The subfolder's dizApplied is this folder's subDizApplied, which the description
            // importers below then read.
            scanFolder(sub, oldSub, st.subDizApplied, path + "\\" + entry.pathName, entry.widePath, depth + 1);
        } else {
            IncrementFolderCount(disk());
        }
        // A folder's total size includes its subfolders' totals.
        if (auto* parent = RecordAs<TFolderRec>(node.record())) parent->stored.totalSize += folder.stored.totalSize;
    }
    if (!abortRequested_) {
        try {
            applyFolderDescFiles(node, st, dizApplied, path);
        } catch (const EAbort&) {
            // A cancel still reaches ScanDisk so the scan rolls back.
            throw;
        } catch (const std::exception&) {
            // A description source that fails is passed over; what it applied stays.
        }
    }

    if (auto* owner = RecordAs<FileOwnerRecord>(node.record())) {
        // The counts come from the files actually added, saturated to 32 bits.
        if (auto* folder = RecordAs<TFolderRec>(owner)) folder->stored.fileCount = Saturated32(owner->files.size());
        if (auto* d = RecordAs<TDiskRec>(owner)) d->header.rootFileCount = Saturated32(owner->files.size());
    }
    // Only this folder's own files advance the bar; each subfolder advanced itself.
    advance(st.clusters);
    node.forest().sortChildren(&node, NodeTextLess);
}

void DiskScanner::carryFolder(TFolderRec& folder, const std::string& name, const Node* oldSub) {
    // A folder's time changes whenever an entry inside it comes or goes: the
    // folder at the same place of the replaced disk keeps its description,
    // categories and flags whatever its date. Elsewhere name and date decide.
    if (options_.carryOver && oldSub && carry_.applyFrom(folder, *RecordAs<TFolderRec>(oldSub->record()), oldCatalog_)) return;
    carry_.apply(folder, name);
}

void DiskScanner::addFile(Node& node, FolderState& st, const FolderEntry& entry, const std::string& name,
                          const std::string& path) {
    const int type = GetArchiveType(name);
    // Cleared before scanArchive, which may leave a description for the file.
    st.pendingDescription.clear();
    if (type != 0 && IsArchiveTypeEnabled(options_.archiveEnabled, type) && options_.browseArchives && lister_) {
        // A true result means the archive was recorded in full and the file is not added as a
        // plain file.
        if (scanArchive(node, st, entry, name, path + "\\" + entry.pathName)) return;
    }
    TDiskRec& d = disk();
    d.volume.fileCount = Saturated32(std::uint64_t{d.volume.fileCount} + 1);
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    TFileRec& file = owner->addFile(MakeFileRec(name));
    file.stored.attributes = static_cast<std::uint8_t>(entry.attributes);
    // Sizes over 32 bits are saturated in the record, while the folder total and cluster count use
    // the full size.
    file.stored.size = Saturated32(entry.size);
    file.stored.created = entry.created;
    file.stored.modified = entry.modified;
    file.stored.accessed = entry.accessed;
    carry_.apply(file);
    if (!st.pendingDescription.empty()) {
        SetItemDescription(file, st.pendingDescription);
        st.pendingDescription.clear();
    }
    if (auto* folder = RecordAs<TFolderRec>(owner)) folder->stored.totalSize += FixedSize::fromBytes(static_cast<std::int64_t>(entry.size));
    st.clusters += clusterCount(entry.size);
    // The description-file names are matched without case and only recorded here;
    // applyFolderDescFiles reads them after all entries.
    st.foundBbs = st.foundBbs || SameNoCase(name, "FILES.BBS");
    st.foundDescript = st.foundDescript || SameNoCase(name, "DESCRIPT.ION");
    st.foundDiz = st.foundDiz || SameNoCase(name, "FILE_ID.DIZ");
}

void DiskScanner::applyFolderDescFiles(Node& node, FolderState& st, bool& dizApplied, const std::string& path) {
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    if (!owner) return;
    std::string dizText;
    // FILE_ID.DIZ is read once, before the sources are taken in the configured order.
    if (options_.importDiz && st.foundDiz) dizText = ImportFileIdDiz(services_.files, path + "\\FILE_ID.DIZ");
    const DescTarget target{node, *owner, &carry_};
    for (int pos = 0; pos < kDescSourceCount; ++pos) {
        switch (DescSourceAt(options_.descOrder, pos)) {
        case DescSourceCode::FileIdDiz:
            if (options_.importDiz && !dizText.empty()) {
                SetItemDescription(*owner, dizText);
                // Cleared so a repeated FileIdDiz position applies it only once.
                dizText.clear();
                // Tells the parent folder that this folder took a FILE_ID.DIZ description.
                dizApplied = true;
            }
            // A FileIdDiz or ArchiveComment position clears what subfolders reported, before any
            // later source in the order reads it.
            st.subDizApplied = false;
            break;
        case DescSourceCode::FilesBbs:
            if (options_.importBbs && st.foundBbs)
                ImportFilesBbs(services_.files, target, path + "\\FILES.BBS", st.subDizApplied, options_.descTruncLines);
            break;
        case DescSourceCode::DescriptIon:
            if (options_.import4Dos && st.foundDescript)
                ImportDescriptIon(services_.files, target, path + "\\DESCRIPT.ION", st.subDizApplied,
                                  options_.descTruncLines);
            break;
        case DescSourceCode::ArchiveComment:
            st.subDizApplied = false;
            break;
        default:
            break;
        }
    }
}

}  // namespace kv

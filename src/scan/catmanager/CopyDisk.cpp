#include "scan/catmanager/CopyDisk.h"

#include <vector>

#include "base/Errors.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/CatalogModified.h"
#include "catalog/model/FileRecord.h"
#include "catalog/model/Forest.h"
#include "catalog/model/FreeRecords.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ResultLists.h"
#include "scan/DiskScanner.h"
#include "scan/catmanager/CategoryCarry.h"
#include "ui/UserPrompt.h"

namespace kv {

namespace {

// Tells whether anything was reported on the way to the user.
class NotingPrompt : public ui::UserPrompt {
public:
    explicit NotingPrompt(ui::UserPrompt* inner) : inner_(inner) {}
    ui::PromptAnswer ask(const ui::PromptRequest& request) override {
        reported_ = true;
        return inner_ ? inner_->ask(request) : ui::cautiousAnswer(request.buttons);
    }
    bool reported() const { return reported_; }

private:
    ui::UserPrompt* inner_;
    bool reported_ = false;
};

// what: "folders in" or "files in folder".
void ReportUnreadable(Node& node, const char* what, const Error& e, ui::UserPrompt& prompt) {
    Node* disk = FindAncestor<TDiskRec>(&node);
    const std::string path = (disk ? disk->text() : std::string()) + GetItemPath(node.record(), true, false);
    prompt.ask({std::string("Program detected an error while trying to load ") + what + " \"" + path + "\".\r\n" +
                    e.what(),
                "Error Loading Catalog", ui::PromptButtons::Ok, ui::PromptIcon::Stop});
}

// Reads the whole branch from the source file; the owners whose lists were
// read only now are noted, so a copy can let them go again. What cannot be
// read is reported and left out; the rest of the branch is still read.
void LoadBranch(Node& node, NotingPrompt& prompt, std::vector<Node*>& readNow) {
    auto* owner = RecordAs<FileOwnerRecord>(node.record());
    if (!owner)
        return;
    try {
        LoadSubfolders(&node, false, false, &prompt);
    } catch (const Error& e) {
        ReportUnreadable(node, "folders in", e, prompt);
    }
    if (!owner->loaded) {
        try {
            LoadFileList(&node, &prompt);
        } catch (const Error& e) {
            ReportUnreadable(node, "files in folder", e, prompt);
        }
        if (owner->loaded) readNow.push_back(&node);
    }
    for (const auto& child : node.children()) LoadBranch(*child, prompt, readNow);
}

void CopyFiles(const FileOwnerRecord& from, FileOwnerRecord& to) {
    for (const TFileRec& file : from.files) {
        TFileRec& copy = to.addFile(MakeFileRec(file.name()));
        copy.flags = file.flags;
        copy.stored = file.stored;
        copy.iconIndex = file.iconIndex;
        copy.description.assign(file.description.view());
    }
}

std::unique_ptr<ItemRecord> CopyRecord(const ItemRecord& record) {
    if (const auto* disk = RecordAs<TDiskRec>(&record)) {
        auto copy = std::make_unique<TDiskRec>();
        copy->flags = disk->flags;
        copy->header = disk->header;
        copy->volume = disk->volume;
        copy->otherClusters = disk->otherClusters;
        copy->label = disk->label;
        copy->fileSystem = disk->fileSystem;
        copy->virtualPath = disk->virtualPath;
        copy->description = disk->description;
        CopyFiles(*disk, *copy);
        return copy;
    }
    const auto& folder = *RecordAs<TFolderRec>(&record);
    auto copy = std::make_unique<TFolderRec>();
    copy->flags = folder.flags;
    copy->subfolderPos = folder.subfolderPos > 0 ? 0 : folder.subfolderPos;
    copy->stored = folder.stored;
    copy->description = folder.description;
    CopyFiles(folder, *copy);
    return copy;
}

// The records of source's branch go to target's (move) or are copied there.
void CopyNodeContents(Node& source, Node& target, bool move) {
    Forest& forest = target.forest();
    std::unique_ptr<ItemRecord> record = move ? source.takeRecord() : CopyRecord(*source.record());
    if (auto* owner = RecordAs<FileOwnerRecord>(record.get())) {
        owner->loaded = true;
        // Held in memory until the target is saved: never dropped to be read
        // back from a file that is not the target's.
        owner->files.markDirty();
    }
    (void)target.setRecord(std::move(record));
    forest.setImages(target, source.image(), source.selectedImage());
    forest.setBold(target, source.bold());
    for (const auto& child : source.children()) {
        if (!RecordAs<TFolderRec>(child->record())) continue;
        Node& copy = forest.addChild(target, child->text());
        CopyNodeContents(*child, copy, move);
    }
    forest.setChildrenHint(target, !target.children().empty());
}

}  // namespace

CopiedDisk CopyDiskToCatalog(Node& sourceDisk, Node& targetCatalog, bool move, CategoryCarry& carry,
                             ui::UserPrompt* prompt, const std::function<void(Node&)>& removeNode) {
    std::vector<Node*> readNow;
    NotingPrompt noting(prompt);
    LoadBranch(sourceDisk, noting, readNow);
    // The source keeps what could not be read: a damaged disk is copied, never moved.
    const bool damaged = noting.reported();
    move = move && !damaged;
    Node* sourceCatalog = FindAncestor<TCatalogRec>(&sourceDisk);
    Forest& forest = targetCatalog.forest();
    Node& target = forest.addChild(targetCatalog, UniqueDiskName(targetCatalog, sourceDisk.text(), nullptr));
    CopyNodeContents(sourceDisk, target, move);
    if (sourceCatalog) carry.carryBranch(*RecordAs<TCatalogRec>(sourceCatalog->record()), target);
    auto& disk = *RecordAs<TDiskRec>(target.record());
    // The new disk is not in the target's file: its section is written from memory.
    disk.sectionPos = -1;
    disk.topLevelRead = true;
    disk.changed = true;
    SetDiskModified(target, true);
    if (move) {
        SetCatalogModified(sourceDisk, true);
        // The nodes left behind hold no records any more.
        if (removeNode)
            removeNode(sourceDisk);
        else
            forest.remove(sourceDisk);
    } else {
        for (Node* node : readNow) UnloadFileList(*node);
    }
    return {&target, damaged};
}

}  // namespace kv

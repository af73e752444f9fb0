#include "shell/viewer/ExtractSelected.h"

#include <algorithm>
#include <utility>

#include "catalog/media/RealPath.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "scan/ArchiveTypes.h"

namespace kv {

namespace {

std::string NameOf(const ItemHead* item) {
    if (const auto* file = RecordAs<TFileRec>(item))
        return std::string(file->name());
    return item && item->node ? item->node->text() : std::string();
}

// The archive file a row stands for or lies in.
std::string ArchiveNameOf(const ItemHead* row) {
    if (IsArchiveFolder(row))
        return NameOf(row);
    return row->node ? row->node->text() : std::string();
}

struct Archive {
    const ItemHead* first = nullptr;
    std::vector<std::string> members;  // empty with whole: everything
    bool whole = false;
    std::size_t rows = 0;
};

struct Disk {
    const Node* node = nullptr;
    std::vector<std::pair<const Node*, Archive>> archives;
};

// Rows of one disk come from its medium, found once; each archive is read in one pass.
std::vector<Disk> GroupByArchive(const std::vector<const ItemHead*>& rows) {
    std::vector<Disk> disks;
    for (const ItemHead* row : rows) {
        const bool whole = IsArchiveFolder(row);
        const Node* disk = GetItemOwner(row, whole ? OwnerQuery::DiskOfFolder : OwnerQuery::DiskOfOwner);
        auto d = std::find_if(disks.begin(), disks.end(), [&](const Disk& e) { return e.node == disk; });
        if (d == disks.end())
            d = disks.insert(disks.end(), Disk{disk, {}});
        const Node* archiveNode = row->node;
        auto a = std::find_if(d->archives.begin(), d->archives.end(),
                              [&](const auto& e) { return e.first == archiveNode; });
        if (a == d->archives.end())
            a = d->archives.insert(d->archives.end(), {archiveNode, Archive{row, {}, false, 0}});
        ++a->second.rows;
        if (whole)
            a->second.whole = true;
        else
            a->second.members.push_back(NameOf(row));
    }
    return disks;
}

}  // namespace

ExtractSelection SelectExtractRows(const std::vector<const ItemHead*>& rows) {
    ExtractSelection s;
    for (const ItemHead* row : rows) {
        const bool archive = IsArchiveFolder(row);
        if (!archive && !IsArchiveMember(row))
            continue;
        const ArchiveTypeRow* info = ArchiveTypeInfo(GetArchiveType(ArchiveNameOf(row)));
        if (info && info->extractable)
            s.rows.push_back(row);
        else
            s.skipped.push_back(archive ? NameOf(row) : ArchiveNameOf(row) + "\\" + NameOf(row));
    }
    return s;
}

ui::PromptRequest SkippedRowsMessage(const std::vector<std::string>& names) {
    std::string text = "Files can not be extracted from archives of this type, these selected items were skipped:";
    for (const std::string& name : names)
        text += "\r\n" + name;
    return {text, "Extract To", ui::PromptButtons::Ok, ui::PromptIcon::Information};
}

bool ExtractRows(const std::vector<const ItemHead*>& rows, const std::string& folder, bool keepFolders,
                 ExtractRun& run) {
    const bool several = rows.size() > 1;
    WaitProgress* bar = several ? run.progress : nullptr;
    if (bar) {
        bar->showWaitWindow("Extracting files", true, true);
        bar->setWaitTotal(static_cast<double>(rows.size()));
    }
    if (several && run.showStatus)
        run.showStatus("Extracting selected files, please wait");
    // Cancel is read between archives and while a member is written; the run then
    // ends as not completed, without a message of the extraction's own.
    const auto cancelled = [bar] {
        if (!bar)
            return false;
        bar->stepWaitProgress(0);
        return bar->cancelPressed();
    };
    struct Restore {
        arc::TempExtraction& x;
        std::function<bool()> before;
        ~Restore() { x.CancelRequested = std::move(before); }
    } restore{run.extraction, run.extraction.CancelRequested};
    run.extraction.CancelRequested = bar ? std::function<bool()>(cancelled) : nullptr;

    bool ok = true;
    for (const Disk& disk : GroupByArchive(rows)) {
        const std::optional<std::string> root = run.mediumRoot(disk.archives.front().second.first);
        if (!root) {
            ok = false;
            break;
        }
        for (const auto& [node, archive] : disk.archives) {
            if (cancelled()) {
                ok = false;
                break;
            }
            const ItemHead* first = archive.first;
            const std::string path = IsArchiveFolder(first) ? RealPathOf(first, *root) : RealFolderOf(first, *root);
            ok = run.extraction.ExtractArchiveFiles(GetArchiveType(path), path, folder, archive.whole ? "*.*" : "",
                                                    archive.whole ? nullptr : &archive.members, false, keepFolders,
                                                    !several);
            if (!ok)
                break;
            if (bar)
                bar->stepWaitProgress(static_cast<double>(archive.rows));
        }
        if (!ok)
            break;
    }
    if (bar)
        bar->closeWaitWindow();
    if (several && run.showStatus)
        run.showStatus("");
    if (!ok)
        run.prompt.ask({"Extracting file(s) was NOT completed successfuly!", "Extract Error", ui::PromptButtons::Ok,
                        ui::PromptIcon::Warning});
    return ok;
}

}  // namespace kv

/*
 * Turns a selection of catalog rows into extraction calls. SelectExtractRows keeps members and
 * archive folders whose type can be extracted and names the rest. ExtractRows groups the kept rows
 * by disk and then by archive, finds each disk's medium root, and calls the TempExtraction once
 * per archive or once per member. While an archive is extracted, an AskingScope routes the
 * extraction's replace question to a ReplaceQuestion, and a cancel check tied to the wait window
 * is installed for the whole run; both hooks are put back afterwards.
 */
#include "shell/viewer/ExtractSelected.h"

#include <algorithm>
#include <utility>

#include "catalog/media/RealPath.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "base/text/SizeFormat.h"
#include "scan/ArchiveTypes.h"

namespace kv {

namespace {

// A file record gives its own name; any other row falls back to the text of its node, or to an
// empty string when it has no node.
std::string NameOf(const ItemHead* item) {
    if (const auto* file = RecordAs<TFileRec>(item))
        return std::string(file->name());
    return item && item->node ? item->node->text() : std::string();
}

// The archive file a row stands for or lies in.
std::string ArchiveNameOf(const ItemHead* row) {
    // Used both to look up the archive type and to build the "archive\member" name of a skipped
    // member.
    if (IsArchiveFolder(row))
        return NameOf(row);
    return row->node ? row->node->text() : std::string();
}

// One archive on one disk. first is the first row seen for it and gives the medium and the real
// path. rows counts every row grouped here, which is how far the bar advances for a one-call
// archive.
struct Archive {
    const ItemHead* first = nullptr;
    std::vector<std::string> members;  // empty with whole: everything
    bool whole = false;
    std::size_t rows = 0;
};

// archives keeps first-seen order and is keyed by the archive's node.
struct Disk {
    const Node* node = nullptr;
    std::vector<std::pair<const Node*, Archive>> archives;
};

// Rows of one disk come from its medium, found once; each archive is read in one pass.
std::vector<Disk> GroupByArchive(const std::vector<const ItemHead*>& rows) {
    std::vector<Disk> disks;
    for (const ItemHead* row : rows) {
        // An archive folder finds its disk as a folder; a member finds it through its owner.
        const bool whole = IsArchiveFolder(row);
        const Node* disk = GetItemOwner(row, whole ? OwnerQuery::DiskOfFolder : OwnerQuery::DiskOfOwner);
        // Linear searches keep the groups in the order the rows were given. For example, two
        // members of a.zip and one of b.rar on the same disk give one Disk with two Archives, with
        // rows 2 and 1.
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

ReplaceQuestion::ReplaceQuestion(IFileSystem& files, Ask ask, std::function<std::string(std::uint32_t)> dateTimeText)
    : files_(files), ask_(std::move(ask)), dateTimeText_(std::move(dateTimeText)) {}

arc::ReplaceAnswer ReplaceQuestion::operator()(const std::string& target, const std::string& source,
                                               const arc::ArcMember& member) {
    // Once the user has chosen an answer for all, it is returned without looking at the file
    // again.
    if (same_)
        return *same_;
    const std::optional<std::uint64_t> size = files_.FileSize(target);
    const std::optional<std::uint32_t> stamp = files_.FileDosDate(target);
    // A target whose size cannot be read is described only as unknown; a known size without a
    // readable date marks just the date as unknown.
    const std::string oldDetails =
        size ? "(size: " + FormatSize(*size) + ", date: " + (stamp ? dateTimeText_(*stamp) : "unknown") + ")"
             : "unknown";
    const std::string newDetails =
        "(size: " + FormatSize(member.UnpackedSize64) + ", date: " + dateTimeText_(member.DosDate) + ")";
    const OverwriteReply reply = ask_({target, oldDetails, source, newDetails});
    // Anything other than Yes or No counts as Cancel. A Cancel is never remembered, so a later
    // call asks again.
    const arc::ReplaceAnswer answer = reply.answer == OverwriteAnswer::Yes  ? arc::ReplaceAnswer::Yes
                                      : reply.answer == OverwriteAnswer::No ? arc::ReplaceAnswer::No
                                                                            : arc::ReplaceAnswer::Cancel;
    if (reply.sameForAll && answer != arc::ReplaceAnswer::Cancel)
        same_ = answer;
    return answer;
}

// The previous hook is saved first so the destructor can put it back. A null question clears the
// hook, so the extraction gets no question at all.
AskingScope::AskingScope(arc::TempExtraction& extraction, ReplaceQuestion* question, std::string archive)
    : extraction_(extraction), before_(extraction.AskReplace) {
    if (!question) {
        extraction_.AskReplace = nullptr;
        return;
    }
    // The question's source reads archive\member: archive C:\x.zip with member a.txt gives
    // C:\x.zip\a.txt.
    extraction_.AskReplace = [question, archive = std::move(archive)](const std::string& target,
                                                                      const arc::ArcMember& member) {
        return (*question)(target, archive + "\\" + member.FileName, member);
    };
}

AskingScope::~AskingScope() { extraction_.AskReplace = std::move(before_); }

ExtractSelection SelectExtractRows(const std::vector<const ItemHead*>& rows) {
    ExtractSelection s;
    for (const ItemHead* row : rows) {
        const bool archive = IsArchiveFolder(row);
        if (!archive && !IsArchiveMember(row))
            continue;
        // The type comes from the archive's file name, so a member is judged by its archive. A
        // type with no info row counts as not extractable.
        const ArchiveTypeRow* info = ArchiveTypeInfo(GetArchiveType(ArchiveNameOf(row)));
        // A skipped member is named archive\member; a skipped archive folder is named by its own
        // name.
        if (info && info->extractable)
            s.rows.push_back(row);
        else
            s.skipped.push_back(archive ? NameOf(row) : ArchiveNameOf(row) + "\\" + NameOf(row));
    }
    return s;
}

// One skipped name per line below the explanation.
ui::PromptRequest SkippedRowsMessage(const std::vector<std::string>& names) {
    std::string text = "Files can not be extracted from archives of this type, these selected items were skipped:";
    for (const std::string& name : names)
        text += "\r\n" + name;
    return {text, "Extract To", ui::PromptButtons::Ok, ui::PromptIcon::Information};
}

bool ExtractRows(const std::vector<const ItemHead*>& rows, const std::string& folder, bool keepFolders,
                 ExtractRun& run) {
    // The wait window and status text are used only for more than one row; a single row runs
    // without them.
    const bool several = rows.size() > 1;
    WaitProgress* bar = several ? run.progress : nullptr;
    if (bar) {
        bar->showWaitWindow("Extracting files", true, true);
        // The bar's total is the row count. It is matched by one step per member, or by
        // archive.rows when an archive is extracted in one call.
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
    // Restore takes the old CancelRequested before it is replaced and puts it back on every return
    // path.
    struct Restore {
        arc::TempExtraction& x;
        std::function<bool()> before;
        ~Restore() { x.CancelRequested = std::move(before); }
    } restore{run.extraction, run.extraction.CancelRequested};
    run.extraction.CancelRequested = bar ? std::function<bool()>(cancelled) : nullptr;

    bool ok = true;
    bool mediumMissing = false;
    std::vector<Disk> disks = GroupByArchive(rows);
    for (std::size_t d = 0; d < disks.size() && ok; ++d) {
        const Disk& disk = disks[d];
        // The first disk may reuse the root the command already found. Every other disk is looked
        // up through the first row of its first archive.
        const std::optional<std::string> root =
            d == 0 && run.firstRoot ? run.firstRoot : run.mediumRoot(disk.archives.front().second.first);
        // A medium that is not found stops everything, and mediumMissing then suppresses the
        // failure message.
        if (!root) {
            ok = false;
            mediumMissing = true;
            break;
        }
        for (const auto& [node, archive] : disk.archives) {
            if (cancelled()) {
                ok = false;
                break;
            }
            const ItemHead* first = archive.first;
            // An archive folder maps to its own real path; a member maps to the real folder it
            // lies in, which is its archive's path.
            const std::string path = IsArchiveFolder(first) ? RealPathOf(first, *root) : RealFolderOf(first, *root);
            const int type = GetArchiveType(path);
            // Scoped per archive so the question names this archive; the previous hook returns at
            // the end of the iteration.
            const AskingScope asking(run.extraction, run.replace, path);
            // A null names list means the whole archive with the mask *.*; a list means exactly
            // those members with an empty mask.
            const auto extract = [&](const std::vector<std::string>* names) {
                return run.extraction.ExtractArchiveFiles(type, path, folder, names ? "" : "*.*", names, false,
                                                          keepFolders, !several);
            };
            const ArchiveTypeRow* info = ArchiveTypeInfo(type);
            if (archive.whole || (info && info->extractToFolders)) {
                // A kind read in one pass takes all its members in one call.
                ok = extract(archive.whole ? nullptr : &archive.members);
                if (ok && bar)
                    bar->stepWaitProgress(static_cast<double>(archive.rows));
                if (!ok)
                    break;
                continue;
            }
            // Each member on its own: the first that fails stops the rest.
            for (std::size_t m = 0; m < archive.members.size(); ++m) {
                const std::vector<std::string> one{archive.members[m]};
                // The first member relies on the cancel check made just before this archive; every
                // later member checks again.
                ok = (m == 0 || !cancelled()) && extract(&one);
                if (!ok)
                    break;
                if (bar)
                    bar->stepWaitProgress(1);
            }
            if (!ok)
                break;
        }
    }
    if (bar)
        bar->closeWaitWindow();
    if (several && run.showStatus)
        run.showStatus("");
    // A failure or a cancel gets the warning; a missing medium does not.
    if (!ok && !mediumMissing)
        run.prompt.ask({"Extracting file(s) was NOT completed successfuly!", "Extract Error", ui::PromptButtons::Ok,
                        ui::PromptIcon::Warning});
    return ok;
}

}  // namespace kv

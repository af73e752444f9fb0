/*
 * Copies catalogued files and folders from their original media to a destination folder, asking
 * through CopyUi whenever a medium, an overwrite or a failure needs a decision. Run walks the
 * entries in order; at each change of disk it waits for the medium, checkMissing drops the entries
 * that are not there and sets the progress scale, and copyEntry copies the rest. Files go through
 * copyBlocks into a temporary file beside the target, which replaces the target only when whole;
 * folders recurse through copyFolder. The cancel flag, the to-all answers, the removed_ marks and
 * the byte and progress counters are shared by all these steps.
 */
#include "shell/copy/CopyJob.h"

#include <algorithm>
#include <array>

#include "base/Errors.h"
#include "base/text/AnsiCase.h"
#include "base/text/FileNameText.h"
#include "base/text/SizeFormat.h"
#include "catalog/media/RealPath.h"

namespace kv {

namespace {

constexpr std::uint32_t kAttrVolume = 0x08;
const char* const kAbortQuestion = "Would you really like to abort copying?";

// Paths are compared without regard to case through the CP-1252 case map.
std::string Lower(const std::string& s) { return lowerCase(s, cp1252CaseMap()); }

// A device name (NUL, AUX.C, COM1) would read or write the device, not a file.
bool CopyableName(std::string_view name) { return IsSafeLeafName(name) && !IsDosDeviceName(name); }

}  // namespace

// A count of 1 gives "1 file" and any other count the plural "files", followed by the formatted
// byte total in parentheses.
std::string CopyCountersText(std::uint64_t filesCopied, std::uint64_t bytesCopied) {
    return std::to_string(filesCopied) + " file" + (filesCopied == 1 ? "" : "s") + " (" + FormatSize(bytesCopied) +
           ")";
}

std::string CopyEndMessage(std::uint64_t skipped) {
    if (skipped == 0)
        return "All files were successfully copied.";
    if (skipped == 1)
        return "Warning: 1 file or folder was skipped.";
    return "Warning: " + std::to_string(skipped) + " files or folders were skipped.";
}

// removed_ starts with one false mark per entry; checkMissing sets the marks of entries that
// copyAll must pass over.
CopyJob::CopyJob(IFileSystem& files, CopyUi& ui, std::vector<CopyEntry> entries, std::string destination,
                 const CopyOptions& options)
    : files_(files), ui_(ui), entries_(std::move(entries)), removed_(entries_.size(), false),
      destination_(std::move(destination)), options_(options) {}

void CopyJob::refresh() {
    // Failed copies subtract their share again, so done may dip just below zero by rounding and is
    // clamped before display. Both figures go out in KiB: 3,000,000 bytes shows as 2929.
    const double done = std::max(0.0, progressDone);
    ui_.showCounters(itemsCopied, bytesCopied, static_cast<std::uint64_t>(done) / 1024, progressTotal / 1024);
}

bool CopyJob::folderExists(const std::string& path) {
    // A folder counts as present when the path's attributes carry the directory bit while Exists
    // reports no file there.
    return (files_.FileAttributes(path) & kAttrDirectory) != 0 && !files_.Exists(path);
}

void CopyJob::Run() {
    // Each run starts with fresh cancel and to-all answers; progressTotal sums the catalogued
    // sizes, the units that checkMissing's scale keeps progress measured in.
    cancel = yesToAll_ = noToAll_ = false;
    failure.clear();
    progressTotal = 0;
    for (const CopyEntry& e : entries_)
        progressTotal += e.bytes;
    // A failure no question covers ends the run, so the window can show it and close.
    try {
        copyAll();
    } catch (const EAbort&) {
        cancel = true;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "Unknown error";
    }
    refresh();
}

void CopyJob::copyAll() {
    const CopyEntry* currentDisk = nullptr;
    std::string root;
    for (std::size_t i = 0; i < entries_.size() && !cancel; ++i) {
        refresh();
        const CopyEntry& entry = entries_[i];
        // A medium is awaited only when an entry's disk differs from the last one found, so a run
        // of entries from one disk shares one search; keeping a pointer to the entry is sound
        // because entries_ is never resized.
        if (!currentDisk || !sameDisk(*currentDisk, entry)) {
            ui_.waitingForMedium(true);
            ui_.showDisk(entry.diskName);
            ui_.showStatus("Waiting for disk...");
            // locateMedium is tried until it finds a root or the user confirms aborting; answering
            // No to the abort question simply tries again.
            for (;;) {
                if (std::optional<std::string> found = ui_.locateMedium(entry)) {
                    root = *found;
                    currentDisk = &entry;
                    // checkMissing covers the whole run of entries from this disk at once;
                    // declining to go on with missing files cancels the copy.
                    if (!checkMissing(i, root))
                        cancel = true;
                    break;
                }
                if (ui_.prompt().ask({kAbortQuestion, "Confirmation", ui::PromptButtons::YesNo,
                                      ui::PromptIcon::Question}) == ui::PromptAnswer::Yes) {
                    cancel = true;
                    break;
                }
            }
            if (cancel)
                break;
            ui_.waitingForMedium(false);
            ui_.pump();
        }
        // Entries marked by checkMissing, whether missing or with an unusable name, were already
        // counted as skipped.
        if (!removed_[i] && !cancel)
            copyEntry(entry, root);
    }
}

std::uint64_t CopyJob::realBytes(const std::string& path, bool folder) {
    // The real size on the medium, against which progress is scaled. A file of unknown size counts
    // 0; a folder sums its plain files, descending into subfolders only when the options copy them
    // and never through reparse points, as copyFolder does. An unlistable folder counts 0.
    if (!folder)
        return files_.FileSize(path).value_or(0);
    std::uint64_t total = 0;
    std::vector<FolderEntry> list;
    try {
        list = files_.ListFolder(path);
    } catch (const Error&) {
        return 0;
    }
    for (const FolderEntry& f : list) {
        if (f.attributes & kAttrDirectory) {
            if (options_.subfolders && !(f.attributes & kAttrReparsePoint))
                total += realBytes(JoinRealPath(path, f.pathName), true);
        } else if (!(f.attributes & kAttrVolume)) {
            total += f.size;
        }
    }
    return total;
}

bool CopyJob::checkMissing(std::size_t first, const std::string& root) {
    ui_.showStatus("Searching for files on the current media...");
    std::vector<std::string> missing;
    std::uint64_t missingTotal = 0;
    std::uint64_t foundTotal = 0;
    std::uint64_t realTotal = 0;
    // Only the consecutive entries that share the first one's disk are checked; the next disk is
    // checked when copyAll reaches it.
    for (std::size_t i = first; i < entries_.size() && sameDisk(entries_[first], entries_[i]); ++i) {
        const CopyEntry& e = entries_[i];
        if (!CopyableName(e.name)) {
            // Passed over unasked, and counted.
            skip();
            missingTotal += e.bytes;
            removed_[i] = true;
            continue;
        }
        const std::string path = JoinRealPath(root, e.pathOnDisk);
        const bool present = e.folder ? folderExists(path) : files_.Exists(path);
        if (!present) {
            skip();
            missingTotal += e.bytes;
            missing.push_back(path);
            removed_[i] = true;
        } else {
            foundTotal += e.bytes;
            realTotal += realBytes(path, e.folder);
        }
    }
    // Progress follows the catalogued sizes even when the real files differ.
    progressScale = realTotal > 0 ? static_cast<double>(foundTotal) / static_cast<double>(realTotal) : 0.0;
    if (!missing.empty() && options_.reportMissing && !ui_.continueWithMissing(missing))
        return false;
    // Missing entries count as done at once, by their catalogued size.
    progressDone += static_cast<double>(missingTotal);
    refresh();
    return true;
}

void CopyJob::copyEntry(const CopyEntry& entry, const std::string& root) {
    const std::string source = JoinRealPath(root, entry.pathOnDisk);
    // A name from the catalog must not reach outside the destination, nor a device.
    if (!CopyableName(entry.name)) {
        skip();
        return;
    }
    if (entry.folder)
        copyFolder(source, destination_, entry.name);
    else
        copyFile(source, JoinRealPath(destination_, entry.name));
}

std::string CopyJob::details(const std::string& path, bool folder) {
    // Builds the overwrite dialog's details; a path that is gone, or of the other kind, reads
    // "unknown", and an unreadable date shows as "unknown" inside the details.
    const std::optional<std::uint32_t> stamp = files_.FileDosDate(path);
    const std::string date = stamp ? ui_.dateTimeText(*stamp) : std::string("unknown");
    if (folder)
        return folderExists(path) ? "(folder, date: " + date + ")" : "unknown";
    const std::optional<std::uint64_t> size = files_.FileSize(path);
    if (!size || !files_.Exists(path))
        return "unknown";
    return "(size: " + FormatSize(*size) + ", date: " + date + ")";
}

OverwriteAnswer CopyJob::overwriteQuestion(const std::string& source, const std::string& target, bool folder) {
    // With the option off, or after a Yes to all, the answer is Yes; after a No to all it is No. A
    // to-all reply of Cancel sets neither flag.
    if (yesToAll_ || !options_.askOverwrite)
        return OverwriteAnswer::Yes;
    if (noToAll_)
        return OverwriteAnswer::No;
    const OverwriteReply reply =
        ui_.askOverwrite({target, details(target, folder), source, details(source, folder)});
    if (reply.sameForAll) {
        yesToAll_ = reply.answer == OverwriteAnswer::Yes;
        noToAll_ = reply.answer == OverwriteAnswer::No;
    }
    return reply.answer;
}

CopyJob::Retry CopyJob::askRetry(const std::string& text, const std::string& caption) {
    // Yes retries, No skips this item, and Cancel or any other answer, such as closing the box,
    // cancels the whole copy.
    switch (ui_.prompt().ask({text, caption, ui::PromptButtons::YesNoCancel, ui::PromptIcon::Stop})) {
    case ui::PromptAnswer::Yes: return Retry::Again;
    case ui::PromptAnswer::No: return Retry::Skip;
    default: return Retry::CancelAll;
    }
}

// Always returns false. Again only sets retry, so copyFile runs copyBlocks afresh from opening the
// source; otherwise the item is counted as skipped, and CancelAll also stops the copy.
bool CopyJob::afterFailure(Retry answer, bool& retry) {
    if (answer == Retry::Again) {
        retry = true;
        return false;
    }
    if (answer == Retry::CancelAll)
        cancel = true;
    skip();
    return false;
}

template <class Step>
bool CopyJob::withRetry(Step&& step, const std::string& text, const std::string& caption) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const Error&) {
            const Retry r = askRetry(text, caption);
            if (r == Retry::Again)
                continue;
            if (r == Retry::CancelAll)
                cancel = true;
            skip();
            return false;
        }
    }
}

void CopyJob::copyFile(const std::string& source, const std::string& target) {
    // The same file under another spelling would be emptied before it is read.
    if (files_.SamePath(source, target))
        return;
    ui_.showStatus("Copying: " + source);
    const bool exists = files_.Exists(target) || folderExists(target);
    if (exists) {
        if (folderExists(target)) {
            // A folder of that name cannot be replaced by a file.
            skip();
            return;
        }
        // No and Cancel both count the file as skipped; Cancel also stops the run.
        const OverwriteAnswer answer = overwriteQuestion(source, target, false);
        if (answer != OverwriteAnswer::Yes) {
            if (answer == OverwriteAnswer::Cancel)
                cancel = true;
            skip();
            return;
        }
    }
    // copyBlocks sets again when the user chose to retry after a failure midway, and the file is
    // then copied again from the start.
    for (bool again = true; again && !cancel;) {
        again = false;
        if (copyBlocks(source, target, again))
            return;
    }
}

bool CopyJob::copyBlocks(const std::string& source, const std::string& target, bool& retry) {
    std::unique_ptr<ByteSource> in;
    if (!withRetry([&] { in = files_.OpenRead(source); },
                   "Can't open source file \"" + source + "\".\r\n"
                   "Would you like for program to retry opening it? Selecting \"No\" will skip this file.",
                   "Can't open source file"))
        return false;
    const std::string createFailure =
        "Can't create destination file \"" + target + "\".\r\n"
        "Please make sure disk is not write protected, and supports writing.\r\n"
        "Would you like for program to retry creating it? Selecting \"No\" will skip this file.";
    const char* const createCaption = "Can't create destination file";
    // The old file stays until the new one is whole, so one that cannot be
    // replaced (read-only, held open) is named before anything is copied.
    if (files_.Exists(target) &&
        !withRetry(
            [&] {
                if (files_.CanReplace(target) != FsStatus::Ok)
                    throw EIoError("Cannot replace file \"" + target + "\"");
            },
            createFailure, createCaption))
        return false;
    const std::string readFailure =
        "Can't read source file \"" + source + "\".\r\n"
        "Would you like for program to retry copying it? Selecting \"No\" will skip this file.";
    const char* const readCaption = "Can't read source file";
    std::uint64_t size = 0;
    try {
        // A network medium may be gone since the open.
        size = in->size();
    } catch (const Error&) {
        // The source is closed before the question so that a retry reopens it.
        in.reset();
        return afterFailure(askRetry(readFailure, readCaption), retry);
    }
    for (;;) {
        // Room for the whole new file: the old one goes only at the end.
        const std::optional<std::uint64_t> room = files_.FreeSpace(FolderOf(target));
        // An unknown free space lets the copy try; otherwise the drive must hold the whole source,
        // e.g. 10,000,000 bytes free for an 11,000,000-byte file keeps asking until space is freed
        // or the user cancels.
        if (!room || *room >= size)
            break;
        if (ui_.prompt().ask({"Destination drive does not have enough free space to\r\n"
                              "hold the next file to be copied. Please free some space\r\n"
                              "and try again, or cancel copying and skip the rest of files.",
                              "Out of Disk Space", ui::PromptButtons::RetryCancel, ui::PromptIcon::Stop}) !=
            ui::PromptAnswer::Retry) {
            cancel = true;
            skip();
            return false;
        }
    }
    // The copy goes to a temporary file beside the target and takes its name when whole.
    std::string temp;
    // Whatever ends the copy, the temporary file goes unless it took the target's place.
    struct TempFile {
        IFileSystem& files;
        std::string& path;
        ~TempFile() {
            if (!path.empty())
                files.Remove(path);
        }
    } tempFile{files_, temp};
    std::unique_ptr<ByteSink> out;
    if (!withRetry(
            [&] {
                // If the new file cannot be opened, the temporary file just made is removed and
                // its name cleared, so a retry makes a fresh one and the guard has nothing stale
                // to remove.
                temp = files_.CreateTempFile(FolderOf(target), "kvc");
                try {
                    out = files_.OpenOutput(temp);
                } catch (const Error&) {
                    files_.Remove(temp);
                    temp.clear();
                    throw;
                }
            },
            createFailure, createCaption))
        return false;
    // The timestamp is read from the source before copying and set on the target once it has taken
    // its place.
    const std::optional<std::uint32_t> stamp = files_.FileDosDate(source);
    const std::string writeFailure =
        "Can't write destination file \"" + target + "\".\r\n"
        "Please make sure disk is not write protected, and has enough free space.\r\n"
        "Would you like for program to retry copying it? Selecting \"No\" will skip this file.";
    std::array<std::uint8_t, kBlockSize> block;
    std::uint64_t at = 0;
    double fileProgress = 0;
    // A failure on the way: the temporary file goes, the target is as it was, the user decides.
    auto failed = [&](const std::string& text, const std::string& caption) {
        out.reset();
        files_.Remove(temp);
        temp.clear();
        progressDone -= fileProgress;
        bytesCopied -= at;
        return afterFailure(askRetry(text, caption), retry);
    };
    while (!cancel) {
        std::size_t got = 0;
        try {
            // Reads at the running offset; a read of 0 bytes ends the file.
            got = in->readAt(at, block.data(), block.size());
        } catch (const Error&) {
            return failed(readFailure, readCaption);
        }
        if (got == 0)
            break;
        try {
            out->write(block.data(), got);
        } catch (const Error&) {
            return failed(writeFailure, "Can't write destination file");
        }
        at += got;
        bytesCopied += got;
        // Progress moves by the real bytes times the disk's scale, while bytesCopied moves by the
        // real bytes.
        const double step = static_cast<double>(got) * progressScale;
        fileProgress += step;
        progressDone += step;
        refresh();
        ui_.pump();
    }
    // A cancelled copy is not closed; out and in are reset and the temporary file is left to the
    // guard.
    if (!cancel) {
        try {
            out->close();
        } catch (const Error&) {
            return failed(writeFailure, "Can't write destination file");
        }
    }
    out.reset();
    in.reset();
    if (cancel) {
        progressDone -= fileProgress;
        bytesCopied -= at;
        skip();
        return false;
    }
    // The target is replaced only now that the new file is whole; if the move fails, the temporary
    // file is removed and the user may retry or skip.
    if (files_.MoveReplace(temp, target) != FsStatus::Ok)
        return failed(createFailure, createCaption);
    temp.clear();
    if (stamp)
        files_.SetDosDate(target, *stamp);
    ++itemsCopied;
    return true;
}

bool CopyJob::insideFolder(const std::string& path, const std::string& folder) {
    // Decides whether path lies inside folder, so that a folder is not copied into itself.
    const std::optional<FileIdentity> id = files_.FolderIdentity(folder);
    if (!id) {
        // No identity to go by: the spelling must do.
        const std::string from = Lower(files_.FullPath(folder));
        const std::string to = Lower(files_.FullPath(path));
        // Prefix match up to a separator: c:\a holds c:\a\b but not c:\ab, and a path equal to the
        // folder does not count as inside it here.
        return to.size() > from.size() && to.compare(0, from.size(), from) == 0 &&
               (to[from.size()] == '\\' || to[from.size()] == '/');
    }
    // By identity, as a subst or mapped drive, a junction or a link names the same folder otherwise.
    for (std::string at = path;;) {
        if (files_.FolderIdentity(at) == id)
            return true;
        std::string up = FolderOf(at);
        // Up to the root; the bare "\\" of a UNC name names nothing.
        if (up.size() >= at.size() || up.find_first_not_of("\\/") == std::string::npos)
            return false;
        at = std::move(up);
    }
}

void CopyJob::copyFolder(const std::string& source, const std::string& base, const std::string& name) {
    const std::string target = JoinRealPath(base, name);
    // A source that is the destination itself, or is already the target, is left alone and not
    // counted.
    if (files_.SamePath(source, base) || files_.SamePath(source, target))
        return;
    // A folder copied into itself would never end.
    if (insideFolder(folderExists(target) ? target : base, source)) {
        ui_.prompt().showError("The folder \"" + source + "\" can not be copied into itself.", "Can't create folder");
        skip();
        return;
    }
    if (folderExists(target) || files_.Exists(target)) {
        if (files_.Exists(target)) {
            // A file of that name is in the way.
            skip();
            return;
        }
        // An existing folder is asked about once; Yes merges into it, and each file then asks for
        // itself.
        const OverwriteAnswer answer = overwriteQuestion(source, target, true);
        if (answer != OverwriteAnswer::Yes) {
            if (answer == OverwriteAnswer::Cancel)
                cancel = true;
            skip();
            return;
        }
    }
    if (!folderExists(target) &&
        !withRetry([&] { files_.CreateFolderChain(target); },
                   "Can't create target folder\"" + target + "\".\r\n"
                   "Please make sure disk is not write protected, and supports writing.\r\n"
                   "Would you like for program to retry creating it? Selecting \"No\" will skip this folder.",
                   "Can't create folder"))
        return;
    std::vector<FolderEntry> list;
    try {
        list = files_.ListFolder(source);
    } catch (const Error&) {
        skip();
        return;
    }
    // Files go first in one pass over the listing; volume entries and subfolders are left out of
    // it, and subfolders follow in a second pass only when the options copy them.
    for (const FolderEntry& f : list) {
        if (cancel)
            return;
        if (f.attributes & (kAttrDirectory | kAttrVolume))
            continue;
        if (!CopyableName(f.pathName)) {
            skip();
            continue;
        }
        copyFile(JoinRealPath(source, f.pathName), JoinRealPath(target, f.pathName));
    }
    if (!options_.subfolders)
        return;
    for (const FolderEntry& f : list) {
        if (cancel)
            return;
        if (!(f.attributes & kAttrDirectory))
            continue;
        // A junction or link leads elsewhere, maybe back up this tree: left out, and counted.
        if (f.attributes & kAttrReparsePoint) {
            skip();
            continue;
        }
        // A name the code page cannot spell, without a short form, cannot be
        // reached by its path: it is counted, as such files are.
        if (!CopyableName(f.pathName)) {
            skip();
            continue;
        }
        // The recursion takes target as its new base, so the subfolder keeps its name under the
        // copy.
        copyFolder(JoinRealPath(source, f.pathName), target, f.pathName);
    }
}

}  // namespace kv

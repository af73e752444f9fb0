/*
 * Writes a member to a temporary file beside its target, and only Place moves it onto the target.
 * Output opens the temporary file on first use, and Close flushes and drops it. Place closes,
 * checks any existing target, then moves. The destructor removes the temporary file whenever Place
 * did not succeed.
 */
#include "archive/StagedMember.h"

namespace kv::arc {

StagedMember::StagedMember(IFileSystem& fs, std::string target) : fs_(fs), target_(std::move(target)) {
    const std::string folder = FolderOf(target_);
    if (!folder.empty()) fs_.CreateFolderChain(folder);
    temp_ = fs_.CreateTempFile(folder.empty() ? std::string(".") : folder, "kvx");
}

StagedMember::~StagedMember() {
    // Closed first, so that the temporary file can then be removed.
    out_.reset();
    if (!placed_) fs_.Remove(temp_);
}

ByteSink& StagedMember::Output() {
    if (!out_) out_ = fs_.OpenOutput(temp_);
    return *out_;
}

void StagedMember::Close() {
    if (!out_) return;
    // The last buffered bytes reach the disk only now: a full disk shows here.
    out_->close();
    out_.reset();
}

bool StagedMember::Place(bool whole, const std::function<bool(const std::string& path)>& ownCopy) {
    Close();
    const bool there = fs_.Exists(target_);
    if (there && !whole) return false;
    // An own read-only target has its attributes set to archive only, clearing read-only, before
    // the move replaces it.
    if (there && (fs_.FileAttributes(target_) & kAttrReadOnly)) {
        if (!ownCopy || !ownCopy(target_)) throw EIoError("\"" + target_ + "\" is read-only");
        fs_.SetAttributes(target_, kAttrArchive);
    }
    if (fs_.MoveReplace(temp_, target_) != FsStatus::Ok) throw EIoError("Cannot replace \"" + target_ + "\"");
    placed_ = true;
    return true;
}

}  // namespace kv::arc

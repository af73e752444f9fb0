/*
 * Connects one member's output to the context's sink. In file mode the constructor stages a file
 * and points the sink at it. Finish unhooks the sink, closes and places the file, and stamps it.
 * The destructor unhooks the sink when Finish did not. In other modes nothing is created and
 * Finish only reports the member placed.
 */
#include "archive/MemberFile.h"

#include "archive/ArcError.h"

namespace kv::arc {

MemberFile::MemberFile(ArchiveContext& context, std::string path) : context_(context), path_(std::move(path)) {
    // Cleared first, so a member that fails before Finish reads as not placed in OnEnd.
    context_.MemberPlaced = false;
    if (context_.Sink.Mode() != SinkMode::File) return;
    try {
        file_.emplace(context_.FileSystem(), path_);
        context_.Sink.SetFile(&file_->Output());
    } catch (const EIoError&) {
        file_.reset();
        throw E_RAISE(eOpenError);
    }
}

MemberFile::~MemberFile() {
    if (file_) context_.Sink.SetFile(nullptr);
}

bool MemberFile::Finish(std::optional<std::uint32_t> dosStamp, std::optional<std::uint32_t> attributes, bool whole) {
    if (!file_) {
        context_.MemberPlaced = true;
        return true;
    }
    context_.Sink.SetFile(nullptr);
    try {
        file_->Close();
    } catch (const EIoError&) {
        throw E_RAISE(eCloseError);
    }
    try {
        if (!file_->Place(whole, context_.OwnCopy)) return false;
    } catch (const EIoError&) {
        throw E_RAISE(eWriteError);
    }
    context_.MemberPlaced = true;
    if (dosStamp) context_.FileSystem().SetDosDate(path_, *dosStamp);
    if (attributes) context_.FileSystem().SetAttributes(path_, *attributes & kMemberAttributeMask);
    return true;
}

}  // namespace kv::arc

/*
 * Holds one archive at a time: setting its path resets the earlier archive's state, opens the
 * file, detects its type and keeps that opened input for OpenInput to hand over, while CloseInput
 * takes back its buffer for the next open. Paths and masks are turned to backslashes first.
 * TUnBase::Extract selects the file sink and a default mask, resets the found flags, runs
 * DoExtract (whose member checks go through Selects) and then reports every named member that was
 * never selected. Errors reach OnError before RaiseArcError throws.
 */
#include "archive/ArchiveComponent.h"

#include <algorithm>
#include <vector>

#include "archive/ArcNumbers.h"
#include "base/text/MatchFileSpec.h"
#include "system/SystemCaseMap.h"

namespace kv::arc {

namespace {

// Forward slashes become backslashes, so the later searches for '\\' see every separator.
std::string backslashed(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// The folder keeps its trailing backslash: "C:\a\b.zip" gives "C:\a\", and a bare name gives an
// empty string.
std::string folderOf(const std::string& path) {
    std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

void ArchiveReader::SetArchiveFile(std::string name) { setArchiveFile(std::move(name), nullptr); }

void ArchiveReader::SetArchiveFile(std::string name, const FolderEntry& found) { setArchiveFile(std::move(name), &found); }

void ArchiveReader::setArchiveFile(std::string name, const FolderEntry* found) {
    name = backslashed(std::move(name));
    // Everything is reset before the checks, so an empty or missing name leaves nothing of the
    // earlier archive, and its input's buffer is taken back.
    Current = ArcMember{};
    detection_ = Detection{};
    attributes_.reset();
    CloseInput(std::move(detected_));
    archiveFile_.clear();
    arcType_ = atNA;
    if (name.empty()) return;
    IFileSystem& fs = Context().FileSystem();
    // Opening is the test of existence: a second query per archive costs as much
    // as the open on a slow medium. Only a failed open asks which failure it was.
    try {
        // The reused buffer moves into the input and comes back through CloseInput.
        detected_ = std::make_unique<ArcInput>(fs.OpenRead(name), std::move(buffer_));
    } catch (const Error&) {
        // A missing file leaves the name empty and the type atNA. A file that exists but cannot be
        // opened keeps its name as atFileError.
        if (!fs.Exists(name)) return;
        archiveFile_ = std::move(name);
        detection_.type = arcType_ = atFileError;
        return;
    }
    archiveFile_ = std::move(name);
    std::uint32_t date = kUnknownFileDate;
    // A found folder entry supplies the date and attributes without querying the file system
    // again. A modified value of 0 counts as unknown.
    if (found) {
        if (found->modified != 0) date = found->modified;
        attributes_ = found->attributes;
    } else {
        date = fs.FileDosDate(archiveFile_).value_or(kUnknownFileDate);
    }
    detection_ = DetectArcType(*detected_, archiveFile_, date, zipCmntBufSize_);
    arcType_ = detection_.type;
    // Inputs of types that will not be read are closed at once, which takes their buffer back.
    if (arcType_ == atFileError || arcType_ == atUnknown || arcType_ == atNA) CloseInput(std::move(detected_));
}

std::uint32_t ArchiveReader::ArchiveAttributes() {
    // Queried only on first use and cached until the next archive is set.
    if (!attributes_) attributes_ = Context().FileSystem().FileAttributes(archiveFile_);
    return *attributes_;
}

std::unique_ptr<ArcInput> ArchiveReader::OpenInput() {
    // The first call hands over the input opened during detection. Later calls open the file
    // again.
    if (detected_) return std::move(detected_);
    return std::make_unique<ArcInput>(Context().FileSystem().OpenRead(archiveFile_), std::move(buffer_));
}

void ArchiveReader::CloseInput(std::unique_ptr<ArcInput> input) {
    if (input) buffer_ = input->TakeBuffer();
}

void ArchiveReader::SetFileSpec(std::string mask) {
    mask = backslashed(std::move(mask));
    std::size_t cut = mask.find_last_of('\\');
    fileSpec_ = cut == std::string::npos ? mask : mask.substr(cut + 1);
}

// For example, 40000 becomes 32767 and -1 becomes 0.
void ArchiveReader::SetZipCmntBufSize(int size) { zipCmntBufSize_ = std::clamp(size, 0, 32767); }

void ArchiveReader::SetExtractDir(std::string folder) {
    folder = backslashed(std::move(folder));
    if (folder.empty()) {
        // Taken from the current archive path, so the archive must be set before this call.
        extractDir_ = folderOf(archiveFile_);
        return;
    }
    if (folder.back() != '\\') folder += '\\';
    extractDir_ = std::move(folder);
}

SafeTarget ArchiveReader::BuildTargetPath(const std::string& memberName) const {
    std::string folder = extractDir_.empty() ? folderOf(archiveFile_) : extractDir_;
    return SafeTargetPath(folder, memberName, UseStoredDirs);
}

void RaiseArcError(ArchiveReader& sender, const std::string& fn, const std::string& volumeId, int code) {
    // The callback runs first and the throw follows. ReportArcError below only notifies.
    if (sender.OnError) sender.OnError(sender, fn, volumeId, code);
    throw E_RAISE(code);
}

void ReportArcError(ArchiveReader& sender, const std::string& fn, const std::string& volumeId, int code) {
    if (sender.OnError) sender.OnError(sender, fn, volumeId, code);
}

void TUnBase::Extract() {
    Context().Sink.SetMode(SinkMode::File);
    // An extractor given no mask (or only a folder) takes every member.
    if (FileSpec().empty()) SetFileSpec("*.*");
    // An extractor that opens the archive its own way (the RAR library) leaves the
    // file detection opened unused: it is closed when the extraction ends.
    struct CloseHeld {
        TUnBase& x;
        // The destructor runs even when DoExtract throws.
        ~CloseHeld() { x.CloseInput(x.HeldInput()); }
    } closeHeld{*this};
    // One flag per named member, cleared for each extraction.
    namedFound_.assign(Context().MemberNames.size(), false);
    specFound_ = false;
    DoExtract();
    CheckNamedMembersFound();
}

void TUnBase::CheckNamedMembersFound() {
    const auto& names = Context().MemberNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i >= namedFound_.size() || !namedFound_[i]) FailMissingMember(names[i]);
    // With no names, a mask without '*' or '?' names one member, so a mask that never matched is
    // reported. "*.*" never is.
    if (names.empty() && !specFound_ && FileSpec().find_first_of("*?") == std::string::npos)
        FailMissingMember(FileSpec());
}

void TUnBase::NotifyProgress(std::uint64_t done, std::uint64_t total, bool force) {
    ArchiveContext& ctx = Context();
    // ProgressNotify 0 gives a 5% step, 1 gives 10%, and so on.
    int step = 5 * (static_cast<int>(ProgressNotify) + 1);
    int percent = ProgressDue(done, total, ctx.LastPercent, step, force);
    // A negative result means no report is due. Otherwise LastPercent moves on, so the next step
    // counts from there.
    if (percent < 0) return;
    ctx.LastPercent = percent;
    if (OnProgress) OnProgress(*this, Current.FileName, static_cast<std::uint8_t>(percent));
}

bool TUnBase::Selects(const std::string& storedName) const {
    const auto& names = Context().MemberNames;
    if (names.empty()) {
        if (!MatchFileSpec(FileSpec(), storedName, systemCaseMap())) return false;
        NoteSelected();
        return true;
    }
    // The flags are resized if Selects runs outside Extract or the names changed.
    if (namedFound_.size() != names.size()) namedFound_.assign(names.size(), false);
    std::string wanted = backslashed(storedName);
    bool selected = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = backslashed(names[i]);
        // The lengths must be equal and the characters must match after upper-casing, so "a/b.txt"
        // selects "A\B.TXT". Every equal name is flagged, including duplicates.
        if (name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                return systemCaseMap().toUpper(a) == systemCaseMap().toUpper(b);
            })) {
            namedFound_[i] = true;
            selected = true;
        }
    }
    return selected;
}

bool TUnBase::AskToExtract(const std::string& target, int recNum) {
    bool extract = true;
    // OnFileExists is asked only when writing to files and the target exists, and it may clear the
    // choice. OnBegin then sees that choice and may change it.
    if (Context().Sink.Mode() == SinkMode::File && OnFileExists && Context().FileSystem().Exists(target))
        OnFileExists(*this, target, extract);
    if (OnBegin) OnBegin(*this, target, recNum, extract);
    return extract;
}

}  // namespace kv::arc

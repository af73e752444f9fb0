/*
 * Shared steps for extractors that walk an archive's members in order: OpenArchive checks the name
 * and kind and opens the input, Admit decides for each member whether and where it is written,
 * WriteMember decodes it into a MemberFile, and MemberInput feeds it packed bytes while reporting
 * progress. Counter, reset by OpenArchive, numbers the admitted members for OnBegin, and Current
 * describes the member in hand.
 */
#include "archive/UnSequential.h"

#include <algorithm>

#include "archive/MemberFile.h"
#include "base/Errors.h"

namespace kv::arc {

// A member cut off by the end of the archive comes out of Walk as ETruncated and becomes the
// ordinary read-error failure.
void TUnSequential::DoExtract() {
    try {
        Walk();
    } catch (const ETruncated&) {
        Fail(eReadError);
    }
}

std::unique_ptr<ArcInput> TUnSequential::OpenArchive(std::initializer_list<TArcType> kinds) {
    Counter = 0;
    Context().LastPercent = -1;
    if (ArchiveFile().empty()) RaiseArcError(*this, ArchiveFile(), "0", eInvalidFileName);
    if (std::find(kinds.begin(), kinds.end(), ArcType()) == kinds.end())
        RaiseArcError(*this, ArchiveFile(), "0", eWrongArchiveType);
    try {
        return OpenInput();
    } catch (const Error&) {
        RaiseArcError(*this, ArchiveFile(), "0", eOpenError);
    }
}

// Returns the sanitised target of a member, or nullopt when the member is not selected, its name
// cannot be made safe, or OnFileExists or OnBegin cleared extract; unselected and declined members
// are reported as skipped only with warnSkipped.
std::optional<std::string> TUnSequential::Admit(const std::string& name, std::uint64_t unpacked, bool warnSkipped) {
    Current = ArcMember{};
    Current.FileName = name;
    Current.UnpackedSize64 = unpacked;
    if (!Selects(name)) {
        if (warnSkipped) ReportArcError(*this, name, "0", eSkippedFile);
        return std::nullopt;
    }
    SafeTarget target = BuildTargetPath(name);
    if (!target) {
        ReportArcError(*this, name, "0", eInvalidFileName);
        return std::nullopt;
    }
    ++Counter;
    bool extract = true;
    bool toFile = Context().Sink.Mode() == SinkMode::File;
    // The exists question is put only when the output goes to files; Counter already counts this
    // member, so a declined one still uses up a number.
    if (toFile && OnFileExists && Context().FileSystem().Exists(target.path)) OnFileExists(*this, target.path, extract);
    if (OnBegin) OnBegin(*this, target.path, Counter, extract);
    if (!extract) {
        if (warnSkipped) ReportArcError(*this, target.path, "0", eSkippedFile);
        return std::nullopt;
    }
    return target.path;
}

void TUnSequential::MakeStoredFolder(const std::string& name) {
    if (!UseStoredDirs || Context().Sink.Mode() != SinkMode::File) return;
    if (!Selects(name)) return;
    SafeTarget target = BuildTargetPath(name);
    if (!target) return;
    try {
        Context().FileSystem().CreateFolderChain(target.path);
    } catch (const Error&) {
        ReportArcError(*this, target.path, "0", eOpenError);
    }
}

bool TUnSequential::WriteMember(const std::string& target, std::optional<std::uint32_t> dosStamp,
                                const std::function<bool(OutputSink&)>& decode, WriteRules rules) {
    ArchiveContext& ctx = Context();
    ctx.LastPercent = -1;
    std::optional<MemberFile> file;
    try {
        file.emplace(ctx, target);
    } catch (const E_RAISE&) {
        // With openFailureWarns the open failure is only reported, and false lets the walk go on
        // to the next member; otherwise it ends the extraction.
        if (!rules.openFailureWarns) RaiseArcError(*this, target, "0", rules.openFailure);
        ReportArcError(*this, target, "0", rules.openFailure);
        return false;
    }
    const bool ok = decode(ctx.Sink);
    if (!ok && rules.badCrcRaises) RaiseArcError(*this, target, "0", eCrcFailed);
    file->Finish(SetDateTo() != CurDate ? dosStamp : std::nullopt, std::nullopt, ok);
    if (!ok) ReportArcError(*this, target, "0", eCrcFailed);
    if (OnEnd) OnEnd(*this, target, ok);
    return true;
}

PackedInput TUnSequential::MemberInput(ByteSource& source, std::uint64_t pos, std::uint64_t packed, bool stored) {
    PackedInput in(source, pos, packed);
    in.SetOnRead([this, packed, stored](std::uint64_t read) { NotifyProgress(read, packed, stored); });
    return in;
}

}  // namespace kv::arc

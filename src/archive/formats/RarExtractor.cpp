/*
 * Extracts RAR archives through an external RAR library, reached by the function table that Loader
 * supplies. The library calls plain callbacks that carry no context, so the file-wide working
 * pointer, set by WorkingScope for the length of DoExtract, routes them to the extractor.
 * Exceptions thrown by handlers inside a callback are kept in pending_ and rethrown once the
 * library call returns, and a cancel is kept in cancelled_. For each header the member is
 * selected, sanitised and confirmed, then written through a StagedMember or skipped, and the
 * library's result codes are mapped to message numbers.
 */
#include "archive/formats/RarExtractor.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>

#include "archive/StagedMember.h"
#include "archive/formats/RarBlock.h"

#include "base/text/AnsiCase.h"
#include "base/DosDateTime.h"
#include "base/text/Wildcard.h"
#include "system/SystemCaseMap.h"

namespace kv::arc {

namespace {

constexpr unsigned kCommentBufferSize = 65536;
constexpr int kOldUnpackVersion = 54336;

TUnRAR* working = nullptr;

// Makes an extractor the one the callbacks reach, for the length of a scope.
class WorkingScope {
public:
    // Keeps the previous extractor, so nested scopes restore it.
    explicit WorkingScope(TUnRAR* unrar) : previous_(working) { working = unrar; }
    ~WorkingScope() { working = previous_; }
    WorkingScope(const WorkingScope&) = delete;
    WorkingScope& operator=(const WorkingScope&) = delete;

private:
    TUnRAR* previous_;
};

class OpenArchive {
public:
    OpenArchive(const RarFunctions& lib, void* handle) : lib_(lib), handle_(handle) {}
    // Closes the library handle however DoExtract is left.
    ~OpenArchive() { lib_.CloseArchive(handle_); }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    void* get() const { return handle_; }

private:
    const RarFunctions& lib_;
    void* handle_;
};

std::string fileNamePart(const std::string& name) {
    std::size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::uint32_t dosNow() {
    std::time_t t = std::time(nullptr);
    const std::tm* local = std::localtime(&t);
    if (!local) return 0;
    return encodeDosDateTime(DateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour,
                                      local->tm_min, local->tm_sec});
}

// The library takes non-const char pointers, so names are passed as NUL-terminated copies that
// live through the call.
std::vector<char> writable(const std::string& s) {
    std::vector<char> v(s.begin(), s.end());
    v.push_back('\0');
    return v;
}

}  // namespace

struct RarCallbacks {
    // With no extractor working, the callbacks return 1 and let the library go on.
    static int KV_RAR_CALL Volume(char*, int mode) { return working ? working->VolumeEvent(mode) : 1; }
    static int KV_RAR_CALL Data(unsigned char*, int size) { return working ? working->DataEvent(size) : 1; }
};

// Codes 0 and 10 give 0, so the end of the archive is no failure; codes not listed become
// eWrongArchiveType, and kOldUnpackVersion is this file's own code for headers too old to unpack.
int RarResultToId(int libraryCode) {
    switch (libraryCode) {
    case 0:
    case 10:
        return 0;
    case 11:
    case 20:
        return eOutOfMemory;
    case 12:
        return eInvalidCode;
    case 14:
        return eUnknownFileType;
    case 15:
        return eOpenError;
    case 16:
    case 19:
        return eWriteError;
    case 17:
        return eCloseError;
    case 18:
        return eReadError;
    case 22:
        return ePasswordProtected;
    case rar::kUnsupportedMethod:
        return eUnsupportedMethod;
    case kOldUnpackVersion:
        return eVersionError;
    default:
        return eWrongArchiveType;
    }
}

TUnRAR* TUnRAR::Working() { return working; }

void TUnRAR::Fail(int id) {
    if (OnError) OnError(*this, "RAR Error", ArchiveFile(), id);
    throw EAbort();
}

// Without a member-name list, only the file-name part is matched against the mask, so folders in
// stored names never take part.
bool TUnRAR::Selects(const std::string& storedName, const std::string& mask) const {
    if (!Context().MemberNames.empty()) return TUnBase::Selects(storedName);
    if (!MatchWildcard(fileNamePart(storedName), mask, systemCaseMap())) return false;
    NoteSelected();
    return true;
}

int TUnRAR::VolumeEvent(int mode) {
    // After an exception has been stored, no handler runs again and 0 is returned.
    if (pending_) return 0;
    try {
        if (OnError)
            OnError(*this, mode == rar::kVolumeAsk ? "RAR Insert Volume" : "RAR New Volume", ArchiveFile(),
                    eNextVolume);
    } catch (...) {
        pending_ = std::current_exception();
        return 0;
    }
    return 1;
}

int TUnRAR::DataEvent(int size) {
    if (pending_) return 0;
    if (OnProgress) {
        // Progress is clamped to the member's size: with 400 unpacked bytes, chunks of 100 give 25
        // and then 50 percent, and a further chunk of 500 gives 100; an empty member is always
        // 100.
        processed_ = std::min(processed_ + static_cast<std::uint64_t>(std::max(size, 0)), unpacked_);
        int percent = unpacked_ < 1 ? 100 : static_cast<int>(processed_ * 100 / unpacked_);
        // Only members being extracted move the bar; the cancel question below is asked while
        // skipping too.
        if (extracting_) {
            try {
                OnProgress(*this, ArchiveFile(), static_cast<std::uint8_t>(percent));
            } catch (...) {
                pending_ = std::current_exception();
                return 0;
            }
        }
    }
    if (CancelRequested && CancelRequested()) {
        cancelled_ = true;
        return 0;
    }
    return 1;
}

void TUnRAR::DoExtract() {
    WorkingScope scope(this);
    // The library opens the archive itself.
    CloseInput(HeldInput());
    pending_ = nullptr;
    cancelled_ = false;
    const std::string mask = upperCase(FileSpec(), systemCaseMap());

    std::shared_ptr<const RarFunctions> lib = Loader ? Loader() : nullptr;
    if (!lib) Fail(eRarLibraryMissing);

    std::vector<char> archiveName = writable(ArchiveFile());
    RAROpenArchiveData open{};
    open.ArcName = archiveName.data();
    open.OpenMode = rar::kOpenExtract;
    void* handle = lib->OpenArchive(&open);
    if (open.OpenResult != 0 || !handle) {
        if (handle) lib->CloseArchive(handle);
        int id = RarResultToId(open.OpenResult);
        // An open result that maps to 0, as with a null handle and result 0, is still told as a
        // wrong archive type.
        Fail(id ? id : eWrongArchiveType);
    }
    OpenArchive archive(*lib, handle);
    lib->SetChangeVolProc(handle, &RarCallbacks::Volume);
    lib->SetProcessDataProc(handle, &RarCallbacks::Data);

    // With a member-name list the walk ends once that many members were written.
    const std::vector<std::string>& names = Context().MemberNames;
    // A mask without wildcards names one member, so the walk stops after the first selected one.
    const bool oneOnly = names.empty() && mask.find_first_of("*?") == std::string::npos;
    // counter is 1 plus the number of members handed to the library for extraction; it also
    // numbers them for AskToExtract.
    std::size_t counter = 1;
    bool scanningShown = false;
    std::vector<char> comment(kCommentBufferSize);

    for (;;) {
        RARHeaderData header{};
        header.CmtBuf = comment.data();
        header.CmtBufSize = kCommentBufferSize;
        int r = lib->ReadHeader(handle, &header);
        if (r != 0) {
            // The end of the archive ends the walk quietly; damage is told.
            if (RarResultToId(r)) Fail(RarResultToId(r));
            break;
        }
        // Headers whose unpack version is below 20 fail with eVersionError.
        if (header.UnpVer < 20) Fail(RarResultToId(kOldUnpackVersion));
        // FileName need not be NUL-terminated, so its length is bounded by the array.
        std::string name(header.FileName, strnlen(header.FileName, sizeof header.FileName));
        processed_ = 0;
        unpacked_ = header.UnpSize;
        Current = ArcMember{};
        Current.FileName = name;
        Current.UnpackedSize64 = header.UnpSize;

        bool selected = Selects(name, mask);
        bool extract = selected;
        SafeTarget target;
        if (extract) {
            target = BuildTargetPath(name);
            if (!target) {
                ReportArcError(*this, name, ArchiveFile(), eInvalidFileName);
                extract = false;
            }
        }
        if (extract) extract = AskToExtract(target.path, static_cast<int>(counter));

        // A folder entry makes its folder; a file is written to a temporary name
        // that takes the target's place when whole.
        const bool folderEntry = (header.Flags & kRarDirectoryMask) == kRarDirectoryMask;
        std::optional<StagedMember> staged;
        if (extract) {
            try {
                // Folder entries get no staged file: the library is given the target path itself.
                if (!folderEntry) staged.emplace(Context().FileSystem(), target.path);
            } catch (const Error&) {
                Fail(eOpenError);
            }
            // The library writes exactly where our sanitiser says, whatever its own rules.
            std::vector<char> folder = writable(ExtractDir());
            std::vector<char> destName = writable(staged ? staged->TempPath() : target.path);
            extracting_ = true;
            r = lib->ProcessFile(handle, rar::kExtract, folder.data(), destName.data());
            extracting_ = false;
            ++counter;
        } else {
            if (!scanningShown && OnStatus) OnStatus(*this, "Scanning for file to extract...");
            scanningShown = true;
            r = lib->ProcessFile(handle, rar::kSkip, nullptr, nullptr);
        }
        // A handler's exception is rethrown only now, after the library call has returned.
        if (pending_) std::rethrow_exception(pending_);
        // A stop the user asked for is no damage.
        if (cancelled_) throw EAbort();
        // A damaged member is not kept: the library leaves no output of it in our file.
        Context().MemberPlaced = false;
        if (extract && r == 0) {
            try {
                Context().MemberPlaced = !staged || staged->Place(true, Context().OwnCopy);
            } catch (const Error&) {
                Fail(eWriteError);
            }
        }
        staged.reset();
        // Code 12 reaches OnEnd as a failed checksum before it is told as eInvalidCode; other
        // failures skip OnEnd.
        if (extract && OnEnd && (r == 0 || r == 12)) OnEnd(*this, target.path, r != 12);
        if (int id = RarResultToId(r)) Fail(id);
        // With CurDate the extracted file gets the present local time, and when localtime fails it
        // gets the DOS date 0.
        if (extract && SetDateTo() == CurDate) Context().FileSystem().SetDosDate(target.path, dosNow());

        // With two names, the break comes once the second member was extracted and counter is 3.
        if (!names.empty() && counter > names.size()) break;
        if (oneOnly && selected) break;
    }
    // As for ZIP: an extraction that wrote nothing did not succeed.
    if (counter == 1) {
        CheckNamedMembersFound();
        Fail(eNothingToDo);
    }
}

}  // namespace kv::arc

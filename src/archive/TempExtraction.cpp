/*
 * Runs extractions on behalf of the caller. ExtractArchiveFiles builds an extractor for a type
 * code and points it at an archive, folder and mask. It binds the extractor's events to this
 * object and turns the outcome into ExtractErrorCode, a success flag and at most one error box.
 * ExtractMember and ExtractDescFile extract one named member into a folder made by
 * PrivateFolderIn; ExtractDescFile also silences errors and caps the size. Placed files go into
 * ownFiles_ and written_, and tracked ones into ExtractedFiles. CleanupExtractedFiles deletes
 * tracked files only inside private folders. ContextScope restores the shared context after each
 * run.
 */
#include "archive/TempExtraction.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "archive/Extractors.h"
#include "archive/SafePath.h"
#include "archive/formats/RarExtractor.h"

namespace kv::arc {

namespace {

const char kDamaged[] =
    "An error was encountered while trying to extract files from \rarchive. The archive file is not supported or "
    "damaged.";

// Maps a type code to the archive kind MakeExtractor takes: tcLHA and tcLZH both give atLHA, and
// an unknown code gives atNA.
TArcType kindOf(int typeCode) {
    switch (typeCode) {
        case tcARC: return atARC;
        case tcARJ: return atARJ;
        case tcLHA:
        case tcLZH: return atLHA;
        case tcRAR: return atRAR;
        case tcZIP: return atZIP;
        case tcZOO: return atZOO;
        case tcTAR: return atTAR;
        case tcGZ: return atGZip;
        default: return atNA;
    }
}

// A folder's path without the separator that may end it (a root keeps it).
std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

// Restores what an extraction changed in the shared context, whatever way it ends.
struct ContextScope {
    ArchiveContext& context;
    // Runs after every extraction, thrown ones too, so one run's member list, size cap and
    // own-copy test never apply to the next.
    ~ContextScope() {
        context.MemberNames.clear();
        context.Sink.SetFileCap(0);
        context.OwnCopy = nullptr;
    }
};

}  // namespace

// The reverse of kindOf, with the self-extracting kinds folded in: atZipExe gives tcZIP, which
// kindOf turns back into atZIP. Kinds without a code give 0.
int ExtractTypeCodeOf(TArcType kind) {
    switch (kind) {
        case atARC: case atArcExe: return tcARC;
        case atARJ: case atArjExe: return tcARJ;
        case atLHA: case atLhaExe: case atLZH: case atLzhExe: return tcLHA;
        case atRAR: case atRarExe: return tcRAR;
        case atZIP: case atZipExe: case atZip250: case atZip250Exe: return tcZIP;
        case atZOO: return tcZOO;
        case atTAR: return tcTAR;
        case atGZip: return tcGZ;
        default: return 0;
    }
}

// Groups error codes into the texts shown to the user; any code not listed, -2 and -3 included,
// gets the unknown-error text.
std::string ExtractErrorText(int code) {
    switch (code) {
        case eBadFileHeader: case eBadBlock: case eBadHuffmanCode: case eInvalidCode: case eInvalidCommentHeader:
        case eIncorrectBits: case eIncompleteCodeSet: case eInvalidDecodeTree:
        case eReadError: case eHeaderId: case eWrongArchiveType: case eBadLengths:
        case eInconsistentLocalHeader: case eNoCentralHeader: case eAmbiguousTree:
            return kDamaged;
        case eWriteError: case eCloseError: return "An error has occured while trying to write extracted file.";
        case eCrcFailed: case eHeaderCrc: return "CRC check has failed. Archive file may be damaged.";
        case eDiskFull: return "Disk is full, not enough space to extract files.";
        case eFileNotFound: case eOpenError: case eInvalidFileName:
            return "Sorry, selected file does not exist any more on the media.\rPlease update data for this media.";
        case eLzxNotSupported: return "Archive file was compressed with unsupported compression method.";
        case eMaxVolumes: return "Maximum supported archive volumes (999) has been exceeded.";
        case eOutOfMemory: return "Out of memory, extraction aborted.";
        case eTooManyNestedDirs: return "Archive file contains too many nested folders.";
        case ePasswordProtected: return "Archive file is password protected.";
        case eStackOverflow: return "Stack overflow encountred while unpacking.";
        case eArchiveReadError: return "Error has occoured while reading archive file.";
        case eUnsupportedMethod: return "Archive file is using unknown or unsupported compression method.";
        case eUnknownFileType: return "Unknown file type, file is not a supported archive file.";
        case eUnsupportedVersion: case eVersionError:
            return "This archive file was made by unsupported version of compression program.";
        default: return "Unknown error has occoured while uncompressing file(s).";
    }
}

TempExtraction::TempExtraction(ArchiveContext& context, IExtractionUi& ui) : context_(context), ui_(ui) {}

// A file counts as the program's own when this object placed it or when it lies in one of its
// private folders. This reaches StagedMember::Place through the context's OwnCopy.
bool TempExtraction::ownCopy(const std::string& path) const {
    if (ownFiles_.count(path)) return true;
    return std::any_of(privateFolders_.begin(), privateFolders_.end(),
                       [&](const std::string& folder) { return IsInsideFolder(folder, path); });
}

void TempExtraction::bind(TUnBase& x, const std::string& folder, bool track, bool showProgress, bool ask) {
    x.OnError = [this](ArchiveReader&, const std::string& fn, const std::string&, int code) {
        // Only codes in the error range are kept, and the last one reported wins. eNothingToDo
        // also sets nothingToDo_, which the all-declined test reads.
        if (code >= kFirstErrorId && code <= kLastErrorId) ExtractErrorCode = code;
        if (code == eNothingToDo) nothingToDo_ = true;
        if (OnReport) OnReport(fn, code);
    };
    if (ask) {
        x.OnFileExists = [this](ArchiveReader& sender, const std::string& fn, bool& accept) {
            // Yes leaves accept as the extractor set it. No declines this member only. Cancel
            // stops the whole run with -3 and shows no error box.
            switch (AskReplace(fn, sender.Current)) {
                case ReplaceAnswer::Yes: return;
                case ReplaceAnswer::No:
                    declined_ = true;
                    accept = false;
                    return;
                case ReplaceAnswer::Cancel:
                    ExtractErrorCode = -3;
                    quietCancel_ = true;
                    throw EAbort();
            }
        };
    }
    // Only the RAR extractor reports scanning text; it reaches the wait window's label only when
    // progress is shown.
    if (auto* rar = dynamic_cast<TUnRAR*>(&x)) {
        rar->OnStatus = [this, showProgress](TUnRAR&, const std::string& text) {
            if (showProgress) ui_.Scanning(text);
        };
    }
    // Before a member is written: over the size limit it is passed over quietly; when
    // the folder's disk cannot hold what it declares, it is not started (eDiskFull).
    x.OnBegin = [this, folder, showProgress](ArchiveReader& sender, const std::string& fn, int, bool& extract) {
        const std::uint64_t size = sender.Current.UnpackedSize64;
        // A MaxMemberSize of 0 means no limit. An oversized member sets oversized_, which
        // ExtractDescFile reads.
        if (MaxMemberSize && size > MaxMemberSize) {
            oversized_ = true;
            extract = false;
            return;
        }
        // When FreeSpace has no answer the member is started anyway. eDiskFull is set without a
        // throw; the run goes on and fails at the end through ExtractErrorCode.
        std::optional<std::uint64_t> free = context_.FileSystem().FreeSpace(folder);
        if (free && size > *free) {
            ExtractErrorCode = eDiskFull;
            extract = false;
            return;
        }
        // Shows the name after the last separator. With no separator, npos + 1 wraps to 0 and the
        // whole name shows.
        if (showProgress) ui_.Extracting(fn.substr(fn.find_last_of("\\/") + 1));
    };
    x.OnProgress = [this, showProgress](ArchiveReader&, const std::string&, std::uint8_t percent) {
        if (showProgress) {
            // With the window shown, the user decides through the prompt. Without it, only
            // CancelRequested can stop the run, and that stop shows no error box.
            if (!ui_.Progress(percent)) return;
        } else {
            if (!CancelRequested || !CancelRequested()) return;
            quietCancel_ = true;
        }
        // -3 marks a cancel. EAbort unwinds the extractor, and ExtractArchiveFiles keeps this code
        // instead of writing -2 over it.
        ExtractErrorCode = -3;
        throw EAbort();
    };
    x.OnEnd = [this, folder, track](ArchiveReader&, const std::string& fn, bool pass) {
        if (!pass && !QuietCrcCheck && OnCrcFailed) OnCrcFailed(fn);
        // A damaged member left a file that was there as it was.
        if (!context_.MemberPlaced) return;
        // The end step: no member's read-only bit keeps the next extraction out.
        context_.FileSystem().SetAttributes(fn, kAttrArchive);
        // Remembered so that a later run may replace this file even when it is read-only (see
        // ownCopy).
        ownFiles_.insert(fn);
        if (OnWritten) OnWritten(fn, pass);
        written_.push_back(fn);
        auto at = std::find(ExtractedFiles.begin(), ExtractedFiles.end(), fn);
        // An untracked write of a path takes it off the delete list, so CleanupExtractedFiles will
        // not remove it.
        if (!track) {
            if (at != ExtractedFiles.end()) ExtractedFiles.erase(at);
            return;
        }
        // Only what the sanitiser placed inside the folder may end up on the delete list.
        if (at == ExtractedFiles.end() && IsInsideFolder(folder, fn)) ExtractedFiles.push_back(fn);
    };
}

bool TempExtraction::ExtractArchiveFiles(int typeCode, const std::string& archive, const std::string& folder,
                                         const std::string& mask, const std::vector<std::string>* memberNames,
                                         bool trackExtractedFiles, bool useStoredDirs, bool showProgress) {
    // Per-run state is reset here, and the bound handlers set it again during Extract.
    ExtractErrorCode = 0;
    oversized_ = false;
    quietCancel_ = false;
    declined_ = false;
    nothingToDo_ = false;
    LastFailure.clear();
    written_.clear();
    // Declared before the context is changed, so its destructor restores the context on every
    // return and throw.
    ContextScope restore{context_};
    context_.MemberNames = memberNames ? *memberNames : std::vector<std::string>{};
    context_.OwnCopy = [this](const std::string& path) { return ownCopy(path); };
    context_.Sink.SetFileCap(MaxMemberSize);
    std::unique_ptr<TUnBase> extractor = MakeExtractor(context_, kindOf(typeCode));
    // A type code with no extractor does nothing and reports success.
    if (!extractor) return true;

    extractor->SetArchiveFile(archive);
    extractor->SetExtractDir(folder);
    extractor->SetFileSpec(mask);
    extractor->UseStoredDirs = useStoredDirs;
    // The folder passed on is the extractor's normalised ExtractDir (trailing '\', or the
    // archive's folder when empty), so OnBegin and OnEnd test the same path. Replacing a file is
    // asked about only outside private runs.
    bind(*extractor, extractor->ExtractDir(), trackExtractedFiles, showProgress, AskReplace && !privateRun_);

    bool ok = true;
    {
        struct WaitWindow {
            IExtractionUi& ui;
            bool shown;
            // Closes the wait window on every way out of the block, thrown errors included.
            ~WaitWindow() {
                if (shown) ui.CloseWait();
            }
        } wait{ui_, showProgress};
        if (showProgress) ui_.ShowWait("Extracting files", "Extracting file(s), please wait");
        // Members the user chose to keep his files for leave nothing to write: no failure.
        const auto allDeclined = [this] { return declined_ && nothingToDo_ && ExtractErrorCode == 0; };
        try {
            extractor->Extract();
        } catch (const EAbort&) {
            if (!allDeclined()) {
                // A cancel has already set -3; any other abort becomes -2.
                if (ExtractErrorCode == 0) ExtractErrorCode = -2;
                ok = false;
            }
        } catch (const E_RAISE& e) {
            if (!allDeclined()) {
                LastFailure = e.what();
                // Decoders raise without telling OnError; their number still says what broke
                // (damage, checksum, method). An output file that could not be made (eOpenError)
                // has no fitting text and stays the unknown error.
                if (ExtractErrorCode == 0)
                    ExtractErrorCode =
                        e.id() >= kFirstErrorId && e.id() <= kLastErrorId && e.id() != eOpenError ? e.id() : -2;
                ok = false;
            }
        } catch (const std::exception& e) {
            // Any other standard exception becomes -2, with its message kept in LastFailure.
            LastFailure = e.what();
            if (ExtractErrorCode == 0) ExtractErrorCode = -2;
            ok = false;
        }
    }
    // A run that threw nothing still fails when a handler set a code, as OnBegin does with
    // eDiskFull.
    ok = ok && ExtractErrorCode == 0;
    // QuietCrcCheck silences this box as well as the CRC reports, and a quiet cancel shows no box.
    if (!ok && !QuietCrcCheck && ExtractErrorCode != 0 && !quietCancel_) ui_.ShowError("Extract Error", ExtractErrorText(ExtractErrorCode));
    return ok;
}

std::optional<std::string> TempExtraction::ExtractMember(int typeCode, const std::string& archive,
                                                         const std::string& extractDir, const std::string& memberName,
                                                         bool showProgress) {
    // Members go into a private folder so that the cleanup may later delete them; when no such
    // folder can be made the result is eWriteError.
    const std::string folder = PrivateFolderIn(extractDir);
    if (folder.empty()) {
        ExtractErrorCode = eWriteError;
        if (!QuietCrcCheck) ui_.ShowError("Extract Error", ExtractErrorText(ExtractErrorCode));
        return std::nullopt;
    }
    const std::vector<std::string> names{memberName};
    struct PrivateRun {
        bool& flag;
        ~PrivateRun() { flag = false; }
    } privateRun{privateRun_};
    // privateRun_ keeps ExtractArchiveFiles from asking about existing files; PrivateRun clears it
    // on every return.
    privateRun_ = true;
    // Extracts one named member, tracked for cleanup and flattened to its file name. The path
    // returned is the last file OnEnd recorded as placed.
    if (!ExtractArchiveFiles(typeCode, archive, folder, "*.*", &names, true, false, showProgress) || written_.empty())
        return std::nullopt;
    return written_.back();
}

std::optional<std::string> TempExtraction::ExtractDescFile(int typeCode, const std::string& archive,
                                                           const std::string& extractDir,
                                                           const std::string& memberName) {
    struct Restore {
        TempExtraction& t;
        bool quiet;
        std::uint64_t limit;
        ~Restore() {
            t.QuietCrcCheck = quiet;
            t.MaxMemberSize = limit;
        }
    } restore{*this, QuietCrcCheck, MaxMemberSize};
    // The quiet flag and size cap last only for this call; Restore puts back the caller's values
    // on return or throw.
    QuietCrcCheck = true;
    MaxMemberSize = DescFileLimit;
    std::optional<std::string> file = ExtractMember(typeCode, archive, extractDir, memberName, false);
    // A member over DescFileLimit is passed over quietly and yields no file.
    if (oversized_) return std::nullopt;
    return file;
}

std::string TempExtraction::PrivateFolderIn(const std::string& extractDir) {
    if (extractDir.empty()) return {};
    IFileSystem& fs = context_.FileSystem();
    // A private folder made earlier in the same extraction folder is reused. CreateNewFolder makes
    // it again if it was removed, and its result is ignored.
    for (const std::string& made : privateFolders_) {
        if (!fs.SamePath(FolderOf(made), withoutSlash(extractDir))) continue;
        // Removed meanwhile: made again under its name.
        fs.CreateNewFolder(made);
        return made;
    }
    // The seed is set once, from the clock and this object's address. Each try and each later call
    // takes the next number: a seed of 0x1F gives KVX0000001F, then KVX00000020.
    if (nameSeed_ == 0)
        nameSeed_ = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) |
                    static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this));
    // A name whose folder cannot be created is passed over. After 100 tries the empty result tells
    // the caller that no folder exists.
    for (int tries = 0; tries < 100; ++tries) {
        char name[16];
        std::snprintf(name, sizeof name, "KVX%08X", static_cast<unsigned>(nameSeed_++));
        std::string candidate = withoutSlash(extractDir);
        // extractDir is not empty here, so withoutSlash leaves at least one character for back().
        if (candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
        candidate += name;
        if (fs.CreateNewFolder(candidate)) {
            privateFolders_.push_back(candidate);
            return candidate;
        }
    }
    return {};
}

void TempExtraction::CleanupExtractedFiles(int tempRemovalMode) {
    IFileSystem& fs = context_.FileSystem();
    const auto inPrivateFolder = [this](const std::string& f) {
        return std::any_of(privateFolders_.begin(), privateFolders_.end(),
                           [&](const std::string& folder) { return IsInsideFolder(folder, f); });
    };
    // Only what the program wrote into its own folders is ever deleted.
    std::erase_if(ExtractedFiles, [&](const std::string& f) { return !inPrivateFolder(f) || !fs.Exists(f); });
    // A mode above 0 deletes, 0 asks only when tracked files remain, and below 0 keeps them.
    const bool erase = tempRemovalMode > 0 ||
                       (tempRemovalMode == 0 && !ExtractedFiles.empty() &&
                        ui_.Ask("Korvalder?",
                                "There are still some extracted files left in the temporary folder.\rShould these "
                                "files be deleted from your disk?"));
    if (erase) {
        for (const std::string& f : ExtractedFiles) fs.Remove(f);
        ExtractedFiles.clear();
    }
    // Empty private folders are removed whatever the mode. They stay on privateFolders_ and are
    // made again if reused.
    for (const std::string& folder : privateFolders_) fs.RemoveEmptyFolder(folder);
}

}  // namespace kv::arc

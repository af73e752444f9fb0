#pragma once
// Extracting members of one catalogued archive into a folder (normally the
// temporary one) so that they can be viewed, launched or copied: the extractor of
// the archive's kind, the wait window, one message for whatever went wrong, and the
// list of extracted files that is deleted at exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/ArchiveComponent.h"

namespace kv::arc {

// What the extraction asks of the windows; the Win32 side shows them, tests script them.
class IExtractionUi {
public:
    virtual ~IExtractionUi() = default;
    // The wait window with its progress bar (total 100) and Cancel button, and the
    // status bar's busy text.
    virtual void ShowWait(const std::string& caption, const std::string& status) = 0;
    // The wait window names the member about to be extracted (file-name part).
    virtual void Extracting(const std::string& fileName) {}
    // Percent of the current member; true when the user asked to stop and confirmed it.
    virtual bool Progress(int percent) = 0;
    // The wait window says text, its bar hidden, while members before the wanted
    // one are passed over.
    virtual void Scanning(const std::string& text) {}
    virtual void CloseWait() = 0;
    // A message box under caption with the stop icon and an OK button.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // A Yes/No question under caption with the question icon; true for Yes.
    virtual bool Ask(const std::string& caption, const std::string& text) = 0;
};

// The archive kinds of the archive-type table, by their codes.
enum ArchiveTypeCode : int {
    tcARC = 1, tcARJ, tcCAB, tcHA, tcLHA, tcLZH, tcPAK, tcRAR, tcZIP, tcZOO, tcEXE, tcTAR, tcGZ, tcZ
};

// The answer to "Replace Item?" for one member.
enum class ReplaceAnswer { Yes, No, Cancel };

// The type code that extracts archives of a detected kind; 0 for kinds without an extractor.
int ExtractTypeCodeOf(TArcType kind);

// The user message for an extraction error code (a message number, -2 or -3).
std::string ExtractErrorText(int code);

class TempExtraction {
public:
    TempExtraction(ArchiveContext& context, IExtractionUi& ui);

    // Extracts the members of archive that match mask (or, with a member-name list,
    // exactly those stored paths) into folder. Kinds without an extractor extract
    // nothing and succeed. False on failure; then, unless QuietCrcCheck, one
    // message tells why.
    bool ExtractArchiveFiles(int typeCode, const std::string& archive, const std::string& folder,
                             const std::string& mask, const std::vector<std::string>* memberNames,
                             bool trackExtractedFiles, bool useStoredDirs, bool showProgress);

    // Extracts the one member stored as memberName, without its stored folders, into
    // the program's own folder inside extractDir (PrivateFolderIn), tracked for the
    // exit. The file this extraction wrote, or nullopt: a failure is told as
    // ExtractArchiveFiles tells it (a member no longer in the archive as missing); a
    // kind without an extractor gives nullopt quietly. A file of that name that the
    // user keeps in extractDir is never touched.
    std::optional<std::string> ExtractMember(int typeCode, const std::string& archive, const std::string& extractDir,
                                             const std::string& memberName, bool showProgress);

    // ExtractMember for a description file: quietly, no message whatever goes wrong,
    // and a member over DescFileLimit is passed over (nullopt then).
    std::optional<std::string> ExtractDescFile(int typeCode, const std::string& archive, const std::string& extractDir,
                                               const std::string& memberName);

    // The files the last extraction wrote, in order.
    const std::vector<std::string>& Written() const { return written_; }

    // This run's folder inside extractDir, made on first need with a name nobody
    // uses; "" when it cannot be made. Every folder made here is cleaned at exit,
    // also after the extraction folder setting changed.
    std::string PrivateFolderIn(const std::string& extractDir);
    const std::vector<std::string>& PrivateFolders() const { return privateFolders_; }

    // At exit: by mode (below 0 keep, 0 ask, above 0 delete) deletes the tracked
    // files that still exist inside the private folders (nothing else is ever
    // deleted), then removes each private folder that is empty.
    void CleanupExtractedFiles(int tempRemovalMode);

    // 0, the last message number kFirstErrorId..kLastErrorId an extractor reported (or, when it
    // reported none, the one it raised), -2 for a failure without one, -3 when the
    // user stopped the extraction.
    int ExtractErrorCode = 0;
    bool QuietCrcCheck = false;
    // When not 0, a member that declares more bytes is not extracted and one that
    // grows past it fails: what an archive claims must not fill the disk unasked.
    std::uint64_t MaxMemberSize = 0;
    // MaxMemberSize while a description file is extracted; they are a few lines of text.
    std::uint64_t DescFileLimit = 1u << 20;
    // The text of the failure that ended the last extraction ("" for none or a silent abort).
    std::string LastFailure;
    // Full names of extracted files, each one a path the sanitiser built inside the
    // folder of its extraction.
    std::vector<std::string> ExtractedFiles;
    // A member's checksum failed (shown unless QuietCrcCheck).
    std::function<void(const std::string& fn)> OnCrcFailed;
    // Asked while an extraction without a wait window of its own writes members
    // (the caller shows one over several); true stops it: ExtractErrorCode -3, no message.
    std::function<bool()> CancelRequested;
    // Asked for each member whose target file exists, unless the extraction goes into
    // the program's own folder: No passes the member over (no failure), Cancel stops
    // the extraction as a cancel (-3, no message). Unset: Yes.
    std::function<ReplaceAnswer(const std::string& target, const ArcMember& member)> AskReplace;
    // Each member put at its target, and whether its checksum held.
    std::function<void(const std::string& fn, bool crcPass)> OnWritten;
    // Each error or warning an extractor reported, with its message number.
    std::function<void(const std::string& fn, int code)> OnReport;

private:
    void bind(TUnBase& extractor, const std::string& folder, bool track, bool showProgress, bool ask);
    // A file this extraction wrote earlier, which it may replace even when read-only.
    bool ownCopy(const std::string& path) const;

    ArchiveContext& context_;
    IExtractionUi& ui_;
    bool oversized_ = false;  // a member was passed over for MaxMemberSize
    bool quietCancel_ = false;  // CancelRequested stopped the extraction
    bool declined_ = false;  // the user kept a file instead of a member
    bool nothingToDo_ = false;  // the extractor said it wrote nothing
    bool privateRun_ = false;  // ExtractMember: into the program's own folder, never asked
    std::set<std::string> ownFiles_;
    // What the running (or last) extraction wrote.
    std::vector<std::string> written_;
    std::vector<std::string> privateFolders_;
    std::uint32_t nameSeed_ = 0;
};

}  // namespace kv::arc

#pragma once
// Extract To over the selected rows, without its windows: which rows can be
// extracted at all, one call per member, the medium of each disk, the question
// before a file is replaced, the bar stepped per row and the early stop on an
// error or a cancel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/TempExtraction.h"
#include "catalog/model/ItemHead.h"
#include "shell/copy/CopyJob.h"
#include "system/files/FileSystem.h"
#include "ui/UserPrompt.h"
#include "ui/WaitProgress.h"

namespace kv {

struct ExtractSelection {
    // Members and archives shown as folders of a kind whose members can be read back out.
    std::vector<const ItemHead*> rows;
    // The names of the rows of a kind that cannot (CAB, HA, PAK, EXE, Z).
    std::vector<std::string> skipped;
};

// Rows that are neither members nor archives are passed over silently.
ExtractSelection SelectExtractRows(const std::vector<const ItemHead*>& rows);

// Names the rows that were not extracted and why.
ui::PromptRequest SkippedRowsMessage(const std::vector<std::string>& names);

// "Replace Item?" over one command: the file that is there and the member, each
// with its size and date, and the answer kept for the rest of the command once the
// user ticks "Do not ask this again".
class ReplaceQuestion {
public:
    using Ask = std::function<OverwriteReply(const OverwriteQuestion& question)>;
    // dateTimeText: a DOS stamp as the user's locale writes date and time.
    ReplaceQuestion(IFileSystem& files, Ask ask, std::function<std::string(std::uint32_t)> dateTimeText);
    // source names the member ("archive\member") in the question.
    arc::ReplaceAnswer operator()(const std::string& target, const std::string& source, const arc::ArcMember& member);

private:
    IFileSystem& files_;
    Ask ask_;
    std::function<std::string(std::uint32_t)> dateTimeText_;
    std::optional<arc::ReplaceAnswer> same_;
};

// Makes the extraction ask through question while it lives; source names the member.
class AskingScope {
public:
    AskingScope(arc::TempExtraction& extraction, ReplaceQuestion* question, std::string archive);
    ~AskingScope();
    AskingScope(const AskingScope&) = delete;
    AskingScope& operator=(const AskingScope&) = delete;

private:
    arc::TempExtraction& extraction_;
    decltype(arc::TempExtraction::AskReplace) before_;
};

struct ExtractRun {
    arc::TempExtraction& extraction;
    ui::UserPrompt& prompt;
    // The root ("T:") of the medium holding the item; nullopt when it is not found.
    std::function<std::optional<std::string>(const ItemHead* item)> mediumRoot;
    // With several rows: the wait window with its bar (one step per row) and Cancel.
    WaitProgress* progress = nullptr;
    // The status bar's text while several rows are extracted; "" clears it.
    std::function<void(const std::string& text)> showStatus;
    // Asked before a file that is there is replaced; none: replaced.
    ReplaceQuestion* replace = nullptr;
    // The root of the first row's medium when the command found it already.
    std::optional<std::string> firstRoot;
};

// Extracts rows (from SelectExtractRows) into folder, keeping stored folders
// when asked: each member on its own call (an archive shown as a folder, and the
// members of a kind read in one pass, in one call). Stops at the first failure or
// cancel and then says that the extraction was not completed; a medium not found
// stops it without a word. True when every row was extracted.
bool ExtractRows(const std::vector<const ItemHead*>& rows, const std::string& folder, bool keepFolders,
                 ExtractRun& run);

}  // namespace kv

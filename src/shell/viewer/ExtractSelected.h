#pragma once
// Extract To over the selected rows, without its windows: which rows can be
// extracted at all, one pass per archive, the medium of each disk, the bar
// stepped per row and the early stop on an error or a cancel.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/TempExtraction.h"
#include "catalog/model/ItemHead.h"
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

struct ExtractRun {
    arc::TempExtraction& extraction;
    ui::UserPrompt& prompt;
    // The root ("T:") of the medium holding the item; nullopt when it is not found.
    std::function<std::optional<std::string>(const ItemHead* item)> mediumRoot;
    // With several rows: the wait window with its bar (one step per row) and Cancel.
    WaitProgress* progress = nullptr;
    // The status bar's text while several rows are extracted; "" clears it.
    std::function<void(const std::string& text)> showStatus;
};

// Extracts rows (from SelectExtractRows) into folder, keeping stored folders
// when asked. Stops at the first failure or cancel and then says that the
// extraction was not completed. True when every row was extracted.
bool ExtractRows(const std::vector<const ItemHead*>& rows, const std::string& folder, bool keepFolders,
                 ExtractRun& run);

}  // namespace kv

// Import from Ostrandel: the earlier DOS program's database as a new catalog.
#include "shell/main/MainFormWin32.h"

#include "scan/dosimport/ImportFormWin32.h"
#include "scan/dosimport/OstrandelImport.h"
#include "shell/commands/CommandTable.h"

namespace kv {

// The steps run in order: search refusal, a yes/no question, the file chooser, reading the
// database, then the import under a wait window. A refusal, No, cancel or read failure returns
// before the forest is touched.
void MainForm::importOstrandel() {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::Import).refusal, searchRunning(), *prompt_))
        return;
    if (prompt_->ask({"Import a database of Ostrandel, the earlier DOS cataloguing program, into a new catalog?",
                      "Ostrandel Import", ui::PromptButtons::YesNo, ui::PromptIcon::Question}) !=
        ui::PromptAnswer::Yes)
        return;
    std::optional<std::string> dsk;
    {
        TImportForm form(services_.files);
        // The chooser starts in the last import's folder, or in AppDir before any import. The form
        // is scoped so that it is gone before reading starts.
        dsk = form.Choose(importFolder_.empty() ? AppDir : importFolder_);
    }
    if (!dsk)
        return;
    // Keeps the folder part for next time: C:\old\DB.DSK stores C:\old. A path with no backslash
    // stores an empty string, so the next chooser opens in AppDir again.
    importFolder_ = dsk->substr(0, dsk->find_last_of('\\') == std::string::npos ? 0 : dsk->find_last_of('\\'));
    std::string error;
    const std::optional<OstrandelDatabase> database = ReadOstrandelDatabase(services_.files, *dsk, error);
    if (!database) {
        prompt_->showError(error, "Problem");
        return;
    }
    ShowStatus("Importing Ostrandel database, please wait...", true);
    progress_.showWaitWindow("Importing Ostrandel database...", true, false);
    double shown = 0;
    OstrandelImportResult result;
    try {
        // The callback gets running counts. shown holds the last done value, so each call steps
        // the bar by the difference: done 40 after 25 steps it by 15. A done of 0 sets the total
        // first.
        result = ImportOstrandelDatabase(forest_, *database, [&](std::size_t total, std::size_t done) {
            if (done == 0) progress_.setWaitTotal(static_cast<double>(total));
            progress_.stepWaitProgress(static_cast<double>(done) - shown);
            shown = static_cast<double>(done);
        });
    } catch (const std::exception& e) {
        // The import removed what it had built.
        progress_.closeWaitWindow();
        ShowStatus("", false);
        prompt_->showError("The Ostrandel database was not imported.\r" + std::string(e.what()), "Problem");
        rebuildSearchScope();
        updateCommands(kUpdateAllCommands);
        return;
    }
    progress_.closeWaitWindow();
    ShowStatus("", false);
    // Missing entries only warn; the catalog is still opened below.
    if (result.entriesMissing)
        prompt_->showError(kOstrandelNoEntries, "Problem");
    browse_->catalogOpened(*result.catalog);
    rebuildSearchScope();
    updateCommands(kUpdateAllCommands);
}

}  // namespace kv

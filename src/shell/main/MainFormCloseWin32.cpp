// Closing the main window: the close query, the close and the destroy.
#include "shell/main/MainFormPortsWin32.h"

#include "catalog/CatalogLifeCycle.h"
#include "ui/Application.h"

namespace kv {

namespace {

// Closing frees little memory quickly: below this no notice is needed.
constexpr std::uint64_t kClosingNoticeMemory = 614400;

}  // namespace

void MainForm::LifeCyclePorts::waitBriefly(int ms) {
    ui::Application::instance().processMessages();
    // The close wait is a safe point: the search worker's calls are served
    // here (a pump inside this handler would leave them waiting), else it
    // could never stop.
    TSearchForm* search = main.results_->searchFormIfAny();
    if (search && search->SearchRunning())
        search->StopSearch(std::chrono::milliseconds(ms));
    else
        Sleep(static_cast<DWORD>(ms));
}

void MainForm::LifeCyclePorts::warnSearchStuck() {
    main.prompt_->ask({kSearchStuckText, kSearchStuckCaption, ui::PromptButtons::Ok, ui::PromptIcon::Warning});
}

bool MainForm::LifeCyclePorts::saveQuestionCancelled() {
    return QuerySaveModifiedCatalogs(main.lifeCycle_) == kAnswerCancel;
}

void MainForm::LifeCyclePorts::afterCancelledQuestion() {
    main.unlockUpdates();
    main.ShowStatus("", false);
    main.updateCommands(kUpdateAllCommands);
}

bool MainForm::QueryClose() {
    // A second request while the first one asks is refused; the first decides.
    if (closeQuery_.inProgress())
        return false;
    closing_ = true;
    closing_ = closeQuery_.CanClose(*lifePorts_);
    return closing_;
}

void MainForm::EndSession() {
    // The system may end the process as soon as this returns: everything the
    // close and the exit would write is written now.
    if (!hwnd())
        return;
    FormClose();
    destroyWindow();
    if (services_.finishProgram)
        services_.finishProgram();
}

void MainForm::FormClose() {
    try {
        ShowStatus("Preparing to close the program...", true);
        ui::Form::hide();
        forest_.context().programClosing = true;
        // The catalogs' records go next: no list may show them meanwhile.
        EmptyToolWindowsAtExit(lifeCycle_);
        if (services_.showClosingNotice && services_.memoryInUse &&
            services_.memoryInUse() > kClosingNoticeMemory)
            services_.showClosingNotice();
        ui::Application& app = ui::Application::instance();
        app.helpQuit(hwnd());
        app.processMessages();
        CloseAllCatalogs(lifeCycle_, false);
    } catch (...) {
        ShowStatus("", false);
        throw;
    }
    ShowStatus("", false);
}

void MainForm::FormDestroy() {
    Destroying = true;
    autoSaveTimer_.setEnabled(false);
    SaveWindowPos();
    // Written with the places, not only when the object goes: a session end
    // leaves no time for that.
    if (recentFiles_)
        recentFiles_->Save();
}

}  // namespace kv

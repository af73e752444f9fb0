// The main window's idle ticks and autosave.
#include "shell/main/MainFormPortsWin32.h"

#include "catalog/model/ItemRecords.h"
#include "shell/app/SplashFormWin32.h"
#include "shell/settings/SettingsStore.h"
#include "ui/Application.h"

namespace kv {

// Answers the main window's start-up, idle and autosave questions from its settings, splash
// window, timers and catalog forest. Each setting is read through services_.settings.Get() on
// every call, so a changed option is seen on the next tick. The splash setters do nothing once the
// splash is gone or closed. The autosave targets are addressed by index into the forest's roots,
// and every index is checked again on each call.
bool MainForm::LifeCyclePorts::toolbarFloating() { return main.services_.settings.Get().toolbarFloating; }

void MainForm::LifeCyclePorts::installHintHandlers() {
    ui::Application& app = ui::Application::instance();
    app.hintColor = GetSysColor(COLOR_INFOBK);
    // Both handlers capture this port object, so it has to outlive the application's hint
    // callbacks.
    app.onHint = [this](ui::Application&) { main.AppHint(); };
    app.onShowHint = [this](ui::Application&, std::string& hintStr, bool& canShow, ui::HintInfo& info) {
        main.AppShowHint(hintStr, canShow, info);
    };
}

bool MainForm::LifeCyclePorts::autoloadOn() { return main.services_.settings.Get().autoload; }

std::vector<std::string> MainForm::LifeCyclePorts::autoloadList() {
    return main.services_.settings.Get().autoloadList;
}

bool MainForm::LifeCyclePorts::splashExists() {
    return main.services_.splash && !main.services_.splash->closed();
}

void MainForm::LifeCyclePorts::setSplashText(const std::string& text) {
    if (splashExists())
        main.services_.splash->setMessage(text);
}

void MainForm::LifeCyclePorts::setSplashInterval(int ms) {
    if (splashExists())
        main.services_.splash->setInterval(static_cast<UINT>(ms));
}

bool MainForm::LifeCyclePorts::tipsOn() { return main.services_.settings.Get().tipsAtStart; }

void MainForm::LifeCyclePorts::runSetupWizard() {
    // An injected wizard takes precedence; only without one does the setup family's own wizard
    // run, with true as its argument.
    if (main.services_.runSetupWizard)
        main.services_.runSetupWizard();
    else
        main.setup_->MenuSetupWizardClick(true);
}

void MainForm::LifeCyclePorts::openTips() {
    // As with the wizard, an injected tips opener wins over the shell files family's TipsClick.
    if (main.services_.openTips)
        main.services_.openTips();
    else
        main.shellFiles_->TipsClick();
}

void MainForm::LifeCyclePorts::endRefresh() {
    // The refill timer stopped itself when it fired.
    main.RefreshPending = false;
}

// The handle is checked first, so a list whose window is not made yet reports no focused row
// without being asked for one.
bool MainForm::listHasFocusedRow() { return list.hwnd() && list.FocusedRow() >= 0; }

bool MainForm::LifeCyclePorts::autoSaveDue() {
    // Each blocker is sampled at the moment of the call; the schedule's Due makes the decision
    // from them.
    AutoSaveBlockers blockers;
    blockers.searchRunning = main.searchRunning();
    blockers.modalActive = ui::Application::instance().modalDepth() > 0;
    blockers.progressShown = ui::WaitForm::current() != nullptr;
    blockers.saveRunning = main.saveEnv_.saving;
    return main.autoSave_.Due(blockers);
}

void MainForm::ApplyAutoSaveOptions() {
    const Settings& s = services_.settings.Get();
    const AutoSaveSchedule::TimerSetting t = autoSave_.ApplyOptions(s.autoSave, s.autoSaveMinutes);
    // The interval is written only when the schedule reports a change, while the enabled state is
    // set on every call.
    if (t.changed)
        autoSaveTimer_.setInterval(t.intervalMs);
    autoSaveTimer_.setEnabled(t.enabled);
}

void MainForm::RunAutoSave() { kv::RunAutoSave(*lifePorts_); }

void MainForm::RunIdleOnce() { idle_.RunIdle(*lifePorts_); }

Node* MainForm::catalogAt(std::size_t index) {
    const auto roots = forest_.roots();
    // An index past the end gives null: with two catalogs open, index 2 yields nullptr, which the
    // callers below treat as unmodified, unnamed or nothing to save.
    return index < roots.size() ? roots[index].get() : nullptr;
}

bool MainForm::LifeCyclePorts::modified(std::size_t index) {
    Node* node = main.catalogAt(index);
    const auto* rec = node ? RecordAs<TCatalogRec>(node->record()) : nullptr;
    return rec && rec->modified;
}

bool MainForm::LifeCyclePorts::named(std::size_t index) {
    Node* node = main.catalogAt(index);
    const auto* rec = node ? RecordAs<TCatalogRec>(node->record()) : nullptr;
    // Named means a non-empty file name.
    return rec && !rec->fileName.empty();
}

void MainForm::LifeCyclePorts::save(std::size_t index) {
    if (Node* node = main.catalogAt(index)) {
        // The hold ends when the block closes, right after SaveCatalog returns.
        const ui::SafePointHold hold;  // the save swaps the catalog's reader
        SaveCatalog(node, false, main.saveEnv_);
    }
}

}  // namespace kv

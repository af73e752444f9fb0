// Catalogs reaching the main window: the request queue's open, the hand-over
// of a second start, dropped files, and the tree pane's view of the forest.
#include "shell/main/MainFormPortsWin32.h"

#include "base/ScopedFlag.h"
#include "shell/app/DropFilter.h"
#include "shell/app/ParamsFile.h"
#include "shell/app/SingleInstanceWin32.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/settings/SettingsStore.h"
#include "ui/Application.h"
#include "ui/CommonDialogs.h"

namespace kv {

bool MainForm::refuseWhileSearching() { return RefusedDuringSearch(Refusal::OpenCatalog, searchRunning(), *prompt_); }

void MainForm::OpenRequested() {
    CatalogOpenQueue::Files files = std::move(pendingOpen_);
    pendingOpen_.reset();
    const ui::SafePointHold hold;  // the catalogs' readers are busy
    OpenCatalogFiles(openServices_, std::move(files));
    rebuildSearchScope();
}

LRESULT MainForm::OpenParamsFile(WPARAM number) {
    // A catalog opened now would be closed again unseen: the new start waits
    // for this process to end and opens it itself.
    if (closing_ || Destroying)
        return kHandOverRefused;
    // A second start's offer is answered at once; the opening goes through the
    // queue, not through whatever loop let a sent message in (a report sort's
    // look for Esc, say).
    if (InSendMessage()) {
        PostMessageA(hwnd(), kPassParamsMessage, number, 0);
        return kHandOverTaken;
    }
    // Opening catalogs in the middle of a scan would change what it works on.
    if (addDiskRunning_) {
        heldParams_.push_back(number);
        return kHandOverTaken;
    }
    ParamsFilesWin32 fs;
    const std::vector<std::string> names = TakeParamsFile(fs, ParamsTempFolder(), static_cast<std::int64_t>(number));
    if (!names.empty() && !refuseWhileSearching())
        openQueue_.RequestOpenCatalogs(names);
    return kHandOverTaken;
}

void MainForm::DropFiles(const std::vector<std::string>& names) {
    const DroppedFiles dropped = FilterDroppedFiles(names);
    if (!dropped.catalogs.empty()) {
        // Opening rebuilds what a running search walks.
        if (!refuseWhileSearching())
            openQueue_.RequestOpenCatalogs(dropped.catalogs);
        return;
    }
    if (const char* text = InvalidDropText(dropped.invalid)) {
        SetForegroundWindow(hwnd());
        prompt_->showInformation(text, kInvalidDropCaption);
    }
}

std::optional<std::vector<std::string>> MainForm::LifeCyclePorts::askCatalogFiles() {
    main.stepSplashAside();
    ui::FileDialogRequest request;
    request.title = "Open Catalog";
    request.filters = {{"Catalog files (*.ctf)", "*.ctf"}, {"All files (*.*)", "*.*"}};
    request.defaultExtension = "ctf";
    request.initialFolder = main.services_.settings.Get().catalogFolder;
    request.multiSelect = true;
    return ui::CommonFileDialogs(main.hwnd()).openFiles(request);
}

std::optional<std::string> MainForm::LifeCyclePorts::askSaveName(const Request& r) {
    ui::FileDialogRequest request;
    request.title = r.title;
    request.filters = {{"Catalog files (*.ctf)", "*.ctf"}, {"All files (*.*)", "*.*"}};
    request.defaultExtension = "ctf";
    request.initialFolder = r.initialFolder;
    request.fileName = r.fileName;
    request.mustExist = false;
    return ui::CommonFileDialogs(main.hwnd()).saveFile(request);
}

void MainForm::LifeCyclePorts::remove(const std::string& fileName) {
    if (main.recentFiles_)
        main.recentFiles_->RemoveFile(fileName);
}

void MainForm::LifeCyclePorts::AutoLoad::remove(const std::string& fileName) {
    const auto& list = main.services_.settings.Get().autoloadList;
    if (std::find(list.begin(), list.end(), fileName) == list.end())
        return;
    main.services_.settings.Update([&](Settings& s) { std::erase(s.autoloadList, fileName); });
}

Node* MainForm::selected() { return browse_->tree().selected(); }

void MainForm::select(Node* node) { browse_->tree().select(node); }

void MainForm::expand(Node& node) { browse_->tree().expand(node); }

void MainForm::collapse(Node& node) { browse_->tree().collapse(node); }

bool MainForm::statusIdle() const { return !status_.busy(); }

void MainForm::clearItemList() {
    browse_->browser().clearList();
}

void MainForm::processMessages() { ui::Application::instance().processMessages(); }

}  // namespace kv

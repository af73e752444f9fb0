/*
 * Carries out the setup commands by building the settings, wizard and Columns Setup dialogs over
 * the main window, the settings store and the program store. The settings and columns forms are
 * made on first use and kept, while a wizard is made for each run. Their services are lambdas
 * capturing this and the window, so both must outlive the forms. The settings dialog and the
 * wizard lead into each other: a wizard request from settings starts the wizard, and an aborted
 * wizard opens the settings on the Interface page.
 */
#include "shell/setup/SetupCommandsWin32.h"

#include "base/Errors.h"
#include "shell/browse/ItemListWin32.h"
#include "shell/browse/ListLayoutWin32.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/settings/SettingsStore.h"
#include "shell/setup/WizardFormWin32.h"

namespace kv {

namespace {

// The settings and the wizard pick folders in the program's "Select Folder" dialog.
FolderPicker settingsFolderPicker(SetupWindow& window) {
    // The lambda keeps a reference to window, which must outlive it. The HWND is ignored, and
    // allowEditing false makes the request browse-only.
    return [&window](HWND, const FolderPickRequest& request) -> std::optional<std::string> {
        FolderBrowseRequest browse;
        browse.caption = request.caption;
        browse.startFolder = request.folder;
        browse.browseOnly = !request.allowEditing;
        const std::optional<FolderBrowseResult> chosen = window.folderPicker().BrowseForFolder(browse);
        if (!chosen)
            return std::nullopt;
        return chosen->folder;
    };
}

}  // namespace

SetupCommands::SetupCommands(SetupWindow& window, SettingsStore& settings, SectionStore& programStore,
                             std::string programDir)
    : window_(window), settings_(settings), programStore_(programStore), programDir_(std::move(programDir)) {}

SetupCommands::~SetupCommands() = default;

OptionsServices SetupCommands::optionsServices() {
    OptionsServices s(settings_, programStore_);
    s.apply = [this](const Settings& settings) { window_.applySettings(settings); };
    s.programDir = programDir_;
    // The temporary folder passed is the default one from the store, not a current setting.
    s.tempDir = settings_.Defaults().tempDir;
    s.pickFolder = settingsFolderPicker(window_);
    s.toolbarControls = window_.toolbarControls();
    return s;
}

TOptionsForm& SetupCommands::optionsForm() {
    if (!optionsForm_)
        optionsForm_ = std::make_unique<TOptionsForm>(optionsServices());
    return *optionsForm_;
}

void SetupCommands::ShowOptions(int page) {
    TOptionsForm& form = optionsForm();
    // The window gets the settings only on mrOk. The wizard flag is checked whatever the result
    // and is cleared before the wizard runs, so one request starts it once.
    if (form.Execute(page) == ui::mrOk)
        window_.applySettings(settings_.Get());
    if (form.session().wizardRequested) {
        form.session().wizardRequested = false;
        MenuSetupWizardClick(false);
    }
}

void SetupCommands::MenuSetupWizardClick(bool firstRun) {
    WizardServices s(settings_, programStore_);
    s.apply = [this](const Settings& settings) { window_.applySettings(settings); };
    s.reload = [this] { settings_.Load(programStore_); };
    // What OK takes there is applied by the wizard's Finish, or dropped with the rest.
    s.showOptionsPage = [this](int page) {
        // The kept settings form shows the page alone, then all pages are restored. Execute's
        // result is ignored.
        TOptionsForm& form = optionsForm();
        form.ShowOnlyPage(static_cast<OptionsPage>(page));
        form.Execute(page);
        form.ShowAllPages();
    };
    s.programDir = programDir_;
    s.tempDir = settings_.Defaults().tempDir;
    s.pickFolder = settingsFolderPicker(window_);
    TWizardForm wizard(std::move(s));
    // An aborted wizard leads to the full settings dialog on its Interface page.
    if (wizard.Execute(firstRun) == ui::mrAbort)
        ShowOptions(static_cast<int>(OptionsPage::Interface));
}

void SetupCommands::SaveColumnsSettings(int list, ui::TExtListView& view) {
    // Columns Setup edits these records while it shows: a write now would undo its edits.
    if (columnsForm_ && columnsForm_->modal())
        throw Error("(Internal) Don't call this in interactive mode!");
    // The kept record is read first, so fields the view doesn't give keep their values. It is
    // written back only when ReadListLayout returns true.
    ColumnsRecord record = ReadColumnsRecord(programStore_, list);
    if (ReadListLayout(view, record))
        WriteColumnsRecord(programStore_, list, record);
}

ColumnsServices SetupCommands::columnsServices() {
    ColumnsServices s;
    // Set up before its window was made: the window is made, to show its live columns.
    s.makeWindow = [this](int list) { window_.resultListView(list, true); };
    // Disk and file lists come from the main item list. Other lists start from the kept record and
    // take the live view's layout over it when a window shows the list.
    s.current = [this](int list) {
        switch (list) {
        case ColumnsList::MainDisks:
        case ColumnsList::MainFiles: return window_.itemList().currentLayout(list == ColumnsList::MainDisks);
        default: {
            ColumnsRecord record = ReadColumnsRecord(programStore_, list);
            if (ui::TExtListView* view = window_.resultListView(list, false))
                ReadListLayout(*view, record);
            return record;
        }
        }
    };
    s.apply = [this](int list, const ColumnsRecord& record) {
        switch (list) {
        case ColumnsList::MainDisks:
        case ColumnsList::MainFiles: window_.itemList().setLayout(list == ColumnsList::MainDisks, record); break;
        default:
            // For other lists the record goes to any live view and is always written to the
            // program store.
            if (ui::TExtListView* view = window_.resultListView(list, false))
                ApplyListLayout(*view, list, record);
            WriteColumnsRecord(programStore_, list, record);
            break;
        }
    };
    return s;
}

void SetupCommands::ColumnsSetupClick(int list) {
    if (!columnsForm_)
        columnsForm_ = std::make_unique<TColumnsForm>(columnsServices());
    // -1 picks the disk or the file list, by what the main list shows now.
    if (list < 0)
        list = window_.itemList().showsDisks() ? ColumnsList::MainDisks : ColumnsList::MainFiles;
    columnsForm_->Execute(list);
}

}  // namespace kv

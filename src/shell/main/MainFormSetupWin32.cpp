// The settings dialog, the setup wizard and the columns setup as the main
// window opens them.
#include "shell/browse/ListLayoutWin32.h"
#include "shell/main/MainFormWin32.h"
#include "shell/settings/SettingsStore.h"
#include "base/Errors.h"

namespace kv {

namespace {

// The settings and the wizard pick folders in the program's "Select Folder" dialog.
FolderPicker settingsFolderPicker(MainForm& form) {
    // The picker keeps a reference to the main form, so it may only be called while that form
    // lives; it maps the request onto the program's folder browser and gives the chosen folder, or
    // nothing when the browser returns none.
    return [&form](HWND, const FolderPickRequest& request) -> std::optional<std::string> {
        FolderBrowseRequest browse;
        browse.caption = request.caption;
        browse.startFolder = request.folder;
        // A request that allows no editing opens the browser in browse-only mode.
        browse.browseOnly = !request.allowEditing;
        const std::optional<FolderBrowseResult> chosen = form.folderPicker().BrowseForFolder(browse);
        if (!chosen)
            return std::nullopt;
        return chosen->folder;
    };
}

}  // namespace

// Each call builds a fresh set: apply pushes edited settings to the main window, and the toolbar
// list records, for every current child of the toolbar, its tag, whether it is a dock toolbar
// button and its left position.
OptionsServices MainForm::optionsServices() {
    OptionsServices s(services_.settings, services_.programStore);
    s.apply = [this](const Settings& settings) { ApplySettings(settings, *this); };
    s.programDir = AppDir;
    // The folder offered is the settings' default temporary folder, not the one now set.
    s.tempDir = services_.settings.Defaults().tempDir;
    s.pickFolder = settingsFolderPicker(*this);
    for (const ui::Control* c : toolbars_->Toolbar.children())
        s.toolbarControls.push_back({c->Tag, dynamic_cast<const ui::TDockToolbarButton*>(c) != nullptr, c->left()});
    return s;
}

// The dialog is made once and kept, so optionsServices, and with it the toolbar snapshot, is read
// only on this first call.
TOptionsForm& MainForm::optionsForm() {
    if (!optionsForm_)
        optionsForm_ = std::make_unique<TOptionsForm>(optionsServices());
    return *optionsForm_;
}

// OK applies the stored settings to the main window; whatever the dialog returns, a wizard asked
// for from inside it runs afterwards.
void MainForm::ShowOptions(int page) {
    TOptionsForm& form = optionsForm();
    if (form.Execute(page) == ui::mrOk)
        ApplySettings(services_.settings.Get(), *this);
    // The flag is cleared before the wizard runs, so options pages the wizard opens start with no
    // request left over.
    if (form.session().wizardRequested) {
        form.session().wizardRequested = false;
        MenuSetupWizardClick(false);
    }
}

// The wizard has its own services: reload reads the settings back from the program store, and
// showOptionsPage reuses the one options dialog, limited to a single page and given all its pages
// back once it closes.
void MainForm::MenuSetupWizardClick(bool firstRun) {
    WizardServices s(services_.settings, services_.programStore);
    s.apply = [this](const Settings& settings) { ApplySettings(settings, *this); };
    s.reload = [this] { services_.settings.Load(services_.programStore); };
    // What OK takes there is applied by the wizard's Finish, or dropped with the rest.
    s.showOptionsPage = [this](int page) {
        TOptionsForm& form = optionsForm();
        form.ShowOnlyPage(static_cast<OptionsPage>(page));
        form.Execute(page);
        form.ShowAllPages();
    };
    s.programDir = AppDir;
    s.tempDir = services_.settings.Defaults().tempDir;
    s.pickFolder = settingsFolderPicker(*this);
    TWizardForm wizard(std::move(s));
    // Aborting the wizard opens the full settings dialog on its Interface page.
    if (wizard.Execute(firstRun) == ui::mrAbort)
        ShowOptions(static_cast<int>(OptionsPage::Interface));
}

// The stored record is read first and the view's layout laid over it; it is written back only when
// ReadListLayout returns true.
void MainForm::SaveColumnsSettings(int list, ui::TExtListView& view) {
    // Columns Setup edits these records while it shows: a write now would undo its edits.
    if (columnsForm_ && columnsForm_->modal())
        throw Error("(Internal) Don't call this in interactive mode!");
    ColumnsRecord record = ReadColumnsRecord(services_.programStore, list);
    if (ReadListLayout(view, record))
        WriteColumnsRecord(services_.programStore, list, record);
}

ColumnsServices MainForm::columnsServices() {
    ColumnsServices s;
    // Set up before its window was made: the window is made, to show its live columns.
    s.makeWindow = [this](int list) {
        if (list == ColumnsList::SearchResults)
            searchForm();
        else if (list == ColumnsList::UserList)
            userListForm();
    };
    // The main lists give their layout themselves; for the found, user and compare lists the
    // stored record is overlaid with the window's live columns when that window exists, and any
    // other list gives only its stored record.
    s.current = [this](int list) {
        switch (list) {
        case ColumnsList::MainDisks:
        case ColumnsList::MainFiles: return browse_->list().currentLayout(list == ColumnsList::MainDisks);
        case ColumnsList::SearchResults: {
            ColumnsRecord record = ReadColumnsRecord(services_.programStore, list);
            if (searchForm_)
                ReadListLayout(searchForm_->FoundList.View(), record);
            return record;
        }
        case ColumnsList::UserList: {
            ColumnsRecord record = ReadColumnsRecord(services_.programStore, list);
            if (userListForm_)
                ReadListLayout(userListForm_->UserListView.View(), record);
            return record;
        }
        case ColumnsList::CompareResults: {
            ColumnsRecord record = ReadColumnsRecord(services_.programStore, list);
            if (compareForm_)
                ReadListLayout(compareForm_->CompareListView, record);
            return record;
        }
        default: return ReadColumnsRecord(services_.programStore, list);
        }
    };
    // The main lists only take the layout here (SaveWindowPos stores them); every other list has
    // it written to the store each time, and applied to its window only when that window exists.
    s.apply = [this](int list, const ColumnsRecord& record) {
        switch (list) {
        case ColumnsList::MainDisks:
        case ColumnsList::MainFiles: browse_->list().setLayout(list == ColumnsList::MainDisks, record); break;
        case ColumnsList::SearchResults:
            if (searchForm_)
                ApplyListLayout(searchForm_->FoundList.View(), list, record);
            WriteColumnsRecord(services_.programStore, list, record);
            break;
        case ColumnsList::UserList:
            if (userListForm_)
                ApplyListLayout(userListForm_->UserListView.View(), list, record);
            WriteColumnsRecord(services_.programStore, list, record);
            break;
        case ColumnsList::CompareResults:
            if (compareForm_)
                ApplyListLayout(compareForm_->CompareListView, list, record);
            WriteColumnsRecord(services_.programStore, list, record);
            break;
        default: WriteColumnsRecord(services_.programStore, list, record); break;
        }
    };
    return s;
}

// The columns dialog is made on first use and kept; a negative list chooses whichever main list
// now shows, disks or files.
void MainForm::ColumnsSetupClick(int list) {
    if (!columnsForm_)
        columnsForm_ = std::make_unique<TColumnsForm>(columnsServices());
    if (list < 0)
        list = browse_->list().showsDisks() ? ColumnsList::MainDisks : ColumnsList::MainFiles;
    columnsForm_->Execute(list);
}

}  // namespace kv

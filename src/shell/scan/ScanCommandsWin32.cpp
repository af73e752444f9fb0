/*
 * Carries out the scan commands of the main window: adding or updating a disk, exporting
 * descriptions to a medium, and importing an Ostrandel database. Each command first checks whether
 * a running search refuses it. It then builds its dialogs from callbacks into ScanWindow and the
 * services, runs them, and finally updates the tree, the search scope or the commands.
 * addDiskForm_ and exportDescForm_ hold their dialogs only while their command runs. importFolder_
 * keeps the folder chosen last for the next import.
 */
#include "shell/scan/ScanCommandsWin32.h"

#include <commctrl.h>

#include <cstdlib>
#include <random>

#include "base/Errors.h"
#include "catalog/media/SystemDrives.h"
#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "scan/DescExport.h"
#include "scan/dosimport/ImportFormWin32.h"
#include "scan/dosimport/OstrandelImport.h"
#include "shell/app/IdleSequence.h"
#include "shell/app/SingleInstanceWin32.h"
#include "shell/browse/CatalogBrowser.h"
#include "shell/browse/ItemCells.h"
#include "shell/browse/ItemColumns.h"
#include "shell/browse/ItemComparer.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/ScanDefaults.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/settings/SettingsStore.h"
#include "system/drives/Drives.h"
#include "system/files/FileSystem.h"
#include "ui/Application.h"
#include "ui/SharedImages.h"
#include "ui/TreeView.h"
#include "ui/WaitProgress.h"

namespace kv {

namespace {

// A file can be made and erased in the root: the medium takes writes.
bool MediumWritable(const std::string& root) {
    // With unique 0, GetTempFileNameA creates the file itself. If that fails, a random name such
    // as 123456789 % 99999999 = 23456790, giving "23456790.TMP", is created with CREATE_NEW, which
    // fails if the file exists or the medium refuses writes. The result of the delete is not
    // checked.
    char name[MAX_PATH] = {};
    std::string file;
    if (GetTempFileNameA(root.c_str(), "DSC", 0, name)) {
        file = name;
    } else {
        file = JoinPath(root, std::to_string(std::random_device{}() % 99999999u) + ".TMP");
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(h);
    }
    DeleteFileA(file.c_str());
    return true;
}

}  // namespace

ScanCommands::ScanCommands(ScanWindow& window, ScanCommandServices services)
    : window_(window), services_(std::move(services)) {}

ScanCommands::~ScanCommands() = default;

// The disk selection shows candidates as the main list shows disks.
DiskColumns ScanCommands::diskSelectColumns() {
    DiskColumns columns;
    for (const ListColumn& column : DiskListColumns())
        columns.titles.emplace_back(column.caption);
    const CellContext cells = window_.browser().cellContext();
    columns.cellText = [cells](const Node* disk, int column) {
        return CellText(disk->record(), static_cast<std::uint8_t>(column), cells);
    };
    // Returns -1 when there is no icon list or the node is not a disk.
    columns.image = [this](const Node* disk) {
        const auto* rec = RecordAs<TDiskRec>(disk->record());
        return window_.iconList() && rec ? window_.iconList()->GetDriveIcon(rec->volume.mediaType, rec->flags) : -1;
    };
    columns.compare = [cells](const Node* a, const Node* b, int column) {
        SortParams params;
        params.list = ItemListKind::DiskSelect;
        params.column = static_cast<std::uint8_t>(column);
        params.cells = &cells;
        return CompareItems(a->record(), b->record(), params);
    };
    return columns;
}

// From the list popup the focused row's node is used; otherwise the tree selection. Only disk
// records go on, as the disk to update.
void ScanCommands::UpdateDiskClick(CommandSource source) {
    Node* disk = nullptr;
    if (source == CommandSource::ListPopup) {
        const ItemHead* row = window_.focusedListRecord();
        disk = row ? row->node : nullptr;
    } else {
        disk = window_.selected();
    }
    if (disk && RecordAs<TDiskRec>(disk->record()))
        AddDiskClick(disk);
}

// A null updatedDisk adds a new disk; otherwise that disk is updated.
void ScanCommands::AddDiskClick(Node* updatedDisk) {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::AddDisk).refusal, window_.searchRunning(), window_.prompt()))
        return;
    const Settings& settings = services_.settings.Get();

    // Created for the command and gone with it; its list is one of the program's item lists.
    TDiskSelectForm diskSelect(diskSelectColumns(), window_.prompt());
    if (window_.iconList())
        diskSelect.DisksListView.SetSmallImages(SmallImages().handle());
    window_.RegisterDiskSelectList(diskSelect);
    // Unregisters the disk list on every way out of the function, including exceptions, since it
    // was registered above.
    struct Unregister {
        ScanWindow& main;
        TDiskSelectForm& form;
        ~Unregister() { main.UnregisterItemList(form.DisksListView); }
    } unregister{window_, diskSelect};

    AddDiskServices dialog;
    dialog.prompt = &window_.prompt();
    dialog.logicalDrives = [] { return LogicalDrives(); };
    dialog.mediaType = [](char letter) { return GetMediaType(letter); };
    dialog.initDiskRecord = [](char letter, TDiskRec& disk) { InitDiskRecord(letter, disk); };
    dialog.checkDriveReady = [this](char letter) { return CheckDriveReady(letter, &window_.prompt()); };
    dialog.folderExists = [](const std::string& folder) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    // Found gives the letter, ManualSelect gives '\0', and NotFound gives nullopt.
    dialog.locateMedia = [this](Node* disk) -> std::optional<char> {
        ui::ScopedHourglass wait;
        char letter = 0;
        switch (window_.locateMedia(disk->record(), letter, true)) {
        case LocateResult::Found: return letter;
        case LocateResult::ManualSelect: return '\0';
        case LocateResult::NotFound: break;
        }
        return std::nullopt;
    };
    // Drops the drive part of the path: "D:\Photos" becomes "\Photos" and "D:\" becomes "\". A
    // cancelled or shorter result gives an empty string.
    dialog.browseVirtualRoot = [this](char letter) -> std::string {
        FolderBrowseRequest request;
        request.caption = "Select virtual root folder";
        request.startFolder = std::string(1, letter) + ":\\";
        request.onlyDrive = letter;
        const std::optional<FolderBrowseResult> chosen = window_.folderPicker().BrowseForFolder(request);
        // The path without its drive: "\" alone is the whole drive.
        return chosen && chosen->folder.size() >= 3 ? chosen->folder.substr(2) : std::string();
    };
    // Holds diskSelect by reference. This works because the dialog built from these services is
    // freed before the function returns.
    dialog.selectDisk = [&diskSelect](const std::vector<Node*>& candidates, std::size_t& chosen) {
        return diskSelect.Select(candidates, chosen);
    };
    dialog.saveDefaults = [this](const ScanOptions& boxes, bool ejectMedia) {
        services_.settings.Update([&](Settings& s) { SaveScanDefaults(s, boxes, ejectMedia); });
    };
    dialog.keepDiskName = settings.keepDiskName;
    dialog.showDiskInfo = [this](const TDiskRec& disk, char letter) { window_.showDiskInfo(disk, letter); };
    diskSelect.onProperties = [this](Node* disk) { window_.showProperties(disk, nullptr); };
    if (window_.iconList())
        dialog.driveIcon = [this](char letter) -> HICON {
            const int index = window_.iconList()->GetDriveIcon(GetMediaType(letter), 0);
            return index < 0 ? nullptr : ImageList_GetIcon(LargeImages().handle(), index, ILD_NORMAL);
        };

    AddUpdateServices scan;
    scan.prompt = &window_.prompt();
    scan.files = &services_.files;
    scan.archives = services_.archives;
    scan.extraction = services_.extraction;
    // The scan makes a folder of its own inside this one and removes it after.
    scan.extractDir = settings.extractFolder.empty() ? services_.files.TempFolder() : settings.extractFolder;
    scan.initDiskRecord = dialog.initDiskRecord;
    scan.allowSerialChange = settings.allowSerialChange;
    scan.askSerialChange = settings.askSerialChange;
    scan.serialQuestionOff = [this] {
        services_.settings.Update([](Settings& s) { s.askSerialChange = false; });
    };
    scan.setVolumeSerial = [](char letter, std::uint32_t serial) { return SetVolumeSerial(letter, serial); };
    scan.ejectMedia = [](char letter) { EjectMedia(letter); };
    scan.showStatus = [this](const std::string& text, bool busy) { window_.ShowStatus(text, busy); };
    // The optional scanMachine hook may change both service sets. A drive-ready check is filled in
    // only if the hook left none.
    if (services_.scanMachine)
        services_.scanMachine(dialog, scan);
    if (!scan.checkDriveReady)
        scan.checkDriveReady = dialog.checkDriveReady;

    AddUpdateResult result;
    {
        // Catalogs handed over meanwhile wait for the command's end.
        struct Running {
            ScanWindow& main;
            explicit Running(ScanWindow& window) : main(window) { main.setScanRunning(true); }
            ~Running() { main.setScanRunning(false); }
        } running{window_};
        addDiskForm_ = std::make_unique<TAddDiskForm>(std::move(dialog));
        TAddDiskForm& form = *addDiskForm_;
        for (const auto& root : window_.forest().roots())
            form.catalogs.push_back(root.get());
        // The catalog preferred is the updated disk's parent, or else the nearest catalog above
        // the tree selection.
        form.preferredCatalog = updatedDisk ? updatedDisk->parent() : FindAncestor<TCatalogRec>(window_.selected());
        result = AddUpdateDisk(form, scan, updatedDisk, ScanDefaults(services_.settings.Get()),
                               services_.settings.Get().ejectAfterScan);
        addDiskForm_.reset();
    }
    // A zero letter means no drive letter is remembered.
    if (result.letter)
        window_.setDriveLetter(result.letter);
    if (result.disk) {
        // The disks in the user's disk order, as the tree keeps them.
        window_.browser().sortTreeChildren(result.disk->parent());
        window_.rebuildSearchScope();
        window_.select(result.disk);
        window_.catalogTree().setFocus();
    }
    // Called after the running flag is cleared, on every path that gets here.
    window_.releaseHeldParams();
}

void ScanCommands::ExportDescClick(CommandSource source) {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::ExportDesc).refusal, window_.searchRunning(), window_.prompt()))
        return;
    // The list's focused row on the list's side; a file row stands for its folder.
    Node* node = window_.selected();
    // The tree is used for the tree popup, or for any non-list-popup source while the tree has
    // focus. Otherwise the focused list row's node replaces the selection.
    const bool treeSide = source == CommandSource::TreePopup ||
                          (source != CommandSource::ListPopup && window_.catalogTree().hwnd() &&
                           GetFocus() == window_.catalogTree().hwnd());
    if (!treeSide) {
        if (const ItemHead* row = window_.focusedListRecord(); row && row->node)
            node = row->node;
    }
    // Nodes without a record and catalog nodes cannot be exported.
    if (!node || !node->record() || RecordAs<TCatalogRec>(node->record()))
        return;

    char letter = 0;
    // If the service's locateMedium is set, it replaces the window's search; a nullopt from it
    // ends the command.
    if (services_.media.locateMedium) {
        const std::optional<char> found = services_.media.locateMedium(node->record());
        if (!found)
            return;
        letter = *found;
    } else {
        ui::ScopedHourglass wait;
        if (window_.locateMedia(node->record(), letter, false) != LocateResult::Found)
            return;
    }
    // Without a mediumRoot service, the letter 'E' gives the root "E:\".
    const std::string root = services_.media.mediumRoot ? services_.media.mediumRoot(letter) : std::string(1, letter) + ":\\";
    if (!MediumWritable(root)) {
        window_.prompt().showError("This media seems to be read-only, writing has failed.\r\n"
                           "Descriptions can not be exported to this media.",
                           "Can't Write to Media");
        return;
    }

    exportDescForm_ = std::make_unique<TExportDescForm>();
    // Frees the export dialog on every return from here on.
    struct Free {
        std::unique_ptr<TExportDescForm>& form;
        ~Free() { form.reset(); }
    } free{exportDescForm_};
    TExportDescForm& form = *exportDescForm_;
    form.DriveLetter = letter;
    form.FolderNode = node;
    form.onProperties = [this](Node* folder) { window_.showProperties(folder, nullptr); };
    ExportOptions options;
    if (!form.Choose(options))
        return;
    if (services_.media.mediumRoot)
        options.mediumRoot = services_.media.mediumRoot(letter);
    window_.progress().showWaitWindow("Exporting descriptions", false, false);
    window_.progress().setWaitTotal(100);
    window_.ShowStatus("Exporting descriptions to media, please wait...", true);
    DescriptionExporter exporter(services_.files, options);
    // EAbort is treated as a normal end: the wait window closes and the folders left over are
    // still reported. Other exceptions close the wait window, clear the status, show the error and
    // return.
    try {
        exporter.exportNode(*node);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        window_.progress().closeWaitWindow();
        window_.ShowStatus("", false);
        window_.prompt().showError(e.what());
        return;
    }
    window_.progress().closeWaitWindow();
    window_.ShowStatus("", false);
    // Left-over folders are named with the drive prefix, such as "E:".
    if (const std::string left = LeftFoldersText(exporter.folders(), std::string(1, letter) + ":"); !left.empty())
        window_.prompt().showError(left, "Exporting Descriptions");
}

void ScanCommands::importOstrandel() {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::Import).refusal, window_.searchRunning(), window_.prompt()))
        return;
    if (window_.prompt().ask(
            {"Import a database of Ostrandel, the earlier DOS cataloguing program, into a new catalog?",
             "Ostrandel Import", ui::PromptButtons::YesNo, ui::PromptIcon::Question}) !=
        ui::PromptAnswer::Yes)
        return;
    std::optional<std::string> dsk;
    {
        // The import dialog is scoped so it is destroyed before the database is read. It starts in
        // the last import folder, or else the program folder.
        TImportForm form(services_.files);
        dsk = form.Choose(importFolder_.empty() ? services_.programDir : importFolder_);
    }
    if (!dsk)
        return;
    // Keeps the part before the last backslash: "C:\OLD\DATA.DSK" gives "C:\OLD". A name with no
    // backslash gives an empty string, so the program folder is used next time.
    importFolder_ = dsk->substr(0, dsk->find_last_of('\\') == std::string::npos ? 0 : dsk->find_last_of('\\'));
    std::string error;
    const std::optional<OstrandelDatabase> database = ReadOstrandelDatabase(services_.files, *dsk, error);
    if (!database) {
        window_.prompt().showError(error, "Problem");
        return;
    }
    window_.ShowStatus("Importing Ostrandel database, please wait...", true);
    window_.progress().showWaitWindow("Importing Ostrandel database...", true, false);
    double shown = 0;
    OstrandelImportResult result;
    try {
        // The total is set when done is 0, and the progress then steps by the difference from the
        // last call. For example, done values of 0, 5 and 12 step 0, 5 and 7.
        result = ImportOstrandelDatabase(window_.forest(), *database, [&](std::size_t total, std::size_t done) {
            if (done == 0) window_.progress().setWaitTotal(static_cast<double>(total));
            window_.progress().stepWaitProgress(static_cast<double>(done) - shown);
            shown = static_cast<double>(done);
        });
    } catch (const std::exception& e) {
        // The import removed what it had built.
        window_.progress().closeWaitWindow();
        window_.ShowStatus("", false);
        window_.prompt().showError("The Ostrandel database was not imported.\r" + std::string(e.what()), "Problem");
        // The scope and commands are rebuilt even on failure, since the forest may have changed
        // during the import.
        window_.rebuildSearchScope();
        window_.updateCommands(kUpdateAllCommands);
        return;
    }
    window_.progress().closeWaitWindow();
    window_.ShowStatus("", false);
    // Missing entries are reported, but the new catalog is still opened.
    if (result.entriesMissing)
        window_.prompt().showError(kOstrandelNoEntries, "Problem");
    window_.catalogOpened(*result.catalog);
    window_.rebuildSearchScope();
    window_.updateCommands(kUpdateAllCommands);
}

}  // namespace kv

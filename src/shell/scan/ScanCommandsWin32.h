#pragma once
// The commands that read media into catalogs or write to them: Add/Update
// Disk, Export Descriptions to Media and the import of an Ostrandel database.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalog/media/LocateMedia.h"
#include "scan/AddUpdateDiskWin32.h"
#include "scan/DiskSelectFormWin32.h"
#include "scan/ExportDescFormWin32.h"
#include "shell/commands/CommandIds.h"
#include "shell/commands/CommandWindow.h"
#include "shell/commands/MediumStandIns.h"

namespace kv {

class CatalogBrowser;
class Forest;
class IFileSystem;
class IFolderPicker;
class Node;
class SettingsStore;
class TIconList;
struct ItemHead;
class TDiskRec;
class TFileRec;
namespace arc {
class ArchiveContext;
class TempExtraction;
}
namespace ui {
class TCustomEnhListView;
class TreeView;
}

// What the scan commands ask of the main window.
class ScanWindow : public CommandWindow {
public:
    virtual Forest& forest() = 0;
    virtual CatalogBrowser& browser() = 0;
    virtual void catalogOpened(Node& catalog) = 0;
    virtual void rebuildSearchScope() = 0;
    virtual ui::TreeView& catalogTree() = 0;
    virtual Node* selected() = 0;
    virtual void select(Node* node) = 0;
    // The list's focused row, the ".." row not counted.
    virtual const ItemHead* focusedListRecord() = 0;
    // The icon cache, when the shared image lists exist.
    virtual TIconList* iconList() = 0;
    // The disk selection is one of the program's item lists while it exists,
    // its popup drawn as the main window's menus are.
    virtual void RegisterDiskSelectList(TDiskSelectForm& form) = 0;
    virtual void UnregisterItemList(const ui::TCustomEnhListView& listView) = 0;
    virtual IFolderPicker& folderPicker() = 0;
    virtual LocateResult locateMedia(const ItemHead* item, char& letter, bool allowManual) = 0;
    virtual void showProperties(Node* node, TFileRec* file) = 0;
    virtual void showDiskInfo(const TDiskRec& disk, char letter) = 0;
    // While Add/Update Disk runs, catalogs handed over by a second start wait;
    // at its end they are opened.
    virtual void setScanRunning(bool running) = 0;
    virtual void releaseHeldParams() = 0;
    // The drive the last scan read.
    virtual void setDriveLetter(char letter) = 0;

protected:
    ~ScanWindow() = default;
};

struct ScanCommandServices {
    SettingsStore& settings;
    IFileSystem& files;
    // Where the import's folder question starts at first.
    std::string programDir;
    arc::ArchiveContext* archives = nullptr;
    arc::TempExtraction* extraction = nullptr;
    // Tests' stand-ins for the machine (see MainFormServices).
    std::function<void(AddDiskServices& dialog, AddUpdateServices& scan)> scanMachine;
    MediumStandIns media;
};

class ScanCommands {
public:
    ScanCommands(ScanWindow& window, ScanCommandServices services);
    ~ScanCommands();

    // Adds a new disk, or updates updatedDisk.
    void AddDiskClick(Node* updatedDisk = nullptr);
    // "Update Disk Image" of a popup: the disk it was opened on.
    void UpdateDiskClick(CommandSource source);
    void ExportDescClick(CommandSource source);
    void importOstrandel();
    // The Add/Update Disk dialog while its command runs.
    TAddDiskForm* addDiskForm() { return addDiskForm_.get(); }
    // The Export Descriptions window while its command runs.
    TExportDescForm* exportDescForm() { return exportDescForm_.get(); }

private:
    DiskColumns diskSelectColumns();

    ScanWindow& window_;
    ScanCommandServices services_;
    std::unique_ptr<TAddDiskForm> addDiskForm_;
    std::unique_ptr<TExportDescForm> exportDescForm_;
    std::string importFolder_;
};

}  // namespace kv

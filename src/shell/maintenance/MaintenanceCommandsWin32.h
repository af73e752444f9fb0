#pragma once
// The maintenance commands: Properties, Catalog Info and Edit Description over
// one item, Categories Setup, Set Category and Flags, the Catalog Manager and
// disks dropped on another catalog.
#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalog/media/LocateMedia.h"
#include "scan/descassist/DescAssistFormWin32.h"
#include "scan/properties/PropertiesFormWin32.h"
#include "shell/commands/CommandIds.h"
#include "shell/commands/CommandTarget.h"
#include "shell/commands/CommandWindow.h"
#include "shell/commands/MediumStandIns.h"
#include "shell/settings/Settings.h"

namespace kv {

class CatalogBrowser;
class Forest;
class IFileSystem;
class ItemListWin32;
class Node;
class SettingsStore;
class TDiskRec;
class TFileRec;
class TIconList;
class TextInput;
struct ItemHead;
namespace arc {
class TempExtraction;
}

// What the maintenance commands ask of the main window.
class MaintenanceWindow : public CommandWindow {
public:
    virtual void updateStatusBar() = 0;
    virtual Forest& forest() = 0;
    virtual CatalogBrowser& browser() = 0;
    virtual ItemListWin32& itemList() = 0;
    // What a command from this source acts on.
    virtual std::optional<CommandTarget> commandTarget(CommandSource source) = 0;
    virtual Node* selected() = 0;
    virtual void select(Node* node) = 0;
    virtual void expand(Node& node) = 0;
    virtual void lockUpdates() = 0;
    virtual void unlockUpdates() = 0;
    // Records changed that the tool windows' lists show.
    virtual void repaintOtherItemLists() = 0;
    virtual void rebuildSearchScope() = 0;
    // The categories changed: the search window's category lists are made again.
    virtual void rebuildCategoryLists() = 0;
    // A disk leaves its catalog as Delete Disk removes it.
    virtual void deleteDiskNode(Node& disk) = 0;
    virtual TextInput& textInput() = 0;
    // The icon cache, when the shared image lists exist.
    virtual TIconList* iconList() = 0;
    // The large picture the lists show for an item; -1: none.
    virtual int itemLargeIcon(const ItemHead* item) = 0;
    // The description fonts of the settings (properties, description file text).
    virtual HFONT descriptionFont(FontUse use) = 0;
    virtual LocateResult locateMedia(const ItemHead* item, char& letter, bool allowManual) = 0;

protected:
    ~MaintenanceWindow() = default;
};

struct MaintenanceServices {
    SettingsStore& settings;
    IFileSystem& files;
    // Below HKEY_CURRENT_USER: where the description assistant keeps its place.
    std::string programKey;
    arc::TempExtraction* extraction = nullptr;
    MediumStandIns media;
};

class MaintenanceCommands {
public:
    MaintenanceCommands(MaintenanceWindow& window, MaintenanceServices services);
    ~MaintenanceCommands();

    // Properties, Edit Description and Catalog Info from the menus, keys and popups.
    void itemCommand(CommandId command, CommandSource source);
    // The search window's hit actions on one item.
    void ShowItemProperties(ItemHead& item);
    void EditItemDescription(ItemHead& item);
    void showProperties(Node* node, TFileRec* file);
    // The Add/Update Disk dialog's volume, not in a catalog yet.
    void showDiskInfo(const TDiskRec& disk, char letter);
    // Categories Setup opened on the catalog; true after OK.
    bool categoriesSetup(Node* catalog);
    // Set Category and Flags over items.
    void setCategories(std::span<ItemHead* const> items);
    void setCategoryCommand(CommandSource source);
    // Disks between catalogs.
    void catalogManager();
    void moveDisksToCatalog(const std::vector<Node*>& disks, Node& catalog);

private:
    // The views and commands after a record changed.
    void itemChanged(const ItemHead* record);
    PropertiesServices propertiesServices();
    DescAssistServices descAssistServices();
    TPropertiesForm& propertiesForm();

    MaintenanceWindow& window_;
    MaintenanceServices services_;
    std::unique_ptr<TPropertiesForm> propertiesForm_;
};

}  // namespace kv

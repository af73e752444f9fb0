// The command families and the main window's answers to them.
#include "shell/main/MainFormPortsWin32.h"

#include "catalog/model/CatalogModified.h"
#include "shell/app/SingleInstanceWin32.h"
#include "shell/browse/ColumnLayout.h"
#include "shell/browse/NodeImages.h"
#include "shell/settings/FontDataWin32.h"
#include "shell/settings/SettingsStore.h"
#include "ui/Fonts.h"

namespace kv {

// Creates the four command families. Each gets ports_ and its own slice of services_. folderPicker
// reaches through shellFiles_, so it needs this to have run first.
void MainForm::createFamilies() {
    MainFormServices& s = services_;
    shellFiles_ = std::make_unique<ShellFileCommands>(
        *ports_, ShellFileServices{s.settings, s.programStore, s.programKey, s.files, s.extraction, s.media});
    scan_ = std::make_unique<ScanCommands>(*ports_, ScanCommandServices{s.settings, s.files, AppDir, s.archives,
                                                                        s.extraction, s.scanMachine, s.media});
    maintenance_ = std::make_unique<MaintenanceCommands>(
        *ports_, MaintenanceServices{s.settings, s.files, s.programKey, s.extraction, s.media});
    setup_ = std::make_unique<SetupCommands>(*ports_, s.settings, s.programStore, AppDir);
}

IFolderPicker& MainForm::folderPicker() { return shellFiles_->folderPicker(); }

// The disk is marked modified before its node is deleted through lifeCycle_.
void MainForm::FamilyPorts::deleteDiskNode(Node& disk) {
    SetCatalogModified(disk, true);
    DeleteCatalogNode(main.lifeCycle_, disk);
}

// With no target the result is empty. A tree target, or allSelected false, gives at most the
// target's own item. Otherwise the result holds the selected list rows in selectedRows order,
// skipping rows without a record.
std::vector<const ItemHead*> MainForm::FamilyPorts::commandRows(CommandSource source, bool allSelected) {
    const std::optional<CommandTarget> target = GetCommandTarget(source, main.CommandFocus());
    if (!target)
        return {};
    std::vector<const ItemHead*> rows;
    if (target->fromTree || !allSelected) {
        if (const ItemHead* item = target->item())
            rows.push_back(item);
        return rows;
    }
    CatalogBrowser& browser = main.browse_->browser();
    for (std::size_t row : main.browse_->list().selectedRows())
        if (const ItemHead* rec = browser.recordAt(static_cast<std::ptrdiff_t>(row)))
            rows.push_back(rec);
    return rows;
}

std::optional<CommandTarget> MainForm::FamilyPorts::commandTarget(CommandSource source) {
    return GetCommandTarget(source, main.CommandFocus());
}

// Returns -1 without an icon list or an item. Otherwise it returns the row's image index, adding
// file icons by name when needed.
int MainForm::FamilyPorts::itemLargeIcon(const ItemHead* item) {
    TIconList* icons = main.iconList_.get();
    if (!icons || !item)
        return -1;
    // The picture the lists show (a folder not yet in the tree has its kind's).
    return RowImage(item, icons->icons(), nullptr,
                    [icons](std::string_view name) { return icons->AddIcon(std::string(name)); });
}

// There are two cached fonts: index 0 for PropertiesDesc and index 1 for every other use. Each
// call recreates the font in its index, so an earlier handle from that index should not be kept.
HFONT MainForm::FamilyPorts::descriptionFont(FontUse use) {
    const auto slot = static_cast<std::size_t>(use);
    const std::size_t i = use == FontUse::PropertiesDesc ? 0 : 1;
    descFonts[i] =
        ui::createFont(FontOfData(main.services_.settings.GetFontData(slot), GetSysColor(COLOR_WINDOWTEXT)));
    return descFonts[i].get();
}

// Each held parameter is posted rather than sent, so it is handled later from the message queue.
// The list is then emptied.
void MainForm::FamilyPorts::releaseHeldParams() {
    for (WPARAM number : main.heldParams_)
        PostMessageA(main.hwnd(), kPassParamsMessage, number, 0);
    main.heldParams_.clear();
}

// Lists each toolbar child in child order, with its tag, whether it is a dock button, and its left
// position.
std::vector<ToolbarControl> MainForm::FamilyPorts::toolbarControls() {
    std::vector<ToolbarControl> controls;
    for (const ui::Control* c : main.toolbars_->Toolbar.children())
        controls.push_back({c->Tag, dynamic_cast<const ui::TDockToolbarButton*>(c) != nullptr, c->left()});
    return controls;
}

// Search and user-list windows are created when make is true. A compare view is returned only
// while a compare window exists. Any other list gives null.
ui::TExtListView* MainForm::FamilyPorts::resultListView(int list, bool make) {
    ResultWindows& results = *main.results_;
    switch (list) {
    case ColumnsList::SearchResults:
        if (make)
            results.searchForm();
        return results.searchFormExists() ? &results.searchForm().FoundList.View() : nullptr;
    case ColumnsList::UserList: {
        if (make)
            results.userListForm();
        TUserListForm* form = results.userListFormIfAny();
        return form ? &form->UserListView.View() : nullptr;
    }
    case ColumnsList::CompareResults: {
        TCompareForm* form = results.compareFormIfAny();
        return form ? &form->CompareListView : nullptr;
    }
    default: return nullptr;
    }
}

// SetCategory goes to the maintenance family; every other action goes to the shell file commands.
void MainForm::FamilyPorts::runFoundCommand(FoundAction action, std::span<ItemHead* const> selected,
                                            ItemHead* focused) {
    if (action == FoundAction::SetCategory)
        main.maintenance_->setCategories(selected);
    else
        main.shellFiles_->runFoundCommand(action, selected, focused);
}

bool MainForm::searchRunning() { return results_->searchRunning(); }

}  // namespace kv

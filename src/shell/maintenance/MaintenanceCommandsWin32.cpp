/*
 * The maintenance commands of the main window: item and catalog properties, the description
 * assistant, Set Category, the categories setup, the Catalog Manager and moving disks into a
 * catalog. Each entry point first asks RefusedDuringSearch, so a running search refuses the
 * command before any window opens. It then fills a services struct with lambdas over window_ and
 * services_ and runs a modal form. On success it refreshes the record views, repaints the other
 * item lists and updates the command states. The properties form is made once and kept; the
 * categories setup is reached from it, from Set Category's OpenSetup loop and directly.
 */
#include "shell/maintenance/MaintenanceCommandsWin32.h"

#include <commctrl.h>

#include "archive/TempExtraction.h"
#include "base/CatalogDate.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/media/LocateItemMedia.h"
#include "catalog/media/SystemDrives.h"
#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "scan/ArchiveTypes.h"
#include "scan/catmanager/CatManagerFormWin32.h"
#include "scan/catmanager/MoveOrCopyDisks.h"
#include "scan/categories/CategoriesFormWin32.h"
#include "scan/categories/SetCatFormWin32.h"
#include "shell/app/IdleSequence.h"
#include "shell/browse/CatalogBrowser.h"
#include "shell/browse/ItemListWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/ItemEdits.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/commands/TextInput.h"
#include "shell/settings/SettingsStore.h"
#include "system/files/FileSystem.h"
#include "ui/Application.h"
#include "ui/SharedImages.h"
#include "ui/WaitProgress.h"

namespace kv {

namespace {

// The node a record belongs to and, for a file, the record itself.
std::pair<Node*, TFileRec*> NodeAndFile(ItemHead& item) {
    // A file record carries its own node and is returned as the file; any other record gives its
    // node and a null file, so callers edit the node's record instead.
    if (auto* file = RecordAs<TFileRec>(&item))
        return {file->node, file};
    return {item.node, nullptr};
}

// Finds a medium without asking for it to be inserted.
class SilentMediaPrompts : public MediaPrompts {
public:
    // Information is dropped and every insert request is answered Cancel, so LocateMedia finds
    // only media that are already present and never waits on the user.
    void showInformation(const std::string&, const std::string&) override {}
    InsertMediaAnswer askInsertMedia(const std::string&, const std::string&, bool) override {
        return InsertMediaAnswer::Cancel;
    }
};

}  // namespace

MaintenanceCommands::MaintenanceCommands(MaintenanceWindow& window, MaintenanceServices services)
    : window_(window), services_(std::move(services)) {}

MaintenanceCommands::~MaintenanceCommands() = default;

// Icons and type names are set only when the window has an icon list; without one those fields
// keep their defaults. The decimal separator falls back to "." when the cell context has no locale
// formats.
PropertiesServices MaintenanceCommands::propertiesServices() {
    PropertiesServices p;
    if (window_.iconList()) {
        p.largeImages = LargeImages().handle();
        p.iconOf = [this](const ItemHead* item) { return window_.itemLargeIcon(item); };
        p.typeName = [this](const std::string& ext) { return window_.iconList()->TypeName(ext); };
    }
    p.dateFormat = LocaleDateTimeFormatter();
    p.decimalSeparator = window_.browser().cellContext().formats
                             ? window_.browser().cellContext().formats->decimalSeparator
                             : std::string(".");
    p.editCategories = [this](Node* catalog) { return categoriesSetup(catalog); };
    return p;
}

// Made on first use and reused afterwards, so the services captured at that first call (including
// `this`) stay for the form's whole life.
TPropertiesForm& MaintenanceCommands::propertiesForm() {
    if (!propertiesForm_)
        propertiesForm_ = std::make_unique<TPropertiesForm>(propertiesServices());
    // The settings may have changed since the window was made.
    propertiesForm_->SetDescriptionFont(window_.descriptionFont(FontUse::PropertiesDesc));
    return *propertiesForm_;
}

void MaintenanceCommands::ShowItemProperties(ItemHead& item) {
    // A run reads descriptions and category bytes: the refusal comes before any window opens.
    if (RefusedDuringSearch(Refusal::UpdateData, window_.searchRunning(), window_.prompt()))
        return;
    auto [node, file] = NodeAndFile(item);
    showProperties(node, file);
}

// A null node opens nothing. The window active before the form is restored afterwards, but only if
// it still exists. The status bar is updated whether the form was accepted or cancelled.
void MaintenanceCommands::showProperties(Node* node, TFileRec* file) {
    if (!node)
        return;
    HWND active = GetActiveWindow();
    TPropertiesForm& form = propertiesForm();
    form.FillPropertiesForm(node, file);
    if (form.Run()) {
        ItemHead* record = file ? static_cast<ItemHead*>(file) : node->record();
        ItemEdits edits;
        // Only the File and Folder pages carry a category choice; on the other pages the edit
        // leaves the category untouched and changes only the description.
        if (form.ItemPage() == PropertyPage::File || form.ItemPage() == PropertyPage::Folder)
            edits.category = form.ChosenCategoryByte();
        edits.description = form.ChosenDescription();
        if (ApplyItemEdits(*record, edits, window_.searchRunning(), window_.prompt()))
            itemChanged(record);
    }
    window_.updateStatusBar();
    if (active && IsWindow(active))
        SetActiveWindow(active);
}

// Shows a disk without a node or file; the form's result is ignored because nothing here is
// edited.
void MaintenanceCommands::showDiskInfo(const TDiskRec& disk, char letter) {
    TPropertiesForm& form = propertiesForm();
    form.FillPropertiesForm(nullptr, nullptr, &disk, letter);
    form.Run();
}

// The one record's views are refreshed first, then the tool windows' lists, then the catalog and
// item command states.
void MaintenanceCommands::itemChanged(const ItemHead* record) {
    window_.browser().refreshRecordViews(record);
    window_.repaintOtherItemLists();
    window_.updateCommands(CommandGroup::Catalog | CommandGroup::Item);
}

DescAssistServices MaintenanceCommands::descAssistServices() {
    // The settings are read once, when the services are built; a change while the assistant is
    // open does not reach it.
    const Settings& settings = services_.settings.Get();
    DescAssistServices d;
    d.prompt = &window_.prompt();
    d.search.patterns = settings.descPatterns;
    d.search.subfolders = settings.descAssistSubfolders;
    d.search.maxLevels = settings.descAssistDepth;
    // Subfolders are loaded before the file list, so a node's files are listed only after its
    // folders exist.
    d.search.loadNode = [this](Node& node) {
        LoadSubfolders(&node, false, false, &window_.prompt());
        LoadFileList(&node, &window_.prompt());
    };
    // Order of search: an injected locateMedium wins; otherwise, when asking is allowed, the
    // Insert Media window asks as Copy To does; otherwise the system drives are searched silently
    // under an hourglass.
    d.locateMedia = [this](const ItemHead* item, bool ask) -> std::optional<char> {
        if (services_.media.locateMedium)
            return services_.media.locateMedium(item);
        char letter = 0;
        // Asked for through the Insert Media window, as Copy To asks.
        if (ask)
            return window_.locateMedia(item, letter, false) == LocateResult::Found ? std::optional(letter)
                                                                                    : std::nullopt;
        ui::ScopedHourglass wait;
        SystemDrives drives;
        SilentMediaPrompts silent;
        return LocateMedia(item, letter, false, drives, silent) == LocateResult::Found ? std::optional(letter)
                                                                                        : std::nullopt;
    };
    // Set only when the service supplies roots; trailing separators are stripped, e.g. "E:\"
    // becomes "E:", so callers can join paths with their own separator.
    if (services_.media.mediumRoot)
        d.mediumRoot = [this](char letter) {
            std::string root = services_.media.mediumRoot(letter);
            while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
            return root;
        };
    // Reads at most `limit` bytes from offset 0 and shrinks the buffer to what readAt returned; a
    // null source or any exception gives nothing instead of an error.
    d.readFile = [this](const std::string& path, std::size_t limit) -> std::optional<std::string> {
        try {
            std::unique_ptr<ByteSource> source = services_.files.OpenRead(path);
            if (!source) return std::nullopt;
            std::string bytes(limit, '\0');
            bytes.resize(source->readAt(0, bytes.data(), limit));
            return bytes;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    // Without an extraction service nothing is extracted. The target folder is the user's extract
    // folder, or the temporary folder when that setting is empty.
    d.extractMember = [this](const std::string& archive, const std::string& member) -> std::optional<std::string> {
        if (!services_.extraction) return std::nullopt;
        const std::string& chosen = services_.settings.Get().extractFolder;
        const std::string folder = chosen.empty() ? services_.files.TempFolder() : chosen;
        // The file this extraction wrote, in the program's own folder, or none.
        return services_.extraction->ExtractDescFile(GetArchiveType(archive), archive, folder, member);
    };
    d.showStatus = [this](const std::string& text, bool busy) { window_.ShowStatus(text, busy); };
    d.descriptionOf = [](const ItemHead& item) { return DescriptionOf(item); };
    if (window_.iconList()) {
        d.largeImages = LargeImages().handle();
        d.iconOf = [this](const ItemHead* item) { return window_.itemLargeIcon(item); };
    }
    d.placementKey = services_.programKey;
    d.descriptionFont = window_.descriptionFont(FontUse::PropertiesDesc);
    d.fileTextFont = window_.descriptionFont(FontUse::DescFileText);
    return d;
}

void MaintenanceCommands::EditItemDescription(ItemHead& item) {
    if (RefusedDuringSearch(Refusal::UpdateData, window_.searchRunning(), window_.prompt()))
        return;
    auto [node, file] = NodeAndFile(item);
    if (!node)
        return;
    TDescAssistForm form(descAssistServices());
    form.PrepareDescAssistant(node, file);
    if (!form.Run())
        return;
    ItemHead* record = file ? static_cast<ItemHead*>(file) : node->record();
    // Only the description changes here: the category is passed as nullopt so ApplyItemEdits keeps
    // it.
    if (ApplyItemEdits(*record, {std::nullopt, form.DescMemo.text()}, window_.searchRunning(), window_.prompt()))
        itemChanged(record);
}

void MaintenanceCommands::itemCommand(CommandId command, CommandSource source) {
    // Catalog Info walks from the selected node up to its root and shows that catalog's
    // properties; with no selection nothing opens.
    if (command == CommandId::CatalogInfo) {
        // The catalog's description is what it edits: refused before the window opens.
        if (RefusedDuringSearch(CommandInfoOf(command).refusal, window_.searchRunning(), window_.prompt()))
            return;
        Node* node = window_.selected();
        while (node && node->parent()) node = node->parent();
        if (node) showProperties(node, nullptr);
        return;
    }
    // Every other command needs a target with an item; Properties opens the properties form and
    // any other command the description assistant.
    const std::optional<CommandTarget> target = window_.commandTarget(source);
    if (!target || !target->item())
        return;
    ItemHead& item = *target->item();
    if (command == CommandId::Properties)
        ShowItemProperties(item);
    else
        EditItemDescription(item);
}

// Returns true when the views should be refreshed; the catalog shown first is the given one, else
// the selected node.
bool MaintenanceCommands::categoriesSetup(Node* catalog) {
    // The setup may clear references in every record the search walks.
    if (RefusedDuringSearch(CommandInfoOf(CommandId::Categories).refusal, window_.searchRunning(), window_.prompt()))
        return false;
    CategoriesServices services;
    services.prompt = &window_.prompt();
    services.showProgress = [this](bool on) {
        if (on) {
            window_.progress().showWaitWindow("Updating categories and flags...", false, false);
            window_.ShowStatus("Updating categories and flags, please wait...", true);
        } else {
            window_.progress().closeWaitWindow();
            window_.ShowStatus("", false);
        }
    };
    services.rebuildCategoryLists = [this] { window_.rebuildCategoryLists(); };
    TCategoriesForm form(std::move(services));
    std::vector<Node*> catalogs;
    for (const auto& root : window_.forest().roots()) catalogs.push_back(root.get());
    bool ok = false;
    try {
        ok = form.Run(catalogs, catalog ? catalog : window_.selected());
    } catch (const std::exception& e) {
        // A damaged file met while references were cleared: what was read stays.
        window_.progress().closeWaitWindow();
        window_.ShowStatus("", false);
        window_.prompt().showError(e.what());
        ok = true;
    }
    if (ok) {
        window_.browser().refreshRecordViews(nullptr);
        window_.repaintOtherItemLists();
        window_.updateCommands(CommandGroup::Catalog | CommandGroup::Item);
    }
    return ok;
}

void MaintenanceCommands::setCategories(std::span<ItemHead* const> items) {
    if (items.empty() ||
        RefusedDuringSearch(CommandInfoOf(CommandId::SetCategory).refusal, window_.searchRunning(), window_.prompt()))
        return;
    // Loops while the user asks for the setup from Set Category: after an accepted setup the Set
    // Category form opens again for the same items; a refused or cancelled setup ends the loop.
    for (;;) {
        TSetCatForm form(window_.prompt());
        const bool changed = form.Run(items);
        if (changed || form.OpenSetup) {
            window_.browser().refreshRecordViews(nullptr);
            window_.repaintOtherItemLists();
            window_.updateCommands(CommandGroup::Catalog | CommandGroup::Item);
        }
        if (!form.OpenSetup)
            return;
        // Pending messages are processed first so the closed Set Category form is gone before the
        // setup window opens.
        ui::Application::instance().processMessages();
        // The setup opens on the root catalog of the first item; a null first item leaves the
        // catalog null, so the setup falls back to the selection.
        Node* catalog = items.front() ? items.front()->node : nullptr;
        while (catalog && catalog->parent()) catalog = catalog->parent();
        if (!categoriesSetup(catalog))
            return;
    }
}

// The selected tree node, or the list's selected rows without "..".
void MaintenanceCommands::setCategoryCommand(CommandSource source) {
    const std::optional<CommandTarget> target = window_.commandTarget(source);
    if (!target)
        return;
    std::vector<ItemHead*> items;
    // From the tree only the target node's own record counts; from the list every selected row
    // counts except null rows and the ".." up record.
    if (target->fromTree) {
        if (target->node && target->node->record()) items.push_back(target->node->record());
    } else {
        CatalogBrowser& browser = window_.browser();
        for (std::size_t row : window_.itemList().selectedRows()) {
            const ItemHead* rec = browser.recordAt(static_cast<std::ptrdiff_t>(row));
            if (rec && rec != browser.upRecord()) items.push_back(const_cast<ItemHead*>(rec));
        }
    }
    setCategories(items);
}

void MaintenanceCommands::catalogManager() {
    // Moves and deletes free records the search walks.
    if (RefusedDuringSearch(CommandInfoOf(CommandId::CatManager).refusal, window_.searchRunning(), window_.prompt()))
        return;
    CatManagerServices services;
    services.prompt = &window_.prompt();
    services.askText = [this](const std::string& caption, const std::string& label, const std::string& text) {
        return window_.textInput().askText({caption, label, text});
    };
    services.deleteDisk = [this](Node& disk) { window_.deleteDiskNode(disk); };
    services.showProperties = [this](Node* disk) { showProperties(disk, nullptr); };
    services.progress = [this](const std::string& text) {
        if (text.empty()) {
            window_.progress().closeWaitWindow();
            window_.ShowStatus("", false);
        } else {
            window_.progress().showWaitWindow(text, false, false);
        }
    };
    services.catalogsChanged = [this] { window_.rebuildSearchScope(); };
    TCatManagerForm form(std::move(services));
    std::vector<Node*> catalogs;
    for (const auto& root : window_.forest().roots()) catalogs.push_back(root.get());
    // Errors from the form are shown, and the views are refreshed afterwards in either case, since
    // moves or deletes may already have run.
    try {
        form.Run(catalogs, window_.selected());
    } catch (const std::exception& e) {
        window_.prompt().showError(e.what());
    }
    window_.browser().refreshRecordViews(nullptr);
    // Disks that came are rows of a catalog the list may show.
    window_.browser().treeChanged(window_.selected(), false);
    window_.repaintOtherItemLists();
}

void MaintenanceCommands::moveDisksToCatalog(const std::vector<Node*>& disks, Node& catalog) {
    if (disks.empty() ||
        RefusedDuringSearch(CommandInfoOf(CommandId::CatManager).refusal, window_.searchRunning(), window_.prompt()))
        return;
    window_.ShowStatus("Moving disks, please wait...", true);
    window_.progress().showWaitWindow("Moving disks to selected catalog...", false, false);
    Node* wasSelected = window_.selected();
    // Becomes true when the selected node is a moved disk or lies inside one; then the old
    // selection is not restored, as that node may be gone.
    bool selectionMoved = false;
    // Tree and list redraws stay locked for the whole move and are unlocked on both the error path
    // and the success path.
    window_.lockUpdates();
    DiskTransferServices transfer;
    transfer.prompt = &window_.prompt();
    transfer.removeDisk = [this](Node& n) { window_.deleteDiskNode(n); };
    transfer.beforeDisk = [&](const Node& disk) {
        for (Node* n = wasSelected; n; n = n->parent()) selectionMoved = selectionMoved || n == &disk;
        window_.ShowStatus("Moving disk \"" + disk.text() + "\"...", true);
    };
    transfer.catalogsChanged = [this] { window_.rebuildSearchScope(); };
    try {
        MoveOrCopyDisks(disks, catalog, true, transfer);
    } catch (const std::exception& e) {
        window_.unlockUpdates();
        window_.progress().closeWaitWindow();
        window_.ShowStatus("", false);
        window_.prompt().showError(e.what());
        return;
    }
    // After a move: refresh, expand the target catalog and reselect the old node before unlocking,
    // so the tree is redrawn once and treeChanged sees the final selection.
    window_.browser().refreshRecordViews(nullptr);
    window_.repaintOtherItemLists();
    window_.expand(catalog);
    if (!selectionMoved && wasSelected)
        window_.select(wasSelected);
    window_.unlockUpdates();
    window_.browser().treeChanged(window_.selected(), false);
    window_.progress().closeWaitWindow();
    window_.ShowStatus("", false);
    window_.updateCommands(kUpdateAllCommands);
}

}  // namespace kv

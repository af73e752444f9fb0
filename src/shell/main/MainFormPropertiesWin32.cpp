// Properties, Catalog Info and Edit Description: the maintenance windows over
// one item, with what they changed written back into its record.
#include "shell/main/MainFormWin32.h"

#include <commctrl.h>

#include "base/CatalogDate.h"
#include "archive/TempExtraction.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/media/LocateItemMedia.h"
#include "catalog/media/SystemDrives.h"
#include "scan/ArchiveTypes.h"
#include "shell/settings/SettingsStore.h"
#include "scan/descassist/DescAssistFormWin32.h"
#include "scan/properties/PropertiesFormWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/browse/NodeImages.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/commands/ItemEdits.h"
#include "ui/Fonts.h"
#include "ui/SharedImages.h"

namespace kv {

namespace {

// The node a record belongs to and, for a file, the record itself.
std::pair<Node*, TFileRec*> NodeAndFile(ItemHead& item) {
    // A file record carries its own node pointer. Any other record yields its item node and no
    // file.
    if (auto* file = RecordAs<TFileRec>(&item))
        return {file->node, file};
    return {item.node, nullptr};
}

}  // namespace

// Icon and type-name callbacks are set only when iconList_ exists. The decimal separator falls
// back to "." when the cell context has no formats.
PropertiesServices MainForm::propertiesServices() {
    PropertiesServices p;
    if (iconList_) {
        p.largeImages = LargeImages().handle();
        p.iconOf = [this](const ItemHead* item) { return itemLargeIcon(item); };
        p.typeName = [this](const std::string& ext) { return iconList_->TypeName(ext); };
    }
    p.dateFormat = LocaleDateTimeFormatter();
    p.decimalSeparator = browse_->browser().cellContext().formats ? browse_->browser().cellContext().formats->decimalSeparator
                                                                   : std::string(".");
    p.editCategories = [this](Node* catalog) { return categoriesSetup(catalog); };
    return p;
}

int MainForm::itemLargeIcon(const ItemHead* item) {
    // Gives -1 without an icon list or an item.
    if (!iconList_ || !item)
        return -1;
    // The picture the lists show (a folder not yet in the tree has its kind's).
    return RowImage(item, iconList_->icons(), nullptr,
                    [this](std::string_view name) { return iconList_->AddIcon(std::string(name)); });
}

// The use doubles as the settings slot. PropertiesDesc is stored in descFonts_[0] and any other
// use in descFonts_[1], so the two uses never replace each other's font. A new font is built from
// the settings on every call.
HFONT MainForm::descriptionFont(FontUse use) {
    const auto slot = static_cast<std::size_t>(use);
    const std::size_t i = use == FontUse::PropertiesDesc ? 0 : 1;
    descFonts_[i] = ui::createFont(FontOfData(services_.settings.GetFontData(slot), GetSysColor(COLOR_WINDOWTEXT)));
    return descFonts_[i].get();
}

TPropertiesForm& MainForm::propertiesForm() {
    // The window is made once, so the services built here fix its images, date format and decimal
    // separator as they stood at first use. Only the description font is renewed on later calls.
    if (!propertiesForm_)
        propertiesForm_ = std::make_unique<TPropertiesForm>(propertiesServices());
    // The settings may have changed since the window was made.
    propertiesForm_->SetDescriptionFont(descriptionFont(FontUse::PropertiesDesc));
    return *propertiesForm_;
}

void MainForm::ShowItemProperties(ItemHead& item) {
    // A run reads descriptions and category bytes: the refusal comes before any window opens.
    if (RefusedDuringSearch(Refusal::UpdateData, searchRunning(), *prompt_))
        return;
    auto [node, file] = NodeAndFile(item);
    showProperties(node, file);
}

void MainForm::showProperties(Node* node, TFileRec* file) {
    if (!node)
        return;
    // The window active before the modal run is restored afterwards, but only if it still exists.
    HWND active = GetActiveWindow();
    TPropertiesForm& form = propertiesForm();
    form.FillPropertiesForm(node, file);
    if (form.Run()) {
        // The edits go to the file record when there is one, else to the node's own record.
        ItemHead* record = file ? static_cast<ItemHead*>(file) : node->record();
        ItemEdits edits;
        // Only the File and Folder pages offer a category; other pages leave edits.category at its
        // default.
        if (form.ItemPage() == PropertyPage::File || form.ItemPage() == PropertyPage::Folder)
            edits.category = form.ChosenCategoryByte();
        edits.description = form.ChosenDescription();
        // searchRunning is read again after the window closes, not reused from the earlier
        // refusal. The views refresh only when ApplyItemEdits reports a change.
        if (ApplyItemEdits(*record, edits, searchRunning(), *prompt_))
            itemChanged(record);
    }
    updateStatusBar();
    if (active && IsWindow(active))
        SetActiveWindow(active);
}

void MainForm::showDiskInfo(const TDiskRec& disk, char letter) {
    TPropertiesForm& form = propertiesForm();
    // Disk info fills the same window with no node or file, and Run's result is ignored, so
    // nothing is written back.
    form.FillPropertiesForm(nullptr, nullptr, &disk, letter);
    form.Run();
}

void MainForm::itemChanged(const ItemHead* record) {
    // Refreshes the browser's views of the record, the result lists and the status bar, then the
    // Catalog and Item command groups.
    browse_->browser().refreshRecordViews(record);
    repaintOtherItemLists();
    updateCommands(CommandGroup::Catalog | CommandGroup::Item);
}

namespace {

// Finds a medium without asking for it to be inserted.
class SilentMediaPrompts : public MediaPrompts {
public:
    void showInformation(const std::string&, const std::string&) override {}
    // Cancelling every insert request means LocateMedia only finds media already present.
    InsertMediaAnswer askInsertMedia(const std::string&, const std::string&, bool) override {
        return InsertMediaAnswer::Cancel;
    }
};

}  // namespace

DescAssistServices MainForm::descAssistServices() {
    const Settings& settings = services_.settings.Get();
    DescAssistServices d;
    d.prompt = prompt_.get();
    d.search.patterns = settings.descPatterns;
    d.search.subfolders = settings.descAssistSubfolders;
    d.search.maxLevels = settings.descAssistDepth;
    d.search.loadNode = [this](Node& node) {
        LoadSubfolders(&node, false, false, prompt_.get());
        LoadFileList(&node, prompt_.get());
    };
    // Order of choice: an injected locateMedium first; else, with ask, the interactive search;
    // else a silent search under an hourglass.
    d.locateMedia = [this](const ItemHead* item, bool ask) -> std::optional<char> {
        if (services_.locateMedium)
            return services_.locateMedium(item);
        char letter = 0;
        // Asked for through the Insert Media window, as Copy To asks.
        if (ask)
            return locateMedia(item, letter, false) == LocateResult::Found ? std::optional(letter) : std::nullopt;
        ui::ScopedHourglass wait;
        SystemDrives drives;
        SilentMediaPrompts silent;
        return LocateMedia(item, letter, false, drives, silent) == LocateResult::Found ? std::optional(letter)
                                                                                        : std::nullopt;
    };
    if (services_.mediumRoot)
        d.mediumRoot = [this](char letter) {
            std::string root = services_.mediumRoot(letter);
            while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
            return root;
        };
    // Reads at most limit bytes from offset 0 and shrinks the string to what was read: a limit of
    // 4096 on a 100-byte file gives 100 bytes. A failed open or any exception gives nullopt.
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
    d.extractMember = [this](const std::string& archive, const std::string& member) -> std::optional<std::string> {
        if (!services_.extraction) return std::nullopt;
        // The chosen extraction folder is used when set, else the temporary folder.
        const std::string& chosen = services_.settings.Get().extractFolder;
        const std::string folder = chosen.empty() ? services_.files.TempFolder() : chosen;
        // The file this extraction wrote, in the program's own folder, or none.
        return services_.extraction->ExtractDescFile(GetArchiveType(archive), archive, folder, member);
    };
    d.showStatus = [this](const std::string& text, bool busy) { ShowStatus(text, busy); };
    d.descriptionOf = [](const ItemHead& item) { return DescriptionOf(item); };
    if (iconList_) {
        d.largeImages = LargeImages().handle();
        d.iconOf = [this](const ItemHead* item) { return itemLargeIcon(item); };
    }
    d.placementKey = services_.programKey;
    // The two fonts sit in separate slots, so asking for the second does not replace the first.
    d.descriptionFont = descriptionFont(FontUse::PropertiesDesc);
    d.fileTextFont = descriptionFont(FontUse::DescFileText);
    return d;
}

void MainForm::EditItemDescription(ItemHead& item) {
    if (RefusedDuringSearch(Refusal::UpdateData, searchRunning(), *prompt_))
        return;
    auto [node, file] = NodeAndFile(item);
    if (!node)
        return;
    TDescAssistForm form(descAssistServices());
    form.PrepareDescAssistant(node, file);
    if (!form.Run())
        return;
    ItemHead* record = file ? static_cast<ItemHead*>(file) : node->record();
    // Only the description is passed; the category stays unset.
    if (ApplyItemEdits(*record, {std::nullopt, form.DescMemo.text()}, searchRunning(), *prompt_))
        itemChanged(record);
}

// The search window's own buttons run when it is the active window.
bool MainForm::foundWindowActive() const {
    // The window must exist, have a handle and be the active window.
    return searchForm_ && searchForm_->hwnd() && GetActiveWindow() == searchForm_->hwnd();
}

void MainForm::itemCommand(CommandId command, CommandSource source) {
    if (command == CommandId::CatalogInfo) {
        // The catalog's description is what it edits: refused before the window opens.
        if (RefusedDuringSearch(CommandInfoOf(command).refusal, searchRunning(), *prompt_))
            return;
        Node* node = selected();
        while (node && node->parent()) node = node->parent();
        if (node) showProperties(node, nullptr);
        return;
    }
    const std::optional<CommandTarget> target = GetCommandTarget(source, CommandFocus());
    // Nothing happens when there is no target or the target has no item.
    if (!target || !target->item())
        return;
    ItemHead& item = *target->item();
    if (command == CommandId::Properties)
        ShowItemProperties(item);
    else
        EditItemDescription(item);
}

}  // namespace kv

/*
 * Builds the status bar's texts and panel layout, the one-line summary of a selected item, and
 * hint texts and timings for descriptions and toolbar buttons. Summaries dispatch on the record's
 * type; a folder's summary may first load its subfolders through SummaryServices so they can be
 * counted. Button shortcuts and help contexts come from one name-keyed table, scanned linearly.
 */
#include "shell/commands/StatusTexts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "base/Errors.h"
#include "base/text/SizeFormat.h"
#include "base/text/TextLines.h"
#include "catalog/model/DiskSpace.h"
#include "catalog/model/FileRecord.h"
#include "system/drives/MediaTypes.h"

namespace kv {

std::string CatalogStateText(const Node* selected) {
    // The catalog is found by walking up from the selection; a selection with no catalog above it
    // reads "Empty".
    const Node* catalogNode = FindAncestor<TCatalogRec>(const_cast<Node*>(selected));
    if (!catalogNode)
        return "Empty";
    return RecordAs<TCatalogRec>(catalogNode->record())->modified ? "Modified" : "Loaded";
}

std::array<int, 4> StatusPanelWidths(int clientWidth) {
    // Panels 0 and 3 are fixed at 75 and 33 pixels and 6 more are held back; the rest splits
    // 70/30. E.g. width 614 leaves 500, giving {75, 350, 150, 33}; any width below 114 leaves the
    // middle panels 0.
    const int free = std::max(0, clientWidth - 75 - 33 - 6);
    const int first = free * 70 / 100;
    return {75, first, free - first, 33};
}

int StatusPanelAt(const std::array<int, 4>& widths, int x) {
    // Adds the widths left to right and returns the first panel whose right edge lies past x; e.g.
    // x 100 with {75, 350, 150, 33} gives 1, and any x at or beyond the total gives -1.
    int right = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        right += widths[i];
        if (x < right)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Appends "s" unless n is 1, so 0 reads "0 files".
std::string counted(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string folderSummary(std::string_view caption, const TFolderRec& folder, const SummaryServices& services) {
    const bool archive = HasFlag(folder.flags, ItemFlags::Archive);
    std::string text = std::string(caption) + " (" + (archive ? "compressed archive file" : "folder") + "), " +
                       FormatSize(folder.stored.totalSize);
    // An empty folder, or one without a tree node, gets no counts.
    if (folder.stored.totalSize.raw == 0 || !folder.node)
        return text;
    Node& node = *folder.node;
    try {
        if (services.loadSubfolders)
            services.loadSubfolders(node);
    } catch (const EInvalidCatalog&) {
        // The load reports the damage itself; count what is present.
    }
    // fileCount holds the folder's own files; child nodes that are archives are files too and are
    // added to it, and every other child, including one without a record, counts as a subfolder.
    std::size_t subfolders = 0;
    std::size_t files = folder.stored.fileCount;
    for (const auto& child : node.children()) {
        const ItemRecord* rec = child->record();
        if (rec && HasFlag(rec->flags, ItemFlags::Archive))
            ++files;
        else
            ++subfolders;
    }
    return text + (archive ? " includes " : " in ") + counted(subfolders, "subfolder") + ", " + counted(files, "file");
}

}  // namespace

std::string GetItemSummary(std::string_view caption, const ItemHead* record, bool isUpRow,
                           const SummaryServices& services) {
    // No record gives empty text before the up-row test is made, and the ".." row's record is
    // never summarised.
    if (!record)
        return "";
    if (isUpRow)
        return "Previous folder...";
    if (const TFileRec* file = RecordAs<TFileRec>(record)) {
        std::string text(caption);
        if (HasFlag(file->flags, ItemFlags::Archive))
            text += " (compressed file)";
        std::string date = FileDateToStr(file->stored.modified, services.shortDate);
        return text + ", " + FormatSize(file->stored.size) + ", " + date;
    }
    if (const TFolderRec* folder = RecordAs<TFolderRec>(record))
        return folderSummary(caption, *folder, services);
    if (const TDiskRec* disk = RecordAs<TDiskRec>(record)) {
        return std::string(caption) + " (" + MediaTypeName(disk->volume.mediaType, disk->flags) + "), " +
               FormatSize(GetDiskSpace(*disk, DiskSpaceKind::Total)) + ", free " +
               FormatSize(GetDiskSpace(*disk, DiskSpaceKind::Free));
    }
    if (const TCatalogRec* catalog = RecordAs<TCatalogRec>(record)) {
        std::size_t disks = 0;
        if (catalog->node) {
            // Only children whose record is a disk count toward "total disks".
            for (const auto& child : catalog->node->children())
                disks += RecordAs<TDiskRec>(child->record()) ? 1 : 0;
        }
        return std::string(caption) + " (" + (catalog->fileName.empty() ? "no filename" : catalog->fileName) +
               "), total disks: " + std::to_string(disks);
    }
    return "";
}

HintTimings HintTimingsFor(bool overItemList, const DescriptionHintSettings& settings) {
    // Away from the item list the default-constructed HintTimings apply.
    if (!overItemList)
        return {};
    HintTimings t;
    // waitTenths is in tenths of a second: 5 gives 500 ms and a short pause of lround(335.0) = 335
    // ms; negative settings clamp to 0.
    t.pause = std::max(0, settings.waitTenths) * 100;
    t.shortPause = static_cast<int>(std::lround(t.pause * 0.67));
    // hideSeconds becomes milliseconds only when autohide is on; otherwise the hint takes
    // kNeverHide.
    t.hidePause = settings.autohide ? std::max(0, settings.hideSeconds) * 1000 : kNeverHide;
    return t;
}

std::string DescriptionHintText(std::string_view description) {
    WrappedText wrapped = WrapText(description, 80, 15);
    // When the wrap had to cut the text, "(more...)" follows on a line of its own.
    if (wrapped.cut)
        wrapped.text += "\r\n(more...)";
    return wrapped.text;
}

namespace {

// A button's shortcut text for hints and its help context; the tool windows' rows carry help
// context 0, and buttons of one family, such as Sort1 to Sort4 or the four view styles, share a
// context.
struct ButtonFact {
    const char* button;
    const char* shortcut;
    int helpContext;
};

// The main toolbar's buttons, then those of the tool windows that share their shortcuts.
constexpr ButtonFact kButtons[] = {
    {"ButtonNew", "Ctrl+N", 5000},
    {"ButtonOpen", "Ctrl+O", 5001},
    {"ButtonSave", "Ctrl+S", 5002},
    {"ButtonPrint", "Ctrl+R", 5006},
    {"ButtonAddDisk", "Ctrl+A", 5028},
    {"ButtonSearch", "Ctrl+F, F3", 5010},
    {"ButtonUserList", "Ctrl+U", 5012},
    {"ButtonBack", "Backspace", 5013},
    {"ButtonProperties", "Ctrl+P, Alt-Enter, F4", 5021},
    {"ButtonEditDesc", "Ctrl+E", 5020},
    {"ButtonView", "Ctrl+I", 5015},
    {"ButtonAddList", "Ctrl+L", 5018},
    {"ButtonHelp", "F1", 5037},
    {"ButtonExplorer", "", 5014},
    {"ButtonLaunch", "", 5016},
    {"ButtonExtract", "", 5017},
    {"ButtonSetCat", "", 5019},
    {"ButtonSort1", "", 5022},
    {"ButtonSort2", "", 5022},
    {"ButtonSort3", "", 5022},
    {"ButtonSort4", "", 5022},
    {"ButtonReverseSort", "", 5023},
    {"ButtonLargeIcon", "", 5024},
    {"ButtonSmallIcon", "", 5024},
    {"ButtonList", "", 5024},
    {"ButtonDetails", "", 5024},
    {"ButtonCompare", "", 5029},
    {"ButtonCopyTo", "", 5051},
    // The search window's buttons; the user-list and compare windows name theirs alike.
    {"BtnReport", "Ctrl+R", 0},
    {"BtnProperties", "Ctrl+P, Alt-Enter, F4", 0},
    {"BtnEditDesc", "Ctrl+E", 0},
    {"BtnView", "Ctrl+I", 0},
    {"BtnAddList", "Ctrl+L", 0},
    {"BtnDelete", "Del", 0},
    {"BtnClear", "Shift-Del", 0},
    {"BtnStayOnTop", "Ctrl-T", 0},
    // The print preview's.
    {"BtnFirstPage", "Ctrl-PgUp", 0},
    {"BtnPrevPage", "PgUp", 0},
    {"BtnNextPage", "PgDn", 0},
    {"BtnLastPage", "Ctrl-PgDn", 0},
    {"BtnPrint", "Ctrl-P", 0},
    {"BtnClosePreview", "Esc", 0},
};

// First match wins; an unknown name yields nullptr, which the callers turn into an empty shortcut
// and help context 0.
const ButtonFact* findButton(std::string_view name) {
    for (const ButtonFact& b : kButtons) {
        if (name == b.button)
            return &b;
    }
    return nullptr;
}

}  // namespace

std::string_view ButtonShortcutText(std::string_view buttonName) {
    const ButtonFact* b = findButton(buttonName);
    return b ? b->shortcut : "";
}

// E.g. hint "Open" on ButtonOpen with shortcuts shown gives "Open (Ctrl+O)"; a button with an
// empty shortcut, or an unknown name, keeps the hint unchanged.
std::string HintWithShortcut(std::string_view hint, std::string_view buttonName, bool showShortcuts) {
    std::string text(hint);
    std::string_view shortcut = ButtonShortcutText(buttonName);
    if (showShortcuts && !shortcut.empty())
        text += " (" + std::string(shortcut) + ")";
    return text;
}

int ButtonHelpContext(std::string_view buttonName) {
    const ButtonFact* b = findButton(buttonName);
    return b ? b->helpContext : 0;
}

}  // namespace kv

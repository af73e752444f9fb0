/*
 * Describes the tree's and the item list's popup menus as fixed entry tables and turns them into
 * one state per entry for the kind of node or row that was clicked. An entry's visibility comes
 * either from its kind mask, tested against the clicked kind's bit, or from whether its command is
 * allowed; its enabling follows the entry's own rule. The list's states also mark a default item:
 * "Move To..." for the ".." row and for non-file rows, and the configured double-click action for
 * files. States are returned in table order, so callers pair them with the entry spans by index.
 */
#include "shell/commands/CommandPopups.h"

#include <array>
#include <string_view>

#include "catalog/model/ItemFlags.h"

namespace kv {

namespace {

using C = CommandId;
using S = PopupShow;
using E = PopupEnable;
namespace M = KindMask;

// The kinds that hold other items: the tree's second separator, Edit Description and Properties
// show for any of these, but not for a file or an empty spot.
constexpr std::uint8_t kNodes = M::Folder | M::Disk | M::Catalog;

// Entries whose command is Count are separators and show only for the kinds in their mask. On an
// empty spot only Add New Catalog and Open Catalog show, the two masks holding the None bit. Add
// New Disk and Update Disk Image share AddDisk and are told apart by sender name in AddsNewDisk.
constexpr PopupEntry kTree[] = {
    {"TreeMenuAddCat", "Add New Catalog", C::NewCatalog, S::Kinds, M::None | M::Catalog, E::Always},
    {"TreeMenuOpenCat", "Open Catalog", C::OpenCatalog, S::Kinds, M::None | M::Catalog, E::Always},
    {"TreeMenuSaveCat", "Save Catalog", C::Save, S::Kinds, M::Catalog, E::AsCommand},
    {"TreeMenuCloseCat", "Close Catalog", C::Close, S::Kinds, M::Catalog, E::Always},
    {"TreeMenuSeparator1", "-", C::Count, S::Kinds, M::Catalog, E::Always},
    {"TreeMenuNewDisk", "Add New Disk Image", C::AddDisk, S::Kinds, M::Catalog, E::Always},
    {"TreeMenuUpdateDisk", "Update Disk Image", C::AddDisk, S::Kinds, M::Disk, E::Always},
    {"TreeMenuRename", "Rename", C::Rename, S::Kinds, M::Disk | M::Catalog, E::Always},
    {"TreeMenuDeleteDisk", "Delete Disk", C::DeleteDisk, S::Kinds, M::Disk, E::Always},
    {"TreeMenuCategories", "Categories Setup", C::Categories, S::Kinds, M::Catalog, E::Always},
    {"TreeMenuCatManager", "Catalog Manager", C::CatManager, S::Kinds, M::Catalog, E::Always},
    {"TreeMenuOpenExplorer", "Open in Explorer", C::Explorer, S::Kinds, M::Folder | M::Disk, E::Always},
    {"TreeMenuViewFile", "&View File", C::ViewFile, S::AsCommand, 0, E::AsCommand},
    {"TreeMenuLaunchFile", "Launch File", C::Launch, S::AsCommand, 0, E::AsCommand},
    {"TreeMenuCopyTo", "Copy To...", C::CopyTo, S::AsCommand, 0, E::AsCommand},
    {"TreeMenuExtractTo", "Extract To...", C::ExtractTo, S::AsCommand, 0, E::AsCommand},
    {"TreeMenuAddList", "Add To User List", C::AddToUserList, S::Kinds, M::Folder | M::Disk, E::Unlisted},
    {"TreeMenuSetCat", "Set Category and Flags", C::SetCategory, S::Kinds, M::Folder, E::Always},
    {"TreeMenuCompare", "Compare to Media", C::Compare, S::AsCommand, 0, E::AsCommand},
    {"TreeMenuSeparator2", "-", C::Count, S::Kinds, kNodes, E::Always},
    {"TreeMenuDescription", "Edit Description", C::EditDesc, S::Kinds, kNodes, E::Always},
    {"TreeMenuProperties", "Properties", C::Properties, S::Kinds, kNodes, E::Always},
};

// No list mask holds the None bit, and command-driven entries need a kind, so with kind 0 every
// list entry is hidden.
constexpr PopupEntry kList[] = {
    {"ListMenuMoveTo", "Move To...", C::MoveInto, S::Kinds, M::Folder | M::Disk | M::Catalog, E::Always},
    {"ListMenuRename", "Rename", C::Rename, S::Kinds, M::Disk, E::Always},
    {"ListMenuUpdateDisk", "Update Disk Image", C::AddDisk, S::Kinds, M::Disk, E::Always},
    {"ListMenuDeleteDisk", "Delete Disk", C::DeleteDisk, S::Kinds, M::Disk, E::Always},
    {"ListMenuOpenExplorer", "Open in Explorer", C::Explorer, S::AsCommand, 0, E::AsCommand},
    {"ListMenuViewFile", "&View File", C::ViewFile, S::AsCommand, 0, E::AsCommand},
    {"ListMenuLaunchFile", "Launch File", C::Launch, S::AsCommand, 0, E::AsCommand},
    {"ListMenuCopyTo", "Copy To...", C::CopyTo, S::AsCommand, 0, E::AsCommand},
    {"ListMenuExtractTo", "Extract To...", C::ExtractTo, S::AsCommand, 0, E::AsCommand},
    {"ListMenuAddList", "Add To User List", C::AddToUserList, S::Kinds, M::AnyItem, E::AsCommand},
    {"ListMenuSetCat", "Set Category and Flags", C::SetCategory, S::AsCommand, 0, E::AsCommand},
    {"ListMenuCompare", "Compare to Media", C::Compare, S::AsCommand, 0, E::AsCommand},
    {"ListMenuDescription", "Edit Description", C::EditDesc, S::Kinds, M::AnyItem, E::Always},
    {"ListMenuProperties", "Properties", C::Properties, S::Kinds, M::AnyItem, E::Always},
};

// Kind 0 gives 1, the None bit; a kind above ItemFlags::Catalog gives 0, which no Kinds entry
// matches.
std::uint8_t maskOf(std::uint8_t kind) {
    return kind <= ItemFlags::Catalog ? static_cast<std::uint8_t>(1u << kind) : 0;
}

std::vector<PopupItemState> evaluate(std::span<const PopupEntry> entries, std::uint8_t kind, bool listed,
                                     const CommandStates& commands) {
    std::vector<PopupItemState> states;
    for (const PopupEntry& e : entries) {
        // Count has no row in the command states, so it is tested before the lookup and a
        // separator is never enabled through a command.
        const bool commandOn = e.command != CommandId::Count && commands[e.command].enabled;
        // An item whose window is still to come shows where its rule allows it,
        // disabled; with no node or row under the click there is nothing to act on.
        const bool commandAllowed = kind != 0 && e.command != CommandId::Count && commands[e.command].allowed;
        PopupItemState s;
        // The enable rule is applied separately below, so a shown entry can still be greyed.
        s.visible = e.show == PopupShow::AsCommand ? commandAllowed : (e.kinds & maskOf(kind)) != 0;
        switch (e.enable) {
        case PopupEnable::Always: s.enabled = true; break;
        case PopupEnable::AsCommand: s.enabled = commandOn; break;
        // Greys Add To User List once the node's record is already in the user list.
        case PopupEnable::Unlisted: s.enabled = !listed; break;
        }
        states.push_back(s);
    }
    return states;
}

}  // namespace

std::span<const PopupEntry> TreePopupEntries() { return kTree; }

// Only the toolbar button, the main menu item and the tree popup's "Add New Disk Image" add a
// disk; the list popup's "Update Disk Image" is not among them.
bool AddsNewDisk(std::string_view senderName) {
    return senderName == "ButtonAddDisk" || senderName == "MenuAddDisk" || senderName == "TreeMenuNewDisk";
}

std::span<const PopupEntry> ListPopupEntries() { return kList; }

std::vector<PopupItemState> TreePopupStates(std::uint8_t kind, bool listed, const CommandStates& commands) {
    return evaluate(kTree, kind, listed, commands);
}

std::vector<PopupItemState> ListPopupStates(std::uint8_t kind, int fileDoubleClick, const CommandStates& commands,
                                            bool upRow) {
    // The ".." row is evaluated as if nothing were under the click, which hides every entry; "Move
    // To..." alone is then forced visible and enabled.
    std::vector<PopupItemState> states = evaluate(kList, upRow ? 0 : kind, false, commands);
    const char* defaultName = nullptr;
    if (upRow) {
        defaultName = "ListMenuMoveTo";
        for (std::size_t i = 0; i < states.size(); ++i)
            if (std::string_view(kList[i].name) == defaultName)
                states[i] = {true, true, false};
    } else if (kind == ItemFlags::File) {
        // fileDoubleClick 1 to 3 pick from this array at index - 1, e.g. 3 gives Launch File; 4
        // (View), 5 (Edit Description) and any other value leave no default item.
        constexpr std::array<const char*, 3> kFileDefaults = {"ListMenuProperties", "ListMenuOpenExplorer",
                                                              "ListMenuLaunchFile"};
        if (fileDoubleClick >= 1 && fileDoubleClick <= 3)
            defaultName = kFileDefaults[static_cast<std::size_t>(fileDoubleClick - 1)];
    } else if (kind != 0) {
        // Folders, disks and catalogs default to Move To...; kind 0 without the up row gets no
        // default.
        defaultName = "ListMenuMoveTo";
    }
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i].isDefault = defaultName && std::string_view(kList[i].name) == defaultName;
    return states;
}

// 1 to 5 index kActions, e.g. 2 gives Explorer; 0, negative values and values above 5 give Count,
// meaning nothing runs.
CommandId FileDoubleClickCommand(int fileDoubleClick) {
    constexpr std::array<CommandId, 5> kActions = {C::Properties, C::Explorer, C::Launch, C::ViewFile, C::EditDesc};
    if (fileDoubleClick < 1 || fileDoubleClick > 5)
        return C::Count;
    return kActions[static_cast<std::size_t>(fileDoubleClick - 1)];
}

}  // namespace kv

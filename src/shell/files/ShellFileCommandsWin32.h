#pragma once
// The commands that reach catalogued items on their real media (Copy To, View,
// Launch, Open in Explorer, Extract To) and the Help menu's windows, from the
// menus, the toolbar, the popups, keys and the search window's hits.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalog/media/LocateMedia.h"
#include "search/results/FoundActions.h"
#include "shell/commands/CommandIds.h"
#include "shell/commands/CommandWindow.h"
#include "shell/commands/MediumStandIns.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/viewer/ExtractSelected.h"

namespace kv {

class IFileSystem;
class MediaFormPrompts;
class Node;
class SectionStore;
class SettingsStore;
class TBrowseFolderForm;
class TCopyToForm;
class TOverwriteAskForm;
class TTipsDialog;
class TViewerForm;
struct ItemHead;
namespace arc {
class TempExtraction;
}

// What the shell-file commands ask of the main window.
class ShellFilesWindow : public CommandWindow {
public:
    // The list's selected rows (allSelected) or the command's one target.
    virtual std::vector<const ItemHead*> commandRows(CommandSource source, bool allSelected) = 0;
    // The list's ".." row, which copies nothing.
    virtual const ItemHead* upRecord() = 0;
    // The tree's selected node.
    virtual Node* selected() = 0;
    virtual HWND mainWindow() = 0;

protected:
    ~ShellFilesWindow() = default;
};

struct ShellFileServices {
    SettingsStore& settings;
    SectionStore& programStore;
    // Below HKEY_CURRENT_USER: where the viewer keeps its place.
    std::string programKey;
    IFileSystem& files;
    // None: archive members are not reached.
    arc::TempExtraction* extraction = nullptr;
    MediumStandIns media;
};

class ShellFileCommands {
public:
    ShellFileCommands(ShellFilesWindow& window, ShellFileServices services);
    ~ShellFileCommands();

    void runCommand(CommandId command, CommandSource source);
    void runFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused);
    void TipsClick();
    // The "Select Folder" dialog: every window that lets the user pick a folder asks here.
    IFolderPicker& folderPicker();
    // The questions of the search for a disk's medium (the Insert Media window).
    MediaPrompts& mediaPrompts();
    LocateResult locateMedia(const ItemHead* item, char& letter, bool allowManual);
    // The folder standing for the root of the item's medium ("T:"), once found.
    std::optional<std::string> mediumRootOf(const ItemHead* item, bool allowManual);

    // Tests stand in for the shell: opening a file (its result code) and
    // starting a program (the system's error code, 0 when it started).
    std::function<std::uintptr_t(const std::string& file, const std::string& parameters,
                                 const std::string& folder)> shellOpen;
    std::function<unsigned long(const std::string& commandLine)> runProgram;
    // Tests answer "Replace Item?" in place of its window.
    std::function<OverwriteReply(const OverwriteQuestion& question)> askOverwrite;
    // The windows while their commands run.
    TCopyToForm* copyForm() const { return copyForm_; }
    TViewerForm* viewerForm() const { return viewerForm_; }
    TTipsDialog* tipsForm() const { return tipsForm_; }

private:
    void MenuCopyToClick(const std::vector<const ItemHead*>& items);
    void MenuViewClick(const ItemHead* item);
    void MenuLaunchClick(const ItemHead* item);
    void MenuOpenExplorerClick(const ItemHead* item);
    void MenuExtractToClick(const std::vector<const ItemHead*>& rows);
    void ExtractArchiveTo(const ItemHead* member, const std::string& root);
    // Where to extract to, and whether stored folders are kept.
    std::optional<FolderBrowseResult> askExtractFolder(const std::string& caption);
    void AboutClick();
    // The file an item is on its medium; a member is first extracted alone.
    std::optional<std::string> realFileOf(const ItemHead* item, const std::string& root);
    std::string extractFolder() const;
    std::uintptr_t openWithShell(const std::string& file, const std::string& parameters, const std::string& folder);
    // "Replace Item?" for one extraction command, in the window Copy To asks with.
    ReplaceQuestion replaceQuestion();

    ShellFilesWindow& window_;
    ShellFileServices services_;
    std::unique_ptr<MediaFormPrompts> mediaPrompts_;
    std::unique_ptr<TBrowseFolderForm> browseFolder_;
    std::unique_ptr<TOverwriteAskForm> overwriteForm_;
    TCopyToForm* copyForm_ = nullptr;
    TViewerForm* viewerForm_ = nullptr;
    TTipsDialog* tipsForm_ = nullptr;
};

}  // namespace kv

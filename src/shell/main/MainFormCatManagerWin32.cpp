// The Catalog Manager and the drop of disks on another catalog in the tree:
// disks copied and moved between open catalogs.
#include "shell/main/MainFormWin32.h"

#include "catalog/model/CatalogModified.h"
#include "scan/catmanager/CatManagerFormWin32.h"
#include "scan/catmanager/MoveOrCopyDisks.h"
#include "shell/commands/CommandTable.h"

namespace kv {

// The disk's catalog is marked modified before the disk node is deleted.
void MainForm::deleteDiskNode(Node& disk) {
    SetCatalogModified(disk, true);
    DeleteCatalogNode(lifeCycle_, disk);
}

void MainForm::catalogManager() {
    // Moves and deletes free records the search walks.
    if (RefusedDuringSearch(CommandInfoOf(CommandId::CatManager).refusal, searchRunning(), *prompt_))
        return;
    CatManagerServices services;
    services.prompt = prompt_.get();
    services.askText = [this](const std::string& caption, const std::string& label, const std::string& text) {
        return textInput_.askText({caption, label, text});
    };
    services.deleteDisk = [this](Node& disk) { deleteDiskNode(disk); };
    services.showProperties = [this](Node* disk) { showProperties(disk, nullptr); };
    // An empty text closes the wait window and clears the status; any other text shows it in the
    // wait window.
    services.progress = [this](const std::string& text) {
        if (text.empty()) {
            progress_.closeWaitWindow();
            ShowStatus("", false);
        } else {
            progress_.showWaitWindow(text, false, false);
        }
    };
    services.catalogsChanged = [this] { rebuildSearchScope(); };
    TCatManagerForm form(std::move(services));
    std::vector<Node*> catalogs;
    for (const auto& root : forest_.roots()) catalogs.push_back(root.get());
    try {
        // The form works over every open catalog, starting at the tree's selection; an exception
        // ends it with an error prompt.
        form.Run(catalogs, selected());
    } catch (const std::exception& e) {
        prompt_->showError(e.what());
    }
    // The views are refreshed and the list redone after the form closes, whether or not it threw.
    browse_->browser().refreshRecordViews(nullptr);
    // Disks that came are rows of a catalog the list may show.
    browse_->browser().treeChanged(selected(), false);
    repaintOtherItemLists();
}

void MainForm::moveDisksToCatalog(const std::vector<Node*>& disks, Node& catalog) {
    // An empty disk list or a refusal during a search does nothing, before any wait window shows.
    if (disks.empty() || RefusedDuringSearch(CommandInfoOf(CommandId::CatManager).refusal, searchRunning(), *prompt_))
        return;
    ShowStatus("Moving disks, please wait...", true);
    progress_.showWaitWindow("Moving disks to selected catalog...", false, false);
    // The selection is remembered so it can be restored once the moves have rebuilt the tree.
    Node* wasSelected = selected();
    bool selectionMoved = false;
    lockUpdates();
    DiskTransferServices transfer;
    transfer.prompt = prompt_.get();
    transfer.removeDisk = [this](Node& n) { deleteDiskNode(n); };
    transfer.beforeDisk = [&](const Node& disk) {
        // selectionMoved becomes true when the selected node is a moved disk or lies inside one
        // (walking its parents); such a node is not selected again afterwards.
        for (Node* n = wasSelected; n; n = n->parent()) selectionMoved = selectionMoved || n == &disk;
        ShowStatus("Moving disk \"" + disk.text() + "\"...", true);
    };
    transfer.catalogsChanged = [this] { rebuildSearchScope(); };
    try {
        // true asks MoveOrCopyDisks to move; each source disk is removed through removeDisk.
        MoveOrCopyDisks(disks, catalog, true, transfer);
    } catch (const std::exception& e) {
        // On failure the updates are unlocked and the wait window closed before the error shows,
        // and the refresh below is skipped.
        unlockUpdates();
        progress_.closeWaitWindow();
        ShowStatus("", false);
        prompt_->showError(e.what());
        return;
    }
    browse_->browser().refreshRecordViews(nullptr);
    repaintOtherItemLists();
    expand(catalog);
    // Reselecting comes before unlockUpdates and treeChanged so the list follows the restored
    // selection.
    if (!selectionMoved && wasSelected)
        select(wasSelected);
    unlockUpdates();
    browse_->browser().treeChanged(selected(), false);
    progress_.closeWaitWindow();
    ShowStatus("", false);
    updateCommands(kUpdateAllCommands);
}

}  // namespace kv

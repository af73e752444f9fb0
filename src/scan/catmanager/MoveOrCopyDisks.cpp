/*
 * Moves or copies disk nodes into a target catalog one at a time through CopyDiskToCatalog. All
 * disks share one CategoryCarry, so source categories map into the target's definitions
 * consistently and losses add up over the whole command. After the loop, or when an exception
 * escapes it, finish reports lost categories once and calls catalogsChanged. Also builds the text
 * of that notice.
 */
#include "scan/catmanager/MoveOrCopyDisks.h"

#include "catalog/model/ItemRecords.h"
#include "scan/catmanager/CategoryCarry.h"
#include "scan/catmanager/CopyDisk.h"
#include "ui/UserPrompt.h"

namespace kv {

// Example: 1 item, names A and B, target Home gives: 1 item lost a category or flag: catalog
// "Home" has no room for "A", "B".
std::string LostCategoriesNotice(std::size_t items, const std::vector<std::string>& names, const std::string& target) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return std::to_string(items) + (items == 1 ? " item" : " items") +
           " lost a category or flag: catalog \"" + target + "\" has no room for " + list + ".";
}

namespace {

void TellDamagedMove(const Node& source, const Node& sourceCatalog, ui::UserPrompt& prompt) {
    prompt.ask({"Disk \"" + source.text() + "\" could not be read whole: it was copied with what could be read" +
                    " and stays in catalog \"" + sourceCatalog.text() + "\".",
                "Warning", ui::PromptButtons::Ok, ui::PromptIcon::Warning});
}

}  // namespace

DiskTransferResult MoveOrCopyDisks(const std::vector<Node*>& disks, Node& targetCatalog, bool move,
                                   const DiskTransferServices& services) {
    DiskTransferResult result;
    // targetCatalog's record must be a catalog record, since it is dereferenced here.
    CategoryCarry carry(*RecordAs<TCatalogRec>(targetCatalog.record()), &targetCatalog);
    auto finish = [&] {
        if (carry.itemsWithLosses() > 0 && services.prompt)
            services.prompt->showInformation(
                LostCategoriesNotice(carry.itemsWithLosses(), carry.lostNames(), targetCatalog.text()), "Information");
        if (services.catalogsChanged) services.catalogsChanged();
    };
    try {
        for (Node* disk : disks) {
            Node* sourceCatalog = disk ? FindAncestor<TCatalogRec>(disk) : nullptr;
            // Skips null entries, nodes outside any catalog, disks already in the target and nodes
            // whose record is not a disk.
            if (!sourceCatalog || sourceCatalog == &targetCatalog || !RecordAs<TDiskRec>(disk->record())) continue;
            if (services.beforeDisk) services.beforeDisk(*disk);
            const CopiedDisk copied =
                CopyDiskToCatalog(*disk, targetCatalog, move, carry, services.prompt, services.removeDisk);
            // Damaged copies are listed too.
            result.added.push_back(copied.disk);
            if (copied.damaged) {
                ++result.damaged;
                // Only a move needs this notice, since a damaged move is turned into a copy and
                // the disk stays in its source catalog.
                if (move && services.prompt) TellDamagedMove(*disk, *sourceCatalog, *services.prompt);
            }
        }
    } catch (...) {
        // Disks already handled still get the loss notice and the change callback before the
        // exception goes on.
        finish();
        throw;
    }
    finish();
    return result;
}

}  // namespace kv

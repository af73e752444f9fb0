/*
 * Runs a modal two-pane dialog in which each pane picks one open catalog from a combo box and
 * lists that catalog's disks. Focus entering a pane makes it the active one: Rename, Delete and
 * Properties act on the active list, and Move and Copy send its selection to the other pane's
 * catalog. Dragging selected disks onto the other list moves them. Transfers go through
 * MoveOrCopyDisks, with services built from the form's CatManagerServices. After every change both
 * lists are refilled and the buttons and status line are worked out again. drag_, dragPane_ and
 * dragged_ hold one drag's source pane and disks from the press until the drop.
 */
#include "scan/catmanager/CatManagerFormWin32.h"

#include "base/text/SizeFormat.h"
#include "catalog/model/CatalogModified.h"
#include "catalog/model/DiskSpace.h"
#include "scan/DialogButtonsWin32.h"
#include "catalog/model/Forest.h"
#include "scan/DiskScanner.h"
#include "scan/catmanager/MoveOrCopyDisks.h"
#include "controls/ItemDrag.h"
#include "ui/PlaceControl.h"

namespace kv {

TCatManagerForm::TCatManagerForm(CatManagerServices services) : services_(std::move(services)) {
    SetUpDialogForm(*this, "Catalog Manager", "KvCatManagerForm", 610, 384);
    LeftLabel.setText("Left Catalog:");
    RightLabel.setText("Right Catalog:");
    // Builds both panes the same way at x 10 (left) and x 360 (right); each handler captures its
    // pane index, so one handler body serves both lists.
    for (int pane = 0; pane < 2; ++pane) {
        const int x = pane == 0 ? 10 : 360;
        ui::Label& label = pane == 0 ? LeftLabel : RightLabel;
        ui::Put(label, *this, x, 10, 200, 16);
        ui::Put(CatalogCombos[pane], *this, x, 28, 240, 200);
        CatalogCombos[pane].onChange = [this, pane](ui::ComboBox&) { CatalogComboChange(pane); };
        CatalogCombos[pane].onEnter = [this, pane](ui::Control&) { PaneEnter(pane); };
        DiskLists[pane].setMultiSelect(true);
        ui::Put(DiskLists[pane], *this, x, 58, 240, 270);
        DiskLists[pane].onEnter = [this, pane](ui::Control&) { PaneEnter(pane); };
        DiskLists[pane].onClick = [this](ui::ListBox&) {
            UpdateCatManagerButtons();
            UpdateCatManagerStatus();
        };
        // Only a left press can start a drag.
        DiskLists[pane].onMouseDown = [this, pane](ui::Control&, ui::MouseButton button, UINT, int x, int y) {
            if (button == ui::MouseButton::Left) armDrag(pane, x, y);
        };
        // x and y are list client coordinates. The threshold test compares them with the client
        // point given to arm, while begin and move get screen points, so a plain click still only
        // selects.
        DiskLists[pane].onMouseMove = [this, pane](ui::Control& sender, UINT, int x, int y) {
            POINT p{x, y};
            ClientToScreen(sender.hwnd(), &p);
            if (drag_.armed() && !drag_.dragging() && drag_.pastThreshold({x, y}))
                drag_.begin(nullptr, {0, 0}, p);
            else if (drag_.dragging())
                drag_.move(p);
        };
        // Always disarms, so a press that never passed the threshold leaves nothing armed for the
        // next one.
        DiskLists[pane].onMouseUp = [this](ui::Control& sender, ui::MouseButton, UINT, int x, int y) {
            POINT p{x, y};
            ClientToScreen(sender.hwnd(), &p);
            if (drag_.dragging()) drag_.drop(p);
            drag_.disarm();
        };
        // Losing the mouse mid-drag (Alt+Tab, a message box) ends it: a later click moves nothing.
        DiskLists[pane].onCaptureLost = [this](ui::Control&) { drag_.cancel(); };
    }
    const struct {
        ui::Button& button;
        const char* caption;
        int y;
    } buttons[] = {{MoveBtn, "Move >>", 70},    {CopyBtn, "Copy >>", 102},           {RenameBtn, "Rename", 150},
                   {DeleteBtn, "Delete", 182}, {PropertiesBtn, "Properties", 214}, {DoneBtn, "Close", 300}};
    // All buttons sit in one column at x 260, between the two lists.
    for (const auto& b : buttons) {
        ui::Put(b.button, *this, 260, b.y, 90, 25, b.caption);
    }
    MoveBtn.onClick = [this](ui::Button&) { MoveOrCopyBtnClick(true); };
    CopyBtn.onClick = [this](ui::Button&) { MoveOrCopyBtnClick(false); };
    RenameBtn.onClick = [this](ui::Button&) { RenameBtnClick(); };
    DeleteBtn.onClick = [this](ui::Button&) { DeleteBtnClick(true); };
    PropertiesBtn.onClick = [this](ui::Button&) { PropertiesBtnClick(); };
    // Close ends the modal loop with mrOk and is also the cancel control.
    DoneBtn.modalResult = ui::mrOk;
    setCancelControl(&DoneBtn);
    // Only the opposite pane's list accepts a drop. With dragPane_ at -1 no drag is in progress,
    // so nothing accepts.
    drag_.onDragOver = [this](HWND target, POINT) {
        return dragPane_ >= 0 && target == DiskLists[1 - dragPane_].hwnd();
    };
    drag_.onDrop = [this](HWND, POINT) { DiskListDragDrop(1 - dragPane_); };
    // Clears the source pane whether or not the drag ended in a drop.
    drag_.onEnd = [this](bool) { dragPane_ = -1; };
    StatusBar.setSimplePanel(true);
    StatusBar.setAlign(ui::Align::Bottom);
    StatusBar.create(this);
}

TCatManagerForm::~TCatManagerForm() { destroyWindow(); }

// current may be any node of a catalog tree; walking up its parents finds the catalog it belongs
// to.
void TCatManagerForm::Run(const std::vector<Node*>& catalogs, Node* current) {
    Catalogs = catalogs;
    Node* top = current;
    while (top && top->parent()) top = top->parent();
    int left = 0;
    // Both combos get the same list. left is the index of current's catalog, or 0 when it is not
    // among them.
    for (int pane = 0; pane < 2; ++pane) {
        CatalogCombos[pane].clear();
        for (std::size_t i = 0; i < Catalogs.size(); ++i) {
            CatalogCombos[pane].addItem(Catalogs[i]->text());
            if (Catalogs[i] == top) left = static_cast<int>(i);
        }
    }
    // With no catalogs the dialog is never shown.
    if (Catalogs.empty())
        return;
    CatalogCombos[0].setItemIndex(left);
    // Example: catalogs A, B, C with current under B gives left B and right A; current under A
    // gives right B. With one catalog both panes show it, so Move and Copy stay disabled.
    CatalogCombos[1].setItemIndex(Catalogs.size() > 1 && left == 0 ? 1 : 0);
    fillDisks(0);
    fillDisks(1);
    ActivePane = 0;
    PaneEnter(0);
    showModal();
}

// Yields null when the combo has no selection (-1) or the index is past the catalog list.
Node* TCatManagerForm::catalogOf(int pane) const {
    const int index = CatalogCombos[pane].itemIndex();
    return index >= 0 && static_cast<std::size_t>(index) < Catalogs.size() ? Catalogs[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

// Each list item stores its disk's Node pointer as the item object, and the other methods cast it
// back. Selecting the first entry leaves a current item, which enables the per-disk buttons.
void TCatManagerForm::fillDisks(int pane) {
    ui::ListBox& list = DiskLists[pane];
    list.clear();
    if (Node* catalog = catalogOf(pane))
        for (const auto& disk : catalog->children())
            list.addItem(disk->text(), reinterpret_cast<ui::TextListControl::ItemObject>(disk.get()));
    if (list.count() > 0) list.setItemIndex(0);
}

// The disks come back in list order.
std::vector<Node*> TCatManagerForm::selectedDisks(int pane) const {
    std::vector<Node*> disks;
    const ui::ListBox& list = DiskLists[pane];
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i)) disks.push_back(reinterpret_cast<Node*>(list.object(i)));
    return disks;
}

void TCatManagerForm::CatalogComboChange(int pane) {
    fillDisks(pane);
    UpdateCatManagerButtons();
    UpdateCatManagerStatus();
}

void TCatManagerForm::PaneEnter(int pane) {
    ActivePane = pane;
    MoveBtn.setText(pane == 0 ? "Move >>" : "<< Move");
    CopyBtn.setText(pane == 0 ? "Copy >>" : "<< Copy");
    UpdateCatManagerButtons();
    UpdateCatManagerStatus();
}

// The right pane is usable only with two or more catalogs. Per-disk buttons need a current item in
// the active list. Move and Copy also need the two panes to show different catalogs.
void TCatManagerForm::UpdateCatManagerButtons() {
    const bool several = Catalogs.size() > 1;
    CatalogCombos[1].setEnabled(several);
    DiskLists[1].setEnabled(several);
    const ui::ListBox& list = DiskLists[ActivePane];
    const bool entry = list.count() > 0 && list.itemIndex() >= 0;
    RenameBtn.setEnabled(entry);
    DeleteBtn.setEnabled(entry);
    PropertiesBtn.setEnabled(entry);
    const bool between = entry && several && catalogOf(0) != catalogOf(1);
    MoveBtn.setEnabled(between);
    CopyBtn.setEnabled(between);
}

// Adds up the total space of every disk in the active list, and separately of the selected ones. A
// record that is not a disk counts as zero.
void TCatManagerForm::UpdateCatManagerStatus() {
    const ui::ListBox& list = DiskLists[ActivePane];
    FixedSize total, chosen;
    int selected = 0;
    for (int i = 0; i < list.count(); ++i) {
        const auto* disk = RecordAs<TDiskRec>(reinterpret_cast<Node*>(list.object(i))->record());
        const FixedSize bytes = disk ? GetDiskSpace(*disk, DiskSpaceKind::Total) : FixedSize{};
        total += bytes;
        if (list.selected(i)) {
            ++selected;
            chosen += bytes;
        }
    }
    const std::string_view sep = services_.decimalSeparator;
    StatusBar.setSimpleText(std::string(ActivePane == 0 ? "Left pane: " : "Right pane: ") + std::to_string(list.count()) +
                            " disks, total capacity " + FormatSize(total, sep) + " (" + std::to_string(selected) +
                            " selected, " + FormatSize(chosen, sep) + ")");
}

// A press on a selected entry arms a drag of the entries selected then (the
// list box keeps only the pressed one selected as the press goes on).
void TCatManagerForm::armDrag(int pane, int x, int y) {
    const ui::ListBox& list = DiskLists[pane];
    // LB_ITEMFROMPOINT gives the item index in the low word and a nonzero high word when the point
    // lies outside the client area. No drag is armed for such a press, for an index past the
    // items, for an unselected entry, or while the right list is disabled (one catalog).
    const LRESULT hit = SendMessageA(list.hwnd(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    const int index = static_cast<int>(LOWORD(hit));
    if (HIWORD(hit) != 0 || index >= list.count() || !list.selected(index) || !DiskLists[1].enabled())
        return;
    dragPane_ = pane;
    // dragged_ holds these disks until the drop consumes them in DiskListDragDrop.
    dragged_ = selectedDisks(pane);
    drag_.acceptCursor = ui::ItemDragCursor(dragged_.size());
    drag_.arm(list.hwnd(), {x, y});
}

// A drop with dragPane_ at -1 arrives as target 2 (1 - (-1)) and is ignored.
void TCatManagerForm::DiskListDragDrop(int targetPane) {
    if (targetPane < 0 || targetPane > 1) return;
    // Setting the source pane active makes moveOrCopy's same-catalog check compare against the
    // source catalog. A drag always moves.
    ActivePane = 1 - targetPane;
    moveOrCopy(dragged_, catalogOf(targetPane), true);
    dragged_.clear();
}

void TCatManagerForm::MoveOrCopyBtnClick(bool move) {
    moveOrCopy(selectedDisks(ActivePane), catalogOf(1 - ActivePane), move);
}

// Does nothing without a target, with no disks, or when the target is the active pane's own
// catalog.
void TCatManagerForm::moveOrCopy(const std::vector<Node*>& disks, Node* target, bool move) {
    if (!target || disks.empty() || target == catalogOf(ActivePane))
        return;
    StatusBar.setSimpleText(move ? "Moving disks between catalogs, please wait"
                                 : "Copying disks between catalogs, please wait");
    if (services_.progress)
        services_.progress(move ? "Moving disks to other catalog..." : "Copying disks to other catalog...");
    DiskTransferServices transfer;
    transfer.prompt = services_.prompt;
    transfer.removeDisk = services_.deleteDisk;
    transfer.beforeDisk = [this, move](const Node& disk) {
        StatusBar.setSimpleText(std::string(move ? "Moving" : "Copying") + " data for disk \"" + disk.text() + "\"...");
    };
    transfer.catalogsChanged = services_.catalogsChanged;
    // On failure the progress line is cleared and both lists are refilled, so their stored node
    // pointers match the forest after a partial move. The exception is then rethrown, and buttons
    // and status are left as they were.
    try {
        MoveOrCopyDisks(disks, *target, move, transfer);
    } catch (...) {
        if (services_.progress) services_.progress("");
        fillDisks(0);
        fillDisks(1);
        throw;
    }
    // Both lists are refilled because both catalogs may have gained or lost disks.
    fillDisks(0);
    fillDisks(1);
    if (services_.progress) services_.progress("");
    UpdateCatManagerButtons();
    UpdateCatManagerStatus();
}

// Renames the current item only, not the whole multi-selection. Without an askText service nothing
// happens.
void TCatManagerForm::RenameBtnClick() {
    ui::ListBox& list = DiskLists[ActivePane];
    const int index = list.itemIndex();
    if (index < 0 || !services_.askText) return;
    Node* disk = reinterpret_cast<Node*>(list.object(index));
    const std::optional<std::string> name =
        services_.askText("Rename Disk", "Rename disk \"" + disk->text() + "\" to:", disk->text());
    // A cancelled prompt, an empty name or an unchanged name leaves the disk as it is.
    if (!name || name->empty() || *name == disk->text()) return;
    StatusBar.setSimpleText("Renaming disk \"" + disk->text() + "\"...");
    // The typed name goes through UniqueDiskName against the disk's own catalog, with the disk
    // itself passed along.
    disk->forest().setText(*disk, UniqueDiskName(*disk->parent(), *name, disk));
    SetDiskModified(*disk, true);
    fillDisks(0);
    fillDisks(1);
    UpdateCatManagerButtons();
    UpdateCatManagerStatus();
}

void TCatManagerForm::DeleteBtnClick(bool confirm) {
    const std::vector<Node*> disks = selectedDisks(ActivePane);
    if (disks.empty()) return;
    // Without a prompt service the disks are deleted unasked; any answer other than Ok cancels.
    if (confirm && services_.prompt &&
        services_.prompt->ask({"Please confirm deleting selected disk(s) from catalog.", "Delete",
                               ui::PromptButtons::OkCancel, ui::PromptIcon::Warning}) != ui::PromptAnswer::Ok)
        return;
    StatusBar.setSimpleText("Deleting selected disks, please wait...");
    for (Node* disk : disks) {
        // The catalog is marked modified while the disk node still exists.
        SetCatalogModified(*disk, true);
        if (services_.deleteDisk) services_.deleteDisk(*disk);
        else disk->forest().remove(*disk);
    }
    fillDisks(0);
    fillDisks(1);
    // Called once after every disk is gone, not per disk.
    if (services_.catalogsChanged) services_.catalogsChanged();
    UpdateCatManagerButtons();
    UpdateCatManagerStatus();
}

// Shows the current item of the active list, and only when a showProperties service is set.
void TCatManagerForm::PropertiesBtnClick() {
    const ui::ListBox& list = DiskLists[ActivePane];
    const int index = list.itemIndex();
    if (index >= 0 && services_.showProperties) services_.showProperties(reinterpret_cast<Node*>(list.object(index)));
}

}  // namespace kv

/*
 * Drives the main window's catalog tree and item list. The tree's selection decides which node the
 * list shows: fillItemList loads that node's rows into items_, sorts them and gives the list port
 * a row count, and the port then asks cellText for each cell by row. shownNode_ is the node whose
 * rows are held, and clearing it makes the next fill rebuild even for the same node. Selection
 * changes during a display lock or keyboard movement wait on the refill timer, which the timer
 * itself, treeExit or endBulkLock carry out. Sorting goes through resortList, which keeps
 * selection and focus by record; while a search runs, tree sorts wait in deferredTreeSorts_ until
 * runDeferredTreeSorts.
 */
#include "shell/browse/CatalogBrowser.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/file/CatalogLoad.h"
#include "controls/ListSearch.h"
#include "controls/ListSort.h"
#include "shell/browse/DiskRename.h"
#include "shell/browse/ItemRows.h"

namespace kv {

namespace {

// True when n is top itself or has top among its ancestors, found by walking parents; a null n
// gives false.
bool isWithin(const Node* n, const Node& top) {
    for (; n; n = n->parent())
        if (n == &top)
            return true;
    return false;
}

// A null node or one without a catalog record gives false.
bool isCatalog(const Node* n) { return n && RecordAs<TCatalogRec>(n->record()); }

// The command groups of the main window: catalog 1, item 2, sort 4.
constexpr std::uint8_t kSortGroup = 4;
// 7 is 1|2|4, so the catalog, item and sort groups are all refreshed.
constexpr std::uint8_t kSelectionGroups = 7;

// Locks painting and shows the busy status for a refill or a sort, and gives
// both back however the work ends.
class BusyScope {
public:
    // Status first, then the lock; the destructor undoes them in the other order, so an exception
    // in the work still unlocks painting.
    BusyScope(BrowseStatus& status, std::string_view text) : status_(status) {
        status_.showStatus(text, true);
        status_.lockPainting(true);
    }
    ~BusyScope() {
        status_.lockPainting(false);
        status_.showStatus({}, false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BrowseStatus& status_;
};

// Tells the window a sort runs, and that it ended however it ends.
class SortingScope {
public:
    // Holds only a reference, so the std::function it was given must outlive the scope; an empty
    // hook is skipped on both ends.
    explicit SortingScope(const std::function<void(bool)>& hook) : hook_(hook) {
        if (hook_)
            hook_(true);
    }
    ~SortingScope() {
        if (hook_)
            hook_(false);
    }
    SortingScope(const SortingScope&) = delete;
    SortingScope& operator=(const SortingScope&) = delete;

private:
    const std::function<void(bool)>& hook_;
};

}  // namespace

// The up row reuses this one record for every folder, and each fill overwrites its date and
// description.
CatalogBrowser::CatalogBrowser(Forest& forest, const BrowsePorts& ports)
    : forest_(forest), ports_(ports), upNode_(forest.makeDetached("..")) {
    // A folder outside the tree that no list index names: its Attr cell reads "d".
    auto up = std::make_unique<TFolderRec>();
    up->stored.attributes = 0x10;
    (void)upNode_.setRecord(std::move(up));
}

CatalogBrowser::~CatalogBrowser() = default;

// A negative row means the list's focused row; a row outside items_, or no focus, gives nullptr.
const ItemHead* CatalogBrowser::recordAt(std::ptrdiff_t row) const {
    if (row < 0)
        row = ports_.list.focusedRow();
    return row >= 0 && static_cast<std::size_t>(row) < items_.size() ? items_[static_cast<std::size_t>(row)] : nullptr;
}

CellContext CatalogBrowser::cellContext() const {
    return CellContext{formats_, settings_.formattedSizes, false, upRecord()};
}

std::string CatalogBrowser::cellText(std::size_t row, int column) const {
    // 0..13 are the main list's column kinds; anything else is an empty cell.
    if (column < 0 || column > 13)
        return {};
    return CellText(recordAt(static_cast<std::ptrdiff_t>(row)), static_cast<std::uint8_t>(column), cellContext());
}

void CatalogBrowser::fillItemList(Node* node) {
    if (!node)
        node = ports_.tree.selected();
    // The same node is not rebuilt, so callers that need a rebuild clear shownNode_ first, as
    // refresh and setShowUpRow do.
    if (node == shownNode_)
        return;
    shownNode_ = node;
    // Lives to the end of the function, so painting stays locked through the load, the sort and
    // the column layout.
    BusyScope busy(ports_.status, "Loading files...");
    items_.clear();
    pin_.reset();
    ports_.list.setRowCount(0);
    // Kept so that a change of record kind gets a new column layout rather than only resized
    // columns.
    const int oldTag = listTag_;
    if (node) {
        const bool diskList = isCatalog(node);
        ports_.list.setColumnSet(diskList);
        listTag_ = node->record() ? node->record()->kind() : 0;
        LoadFileList(node);
        auto* owner = RecordAs<FileOwnerRecord>(node->record());
        if (owner)
            pin_ = FileListPin(owner->files);
        // An up row needs the setting on, a folder record and a parent to go back to.
        const bool upRow = settings_.showUpRow && RecordAs<TFolderRec>(node->record()) && node->parent();
        if (upRow) {
            auto* up = RecordAs<TFolderRec>(upNode_.record());
            // The shared up record takes the shown folder's modified time, and its description
            // comes from BackToText.
            up->stored.modified = RecordAs<TFolderRec>(node->record())->stored.modified;
            up->description = BackToText(*node);
        }
        items_ = ItemRowsOf(*node, upRow ? upRecord() : nullptr);
        // Nothing sets this flag, and no progress or interrupt is passed, so this first sort runs
        // to the end.
        std::atomic<bool> cancel{false};
        sortItems(cancel, nullptr, nullptr);
        // Sorts the children of the tree's current selection, which need not be the node just
        // filled.
        sortTreeChildren(ports_.tree.selected());
    }
    ports_.list.setRowCount(items_.size());
    if (listTag_ != oldTag)
        ports_.list.applyLayout(listTag_ == ItemFlags::Catalog);
    else
        ports_.list.autoSizeColumns();
    // The wanted record is taken once: it is focused if found among the new rows, and cleared
    // either way.
    if (rowToSelect_) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == rowToSelect_) {
                ports_.list.focusRow(i, false);
                break;
            }
        rowToSelect_ = nullptr;
    }
}

void CatalogBrowser::refresh() {
    shownNode_ = nullptr;
    fillItemList(nullptr);
}

void CatalogBrowser::setShowUpRow(bool show) {
    if (settings_.showUpRow == show)
        return;
    settings_.showUpRow = show;
    if (!shownNode_)
        return;
    const ItemHead* focused = recordAt(-1);
    // The focused record is focused again after the rebuild, except the up row, which may not
    // exist once the setting is off.
    rowToSelect_ = focused == upRecord() ? nullptr : focused;
    Node* shown = shownNode_;
    shownNode_ = nullptr;
    fillItemList(shown);
}

bool CatalogBrowser::setFormattedSizes(bool formatted) {
    if (settings_.formattedSizes == formatted)
        return false;
    settings_.formattedSizes = formatted;
    ports_.list.repaint();
    return true;
}

void CatalogBrowser::clearList() {
    shownNode_ = nullptr;
    rowToSelect_ = nullptr;
    items_.clear();
    pin_.reset();
    ports_.list.setRowCount(0);
}

void CatalogBrowser::treeChanged(Node* node, bool bySelection) {
    // While the display is locked, a pending refill is only pushed back; with no timer running
    // nothing waits, and endBulkLock picks up the selection later.
    if (bySelection && displayLocked()) {
        if (ports_.timer.running())
            ports_.timer.start(kRefillDelayMs);
        return;
    }
    if (node && RecordAs<TFolderRec>(node->record()))
        LoadSubfolders(node);
    // A change not made by selection forces a rebuild, even when the node is already shown.
    if (!bySelection)
        shownNode_ = nullptr;
    fillItemList(node);
    commandsChanged(kSelectionGroups);
}

void CatalogBrowser::endBulkLock() {
    unlockDisplay();
    // When a lock is still held after this release, nothing is filled yet.
    if (displayLocked())
        return;
    if (Node* selected = ports_.tree.selected(); selected != shownNode_)
        treeChanged(selected, true);
}

void CatalogBrowser::treeKeyUp() {
    // Before start-up has finished, key-ups start no refill.
    if (displayLocked() || !startupFinished_)
        return;
    // Restarting the delay means that a run of key presses refills once, after the last one.
    ports_.timer.stop();
    ports_.timer.start(kRefillDelayMs);
}

void CatalogBrowser::refillTimerFired() {
    ports_.timer.stop();
    unlockDisplay();
    Node* selected = ports_.tree.selected();
    if (selected != shownNode_)
        treeChanged(selected, true);
}

void CatalogBrowser::treeExit() {
    if (!displayLocked())
        flushPendingRefill();
}

// Only a refill that is already waiting is carried out at once.
void CatalogBrowser::flushPendingRefill() {
    if (ports_.timer.running())
        refillTimerFired();
}

void CatalogBrowser::expanding(Node& node) {
    // Only folder and disk nodes load sub-folders; other kinds show nothing.
    if (!RecordAs<TFolderRec>(node.record()) && !RecordAs<TDiskRec>(node.record()))
        return;
    ports_.status.showStatus("Loading sub-folders...", true);
    LoadSubfolders(&node);
    ports_.status.showStatus({}, false);
}

void CatalogBrowser::nodeRemoving(Node& node) {
    // Queued tree sorts for nodes inside the subtree that is going are dropped.
    std::erase_if(deferredTreeSorts_, [&node](const Node* n) { return isWithin(n, node); });
    if (rowToSelect_ && isWithin(rowToSelect_->node, node))
        rowToSelect_ = nullptr;
    // When the shown node lies in the subtree, the whole list empties and no row filtering is
    // needed.
    if (shownNode_ && isWithin(shownNode_, node)) {
        shownNode_ = nullptr;
        items_.clear();
        pin_.reset();
        ports_.list.setRowCount(0);
        return;
    }
    // Rows of the shown node that stand for the node going (a disk row of the
    // catalog shown, a folder row of its parent).
    const std::size_t before = items_.size();
    // The up row's node is detached and never part of the subtree, so it is excluded by hand; null
    // rows stay.
    std::erase_if(items_, [&](const ItemHead* rec) { return rec && rec != upRecord() && isWithin(rec->node, node); });
    if (items_.size() != before)
        ports_.list.setRowCount(items_.size());
}

// Linear search of the direct children by record pointer; nullptr when no child holds rec.
Node* CatalogBrowser::childWithRecord(const Node& parent, const ItemHead* rec) const {
    for (const auto& child : parent.children())
        if (child->record() == rec)
            return child.get();
    return nullptr;
}

void CatalogBrowser::selectNodeFromList(Node* node, std::size_t focusRow) {
    fillItemList(node);
    if (focusRow < items_.size())
        ports_.list.focusRow(focusRow, false);
    ports_.tree.select(node);
}

bool CatalogBrowser::openRow(std::ptrdiff_t row) {
    const ItemHead* rec = recordAt(row);
    // File and catalog rows do not open, and the caller gets false for them.
    if (!rec || rec->kind() == ItemFlags::File || rec->kind() == ItemFlags::Catalog)
        return false;
    if (rec == upRecord()) {
        back();
    } else if (shownNode_) {
        Node* child = childWithRecord(*shownNode_, rec);
        // A row with no matching child still counts as handled, but nothing moves and focus stays
        // where it was.
        if (!child)
            return true;
        if (RecordAs<TFolderRec>(child->record()))
            LoadSubfolders(child);
        selectNodeFromList(child, 0);
    }
    // The node now shown opens in the tree, whichever way it was reached.
    if (Node* shown = ports_.tree.selected())
        ports_.tree.expand(*shown);
    ports_.list.takeFocus();
    return true;
}

void CatalogBrowser::back() {
    Node* selected = ports_.tree.selected();
    // Goes up from the tree's selection, not from shownNode_; a root has no parent, so nothing
    // happens.
    Node* target = selected ? selected->parent() : nullptr;
    if (!target)
        return;
    if (RecordAs<TFolderRec>(target->record()))
        LoadSubfolders(target);
    // The record just left gets focused in the parent's list, through rowToSelect_.
    rowToSelect_ = selected->record();
    fillItemList(target);
    ports_.tree.select(target);
}

void CatalogBrowser::goToItem(const ItemHead* rec) {
    Node* node = rec ? rec->node : nullptr;
    // Null records and detached nodes, such as the up row's, are ignored.
    if (!node || node->isDetached())
        return;
    ports_.tree.select(node);
    fillItemList(node);
    // Other kinds are selected as tree nodes; a file's node is its owner's, so its row is then
    // looked for in that list and focused.
    if (rec->kind() != ItemFlags::File) {
        ports_.tree.takeFocus();
        return;
    }
    ports_.list.deselectAll();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == rec) {
            ports_.list.focusRow(i, false);
            break;
        }
    ports_.list.takeFocus();
}

std::ptrdiff_t CatalogBrowser::findNext(std::string_view text, std::size_t start) const {
    // Matches against item names in the current row order, starting from start.
    return FindNextInList(items_.size(), [this](std::size_t i) { return ItemName(items_[i]); }, text, start);
}

void CatalogBrowser::refreshRecordViews(const ItemHead* rec) {
    if (!rec) {
        ports_.tree.repaint();
        return;
    }
    // A file shows in its owner's list, any other record in its parent's.
    const Node* node = rec->node;
    // Example: a file on node F is listed when F is shown, while a folder on node G is listed when
    // G's parent is shown.
    const Node* listedUnder = !node ? nullptr : rec->kind() == ItemFlags::File ? node : node->parent();
    if (shownNode_ && listedUnder == shownNode_)
        ports_.list.repaint();
}

std::string CatalogBrowser::totalsText(bool selection) const {
    std::size_t count = 0;
    std::uint64_t bytes = 0;
    auto add = [&](const ItemHead* rec) {
        // The up row counts neither in the number of items nor in the bytes.
        if (!rec || rec == upRecord())
            return;
        ++count;
        bytes += ItemBytes(rec);
    };
    if (selection)
        for (std::size_t row : ports_.list.selectedRows())
            add(recordAt(static_cast<std::ptrdiff_t>(row)));
    else
        for (const ItemHead* rec : items_)
            add(rec);
    // "." is used as the separator when no formats are set.
    const std::string separator = formats_ ? formats_->decimalSeparator : ".";
    return ListTotalsText(selection, count, bytes, separator);
}

// Renaming is blocked while a search runs.
bool CatalogBrowser::canEditTree(const Node& node) const { return !searching() && CanRenameNode(node); }

bool CatalogBrowser::canEditRow() const {
    const ItemHead* rec = recordAt(-1);
    // Only disk rows can be renamed in the list, and only while no search runs.
    return !searching() && rec && rec->kind() == ItemFlags::Disk;
}

bool CatalogBrowser::treeEdited(Node& node, std::string_view text) {
    if (searching() || !RenameNode(forest_, node, text))
        return false;
    // The renamed node takes its new place among its siblings in the tree.
    sortTreeChildren(node.parent());
    // The renamed node's row moves in the list that shows it.
    if (shownNode_ && shownNode_ == node.parent())
        resortList(true);
    ports_.list.repaint();
    if (onRenamed)
        onRenamed();
    return true;
}

bool CatalogBrowser::rowEdited(std::string_view text) {
    if (!canEditRow() || !shownNode_)
        return false;
    // The focused row's node is found among the shown node's children by its record.
    Node* node = childWithRecord(*shownNode_, recordAt(-1));
    if (!node || !RenameNode(forest_, *node, text))
        return false;
    // The disk takes its place among its siblings in the tree and in the list.
    sortTreeChildren(shownNode_);
    resortList(true);
    ports_.tree.repaint();
    ports_.list.repaint();
    if (onRenamed)
        onRenamed();
    return true;
}

bool CatalogBrowser::diskListMode() const {
    Node* selected = ports_.tree.selected();
    // No tree selection counts as the disk list.
    return !selected || isCatalog(selected);
}

std::uint8_t CatalogBrowser::sortColumn() const {
    // A value below 128 overrides the column; 128 and above defer to the disk or file column of
    // the shown kind.
    if (sortOverride_ < 128)
        return sortOverride_;
    Node* selected = ports_.tree.selected();
    if (!selected)
        return 0;
    return isCatalog(selected) ? diskSortColumn_ : fileSortColumn_;
}

void CatalogBrowser::setSortColumn(std::uint8_t column) {
    Node* selected = ports_.tree.selected();
    // With no tree selection, the column is not stored.
    if (!selected)
        return;
    (isCatalog(selected) ? diskSortColumn_ : fileSortColumn_) = column;
}

// Only stores the values; nothing is re-sorted here.
void CatalogBrowser::setSortSettings(const SortSettings& s) {
    diskSortColumn_ = s.diskColumn;
    fileSortColumn_ = s.fileColumn;
    sortReverse_ = s.reverse;
}

void CatalogBrowser::setSortReverse(bool reverse) {
    if (reverse == sortReverse_)
        return;
    // A direction change alone flips the order and does not compare rows again.
    sortReverse_ = reverse;
    resortList(false);
}

void CatalogBrowser::columnClick(int column) {
    // An empty list, or a column outside 0..13, is ignored.
    if (column < 0 || column > 13 || items_.empty())
        return;
    // Clicking the current column flips the direction, and any other column sorts by that column.
    if (static_cast<std::uint8_t>(column) == sortColumn())
        setSortReverse(!sortReverse_);
    else
        sortBy(static_cast<std::uint8_t>(column));
    commandsChanged(kSortGroup);
}

bool CatalogBrowser::sortBy(std::uint8_t column) {
    // The current column gives false and leaves the list as it is.
    if (column == sortColumn())
        return false;
    setSortColumn(column);
    resortList(true);
    return true;
}

void CatalogBrowser::setArchivesAsFiles(bool asFiles) {
    if (asFiles == settings_.archivesAsFiles)
        return;
    settings_.archivesAsFiles = asFiles;
    resortList(true);
}

SortParams CatalogBrowser::sortParams(std::uint8_t column) const {
    SortParams p;
    p.list = ItemListKind::Main;
    p.column = column;
    p.reverse = sortReverse_;
    p.archivesAsFiles = settings_.archivesAsFiles;
    p.upRecord = upRecord();
    p.collator = collator_;
    return p;
}

bool CatalogBrowser::sortItems(std::atomic<bool>& cancel, SortProgress* progress, SortInterrupt* interrupt) {
    // The key collator is built for this sort alone, over collator_ or, when there is none,
    // caseMap_.
    SortKeyCollator keys(collator_ ? *collator_ : caseMap_);
    SortParams params = sortParams(sortColumn());
    params.collator = &keys;
    // Returns what SortListWithCancel reports for the cancel flag, progress and interrupt passed
    // in.
    return SortListWithCancel(items_, ItemComparer(params), cancel, progress, interrupt);
}

bool CatalogBrowser::resortList(bool full) {
    // Without a pass from the gate, or with an empty forest, nothing is sorted and false is
    // returned.
    SortGate::Pass pass(sortGate_);
    if (!pass || forest_.roots().empty())
        return false;
    BusyScope busy(ports_.status, "Sorting " + std::to_string(items_.size()) + " files, please wait...");
    SortingScope sorting(onSorting);

    // Selection and focus are taken as records before the order changes, so that they can be found
    // again by record afterwards.
    std::vector<const ItemHead*> selected;
    for (std::size_t row : ports_.list.selectedRows())
        if (const ItemHead* rec = recordAt(static_cast<std::ptrdiff_t>(row)))
            selected.push_back(rec);
    const ItemHead* focused = recordAt(-1);

    bool done = true;
    if (full)
        done = sortItems(sortCancel_, progress_, interrupt_);
    else
        ReverseResultList(items_, upRecord());

    if (!selected.empty() || focused) {
        std::unordered_map<const ItemHead*, std::size_t> rowOf;
        rowOf.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i)
            rowOf.emplace(items_[i], i);
        ports_.list.deselectAll();
        for (const ItemHead* rec : selected)
            if (auto it = rowOf.find(rec); it != rowOf.end())
                ports_.list.setRowSelected(it->second, true);
        // Focus comes back only when the focused record is still listed, and the call is told
        // whether it was outside the selection.
        if (auto it = rowOf.find(focused); focused && it != rowOf.end()) {
            const bool alsoSelected = std::find(selected.begin(), selected.end(), focused) != selected.end();
            ports_.list.focusRow(it->second, !alsoSelected);
        }
    }
    ports_.list.repaint();
    // The tree's children follow the new column or direction as well.
    sortTreeChildren(ports_.tree.selected());
    return done;
}

void CatalogBrowser::sortTreeChildren(Node* node) {
    // Fewer than two children need no sort.
    if (!node || node->children().size() < 2)
        return;
    // The search's worker walks the child lists: they keep their order until it ends.
    if (searching()) {
        // Each node is queued at most once.
        if (std::find(deferredTreeSorts_.begin(), deferredTreeSorts_.end(), node) == deferredTreeSorts_.end())
            deferredTreeSorts_.push_back(node);
        return;
    }
    // A catalog's children are sorted by the disk column, any other node's by the file column.
    SortParams params = sortParams(isCatalog(node) ? diskSortColumn_ : fileSortColumn_);
    ItemList records;
    for (const auto& child : node->children())
        records.push_back(child->record());
    // A stable sort, so children that compare equal keep their tree order.
    StableSortItems(records, 0, records.size(), ItemComparer(params));
    // The forest's sort gets ranks, a consistent order whatever the comparer did.
    std::unordered_map<const ItemHead*, std::size_t> rank;
    bool moved = false;
    // moved turns true at the first child whose record is out of place, and an unchanged order
    // skips the forest sort.
    for (std::size_t i = 0; i < records.size(); ++i) {
        rank.emplace(records[i], i);
        moved = moved || node->child(i)->record() != records[i];
    }
    if (moved)
        forest_.sortChildren(node, [&rank](const Node& a, const Node& b) {
            return rank.at(a.record()) < rank.at(b.record());
        });
}

void CatalogBrowser::runDeferredTreeSorts() {
    if (deferredTreeSorts_.empty() || searching())
        return;
    std::vector<Node*> nodes;
    // The queue is emptied before the sorts run.
    nodes.swap(deferredTreeSorts_);
    for (Node* node : nodes)
        sortTreeChildren(node);
}

}  // namespace kv

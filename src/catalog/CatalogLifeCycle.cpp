/*
 * Closes catalogs and runs open requests one at a time. While a close runs, scoped guards lock
 * display updates, show a busy text and disable the search and user-list windows. Each guard is
 * undone on every exit path, in reverse order of construction. CloseCatalog asks and saves through
 * AskAndSave, deletes the node and rebuilds the search scope unless the program is closing.
 * CloseAllCatalogs repeats this from the last root.
 */
#include "catalog/CatalogLifeCycle.h"

#include <array>

#include "base/ScopedFlag.h"

namespace kv {

namespace {

class UpdateLock {
public:
    // Not copyable, so each lockUpdates is matched by exactly one unlockUpdates.
    explicit UpdateLock(CatalogWindow& window) : window_(window) { window_.lockUpdates(); }
    ~UpdateLock() { window_.unlockUpdates(); }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    CatalogWindow& window_;
};

// A busy status text, shown only over an idle status bar and taken back then.
class BusyStatus {
public:
    // shown_ is decided once, so a guard that found the bar busy never clears another guard's
    // text; nested closes show only the outermost text.
    BusyStatus(CatalogWindow& window, const std::string& text) : window_(window), shown_(window.statusIdle()) {
        if (shown_)
            window_.showStatus(text);
    }
    ~BusyStatus() {
        if (shown_)
            window_.showStatus("");
    }
    BusyStatus(const BusyStatus&) = delete;
    BusyStatus& operator=(const BusyStatus&) = delete;

private:
    CatalogWindow& window_;
    bool shown_;
};

// Disables the tool windows that are enabled, and enables only those again:
// one a wait window disabled stays disabled.
class ToolWindowsDisabled {
public:
    explicit ToolWindowsDisabled(ToolWindows& tools) : tools_(tools) {
        for (std::size_t i = 0; i < kWindows.size(); ++i) {
            // Remembers only the windows it disabled itself; the destructor checks existence again
            // because a window may be gone by then.
            disabled_[i] = tools_.exists(kWindows[i]) && tools_.isEnabled(kWindows[i]);
            if (disabled_[i])
                tools_.setEnabled(kWindows[i], false);
        }
    }
    ~ToolWindowsDisabled() {
        for (std::size_t i = 0; i < kWindows.size(); ++i)
            if (disabled_[i] && tools_.exists(kWindows[i]))
                tools_.setEnabled(kWindows[i], true);
    }
    ToolWindowsDisabled(const ToolWindowsDisabled&) = delete;
    ToolWindowsDisabled& operator=(const ToolWindowsDisabled&) = delete;

private:
    static constexpr std::array<ToolWindow, 2> kWindows = {ToolWindow::Search, ToolWindow::UserList};
    ToolWindows& tools_;
    std::array<bool, 2> disabled_{};
};

bool IsAtOrBelow(const Node* node, const Node& top) {
    for (; node; node = node->parent())
        if (node == &top)
            return true;
    return false;
}

bool ProgramClosing(const LifeCycleServices& s) { return s.forest.context().programClosing; }

// The save question for one modified catalog: Yes, No, or 2 when cancelled or not saved.
int AskAndSave(LifeCycleServices& s, Node& catalogNode) {
    const ui::PromptAnswer answer = s.prompt.ask({"Save changes to catalog \"" + catalogNode.text() + "\" ?",
                                                  "Confirm", ui::PromptButtons::YesNoCancel,
                                                  ui::PromptIcon::Question});
    // A Yes whose save does not complete becomes Cancel, so the close stops; No returns without
    // saving.
    if (answer == ui::PromptAnswer::Yes && s.save(catalogNode) != SaveResult::Saved)
        return kAnswerCancel;
    return static_cast<int>(answer);
}

bool IsModified(const Node& node) {
    auto* catalog = RecordAs<TCatalogRec>(node.record());
    return catalog && catalog->modified;
}

}  // namespace

void CatalogOpenQueue::RequestOpenCatalogs(Files files) {
    // Queued before the running check, so a nested call only adds to the deque and the outer loop
    // handles it.
    pending_.push_back(std::move(files));
    if (running_)
        return;
    ScopedFlag running(running_);
    while (!pending_.empty()) {
        Files next = std::move(pending_.front());
        pending_.pop_front();
        open_(std::move(next));
    }
}

int DeleteCatalogNode(LifeCycleServices& s, Node& node) {
    // The selection moves before the removal so the tree never keeps a removed node selected; with
    // no next sibling it falls back to the parent.
    if (IsAtOrBelow(s.tree.selected(), node)) {
        s.window.clearItemList();
        Node* next = node.nextSibling();
        s.tree.select(next ? next : node.parent());
    }
    s.forest.remove(node);
    return 0;
}

int CloseCatalog(LifeCycleServices& s, Node& catalogNode, bool ask) {
    int answer = kAnswerYes;
    {
        UpdateLock lock(s.window);
        BusyStatus status(s.window, "Wait, closing catalog...");
        ToolWindowsDisabled disabled(s.tools);
        if (ask && IsModified(catalogNode)) {
            answer = AskAndSave(s, catalogNode);
            // Returning here leaves the catalog open; the guards still unlock updates, restore the
            // status bar and re-enable the tool windows.
            if (answer == kAnswerCancel)
                return answer;
        }
        s.tree.collapse(catalogNode);
        s.window.processMessages();
        DeleteCatalogNode(s, catalogNode);
        if (s.forest.roots().empty()) {
            s.tools.hide(ToolWindow::UserList);
            s.tools.hide(ToolWindow::Search);
        }
    }
    // Runs after the guards are gone, so the tool windows are enabled again when their scope is
    // rebuilt.
    if (!ProgramClosing(s))
        s.tools.rebuildSearchScope();
    return answer;
}

int CloseAllCatalogs(LifeCycleServices& s, bool ask) {
    int answer = kAnswerYes;
    {
        BusyStatus status(s.window, "Wait, closing all catalogs...");
        UpdateLock lock(s.window);
        while (!s.forest.roots().empty() && answer != kAnswerCancel)
            answer = CloseCatalog(s, *s.forest.roots().back(), ask && !ProgramClosing(s));
        if (!ProgramClosing(s))
            s.tools.rebuildSearchScope();
        s.window.updateCommands();
    }
    return answer;
}

void EmptyToolWindowsAtExit(LifeCycleServices& s) {
    for (ToolWindow window : {ToolWindow::Search, ToolWindow::UserList}) {
        if (!s.tools.exists(window))
            continue;
        s.tools.hide(window);
        s.window.processMessages();
        s.tools.clearLists(window);
        s.tools.hide(window);
    }
}

int QuerySaveModifiedCatalogs(LifeCycleServices& s) {
    std::vector<Node*> catalogs;
    // The roots are collected before any prompt or save runs and asked in tree order; the answer
    // stays Yes when none is modified.
    for (const auto& root : s.forest.roots())
        catalogs.push_back(root.get());
    int answer = kAnswerYes;
    for (Node* node : catalogs) {
        if (!IsModified(*node))
            continue;
        answer = AskAndSave(s, *node);
        if (answer == kAnswerCancel)
            break;
    }
    return answer;
}

}  // namespace kv

// The program closing while a sort of the user list waits further up the stack
// (it pumps messages between its blocks): the catalogs go, and the sort must
// never touch their records again. AddressSanitizer watches the native run.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "BrowseFixture.h"
#include "catalog/CatalogLifeCycle.h"
#include "search/results/FoundColumns.h"
#include "search/results/ResultList.h"
#include "shell/browse/SearchListCells.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

struct NoTree : TreeViewPort {
    Node* selected() override { return nullptr; }
    void select(Node*) override {}
    void expand(Node&) override {}
    void collapse(Node&) override {}
};

struct QuietWindow : CatalogWindow {
    void lockUpdates() override {}
    void unlockUpdates() override {}
    bool statusIdle() const override { return true; }
    void showStatus(const std::string&) override {}
    void clearItemList() override {}
    void updateCommands() override {}
    void processMessages() override {}
};

// The user list's window: emptying it clears its list, as the window does
// (or, for a window that could not, leaves it).
struct UserListWindow : ToolWindows {
    explicit UserListWindow(TResultList& l) : list(l) {}
    bool exists(ToolWindow w) const override { return w == ToolWindow::UserList; }
    bool isEnabled(ToolWindow) const override { return true; }
    void setEnabled(ToolWindow, bool) override {}
    void hide(ToolWindow) override {}
    void clearLists(ToolWindow) override {
        if (empties)
            list.ClearSearchResults();
    }
    void rebuildSearchScope() override {}
    TResultList& list;
    bool empties = true;
};

// A user list and the program's close, as the window and the main window do them.
struct ListToClose {
    explicit ListToClose(bool windowEmpties) : tools(list) {
        lists.Attach(&list);
        f.forest.context().resultLists = &lists;
        for (ItemHead* rec : std::vector<ItemHead*>{f.rootFile, f.c, f.docs->record(), f.a, f.zip->record(), f.inner})
            list.Append(*rec);
        tools.empties = windowEmpties;
        list.sortColumn = kFoundName;
    }
    ~ListToClose() { f.forest.context().resultLists = nullptr; }

    void Close() {
        f.forest.context().programClosing = true;
        EmptyToolWindowsAtExit(services);
        CloseAllCatalogs(services, false);
    }
    bool Sort(const SortHooks& hooks) {
        SearchListCells::Sources sources;
        sources.list = ItemListKind::UserList;
        const SearchListCells cells(sources);
        std::atomic<bool> cancel{false};
        return SortSearchResults(list, FoundSortStep::Full, cells, cancel, hooks);
    }

    test::BrowseFixture f;
    TResultList list{ResultSlot::UserList};
    ResultListSet lists;
    ui::ScriptedPrompt prompt;
    NoTree tree;
    QuietWindow window;
    UserListWindow tools;
    LifeCycleServices services{f.forest, prompt, tree, window, tools, [](Node&) { return SaveResult::Saved; }};
};

TEST(CloseDuringSort, TheUserListIsEmptiedBeforeTheCatalogsGoAndTheSortLetsGo) {
    for (bool windowEmpties : {true, false}) {
        ListToClose l(windowEmpties);
        SortHooks hooks;
        hooks.blockSize = 1;
        bool closed = false;
        hooks.processMessages = [&] {
            if (closed)
                return;
            closed = true;
            l.Close();
        };
        EXPECT_FALSE(l.Sort(hooks)) << windowEmpties;
        EXPECT_TRUE(closed);
        EXPECT_TRUE(l.f.forest.roots().empty());
        EXPECT_EQ(l.list.Count(), 0u) << windowEmpties;
    }
}

// Esc's "Cancel sort" question runs a modal loop of its own: the close can come
// while it is open, whatever the answer then is. No pump runs besides it.
TEST(CloseDuringSort, TheSortLetsGoWhenTheCloseCameDuringItsQuestion) {
    for (bool cancelSort : {true, false})
        for (bool windowEmpties : {true, false}) {
            ListToClose l(windowEmpties);
            SortHooks hooks;
            hooks.blockSize = 1;
            int polls = 0;
            hooks.escPressed = [&] { return ++polls == 3; };
            int asked = 0;
            hooks.askCancel = [&] {
                ++asked;
                l.Close();
                return cancelSort;
            };
            EXPECT_FALSE(l.Sort(hooks)) << cancelSort << windowEmpties;
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(l.f.forest.roots().empty());
            EXPECT_EQ(l.list.Count(), 0u) << cancelSort << windowEmpties;
        }
}

}  // namespace
}  // namespace kv

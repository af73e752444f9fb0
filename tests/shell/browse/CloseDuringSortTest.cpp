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

TEST(CloseDuringSort, TheUserListIsEmptiedBeforeTheCatalogsGoAndTheSortLetsGo) {
    for (bool windowEmpties : {true, false}) {
        test::BrowseFixture f;
        TResultList list(ResultSlot::UserList);
        ResultListSet lists;
        lists.Attach(&list);
        f.forest.context().resultLists = &lists;
        for (ItemHead* rec : std::vector<ItemHead*>{f.rootFile, f.c, f.docs->record(), f.a, f.zip->record(), f.inner})
            list.Append(*rec);

        ui::ScriptedPrompt prompt;
        NoTree tree;
        QuietWindow window;
        UserListWindow tools(list);
        tools.empties = windowEmpties;
        LifeCycleServices services{f.forest, prompt, tree, window, tools, [](Node&) { return SaveResult::Saved; }};

        SearchListCells::Sources sources;
        sources.list = ItemListKind::UserList;
        const SearchListCells cells(sources);
        list.sortColumn = kFoundName;
        std::atomic<bool> cancel{false};
        SortHooks hooks;
        hooks.blockSize = 1;
        bool closed = false;
        hooks.processMessages = [&] {
            if (closed)
                return;
            closed = true;
            f.forest.context().programClosing = true;
            EmptyToolWindowsAtExit(services);
            CloseAllCatalogs(services, false);
        };
        EXPECT_FALSE(SortSearchResults(list, FoundSortStep::Full, cells, cancel, hooks)) << windowEmpties;
        EXPECT_TRUE(closed);
        EXPECT_TRUE(f.forest.roots().empty());
        EXPECT_EQ(list.Count(), 0u) << windowEmpties;
        f.forest.context().resultLists = nullptr;
    }
}

}  // namespace
}  // namespace kv

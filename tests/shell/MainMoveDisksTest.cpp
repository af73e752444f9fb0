// Disks dropped on another catalog in the tree: the list showing that catalog
// shows them at once.
#include <windows.h>
#include <commctrl.h>

#include "tests/shell/ShellFixture.h"

namespace kv::test {
namespace {

int ListRows(MainForm& main) { return static_cast<int>(SendMessageA(main.list.hwnd(), LVM_GETITEMCOUNT, 0, 0)); }

TEST_F(ShellTest, DisksDroppedOnTheShownCatalogAreRowsOfItsList) {
    commandLine = {catalogFile("one.ctf"), catalogFile("two.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    ASSERT_EQ(main.forest().roots().size(), 2u);
    Node& one = *main.forest().roots()[0];
    Node& two = *main.forest().roots()[1];
    main.browse().tree().select(&two);
    main.RunIdleOnce();
    const int before = ListRows(main);
    const std::size_t disks = two.children().size();
    ASSERT_EQ(before, static_cast<int>(disks));

    main.browse().onMoveDisks({one.children()[0].get()}, two);
    main.RunIdleOnce();
    ASSERT_EQ(two.children().size(), disks + 1);
    EXPECT_EQ(ListRows(main), before + 1);
}

}  // namespace
}  // namespace kv::test

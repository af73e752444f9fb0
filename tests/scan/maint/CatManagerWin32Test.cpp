// The Catalog Manager's drag between its lists and its moves that fail part-way.
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/ItemDrag.h"
#include "scan/catmanager/CatManagerFormWin32.h"
#include "tests/catalog/ModelFixture.h"
#include "tests/support/TestInput.h"

namespace kv {
namespace {

// Catalog "Cat" with disks D and E, and an empty catalog "Other".
struct TwoCatalogs : test::ModelFixture {
    Node* other = nullptr;
    TwoCatalogs() {
        Node& e = forest.addChild(*catalog, "E");
        test::Attach(e, std::make_unique<TDiskRec>());
        other = &forest.addRoot("Other");
        test::Attach(*other, std::make_unique<TCatalogRec>());
    }
};

// A press on the selected entries arms a drag of them: one disk shows the
// single-item cursor, several the multi-item one.
TEST(CatalogManagerWindow, TheDragCursorTellsOneDiskFromSeveral) {
    ASSERT_NE(ui::ItemDragCursor(2), nullptr);
    ASSERT_NE(ui::ItemDragCursor(1), ui::ItemDragCursor(2));
    TwoCatalogs f;
    TCatManagerForm form({});
    HCURSOR one = nullptr, several = nullptr;
    uitest::TimerAction act(50, [&] {
        ui::ListBox& left = form.DiskLists[0];
        RECT item{};
        SendMessageA(left.hwnd(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        left.setSelected(1, false);
        left.setSelected(0, true);
        left.onMouseDown(left, ui::MouseButton::Left, 0, item.left + 5, item.top + 2);
        one = form.drag().acceptCursor;
        form.drag().disarm();
        left.setSelected(1, true);
        left.onMouseDown(left, ui::MouseButton::Left, 0, item.left + 5, item.top + 2);
        several = form.drag().acceptCursor;
        form.drag().disarm();
        SendMessageA(form.DoneBtn.hwnd(), BM_CLICK, 0, 0);
    });
    form.Run({f.catalog, f.other}, f.a);
    EXPECT_EQ(one, ui::ItemDragCursor(1));
    EXPECT_EQ(several, ui::ItemDragCursor(2));
}

// The second disk's removal fails: the first one has moved all the same, so
// the search window's scope tree is rebuilt before the error goes on.
TEST(CatalogManagerWindow, AMoveThatFailsPartWayStillRebuildsTheScope) {
    TwoCatalogs f;
    int changed = 0;
    int removed = 0;
    CatManagerServices services;
    services.catalogsChanged = [&] { ++changed; };
    services.deleteDisk = [&](Node& disk) {
        if (++removed == 2) throw std::runtime_error("cannot remove");
        disk.forest().remove(disk);
    };
    TCatManagerForm form(services);
    bool failed = false;
    uitest::TimerAction act(50, [&] {
        form.DiskLists[0].setSelected(0, true);
        form.DiskLists[0].setSelected(1, true);
        try {
            form.MoveOrCopyBtnClick(true);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        EXPECT_EQ(form.DiskLists[1].items(), (std::vector<std::string>{"D", "E"}));
        SendMessageA(form.DoneBtn.hwnd(), BM_CLICK, 0, 0);
    });
    form.Run({f.catalog, f.other}, f.a);
    EXPECT_TRUE(failed);
    EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace kv

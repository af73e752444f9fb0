/*
 * Drives TExtListView through real window messages on a form, in both plain and virtual
 * (owner-data) mode. In virtual mode the control asks the list's owner for cell text, find results
 * and state through the OnVM events; the fixture's handler answers every cell with
 * "r<row>c<column>". Other tests check that column order, extended styles, rows and item count
 * survive each re-creation of the window. Further tests cover mouse and key input against large
 * selections, header clicks and sorting, registry-stored column settings, custom and owner
 * drawing, drag images and label editing. A ScriptedPrompt catches any message box, and TearDown
 * fails the test if one appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "controls/VirtualListView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestInput.h"

namespace {

using namespace kv::ui;

// One million rows: far more than a plain list could hold item by item, so only the owner can
// answer their cells.
const int kRows = 1000000;

// Notes the notifications the list hands on, by code, and while recording
// the list-view messages the window gets.
class WatchedList : public TExtListView {
public:
    // The code of every WM_NOTIFY the list handles as reflected, in arrival order. Tests clear it
    // before the input whose notifications they count.
    std::vector<UINT> notes;
    bool recording = false;
    std::vector<UINT> listMessages;
    int count(UINT code) const { return static_cast<int>(std::count(notes.begin(), notes.end(), code)); }

protected:
    LRESULT wndProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // Only list-view messages, LVM_FIRST up to LVM_FIRST+0x100, are kept, and only while
        // recording is true.
        if (recording && msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) listMessages.push_back(msg);
        return TExtListView::wndProc(msg, wp, lp);
    }
    LRESULT reflected(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override {
        if (msg == WM_NOTIFY) notes.push_back(reinterpret_cast<NMHDR*>(lp)->code);
        return TExtListView::reflected(msg, wp, lp, handled);
    }
};

class VirtualListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::instance().setPrompt(&prompt);
        form.setBounds(0, 0, 600, 400);
        form.createHandle();
        // The columns are added before the window is created, so the control is made with all
        // three.
        for (const char* c : {"Name", "Size", "Date"}) list.AddColumn(c, 100);
        list.setBounds(0, 0, 500, 300);
        list.create(&form);
        form.show();
        // Each call counts a request and keeps the mask. The handler writes text, image 0 and
        // state 0x4000, and other tests check that these values reach the caller's structure.
        list.OnVMGetItemInfo = [this](TExtListView& sender, int item, int sub, TLVVMMaskItems mask, int& image,
                                      LPARAM&, int& state, int&, std::string& text) {
            EXPECT_EQ(&sender, &list);
            ++cellRequests;
            lastMask = mask;
            text = "r" + std::to_string(item) + "c" + std::to_string(sub);
            image = 0;
            state = 0x4000;
        };
    }
    void TearDown() override {
        Application::instance().setPrompt(nullptr);
        // gtest evaluates the streamed message only on failure, so front() is read only when a
        // prompt was actually asked.
        EXPECT_TRUE(prompt.asked.empty()) << prompt.asked.front().text;
    }

    void makeVirtual(int rows) {
        list.SetVirtualMode(true);
        list.SetItemCountEx(rows, 3);
    }
    // The buffer is prefilled with 'X' and cchTextMax limits what the control writes. The result
    // is read up to the first NUL: a length of 5 gives four characters plus the terminator,
    // "r999".
    std::string cellText(int row, int sub, int length) {
        std::string buf(64, 'X');
        LVITEMA it{};
        it.iSubItem = sub;
        it.pszText = buf.data();
        it.cchTextMax = length;
        SendMessageA(list.hwnd(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
        return buf.c_str();
    }
    // Sends the notification to the parent form with the list as its source, as the control itself
    // would. The return value is whatever the list's handling answers.
    LRESULT notify(NMHDR& hdr) {
        hdr.hwndFrom = list.hwnd();
        hdr.idFrom = list.id();
        return SendMessageA(form.hwnd(), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }
    std::vector<int> headerOrder() {
        // Prefilled with -1, so any slot the control leaves unwritten shows up in the comparison.
        std::vector<int> order(3, -1);
        SendMessageA(list.hwnd(), LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    void select(int row, bool on) {
        LVITEMA it{};
        it.stateMask = LVIS_SELECTED;
        it.state = on ? LVIS_SELECTED : 0;
        SendMessageA(list.hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    }
    POINT rowCentre(int row) {
        // The caption cell: without full-row select the others are not the row.
        RECT r{};
        // LVM_GETITEMRECT reads the kind of rectangle wanted from the left field of the RECT
        // passed in.
        r.left = LVIR_LABEL;
        SendMessageA(list.hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Wine hands the window under the cursor (or holding the mouse) a move to
    // the cursor's place whenever what lies under it changes, as when another
    // program's window appears: late, under load. Such a move while the list
    // tracks a press at another place would start a drag instead of a click.
    // The cursor stands where the press is.
    void pointAt(POINT p) {
        ClientToScreen(list.hwnd(), &p);
        SetCursorPos(p.x, p.y);
        Application::instance().processMessages();
    }
    void unfocusedClick(POINT p) {
        // The button takes the focus, so the press lands on a list without focus; the assert
        // guards that precondition.
        other.create(&form);
        other.setFocus();
        ASSERT_FALSE(list.focused());
        pointAt(p);
        // The list view tracks the press in a loop of its own until the release.
        PostMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        Application::instance().processMessages();
    }
    bool rowState(int row, UINT bit) {
        return (SendMessageA(list.hwnd(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), bit) & bit) != 0;
    }
    int topRow() { return static_cast<int>(SendMessageA(list.hwnd(), LVM_GETTOPINDEX, 0, 0)); }
    // A click on the focused list; keys are MK_SHIFT and MK_CONTROL.
    void click(POINT p, WPARAM keys = 0, bool right = false) {
        pointAt(p);
        // Read right before the press so that the case loop can tell a click lost to another
        // window's focus from a real result.
        focusedAtPress = GetFocus() == list.hwnd();
        PostMessageA(list.hwnd(), right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
        SendMessageA(list.hwnd(), right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON),
                     MAKELPARAM(p.x, p.y));
        Application::instance().processMessages();
    }
    // Runs input with Shift and Ctrl held or not, as the keyboard state says.
    void withKeys(bool shift, bool ctrl, const std::function<void()>& input) {
        // Key messages carry no modifier flags, so Shift and Ctrl are given through the thread's
        // keyboard state, both the generic and the left key.
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        input();
        // The keys are released afterwards so that later input does not see them held.
        keys[VK_SHIFT] = keys[VK_LSHIFT] = keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
        SetKeyboardState(keys);
    }
    void key(WORD vk) {
        // Repeat count 1 on key down. On key up, 0xC0000001 also sets the previous-state and
        // transition bits, as a real release has them.
        SendMessageA(list.hwnd(), WM_KEYDOWN, vk, 1);
        SendMessageA(list.hwnd(), WM_KEYUP, vk, 0xC0000001);
    }
    // Every row selected, the focus and the selection mark on one.
    void selectAllFocusing(int row) {
        // Row -1 in LVM_SETITEMSTATE applies the state to every row.
        select(-1, true);
        LVITEMA it{};
        it.stateMask = it.state = LVIS_FOCUSED;
        SendMessageA(list.hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
        // The selection mark is the anchor that Shift input extends from, so it is placed on the
        // focused row too.
        SendMessageA(list.hwnd(), LVM_SETSELECTIONMARK, 0, row);
        list.notes.clear();
    }

    // Whether the list had the focus when the last click() pressed: the tests
    // share one desktop, and another test's window made active takes it.
    bool focusedAtPress = true;
    ScriptedPrompt prompt;
    Form form;
    WatchedList list;
    Button other;
    int cellRequests = 0;
    TLVVMMaskItems lastMask = 0;
};

// Row 999999 is the last of the million. A 5-character buffer keeps "r999" and its NUL, and a
// 1-character buffer holds only the NUL.
TEST_F(VirtualListViewTest, MillionRowsAnswerCellsFromTheOwner) {
    makeVirtual(kRows);
    EXPECT_EQ(list.ItemCount(), kRows);
    EXPECT_EQ(cellText(999999, 2, 64), "r999999c2");
    EXPECT_EQ(lastMask & vmText, vmText);
    EXPECT_EQ(cellText(999999, 2, 5), "r999");  // cut, zero-terminated
    EXPECT_EQ(cellText(7, 0, 1), "");
}

// Row -1 and a missing handler leave both the buffer and the state of 7 untouched with no call.
// The handler runs even without the text bit or with a zero-size buffer, but the buffer is then
// not written. A one-byte buffer gets only the NUL, and a length of 3 gets "r3".
TEST_F(VirtualListViewTest, DisplayInfoRequestsFollowTheProtocol) {
    makeVirtual(10);
    struct Case {
        const char* what;
        int item;
        UINT mask;
        int length;
        bool handler;
        const char* text;  // what the buffer holds afterwards
        int calls;
        UINT state;
    } cases[] = {
        {"item -1", -1, LVIF_TEXT | LVIF_STATE, 32, true, "XXXX", 0, 7},
        {"no handler", 3, LVIF_TEXT | LVIF_STATE, 32, false, "XXXX", 0, 7},
        {"text", 3, LVIF_TEXT, 32, true, "r3c1", 1, 0x4000},
        {"no text bit", 3, LVIF_STATE, 32, true, "XXXX", 1, 0x4000},
        {"zero buffer", 3, LVIF_TEXT, 0, true, "XXXX", 1, 0x4000},
        {"one byte", 3, LVIF_TEXT, 1, true, "", 1, 0x4000},
        {"short", 3, LVIF_TEXT, 3, true, "r3", 1, 0x4000},
    };
    // Kept so that each case can put back the fixture's handler after a case ran without one.
    auto handler = list.OnVMGetItemInfo;
    for (const Case& c : cases) {
        list.OnVMGetItemInfo = c.handler ? handler : nullptr;
        cellRequests = 0;
        char buf[16];
        std::memset(buf, 'X', sizeof buf);
        // The NUL at index 4 makes an untouched buffer read as "XXXX".
        buf[4] = '\0';
        NMLVDISPINFOA info{};
        info.hdr.code = LVN_GETDISPINFOA;
        info.item.iItem = c.item;
        info.item.iSubItem = 1;
        info.item.mask = c.mask;
        info.item.pszText = c.length ? buf : nullptr;
        info.item.cchTextMax = c.length;
        info.item.state = 7;
        if (c.length == 0) info.item.pszText = buf;  // a buffer is there, but of no size
        notify(info.hdr);
        EXPECT_STREQ(buf, c.text) << c.what;
        EXPECT_EQ(cellRequests, c.calls) << c.what;
        EXPECT_EQ(info.item.state, c.state) << c.what;
    }
}

// The wide form of the request is filled from the same narrow handler text: "r4c2" in 8 wide
// characters.
TEST_F(VirtualListViewTest, WideRequestsAreAnsweredToo) {
    makeVirtual(10);
    wchar_t buf[8];
    NMLVDISPINFOW info{};
    info.hdr.code = LVN_GETDISPINFOW;
    info.item.iItem = 4;
    info.item.iSubItem = 2;
    info.item.mask = LVIF_TEXT;
    info.item.pszText = buf;
    info.item.cchTextMax = 8;
    notify(info.hdr);
    EXPECT_STREQ(buf, L"r4c2");
}

// Without OnVMFindItem the find returns -1. With it, the handler starts with found at -1, sees the
// search string, and its answer of 77 becomes the message result.
TEST_F(VirtualListViewTest, TypeAheadAsksTheOwner) {
    makeVirtual(kRows);
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = "r77";
    EXPECT_EQ(SendMessageA(list.hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), -1);
    std::string asked;
    list.OnVMFindItem = [&](TExtListView&, NMLVFINDITEMA& info, int& found) {
        EXPECT_EQ(found, -1);
        asked = info.lvfi.psz;
        found = 77;
    };
    EXPECT_EQ(SendMessageA(list.hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 77);
    EXPECT_EQ(asked, "r77");
}

TEST_F(VirtualListViewTest, ColumnOrderStylesAndCountSurviveRecreation) {
    list.SetExtendedStyles(lvxHeaderDragDrop | lvxFullRowSelect);
    ASSERT_TRUE(list.SetColumnOrder({2, 0, 1}));
    // {0,0,1} repeats a column, so it is refused with false and the order set before stays.
    EXPECT_FALSE(list.SetColumnOrder({0, 0, 1}));  // not a permutation: ignored
    EXPECT_EQ(headerOrder(), (std::vector<int>{2, 0, 1}));

    // Turning on virtual mode re-creates the window, yet order, extended styles and the stored
    // values all come back.
    makeVirtual(12345);  // re-creates the window
    EXPECT_EQ(headerOrder(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(SendMessageA(list.hwnd(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), lvxHeaderDragDrop | lvxFullRowSelect);
    EXPECT_EQ(list.ExtendedStyles(), lvxHeaderDragDrop | lvxFullRowSelect);

    // The user drags a column; a re-creation for another reason keeps it, and the rows.
    int drag[] = {1, 2, 0};
    // An order changed in the window directly, as a user's drag would, is read back before the
    // SetStyle re-creation rather than replaced by the last SetColumnOrder.
    SendMessageA(list.hwnd(), LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(drag));
    list.SetStyle(TLVStyle::lvOwnerDrawFixed);
    EXPECT_EQ(headerOrder(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(list.ItemCount(), 12345);
    std::vector<int> order;
    ASSERT_TRUE(list.GetColumnOrder(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

// Without a window, GetColumnOrder fails until SetColumnOrder has stored an order, and that order
// is applied when the window is created. An item count set before creation is dropped: the list
// starts with 0 rows.
TEST_F(VirtualListViewTest, ColumnOrderWithoutAWindowIsKept) {
    TExtListView late;
    for (const char* c : {"A", "B", "C"}) late.AddColumn(c, 50);
    std::vector<int> order;
    EXPECT_FALSE(late.GetColumnOrder(order));
    ASSERT_TRUE(late.SetColumnOrder({1, 2, 0}));
    EXPECT_TRUE(late.GetColumnOrder(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    late.SetVirtualMode(true);
    late.SetItemCountEx(50);  // no window: nothing, nor once there is one
    late.create(&form);
    EXPECT_EQ(late.ItemCount(), 0);
    order.assign(3, -1);
    SendMessageA(late.hwnd(), LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order.data()));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

// Rows 1 and 2 were selected. A click on row 5 of the unfocused list leaves that row alone
// selected and focused, sets MouseSetFocus, and keeps the press point.
TEST_F(VirtualListViewTest, UnfocusedClickLeavesOnlyTheClickedRow) {
    makeVirtual(kRows);
    select(1, true);
    select(2, true);
    unfocusedClick(rowCentre(5));
    EXPECT_TRUE(list.MouseSetFocus);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_TRUE(rowState(5, LVIS_SELECTED));
    EXPECT_EQ(list.FocusedRow(), 5);
    EXPECT_EQ(list.MouseDownPoint().x, rowCentre(5).x);
}

TEST_F(VirtualListViewTest, UnfocusedClickBelowTheRowsFocusesNothing) {
    makeVirtual(3);
    select(0, true);
    select(2, true);
    // x=50 lies in the first column but y=250 is below the three rows, so the click selects
    // nothing and no row keeps the focus mark.
    unfocusedClick({50, 250});
    EXPECT_EQ(list.SelectedCount(), 0);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(rowState(r, LVIS_FOCUSED)) << r;
}

// Selecting all 10^6 rows takes Wine minutes (it visits every row), so many
// selected rows stand for it here; bench/list-selection-under-wine times it.
TEST_F(VirtualListViewTest, ClearingManySelectedRowsOfAMillionKeepsTheView) {
    makeVirtual(kRows);
    SendMessageA(list.hwnd(), LVM_ENSUREVISIBLE, 500000, FALSE);
    int top = static_cast<int>(SendMessageA(list.hwnd(), LVM_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 0);
    // 3000 rows, each 300 apart, spread the selection over rows 0 to 899700.
    for (int r = 0; r < 3000; ++r) select(r * 300, true);
    ASSERT_EQ(list.SelectedCount(), 3000);
    list.notes.clear();
    // ClearRowStates empties selection and focus with a single LVN_ITEMCHANGED. It keeps the
    // million rows and the scroll position.
    list.ClearRowStates();
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_EQ(list.FocusedRow(), -1);
    EXPECT_EQ(list.count(LVN_ITEMCHANGED), 1);  // told once, as by the control's own clear
    EXPECT_EQ(list.ItemCount(), kRows);
    EXPECT_EQ(SendMessageA(list.hwnd(), LVM_GETTOPINDEX, 0, 0), top);

    // After the clear, a fresh selection still gives way to a single row on an unfocused click.
    for (int r : {3, 9, 400000}) select(r, true);
    unfocusedClick(rowCentre(top + 1));
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.FocusedRow(), top + 1);
}

// Wine's list view replaces a selection row by row; the list clears a large
// one at once before the control's own handling. The result must be the
// control's: one row selected and focused (none for a press beside the rows),
// a handful of notifications, the view where it was.
TEST_F(VirtualListViewTest, PlainInputReplacesALargeSelectionWithOneRow) {
    const int rows = 1500;  // past the row-by-row limit, cheap to select whole
    makeVirtual(rows);
    list.setFocus();
    SendMessageA(list.hwnd(), LVM_ENSUREVISIBLE, 700, FALSE);
    const int top = topRow();
    // The focused row for every case is three rows below the top of the scrolled view.
    const int f = top + 3;
    // Whatever is typed, the owner answers row top+7, so the type-ahead case has a known target.
    list.OnVMFindItem = [&](TExtListView&, NMLVFINDITEMA&, int& found) { found = top + 7; };
    struct Case {
        const char* what;
        std::function<void()> input;
        int selected;  // the one row left selected, -1 for none
        int focused;
    } cases[] = {
        {"click on a selected row", [&] { click(rowCentre(top + 5)); }, top + 5, top + 5},
        {"press beside the columns", [&] { click({450, rowCentre(top + 5).y}); }, -1, f},
        {"right press beside the columns", [&] { click({450, rowCentre(top + 5).y}, 0, true); }, -1, f},
        {"Down", [&] { key(VK_DOWN); }, f + 1, f + 1},
        {"Home", [&] { key(VK_HOME); }, 0, 0},
        {"Space", [&] { key(VK_SPACE); }, f, f},
        {"type-ahead", [&] { SendMessageA(list.hwnd(), WM_CHAR, 'r', 1); }, top + 7, top + 7},
    };
    for (const Case& c : cases) {
        // A press on an unfocused list is other input: a try whose press found
        // the focus taken by another program's window is made again.
        for (int attempt = 1;; ++attempt) {
            selectAllFocusing(f);
            list.setFocus();
            focusedAtPress = true;
            c.input();
            if (focusedAtPress || attempt == 20)
                break;
            SendMessageA(list.hwnd(), LVM_ENSUREVISIBLE, 700, FALSE);
        }
        EXPECT_TRUE(focusedAtPress) << c.what;
        EXPECT_EQ(list.SelectedCount(), c.selected >= 0 ? 1 : 0) << c.what;
        if (c.selected >= 0) {
            EXPECT_TRUE(rowState(c.selected, LVIS_SELECTED)) << c.what;
        }
        EXPECT_EQ(list.FocusedRow(), c.focused) << c.what;
        // At most 8 change notifications in all, so the large selection was not cleared one
        // notification per row.
        EXPECT_LE(list.count(LVN_ITEMCHANGED) + list.count(LVN_ITEMCHANGING), 8) << c.what;
        // Home moves to row 0 and scrolls there, so the top row is checked only for the other
        // cases.
        if (c.selected != 0) {
            EXPECT_EQ(topRow(), top) << c.what;  // Home scrolls to the first row
        }
        SendMessageA(list.hwnd(), LVM_ENSUREVISIBLE, 700, FALSE);
    }
}

// From focus row 3, Shift+click on row 8 selects rows 3 to 8, which is 6. Ctrl+click toggles row 8
// off, leaving rows-1. Shift+Down leaves rows 3 and 4, which is 2. Ctrl+Down, a drag, a right
// click and keys at either end keep all rows selected.
TEST_F(VirtualListViewTest, ShiftCtrlDragAndKeysThatGoNowhereKeepALargeSelection) {
    const int rows = 1500;
    makeVirtual(rows);
    list.setFocus();
    const int f = 3;
    auto drag = [&] {
        // The press on row f moves 40 right and 60 down and then back before the release, which is
        // a drag rather than a click.
        POINT p = rowCentre(f);
        SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageA(list.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + 40, p.y + 60));
        SendMessageA(list.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Application::instance().processMessages();
    };
    struct Case {
        const char* what;
        int focus;
        std::function<void()> input;
        int selected;
    } cases[] = {
        {"Shift+click", f, [&] { click(rowCentre(f + 5), MK_SHIFT); }, 6},
        {"Ctrl+click", f, [&] { click(rowCentre(f + 5), MK_CONTROL); }, rows - 1},
        {"Shift+Down", f, [&] { withKeys(true, false, [&] { key(VK_DOWN); }); }, 2},
        {"Ctrl+Down", f, [&] { withKeys(false, true, [&] { key(VK_DOWN); }); }, rows},
        {"drag from a selected row", f, drag, rows},
        {"right click on a selected row", f, [&] { click(rowCentre(f + 5), 0, true); }, rows},
        {"Up on the first row", 0, [&] { key(VK_UP); }, rows},
        {"End on the last row", rows - 1, [&] { key(VK_END); }, rows},
    };
    for (const Case& c : cases) {
        selectAllFocusing(c.focus);
        c.input();
        EXPECT_EQ(list.SelectedCount(), c.selected) << c.what;
    }
}

TEST_F(VirtualListViewTest, HeaderClickSortsWithToggleAndClickBesideColumnsReportsMinusOne) {
    const char* texts[] = {"9", "10", "abc", "1.5.2024", "3.5.2024"};
    for (const char* t : texts) list.AddItem(t, {t, "x"});
    list.SetAutoColumnSort(TAutoColumnSort::acsSortToggle);
    std::vector<int> clicks;
    list.OnColumnClick = [&](TCustomEnhListView&, int c) { clicks.push_back(c); };
    int begins = 0, ends = 0;
    list.OnSortBegin = [&](TCustomEnhListView&) { ++begins; };
    list.OnSortFinished = [&](TCustomEnhListView&) { ++ends; };
    auto column = [&](int c) {
        std::vector<std::string> v;
        for (int r = 0; r < list.ItemCount(); ++r) v.push_back(list.ItemText(r, c));
        return v;
    };
    auto click = [&](int c) {
        NMLISTVIEW nm{};
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = c;
        notify(nm.hdr);
    };
    click(0);
    EXPECT_TRUE(list.CurrentSortAscending());
    std::vector<std::string> up = column(0);
    // The ascending sort puts "9" before "10", so the texts are not compared as plain strings.
    EXPECT_LT(std::find(up.begin(), up.end(), "9") - up.begin(), std::find(up.begin(), up.end(), "10") - up.begin());
    // A second click on the same column toggles to descending. A click on another column starts
    // ascending again. Every click fires OnColumnClick, OnSortBegin and OnSortFinished once each.
    click(0);
    EXPECT_FALSE(list.CurrentSortAscending());
    std::vector<std::string> down = column(0);
    EXPECT_LT(std::find(down.begin(), down.end(), "10") - down.begin(),
              std::find(down.begin(), down.end(), "9") - down.begin());
    click(1);
    EXPECT_TRUE(list.CurrentSortAscending());
    EXPECT_EQ(list.LastColumnSorted(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(ends, 3);

    // The sort's own comparer: reversed by the direction.
    list.OnSortItems = [&](TCustomEnhListView&, int a, int b, int sortColumn, int& result) {
        EXPECT_EQ(sortColumn, -1);
        result = list.ItemText(a, 0).size() < list.ItemText(b, 0).size() ? -1 : 1;
    };
    list.SortColumn(0, false);
    EXPECT_EQ(column(0).front().size(), 8u);

    // A click beside the last column.
    HWND header = reinterpret_cast<HWND>(SendMessageA(list.hwnd(), LVM_GETHEADER, 0, 0));
    // The three 100-wide columns end at x=300, so a press and release at 450 land beside them and
    // report column -1.
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 5));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(450, 5));
    EXPECT_EQ(clicks.back(), -1);
}

// Only a press and a release both beside the columns ask for -1; a press
// that began on a column and ends beside them (or the other way) is no click.
TEST_F(VirtualListViewTest, HeaderReportsMinusOneOnlyForAPressAndReleaseBesideTheColumns) {
    std::vector<int> clicks;
    list.OnColumnClick = [&](TCustomEnhListView&, int c) { clicks.push_back(c); };
    HWND header = reinterpret_cast<HWND>(SendMessageA(list.hwnd(), LVM_GETHEADER, 0, 0));
    RECT first{};
    SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int y = (first.top + first.bottom) / 2;
    // With columns 100 wide, x=50 lies in column 0, x=150 in column 1, and x=450 beside all three.
    const POINT column0{50, y}, column1{150, y}, beside{450, y};
    struct Case {
        const char* what;
        POINT from, to;
        std::vector<int> reported;
    } cases[] = {
        {"press and release beside", beside, beside, {-1}},
        {"press on a column, release beside", column0, beside, {}},
        {"press beside, release on a column", beside, column0, {}},
        {"click on a column", column1, column1, {1}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        kv::uitest::sendDrag(header, c.from, c.to);
        EXPECT_EQ(clicks, c.reported) << c.what;
    }
}

// The control's sort leaves the rows unstable while it calls the comparer;
// Windows promises only LVM_GETITEM there, so texts are read with nothing else.
TEST_F(VirtualListViewTest, SortReadsRowsOnlyThroughGetItem) {
    for (const char* t : {"b", "c", "a"}) list.AddItem(t, {std::string("x") + t, "y"});
    list.OnSortBegin = [&](TCustomEnhListView&) { list.recording = true; };
    list.OnSortFinished = [&](TCustomEnhListView&) { list.recording = false; };
    auto bySecondColumn = [&](TCustomEnhListView&, int a, int b, int, int& result) {
        result = list.ItemText(a, 1).compare(list.ItemText(b, 1));
    };
    // Both with the control's default comparison and with the owner's comparer, every list message
    // recorded during the sort is LVM_SORTITEMSEX or LVM_GETITEMA, and at least one read happens.
    for (bool custom : {false, true}) {
        list.OnSortItems = custom ? bySecondColumn : decltype(list.OnSortItems)();
        list.listMessages.clear();
        list.SortColumn(1, true);
        std::vector<std::string> rows;
        for (int r = 0; r < list.ItemCount(); ++r) rows.push_back(list.ItemText(r, 0));
        EXPECT_EQ(rows, (std::vector<std::string>{"a", "b", "c"})) << custom;
        int reads = 0;
        for (UINT m : list.listMessages) {
            if (m == LVM_SORTITEMSEX) continue;
            EXPECT_EQ(m, static_cast<UINT>(LVM_GETITEMA)) << custom;
            ++reads;
        }
        EXPECT_GT(reads, 0) << custom;
    }
}

// An owner-data list's rows are the owner's: a plain list made from it starts
// empty, and asks the owner for nothing on the way.
TEST_F(VirtualListViewTest, TurningVirtualModeOffLeavesAnEmptyPlainList) {
    makeVirtual(5000);
    cellRequests = 0;
    // The owner-data style goes, the list starts with 0 rows, and no cell is requested while
    // switching.
    list.SetVirtualMode(false);
    EXPECT_FALSE(GetWindowLongA(list.hwnd(), GWL_STYLE) & LVS_OWNERDATA);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(cellRequests, 0);
    list.AddItem("one", {"1"});
    EXPECT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.ItemText(0, 1), "1");
    // Going back to virtual mode drops the plain row, and the count is 0 until the owner sets one.
    list.SetVirtualMode(true);  // and back: the plain rows stay behind
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(VirtualListViewTest, ItemsOfAPlainListSurviveRecreation) {
    list.AddItem("one", {"1", "a"});
    list.AddItem("two", {"2", "b"});
    // The style change re-creates the window, and both rows come back with all three texts.
    list.SetStyle(TLVStyle::lvOwnerDrawFixed);
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(1, 0), "two");
    EXPECT_EQ(list.ItemText(1, 2), "b");
}

TEST_F(VirtualListViewTest, ColumnImagesNeedImagesAndFollowTheFormat) {
    auto fmtOf = [&](int c, int* image = nullptr) {
        LVCOLUMNA col{};
        col.mask = LVCF_FMT | LVCF_IMAGE;
        SendMessageA(list.hwnd(), LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        if (image) *image = col.iImage;
        return col.fmt;
    };
    list.SetColumnFormat(1, {3, TColumnImageAlign::ciaRightOfText});
    // The image bits 0x1800 stay clear while the list has no small images, even though an image
    // index is given.
    EXPECT_EQ(fmtOf(1) & 0x1800, 0);  // no images: nothing sent

    // A 64x16 bitmap added to a list of 16x16 images gives four images, so index 3 exists.
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 4, 0);
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 64, 16);
    ReleaseDC(nullptr, screen);
    ImageList_Add(images, bmp, nullptr);
    DeleteObject(bmp);
    list.SetSmallImages(images);
    list.SetColumnFormat(1, {3, TColumnImageAlign::ciaRightOfText});
    int image = -1;
    EXPECT_EQ(fmtOf(1, &image) & 0x1800, 0x1800);
    EXPECT_EQ(image, 3);
    // Index -1 clears the image bits in the window, yet the stored alignment of column 1 stays
    // right-of-text.
    list.SetColumnFormat(1, {-1, TColumnImageAlign::ciaLeftOfText});
    EXPECT_EQ(fmtOf(1) & 0x1800, 0);
    EXPECT_EQ(list.ColumnsFormat()[1].ImageAlignment, TColumnImageAlign::ciaRightOfText);
    list.SetSmallImages(nullptr);
    ImageList_Destroy(images);
}

TEST_F(VirtualListViewTest, WidthsAndOrderAreStoredAndBadValuesIgnored) {
    const std::string key = "Software\\KorvalderTests\\ExtListView";
    // The key is deleted before and after the test, so no values from an earlier run are read.
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    list.SaveSettings.AutoSave = true;
    list.SaveSettings.RegistryKey = "\\" + key;  // a leading backslash is dropped
    list.SetColumnWidth(0, 120);
    list.SetColumnOrder({2, 1, 0});
    list.StoreColumnSettings();
    kv::RegistrySectionStore store(HKEY_CURRENT_USER, key);
    // Widths are stored comma-separated in column order: 120 was set and the other two stay at
    // 100.
    EXPECT_EQ(store.ReadString("Columns", "Sizes"), "120,100,100");
    EXPECT_EQ(store.ReadString("Columns", "Order"), "2,1,0");

    // Only the valid leading width is applied. "0,0,1" is not a permutation, so the order {1,0,2}
    // set just before stays.
    store.WriteString("Columns", "Sizes", "70,x");
    store.WriteString("Columns", "Order", "0,0,1");
    list.SetColumnOrder({1, 0, 2});
    list.LoadColumnSettings();
    EXPECT_EQ(list.ColumnWidth(0), 70);
    EXPECT_EQ(list.ColumnWidth(1), 100);  // not a number: left alone
    EXPECT_EQ(list.ColumnWidth(2), 100);  // missing: left alone
    EXPECT_EQ(headerOrder(), (std::vector<int>{1, 0, 2}));
    store.WriteString("Columns", "Order", "2,0,1");
    list.LoadColumnSettings();
    EXPECT_EQ(headerOrder(), (std::vector<int>{2, 0, 1}));
    list.SaveSettings.AutoSave = false;
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}

TEST_F(VirtualListViewTest, CustomDrawAsksForItemsAndHandsOverTheRealRecord) {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    // Prepaint answers CDRF_NOTIFYITEMDRAW so the control asks again for every item. Without a
    // handler an item prepaint returns 0.
    EXPECT_EQ(notify(cd.nmcd.hdr), CDRF_NOTIFYITEMDRAW);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    EXPECT_EQ(notify(cd.nmcd.hdr), 0);  // no handler
    list.OnCDPrepaint = [](TExtListView&, NMLVCUSTOMDRAW& lvcd, int& result) {
        lvcd.clrText = RGB(200, 0, 0);
        result = CDRF_NEWFONT;
    };
    // The handler's result is returned and its colour is written into the caller's structure, not
    // into a copy.
    EXPECT_EQ(notify(cd.nmcd.hdr), CDRF_NEWFONT);
    EXPECT_EQ(cd.clrText, RGB(200, 0, 0));
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    EXPECT_EQ(notify(cd.nmcd.hdr), 0);
}

TEST_F(VirtualListViewTest, NotificationsOfEachModeReachTheirEvents) {
    int activations = 0;
    list.OnItemActivate = [&](TExtListView&) { ++activations; };
    list.OnMarqueeBegin = [](TExtListView&, bool& canBegin) { canBegin = false; };
    NMITEMACTIVATE act{};
    act.hdr.code = LVN_ITEMACTIVATE;
    notify(act.hdr);
    EXPECT_EQ(activations, 1);
    NMHDR marquee{};
    marquee.code = LVN_MARQUEEBEGIN;
    // A marquee begin refused by the handler makes the notification return 1.
    EXPECT_EQ(notify(marquee), 1);  // refused

    makeVirtual(100);
    int hints = 0, states = 0;
    // The hint spans rows 10 to 30, so iTo-iFrom adds 20. The state change's range is inclusive, 0
    // to 4, so it adds 5.
    list.OnVMCacheHint = [&](TExtListView&, NMLVCACHEHINT& h) { hints += h.iTo - h.iFrom; };
    list.OnVMStateChanged = [&](TExtListView&, NMLVODSTATECHANGE& c) { states += c.iTo - c.iFrom + 1; };
    NMLVCACHEHINT hint{};
    hint.hdr.code = LVN_ODCACHEHINT;
    hint.iFrom = 10;
    hint.iTo = 30;
    notify(hint.hdr);
    NMLVODSTATECHANGE change{};
    change.hdr.code = LVN_ODSTATECHANGED;
    change.iFrom = 0;
    change.iTo = 4;
    notify(change.hdr);
    EXPECT_EQ(hints, 20);
    EXPECT_EQ(states, 5);
    // The activation notification is not delivered in virtual mode, so the count stays 1.
    notify(act.hdr);  // a plain list's notification: not in virtual mode
    EXPECT_EQ(activations, 1);
}

TEST_F(VirtualListViewTest, OwnerDrawnRowsDrawByDefaultOrByTheHandler) {
    list.AddItem("Readme.txt", {"1 kB", "x"});
    // The style change makes the window owner drawn. The row bitmap is filled with one colour so
    // that any drawing shows up against it.
    list.SetStyle(TLVStyle::lvOwnerDrawFixed);
    EXPECT_TRUE(GetWindowLongA(list.hwnd(), GWL_STYLE) & LVS_OWNERDRAWFIXED);
    BitmapCanvas row(300, 18);
    row.canvas().setBrushColor(RGB(1, 2, 3));
    row.canvas().fillRect({0, 0, 300, 18});
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTVIEW;
    d.hwndItem = list.hwnd();
    d.hDC = row.dc();
    d.itemID = 0;
    d.rcItem = {0, 0, 300, 18};
    auto draw = [&] { SendMessageA(form.hwnd(), WM_DRAWITEM, list.id(), reinterpret_cast<LPARAM>(&d)); };
    int after = 0;
    list.OnAfterDefaultDrawItem = [&](TCustomEnhListView&, HDC, int index, RECT, UINT) { after += index == 0; };
    draw();
    // More than 20 pixels differ from the untouched far-right pixel once the texts are drawn, and
    // the after-default event fires for row 0.
    EXPECT_GT(row.pixelsUnlike(row.pixel(299, 0)), 20);  // the texts
    EXPECT_EQ(after, 1);

    row.canvas().setBrushColor(RGB(1, 2, 3));
    row.canvas().fillRect({0, 0, 300, 18});
    // A handler that turns default drawing off leaves every pixel at the fill colour, and the
    // after-default event does not fire.
    list.OnDrawItem = [](TCustomEnhListView&, HDC, int, RECT, UINT, bool& defaultDrawing) { defaultDrawing = false; };
    draw();
    EXPECT_EQ(row.pixelsUnlike(RGB(1, 2, 3)), 0);
    EXPECT_EQ(after, 1);
}

TEST_F(VirtualListViewTest, DragImageOnlyWhileOneRowIsSelected) {
    for (const char* t : {"alpha", "beta", "gamma"}) list.AddItem(t, {"1", "2"});
    std::vector<int> starts;
    list.OnStartDrag = [&](TCustomEnhListView& sender, int row) {
        EXPECT_TRUE(sender.GetDragImages());  // made before the event
        starts.push_back(row);
    };
    list.setFocus();
    POINT p = rowCentre(1);
    // The release is posted before the press is sent, so the press selects row 1 as a click.
    PostMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Application::instance().processMessages();
    ASSERT_EQ(list.SelectedCount(), 1);
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_BEGINDRAG;
    nm.iItem = 1;
    notify(nm.hdr);
    ASSERT_TRUE(list.GetDragImages());
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list.hwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    // The hot spot is the press point relative to the top-left of the row's bounds.
    EXPECT_EQ(list.DragHotSpot().x, p.x - r.left);
    EXPECT_EQ(list.DragHotSpot().y, p.y - r.top);
    // A second drag start replaces the image, and OnStartDrag runs each time with the image
    // already made.
    notify(nm.hdr);  // a second drag replaces the image
    EXPECT_EQ(starts, (std::vector<int>{1, 1}));
    // With a second row selected the drag image is dropped.
    select(2, true);
    EXPECT_EQ(list.GetDragImages(), nullptr);
}

TEST_F(VirtualListViewTest, LabelEditingChangeAndFocusEvents) {
    list.EditLabels = true;
    makeVirtual(10);
    std::vector<int> editing, changed;
    std::string edited;
    int entered = 0, left = 0;
    list.onEnter = [&](Control&) { ++entered; };
    list.onExit = [&](Control&) { ++left; };
    // Row 3 is refused, so no edit control appears for it. Row 2 is allowed, and starting its edit
    // gives the list the focus once.
    list.OnEditing = [&](TCustomEnhListView&, int row, bool& allow) {
        editing.push_back(row);
        allow = row != 3;
    };
    list.OnEdited = [&](TCustomEnhListView&, int row, std::string& text, bool& accept) {
        edited = std::to_string(row) + ":" + text;
        accept = false;
    };
    list.OnChange = [&](TCustomEnhListView&, int row) { changed.push_back(row); };

    list.EditLabel(3);
    EXPECT_FALSE(SendMessageA(list.hwnd(), LVM_GETEDITCONTROL, 0, 0));
    list.EditLabel(2);
    EXPECT_EQ(editing, (std::vector<int>{3, 2}));
    EXPECT_EQ(entered, 1);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list.hwnd(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(edit);
    SetWindowTextA(edit, "Renamed");
    // Moving the focus to the form ends the edit, and OnEdited gets row 2 with the typed text. The
    // handler declines it by setting accept to false.
    SetFocus(form.hwnd());  // leaving the edit ends it
    EXPECT_EQ(edited, "2:Renamed");
    EXPECT_GE(left, 1);

    changed.clear();
    select(5, true);
    // Selecting row 5 reports exactly that row through OnChange.
    EXPECT_EQ(changed, std::vector<int>{5});
}

}  // namespace

/*
 * Builds and restores the parts the result tool windows share, and maps their input to found
 * actions. MakeToolWindowDocks gives a form four dock sites, owned by the form, and a toolbar
 * docked at the top. RestoreToolWindowPlaces and SaveToolWindowPlaces read and write the window's
 * placement and the toolbar's place under one key. The key and button helpers turn keys,
 * double-clicks and button states into FoundAction values, and RunItemCommand passes an action on
 * to the main window's handlers.
 */
#include "search/results/ToolWindowWin32.h"

#include <memory>

#include "base/Errors.h"
#include "controls/docks/ToolbarPositionsWin32.h"
#include "ui/WindowPlacement.h"

namespace kv {

namespace {

ui::TDockSite* makeDock(ui::Form& form, const std::string& name, ui::TDockPosition position) {
    // The form takes ownership of the dock, which is named before it is created on the form.
    auto& dock = form.adopt(std::make_unique<ui::TDockSite>(form, position));
    dock.Name = name;
    dock.create(&form);
    return &dock;
}

}  // namespace

ToolWindowDocks MakeToolWindowDocks(ui::Form& form, const std::string& prefix, const std::string& toolbarName,
                                    const std::string& caption) {
    ToolWindowDocks d;
    d.top = makeDock(form, prefix + "Top", ui::TDockPosition::dpTop);
    d.bottom = makeDock(form, prefix + "Bottom", ui::TDockPosition::dpBottom);
    d.left = makeDock(form, prefix + "Left", ui::TDockPosition::dpLeft);
    d.right = makeDock(form, prefix + "Right", ui::TDockPosition::dpRight);
    d.toolbar = &form.adopt(std::make_unique<ui::TDockToolbar>(form));
    d.toolbar->Name = toolbarName;
    d.toolbar->Caption = caption;
    // The toolbar gets its default dock before it is created and is then docked there, so both
    // settings name the top dock.
    d.toolbar->SetDefaultDock(d.top);
    d.toolbar->create(d.top);
    d.toolbar->SetDockedTo(d.top);
    return d;
}

void RestoreToolWindowPlaces(ui::Form& form, const char* valueName, const std::string& key) {
    if (key.empty())
        return;
    // Starts at -1, the same value the save side writes.
    std::int32_t extra = -1;
    // Each read has its own guard, so a missing placement still lets the toolbar positions load.
    try {
        RestoreFormPlacement(form.hwnd(), valueName, extra, key);
    } catch (const EAbort&) {
        // Nothing stored yet: the designed place stays.
    }
    try {
        ui::LoadToolbarPositions(form, key);
    } catch (const EAbort&) {
        // The toolbar keeps its designed dock.
    }
}

void SaveToolWindowPlaces(ui::Form& form, const char* valueName, const std::string& key) noexcept {
    if (key.empty() || !form.hwnd())
        return;
    // Toolbar positions are written first and quietly; placement errors are swallowed below, which
    // keeps the function noexcept.
    ui::SaveToolbarPositionsQuietly(form, key);
    try {
        SaveFormPlacement(form.hwnd(), valueName, -1, key);
    } catch (...) {
        // A key that cannot be written costs only the next start's placement.
    }
}

void EnableActionButtons(std::span<const SearchButton> table, const FoundActionStates& states, bool all,
                         const std::function<ui::SpeedButton*(FoundAction)>& button) {
    for (const SearchButton& info : table) {
        if (info.action == FoundAction::None)
            continue;
        // A partial refresh (all false) skips Clear and Report and leaves those buttons as they
        // were. A table entry without a button is skipped too.
        if (!all && (info.action == FoundAction::Clear || info.action == FoundAction::Report))
            continue;
        if (ui::SpeedButton* b = button(info.action))
            b->setEnabled(states[info.action]);
    }
}

FoundAction FocusedDoubleClickAction(const std::function<int()>& setting, const ItemHead* focused) {
    return focused && setting ? DoubleClickAction(setting(), *focused) : FoundAction::None;
}

FoundAction FocusedPopupDefault(const std::function<int()>& setting, const ItemHead* focused) {
    return focused && setting ? DefaultPopupAction(setting(), *focused) : FoundAction::None;
}

FoundAction SharedKeyAction(WORD key, UINT shift, bool withAddList) {
    // The modifiers must match exactly: Ctrl+Shift+A is not a Ctrl-letter key, and Alt+F4 is not
    // Properties.
    if (shift == ui::kCtrl && key >= 'A' && key <= 'Z')
        return CtrlLetterAction(static_cast<char>(key), withAddList);
    if ((key == VK_RETURN && shift == ui::kAlt) || (key == VK_F4 && shift == 0))
        return FoundAction::Properties;
    return FoundAction::None;
}

bool IsPopupKey(WORD key, UINT shift) {
    // Shift+F10 needs Shift alone, and the menu key needs no modifier at all.
    return (key == VK_F10 && shift == ui::kShift) || (key == VK_APPS && shift == 0);
}

bool DropsOnUserList(const std::function<bool(HWND target)>& isUserList, HWND target,
                     const ui::SpeedButton* addButton) {
    return isUserList && isUserList(target) && addButton && addButton->enabled();
}

void SetListViewStyle(ui::TCustomEnhListView& view, int style) {
    static constexpr DWORD kStyles[] = {LVS_ICON, LVS_LIST, LVS_SMALLICON, LVS_REPORT};
    // Styles outside 1 to 4, or a view without a window, leave the view as it is. Example: style 4
    // picks kStyles[3], LVS_REPORT.
    if (style < 1 || style > 4 || !view.hwnd())
        return;
    const DWORD current = static_cast<DWORD>(GetWindowLongA(view.hwnd(), GWL_STYLE));
    // Only the view-type bits are replaced; all other style bits are kept.
    SetWindowLongA(view.hwnd(), GWL_STYLE, static_cast<LONG>((current & ~LVS_TYPEMASK) | kStyles[style - 1]));
}

void PopupAtFocusedRow(ui::TCustomEnhListView& view, ui::PopupMenu& menu, HWND owner) {
    const int row = view.FocusedRow();
    if (row < 0)
        return;
    RECT r{};
    // For LVM_GETITEMRECT the left field carries the kind of rectangle in, and the rectangle comes
    // back in r.
    r.left = LVIR_BOUNDS;
    // A failing request opens no popup.
    if (!SendMessageA(view.hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)))
        return;
    // The menu opens 8 pixels in from the row's left edge at its bottom, converted to screen
    // coordinates.
    POINT at{r.left + 8, r.bottom};
    ClientToScreen(view.hwnd(), &at);
    menu.Popup(owner, at.x, at.y);
}

void RunItemCommand(IFoundItemCommands* commands, FoundAction action, std::span<ItemHead* const> selected,
                    ItemHead* focused) {
    if (!commands)
        return;
    switch (action) {
    // Edit Description and Properties need a focused record and do nothing without one. Add to
    // User List gets the selection, and every other action gets both the selection and the focused
    // record.
    case FoundAction::EditDesc:
        if (focused)
            commands->EditItemDescription(*focused);
        break;
    case FoundAction::Properties:
        if (focused)
            commands->ShowItemProperties(*focused);
        break;
    case FoundAction::AddList: commands->AddToUserList(selected); break;
    default: commands->RunFoundCommand(action, selected, focused); break;
    }
}

}  // namespace kv

/*
 * Builds one speed button per table row on a dock toolbar. It keeps three parallel vectors at the
 * same index: the buttons, their table entries and their glyphs. Because of this, the lookups by
 * action can index all three alike. Clicks reach onButton with the button's table entry.
 * SetButtons later resizes the same buttons.
 */
#include "search/userlist/DockButtonsWin32.h"

#include "ui/PlaceControl.h"
#include "ui/ToolbarHelpers.h"

namespace kv {

namespace {

constexpr int kViewGroup = 1;
constexpr int kStayOnTopGroup = 2;

}  // namespace

void DockButtonsWin32::Create(ui::TDockToolbar& bar, std::span<const SearchButton> buttons,
                              std::span<const int> bevelTags, int buttonSize, bool oldStyle) {
    bar_ = &bar;
    HINSTANCE module = GetModuleHandleA(nullptr);
    const int side = ui::ToolbarButtonSide(buttonSize);
    ui::Form& form = bar.form();
    int order = 0;
    std::size_t bevel = 0;
    for (const SearchButton& info : buttons) {
        // Bevel tags must ascend like the buttons' tags: each bevel tag smaller than this button's
        // tag puts a separator before it. Example: bevel tag 2 with buttons tagged 1 to 4 puts one
        // separator between tags 2 and 3.
        for (; bevel < bevelTags.size() && bevelTags[bevel] < info.tag; ++bevel) {
            auto& sep = form.adopt(std::make_unique<ui::TDockToolbarSep>(bar));
            sep.create(&bar);
            bar.SetControlOrderIndex(sep, order++);
        }
        auto& button = form.adopt(std::make_unique<ui::TDockToolbarButton>());
        button.Name = info.name;
        button.Tag = info.tag;
        button.hint = info.hint;
        button.showHint = true;
        button.setFlat(!oldStyle);
        // View-style buttons share group 1, so only one of them is down at a time. Stay on Top has
        // its own group that may be all up, which makes it a toggle.
        if (info.viewStyle != 0) {
            button.groupIndex = kViewGroup;
        } else if (std::string_view(info.name) == "BtnStayOnTop") {
            button.groupIndex = kStayOnTopGroup;
            button.allowAllUp = true;
        }
        // The glyph handle is stored even when loading failed, which keeps glyphs_ at the buttons'
        // indexes.
        glyphs_.emplace_back(LoadBitmapA(module, info.glyph));
        if (glyphs_.back().get())
            button.setGlyph(glyphs_.back().get(), 2);
        ui::Put(button, bar, 0, 0, side, side);
        bar.SetControlOrderIndex(button, order++);
        // The click handler and infos_ hold pointers into the table, so the table must outlive the
        // buttons.
        const SearchButton* which = &info;
        button.onClick = [this, which](ui::SpeedButton& sender) {
            if (onButton)
                onButton(*which, sender);
        };
        infos_.push_back(which);
        buttons_.push_back(&button);
    }
    // The details view starts pressed.
    if (ui::SpeedButton* details = Button("ButtonDetails"))
        details->setDown(true);
    bar.layoutControls();
}

void DockButtonsWin32::SetButtons(int buttonSize, bool oldStyle) {
    const int side = ui::ToolbarButtonSide(buttonSize);
    for (ui::TDockToolbarButton* button : buttons_) {
        const RECT r = button->bounds();
        // Each button keeps its place and becomes a square of the new side.
        button->setBounds(r.left, r.top, side, side);
        button->setFlat(!oldStyle);
    }
    if (bar_)
        bar_->layoutControls();
}

ui::SpeedButton* DockButtonsWin32::Button(FoundAction action) const {
    // None never matches, so a button without an action is not found this way; the first match
    // wins.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (infos_[i]->action == action && action != FoundAction::None)
            return buttons_[i];
    return nullptr;
}

ui::SpeedButton* DockButtonsWin32::Button(std::string_view name) const {
    for (ui::TDockToolbarButton* b : buttons_)
        if (b->Name == name)
            return b;
    return nullptr;
}

HBITMAP DockButtonsWin32::Glyph(FoundAction action) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (infos_[i]->action == action && action != FoundAction::None)
            return glyphs_[i].get();
    return nullptr;
}

}  // namespace kv

/*
 * Runs the categories setup dialog and its small rename dialog. Run makes one CategoryEditRec per
 * catalog in Edits, and that record's position is both the combo item's object and the copy menu
 * item's Tag. List holds the editable names of the catalog at Current, and Dirty marks changes not
 * yet committed to its record. Switching catalogs commits first. Closing either commits and
 * applies removals for every catalog, or restores every record. EventsEnabled keeps the flag
 * handlers quiet while the code itself sets texts and checks.
 */
#include "scan/categories/CategoriesFormWin32.h"

#include "scan/DialogButtonsWin32.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {

// The pop-up help topic over the copy button.
constexpr unsigned long kCopyFromHelpContext = 10706;

// Without a prompt the answer is No, so every action guarded by a warning is declined.
bool AskWarning(ui::UserPrompt* prompt, const std::string& text) {
    return prompt && prompt->ask({text, "Warning", ui::PromptButtons::YesNo, ui::PromptIcon::Warning}) ==
                         ui::PromptAnswer::Yes;
}

}  // namespace

TRenameForm::TRenameForm() {
    SetUpDialogForm(*this, "Rename", "KvRenameForm", 290, 86);
    ui::Put(RenameEdit, *this, 10, 12, 270, 22);
    CreateDialogButtons(*this, {OKBtn, "OK", ui::mrOk}, {CancelBtn, "Cancel", ui::mrCancel}, 120, 50, 76);
    onShow = [this](ui::Form&) { RenameEdit.setFocus(); };
}

TRenameForm::~TRenameForm() { destroyWindow(); }

// Returns nullopt on Cancel; on OK returns the edit's text, which may equal current.
std::optional<std::string> TRenameForm::Ask(const std::string& current) {
    RenameEdit.setText(current);
    if (showModal() != ui::mrOk) return std::nullopt;
    return RenameEdit.text();
}

TCategoriesForm::TCategoriesForm(CategoriesServices services) : services_(std::move(services)) {
    // The caption's "?" asks for the pop-up help of a control.
    setBorderIcons(ui::biSystemMenu | ui::biHelp);
    SetUpDialogForm(*this, "Categories Setup", "KvCategoriesForm", 430, 384);
    ui::Put(CatalogLabel, *this, 10, 14, 60, 16, "Ca&talog:");
    ui::Put(CatalogCombo, *this, 74, 10, 346, 200);
    CatalogCombo.onChange = [this](ui::ComboBox&) { CatalogComboChange(); };
    ui::Put(CategoryLabel, *this, 10, 44, 100, 16, "Categories:");
    ui::Put(CategoryEdit, *this, 10, 62, 300, 22);
    CategoryEdit.onChange = [this](ui::Edit&) {
        // The buttons' own update sets this edit's text.
        if (!updatingButtons_) UpdateCategoryButtons();
    };
    // While the category edit has focus, Add is the default button, so Enter adds the typed name
    // instead of closing the dialog; leaving the edit makes OK the default again.
    CategoryEdit.onEnter = [this](ui::Control&) {
        setDefaultControl(&AddBtn);
        AddBtn.setDefault(true);
        OKBtn.setDefault(false);
    };
    CategoryEdit.onExit = [this](ui::Control&) {
        setDefaultControl(&OKBtn);
        AddBtn.setDefault(false);
        OKBtn.setDefault(true);
    };
    ui::Put(CategoryList, *this, 10, 90, 300, 150);
    CategoryList.onClick = [this](ui::ListBox&) { UpdateCategoryButtons(); };
    CategoryList.onDblClickItem = [this](ui::ListBox&) { RenameBtnClick(); };
    const struct {
        ui::Button& button;
        const char* caption;
        int y;
    } buttons[] = {{AddBtn, "&Add", 61}, {RenameBtn, "&Rename", 96}, {DeleteBtn, "&Delete", 128}, {CopyBtn, "&Copy from", 176}};
    for (const auto& b : buttons) {
        ui::Put(b.button, *this, 320, b.y, 100, 25, b.caption);
    }
    CopyBtn.helpContext = kCopyFromHelpContext;
    AddBtn.onClick = [this](ui::Button&) { AddBtnClick(); };
    RenameBtn.onClick = [this](ui::Button&) { RenameBtnClick(); };
    DeleteBtn.onClick = [this](ui::Button&) { DeleteBtnClick(); };
    // GetWindowRect gives screen coordinates, so the popup opens just below the button.
    CopyBtn.onClick = [this](ui::Button&) {
        RECT r{};
        GetWindowRect(CopyBtn.hwnd(), &r);
        CatalogPopup.Popup(hwnd(), r.left, r.bottom);
    };
    // The three flag rows sit 30 pixels apart, at y 254, 284 and 314.
    for (std::size_t n = 0; n < 3; ++n) {
        const int y = 254 + static_cast<int>(n) * 30;
        ui::Put(FlagLabels[n], *this, 10, y + 3, 50, 16, "Flag &" + std::to_string(n + 1) + ":");
        FlagEdits[n].setMaxLength(32);
        ui::Put(FlagEdits[n], *this, 64, y, 246, 22);
        // n is captured by value so each row's handlers act on their own flag.
        FlagEdits[n].onExit = [this, n](ui::Control&) { FlagEditExit(n); };
        ui::Put(RemoveFlags[n], *this, 320, y + 2, 100, 20, "Remove All");
        RemoveFlags[n].onClick = [this, n](ui::CheckBox&) { RemoveFlagsClick(n); };
    }
    CreateDialogButtons(*this, {OKBtn, "&OK", ui::mrOk}, {CancelBtn, "Cancel", ui::mrCancel}, 260, 348, 76);
    // When closing refuses, the modal result is reset to mrNone so the dialog stays open.
    onCloseQuery = [this](ui::Form&, bool& canClose) {
        canClose = closing(modalResult() == ui::mrOk);
        if (!canClose) setModalResult(ui::mrNone);
    };
}

TCategoriesForm::~TCategoriesForm() { destroyWindow(); }

// Returns false without showing the dialog when no node carries a catalog record; nodes without
// one are skipped and take no position.
bool TCategoriesForm::Run(const std::vector<Node*>& catalogs, Node* startNode) {
    Dirty = false;
    EventsEnabled = true;
    Edits.clear();
    CategoryEdit.setText("");
    while (CatalogPopup.Items().Count() > 0) CatalogPopup.Items().Delete(0);
    CatalogCombo.clear();
    Node* start = startNode;
    while (start && start->parent()) start = start->parent();
    int first = 0;
    for (Node* catalog : catalogs) {
        if (!RecordAs<TCatalogRec>(catalog->record())) continue;
        const std::size_t position = Edits.size();
        Edits.push_back(StartCategoryEdit(*catalog));
        CatalogCombo.addItem(catalog->text(), static_cast<ui::TextListControl::ItemObject>(position));
        ui::MenuItem& item =
            CatalogPopup.Items().Add(catalog->text(), [this](ui::MenuItem& sender) { CopyCategoriesFrom(sender.Tag); });
        item.Tag = static_cast<int>(position);
        if (catalog == start) first = static_cast<int>(position);
    }
    if (Edits.empty())
        return false;
    CopyBtn.setEnabled(Edits.size() > 1);
    CatalogCombo.setItemIndex(first);
    // Current is set before the change handler runs; Dirty is false at this point, so that handler
    // commits nothing.
    Current = static_cast<std::size_t>(first);
    CatalogComboChange();
    const bool ok = showModal() == ui::mrOk;
    // By now closing has already committed and applied the changes, or restored them.
    Edits.clear();
    return ok;
}

void TCategoriesForm::fillList(int select) {
    CategoryList.clear();
    for (const CategoryEntry& entry : List.entries) CategoryList.addItem(entry.name, entry.code);
    // Clamps the selection to the last item: deleting the last of 4 items (index 3) selects index
    // 2. An empty list gives -1, which means no selection.
    if (select >= CategoryList.count()) select = CategoryList.count() - 1;
    CategoryList.setItemIndex(select);
}

void TCategoriesForm::CatalogComboChange() {
    const int index = CatalogCombo.itemIndex();
    if (index < 0) return;
    // The previous catalog's changes go into its own edit record before List is reloaded for the
    // new one.
    if (Dirty) CommitCategoryChanges();
    Current = static_cast<std::size_t>(CatalogCombo.object(index));
    const CategoryEditRec& rec = Edits[Current];
    const TCatalogRec& catalog = rec.Catalog();
    List = CategoryNames::Of(catalog);
    fillList(-1);
    EventsEnabled = false;
    for (std::size_t n = 0; n < 3; ++n) {
        FlagEdits[n].setText(catalog.flagNames[n]);
        // A flag removed here has no name any more, but its "Remove All"
        // stays chosen (and can be taken back) until the window closes.
        const bool named = !catalog.flagNames[n].empty() || !rec.SavedFlagNames[n].empty();
        RemoveFlags[n].setEnabled(named);
        RemoveFlags[n].setChecked(named && rec.RemoveFlag[n]);
    }
    // Copy-from offers every catalog but this one.
    for (int i = 0; i < CatalogPopup.Items().Count(); ++i)
        CatalogPopup.Items().Items(i).SetVisible(static_cast<std::size_t>(CatalogPopup.Items().Items(i).Tag) != Current);
    EventsEnabled = true;
    UpdateCategoryButtons();
}

// A full list disables the edit and shows a notice in it; when room returns, the notice is
// cleared. updatingButtons_ stops these setText calls from re-entering through the edit's
// onChange.
void TCategoriesForm::UpdateCategoryButtons() {
    updatingButtons_ = true;
    if (List.full()) {
        CategoryEdit.setEnabled(false);
        CategoryEdit.setText("(max. number of categories reached)");
    } else if (!CategoryEdit.enabled()) {
        CategoryEdit.setEnabled(true);
        CategoryEdit.setText("");
    }
    updatingButtons_ = false;
    AddBtn.setEnabled(CategoryEdit.enabled() && !CategoryEdit.text().empty());
    const bool selected = CategoryList.itemIndex() >= 0;
    RenameBtn.setEnabled(selected);
    DeleteBtn.setEnabled(selected);
}

void TCategoriesForm::AddBtnClick() {
    const std::string name = CategoryEdit.text();
    // Add fails when the edit is disabled, no catalog is current, or List.add refuses the name
    // against the codes used by items. The two messages tell a duplicate name apart from having no
    // free code. An empty name, or no prompt, fails with no message.
    if (!CategoryEdit.enabled() || Current >= Edits.size() || !List.add(name, CodesTakenByItems(Edits[Current]))) {
        if (!services_.prompt || name.empty()) return;
        if (List.indexOf(name) >= 0)
            services_.prompt->showInformation("Category \"" + name + "\" is already defined.", "Information");
        else if (CategoryEdit.enabled() && Current < Edits.size())
            services_.prompt->showInformation("Category \"" + name + "\" was not added: every free code is carried by "
                                              "items of this catalog whose category has no name.",
                                              "Information");
        return;
    }
    fillList(List.indexOf(name));
    CategoryEdit.setText("");
    CategoryEdit.setFocus();
    Dirty = true;
    UpdateCategoryButtons();
}

void TCategoriesForm::RenameBtnClick() {
    const int index = CategoryList.itemIndex();
    if (index < 0) return;
    const std::optional<std::string> name = rename_.Ask(List.entries[static_cast<std::size_t>(index)].name);
    // Cancel, or a rename that List refuses, leaves the list and Dirty unchanged.
    if (!name || !List.rename(static_cast<std::size_t>(index), *name)) return;
    fillList(List.indexOf(*name));
    Dirty = true;
    UpdateCategoryButtons();
}

void TCategoriesForm::DeleteBtnClick() {
    const int index = CategoryList.itemIndex();
    if (index < 0) return;
    const CategoryEntry& entry = List.entries[static_cast<std::size_t>(index)];
    // A code carrying kAddedCategory is deleted without asking; any other needs a Yes, so without
    // a prompt it is kept.
    if (!(entry.code & kAddedCategory) &&
        !AskWarning(services_.prompt, "Deleting this category may affect data already in the\r"
                                      "catalog. All references to this category will be removed.\r\r"
                                      "Are you sure you want to delete this category?"))
        return;
    // The deletion is recorded in the current record's DeletedCategories, which closing later
    // checks to decide whether to walk the catalog.
    List.remove(static_cast<std::size_t>(index), Edits[Current].DeletedCategories);
    fillList(index);
    Dirty = true;
    UpdateCategoryButtons();
}

void TCategoriesForm::CopyCategoriesFrom(std::size_t catalog) {
    if (catalog >= Edits.size() || catalog == Current) return;
    // The copy must avoid codes already used by items of the current catalog, so some categories
    // may not fit.
    const CategoryNames::CopyResult result = List.copyFrom(Edits[catalog].Catalog(), CodesTakenByItems(Edits[Current]));
    if (result.sourceEmpty) {
        if (services_.prompt)
            services_.prompt->showInformation("There are no categories defined in the selected catalog.", "Information");
        return;
    }
    if (!result.allFitted && services_.prompt)
        services_.prompt->showInformation("There was not enough room for all categories.", "Information");
    fillList(CategoryList.itemIndex());
    Dirty = true;
    UpdateCategoryButtons();
}

void TCategoriesForm::CommitCategoryChanges() {
    if (!Dirty || Current >= Edits.size()) return;
    std::array<std::string, 3> names;
    std::array<bool, 3> remove{};
    for (std::size_t n = 0; n < 3; ++n) {
        names[n] = FlagEdits[n].text();
        remove[n] = RemoveFlags[n].checked();
    }
    // The kv:: qualifier calls the free function that writes into the edit record, not this
    // member.
    kv::CommitCategoryChanges(Edits[Current], List, names, remove);
    // The list now holds what the catalog holds.
    List = CategoryNames::Of(Edits[Current].Catalog());
    Dirty = false;
}

// Returns false only when the user declines to remove a flag whose saved name was emptied. In that
// case the name is put back. Every other case returns true.
bool TCategoriesForm::FlagEditExit(std::size_t n) {
    if (!EventsEnabled || Current >= Edits.size()) return true;
    const std::string& saved = Edits[Current].SavedFlagNames[n];
    const std::string text = FlagEdits[n].text();
    if (text != saved) Dirty = true;
    // Asks only when a saved name was emptied and its Remove All box is not yet checked.
    if (!text.empty() || saved.empty() || RemoveFlags[n].checked()) return true;
    EventsEnabled = false;
    const bool remove = AskWarning(services_.prompt, "You have deleted flag that may have references in the catalog.\r"
                                                     "All references to this flag will be removed from catalog.\r\r"
                                                     "Are you really sure you want to delete flag?");
    if (remove) {
        RemoveFlags[n].setEnabled(true);
        RemoveFlags[n].setChecked(true);
        Dirty = true;
    } else {
        FlagEdits[n].setText(saved);
    }
    EventsEnabled = true;
    return remove;
}

// Checking the box asks only when the flag had a saved name, and is undone when it had none or the
// answer is No. Unchecking while the name is empty but was saved checks it again, because an
// emptied saved flag must be removed.
void TCategoriesForm::RemoveFlagsClick(std::size_t n) {
    if (!EventsEnabled) return;
    EventsEnabled = false;
    const bool hadName = !Edits[Current].SavedFlagNames[n].empty();
    if (RemoveFlags[n].checked()) {
        const bool keep =
            hadName && AskWarning(services_.prompt, "Checking this box will remove all references to \"" +
                                                        FlagEdits[n].text() + "\" flag from the catalog.\r\r"
                                                        "Are you really sure you want to do this?");
        if (!keep) RemoveFlags[n].setChecked(false);
        else Dirty = true;
    } else if (FlagEdits[n].text().empty() && hadName) {
        RemoveFlags[n].setChecked(true);
        Dirty = true;
    } else {
        Dirty = true;
    }
    EventsEnabled = true;
}

bool TCategoriesForm::closing(bool ok) {
    if (ok) {
        // OK by Enter leaves no flag edit: its checks run here, and a flag
        // whose removal is declined keeps the window open with its name back.
        bool declined = false;
        // The |= lets every flag edit run its check, even after one has been declined.
        for (std::size_t n = 0; n < FlagEdits.size(); ++n) declined |= !FlagEditExit(n);
        if (declined) return false;
        CommitCategoryChanges();
    } else {
        bool changed = Dirty;
        // Cancel asks only when the current list is dirty or some catalog's record differs from
        // its saved state.
        for (const CategoryEditRec& rec : Edits) changed = changed || CategoryEditChanged(rec);
        if (changed && services_.prompt &&
            services_.prompt->ask({"Do you really want to discard all changes?", "Discard Changes?",
                                   ui::PromptButtons::YesNo, ui::PromptIcon::Question}) != ui::PromptAnswer::Yes)
            return false;
        Dirty = false;
    }
    // On Cancel every record is restored. On OK only catalogs with deleted categories or flags to
    // remove are walked.
    for (const CategoryEditRec& rec : Edits) {
        if (!ok) {
            RestoreCategoryEdit(rec);
            continue;
        }
        const bool removes = rec.DeletedCategories != 0 || rec.RemoveFlag[0] || rec.RemoveFlag[1] || rec.RemoveFlag[2];
        if (!removes) continue;
        // The walk reports what it could not read and goes on; every catalog is walked.
        if (services_.showProgress) services_.showProgress(true);
        try {
            ApplyCategoryChanges(*rec.CatalogNode, rec, services_.prompt);
        } catch (...) {
            if (services_.showProgress) services_.showProgress(false);
            throw;
        }
        if (services_.showProgress) services_.showProgress(false);
    }
    // The category lists are rebuilt after OK and after a confirmed Cancel alike.
    if (services_.rebuildCategoryLists) services_.rebuildCategoryLists();
    return true;
}

}  // namespace kv

/*
 * The "Select Folder" dialog: a directory tree, a column of buttons to its right and up to three
 * option check boxes below it. BrowseForFolder sets the form up from a request (caption, check box
 * captions and states, browse-only mode, drive restriction, start folder), shows it modally and
 * returns the chosen folder with the ticked options, or nullopt. Check states are either passed in
 * or read from and written back to the section store under a named value. The tree reports "?" as
 * its directory when nothing is selected, and OK, the label and the edit buttons follow that. Each
 * file system call runs with a QuietErrors guard in scope.
 */
#include "shell/folderbrowse/BrowseFolderFormWin32.h"

#include <algorithm>

#include "shell/folderbrowse/FolderBrowseRules.h"
#include "system/files/QuietErrorsWin32.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {
// Layout in client pixels: the tree at the left, the buttons beside it, the check boxes under it;
// kClientWidth fixes the form's width for every check box count.
constexpr int kTreeLeft = 8;
constexpr int kTreeTop = 28;
constexpr int kTreeWidth = 240;
constexpr int kTreeHeight = 260;
constexpr int kClientWidth = 346;

// True when any file or folder of that name exists; newFolderClick passes it to NewFolderName to
// skip taken names.
bool AnyEntry(const std::string& path) {
    const QuietErrors quiet;
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Anything in the folder, hidden files too.
bool FolderEmpty(const std::string& folder) {
    const QuietErrors quiet;
    WIN32_FIND_DATAA data;
    // The pattern is appended directly, so the folder must end with a separator, as DirNode paths
    // do. If the search cannot start, the folder counts as empty.
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    bool empty = true;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..")
            empty = false;
    } while (empty && FindNextFileA(find, &data));
    FindClose(find);
    return empty;
}
}  // namespace

// Every control is made and wired once here; BrowseForFolder only reconfigures them for each
// request.
TBrowseFolderForm::TBrowseFolderForm(SectionStore& store, ui::UserPrompt& prompt) : store_(store), prompt_(prompt) {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Select Folder");
    setWindowClassName("KvBrowseFolderForm");
    createHandle();
    ui::Put(DirLabel, *this, kTreeLeft, 8, kClientWidth - 16, 16);
    ui::Put(DirTree, *this, kTreeLeft, kTreeTop, kTreeWidth, kTreeHeight);
    DirTree.OnChange = [this](ui::TDirTree&, DirNode*) { selectionChanged(); };
    DirTree.onEditing = [this](ui::TreeView&, ui::TreeView::Node node, bool& allow) {
        // Label editing is allowed only outside browse-only mode and never on a root node, which
        // has no parent.
        allow = !BrowseOnly && node && static_cast<DirNode*>(node)->parent;
    };
    DirTree.onEdited = [this](ui::TreeView&, ui::TreeView::Node n, std::string& text, bool& accept) {
        auto* node = static_cast<DirNode*>(n);
        // accept stays false on every path: the tree never applies the typed text itself, and
        // after a successful move RenameFolderNode updates the node.
        accept = false;
        if (!node || !node->parent || text == node->text)
            return;
        // Node paths end with a separator, e.g. "C:\Data\" gives from = "C:\Data" and, with parent
        // "C:\" and text "New", to = "C:\New". An invalid name skips MoveFileA and gets the same
        // error as a refused move.
        const std::string from = node->path.substr(0, node->path.size() - 1);
        const std::string to = node->parent->path + text;
        bool renamed = false;
        if (IsValidFolderName(text)) {
            const QuietErrors quiet;
            renamed = MoveFileA(from.c_str(), to.c_str()) != 0;
        }
        if (!renamed) {
            prompt_.ask({"Operating system has denied raneming this folder", "Error", ui::PromptButtons::Ok,
                         ui::PromptIcon::Stop});
            return;
        }
        DirTree.RenameFolderNode(*node, text);
    };
    // F2 and Delete act only outside browse-only mode; the key is set to 0 so the tree does not
    // handle it as well.
    DirTree.onKeyDown = [this](ui::Control&, WORD& key, UINT) {
        if (BrowseOnly)
            return;
        if (key == VK_F2) {
            renameClick();
            key = 0;
        } else if (key == VK_DELETE) {
            deleteClick();
            key = 0;
        }
    };
    // The button column starts at 8 + 240 + 10 = 258 and is 346 - 258 - 8 = 80 wide; the gaps in
    // the y values split OK/Cancel, the three edit buttons and Refresh into groups.
    const int x = kTreeLeft + kTreeWidth + 10;
    const int w = kClientWidth - x - 8;
    struct {
        ui::Button& button;
        const char* text;
        int y;
    } buttons[] = {{OKBtn, "OK", kTreeTop},           {CancelBtn, "Cancel", kTreeTop + 31},
                   {NewFolderBtn, "New Folder", kTreeTop + 80}, {RenameBtn, "Rename", kTreeTop + 111},
                   {DeleteBtn, "Delete", kTreeTop + 142}, {RefreshBtn, "Refresh", kTreeTop + 191}};
    for (auto& b : buttons) {
        ui::Put(b.button, *this, x, b.y, w, 25, b.text);
    }
    OKBtn.setDefault(true);
    OKBtn.onClick = [this](ui::Button&) {
        // A label edit in progress is committed first, then the dialog closes only if a folder is
        // selected.
        endEditing(false);
        if (DirTree.GetDirectory() != "?")
            setModalResult(ui::mrOk);
    };
    CancelBtn.onClick = [this](ui::Button&) {
        // A label edit in progress is discarded, so Cancel never renames.
        endEditing(true);
        setModalResult(ui::mrCancel);
    };
    NewFolderBtn.onClick = [this](ui::Button&) { newFolderClick(); };
    RenameBtn.onClick = [this](ui::Button&) { renameClick(); };
    DeleteBtn.onClick = [this](ui::Button&) { deleteClick(); };
    RefreshBtn.onClick = [this](ui::Button&) {
        // Drawing of the tree is held back while it is rebuilt; the selection may change, so the
        // label and buttons are refreshed afterwards.
        LockWindowUpdate(DirTree.hwnd());
        DirTree.RefreshTree();
        LockWindowUpdate(nullptr);
        selectionChanged();
    };
    setDefaultControl(&OKBtn);
    setCancelControl(&CancelBtn);
    // Esc while a folder's name is edited ends the edit only (the folder keeps its
    // name); the next Esc cancels the dialog.
    onShortcut = [this](ui::Form&, WORD key, UINT shift) {
        // Returning false leaves Escape to the cancel control whenever no label edit control is
        // open.
        if (key != VK_ESCAPE || shift != 0 || !DirTree.hwnd() || !TreeView_GetEditControl(DirTree.hwnd()))
            return false;
        endEditing(true);
        return true;
    };
    for (std::size_t i = 0; i < CheckBoxes.size(); ++i) {
        // Check box i sits at y = 28 + 260 + 5 + 22·i, i.e. 293, 315 and 337.
        ui::Put(CheckBoxes[i], *this, kTreeLeft, kTreeTop + kTreeHeight + 5 + 22 * static_cast<int>(i),
                kClientWidth - 16, 17);
    }
    // The form starts with no check boxes; each BrowseForFolder call sets the count for its
    // request.
    SetNumCheckBox(0);
    onShow = [this](ui::Form&) {
        // Browse-only mode is read on every show, so one form serves both modes.
        for (ui::Button* b : {&NewFolderBtn, &RenameBtn, &DeleteBtn})
            b->setVisible(!BrowseOnly);
        if (HTREEITEM h = DirTree.itemOf(DirTree.SelectedNode()))
            SendMessageA(DirTree.hwnd(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(h));
        DirTree.setFocus();
        selectionChanged();
    };
}

TBrowseFolderForm::~TBrowseFolderForm() { destroyWindow(); }

void TBrowseFolderForm::SetNumCheckBox(int count) {
    // The count is clamped to 0..3 and the client height grows 22 pixels per box, e.g. two boxes
    // give 293 + 44 = 337.
    numCheckBox_ = std::clamp(count, 0, 3);
    for (int i = 0; i < 3; ++i)
        CheckBoxes[static_cast<std::size_t>(i)].setVisible(i < numCheckBox_);
    setClientSize(kClientWidth, kTreeTop + kTreeHeight + 5 + 22 * numCheckBox_);
}

void TBrowseFolderForm::LoadCheckStates(const std::string& valueName, std::int32_t fallback) {
    // The three states are packed into one integer under valueName in the store's "" section;
    // fallback is passed as ReadInteger's default.
    const std::array<bool, 3> states = DecodeCheckStates(store_.ReadInteger("", valueName, fallback));
    for (std::size_t i = 0; i < 3; ++i)
        CheckBoxes[i].setChecked(states[i]);
}

void TBrowseFolderForm::SaveCheckStates(const std::string& valueName) {
    store_.WriteInteger("", valueName,
                        EncodeCheckStates({CheckBoxes[0].checked(), CheckBoxes[1].checked(), CheckBoxes[2].checked()}));
}

void TBrowseFolderForm::selectionChanged() {
    const std::string dir = DirTree.GetDirectory();
    // "?" means no folder: OK and New Folder are disabled, and Rename and Delete also need a node
    // with a parent (not a drive root).
    const bool chosen = dir != "?";
    DirLabel.setText(chosen ? dir : std::string());
    OKBtn.setEnabled(chosen);
    RenameBtn.setEnabled(chosen && DirTree.SelectedNode()->parent);
    DeleteBtn.setEnabled(chosen && DirTree.SelectedNode()->parent);
    NewFolderBtn.setEnabled(chosen);
}

void TBrowseFolderForm::newFolderClick() {
    DirNode* parent = DirTree.SelectedNode();
    if (!parent)
        return;
    // The new name is one the callback reports as unused under the parent folder.
    const std::string name = NewFolderName([&](const std::string& n) { return AnyEntry(parent->path + n); });
    bool made = false;
    {
        const QuietErrors quiet;
        made = CreateDirectoryA((parent->path + name).c_str(), nullptr) != 0;
    }
    if (!made) {
        prompt_.ask({"Can't craate new folder!", "Error", ui::PromptButtons::Ok, ui::PromptIcon::Stop});
        return;
    }
    // The new node goes straight into label editing so the user can name it.
    if (DirNode* node = DirTree.AddFolderNode(*parent, name))
        DirTree.EditNodeText(*node);
}

void TBrowseFolderForm::renameClick() {
    if (DirNode* node = DirTree.SelectedNode(); node && node->parent && !BrowseOnly)
        DirTree.EditNodeText(*node);
}

void TBrowseFolderForm::deleteClick() {
    DirNode* node = DirTree.SelectedNode();
    // Root nodes are never deleted.
    if (!node || !node->parent)
        return;
    // Only an empty folder (hidden entries count) is removed; the trailing separator is stripped
    // for RemoveDirectoryA.
    if (!FolderEmpty(node->path)) {
        prompt_.ask({"Selected folder is not emtpy, deleting denied!", "Error", ui::PromptButtons::Ok,
                     ui::PromptIcon::Warning});
        return;
    }
    bool removed = false;
    {
        const QuietErrors quiet;
        removed = RemoveDirectoryA(node->path.substr(0, node->path.size() - 1).c_str()) != 0;
    }
    if (!removed) {
        prompt_.ask({"Operating system has denied deleting this folder!", "Error", ui::PromptButtons::Ok,
                     ui::PromptIcon::Stop});
        return;
    }
    DirTree.RemoveFolderNode(*node);
}

void TBrowseFolderForm::endEditing(bool cancel) {
    // TRUE discards the typed text and FALSE commits it; before the tree has a window nothing is
    // sent.
    if (DirTree.hwnd())
        SendMessageA(DirTree.hwnd(), TVM_ENDEDITLABELNOW, cancel ? TRUE : FALSE, 0);
}

std::optional<FolderBrowseResult> TBrowseFolderForm::BrowseForFolder(const FolderBrowseRequest& request) {
    // An empty caption falls back to the form's default title.
    setCaption(request.caption.empty() ? std::string("Select Folder") : request.caption);
    SetNumCheckBox(static_cast<int>(request.optionCaptions.size()));
    // Captions past the third are ignored; SetNumCheckBox has already clamped the count.
    for (std::size_t i = 0; i < request.optionCaptions.size() && i < 3; ++i)
        CheckBoxes[i].setText(request.optionCaptions[i]);
    // With a value name the states come from the store and are saved back on OK; otherwise
    // request.optionStates are shown and nothing is stored.
    if (!request.optionsValueName.empty())
        LoadCheckStates(request.optionsValueName, request.defaultOptions);
    else
        for (std::size_t i = 0; i < 3; ++i)
            CheckBoxes[i].setChecked(request.optionStates[i]);
    BrowseOnly = request.browseOnly;
    // A lowercase drive letter is uppercased before being compared with the tree's current
    // restriction; the tree is rebuilt only when the restriction changes or it has no roots yet.
    const char onlyDrive = request.onlyDrive >= 'a' && request.onlyDrive <= 'z'
                               ? static_cast<char>(request.onlyDrive - 'a' + 'A')
                               : request.onlyDrive;
    if (onlyDrive != DirTree.SelectDrive()) {
        DirTree.SetSelectDrive(onlyDrive);
        DirTree.RefreshTree();
    } else if (DirTree.model().roots().empty()) {
        DirTree.RefreshTree();
    }
    if (!request.startFolder.empty()) {
        // The start folder's first character is taken as its drive letter.
        DirTree.ChangeDrive(request.startFolder[0]);
        DirTree.SetDirectory(request.startFolder);
    }
    // Cancel, or OK with no folder, returns nullopt without saving the check states.
    if (showModal() != ui::mrOk || DirTree.GetDirectory() == "?")
        return std::nullopt;
    if (!request.optionsValueName.empty())
        SaveCheckStates(request.optionsValueName);
    FolderBrowseResult result;
    result.folder = DirTree.GetDirectory();
    for (std::size_t i = 0; i < 3; ++i)
        result.options[i] = static_cast<int>(i) < numCheckBox_ && CheckBoxes[i].checked();
    return result;
}

}  // namespace kv

/*
 * A modal dialog for picking an Ostrandel ".DSK" file, with a preview of the catalog name and disk
 * count. The constructor lays out the controls and wires them up. A tree change goes to
 * DirTreeChange, a list click goes to FileListBoxChange, and a double click goes to
 * FileListBoxDblClick. Choose points the tree at a start folder, lists that folder, runs the
 * dialog, and returns chosenPath. DirTreeChange stores folder_ and refills the list. chosenPath
 * joins folder_ with the selected item and treats an item tagged -1 as no choice.
 * FileListBoxChange reads the sibling ".CMT" head and checks the ".DSK" size, and OK is enabled
 * only when that size is valid.
 */
#include "scan/dosimport/ImportFormWin32.h"

#include <algorithm>
#include <utility>

#include "base/ByteSource.h"
#include "scan/DialogButtonsWin32.h"
#include "scan/dosimport/OstrandelFiles.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {

// Case-insensitive check of the last four characters. Names shorter than four characters are
// rejected.
bool IsDskName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return ext == ".DSK";
}

// Replaces the last three characters, in the case of the first of them: "a.dsk" gives "a.cmt" and
// "A.DSK" gives "A.CMT".
std::string WithExtension(const std::string& dsk, const char* upper, const char* lower) {
    const bool lowerCase = dsk.size() >= 3 && dsk[dsk.size() - 3] >= 'a' && dsk[dsk.size() - 3] <= 'z';
    return dsk.substr(0, dsk.size() - 3) + (lowerCase ? lower : upper);
}

}  // namespace

TImportForm::TImportForm(IFileSystem& files) : files_(files) {
    SetUpDialogForm(*this, "Import Ostrandel Database", "KvImportForm", 460, 324);
    ui::Put(DirLabel, *this, 10, 8, 220, 16, "Folders:");
    ui::Put(DirTree, *this, 10, 26, 220, 200);
    DirTree.OnChange = [this](ui::TDirTree& tree, DirNode*) {
        const std::string folder = tree.GetDirectory();
        // A "?" directory from the tree is ignored.
        if (folder != "?") DirTreeChange(folder);
    };
    ui::Put(FilesLabel, *this, 240, 8, 210, 16, "Database files (*.DSK):");
    ui::Put(FileListBox, *this, 240, 26, 210, 200);
    FileListBox.onClick = [this](ui::ListBox&) { FileListBoxChange(); };
    FileListBox.onDblClickItem = [this](ui::ListBox&) { FileListBoxDblClick(); };
    ui::Put(NameCaption, *this, 10, 238, 100, 16, "Catalog name:");
    ui::Put(NameLabel, *this, 112, 238, 338, 16);
    ui::Put(CountLabel, *this, 112, 260, 338, 16);
    CreateDialogButtons(*this, {OKBtn, "OK", ui::mrOk}, {CancelBtn, "Cancel", ui::mrCancel}, 290, 290, 76);
}

TImportForm::~TImportForm() { destroyWindow(); }

std::optional<std::string> TImportForm::Choose(const std::string& folder) {
    std::string start = folder;
    std::replace(start.begin(), start.end(), '/', '\\');
    // The tree is filled only on first use.
    if (DirTree.model().roots().empty()) DirTree.RefreshTree();
    if (!start.empty()) {
        // The drive comes from the first character of the folder, such as 'C' in "C:\DB".
        DirTree.ChangeDrive(start[0]);
        DirTree.SetDirectory(start);
    }
    // The folder as given, also one the tree cannot show.
    DirTreeChange(start);
    if (showModal() != ui::mrOk) return std::nullopt;
    const std::string path = chosenPath();
    if (path.empty()) return std::nullopt;
    return path;
}

void TImportForm::DirTreeChange(const std::string& folder) {
    folder_ = folder;
    FileListBox.clear();
    // A folder that cannot be listed shows one "(no files)" item tagged -1, which chosenPath
    // treats as no choice.
    try {
        std::vector<std::string> names;
        for (const FolderEntry& entry : files_.ListFolder(folder))
            if (!(entry.attributes & kAttrDirectory) && IsDskName(entry.name)) names.push_back(entry.pathName);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) FileListBox.addItem(name);
    } catch (const std::exception&) {
        FileListBox.addItem("(no files)", -1);
    }
    // The first real file is selected at once. The preview below runs in every case, so the labels
    // and OK are reset even for an empty list.
    if (FileListBox.count() > 0 && FileListBox.object(0) != -1) FileListBox.setItemIndex(0);
    FileListBoxChange();
}

std::string TImportForm::chosenPath() const {
    const int index = FileListBox.itemIndex();
    // No selection, or the placeholder, yields "".
    if (index < 0 || FileListBox.object(index) == -1) return "";
    return JoinPath(folder_, FileListBox.items()[static_cast<std::size_t>(index)]);
}

void TImportForm::FileListBoxChange() {
    const std::string dsk = chosenPath();
    NameLabel.setText("");
    CountLabel.setText("");
    // OK is disabled before any check, so every early return leaves it off.
    OKBtn.setEnabled(false);
    if (dsk.empty()) return;
    std::optional<std::string> name;
    try {
        std::unique_ptr<ByteSource> cmt = files_.OpenRead(WithExtension(dsk, "CMT", "cmt"));
        // At most the first 1024 bytes are read, and head is shrunk to the count actually read.
        std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(cmt->size(), 1024)));
        head.resize(cmt->readAt(0, head.data(), head.size()));
        name = OstrandelCatalogName(head);
    } catch (const std::exception&) {
    }
    if (!name) {
        NameLabel.setText("(not Ostrandel database)");
        return;
    }
    NameLabel.setText(*name);
    const std::optional<std::uint64_t> size = files_.FileSize(dsk);
    const bool valid = size && IsValidOstrandelDiskFile(*size);
    // The disk count is the file size divided by the record size.
    CountLabel.setText(valid ? "Disks in database: " + std::to_string(*size / kOstDiskRecordSize)
                             : "(invalid Ostrandel database)");
    // A partial record would be read past its end: only whole databases import.
    OKBtn.setEnabled(valid);
}

void TImportForm::FileListBoxDblClick() {
    // A double click confirms only a file that passed the checks.
    if (OKBtn.enabled()) setModalResult(ui::mrOk);
}

}  // namespace kv

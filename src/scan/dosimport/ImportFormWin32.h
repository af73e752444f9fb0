#pragma once
// The import dialog: a folder tree, the chosen folder's ".DSK" files, and what
// the chosen one's ".CMT" file says (the catalog's name) with the number of disks.
#include <optional>
#include <string>

#include "controls/dirtree/DirTreeWin32.h"
#include "system/files/FileSystem.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/ItemLists.h"
#include "ui/Label.h"

namespace kv {

class TImportForm : public ui::Form {
public:
    explicit TImportForm(IFileSystem& files);
    ~TImportForm() override;

    // The ".DSK" file chosen, starting in a folder; nothing after Cancel.
    std::optional<std::string> Choose(const std::string& folder);

    ui::Label DirLabel, FilesLabel, NameCaption, NameLabel, CountLabel;
    ui::TDirTree DirTree;
    ui::Button OKBtn, CancelBtn;
    ui::ListBox FileListBox;

    // Lists the folder's ".DSK" files.
    void DirTreeChange(const std::string& folder);
    void FileListBoxChange();
    void FileListBoxDblClick();

private:
    std::string chosenPath() const;
    IFileSystem& files_;
    std::string folder_;
};

}  // namespace kv

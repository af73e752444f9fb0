// The "Select Folder" dialog over a folder tree the test makes.
#include "shell/folderbrowse/BrowseFolderFormWin32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "system/settings/MemorySectionStore.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestInput.h"
#include "tests/support/TempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Builds a tree holding a folder "New Folder", a file "New Folder (1)", a folder with only a
// hidden file in it, an empty folder and "Zed". It then opens the form at the tree's root with
// BrowseOnly off.
struct BrowseFolderFormTest : ::testing::Test {
    test::TempDir dir;
    std::string root = dir.file("tree");
    MemorySectionStore store;
    ui::ScriptedPrompt prompt;
    TBrowseFolderForm form{store, prompt};

    BrowseFolderFormTest() {
        fs::create_directories(fs::path(root) / "New Folder");
        // A file takes a name as much as a folder does, so the first free new-folder name is "New
        // Folder (2)".
        std::ofstream(fs::path(root) / "New Folder (1)") << "a file";
        fs::create_directories(fs::path(root) / "Hidden only");
        const std::string hidden = (fs::path(root) / "Hidden only" / "h.txt").string();
        std::ofstream(hidden) << "h";
        // Hidden, so "Hidden only" is non-empty only through a hidden entry, which the delete
        // check still counts.
        SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
        fs::create_directories(fs::path(root) / "Empty");
        fs::create_directories(fs::path(root) / "Zed");
        form.BrowseOnly = false;
        form.DirTree.SetDirectory(root);
    }
    void click(ui::Button& b) { SendMessageA(b.hwnd(), BM_CLICK, 0, 0); }
};

TEST_F(BrowseFolderFormTest, NewFolderTakesTheFirstFreeNameAndSelectsIt) {
    // Selected directories are reported with a trailing backslash.
    ASSERT_EQ(form.DirTree.GetDirectory(), root + "\\");
    click(form.NewFolderBtn);
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "New Folder (2)"));
    EXPECT_EQ(form.DirTree.GetDirectory(), root + "\\New Folder (2)\\");
    EXPECT_EQ(form.DirLabel.text(), root + "\\New Folder (2)\\");
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(BrowseFolderFormTest, OnlyEmptyFoldersAreDeleted) {
    form.DirTree.SetDirectory(root + "\\Hidden only");
    click(form.DeleteBtn);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Selected folder is not emtpy, deleting denied!");
    EXPECT_TRUE(fs::exists(fs::path(root) / "Hidden only"));

    form.DirTree.SetDirectory(root + "\\Empty");
    click(form.DeleteBtn);
    EXPECT_FALSE(fs::exists(fs::path(root) / "Empty"));
    // The next sibling takes the selection.
    EXPECT_EQ(form.DirTree.GetDirectory(), root + "\\Hidden only\\");
}

TEST_F(BrowseFolderFormTest, RenameTakesALeafNameOnly) {
    form.DirTree.SetDirectory(root + "\\Zed");
    DirNode* node = form.DirTree.SelectedNode();
    ASSERT_TRUE(node);
    // A parent path, a path separator, an empty name and a device name are each refused with a
    // prompt, four in all, and the folder keeps its name.
    for (std::string bad : {"..\\x", "a\\b", "", "con"}) {
        bool accept = true;
        form.DirTree.onEdited(form.DirTree, node, bad, accept);
        EXPECT_FALSE(accept);
        EXPECT_TRUE(fs::exists(fs::path(root) / "Zed")) << bad;
    }
    EXPECT_EQ(prompt.asked.size(), 4u);
    std::string name = "Renamed";
    bool accept = true;
    form.DirTree.onEdited(form.DirTree, node, name, accept);
    EXPECT_TRUE(fs::exists(fs::path(root) / "Renamed"));
    EXPECT_EQ(form.DirTree.GetDirectory(), root + "\\Renamed\\");
}

// Esc while the new folder's name is edited ends the edit only: the folder keeps
// its name and the dialog stays; the next Esc cancels it.
TEST_F(BrowseFolderFormTest, EscInTheNameEditEndsTheEditOnly) {
    // Timers drive the modal dialog. At 50 ms a new folder is made and Esc is posted to its name
    // edit. At 400 ms the state is sampled and Esc goes to the tree. The 1500 ms abort is a guard
    // that must not run.
    HWND edit = nullptr;
    bool openAfterFirst = false;
    std::string kept;
    uitest::TimerAction start(50, [&] {
        click(form.NewFolderBtn);
        edit = TreeView_GetEditControl(form.DirTree.hwnd());
        if (edit) uitest::postKey(edit, VK_ESCAPE);
    });
    uitest::TimerAction second(400, [&] {
        openAfterFirst = IsWindowVisible(form.hwnd()) && !TreeView_GetEditControl(form.DirTree.hwnd());
        kept = form.DirTree.GetDirectory();
        uitest::postKey(form.DirTree.hwnd(), VK_ESCAPE);
    });
    uitest::TimerAction stop(1500, [&] { form.setModalResult(ui::mrAbort); });
    FolderBrowseRequest request;
    request.browseOnly = false;
    request.startFolder = root;
    // Returns false here because the second Esc ends the dialog before the guard timer fires.
    EXPECT_FALSE(form.BrowseForFolder(request));
    EXPECT_TRUE(edit);
    EXPECT_TRUE(openAfterFirst);
    EXPECT_EQ(kept, root + "\\New Folder (2)\\");
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "New Folder (2)"));
    EXPECT_FALSE(stop.ran());
}

TEST_F(BrowseFolderFormTest, OptionBoxesFollowTheirCountAndTheStoredValue) {
    form.SetNumCheckBox(0);
    RECT client{};
    GetClientRect(form.hwnd(), &client);
    // No boxes leaves 5 pixels of client area below the tree; three boxes add 66.
    EXPECT_EQ(client.bottom, form.DirTree.top() + form.DirTree.height() + 5);
    EXPECT_FALSE(form.CheckBoxes[0].visible());

    form.SetNumCheckBox(3);
    GetClientRect(form.hwnd(), &client);
    EXPECT_EQ(client.bottom, form.DirTree.top() + form.DirTree.height() + 5 + 66);
    // 5 is binary 101, so boxes 0 and 2 come up checked and box 1 does not.
    store.WriteInteger("", "CopyTo", 5);
    form.LoadCheckStates("CopyTo", -1);
    EXPECT_TRUE(form.CheckBoxes[0].checked());
    EXPECT_FALSE(form.CheckBoxes[1].checked());
    EXPECT_TRUE(form.CheckBoxes[2].checked());
    form.CheckBoxes[0].setChecked(false);
    form.SaveCheckStates("CopyTo");
    // 0xFFFFFFFC has bits 0 and 1 clear and every other bit set: unchecked boxes clear their bit,
    // and bits beyond the three boxes are written as set.
    EXPECT_EQ(static_cast<std::uint32_t>(store.ReadInteger("", "CopyTo", 0)), 0xFFFFFFFCu);
}

}  // namespace
}  // namespace kv

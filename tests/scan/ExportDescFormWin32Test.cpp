/*
 * Checks the export options window end to end: its starting state, how the format checkboxes
 * switch each other and the line-limit controls, and which values Choose copies into
 * ExportOptions. The checks run inside timer actions that fire while Choose is showing the window,
 * and each one ends by pressing Export or Esc so that Choose returns.
 */
#include <gtest/gtest.h>

#include "scan/ExportDescFormWin32.h"
#include "tests/scan/ScanTree.h"
#include "tests/support/TestInput.h"

namespace kv {
namespace {

TEST(ExportWindow, DefaultsLimitsAndTheChosenOptions) {
    Forest forest;
    Node& cat = test::NewCatalog(forest);
    Node& disk = forest.addChild(cat, "D");
    (void)disk.setRecord(std::make_unique<TDiskRec>());
    Node& folder = forest.addChild(disk, "docs");
    (void)folder.setRecord(std::make_unique<TFolderRec>());

    TExportDescForm form;
    form.DriveLetter = 'E';
    form.FolderNode = &folder;
    ExportOptions options;
    {
        uitest::TimerAction act(30, [&] {
            EXPECT_EQ(form.NodeLabel.text(), "E:\\docs");
            EXPECT_TRUE(form.DescriptIonCheck.checked());
            EXPECT_TRUE(form.KeepDescCheck.checked());
            // DESCRIPT.ION has one line an entry: no line limits.
            EXPECT_FALSE(form.LimitLineLength.enabled());
            // Checking FilesBbs unchecks DescriptIon, so the two act as one choice, and it enables
            // LimitLineLength; MaxChars stays disabled until that box is checked too.
            SendMessageA(form.FilesBbsCheck.hwnd(), BM_CLICK, 0, 0);
            EXPECT_TRUE(form.FilesBbsCheck.checked());
            EXPECT_FALSE(form.DescriptIonCheck.checked());
            EXPECT_TRUE(form.LimitLineLength.enabled());
            EXPECT_FALSE(form.MaxChars.edit.enabled());
            SendMessageA(form.LimitLineLength.hwnd(), BM_CLICK, 0, 0);
            EXPECT_TRUE(form.LimitLineLength.checked());
            EXPECT_TRUE(form.MaxChars.edit.enabled());
            // The "40" typed here comes back as options.maxChars == 40 once Export is pressed.
            form.MaxChars.edit.setText("40");
            form.SubfoldersCheck.setChecked(true);
            SendMessageA(form.ExportBtn.hwnd(), BM_CLICK, 0, 0);
        });
        ASSERT_TRUE(form.Choose(options));
    }
    EXPECT_EQ(options.format, DescFileFormat::FilesBbs);
    EXPECT_EQ(options.driveLetter, 'E');
    EXPECT_TRUE(options.subfolders);
    EXPECT_TRUE(options.limitLineLength);
    EXPECT_EQ(options.maxChars, 40);
    // The line-count limit was never touched, so it stays off.
    EXPECT_FALSE(options.limitNumberLines);

    // Shown again, the window starts from its defaults; Esc cancels.
    uitest::TimerAction esc(30, [&] {
        EXPECT_TRUE(form.DescriptIonCheck.checked());
        EXPECT_FALSE(form.SubfoldersCheck.checked());
        uitest::postKey(form.ExportBtn.hwnd(), VK_ESCAPE);
    });
    // Esc closes the window without exporting, so Choose returns false.
    EXPECT_FALSE(form.Choose(options));
}

}  // namespace
}  // namespace kv

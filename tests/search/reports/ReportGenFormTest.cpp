// The generator window under Wine's null driver, with scripted dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ReportFixture.h"
#include "search/reports/CustomLayout.h"
#include "search/reports/ReportGenFormWin32.h"
#include "search/reports/ReportPrintPlan.h"
#include "search/reports/ReportSettings.h"
#include "system/settings/MemorySectionStore.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempDir.h"
#include "ui/SharedImages.h"
#include "ui/WaitForm.h"

namespace kv::test {
namespace {

// The file dialogs are scripted: each request is recorded in asked, and the answer is path; an
// empty path stands for a cancelled dialog (nullopt), and openFiles wraps the path in a one-item
// list.
class SavePath : public ui::FileDialogs {
public:
    std::optional<std::vector<std::string>> openFiles(const ui::FileDialogRequest& request) override {
        asked = request;
        if (!path)
            return std::nullopt;
        return std::vector<std::string>{*path};
    }
    std::optional<std::string> saveFile(const ui::FileDialogRequest& request) override {
        asked = request;
        return path;
    }
    std::optional<std::string> path;
    ui::FileDialogRequest asked;
};

// Fixture cells that note whether the progress window was top-most while they were asked.
class WatchedCells : public FixtureCells {
public:
    // Reads the current wait window's extended style each time a cell is made, so the value kept
    // is the last one seen while the export was running.
    std::string Cell(const ItemHead& rec, int column) const override {
        if (const ui::WaitForm* w = ui::WaitForm::current(); w && w->hwnd())
            progressTopMost = (GetWindowLongPtrA(w->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        return FixtureCells::Cell(rec, column);
    }
    // Stays empty unless a cell was asked for while a wait window with a handle existed.
    mutable std::optional<bool> progressTopMost;
};

class ReportGen : public ::testing::Test {
protected:
    void SetUp() override {
        Node& home = ModelOf(forest_, HomeCatalog());
        Node& cd = *home.child(0);
        source_.title = "Contents";
        // The rows are the CD disk, its first child and the disk's first file; the pointers point
        // into forest_, which lives as long as the fixture.
        source_.rows = {cd.record(), cd.child(0)->record(), &*RecordAs<TDiskRec>(cd.record())->files.begin()};
        source_.columns = {{"Name", 0, report::Alignment::Left}, {"Size", 1, report::Alignment::Right},
                           {"Description", 2, report::Alignment::Left}};
        source_.cells = &cells_;
    }

    Forest forest_;
    WatchedCells cells_;
    ListReportSource source_;
    ui::ScriptedPrompt prompt_;
    SavePath files_;
    ui::ScriptedPrintDialog printer_;
    TempDir dir_;
};

// Picture and caption as far from the left edge as from the right one.
bool GlyphCentred(const ui::BitBtn& button) {
    // Compares the gap left of the glyph with the gap right of the caption, allowing 1 pixel for
    // rounding; a button without a glyph never counts as centred.
    const ui::BitBtn::Placement p = button.placement();
    const RECT client = button.clientRect();
    return button.numGlyphs() > 0 && std::abs((p.glyph.left - client.left) - (client.right - p.text.right)) <= 1;
}

TEST_F(ReportGen, ControlsFollowTheChoices) {
    TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_});
    form.InitReportSource();
    EXPECT_TRUE(GlyphCentred(form.BtnPrint));
    EXPECT_TRUE(GlyphCentred(form.BtnPreview));
    EXPECT_TRUE(GlyphCentred(form.BtnRepSetup));
    EXPECT_EQ(form.TitleEdit.text(), "Contents");
    EXPECT_EQ(form.ColumnsCheckList.count(), 3);
    EXPECT_TRUE(form.PrintCheck.checked());
    EXPECT_EQ(form.BtnPrint.text(), "Print");
    EXPECT_TRUE(form.BtnPreview.enabled());
    // The separator choice only applies to export, so it starts disabled while Print is chosen.
    EXPECT_FALSE(form.AsciiSepCombo.enabled());
    // Choosing Export disables Preview, renames the main button and enables the separator combo.
    form.ExportCheck.click();
    EXPECT_FALSE(form.BtnPreview.enabled());
    EXPECT_EQ(form.BtnPrint.text(), "Export");
    EXPECT_TRUE(GlyphCentred(form.BtnPrint));
    EXPECT_TRUE(form.AsciiSepCombo.enabled());
    EXPECT_FALSE(form.ReplaceDelimiterCheck.enabled());
    // With every column unchecked there is nothing to report, so the main button is disabled.
    form.BtnSelectNone.click();
    EXPECT_FALSE(form.BtnPrint.enabled());
    form.ColumnsCheckList.setChecked(2, true);
    // After column 2 is checked the controls are refreshed; one checked column is enough to enable
    // the button again.
    form.UpdateReportGenControls();
    EXPECT_TRUE(form.BtnPrint.enabled());
    // Without sorting, folder headings cannot be chosen.
    form.NoSortingCheck.click();
    EXPECT_FALSE(form.FolderHeaderCheck.enabled());
    // MakeRun's result is unwrapped with value(), which throws if no run was made; the run carries
    // only the checked column.
    const ReportRun run = form.MakeRun().value();
    ASSERT_EQ(run.columns.size(), 1u);
    EXPECT_EQ(run.columns[0].caption, "Description");
    EXPECT_FALSE(run.sorted);
}

TEST_F(ReportGen, ExportWritesTheChosenFile) {
    TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_});
    form.InitReportSource();
    form.ExportCheck.click();
    files_.path = dir_.file("report.txt");
    form.BtnPrint.click();
    // The save dialog is asked with txt as its default extension.
    EXPECT_EQ(files_.asked.defaultExtension, "txt");
    std::ifstream in(*files_.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The description's second line goes on a new line, indented under the Description column
    // rather than at the left edge.
    EXPECT_NE(text.str().find("readme.txt   1500 Read me     \r\n                  first"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("E N D   O F   R E P O R T"), std::string::npos);
    // The export's progress window is a normal one; others stay top-most.
    EXPECT_EQ(cells_.progressTopMost, std::optional<bool>(false));
    // A wait window opened for other work is top-most, so the normal window is particular to the
    // export.
    ui::WaitFormProgress other;
    other.showWaitWindow("Other work", false, false);
    EXPECT_TRUE(GetWindowLongPtrA(ui::WaitForm::current()->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    other.closeWaitWindow();

    // A file that cannot be made is reported, not half written.
    files_.path = dir_.file("no\\such\\folder\\report.txt");
    // One Ok is queued so the error message can be answered; exactly one message, captioned Error,
    // must appear.
    prompt_.answers.push_back(ui::PromptAnswer::Ok);
    form.BtnPrint.click();
    ASSERT_EQ(prompt_.asked.size(), 1u);
    EXPECT_EQ(prompt_.asked[0].caption, "Error");
}

// The report settings' Title, Column Headers and Summary switches hold for the file.
TEST_F(ReportGen, ExportFollowsTheSettingsSections) {
    // The settings are saved to a memory store, and the form is given that store as the fourth
    // part, so the sections switched off here are what it reads.
    MemorySectionStore store;
    ReportSettings settings;
    for (ReportSection s : {ReportSection::Title, ReportSection::ColumnHeaders, ReportSection::Summary})
        settings.look.include[static_cast<std::size_t>(s)] = false;
    SaveReportSettings(store, settings);
    TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_, &store});
    form.InitReportSource();
    form.ExportCheck.click();
    files_.path = dir_.file("sections.txt");
    form.BtnPrint.click();
    std::ifstream in(*files_.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("readme.txt"), std::string::npos) << text.str();
    // Each string marks one switched-off section and must be missing from the file.
    for (const char* absent : {"Name ", "----", "Total of"})
        EXPECT_EQ(text.str().find(absent), std::string::npos) << absent << "\n" << text.str();
}

TEST_F(ReportGen, AnEmptyListIsNotPrinted) {
    source_.rows.clear();
    TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_});
    form.InitReportSource();
    // One Ok is queued for the message; the information message replaces printing, and the print
    // dialog is never opened.
    prompt_.answers.push_back(ui::PromptAnswer::Ok);
    form.BtnPrint.click();
    ASSERT_EQ(prompt_.asked.size(), 1u);
    EXPECT_EQ(prompt_.asked[0].icon, ui::PromptIcon::Information);
    EXPECT_TRUE(printer_.asked.empty());
}

// Margins that leave no room refuse the preview before the generator hides,
// and the print before its dialog.
TEST_F(ReportGen, PaperAndMarginsAreCheckedFirst) {
    MemorySectionStore store;
    ReportSettings settings;
    settings.paperSize = ReportPaperOfPrinterCode(DMPAPER_A4);
    // Every margin at 2000 on A4 leaves no printable area.
    settings.margins.fill(2000);
    SaveReportSettings(store, settings);
    TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_, &store});
    form.InitReportSource();
    form.show();
    std::vector<bool> shownWhenAsked;
    // Records, at the moment each message is shown, whether the generator window is visible; both
    // true means Preview was refused before the window was hidden.
    prompt_.whileAsked = [&](const ui::PromptRequest&) { shownWhenAsked.push_back(IsWindowVisible(form.hwnd()) != 0); };
    prompt_.answers = {ui::PromptAnswer::Ok, ui::PromptAnswer::Ok};
    form.BtnPreview.click();
    form.BtnPrint.click();
    ASSERT_EQ(prompt_.asked.size(), 2u);
    for (const ui::PromptRequest& asked : prompt_.asked)
        EXPECT_EQ(asked.caption, kNoRoomCaption);
    EXPECT_EQ(shownWhenAsked, (std::vector<bool>{true, true}));
    // The print dialog is never reached: the margins are checked before it.
    EXPECT_TRUE(printer_.asked.empty());
}

TEST_F(ReportGen, ChoicesAreKeptForTheNextOpening) {
    MemorySectionStore store;
    {
        TReportGenForm form(OneListSource(source_), {prompt_, files_, printer_, &store});
        form.InitReportSource();
        // Selects Description (index 2) and moves it up one place, ahead of Size.
        form.ColumnsCheckList.setItemIndex(2);
        form.UpBtn.click();  // Description before Size
        // Unchecks the first column; with Export, separator 2 and no folder headings, these are
        // all saved by SaveSettings, and the form is destroyed at the end of the block.
        form.ColumnsCheckList.setChecked(0, false);
        form.ExportCheck.click();
        form.AsciiSepCombo.setItemIndex(2);
        form.FolderHeaderCheck.setChecked(false);
        form.SaveSettings();
    }
    TReportGenForm again(OneListSource(source_), {prompt_, files_, printer_, &store});
    again.InitReportSource();
    ASSERT_EQ(again.ColumnsCheckList.count(), 3);
    // The reopened form shows the saved order, with Description at index 1 and the first column
    // still unchecked.
    EXPECT_EQ(again.ColumnsCheckList.item(1).text, "Description");
    EXPECT_FALSE(again.ColumnsCheckList.checked(0));
    EXPECT_TRUE(again.ExportCheck.checked());
    EXPECT_EQ(again.AsciiSepCombo.itemIndex(), 2);
    EXPECT_FALSE(again.FolderHeaderCheck.checked());
    // Only the two checked columns are in the run, Description first.
    const ReportRun run = again.MakeRun().value();
    ASSERT_EQ(run.columns.size(), 2u);
    EXPECT_EQ(run.columns[0].caption, "Description");
    // The separator combo's index 2 maps to a comma delimiter in the text options.
    EXPECT_EQ(again.TextOptions().delimiter, TextDelimiter::Comma);
}

std::string ReadText(const std::string& path) {
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every source a list of its own: "Main", "Search", ... as the first column's caption.
ReportGenSources FourWindows(const Forest& forest, const ListReportSource& rows, ReportWindowFacts facts) {
    ReportGenSources s;
    s.origin = ReportOrigin::UserList;
    s.facts = [facts] { return facts; };
    // Each call copies the rows, clears the title so the form supplies its own, and names column 0
    // after the source; kNames has six entries, so the source index must be below 6.
    s.list = [rows](int source) {
        static const char* kNames[] = {"Main", "Search", "User", "Media", "Check", "Custom"};
        ListReportSource list = rows;
        list.title.clear();
        list.sourceId = static_cast<std::size_t>(source);
        list.columns[0].caption = kNames[source];
        return list;
    };
    // Every source reports the same list layout, with column order 2, 0, 1 and widths 50, 0, 50.
    s.columnLayout = [](int) { return ListColumnLayout{{2, 0, 1}, {50, 0, 50}}; };
    s.forest = &forest;
    s.loaders = {};
    return s;
}

TEST_F(ReportGen, SourcesFollowTheOtherWindows) {
    ReportWindowFacts facts;
    // A search window with items makes the Search source available.
    facts.searchWindow = facts.searchHasItems = true;
    facts.userListWindow = true;  // but empty
    // The compare window is in file-check mode; its category name later appears in the title.
    facts.compareWindow = facts.compareCheckMode = true;
    facts.compareCategoryName = "New files";
    TReportGenForm form(FourWindows(forest_, source_, facts), {prompt_, files_, printer_});
    form.InitReportSource();
    // The empty user list leaves the main list.
    EXPECT_TRUE(form.SourceCatalog.checked());
    // Since the user list is empty, the main catalog list is chosen; Compare Media is disabled in
    // check mode while Check Files is enabled.
    EXPECT_EQ(form.ReportSource(), kSourceCatalog);
    EXPECT_FALSE(form.SourceUser.enabled());
    EXPECT_TRUE(form.SourceSearch.enabled());
    EXPECT_FALSE(form.SourceCompareMedia.enabled());
    EXPECT_TRUE(form.SourceCheckFiles.enabled());
    EXPECT_FALSE(form.SortItemsCheck.enabled());
    EXPECT_EQ(form.ColumnsCheckList.item(0).text, "Main");

    form.SourceSearch.click();
    EXPECT_EQ(form.TitleEdit.text(), "Search Results");
    EXPECT_EQ(form.ColumnsCheckList.item(0).text, "Search");
    EXPECT_TRUE(form.SortItemsCheck.enabled());
    // Unchecking the search source's first column shows later that each source keeps its own
    // column choices.
    form.ColumnsCheckList.setChecked(0, false);

    // The file check showing its files found only on disk: no sorting by source.
    form.SourceCheckFiles.click();
    EXPECT_EQ(form.TitleEdit.text(), "Compare Files to Catalog Results: New files");
    EXPECT_FALSE(form.SortItemsCheck.enabled());
    EXPECT_TRUE(form.NoSortingCheck.checked());
    // In the check-files source column 0 is still checked, because only the search source's column
    // was changed.
    EXPECT_TRUE(form.ColumnsCheckList.checked(0));

    // Each source keeps its own columns.
    form.SourceSearch.click();
    EXPECT_FALSE(form.ColumnsCheckList.checked(0));

    // Copy from List: the list shows its columns as 3, 1, 2, and column 2 has no width.
    form.BtnCopyColumns.click();
    ASSERT_EQ(form.ColumnsCheckList.count(), 3);
    EXPECT_EQ(form.ColumnsCheckList.item(0).text, "Description");
    EXPECT_EQ(form.ColumnsCheckList.item(1).text, "Search");
    EXPECT_EQ(form.ColumnsCheckList.item(2).text, "Size");
    // The column with width 0 comes back unchecked; the others stay checked.
    EXPECT_TRUE(form.ColumnsCheckList.checked(1));
    EXPECT_FALSE(form.ColumnsCheckList.checked(2));
}

TEST_F(ReportGen, CustomReportOfTheTreeAndItsLayouts) {
    SharedObjectsScope shared;
    ReportGenSources sources = FourWindows(forest_, source_, {});
    sources.checkImages = CheckImages().handle();
    TReportGenForm form(std::move(sources), {prompt_, files_, printer_});
    form.InitReportSource();
    // Choosing a custom report shows the custom group instead of the source group and gives the
    // title and the Custom caption for column 0.
    form.ReportCustomCheck.click();
    EXPECT_EQ(form.ReportSource(), kSourceCustom);
    EXPECT_TRUE(form.CustomGroup.visible());
    EXPECT_FALSE(form.SourceGroup.visible());
    EXPECT_EQ(form.TitleEdit.text(), "Custom Report");
    EXPECT_EQ(form.ColumnsCheckList.item(0).text, "Custom");

    // The headings of both sets stay the same.
    form.CustomFolderHeader.click();
    EXPECT_EQ(form.FolderHeaderCheck.checked(), form.CustomFolderHeader.checked());

    CustomTreeNode& home = *form.CustomModel.roots()[0];
    CustomTreeNode& cd = *home.children[0];
    form.TreeView.Select(&cd);
    // Expands the selected disk through all levels, then excludes files at all levels; its first
    // child ends expanded with its files excluded.
    form.MacroExpandFrom(kAllLevels);
    form.MacroFiles(false, kAllLevels);
    EXPECT_TRUE(form.TreeView.View().expanded(cd.children[0].get()));
    EXPECT_EQ(cd.children[0]->StateIndex, kFilesExcluded);

    // Saved, changed and loaded back: the states come back.
    files_.path = dir_.file("layout.CRP");
    form.BtnSaveLayoutClick();
    EXPECT_EQ(files_.asked.title, "Save Custom Report Layout");
    EXPECT_EQ(files_.asked.defaultExtension, "CRP");
    const std::string saved = ReadText(*files_.path);
    // The saved layout is CRLF text: the root's line first, then the start of the disk's line.
    EXPECT_EQ(saved.substr(0, 16), "0,-1,Home,\r\n1,1,");
    // Files are included and the tree collapsed, so that loading the layout must visibly restore
    // both.
    form.MacroFiles(true, kAllLevels);
    form.MacroCollapseFrom();
    EXPECT_EQ(cd.children[0]->StateIndex, kFilesIncluded);
    form.BtnLoadLayoutClick();
    EXPECT_EQ(files_.asked.title, "Open Custom Report Layout");
    // Loading a layout that matches the tree shows no message.
    EXPECT_TRUE(prompt_.asked.empty());
    EXPECT_EQ(cd.children[0]->StateIndex, kFilesExcluded);
    EXPECT_TRUE(cd.expanded);
    EXPECT_TRUE(form.TreeView.View().expanded(&cd));

    // Only the disk's own files: the export holds the root file, not the folders' files.
    form.TreeView.Select(&cd);
    // Toggling the disk includes its own files while its children keep their files excluded.
    form.TreeView.ToggleNode(cd);
    EXPECT_EQ(cd.StateIndex, kFilesIncluded);
    form.ExportCheck.click();
    files_.path = dir_.file("custom.txt");
    form.BtnPrint.click();
    const std::string text = ReadText(*files_.path);
    EXPECT_NE(text.find("readme.txt"), std::string::npos) << text;
    EXPECT_EQ(text.find("beach.jpg"), std::string::npos) << text;

    // A layout of a disk no catalog holds: loaded with the one warning.
    files_.path = dir_.file("other.CRP");
    {
        std::ofstream out(*files_.path, std::ios::binary);
        // This layout names a disk that no catalog holds.
        out << "1,2,42,512,100,Elsewhere\r\n2,2,Docs\r\n";
    }
    // One Ok is queued for the warning; the layout still loads after exactly one message.
    prompt_.answers.push_back(ui::PromptAnswer::Ok);
    form.BtnLoadLayoutClick();
    ASSERT_EQ(prompt_.asked.size(), 1u);
    EXPECT_EQ(prompt_.asked[0].caption, "Warning");
    EXPECT_EQ(prompt_.asked[0].text, kLayoutNotFoundWarning);
}

}  // namespace
}  // namespace kv::test

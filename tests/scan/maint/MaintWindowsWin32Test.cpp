// The maintenance windows driven as a user would: values shown, edits made,
// buttons pressed; what they change read back from the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "archive/ArchiveContext.h"
#include "archive/TempExtraction.h"
#include "scan/catmanager/CatManagerFormWin32.h"
#include "scan/categories/CategoriesFormWin32.h"
#include "scan/categories/SetCatFormWin32.h"
#include "scan/descassist/DescAssistFormWin32.h"
#include "scan/dosimport/ImportFormWin32.h"
#include "scan/properties/AdvDiskFormWin32.h"
#include "scan/properties/PropertiesFormWin32.h"
#include "system/drives/MediaTypes.h"
#include "tests/catalog/ModelFixture.h"
#include "tests/scan/ScanTree.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestInput.h"

namespace kv {
namespace {

// BM_CLICK is sent, not posted, so the button's handler has finished by the time Click returns.
// The tests rely on this to read results right after.
void Click(ui::Button& button) { SendMessageA(button.hwnd(), BM_CLICK, 0, 0); }

// Catalog "Cat" (categories Games 2 and Tools 5, flags Red and Blue) with disk
// D: 1000 clusters of 512 bytes, 250 free; a ZIP in A holding one member.
struct Shelf : test::ModelFixture {
    // The member has both the Archive flag and archive-only uses of its stored times. The byte
    // 0x25 is the Red bit 0x20 plus category code 5.
    Node* zip = nullptr;
    TFileRec* member = nullptr;
    Shelf() {
        catalogRec().categories = {{"Games", 2}, {"Tools", 5}};
        catalogRec().flagNames = {"Red", "", "Blue"};
        TDiskRec& d = diskRec();
        d.volume.mediaType = MediaType::HardDisk;
        d.volume.bytesPerSector = 512;
        d.volume.sectorsPerCluster = 1;
        d.volume.totalClusters = 1000;
        d.volume.freeClusters = 250;
        d.volume.serialNumber = 0x1A2B3C4D;
        d.fileSystem = "FAT";
        zip = &folder(*a, "tools.zip");
        SetFlag(folderRec(*zip).flags, ItemFlags::Archive, true);
        member = &test::AddFile(folderRec(*zip), "readme.txt");
        SetFlag(member->flags, ItemFlags::Archive, true);
        member->stored.size = 1000;
        member->stored.accessed = 600;       // packed size
        member->stored.created = 0xCAFE01;   // CRC
        member->stored.category = 0x25;      // Tools, Red
    }
};

// Each test arms a TimerAction before Run, because Run blocks in the modal loop; the callback runs
// inside it, checks the window, and closes it.
TEST(PropertiesWindow, AMemberShowsItsPackingAndGivesBackTheEdits) {
    Shelf s;
    TPropertiesForm form({});
    form.FillPropertiesForm(s.zip, s.member);
    bool ok = false;
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.Pages.activePage(), static_cast<int>(PropertyPage::File));
        EXPECT_EQ(form.row(PropertyPage::File, 0).value.text(), "Compressed TXT file");
        EXPECT_EQ(form.row(PropertyPage::File, 2).caption.text(), "Compressed Size:");
        // 600 packed of 1000 bytes is a saving of (1000 − 600) / 1000 = 40 %.
        EXPECT_EQ(form.row(PropertyPage::File, 2).value.text(), "600 B  (ratio: 40 %)");
        EXPECT_EQ(form.row(PropertyPage::File, 4).caption.text(), "File CRC:");
        EXPECT_EQ(form.row(PropertyPage::File, 4).value.text(), "00CAFE01");
        EXPECT_EQ(form.row(PropertyPage::File, 5).value.text(), "D (Hard disk)");
        EXPECT_EQ(form.row(PropertyPage::File, 6).value.text(), "\\A\\tools.zip");
        EXPECT_EQ(form.Pages.pageCaption(static_cast<int>(PropertyPage::Folder)), "Archive file");
        EXPECT_EQ(form.row(PropertyPage::Folder, 0).value.text(), "Compressed file (ZIP)");
        TPropertiesForm::Sheet& file = form.sheet(PropertyPage::File);
        EXPECT_EQ(file.CategoryList.items(), (std::vector<std::string>{"(none)", "Games", "Tools"}));
        EXPECT_EQ(file.CategoryList.itemIndex(), 2);
        // flagNames {"Red", "", "Blue"} offers only the two named flags; the empty second one is
        // left out. Red is checked because 0x25 carries bit 0x20.
        ASSERT_EQ(file.FlagsPopup.Items().Count(), 2);
        EXPECT_TRUE(file.FlagsPopup.Items().Items(0).Checked());
        // Games, Red off, Blue on; a new description.
        file.CategoryList.setItemIndex(1);
        file.FlagsPopup.Items().Items(0).Click();
        file.FlagsPopup.Items().Items(1).Click();
        file.Memo.setText("A member\r\nline two");
        // The choices leave code 2 (Games) with only the Blue bit: 0x80 | 0x02 = 0x82, as checked
        // after Run.
        Click(form.OKBtn);
    });
    ok = form.Run();
    EXPECT_TRUE(ok);
    EXPECT_EQ(form.ChosenCategoryByte(), 0x82);
    EXPECT_EQ(form.ChosenDescription(), "A member\r\nline two");

    // A catalog without categories or flags offers none.
    s.catalogRec().categories.clear();
    s.catalogRec().flagNames = {};
    // The same form is filled again for a folder without a file, so it opens on the folder page.
    // Escape ends Run with false.
    form.FillPropertiesForm(s.a, nullptr);
    uitest::TimerAction esc(50, [&] {
        TPropertiesForm::Sheet& folder = form.sheet(PropertyPage::Folder);
        EXPECT_EQ(form.Pages.activePage(), static_cast<int>(PropertyPage::Folder));
        EXPECT_EQ(folder.CategoryList.items(), std::vector<std::string>{"(no categories defined)"});
        EXPECT_FALSE(folder.CategoryList.enabled());
        EXPECT_FALSE(folder.FlagsBtn.enabled());
        uitest::postKey(folder.Memo.hwnd(), VK_ESCAPE);
    });
    EXPECT_FALSE(form.Run());
}

TEST(PropertiesWindow, OkWritesTheCategoryByteAsTheRecordAndTheUserLeftIt) {
    Shelf s;
    TFileRec& a1 = *s.folderRec(*s.a).files.first();
    // A code not in the list gives the category list no selection (index −1). OK then keeps the
    // byte unchanged, since the user never picked a category.
    a1.stored.category = 0x29;  // code 9, which the catalog does not define; Red
    PropertiesServices services;
    // Categories Setup from the window: flag Red removed, its references cleared.
    services.editCategories = [&](Node*) {
        s.catalogRec().flagNames[0].clear();
        a1.stored.category &= static_cast<std::uint8_t>(~CategoryByte::UserFlagBit(1));
        return true;
    };
    TPropertiesForm form(services);
    form.FillPropertiesForm(s.a, &a1);
    uitest::TimerAction act(50, [&] {
        TPropertiesForm::Sheet& file = form.sheet(PropertyPage::File);
        EXPECT_EQ(file.CategoryList.itemIndex(), -1);
        file.Memo.setText("Only the description changed");
        Click(form.OKBtn);
    });
    ASSERT_TRUE(form.Run());
    EXPECT_EQ(form.ChosenCategoryByte(), 0x29);

    form.FillPropertiesForm(s.a, &a1);
    uitest::TimerAction setup(50, [&] {
        TPropertiesForm::Sheet& file = form.sheet(PropertyPage::File);
        // Clicking the setup button runs editCategories, and the sheet is rebuilt from the changed
        // catalog and record. Red is gone from the popup, and 0x29 without 0x20 gives the 0x09
        // checked below.
        Click(file.EditCatBtn);
        // Only Blue is left to offer, unchecked.
        ASSERT_EQ(file.FlagsPopup.Items().Count(), 1);
        EXPECT_FALSE(file.FlagsPopup.Items().Items(0).Checked());
        Click(form.OKBtn);
    });
    ASSERT_TRUE(form.Run());
    EXPECT_EQ(form.ChosenCategoryByte(), 0x09);
}

TEST(PropertiesWindow, DiskAndCatalogPagesAndTheAdvancedInfo) {
    Shelf s;
    TPropertiesForm form({});
    form.FillPropertiesForm(s.disk, nullptr);
    std::vector<ui::PieSlice> slices;
    std::string title, lost;
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.row(PropertyPage::Disk, 0).value.text(), "Hard disk");
        // 0x1A2B3C4D is shown as two groups of four hex digits.
        EXPECT_EQ(form.row(PropertyPage::Disk, 2).value.text(), "1A2B-3C4D");
        // 1000 clusters × 1 sector × 512 bytes = 512000 bytes = 500 kB.
        EXPECT_EQ(form.row(PropertyPage::Disk, 3).value.text(), "500 kB");
        EXPECT_EQ(form.row(PropertyPage::Disk, 5).value.text(), "Cat");
        // Armed from inside the outer timer, so it fires within the modal loop that ShowAdvanced
        // starts. advancedForm() can still be null then, hence the check.
        uitest::TimerAction inner(50, [&] {
            TAdvDiskForm* adv = form.advancedForm();
            if (adv) {
                EXPECT_FALSE(form.sheet(PropertyPage::Disk).DiskAdvButton.enabled());
                slices = adv->PieChart.slices();
                lost = adv->values[7].text();
                uitest::postKey(adv->OKBtn.hwnd(), VK_ESCAPE);
            }
        });
        form.ShowAdvanced();
        // Only reached after ShowAdvanced returns, that is, after the Escape above closed the
        // advanced window.
        Click(form.CancelBtn);
    });
    EXPECT_FALSE(form.Run());
    ASSERT_EQ(slices.size(), 2u);
    // Free 250 × 512 = 128000 B = 125 kB. Used 750 × 512 = 384000 B = 375 kB, and 750 of 1000
    // clusters gives the slice value 75.
    EXPECT_EQ(slices[0].label, "Free: 125 kB");
    EXPECT_EQ(slices[1].label, "Used: 375 kB");
    EXPECT_EQ(slices[1].value, 75);
    EXPECT_EQ(lost, "375 kB");

    form.FillPropertiesForm(s.catalog, nullptr);
    uitest::TimerAction cat(50, [&] {
        EXPECT_EQ(form.Pages.activePage(), static_cast<int>(PropertyPage::Catalog));
        EXPECT_EQ(form.row(PropertyPage::Catalog, 1).value.text(), "1");
        // The catalog holds one disk, whose 500 kB capacity is the total.
        EXPECT_EQ(form.row(PropertyPage::Catalog, 7 + 1).value.text(), "1 (total 500 kB)");
        Click(form.CancelBtn);
    });
    EXPECT_FALSE(form.Run());
}

// Every call does nothing and answers false, so extraction runs without opening any window.
class QuietUi final : public arc::IExtractionUi {
public:
    void ShowWait(const std::string&, const std::string&) override {}
    bool Progress(int) override { return false; }
    void CloseWait() override {}
    void ShowError(const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&) override { return false; }
};

// A real folder stands in for the medium. A\notes.txt and A\tools.zip exist there, but a1.txt and
// a2.txt exist only in the catalog.
TEST(DescAssistWindow, FindsDescriptionFilesOnTheMediumAlsoInsideAZip) {
    namespace fs = std::filesystem;
    test::ScratchFolder scratch;
    const fs::path medium = scratch.file("medium");
    test::PutFile(medium / "A" / "notes.txt", "Plain notes");
    test::PutFile(medium / "A" / "tools.zip", test::StoredZip({{"readme.txt", "Zip says hi\0there"}}));
    fs::create_directories(scratch.file("extract"));
    Shelf s;
    test::AddFile(s.folderRec(*s.a), "notes.txt");
    auto archives = arc::ArchiveContext::System();
    QuietUi quiet;
    arc::TempExtraction extraction(*archives, quiet);
    ui::ScriptedPrompt prompt{ui::PromptAnswer::No};

    DescAssistServices d;
    d.prompt = &prompt;
    d.search.patterns = {"readme.txt", "*.TXT"};
    d.search.subfolders = true;
    d.search.maxLevels = 2;
    int located = 0;
    d.locateMedia = [&](const ItemHead*, bool) -> std::optional<char> {
        ++located;
        return 'X';
    };
    // Every drive letter maps to the scratch medium folder, so catalog paths are resolved below
    // it.
    d.mediumRoot = [&](char) { return medium.string(); };
    // Reads at most `limit` bytes and shrinks the buffer to what was read; a missing file gives
    // nullopt.
    d.readFile = [](const std::string& path, std::size_t limit) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes(limit, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(limit));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    };
    d.extractMember = [&](const std::string& archive, const std::string& member) -> std::optional<std::string> {
        return extraction.ExtractDescFile(9, archive, scratch.file("extract"), member);
    };
    d.descriptionOf = [](const ItemHead& item) { return RecordAs<TFolderRec>(&item)->description; };
    s.folderRec(*s.a).description = "Folder A";
    TDescAssistForm form(d);
    form.PrepareDescAssistant(s.a, nullptr);
    // With the medium found at once, PrepareDescAssistant asks for it exactly once and searches
    // straight away.
    EXPECT_EQ(located, 1);
    EXPECT_TRUE(form.FilesSearched);
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.DescMemo.text(), "Folder A");
        EXPECT_EQ(form.FilesCombo.items(),
                  (std::vector<std::string>{".\\tools.zip\\readme.txt", "a1.txt", "a2.txt", "notes.txt", ".\\B\\C\\c1.txt"}));
        // The first entry is loaded on its own. Only the first 11 characters are compared, since
        // the member text goes on after them.
        EXPECT_EQ(form.FileMemo.text().substr(0, 11), "Zip says hi");
        // The button is disabled once a search has run.
        EXPECT_FALSE(form.SearchBtn.enabled());
        form.FilesCombo.setItemIndex(3);
        form.LoadDescFile();
        EXPECT_EQ(form.FileMemo.text(), "Plain notes");
        form.FilesCombo.setItemIndex(1);  // not on the medium
        form.LoadDescFile();
        // a1.txt is in the catalog but not in the medium folder, so readFile fails and the memo
        // shows the read-error text.
        EXPECT_EQ(form.FileMemo.text(), kDescReadError);
        // Cancel after an edit asks; No keeps the window open.
        form.DescMemo.setText("Folder A, described");
        form.DescMemo.setModified(true);
        // A modified description makes Cancel ask. The scripted No keeps the window open, which
        // the later timer checks before pressing OK.
        Click(form.CancelBtn);
    });
    uitest::TimerAction later(400, [&] {
        EXPECT_TRUE(IsWindowVisible(form.hwnd()));
        Click(form.OKBtn);
    });
    ASSERT_TRUE(form.Run());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Discard description changes?");
    EXPECT_EQ(prompt.asked[0].caption, "Close Form");
    // OK after the declined Cancel keeps the edited text.
    EXPECT_EQ(form.DescMemo.text(), "Folder A, described");

    // A medium not in a drive: no search until "Get Files", which asks for it.
    d.locateMedia = [&](const ItemHead*, bool ask) -> std::optional<char> {
        // Without asking, the medium counts as absent, so PrepareDescAssistant does not search.
        // The button's click asks for the medium, and that call finds it.
        if (!ask) return std::nullopt;
        return 'X';
    };
    TDescAssistForm absent(d);
    absent.PrepareDescAssistant(s.a, nullptr);
    EXPECT_FALSE(absent.FilesSearched);
    EXPECT_TRUE(absent.SearchBtn.enabled());
    absent.SearchBtnClick();
    EXPECT_TRUE(absent.FilesSearched);
    EXPECT_EQ(absent.FilesCombo.count(), 5);
}

TEST(CategoriesWindow, EditsCommitOnOkAndEveryCatalogComesBackOnCancel) {
    Shelf one, two;
    // 0x22 is the flag-1 bit 0x20 plus code 2.
    one.folderRec(*one.a).stored.category = 0x22;  // Games, flag 1
    // Two Yes answers, one for the category delete and one for the flag removal.
    ui::ScriptedPrompt prompt{ui::PromptAnswer::Yes, ui::PromptAnswer::Yes};
    std::vector<Node*> catalogs = {one.catalog, two.catalog};
    {
        TCategoriesForm form({&prompt, {}, {}});
        uitest::TimerAction act(50, [&] {
            EXPECT_EQ(form.CategoryList.items(), (std::vector<std::string>{"Games", "Tools"}));
            EXPECT_EQ(form.FlagEdits[0].text(), "Red");
            EXPECT_TRUE(form.RemoveFlags[0].enabled());
            EXPECT_FALSE(form.RemoveFlags[1].enabled());
            form.CategoryList.setItemIndex(0);
            form.DeleteBtnClick();  // asks: Yes
            form.CategoryEdit.setText("Music");
            form.AddBtnClick();
            EXPECT_EQ(form.CategoryList.items(), (std::vector<std::string>{"Music", "Tools"}));
            form.RemoveFlags[0].setChecked(true);
            form.RemoveFlagsClick(0);  // asks: Yes
            Click(form.OKBtn);
        });
        ASSERT_TRUE(form.Run(catalogs, one.a));
    }
    // Music receives code 1, which neither Games (2) nor Tools (5) held.
    EXPECT_EQ(one.catalogRec().categories, (std::vector<CategoryEntry>{{"Music", 1}, {"Tools", 5}}));
    // The record lost its old category and flag before any could carry the new code.
    EXPECT_EQ(one.folderRec(*one.a).stored.category, 0x00);
    EXPECT_TRUE(one.catalogRec().modified);

    one.catalogRec().modified = false;
    two.catalogRec().modified = false;
    ui::ScriptedPrompt discard{ui::PromptAnswer::Yes};
    // Films goes into catalog one and Green into catalog two before Cancel. The Yes to discard
    // must bring both catalogs back and leave their modified flags false.
    TCategoriesForm form({&discard, {}, {}});
    uitest::TimerAction act(50, [&] {
        form.CategoryEdit.setText("Films");
        form.AddBtnClick();
        form.CatalogCombo.setItemIndex(1);
        form.CatalogComboChange();
        form.FlagEdits[1].setText("Green");
        // FlagEditExit is called directly because setText moves no focus, so the exit handler
        // would not run by itself.
        form.FlagEditExit(1);
        Click(form.CancelBtn);
    });
    EXPECT_FALSE(form.Run(catalogs, nullptr));
    EXPECT_EQ(discard.asked.at(0).text, "Do you really want to discard all changes?");
    EXPECT_EQ(one.catalogRec().categories.size(), 2u);
    EXPECT_EQ(two.catalogRec().flagNames[1], "");
    EXPECT_FALSE(one.catalogRec().modified);
    EXPECT_FALSE(two.catalogRec().modified);
}

// A flag renamed and confirmed with Enter (no focus change) is kept; one
// emptied asks while the window is open, and No keeps it open with the name back.
TEST(CategoriesWindow, OkByEnterRunsTheFlagEditsChecks) {
    Shelf s;
    s.folderRec(*s.a).stored.category = 0x20;  // Red
    std::vector<Node*> catalogs = {s.catalog};
    ui::ScriptedPrompt prompt{ui::PromptAnswer::No};
    TCategoriesForm form({&prompt, {}, {}});
    uitest::TimerAction act(50, [&] {
        // Focus stays on the third edit, so the first edit's exit handler never runs before Enter.
        // OK must check both edits itself.
        form.FlagEdits[2].setFocus();
        form.FlagEdits[2].setText("Navy");
        form.FlagEdits[0].setText("");
        uitest::postKey(form.FlagEdits[2].hwnd(), VK_RETURN);
    });
    uitest::TimerAction later(400, [&] {
        EXPECT_TRUE(IsWindowVisible(form.hwnd()));
        // The No answer put the old name back and left the window open. The second Enter then
        // commits Navy with Red unchanged, and the record keeps 0x20.
        EXPECT_EQ(form.FlagEdits[0].text(), "Red");
        uitest::postKey(form.FlagEdits[2].hwnd(), VK_RETURN);
    });
    ASSERT_TRUE(form.Run(catalogs, nullptr));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Warning");
    EXPECT_EQ(s.catalogRec().flagNames, (std::array<std::string, 3>{"Red", "", "Navy"}));
    EXPECT_EQ(s.folderRec(*s.a).stored.category, 0x20);
}

// A flag removed in one catalog stays removed after a visit to another: a
// name given to it later starts on no item.
TEST(CategoriesWindow, RemoveAllSurvivesSwitchingCatalogs) {
    Shelf one, two;
    one.folderRec(*one.a).stored.category = 0x22;  // Games, Red
    std::vector<Node*> catalogs = {one.catalog, two.catalog};
    ui::ScriptedPrompt prompt{ui::PromptAnswer::Yes};
    TCategoriesForm form({&prompt, {}, {}});
    uitest::TimerAction act(50, [&] {
        form.FlagEdits[0].setText("");
        // An emptied flag asks; Yes marks it for removal from every item, and the box is checked.
        EXPECT_TRUE(form.FlagEditExit(0));  // Yes: Remove All
        EXPECT_TRUE(form.RemoveFlags[0].checked());
        form.CatalogCombo.setItemIndex(1);
        form.CatalogComboChange();
        form.CatalogCombo.setItemIndex(0);
        form.CatalogComboChange();
        EXPECT_TRUE(form.RemoveFlags[0].enabled());
        EXPECT_TRUE(form.RemoveFlags[0].checked());
        form.FlagEdits[0].setText("Green");
        form.FlagEditExit(0);
        Click(form.OKBtn);
    });
    ASSERT_TRUE(form.Run(catalogs, nullptr));
    EXPECT_EQ(one.catalogRec().flagNames[0], "Green");
    // The removal is applied on OK, before Green is stored. The record drops 0x20 from 0x22 and
    // keeps Games: 0x02.
    EXPECT_EQ(one.folderRec(*one.a).stored.category, 0x02);
}

// 31 categories: the 31st added, the edit shows that no more fit, a rename and
// a delete, Copy from fills the list again, and OK stores all 31.
TEST(CategoriesWindow, ThirtyOneCategories) {
    Shelf one, two;
    two.catalogRec().categories = {{"Games", 3}, {"Zebra", 4}, {"Yak", 6}};
    // Codes 1 to 30 minus the two already used by Games and Tools give 28 entries; with those two
    // the list holds 30.
    for (std::uint8_t code = 1; code <= 30; ++code)
        if (code != 2 && code != 5) one.catalogRec().categories.push_back({"C" + std::to_string(100 + code), code});
    ASSERT_EQ(one.catalogRec().categories.size(), 30u);
    one.folderRec(*one.a).stored.category = 0x02;  // Games
    std::vector<Node*> catalogs = {one.catalog, two.catalog};
    ui::ScriptedPrompt prompt{ui::PromptAnswer::Yes};
    TCategoriesForm form({&prompt, {}, {}});
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.CopyBtn.helpContext, 10706u);
        form.CategoryEdit.setText("Last");
        // The edit's text set by the buttons' update is no change to react to.
        int changes = 0;
        // Wraps the existing handler to count calls while still running it. Text that the button
        // update writes into the edit must not start a chain of change reactions, so the count
        // stays small.
        form.CategoryEdit.onChange = [&, inner = form.CategoryEdit.onChange](ui::Edit& edit) {
            ++changes;
            inner(edit);
        };
        form.AddBtnClick();
        EXPECT_LE(changes, 3);
        EXPECT_EQ(form.CategoryList.count(), 31);
        EXPECT_FALSE(form.CategoryEdit.enabled());
        EXPECT_EQ(form.CategoryEdit.text(), "(max. number of categories reached)");
        EXPECT_FALSE(form.AddBtn.enabled());
        // A rename keeps the list full.
        form.CategoryList.setItemIndex(form.List.indexOf("Last"));
        // RenameBtnClick opens a modal input box. This timer, armed before it, types into
        // whichever window has focus and confirms with Enter.
        uitest::TimerAction renameOk(100, [&] {
            if (HWND edit = GetFocus()) {
                SetWindowTextA(edit, "Final");
                uitest::postKey(edit, VK_RETURN);
            }
        });
        form.RenameBtnClick();
        // The rename keeps the list at 31, so the edit still shows that no room is left.
        EXPECT_GE(form.List.indexOf("Final"), 0);
        EXPECT_EQ(form.CategoryEdit.text(), "(max. number of categories reached)");
        form.CategoryList.setItemIndex(form.List.indexOf("Games"));
        form.DeleteBtnClick();  // asks: Yes
        EXPECT_EQ(form.CategoryList.count(), 30);
        EXPECT_TRUE(form.CategoryEdit.enabled());
        EXPECT_EQ(form.CategoryEdit.text(), "");
        // Catalog two offers Games, Zebra and Yak, but only one place is free after the delete.
        // Games fills it, and the other two lead to the not-enough-room prompt.
        form.CopyCategoriesFrom(1);  // Games fits, Zebra and Yak do not
        EXPECT_EQ(form.CategoryList.count(), 31);
        EXPECT_FALSE(form.CategoryEdit.enabled());
        Click(form.OKBtn);
    });
    ASSERT_TRUE(form.Run(catalogs, nullptr));
    EXPECT_EQ(one.catalogRec().categories.size(), 31u);
    ASSERT_GE(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked.back().text, "There was not enough room for all categories.");
    // The records of the deleted Games lost it; the copied Games has a new code.
    EXPECT_EQ(one.folderRec(*one.a).stored.category, 0x00);
}

TEST(SetCategoriesWindow, ItemsOfTwoCatalogsGetTheChosenNames) {
    Shelf one, two;
    two.catalogRec().categories = {{"Games", 9}};
    two.catalogRec().flagNames = {"Blue", "", ""};
    // The folder comes from catalog one and the member from catalog two, so each must be mapped to
    // its own catalog's codes and flag positions.
    std::vector<ItemHead*> items = {one.a->record(), two.member};
    ui::ScriptedPrompt prompt{ui::PromptAnswer::Yes};
    TSetCatForm form(prompt);
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.HeadLabel.text(), "Changing categories and flags for 2 selected items");
        ASSERT_EQ(form.CategoryList.count(), 3);
        EXPECT_EQ(form.CategoryList.item(2).text, "* Tools");
        EXPECT_TRUE(IsWindowVisible(form.WarningLabel.hwnd()));
        EXPECT_FALSE(form.OkBtn.enabled());
        form.CategoryList.setChecked(1, true);  // Games
        form.FlagsList.setState(1, ui::CheckState::Checked);  // Blue
        // The test enables OK itself, because choosing entries is not shown here to enable it.
        form.OkBtn.setEnabled(true);
        Click(form.OkBtn);
    });
    EXPECT_TRUE(form.Run(items));
    EXPECT_EQ(prompt.asked.at(0).caption, "Apply Changes");
    EXPECT_EQ(one.folderRec(*one.a).stored.category, 0x82);  // Games 2, Blue is flag 3
    EXPECT_EQ(two.member->stored.category, 0x29);            // Games 9, Red kept, Blue is flag 1

    // Nothing defined anywhere: the offer to set categories up.
    Shelf bare;
    bare.catalogRec().categories.clear();
    bare.catalogRec().flagNames = {};
    ui::ScriptedPrompt yes{ui::PromptAnswer::Yes};
    TSetCatForm empty(yes);
    std::vector<ItemHead*> one_item = {bare.a->record()};
    // With no categories and no flags in the item's catalog, Run returns false, and the Yes answer
    // to the offer sets OpenSetup.
    EXPECT_FALSE(empty.Run(one_item));
    EXPECT_TRUE(empty.OpenSetup);
    EXPECT_EQ(yes.asked.at(0).caption, "No Data Defined");
}

TEST(CatalogManagerWindow, MovesCopiesRenamesAndDeletesDisks) {
    Shelf one, two;
    // Catalog one is taken out of its forest, and both catalogs below belong to two's forest:
    // "Cat" with disk D, and the new "Other".
    one.forest.remove(*one.catalog);  // one forest holds both catalogs
    test::ModelFixture& f = two;
    Node& other = f.forest.addRoot("Other");
    test::Attach(other, std::make_unique<TCatalogRec>());
    ui::ScriptedPrompt prompt{ui::PromptAnswer::Ok};
    CatManagerServices services;
    services.prompt = &prompt;
    // Always answers "D". The rename below then collides with the existing D and keeps the unique
    // "D (2)".
    services.askText = [](const std::string& caption, const std::string& label, const std::string&) {
        EXPECT_EQ(caption, "Rename Disk");
        EXPECT_EQ(label, "Rename disk \"D (2)\" to:");
        return std::optional<std::string>("D");
    };
    int changed = 0;
    services.catalogsChanged = [&] { ++changed; };
    TCatManagerForm form(services);
    uitest::TimerAction act(50, [&] {
        EXPECT_EQ(form.CatalogCombos[0].itemIndex(), 0);
        EXPECT_EQ(form.CatalogCombos[1].itemIndex(), 1);
        EXPECT_EQ(form.MoveBtn.text(), "Move >>");
        EXPECT_TRUE(form.MoveBtn.enabled());
        // One disk of 1000 × 512 bytes gives the 500 kB capacity.
        EXPECT_EQ(form.StatusBar.simpleText(), "Left pane: 1 disks, total capacity 500 kB (0 selected, 0 B)");
        form.DiskLists[0].setSelected(0, true);
        Click(form.CopyBtn);
        EXPECT_EQ(form.DiskLists[1].items(), std::vector<std::string>{"D"});
        form.DiskLists[0].setSelected(0, true);
        Click(form.CopyBtn);
        // A second copy of the same disk gets " (2)" added, so names stay unique within a catalog.
        EXPECT_EQ(form.DiskLists[1].items(), (std::vector<std::string>{"D", "D (2)"}));
        // Entering the right pane makes it the source, so the move button turns to point left.
        form.PaneEnter(1);
        EXPECT_EQ(form.MoveBtn.text(), "<< Move");
        form.DiskLists[1].setSelected(0, false);
        form.DiskLists[1].setSelected(1, true);
        form.DiskLists[1].setItemIndex(1);
        form.RenameBtnClick();  // "D" again: made unique
        EXPECT_EQ(form.DiskLists[1].items(), (std::vector<std::string>{"D", "D (2)"}));
        form.DiskLists[1].setSelected(1, true);
        form.DiskLists[1].setItemIndex(1);
        Click(form.MoveBtn);
        EXPECT_EQ(form.DiskLists[0].items(), (std::vector<std::string>{"D", "D (2)"}));
        form.PaneEnter(0);
        form.DiskLists[0].setSelected(0, true);
        form.DiskLists[0].setSelected(1, true);
        // The delete asks, and the scripted Ok lets both left disks be deleted.
        form.DeleteBtnClick(true);
        EXPECT_TRUE(form.DiskLists[0].items().empty());
        Click(form.DoneBtn);
    });
    form.Run({f.catalog, &other}, f.a);
    EXPECT_EQ(prompt.asked.at(0).caption, "Delete");
    EXPECT_EQ(other.children().size(), 1u);
    EXPECT_EQ(f.catalog->children().size(), 0u);
    // catalogsChanged has to have been called four times across the copies, rename, move and
    // delete.
    EXPECT_EQ(changed, 4);
}

TEST(CatalogManagerWindow, DisksDraggedOntoTheOtherListMove) {
    Shelf s;
    Node& other = s.forest.addRoot("Other");
    test::Attach(other, std::make_unique<TCatalogRec>());
    TCatManagerForm form({});
    uitest::TimerAction act(50, [&] {
        ui::ListBox& left = form.DiskLists[0];
        left.setSelected(0, true);
        RECT item{};
        SendMessageA(left.hwnd(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        // A left press on the first item, which is already selected, arms the drag but does not
        // start it.
        left.onMouseDown(left, ui::MouseButton::Left, 0, item.left + 5, item.top + 2);
        EXPECT_TRUE(form.drag().armed());
        RECT r{};
        GetWindowRect(form.DiskLists[1].hwnd(), &r);
        const POINT over{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The drag is started and moved by hand to the middle of the right list, which has to
        // accept it; the drop moves the disk there.
        form.drag().begin(nullptr, {0, 0}, over);
        form.drag().move(over);
        EXPECT_EQ(form.drag().acceptingTarget(), form.DiskLists[1].hwnd());
        form.drag().drop(over);
        EXPECT_EQ(form.DiskLists[1].items(), std::vector<std::string>{"D"});
        EXPECT_TRUE(form.DiskLists[0].items().empty());
        Click(form.DoneBtn);
    });
    form.Run({s.catalog, &other}, s.a);
    EXPECT_EQ(other.children().size(), 1u);
    EXPECT_TRUE(s.catalog->children().empty());
}

TEST(ImportWindow, ListsDatabasesAndReadsTheirNames) {
    std::unique_ptr<IFileSystem> files = MakeSystemFileSystem();
    TImportForm form(*files);
    std::optional<std::string> chosen;
    uitest::TimerAction act(50, [&] {
        // The tree shows the folder it started in.
        std::string start = std::string(KV_FIXTURES_DIR) + "/ostrandel/";
        std::replace(start.begin(), start.end(), '/', '\\');
        std::string shown = form.DirTree.GetDirectory();
        for (std::string* t : {&start, &shown})
            std::transform(t->begin(), t->end(), t->begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(shown, start);
        EXPECT_EQ(form.FileListBox.items(), (std::vector<std::string>{"BAD.DSK", "NOFIL.DSK", "SAMPLE.DSK"}));
        form.FileListBox.setItemIndex(0);
        form.FileListBoxChange();
        // A file that is not a valid database disables OK.
        EXPECT_EQ(form.CountLabel.text(), "(invalid Ostrandel database)");
        EXPECT_FALSE(form.OKBtn.enabled());
        form.FileListBox.setItemIndex(2);
        form.FileListBoxChange();
        EXPECT_EQ(form.NameLabel.text(), "Old shelf");
        EXPECT_EQ(form.CountLabel.text(), "Disks in database: 4");
        // A double-click on the valid entry accepts it and ends Choose with that file's path.
        form.FileListBoxDblClick();
    });
    chosen = form.Choose(std::string(KV_FIXTURES_DIR) + "/ostrandel");
    ASSERT_TRUE(chosen);
    EXPECT_NE(chosen->find("SAMPLE.DSK"), std::string::npos);
}

}  // namespace
}  // namespace kv

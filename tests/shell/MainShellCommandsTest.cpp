// The commands that reach a catalogued disk's real files, from the main
// window: a folder mapped to drive T: is catalogued, then its files are copied
// back elsewhere, viewed, extracted from an archive and launched.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>

#include "archive/ArchiveContext.h"
#include "archive/ExtractionUiWin32.h"
#include "archive/TempExtraction.h"
#include "shell/browse/ItemCells.h"
#include "shell/about/AboutFormsWin32.h"
#include "shell/about/AboutTexts.h"
#include "shell/copy/CopyToFormWin32.h"
#include "shell/folderbrowse/BrowseFolderFormWin32.h"
#include "shell/viewer/ViewerFormWin32.h"
#include "system/drives/MediaTypes.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/WindowSteps.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file yields an empty string, so a comparison with the
// expected text fails.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lays out a medium folder holding Docs\a.txt, Docs\Sub\b.txt, note.txt and pack.zip. It replaces
// the drive services so drive T is the only drive, always ready, a hard disk labelled MEDIUM,
// whose root is that folder.
class MediumCommands : public ShellTest {
protected:
    MediumCommands() {
        fs::create_directories(fs::path(medium) / "Docs" / "Sub");
        std::ofstream(fs::path(medium) / "Docs" / "a.txt") << "alpha";
        std::ofstream(fs::path(medium) / "Docs" / "Sub" / "b.txt") << "beta";
        std::ofstream(fs::path(medium) / "note.txt") << "hello viewer";
        fs::copy_file(fs::path(KV_FIXTURES_DIR) / "archives" / "made" / "deflate.zip", fs::path(medium) / "pack.zip");
        fs::create_directories(target);
        scanMachine = [this](AddDiskServices& dialog, AddUpdateServices& scan) {
            // Bit 0 is drive A, so T gives 1 << 19, a mask with T as the only drive present.
            dialog.logicalDrives = [] { return 1u << ('T' - 'A'); };
            dialog.checkDriveReady = [](char) { return true; };
            dialog.mediaType = [](char) { return MediaType::HardDisk; };
            dialog.initDiskRecord = [](char, TDiskRec& disk) {
                disk.label = "MEDIUM";
                disk.volume.serialNumber = 0x13572468;
                disk.volume.mediaType = MediaType::HardDisk;
            };
            dialog.locateMedia = [](Node*) { return std::optional<char>('T'); };
            // The scan uses the same disk record as the dialog, so the catalogued disk carries the
            // label and volume set above.
            scan.initDiskRecord = dialog.initDiskRecord;
            scan.mediumRoot = [this](char) { return medium; };
            scan.ejectMedia = nullptr;
        };
        // Later file commands map every item to drive T and T to the medium folder, so they reach
        // the real files made here.
        locateMedium = [](const ItemHead*) { return std::optional<char>('T'); };
        mediumRoot = [this](char) { return medium; };
        commandLine = {catalogFile("one.ctf")};
        archiveContext = arc::ArchiveContext::System();
        // The fixture owns the archive context and the temporary extraction; the base class gets
        // only raw pointers to them.
        archives = archiveContext.get();
        temp = std::make_unique<arc::TempExtraction>(*archiveContext, extractionUi);
        extraction = temp.get();
        // With archives as folders, pack.zip is catalogued as a node whose members can be listed
        // and picked.
        settings.Update([this](Settings& s) {
            s.extractFolder = extractDir;
            s.archivesAsFolders = true;
        });
        fs::create_directories(extractDir);
    }

    // Starts the program and catalogues drive T.
    Node* start() {
        // Runs idle first so the catalog from the command line is open before AddDisk runs. It
        // returns the catalog's MEDIUM disk, or null if the scan did not add it.
        MainForm& window = makeMain();
        window.RunIdleOnce();
        Node& catalog = *window.forest().roots()[0];
        // Each step pairs a window finder with an action run once that window shows; the result,
        // checked in the tests below, is how many steps ran.
        WithWindows({{[this] { return main->scan().addDiskForm() ? main->scan().addDiskForm()->hwnd() : nullptr; },
                      [this] {
                          TAddDiskForm& form = *main->scan().addDiskForm();
                          form.SelectDriveByLetter('T');
                          SendMessageA(form.OKBtn.hwnd(), BM_CLICK, 0, 0);
                          // If OK did not end the dialog with mrOk, Cancel closes it so the modal
                          // run cannot hang.
                          if (form.modalResult() != ui::mrOk) SendMessageA(form.CancelBtn.hwnd(), BM_CLICK, 0, 0);
                      }}},
                    [&] { window.RunCommand(CommandId::AddDisk, CommandSource::MainMenu); });
        for (const auto& child : catalog.children())
            if (child->text() == "MEDIUM") return child.get();
        return nullptr;
    }

    // Matches the first child whose text equals name exactly; null when none does.
    static Node* child(Node& parent, const std::string& name) {
        for (const auto& c : parent.children())
            if (c->text() == name) return c.get();
        return nullptr;
    }

    // Shows node in the list and picks the row of that name, focused.
    void pickRow(Node& node, const std::string& name) {
        main->browse().tree().select(&node);
        main->RunIdleOnce();
        // Assumes the browser's items are in the same order as the list's rows; if two items share
        // the name, the last one is picked.
        const auto& items = main->browse().browser().items();
        int row = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (ItemName(items[i]) == name) row = static_cast<int>(i);
        ASSERT_GE(row, 0) << name;
        main->list.setFocus();
        // Clears the selection and focus from every row (-1) first, so only the named row ends up
        // selected.
        ListView_SetItemState(main->list.hwnd(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(main->list.hwnd(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    // A reference dynamic_cast throws std::bad_cast if the folder picker is some other form.
    TBrowseFolderForm& browser() { return dynamic_cast<TBrowseFolderForm&>(main->folderPicker()); }
    // The folder browse dialog: go to folder, OK.
    std::pair<std::function<HWND()>, std::function<void()>> chooseFolder(const std::string& folder) {
        return {[this] { return browser().hwnd(); },
                [this, folder] {
                    // The caption and start folder are recorded before the folder is changed, for
                    // the tests to check.
                    chosenCaption = browser().caption();
                    startedIn = browser().DirTree.GetDirectory();
                    browser().DirTree.SetDirectory(folder);
                    SendMessageA(browser().OKBtn.hwnd(), BM_CLICK, 0, 0);
                    if (browser().modalResult() != ui::mrOk) SendMessageA(browser().CancelBtn.hwnd(), BM_CLICK, 0, 0);
                }};
    }

    // In-class initialisers run before the constructor body, so these paths are already set when
    // the constructor creates the folders.
    std::string medium = scratch.file("medium");
    std::string target = scratch.file("target");
    std::string extractDir = scratch.file("extracted");
    std::string chosenCaption;
    std::string startedIn;
    // Declared before temp, which takes it by reference; members are destroyed in reverse order,
    // so temp goes first.
    arc::WindowsExtractionUi extractionUi;
    std::unique_ptr<arc::ArchiveContext> archiveContext;
    std::unique_ptr<arc::TempExtraction> temp;
};

TEST_F(MediumCommands, CopyToBringsAFolderBackFromItsMedium) {
    Node* disk = start();
    ASSERT_TRUE(disk);
    Node* docs = child(*disk, "Docs");
    ASSERT_TRUE(docs);
    main->browse().tree().select(docs);
    // Focus and selection are on the tree, as when the command comes from the tree's popup menu.
    main->tree.setFocus();
    std::string finishedText;
    const std::size_t ran = WithWindows(
        {chooseFolder(target),
         {[this] {
              TCopyToForm* form = main->shellFiles().copyForm();
              // The form is handed to the step only once its state reads 2, so earlier states are
              // passed over.
              return form && form->state() == 2 ? form->hwnd() : nullptr;
          },
          [&] {
              finishedText = main->shellFiles().copyForm()->MessageLabel.text();
              SendMessageA(main->shellFiles().copyForm()->BtnCancel.hwnd(), BM_CLICK, 0, 0);
          }}},
        [this] { main->RunCommand(CommandId::CopyTo, CommandSource::TreePopup); });
    // Both steps must have run: the folder question, then the finished copy form.
    EXPECT_EQ(ran, 2u);
    EXPECT_EQ(chosenCaption, "Copy \"Docs\" to:");
    // The destination question starts in the current folder.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    // The trailing backslash is dropped only past three characters, so a drive root like "C:\"
    // keeps it.
    if (startedIn.size() > 3 && startedIn.back() == '\\') startedIn.pop_back();
    // CharUpperA upper-cases both buffers in place, making the path comparison case-insensitive.
    EXPECT_EQ(std::string(CharUpperA(startedIn.data())), std::string(CharUpperA(current)));
    EXPECT_EQ(finishedText, "All files were successfully copied.");
    EXPECT_EQ(Read(target + "\\Docs\\a.txt"), "alpha");
    EXPECT_EQ(Read(target + "\\Docs\\Sub\\b.txt"), "beta");
    // The options were kept under "CopyTo".
    EXPECT_TRUE(store.ReadInteger("", "CopyTo").has_value());
}

TEST_F(MediumCommands, ViewShowsATextFileInTheViewer) {
    Node* disk = start();
    ASSERT_TRUE(disk);
    pickRow(*disk, "note.txt");
    std::string caption, text;
    const std::size_t ran = WithWindows({{[this] { return main->shellFiles().viewerForm() ? main->shellFiles().viewerForm()->hwnd() : nullptr; },
                                          [&] {
                                              caption = main->shellFiles().viewerForm()->caption();
                                              text = main->shellFiles().viewerForm()->RichEdit.text();
                                              // Setting the modal result ends the viewer's modal
                                              // run without any button.
                                              main->shellFiles().viewerForm()->setModalResult(ui::mrCancel);
                                          }}},
                                        [this] { main->RunCommand(CommandId::ViewFile, CommandSource::Key); });
    EXPECT_EQ(ran, 1u);
    EXPECT_EQ(caption, "ASCII Viewer - " + medium + "\\note.txt");
    EXPECT_EQ(text, "hello viewer");
}

TEST_F(MediumCommands, ArchiveMembersAreViewedAndExtracted) {
    Node* disk = start();
    ASSERT_TRUE(disk);
    Node* pack = child(*disk, "pack.zip");
    ASSERT_TRUE(pack);
    // A member in a stored folder is viewed from the program's own folder inside
    // the extraction folder: the user's file of that name there stays as it is.
    std::ofstream(fs::path(extractDir) / "readonly.txt") << "mine";
    // The member keeps its stored folder in its name, exactly as the list shows it.
    pickRow(*pack, "docs\\readonly.txt");
    std::string text;
    WithWindows({{[this] { return main->shellFiles().viewerForm() ? main->shellFiles().viewerForm()->hwnd() : nullptr; },
                  [&] {
                      text = main->shellFiles().viewerForm()->RichEdit.text();
                      main->shellFiles().viewerForm()->setModalResult(ui::mrCancel);
                  }}},
                [this] { main->RunCommand(CommandId::ViewFile, CommandSource::Key); });
    EXPECT_EQ(text.rfind("read only", 0), 0u);
    EXPECT_EQ(Read(extractDir + "\\readonly.txt"), "mine");
    ASSERT_EQ(temp->PrivateFolders().size(), 1u);
    // The viewed copy came out of the archive into the program's single private folder, not over
    // the user's file.
    EXPECT_EQ(Read(temp->PrivateFolders()[0] + "\\readonly.txt"), "read only\n");

    // Extract To: the member with its stored folder kept.
    settings.Update([](Settings& s) { s.restoreArchiveDirs = true; });
    pickRow(*pack, "docs\\readonly.txt");
    const std::size_t ran = WithWindows({chooseFolder(target)},
                                        [this] { main->RunCommand(CommandId::ExtractTo, CommandSource::ListPopup); });
    EXPECT_EQ(ran, 1u);
    EXPECT_EQ(chosenCaption, "Extract \"docs\\readonly.txt\" to:");
    EXPECT_EQ(Read(target + "\\docs\\readonly.txt"), "read only\n");
    EXPECT_TRUE(prompt.asked.empty());

    // At exit the program's folder goes with what it holds; the user's file stays.
    temp->CleanupExtractedFiles(1);
    EXPECT_FALSE(fs::exists(temp->PrivateFolders()[0]));
    EXPECT_EQ(Read(extractDir + "\\readonly.txt"), "mine");
}

TEST_F(MediumCommands, LaunchOpensTheFileAndReportsWhatTheShellSays) {
    Node* disk = start();
    ASSERT_TRUE(disk);
    std::vector<std::string> opened;
    // In the ShellExecute convention a result above 32 means success, so 42 must raise no prompt.
    std::uintptr_t answer = 42;
    main->shellFiles().shellOpen = [&](const std::string& file, const std::string&, const std::string&) {
        opened.push_back(file);
        return answer;
    };
    pickRow(*disk, "note.txt");
    main->RunCommand(CommandId::Launch, CommandSource::Key);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], medium + "\\note.txt");
    EXPECT_TRUE(prompt.asked.empty());

    // 31 is ShellExecute's no-association error, reported with the file's extension upper-cased.
    answer = 31;
    main->RunCommand(CommandId::Launch, CommandSource::Key);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "No program is associated with this file type (TXT).");

    // Explorer runs the shell program on the file's folder.
    std::vector<std::string> lines;
    // The stub records the command line and returns 0.
    main->shellFiles().runProgram = [&](const std::string& line) {
        lines.push_back(line);
        return 0ul;
    };
    settings.Update([](Settings& s) { s.externalShellPath = "EXPLORER.EXE /e,"; });
    main->RunCommand(CommandId::Explorer, CommandSource::Key);
    ASSERT_EQ(lines.size(), 1u);
    // The configured shell command gets a space and then the file's folder in quotes.
    EXPECT_EQ(lines[0], "EXPLORER.EXE /e, \"" + medium + "\"");
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// More Tips: the box under the tip keeps the start-up setting.
TEST_F(ShellTest, TipsKeepTheStartUpChoiceAndAboutOpens) {
    MainForm& window = makeMain();
    // The setting is turned on first, so unchecking the box below must visibly turn it off.
    settings.Update([](Settings& s) { s.tipsAtStart = true; });
    std::string tip;
    const std::size_t ran = WithWindows({{[&] { return window.shellFiles().tipsForm() ? window.shellFiles().tipsForm()->hwnd() : nullptr; },
                                          [&] {
                                              TTipsDialog& tips = *window.shellFiles().tipsForm();
                                              const int shown = tips.TipIndex();
                                              SendMessageA(tips.btnNext.hwnd(), BM_CLICK, 0, 0);
                                              // Next must move to the tip NextTip gives for the
                                              // one shown.
                                              EXPECT_EQ(tips.TipIndex(), NextTip(shown));
                                              tip = tips.TipLabel.text();
                                              tips.ShowOnStartup.setChecked(false);
                                              SendMessageA(tips.btnClose.hwnd(), BM_CLICK, 0, 0);
                                          }}},
                                        [&] { window.RunCommand(CommandId::Tips, CommandSource::MainMenu); });
    EXPECT_EQ(ran, 1u);
    EXPECT_FALSE(tip.empty());
    EXPECT_FALSE(settings.Get().tipsAtStart);

    // The About dialog is found by its window class, its caption checked, and closed by a posted
    // WM_CLOSE.
    const std::size_t about = WithWindows({{[] { return FindWindowA("KvAboutDlg", nullptr); },
                                            [] {
                                                HWND dlg = FindWindowA("KvAboutDlg", nullptr);
                                                char caption[64] = {};
                                                GetWindowTextA(dlg, caption, sizeof caption);
                                                EXPECT_STREQ(caption, "About Korvalder? v1.01");
                                                PostMessageA(dlg, WM_CLOSE, 0, 0);
                                            }}},
                                          [&] { window.RunCommand(CommandId::About, CommandSource::MainMenu); });
    EXPECT_EQ(about, 1u);
}

}  // namespace
}  // namespace kv::test

// The main window's life cycle in the test's process.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include <filesystem>

#include "catalog/model/CatalogModified.h"
#include "catalog/model/ItemRecords.h"
#include "shell/app/ParamsFile.h"
#include "shell/app/ProgramValues.h"
#include "shell/app/SingleInstanceWin32.h"
#include "shell/app/SplashFormWin32.h"
#include "tests/shell/ShellFixture.h"

namespace kv::test {
namespace {

using ui::PromptAnswer;

// Builds a MainForm through the ShellTest fixture and drives its life cycle. The tests cover
// construction and panes, the registry key kept or wiped by its revision marker, the first-start
// wizard, the stored window position, catalogs opened from the command line or by autoload,
// hand-over files and drops, autosave, closing and session end. Most tests get the window from
// makeMain and call RunIdleOnce so the start-up work runs. They then send real window messages or
// call MainForm methods, and check the forest of roots, the scripted prompt's recorded questions
// and the store. rootNames returns the text of each forest root, in forest order, so a test can
// compare the open catalogs against one vector.
std::vector<std::string> rootNames(MainForm& main) {
    std::vector<std::string> names;
    for (const auto& root : main.forest().roots()) names.push_back(root->text());
    return names;
}

// Callers pass only nodes whose record is a TCatalogRec (catalog roots, or the root given one by
// hand), since the cast result is dereferenced without a check.
TCatalogRec& catalogRec(Node& node) { return *RecordAs<TCatalogRec>(node.record()); }

TEST_F(ShellTest, MainWindowHasItsClassPanesAndTheUpRow) {
    MainForm& main = makeMain();
    char cls[64] = {};
    GetClassNameA(main.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "Korvalder? WndClass");
    EXPECT_EQ(main.caption(), "Korvalder?");
    EXPECT_EQ(main.tree.parent(), &main);
    EXPECT_EQ(main.list.align(), ui::Align::Client);
    EXPECT_EQ(main.statusBar.align(), ui::Align::Bottom);
    EXPECT_EQ(main.splitter.neighbour(), &main.tree);
    EXPECT_EQ(GetWindowLongA(main.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, WS_EX_ACCEPTFILES);
    // The ".." row is a node of its own with no parent, and it exists before any catalog is open,
    // since the forest is still empty here.
    ASSERT_NE(main.UpNode, nullptr);
    EXPECT_EQ(main.UpNode->text(), "..");
    EXPECT_EQ(main.UpNode->parent(), nullptr);
    EXPECT_TRUE(main.forest().roots().empty());
    EXPECT_EQ(main.AppDir.back(), '\\');
    // FirstIdle stays true until the first idle run; the wizard test shows it false after
    // RunIdleOnce.
    EXPECT_TRUE(main.FirstIdle());
    EXPECT_EQ(main.Sort, (SortState{1, 1, false}));
}

TEST_F(ShellTest, AKeyWithoutTheCurrentMarkerIsWipedWithItsSubkeys) {
    struct Case {
        std::vector<std::uint8_t> marker;
        // Each case is a marker to write, whether to write it, and the expected MarkerFound and
        // whether the key survives. For example, {1} is written and found but the key is still
        // wiped, while {2} keeps it.
        bool write, found, kept;
    } cases[] = {{{}, false, false, false}, {{1}, true, true, false}, {{2}, true, true, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty key and plants a recent file and a stray value, so a wipe
        // shows in both the subkey and the root.
        DeleteShellTestKey();
        store.WriteString("MRUList", "F0", "old.ctf");
        store.WriteString("", "Stale", "x");
        if (c.write) store.WriteBinary("", "RevisionMarker", c.marker);
        MainForm& main = makeMain();
        EXPECT_EQ(main.MarkerFound, c.found) << c.marker.size();
        // A wiped key's recent files are gone from the menu too.
        EXPECT_EQ(main.recentFiles().list().count(), c.kept ? 1u : 0u) << c.marker.size();
        EXPECT_EQ(keyExists("MRUList"), c.kept) << c.marker.size();
        EXPECT_EQ(store.ReadString("", "Stale").has_value(), c.kept);
        // The main window is dropped so the next case's makeMain reads the key afresh.
        this->main.reset();
    }
}

TEST_F(ShellTest, AKeyOutsideTheProgramsOwnIsNeverWiped) {
    // Stands for "Software" (KORVALDER_KEY=Software): a key of others, with a
    // canary in it, and no marker.
    const char* outside = "Software\\Korvalder Wipe Canary";
    // A key beside the program's own, reached with the same leading-backslash path form that
    // programKey is given below.
    RegistrySectionStore others(HKEY_CURRENT_USER, std::string("\\") + outside);
    others.WriteString("Canary", "Alive", "yes");
    MainFormServices s = services();
    s.programKey = std::string("\\") + outside;
    ui::Application::instance().setPrompt(&prompt);
    main = std::make_unique<MainForm>(s);
    // The key has no marker, so MarkerFound is false, yet the canary value written under it must
    // still be there afterwards.
    EXPECT_FALSE(main->MarkerFound);
    EXPECT_EQ(others.ReadString("Canary", "Alive"), std::optional<std::string>("yes"));
    main.reset();
    // The test removes the key it made, since the fixture only cleans the program's own.
    RegDeleteTreeA(HKEY_CURRENT_USER, outside);
}

TEST_F(ShellTest, FirstStartRunsTheWizardBeforeTipsAndClosesTheSplashAtOnce) {
    SplashForm splash;
    MainFormServices s = services();
    s.splash = &splash;
    ui::Application::instance().setPrompt(&prompt);
    main = std::make_unique<MainForm>(s);
    EXPECT_FALSE(main->MarkerFound);
    main->RunIdleOnce();
    // The fixture's calls vector records the order of the start-up dialogs: the wizard runs before
    // the tips.
    EXPECT_EQ(calls, (std::vector<std::string>{"wizard", "tips"}));
    EXPECT_EQ(splash.message(), "Done.");
    // An interval of 1 lets the splash close on its next tick instead of waiting.
    EXPECT_EQ(splash.interval(), 1u);
    EXPECT_FALSE(main->FirstIdle());
}

TEST_F(ShellTest, WindowPosIsTakenWhenUsableAndStoredAgainAtDestroy) {
    WindowPos saved{{50, 60, 500, 400}, 150, 1, {2, 7, true}};
    // Marker {2} is the one the marker test shows is kept, so the key is not wiped before the
    // window position is read.
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    WriteWindowPos(store, saved);
    MainForm& main = makeMain();
    EXPECT_EQ(main.left(), 50);
    EXPECT_EQ(main.top(), 60);
    EXPECT_EQ(main.width(), 500);
    EXPECT_EQ(main.tree.width(), 150);
    EXPECT_EQ(main.ViewStyle(), 1);
    EXPECT_EQ(main.Sort, saved.sort);
    // View style 1 from the stored record maps to the small-icon style of the list view.
    EXPECT_EQ(GetWindowLongA(main.list.hwnd(), GWL_STYLE) & LVS_TYPEMASK, LVS_SMALLICON);

    // Minimised before it goes: the restored bounds are stored.
    main.show();
    // Minimised before destroy: the stored bounds must still be the restored 50,60,500,400 and not
    // the minimised rectangle.
    ShowWindow(main.hwnd(), SW_MINIMIZE);
    main.destroyWindow();
    auto stored = ReadWindowPos(store);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bounds, saved.bounds);
    EXPECT_EQ(stored->treeWidth, 150);
    EXPECT_EQ(stored->sort, saved.sort);
}

TEST_F(ShellTest, UnusableOrWronglySizedWindowPosKeepsTheDefaults) {
    WindowPos offScreen{{30000, 30000, 500, 400}, 150, 2, {3, 3, false}};
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    WriteWindowPos(store, offScreen);
    MainForm& main = makeMain();
    // A left edge of 30000 is off every screen, so the default position is used, while view style
    // 2 and the sort from the same record are still applied.
    EXPECT_LT(main.left(), 30000);
    // The view and sort are still taken.
    EXPECT_EQ(main.ViewStyle(), 2);
    EXPECT_EQ(main.Sort, offScreen.sort);
    this->main.reset();

    // Wider than any screen, with a tree to match: neither is taken.
    WriteWindowPos(store, WindowPos{{0, 0, 100000, 400}, 99999, 2, {3, 3, false}});
    MainForm& wide = makeMain();
    EXPECT_LT(wide.width(), 100000);
    EXPECT_LE(wide.tree.width() + kSplitterWidth + kMinListWidth, wide.clientRect().right);
    this->main.reset();

    // A value of 29 bytes is not a whole window-position record, so nothing in it is used: view
    // style 3 and sort {1,1,false} are what remain.
    const std::vector<std::uint8_t> shortValue(29, 1);
    store.WriteBinary("", "WindowPos", shortValue);
    MainForm& again = makeMain();
    EXPECT_EQ(again.ViewStyle(), 3);
    EXPECT_EQ(again.Sort, (SortState{1, 1, false}));
}

TEST_F(ShellTest, CommandLineCatalogsOpenAndAutoloadIsSkipped) {
    // Both command-line catalogs open and auto.ctf does not, even with autoload on.
    commandLine = {catalogFile("one.ctf"), catalogFile("two.ctf")};
    settings.Update([&](Settings& s) {
        s.autoload = true;
        s.autoloadList = {catalogFile("auto.ctf")};
    });
    MainForm& main = makeMain();
    main.RunIdleOnce();
    EXPECT_EQ(rootNames(main), (std::vector<std::string>{"one.ctf", "two.ctf"}));
    // Two top-level items; each opened catalog shows its disk below it.
    int roots = 0;
    // Counts only top-level tree items by walking siblings from the root, so the disks below each
    // catalog are not counted.
    for (HTREEITEM item = TreeView_GetRoot(main.tree.hwnd()); item; item = TreeView_GetNextSibling(main.tree.hwnd(), item))
        ++roots;
    EXPECT_EQ(roots, 2);
    EXPECT_EQ(catalogRec(*main.forest().roots()[0]).fileName, commandLine[0]);
}

TEST_F(ShellTest, AFailedAutoloadDropsTheNameOnlyForADamagedOrMissingFile) {
    const std::string locked = catalogFile("locked.ctf");
    const std::string damaged = scratch.file("damaged.ctf");
    const std::string missing = scratch.file("missing.ctf");
    if (FILE* f = std::fopen(damaged.c_str(), "wb")) {
        std::fputs("Not a catalog at all", f);
        std::fclose(f);
    }
    settings.Update([&](Settings& s) {
        s.autoload = true;
        s.autoloadList = {locked, damaged, missing};
    });
    // Another program holds the file (a share locked for a moment at start).
    HANDLE hold = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    MainForm& main = makeMain();
    for (const std::string& name : {locked, damaged, missing}) main.recentFiles().AddFile(0, name);
    main.RunIdleOnce();
    CloseHandle(hold);

    EXPECT_TRUE(main.forest().roots().empty());
    // The held file and the missing file both give "Load error", and the damaged one gives
    // "Catalog error". Only the held file's name stays in the autoload list, while all three leave
    // the recent files.
    ASSERT_EQ(prompt.asked.size(), 3u);
    EXPECT_EQ(prompt.asked[0].caption, "Load error");
    EXPECT_EQ(prompt.asked[1].caption, "Catalog error");
    EXPECT_EQ(prompt.asked[2].caption, "Load error");
    EXPECT_EQ(settings.Get().autoloadList, std::vector<std::string>{locked});
    EXPECT_EQ(main.recentFiles().list().count(), 0u);
}

TEST_F(ShellTest, HandOverFileIsReadErasedAndOpened) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    const std::string temp = ParamsTempFolder();
    const std::string catalog = catalogFile("handed.ctf");
    ParamsFilesWin32 fs;
    // The hand-over file's name comes from the temp folder and the number 4321, and the same
    // number travels as the message's wParam.
    ASSERT_TRUE(fs.CreateNew(ParamsFileName(temp, 4321), catalog + "\r\n"));
    SendMessageA(main.hwnd(), kPassParamsMessage, 4321, 0);
    EXPECT_EQ(rootNames(main), std::vector<std::string>{"handed.ctf"});
    // The file is erased once read, so the same number cannot open the catalog twice.
    EXPECT_FALSE(std::filesystem::exists(ParamsFileName(temp, 4321)));

    // Missing files and numbers out of range are ignored without a word.
    SendMessageA(main.hwnd(), kPassParamsMessage, 4321, 0);
    SendMessageA(main.hwnd(), kPassParamsMessage, 0, 0);
    SendMessageA(main.hwnd(), kPassParamsMessage, 10000, 0);
    EXPECT_TRUE(prompt.asked.empty());

    // While a search runs nothing opens, and the user is told why.
    main.results().searchActive = [] { return true; };
    const std::string second = catalogFile("second.ctf");
    ASSERT_TRUE(fs.CreateNew(ParamsFileName(temp, 4322), second + "\r\n"));
    SendMessageA(main.hwnd(), kPassParamsMessage, 4322, 0);
    EXPECT_EQ(main.forest().roots().size(), 1u);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].caption, "Can't Open Catalog");
}

TEST_F(ShellTest, HandOverSenderWaitsForTheAnswerAndRestoresOnlyWhenTaken) {
    // A window of the program's class stands in for the running instance.
    struct Receiver : ui::Form {
        LRESULT answer = kHandOverTaken;
        std::vector<std::pair<UINT, WPARAM>> got;
        bool fileThere = false;
        LRESULT wndProc(UINT msg, WPARAM wp, LPARAM lp) override {
            if (msg == kPassParamsMessage) {
                got.push_back({msg, wp});
                // Records whether the hand-over file existed while the message was being handled,
                // since the refused case checks it is gone afterwards.
                fileThere = wp && std::filesystem::exists(ParamsFileName(ParamsTempFolder(), static_cast<int>(wp)));
                return answer;
            }
            if (msg == WM_SYSCOMMAND && wp == SC_RESTORE) {
                got.push_back({msg, wp});
                return 0;
            }
            return ui::Form::wndProc(msg, wp, lp);
        }
    } running;
    running.setWindowClassName("Korvalder? WndClass");
    running.createHandle();
    const std::string relative = "relative name.ctf";
    // The relative name goes in as its full path, and the receiver is expected to get the
    // hand-over message followed by an SC_RESTORE system command.
    ASSERT_TRUE(FindAndHandOver({FullPathName(relative), "D:\\b.ctf"}));
    ui::Application::instance().processMessages();
    ASSERT_EQ(running.got.size(), 2u);
    EXPECT_EQ(running.got[0].first, kPassParamsMessage);
    EXPECT_EQ(running.got[1].first, static_cast<UINT>(WM_SYSCOMMAND));
    ParamsFilesWin32 fs;
    // The receiver-side reader turns the passed number back into the names, which must come out in
    // the order they were sent.
    const auto names = TakeParamsFile(fs, ParamsTempFolder(), static_cast<std::int64_t>(running.got[0].second));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], std::filesystem::absolute(relative).string());
    EXPECT_EQ(names[1], "D:\\b.ctf");

    // Without arguments: asked with no file, then restored.
    running.got.clear();
    ASSERT_TRUE(FindAndHandOver({}));
    ui::Application::instance().processMessages();
    ASSERT_EQ(running.got.size(), 2u);
    // No names still sends the message, with wParam 0 meaning no file, and the restore follows.
    EXPECT_EQ(running.got[0], std::make_pair(kPassParamsMessage, WPARAM{0}));

    // A closing instance refuses: its file goes again, nothing is restored.
    running.got.clear();
    running.answer = kHandOverRefused;
    EXPECT_FALSE(FindAndHandOver({"D:\\c.ctf"}));
    ui::Application::instance().processMessages();
    ASSERT_EQ(running.got.size(), 1u);
    EXPECT_TRUE(running.fileThere);
    // A refused hand-over returns false, nothing is restored, and the file existed during the
    // message but is gone after.
    EXPECT_FALSE(std::filesystem::exists(ParamsFileName(ParamsTempFolder(), static_cast<int>(running.got[0].second))));
}

TEST_F(ShellTest, HandOverIsRefusedOnceClosingHasBegunAndTakenAgainWhenCalledOff) {
    commandLine = {catalogFile("work.ctf")};
    MainForm& main = makeMain();
    main.show();
    main.RunIdleOnce();
    SetCatalogModified(*main.forest().roots()[0], true);
    const std::string temp = ParamsTempFolder();
    const std::string handed = catalogFile("handed.ctf");
    ParamsFilesWin32 fs;
    std::vector<LRESULT> answers;
    // The hand-over arrives while the save question of the close is open.
    prompt.whileAsked = [&](const ui::PromptRequest&) {
        ASSERT_TRUE(fs.CreateNew(ParamsFileName(temp, 4400), handed + "\r\n"));
        answers.push_back(SendMessageA(main.hwnd(), kPassParamsMessage, 4400, 0));
    };
    prompt.answers = {PromptAnswer::Cancel};
    SendMessageA(main.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(answers, std::vector<LRESULT>{kHandOverRefused});
    // Left for the new start, which opens it itself.
    EXPECT_TRUE(std::filesystem::exists(ParamsFileName(temp, 4400)));
    EXPECT_EQ(main.forest().roots().size(), 1u);

    // The close was called off: the next hand-over is taken.
    prompt.whileAsked = nullptr;
    EXPECT_EQ(SendMessageA(main.hwnd(), kPassParamsMessage, 4400, 0), kHandOverTaken);
    EXPECT_EQ(rootNames(main), (std::vector<std::string>{"work.ctf", "handed.ctf"}));
}

TEST_F(ShellTest, SessionEndAsksLikeACloseAndRunsTheWholeCloseSequence) {
    // Opens marked modified; a save writes it anew.
    const std::string path = scratch.file("work.ctf");
    // The catalog is written in the old format, so it opens marked modified and a save must write
    // it anew.
    ASSERT_TRUE(WriteOldFormatCatalog(path, "work.ctf"));
    commandLine = {path};
    int finished = 0;
    MainFormServices s = services();
    s.finishProgram = [&] { ++finished; };
    ui::Application::instance().setPrompt(&prompt);
    main = std::make_unique<MainForm>(s);
    ui::Application::instance().setMainForm(main.get());
    main->show();
    main->RunIdleOnce();
    main->recentFiles().AddFile(0, path);
    Node& work = *main->forest().roots()[0];
    ASSERT_TRUE(catalogRec(work).modified);

    // Cancel refuses the session end and keeps everything.
    prompt.answers = {PromptAnswer::Cancel};
    // Returning FALSE to WM_QUERYENDSESSION refuses the end of the session, and the catalog stays
    // modified.
    EXPECT_EQ(SendMessageA(main->hwnd(), WM_QUERYENDSESSION, 0, 0), FALSE);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Save changes to catalog \"work.ctf\" ?");
    EXPECT_TRUE(catalogRec(work).modified);
    EXPECT_EQ(finished, 0);

    // Another program refused the end: the session goes on, hand-overs are taken.
    prompt.answers = {PromptAnswer::No};
    EXPECT_EQ(SendMessageA(main->hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    // Once the query is answered TRUE the window refuses hand-overs until WM_ENDSESSION with FALSE
    // says the session goes on.
    EXPECT_EQ(SendMessageA(main->hwnd(), kPassParamsMessage, 0, 0), kHandOverRefused);
    SendMessageA(main->hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(SendMessageA(main->hwnd(), kPassParamsMessage, 0, 0), kHandOverTaken);
    ASSERT_TRUE(IsWindow(main->hwnd()));
    EXPECT_EQ(finished, 0);

    // Yes saves; the end then closes, writes the places and the recent files
    // and finishes the program before the handler returns.
    prompt.answers = {PromptAnswer::Yes};
    EXPECT_EQ(SendMessageA(main->hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(catalogRec(work).modified);
    const std::vector<std::uint8_t> saved = ReadFileBytes(path);
    // The saved file must begin with the 12-byte header "Catalog 1.01". min guards a file shorter
    // than that.
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + std::min<std::size_t>(saved.size(), 12)), "Catalog 1.01");
    // WM_ENDSESSION TRUE destroys the window, empties the forest and calls finishProgram exactly
    // once. The window position and the recent file are stored before the handler returns.
    SendMessageA(main->hwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(main->hwnd());
    EXPECT_TRUE(main->forest().roots().empty());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ReadWindowPos(store).has_value());
    EXPECT_EQ(store.ReadString("MRUList", "F0"), std::optional<std::string>(path));
}

TEST_F(ShellTest, DroppedCatalogsOpenAndOtherFilesAreNamed) {
    MainForm& main = makeMain();
    main.RunIdleOnce();
    const std::string catalog = catalogFile("dropped.CTF");

    // Through the real message, as the shell sends it.
    std::string names = scratch.file("notes.txt") + '\0' + catalog + '\0' + '\0';
    // A DROPFILES header followed by a double-null-terminated name list, as the shell builds it.
    // GHND zeroes the block, so the names are read as ANSI.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    SendMessageA(main.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    // notes.txt is passed over without a word because a catalog is among the dropped names.
    EXPECT_EQ(rootNames(main), std::vector<std::string>{"dropped.CTF"});
    EXPECT_TRUE(prompt.asked.empty());

    // A single non-catalog and a list of only non-catalogs each get their own message, as the next
    // checks show.
    main.DropFiles({"a.txt"});
    main.DropFiles({"a.txt", "b.doc"});
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].caption, "Invalid file");
    EXPECT_EQ(prompt.asked[0].text, "Sorry, the file you dropped does not seem to be a catalog file.");
    EXPECT_EQ(prompt.asked[1].text, "Sorry, none of files you just dropped is a valid catalog file.");

    // During a search a drop is refused like any other open.
    main.results().searchActive = [] { return true; };
    main.DropFiles({catalogFile("later.ctf")});
    EXPECT_EQ(main.forest().roots().size(), 1u);
    EXPECT_EQ(prompt.asked.back().caption, "Can't Open Catalog");
}

TEST_F(ShellTest, AutosaveWaitsForTheSearchAndSkipsCatalogsNeverSaved) {
    commandLine = {catalogFile("named.ctf")};
    MainForm& main = makeMain();
    main.RunIdleOnce();
    Node& named = *main.forest().roots()[0];
    Node& unnamed = main.forest().addRoot("New");
    (void)unnamed.setRecord(std::make_unique<TCatalogRec>());
    SetCatalogModified(named, true);
    SetCatalogModified(unnamed, true);
    const auto before = ReadFileBytes(commandLine[0]);

    bool searching = true;
    main.results().searchActive = [&] { return searching; };
    // The timer fires during a search, so the save is only marked pending and the catalog stays
    // modified.
    main.AutoSaveTimerTimeout();
    main.RunIdleOnce();
    EXPECT_TRUE(main.AutoSavePending());
    EXPECT_TRUE(catalogRec(named).modified);

    searching = false;
    // Once the search ends, the idle run saves the named catalog. The one never saved keeps its
    // modified mark, and no Save dialog opens for it.
    main.RunIdleOnce();
    EXPECT_FALSE(main.AutoSavePending());
    EXPECT_FALSE(catalogRec(named).modified);
    EXPECT_TRUE(catalogRec(unnamed).modified);
    EXPECT_TRUE(prompt.asked.empty());  // no Save dialog, no message
    // The timer is re-armed at the setting's minutes times 60000 ms, for example 5 minutes giving
    // 300000.
    EXPECT_EQ(main.AutoSaveTimerInterval(), settings.Get().autoSaveMinutes * 60000u);
    EXPECT_TRUE(main.AutoSaveTimerEnabled());
    EXPECT_FALSE(ReadFileBytes(commandLine[0]).empty());
    (void)before;
}

TEST_F(ShellTest, CloseAsksForModifiedCatalogsAndAFailedSaveKeepsTheWindow) {
    commandLine = {catalogFile("work.ctf")};
    MainForm& main = makeMain();
    main.show();
    main.RunIdleOnce();
    Node& work = *main.forest().roots()[0];
    SetCatalogModified(work, true);

    prompt.answers = {PromptAnswer::Cancel};
    SendMessageA(main.hwnd(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(main.hwnd()));
    EXPECT_EQ(main.forest().roots().size(), 1u);
    ASSERT_EQ(prompt.asked.size(), 1u);

    // Yes, but the disk is full: nothing may be closed unsaved.
    files.failAtWrite = 1;
    prompt.answers = {PromptAnswer::Yes};
    SendMessageA(main.hwnd(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(main.hwnd()));
    EXPECT_EQ(main.forest().roots().size(), 1u);
    EXPECT_TRUE(catalogRec(work).modified);

    files.failAtWrite.reset();
    prompt.answers = {PromptAnswer::Yes};
    // With writes working, Yes saves, the window is destroyed and the position is stored.
    SendMessageA(main.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(main.hwnd());
    EXPECT_TRUE(main.forest().roots().empty());
    EXPECT_TRUE(ReadWindowPos(store).has_value());
}

TEST_F(ShellTest, TheClosingNoticeShowsWhenMuchMemoryIsHeldCatalogsOpenOrNot) {
    struct Case {
        bool catalogOpen;
        std::uint64_t bytes;
        bool shown;
    };
    // The two cases sit one byte apart, one with a catalog open and one without. The notice
    // depends on the memory in use, not on whether a catalog is open.
    for (const Case c : {Case{true, 614400, false}, Case{false, 614401, true}}) {
        commandLine = c.catalogOpen ? std::vector<std::string>{catalogFile("one.ctf")} : std::vector<std::string>{};
        MainFormServices s = services();
        bool shown = false;
        s.showClosingNotice = [&] { shown = true; };
        s.memoryInUse = [&] { return c.bytes; };
        main = std::make_unique<MainForm>(s);
        ui::Application::instance().setMainForm(main.get());
        main->show();
        main->RunIdleOnce();
        ASSERT_EQ(main->forest().roots().size(), c.catalogOpen ? 1u : 0u);
        SendMessageA(main->hwnd(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(main->hwnd());
        EXPECT_EQ(shown, c.shown) << c.bytes;
        main.reset();
    }
}

}  // namespace
}  // namespace kv::test

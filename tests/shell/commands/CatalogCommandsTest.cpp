// The catalog commands against scripted windows, prompts and text input.
#include "shell/commands/CatalogCommands.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "base/Worker.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/SearchRefusal.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

using ui::PromptAnswer;

// Answers each text request with the next queued answer and records the request. Once the queue is
// empty it answers with no text, the same as a queued nullopt, which NewCatalog takes as a cancel.
struct ScriptedTextInput : TextInput {
    std::optional<std::string> askText(const TextInputRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<TextInputRequest> asked;
};

// The selection is a plain field. Tests set it to choose what a command acts on, and NewCatalog's
// select() writes the new node back here for checking.
struct Tree : TreeViewPort {
    Node* selected() override { return selection; }
    void select(Node* node) override { selection = node; }
    void expand(Node&) override {}
    void collapse(Node&) override {}
    Node* selection = nullptr;
};

// Every window call does nothing and the status always reads as idle. Only processMessages is
// counted.
struct Window : CatalogWindow {
    void lockUpdates() override {}
    void unlockUpdates() override {}
    bool statusIdle() const override { return true; }
    void showStatus(const std::string&) override {}
    void clearItemList() override {}
    void updateCommands() override {}
    void processMessages() override { ++processed; }
    int processed = 0;
};

// Every tool window exists and is enabled. Only rebuildSearchScope is counted, which the disk
// deletion test expects to rise by one for each disk removed.
struct Tools : ToolWindows {
    bool exists(ToolWindow) const override { return true; }
    bool isEnabled(ToolWindow) const override { return true; }
    void setEnabled(ToolWindow, bool) override {}
    void hide(ToolWindow) override {}
    void clearLists(ToolWindow) override {}
    void rebuildSearchScope() override { ++rebuilt; }
    int rebuilt = 0;
};

// Records each dialog title and always cancels. Save-as then ends as Cancelled, and no file is
// ever written.
struct SaveDialog : ISaveDialog {
    std::optional<std::string> askSaveName(const Request& request) override {
        asked.push_back(request.title);
        return std::nullopt;
    }
    std::vector<std::string> asked;
};

// Wires the command services to the fakes. Catalogs close through lifeCycle, which saves through
// SaveCatalogTelling with the shared SaveEnvironment. Open requests are recorded instead of
// opening files, and command updates are collected as group numbers.
struct Fixture {
    Forest forest;
    ui::ScriptedPrompt prompt;
    Tree tree;
    Window window;
    Tools tools;
    ScriptedTextInput text;
    SaveDialog saveDialog;
    // fs must be declared before saving, and saving before lifeCycle and services. Members are
    // built in declaration order, and each of these binds a reference to the ones above it.
    std::unique_ptr<IFileSystem> fs = MakeSystemFileSystem();
    SaveEnvironment saving{*fs, prompt, saveDialog};
    LifeCycleServices lifeCycle{forest, prompt, tree, window, tools,
                                [this](Node& n) { return SaveCatalogTelling(&n, false, saving); }};
    std::vector<CatalogOpenQueue::Files> openRequests;
    CatalogOpenQueue queue{[this](CatalogOpenQueue::Files files) { openRequests.push_back(files); }};
    // Read through services.searchRunning. The constructor hands the same function to saving, so
    // the command checks and the save path see one search state.
    bool searching = false;
    std::vector<int> updates;
    CatalogCommandServices services{lifeCycle, saving, text, queue};

    Fixture() {
        services.searchRunning = [this] { return searching; };
        saving.searchRunning = services.searchRunning;
        services.updateCommands = [this](std::uint8_t g) { updates.push_back(g); };
    }

    // Makes a root with a catalog record and disk children named disk1 to diskN, each with a disk
    // record. For example, disks = 3 gives disk1, disk2 and disk3, so child(1) is the "disk2"
    // named in the delete prompt.
    Node& catalog(const std::string& name, int disks = 1) {
        Node& n = forest.addRoot(name);
        (void)n.setRecord(std::make_unique<TCatalogRec>());
        for (int i = 1; i <= disks; ++i) {
            Node& d = forest.addChild(n, "disk" + std::to_string(i));
            (void)d.setRecord(std::make_unique<TDiskRec>());
        }
        return n;
    }
    // Only for nodes built by catalog(), whose record is a TCatalogRec.
    TCatalogRec& rec(Node& n) { return *RecordAs<TCatalogRec>(n.record()); }
};

// The default is "Catalog" plus the lowest free number. Names match exactly and by case, so a gap
// is filled first and "catalog1" or "Catalog 1" do not take 1.
TEST(CatalogCommands, DefaultNamesAreExactAndCaseSensitive) {
    struct Case {
        std::vector<std::string> open;
        const char* expected;
    };
    // For example, {"Catalog2"} gives Catalog1, and {"Catalog1", "Catalog2"} gives Catalog3.
    for (const Case& c : std::vector<Case>{{{}, "Catalog1"},
                                           {{"Catalog1", "Catalog2"}, "Catalog3"},
                                           {{"Catalog2"}, "Catalog1"},
                                           {{"catalog1", "Catalog 1"}, "Catalog1"}}) {
        Forest forest;
        for (const std::string& name : c.open) forest.addRoot(name);
        EXPECT_EQ(NextDefaultCatalogName(forest), c.expected);
    }
}

TEST(CatalogCommands, NewCatalogTakesTheEnteredNameAndCancelOrBlankMakeNothing) {
    Fixture f;
    f.catalog("Catalog1");
    // The answers are a cancel, a name of only spaces, then "CDs". The first two make no catalog
    // and send no command update.
    f.text.answers = {std::nullopt, std::string("  "), std::string("CDs")};
    EXPECT_EQ(NewCatalog(f.services), nullptr);
    EXPECT_EQ(NewCatalog(f.services), nullptr);
    EXPECT_EQ(f.forest.roots().size(), 1u);
    EXPECT_TRUE(f.updates.empty());

    Node* made = NewCatalog(f.services);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(f.text.asked.back().caption, "New Catalog");
    EXPECT_EQ(f.text.asked.back().label, "Enter a name for the new catalog:");
    // The proposed name is Catalog2 because Catalog1 is already open.
    EXPECT_EQ(f.text.asked.back().text, "Catalog2");
    EXPECT_EQ(made->text(), "CDs");
    EXPECT_TRUE(made->bold());
    ASSERT_NE(RecordAs<TCatalogRec>(made->record()), nullptr);
    // A fresh catalog starts unmodified and is selected. All command groups are told once.
    EXPECT_FALSE(f.rec(*made).modified);
    EXPECT_EQ(f.tree.selection, made);
    EXPECT_EQ(f.updates, std::vector<int>{CommandGroup::All});
}

// Each command runs on its own fixture with a modified catalog and a selected disk. While the
// search runs, each must ask exactly one information prompt and leave files, dialogs, catalogs,
// disks and the modified flag untouched.
TEST(CatalogCommands, EveryDataCommandIsRefusedWhileASearchWorkerRuns) {
    struct Case {
        const char* command;
        std::function<void(Fixture&)> run;
        const char* caption;
    };
    std::vector<Case> cases = {
        {"open", [](Fixture& f) { OpenCatalogs(f.services); }, "Can't Open Catalog"},
        {"recent", [](Fixture& f) { OpenRecentCatalog(f.services, "C:\\a.ctf"); }, "Can't Open Catalog"},
        {"save", [](Fixture& f) { SaveSelectedCatalog(f.services, false); }, "Can't Save Catalog"},
        {"save as", [](Fixture& f) { SaveSelectedCatalog(f.services, true); }, "Can't Save Catalog"},
        {"close", [](Fixture& f) { CloseSelectedCatalog(f.services, CommandSource::MainMenu); }, "Can't close catalog"},
        {"close all", [](Fixture& f) { CloseEveryCatalog(f.services); }, "Can't close catalog"},
        {"tree delete", [](Fixture& f) { DeleteSelectedDisk(f.services); }, "Can't remove disk"},
        {"list delete",
         [](Fixture& f) {
             f.tree.selection = f.forest.roots()[0].get();
             DeleteListedDisk(f.services, f.tree.selection->child(0)->record());
         },
         "Can't remove disk"},
    };
    for (const Case& c : cases) {
        Fixture f;
        Node& cat = f.catalog("Cat");
        f.rec(cat).modified = true;
        f.tree.selection = cat.child(0);
        // A real worker stands for the search: the refusal asks the running state.
        WorkerThread search;
        std::atomic<bool> release{false};
        // The worker spins until released, so running() stays true for the whole command.
        search.start([&](WorkerThread&) {
            while (!release) std::this_thread::yield();
        });
        f.services.searchRunning = [&] { return search.running(); };
        f.saving.searchRunning = f.services.searchRunning;
        c.run(f);
        // Release must come before join, or join would wait on a worker that never ends.
        release = true;
        search.join();

        ASSERT_EQ(f.prompt.asked.size(), 1u) << c.command;
        EXPECT_EQ(f.prompt.asked[0].caption, c.caption) << c.command;
        EXPECT_EQ(f.prompt.asked[0].icon, ui::PromptIcon::Information) << c.command;
        EXPECT_TRUE(f.prompt.asked[0].text.ends_with("Please cancel the search or wait for search to finish."))
            << c.command;
        EXPECT_TRUE(f.openRequests.empty()) << c.command;
        EXPECT_TRUE(f.saveDialog.asked.empty()) << c.command;
        EXPECT_EQ(f.forest.roots().size(), 1u) << c.command;
        EXPECT_EQ(cat.children().size(), 1u) << c.command;
        EXPECT_TRUE(f.rec(cat).modified) << c.command;
    }
}

// Export, compare and file check read file lists a running search may be walking.
TEST(CatalogCommands, CommandsThatLoadFileListsAreRefusedDuringASearch) {
    // These commands carry the same UpdateData refusal as data updates.
    for (CommandId c : {CommandId::ExportDesc, CommandId::Compare, CommandId::CheckCat})
        EXPECT_EQ(CommandInfoOf(c).refusal, Refusal::UpdateData) << static_cast<int>(c);
}

TEST(CatalogCommands, TheRefusalTableCoversTheDataCommands) {
    for (Refusal r : {Refusal::UpdateData, Refusal::OpenCatalog, Refusal::SaveCatalog, Refusal::CloseCatalog,
                      Refusal::RemoveDisk}) {
        RefusalText t = RefusalMessage(r);
        // Each message puts a carriage return before the shared closing sentence.
        EXPECT_TRUE(std::string(t.text).ends_with(".\rPlease cancel the search or wait for search to finish."));
    }
    ui::ScriptedPrompt prompt;
    // No search running, or a command with no refusal, means nothing is refused and no prompt
    // appears.
    EXPECT_FALSE(RefusedDuringSearch(Refusal::UpdateData, false, prompt));
    EXPECT_FALSE(RefusedDuringSearch(Refusal::None, true, prompt));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(CatalogCommands, SaveTellsWhyItWasRefusedAndSaveAsAlwaysAsks) {
    Fixture f;
    Node& cat = f.catalog("Cat");
    f.tree.selection = cat.child(0);
    // An unmodified catalog counts as saved without asking for a name.
    EXPECT_EQ(SaveSelectedCatalog(f.services, false), SaveResult::Saved);  // unmodified: nothing to do
    EXPECT_TRUE(f.saveDialog.asked.empty());

    f.rec(cat).fileName = "C:\\Cat.ctf";
    // Save-as asks for a name even when the catalog already has a file name. The dialog's cancel
    // comes back as Cancelled.
    EXPECT_EQ(SaveSelectedCatalog(f.services, true), SaveResult::Cancelled);
    EXPECT_EQ(f.saveDialog.asked.size(), 1u);

    // While another save runs, a modified catalog is refused with its own message, not the search
    // one.
    f.saving.saving = true;  // another save is running
    f.rec(cat).modified = true;
    EXPECT_EQ(SaveSelectedCatalog(f.services, false), SaveResult::Refused);
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0].caption, "Can't Save Catalog");
    EXPECT_NE(f.prompt.asked[0].text.find("another catalog is being saved"), std::string::npos);

    f.tree.selection = nullptr;
    // With no selection, the result is Cancelled and no prompt is added.
    EXPECT_EQ(SaveSelectedCatalog(f.services, false), SaveResult::Cancelled);
    EXPECT_EQ(f.prompt.asked.size(), 1u);
}

TEST(CatalogCommands, CloseAndCloseAll) {
    Fixture f;
    Node& one = f.catalog("One");
    f.catalog("Two");
    // Close-all asks with OK/Cancel first; Cancel keeps both catalogs.
    f.prompt.answers = {PromptAnswer::Cancel};
    CloseEveryCatalog(f.services);
    EXPECT_EQ(f.prompt.asked.back().caption, "Confirm closing");
    EXPECT_EQ(f.prompt.asked.back().buttons, ui::PromptButtons::OkCancel);
    EXPECT_EQ(f.forest.roots().size(), 2u);

    // The tree popup closes the selected catalog; without a selection nothing closes.
    CloseSelectedCatalog(f.services, CommandSource::MainMenu);
    EXPECT_EQ(f.forest.roots().size(), 2u);
    f.tree.selection = one.child(0);
    CloseSelectedCatalog(f.services, CommandSource::TreePopup);  // a disk is no catalog
    EXPECT_EQ(f.forest.roots().size(), 2u);
    CloseSelectedCatalog(f.services, CommandSource::MainMenu);
    ASSERT_EQ(f.forest.roots().size(), 1u);
    EXPECT_EQ(f.forest.roots()[0]->text(), "Two");

    // Del on a catalog node asks first; Cancel keeps it.
    Node& two = *f.forest.roots()[0];
    f.tree.selection = &two;
    f.prompt.answers = {PromptAnswer::Cancel};
    // Del asks before closing, and Cancel keeps the catalog.
    AskCloseSelectedCatalog(f.services);
    EXPECT_EQ(f.prompt.asked.back().text, "Would you really like to close selected catalog?");
    EXPECT_EQ(f.forest.roots().size(), 1u);

    f.catalog("Three");
    // OK on close-all closes every catalog, including the one just added.
    f.prompt.answers = {PromptAnswer::Ok};
    CloseEveryCatalog(f.services);
    EXPECT_TRUE(f.forest.roots().empty());
}

TEST(CatalogCommands, DeletingDisksAsksMarksTheCatalogAndRebuildsTheSearchScope) {
    Fixture f;
    Node& cat = f.catalog("Cat", 3);
    f.tree.selection = &cat;
    const ItemHead* row = cat.child(1)->record();

    // Cancel leaves all three disks and the catalog unmodified.
    f.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(DeleteListedDisk(f.services, row));
    EXPECT_EQ(f.prompt.asked.back().caption, "Delete disk");
    EXPECT_EQ(f.prompt.asked.back().text, "Please confirm removing all data for disk \"disk2\" from the catalog.");
    EXPECT_EQ(cat.children().size(), 3u);
    EXPECT_FALSE(f.rec(cat).modified);

    f.prompt.answers = {PromptAnswer::Ok};
    // On OK the disk goes, the catalog is marked modified, and the search scope is rebuilt once.
    EXPECT_TRUE(DeleteListedDisk(f.services, row));
    EXPECT_EQ(cat.children().size(), 2u);
    EXPECT_TRUE(f.rec(cat).modified);
    EXPECT_EQ(f.tools.rebuilt, 1);
    EXPECT_FALSE(DeleteListedDisk(f.services, nullptr));

    int treeChanges = 0;
    // Removing the selected disk from the tree also reports a tree selection change, exactly once.
    f.services.treeSelectionChanged = [&] { ++treeChanges; };
    f.tree.selection = cat.child(0);
    f.prompt.answers = {PromptAnswer::Ok};
    EXPECT_TRUE(DeleteSelectedDisk(f.services));
    EXPECT_EQ(cat.children().size(), 1u);
    EXPECT_EQ(f.tools.rebuilt, 2);
    EXPECT_EQ(treeChanges, 1);
    f.tree.selection = &cat;
    EXPECT_FALSE(DeleteSelectedDisk(f.services));  // a catalog is no disk
}

TEST(CatalogCommands, OpeningAsksTheQueueAndRecentNamesGoWithoutTheDialog) {
    Fixture f;
    int resorted = 0;
    f.services.resortList = [&] { ++resorted; };
    // The plain open sends no file list and the recent open sends its single path. Each one asks
    // for one resort of the list.
    OpenCatalogs(f.services);
    OpenRecentCatalog(f.services, "C:\\a.ctf");
    ASSERT_EQ(f.openRequests.size(), 2u);
    EXPECT_EQ(f.openRequests[0], std::nullopt);
    EXPECT_EQ(f.openRequests[1], (std::vector<std::string>{"C:\\a.ctf"}));
    EXPECT_EQ(resorted, 2);
}

}  // namespace
}  // namespace kv

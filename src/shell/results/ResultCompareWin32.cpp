// Compare to Media from the main window: asks, finds the medium, compares
// with the wait box's live counters and shows the compare window.
#include "shell/results/ResultWindowsWin32.h"

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "controls/IconList.h"
#include "search/compare/CompareEngine.h"
#include "search/compare/CompareFormWin32.h"
#include "search/reports/ReportSources.h"
#include "shell/browse/BrowseViewsWin32.h"
#include "shell/browse/CatalogBrowser.h"
#include "shell/browse/ItemCells.h"
#include "shell/browse/ItemColumns.h"
#include "shell/browse/ItemListSources.h"
#include "shell/browse/ItemListWin32.h"
#include "shell/browse/ItemRows.h"
#include "shell/browse/ListLayoutWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/commands/CommandRules.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/CompareTexts.h"
#include "shell/commands/ScanDefaults.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/commands/StatusTexts.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/settings/SettingsStore.h"
#include "ui/Canvas.h"
#include "ui/SharedImages.h"
#include "ui/WaitForm.h"
#include "ui/WindowDisabler.h"

namespace kv {

namespace {

// After a run that could not list some subfolders: how many, and the first.
bool WarnUnreadable(ui::UserPrompt& prompt, const CompareResults& results) {
    // Returns true only when a warning was shown. Callers then skip their "nothing found" message,
    // because a run that missed folders cannot show that nothing changed.
    if (results.UnreadableCount == 0)
        return false;
    prompt.ask({CompareIncompleteText(results.UnreadableCount, results.UnreadableFolders), kCompareIncompleteCaption,
                ui::PromptButtons::Ok, ui::PromptIcon::Warning});
    return true;
}

// The compare window's top icon: a picture of the shared list, or the left
// image of a glyph strip, on the window's colour.
ui::GdiObject<HBITMAP> TopIconPicture(HIMAGELIST images, int index, HBITMAP glyph) {
    // The 32 by 32 picture is filled with the button-face colour first, so the transparent parts
    // of an icon or glyph take the window's colour.
    constexpr int kSize = 32;
    ui::BitmapCanvas picture(kSize, kSize);
    picture.canvas().setBrushColor(GetSysColor(COLOR_BTNFACE));
    picture.canvas().fillRect({0, 0, kSize, kSize});
    // A shared-list picture wins when there is a list and a valid index. Otherwise the glyph's
    // left square is centred: side is the smaller of the glyph's height and 32, so a 16-high strip
    // gives a 16 by 16 square drawn at (8, 8).
    if (images && index >= 0) {
        ImageList_Draw(images, index, picture.dc(), 0, 0, ILD_TRANSPARENT);
    } else if (glyph) {
        const SIZE size = ui::bitmapSize(glyph);
        const int side = std::min<int>(size.cy, kSize);
        picture.canvas().draw((kSize - side) / 2, (kSize - side) / 2, glyph, RECT{0, 0, side, side}, true);
    }
    // The result is a copy made with CopyImage at the original size. It is held by the returned
    // GdiObject and does not depend on the BitmapCanvas, which is local to this function.
    return ui::GdiObject<HBITMAP>(static_cast<HBITMAP>(CopyImage(picture.bitmap(), IMAGE_BITMAP, 0, 0, 0)));
}

}  // namespace

CompareFormServices ResultWindows::compareFormServices() {
    CompareFormServices s;
    fillToolWindowServices(s);
    // Records can be changed from the compare window. The user list and the search window are then
    // told to refresh, each only if it is open.
    s.listChanged = [this] {
        if (userListForm_)
            userListForm_->SetRefresh(1);
        if (searchForm_)
            searchForm_->SetPendingRefresh(2);
    };
    s.columnsSetup = [this] { window_.columnsSetup(ColumnsList::CompareResults); };
    s.reportOfList = [this] { OpenReportGenerator(ReportOrigin::CompareWindow); };
    s.userListDropTarget = [this](HWND target) { return userListForm_ && userListForm_->IsDropTarget(target); };
    // Files found on disk show their size, date and icon as the records beside them do.
    s.mediaCells = mediaCellFormats();
    // With no icon cache, fileIcon stays empty and files found on disk get no looked-up icon.
    if (window_.iconList())
        s.fileIcon = [this](const std::string& name) { return window_.iconList()->AddIcon(name); };
    return s;
}

MediaCellFormats ResultWindows::mediaCellFormats() {
    MediaCellFormats f;
    f.size = [this](std::uint64_t bytes) { return SizeCellText(bytes, window_.browser().cellContext()); };
    f.dateTime = [this](std::uint32_t dosTime) { return DateTimeCellText(dosTime, window_.browser().cellContext()); };
    return f;
}

// Made on first use and kept, so every later compare window reuses the same cell provider.
const FoundCellProvider& ResultWindows::compareCells() {
    if (!compareCells_)
        compareCells_ = makeListCells(ItemListKind::CompareResults);
    return *compareCells_;
}

// The form lives on this stack frame. Everything that points at it (compareForm_, the item-list
// registration) is undone before the function returns.
void ResultWindows::showCompareResults(CompareResults results, const std::string& description, const Node* compared) {
    TCompareForm form(compareFormServices());
    form.SetCellProvider(&compareCells(), window_.iconList() ? SmallImages().handle() : nullptr);
    if (window_.listFont())
        form.CompareListView.setFont(window_.listFont());
    const HIMAGELIST largeImages = window_.iconList() ? LargeImages().handle() : nullptr;
    // A compare of a catalog node shows that node's large picture. The node-less Check Files run
    // shows a button glyph instead.
    form.SetIcon(compared ? TopIconPicture(largeImages, compared->image(), nullptr)
                          : TopIconPicture(nullptr, -1, window_.buttonGlyph("R6")));
    // Descriptions show as tips over the rows of records.
    form.CompareListView.showHint = true;
    // Registers the view so row numbers map to records through RecordAt. The Unregister guard
    // below removes it again on every exit, including when showModal throws.
    window_.itemLists().add(&form.CompareListView, ItemListKind::CompareResults,
                   [&form](std::ptrdiff_t row) { return form.RecordAt(row); });
    struct Unregister {
        ResultWindowsHost& main;
        TCompareForm& form;
        ~Unregister() { main.UnregisterItemList(form.CompareListView); }
    } unregister{window_, form};
    // The saved column layout is applied before the results arrive, so the rows are laid out in
    // the user's column order and widths.
    ApplyListLayout(form.CompareListView, ColumnsList::CompareResults,
                    ReadColumnsRecord(services_.programStore, ColumnsList::CompareResults));
    form.SetResults(std::move(results), description);
    // The report facts, toolWindowLists and dragging read compareForm_ only while the window is
    // up. It is cleared right after, so nothing reaches the destroyed form.
    compareForm_ = &form;
    // When the compareShown hook is set, it takes the place of the modal run.
    if (compareShown)
        compareShown(form);
    else
        form.showModal();
    compareForm_ = nullptr;
    // Column order and widths are saved after the window closes, so changes made during the
    // session persist.
    window_.saveColumnsSettings(ColumnsList::CompareResults, form.CompareListView);
}

// The flow is: refusal during a search, target resolution, confirmation, medium lookup, then the
// compare under a wait box, and finally the results window or a message.
void ResultWindows::CompareClick(CommandSource source) {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::Compare).refusal, searchRunning(), window_.prompt()))
        return;
    const std::optional<CommandTarget> target = window_.commandTarget(source);
    // CompareTargetNode resolves the target. Only disks and folders can be compared; anything else
    // ends the command silently.
    Node* node = target && target->node ? CompareTargetNode(target->node->record(), false, target->node) : nullptr;
    ItemHead* rec = node ? node->record() : nullptr;
    if (!rec || (rec->kind() != ItemFlags::Disk && rec->kind() != ItemFlags::Folder))
        return;
    const std::string kind = CompareKindName(*node);
    if (window_.prompt().ask({CompareQuestion(*node), "Compare to media", ui::PromptButtons::OkCancel,
                      ui::PromptIcon::Warning}) != ui::PromptAnswer::Ok)
        return;
    // No manual choice of drive: nothing here would take it.
    const std::optional<std::string> root = window_.mediumRootOf(rec, false);
    if (!root)
        return;
    // The letter is used only in the description text. For a root like "E:\" it is 'E'; a root
    // without "X:" gives '?'.
    const char letter = root->size() >= 2 && (*root)[1] == ':' ? (*root)[0] : '?';
    // The start folder is the medium root plus the item's path inside it, always ending in a
    // backslash for the engine.
    std::string start = *root + GetItemPath(rec, true, true);
    if (start.back() != '\\')
        start += '\\';

    CompareResults results;
    window_.ShowStatus("Comparing data in catalog to media, please wait", true);
    try {
        TWaitCompareForm wait;
        wait.ShowWaitCompare("Loading catalog data, please wait...");
        // The program's other windows wait with the box (RAII: also when the walk fails).
        const ui::WindowDisabler others(wait.hwnd());
        // processMessages reaches the engine through this pointer. The pointer is assigned on the
        // next line but one, before CompareToMedia starts the walk.
        std::unique_ptr<CompareEngine> engine;
        DWORD shown = GetTickCount();
        CompareHooks hooks;
        hooks.prompt = &window_.prompt();
        hooks.skips = ScanDefaults(services_.settings.Get()).SkipRules();
        hooks.status = [&wait](const std::string& text) { wait.ShowWaitCompare(text); };
        hooks.processMessages = [&] {
            // The counters are redrawn at most once per 100 ms, but messages are pumped on every
            // call. The unsigned DWORD subtraction stays correct when GetTickCount wraps.
            if (GetTickCount() - shown >= 100) {
                shown = GetTickCount();
                wait.ShowCounts(engine->Partial(), engine->State() == CompareState::Deleted);
            }
            ui::Application::instance().processMessages();
        };
        engine = std::make_unique<CompareEngine>(services_.files, hooks);
        results = engine->CompareToMedia(*node, start);
    } catch (const EAbort&) {
        window_.ShowStatus("", false);
        return;
    } catch (const std::exception& e) {
        window_.ShowStatus("", false);
        window_.prompt().showError(e.what());
        return;
    }
    window_.ShowStatus("", false);
    const bool incomplete = WarnUnreadable(window_.prompt(), results);
    // When new, changed and deleted are all zero, there is no window to open. The "no changes"
    // note appears only if the unreadable-folder warning did not.
    if (results.Count(kCategoryNew) + results.Count(kCategoryChanged) + results.Count(kCategoryDeleted) == 0) {
        // Folders out of reach were not compared: nothing says the catalog is up to date.
        if (!incomplete)
            window_.prompt().showInformation(NoChangesText(*node), "No changes detected");
        return;
    }
    // A folder is described as compared with the same folder on the drive. A disk-kind node is
    // described with its kind name against the whole drive.
    const std::string description =
        rec->kind() == ItemFlags::Folder
            ? "Comparing folder \"" + node->text() + "\" in catalog with the same folder on drive " + letter + ":"
            : "Comparing " + kind + " \"" + node->text() + "\" in catalog with contents of drive " + letter + ":";
    showCompareResults(std::move(results), description, node);
}

}  // namespace kv

namespace kv {

namespace {

// Totals the file count plus archive member count of every disk in scope, as the progress total. A
// disk node adds itself; any other node adds each of its direct child disks.
double CheckTotal(const std::vector<Node*>& scope) {
    double total = 0;
    auto addDisk = [&](const Node& disk) {
        if (const auto* rec = RecordAs<TDiskRec>(disk.record()))
            total += rec->volume.fileCount + rec->volume.archiveMemberCount;
    };
    for (const Node* node : scope) {
        if (RecordAs<TDiskRec>(node->record()))
            addDisk(*node);
        else
            for (const auto& child : node->children())
                addDisk(*child);
    }
    return total;
}

}  // namespace

// The flow is: refusal during a search, the Check Files dialog, the engine walk under a progress
// box, then the results window or a message.
void ResultWindows::CheckFilesClick() {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::CheckCat).refusal, searchRunning(), window_.prompt()))
        return;
    CheckFilesServices s;
    s.prompt = &window_.prompt();
    s.browseFolder = [this](const std::string& start) -> std::optional<std::string> {
        FolderBrowseRequest request;
        request.caption = "Select location of files to check:";
        request.startFolder = start;
        const std::optional<FolderBrowseResult> chosen = window_.folderPicker().BrowseForFolder(request);
        return chosen ? std::optional<std::string>(chosen->folder) : std::nullopt;
    };
    s.folderExists = [](const std::string& folder) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    s.mainFolder = lastCheckFolder_;
    TCheckFilesForm form(std::move(s));
    Node* top = window_.selected();
    // Walks up to the root of the current selection, so the dialog opens with that top node.
    while (top && top->parent())
        top = top->parent();
    form.FormShow(window_.forest(), top);
    // A set checkFilesShown hook replaces the modal run; a false result from it, like any answer
    // other than OK, ends the command.
    if (checkFilesShown ? !checkFilesShown(form) : form.showModal() != ui::mrOk)
        return;
    const std::string folder = form.Folder();
    // The chosen folder is remembered and offered as the start folder the next Check Files.
    lastCheckFolder_ = folder;
    const std::vector<Node*> scope = form.Scope();

    ui::WaitFormProgress wait;
    CompareResults results;
    window_.ShowStatus("Checking if files exist in the catalog, please wait", true);
    try {
        wait.showWaitWindow("Loading catalog data, please wait...", true, true);
        // Computed before the walk, since the progress bar needs its total up front.
        const double total = CheckTotal(scope);
        wait.setWaitTotal(total);
        CompareHooks hooks;
        hooks.processMessages = [] { ui::Application::instance().processMessages(); };
        hooks.prompt = &window_.prompt();
        hooks.cancelled = [&wait] { return wait.cancelPressed(); };
        hooks.step = [&wait](std::int64_t n) { wait.stepWaitProgress(static_cast<double>(n)); };
        // The engine's status text selects the wait box mode. "Loading disk" only changes the
        // text. "Sorting files" reopens the box with both flags on and restores the same total.
        // Any other text reopens it with both flags off.
        hooks.status = [&wait, total](const std::string& text) {
            if (text.starts_with("Loading disk")) {
                wait.setWaitText(text);
            } else if (text.starts_with("Sorting files")) {
                wait.showWaitWindow(text, true, true);
                wait.setWaitTotal(total);
            } else {
                wait.showWaitWindow(text, false, false);
            }
        };
        CompareEngine engine(services_.files, hooks);
        results = engine.CheckFilesAgainstCatalog(scope, folder, form.IncludeSubfolders(), form.Keys());
    } catch (const EAbort&) {
        // The wait box is closed on each exit path, cancel and error included, before the status
        // is cleared.
        wait.closeWaitWindow();
        window_.ShowStatus("", false);
        return;
    } catch (const std::exception& e) {
        wait.closeWaitWindow();
        window_.ShowStatus("", false);
        window_.prompt().showError(e.what());
        return;
    }
    wait.closeWaitWindow();
    window_.ShowStatus("", false);
    const bool incomplete = WarnUnreadable(window_.prompt(), results);
    // When the three result lists are all empty, the results window is skipped. The message
    // appears only if no unreadable-folder warning was shown.
    if (results.Count(0) + results.Count(1) + results.Count(2) == 0) {
        if (!incomplete)
            window_.prompt().showInformation("No files were found at specified location (\"" + folder + "\").",
                                     "No files found");
        return;
    }
    showCompareResults(std::move(results),
                       "Checking if files at \"" + folder + "\" are present in selected catalogs or disks:", nullptr);
}

}  // namespace kv

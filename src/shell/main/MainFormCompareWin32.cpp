// Compare to Media from the main window: asks, finds the medium, compares
// with the wait box's live counters and shows the compare window.
#include "shell/main/MainFormWin32.h"

#include "base/text/AnsiCase.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "search/compare/CompareEngine.h"
#include "search/compare/CompareFormWin32.h"
#include "search/reports/ReportSources.h"
#include "shell/browse/ItemCells.h"
#include "shell/browse/ItemRows.h"
#include "shell/browse/ListLayoutWin32.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/commands/StatusTexts.h"
#include "system/drives/MediaTypes.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "ui/SharedImages.h"
#include "ui/WaitForm.h"
#include "ui/WindowDisabler.h"

namespace kv {

namespace {

// A disk by its media type name in lower case (two names keep their capitals), else "folder".
std::string CompareKindText(const ItemHead& rec) {
    // Only a disk record yields a media type name; any other record, a folder included, gets the
    // text "folder".
    const auto* disk = RecordAs<TDiskRec>(&rec);
    if (!disk)
        return "folder";
    const std::uint8_t code = disk->volume.mediaType;
    const std::string name = MediaTypeName(code, disk->flags);
    // Media type codes 10 and 12 keep the name exactly as MediaTypeName gives it; every other code
    // is lowered through the cp1252 case map.
    return code == 10 || code == 12 ? name : lowerCase(name, cp1252CaseMap());
}

}  // namespace

// Builds the callbacks the compare window works through. listChanged asks the user list for
// refresh 1 and the search window for pending refresh 2, each only while that window exists.
// fileIcon is left unset when there is no icon list.
CompareFormServices MainForm::compareFormServices() {
    CompareFormServices s;
    fillToolWindowServices(s);
    s.listChanged = [this] {
        if (userListForm_)
            userListForm_->SetRefresh(1);
        if (searchForm_)
            searchForm_->SetPendingRefresh(2);
    };
    s.columnsSetup = [this] { ColumnsSetupClick(ColumnsList::CompareResults); };
    s.reportOfList = [this] { OpenReportGenerator(ReportOrigin::CompareWindow); };
    s.userListDropTarget = [this](HWND target) { return userListForm_ && userListForm_->IsDropTarget(target); };
    // Files found on disk show their size, date and icon as the records beside them do.
    s.mediaCells.size = [this](std::uint64_t bytes) { return SizeCellText(bytes, browse_->browser().cellContext()); };
    s.mediaCells.dateTime = [this](std::uint32_t dosTime) {
        return DateTimeCellText(dosTime, browse_->browser().cellContext());
    };
    if (iconList_)
        s.fileIcon = [this](const std::string& name) { return iconList_->AddIcon(name); };
    return s;
}

// The cell provider is made on the first call and kept in compareCells_, so every later compare
// window reuses the same object through the returned reference.
const FoundCellProvider& MainForm::compareCells() {
    if (!compareCells_)
        compareCells_ = makeListCells(ItemListKind::CompareResults);
    return *compareCells_;
}

// The form is a local object. compareForm_ points at it only while it is shown and is cleared
// before the function returns. The compareShown hook, when set, takes the place of showModal.
void MainForm::showCompareResults(CompareResults results, const std::string& description) {
    TCompareForm form(compareFormServices());
    form.SetCellProvider(&compareCells(), iconList_ ? SmallImages().handle() : nullptr);
    ApplyListLayout(form.CompareListView, ColumnsList::CompareResults,
                    ReadColumnsRecord(services_.programStore, ColumnsList::CompareResults));
    form.SetResults(std::move(results), description);
    compareForm_ = &form;
    if (compareShown)
        compareShown(form);
    else
        form.showModal();
    compareForm_ = nullptr;
    // The stored record is read again and written back only when ReadListLayout returns true, so
    // an unchanged layout is never rewritten.
    ColumnsRecord record = ReadColumnsRecord(services_.programStore, ColumnsList::CompareResults);
    if (ReadListLayout(form.CompareListView, record))
        WriteColumnsRecord(services_.programStore, ColumnsList::CompareResults, record);
}

// Flow: refuse during a search, resolve the target, confirm, find the medium's root, walk it with
// the wait box, then either report "no changes" or open the compare window.
void MainForm::CompareClick(CommandSource source) {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::Compare).refusal, searchRunning(), *prompt_))
        return;
    const std::optional<CommandTarget> target = GetCommandTarget(source, CommandFocus());
    Node* node = target ? target->node : nullptr;
    ItemHead* rec = node ? node->record() : nullptr;
    // An archive node is compared through its parent, so the walk covers the folder or disk that
    // holds the archive.
    if (rec && HasFlag(rec->flags, ItemFlags::Archive) && node->parent()) {
        node = node->parent();
        rec = node->record();
    }
    // With no target, or a target that is neither a disk nor a folder, the command ends silently.
    if (!rec || (rec->kind() != ItemFlags::Disk && rec->kind() != ItemFlags::Folder))
        return;
    const std::string kind = CompareKindText(*rec);
    if (prompt_->ask({"About to compare " + kind + " \"" + node->text() +
                          "\" in catalog to original media, please confirm.",
                      "Compare to media", ui::PromptButtons::OkCancel, ui::PromptIcon::Warning}) != ui::PromptAnswer::Ok)
        return;
    // No manual choice of drive: nothing here would take it.
    const std::optional<std::string> root = mediumRootOf(rec, false);
    // Without a medium root the command stops here and shows nothing itself.
    if (!root)
        return;
    // The drive letter is used only in the description. For example, a root of "E:\" gives 'E'; a
    // root that does not start with a letter and a colon gives '?'.
    const char letter = root->size() >= 2 && (*root)[1] == ':' ? (*root)[0] : '?';
    // The start folder is the root joined with the item's catalog path. A trailing backslash is
    // added when it is missing.
    std::string start = *root + GetItemPath(rec, true, true);
    if (start.back() != '\\')
        start += '\\';

    CompareResults results;
    ShowStatus("Comparing data in catalog to media, please wait", true);
    try {
        TWaitCompareForm wait;
        wait.ShowWaitCompare("Comparing to media, please wait...");
        // The program's other windows wait with the box (RAII: also when the walk fails).
        const ui::WindowDisabler others(wait.hwnd());
        // engine is declared before the hooks so the lambda can capture it by reference. The
        // pointer is set only once make_unique returns, so processMessages must not run before the
        // engine's constructor finishes.
        std::unique_ptr<CompareEngine> engine;
        DWORD shown = GetTickCount();
        CompareHooks hooks;
        hooks.processMessages = [&] {
            // The counters are redrawn at most once every 100 ms, while messages are pumped on
            // every call. The unsigned DWORD subtraction stays correct when GetTickCount wraps.
            if (GetTickCount() - shown >= 100) {
                shown = GetTickCount();
                wait.ShowCounts(engine->Partial(), engine->State() == CompareState::Deleted);
            }
            ui::Application::instance().processMessages();
        };
        engine = std::make_unique<CompareEngine>(services_.files, hooks);
        results = engine->CompareToMedia(*node, start);
    } catch (const EAbort&) {
        ShowStatus("", false);
        return;
    } catch (const std::exception& e) {
        ShowStatus("", false);
        prompt_->showError(e.what());
        return;
    }
    ShowStatus("", false);
    // Only the new, changed and deleted counts decide the outcome. When all three are zero, an
    // information box replaces the compare window.
    if (results.Count(kCategoryNew) + results.Count(kCategoryChanged) + results.Count(kCategoryDeleted) == 0) {
        prompt_->showInformation("No changes have been detected on the media. Catalog data for " + kind + " \"" +
                                     node->text() + "\" is up to date.",
                                 "No changes detected");
        return;
    }
    // A folder is described as the same folder on the drive; a disk is described as the whole
    // contents of the drive.
    const std::string description =
        rec->kind() == ItemFlags::Folder
            ? "Comparing folder \"" + node->text() + "\" in catalog with the same folder on drive " + letter + ":"
            : "Comparing " + kind + " \"" + node->text() + "\" in catalog with contents of drive " + letter + ":";
    showCompareResults(std::move(results), description);
}

}  // namespace kv

namespace kv {

namespace {

// The progress total is each scoped disk's file count plus its archive member count. A scope node
// that is not a disk adds only its direct children that are disks, so deeper nodes add nothing.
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

// Flow: refuse during a search, ask for the folder and scope in the form, remember the folder,
// then check the files with a cancellable progress box and show the results.
void MainForm::CheckFilesClick() {
    if (RefusedDuringSearch(CommandInfoOf(CommandId::CheckCat).refusal, searchRunning(), *prompt_))
        return;
    CheckFilesServices s;
    s.prompt = prompt_.get();
    s.browseFolder = [this](const std::string& start) -> std::optional<std::string> {
        FolderBrowseRequest request;
        request.caption = "Select location of files to check:";
        request.startFolder = start;
        const std::optional<FolderBrowseResult> chosen = folderPicker().BrowseForFolder(request);
        return chosen ? std::optional<std::string>(chosen->folder) : std::nullopt;
    };
    // Returns true only for an existing directory. A plain file or a failed lookup gives false.
    s.folderExists = [](const std::string& folder) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    s.mainFolder = lastCheckFolder_;
    TCheckFilesForm form(std::move(s));
    Node* top = selected();
    // Climbs to the root node of the selection. With nothing selected, top stays null.
    while (top && top->parent())
        top = top->parent();
    form.FormShow(forest_, top);
    // The checkFilesShown hook returns true to go on. Without the hook, the modal result must be
    // mrOk.
    if (checkFilesShown ? !checkFilesShown(form) : form.showModal() != ui::mrOk)
        return;
    const std::string folder = form.Folder();
    lastCheckFolder_ = folder;
    const std::vector<Node*> scope = form.Scope();

    ui::WaitFormProgress wait;
    CompareResults results;
    ShowStatus("Checking if files exist in the catalog, please wait", true);
    try {
        wait.showWaitWindow("Loading catalog data, please wait...", true, true);
        const double total = CheckTotal(scope);
        wait.setWaitTotal(total);
        CompareHooks hooks;
        hooks.processMessages = [] { ui::Application::instance().processMessages(); };
        hooks.cancelled = [&wait] { return wait.cancelPressed(); };
        hooks.step = [&wait](std::int64_t n) { wait.stepWaitProgress(static_cast<double>(n)); };
        // Status texts are routed by their start. "Loading disk" only changes the text. "Sorting
        // files" shows the window again with the first show's flags and sets the same total again.
        // Any other text shows the window with both flags false.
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
        wait.closeWaitWindow();
        ShowStatus("", false);
        return;
    } catch (const std::exception& e) {
        wait.closeWaitWindow();
        ShowStatus("", false);
        prompt_->showError(e.what());
        return;
    }
    wait.closeWaitWindow();
    ShowStatus("", false);
    // Categories 0, 1 and 2 together count every file found. A sum of zero means the folder gave
    // nothing to check.
    if (results.Count(0) + results.Count(1) + results.Count(2) == 0) {
        prompt_->showInformation("No files were found at specified location (\"" + folder + "\").", "No files found");
        return;
    }
    showCompareResults(std::move(results),
                       "Checking if files at \"" + folder + "\" are present in selected catalogs or disks:");
}

}  // namespace kv

// The commands that reach catalogued items on their real media (Copy To, View,
// Launch, Open in Explorer, Extract To) and the Help menu's windows, from the
// menus, the toolbar, the popups, keys and the search window's hits.
#include "shell/files/ShellFileCommandsWin32.h"

#include <shellapi.h>

#include <algorithm>
#include <map>

#include "archive/TempExtraction.h"
#include "base/DosDateTime.h"
#include "shell/browse/LocaleFormatsWin32.h"
#include "catalog/media/LocateItemMedia.h"
#include "catalog/media/RealPath.h"
#include "catalog/media/SystemDrives.h"
#include "catalog/model/ItemPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "scan/ArchiveTypes.h"
#include "shell/about/AboutFormsWin32.h"
#include "shell/copy/CopyToFormWin32.h"
#include "shell/copy/MediaFormWin32.h"
#include "shell/folderbrowse/BrowseFolderFormWin32.h"
#include "shell/settings/SettingsStore.h"
#include "shell/viewer/ExtractSelected.h"
#include "shell/viewer/ViewerFormWin32.h"
#include "shell/viewer/ViewerRules.h"
#include "system/files/FileQueries.h"
#include "system/files/FileSystem.h"
#include "system/files/QuietErrorsWin32.h"
#include "ui/Application.h"
#include "ui/WaitForm.h"

namespace kv {

namespace {

// Strips one trailing separator only when the path is longer than three characters, so "D:\Docs\"
// becomes "D:\Docs" while a root like "D:\" is kept whole. The result is true only for an existing
// directory; a file of that name gives false.
bool FolderExists(const std::string& path) {
    const QuietErrors quiet;
    std::string bare = path;
    if (bare.size() > 3 && (bare.back() == '\\' || bare.back() == '/'))
        bare.pop_back();
    const DWORD a = GetFileAttributesA(bare.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A DOS stamp in the user's short date and long time formats.
std::string LocalDateTimeText(std::uint32_t dosStamp) {
    const std::optional<DateTime> t = decodeDosDateTime(dosStamp);
    return t ? LocaleDateTimeFormatter()(*t) : std::string("unknown");
}

// File records use their stored name. Other items fall back to their tree node's text, and an item
// without a node gives an empty string.
std::string NameOf(const ItemHead* item) {
    if (const auto* file = RecordAs<TFileRec>(item))
        return std::string(file->name());
    return item && item->node ? item->node->text() : std::string();
}

}  // namespace

ShellFileCommands::ShellFileCommands(ShellFilesWindow& window, ShellFileServices services)
    : window_(window), services_(std::move(services)) {}

ShellFileCommands::~ShellFileCommands() = default;

// Created on first use and kept for the lifetime of the commands object; folderPicker below
// follows the same pattern.
MediaPrompts& ShellFileCommands::mediaPrompts() {
    if (!mediaPrompts_)
        mediaPrompts_ = std::make_unique<MediaFormPrompts>(window_.prompt());
    return *mediaPrompts_;
}

IFolderPicker& ShellFileCommands::folderPicker() {
    if (!browseFolder_)
        browseFolder_ = std::make_unique<TBrowseFolderForm>(services_.programStore, window_.prompt());
    return *browseFolder_;
}

// The hourglass covers the drive search. MediaFormPrompts switches to the plain pointer whenever
// the user is asked. On Found, letter holds the drive.
LocateResult ShellFileCommands::locateMedia(const ItemHead* item, char& letter, bool allowManual) {
    ui::ScopedHourglass wait;
    SystemDrives drives;
    return LocateMedia(item, letter, allowManual, drives, mediaPrompts());
}

// An injected locateMedium replaces the search entirely, and its empty result means give up.
// Otherwise LocateMedia must report Found. Without an injected mediumRoot, the root is the letter
// plus a colon: 'E' gives "E:".
std::optional<std::string> ShellFileCommands::mediumRootOf(const ItemHead* item, bool allowManual) {
    char letter = 0;
    if (services_.media.locateMedium) {
        const std::optional<char> found = services_.media.locateMedium(item);
        if (!found)
            return std::nullopt;
        letter = *found;
    } else if (locateMedia(item, letter, allowManual) != LocateResult::Found) {
        return std::nullopt;
    }
    return services_.media.mediumRoot ? services_.media.mediumRoot(letter) : std::string(1, letter) + ":";
}

// An empty extraction-folder setting means the temporary folder.
std::string ShellFileCommands::extractFolder() const {
    const std::string& chosen = services_.settings.Get().extractFolder;
    return chosen.empty() ? services_.files.TempFolder() : chosen;
}

// A plain item resolves to its path on the medium. An archive member is extracted from the archive
// found at its folder's real path, and only if the archive's type is known and extractable and an
// extraction service exists. A missing archive file is reported to the user.
std::optional<std::string> ShellFileCommands::realFileOf(const ItemHead* item, const std::string& root) {
    if (!IsArchiveMember(item))
        return RealPathOf(item, root);
    const std::string archive = RealFolderOf(item, root);
    const int type = GetArchiveType(archive);
    const ArchiveTypeRow* row = ArchiveTypeInfo(type);
    // Members of kinds that cannot be read back out are passed over.
    if (!row || !row->extractable || !services_.extraction)
        return std::nullopt;
    if (!services_.files.Exists(archive)) {
        window_.prompt().ask(FileNotFoundMessage());
        return std::nullopt;
    }
    // Into the program's own folder: a user's file of the member's name in the
    // extraction folder is neither replaced nor shown, and only the file this
    // extraction wrote is used.
    return services_.extraction->ExtractMember(type, archive, extractFolder(), NameOf(item), true);
}

// An injected shellOpen replaces ShellExecuteA. The returned handle is passed on as an integer,
// and callers treat values above 32 as success, as ShellExecute defines. Empty parameters or
// folder are passed as null.
std::uintptr_t ShellFileCommands::openWithShell(const std::string& file, const std::string& parameters,
                                       const std::string& folder) {
    if (shellOpen)
        return shellOpen(file, parameters, folder);
    const QuietErrors quiet;
    return reinterpret_cast<std::uintptr_t>(ShellExecuteA(window_.mainWindow(), "open", file.c_str(),
                                                          parameters.empty() ? nullptr : parameters.c_str(),
                                                          folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
}

// Copy To and Extract To act on all rows. View, Launch and Explorer act only on the first row of
// their list, and get null when there is none.
void ShellFileCommands::runCommand(CommandId command, CommandSource source) {
    switch (command) {
    case CommandId::CopyTo: MenuCopyToClick(window_.commandRows(source, true)); break;
    case CommandId::ExtractTo: MenuExtractToClick(window_.commandRows(source, true)); break;
    case CommandId::ViewFile: {
        const std::vector<const ItemHead*> rows = window_.commandRows(source, false);
        MenuViewClick(rows.empty() ? nullptr : rows.front());
        break;
    }
    case CommandId::Launch: {
        const std::vector<const ItemHead*> rows = window_.commandRows(source, false);
        MenuLaunchClick(rows.empty() ? nullptr : rows.front());
        break;
    }
    case CommandId::Explorer: {
        const std::vector<const ItemHead*> rows = window_.commandRows(source, false);
        MenuOpenExplorerClick(rows.empty() ? nullptr : rows.front());
        break;
    }
    case CommandId::About: AboutClick(); break;
    case CommandId::Tips: TipsClick(); break;
    default: break;
    }
}

// The search window's View, Launch and Explorer actions act on the focused hit, while Copy To and
// Extract act on every selected hit.
void ShellFileCommands::runFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused) {
    std::vector<const ItemHead*> rows(selected.begin(), selected.end());
    switch (action) {
    case FoundAction::CopyTo: MenuCopyToClick(rows); break;
    case FoundAction::Extract: MenuExtractToClick(rows); break;
    case FoundAction::View: MenuViewClick(focused); break;
    case FoundAction::Launch: MenuLaunchClick(focused); break;
    case FoundAction::Explorer: MenuOpenExplorerClick(focused); break;
    default: break;
    }
}

// The third option, copy sub-folders, is offered only when a folder is among the items. When it is
// not offered, it counts as true, and the short-circuit keeps options[2] from being read. The copy
// form lives on this stack frame: copyForm_ points to it only during Copy, and Clear resets it on
// every exit path. The medium of each entry is located without manual selection.
void ShellFileCommands::MenuCopyToClick(const std::vector<const ItemHead*>& items) {
    const std::vector<const ItemHead*> copyable = CollectCopyItems(items, window_.upRecord());
    // A disk or a catalog alone copies nothing.
    if (copyable.empty())
        return;
    FolderBrowseRequest request;
    request.caption = CopyDestinationCaption(copyable);
    request.browseOnly = false;
    request.optionCaptions = {"Ask to overwrite existing files or folders",
                              "Report selected items that are missing on the media"};
    if (AnyFolder(copyable))
        request.optionCaptions.push_back("Copy all sub-folders, if available");
    request.optionsValueName = "CopyTo";
    request.startFolder = services_.files.FullPath(".");
    const std::optional<FolderBrowseResult> chosen = folderPicker().BrowseForFolder(request);
    if (!chosen)
        return;
    const CopyOptions options{chosen->options[0], chosen->options[1],
                              request.optionCaptions.size() < 3 || chosen->options[2]};
    std::vector<CopyEntry> entries = PlanCopy(copyable, options);
    TCopyToForm form(services_.files, window_.prompt(),
                     [this](const CopyEntry& entry) { return mediumRootOf(entry.record, false); });
    copyForm_ = &form;
    struct Clear {
        TCopyToForm*& form;
        ~Clear() { form = nullptr; }
    } clear{copyForm_};
    form.Copy(std::move(entries), chosen->folder, options);
}

// Only file items can be viewed. The external viewer receives the short path only when it differs
// from the long one, and a start result of 32 or less falls through to the internal viewer.
// viewerForm_ is valid only while the form exists, and the form is shown only if Load succeeds.
void ShellFileCommands::MenuViewClick(const ItemHead* item) {
    if (!item || item->kind() != ItemFlags::File)
        return;
    const std::optional<std::string> root = mediumRootOf(item, false);
    if (!root)
        return;
    const std::optional<std::string> file = realFileOf(item, *root);
    if (!file)
        return;
    const Settings& s = services_.settings.Get();
    if (s.externalViewer && !s.externalViewerPath.empty()) {
        const std::string shortPath = GetShortPath(*file);
        const std::string parameter =
            ViewerParameter(*file, shortPath == *file ? std::string() : shortPath, s.shortNamesForViewer);
        // A viewer that does not start leaves the file to the internal one.
        if (openWithShell(s.externalViewerPath, parameter, FolderOf(*file)) > 32)
            return;
    }
    TViewerForm form(services_.settings, window_.prompt(), &window_.progress(), services_.programKey);
    form.showStatus = [this](const std::string& text) { window_.ShowStatus(text, !text.empty()); };
    viewerForm_ = &form;
    struct Clear {
        TViewerForm*& form;
        ~Clear() { form = nullptr; }
    } clear{viewerForm_};
    if (form.Load(*file))
        form.showModal();
}

// An archive shown as a folder is started as the archive file itself, not extracted. For an
// archive member whose name has a launch kind, the user is asked first: Cancel stops, Yes extracts
// the whole archive to a chosen folder and starts the member there, and No falls through to
// extracting just this member. A start result of 32 or less is reported through
// LaunchErrorMessage.
void ShellFileCommands::MenuLaunchClick(const ItemHead* item) {
    if (!item)
        return;
    const bool archiveFile = IsArchiveFolder(item);
    if (item->kind() != ItemFlags::File && !archiveFile)
        return;
    const std::optional<std::string> root = mediumRootOf(item, false);
    if (!root)
        return;
    if (IsArchiveMember(item)) {
        const std::string kind = LaunchKind(NameOf(item));
        if (!kind.empty()) {
            const ui::PromptAnswer answer = window_.prompt().ask(LaunchFromArchiveQuestion(kind));
            if (answer == ui::PromptAnswer::Cancel)
                return;
            if (answer == ui::PromptAnswer::Yes) {
                ExtractArchiveTo(item, *root);
                return;
            }
        }
    }
    const std::optional<std::string> file = archiveFile ? RealPathOf(item, *root) : realFileOf(item, *root);
    if (!file)
        return;
    const std::uintptr_t result = openWithShell(*file, "", FolderOf(*file));
    if (const std::optional<ui::PromptRequest> message = LaunchErrorMessage(result, *file))
        window_.prompt().ask(*message);
}

// Only one option caption is shown, but three states are given. The first state comes from the
// restoreArchiveDirs setting.
std::optional<FolderBrowseResult> ShellFileCommands::askExtractFolder(const std::string& caption) {
    FolderBrowseRequest request;
    request.caption = caption;
    request.browseOnly = false;
    request.optionCaptions = {"Keep folder structure stored in compressed file"};
    request.optionStates = {services_.settings.Get().restoreArchiveDirs, false, false};
    request.startFolder = extractFolder();
    return folderPicker().BrowseForFolder(request);
}

// The whole archive is extracted with the replace question attached, and the scope detaches it
// before the result is checked. The member's expected path is then counted in Written. A count of
// 0 means the member was not written and is reported as not found. A count of 2 means two stored
// members landed on one path, so the member alone is extracted again without asking, and this copy
// ends up on that path.
void ShellFileCommands::ExtractArchiveTo(const ItemHead* member, const std::string& root) {
    const std::string archive = RealFolderOf(member, root);
    const int type = GetArchiveType(archive);
    if (!services_.extraction || !ArchiveTypeInfo(type))
        return;
    const std::optional<FolderBrowseResult> chosen =
        askExtractFolder("Extract \"" + std::string(LastPathPart(archive)) + "\" to:");
    if (!chosen)
        return;
    const bool keep = chosen->options[0];
    arc::TempExtraction& extraction = *services_.extraction;
    ReplaceQuestion question = replaceQuestion();
    {
        const AskingScope asking(extraction, &question, archive);
        if (!extraction.ExtractArchiveFiles(type, archive, chosen->folder, "*.*", nullptr, false, keep, true))
            return;
    }
    const std::string file = ExtractedArchivePath(chosen->folder, NameOf(member), keep);
    // A member no longer in the archive: a file of its name already there is not started.
    const std::vector<std::string>& written = extraction.Written();
    const auto landed = file.empty() ? 0 : std::count(written.begin(), written.end(), file);
    if (landed == 0) {
        window_.prompt().ask(FileNotFoundMessage());
        return;
    }
    // Members of one name from several stored folders landed on one path: the
    // selected one is written last, over what this command wrote there.
    if (landed > 1) {
        const AskingScope quiet(extraction, nullptr, archive);
        const std::vector<std::string> names{NameOf(member)};
        if (!extraction.ExtractArchiveFiles(type, archive, chosen->folder, "", &names, false, keep, true))
            return;
    }
    const std::uintptr_t result = openWithShell(file, "", chosen->folder);
    if (const std::optional<ui::PromptRequest> message = LaunchErrorMessage(result, file))
        window_.prompt().ask(*message);
}

// The target is worked out from the item and the tree's shown record, and only a folder or a disk
// is opened. A trailing backslash is stripped except from a root such as "E:\". Only non-root
// paths are checked for existence. programIsFile tells ExplorerCommandLine whether the program
// path names an existing file. An injected runProgram returns an error code in place of
// CreateProcessA. The process handles are closed at once, so the program runs on its own. Only
// not-found errors are reported.
void ShellFileCommands::MenuOpenExplorerClick(const ItemHead* item) {
    Node* shown = window_.selected();
    const ItemHead* folder = ExplorerTarget(item, false, shown ? shown->record() : nullptr);
    if (!folder || (folder->kind() != ItemFlags::Folder && folder->kind() != ItemFlags::Disk))
        return;
    const std::optional<std::string> root = mediumRootOf(folder, false);
    if (!root)
        return;
    std::string path = RealPathOf(folder, *root);
    if (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    if (path.size() > 3 && !FolderExists(path)) {
        window_.prompt().ask(FolderNotFoundMessage());
        return;
    }
    const std::string& shell = services_.settings.Get().externalShellPath;
    const std::string program = shell.empty() ? "EXPLORER.EXE" : shell;
    const DWORD programAttributes = GetFileAttributesA(program.c_str());
    const bool programIsFile =
        programAttributes != INVALID_FILE_ATTRIBUTES && !(programAttributes & FILE_ATTRIBUTE_DIRECTORY);
    const std::string commandLine = ExplorerCommandLine(program, path, programIsFile);
    DWORD failure = 0;
    if (runProgram) {
        failure = runProgram(commandLine);
    } else {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        std::string line = commandLine;
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            failure = GetLastError();
        }
    }
    if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND)
        window_.prompt().ask(
            {"Specified external program (" + program + ") can not be found. Please check your settings.",
             "Can't start external program", ui::PromptButtons::Ok, ui::PromptIcon::Stop});
}

// Without an extraction service nothing happens, not even the skipped-rows message. The medium of
// the first row is found before the folder is asked for, and its root is handed to the run. The
// other rows' media are located through the lambda. Skipped rows are reported after the
// extraction.
void ShellFileCommands::MenuExtractToClick(const std::vector<const ItemHead*>& rows) {
    // Members, and archives shown as folders (all their members), of kinds that can be extracted.
    const ExtractSelection selection = SelectExtractRows(rows);
    if (!services_.extraction)
        return;
    if (selection.rows.empty()) {
        if (!selection.skipped.empty())
            window_.prompt().ask(SkippedRowsMessage(selection.skipped));
        return;
    }
    // The medium first: not found, nothing happens.
    const std::optional<std::string> root = mediumRootOf(selection.rows.front(), false);
    if (!root)
        return;
    const std::optional<FolderBrowseResult> chosen =
        askExtractFolder(ExtractCaption(selection.rows.size(), NameOf(selection.rows.front())));
    if (!chosen)
        return;
    ReplaceQuestion question = replaceQuestion();
    ExtractRun run{*services_.extraction, window_.prompt(),
                   [this](const ItemHead* item) { return mediumRootOf(item, false); }, &window_.progress(),
                   [this](const std::string& text) { window_.ShowStatus(text, !text.empty()); }, &question, root};
    ExtractRows(selection.rows, chosen->folder, chosen->options[0], run);
    if (!selection.skipped.empty())
        window_.prompt().ask(SkippedRowsMessage(selection.skipped));
}

// An injected askOverwrite takes precedence. Otherwise this object's own overwrite window is
// created once and reused; it is separate from the one kept by TCopyToForm. The wait window is
// shown again only if it is still the current one after the question. File stamps are shown
// through LocalDateTimeText.
ReplaceQuestion ShellFileCommands::replaceQuestion() {
    return ReplaceQuestion(
        services_.files,
        [this](const OverwriteQuestion& q) {
            if (askOverwrite)
                return askOverwrite(q);
            if (!overwriteForm_)
                overwriteForm_ = std::make_unique<TOverwriteAskForm>();
            // The wait window would cover the question's names and details.
            ui::WaitForm* wait = ui::WaitForm::current();
            if (wait)
                wait->hide();
            const OverwriteReply reply = overwriteForm_->Ask(q);
            if (wait && ui::WaitForm::current() == wait)
                wait->show();
            return reply;
        },
        LocalDateTimeText);
}

void ShellFileCommands::AboutClick() {
    TAboutDlg dialog;
    dialog.showModal();
}

// The setting is written only when the user changed the check box. tipsForm_ points to the dialog
// only while it exists.
void ShellFileCommands::TipsClick() {
    TTipsDialog dialog;
    const bool atStart = services_.settings.Get().tipsAtStart;
    dialog.ShowOnStartup.setChecked(atStart);
    tipsForm_ = &dialog;
    struct Clear {
        TTipsDialog*& form;
        ~Clear() { form = nullptr; }
    } clear{tipsForm_};
    dialog.showModal();
    const bool wanted = dialog.ShowOnStartup.checked();
    if (wanted != atStart)
        services_.settings.Update([wanted](Settings& s) { s.tipsAtStart = wanted; });
}

}  // namespace kv

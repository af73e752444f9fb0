/*
 * Window-free decisions for viewing, launching, opening a folder and extracting. Each function
 * works only from its arguments, and from the node tree reached through an item; it builds its
 * answer as a string or a prompt request and keeps no state between calls. Extensions and names
 * are compared after upper-casing with the cp1252 case map, so any case of a name matches.
 */
#include "shell/viewer/ViewerRules.h"

#include "archive/SafePath.h"
#include "base/text/AnsiCase.h"
#include "catalog/media/RealPath.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"

namespace kv {

namespace {

std::string Upper(std::string_view s) { return upperCase(s, cp1252CaseMap()); }

// The text after the last dot of the last path part, upper-cased: "archive.tar.gz" gives "GZ",
// while "README" and "name." give an empty string.
std::string Extension(std::string_view name) {
    name = LastPathPart(name);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : Upper(name.substr(dot + 1));
}

}  // namespace

// The safe-path check decides; when its result tests false, the empty string is returned instead
// of any path.
std::string ExtractedArchivePath(std::string_view folder, std::string_view memberName, bool keptFolders) {
    const arc::SafeTarget target = arc::SafeTargetPath(folder, memberName, keptFolders);
    return target ? target.path : std::string();
}

// Traced: "d:\pkg\Setup.exe" upper-cases its last part to "SETUP.EXE", whose extension is "EXE",
// so the answer is "installation"; "tool.EXE" gives "executable" and "setup.msi" gives "".
std::string LaunchKind(std::string_view fileName) {
    const std::string name = Upper(LastPathPart(fileName));
    if (Extension(name) != "EXE")
        return {};
    return name == "INSTALL.EXE" || name == "SETUP.EXE" ? "installation" : "executable";
}

ui::PromptRequest LaunchFromArchiveQuestion(const std::string& kind) {
    return {"You have selected to launch a program " + kind +
                " file from inside compressed archive file. Such files often can not run by themselves, and will "
                "need to have other files from the package available. It is recommended that you extract entire "
                "archive file to a temporary folder first.\r\n\r\n"
                "Would you like to extract entire archive file first and then launch the selected file?",
            "Launching " + kind + " File", ui::PromptButtons::YesNoCancel, ui::PromptIcon::Warning};
}

ui::PromptRequest FileNotFoundMessage() {
    return {"Sorry, selected file does not exist any more on the media.\r\nPlease update data for this media.",
            "File not found", ui::PromptButtons::Ok, ui::PromptIcon::Warning};
}

ui::PromptRequest FileReadErrorMessage(std::string_view path, std::string_view reason) {
    return {"Sorry, selected file can not be read:\r\n" + std::string(path) + "\r\n\r\n" + std::string(reason),
            "Can't read file", ui::PromptButtons::Ok, ui::PromptIcon::Warning};
}

ui::PromptRequest FolderNotFoundMessage() {
    return {"Sorry, this folder does not exist any more on the media.\r\nPlease update data for this media.",
            "Folder not found", ui::PromptButtons::Ok, ui::PromptIcon::Information};
}

// Only the results listed here get a message; any other value, every success above 32 included,
// gives nullopt. Pairs of values share one message, and the file-type message names the extension
// taken from fileName.
std::optional<ui::PromptRequest> LaunchErrorMessage(std::uintptr_t result, std::string_view fileName) {
    using ui::PromptButtons;
    using ui::PromptIcon;
    switch (result) {
    case 0:
    case 8:
        return ui::PromptRequest{"There is not enough memory or resources to execute program.", "Out of Memory",
                                 PromptButtons::Ok, PromptIcon::Information};
    case 2:
    case 3: return FileNotFoundMessage();
    case 5:
        return ui::PromptRequest{"Access to this file was denied by operating system.", "Access Denied",
                                 PromptButtons::Ok, PromptIcon::Warning};
    case 26:
        return ui::PromptRequest{"Sharing error occoured on this file.\r\nPlease close first all programs currently "
                                 "using this file.",
                                 "Access Denied", PromptButtons::Ok, PromptIcon::Warning};
    case 27:
    case 31:
        return ui::PromptRequest{"No program is associated with this file type (" + Extension(fileName) + ").",
                                 "Can't launch file", PromptButtons::Ok, PromptIcon::Information};
    default: return std::nullopt;
    }
}

std::string ExplorerCommandLine(std::string_view program, std::string_view folder, bool programIsFile) {
    std::string line(program);
    // Traced: C:\Program Files\x.exe with programIsFile comes back in quotes; a setting with no
    // space, or one that already begins with a quote, stays as written. An empty setting stops at
    // the find, so front() is never read.
    if (programIsFile && line.find(' ') != std::string::npos && line.front() != '"')
        line = "\"" + line + "\"";
    // A drive root's backslash would escape a closing quote; a root holds no spaces.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return line + " " + std::string(folder);
    return line + " \"" + std::string(folder) + "\"";
}

// The short form is used only when it was asked for and is non-empty; otherwise the full path is
// quoted even when it holds no spaces.
std::string ViewerParameter(const std::string& path, const std::string& shortPath, bool shortNames) {
    if (shortNames && !shortPath.empty())
        return shortPath;
    return "\"" + path + "\"";
}

bool IsRtfName(std::string_view path) { return Extension(path) == "RTF"; }

// The branches are tried in order, so an archive member is placed by its archive's node before the
// File case is looked at. A missing node or parent anywhere along the way yields nullptr rather
// than a fallback.
const ItemHead* ExplorerTarget(const ItemHead* item, bool isUpRow, const ItemHead* selectedNodeRecord) {
    if (isUpRow) {
        const Node* node = selectedNodeRecord ? selectedNodeRecord->node : nullptr;
        const Node* parent = node ? node->parent() : nullptr;
        return parent ? parent->record() : nullptr;
    }
    if (!item)
        return nullptr;
    if (IsArchiveMember(item)) {
        // The archive's own folder.
        const Node* archive = item->node;
        const Node* parent = archive ? archive->parent() : nullptr;
        return parent ? parent->record() : nullptr;
    }
    if (item->kind() == ItemFlags::File)
        return item->node ? item->node->record() : nullptr;
    if (IsArchiveFolder(item)) {
        const Node* parent = item->node ? item->node->parent() : nullptr;
        return parent ? parent->record() : nullptr;
    }
    return item;
}

// Any count other than one uses the plural text, so zero rows reads "Extract 0 selected items
// to:".
std::string ExtractCaption(std::size_t rows, std::string_view name) {
    if (rows == 1)
        return "Extract \"" + std::string(name) + "\" to:";
    return "Extract " + std::to_string(rows) + " selected items to:";
}

}  // namespace kv

/*
 * Copies or moves one disk between two catalog files the way the Catalog Manager does, then saves
 * the target and, for a move, the source. Every prompt raised along the way is answered with its
 * cautious choice and written to out as one line by NoticeLines. A save's prompts are held by
 * HeldMessages until its outcome decides whether they go to out or follow the error in err.
 */
#include "CatalogMove.h"
#include "ToolSave.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "catalog/model/ItemRecords.h"
#include "scan/catmanager/MoveOrCopyDisks.h"

namespace kv::tools {

namespace {

constexpr const char* kUsage = "usage: catmove SOURCE.ctf DISKNAME TARGET.ctf [--move]\n";

// One notice a line: the box's line breaks become spaces.
class NoticeLines : public ui::UserPrompt {
public:
    explicit NoticeLines(std::string& out) : out_(out) {}
    ui::PromptAnswer ask(const ui::PromptRequest& request) override {
        const std::string& t = request.text;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // A CR LF or LF CR pair counts as one break, so "a\r\nb" becomes "a b", while "a\n\nb"
            // gives two spaces.
            const bool pair = i + 1 < t.size() && ((t[i] == '\r' && t[i + 1] == '\n') || (t[i] == '\n' && t[i + 1] == '\r'));
            if (t[i] == '\r' || t[i] == '\n') {
                out_ += ' ';
                if (pair) ++i;
            } else {
                out_ += t[i];
            }
        }
        out_ += '\n';
        return ui::cautiousAnswer(request.buttons);
    }

private:
    std::string& out_;
};

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent needs both files to exist; for a missing one, the normalized absolute paths are
    // compared, so "sub/../home.ctf" still matches "home.ctf".
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto absA = std::filesystem::absolute(a, ec).lexically_normal();
    const auto absB = std::filesystem::absolute(b, ec).lexically_normal();
    return absA == absB;
}

// Holds what a save says until it is known whether the save succeeded.
class HeldMessages : public ui::UserPrompt {
public:
    ui::PromptAnswer ask(const ui::PromptRequest& request) override {
        held.push_back(request);
        return ui::cautiousAnswer(request.buttons);
    }
    std::vector<ui::PromptRequest> held;
};

// Saves one catalog: its messages are notices when it succeeds, the error when it fails.
bool Save(Node& catalog, const std::string& fileName, std::string& out, std::string& err) {
    std::unique_ptr<IFileSystem> fs = MakeSystemFileSystem();
    HeldMessages prompt;
    FixedName dialog(fileName);
    SaveEnvironment env(*fs, prompt, dialog);
    const bool saved = SaveCatalog(&catalog, false, env) == SaveResult::Saved;
    std::string text;
    // On failure the notices go to a scratch string that is appended to err after the "not saved"
    // line.
    NoticeLines lines(saved ? out : text);
    for (const ui::PromptRequest& request : prompt.held) lines.ask(request);
    if (!saved) err += "catmove: " + fileName + " was not saved\n" + text;
    return saved;
}

}  // namespace

int MoveCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err) {
    // Accepts exactly three arguments, or four with "--move" last; "--copy" or a fifth argument is
    // a usage error.
    const bool move = args.size() == 4 && args[3] == "--move";
    if (args.size() != 3 && !move) {
        err = kUsage;
        return 2;
    }
    const std::string& sourceName = args[0];
    const std::string& diskName = args[1];
    const std::string& targetName = args[2];
    // Checked before anything is read, so naming the same catalog twice ends with status 2 and
    // nothing written.
    if (SameFile(sourceName, targetName)) {
        err = "catmove: " + sourceName + " and " + targetName + " are the same catalog\n";
        return 2;
    }
    std::unique_ptr<IFileSystem> files = MakeSystemFileSystem();
    Forest forest;
    Node* source = nullptr;
    Node* target = nullptr;
    for (const std::string* name : {&sourceName, &targetName}) {
        // Both files load into the same forest; the pointer comparison picks which slot receives
        // the root.
        try {
            (name == &sourceName ? source : target) = ReadCatalogFile(forest, *files, *name);
        } catch (const std::exception& e) {
            err = "catmove: " + *name + ": " + e.what() + "\n";
            return 2;
        }
    }
    Node* disk = nullptr;
    for (const auto& child : source->children())
        if (child->text() == diskName) {
            disk = child.get();
            break;
        }
    if (!disk) {
        err = "catmove: no disk named \"" + diskName + "\" in " + sourceName + "\n";
        return 2;
    }
    NoticeLines notices(out);
    DiskTransferServices services;
    services.prompt = &notices;
    try {
        MoveOrCopyDisks({disk}, *target, move, services);
    } catch (const std::exception& e) {
        err = std::string("catmove: ") + e.what() + "\n";
        return 1;
    }
    // The target is saved first: when its save fails the source is never saved, so a moved disk
    // stays in it.
    if (!Save(*target, targetName, out, err)) return 1;
    if (move && !Save(*source, sourceName, out, err)) return 1;
    return 0;
}

}  // namespace kv::tools

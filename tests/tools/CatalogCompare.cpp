/*
 * Loads a catalog, picks the disk named by the second argument and compares it with a folder
 * through CompareEngine, using the skip rules of first-start settings. Each new, changed and
 * deleted item becomes one TAB-separated line in out, with new items' paths rebuilt relative to
 * the folder. Unreadable subfolders only add a warning to err. Argument, load and engine errors
 * return 2 with the message in err.
 */
#include "CatalogCompare.h"

#include <exception>

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "search/compare/CompareEngine.h"
#include "shell/commands/ScanDefaults.h"
#include "shell/settings/SettingsStore.h"

namespace kv::tools {

namespace {

// Cuts root's length off folder without checking that root is a prefix, turns slashes into
// backslashes and ensures one leading backslash: root "D:\m\" and folder "D:\m\Docs" give "\Docs",
// while folder "D:\m" gives "\".
std::string relativeTo(const std::string& root, const std::string& folder) {
    std::string rest = folder.substr(std::min(root.size(), folder.size()));
    for (char& c : rest)
        if (c == '/')
            c = '\\';
    if (rest.empty() || rest.front() != '\\')
        rest.insert(rest.begin(), '\\');
    return rest;
}

}  // namespace

int CompareCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::unique_ptr<IFileSystem> files = MakeSystemFileSystem();
    return CompareCatalogDisk(args, out, err, *files);
}

int CompareCatalogDisk(const std::vector<std::string>& args, std::string& out, std::string& err, IFileSystem& fs) {
    if (args.size() != 3) {
        err = "usage: catcompare CATALOG DISKNAME FOLDER\n";
        return 2;
    }
    const std::string& folder = args[2];
    IFileSystem* files = &fs;
    Forest forest;
    Node* catalog = nullptr;
    try {
        catalog = ReadCatalogFile(forest, *files, args[0]);
    } catch (const std::exception& e) {
        err = "catcompare: " + args[0] + ": " + e.what() + "\n";
        return 2;
    }
    Node* disk = nullptr;
    // A null catalog iterates nothing; with no break, the last child of that name wins.
    for (const auto& child : catalog ? catalog->children() : std::span<const std::unique_ptr<Node>>())
        if (child->text() == args[1])
            disk = child.get();
    if (!disk) {
        err = "catcompare: no disk named \"" + args[1] + "\" in " + args[0] + "\n";
        return 2;
    }
    CompareResults results;
    try {
        // The settings of a first start, as the scan tool uses them.
        CompareHooks hooks;
        hooks.skips = ScanDefaults(MakeInitialSettings(PlatformDefaults{})).SkipRules();
        CompareEngine engine(*files, hooks);
        // "D:\m" becomes "D:\m\", so relativeTo and the joins below see exactly one separator.
        const std::string root = folder.ends_with('/') || folder.ends_with('\\') ? folder : folder + "\\";
        results = engine.CompareToMedia(*disk, root);
        for (const TMediaFileEntry& e : results.NewEntries) {
            std::string path = relativeTo(root, results.FolderPaths[e.FolderIndex]);
            if (path.back() != '\\')
                path += '\\';
            out += "new\t" + path + e.Name + "\n";
        }
        for (const ItemHead* rec : results.Lists[kCategoryChanged]) {
            const std::string path = CompareItemPath(*rec, false);
            // Drops the path's first character so that the root's trailing separator takes its
            // place.
            const std::string real = root + path.substr(1);
            const CompareDifference diff =
                DifferenceOf(*rec, files->FileSize(real).value_or(0), files->FileDosDate(real).value_or(0));
            // Builds "size", "date" or "size,date".
            std::string what = diff.size ? "size" : "";
            if (diff.date)
                what += what.empty() ? "date" : ",date";
            out += "changed\t" + path + "\t" + what + "\n";
        }
        for (const ItemHead* rec : results.Lists[kCategoryDeleted])
            out += "deleted\t" + CompareItemPath(*rec, false) + "\n";
        if (results.UnreadableCount > 0) {
            std::string warning = CompareIncompleteText(results.UnreadableCount, results.UnreadableFolders);
            std::erase(warning, '\r');
            err = "catcompare: " + warning + "\n";
        }
    } catch (const std::exception& e) {
        err = std::string("catcompare: ") + e.what() + "\n";
        return 2;
    }
    // Unreadable folders alone leave 0, even though err holds a warning.
    const bool differs = results.Count(kCategoryNew) + results.Count(kCategoryChanged) + results.Count(kCategoryDeleted) > 0;
    return differs ? 1 : 0;
}

}  // namespace kv::tools

/*
 * Runs the description export for one catalogued disk against a folder standing for its medium,
 * and reports each folder the exporter recorded. Options come only after the three positional
 * arguments. The per-folder outcomes are printed even when the export threw, so folders handled
 * before the failure still appear.
 */
#include "CatalogExportDesc.h"

#include <exception>
#include <span>

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "catalog/model/Node.h"
#include "scan/DescExport.h"

namespace kv::tools {

int ExportCatalogDescriptions(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const char* usage = "usage: catexportdesc CATALOG DISKNAME FOLDER [--files-bbs] [--subfolders]\n";
    if (args.size() < 3) {
        err = usage;
        return 2;
    }
    ExportOptions options;
    // Any fourth or later argument that is not one of the two flags is a usage error.
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--files-bbs") {
            options.format = DescFileFormat::FilesBbs;
        } else if (args[i] == "--subfolders") {
            options.subfolders = true;
        } else {
            err = usage;
            return 2;
        }
    }
    options.mediumRoot = args[2];
    // Trailing separators go, but one character always stays: "D:\m\" becomes "D:\m", while "/"
    // remains "/".
    while (options.mediumRoot.size() > 1 && (options.mediumRoot.back() == '/' || options.mediumRoot.back() == '\\'))
        options.mediumRoot.pop_back();

    std::unique_ptr<IFileSystem> files = MakeSystemFileSystem();
    Forest forest;
    Node* catalog = nullptr;
    try {
        catalog = ReadCatalogFile(forest, *files, args[0]);
    } catch (const std::exception& e) {
        err = "catexportdesc: " + args[0] + ": " + e.what() + "\n";
        return 2;
    }
    Node* disk = nullptr;
    for (const auto& child : catalog ? catalog->children() : std::span<const std::unique_ptr<Node>>())
        if (!disk && child->text() == args[1])
            disk = child.get();
    if (!disk) {
        err = "catexportdesc: no disk named \"" + args[1] + "\" in " + args[0] + "\n";
        return 2;
    }
    DescriptionExporter exporter(*files, options);
    int status = 0;
    try {
        exporter.exportNode(*disk);
    } catch (const std::exception& e) {
        err = std::string("catexportdesc: ") + e.what() + "\n";
        status = 1;
    }
    for (const ExportedFolder& f : exporter.folders()) {
        switch (f.outcome) {
        case FolderOutcome::Written:
            out += "written " + f.path + "\n";
            break;
        case FolderOutcome::Erased:
            out += "erased " + f.path + "\n";
            break;
        case FolderOutcome::Left:
            out += "left " + f.path + ": " + f.reason + "\n";
            // A left folder makes the status 1, but the listing continues.
            status = 1;
            break;
        }
    }
    return status;
}

}  // namespace kv::tools

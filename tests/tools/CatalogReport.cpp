/*
 * Builds a custom report of one catalog file, or of one folder in it, and writes it through the
 * report generator's text export. ParseReportArguments turns the command line into a
 * ReportRequest. WriteCatalogReport then loads the catalog into a Forest and adds it to a
 * CustomTree. It finds the optional folder with FindFolder, expands every level below the chosen
 * node with files included, and collects and sorts the rows. It hands those rows with the
 * user-list columns and the request's text options to ExportReportToFile. TimestampNow gives local
 * time text in the form the request's timestamp field carries.
 */
#include "CatalogReport.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "system/SystemCaseMap.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "search/reports/CustomTree.h"
#include "search/reports/ReportGenSettings.h"
#include "search/reports/ReportSort.h"
#include "search/reports/ReportExport.h"
#include "shell/browse/ListReportCells.h"

namespace kv::tools {

namespace {

// Case-insensitive comparison under the system case map; FindFolder uses it only after an exact
// comparison found nothing.
bool SameText(std::string_view a, std::string_view b) { return compareNoCase(a, b, systemCaseMap()) == 0; }

// Walks a backslash-separated path down from the catalog node, one name per level, the first name
// being a disk. Empty names are skipped, so "\Disk1\\docs\" reaches the same node as "Disk1\docs",
// and an empty path returns the catalog node itself.
CustomTreeNode* FindFolder(CustomTree& tree, CustomTreeNode& catalog, const std::string& path) {
    CustomTreeNode* at = &catalog;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t sep = rest.find('\\');
        const std::string_view name = rest.substr(0, sep);
        // With no backslash left the remainder is the last name, and rest becomes empty so the
        // loop ends after this name.
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
        if (name.empty())
            continue;
        // The node is expanded before its children are searched, so a folder not yet opened in the
        // tree can still be found.
        tree.Expand(*at);
        CustomTreeNode* next = nullptr;
        // Two passes: an exact match anywhere among the children wins over an earlier
        // case-insensitive one. With children "A" then "a", the name "a" picks "a". Only when no
        // exact match exists does the second pass take the first match ignoring case, as the
        // test's "photos\A" reaches disk "Photos".
        for (auto& child : at->children)
            if (!next && child->source->text() == name)
                next = child.get();
        for (auto& child : at->children)
            if (!next && SameText(child->source->text(), name))
                next = child.get();
        // The message names the whole path given, not the name that failed.
        if (!next)
            throw std::invalid_argument("no folder \"" + path + "\" in the catalog");
        at = next;
    }
    return at;
}

}  // namespace

// Options may come anywhere; every argument not starting with "--" is positional, the first the
// catalog and the second the output, and exactly two are required. A repeated option overwrites
// the earlier value.
ReportRequest ParseReportArguments(int argc, char** argv) {
    ReportRequest r;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder") {
            if (i + 1 >= argc)
                throw std::invalid_argument("--folder needs a path");
            r.folder = argv[++i];
        } else if (a == "--separator") {
            // A missing kind becomes an empty string and so falls into the error branch.
            const std::string kind = i + 1 < argc ? argv[++i] : "";
            if (kind == "comma")
                r.delimiter = TextDelimiter::Comma;
            else if (kind == "tab")
                r.delimiter = TextDelimiter::Tab;
            else
                throw std::invalid_argument("--separator needs comma or tab");
        } else if (a == "--replace") {
            // Only empty text is refused here; longer text is cut, so the test's "<comma>" becomes
            // "<comm".
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                throw std::invalid_argument("--replace needs a text of 1 to 5 characters");
            // Cut as the generator's edit cuts it.
            r.replacement = std::string(argv[++i]).substr(0, kMaxReplacement);
        } else if (a.starts_with("--")) {
            throw std::invalid_argument("unknown option " + a);
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() != 2)
        throw std::invalid_argument("give a catalog and an output file");
    // Checked after the loop, so --replace and --separator may come in either order; a replacement
    // only goes with a comma or tab export.
    if (r.replacement && r.delimiter == TextDelimiter::Space)
        throw std::invalid_argument("--replace needs --separator");
    r.catalog = plain[0];
    r.output = plain[1];
    return r;
}

void WriteCatalogReport(const ReportRequest& request) {
    Forest forest;
    Node* catalog = ReadCatalogFile(forest, request.catalog);
    CustomTree tree;
    CustomTreeNode& root = tree.AddCatalog(*catalog);
    // Without --folder the report starts at the catalog node and covers every disk.
    CustomTreeNode* selected = request.folder ? FindFolder(tree, root, *request.folder) : &root;
    // "Expand all levels", then "Include files in all levels" from the selected node.
    tree.ExpandLevels(*selected, kAllLevels);
    // Expanding and including files both start from the selected node, so nothing above it is
    // collected; the folder test shows the folder's own row first, then its group.
    tree.SetFilesState(*selected, true, kAllLevels);

    ReportRun run;
    run.rows = tree.CollectCustomReportItems(selected);
    // The rows are sorted here, which is why run.sorted is set true below.
    SortItemsBySource(run.rows);
    run.columns = AllReportColumns(UserListColumns());
    run.sorted = true;
    run.title = "Custom Report";
    CellContext context;
    const ListReportCells cells(ItemListKind::UserList, context);
    ReportTextOptions options;
    options.timestamp = request.timestamp;
    options.delimiter = request.delimiter;
    // The box is ticked exactly when --replace was given, and parsing has then already ensured a
    // comma or tab delimiter.
    options.replaceDelimiters = request.replacement.has_value();
    if (request.replacement)
        options.replacement = *request.replacement;
    const ExportResult result = ExportReportToFile(run, cells, options, request.output);
    // Every outcome other than Written becomes a runtime_error carrying the export's own message.
    if (result.outcome != ExportOutcome::Written)
        throw std::runtime_error(result.error);
}

// localtime_r is the POSIX re-entrant form; the 32-byte buffer holds the 20 characters of
// "YYYY-MM-DD, HH:MM:SS" plus the terminator.
std::string TimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d, %H:%M:%S", &local);
    return buffer;
}

}  // namespace kv::tools

// What a report of n rows holds beyond the loaded records and the source's
// list: the heap's peak above that level while the rows are copied and sorted
// by source and then exported as text, or laid out on pages (print and
// preview: the pages themselves go to the printer or to the preview's page
// store). Goal: at most 48 bytes a row plus 64 MB.
// Usage: report_memory [--long-descriptions] [N...] (default 100000 1000000;
// 100000 with long descriptions): a generated catalog of N files in 20 disks,
// reported whole as a custom report, sorted. With --long-descriptions every
// file has a description of 1 to 4 KB (16 to 64 lines), as FILE_ID.DIZ texts
// can make them. Pages are measured through the measuring cache the program
// prints and previews with.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/ReportCatalog.h"
#include "bench/catalogs/GeneratedCatalog.h"
#include "report/MeasureCache.h"
#include "search/reports/CustomTree.h"
#include "search/reports/ReportForm.h"
#include "search/reports/ReportSort.h"
#include "search/reports/ReportText.h"
#include "shell/browse/ListReportCells.h"

namespace {

// Every allocation through operator new is counted, with its size in a header.
std::atomic<std::size_t> live{0}, peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* raw = std::malloc(size + kHeader);
    if (!raw)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = size;
    const std::size_t now = live += size;
    std::size_t top = peak.load();
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
    return static_cast<char*>(raw) + kHeader;
}

void Free(void* p) {
    if (!p)
        return;
    void* raw = static_cast<char*>(p) - kHeader;
    live -= *static_cast<std::size_t*>(raw);
    std::free(raw);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {

struct Figure {
    double megabytes;
    double bytesPerRow;
    double seconds;
};

template <class Work>
Figure Measure(std::size_t rows, Work work) {
    const std::size_t base = live.load();
    peak = base;
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double above = static_cast<double>(peak.load() - base);
    return {above / 1048576.0, above / static_cast<double>(rows), seconds};
}

// 16 to 64 lines of 63 characters and a line break, different for each file.
void GiveLongDescriptions(const kv::Node& node, std::uint32_t& n) {
    if (auto* owner = kv::RecordAs<kv::FileOwnerRecord>(node.record())) {
        for (kv::TFileRec& file : owner->files) {
            std::string text;
            const std::uint32_t lines = 16 + (n * 7919u) % 49;
            for (std::uint32_t l = 0; l < lines; ++l) {
                char line[80];
                std::snprintf(line, sizeof line, "%-63.63s\r\n",
                              ("File " + std::to_string(n) + ", line " + std::to_string(l) +
                               ": what the archive holds, as its FILE_ID.DIZ says it")
                                  .c_str());
                text += line;
            }
            text.resize(text.size() - 2);
            file.description.assign(text);
            ++n;
        }
    }
    for (const auto& child : node.children())
        GiveLongDescriptions(*child, n);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::uint32_t> sizes;
    bool longDescriptions = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--long-descriptions")
            longDescriptions = true;
        else
            sizes.push_back(static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)));
    }
    if (sizes.empty())
        sizes = longDescriptions ? std::vector<std::uint32_t>{100000} : std::vector<std::uint32_t>{100000, 1000000};
    bool within = true;
    for (std::uint32_t files : sizes) {
        kv::Forest forest;
        kv::bench::CatalogShape shape;
        shape.files = files;
        shape.disks = 20;
        shape.folders = files / 20;
        shape.bigFolderFiles = files / 20;
        shape.smallFolderFiles = 1000;
        kv::Node& catalog = kv::bench::BuildCatalog(forest, "Report", shape);
        std::uint32_t described = 0;
        if (longDescriptions)
            GiveLongDescriptions(catalog, described);
        // The source's own list: the custom report's items, as the generator collects them.
        kv::CustomTree tree{kv::CatalogLoaders{}};
        kv::CustomTreeNode& root = tree.AddCatalog(catalog);
        tree.ExpandLevels(root, kv::kAllLevels);
        tree.SetFilesState(root, true, kv::kAllLevels);
        const std::vector<const kv::ItemHead*> list = tree.CollectCustomReportItems(&root);
        const std::size_t n = list.size();
        const kv::ListReportCells cells(kv::ItemListKind::UserList, {});
        auto makeRun = [&] {
            kv::ReportRun run;
            run.rows = list;
            kv::SortItemsBySource(run.rows);
            run.sorted = true;
            run.title = "Custom Report";
            run.columns = kv::AllReportColumns(kv::UserListColumns());
            return run;
        };
        // Folder paths are cached in their records on first use: part of the loaded records.
        { const kv::ReportRun warm = makeRun(); kv::ExportReportToText(warm, cells, {}, [](std::string_view) {}); }
        std::size_t bytes = 0;
        const Figure text = Measure(n, [&] {
            const kv::ReportRun run = makeRun();
            kv::ExportReportToText(run, cells, {}, [&](std::string_view s) { bytes += s.size(); });
        });
        std::size_t pages = 0;
        const Figure printed = Measure(n, [&] {
            const kv::ReportRun run = makeRun();
            kv::ReportLook look;
            look.icons = false;
            kv::ReportForm form(run, cells, look, {794, 1123, 38, 38, 38, 38});
            kv::bench::CountingTarget target;
            const kv::bench::LengthMeasurer length;
            const kv::report::MeasureCache measurer(length);
            form.Run(target, measurer);
            pages = target.pages;
        });
        const double limit = (48.0 * static_cast<double>(n) + 64.0 * 1048576.0) / 1048576.0;
        std::printf("%zu rows (%u files): export %.1f MB (%.1f B/row, %.1f s, %zu bytes); pages %.1f MB "
                    "(%.1f B/row, %.1f s, %zu pages); goal at most %.1f MB\n",
                    n, files, text.megabytes, text.bytesPerRow, text.seconds, bytes, printed.megabytes,
                    printed.bytesPerRow, printed.seconds, pages, limit);
        within = within && text.megabytes <= limit && printed.megabytes <= limit;
    }
    std::printf(within ? "within the goal\n" : "OVER THE GOAL\n");
    return within ? 0 : 1;
}

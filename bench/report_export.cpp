// A report of 100,000 files in 1,000 folders: the sort by source, the command
// batches and the plain-text export, with the user list's cells; and the same
// report laid out on pages (text measured by its length).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ReportCatalog.h"
#include "report/BandReport.h"
#include "search/reports/ReportForm.h"
#include "search/reports/ReportSort.h"
#include "search/reports/ReportText.h"
#include "shell/browse/ListReportCells.h"

namespace {

void ReportOfHundredThousandFiles(benchmark::State& state) {
    static kv::bench::ReportCatalog catalog;
    const kv::ListReportCells cells(kv::ItemListKind::UserList, {});
    for (auto _ : state) {
        const kv::ReportRun run = kv::bench::SortedUserListRun(catalog.rows);
        std::size_t bytes = 0;
        kv::ExportReportToText(run, cells, {}, [&](std::string_view s) { bytes += s.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReportOfHundredThousandFiles)->Unit(benchmark::kMillisecond);

void PagesOfHundredThousandFiles(benchmark::State& state) {
    static kv::bench::ReportCatalog catalog;
    const kv::ListReportCells cells(kv::ItemListKind::UserList, {});
    const kv::ReportRun run = kv::bench::SortedUserListRun(catalog.rows);
    kv::ReportLook look;
    look.icons = false;
    const kv::bench::LengthMeasurer measurer;
    std::size_t pages = 0;
    for (auto _ : state) {
        kv::ReportForm form(run, cells, look, {794, 1123, 38, 38, 38, 38});
        kv::bench::CountingTarget target;
        form.Run(target, measurer);
        pages = target.pages;
        benchmark::DoNotOptimize(target.strings);
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PagesOfHundredThousandFiles)->Unit(benchmark::kMillisecond);

// The sort by source over n disks of one catalog, a folder on each, the rows
// in reverse: O(n log n) with no factor of disks (the report's time over the
// disk count stays flat as n grows).
void SortOverManyDisks(benchmark::State& state) {
    const auto disks = static_cast<int>(state.range(0));
    kv::Forest forest;
    kv::Node& catalog = forest.addRoot("Disks");
    (void)catalog.setRecord(std::make_unique<kv::TCatalogRec>());
    std::vector<const kv::ItemHead*> rows;
    for (int d = disks - 1; d >= 0; --d) {
        kv::Node& disk = forest.addChild(catalog, "disk" + std::to_string(d));
        (void)disk.setRecord(std::make_unique<kv::TDiskRec>());
        kv::Node& folder = forest.addChild(disk, "folder");
        (void)folder.setRecord(std::make_unique<kv::TFolderRec>());
        rows.push_back(disk.record());
        rows.push_back(folder.record());
    }
    for (auto _ : state) {
        std::vector<const kv::ItemHead*> sorted = rows;
        kv::SortItemsBySource(sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetComplexityN(disks);
}
BENCHMARK(SortOverManyDisks)->RangeMultiplier(4)->Range(4096, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

// Copy To's planning of a whole disk's selection: a million rows, the files of
// every selected folder dropped, in the order a result list gives them; and a
// million files alone, all kept and sorted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "catalog/model/Forest.h"
#include "catalog/model/ItemRecords.h"
#include "shell/copy/CopyPlan.h"

namespace {

using namespace kv;

// One disk of `folders` folders of `perFolder` files each, every row selected.
struct Selection {
    Forest forest;
    std::vector<const ItemHead*> rows;

    Selection(std::size_t folders, std::size_t perFolder, bool withFolders) {
        Node& cat = forest.addRoot("Bench");
        (void)cat.setRecord(std::make_unique<TCatalogRec>());
        Node& disk = forest.addChild(cat, "Disk");
        (void)disk.setRecord(std::make_unique<TDiskRec>());
        rows.reserve(folders * (perFolder + 1));
        for (std::size_t d = 0; d < folders; ++d) {
            // Two levels, as real trees have.
            Node& folder = forest.addChild(disk, "Folder " + std::to_string(d));
            auto rec = std::make_unique<TFolderRec>();
            TFolderRec& owner = *rec;
            (void)folder.setRecord(std::move(rec));
            if (withFolders)
                rows.push_back(&owner);
            for (std::size_t f = 0; f < perFolder; ++f)
                rows.push_back(&owner.addFileFromFile("File" + std::to_string(f) + ".dat"));
        }
        std::shuffle(rows.begin(), rows.end(), std::mt19937(42));
    }
};

// range(0) folders; range(1) 1: the folders are selected with their files, 0: the files alone.
void PlanCopySelection(benchmark::State& state) {
    const auto folders = static_cast<std::size_t>(state.range(0));
    const bool withFolders = state.range(1) != 0;
    const Selection selection(folders, 1'000'000 / folders - (withFolders ? 1 : 0), withFolders);
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<CopyEntry> plan = PlanCopy(selection.rows, nullptr, {});
        kept = plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    state.counters["rows"] = static_cast<double>(selection.rows.size());
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(selection.rows.size()));
}
BENCHMARK(PlanCopySelection)->Args({1000, 1})->Args({10, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

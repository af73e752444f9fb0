// The matcher as the search runs it: every catalogued name against one mask,
// taken apart once.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/text/AnsiCase.h"
#include "base/text/MatchFileSpec.h"
#include "base/text/Wildcard.h"

namespace {

// A fixed seed of 3 gives every run the same 100,000 names, which mix letter cases, no extension
// and double extensions.
std::vector<std::string> makeNames() {
    static const char* const stems[] = {"readme", "Setup", "FILE", "Photo 2004-07", "install_notes",
                                        "a", "Very Long Document Name With Spaces", "DATA"};
    static const char* const exts[] = {".txt", ".TXT", ".exe", ".jpg", "", ".tar.gz", ".Doc"};
    std::mt19937 rng(3);
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i)
        names.push_back(std::string(stems[rng() % 8]) + std::to_string(rng() % 1000) + exts[rng() % 7]);
    return names;
}

void MatchWildcard(benchmark::State& state, const char* mask) {
    const std::vector<std::string> names = makeNames();
    const kv::CaseMap& caseMap = kv::cp1252CaseMap();
    // The mask is compiled once, outside the loop, so each iteration times matching alone.
    const kv::WildcardMask compiled(mask);
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const std::string& name : names)
            hits += compiled.Matches(name, caseMap);
        // Keeps the count alive so the loop is not optimized away.
        benchmark::DoNotOptimize(hits);
    }
    // Each iteration processes one item per name, so the rate is reported in names per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK_CAPTURE(MatchWildcard, AnyTxt, "*.TXT");
BENCHMARK_CAPTURE(MatchWildcard, NoExtension, "*.");
BENCHMARK_CAPTURE(MatchWildcard, Question, "F?LE*.*");
BENCHMARK_CAPTURE(MatchWildcard, ManyStars, "*O*E*N*S*");

// A mask of 200 stars that cannot match a long name: a backtracking matcher
// would never end here.
void MatchFileSpecManyStars(benchmark::State& state) {
    // Two hundred "*a" pairs and a final "*b" make a 402-character mask. The name has no 'b' at
    // all.
    std::string mask;
    for (int i = 0; i < 200; ++i)
        mask += "*a";
    mask += "*b";
    const std::string name(3000, 'a');
    const kv::CaseMap& caseMap = kv::cp1252CaseMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::arc::MatchFileSpec(mask, name, caseMap));
}
BENCHMARK(MatchFileSpecManyStars);

}  // namespace

// How long the print preview of a report of 100,000 files goes without
// answering: the sort by source under its progress window, then the preview
// as the generator runs it (the progress window until the first page, then
// the preview window filling while the rest is made), with a 10 ms timer on
// the main thread whose longest gap between ticks is printed, and the
// process's peak working set. The preview closes once every page is made.
// Goal: longest gap under 100 ms. The gaps of the timer alone over a second
// show how much of a gap is the machine's own scheduling.
// Usage: preview_responsiveness_bench [FOLDERS] (1000 folders of 100 files)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ReportCatalog.h"
#include "report/EmfPageStoreWin32.h"
#include "report/GdiTargetWin32.h"
#include "report/MeasureCache.h"
#include "search/reports/PreviewRunWin32.h"
#include "search/reports/ReportSortWin32.h"
#include "system/files/FileQueries.h"
#include "ui/Application.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/Timer.h"
#include "ui/WaitForm.h"

using kv::bench::Clock;
using kv::bench::MillisecondsSince;

namespace {

// A 10 ms timer on the main thread: the longest gap between two ticks.
class TickGaps {
public:
    TickGaps() {
        timer_.setInterval(10);
        timer_.onTimer = [this](kv::ui::Timer&) {
            const double gap = MillisecondsSince(last_);
            if (gap > longest) {
                longest = gap;
                endedAt = MillisecondsSince(begin_);
            }
            if (gap >= 100 && std::getenv("KV_BENCH_GAPS"))
                std::printf("  gap %.0f ms ending at %.0f ms%s\n", gap, MillisecondsSince(begin_),
                            where ? where().c_str() : "");
            last_ = Clock::now();
            ++ticks;
            if (onTick)
                onTick();
        };
        begin_ = last_ = Clock::now();
        timer_.setEnabled(true);
    }
    ~TickGaps() { timer_.setEnabled(false); }
    // A run the timer never got into is one long gap.
    void finish() { longest = std::max(longest, MillisecondsSince(last_)); }

    double longest = 0;
    // When the longest gap ended, from the start.
    double endedAt = 0;
    long ticks = 0;
    std::function<void()> onTick;
    // Says where the run is, for KV_BENCH_GAPS=1.
    std::function<std::string()> where;

private:
    kv::ui::Timer timer_;
    Clock::time_point begin_, last_;
};

double TimerAlone() {
    TickGaps gaps;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
    kv::ui::Application::instance().runModalLoop([&] { return Clock::now() >= end; });
    gaps.finish();
    return gaps.longest;
}

double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int folders = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double alone = TimerAlone();
    kv::bench::ReportCatalog catalog(folders);
    const kv::ListReportCells cells(kv::ItemListKind::UserList, {});
    kv::ReportRun run;
    run.rows = catalog.rows;
    run.sorted = true;
    run.columns = kv::AllReportColumns(kv::UserListColumns());
    kv::ReportLook look;
    look.icons = false;
    look.dateTimeText = "2026-12-11, 13:05:09";
    const double before = PeakMegabytes();

    // The program has shown its progress window before (the catalog's load).
    kv::ui::ShowWaitWindow("Loading...", false, false).show();
    kv::ui::CloseWaitWindow();
    kv::ui::MessageBoxPrompt prompt;
    Clock::time_point start = Clock::now();
    double sortGap = 0, sortGapAt = 0;
    {
        TickGaps sortGaps;
        kv::SortRowsWithProgress(run.rows, prompt);
        sortGaps.finish();
        sortGap = sortGaps.longest;
        sortGapAt = sortGaps.endedAt;
    }
    const double sorted = MillisecondsSince(start);

    HDC screen = GetDC(nullptr);
    const kv::report::PageSetup page{794, 1123, 38, 38, 38, 38};
    double firstPage = 0, all = 0, longest = 0, longestAt = 0;
    long ticks = 0;
    std::size_t count = 0;
    {
        kv::report::EmfPageStore pages(screen, page.Width, page.Length, kv::GetTempDir());
        kv::report::GdiMeasurer gdi;
        const kv::report::MeasureCache measurer(gdi);
        kv::ReportForm form(run, cells, look, page);
        kv::TPreviewForm preview;
        TickGaps gaps;
        bool generating = false;
        gaps.where = [&] {
            return ", " + std::to_string(pages.PageCount()) + " pages, preview " +
                   (IsWindowVisible(preview.hwnd()) ? "shown" : "not shown");
        };
        start = Clock::now();
        gaps.onTick = [&] {
            if (form.report().Generating()) {
                generating = true;
                if (firstPage == 0 && pages.PageCount() > 0)
                    firstPage = MillisecondsSince(start);
            } else if (generating && all == 0) {
                all = MillisecondsSince(start);
                preview.BtnCloseClick();
            }
        };
        RunPreview(preview, form, pages, page, measurer);
        gaps.finish();
        longest = gaps.longest;
        longestAt = gaps.endedAt;
        ticks = gaps.ticks;
        count = pages.PageCount();
    }
    ReleaseDC(nullptr, screen);
    std::printf("%zu rows: sorted in %.0f ms (longest gap %.1f ms, ended at %.0f ms)\n", run.rows.size(), sorted,
                sortGap, sortGapAt);
    std::printf("preview: first page after %.0f ms, %zu pages in %.0f ms, %ld ticks, longest gap %.1f ms, ended at "
                "%.0f ms (timer alone: %.1f ms)\n",
                firstPage, count, all, ticks, longest, longestAt, alone);
    std::printf("peak working set %.0f MB (%.0f MB before the report)\n", PeakMegabytes(), before);
    std::printf(longest < 100 && sortGap < 100 ? "within the goal (under 100 ms)\n" : "OVER THE GOAL\n");
    return 0;
}

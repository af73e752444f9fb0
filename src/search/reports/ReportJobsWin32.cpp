#include "search/reports/ReportJobsWin32.h"

#include <windows.h>
#include <winspool.h>

#include "report/EmfPageStoreWin32.h"
#include "report/GdiTargetWin32.h"
#include "search/reports/PreviewFormWin32.h"
#include "search/reports/ReportExport.h"
#include "search/reports/ReportPrinterWin32.h"
#include "report/MeasureCache.h"
#include "search/reports/PreviewRunWin32.h"
#include "search/reports/ReportPrintPlan.h"
#include "system/files/FileQueries.h"
#include "ui/WaitForm.h"

namespace kv {

namespace {

struct DcOwner {
    HDC dc;
    ~DcOwner() {
        if (dc)
            DeleteDC(dc);
    }
};

// The progress window with Cancel for as long as a job runs, closed however it ends.
class JobProgress {
public:
    // A normal window, not top-most: the user may turn to other programs while a job runs.
    explicit JobProgress(const std::string& text) {
        ui::WaitForm& form = ui::ShowWaitWindow(text, false, true);
        form.setStayOnTop(false);
        form.show();
    }
    ~JobProgress() { progress_.closeWaitWindow(); }
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;
    void say(const std::string& text) {
        show(text);
        progress_.stepWaitProgress(0);
    }
    // The text alone, for the next time messages run; the same text is not set again.
    void show(const std::string& text) {
        if (text != shown_)
            progress_.setWaitText(shown_ = text);
    }
    // Lets messages run now and then, so that Cancel can be pressed.
    bool cancelled() { return progress_.pollCancel(); }
    // Page ends show the page; Cancel stops the run, also while a batch of
    // rows is prepared.
    void follow(ReportForm& form, const std::string& verb) {
        form.OnRowStep = [this, &form] {
            if (cancelled())
                form.Abort();
        };
        form.report().OnEndPage = [this, verb](report::TBandReport& r) {
            say(verb + " report, page " + std::to_string(r.PageNumber()));
        };
        form.report().OnPageAvailable = [this, &form](report::TBandReport&, int) {
            if (cancelled())
                form.Abort();
        };
    }

private:
    ui::WaitFormProgress progress_;
    std::string shown_;
};

// Like the paper check: a page with no room for the report stops it before anything is drawn.
bool PageHasRoom(const ReportRun& run, const ReportSettings& settings, const report::PageSetup& page,
                 ui::UserPrompt& prompt) {
    if (ReportPageHasRoom(run, settings.look, page))
        return true;
    prompt.ask({kNoRoomMessage, kNoRoomCaption, ui::PromptButtons::Ok, ui::PromptIcon::Stop});
    return false;
}

// The page on the printer's information context; A4 at 96 dpi for the screen.
report::PageSetup ReportPageFor(HDC printer, const ReportSettings& settings) {
    return printer ? ReportPageOf(printer, settings) : settings.PageOn(794, 1123);
}

}  // namespace

bool CheckReportPage(const ReportRun& run, const ReportSettings& settings, ui::UserPrompt& prompt) {
    const ui::PrinterSettings printerSettings = ReportPrinter(settings);
    int paper = kDefaultPaper;
    if (printerSettings.valid() && !CheckPaperSize(settings, printerSettings, prompt, paper))
        return false;
    const DcOwner printer{printerSettings.valid() ? printerSettings.CreateIC() : nullptr};
    return PageHasRoom(run, settings, ReportPageFor(printer.dc, settings), prompt);
}

bool PrintListReport(const ReportRun& run, const ReportCells& cells, const ReportLook& look,
                     const ui::PrintChoice& choice, ui::UserPrompt& prompt) {
    ReportSettings settings;
    settings.look = look;
    return PrintListReport(run, cells, settings, choice, prompt);
}

bool PrintListReport(const ReportRun& run, const ReportCells& cells, const ReportSettings& settings,
                     const ui::PrintChoice& choice, ui::UserPrompt& prompt) {
    // What the print dialog's Properties left holds over the settings' paper and orientation.
    ui::PrinterSettings printerSettings = choice.devMode.empty() ? ReportPrinter(settings, choice.printer)
                                                                 : ui::PrinterSettings(choice.printer, choice.devMode);
    int paper = kDefaultPaper;
    if (printerSettings.valid() && !CheckPaperSize(settings, printerSettings, prompt, paper))
        return false;
    // Whole copies one after another are jobs of their own.
    const ReportCopies copies =
        PlanReportCopies(choice.copies, choice.collate, printerSettings.valid() ? printerSettings.MaxCopies() : 0);
    const int passes = copies.passes;
    printerSettings.setCopies(copies.driverCopies, false);
    const DcOwner printer{printerSettings.valid() ? printerSettings.CreateDC()
                                                  : CreateDCA("WINSPOOL", choice.printer.c_str(), nullptr, nullptr)};
    if (!printer.dc) {
        prompt.showError("The printer \"" + choice.printer + "\" cannot be used.");
        return false;
    }
    const report::PageSetup page = ReportPageOf(printer.dc, settings);
    if (!PageHasRoom(run, settings, page, prompt))
        return false;
    // Texts are measured on the printer (an information context of its own,
    // the job's context changes with every page); on the screen when it has none.
    const DcOwner info{printerSettings.valid() ? printerSettings.CreateIC()
                                               : CreateICA("WINSPOOL", choice.printer.c_str(), nullptr, nullptr)};
    report::GdiMeasurer gdi(info.dc);
    const report::MeasureCache measurer(gdi);
    for (int copy = 1; copy <= passes; ++copy) {
        JobProgress progress(passes > 1 || choice.collate ? "Printing copy #" + std::to_string(copy) + ", please wait..."
                                            : std::string("Preparing to print report, please wait..."));
        ReportForm form(run, cells, settings.look, page);
        progress.follow(form, "Printing");
        report::PrinterTarget job(printer.dc, run.title.empty() ? "Korvalder? report" : run.title);
        job.pictures = LargeIconDrawer();
        const PrintAbortScope abort(printer.dc, [&] { return progress.cancelled(); });
        if (!form.Run(job, measurer)) {
            if (!progress.cancelled())
                prompt.showError("The report could not be printed.");
            return false;
        }
    }
    return true;
}

bool PreviewListReport(const ReportRun& run, const ReportCells& cells, const ReportLook& look,
                       ui::UserPrompt& prompt, const std::function<void()>& print, bool oldButtons) {
    ReportSettings settings;
    settings.look = look;
    return PreviewListReport(run, cells, settings, prompt, print, oldButtons);
}

bool PreviewListReport(const ReportRun& run, const ReportCells& cells, const ReportSettings& settings,
                       ui::UserPrompt& prompt, const std::function<void()>& print, bool oldButtons) {
    if (!CheckReportPage(run, settings, prompt))
        return false;
    // Pages are laid out for the settings' printer and paper, or the screen's without a printer.
    const ui::PrinterSettings printerSettings = ReportPrinter(settings);
    const DcOwner printer{printerSettings.valid() ? printerSettings.CreateIC() : nullptr};
    const report::PageSetup page = ReportPageFor(printer.dc, settings);
    HDC screen = printer.dc ? nullptr : GetDC(nullptr);
    HDC reference = printer.dc ? printer.dc : screen;
    // Pages beyond the last few used wait in temporary files.
    report::EmfPageStore pages(reference, page.Width, page.Length, GetTempDir());
    pages.pictures = LargeIconDrawer();
    // Measured on the printer the pages are laid out for.
    report::GdiMeasurer gdi(printer.dc);
    const report::MeasureCache measurer(gdi);
    ReportForm form(run, cells, settings.look, page);
    TPreviewForm preview(oldButtons);
    preview.onPrint = print;
    preview.onGenerationFailed = [&prompt](int made) {
        prompt.showError("The preview stopped after page " + std::to_string(made) +
                         ": the system has no memory left for more pages. The pages shown are not the whole "
                         "report. Close some windows or programs and try again.");
    };
    const PreviewOutcome outcome = RunPreview(preview, form, pages, page, measurer);
    if (screen)
        ReleaseDC(nullptr, screen);
    if (outcome == PreviewOutcome::Empty)
        prompt.showInformation("There is nothing to preview: the list of the report is empty.", "Print Preview");
    else if (outcome == PreviewOutcome::Failed)
        prompt.showError("The preview could not make its first page: the system has no memory left for its "
                         "pages. Close some windows or programs and try again.");
    return outcome == PreviewOutcome::Shown;
}

bool ExportListReport(const ReportRun& run, const ReportCells& cells, const ReportTextOptions& options,
                      const std::string& path, ui::UserPrompt& prompt) {
    ExportResult result;
    {
        JobProgress progress("Preparing to export report, please wait...");
        const std::size_t rows = run.rows.size() > run.firstRow ? run.rows.size() - run.firstRow : 0;
        result = ExportReportToFile(
            run, cells, options, path,
            [&](std::size_t done) {
                if (done % 20 == 1)
                    progress.show("Exporting report (" + std::to_string(done * 100 / std::max<std::size_t>(1, rows)) +
                                 "%)");
            },
            [&] { return progress.cancelled(); });
    }
    if (result.outcome == ExportOutcome::Failed)
        prompt.showError(result.error);
    return result.outcome == ExportOutcome::Written;
}

std::string ReportTimestampNow() {
    char date[80] = "";
    char time[80] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, sizeof time);
    return std::string(date) + ", " + time;
}

}  // namespace kv

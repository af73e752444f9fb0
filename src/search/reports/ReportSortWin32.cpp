/*
 * Runs SortItemsBySource under the shared wait window. It either opens that window for the sort
 * alone or borrows one already showing. The window's Cancel button is routed into the sort's
 * cancel flag, and Esc becomes a Yes/No question. The hooks give the window its total and step
 * counts and keep messages flowing while the keys are made. A borrowed window gets its earlier
 * label back and loses the cancel handler, but only when the sort was not cancelled.
 */
#include "search/reports/ReportSortWin32.h"

#include <windows.h>

#include <atomic>

#include "search/reports/ReportSort.h"
#include "ui/WaitForm.h"

namespace kv {

bool SortRowsWithProgress(std::vector<const ItemHead*>& rows, ui::UserPrompt& prompt) {
    ui::WaitFormProgress progress;
    // own is true only when no wait window shows yet; then this call opens and later closes it,
    // otherwise it saves the current label to put back afterwards.
    const bool own = !progress.waitWindowExists();
    std::string before;
    if (own)
        progress.showWaitWindow("Sorting items by source...", false, true);
    else if (ui::WaitForm* form = ui::WaitForm::current())
        before = form->WaitLabel.text();
    progress.setWaitText("Sorting items by source...");
    std::atomic<bool> cancel{false};
    progress.setCancelProc([&cancel] { cancel = true; });
    SortHooks hooks;
    hooks.escPressed = [] { return GetAsyncKeyState(VK_ESCAPE) < 0; };
    hooks.askCancel = [&prompt] {
        const bool stop = prompt.ask({std::string(kSortHaltedText), std::string(kSortHaltedCaption),
                                      ui::PromptButtons::YesNo, ui::PromptIcon::Question}) == ui::PromptAnswer::Yes;
        // The Esc that was answered is not also the progress window's Cancel.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
        }
        return stop;
    };
    // Message processing reuses the step call with zero, so the progress count does not move.
    hooks.processMessages = [&progress] { progress.stepWaitProgress(0); };
    hooks.progressBegin = [&progress](std::size_t n) { progress.setWaitTotal(static_cast<double>(n)); };
    hooks.progressStep = [&progress](std::size_t n) { progress.stepWaitProgress(static_cast<double>(n)); };
    const SourceSortResult result = SortItemsBySource(rows, cancel, hooks);
    if (own) {
        progress.closeWaitWindow();
    } else if (result != SourceSortResult::Cancelled) {
        progress.setCancelProc({});
        progress.setWaitText(before);
    }
    // Partial counts as success: the rows keep their sorted prefix and the report goes on.
    return result != SourceSortResult::Cancelled;
}

}  // namespace kv

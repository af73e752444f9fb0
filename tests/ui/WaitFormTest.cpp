/*
 * Tests the shared wait window. ShowWaitWindow hands back one WaitForm for every call, laid out by
 * whether it shows the bar and the Cancel button, and WaitFormProgress shows, steps, polls and
 * closes it. Stepping and polling pump messages, so a queued click or Esc reaches Cancel. Cancel
 * sets the flag, runs the cancel proc and shows "Canceled...". While shown, the window disables
 * the other forms, or only the modal form inside a modal loop; closing gives each its earlier
 * enabled state back.
 */
#include "UiFixture.h"
#include "ui/Form.h"
#include "ui/MessageBoxPrompt.h"
#include "tests/support/TestInput.h"
#include "ui/WaitForm.h"

namespace {

using namespace kv::ui;

class WaitFormTest : public UiTest {
protected:
    // The window is shared across calls, so it is closed here and each test starts without one.
    void TearDown() override {
        CloseWaitWindow();
        UiTest::TearDown();
    }
};

TEST_F(WaitFormTest, WithoutCancelTheWindowIsShorterAndTheTextCentred) {
    WaitForm& full = ShowWaitWindow("Loading", true, true);
    int fullHeight = full.fullHeight();
    EXPECT_EQ(full.height(), fullHeight);
    EXPECT_TRUE(full.CancelBtn.visible());
    EXPECT_EQ(full.WaitLabel.text(), "Loading");

    WaitForm& bare = ShowWaitWindow("Sorting", false, false);
    EXPECT_EQ(&bare, &full);  // one window at a time
    // Without Cancel the window loses the button's height plus a 4-pixel gap.
    EXPECT_EQ(bare.height(), fullHeight - bare.CancelBtn.height() - 4);
    EXPECT_EQ(bare.panel.height(), bare.height() - 2 * bare.panel.top());
    EXPECT_FALSE(bare.progressBar.visible());
    RECT l = bare.WaitLabel.bounds();
    int labelMiddle = bare.panel.top() + (l.top + l.bottom) / 2;
    // The label's bounds are relative to the panel, so panel.top is added; its middle must lie
    // within a pixel of the window's middle.
    EXPECT_NEAR(labelMiddle, bare.height() / 2, 1);

    WaitForm& barOnly = ShowWaitWindow("x", true, false);
    l = barOnly.WaitLabel.bounds();
    // With the bar but no button, the label ends above the bar.
    EXPECT_LE(l.bottom, barOnly.progressBar.top());
}

TEST_F(WaitFormTest, StepsMoveTheBarWithinRange) {
    WaitForm& w = ShowWaitWindow("Saving", true, false);
    w.show();
    w.Total = 0;
    // A total of 0 would divide by zero, so the bar stays at 0.
    StepWaitProgress(&w, 5);  // no total: no division, 0 %
    EXPECT_EQ(w.progressBar.position(), 0);
    w.Total = 8;
    w.Done = 0;
    StepWaitProgress(&w, 1);
    // 1 step of 8 is 12.5 %, shown as 13.
    EXPECT_EQ(w.progressBar.position(), 13);
    StepWaitProgress(&w, 100);
    // 101 steps against a total of 8 are capped at 100.
    EXPECT_EQ(w.progressBar.position(), 100);
    // A null form is ignored.
    StepWaitProgress(nullptr, 1);
}

TEST_F(WaitFormTest, CancelSetsTheFlagShowsTheTextAndCallsTheProc) {
    WaitFormProgress progress;
    progress.showWaitWindow("Scanning", true, true);
    int procCalls = 0;
    progress.setCancelProc([&] { ++procCalls; });
    EXPECT_FALSE(progress.cancelPressed());
    // BM_CLICK is sent rather than posted, so the click runs at once without a pump.
    SendMessageA(WaitForm::current()->CancelBtn.hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(progress.cancelPressed());
    EXPECT_EQ(procCalls, 1);
    EXPECT_EQ(WaitForm::current()->WaitLabel.text(), "Canceled...");
}

TEST_F(WaitFormTest, EscPressesCancelWhileTheWorkProcessesMessages) {
    WaitFormProgress progress;
    progress.showWaitWindow("Working", true, true);
    progress.setWaitTotal(1000);
    // The key is only posted; it reaches the button when stepWaitProgress pumps, so the loop ends
    // well before its 1000-step limit.
    kv::uitest::postKey(WaitForm::current()->CancelBtn.hwnd(), VK_ESCAPE);
    int steps = 0;
    while (!progress.cancelPressed() && steps < 1000) {
        progress.stepWaitProgress(1);
        ++steps;
    }
    EXPECT_TRUE(progress.cancelPressed());
    EXPECT_LT(steps, 1000);

    // Without the button Esc does nothing.
    progress.showWaitWindow("Working", true, false);
    kv::uitest::postKey(WaitForm::current()->hwnd(), VK_ESCAPE);
    progress.stepWaitProgress(1);
    EXPECT_FALSE(progress.cancelPressed());
}

// Work that only polls (a batch of rows prepared) still sees a Cancel that
// waits in the queue; pumps come every little while, not at every poll.
TEST_F(WaitFormTest, PollingLetsAQueuedCancelThrough) {
    WaitFormProgress progress;
    progress.showWaitWindow("Exporting", false, true);
    std::uint32_t now = 1000;
    // With a fake clock, now alone decides when a poll may pump.
    WaitForm::current()->setClock([&now] { return now; });
    PostMessageA(WaitForm::current()->CancelBtn.hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(progress.pollCancel()) << "the first poll lets messages run";

    progress.showWaitWindow("Exporting", false, true);
    PostMessageA(WaitForm::current()->CancelBtn.hwnd(), BM_CLICK, 0, 0);
    // Here the clock is one tick short of kInterval since the last pump, so the poll does not pump
    // and the posted click keeps waiting.
    now += MessagePace::kInterval - 1;
    EXPECT_FALSE(progress.pollCancel()) << "too soon after the last time";
    ++now;
    // At exactly kInterval the poll pumps and the click is seen.
    EXPECT_TRUE(progress.pollCancel());
}

TEST_F(WaitFormTest, EveryWindowGetsItsOldEnabledStateBack) {
    Form main, tool, off;
    app().setMainForm(&main);
    for (Form* f : {&main, &tool, &off}) f->show();
    // This form is disabled beforehand, so it must still be disabled after the wait window closes.
    off.setEnabled(false);

    WaitFormProgress progress;
    progress.showWaitWindow("Loading", true, true);
    EXPECT_FALSE(IsWindowEnabled(main.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(tool.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(WaitForm::current()->hwnd()));
    // Prompts shown during the wait are owned by the wait window.
    EXPECT_EQ(promptOwner(), WaitForm::current()->hwnd());

    // Hide and show again keep the disabled list.
    progress.hideWaitWindow();
    progress.showWaitWindow("Loading more", true, true);
    EXPECT_FALSE(IsWindowEnabled(main.hwnd()));

    progress.closeWaitWindow();
    EXPECT_FALSE(progress.waitWindowExists());
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(tool.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(off.hwnd()));
    // A second close, with no window left, does nothing.
    progress.closeWaitWindow();  // none: nothing
}

TEST_F(WaitFormTest, InsideAModalFormOnlyTheModalFormIsDisabledAndRestored) {
    Form main, dialog;
    app().setMainForm(&main);
    main.show();
    bool dialogOff = false, mainOff = false;
    // The timer fires inside the dialog's modal loop, 30 ms after it starts.
    kv::uitest::TimerAction work(30, [&] {
        WaitFormProgress progress;
        progress.showWaitWindow("Copying", false, true);
        dialogOff = !IsWindowEnabled(dialog.hwnd());
        mainOff = !IsWindowEnabled(main.hwnd());
        progress.closeWaitWindow();
        EXPECT_TRUE(IsWindowEnabled(dialog.hwnd()));
        // The modal loop had disabled main before the wait window showed, so closing it restores
        // only the dialog.
        EXPECT_FALSE(IsWindowEnabled(main.hwnd()));  // still the modal form's
        dialog.setModalResult(mrOk);
    });
    dialog.showModal();
    EXPECT_TRUE(dialogOff);
    EXPECT_TRUE(mainOff);
    // Main is enabled again once the modal loop ends.
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
}

}  // namespace

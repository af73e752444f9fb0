// The print preview under Wine's null driver, while the fixture report is
// generated into metafile pages.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ReportFixture.h"
#include "search/reports/CustomTree.h"
#include "search/reports/PreviewRunWin32.h"
#include "search/reports/ReportForm.h"
#include "search/reports/ReportSort.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/Timer.h"
#include "ui/WaitForm.h"

namespace kv::test {
namespace {

// Pages that tell when each one is done, before the preview hears of it.
class WatchedPages : public report::EmfPageStore {
public:
    using EmfPageStore::EmfPageStore;
    // Runs after the base store has ended the page, whether or not that succeeded, and before the
    // preview is told of it; the tests use it to act in the middle of generation, for example on
    // page 2.
    std::function<void(int)> onEndPage;
    // No page can be made (the system's resources run out); or none from this page on.
    bool failPages = false;
    // Zero sets no limit; 2 lets page 1 start and refuses page 2 and every later page.
    int failFromPage = 0;
    // A refused page never reaches the base StartPage, so nothing is begun for it; with
    // failFromPage 2, page 1 passes because 1 < 2, and page 2 fails because 2 < 2 is false.
    bool StartPage(int page) override {
        return !failPages && (failFromPage == 0 || page < failFromPage) && EmfPageStore::StartPage(page);
    }
    bool EndPage(int page) override {
        // The page is ended first and its result kept, so whatever the hook does cannot change
        // what the generator is told.
        const bool ok = EmfPageStore::EndPage(page);
        if (onEndPage)
            onEndPage(page);
        return ok;
    }
};

class Preview : public ::testing::Test {
protected:
    // The screen DC is the store's reference device, and the 400 x 300 page with margins of 20
    // matches the setup passed in Run, so the form and the store lay out the same page.
    void SetUp() override {
        ModelOf(forest_, HomeCatalog());
        run_ = FixtureRun(forest_, tree_);
        run_.columns.pop_back();
        look_.icons = false;
        screen_ = GetDC(nullptr);
        form_ = std::make_unique<ReportForm>(run_, cells_, look_, report::PageSetup{400, 300, 20, 20, 20, 20});
        pages_ = std::make_unique<WatchedPages>(screen_, 400, 300);
    }
    void TearDown() override {
        // The store is released before its screen DC, which is only valid until ReleaseDC.
        pages_.reset();
        ReleaseDC(nullptr, screen_);
    }
    PreviewOutcome Run(TPreviewForm& preview) {
        // Returns only once the preview is closed or the run ends without one, so each test sets
        // up any window actions before calling it.
        return RunPreview(preview, *form_, *pages_, {400, 300, 20, 20, 20, 20}, measurer_);
    }

    Forest forest_;
    FixtureCells cells_;
    CustomTree tree_{CatalogLoaders{}};
    ReportRun run_;
    ReportLook look_;
    HDC screen_ = nullptr;
    std::unique_ptr<ReportForm> form_;
    std::unique_ptr<WatchedPages> pages_;
    report::GdiMeasurer measurer_;
};

// Once generation has ended: runs each step on a timer tick of its own (the
// preview lets messages run while it turns pages: no step starts inside another).
void WhenFinished(ui::Timer& timer, ReportForm& form, std::vector<std::function<void()>>& steps) {
    timer.setInterval(20);
    timer.onTimer = [&form, &steps](ui::Timer& t) {
        // Ticks do nothing while the report is still generating, so every step sees the final page
        // count.
        if (!form.report().Finished())
            return;
        if (steps.empty()) {
            t.setEnabled(false);
            return;
        }
        // The step is taken off the list before it runs, and the timer is off meanwhile, so a step
        // that pumps messages cannot be started again or have another step run inside it.
        auto step = std::move(steps.front());
        steps.erase(steps.begin());
        t.setEnabled(false);
        step();
        t.setEnabled(true);
    };
    timer.setEnabled(true);
}

TEST_F(Preview, ShowsAtTheFirstPageAndPrintsOnlyWhenGenerated) {
    TPreviewForm preview;
    // Stays false unless the P key in the last step reaches onPrint.
    bool printed = false;
    preview.onPrint = [&] { printed = true; };
    struct {
        bool visible = false, print = true, generating = false;
        int pages = 0;
        std::string total;
    } second;
    // Takes a snapshot when page 2 ends: the window is already shown, but the preview still knows
    // only page 1.
    pages_->onEndPage = [&](int page) {
        if (page == 2)
            second = {IsWindowVisible(preview.hwnd()) != 0, preview.BtnPrint.enabled(), form_->report().Generating(),
                      preview.PageCount(), preview.StatusBar.panelText(0)};
    };
    ui::Timer timer;
    std::vector<std::function<void()>> steps = {
        [&] {
            // Once generation has finished, the store, the page combo and the status bar must all
            // agree on the same count.
            const int count = static_cast<int>(pages_->PageCount());
            EXPECT_GE(count, 3);
            EXPECT_TRUE(IsZoomed(preview.hwnd()));
            EXPECT_EQ(preview.PageCount(), count);
            EXPECT_EQ(preview.PageCombo.count(), count);
            EXPECT_EQ(preview.StatusBar.panelText(0), "Total pages: " + std::to_string(count));
            EXPECT_EQ(preview.StatusBar.panelText(1), "Page: 1");
            EXPECT_TRUE(preview.BtnPrint.enabled());
            EXPECT_FALSE(preview.BtnPrevPage.enabled());
            preview.BtnNextPage.click();
            EXPECT_EQ(preview.QRPreview.PageNumber(), 2);
            // Goes from page 2 straight to the last page; from there the Next button is disabled.
            EXPECT_TRUE(preview.PreviewKeyDown(VK_NEXT, true));
            EXPECT_EQ(preview.QRPreview.PageNumber(), count);
            EXPECT_EQ(preview.StatusBar.panelText(1), "Page: " + std::to_string(count));
            EXPECT_FALSE(preview.BtnNextPage.enabled());
        },
        [&] {
            // 500 is clamped to 300; 175 selects list item 14, and one step up from it gives 200;
            // text that is not a number leaves the zoom unchanged.
            preview.ZoomComboClick("500");
            EXPECT_EQ(preview.QRPreview.Zoom(), 300);
            EXPECT_EQ(preview.ZoomCombo.text(), "300%");
            preview.ZoomComboClick("175");
            EXPECT_EQ(preview.ZoomCombo.itemIndex(), 14);
            EXPECT_EQ(preview.ZoomCombo.text(), "175%");
            preview.StepZoomItem(true);
            EXPECT_EQ(preview.QRPreview.Zoom(), 200);
            preview.ZoomComboClick("abc");
            EXPECT_EQ(preview.QRPreview.Zoom(), 200);
            // Enter in the zoom box takes its text.
            HWND edit = GetWindow(preview.ZoomCombo.hwnd(), GW_CHILD);
            SetFocus(edit);
            SetWindowTextA(edit, "80");
            PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
            ui::Application::instance().processMessages();
            EXPECT_EQ(preview.QRPreview.Zoom(), 80);
            EXPECT_EQ(preview.ZoomCombo.itemIndex(), 7);
        },
        [&] {
            RECT before{};
            GetWindowRect(preview.hwnd(), &before);
            // Full screen drops the caption and hides the status bar; the page combo is still on
            // the last page, as left by the first step.
            preview.BtnFullScreen.click();
            EXPECT_TRUE(preview.FullScreen());
            EXPECT_FALSE(GetWindowLongA(preview.hwnd(), GWL_STYLE) & WS_CAPTION);
            EXPECT_FALSE(IsWindowVisible(preview.StatusBar.hwnd()));
            EXPECT_EQ(preview.PageCombo.itemIndex(), preview.PageCombo.count() - 1);
            preview.BtnFullScreen.click();
            EXPECT_FALSE(preview.FullScreen());
            EXPECT_TRUE(GetWindowLongA(preview.hwnd(), GWL_STYLE) & WS_CAPTION);
            EXPECT_TRUE(IsWindowVisible(preview.StatusBar.hwnd()));
        },
        [&] {
            // Escape closes the preview, which lets Run return.
            preview.PreviewKeyDown('P', false);
            EXPECT_TRUE(printed);
            preview.PreviewKeyDown(VK_ESCAPE, false);
        },
    };
    WhenFinished(timer, *form_, steps);
    EXPECT_EQ(Run(preview), PreviewOutcome::Shown);
    EXPECT_TRUE(second.visible);
    // While page 2 was being ended, printing was still disabled and the status bar counted a
    // single page.
    EXPECT_FALSE(second.print);
    EXPECT_TRUE(second.generating);
    EXPECT_EQ(second.pages, 1);
    EXPECT_EQ(second.total, "Total pages: 1");
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(preview.Closed());
    EXPECT_FALSE(IsWindowVisible(preview.hwnd()));
    EXPECT_EQ(ui::WaitForm::current(), nullptr);
}

TEST_F(Preview, ClosingWhileGeneratingStopsTheRunThenCloses) {
    TPreviewForm preview;
    pages_->onEndPage = [&](int page) {
        // Closing mid-run aborts the form, so no third page is made, yet the outcome is Shown
        // because the window was visible.
        if (page == 2)  // the window's own close button
            SendMessageA(preview.hwnd(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(Run(preview), PreviewOutcome::Shown);
    EXPECT_TRUE(form_->Aborted());
    EXPECT_EQ(pages_->PageCount(), 2u);
    EXPECT_TRUE(preview.Closed());
    EXPECT_FALSE(IsWindowVisible(preview.hwnd()));
}

TEST_F(Preview, CancelBeforeTheFirstPageNeverShowsTheWindow) {
    TPreviewForm preview;
    bool shown = false;
    preview.onShow = [&](ui::Form&) { shown = true; };
    // Cancelling from the wait form after page 1 ends, before the preview is told of it, gives
    // Cancelled; the window's onShow never fires and the wait form is gone.
    pages_->onEndPage = [&](int page) {
        if (page == 1 && ui::WaitForm::current())
            ui::WaitForm::current()->CancelBtnClick();
    };
    EXPECT_EQ(Run(preview), PreviewOutcome::Cancelled);
    EXPECT_FALSE(shown);
    EXPECT_EQ(pages_->PageCount(), 1u);
    EXPECT_EQ(ui::WaitForm::current(), nullptr);
}

// The fixture's cells, with something done at a given call.
class HookedCells : public ReportCells {
public:
    HookedCells(const ReportCells& inner, int at, std::function<void()> hook)
        : inner_(inner), at_(at), hook_(std::move(hook)) {}
    std::string Cell(const ItemHead& rec, int column) const override {
        // Counts calls across every row and column and fires the hook only on the at-th call,
        // counting from 1; calls_ is mutable because Cell is const.
        if (++calls_ == at_)
            hook_();
        return inner_.Cell(rec, column);
    }
    int Icon(const ItemHead& rec) const override { return inner_.Icon(rec); }

private:
    const ReportCells& inner_;
    int at_;
    std::function<void()> hook_;
    mutable int calls_ = 0;
};

// A list reported as it is makes one batch of all its rows before the first page.
ReportRun LongUnsortedRun(const ReportRun& fixture) {
    // The fixture rows plus 100 more copies, 101 times as many in all; being unsorted, they form
    // one batch that must be built before page 1.
    ReportRun run = fixture;
    run.sorted = false;
    for (int i = 0; i < 100; ++i)
        run.rows.insert(run.rows.end(), fixture.rows.begin(), fixture.rows.end());
    return run;
}

// A first page that cannot be made is a failure to tell, not a cancel.
TEST_F(Preview, AFirstPageThatCannotBeMadeIsAFailure) {
    // When no page can start, Run returns Failed without showing the window.
    pages_->failPages = true;
    TPreviewForm preview;
    EXPECT_EQ(Run(preview), PreviewOutcome::Failed);
    EXPECT_EQ(ui::WaitForm::current(), nullptr);
    EXPECT_FALSE(IsWindowVisible(preview.hwnd()));
}

// Pages shown, then no more can be made: the preview says so.
TEST_F(Preview, AFailureAfterTheFirstPageIsToldAndPrintStaysOff) {
    // Page 1 is made and page 2 is refused, so the failure handler is told 1, the status shows
    // "Pages made: 1" and printing stays off.
    pages_->failFromPage = 2;
    TPreviewForm preview;
    preview.onPrint = [] {};
    int told = -1;
    std::string total;
    bool print = true;
    preview.onGenerationFailed = [&](int made) {
        told = made;
        total = preview.StatusBar.panelText(0);
        print = preview.BtnPrint.enabled();
        preview.BtnCloseClick();
    };
    // Closes the preview once the run has ended, should nothing else.
    ui::Timer timer;
    timer.setInterval(20);
    // Closes the preview only if the run has stopped and the window is still open, so the test
    // ends even if onGenerationFailed is never called.
    timer.onTimer = [&](ui::Timer& t) {
        if (!form_->report().Generating() && IsWindowVisible(preview.hwnd()) && !preview.Closed()) {
            t.setEnabled(false);
            preview.BtnCloseClick();
        }
    };
    timer.setEnabled(true);
    EXPECT_EQ(Run(preview), PreviewOutcome::Shown);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(total, "Pages made: 1");
    EXPECT_FALSE(print);
    EXPECT_TRUE(preview.Incomplete());
    EXPECT_FALSE(IsWindowVisible(preview.hwnd()));
}

TEST_F(Preview, CancelDuringALongListStopsBeforeItsFirstPage) {
    const ReportRun run = LongUnsortedRun(run_);
    // The click arrives only when the run lets messages run; the run's clock
    // stands still but for a second that passes with the click.
    std::uint32_t now = 0;
    // On the 200th cell, posts a click on Cancel and moves the clock on by one second; the clock
    // given to RunPreview returns now, so this is the only time that passes, and the cancel lands
    // before any page exists.
    const HookedCells cells(cells_, 200, [&now] {
        if (ui::WaitForm::current())
            PostMessageA(ui::WaitForm::current()->CancelBtn.hwnd(), BM_CLICK, 0, 0);
        now += 1000;
    });
    const report::PageSetup page{400, 300, 20, 20, 20, 20};
    ReportForm form(run, cells, look_, page);
    TPreviewForm preview;
    EXPECT_EQ(RunPreview(preview, form, *pages_, page, measurer_, [&now] { return now; }), PreviewOutcome::Cancelled);
    EXPECT_TRUE(form.Aborted());
    EXPECT_EQ(pages_->PageCount(), 0u);
    EXPECT_EQ(ui::WaitForm::current(), nullptr);
}

TEST_F(Preview, AFailureOnTheWayLeavesNoWindowOpen) {
    const ReportRun run = LongUnsortedRun(run_);
    // An exception from the 200th cell leaves RunPreview; neither the wait form nor the preview
    // window may remain.
    const HookedCells cells(cells_, 200, [] { throw std::runtime_error("cell failed"); });
    const report::PageSetup page{400, 300, 20, 20, 20, 20};
    ReportForm form(run, cells, look_, page);
    TPreviewForm preview;
    EXPECT_THROW(RunPreview(preview, form, *pages_, page, measurer_), std::runtime_error);
    EXPECT_EQ(ui::WaitForm::current(), nullptr);
    EXPECT_FALSE(IsWindowVisible(preview.hwnd()));
}

TEST_F(Preview, HalfZoomDrawsHalfThePage) {
    // Generates every page first, so the preview is prepared from a finished store.
    ASSERT_TRUE(form_->Run(*pages_, measurer_));
    TPreviewForm preview;
    preview.PreparePreview(*pages_, 400, 300);
    // At 50%, the 400 x 300 page is drawn as 200 x 150 pixels, so a centred page starts at x =
    // (400 - 200) / 2 = 100.
    preview.QRPreview.SetZoom(50);
    ui::BitmapCanvas canvas(400, 300);
    const RECT client{0, 0, 400, 300};
    preview.QRPreview.PaintTo(canvas.dc(), client);
    // The white page: 200 x 150 pixels, centred across, 16 from the top.
    int white = 0, top = -1, left = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if ((canvas.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                ++white;
                if (top < 0) {
                    top = y;
                    left = x;
                }
            }
    EXPECT_EQ(top, 16);
    EXPECT_EQ(left, 100);
    // Text darkens part of the page, so the count lies between half and all of its 30000 pixels.
    EXPECT_GT(white, 200 * 150 / 2);  // text covers some of it
    EXPECT_LE(white, 200 * 150);
}

}  // namespace
}  // namespace kv::test

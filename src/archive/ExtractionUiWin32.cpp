/*
 * Drives the program's shared wait window, status line and prompts during an extraction. ShowWait
 * opens the window or reuses one already shown. Extracting and Scanning set its label. Progress
 * moves the bar and turns a Cancel press or a held Esc into a Yes/No question. CloseWait undoes
 * ShowWait once, closing the window only when ShowWait created it. text_ keeps the latest label so
 * it can be put back when the user chooses to go on.
 */
#include "archive/ExtractionUiWin32.h"

#include <windows.h>

#include "ui/Application.h"
#include "ui/WaitForm.h"

namespace kv::arc {

namespace {

ui::UserPrompt& prompt() { return ui::Application::instance().prompt(); }

// The key is down now; a press that ended before this step does not count.
bool escapeDown() { return GetAsyncKeyState(VK_ESCAPE) < 0; }

}  // namespace

void WindowsExtractionUi::ShowWait(const std::string& caption, const std::string& status) {
    // Checked before the window is shown: a form that already existed belongs to another
    // operation, so CloseWait leaves it open.
    ownsWait_ = ui::WaitForm::current() == nullptr;
    ui::WaitForm& w = ui::ShowWaitWindow(caption, true, true);
    w.Total = 100;
    w.Done = 0;
    text_ = caption;
    w.show();
    showing_ = true;
    if (status_) status_->ShowStatus(status, true);
    // Lets the window and the status line paint before control returns.
    ui::Application::instance().processMessages();
}

void WindowsExtractionUi::Extracting(const std::string& fileName) {
    text_ = "Extracting " + fileName;
    if (ui::WaitForm* w = ui::WaitForm::current()) w->WaitLabel.setText(text_);
}

void WindowsExtractionUi::Scanning(const std::string& text) {
    ui::WaitForm* w = ui::WaitForm::current();
    if (!w) return;
    text_ = text;
    w->WaitLabel.setText(text);
    w->progressBar.setVisible(false);
    // Repaints the label at once; a form without a handle yet is only relabelled.
    if (w->hwnd()) UpdateWindow(w->hwnd());
}

bool WindowsExtractionUi::Progress(int percent) {
    ui::WaitForm* w = ui::WaitForm::current();
    if (!w) return false;
    // The percent is the current member's: a new member starts the bar again.
    w->progressBar.setVisible(true);
    // Steps by the difference from Done. With Done at 30, a report of 50 steps 20; a new member
    // reporting 5 after 100 steps back by 95.
    ui::StepWaitProgress(w, percent - w->Done);
    if (!w->CancelPressed && !escapeDown()) return false;
    bool stop = prompt().ask({"Extracting was temporarily halted by user.\rWould you like to cancel extracting "
                              "file(s) from this archive?",
                              "Cancel extract", ui::PromptButtons::YesNo, ui::PromptIcon::Question}) ==
                ui::PromptAnswer::Yes;
    if ((w = ui::WaitForm::current())) {
        w->CancelPressed = false;
        if (!stop) w->WaitLabel.setText(text_);
    }
    return stop;
}

void WindowsExtractionUi::CloseWait() {
    if (!showing_) return;
    showing_ = false;
    if (ownsWait_) ui::CloseWaitWindow();
    if (status_) status_->ShowStatus("", false);
}

void WindowsExtractionUi::ShowError(const std::string& caption, const std::string& text) {
    prompt().ask({text, caption, ui::PromptButtons::Ok, ui::PromptIcon::Stop});
}

bool WindowsExtractionUi::Ask(const std::string& caption, const std::string& text) {
    return prompt().ask({text, caption, ui::PromptButtons::YesNo, ui::PromptIcon::Question}) == ui::PromptAnswer::Yes;
}

}  // namespace kv::arc

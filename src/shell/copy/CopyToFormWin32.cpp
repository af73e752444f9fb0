/*
 * Provides three modal dialogs for copying catalogued items to a folder: the progress window that
 * runs a copy job, the question shown when an item already exists at the destination, and the list
 * of selected items not found on their medium. TCopyToForm::Copy builds a CopyJob and hands it
 * this form as its CopyUi, then shows the window modally. On the first show the window posts
 * itself a private message, so the job starts only once the window is up and its modal loop is
 * running. The question, counter and waiting methods give the job its dialogs and its progress
 * display. state_ tracks the run (0 copying, 1 waiting for a medium, 2 ended), and both Cancel and
 * the close box act on it.
 */
#include "shell/copy/CopyToFormWin32.h"

#include "ui/Application.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {
// Posted on the first show: the copy starts once the window is up.
constexpr UINT kStartCopyMessage = WM_APP + 41;
// Help contexts of the missing-items window.
constexpr unsigned long kMissingListHelp = 11400;
constexpr unsigned long kMissingContinueHelp = 11401;
constexpr unsigned long kMissingAbortHelp = 11402;
}  // namespace

// Builds the fixed-size window before placing its controls. Continue ends the modal loop with mrOk
// and Abort with mrAbort. Enter picks Continue and Esc picks Abort, so only an explicit Continue
// counts as going on.
TCopyMissingForm::TCopyMissingForm() {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Missing Files or Folders");
    setWindowClassName("KvCopyMissingForm");
    createHandle();
    setClientSize(420, 290);
    ui::Put(Text1, *this, 10, 10, 400, 44,
            "Some of selected files or folders were not found on the current media, as stated in the catalog. You "
            "should update catalog data for this media.");
    ui::Put(Text2, *this, 10, 56, 400, 16, "If you proceed with copying, these items will be skipped.");
    ui::Put(Text3, *this, 10, 80, 400, 16, "Selected items missing on real media are:");
    ui::Put(FileList, *this, 10, 98, 400, 146);
    FileList.helpContext = kMissingListHelp;
    BtnContinue.modalResult = ui::mrOk;
    ui::Put(BtnContinue, *this, 130, 256, 75, 25, "Continue");
    BtnContinue.setDefault(true);
    BtnContinue.helpContext = kMissingContinueHelp;
    BtnAbort.modalResult = ui::mrAbort;
    ui::Put(BtnAbort, *this, 215, 256, 75, 25, "Abort");
    BtnAbort.helpContext = kMissingAbortHelp;
    setDefaultControl(&BtnContinue);
    setCancelControl(&BtnAbort);
}

TCopyMissingForm::~TCopyMissingForm() { destroyWindow(); }

TOverwriteAskForm::TOverwriteAskForm() {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Replace Item?");
    setWindowClassName("KvOverwriteAskForm");
    createHandle();
    setClientSize(430, 226);
    ui::Put(Icon, *this, 12, 70, 32, 32);
    ui::Put(Text1, *this, 56, 10, 360, 16, "Item with the same name already exists at destination.");
    ui::Put(Text2, *this, 56, 34, 360, 16, "May program replace item:");
    ui::Put(OldFileName, *this, 70, 52, 350, 16);
    ui::Put(OldDetails, *this, 70, 70, 350, 16);
    ui::Put(Text3, *this, 56, 94, 360, 16, "with new item:");
    ui::Put(NewFileName, *this, 70, 112, 350, 16);
    ui::Put(NewDetails, *this, 70, 130, 350, 16);
    ui::Put(AllCheckBox, *this, 56, 156, 364, 20, "Do not ask this again, assume the same answer next time");
    YesButton.modalResult = ui::mrYes;
    ui::Put(YesButton, *this, 95, 190, 75, 25, "Yes");
    YesButton.setDefault(true);
    NoButton.modalResult = ui::mrNo;
    ui::Put(NoButton, *this, 178, 190, 75, 25, "No");
    CancelButton.modalResult = ui::mrCancel;
    ui::Put(CancelButton, *this, 261, 190, 75, 25, "Cancel");
    setDefaultControl(&YesButton);
    setCancelControl(&CancelButton);
}

TOverwriteAskForm::~TOverwriteAskForm() { destroyWindow(); }

// One instance is reused for every question, so the four text lines are refilled and the check box
// is cleared each time; a tick from the last question would otherwise carry over. Any result other
// than Yes or No, including the close box, becomes Cancel. sameForAll is read whatever the answer,
// Cancel included.
OverwriteReply TOverwriteAskForm::Ask(const OverwriteQuestion& question) {
    OldFileName.SetFileName(question.oldPath);
    OldDetails.setText(question.oldDetails);
    NewFileName.SetFileName(question.newPath);
    NewDetails.setText(question.newDetails);
    AllCheckBox.setChecked(false);
    OverwriteReply reply;
    switch (showModal()) {
    case ui::mrYes: reply.answer = OverwriteAnswer::Yes; break;
    case ui::mrNo: reply.answer = OverwriteAnswer::No; break;
    default: reply.answer = OverwriteAnswer::Cancel; break;
    }
    reply.sameForAll = AllCheckBox.checked();
    return reply;
}

// Cancel is both the default and the cancel control, so Enter and Esc both go through cancelClick.
// findMedium is only stored here.
TCopyToForm::TCopyToForm(IFileSystem& files, ui::UserPrompt& prompt, MediumFinder findMedium)
    : files_(files), prompt_(prompt), findMedium_(std::move(findMedium)) {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Copy To...");
    setWindowClassName("KvCopyToForm");
    createHandle();
    setClientSize(420, 228);
    ui::Put(Animation, *this, 74, 8, 272, 60);
    ui::Put(DiskCaptLabel, *this, 10, 78, 96, 16, "Current Media:");
    ui::Put(DiskLabel, *this, 110, 78, 300, 16);
    ui::Put(DestCaptLabel, *this, 10, 98, 96, 16, "Destination:");
    ui::Put(DestLabel, *this, 110, 98, 300, 16);
    ui::Put(StatusLabel, *this, 10, 122, 400, 16);
    ui::Put(ProgressBar, *this, 10, 142, 400, 16);
    ui::Put(Label1, *this, 10, 166, 96, 16, "Total copied:");
    ui::Put(NumLabel, *this, 110, 166, 300, 16);
    // Two lines: a failure's message may be long.
    ui::Put(MessageLabel, *this, 10, 88, 400, 30);
    // The message sits over the Current Media and Destination rows (y 78 to 118). It starts
    // hidden, and run() shows it only after hiding those rows.
    MessageLabel.setVisible(false);
    ui::Put(BtnCancel, *this, 172, 194, 75, 25, "Cancel");
    BtnCancel.onClick = [this](ui::Button&) { cancelClick(); };
    setDefaultControl(&BtnCancel);
    setCancelControl(&BtnCancel);
    // started_ makes only the first show start the copy. Posting the message, rather than running
    // the job here, lets showModal finish showing the window before the long Run begins.
    onShow = [this](ui::Form&) {
        if (!started_) {
            started_ = true;
            PostMessageA(hwnd(), kStartCopyMessage, 0, 0);
        }
    };
    // The close box is the Cancel button: the window stays until the run has ended.
    onCloseQuery = [this](ui::Form&, bool& canClose) {
        // In state 0 or 1 the window refuses to close and treats the close box as Cancel, which
        // asks for confirmation. In state 2 it closes normally.
        if (state_ != 2) {
            canClose = false;
            cancelClick();
        }
    };
}

TCopyToForm::~TCopyToForm() { destroyWindow(); }

// If the copy clip cannot be set, the animation is hidden, and run() then leaves it inactive.
// Resetting state_ and started_ lets the same form carry out another Copy. showModal returns only
// after run() or cancelClick sets a modal result.
void TCopyToForm::Copy(std::vector<CopyEntry> entries, const std::string& destination, const CopyOptions& options) {
    const bool several = entries.size() > 1;
    if (!Animation.setCommonAvi(several ? ui::CommonAvi::CopyFiles : ui::CommonAvi::CopyFile))
        Animation.setVisible(false);
    CopyUi& ui = *this;
    job_ = std::make_unique<CopyJob>(files_, ui, std::move(entries), destination, options);
    state_ = 0;
    started_ = false;
    showModal();
}

// The posted start message runs the job from inside the modal loop. Without a job the message is
// simply consumed.
LRESULT TCopyToForm::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kStartCopyMessage) {
        if (job_)
            run();
        return 0;
    }
    return Form::wndProc(msg, wp, lp);
}

// job_->Run() does the whole copy before returning. state_ becomes 2 before anything else, so a
// Cancel click or the close box after this point is handled as the end of the run. A finished run
// keeps the window open: the info rows are swapped for the result message, and the Cancel button
// turns into OK.
void TCopyToForm::run() {
    DestLabel.SetFileName(job_->destination());
    Animation.setActive(Animation.visible() && Animation.opened());
    job_->Run();
    Animation.setActive(false);
    state_ = 2;
    if (job_->cancel) {
        // A cancelled run closes at once.
        setModalResult(ui::mrCancel);
        return;
    }
    // A run that a failure ended says so, never that all was copied.
    MessageLabel.setText(job_->failure.empty() ? CopyEndMessage(job_->itemsSkipped) : job_->failure);
    StatusLabel.SetFileName("Finished.");
    for (ui::Control* c : {static_cast<ui::Control*>(&DiskCaptLabel), static_cast<ui::Control*>(&DiskLabel),
                           static_cast<ui::Control*>(&DestCaptLabel), static_cast<ui::Control*>(&DestLabel)})
        c->setVisible(false);
    MessageLabel.setVisible(true);
    BtnCancel.setText("&OK");
    if (onFinished)
        onFinished(*this);
}

// Once the run has ended, this is the OK button and closes the window with mrOk. During the run, a
// Yes answer only sets job_->cancel; the job then has to stop, and run() closes the window with
// mrCancel. A No answer lets the copy continue.
void TCopyToForm::cancelClick() {
    if (state_ == 2) {
        setModalResult(ui::mrOk);
        return;
    }
    if (job_ && prompt_.ask({"Would you really like to abort copying?", "Confirmation", ui::PromptButtons::YesNo,
                             ui::PromptIcon::Question}) == ui::PromptAnswer::Yes)
        job_->cancel = true;
}

// Created on first use and kept, so later questions reuse the same window.
OverwriteReply TCopyToForm::askOverwrite(const OverwriteQuestion& question) {
    if (!overwriteForm_)
        overwriteForm_ = std::make_unique<TOverwriteAskForm>();
    return overwriteForm_->Ask(question);
}

// A fresh window for each call. Only Continue returns true; Abort, Esc and the close box return
// false.
bool TCopyToForm::continueWithMissing(const std::vector<std::string>& missing) {
    TCopyMissingForm form;
    form.FileList.setItems(missing);
    return form.showModal() == ui::mrOk;
}

// The range is set again only when the total changes. Both values are clamped to INT_MAX because
// the progress bar takes int: a totalK of 3,000,000,000 gives a range of 2,147,483,647, and once
// doneK passes that limit the bar stays full.
void TCopyToForm::showCounters(std::uint64_t filesCopied, std::uint64_t bytesCopied, std::uint64_t doneK,
                               std::uint64_t totalK) {
    NumLabel.setText(CopyCountersText(filesCopied, bytesCopied));
    if (totalK != totalK_) {
        totalK_ = totalK;
        ProgressBar.setRange(0, static_cast<int>(std::min<std::uint64_t>(totalK, 0x7FFFFFFF)));
    }
    ProgressBar.setPosition(static_cast<int>(std::min<std::uint64_t>(doneK, 0x7FFFFFFF)));
}

// While a medium is awaited, state_ is 1; it still counts as a running copy for Cancel and close.
// The animation is paused while waiting and resumed afterwards, but only if it is visible and has
// a clip open.
void TCopyToForm::waitingForMedium(bool waiting) {
    state_ = waiting ? 1 : 0;
    if (Animation.visible() && Animation.opened())
        Animation.setActive(!waiting);
}

// Handles pending window messages, such as a Cancel click or a repaint, while the caller is busy.
void TCopyToForm::pump() { ui::Application::instance().processMessages(); }

// The high 16 bits are the DOS date and the low 16 bits the DOS time. A failure in either
// conversion gives "unknown". The zeroed buffers leave an empty part if formatting fails.
std::string TCopyToForm::dateTimeText(std::uint32_t dosStamp) {
    FILETIME ft{};
    SYSTEMTIME st{};
    if (!DosDateTimeToFileTime(static_cast<WORD>(dosStamp >> 16), static_cast<WORD>(dosStamp & 0xFFFF), &ft) ||
        !FileTimeToSystemTime(&ft, &st))
        return "unknown";
    char date[80] = {};
    char time[80] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time);
    return std::string(date) + ", " + time;
}

}  // namespace kv

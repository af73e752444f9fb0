/*
 * Provides the Insert Media window and the media prompts that show it. askInsertMedia builds a
 * fresh TMediaForm for each question, fills in the medium's label and type line, and maps the
 * window's modal result to retry, manual select or cancel. Both prompt methods hold the plain
 * pointer while the user is asked and restore the previous cursor afterwards. The buttons are
 * centred with MediaButtonsLeft and laid out again on each show, because ShowManualSelect is set
 * after the form is built.
 */
#include "shell/copy/MediaFormWin32.h"

#include "ui/Application.h"
#include "ui/Fonts.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {
constexpr int kButtonWidth = 90;
constexpr int kClientWidth = 330;

// The search for a medium shows the hourglass; while the user is asked, the
// pointer is the plain one.
class PlainCursorWhileAsking {
public:
    // Saves the current cursor and sets the plain one for the lifetime of the object. The
    // destructor restores the saved cursor on any exit from the question. Copying is deleted so
    // the cursor is restored only once.
    PlainCursorWhileAsking() : previous_(ui::Application::instance().screenCursor()) {
        ui::Application::instance().setScreenCursor(nullptr);
    }
    ~PlainCursorWhileAsking() { ui::Application::instance().setScreenCursor(previous_); }
    PlainCursorWhileAsking(const PlainCursorWhileAsking&) = delete;
    PlainCursorWhileAsking& operator=(const PlainCursorWhileAsking&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace

// With the 8-pixel gap that layoutButtons also steps by, three 90-pixel buttons in 330 pixels
// start at (330 - 270 - 16) / 2 = 22, and two start at (330 - 180 - 8) / 2 = 71.
int MediaButtonsLeft(int clientWidth, int buttonWidth, int count) {
    const int gap = 8;
    return (clientWidth - count * buttonWidth - gap * (count - 1)) / 2;
}

TMediaForm::TMediaForm() {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Insert Media");
    setWindowClassName("KvMediaForm");
    createHandle();
    setClientSize(kClientWidth, 168);
    // Centred horizontally: (330 - 64) / 2 = 133.
    ui::Put(Animation, *this, (kClientWidth - 64) / 2, 8, 64, 48);
    // A clip the program lacks leaves the space empty; the question stays.
    if (!Animation.setResName(GetModuleHandleA(nullptr), "AVIINSERT"))
        Animation.setVisible(false);
    PromptLabel.setAlignment(ui::Label::Alignment::Center);
    ui::Put(PromptLabel, *this, 8, 62, kClientWidth - 16, 16, "Please insert media labeled:");
    NameLabel.setAlignment(ui::Label::Alignment::Center);
    ui::Put(NameLabel, *this, 8, 82, kClientWidth - 16, 18);
    ui::FontDescription bold;
    bold.bold = true;
    // The form owns the bold font, so the font lives as long as NameLabel uses it.
    boldFont_ = ui::createFont(bold);
    NameLabel.setFont(boldFont_.get());
    TypeLabel.setAlignment(ui::Label::Alignment::Center);
    ui::Put(TypeLabel, *this, 8, 102, kClientWidth - 16, 16);
    OKButton.setText("&OK");
    OKButton.modalResult = ui::mrOk;
    OKButton.create(this);
    CancelButton.setText("&Cancel");
    CancelButton.modalResult = ui::mrCancel;
    CancelButton.create(this);
    ManualButton.setText("&Manual Select");
    ManualButton.modalResult = mrManual;
    ManualButton.create(this);
    OKButton.setDefault(true);
    setDefaultControl(&OKButton);
    setCancelControl(&CancelButton);
    layoutButtons();
    // The layout is redone here because the caller sets ShowManualSelect after construction. The
    // clip plays only if it was opened. onHide stops it again.
    onShow = [this](ui::Form&) {
        layoutButtons();
        Animation.setActive(Animation.opened());
        OKButton.setFocus();
    };
    onHide = [this](ui::Form&) { Animation.setActive(false); };
}

TMediaForm::~TMediaForm() { destroyWindow(); }

// Places the buttons in the order OK, Cancel, Manual, each 98 pixels to the right of the last. The
// break leaves Manual Select unplaced when it is hidden, so two buttons are centred as a pair.
void TMediaForm::layoutButtons() {
    ManualButton.setVisible(ShowManualSelect);
    const int count = ShowManualSelect ? 3 : 2;
    int x = MediaButtonsLeft(kClientWidth, kButtonWidth, count);
    for (ui::Button* b : {&OKButton, &CancelButton, &ManualButton}) {
        if (b == &ManualButton && !ShowManualSelect)
            break;
        b->setBounds(x, 132, kButtonWidth, 25);
        x += kButtonWidth + 8;
    }
}

// A Manual Select result maps to ManualSelect only when manual selection was allowed; otherwise it
// is treated as Cancel. The close box and Esc also give Cancel.
InsertMediaAnswer MediaFormPrompts::askInsertMedia(const std::string& label, const std::string& mediaLine,
                                                   bool allowManual) {
    const PlainCursorWhileAsking plain;
    TMediaForm form;
    form.NameLabel.setText(label);
    form.TypeLabel.setText(mediaLine);
    form.ShowManualSelect = allowManual;
    switch (form.showModal()) {
    case ui::mrOk: return InsertMediaAnswer::Retry;
    case TMediaForm::mrManual: return allowManual ? InsertMediaAnswer::ManualSelect : InsertMediaAnswer::Cancel;
    default: return InsertMediaAnswer::Cancel;
    }
}

// Shows the base message box, with the plain pointer held while it is shown.
void MediaFormPrompts::showInformation(const std::string& text, const std::string& caption) {
    const PlainCursorWhileAsking plain;
    PromptMediaPrompts::showInformation(text, caption);
}

}  // namespace kv

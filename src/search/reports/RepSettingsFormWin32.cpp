/*
 * Shows a modal dialog that edits a copy of the report settings (work_): printer, paper size,
 * orientation, units, the four margins, and for each report section its font, font colour,
 * background colour and whether it prints, plus whether icons are included. Most control events
 * write into work_ and then call UpdateReportData, which reads the margin, units, paper and
 * orientation controls back, hands paper and orientation to PushPaperAndOrientation with printer_,
 * and redisplays everything through ShowSettings. The showing_ flag marks that redisplay, so
 * handlers it triggers do not read half-filled controls back. The caller's settings change only
 * after OK, in ShowReportSettings.
 */
#include "search/reports/RepSettingsFormWin32.h"

#include <algorithm>

#include "ui/Fonts.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {

using ui::Put;

// FontOf cuts a font name from the font dialog to this many characters.
constexpr std::size_t kMaxFontName = 255;
// Drawn centred in the sample box, in the current section's font and colour.
constexpr const char* kSampleText = "AaBbCc 12345";

// Splits the report font's style bits into the separate flags the font dialog and createFont take;
// FontOf below packs them back.
ui::FontDescription DescriptionOf(const report::ReportFont& font) {
    ui::FontDescription d;
    d.name = font.name;
    d.size = font.size;
    d.bold = font.style & report::FontStyle::Bold;
    d.italic = font.style & report::FontStyle::Italic;
    d.underline = font.style & report::FontStyle::Underline;
    d.strikeOut = font.style & report::FontStyle::StrikeOut;
    d.color = font.color;
    return d;
}

report::ReportFont FontOf(const ui::FontDescription& d) {
    report::ReportFont font;
    font.name = d.name.substr(0, kMaxFontName);
    // An out-of-range size is pulled into 1..400: a chosen size of 0 becomes 1, one of 500 becomes
    // 400.
    font.size = std::clamp(d.size, 1, 400);
    // The flags are ORed into one byte, so a bold italic description gives Bold | Italic.
    font.style = static_cast<std::uint8_t>((d.bold ? report::FontStyle::Bold : 0) |
                                           (d.italic ? report::FontStyle::Italic : 0) |
                                           (d.underline ? report::FontStyle::Underline : 0) |
                                           (d.strikeOut ? report::FontStyle::StrikeOut : 0));
    font.color = d.color;
    return font;
}

// Maps UnitsCombo's index (items "mm", "inches", "pixels") to units; any other index, including -1
// for no selection, gives millimetres.
report::ReportUnits UnitsOfIndex(int index) {
    switch (index) {
    case 1: return report::ReportUnits::Inches;
    case 2: return report::ReportUnits::Pixels;
    default: return report::ReportUnits::Millimetres;
    }
}

// The inverse of UnitsOfIndex, so showing and reading the combo round-trip.
int IndexOfUnits(report::ReportUnits units) {
    return units == report::ReportUnits::Inches ? 1 : units == report::ReportUnits::Pixels ? 2 : 0;
}

}  // namespace

// work_ is a copy of the given settings: nothing reaches the caller until OK.
TRepSettingsForm::TRepSettingsForm(const ReportSettings& settings, RepSettingsServices services)
    : services_(services), work_(settings) {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    setCaption("Report Settings");
    setWindowClassName("KvRepSettingsForm");
    setBounds(0, 0, 480, 430);
    createHandle();
    setClientSize(470, 400);

    Put(PrinterLabel, *this, 10, 14, 60, 16, "Printer:");
    Put(PrnLabel, *this, 75, 14, 250, 16);
    Put(BtnPrinterSetup, *this, 330, 10, 130, 24, "Printer Setup...");
    Put(PaperSizeLabel, *this, 10, 48, 80, 16, "Paper size:");
    Put(PaperSizeCombo, *this, 95, 44, 170, 240);
    Put(PaperLayoutLabel, *this, 275, 48, 72, 16, "Orientation:");
    Put(PaperLayoutCombo, *this, 350, 44, 110, 100);
    PaperLayoutCombo.setItems({"Portrait", "Landscape"});
    Put(WidthLabel, *this, 10, 80, 80, 16, "Width:");
    Put(WidthEdit, *this, 95, 76, 65, 22);
    Put(HeightLabel, *this, 170, 80, 45, 16, "Height:");
    Put(HeightEdit, *this, 215, 76, 50, 22);
    // No paper of the user's own size: the two only show the paper's.
    WidthEdit.setReadOnly(true);
    HeightEdit.setReadOnly(true);
    Put(UnitsLabel, *this, 275, 80, 72, 16, "Units:");
    Put(UnitsCombo, *this, 350, 76, 110, 100);
    UnitsCombo.setItems({"mm", "inches", "pixels"});
    // One row per margin, in the order of marginEdits(): each label at x, its edit 50 pixels to
    // the right, all on one line.
    const struct {
        ui::Label* label;
        ui::Edit* edit;
        const char* caption;
        int x;
    } margins[] = {{&TopMarginLabel, &TopMarginEdit, "Top:", 10},
                   {&BottomMarginLabel, &BottomMarginEdit, "Bottom:", 125},
                   {&LeftMarginLabel, &LeftMarginEdit, "Left:", 245},
                   {&RightMarginLabel, &RightMarginEdit, "Right:", 355}};
    for (const auto& m : margins) {
        Put(*m.label, *this, m.x, 112, 48, 16, m.caption);
        Put(*m.edit, *this, m.x + 50, 108, 56, 22);
        // A margin is read when its edit loses focus, not on each keystroke, so a half-typed
        // number is never parsed.
        m.edit->onExit = [this](ui::Control&) { UpdateReportData(); };
    }

    Put(ItemsLabel, *this, 10, 154, 80, 16, "Section:");
    Put(ItemsCombo, *this, 95, 150, 170, 250);
    ItemsCombo.setItems(std::vector<std::string>(kReportSectionNames.begin(), kReportSectionNames.end()));
    Put(IncludeCheck, *this, 275, 150, 185, 22, "Print this section");
    Put(BtnFont, *this, 10, 184, 80, 24, "Font...");
    Put(FontLabel, *this, 95, 188, 365, 16);
    Put(FontSample, *this, 10, 214, 450, 50);
    Put(FontColorLabel, *this, 10, 278, 80, 16, "Font colour:");
    Put(FontColorCombo, *this, 95, 274, 145, 200);
    Put(SectionColorLabel, *this, 250, 278, 76, 16, "Background:");
    Put(SectionColorCombo, *this, 330, 274, 130, 200);
    Put(IconsCheck, *this, 10, 316, 250, 22, "Include icons in report");
    Put(BtnOK, *this, 270, 360, 90, 28, "OK");
    Put(BtnCancel, *this, 370, 360, 90, 28, "Cancel");

    // The stored printer name is resolved and the resolved name written back, so work_.printer
    // names the printer actually in use (empty when there is none).
    printer_ = ui::PrinterSettings(ResolveReportPrinter(work_.printer));
    work_.printer = printer_.name();
    // Without any printer the setup dialog has nothing to offer.
    BtnPrinterSetup.setEnabled(!ui::PrinterNames().empty());
    FillPaperSizes();
    // A stored paper this printer does not offer gives way to Default.
    if (PaperSizeCombo.indexOfObject(work_.paperSize) < 1)
        work_.paperSize = kDefaultPaper;
    // Runs before ShowSettings, so the printer already holds the paper and orientation the
    // controls will show.
    PushPaperAndOrientation(printer_, work_.paperSize, work_.portrait);
    current_ = 0;
    // The event handlers below are attached only after the controls have been filled once.
    ShowSettings();

    ItemsCombo.onChange = [this](ui::ComboBox&) { ItemsComboChange(); };
    IncludeCheck.onClick = [this](ui::CheckBox&) { IncludeCheckClick(); };
    BtnFont.onClick = [this](ui::Button&) { BtnFontClick(); };
    FontSample.onClick = [this](ui::Image&) { BtnFontClick(); };
    FontLabel.onClick = [this](ui::Label&) { BtnFontClick(); };
    // The font colour is stored and the sample redrawn at once; the background colour has no
    // sample, so it is only stored.
    FontColorCombo.onChange = [this](ui::ComboBox&) {
        work_.look.fonts[section()].color = FontColorCombo.GetSelectedColor();
        DrawFontSample();
    };
    SectionColorCombo.onChange = [this](ui::ComboBox&) {
        work_.look.colors[section()] = SectionColorCombo.GetSelectedColor();
    };
    UnitsCombo.onChange = [this](ui::ComboBox&) { UnitsComboChange(); };
    PaperSizeCombo.onChange = [this](ui::ComboBox&) { PrinterDataChange(); };
    PaperLayoutCombo.onChange = [this](ui::ComboBox&) { PrinterDataChange(); };
    IconsCheck.onClick = [this](ui::CheckBox&) { work_.look.icons = IconsCheck.checked(); };
    BtnPrinterSetup.onClick = [this](ui::Button&) { BtnPrinterSetupClick(); };
    // The shown section's check box is stored first (Details always prints, so its flag is never
    // written), then UpdateReportData reads edits that may not have lost focus yet.
    BtnOK.onClick = [this](ui::Button&) {
        if (section() != static_cast<std::size_t>(ReportSection::Details))
            work_.look.include[section()] = IncludeCheck.checked();
        UpdateReportData();
        setModalResult(ui::mrOk);
    };
    BtnCancel.onClick = [this](ui::Button&) { setModalResult(ui::mrCancel); };
    setDefaultControl(&BtnOK);
    setCancelControl(&BtnCancel);
}

TRepSettingsForm::~TRepSettingsForm() { destroyWindow(); }

void TRepSettingsForm::FillPaperSizes() {
    // papers_ and the combo are filled in the same order, so a combo index is also an index into
    // papers_, which ShowSettings relies on; each item carries its paper code as its object.
    papers_ = kv::FillPaperSizes(printer_);
    PaperSizeCombo.clear();
    for (const ReportPaperEntry& entry : papers_)
        PaperSizeCombo.addItem(entry.name, entry.paper);
}

// Reads the controls back into work_, applies paper and orientation, and redisplays. While
// ShowSettings fills the controls it returns at once.
void TRepSettingsForm::UpdateReportData() {
    if (showing_)
        return;
    // Margins are read in the units they were shown in, and only when edited,
    // so that switching units does not round them; a text that is no margin
    // keeps the margin it had.
    const auto edits = marginEdits();
    for (std::size_t m = 0; m < edits.size(); ++m)
        if (edits[m]->text() != shownMargins_[m])
            if (const auto value = ParseMargin(edits[m]->text(), work_.units))
                work_.margins[m] = *value;
    // Units are taken only after the margins, which were typed in the old units.
    work_.units = UnitsOfIndex(UnitsCombo.itemIndex());
    const int paper = PaperSizeCombo.itemIndex();
    // With no paper selected (-1) the stored paper stays.
    if (paper >= 0)
        work_.paperSize = static_cast<int>(PaperSizeCombo.object(paper));
    // Index 0 is "Portrait", 1 "Landscape".
    work_.portrait = PaperLayoutCombo.itemIndex() == 0;
    ApplySettings();
    ShowSettings();
}

void TRepSettingsForm::ApplySettings() { PushPaperAndOrientation(printer_, work_.paperSize, work_.portrait); }

// Writes work_ into every control; shownMargins_ keeps each margin's text for UpdateReportData's
// comparison.
void TRepSettingsForm::ShowSettings() {
    showing_ = true;
    PrnLabel.setText(printer_.name().empty() ? std::string("(no printer)") : printer_.name());
    UnitsCombo.setItemIndex(IndexOfUnits(work_.units));
    const auto edits = marginEdits();
    for (std::size_t m = 0; m < edits.size(); ++m) {
        shownMargins_[m] = FormatMargin(work_.margins[m], work_.units);
        edits[m]->setText(shownMargins_[m]);
    }
    const int paper = PaperSizeCombo.indexOfObject(work_.paperSize);
    PaperSizeCombo.setItemIndex(paper);
    PaperLayoutCombo.setItemIndex(work_.portrait ? 0 : 1);
    // Orientation cannot be chosen while the Default paper is selected.
    PaperLayoutCombo.setEnabled(work_.paperSize != kDefaultPaper);
    std::string width, height;
    // No size is shown for the first entry or for a paper not in the list (-1). Sizes come in
    // tenths of a millimetre and are swapped for landscape: 2100 x 2970 then gives width 2970,
    // shown as 297 mm converted to design pixels and formatted in the chosen units like a margin.
    if (paper > 0) {
        SIZE size = papers_[static_cast<std::size_t>(paper)].tenthsMm;
        if (!work_.portrait)
            std::swap(size.cx, size.cy);
        const auto show = [&](LONG tenths) {
            return FormatMargin(report::ToDesignPixels(tenths / 10.0, report::ReportUnits::Millimetres), work_.units);
        };
        width = show(size.cx);
        height = show(size.cy);
    }
    WidthEdit.setText(width);
    HeightEdit.setText(height);

    const std::size_t s = section();
    ItemsCombo.setItemIndex(static_cast<int>(s));
    const report::ReportFont& font = work_.look.fonts[s];
    FontLabel.setText(FontCaption(font));
    FontColorCombo.SetSelectedColor(font.color);
    SectionColorCombo.SetSelectedColor(work_.look.colors[s]);
    IncludeCheck.setChecked(work_.look.include[s]);
    // The Details section always prints, so its check box is disabled.
    IncludeCheck.setEnabled(s != static_cast<std::size_t>(ReportSection::Details));
    IconsCheck.setChecked(work_.look.icons);
    // Cleared first so IncludeCheckClick stores the value just shown, then enables the font
    // controls to match and redraws the sample.
    showing_ = false;
    IncludeCheckClick();
}

// The check box's state goes to the section it was shown for, before current_ moves to the newly
// chosen section.
void TRepSettingsForm::ItemsComboChange() {
    if (showing_ || ItemsCombo.itemIndex() < 0)
        return;
    if (section() != static_cast<std::size_t>(ReportSection::Details))
        work_.look.include[section()] = IncludeCheck.checked();
    current_ = ItemsCombo.itemIndex();
    ShowSettings();
}

void TRepSettingsForm::IncludeCheckClick() {
    const bool on = IncludeCheck.checked();
    if (!showing_ && section() != static_cast<std::size_t>(ReportSection::Details))
        work_.look.include[section()] = on;
    // An excluded section gets its font and colour controls disabled; DrawFontSample then draws
    // the sample grey.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&BtnFont, &FontLabel, &FontColorLabel, &FontColorCombo,
                                                              &SectionColorLabel, &SectionColorCombo})
        c->setEnabled(on);
    DrawFontSample();
}

// Draws into a 450 x 50 bitmap matching FontSample's size through a memory DC; if the bitmap
// cannot be made the old sample stays. The old font and bitmap are selected back before the DC is
// deleted.
void TRepSettingsForm::DrawFontSample() {
    const int width = 450, height = 50;
    ui::PixelBitmap picture = ui::createPixelBitmap(width, height);
    if (!picture.bitmap.get())
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldBitmap = SelectObject(dc, picture.bitmap.get());
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    const report::ReportFont& font = work_.look.fonts[section()];
    ui::GdiObject<HFONT> sampleFont = ui::createFont(DescriptionOf(font));
    const HGDIOBJ oldFont = SelectObject(dc, sampleFont.get());
    SetBkMode(dc, TRANSPARENT);
    // A disabled font button means the section is excluded, so the text goes grey.
    SetTextColor(dc, BtnFont.enabled() ? report::ResolveColor(font.color) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, kSampleText, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    FontSample.setBitmap(std::move(picture.bitmap));
}

void TRepSettingsForm::BtnFontClick() {
    // FontSample is not disabled with the other controls, so its clicks for an excluded section
    // stop here.
    if (!BtnFont.enabled())
        return;
    report::ReportFont& font = work_.look.fonts[section()];
    // A cancelled dialog leaves the font unchanged; a chosen one goes through UpdateReportData so
    // caption and sample are redisplayed.
    if (const auto chosen = services_.fonts.chooseFont(DescriptionOf(font))) {
        font = FontOf(*chosen);
        UpdateReportData();
    }
}

void TRepSettingsForm::UnitsComboChange() { UpdateReportData(); }

void TRepSettingsForm::PrinterDataChange() { UpdateReportData(); }

void TRepSettingsForm::BtnPrinterSetupClick() {
    // Edits are read first so typed margins survive the redisplay after setup.
    UpdateReportData();
    if (!printer_.RunSetupDialog(hwnd()))
        return;
    // A new printer may offer other papers: the list is refilled, and paper and orientation are
    // taken from the printer's setup.
    work_.printer = printer_.name();
    FillPaperSizes();
    PullPaperAndOrientation(printer_, work_.paperSize, work_.portrait);
    ShowSettings();
}

// Cancel returns false with settings untouched; OK copies the result and saves it when a store is
// given.
bool ShowReportSettings(ReportSettings& settings, RepSettingsServices services) {
    TRepSettingsForm form(settings, services);
    if (form.showModal() != ui::mrOk)
        return false;
    settings = form.settings();
    if (services.store)
        SaveReportSettings(*services.store, settings);
    return true;
}

// Edits the settings currently stored (CurrentReportSettings with the store, which may be null).
bool ShowReportSettings(RepSettingsServices services) {
    ReportSettings settings = CurrentReportSettings(services.store);
    return ShowReportSettings(settings, services);
}

}  // namespace kv

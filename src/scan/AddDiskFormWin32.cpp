/*
 * A Win32 dialog for choosing the drive, catalog and scan options used to add a new disk or update
 * a catalogued one. The constructor makes one speed button per drive in the logical-drive mask and
 * wires every handler. Run resets `state`, hides drives unfit for an update, loads the boxes from
 * the defaults, in update mode finds the drive holding the medium, then shows the dialog modally.
 * Choosing a drive in SelectDrive rebuilds TemplateDisk, runs findMatchingDisks to fill the
 * candidates or mediaMatches, and refreshes the status line through showDriveStatus. OK is settled
 * by DecideOk, and scanOptions reads the result. Each outside action goes through an optional
 * function in services_ and is checked before it is called.
 */
#include "scan/AddDiskFormWin32.h"

#include <algorithm>

#include "base/text/AnsiCase.h"
#include "system/drives/MediaTypes.h"
#include "ui/Application.h"
#include "ui/PlaceControl.h"

namespace kv {

namespace {

// Button side, column pitch and minimum columns; the fixed form width is 9 × 45 + 33 = 438.
constexpr int kButton = 41;
constexpr int kPitch = 45;
constexpr int kMinPerRow = 9;
constexpr int kFormWidth = kMinPerRow * kPitch + 33;

constexpr int kGlyph = 32;

// Pop-up help topics over the dialog.
constexpr unsigned long kHelpAddDisk = 10000;
constexpr unsigned long kHelpVirtualRoot = 10003;
constexpr unsigned long kHelpDriveButton = 10012;
constexpr unsigned long kHelpAdvanced = 10013;
// The carry-over box: from other disks (adding) or from the chosen source (updating).
constexpr unsigned long kHelpImportOther = 10009;
constexpr unsigned long kHelpImportFrom = 10010;

// The icon drawn into a one-picture glyph strip over the button's face colour,
// so that its soft edges blend with the face; the bottom-left pixel, the
// see-through colour, is kept clear of the icon.
HBITMAP DriveGlyph(HICON icon) {
    // The bitmap is made compatible with the screen DC, not with the new memory DC, which starts
    // with a monochrome bitmap selected and would make the glyph monochrome.
    const COLORREF key = GetSysColor(COLOR_BTNFACE);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kGlyph, kGlyph);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH fill = CreateSolidBrush(key);
    const RECT all{0, 0, kGlyph, kGlyph};
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    DrawIconEx(dc, 0, 0, icon, kGlyph, kGlyph, 0, nullptr, DI_NORMAL);
    // The bottom-left pixel is forced back to the face colour after the icon is drawn.
    SetPixel(dc, 0, kGlyph - 1, key);
    // The old bitmap is put back before DeleteDC so the returned bitmap is no longer selected. The
    // caller owns it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

struct BoxPlace {
    ui::CheckBox& box;
    const char* text;
};

}  // namespace

// The form's handle is created before any child, because each child is created into it.
TAddDiskForm::TAddDiskForm(AddDiskServices services) : services_(std::move(services)) {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Add New Disk");
    setWindowClassName("KvAddDiskForm");
    setBounds(0, 0, kFormWidth, 420);
    createHandle();
    keyPreview = true;
    // With no logical-drive service the mask is 0, no buttons are made, and layout shows
    // EmptyDriveLabel.
    DriveMask = services_.logicalDrives ? services_.logicalDrives() : 0;
    for (int i = 0; i < 26; ++i) {
        if (!(DriveMask & (1u << i))) continue;
        auto b = std::make_unique<DriveButton>();
        b->letter = static_cast<char>('A' + i);
        // All drive buttons share group 1 with allowAllUp, so at most one is down and none need
        // be.
        b->button.groupIndex = 1;
        b->button.allowAllUp = true;
        const std::uint8_t media = services_.mediaType ? services_.mediaType(b->letter) : MediaType::Unknown;
        b->button.hint = MediaTypeName(media) + " (" + b->letter + ":)";
        b->button.showHint = true;
        // The icon is destroyed once copied into the glyph. The bitmap is kept in b->glyph for as
        // long as the button lives.
        if (HICON icon = services_.driveIcon ? services_.driveIcon(b->letter) : nullptr) {
            b->glyph.reset(DriveGlyph(icon));
            DestroyIcon(icon);
            b->button.setGlyph(b->glyph.get());
        }
        b->button.create(this);
        b->label.setText(std::string("&") + b->letter + ":");
        b->label.setAlignment(ui::Label::Alignment::Center);
        b->label.setFocusControl(&DiskName);
        b->label.create(this);
        DriveButton* raw = b.get();
        // `raw` stays valid after the push_back, because the vector moves the unique_ptr and not
        // the DriveButton.
        b->button.onClick = [this, raw](ui::SpeedButton&) { SelectDrive(raw); };
        driveButtons.push_back(std::move(b));
    }
    EmptyDriveLabel.setText("No drives are available");
    EmptyDriveLabel.create(this);
    DiskNameLabel.setText("Disk name:");
    DiskNameLabel.create(this);
    DiskName.create(this);
    DatabaseLabel.setText("Add/Update in Catalog:");
    DatabaseLabel.create(this);
    DatabaseList.create(this);
    DatabaseList.onChange = [this](ui::ComboBox&) {
        findMatchingDisks();
        showDriveStatus();
    };
    VirtualRootCheck.setText("Virtual root:");
    VirtualRootCheck.create(this);
    // selecting_ makes the handler do nothing while SelectDrive is setting the box. Any old root
    // is dropped first, so cancelling the browse, which returns an empty path, leaves no root. A
    // path such as D:\Photos gains a trailing backslash.
    VirtualRootCheck.onClick = [this](ui::CheckBox&) {
        if (selecting_ || !SelectedDriveButton) return;
        SelectedDriveButton->virtualRoot.clear();
        if (VirtualRootCheck.checked() && services_.browseVirtualRoot) {
            std::string root = services_.browseVirtualRoot(SelectedDriveButton->letter);
            if (!root.empty() && root.back() != '\\') root += '\\';
            // The whole drive chosen is no virtual root.
            if (root != "\\") SelectedDriveButton->virtualRoot = root;
        }
        // The box ends up ticked only if a root was kept, whatever the user clicked.
        VirtualRootCheck.setChecked(!SelectedDriveButton->virtualRoot.empty());
        VirtualRootLabel.setText(SelectedDriveButton->virtualRoot.empty() ? "(none)" : SelectedDriveButton->virtualRoot);
        findMatchingDisks();
        showDriveStatus();
    };
    VirtualRootLabel.setText("(none)");
    VirtualRootLabel.create(this);

    OKBtn.setText("&OK");
    OKBtn.create(this);
    OKBtn.onClick = [this](ui::Button&) { OKBtnClick(); };
    CancelBtn.setText("Cancel");
    CancelBtn.modalResult = ui::mrCancel;
    CancelBtn.create(this);
    DiskInfoBtn.setText("Disk &Info");
    DiskInfoBtn.create(this);
    // The match is the first candidate when adding, or the updated disk when updating. Lent's
    // destructor puts back the template's own catalogued date when the block ends, even if
    // showDiskInfo throws.
    DiskInfoBtn.onClick = [this](ui::Button&) {
        if (!services_.showDiskInfo || !TemplateDisk || !SelectedDriveButton) return;
        // The template shows the matching disk's cataloguing date, lent for the display only.
        const Node* match = state.addMode ? (state.candidates.empty() ? nullptr : state.candidates.front()) : state.updatedDisk;
        const auto* disk = match ? RecordAs<TDiskRec>(match->record()) : nullptr;
        struct Lent {
            double& date;
            double own;
            ~Lent() { date = own; }
        } lent{TemplateDisk->volume.catalogued, TemplateDisk->volume.catalogued};
        if (disk) lent.date = disk->volume.catalogued;
        services_.showDiskInfo(*TemplateDisk, SelectedDriveButton->letter);
    };
    AdvancedBtn.setText("Advanced >>");
    AdvancedBtn.create(this);
    // The options panel and Save as default show and hide together, and layout rebuilds the form's
    // height around them.
    AdvancedBtn.onClick = [this](ui::Button&) {
        OptionsPanel.setVisible(!OptionsPanel.visible());
        DefaultCheck.setVisible(OptionsPanel.visible());
        layout();
        // The status line moved down: nothing of its old place may stay on it.
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    };
    setDefaultControl(&OKBtn);
    setCancelControl(&CancelBtn);

    OptionsPanel.create(this);
    // The order here is the order of the boxes on the panel.
    const BoxPlace boxes[] = {
        {BrowseArchiveCheck, "Browse inside compressed files (ZIP, ARJ, RAR...)"},
        {Import4DOSCheck, "Import 'Descript.ion' files"},
        {ImportBBSCheck, "Import 'Files.bbs' files"},
        {ImportDizCheck, "Import 'File_id.diz' files"},
        {ImportCommentCheck, "Import archive's comment"},
        {KeepCurrentCheck, "Import existing descriptions from other disks in the catalog"},
        {EjectMediaCheck, "Eject media when finished (if supported by drive)"},
        {ArchiveQuickScan, "Allow quick archive scan when updating disk image"},
        {ArchiveDescOnly, "Look only for descriptions, do not import file contents"},
    };
    int y = 4;
    for (const BoxPlace& p : boxes) {
        ui::Put(p.box, OptionsPanel, 8, y, kFormWidth - 40, 18, p.text);
        // The box is captured by reference, because only its address tells the boxes apart. Import
        // existing descriptions only enables the combo. The other boxes run setupDialog, naming
        // the box that changed so that dependent boxes can be settled.
        p.box.onClick = [this, &box = p.box](ui::CheckBox&) {
            if (&box == &KeepCurrentCheck) {
                ImportDescCombo.setEnabled(KeepCurrentCheck.checked());
                return;
            }
            setupDialog(&box == &BrowseArchiveCheck ? BoxChange::BrowseArchives
                        : &box == &ImportCommentCheck ? BoxChange::ImportComment
                                                      : BoxChange::Other);
        };
        y += 20;
        if (&p.box == &KeepCurrentCheck) {
            ImportDescCombo.setItems({"disk you are updating", "all disks in the catalog"});
            ui::Put(ImportDescCombo, OptionsPanel, 26, y, 200, 22);
            y += 26;
        }
    }
    // The panel is made just tall enough for its rows. Nine boxes plus the combo row give y = 4 +
    // 180 + 26 = 210, so the panel is 214 high. layout keeps this height.
    OptionsPanel.setBounds(8, 0, kFormWidth - 24, y + 4);
    DefaultCheck.setText("Save as default");
    DefaultCheck.create(this);
    StatusBar.create(this);
    StatusBar.setPanels({{"", 100}});
    OptionsPanel.setVisible(false);
    DefaultCheck.setVisible(false);
}

TAddDiskForm::~TAddDiskForm() { destroyWindow(); }

// Only visible drive buttons are placed. The row holds between 9 buttons and as many 41-pixel
// buttons as fit in two thirds of the work area. On a 1920-wide work area with 12 drives, the row
// holds 12 and the form is 12 × 45 + 33 = 573 wide. With 5 drives it stays at 9, giving a width of
// 438.
void TAddDiskForm::layout() {
    std::vector<DriveButton*> shown;
    for (auto& b : driveButtons)
        if (b->button.visible()) shown.push_back(b.get());
    const RECT work = ui::Application::workArea();
    const int fit = std::max(kMinPerRow, static_cast<int>((work.right - work.left) * 2 / 3 / kButton));
    const int perRow = std::clamp(static_cast<int>(shown.size()), kMinPerRow, fit);
    const int width = perRow * kPitch + 33;
    int y = 10;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int col = static_cast<int>(i) % perRow;
        // Rows are kButton + 24 = 65 apart, leaving room for the letter label under each button.
        // After the loop, y is the top of the last row, or 10 when there are no buttons.
        y = 10 + static_cast<int>(i) / perRow * (kButton + 24);
        shown[i]->button.setBounds(14 + col * kPitch, y, kButton, kButton);
        shown[i]->label.setBounds(14 + col * kPitch, y + kButton + 2, kButton, 16);
    }
    EmptyDriveLabel.setVisible(shown.empty());
    EmptyDriveLabel.setBounds(14, 20, width - 40, 16);
    y += kButton + 30;
    DiskNameLabel.setBounds(14, y, 140, 16);
    DiskName.setBounds(160, y - 2, width - 190, 22);
    y += 28;
    DatabaseLabel.setBounds(14, y, 140, 16);
    DatabaseList.setBounds(160, y - 2, width - 190, 22);
    y += 28;
    VirtualRootCheck.setBounds(14, y, 100, 18);
    VirtualRootLabel.setBounds(120, y + 1, width - 150, 16);
    y += 28;
    OKBtn.setBounds(14, y, 75, 25);
    CancelBtn.setBounds(96, y, 75, 25);
    DiskInfoBtn.setBounds(178, y, 75, 25);
    AdvancedBtn.setBounds(width - 110, y, 85, 25);
    y += 32;
    OptionsPanel.setBounds(8, y, width - 24, OptionsPanel.height());
    if (OptionsPanel.visible()) y += OptionsPanel.height() + 4;
    DefaultCheck.setBounds(14, y, 200, 18);
    if (DefaultCheck.visible()) y += 22;
    // The client height leaves 24 pixels for the status bar, which is 22 high, under the last row.
    setClientSize(width, y + 24);
    StatusBar.setBounds(0, y, width, 22);
    // The one panel spans the line: its text is the drive's whole status.
    StatusBar.setPanelWidth(0, width);
}

// In update mode, a drive is shown only if its media type fits the disk's medium. Every button is
// released and loses its virtual root. OK and Disk Info stay disabled until a drive is chosen.
void TAddDiskForm::prepareForm(std::uint8_t referenceMedia, bool update) {
    for (auto& b : driveButtons) {
        const bool fits = !update || !services_.mediaType || DriveFitsUpdate(services_.mediaType(b->letter), referenceMedia);
        b->button.setVisible(fits);
        b->label.setVisible(fits);
        b->button.setDown(false);
        b->virtualRoot.clear();
    }
    layout();
    OKBtn.setEnabled(false);
    DiskInfoBtn.setEnabled(false);
}

// Returns false when, in update mode, the medium cannot be located, or when the dialog is not
// closed with OK.
bool TAddDiskForm::Run(Node* updatedDisk, const ScanOptions& defaults, bool ejectMedia) {
    state = AddDiskState{};
    state.addMode = updatedDisk == nullptr;
    state.updatedDisk = updatedDisk;
    const auto* updated = updatedDisk ? RecordAs<TDiskRec>(updatedDisk->record()) : nullptr;
    prepareForm(updated ? updated->volume.mediaType : MediaType::Unknown, !state.addMode);

    std::vector<std::string> names;
    int index = 0;
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        names.push_back(catalogs[i]->text());
        if (catalogs[i] == preferredCatalog) index = static_cast<int>(i);
    }
    DatabaseList.setItems(names);
    // The preferred catalog is chosen if present, otherwise the first one. With no catalogs the
    // index is -1, so selectedCatalog gives null.
    DatabaseList.setItemIndex(names.empty() ? -1 : index);

    Import4DOSCheck.setChecked(defaults.import4Dos);
    ImportBBSCheck.setChecked(defaults.importBbs);
    ImportDizCheck.setChecked(defaults.importDiz);
    ImportCommentCheck.setChecked(defaults.importComment);
    // Carrying descriptions over is offered from the defaults only when updating.
    KeepCurrentCheck.setChecked(!state.addMode && defaults.carryOver);
    BrowseArchiveCheck.setChecked(defaults.browseArchives);
    EjectMediaCheck.setChecked(ejectMedia);
    ArchiveDescOnly.setChecked(defaults.archiveDescOnly);
    ArchiveQuickScan.setChecked(defaults.archiveQuickScan);
    DefaultCheck.setChecked(false);
    setCaption(state.addMode ? "Add New Disk" : "Update Disk");
    KeepCurrentCheck.setText(state.addMode ? "Import existing descriptions from other disks in the catalog"
                                           : "Import existing descriptions from:");
    ImportDescCombo.setVisible(!state.addMode);
    ImportDescCombo.setItemIndex(0);
    ImportDescCombo.setEnabled(KeepCurrentCheck.checked());
    // Settles the boxes that depend on others, as loaded from the defaults, before any drive is
    // chosen.
    setupDialog(BoxChange::None);
    // A null drive clears the selection, the name box and the candidates from any earlier run.
    SelectDrive(nullptr);

    if (!state.addMode && updated) {
        // Update mode: the drive that holds the disk's medium.
        StatusBar.setPanelText(0, "Looking for selected media, please wait...");
        const std::optional<char> letter = services_.locateMedia ? services_.locateMedia(updatedDisk) : std::nullopt;
        if (!letter) return false;
        for (auto& b : driveButtons) {
            if (b->letter != *letter || !b->button.visible()) continue;
            // The virtual root is set before SelectDrive so that SelectDrive shows it and matches
            // with it.
            if (updated->isVirtual()) b->virtualRoot = updated->virtualPath;
            SelectDrive(b.get());
        }
    }
    if (showModal() != ui::mrOk) return false;
    if (DefaultCheck.checked() && services_.saveDefaults) {
        // scanOptions counts a disabled box as off, but the saved defaults keep the raw ticks of
        // the three boxes below.
        ScanOptions boxes = scanOptions(defaults);
        // What is checked is saved, also where the box is disabled now.
        boxes.carryOver = KeepCurrentCheck.checked();
        boxes.archiveDescOnly = ArchiveDescOnly.checked();
        boxes.archiveQuickScan = ArchiveQuickScan.checked();
        services_.saveDefaults(boxes, EjectMediaCheck.checked());
    }
    return true;
}

Node* TAddDiskForm::selectedCatalog() const {
    const int i = DatabaseList.itemIndex();
    // Returns null when nothing is chosen or the index is out of range.
    return i >= 0 && static_cast<std::size_t>(i) < catalogs.size() ? catalogs[static_cast<std::size_t>(i)] : nullptr;
}

// Without a chosen drive, the result is a default MediumChoice. `volume` points into TemplateDisk,
// which the next drive choice replaces.
MediumChoice TAddDiskForm::medium() const {
    MediumChoice m;
    if (!SelectedDriveButton) return m;
    m.volume = TemplateDisk.get();
    m.letter = SelectedDriveButton->letter;
    m.virtualRoot = SelectedDriveButton->virtualRoot;
    m.folderExists = services_.folderExists;
    return m;
}

void TAddDiskForm::SelectDrive(DriveButton* button) {
    selecting_ = true;
    // Pending messages are handled before the drive is checked.
    ui::Application::instance().processMessages();
    // Choosing the drive that is already down releases it, so no drive is chosen. A drive that
    // fails the ready check is also left unchosen.
    if (button && button == SelectedDriveButton) button = nullptr;
    if (button && services_.checkDriveReady && !services_.checkDriveReady(button->letter)) button = nullptr;
    for (auto& b : driveButtons) b->button.setDown(b.get() == button);
    SelectedDriveButton = button;
    OKBtn.setEnabled(button != nullptr);
    DiskInfoBtn.setEnabled(button != nullptr);
    VirtualRootCheck.setEnabled(button != nullptr);
    if (!button) {
        DiskName.setText("");
        VirtualRootCheck.setChecked(false);
        VirtualRootLabel.setText("(none)");
        state.candidates.clear();
    } else {
        // Each drive choice starts from a fresh disk record filled by the service.
        TemplateDisk = std::make_unique<TDiskRec>();
        if (services_.initDiskRecord) services_.initDiskRecord(button->letter, *TemplateDisk);
        VirtualRootCheck.setChecked(!button->virtualRoot.empty());
        VirtualRootLabel.setText(button->virtualRoot.empty() ? "(none)" : button->virtualRoot);
        findMatchingDisks();
    }
    VirtualRootLabel.setEnabled(VirtualRootCheck.enabled() && VirtualRootCheck.checked());
    selecting_ = false;
    // The status is shown only after selecting_ is cleared.
    showDriveStatus();
}

void TAddDiskForm::SelectDriveByLetter(char letter) {
    // Lower-case letters are shifted to upper case, so 'c' gives 'C'. Hidden buttons cannot be
    // chosen.
    const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    for (auto& b : driveButtons)
        if (b->letter == upper && b->button.visible()) SelectDrive(b.get());
}

void TAddDiskForm::findMatchingDisks() {
    if (!SelectedDriveButton) return;
    Node* match = nullptr;
    // When adding, the name starts as the volume label and the match is the first disk found in
    // the chosen catalog. When updating, the match is always the disk being updated, and only
    // whether the medium matches it is recorded.
    if (state.addMode) {
        DiskName.setText(TemplateDisk->label);
        state.candidates.clear();
        if (Node* cat = selectedCatalog()) state.candidates = FindMatchingDisks(*cat, medium());
        match = state.candidates.empty() ? nullptr : state.candidates.front();
    } else {
        match = state.updatedDisk;
        const auto* updated = match ? RecordAs<TDiskRec>(match->record()) : nullptr;
        state.mediaMatches = updated && MediaMatchesDisk(medium(), *updated);
    }
    // The template takes reserved2 and the description from the matched disk. With keepDiskName,
    // the name box shows the catalogued name instead.
    if (const auto* disk = match ? RecordAs<TDiskRec>(match->record()) : nullptr) {
        if (services_.keepDiskName) DiskName.setText(match->text());
        TemplateDisk->volume.reserved2 = disk->volume.reserved2;
        TemplateDisk->description = disk->description;
    }
    // Selects all of the name so that typing replaces it.
    if (DiskName.hwnd()) SendMessageA(DiskName.hwnd(), EM_SETSEL, 0, -1);
}

void TAddDiskForm::showDriveStatus() {
    const bool matched = state.addMode ? !state.candidates.empty() : state.mediaMatches;
    StatusBar.setPanelText(0, DriveStatusText(medium(), state.addMode, matched));
}

// SetupDialog may change browseArchives and importComment and decides whether the two archive
// boxes are enabled. `changed` is null for BoxChange::None and BoxChange::Other.
void TAddDiskForm::setupDialog(BoxChange change) {
    ScanOptionBoxes b;
    b.browseArchives = BrowseArchiveCheck.checked();
    b.import4Dos = Import4DOSCheck.checked();
    b.importBbs = ImportBBSCheck.checked();
    b.importDiz = ImportDizCheck.checked();
    b.importComment = ImportCommentCheck.checked();
    const bool* changed = change == BoxChange::BrowseArchives  ? &b.browseArchives
                          : change == BoxChange::ImportComment ? &b.importComment
                                                               : nullptr;
    SetupDialog(b, state.addMode, changed);
    BrowseArchiveCheck.setChecked(b.browseArchives);
    ImportCommentCheck.setChecked(b.importComment);
    ArchiveDescOnly.setEnabled(b.archiveDescOnlyEnabled);
    ArchiveQuickScan.setEnabled(b.archiveQuickScanEnabled);
}

void TAddDiskForm::OKBtnClick() {
    // The decision reads the carry-over boxes as the user left them.
    state.keepCurrent = KeepCurrentCheck.checked();
    // An item index of -1 is stored as 0.
    state.importDescIndex = std::max(0, ImportDescCombo.itemIndex());
    // DecideOk may change keepCurrent and importDescIndex, and the boxes are set from them
    // afterwards. StayShowCarryOver opens the options panel and moves focus to the carry-over box.
    switch (DecideOk(state, services_.prompt ? *services_.prompt : ui::Application::instance().prompt(),
                     services_.selectDisk)) {
    case OkOutcome::Accept:
        setModalResult(ui::mrOk);
        break;
    case OkOutcome::StayShowCarryOver:
        OptionsPanel.setVisible(true);
        DefaultCheck.setVisible(true);
        layout();
        KeepCurrentCheck.setFocus();
        break;
    case OkOutcome::Stay:
        break;
    }
    // An update chosen here carries over: the boxes show it.
    KeepCurrentCheck.setChecked(state.keepCurrent);
    ImportDescCombo.setItemIndex(state.importDescIndex);
    ImportDescCombo.setEnabled(state.keepCurrent);
}

// Starting from the defaults keeps every option the form has no box for. Carry-over is on if
// either the decision or the box turned it on. Combo item 1 means all disks in the catalog.
ScanOptions TAddDiskForm::scanOptions(const ScanOptions& defaults) const {
    ScanOptions o = defaults;
    o.browseArchives = BrowseArchiveCheck.checked();
    o.import4Dos = Import4DOSCheck.checked();
    o.importBbs = ImportBBSCheck.checked();
    o.importDiz = ImportDizCheck.checked();
    o.importComment = ImportCommentCheck.checked();
    o.carryOver = state.keepCurrent || KeepCurrentCheck.checked();
    o.carryFromAllDisks = ImportDescCombo.itemIndex() == 1;
    o.archiveDescOnly = ArchiveDescOnly.enabled() && ArchiveDescOnly.checked();
    o.archiveQuickScan = ArchiveQuickScan.enabled() && ArchiveQuickScan.checked();
    return o;
}

bool TAddDiskForm::preTranslateMessage(MSG& msg) {
    // A drive letter (alone, or with Alt) presses that drive's button; in the name box only with Alt.
    const bool alt = msg.message == WM_SYSKEYDOWN;
    // wParam holds the upper-case virtual key code for letter keys. The high bit of GetKeyState
    // marks a key held down, so Ctrl or Shift combinations pass through. A plain letter typed in
    // the name box stays as text.
    if ((msg.message == WM_KEYDOWN || alt) && msg.wParam >= 'A' && msg.wParam <= 'Z' &&
        !(GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_SHIFT) & 0x8000) &&
        (alt || msg.hwnd != DiskName.hwnd())) {
        for (auto& b : driveButtons) {
            if (b->letter == static_cast<char>(msg.wParam) && b->button.visible()) {
                SelectDrive(b.get());
                // Returning true consumes the key even when the drive check then fails.
                return true;
            }
        }
    }
    return Form::preTranslateMessage(msg);
}

unsigned long TAddDiskForm::helpTopicAt(POINT point) const {
    HWND child = ChildWindowFromPointEx(hwnd(), point, CWP_SKIPINVISIBLE);
    // Down through the panels to the control itself.
    for (HWND parent = hwnd(); child && child != parent;) {
        POINT inner = point;
        MapWindowPoints(hwnd(), child, &inner, 1);
        HWND deeper = ChildWindowFromPointEx(child, inner, CWP_SKIPINVISIBLE);
        if (!deeper || deeper == child) break;
        parent = child;
        child = deeper;
    }
    // The carry-over box has its own topic in each mode. Any other control, or no control, falls
    // back to the dialog's general topic.
    if (child && child == KeepCurrentCheck.hwnd()) return state.addMode ? kHelpImportOther : kHelpImportFrom;
    if (child == AdvancedBtn.hwnd()) return kHelpAdvanced;
    if (child && child == VirtualRootLabel.hwnd()) return kHelpVirtualRoot;
    for (const auto& b : driveButtons)
        if (child && child == b->button.hwnd()) return kHelpDriveButton;
    return kHelpAddDisk;
}

LRESULT TAddDiskForm::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_HELP) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lp);
        // HELPINFO gives the mouse position in screen coordinates, so it is mapped to the form's
        // client area, the space helpTopicAt searches in.
        POINT at = info->MousePos;
        ScreenToClient(hwnd(), &at);
        ui::Application::instance().helpContext(hwnd(), helpTopicAt(at), true);
        return TRUE;
    }
    return ui::Form::wndProc(msg, wp, lp);
}

}  // namespace kv

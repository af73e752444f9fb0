/*
 * Builds the about box and the "Tip of the Day" window, each constructor placing its controls at
 * fixed client positions and wiring their events. The about box fills its operating system labels
 * once when shown, then a 500 ms timer, switched on by the show handler and off by the hide
 * handler, keeps calling ShowSystemInfo to refresh the memory figures. The tip window opens on a
 * random tip and steps from the current index with its Previous and Next buttons.
 */
#include "shell/about/AboutFormsWin32.h"

#include <psapi.h>

#include <random>

#include "base/text/SizeFormat.h"
#include "shell/about/AboutTexts.h"
#include "ui/Fonts.h"
#include "ui/PlaceControl.h"
#include "ui/ResourceBitmap.h"

namespace kv {

std::uint64_t ProgramMemoryUsage() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // A failed query gives 0, so the label and the callers show no usage rather than an error.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    // PagefileUsage is the process's committed private memory, in bytes.
    return counters.PagefileUsage;
}

TAboutDlg::TAboutDlg() {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("About Korvalder? v1.01");
    setWindowClassName("KvAboutDlg");
    createHandle();
    setClientSize(330, 250);
    ui::Put(LogoImage, *this, 14, 12, 64, 64);
    LogoImage.setBitmap(ui::loadBitmap("LOGOPICT"));
    ui::Put(ProgramLabel, *this, 92, 30, 220, 20, "Korvalder? 1.01");
    ui::Put(SystemInfoLabel, *this, 12, 84, 120, 16, "System Info");
    SystemInfo.setShape(ui::BevelShape::Frame);
    ui::Put(SystemInfo, *this, 10, 102, 310, 100);
    // These labels take coordinates inside the SystemInfo bevel, not the form.
    ui::Put(OSName, SystemInfo, 12, 6, 286, 16);
    ui::Put(OSVersion, SystemInfo, 12, 24, 286, 16);
    ui::Put(FreePhysicalCapt, SystemInfo, 12, 44, 130, 16, "Free Physical Mem:");
    ui::Put(FreePhysical, SystemInfo, 146, 44, 152, 16);
    ui::Put(PageFileCapt, SystemInfo, 12, 62, 130, 16, "Page File Usage:");
    ui::Put(PageFile, SystemInfo, 146, 62, 152, 16);
    ui::Put(MyUsageCapt, SystemInfo, 12, 80, 130, 16, "Used by Korvalder?:");
    ui::Put(MyUsage, SystemInfo, 146, 80, 152, 16);
    OKButton.modalResult = ui::mrOk;
    ui::Put(OKButton, *this, 128, 214, 75, 25, "&OK");
    OKButton.setDefault(true);
    setDefaultControl(&OKButton);
    setCancelControl(&OKButton);
    // Esc answers Cancel, OK answers OK.
    OKButton.onClick = [this](ui::Button&) { setModalResult(ui::mrOk); };
    // Escape ends the dialog with Cancel through the shortcut hook; returning false leaves every
    // other key to the form's normal handling.
    onShortcut = [this](ui::Form&, WORD key, UINT) {
        if (key != VK_ESCAPE)
            return false;
        setModalResult(ui::mrCancel);
        return true;
    };
    Timer.setInterval(500);
    Timer.onTimer = [this](ui::Timer&) { ShowSystemInfo(); };
    onShow = [this](ui::Form&) {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        // The deprecation warning is silenced only around this one call.
        GetVersionExA(&version);
#pragma GCC diagnostic pop
        OSName.setText(OsNameText(version.dwPlatformId));
        OSVersion.setText(OsVersionText(version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber));
        ShowSystemInfo();
        Timer.setEnabled(true);
    };
    // Stopping the timer while hidden means no memory queries run when nobody can see them.
    onHide = [this](ui::Form&) { Timer.setEnabled(false); };
}

TAboutDlg::~TAboutDlg() { destroyWindow(); }

void TAboutDlg::ShowSystemInfo() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return;
    FreePhysical.setText(FreeMemoryText(status.ullAvailPhys, status.ullTotalPhys));
    // Page file in use is total minus available; std::min keeps the unsigned subtraction from
    // wrapping, so 8 GB total and 3 GB available gives 5 GB, and an available figure above the
    // total gives 0.
    PageFile.setText(FormatSize(status.ullTotalPageFile - std::min(status.ullAvailPageFile, status.ullTotalPageFile)));
    MyUsage.setText(FormatSize(ProgramMemoryUsage()));
}

TTipsDialog::TTipsDialog() {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::MainFormCenter);
    setCaption("Tip of the Day");
    setWindowClassName("KvTipsDialog");
    createHandle();
    setClientSize(400, 220);
    ui::Put(Image, *this, 14, 14, 25, 32);
    Image.setBitmap(ui::loadBitmap("LOGOPICT"));
    Image.setStretch(true);
    ui::Put(Header, *this, 52, 14, 330, 20, "Welcome to Korvalder?");
    ui::Put(Question, *this, 52, 44, 330, 16, "Did you know...");
    ui::Put(TipLabel, *this, 52, 66, 330, 88);
    ui::Put(ShowOnStartup, *this, 14, 192, 372, 20, "Show these tips the next time you start program");
    ShowOnStartup.setChecked(true);
    ui::Put(btnPrevious, *this, 14, 158, 96, 25, "&Previous Tip");
    ui::Put(btnNext, *this, 118, 158, 96, 25, "&Next Tip");
    btnClose.modalResult = ui::mrCancel;
    ui::Put(btnClose, *this, 306, 158, 80, 25, "&Close");
    btnClose.setDefault(true);
    setDefaultControl(&btnClose);
    setCancelControl(&btnClose);
    // NextTip and PreviousTip work from tip_, the tip currently shown.
    btnNext.onClick = [this](ui::Button&) { ShowTip(NextTip(tip_)); };
    btnPrevious.onClick = [this](ui::Button&) { ShowTip(PreviousTip(tip_)); };
    onShow = [this](ui::Form&) {
        std::random_device seed;
        // Each show picks a tip from 1 to kTipCount inclusive, using random_device directly as the
        // generator.
        ShowTip(std::uniform_int_distribution<int>(1, kTipCount)(seed));
        btnClose.setFocus();
    };
}

TTipsDialog::~TTipsDialog() { destroyWindow(); }

void TTipsDialog::ShowTip(int index) {
    // tip_ is kept so the Previous and Next buttons and TipIndex all see the tip on screen.
    tip_ = index;
    TipLabel.setText(TipText(index));
}

}  // namespace kv

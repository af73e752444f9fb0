// The report command of the main window printed as the user prints it: the
// generator shown modally, its Print button clicked, the system's print dialog
// answered on the test printer (the report's printer; another one is the
// system's default), whose port is a file.
// MainPrint.cmake reads the job back with Ghostscript.
//   main_print_tests PPD JOB.ps
#include <windows.h>

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>

#include "search/reports/PreviewFormWin32.h"
#include "search/reports/ReportGenFormWin32.h"
#include "search/reports/ReportSettings.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestPrinterWin32.h"
#include "ui/WaitForm.h"
#include "ui/Wnd.h"

namespace kv::test {
namespace {

std::string ppdPath, jobPath;

constexpr const char* kOtherPrinter = "Korvalder Test PS 2";

// Folder "Holiday" of disk "D" holds this many photos: two pages and more.
constexpr int kPhotos = 70;

std::string PhotoName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "holiday-%02d.jpg", i);
    return name;
}

bool printClicked = false;
HWND generatorShown = nullptr;

// Clicks the generator's Print button once the generator is up.
void CALLBACK ClickPrint(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND shown = FindWindowA(nullptr, "Report Generator");
    auto* form = shown ? dynamic_cast<TReportGenForm*>(ui::Wnd::fromHandle(shown)) : nullptr;
    if (!form)
        return;
    KillTimer(nullptr, timer);
    printClicked = true;
    generatorShown = shown;
    PostMessageA(form->BtnPrint.hwnd(), BM_CLICK, 0, 0);
}

bool printDialogShown = false;
HWND printDialogOwner = nullptr;
std::string printDialogPrinter;

// Answers the system's print dialog with the printer it opened on.
void CALLBACK PressPrintOk(HWND, UINT, UINT_PTR timer, DWORD) {
    if (HWND dialog = FindWindowA("#32770", "Print")) {
        KillTimer(nullptr, timer);
        printDialogShown = true;
        printDialogOwner = GetWindow(dialog, GW_OWNER);
        char name[256] = "";
        GetDlgItemTextA(dialog, cmb4, name, sizeof name);
        printDialogPrinter = name;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
}

// Past its time the test closes what is up (a message box, the generator),
// so that it fails rather than hangs.
void CALLBACK CloseStray(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND box = FindWindowA("#32770", nullptr))
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    else if (HWND preview = FindWindowA(nullptr, "Print Preview"); preview && IsWindowVisible(preview))
        PostMessageA(preview, WM_CLOSE, 0, 0);
    else if (HWND generator = FindWindowA(nullptr, "Report Generator"))
        PostMessageA(generator, WM_CLOSE, 0, 0);
}

class MainPrintTest : public ShellTest {
protected:
    std::string photoCatalog() {
        ModelFixture model;
        model.forest.setText(*model.catalog, "Photos");
        Node& holiday = model.folder(*model.disk, "Holiday");
        for (int i = 1; i <= kPhotos; ++i)
            AddFile(model.folderRec(holiday), PhotoName(i));
        std::string path = scratch.file("photos.ctf");
        FileSink sink(path);
        EncodeCatalog(*model.catalog, sink);
        sink.close();
        return path;
    }
    // The main window on folder "Holiday" of the photos, the report's printer the test printer.
    MainForm& mainOnHoliday() {
        commandLine = {photoCatalog()};
        MainForm& main = makeMain();
        // After the main window's start, which clears the key of a first start.
        ReportSettings settings;
        settings.printer = kTestPrinter;
        SaveReportSettings(store, settings);
        main.RunIdleOnce();
        EXPECT_EQ(main.forest().roots().size(), 1u);
        Node* disk = main.forest().roots().empty() ? nullptr : Child(*main.forest().roots()[0], "D");
        Node* holiday = disk ? Child(*disk, "Holiday") : nullptr;
        EXPECT_TRUE(holiday);
        main.browse().tree().select(holiday);
        main.RunIdleOnce();
        return main;
    }
};

TEST_F(MainPrintTest, TheReportOfTheMainListIsPrintedFromTheGeneratorToThePrinter) {
    DeleteFileA(jobPath.c_str());
    const TestPrinterScope printer(ppdPath, jobPath);
    ASSERT_TRUE(printer.installed());
    // The system's default is another printer; the report's printer is the test printer.
    const std::string otherJob = jobPath + ".other";
    DeleteFileA(otherJob.c_str());
    const TestPrinterScope other(ppdPath, otherJob, kOtherPrinter);
    ASSERT_TRUE(other.installed());
    char previous[MAX_PATH] = "";
    DWORD size = sizeof previous;
    if (!GetDefaultPrinterA(previous, &size))
        previous[0] = 0;
    ASSERT_TRUE(SetDefaultPrinterA(kOtherPrinter));
    MainForm& main = mainOnHoliday();

    SetTimer(nullptr, 0, 50, ClickPrint);
    SetTimer(nullptr, 0, 50, PressPrintOk);
    const UINT_PTR stray = SetTimer(nullptr, 0, 15000, CloseStray);
    main.RunCommand(CommandId::ReportGen, CommandSource::MainMenu);
    KillTimer(nullptr, stray);

    if (previous[0])
        SetDefaultPrinterA(previous);
    EXPECT_TRUE(printClicked);
    EXPECT_TRUE(printDialogShown);
    // The dialog is the generator's own and opened on the report's printer.
    EXPECT_EQ(printDialogOwner, generatorShown);
    EXPECT_EQ(printDialogPrinter, kTestPrinter);
    EXPECT_EQ(GetFileAttributesA(otherJob.c_str()), INVALID_FILE_ATTRIBUTES);
    for (const auto& asked : prompt.asked)
        ADD_FAILURE() << "message: " << asked.text;
    // The generator closed after the job: nothing of it is left up.
    EXPECT_EQ(FindWindowA(nullptr, "Report Generator"), nullptr);
}

// From the preview: Print Preview, its Print, the print dialog, Close
// Preview; then whether the generator is still up.
int previewStep = 0;
bool generatorOpenAfterPreview = false;

void CALLBACK PreviewSteps(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND shownGenerator = FindWindowA(nullptr, "Report Generator");
    auto* generator = shownGenerator ? dynamic_cast<TReportGenForm*>(ui::Wnd::fromHandle(shownGenerator)) : nullptr;
    HWND shownPreview = FindWindowA(nullptr, "Print Preview");
    auto* preview = shownPreview ? dynamic_cast<TPreviewForm*>(ui::Wnd::fromHandle(shownPreview)) : nullptr;
    const bool previewUp = preview && IsWindowVisible(preview->hwnd());
    switch (previewStep) {
    case 0:
        if (generator) {
            previewStep = 1;
            PostMessageA(generator->BtnPreview.hwnd(), BM_CLICK, 0, 0);
        }
        break;
    case 1:
        if (previewUp && IsWindowEnabled(preview->BtnPrint.hwnd())) {
            previewStep = 2;
            preview->BtnPrint.click();
        }
        break;
    case 2:
        // The job is written and its progress window gone.
        if (previewUp && printDialogShown && GetFileAttributesA(jobPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
            !ui::WaitForm::current()) {
            previewStep = 3;
            preview->BtnClose.click();
        }
        break;
    default:
        if (!previewUp) {
            KillTimer(nullptr, timer);
            generatorOpenAfterPreview = generator && IsWindowVisible(generator->hwnd());
            if (generator)
                PostMessageA(generator->BtnCancel.hwnd(), BM_CLICK, 0, 0);
        }
        break;
    }
}

// Printed from the preview, the report leaves the generator open to come back to.
TEST_F(MainPrintTest, PrintingFromThePreviewLeavesTheGeneratorOpen) {
    DeleteFileA(jobPath.c_str());
    const TestPrinterScope printer(ppdPath, jobPath);
    ASSERT_TRUE(printer.installed());
    MainForm& main = mainOnHoliday();

    printDialogShown = false;
    SetTimer(nullptr, 0, 50, PreviewSteps);
    SetTimer(nullptr, 0, 50, PressPrintOk);
    const UINT_PTR stray = SetTimer(nullptr, 0, 30000, CloseStray);
    main.RunCommand(CommandId::ReportGen, CommandSource::MainMenu);
    KillTimer(nullptr, stray);

    EXPECT_EQ(previewStep, 3);
    EXPECT_TRUE(printDialogShown);
    EXPECT_TRUE(generatorOpenAfterPreview);
    for (const auto& asked : prompt.asked)
        ADD_FAILURE() << "message: " << asked.text;
}

}  // namespace
}  // namespace kv::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::printf("usage: main_print_tests PPD JOB.ps\n");
        return 2;
    }
    kv::test::ppdPath = argv[1];
    kv::test::jobPath = argv[2];
    return RUN_ALL_TESTS();
}

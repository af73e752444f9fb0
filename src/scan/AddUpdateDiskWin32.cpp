/*
 * Runs the add-or-update disk dialog and, when the user accepts it with a drive chosen, scans that
 * drive into a catalog and reports how the scan ended. Control goes from the form to an optional
 * serial-number question, a drive-ready check, then a DiskScanner fed from a ScanRequest, and
 * finally to optional ejection and user messages. The status text, extract folder and wait window
 * are set up before the scan and torn down before any closing message is shown. The returned
 * AddUpdateResult carries the upper-case drive letter, the new disk node and whether the scan
 * completed or was aborted.
 */
#include "scan/AddUpdateDiskWin32.h"

#include <cstdio>
#include <random>

#include "base/Errors.h"
#include "scan/ScanExtractFolderWin32.h"
#include "scan/ScanProgressText.h"
#include "scan/ScanProgressWin32.h"
#include "scan/SerialAskFormWin32.h"
#include "scan/catmanager/MoveOrCopyDisks.h"
#include "system/files/FileSystem.h"
#include "ui/Application.h"

namespace kv {

namespace {

// The status text for the scan's length, cleared however it ends.
struct ScanStatus {
    // A reference to the caller's callback, so a ScanStatus must not outlive the services it was
    // built from.
    const std::function<void(const std::string&, bool)>& show;
    bool shown = false;
    explicit ScanStatus(const std::function<void(const std::string&, bool)>& s) : show(s) {
        if (show) show("Scanning disk for data...", true);
        shown = true;
    }
    ~ScanStatus() { end(); }
    // Before the messages that close the scan: they are not part of it.
    void end() {
        // Clearing `shown` makes end() idempotent: an explicit end() followed by the destructor
        // clears the text once.
        if (shown && show) show("", false);
        shown = false;
    }
};

}  // namespace

AddUpdateResult AddUpdateDisk(TAddDiskForm& form, AddUpdateServices& services, Node* updatedDisk,
                              const ScanOptions& defaults, bool ejectMedia) {
    AddUpdateResult result;
    // Without a prompt in the services, the application's own prompt is used.
    ui::UserPrompt& prompt = services.prompt ? *services.prompt : ui::Application::instance().prompt();
    result.accepted = form.Run(updatedDisk, defaults, ejectMedia);
    // Leaving here returns a result with only `accepted` set; letter, disk, completed and aborted
    // keep their defaults.
    if (!result.accepted || !form.SelectedDriveButton || !services.files) return result;

    // The callback is what asks the user; a "don't ask again" answer turns the question off
    // through serialQuestionOff when that hook is given.
    const bool changeSerial = DecideChangeSerial(form.state, services.allowSerialChange, services.askSerialChange, [&] {
        TSerialAskForm ask;
        const SerialAnswer answer = AskSerialChange(ask);
        if (answer.dontAskAgain && services.serialQuestionOff) services.serialQuestionOff();
        return answer.change;
    });
    const DriveButton& drive = *form.SelectedDriveButton;
    // Folds a lower-case letter to upper case by subtracting 32, e.g. 'e' (101) becomes 'E' (69);
    // any other character is kept.
    result.letter = static_cast<char>(drive.letter >= 'a' && drive.letter <= 'z' ? drive.letter - 32 : drive.letter);

    // The medium may have gone while the dialog and the questions were open.
    if (services.checkDriveReady && !services.checkDriveReady(result.letter)) {
        result.aborted = true;
        return result;
    }
    ScanStatus status(services.showStatus);
    ScanExtractFolder extractFolder(services.extractDir);
    auto progress = ShowWaitUpdate(prompt);
    // Pending UI messages, such as drawing the wait window just shown, are handled before the scan
    // starts.
    ui::Application::instance().processMessages();
    ScanServices scanServices(*services.files, *progress);
    scanServices.archives = services.archives;
    scanServices.extraction = services.extraction;
    scanServices.extractDir = extractFolder.path();
    DiskScanner scanner(scanServices, form.scanOptions(defaults));
    // An abort from the progress window only reaches the scanner here; how the scan ended is read
    // back through AbortRequested afterwards.
    progress->onAbort = [&scanner] { scanner.RequestAbort(); };

    ScanRequest request;
    // An update may go to another catalog: the replaced disk leaves its own.
    request.catalog = form.selectedCatalog();
    if (!request.catalog && form.state.updatedDisk)
        request.catalog = form.state.updatedDisk->parent();
    request.diskName = form.DiskName.text();
    request.letter = result.letter;
    request.virtualRoot = drive.virtualRoot;
    request.mediumRoot = services.mediumRoot ? services.mediumRoot(result.letter) : std::string();
    request.updatedDisk = form.state.updatedDisk;
    // Captures result by reference, so the letter set above is the one passed to initDiskRecord.
    request.initDiskRecord = [&](TDiskRec& disk) {
        if (services.initDiskRecord) services.initDiskRecord(result.letter, disk);
    };
    if (changeSerial && services.setVolumeSerial) {
        // A serial that could not be written ends the scan as the silent abort does.
        request.changeSerial = [&] {
            // The new serial is one value from std::random_device; a failed write throws EAbort
            // inside the scan.
            if (!services.setVolumeSerial(result.letter, std::random_device{}()).ok) throw EAbort();
        };
    }
    result.disk = scanner.ScanDisk(request);
    result.completed = scanner.ScanCompleted();
    result.aborted = scanner.AbortRequested();
    const auto* scanned = result.disk ? RecordAs<TDiskRec>(result.disk->record()) : nullptr;
    // Ejection needs a completed scan, the eject option, an eject service, a disk record and an
    // ejectable media type.
    if (result.completed && form.ejectMedia() && services.ejectMedia && scanned &&
        MediaCanBeEjected(scanned->volume.mediaType)) {
        progress->SetTopLabel("Finished, ejecting media...");
        services.ejectMedia(result.letter);
    }
    // The wait window and status text go away before the messages below, which are not part of the
    // scan.
    HideWaitUpdate(progress);
    status.end();
    // Only a scan that neither completed nor was aborted by the user shows the termination error.
    if (!result.completed && !result.aborted) prompt.showError(kScanTerminatedText, "Error");
    if (result.completed && scanner.UnreadableFolderCount() > 0)
        prompt.ask({ScanIncompleteText(scanner.UnreadableFolderCount(), scanner.UnreadableFolders()),
                    kScanIncompleteCaption, ui::PromptButtons::Ok, ui::PromptIcon::Warning});
    // request.catalog is dereferenced here, so a completed scan is assumed to have had a catalog.
    if (result.completed && scanner.ItemsWithLostCategories() > 0)
        prompt.showInformation(LostCategoriesNotice(scanner.ItemsWithLostCategories(), scanner.LostCategoryNames(),
                                                    request.catalog->text()),
                               "Information");
    if (result.completed && !scanner.OldUnreadableFolders().empty())
        prompt.ask({OldDataUnreadableText(scanner.OldUnreadableFolders()), "Error Loading Catalog",
                    ui::PromptButtons::Ok, ui::PromptIcon::Warning});
    return result;
}

}  // namespace kv

/*
 * Shows the system print dialog and reads the user's choice back. dialogOf builds the structure
 * with flags and clamped page and copy numbers. choosePrinter adds the owner and any preset
 * printer and device mode as global handles. choiceOf copies the printer name, device mode and
 * range out before choosePrinter frees the handles.
 */
#include "ui/CommonPrintDialog.h"

#include <algorithm>

#include "ui/MessageBoxPrompt.h"
#include "ui/Printers.h"
#include "ui/SystemHelpers.h"

namespace kv::ui {

PRINTDLGA CommonPrintDialog::dialogOf(const PrintRequest& r) {
    PRINTDLGA d{};
    d.lStructSize = sizeof d;
    // No warning box of its own when there is no printer; printing to a
    // file is not offered, as nothing here would honour it.
    d.Flags = PD_NOWARNING | PD_ALLPAGES | PD_HIDEPRINTTOFILE;
    if (r.collate) d.Flags |= PD_COLLATE;
    if (!r.allowSelection) d.Flags |= PD_NOSELECTION;
    if (r.maxPage <= 0) {
        d.Flags |= PD_NOPAGENUMS;
    } else {
        d.nMinPage = static_cast<WORD>(std::max(r.minPage, 1));
        // The maximum is at least the minimum and fits a WORD: minPage 3 with maxPage 1 gives
        // 3..3, and maxPage 70000 gives 65535.
        d.nMaxPage = static_cast<WORD>(std::min(std::max(r.maxPage, r.minPage), 0xFFFF));
        d.nFromPage = static_cast<WORD>(std::clamp(r.fromPage, static_cast<int>(d.nMinPage), static_cast<int>(d.nMaxPage)));
        // The to page is clamped up to the from page, so the range never reverses: fromPage 5 with
        // toPage 2 gives 5..5.
        d.nToPage = static_cast<WORD>(std::clamp(r.toPage, static_cast<int>(d.nFromPage), static_cast<int>(d.nMaxPage)));
    }
    d.nCopies = static_cast<WORD>(std::clamp(r.copies, 1, 9999));
    return d;
}

PrintChoice CommonPrintDialog::choiceOf(const PRINTDLGA& d) {
    PrintChoice c;
    c.printer = DevNamesDevice(CopyGlobal(d.hDevNames));
    c.devMode = CopyGlobal(d.hDevMode);
    c.copies = std::max<int>(d.nCopies, 1);
    c.collate = d.Flags & PD_COLLATE;
    // Page numbers win over a selection if both flags are set; neither flag means all pages.
    c.range = (d.Flags & PD_PAGENUMS) ? PrintRange::Pages : (d.Flags & PD_SELECTION) ? PrintRange::Selection
                                                                                   : PrintRange::All;
    c.fromPage = d.nFromPage;
    c.toPage = d.nToPage;
    return c;
}

std::optional<PrintChoice> CommonPrintDialog::choosePrinter(const PrintRequest& request) {
    // Some systems show their own box despite PD_NOWARNING.
    if (!PrinterInstalled()) return std::nullopt;
    PRINTDLGA d = dialogOf(request);
    d.hwndOwner = owner_ ? owner_ : promptOwner();
    if (!request.printer.empty())
        d.hDevNames = GlobalDevNames(request.printer);
    if (!request.devMode.empty())
        d.hDevMode = GlobalCopy(request.devMode.data(), request.devMode.size());
    bool ok = PrintDlgA(&d);
    std::optional<PrintChoice> choice;
    if (ok) choice = choiceOf(d);
    // Freed whether or not the user confirmed, since the dialog may swap the handles it was given
    // for new ones.
    if (d.hDevMode) GlobalFree(d.hDevMode);
    if (d.hDevNames) GlobalFree(d.hDevNames);
    return choice;
}

}  // namespace kv::ui

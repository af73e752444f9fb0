#pragma once
// What a print or preview settles before its first page: how the copies are
// made, and whether the page leaves room for the report at all.
#include "report/BandReport.h"
#include "search/reports/ReportCommands.h"
#include "search/reports/ReportForm.h"

namespace kv {

struct ReportCopies {
    // Runs of the whole report, and copies the driver makes of each page.
    int passes = 1;
    int driverCopies = 1;
};

// Collated copies are whole runs one after another; uncollated ones the
// driver makes of each page when it can make that many (driverMax, its
// DC_COPIES), else the runs do. Never both: each page prints copies times.
ReportCopies PlanReportCopies(int copies, bool collate, int driverMax);

// The page's body holds a folder heading, the column header, one row and the
// summary (each when the report has it), and its printable width is above 0.
bool ReportPageHasRoom(const ReportRun& run, const ReportLook& look, const report::PageSetup& page);

inline constexpr const char* kNoRoomCaption = "Margins too large";
inline constexpr const char* kNoRoomMessage =
    "The margins of this report leave no room on the page for its rows. Please open Report Settings dialog and "
    "make the margins smaller first.";

}  // namespace kv

#pragma once
// The text export written into its file as it is made: the file is closed
// however the export ends, and removed when it could not be written whole.
#include <functional>
#include <string>

#include "search/reports/ReportText.h"

namespace kv {

enum class ExportOutcome : std::uint8_t { Written, Cancelled, Failed };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Failed;
    // What went wrong, for the user, when it failed.
    std::string error;
};

// progress and stop as ExportReportToText takes them. A stopped export keeps
// its file, which ends with the cancelled banner.
ExportResult ExportReportToFile(const ReportRun& run, const ReportCells& cells, const ReportTextOptions& options,
                                const std::string& path, const std::function<void(std::size_t rows)>& progress = {},
                                const std::function<bool()>& stop = {});

}  // namespace kv

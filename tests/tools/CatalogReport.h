#pragma once
// catreport's work: a custom report of a catalog, or of one of its folders,
// with the generator's default columns and settings, as its text export.
#include <optional>
#include <string>

#include "search/reports/ReportText.h"

namespace kv::tools {

struct ReportRequest {
    std::string catalog;
    // The disk's name, then the folder's path: "Disk1\docs\old".
    std::optional<std::string> folder;
    std::string output;
    // --separator: the TAB or comma export; space-aligned without it.
    TextDelimiter delimiter = TextDelimiter::Space;
    // --replace: the ticked "Replace delimiters" box with its text.
    std::optional<std::string> replacement;
    // The header's date and time.
    std::string timestamp;
};

// Throws std::invalid_argument on a bad command line.
ReportRequest ParseReportArguments(int argc, char** argv);

// Writes the export into the output file as the program's export does, as it
// goes. Throws kv::Error when the catalog cannot be read, std::invalid_argument
// when the folder is not in it and std::runtime_error when the file cannot be
// written (nothing is left of it then).
void WriteCatalogReport(const ReportRequest& request);

// "YYYY-MM-DD, HH:MM:SS" of the local time now.
std::string TimestampNow();

}  // namespace kv::tools

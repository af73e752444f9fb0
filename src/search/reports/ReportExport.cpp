/*
 * Writes a report run's text export straight into a file as ExportReportToText produces it, piece
 * by piece through a callback that calls fwrite. A failed write throws WriteFailed, which leaves
 * the text export at once and is caught here with its reason. The file is closed however the
 * export ends. When the write or the close failed, the file is removed and the result carries the
 * path and the reason. A stopped export keeps its partial file and reports Cancelled.
 */
#include "search/reports/ReportExport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

namespace kv {

namespace {

// The deleter for the unique_ptr below, so that an early return or an exception still closes the
// file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A write that failed (a full disk) ends the export at once.
struct WriteFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

ExportResult ExportReportToFile(const ReportRun& run, const ReportCells& cells, const ReportTextOptions& options,
                                const std::string& path, const std::function<void(std::size_t rows)>& progress,
                                const std::function<bool()>& stop) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return {ExportOutcome::Failed, "Cannot create file " + path + "."};
    bool written = true;
    bool complete = false;
    std::string reason;
    try {
        complete = ExportReportToText(
            run, cells, options,
            [&](std::string_view piece) {
                // Empty pieces are skipped. A short count from fwrite throws with errno's text,
                // unwinding through ExportReportToText to the catch below.
                if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size())
                    throw WriteFailed(std::strerror(errno));
            },
            progress, stop);
    } catch (const std::exception& e) {
        written = false;
        reason = e.what();
    }
    // fclose flushes buffered data, so its failure also fails the export. release() hands the
    // pointer over, so the deleter does not close it a second time.
    written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        std::remove(path.c_str());
        std::string error = "Cannot write file " + path + ".";
        if (!reason.empty())
            error += "\r\n" + reason;
        return {ExportOutcome::Failed, error};
    }
    // complete is false only when stop ended the text export early, which gives Cancelled with no
    // error.
    return {complete ? ExportOutcome::Written : ExportOutcome::Cancelled, {}};
}

}  // namespace kv

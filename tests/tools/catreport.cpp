// catreport CATALOG [--folder PATH] OUT.txt [--separator comma|tab] [--replace TEXT]:
// the text export of a custom report.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "CatalogReport.h"

int main(int argc, char** argv) {
    try {
        kv::tools::ReportRequest request = kv::tools::ParseReportArguments(argc, argv);
        request.timestamp = kv::tools::TimestampNow();
        kv::tools::WriteCatalogReport(request);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "catreport: %s\nusage: catreport CATALOG [--folder PATH] OUT.txt [--separator comma|tab] [--replace TEXT]\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catreport: %s\n", e.what());
        return 2;
    }
    return 0;
}

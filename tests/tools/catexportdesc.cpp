// catexportdesc CATALOG DISKNAME FOLDER [--files-bbs] [--subfolders]: exports a
// catalogued disk's descriptions onto a folder standing for its medium.
#include <cstdio>
#include <string>
#include <vector>

#include "CatalogExportDesc.h"

int main(int argc, char** argv) {
    std::string out;
    std::string err;
    const int status =
        kv::tools::ExportCatalogDescriptions(std::vector<std::string>(argv + 1, argv + argc), out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

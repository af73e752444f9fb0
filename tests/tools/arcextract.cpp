// arcextract FILE OUTDIR [MASK]: extracts the members of an archive that match MASK
// (default "*.*") into OUTDIR, keeping their stored folders, the way Extract To does
// (a file already there is replaced, only by a whole member). One line per member
// written: the path below OUTDIR, TAB, its size, TAB, "CRC ok" or "CRC failed".
// Warnings go to standard error; a failure prints its message there and the exit
// status is 1 (also after the silent abort the RAR extractor ends with, its reason
// already printed), as it is when any member was not extracted.
#include <cstdio>
#include <string>

#include "archive/TempExtraction.h"
#include "tests/tools/QuietExtractionUi.h"

int main(int argc, char** argv) {
    using namespace kv::arc;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: arcextract FILE OUTDIR [MASK]\n");
        return 2;
    }
    auto windowsForm = [](std::string p) {
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    };
    auto context = ArchiveContext::System();
    std::string archive = windowsForm(argv[1]);
    std::string folder = windowsForm(argv[2]);
    if (folder.empty() || folder.back() != '\\') folder += '\\';

    ArchiveReader probe(*context);
    probe.SetArchiveFile(archive);
    if (probe.ArchiveFile().empty()) {
        std::fprintf(stderr, "%s\n", ArcMessage(eFileNotFound).c_str());
        return 1;
    }
    const int typeCode = ExtractTypeCodeOf(probe.ArcType());
    if (!typeCode) {
        std::fprintf(stderr, "%s\n", ArcMessage(eWrongArchiveType).c_str());
        return 1;
    }
    kv::tools::QuietExtractionUi ui;
    TempExtraction extraction(*context, ui);
    extraction.QuietCrcCheck = true;
    extraction.OnWritten = [&](const std::string& fn, bool pass) {
        std::string name = fn.rfind(folder, 0) == 0 ? fn.substr(folder.size()) : fn;
        unsigned long long size = context->FileSystem().FileSize(fn).value_or(0);
        std::printf("%s\t%llu\t%s\n", name.c_str(), size, pass ? "CRC ok" : "CRC failed");
    };
    extraction.OnReport = [](const std::string& fn, int code) {
        std::fprintf(stderr, "%s: %s\n", fn.c_str(), ArcMessage(code).c_str());
    };
    const bool ok = extraction.ExtractArchiveFiles(typeCode, archive, folder, argc == 4 ? argv[3] : "*.*", nullptr,
                                                   false, true, false);
    std::fflush(stdout);
    if (!extraction.LastFailure.empty()) std::fprintf(stderr, "%s\n", extraction.LastFailure.c_str());
    return ok ? 0 : 1;
}

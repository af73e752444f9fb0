// FILES.BBS from a medium: entries stay within their bounds whatever the
// bytes, with and without a line limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ByteSource.h"
#include "scan/DescExport.h"
#include "scan/DescriptIonFile.h"
#include "scan/FilesBbsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t maxLines : {std::size_t{0}, std::size_t{2}}) {
        kv::MemorySource source(std::vector<std::uint8_t>(data, data + size));
        kv::DescLineReader lines(source, 8192);
        kv::FilesBbsReader reader(lines);
        std::string name, description;
        std::size_t entries = 0;
        while (reader.next(name, description, maxLines)) {
            if (description.size() > kv::kMaxDescriptionLength) std::abort();
            if (++entries > size) std::abort();
            kv::FormatFilesBbsEntry(name, description, kv::LineLimits{40, 3});
        }
    }
    // The export passes every byte of an existing file through: none is lost or made up.
    kv::ExistingDescriptions existing;
    existing.parse(std::string_view(reinterpret_cast<const char*>(data), size), kv::DescFileFormat::FilesBbs);
    std::size_t kept = existing.others().size() + existing.tail().size();
    existing.forEach([&](const std::string& raw) { kept += raw.size(); });
    if (kept != size) std::abort();
    return 0;
}

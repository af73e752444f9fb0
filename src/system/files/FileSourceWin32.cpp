/*
 * A read-only ByteSource over a Windows handle, opened so that other programs may read the file
 * but not write it while the source lives. Each read seeks to an explicit offset and loops until
 * the count is met or the file ends; system failures become EIoError.
 */
#include "system/files/FileSourceWin32.h"

#include <windows.h>

#include <algorithm>

#include "base/Errors.h"
#include "system/files/SystemErrorWin32.h"

namespace kv {

namespace {

class HandleSource final : public ByteSource {
public:
    HandleSource(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    ~HandleSource() override { CloseHandle(handle_); }
    HandleSource(const HandleSource&) = delete;
    HandleSource& operator=(const HandleSource&) = delete;

    std::uint64_t size() override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) throw EIoError(SystemFailure("Cannot read file", path_));
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    std::size_t readAt(std::uint64_t pos, void* out, std::size_t n) override {
        // A position beyond INT64_MAX cannot be passed as a LONGLONG offset, so it reads as end of
        // file.
        if (n == 0 || pos > static_cast<std::uint64_t>(INT64_MAX)) return 0;
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(pos);
        if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) throw EIoError(SystemFailure("Cannot read file", path_));
        auto* dest = static_cast<char*>(out);
        std::size_t done = 0;
        while (done < n) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(handle_, dest + done, want, &got, nullptr)) throw EIoError(SystemFailure("Cannot read file", path_));
            // Zero bytes means end of file; the short count that is returned tells the caller how
            // much was there.
            if (got == 0) break;
            done += got;
        }
        return done;
    }

private:
    HANDLE handle_;
    std::string path_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenDenyWriteSource(const std::string& path) {
    // Without FILE_SHARE_WRITE, the open fails while another program holds the file open for
    // writing.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) throw EIoError(SystemFailure("Cannot open file", path));
    return std::make_unique<HandleSource>(h, path);
}

}  // namespace kv

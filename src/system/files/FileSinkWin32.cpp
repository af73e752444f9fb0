/*
 * A ByteSink over a Windows file handle that gathers small writes in a 64 KiB buffer and hands
 * them to the system in one piece, while writes of a buffer's size or more go straight to disk
 * once the buffer is emptied. Every disk write seeks to an explicit offset first, so a patch
 * through writeAt, which may touch the buffer, the disk or both, leaves appending undisturbed.
 * Failures become EIoError with the system's reason, and close() flushes to stable storage before
 * releasing the handle.
 */
#include "system/files/FileSinkWin32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/Errors.h"
#include "system/files/SystemErrorWin32.h"

namespace kv {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

class HandleSink final : public ByteSink {
public:
    HandleSink(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {
        buffer_.reserve(kBufferSize);
    }
    ~HandleSink() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        // Like a C stream, a sink dropped without close() still writes what it holds.
        try {
            writeBuffer();
        } catch (const EIoError&) {
        }
        CloseHandle(handle_);
    }
    HandleSink(const HandleSink&) = delete;
    HandleSink& operator=(const HandleSink&) = delete;

    void write(const void* data, std::size_t n) override {
        openHandle();
        const auto* p = static_cast<const std::uint8_t*>(data);
        // Emptying the buffer first keeps file order. With 60 KiB buffered, a 10 KiB write flushes
        // the 60 KiB at written_ and then buffers the 10 KiB; a 100 KiB write flushes and then
        // goes straight to disk at the new written_.
        if (buffer_.size() + n > kBufferSize) writeBuffer();
        if (n >= kBufferSize) {
            put(written_, p, n);
            written_ += n;
        } else {
            buffer_.insert(buffer_.end(), p, p + n);
        }
        size_ += n;
    }

    void writeAt(std::uint64_t pos, const void* data, std::size_t n) override {
        openHandle();
        // Checked as n > size_ - pos so that pos + n cannot overflow; a patch must lie wholly
        // within the bytes already written, the buffered ones counted.
        if (pos > size_ || n > size_ - pos) throw std::out_of_range("patch past the end of the written bytes");
        if (n == 0) return;
        // Bytes still in the buffer are patched there; the rest on disk.
        const auto* p = static_cast<const std::uint8_t*>(data);
        const std::uint64_t end = pos + n;
        // Traced: with written_ at 100 and 20 bytes buffered, a 20-byte patch at 90 copies its
        // last 10 bytes to buffer offsets 0 to 9 and puts its first 10 at file offset 90.
        if (end > written_) {
            const std::uint64_t from = std::max(pos, written_);
            std::memcpy(buffer_.data() + (from - written_), p + (from - pos), static_cast<std::size_t>(end - from));
        }
        if (pos < written_) put(pos, p, static_cast<std::size_t>(std::min(end, written_) - pos));
    }

    std::uint64_t size() const override { return size_; }

    void flush() override {
        openHandle();
        writeBuffer();
        if (!FlushFileBuffers(handle_)) {
            // Devices have no stable storage to reach; that is no failure.
            const DWORD error = GetLastError();
            if (error != ERROR_INVALID_FUNCTION && error != ERROR_INVALID_HANDLE && error != ERROR_INVALID_PARAMETER)
                throw EIoError(SystemFailure("Cannot write file", path_));
        }
    }

    void close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        std::string failure;
        try {
            flush();
        } catch (const EIoError& e) {
            failure = e.what();
        }
        // The handle is marked closed before CloseHandle, so a second close() or the destructor
        // does nothing. A flush failure is reported in preference to a close failure, and the
        // handle is closed either way.
        HANDLE h = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h) && failure.empty()) failure = SystemFailure("Cannot close file", path_);
        if (!failure.empty()) throw EIoError(failure);
    }

private:
    void openHandle() const {
        if (handle_ == INVALID_HANDLE_VALUE) throw std::logic_error("write to a closed file: " + path_);
    }

    void writeBuffer() {
        if (buffer_.empty()) return;
        put(written_, buffer_.data(), buffer_.size());
        written_ += buffer_.size();
        buffer_.clear();
    }

    void put(std::uint64_t pos, const std::uint8_t* data, std::size_t n) {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(pos);
        if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) throw EIoError(SystemFailure("Cannot write file", path_));
        while (n > 0) {
            // WriteFile takes a DWORD count, so large writes go out at most 1 GiB at a time; a
            // write that reports zero bytes is treated as a full disk instead of looping forever.
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
            DWORD done = 0;
            if (!WriteFile(handle_, data, want, &done, nullptr)) throw EIoError(SystemFailure("Cannot write file", path_));
            if (done == 0) {
                SetLastError(ERROR_DISK_FULL);
                throw EIoError(SystemFailure("Cannot write file", path_));
            }
            data += done;
            n -= done;
        }
    }

    HANDLE handle_;
    std::string path_;
    // Holds the bytes that follow written_; size_ always equals written_ plus its length, which
    // writeAt relies on to find buffer offsets.
    std::vector<std::uint8_t> buffer_;
    std::uint64_t size_ = 0;     // bytes written so far, the buffer's included
    std::uint64_t written_ = 0;  // bytes handed to the system; the buffer starts here
};

}  // namespace

std::unique_ptr<ByteSink> OpenFileSinkWin32(const std::string& path) {
    // CREATE_ALWAYS empties an existing file; other programs may read and write it while it is
    // open.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw EIoError(SystemFailure("Cannot create file", path));
    return std::make_unique<HandleSink>(h, path);
}

}  // namespace kv

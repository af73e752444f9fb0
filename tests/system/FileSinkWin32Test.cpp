#include <gtest/gtest.h>

#include <windows.h>

#include <numeric>
#include <vector>

#include "base/ByteSource.h"
#include "base/Errors.h"
#include "system/files/FileSystem.h"
#include "system/files/SystemErrorWin32.h"

namespace kv {
namespace {

std::string ScratchFile(const char* name) {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

TEST(FileSinkWin32, WritesAppendsAndPatchesWhereverTheBytesAre) {
    const std::string path = ScratchFile("kv_sink_test.bin");
    auto fs = MakeSystemFileSystem();
    std::vector<std::uint8_t> expected(200000);
    std::iota(expected.begin(), expected.end(), std::uint8_t{0});
    {
        auto sink = fs->OpenOutput(path);
        sink->write(expected.data(), 10);
        sink->write(expected.data() + 10, 150000);  // past the buffer: straight to the file
        sink->write(expected.data() + 150010, expected.size() - 150010);
        // A patch that spans bytes on disk and bytes still buffered.
        const std::uint8_t patch[4] = {0xAA, 0xBB, 0xCC, 0xDD};
        sink->writeAt(150008, patch, 4);
        std::copy(patch, patch + 4, expected.begin() + 150008);
        sink->writeAt(0, patch, 2);
        std::copy(patch, patch + 2, expected.begin());
        EXPECT_EQ(sink->size(), expected.size());
        sink->close();
    }
    auto source = fs->OpenRead(path);
    std::vector<std::uint8_t> back(expected.size() + 1);
    EXPECT_EQ(source->readAt(0, back.data(), back.size()), expected.size());
    back.pop_back();
    EXPECT_EQ(back, expected);
    source.reset();

    // Dropped without close, it still writes what it holds.
    fs->OpenOutput(path)->write("abc", 3);
    EXPECT_EQ(fs->OpenRead(path)->size(), 3u);
    DeleteFileA(path.c_str());
}

TEST(FileSinkWin32, AFullDiskIsNamedInTheSystemsWords) {
    // Wine's Z: is the host's root, where /dev/full fails every write as a full disk.
    const char* full = "Z:\\dev\\full";
    std::unique_ptr<ByteSink> sink;
    try {
        sink = MakeSystemFileSystem()->OpenOutput(full);
    } catch (const EIoError& e) {
        GTEST_SKIP() << "no always-full device here: " << e.what();
    }
    const std::vector<std::uint8_t> bytes(1000, 1);
    const std::string expected = "Cannot write file \"Z:\\dev\\full\": " + SystemErrorText(ERROR_DISK_FULL);
    // Small writes wait in the buffer: the close tells.
    sink->write(bytes.data(), bytes.size());
    try {
        sink->close();
        FAIL() << "the close succeeded";
    } catch (const EIoError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
    EXPECT_EQ(SystemErrorText(ERROR_DISK_FULL).find("112"), std::string::npos);  // words, not a number
}

}  // namespace
}  // namespace kv

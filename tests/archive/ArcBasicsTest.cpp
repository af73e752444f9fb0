/*
 * Unit tests for the archive library's small helpers: type display names, error messages, CRC-32
 * and CRC-16, DOS and Unix date conversion, tar numeric fields, compression ratio, progress
 * throttling, file-mask matching, volume-name stepping and the output sink's modes. Each test
 * feeds fixed inputs and checks the exact result. Most use a table of cases and stream a key field
 * into each expectation, so a failure names its case. The tests share no state, and MatchFileSpec
 * gets its case folding from systemCaseMap().
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/ArcDates.h"
#include "archive/ArcError.h"
#include "archive/ArcNumbers.h"
#include "archive/ArcType.h"
#include "archive/Checksum.h"
#include "base/text/MatchFileSpec.h"
#include "archive/OutputSink.h"
#include "archive/VolumeName.h"
#include "system/SystemCaseMap.h"

namespace kv::arc {
namespace {

// Views the string's characters as bytes without copying, so the span is valid only while s is;
// the callers pass literals or locals that outlive the call.
std::span<const std::uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Every type code from 0 up to kArcTypeCount is checked; all are ten characters wide except
// atLzhExe, which is seven.
TEST(ArcType, DisplayNamesAreTenWideExceptLzhSfx) {
    for (int t = 0; t < kArcTypeCount; ++t) {
        auto name = ArcTypeDisplayName(static_cast<TArcType>(t));
        EXPECT_EQ(name.size(), t == atLzhExe ? 7u : 10u) << t;
    }
    EXPECT_EQ(ArcTypeDisplayName(atNA), "Not avail.");
    EXPECT_EQ(ArcTypeDisplayName(atBHExe), "BH  SFX   ");
    EXPECT_EQ(ArcTypeDisplayName(atZip250Exe), "ZIP250 SFX");
    EXPECT_EQ(ArcTypeDisplayName(atZOO), "ZOO       ");
}

// An id with no message of its own falls back to "Error " plus the number, as 12345 shows; E_RAISE
// gives the same text through what() as ArcMessage does for its id.
TEST(ArcError, MessagesKeepTheProgramsSpelling) {
    EXPECT_EQ(ArcMessage(25111), "Invalid code incountered");
    EXPECT_EQ(ArcMessage(25145), "Inconsistant local header");
    EXPECT_EQ(ArcMessage(25135), "Error reading file or unexpected end of file");
    EXPECT_EQ(ArcMessage(26999), "Nothing to do");
    EXPECT_EQ(ArcMessage(12345), "Error 12345");
    E_RAISE e(eHeaderId);
    EXPECT_EQ(e.id(), 25137);
    EXPECT_STREQ(e.what(), "Header ID error");
}

// Crc32Update neither presets nor inverts, so the caller starts it at all ones and inverts the
// result. 0xCBF43926 is the well-known CRC-32 check value for "123456789". The CRC-16 starts at
// zero and is not inverted.
TEST(Checksum, StandardCheckValues) {
    auto data = bytesOf("123456789");
    EXPECT_EQ(~Crc32Update(0xFFFFFFFF, data), 0xCBF43926u);
    EXPECT_EQ(Crc16Update(0, data), 0xBB3D);
    // Running in pieces gives the same value as in one go.
    std::uint32_t c = 0xFFFFFFFF;
    // Splitting after four bytes gives the same result, so the running value alone carries all
    // state between calls.
    c = Crc32Update(c, data.subspan(0, 4));
    c = Crc32Update(c, data.subspan(4));
    EXPECT_EQ(~c, 0xCBF43926u);
    // An empty span returns the value unchanged, without inverting it.
    EXPECT_EQ(Crc32Update(0x1234, {}), 0x1234u);
}

// A zero stamp and a stamp whose month field is out of range both decode to the DOS epoch,
// 1980-01-01, rather than failing.
TEST(ArcDates, DosStamps) {
    EXPECT_EQ(DosStampToDateTime(0), (DateTime{1980, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DosStampToDateTime(0x58216B0F), (DateTime{2024, 1, 1, 13, 24, 30}));
    EXPECT_EQ(DosStampToDateTime(0xFFFFFFFF), (DateTime{1980, 1, 1, 0, 0, 0}));  // month 15: no date
    // The two 16-bit halves of the word change places.
    EXPECT_EQ(SwapHalves(0x11112222u), 0x22221111u);
}

// The bias is in minutes and is subtracted from UTC, so a zone east of UTC has a negative bias.
// 1700000000 is 2023-11-14 22:13:20 UTC: a bias of -120 moves it to 00:13:20 on the 15th, and 300
// moves it to 17:13:20 on the 14th. NormaliseBiasMinutes turns -2 and -120 into the same bias.
// Negative seconds count back before 1970, and INT64_MAX is clamped to the last second of 9999.
TEST(ArcDates, UnixSecondsWithBias) {
    struct Case {
        std::int64_t seconds;
        int bias;
        DateTime expected;
    } cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0}},
        {951782400, 0, {2000, 2, 29, 0, 0, 0}},           // leap day of a century leap year
        {4107542400, 0, {2100, 3, 1, 0, 0, 0}},           // 2100 is no leap year
        {1700000000, NormaliseBiasMinutes(-2), {2023, 11, 15, 0, 13, 20}},  // hours: UTC+2
        {1700000000, NormaliseBiasMinutes(-120), {2023, 11, 15, 0, 13, 20}},
        {1700000000, NormaliseBiasMinutes(300), {2023, 11, 14, 17, 13, 20}},  // UTC-5
        {-1, 0, {1969, 12, 31, 23, 59, 59}},
        {INT64_MAX, 0, {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) EXPECT_EQ(UnixToDateTime(c.seconds, c.bias), c.expected) << c.seconds;
}

TEST(ArcNumbers, TarFields) {
    auto field = [](std::initializer_list<std::uint8_t> b) { return std::vector<std::uint8_t>(b); };
    // A std::string built from a char pointer stops at the first NUL, so this field holds only the
    // eight characters before it.
    std::string octal = "0000644 \0";
    EXPECT_EQ(ParseTarNumber(bytesOf(octal)), 0644);
    EXPECT_EQ(ParseTarNumber(bytesOf(" 17 x7")), 0177);  // other characters are skipped
    // Twenty-three octal digits make 69 bits, more than an int64 holds, so the result saturates at
    // INT64_MAX instead of wrapping.
    EXPECT_EQ(ParseTarNumber(bytesOf("77777777777777777777777")), INT64_MAX);
    // GNU base-256: 8 GiB and a negative time.
    auto big = field({0x80, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0});
    // When the first byte has its high bit set, the remaining bits form a big-endian
    // two's-complement number. Byte 7 is 2 and four zero bytes follow it, so the value is 2 << 32,
    // which is 8 << 30.
    EXPECT_EQ(ParseTarNumber(big), std::int64_t{8} << 30);
    auto minusOne = field({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Twelve 0xFF bytes are all ones, which is -1 in two's complement.
    EXPECT_EQ(ParseTarNumber(minusOne), -1);
    auto huge = field({0x80, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A 1 followed by ten zero bytes is 2^80, which does not fit in 64 bits and saturates.
    EXPECT_EQ(ParseTarNumber(huge), INT64_MAX);
}

// The result is the percent saved, truncated. It is 0 when either size is zero or nothing was
// saved, and at least 1 when anything was saved. For 1 of 3, 2/3 saved truncates to 66. For 12345
// of 5000000, the 4987655 saved is above 100000, so it becomes 49876 of 50000, which gives 99.
TEST(ArcNumbers, Ratio) {
    struct Case {
        std::uint64_t packed, unpacked;
        int expected;
    } cases[] = {
        {0, 100, 0},   {100, 0, 0},     {100, 100, 0},       {150, 100, 0},
        {50, 100, 50}, {999, 1000, 1},  {1, 3, 66},          // at least 1 when anything was saved
        {100000, 1000000, 90},          {12345, 5000000, 99},  // above 100000 saved: both divided by 100 first
    };
    for (const Case& c : cases) EXPECT_EQ(CompressionRatio(c.packed, c.unpacked), c.expected) << c.packed;
}

// A percent comes back only when it differs from the third argument (the last one shown) and,
// unless the flag is set, falls on a multiple of the step; zero bytes done or a zero total give
// -1.
TEST(ArcNumbers, ProgressDue) {
    EXPECT_EQ(ProgressDue(0, 100, -1, 10, true), -1);
    EXPECT_EQ(ProgressDue(10, 0, -1, 10, true), -1);
    EXPECT_EQ(ProgressDue(10, 100, -1, 10, false), 10);
    EXPECT_EQ(ProgressDue(15, 100, 10, 10, false), -1);  // not on a step
    EXPECT_EQ(ProgressDue(15, 100, 10, 10, true), 15);
    EXPECT_EQ(ProgressDue(10, 100, 10, 10, true), -1);  // unchanged
    // A 30 MB member: done x 100 passes 32 bits.
    std::uint64_t total = 30'000'000;
    // Half of the total is 50 percent, which differs from 40 and falls on a step of 10.
    EXPECT_EQ(ProgressDue(total / 2, total, 40, 10, false), 50);
}

// Matching folds case through the given map and compares only the name after the last '\\' or '/'.
// "*.*" also matches a name with no dot, and a trailing dot on either side is dropped before
// comparing.
TEST(MatchFileSpec, Table) {
    struct Case {
        const char* mask;
        const char* name;
        bool expected;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "dir\\sub\\file.txt", true},
        {"a*.txt", "ABC.TXT", true},
        {"a*.txt", "dir/abc.txt", true},
        {"a*.txt", "bac.txt", false},
        {"*", "anything.at.all", true},
        {"README", "*.*", true},            // the name side may hold wildcards too
        {"read?e", "READ*", true},
        {"x?z", "xz", false},
        {"*.txt", "file.", false},          // the trailing dot goes
        {"file.", "FILE", true},
        {"file", "file.txt", false},
        {"*", "dir\\", false},              // a name with no file-name part
        {"", "*x", true},                   // an empty part matches only a leading '*'
        {"", "x", false},
        {"*.t?t", "a.txt", true},
        {"**a**b**", "xxaxxbxx", true},
        {"\xC4*", "\xE4pple", true},        // Windows-1252 letters fold too
    };
    for (const Case& c : cases) EXPECT_EQ(MatchFileSpec(c.mask, c.name, systemCaseMap()), c.expected) << c.mask << " / " << c.name;
}

// Its time is the benchmark's; a backtracking matcher would not end here.
TEST(MatchFileSpec, ManyStarsThatCannotMatch) {
    std::string mask;
    // The mask is 201 stars, each but the last followed by 'a', and ends in "*b". A name of only
    // 'a's must fail, and only the final 'b' makes the match succeed.
    for (int i = 0; i < 200; ++i) mask += "*a";
    mask += "*b";
    std::string name(3000, 'a');
    EXPECT_FALSE(MatchFileSpec(mask, name, systemCaseMap()));
    EXPECT_TRUE(MatchFileSpec(mask, name + "b", systemCaseMap()));
}

// The counter is raised before use and placed in the extension. Up to 99 the extension is 'A' and
// two digits; from 100 to 999 it is the bare three digits; past 999 the result is empty. Only the
// extension after the last dot of the file name is replaced, and a name with no extension gets one
// appended.
TEST(NextVolumeName, Table) {
    int counter = 0;
    EXPECT_EQ(NextVolumeName("C:\\ARC\\DATA.ARJ", counter), "C:\\ARC\\DATA.A01");
    EXPECT_EQ(counter, 1);
    counter = 9;
    EXPECT_EQ(NextVolumeName("DATA.ARJ", counter), "DATA.A10");
    counter = 98;
    EXPECT_EQ(NextVolumeName("DATA.ARJ", counter), "DATA.A99");
    EXPECT_EQ(NextVolumeName("DATA.ARJ", counter), "DATA.100");
    counter = 998;
    EXPECT_EQ(NextVolumeName("DATA.ARJ", counter), "DATA.999");
    EXPECT_EQ(NextVolumeName("DATA.ARJ", counter), "");
    counter = 0;
    EXPECT_EQ(NextVolumeName("d:\\my.backup.arj", counter), "d:\\my.backup.A01");  // the last extension only
    counter = 0;
    EXPECT_EQ(NextVolumeName("d:\\v.1\\DATA", counter), "d:\\v.1\\DATA.A01");
}

TEST(OutputSink, MemoryModeCapsWhatItTakes) {
    OutputSink sink;
    sink.SetMode(SinkMode::Memory);
    // StartMemory sets a cap of five bytes. A write that would pass the cap is refused whole, not
    // cut, so "def" fails and leaves "abc", after which "de" fits exactly.
    sink.StartMemory(5);
    EXPECT_TRUE(sink.Write(bytesOf("abc")));
    EXPECT_FALSE(sink.Write(bytesOf("def")));
    EXPECT_TRUE(sink.Write(bytesOf("de")));
    EXPECT_EQ(std::string(sink.Memory().begin(), sink.Memory().end()), "abcde");
    sink.SetMode(SinkMode::File);
    EXPECT_FALSE(sink.Write(bytesOf("x")));  // no file open
    MemorySink out;
    sink.SetMode(SinkMode::Stream2);
    // Stream2 writes to the second of the two streams given to SetStreams; the first may be null
    // here.
    sink.SetStreams(nullptr, &out);
    EXPECT_TRUE(sink.Write(bytesOf("xy")));
    EXPECT_EQ(out.size(), 2u);
}

}  // namespace
}  // namespace kv::arc

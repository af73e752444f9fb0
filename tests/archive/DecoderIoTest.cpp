/*
 * Tests the decoders' two I/O adapters. PackedInput reads one member's packed bytes from a window
 * of a ByteSource in bounded chunks, reports progress and can transform bytes. DecodedOutput
 * buffers decoded bytes, keeps a CRC-32 or CRC-16 over them, enforces the declared size and
 * flushes to an OutputSink. CountingSource and PieceSink record the size of every read and write
 * so the 32768-byte chunking can be checked. Failures are checked by exception type or by id
 * through RaisedId.
 */
#include "archive/decoders/DecoderIo.h"

#include <gtest/gtest.h>

#include "DecoderTestSupport.h"
#include "archive/ArcError.h"
#include "archive/Checksum.h"

namespace kv::arc {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::RaisedId;

// The value shifts by one every 251 positions, so the bytes do not simply repeat every 256 and a
// misplaced slice fails the comparison.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return b;
}

// Remembers the size of every read so the chunking can be checked.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(Bytes bytes) : inner_(std::move(bytes)) {}
    std::uint64_t size() override { return inner_.size(); }
    std::size_t readAt(std::uint64_t pos, void* out, std::size_t n) override {
        // Records the size asked for, not the count returned.
        reads.push_back(n);
        return inner_.readAt(pos, out, n);
    }
    std::vector<std::size_t> reads;

private:
    MemorySource inner_;
};

// Records each sequential write as one piece; writeAt is ignored because these tests only write in
// sequence.
class PieceSink final : public ByteSink {
public:
    void write(const void* data, std::size_t n) override {
        auto p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        pieces.push_back(n);
    }
    void writeAt(std::uint64_t, const void*, std::size_t) override {}
    std::uint64_t size() const override { return bytes.size(); }
    void flush() override {}
    Bytes bytes;
    std::vector<std::size_t> pieces;
};

// The member starts at offset 10 and is 70000 bytes long. After NextByte takes one byte, a Read
// asking for 80000 returns the 69999 that remain. The source is read in 32768-byte chunks, with a
// last chunk of 70000 - 65536 = 4464. Progress gets the running total read from the source, not
// the count handed out.
TEST(PackedInput, ReadsOnlyTheMembersBytesInBoundedChunks) {
    Bytes file = Pattern(100000);
    CountingSource source(file);
    PackedInput in(source, 10, 70000);
    std::vector<std::uint64_t> progress;
    in.SetOnRead([&](std::uint64_t done) { progress.push_back(done); });
    EXPECT_EQ(in.Remaining(), 70000u);
    EXPECT_EQ(in.NextByte(), file[10]);
    Bytes got(80000);
    std::size_t n = in.Read(got.data(), got.size());
    ASSERT_EQ(n, 69999u);
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + n, file.begin() + 11));
    EXPECT_EQ(in.Remaining(), 0u);
    // Past the end, NextByte returns -1 and Read returns 0 instead of throwing.
    EXPECT_EQ(in.NextByte(), -1);
    EXPECT_EQ(in.Read(got.data(), 1), 0u);
    EXPECT_EQ(source.reads, (std::vector<std::size_t>{32768, 32768, 4464}));
    EXPECT_EQ(progress, (std::vector<std::uint64_t>{32768, 65536, 70000}));
}

// A member cut short is damage, not a shorter member.
TEST(PackedInput, AFileShorterThanAnnouncedIsTruncation) {
    MemorySource source(Pattern(50));
    // Offset 40 in a 50-byte file leaves 10 bytes for a member announced as 1000. The read throws
    // ETruncated, and progress has already been told about the 10 bytes it did get.
    PackedInput in(source, 40, 1000);
    std::uint64_t told = 0;
    in.SetOnRead([&](std::uint64_t read) { told = read; });
    Bytes got(100);
    EXPECT_THROW(in.Read(got.data(), got.size()), ETruncated);
    EXPECT_EQ(told, 10u);
}

TEST(PackedInput, TransformAppliesToBytesHandedOutAfterItIsSet) {
    Bytes file = Pattern(8);
    MemorySource source(file);
    PackedInput in(source, 0, 8);
    std::uint8_t head[2];
    ASSERT_EQ(in.Read(head, 2), 2u);  // already buffered bytes follow, still untransformed
    int calls = 0;
    in.SetTransform([&](std::uint8_t b) {
        ++calls;
        return static_cast<std::uint8_t>(b ^ 0xFF);
    });
    EXPECT_EQ(head[1], file[1]);
    // The transform applies to bytes handed out after it is set, even though they were already
    // buffered; head[1] was copied out before, so it stays plain. It runs once per byte: one call
    // for NextByte and five for Read make 6.
    EXPECT_EQ(in.NextByte(), file[2] ^ 0xFF);
    Bytes rest(10);
    ASSERT_EQ(in.Read(rest.data(), rest.size()), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rest[i], file[3 + i] ^ 0xFF);
    EXPECT_EQ(calls, 6);
}

TEST(DecodedOutput, FlushesInFullPiecesWithTheChecksumOverEveryByteOnce) {
    Bytes data = Pattern(70000);
    PieceSink target;
    OutputSink sink;
    sink.SetMode(SinkMode::Stream1);
    sink.SetStreams(&target, nullptr);
    // 1000 Put calls and a 50000-byte Write are gathered and written in 32768-byte pieces; Crc()
    // covers bytes still waiting in the buffer as well as those already written.
    DecodedOutput out(sink, data.size(), DecodedOutput::Check::Crc32);
    for (std::size_t i = 0; i < 1000; ++i) out.Put(data[i]);
    out.Write(std::span(data).subspan(1000, 50000));
    EXPECT_EQ(out.Crc(), ~Crc32Update(0xFFFFFFFFu, std::span(data).first(51000)));  // pending bytes count too
    out.Write(std::span(data).subspan(51000));
    out.Flush();
    // A second Flush with nothing pending adds no empty piece, so the pieces stay 32768, 32768 and
    // 4464.
    out.Flush();
    EXPECT_EQ(target.bytes, data);
    EXPECT_EQ(target.pieces, (std::vector<std::size_t>{32768, 32768, 4464}));
    EXPECT_EQ(out.Written(), 70000u);
    EXPECT_EQ(out.Remaining(), 0u);
    EXPECT_EQ(out.Crc(), ~Crc32Update(0xFFFFFFFFu, data));
}

TEST(DecodedOutput, Crc16AndNoCheck) {
    Bytes data = Pattern(40000);
    OutputSink sink;
    sink.SetMode(SinkMode::Memory);
    sink.StartMemory(1 << 20);
    DecodedOutput crc16(sink, data.size(), DecodedOutput::Check::Crc16);
    crc16.Write(data);
    crc16.Flush();
    // The CRC-16 result matches a plain update started at zero, with no inversion.
    EXPECT_EQ(crc16.Crc(), Crc16Update(0, data));
    DecodedOutput none(sink, 10, DecodedOutput::Check::None);
    none.Put(1);
    // With Check::None, Crc() stays 0 whatever is written.
    EXPECT_EQ(none.Crc(), 0u);
}

TEST(DecodedOutput, StopsAtTheDeclaredSize) {
    OutputSink sink;
    sink.SetMode(SinkMode::Memory);
    sink.StartMemory(1 << 20);
    Bytes data = Pattern(100);

    DecodedOutput put(sink, 3, DecodedOutput::Check::Crc32);
    for (int i = 0; i < 3; ++i) put.Put(data[i]);
    // A Put past the declared size raises eBadBlock, and Written stays at 3.
    EXPECT_EQ(RaisedId([&] { put.Put(9); }), eBadBlock);
    EXPECT_EQ(put.Written(), 3u);

    sink.StartMemory(1 << 20);
    DecodedOutput write(sink, 60, DecodedOutput::Check::Crc32);
    // A Write that overruns the size keeps the first 60 bytes. Flush then delivers them, and the
    // CRC covers exactly those bytes.
    EXPECT_EQ(RaisedId([&] { write.Write(data); }), eBadBlock);
    write.Flush();
    EXPECT_EQ(sink.Memory(), Bytes(data.begin(), data.begin() + 60));
    EXPECT_EQ(write.Crc(), ~Crc32Update(0xFFFFFFFFu, std::span(data).first(60)));

    DecodedOutput empty(sink, 0, DecodedOutput::Check::Crc32);
    EXPECT_EQ(RaisedId([&] { empty.Put(0); }), eBadBlock);
    // Even the first byte is refused here; with nothing written, the inverted all-ones start is
    // ~0xFFFFFFFF, which is 0.
    EXPECT_EQ(empty.Crc(), 0u);  // CRC-32 of nothing
}

TEST(DecodedOutput, RefusedWriteIsAWriteError) {
    OutputSink sink;
    sink.SetMode(SinkMode::Memory);
    sink.StartMemory(10);
    DecodedOutput out(sink, 100000, DecodedOutput::Check::Crc32);
    Bytes data = Pattern(20);
    out.Write(data);
    // The memory cap of 10 refuses the 20 buffered bytes at Flush, and the refusal surfaces as
    // eWriteError.
    EXPECT_EQ(RaisedId([&] { out.Flush(); }), eWriteError);
    OutputSink noTarget;  // file mode without a file
    DecodedOutput full(noTarget, 100000, DecodedOutput::Check::None);
    // 40000 bytes exceed one 32768-byte piece, so the refusal surfaces during Write itself rather
    // than at Flush.
    EXPECT_EQ(RaisedId([&] { full.Write(Pattern(40000)); }), eWriteError);
}

}  // namespace
}  // namespace kv::arc

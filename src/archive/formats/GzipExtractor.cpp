/*
 * Extracts a gzip file as one member into one target file. After the magic bytes and the header
 * are checked, the stored name is selected, sanitised and confirmed. Then each gzip member that
 * follows is decoded in turn into the same MemberFile and checked against its 8-byte trailer. The
 * checksum results of all members together decide whether the file is finished as passing.
 */
#include "archive/formats/GzipExtractor.h"

#include "archive/ArcDates.h"
#include "archive/ArcInput.h"
#include "archive/decoders/DecoderIo.h"
#include "archive/formats/GzipHeader.h"
#include "archive/decoders/Inflate.h"
#include "archive/MemberFile.h"
#include "archive/MemberWalker.h"

#include "base/DosDateTime.h"

namespace kv::arc {

namespace {

// All members together: what the 32-bit size field of a trailer can describe.
constexpr std::uint64_t kOutputCap = 0xFFFFFFFFu;

}  // namespace

void TUnGZIP::DoExtract() {
    ArchiveContext& ctx = Context();
    const std::string archive = ArchiveFile();
    auto fail = [this, &archive](int code) { RaiseArcError(*this, archive, "0", code); };
    if (archive.empty()) fail(eInvalidFileName);
    if (ArcType() != atGZip) fail(eWrongArchiveType);
    std::unique_ptr<ArcInput> input;
    try {
        input = OpenInput();
    } catch (const EIoError&) {
        fail(eOpenError);
    }
    ArcInput& in = *input;
    const std::uint64_t start = ArchiveStart();
    const std::uint64_t size = in.Size();
    bool extracted = false;
    try {
        BoundedReader magic = in.Upto(start, 2);
        std::uint8_t id1 = magic.remaining() == 2 ? magic.u8() : 0, id2 = magic.remaining() ? magic.u8() : 0;
        // Fewer than two bytes give id 0 and fail here; the accepted second bytes other than 0x8B
        // and 0x9E pass this check but end in eUnsupportedMethod once the member is selected and
        // confirmed.
        if (id1 != 0x1F || (id2 != 0x8B && id2 != 0x9E && id2 != 0x9D && id2 != 0xA0)) fail(eHeaderId);

        ActivationScope activation(*this);

        const bool gzip = id2 == 0x8B || id2 == 0x9E;
        GzipHeader header;
        if (gzip) header = ReadGzipHeader(in, start, fail);
        // Without a name in the header, the name is taken from the archive's own name.
        std::string stored = BackslashName(header.name ? *header.name : GzipNameFromArchive(archive));
        if (!Selects(stored)) {
            CheckNamedMembersFound();
            fail(eNothingToDo);
        }
        SafeTarget target = BuildTargetPath(stored);
        if (!target) {
            ReportArcError(*this, stored, "0", eInvalidFileName);
            fail(eNothingToDo);
        }
        Current = ArcMember{};
        Current.FileName = stored;
        Current.Method = header.method;
        if (!AskToExtract(target.path, 1)) fail(eNothingToDo);

        if (!gzip) throw E_RAISE(eUnsupportedMethod);
        // Before the RFC, flag bit 1 marked one part of a multi-part file; since, a header CRC.
        if (id2 == 0x9E && (header.flags & GzipHeader::kContinued)) fail(eMultiPartGzip);
        if (header.flags & GzipHeader::kEncrypted) fail(ePasswordProtected);
        if (header.method != 0 && header.method != 8) throw E_RAISE(eUnsupportedMethod);

        const std::uint32_t mtime = header.mtime;
        ctx.LastPercent = -1;
        MemberFile output(ctx, target.path);
        std::uint64_t total = 0;
        bool pass = true;
        for (std::uint64_t pos = header.dataPos;;) {
            // Stored data has no end of its own: it runs to the last trailer.
            std::uint64_t limit = header.method == 0 ? (size >= 8 ? size - 8 : 0) : size;
            if (pos > limit) fail(eReadError);
            PackedInput packedIn(in.Source(), pos, limit - pos);
            const std::uint64_t offset = pos - start;
            packedIn.SetOnRead([this, offset, size, start, stored0 = header.method == 0](std::uint64_t done) {
                NotifyProgress(offset + done, size - start, stored0);
            });
            // The cap shrinks by what earlier members wrote, so all members together stay within
            // what a 32-bit trailer size can describe; more output fails with eBadBlock.
            DecodedOutput out(ctx.Sink, kOutputCap - total, DecodedOutput::Check::Crc32);
            std::size_t unused = DecodeGzipMember(packedIn, out, header.method);
            // The decoder may read past the member's end, and the bytes it did not use are given
            // back: from pos 20, with 80 bytes consumed and 12 unused, the trailer starts at 88.
            std::uint64_t trailer = pos + (limit - pos - packedIn.Remaining()) - unused;
            if (size - trailer < 8) fail(eReadError);
            BoundedReader t = in.Record(trailer, 8);
            std::uint32_t crc = t.u32();
            std::uint32_t length = t.u32();
            // The trailer holds the CRC-32 and the length modulo 2^32; one failing member makes
            // the whole file fail.
            pass = pass && crc == out.Crc() && length == static_cast<std::uint32_t>(out.Written());
            total += out.Written();

            // `cat a.gz b.gz` is a valid gzip file: members follow one another.
            pos = trailer + 8;
            BoundedReader next = in.Upto(pos, 4);
            // Anything after a trailer that does not start a gzip member ends the loop without
            // error, as does a next member that is encrypted or uses an unsupported method.
            if (next.remaining() < 4 || next.u8() != 0x1F || next.u8() != 0x8B) break;
            header = ReadGzipHeader(in, pos, fail);
            if ((header.method != 0 && header.method != 8) || (header.flags & GzipHeader::kEncrypted)) break;
            pos = header.dataPos;
        }
        std::optional<std::uint32_t> stamp;
        // The date comes from the first member's mtime, saved before the loop replaced the header;
        // an mtime of 0 falls back to the archive file's date.
        if (SetDateTo() != CurDate) {
            stamp = mtime ? encodeDosDateTime(UnixToDateTime(mtime, ctx.BiasMinutes()))
                                 : ArchiveFileDate();
        }
        output.Finish(stamp, std::nullopt, pass);
        extracted = true;
        if (!pass) ReportArcError(*this, target.path, "0", eCrcFailed);
        if (OnEnd) OnEnd(*this, target.path, pass);
    } catch (const ETruncated&) {
        fail(eReadError);
    } catch (const EIoError&) {
        fail(eReadError);
    }
    if (!extracted) fail(eNothingToDo);
}

}  // namespace kv::arc

#pragma once
// The file one extracted member is written to, as the context's sink sees it: a
// StagedMember while the sink writes files; in memory and stream modes nothing is
// created.
#include <cstdint>
#include <optional>
#include <string>

#include "archive/ArchiveContext.h"
#include "archive/StagedMember.h"

namespace kv::arc {

// The attribute bits an extracted file may get: read-only, hidden, system, archive.
constexpr std::uint32_t kMemberAttributeMask = 0x27;

class MemberFile {
public:
    // Creates the folder chain and the temporary file; E_RAISE(eOpenError) when either fails.
    MemberFile(ArchiveContext& context, std::string path);
    ~MemberFile();
    MemberFile(const MemberFile&) = delete;
    MemberFile& operator=(const MemberFile&) = delete;

    // Closes the file (E_RAISE(eCloseError) when it cannot be closed whole) and puts
    // it at its path (StagedMember::Place; E_RAISE(eWriteError) when that fails),
    // then sets the DOS date and the attributes (masked) that are given. Sets the
    // context's MemberPlaced; false when a damaged member was not put over a file.
    bool Finish(std::optional<std::uint32_t> dosStamp, std::optional<std::uint32_t> attributes, bool whole = true);

private:
    ArchiveContext& context_;
    std::string path_;
    std::optional<StagedMember> file_;
};

}  // namespace kv::arc

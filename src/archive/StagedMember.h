#pragma once
// One member's output file, written under a temporary name in its target's folder
// and moved over the target only when whole: a member that fails, is cancelled or is
// damaged never empties or removes a file that was there. Every extractor writes
// through it, the RAR library too.
#include <functional>
#include <memory>
#include <string>

#include "system/files/FileSystem.h"

namespace kv::arc {

class StagedMember {
public:
    // Makes the target's missing folders and a new empty file beside it; EIoError
    // when either cannot be made.
    StagedMember(IFileSystem& fs, std::string target);
    // Not placed: the temporary file goes, the target stays as it was.
    ~StagedMember();
    StagedMember(const StagedMember&) = delete;
    StagedMember& operator=(const StagedMember&) = delete;

    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }

    // The temporary file opened for writing (on the first call); EIoError.
    ByteSink& Output();
    // Closes the output; EIoError when its last bytes cannot be written.
    void Close();

    // Moves the closed file to the target. A whole member replaces a file there; a
    // damaged one is put only where there is none. A read-only target is replaced
    // only when ownCopy says the program wrote it itself. False when the member was
    // not placed (its temporary file is gone then); EIoError when the move fails.
    bool Place(bool whole, const std::function<bool(const std::string& path)>& ownCopy = {});

private:
    IFileSystem& fs_;
    std::string target_;
    std::string temp_;
    std::unique_ptr<ByteSink> out_;
    bool placed_ = false;
};

}  // namespace kv::arc

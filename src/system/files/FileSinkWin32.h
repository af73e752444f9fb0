#pragma once
// A file written through a Windows handle: a failed write names the system's
// own cause (a full disk as such), which the C library's texts do not.
#include <memory>
#include <string>

#include "base/ByteSink.h"

namespace kv {

// Creates (or empties) the file; throws EIoError when it cannot be made.
std::unique_ptr<ByteSink> OpenFileSinkWin32(const std::string& path);

}  // namespace kv

#pragma once
// The system's own words for an error code, for messages that name a cause.
#include <windows.h>

#include <string>

namespace kv {

// The message text of the code without its line end; "System error N." when
// the system has none.
std::string SystemErrorText(DWORD error);
// "<what> \"<path>\": <the system's text for the last error>"
std::string SystemFailure(const char* what, const std::string& path);

}  // namespace kv

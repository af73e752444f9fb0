/*
 * Turns a Windows error code into the system's own message text, stripped of trailing line ends
 * and spaces, or a numbered fallback; SystemFailure prefixes it with the action and the quoted
 * path.
 */
#include "system/files/SystemErrorWin32.h"

namespace kv {

std::string SystemErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length && text ? std::string(text, length) : std::string();
    if (text)
        LocalFree(text);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason.empty() ? "System error " + std::to_string(error) + "." : reason;
}

std::string SystemFailure(const char* what, const std::string& path) {
    // Read first, before any string is built, so the code is the one the caller's failed call
    // left.
    const DWORD error = GetLastError();
    return std::string(what) + " \"" + path + "\": " + SystemErrorText(error);
}

}  // namespace kv

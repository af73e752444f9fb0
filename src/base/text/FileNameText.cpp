/*
 * Text helpers for file names: the extension after the last dot, replacement of characters Windows
 * refuses, and recognition of reserved device names.
 */
#include "base/text/FileNameText.h"

#include <algorithm>

namespace kv {

std::string GetExtNoDot(std::string_view name) {
    // A dot counts only after the last separator or drive colon, so "C:NAME" gives "".
    const std::size_t pos = name.find_last_of(".\\/:");
    if (pos == std::string_view::npos || name[pos] != '.')
        return {};
    return std::string(name.substr(pos + 1));
}

void MakeValidFileName(std::string& name) {
    constexpr std::string_view kRefused = "\\/:*?\"<>|";
    // The unsigned cast keeps bytes from 0x80 up, so non-ASCII characters are left as they are.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ' ' || kRefused.find(c) != std::string_view::npos)
            c = '_';
}

namespace {

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

bool IsDosDeviceName(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
        if (EqualsAsciiNoCase(base, device))
            return true;
    // Only digits 1 to 9 make a port name, so COM0 and LPT10 are ordinary names.
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        return EqualsAsciiNoCase(base.substr(0, 3), "COM") || EqualsAsciiNoCase(base.substr(0, 3), "LPT");
    return false;
}

}  // namespace kv

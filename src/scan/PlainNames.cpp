/*
 * Checks and repairs names that come from outside a scan, so that each stays a single item inside
 * its folder: IsPlainName rejects a bad name and PlainName replaces its characters.
 */
#include "scan/PlainNames.h"

namespace kv {

namespace {

bool IsForbidden(char c) { return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32; }

}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (IsForbidden(c)) return false;
    return true;
}

std::string PlainName(std::string name) {
    // A name of only dots becomes as many underscores, so ".." gives "__".
    if (name.empty() || name == "." || name == "..") return std::string(name.empty() ? 1 : name.size(), '_');
    for (char& c : name)
        if (IsForbidden(c)) c = '_';
    return name;
}

}  // namespace kv

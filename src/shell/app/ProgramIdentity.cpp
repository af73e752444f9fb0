#include "shell/app/ProgramIdentity.h"

#include <vector>

#include "base/text/AnsiCase.h"

namespace kv {
namespace {

// The names of a key path below HKEY_CURRENT_USER; nothing for a path with an
// empty, "." or ".." name in it, which is not trusted to mean what it reads.
std::vector<std::string_view> KeyNames(std::string_view path) {
    if (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view name = path.substr(0, cut);
        if (name.empty() || name == "." || name == "..")
            return {};
        names.push_back(name);
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
        if (path.empty())
            return {};
    }
    return names;
}

}  // namespace

std::string ProgramKeyFrom(const char* environmentValue) {
    if (environmentValue == nullptr || *environmentValue == '\0')
        return kProgramKey;
    std::string key = environmentValue;
    if (key.front() != '\\')
        key.insert(key.begin(), '\\');
    return key;
}

bool IsProgramKeyOrBelow(std::string_view key) {
    const std::vector<std::string_view> own = KeyNames(kProgramKey);
    const std::vector<std::string_view> names = KeyNames(key);
    if (names.size() < own.size())
        return false;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (compareNoCase(names[i], own[i], cp1252CaseMap()) != 0)
            return false;
    return true;
}

}  // namespace kv

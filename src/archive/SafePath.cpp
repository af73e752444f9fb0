/*
 * Turns an archive member's stored name into a path inside the extraction folder, or into a
 * refusal. SafeTargetPath splits the name on either separator and drops device and drive prefixes,
 * '.' and empty parts. It refuses '..' where it would count and cleans each component. Without
 * stored folders it keeps only the last component, then checks component and total lengths.
 * IsInsideFolder tests a path against a folder by prefix and component; it serves as the last
 * check here and is also used elsewhere.
 */
#include "archive/SafePath.h"

#include <algorithm>
#include <vector>

#include "base/text/FileNameText.h"

namespace kv::arc {

namespace {

constexpr std::size_t kMaxComponent = 255;
constexpr std::size_t kMaxPath = 259;  // MAX_PATH less the terminating zero

// Folds only ASCII letters, so bytes above 0x7F compare exactly in the case-blind tests.
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Keeps empty parts, so leading, doubled and trailing separators stay visible: "/a//b" gives "",
// "a", "", "b".
std::vector<std::string> splitName(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    return parts;
}

// Control bytes, DEL and <>:"|?* become '_'. Trailing dots and spaces are cut, so "a. ." becomes
// "a" and "..." becomes empty. A name IsDosDeviceName accepts gets a leading '_'.
std::string cleanComponent(std::string c) {
    for (char& ch : c) {
        auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F || std::string_view("<>:\"|?*").find(ch) != std::string_view::npos) ch = '_';
    }
    while (!c.empty() && (c.back() == '.' || c.back() == ' ')) c.pop_back();
    if (!c.empty() && IsDosDeviceName(c)) c.insert(c.begin(), '_');
    return c;
}

std::string withSlash(std::string_view folder) {
    std::string f(folder);
    std::replace(f.begin(), f.end(), '/', '\\');
    if (!f.empty() && f.back() != '\\') f += '\\';
    return f;
}

}  // namespace

SafeTarget SafeTargetPath(std::string_view folder, std::string_view memberName, bool useStoredFolders) {
    SafeTarget r;
    std::string dir = withSlash(folder);
    if (dir.empty()) return {{}, PathRefusal::NoFolder};
    if (memberName.empty() || memberName.back() == '\\' || memberName.back() == '/')
        return {{}, PathRefusal::EmptyName};

    std::vector<std::string> raw = splitName(memberName);
    // Taken before empty parts are removed, because that removal hides the two leading separators.
    bool uncLike = memberName.size() >= 2 && (memberName[0] == '\\' || memberName[0] == '/') &&
                   (memberName[1] == '\\' || memberName[1] == '/');
    raw.erase(std::remove(raw.begin(), raw.end(), std::string()), raw.end());
    // "\\?\C:\x", "\\.\PhysicalDrive0", "\\?\UNC\server\share\x": the prefix goes.
    if (uncLike && !raw.empty() && (raw.front() == "?" || raw.front() == ".")) {
        raw.erase(raw.begin());
        if (!raw.empty() && equalsNoCase(raw.front(), "UNC")) raw.erase(raw.begin());
    }
    // A drive prefix is cut from the first part: "C:\x" leaves "x" and "C:x" also leaves "x".
    if (!raw.empty() && raw.front().size() >= 2 && raw.front()[1] == ':' && isDriveLetter(raw.front()[0])) {
        raw.front().erase(0, 2);
        if (raw.front().empty()) raw.erase(raw.begin());
    }

    std::vector<std::string> parts;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Without stored folders the folder part is dropped below, ".." with it.
        if (raw[i] == "..") {
            // With stored folders a '..' would climb; as the last part it would name no file. For
            // example, "a/../b.txt" is refused with stored folders and gives just "b.txt" without
            // them.
            if (useStoredFolders || i + 1 == raw.size()) return {{}, PathRefusal::ParentReference};
            continue;
        }
        if (raw[i] == ".") continue;
        std::string c = cleanComponent(raw[i]);
        if (c.empty()) {
            // A last part cleaned to nothing, such as "...", leaves no file name; an inner one is
            // skipped.
            if (i + 1 == raw.size()) return {{}, PathRefusal::EmptyName};
            continue;
        }
        if (c.size() > kMaxComponent) return {{}, PathRefusal::TooLong};
        parts.push_back(std::move(c));
    }
    if (parts.empty()) return {{}, PathRefusal::EmptyName};
    // Without stored folders only the file name stays: "x/y/z.txt" in folder D:\tmp becomes
    // D:\tmp\z.txt.
    if (!useStoredFolders) parts.erase(parts.begin(), parts.end() - 1);

    std::string path = dir;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) path += '\\';
        path += parts[i];
    }
    if (path.size() > kMaxPath) return {{}, PathRefusal::TooLong};
    // A final guard on the assembled path; a failure here is reported as EmptyName.
    if (!IsInsideFolder(dir, path)) return {{}, PathRefusal::EmptyName};
    r.path = std::move(path);
    return r;
}

bool IsInsideFolder(std::string_view folder, std::string_view path) {
    std::string dir = withSlash(folder);
    std::string p(path);
    std::replace(p.begin(), p.end(), '/', '\\');
    // The folder itself is not inside it: the path must be longer than the folder with its
    // trailing '\' and must start with it, ignoring ASCII case.
    if (dir.empty() || p.size() <= dir.size() || !equalsNoCase(std::string_view(p).substr(0, dir.size()), dir))
        return false;
    std::string_view rest = std::string_view(p).substr(dir.size());
    // Past the folder prefix no ':' may appear, and no component may be empty, '.' or '..'; so
    // D:\tmp\a\..\b counts as outside.
    if (rest.find(':') != std::string_view::npos) return false;
    for (const std::string& c : splitName(rest))
        if (c.empty() || c == "." || c == "..") return false;
    return true;
}

}  // namespace kv::arc

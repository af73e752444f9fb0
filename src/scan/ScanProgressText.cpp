/*
 * Builds the texts of the scan's progress window: a path shortened from the left, the running
 * count of descriptions found, and the two warnings at the end of a scan. Each warning lists some
 * paths and then counts the rest.
 */
#include "scan/ScanProgressText.h"

namespace kv {

std::string ShortenPathLeft(const std::string& path, std::size_t maxChars) {
    if (path.size() <= maxChars) return path;
    const std::string lead = "...";
    // With maxChars no larger than 3, keep is 0 and from equals the size, so only "..." is
    // returned. Otherwise the cut starts at the first backslash at or after from, so the result
    // can be shorter than maxChars. With no backslash there, the cut falls inside a name.
    const std::size_t keep = maxChars > lead.size() ? maxChars - lead.size() : 0;
    const std::size_t from = path.size() - keep;
    const std::size_t slash = path.find('\\', from);
    return lead + (slash == std::string::npos ? path.substr(from) : path.substr(slash));
}

std::string DescriptionsFoundText(std::size_t found) {
    return "( Descriptions found so far: " + std::to_string(found) + " )";
}

std::string ScanIncompleteText(std::uint32_t count, const std::vector<std::string>& firstPaths) {
    std::string text = count == 1 ? "1 folder could not be read and was catalogued as empty:"
                                  : std::to_string(count) + " folders could not be read and were catalogued as empty:";
    text += "\r\n";
    for (const std::string& path : firstPaths) text += "\r\n" + path;
    // Folders beyond the listed paths are only counted: a count of 12 with 5 paths ends in "...
    // and 7 more".
    if (count > firstPaths.size()) text += "\r\n... and " + std::to_string(count - firstPaths.size()) + " more";
    return text;
}

std::string OldDataUnreadableText(const std::vector<std::string>& paths) {
    constexpr std::size_t kShown = 5;
    std::string text = "The catalog could not read these folders of the disk data it had; their descriptions, "
                       "categories and flags were not carried over:\r\n";
    for (std::size_t i = 0; i < paths.size() && i < kShown; ++i) text += "\r\n" + paths[i];
    if (paths.size() > kShown) text += "\r\n... and " + std::to_string(paths.size() - kShown) + " more";
    return text;
}

}  // namespace kv

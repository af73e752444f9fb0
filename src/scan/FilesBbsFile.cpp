/*
 * Reads and writes FILES.BBS description lists. An entry line starts with a non-blank character
 * and is longer than 12 characters; its name runs to the first space (to column 12 if there is
 * none). Its description starts at that column, and following lines that are empty, blank-started
 * or no longer than the field continue it from the same column. A long name stands alone in double
 * quotes, and its description follows on indented lines. FormatFilesBbsEntry writes entries in
 * that layout, with LimitedLines cutting the description to the given limits.
 */
#include "scan/FilesBbsFile.h"

#include "base/text/TextLines.h"
#include "scan/DescriptIonFile.h"

namespace kv {

namespace {

constexpr std::size_t kNameField = 12;
constexpr std::size_t kIndent = 13;

bool IsEntryLine(std::string_view line) {
    return line.size() > kNameField && static_cast<unsigned char>(line.front()) > ' ';
}

// A long name the writer put alone in double quotes.
bool IsQuotedNameLine(std::string_view line) {
    // At least three characters, the quotes at both ends and no quote between: "\"My File.txt\"".
    return line.size() > 2 && line.front() == '"' && line.back() == '"' &&
           line.find('"', 1) == line.size() - 1;
}

void AppendColumn(std::string& description, const std::string& line, std::size_t column, bool firstLine) {
    if (!firstLine) description += "\r\n";
    // A line not reaching the column adds only its line break.
    if (line.size() > column) description.append(line, column, kMaxDescriptionLength);
}

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(0, end));
}

}  // namespace

std::optional<std::size_t> BbsEntryField(std::string_view line) {
    // A quoted name line has no description on it; continuation lines are measured against column
    // 12.
    if (IsQuotedNameLine(line)) return kNameField;
    if (!IsEntryLine(line)) return std::nullopt;
    const std::size_t space = line.find(' ');
    // Example: "README.TXT  Read me" has its space at 10, so the name is "README.TXT" and the
    // description starts at column 10, spaces included.
    return space == std::string_view::npos ? kNameField : space;
}

bool IsBbsContinuation(std::string_view line, std::size_t field) {
    return line.empty() || static_cast<unsigned char>(line.front()) <= ' ' || line.size() <= field;
}

// Keeps one line of lookahead: the line that ends an entry stays pending for the next call.
bool FilesBbsReader::fetch() {
    std::string line;
    if (lines_.readLine(line)) {
        pending_ = std::move(line);
        return true;
    }
    pending_.reset();
    return false;
}

bool FilesBbsReader::next(std::string& name, std::string& description, std::size_t maxLines) {
    if (!started_) {
        started_ = true;
        fetch();
    }
    while (pending_ && !BbsEntryField(*pending_)) fetch();
    if (!pending_) return false;

    const std::string entry = std::move(*pending_);
    const std::size_t field = *BbsEntryField(entry);
    std::size_t lineCount = 0;
    description.clear();
    if (IsQuotedNameLine(entry)) {
        // lineCount stays 0, so the first continuation line gets no leading line break.
        name = entry.substr(1, entry.size() - 2);
    } else {
        name = TrimRight(std::string_view(entry).substr(0, field));
        AppendColumn(description, entry, field, true);
        lineCount = 1;
    }
    while (fetch() && IsBbsContinuation(*pending_, field)) {
        if (description.size() >= kMaxDescriptionLength) break;
        // Lines beyond maxLines are still consumed, so they cannot start a false entry.
        if (maxLines > 0 && lineCount >= maxLines) continue;
        AppendColumn(description, *pending_, field, lineCount == 0);
        ++lineCount;
    }
    if (description.size() > kMaxDescriptionLength) description.resize(kMaxDescriptionLength);
    // Line breaks left by empty continuation lines are dropped from the end.
    while (description.size() >= 2 && description.compare(description.size() - 2, 2, "\r\n") == 0)
        description.resize(description.size() - 2);
    return true;
}

std::vector<std::string> LimitedLines(std::string_view description, const LineLimits& limits) {
    std::vector<std::string> out;
    std::string_view rest = description;
    while (!rest.empty()) {
        // A zero limit means no limit; a description ending in a line break gives no empty last
        // line.
        if (limits.maxLines > 0 && out.size() >= limits.maxLines) break;
        const LineBreak br = FindLineBreak(rest);
        std::string_view piece = rest.substr(0, br.position);
        if (limits.maxChars > 0 && piece.size() > limits.maxChars) piece = piece.substr(0, limits.maxChars);
        out.emplace_back(piece);
        rest.remove_prefix(br.position + br.length);
    }
    return out;
}

std::vector<std::string> FormatFilesBbsEntry(std::string_view name, std::string_view description,
                                             const LineLimits& limits) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = LimitedLines(description, limits);
    const std::string indent(kIndent, ' ');
    std::string first;
    // A blank would end the name field when read back: such a name goes in quotes too.
    if (name.size() <= kNameField && name.find(' ') == std::string_view::npos) {
        first.assign(name);
        first.append(kIndent - name.size(), ' ');
    } else {
        out.push_back("\"" + std::string(name) + "\"");
        first = indent;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back((i == 0 ? first : indent) + lines[i]);
    // Without description lines, the entry is the padded name line with its trailing blanks
    // removed.
    if (lines.empty()) out.push_back(TrimRight(first));
    return out;
}

}  // namespace kv

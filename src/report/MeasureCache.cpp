#include "report/MeasureCache.h"

#include <cstring>

namespace kv::report {

namespace {

// The font and whatever else the size depends on, then the text.
void MakeKey(std::string& key, const ReportFont& font, std::string_view text, double width, bool wrap) {
    key.clear();
    key += font.name;
    key += '\0';
    char numbers[sizeof font.size + sizeof font.style + sizeof width + 1];
    std::memcpy(numbers, &font.size, sizeof font.size);
    std::memcpy(numbers + sizeof font.size, &font.style, sizeof font.style);
    std::memcpy(numbers + sizeof font.size + sizeof font.style, &width, sizeof width);
    numbers[sizeof numbers - 1] = wrap ? 1 : 0;
    key.append(numbers, sizeof numbers);
    key.append(text);
}

}  // namespace

MeasureCache::MeasureCache(const TextMeasurer& measurer, std::size_t byteLimit)
    : measurer_(measurer), limit_(byteLimit) {}

double MeasureCache::Remember(Map& map, double value) const {
    // A node with its string and hash, and the bucket pointer.
    constexpr std::size_t kEntryOverhead = sizeof(Map::value_type) + 3 * sizeof(void*);
    const std::size_t cost = key_.size() + 1 + kEntryOverhead;
    // One text over a sixteenth of the whole would soon push out everything else.
    if (cost > limit_ / 16)
        return value;
    if (bytes_ + cost > limit_) {
        widths_ = {};
        heights_ = {};
        bytes_ = 0;
    }
    map.emplace(key_, value);
    bytes_ += cost;
    return value;
}

double MeasureCache::TextWidth(const ReportFont& font, std::string_view text) const {
    MakeKey(key_, font, text, 0, false);
    if (const auto it = widths_.find(key_); it != widths_.end())
        return it->second;
    return Remember(widths_, measurer_.TextWidth(font, text));
}

double MeasureCache::TextHeight(const ReportFont& font, std::string_view text, double width, bool wrap) const {
    MakeKey(key_, font, text, width, wrap);
    if (const auto it = heights_.find(key_); it != heights_.end())
        return it->second;
    return Remember(heights_, measurer_.TextHeight(font, text, width, wrap));
}

}  // namespace kv::report

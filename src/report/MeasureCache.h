#pragma once
// Text sizes remembered: a long report measures the same texts again and again
// (sizes, dates, extensions, and every stretching label twice: once to place
// its band, once to draw it), and each measurement asks the device.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "report/ReportTarget.h"

namespace kv::report {

class MeasureCache : public TextMeasurer {
public:
    // Keys hold whole cell texts (descriptions of kilobytes): beyond `byteLimit`
    // bytes of entries the cache starts afresh, and a text too long to be worth
    // a place is measured each time.
    explicit MeasureCache(const TextMeasurer& measurer, std::size_t byteLimit = 4u << 20);
    double TextWidth(const ReportFont& font, std::string_view text) const override;
    double TextHeight(const ReportFont& font, std::string_view text, double width, bool wrap) const override;
    std::size_t Size() const { return widths_.size() + heights_.size(); }
    // What the entries hold: keys and the maps' own nodes.
    std::size_t Bytes() const { return bytes_; }

private:
    using Map = std::unordered_map<std::string, double>;
    double Remember(Map& map, double value) const;

    const TextMeasurer& measurer_;
    std::size_t limit_;
    mutable Map widths_, heights_;
    mutable std::size_t bytes_ = 0;
    mutable std::string key_;
};

}  // namespace kv::report

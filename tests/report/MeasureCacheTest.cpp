#include <gtest/gtest.h>

#include "report/MeasureCache.h"

namespace kv::report {
namespace {

// Counts the questions; a text's size depends on every input.
class CountingMeasurer : public TextMeasurer {
public:
    mutable int asked = 0;
    double TextWidth(const ReportFont& font, std::string_view text) const override {
        ++asked;
        return static_cast<double>(text.size() * 7 + font.size + font.style + font.name.size());
    }
    double TextHeight(const ReportFont& font, std::string_view text, double width, bool wrap) const override {
        ++asked;
        return static_cast<double>(text.size()) + font.size + width / 10 + (wrap ? 100 : 0);
    }
};

TEST(MeasureCache, AsksOnceForEachTextFontAndShape) {
    const CountingMeasurer device;
    const MeasureCache cache(device);
    ReportFont arial;
    ReportFont bold = arial;
    bold.style = FontStyle::Bold;
    ReportFont times = arial;
    times.name = "Times New Roman";
    const std::string_view nul("ab\0c", 4);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(cache.TextWidth(arial, "abc"), device.TextWidth(arial, "abc"));
        EXPECT_EQ(cache.TextWidth(bold, "abc"), device.TextWidth(bold, "abc"));
        EXPECT_EQ(cache.TextWidth(times, "abc"), device.TextWidth(times, "abc"));
        EXPECT_EQ(cache.TextWidth(arial, nul), device.TextWidth(arial, nul));
        EXPECT_EQ(cache.TextHeight(arial, "abc", 50, false), device.TextHeight(arial, "abc", 50, false));
        EXPECT_EQ(cache.TextHeight(arial, "abc", 50, true), device.TextHeight(arial, "abc", 50, true));
        EXPECT_EQ(cache.TextHeight(arial, "abc", 60, true), device.TextHeight(arial, "abc", 60, true));
    }
    // Each of the seven asked the device once for the cache and three times directly.
    EXPECT_EQ(device.asked, 7 + 7 * 3);
    EXPECT_EQ(cache.Size(), 7u);
}

TEST(MeasureCache, StaysWithinItsBytesWithLongTexts) {
    // Descriptions of a kilobyte, each new: the cache is bounded by what its
    // keys hold, not by how many there are.
    const CountingMeasurer device;
    constexpr std::size_t kLimit = 64 * 1024;
    const MeasureCache cache(device, kLimit);
    const ReportFont font;
    auto text = [](int i) { return std::string(1000, 'a' + static_cast<char>(i % 26)) + std::to_string(i); };
    for (int i = 0; i < 200; ++i) {
        cache.TextWidth(font, text(i));
        ASSERT_LE(cache.Bytes(), kLimit) << i;
    }
    EXPECT_GT(cache.Size(), 0u);
    // The first text was let go and is asked again; the last is still there.
    const int before = device.asked;
    EXPECT_EQ(cache.TextWidth(font, text(199)), device.TextWidth(font, text(199)));
    EXPECT_EQ(device.asked, before + 1);
    EXPECT_EQ(cache.TextWidth(font, text(0)), device.TextWidth(font, text(0)));
    EXPECT_EQ(device.asked, before + 3);

    // A text too long for a place is measured every time and takes none.
    const MeasureCache small(device, 16 * 1024);
    const std::string huge(4096, 'x');
    small.TextHeight(font, huge, 100, true);
    EXPECT_EQ(small.Size(), 0u);
    EXPECT_EQ(small.TextHeight(font, huge, 100, true), device.TextHeight(font, huge, 100, true));
}

}  // namespace
}  // namespace kv::report

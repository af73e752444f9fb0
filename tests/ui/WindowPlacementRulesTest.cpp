/*
 * Unit tests for the pure placement rules: the 20-byte codec, the shrinking of a maximised
 * window's rectangle, and the two checks on saved bounds before they are restored (touching the
 * screen and fitting its size). No windows or registry are involved, so each case spells out exact
 * numbers, including extreme int32 values.
 */
#include "ui/WindowPlacementRules.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(WindowPlacementRules, CodecIsTwentyLittleEndianWords) {
    const SavedPlacement p{{-4, 10, 640, 480}, -1};
    const auto bytes = EncodePlacement(p);
    // The expected array pins the exact byte order of every field, so any change to the stored
    // layout breaks this test and existing saved values.
    const std::array<std::uint8_t, 20> expected = {0xFC, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, 0x80, 2,
                                                   0,    0,    0xE0, 1,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodePlacement(bytes), p);
    // Decoding needs exactly twenty bytes: a 19- or 21-byte span is rejected, not padded or
    // truncated.
    EXPECT_FALSE(DecodePlacement(std::span(bytes).first(19)));
    const std::array<std::uint8_t, 21> longer{};
    EXPECT_FALSE(DecodePlacement(longer));
}

TEST(WindowPlacementRules, MaximisedWindowIsStoredAsTheScreen) {
    // A negative origin counts as frame overhang: it becomes zero and the size loses twice the
    // overhang, e.g. 1032 - 2*4 = 1024.
    EXPECT_EQ(AdjustMaximisedBounds({-4, -4, 1032, 776}, 1032, 776), (FormBounds{0, 0, 1024, 768}));
    EXPECT_EQ(AdjustMaximisedBounds({10, 20, 800, 600}, 1032, 776), (FormBounds{10, 20, 800, 600}));
    // With an INT32_MIN overhang the width bottoms out at 0 instead of wrapping.
    EXPECT_EQ(AdjustMaximisedBounds({INT32_MIN, 0, 5, 5}, 5, 5), (FormBounds{0, 0, 0, 5}));
}

TEST(WindowPlacementRules, OnlyAWindowTouchingTheScreenIsRestored) {
    const ScreenArea screen{0, 0, 1024, 768};
    struct Case {
        FormBounds b;
        bool visible;
    };
    const Case cases[] = {
        {{100, 100, 400, 300}, true},    {{-399, 100, 400, 300}, true},   {{-400, 100, 400, 300}, true},
        {{-401, 100, 400, 300}, false},  {{1024, 100, 400, 300}, false},  {{1023, 767, 10, 10}, true},
        {{100, 768, 400, 300}, false},   {{100, -2000, 400, 300}, false}, {{INT32_MAX, INT32_MAX, INT32_MAX, 1}, false},
    };
    // Touching counts: left -400 with width 400 ends exactly at x 0 and is visible, while -401 is
    // not; the screen's own right and bottom edges (1024, 768) are outside.
    for (const auto& c : cases)
        EXPECT_EQ(IsPlacementVisible(c.b, screen), c.visible) << c.b.left << "," << c.b.top;
    // A second monitor to the left: the virtual screen starts below zero.
    EXPECT_TRUE(IsPlacementVisible({-1500, 100, 400, 300}, {-1920, 0, 1920 + 1024, 1080}));
}

TEST(WindowPlacementRules, OnlyASizeTheScreenCanShowIsRestored) {
    const ScreenArea screen{0, 0, 1024, 768};
    // Only size matters here, so full-screen size at offset 100,100 fits, while zero or negative
    // extents fail.
    EXPECT_TRUE(FitsScreen({100, 100, 1024, 768}, screen));
    EXPECT_FALSE(FitsScreen({0, 0, 99999, 400}, screen));
    EXPECT_FALSE(FitsScreen({0, 0, 400, 769}, screen));
    EXPECT_FALSE(FitsScreen({0, 0, 0, 300}, screen));
    EXPECT_FALSE(FitsScreen({0, 0, 400, -1}, screen));
}

}  // namespace
}  // namespace kv

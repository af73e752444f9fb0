/*
 * Tests the 30-byte record the main window's place is stored in, with its packed sort byte, and
 * the checks that decide whether stored bounds and a stored tree width may be used.
 */
#include "shell/app/WindowPos.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// The left edge -10 is stored as the 32-bit value 0xFFFFFFF6, low byte first, so byte 0 is 0xF6
// and byte 3 is 0xFF. 213 lands at byte 16, bytes 20 to 27 stay zero, the view style is byte 28
// and the sort byte is byte 29.
TEST(WindowPos, RoundTripsAndPacksTheSortByte) {
    WindowPos pos{{-10, 20, 640, 480}, 213, 1, {2, 7, true}};
    const auto bytes = EncodeWindowPos(pos);
    EXPECT_EQ(bytes[0], 0xF6);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[16], 213);
    for (int i = 20; i < 28; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[28], 1);
    EXPECT_EQ(bytes[29], 0xBA);
    EXPECT_EQ(DecodeWindowPos(bytes), pos);

    // 0xBA is binary 10111010: bits 0 to 2 give 2, bits 3 to 5 give 7, and bit 7 gives true. In
    // 0x49, binary 01001001, bits 0 to 2 and bits 3 to 5 each give 1 and bit 7 gives false.
    EXPECT_EQ(DecodeSortByte(0xBA), (SortState{2, 7, true}));
    // Bit 6 belongs to nothing: it is dropped, not read as a column.
    EXPECT_EQ(DecodeSortByte(0x49), (SortState{1, 1, false}));
}

// Sizes 0, 29 and 31 are refused. Thirty zero bytes decode, and a view style out of range falls
// back to kDefaultViewStyle rather than failing the decode.
TEST(WindowPos, OnlyExactlyThirtyBytesDecode) {
    for (std::size_t size : {0u, 29u, 31u}) {
        std::vector<std::uint8_t> bytes(size, 1);
        EXPECT_FALSE(DecodeWindowPos(bytes)) << size;
    }
    std::vector<std::uint8_t> bytes(30, 0);
    EXPECT_TRUE(DecodeWindowPos(bytes));
    bytes[28] = 9;  // no such view style
    EXPECT_EQ(DecodeWindowPos(bytes)->viewStyle, kDefaultViewStyle);
}

// Bounds must overlap the screen and have a size that is neither zero, negative, too small like
// 30x20, nor wider than the screen.
TEST(WindowPos, StoredBoundsAreUsedOnlyWhenReachableAndOfSensibleSize) {
    const ScreenArea screen{0, 0, 1024, 768};
    struct Case {
        FormBounds bounds;
        bool usable;
    } cases[] = {
        {{100, 100, 640, 480}, true},
        {{-600, -400, 640, 480}, true},   // partly on screen
        {{2000, 100, 640, 480}, false},   // a monitor that is gone
        {{100, -900, 640, 480}, false},
        {{100, 100, 0, 480}, false},
        {{100, 100, 640, -5}, false},
        {{100, 100, 30, 20}, false},
        {{0, 0, 99999, 480}, false},      // bigger than the screen: its right part out of reach
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsableWindowBounds(c.bounds, screen), c.usable) << c.bounds.left << "," << c.bounds.top;
}

// The widest tree allowed is the total width less kSplitterWidth and kMinListWidth; one pixel more
// fails. Zero, negative and oversized widths fail as well.
TEST(WindowPos, TheTreeWidthLeavesTheListItsRoom) {
    EXPECT_TRUE(UsableTreeWidth(150, 800));
    EXPECT_TRUE(UsableTreeWidth(800 - kSplitterWidth - kMinListWidth, 800));
    EXPECT_FALSE(UsableTreeWidth(800 - kSplitterWidth - kMinListWidth + 1, 800));
    EXPECT_FALSE(UsableTreeWidth(99999, 800));
    EXPECT_FALSE(UsableTreeWidth(0, 800));
    EXPECT_FALSE(UsableTreeWidth(-5, 800));
}

}  // namespace
}  // namespace kv

/*
 * Holds the platform-free rules behind saved placements: a fixed 20-byte encoding of five 32-bit
 * values and the correction for maximised windows. It also holds two checks against a screen area,
 * which use 64-bit sums so stored values cannot overflow.
 */
#include "ui/WindowPlacementRules.h"

#include <cstdlib>

#include "base/BoundedReader.h"

namespace kv {

namespace {

void putI32(std::uint8_t* out, std::int32_t v) {
    // Low byte first, two's complement through the unsigned cast: -4 is stored as 0xFC, 0xFF,
    // 0xFF, 0xFF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, kPlacementBytes> EncodePlacement(const SavedPlacement& p) {
    std::array<std::uint8_t, kPlacementBytes> out{};
    // DecodePlacement reads the fields in this same order, so the two must change together.
    const std::int32_t values[5] = {p.bounds.left, p.bounds.top, p.bounds.width, p.bounds.height, p.extra};
    for (int i = 0; i < 5; ++i)
        putI32(out.data() + 4 * i, values[i]);
    return out;
}

std::optional<SavedPlacement> DecodePlacement(std::span<const std::uint8_t> bytes) {
    // Checked first, so the five reads of four bytes each never run past the span.
    if (bytes.size() != kPlacementBytes)
        return std::nullopt;
    BoundedReader r(bytes);
    SavedPlacement p;
    p.bounds.left = r.i32();
    p.bounds.top = r.i32();
    p.bounds.width = r.i32();
    p.bounds.height = r.i32();
    p.extra = r.i32();
    return p;
}

FormBounds AdjustMaximisedBounds(FormBounds b, std::int32_t maximisedWidth, std::int32_t maximisedHeight) {
    if (b.width != maximisedWidth || b.height != maximisedHeight)
        return b;
    // 64-bit so that absurd values from the registry cannot overflow.
    const auto shrink = [](std::int32_t size, std::int32_t offset) {
        // Each side loses its frame on both edges: left -8 and width 1936 give 1936 - 16 = 1920. A
        // result below zero becomes 0.
        const std::int64_t r = std::int64_t{size} - 2 * std::llabs(std::int64_t{offset});
        return static_cast<std::int32_t>(r < 0 ? 0 : r);
    };
    b.height = shrink(b.height, b.top);
    b.width = shrink(b.width, b.left);
    b.left = 0;
    b.top = 0;
    return b;
}

bool FitsScreen(const FormBounds& b, const ScreenArea& s) {
    return b.width > 0 && b.height > 0 && b.width <= s.width && b.height <= s.height;
}

bool IsPlacementVisible(const FormBounds& b, const ScreenArea& s) {
    const std::int64_t right = std::int64_t{b.left} + b.width;
    const std::int64_t bottom = std::int64_t{b.top} + b.height;
    const std::int64_t screenRight = std::int64_t{s.left} + s.width;
    const std::int64_t screenBottom = std::int64_t{s.top} + s.height;
    // Touching counts only on the left and top edges. A window at -300 with width 300 ends at 0
    // and is visible on a screen starting at 0; one starting exactly at the screen's right edge is
    // not.
    return b.left < screenRight && right >= s.left && b.top < screenBottom && bottom >= s.top;
}

}  // namespace kv

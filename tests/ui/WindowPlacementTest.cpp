/*
 * Integration tests that drive SaveFormPlacement and RestoreFormPlacement against real Win32
 * windows and a per-test registry key. Each test creates an overlapped window, saves or plants a
 * placement value, restores it into a window, and checks the outcome through GetWindowRect and the
 * returned extra value. The store helper writes encoded bytes directly, so tests can plant
 * placements that the saver would not produce from a live window.
 */
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/system/RegistryTestKey.h"
#include "base/Errors.h"
#include "ui/WindowPlacementRules.h"

namespace kv {
namespace {

class TestWindow {
public:
    TestWindow(int x, int y, int w, int h) {
        // No WS_VISIBLE style is passed, so the window stays hidden until ShowWindow is called.
        hwnd_ = CreateWindowExA(0, "STATIC", "placement", WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow() { DestroyWindow(hwnd_); }
    HWND get() const { return hwnd_; }
    RECT rect() const {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return r;
    }

private:
    HWND hwnd_;
};

// ASSERT_TRUE requires a void function; a failure here ends only this helper, not the calling
// test.
void store(const std::string& name, const SavedPlacement& p) {
    TRegistryEx reg;
    ASSERT_TRUE(reg.OpenRegKey(test::kTestKeyPath, true));
    const auto bytes = EncodePlacement(p);
    ASSERT_TRUE(reg.WriteBinaryData(name, bytes.data(), int(bytes.size())));
}

TEST(WindowPlacement, SaveAndRestoreRoundTrip) {
    test::RegistryTestKey key;
    TestWindow saved(50, 60, 300, 200);
    ASSERT_TRUE(saved.get());
    SaveFormPlacement(saved.get(), "TestWndPos", 17, key.path());

    TestWindow restored(0, 0, 100, 100);
    // -1 acts as a sentinel, so the check below proves restore overwrote it with the stored 17.
    std::int32_t extra = -1;
    RestoreFormPlacement(restored.get(), "TestWndPos", extra, key.path());
    EXPECT_EQ(extra, 17);
    const RECT r = restored.rect();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
}

TEST(WindowPlacement, MaximisedWindowIsSavedAsTheAreaItCovers) {
    test::RegistryTestKey key;
    TestWindow w(50, 60, 300, 200);
    ShowWindow(w.get(), SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(w.get()));
    const RECT r = w.rect();
    SaveFormPlacement(w.get(), "BigWndPos", 0, key.path());

    TRegistryEx reg;
    ASSERT_TRUE(reg.OpenRegKey(key.path(), false));
    std::array<std::uint8_t, kPlacementBytes> bytes{};
    ASSERT_EQ(reg.ReadBinaryDataDef("BigWndPos", bytes.data(), int(bytes.size())), 20);
    const auto saved = DecodePlacement(bytes);
    ASSERT_TRUE(saved);
    const int w0 = r.right - r.left, h0 = r.bottom - r.top;
    // The saved width is the maximised width minus twice the frame overhang, e.g. a rect from -8
    // to 1928 gives 1936 - 16 = 1920.
    EXPECT_EQ(saved->bounds, (FormBounds{0, 0, w0 - 2 * std::abs(int(r.left)), h0 - 2 * std::abs(int(r.top))}));
    EXPECT_EQ(saved->bounds.left, 0);
    EXPECT_EQ(saved->bounds.top, 0);

    std::int32_t extra = -1;
    RestoreFormPlacement(w.get(), "BigWndPos", extra, key.path());
    // The stored bounds are applied as a plain placement, so the window comes back un-maximised.
    EXPECT_FALSE(IsZoomed(w.get()));
}

TEST(WindowPlacement, OffScreenPlaceIsIgnoredButExtraIsRead) {
    test::RegistryTestKey key;
    // 100 pixels past the virtual screen's right edge, so the window can touch no monitor.
    const int farRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) + 100;
    store("GoneWndPos", {{farRight, 40, 300, 200}, 3});
    TestWindow w(70, 80, 320, 240);
    std::int32_t extra = -1;
    RestoreFormPlacement(w.get(), "GoneWndPos", extra, key.path());
    // The extra value is returned even though the off-screen bounds are ignored and the window
    // keeps 70,80.
    EXPECT_EQ(extra, 3);
    const RECT r = w.rect();
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 320);

    store("EdgeWndPos", {{-250, 10, 300, 200}, 4});  // partly visible: applied
    RestoreFormPlacement(w.get(), "EdgeWndPos", extra, key.path());
    EXPECT_EQ(w.rect().left, -250);

    store("HugeWndPos", {{0, 0, 99999, 200}, 5});  // wider than any screen: damage
    RestoreFormPlacement(w.get(), "HugeWndPos", extra, key.path());
    EXPECT_EQ(extra, 5);
    // A size that fails the fit check is skipped, so the window keeps the -250 position and 300
    // width from the previous restore.
    EXPECT_EQ(w.rect().left, -250);
    EXPECT_EQ(w.rect().right - w.rect().left, 300);
}

TEST(WindowPlacement, NothingStoredIsTheSilentAbort) {
    test::RegistryTestKey key;
    TestWindow w(70, 80, 320, 240);
    std::int32_t extra = 9;
    EXPECT_THROW(RestoreFormPlacement(w.get(), "NoWndPos", extra, key.path()), EAbort);  // no key
    store("Other", {{0, 0, 1, 1}, 0});
    EXPECT_THROW(RestoreFormPlacement(w.get(), "NoWndPos", extra, key.path()), EAbort);  // no value
    TRegistryEx reg;
    ASSERT_TRUE(reg.OpenRegKey(key.path(), false));
    // One byte short of the 20-byte encoding, so decoding fails.
    const std::uint8_t shortValue[19] = {};
    ASSERT_TRUE(reg.WriteBinaryData("ShortWndPos", shortValue, 19));
    EXPECT_THROW(RestoreFormPlacement(w.get(), "ShortWndPos", extra, key.path()), EAbort);
    // Every abort path leaves both extra and the window position unchanged.
    EXPECT_EQ(extra, 9);
    EXPECT_EQ(w.rect().left, 70);
}

}  // namespace
}  // namespace kv

/*
 * Runs SettingsStore against the Windows registry through RegistrySectionStore on a scratch key.
 * It covers a full save and reload and the registry type and size of several values. It also
 * checks the fallback when a value has the wrong type, and that a folder on a missing drive
 * survives a save unchanged.
 */
#include <gtest/gtest.h>

#include "shell/settings/SettingsStore.h"
#include "system/settings/RegistryExWin32.h"
#include "system/settings/RegistrySectionStoreWin32.h"
#include "tests/system/RegistryTestKey.h"

namespace kv {
namespace {

PlatformDefaults Defaults() {
    PlatformDefaults d;
    d.tempDir = "C:\\windows\\temp";
    d.programDir = "C:\\windows";
    d.windowsDir = "C:\\windows";
    return d;
}

// Queries with no data buffer, so only the type and the needed size come back; size is zeroed
// first, so a failed query reports 0 bytes and type 0.
DWORD TypeOf(TRegistryEx& reg, const char* name, DWORD* size) {
    DWORD type = 0;
    *size = 0;
    RegQueryValueExA(reg.currentKey(), name, nullptr, &type, nullptr, size);
    return type;
}

TEST(SettingsRegistry, RoundTripsThroughTheRegistryWithItsValueTypes) {
    test::RegistryTestKey key;
    RegistrySectionStore store(HKEY_CURRENT_USER, key.path());
    SettingsStore settings(Defaults());
    settings.Load(store);  // no key yet
    EXPECT_TRUE(settings.Modified());

    settings.Update([](Settings& s) {
        s.dblClick = DblClick::DescAssist;
        s.autoSaveMinutes = 240;
        s.fonts[1] = FontSlot{true, FontData{-12, 1, "Tahoma"}};
        s.toolbarLayout = {3, 0, 4, 255};
        s.autoloadList = {"C:\\My Catalogs\\a.ctf"};
        s.externalShellPath = "C:\\windows\\explorer.exe";
    });
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);

    TRegistryEx reg;
    ASSERT_TRUE(reg.OpenRegKey(key.path(), false));
    DWORD size = 0;
    EXPECT_EQ(TypeOf(reg, "AdvSettings", &size), DWORD{REG_BINARY});
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(TypeOf(reg, "Font1", &size), DWORD{REG_BINARY});
    // A font value is a 6-byte header followed by the face and its terminator: "Tahoma" adds 6 + 1
    // bytes.
    EXPECT_EQ(size, 6u + 7u);
    EXPECT_EQ(TypeOf(reg, "RevisionMarker", &size), DWORD{REG_BINARY});
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(TypeOf(reg, "Autoload", &size), DWORD{REG_SZ});

    SettingsStore again(Defaults());
    again.Load(store);
    EXPECT_EQ(again.Get(), settings.Get());
    EXPECT_FALSE(again.Modified());

    // A word of the wrong type gives its default and asks for a save.
    ASSERT_TRUE(reg.WriteInteger("AdvSettings", 5));
    // The integer written just before is a DWORD where the load expects 4 binary bytes.
    again.Load(store);
    // Both fields fall back to their defaults, while the unrelated Font1 keeps its saved face.
    EXPECT_EQ(again.Get().dblClick, DblClick::Properties);
    EXPECT_EQ(again.Get().autoSaveMinutes, 17);
    EXPECT_EQ(again.Get().fonts[1].font.face, "Tahoma");
    EXPECT_TRUE(again.Modified());
}

TEST(SettingsRegistry, AFolderOnAnAbsentDriveStaysInTheRegistry) {
    char absent = 0;
    // Picks the highest letter from Z down to D that the drive mask does not report.
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Z'; letter >= 'D' && !absent; --letter)
        if (!(drives & (1u << (letter - 'A')))) absent = letter;
    ASSERT_NE(absent, 0);
    const std::string tempDir = std::string(1, absent) + ":\\Temp";

    test::RegistryTestKey key;
    RegistrySectionStore store(HKEY_CURRENT_USER, key.path());
    ASSERT_TRUE(store.OpenSectionForWriting(""));
    ASSERT_TRUE(store.WriteString("", "TempDir", tempDir));
    PlatformDefaults d = Defaults();
    d.folderExists = [](const std::string& folder) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    SettingsStore settings(d);
    settings.Load(store);
    EXPECT_EQ(settings.Get().extractFolder, d.tempDir);
    // Forces Save to write; the stored TempDir must still be the absent drive's path and not the
    // run's fallback.
    settings.SetModified(true);
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_EQ(store.ReadString("", "TempDir"), tempDir);
}

}  // namespace
}  // namespace kv

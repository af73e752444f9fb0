// The real program at the end of a Windows session: "wineboot --end-session"
// sends the running programs what a log-off or shut-down sends. The test runs
// in a Wine prefix of its own (tools/wine-test-drive), since every program of
// the prefix is asked to end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/settings/SettingsStore.h"
#include "system/settings/RegistrySectionStoreWin32.h"
#include "tests/shell/ProgramRun.h"
#include "tests/shell/ShellFixture.h"

namespace kv::test {
namespace {

constexpr const char* kKey = "\\Software\\Talvenmoor\\Korvalder?\\Session End Tests";

// Waits for the program's message box with this caption and presses the button.
bool answer(const Program& program, const std::string& caption, const std::string& button) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = ProcessWindow(program, caption)) != nullptr; }, 60000)) return false;
    HWND press = ChildWithText(box, button);
    if (!press) return false;
    PostMessageA(press, BM_CLICK, 0, 0);
    return true;
}

BOOL WINAPI stayOnEnd(DWORD) { return TRUE; }

TEST(SessionEnd, TheSaveQuestionComesAndYesSavesTheCatalogTheSettingsAndTheRecentList) {
    // This test's own console process is asked to end too: it stays.
    SetConsoleCtrlHandler(stayOnEnd, TRUE);
    TempDir dir;
    // Opens marked modified.
    const std::string old = dir.file("old.ctf");
    ASSERT_TRUE(WriteOldFormatCatalog(old, "old.ctf"));
    // A name that fails to open leaves both lists, in memory: only writing them
    // at the session's end takes it out of the registry.
    const std::string gone = dir.file("gone.ctf");

    RegDeleteTreeA(HKEY_CURRENT_USER, kKey + 1);
    RegistrySectionStore store(HKEY_CURRENT_USER, kKey);
    store.WriteBinary("", "RevisionMarker", std::vector<std::uint8_t>{2});
    SettingsStore settings{PlatformDefaults{}};
    settings.Load(store);
    settings.Update([&](Settings& s) {
        s.tipsAtStart = false;
        s.autoload = true;
        s.autoloadList = {gone, old};
    });
    settings.Save(store);
    store.WriteString("MRUList", "F0", gone);
    SetEnvironmentVariableA("KORVALDER_KEY", kKey);

    Program program("");
    ASSERT_TRUE(program.started);
    ASSERT_TRUE(answer(program, "Load error", "OK"));
    HWND main = WaitForWindow(kMainClass, 60000);
    ASSERT_NE(main, nullptr);

    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    char command[] = "wineboot.exe --end-session";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_TRUE(answer(program, "Confirm", "&Yes"));
    EXPECT_EQ(program.exitCode(120000), std::optional<DWORD>(0));
    WaitForSingleObject(pi.hProcess, 120000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    const std::vector<std::uint8_t> saved = ReadFileBytes(old);
    ASSERT_GT(saved.size(), 12u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 12), "Catalog 1.01");
    SettingsStore written{PlatformDefaults{}};
    written.Load(store);
    EXPECT_EQ(written.Get().autoloadList, std::vector<std::string>{old});
    EXPECT_NE(store.ReadString("MRUList", "F0"), std::optional<std::string>(gone));
    EXPECT_TRUE(store.ReadBinary("", "WindowPos"));

    SetEnvironmentVariableA("KORVALDER_KEY", nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey + 1);
}

}  // namespace
}  // namespace kv::test

/*
 * Sets up the program's main form inside the test process. It uses its own registry key, cleared
 * before and after each test, a FaultyFileSystem over a scratch folder, a settings store and a
 * scripted prompt. Test catalogs go through the same encoder the program uses, and one helper
 * changes a single header byte to get the older format. ShellTest gathers these members into
 * MainFormServices, and makeMain registers the prompt and the form with the application. The
 * destructor undoes that registration and drains pending messages, so the next test starts with an
 * empty queue.
 */
#pragma once
// The main window in the test's process: a registry key of its own, catalogs
// written by the program's own writer, a scripted prompt.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/ByteSink.h"
#include "catalog/file/CatalogWrite.h"
#include "shell/main/MainFormWin32.h"
#include "shell/settings/SettingsStore.h"
#include "system/settings/RegistrySectionStoreWin32.h"
#include "tests/catalog/ModelFixture.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv::test {

// Below the program's own key: the only keys a first start may wipe.
inline constexpr const char* kShellTestKey = "\\Software\\Talvenmoor\\Korvalder?\\Shell Tests";

// substr(1) drops the leading backslash from the key string, giving a path below
// HKEY_CURRENT_USER.
inline void DeleteShellTestKey() { RegDeleteTreeA(HKEY_CURRENT_USER, std::string(kShellTestKey).substr(1).c_str()); }

// A small catalog file, as the program writes them.
inline void WriteTestCatalog(const std::string& path, const std::string& name) {
    ModelFixture model;
    model.forest.setText(*model.catalog, name);
    FileSink sink(path);
    EncodeCatalog(*model.catalog, sink);
    sink.close();
}

// Reads the whole file one byte at a time; a file that cannot be opened gives an empty vector, so
// callers check the size.
inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// The same catalog in the format before "1.01": it opens marked modified.
inline bool WriteOldFormatCatalog(const std::string& path, const std::string& name) {
    WriteTestCatalog(path, name);
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    // Index 11 is the last of the first 12 header bytes; if the header reads "Catalog 1.01", as
    // the session-end test checks, this leaves "Catalog 1.00". A file shorter than 12 bytes
    // returns false instead.
    if (bytes.size() < 12) return false;
    bytes[11] = '0';
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Success needs both the full write and a clean close, since fclose flushes buffered bytes and
    // can itself fail.
    return std::fclose(f) == 0 && written;
}

// The child of the node with this text; null when none.
inline Node* Child(Node& parent, std::string_view name) {
    // Only direct children are searched and the first match wins, so a later child with the same
    // text is never returned.
    for (const auto& child : parent.children())
        if (child->text() == name)
            return child.get();
    return nullptr;
}

class ShellTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so scratch exists before files is built on it; any
    // key left over from earlier is removed before the test runs.
    ShellTest() : store(HKEY_CURRENT_USER, kShellTestKey), files(scratch), settings(PlatformDefaults{}) {
        DeleteShellTestKey();
        files.lockOpenFiles = false;
    }
    ~ShellTest() override {
        // The form goes first, then the application drops its pointers to the prompt and the form,
        // before the members they point to are destroyed.
        main.reset();
        ui::Application& app = ui::Application::instance();
        app.setPrompt(nullptr);
        app.onIdle = nullptr;
        app.setMainForm(nullptr);
        MSG msg;
        // Queued messages are dispatched and WM_QUIT is dropped, so nothing from one test reaches
        // the next one's message loop.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT) DispatchMessageA(&msg);
        DeleteShellTestKey();
    }

    MainFormServices services() {
        MainFormServices s{
            settings, store, kShellTestKey, commandLine, files, nullptr, {}, {}, {}, {}, nullptr, nullptr, {}, {}, {}, {}};
        s.runSetupWizard = [this] { calls.push_back("wizard"); };
        s.openTips = [this] { calls.push_back("tips"); };
        // The callables and pointers are copied when services() runs, so a test must set them
        // before calling makeMain.
        s.scanMachine = scanMachine;
        s.extraction = extraction;
        s.archives = archives;
        s.media = {locateMedium, mediumRoot};
        return s;
    }
    MainForm& makeMain() {
        // The prompt is installed before the form is built, so any question the constructor asks
        // goes to the script.
        ui::Application::instance().setPrompt(&prompt);
        main = std::make_unique<MainForm>(services());
        ui::Application::instance().setMainForm(main.get());
        return *main;
    }
    std::string catalogFile(const std::string& name) {
        std::string path = scratch.file(name);
        WriteTestCatalog(path, name);
        return path;
    }
    bool keyExists(const std::string& sub = "") {
        // For example, keyExists("Recent") opens "Software\Talvenmoor\Korvalder?\Shell
        // Tests\Recent" for reading.
        std::string path = std::string(kShellTestKey).substr(1) + (sub.empty() ? "" : "\\" + sub);
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    // Declaration order matters: scratch before files, which is built on it, and settings after
    // store.
    ScratchFolder scratch;
    RegistrySectionStore store;
    FaultyFileSystem files;
    SettingsStore settings;
    ui::ScriptedPrompt prompt;
    std::vector<std::string> commandLine;
    std::vector<std::string> calls;
    std::function<void(AddDiskServices&, AddUpdateServices&)> scanMachine;
    arc::ArchiveContext* archives = nullptr;
    arc::TempExtraction* extraction = nullptr;
    std::function<std::optional<char>(const ItemHead*)> locateMedium;
    std::function<std::string(char)> mediumRoot;
    std::unique_ptr<MainForm> main;
};

}  // namespace kv::test

#include "shell/app/PlatformDefaultsWin32.h"

#include "shell/settings/FontDataWin32.h"

#include "shell/app/SingleInstanceWin32.h"
#include "ui/Fonts.h"

namespace kv {

namespace {

std::string windowsFolder() {
    char buffer[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryA(buffer, MAX_PATH);
    return std::string(buffer, n <= MAX_PATH ? n : 0);
}

}  // namespace

std::string ProgramFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n <= MAX_PATH ? n : 0);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder;
}

PlatformDefaults MakePlatformDefaults() {
    PlatformDefaults d;
    d.tempDir = ParamsTempFolder();
    d.programDir = ProgramFolder();
    d.windowsDir = windowsFolder();
    d.folderExists = [](const std::string& folder) {
        // An empty floppy drive must not bring up the system's prompt.
        const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        SetErrorMode(old);
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    // The tree and the item list default to the icon-title font, the rest
    // to the window layer's own default font.
    LOGFONTA iconTitle{};
    const bool haveIconTitle = SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconTitle, &iconTitle, 0);
    const FontData plain = FontDataOf(ui::toLogFont(ui::FontDescription{}));
    for (std::size_t slot = 0; slot < d.systemFonts.size(); ++slot)
        d.systemFonts[slot] = slot <= 1 && haveIconTitle ? FontDataOf(iconTitle) : plain;
    return d;
}

}  // namespace kv

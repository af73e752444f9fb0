/*
 * Lists installed printers and the default one, and keeps a printer name with its DEVMODE bytes in
 * PrinterSettings. Those settings are read and edited, used for paper and copy capabilities and
 * for device contexts, and passed through the print setup dialog. The dialog works with movable
 * global memory, so the bytes are copied into and out of it, and the DEVNAMES block is built by
 * hand.
 */
#include "ui/Printers.h"

#include <winspool.h>

#include <commdlg.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kv::ui {

namespace {

constexpr std::size_t kPaperNameSize = 64;

// Opens a printer by name for as long as the object lives; a failed open leaves a null handle that
// callers test with get().
class PrinterHandle {
public:
    explicit PrinterHandle(const std::string& name) {
        if (!OpenPrinterA(const_cast<char*>(name.c_str()), &handle_, nullptr))
            handle_ = nullptr;
    }
    ~PrinterHandle() {
        if (handle_)
            ClosePrinter(handle_);
    }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// Asks for the size of the level-2 information first, then fills it; any failure gives an empty
// port.
std::string PortOf(const std::string& printer) {
    PrinterHandle handle(printer);
    if (!handle.get())
        return {};
    DWORD needed = 0;
    GetPrinterA(handle.get(), 2, nullptr, 0, &needed);
    if (needed == 0)
        return {};
    std::vector<unsigned char> buffer(needed);
    if (!GetPrinterA(handle.get(), 2, buffer.data(), needed, &needed))
        return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    return info->pPortName ? info->pPortName : "";
}

// Printer settings need at least the DEVMODE's fields up to its form name.
bool IsDevMode(const std::vector<unsigned char>& bytes) { return bytes.size() >= offsetof(DEVMODEA, dmFormName); }

}  // namespace

// Copies the whole block as GlobalSize reports it; a null handle or a failed lock gives an empty
// vector.
std::vector<unsigned char> CopyGlobal(HGLOBAL memory) {
    std::vector<unsigned char> bytes;
    if (!memory)
        return bytes;
    if (const void* p = GlobalLock(memory)) {
        bytes.assign(static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + GlobalSize(memory));
        GlobalUnlock(memory);
    }
    return bytes;
}

// Returns null when allocation fails. The caller owns the block, and RunSetupDialog frees what it
// hands to the dialog.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory) {
        std::memcpy(GlobalLock(memory), data, size);
        GlobalUnlock(memory);
    }
    return memory;
}

// Lays out the DEVNAMES header followed by three terminated strings, with offsets counted from the
// block's start. With the 8-byte header, "winspool" sits at offset 8 and the printer name at 17.
HGLOBAL GlobalDevNames(const std::string& printer) {
    const std::string port = PortOf(printer);
    std::vector<char> names(sizeof(DEVNAMES));
    auto append = [&](const std::string& text) {
        const auto offset = static_cast<WORD>(names.size());
        names.insert(names.end(), text.begin(), text.end());
        names.push_back('\0');
        return offset;
    };
    const WORD driver = append("winspool");
    const WORD device = append(printer);
    const WORD output = append(port);
    const DEVNAMES header{driver, device, output, 0};
    std::memcpy(names.data(), &header, sizeof header);
    return GlobalCopy(names.data(), names.size());
}

// Needs bytes past the header and a device offset inside them; the name is bounded by the end of
// the buffer.
std::string DevNamesDevice(const std::vector<unsigned char>& names) {
    if (names.size() <= sizeof(DEVNAMES))
        return {};
    DEVNAMES header{};
    std::memcpy(&header, names.data(), sizeof header);
    if (header.wDeviceOffset >= names.size())
        return {};
    const char* p = reinterpret_cast<const char*>(names.data()) + header.wDeviceOffset;
    return std::string(p, strnlen(p, names.size() - header.wDeviceOffset));
}

// Enumerates local and connected printers at level 4, first asking for the size; a failed call
// gives an empty list.
std::vector<std::string> PrinterNames() {
    DWORD needed = 0, count = 0;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<std::string> names;
    if (needed == 0)
        return names;
    std::vector<unsigned char> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName)
            names.emplace_back(info[i].pPrinterName);
    return names;
}

std::string DefaultPrinterName() {
    // Gives an empty name when there is no default printer or its name does not fit the 256-byte
    // buffer.
    char name[256] = "";
    DWORD size = sizeof name;
    return GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

PrinterSettings::PrinterSettings(std::string name) : name_(std::move(name)) { Reset(); }

// Bytes too short to be printer settings fall back to the driver's defaults. Shorter ones are
// zero-padded to a full DEVMODEA so every field read stays inside the buffer.
PrinterSettings::PrinterSettings(std::string name, std::vector<unsigned char> devMode) : name_(std::move(name)) {
    if (!IsDevMode(devMode)) {
        Reset();
        return;
    }
    devMode.resize(std::max(devMode.size(), sizeof(DEVMODEA)));
    devMode_ = std::move(devMode);
}

// Cleared first, so a printer that cannot be opened or a driver that fails leaves no settings. The
// size is asked for first, then the driver fills a buffer at least a full DEVMODEA long.
void PrinterSettings::Reset() {
    devMode_.clear();
    PrinterHandle printer(name_);
    if (!printer.get())
        return;
    char* device = const_cast<char*>(name_.c_str());
    const LONG size = DocumentPropertiesA(nullptr, printer.get(), device, nullptr, nullptr, 0);
    if (size < static_cast<LONG>(offsetof(DEVMODEA, dmFormName)))
        return;
    // Some drivers write a little more than they asked for.
    std::vector<unsigned char> buffer(std::max(static_cast<std::size_t>(size), sizeof(DEVMODEA)) + 1024);
    if (DocumentPropertiesA(nullptr, printer.get(), device, reinterpret_cast<DEVMODEA*>(buffer.data()), nullptr,
                            DM_OUT_BUFFER) == IDOK)
        devMode_ = std::move(buffer);
}

int PrinterSettings::paper() const { return devMode() ? devMode()->dmPaperSize : 0; }

int PrinterSettings::orientation() const { return devMode() ? devMode()->dmOrientation : DMORIENT_PORTRAIT; }

void PrinterSettings::setPaper(int code) {
    // Codes of zero or less are ignored.
    if (DEVMODEA* dm = devMode(); dm && code > 0) {
        dm->dmPaperSize = static_cast<short>(code);
        dm->dmFields |= DM_PAPERSIZE;
        // A chosen paper replaces any length and width of its own.
        dm->dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
}

void PrinterSettings::setOrientation(int orientation) {
    if (DEVMODEA* dm = devMode()) {
        dm->dmOrientation = static_cast<short>(orientation);
        dm->dmFields |= DM_ORIENTATION;
    }
}

void PrinterSettings::setCopies(int copies, bool collate) {
    if (DEVMODEA* dm = devMode()) {
        // Clamped to 1 through 9999, so 0 becomes 1 and 20000 becomes 9999.
        dm->dmCopies = static_cast<short>(std::max(1, std::min(copies, 9999)));
        dm->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        dm->dmFields |= DM_COPIES | DM_COLLATE;
    }
}

// At least 1, even when the capability query fails or reports nothing.
int PrinterSettings::MaxCopies() const {
    const std::string port = PortOf(name_);
    return std::max(1, static_cast<int>(DeviceCapabilitiesA(name_.c_str(), port.c_str(), DC_COPIES, nullptr, devMode())));
}

std::vector<PrinterPaper> PrinterSettings::Papers() const {
    std::vector<PrinterPaper> papers;
    const std::string port = PortOf(name_);
    const char* device = name_.c_str();
    const int count = DeviceCapabilitiesA(device, port.c_str(), DC_PAPERS, nullptr, devMode());
    // Counts outside 1 to 4096 give an empty list.
    if (count <= 0 || count > 4096)
        return papers;
    std::vector<WORD> codes(static_cast<std::size_t>(count));
    std::vector<char> names(static_cast<std::size_t>(count) * kPaperNameSize, '\0');
    std::vector<POINT> sizes(static_cast<std::size_t>(count));
    // The codes, names and sizes are paired by index, so all three queries must report the same
    // count.
    if (DeviceCapabilitiesA(device, port.c_str(), DC_PAPERS, reinterpret_cast<char*>(codes.data()), devMode()) != count ||
        DeviceCapabilitiesA(device, port.c_str(), DC_PAPERNAMES, names.data(), devMode()) != count ||
        DeviceCapabilitiesA(device, port.c_str(), DC_PAPERSIZE, reinterpret_cast<char*>(sizes.data()), devMode()) !=
            count)
        return papers;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // A name of exactly 64 characters has no terminator.
        const char* name = names.data() + i * kPaperNameSize;
        papers.push_back({std::string(name, strnlen(name, kPaperNameSize)), codes[i], {sizes[i].x, sizes[i].y}});
    }
    return papers;
}

// Without settings, devMode() is null and the driver's defaults apply.
HDC PrinterSettings::CreateDC() const { return ::CreateDCA("WINSPOOL", name_.c_str(), nullptr, devMode()); }

HDC PrinterSettings::CreateIC() const { return ::CreateICA("WINSPOOL", name_.c_str(), nullptr, devMode()); }

// Starts the setup dialog on the current printer with the current settings. On OK it takes the
// chosen printer's name and its settings; settings too short to use are replaced by the driver's
// defaults.
bool PrinterSettings::RunSetupDialog(HWND owner) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_PRINTSETUP | PD_NOWARNING;
    if (valid())
        dialog.hDevMode = GlobalCopy(devMode_.data(), devMode_.size());
    // The names tell the dialog which printer to start on.
    dialog.hDevNames = GlobalDevNames(name_);
    const bool ok = PrintDlgA(&dialog);
    if (ok) {
        if (std::string chosen = DevNamesDevice(CopyGlobal(dialog.hDevNames)); !chosen.empty())
            name_ = std::move(chosen);
        std::vector<unsigned char> chosenMode = CopyGlobal(dialog.hDevMode);
        if (IsDevMode(chosenMode)) {
            chosenMode.resize(std::max(chosenMode.size(), sizeof(DEVMODEA)));
            devMode_ = std::move(chosenMode);
        } else {
            Reset();
        }
    }
    // The dialog may replace the blocks it was given, so the handles it holds now are the ones
    // freed.
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    return ok;
}

}  // namespace kv::ui

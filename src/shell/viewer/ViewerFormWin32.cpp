/*
 * Shows one file read-only in a rich edit inside a modal window. Load reads at most kMaxViewBytes
 * of it in chunks. It loads an RTF file as RTF when the file is not cut, and otherwise shows the
 * bytes as text with zero bytes turned into spaces. The font comes from the viewer slot of the
 * settings; the font dialog writes its choice back there before applyFont rebuilds the font. With
 * a placement key, the window restores its last position and saves it again when it closes.
 */
#include "shell/viewer/ViewerFormWin32.h"

#include <algorithm>

#include "base/Errors.h"
#include "shell/settings/FontDataWin32.h"
#include "shell/settings/SettingsStore.h"
#include "shell/viewer/ViewerRules.h"
#include "system/files/QuietErrorsWin32.h"
#include "system/files/SystemErrorWin32.h"
#include "ui/Application.h"
#include "ui/CommonFontDialog.h"
#include "ui/Fonts.h"
#include "ui/WindowPlacement.h"

namespace kv {

namespace {
// Index of the viewer font in the settings' font array.
constexpr std::size_t kViewerSlot = static_cast<std::size_t>(FontUse::Viewer);
constexpr int kViewerHelpTopic = 22;
const char* const kPlacementValue = "ViewerWndPos";

}  // namespace

// Each zero byte becomes a space; the length and every other byte are kept.
std::string ViewableText(std::string bytes) {
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return bytes;
}

TViewerForm::TViewerForm(SettingsStore& settings, ui::UserPrompt& prompt, WaitProgress* progress,
                         std::string placementKey)
    : settings_(settings), prompt_(prompt), progress_(progress), placementKey_(std::move(placementKey)) {
    setWindowClassName("KvViewerForm");
    setPosition(ui::FormPosition::MainFormCenter);
    setBounds(0, 0, 640, 480);
    createHandle();
    ui::MenuItem& view = Menu.Items().Add("&View");
    ViewMenuWordWrap = &view.Add("&Word Wrap", [this](ui::MenuItem& item) {
        RichEdit.setWordWrap(!RichEdit.wordWrap());
        item.SetChecked(RichEdit.wordWrap());
    });
    ViewMenuFont = &view.Add("&Font...", [this](ui::MenuItem&) { chooseFont(); });
    view.Add("-");
    ViewMenuExit = &view.Add("E&xit", [this](ui::MenuItem&) { setModalResult(ui::mrCancel); });
    ui::MenuItem& help = Menu.Items().Add("&Help");
    Help1 = &help.Add("&Contents", [this](ui::MenuItem&) {
        ui::Application::instance().helpContext(hwnd(), kViewerHelpTopic);
    });
    Menu.attach(*this);
    RichEdit.setReadOnly(true);
    // The largest int value, which lifts the edit's length limit so large files fit.
    RichEdit.setMaxLength(2147483647);
    RichEdit.setAlign(ui::Align::Client);
    RichEdit.create(this);
    ViewMenuWordWrap->SetChecked(RichEdit.wordWrap());
    // Escape closes the viewer the same way as the Exit item.
    RichEdit.onKeyDown = [this](ui::Control&, WORD& key, UINT) {
        if (key == VK_ESCAPE)
            setModalResult(ui::mrCancel);
    };
    applyFont();
    // Without a key the window neither restores nor saves its placement, because onClose is set
    // only below.
    if (placementKey_.empty())
        return;
    std::int32_t extra = 0;
    try {
        RestoreFormPlacement(hwnd(), kPlacementValue, extra, placementKey_);
        // The Designed position keeps the restored bounds from being recentred.
        setPosition(ui::FormPosition::Designed);
    } catch (const EAbort&) {
        // Nothing kept yet: the window opens centred.
    }
    onClose = [this](ui::Form&, ui::CloseAction&) {
        try {
            SaveFormPlacement(hwnd(), kPlacementValue, 0, placementKey_);
        } catch (const EAbort&) {
            // A key that cannot be written costs only the next view's placement.
        }
    };
}

TViewerForm::~TViewerForm() { destroyWindow(); }

void TViewerForm::applyFont() {
    const FontData data = settings_.GetFontData(kViewerSlot);
    LOGFONTA lf = LogFontOf(data);
    lf.lfCharSet = DEFAULT_CHARSET;
    // An empty stored face falls back to Courier New and a zero height to -13, a 13-pixel
    // character height, so a font that was never set still gives a fixed-pitch view.
    if (data.face.empty())
        lstrcpynA(lf.lfFaceName, "Courier New", LF_FACESIZE);
    if (lf.lfHeight == 0)
        lf.lfHeight = -13;
    viewerFont_ = ui::GdiObject<HFONT>(CreateFontIndirectA(&lf));
    RichEdit.setFont(viewerFont_.get());
}

void TViewerForm::chooseFont() {
    const LOGFONTA lf = LogFontOf(settings_.GetFontData(kViewerSlot));
    ui::CommonFontDialog dialog(hwnd());
    // The dialog starts from the stored font in the window-text colour; a cancelled dialog changes
    // nothing.
    const std::optional<ui::FontDescription> chosen =
        dialog.chooseFont(ui::fromLogFont(lf, GetSysColor(COLOR_WINDOWTEXT)));
    if (!chosen)
        return;
    const LOGFONTA picked = ui::toLogFont(*chosen);
    FontData stored;
    stored.height = picked.lfHeight;
    stored.style = FontStyleOf(picked);
    stored.face = picked.lfFaceName;
    // Only height, style and face are stored, and the slot is marked custom.
    settings_.Update([&](Settings& s) {
        s.fonts[kViewerSlot].custom = true;
        s.fonts[kViewerSlot].font = stored;
    });
    // Drawing of the window is locked while the font is rebuilt and swapped in, then unlocked.
    LockWindowUpdate(hwnd());
    applyFont();
    LockWindowUpdate(nullptr);
}

bool TViewerForm::Load(const std::string& path) {
    // Cleared first, so a failed load leaves an empty view.
    RichEdit.setText("");
    HANDLE file = INVALID_HANDLE_VALUE;
    {
        const QuietErrors quiet;
        // Sharing read, write and delete lets the viewer open a file that another program holds
        // open.
        file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing file or folder, or an invalid name, gets the not-found message; any other
        // error is reported with the system's text.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            prompt_.ask(FileNotFoundMessage());
        else
            prompt_.ask(FileReadErrorMessage(path, SystemErrorText(error)));
        return false;
    }
    // Closes the handle on every return after this point.
    struct Close {
        HANDLE h;
        ~Close() { CloseHandle(h); }
    } close{file};
    setCaption("ASCII Viewer - " + path);
    if (progress_)
        progress_->showWaitWindow("Opening file to view...", false, false);
    if (showStatus)
        showStatus("Opening file in ASCII viewer, please wait");
    std::string bytes;
    LARGE_INTEGER size{};
    DWORD error = GetFileSizeEx(file, &size) ? ERROR_SUCCESS : GetLastError();
    // cut is set when the file is larger than kMaxViewBytes, and only that many bytes are read.
    const bool cut = error == ERROR_SUCCESS && static_cast<std::uint64_t>(size.QuadPart) > kMaxViewBytes;
    if (error == ERROR_SUCCESS) {
        bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size.QuadPart, kMaxViewBytes)));
        std::size_t got = 0;
        while (got < bytes.size()) {
            DWORD read = 0;
            // Reads in chunks of at most 1 MiB (1u << 20 bytes). A zero-byte read means the file
            // ended early, and the buffer is then shrunk to what arrived.
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 20));
            const QuietErrors quiet;
            if (!ReadFile(file, bytes.data() + got, want, &read, nullptr)) {
                error = GetLastError();
                break;
            }
            if (read == 0)
                break;
            got += read;
        }
        bytes.resize(got);
    }
    if (error == ERROR_SUCCESS) {
        // A cut RTF file is shown as plain text rather than loaded as RTF.
        if (IsRtfName(path) && !cut)
            RichEdit.loadRtf(bytes);
        else
            RichEdit.setText(ViewableText(std::move(bytes)));
        if (cut)
            setCaption("ASCII Viewer - " + path + " (first 16 MB)");
    }
    // The wait window and status text are cleared before any error message.
    if (progress_)
        progress_->closeWaitWindow();
    if (showStatus)
        showStatus("");
    // A file that breaks off while it is read is not shown as if it were empty.
    if (error != ERROR_SUCCESS) {
        prompt_.ask(FileReadErrorMessage(path, SystemErrorText(error)));
        return false;
    }
    return true;
}

}  // namespace kv

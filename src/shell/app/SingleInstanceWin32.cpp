/*
 * Lets a second start pass its command line to a running instance, and keeps first starts, and a
 * start and a closing instance, from overlapping. Arguments are made absolute and written to a
 * numbered file in the temporary folder, and the number goes to the running window in a message;
 * the window's answer decides whether the file stays or is erased. A startup mutex with a bounded
 * wait holds back simultaneous first starts, and an instance mutex held until the program's end
 * lets a new start wait for a closing one. ActivateRunningInstance alternates between offering the
 * hand-over and waiting on that mutex.
 */
#include "shell/app/SingleInstanceWin32.h"

#include "shell/app/ProgramIdentity.h"

namespace kv {

bool ParamsFilesWin32::CreateNew(const std::string& path, const std::string& content) {
    // CREATE_NEW fails when the file exists, so an existing file is never overwritten, and share
    // mode 0 keeps others out while it is written.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    // A failed or short write deletes the file, so a reader never finds a partial command line.
    if (!ok || written != content.size()) {
        DeleteFileA(path.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ParamsFilesWin32::ReadAll(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // A hand-over is a command line: anything larger is not ours.
    constexpr DWORD kLimit = 1 << 20;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    // Reading stops at end of file (got is 0), on a read failure, or once the text reaches 1 MiB;
    // the check comes before each append, so the text can end up to 4095 bytes past the limit.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0 && text.size() < kLimit)
        text.append(buffer, got);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return text;
}

void ParamsFilesWin32::Erase(const std::string& path) { DeleteFileA(path.c_str()); }

std::string ParamsTempFolder() {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof buffer, buffer);
    // GetTempPathA returns the size it needs when the buffer is too small, so both that and 0 fall
    // back to "C:\".
    if (n == 0 || n >= sizeof buffer)
        return "C:\\";
    return std::string(buffer, n);
}

std::string FullPathName(const std::string& path) {
    // A size of 0 asks for the length needed, including the terminator; the second call returns
    // the length without it, so for "C:\x\a.txt" need is 11 and n is 10.
    const DWORD need = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (need == 0)
        return path;
    std::string full(need, '\0');
    const DWORD n = GetFullPathNameA(path.c_str(), need, full.data(), nullptr);
    // A failure, or a result that grew between the two calls, leaves the argument as it was.
    if (n == 0 || n >= need)
        return path;
    full.resize(n);
    return full;
}

std::vector<std::string> AbsoluteArguments(int argc, char** argv) {
    std::vector<std::string> args;
    // Index 0 is the program itself and is skipped.
    for (int i = 1; i < argc; ++i)
        args.push_back(FullPathName(argv[i]));
    return args;
}

HandOver PassParamsToRunningInstance(HWND wnd, const std::vector<std::string>& args) {
    ParamsFilesWin32 fs;
    const std::string folder = ParamsTempFolder();
    std::optional<int> n;
    if (!args.empty()) {
        // The seed mixes the tick count with the process id times a constant, so two starts in the
        // same tick get different file numbers.
        ParamsNumberSource numbers(GetTickCount() ^ (GetCurrentProcessId() * 2654435761u));
        n = WriteParamsFile(fs, folder, args, numbers);
    }
    // With no arguments no file is written and 0 is sent in place of a file number.
    const WPARAM number = static_cast<WPARAM>(n.value_or(0));
    DWORD_PTR answer = kHandOverRefused;
    // SMTO_ABORTIFHUNG makes the call fail at once for a hung window instead of waiting the full
    // kHandOverAnswerMs.
    if (SendMessageTimeoutA(wnd, kPassParamsMessage, number, 0, SMTO_ABORTIFHUNG, kHandOverAnswerMs, &answer)) {
        // On any answer other than kHandOverTaken no one will read the file, so it is erased.
        if (static_cast<LRESULT>(answer) != kHandOverTaken) {
            if (n)
                fs.Erase(ParamsFileName(folder, *n));
            return HandOver::Refused;
        }
    } else if (!IsWindow(wnd)) {
        // Gone while we asked: that instance is ending.
        if (n)
            fs.Erase(ParamsFileName(folder, *n));
        return HandOver::Refused;
    } else {
        // Too busy to answer: it reads the file when it gets to the message.
        PostMessageA(wnd, kPassParamsMessage, number, 0);
    }
    // Both a taken and a posted hand-over bring the running window back and to the front.
    PostMessageA(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(wnd);
    return HandOver::Taken;
}

StartupLock::StartupLock() {
    mutex_ = CreateMutexA(nullptr, FALSE, kStartupMutexName);
    if (!mutex_)
        return;
    // A first start holds it until its window exists; one that hangs or died
    // is not waited for longer than this.
    const DWORD r = WaitForSingleObject(mutex_, kStartupWaitMs);
    // WAIT_ABANDONED counts as owned, since a holder that died passes the mutex on; on a timeout
    // owned_ stays false and the start goes on without the lock.
    owned_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

StartupLock::~StartupLock() {
    release();
    if (mutex_)
        CloseHandle(mutex_);
}

void StartupLock::release() {
    if (owned_)
        ReleaseMutex(mutex_);
    // Clearing owned_ means a release that already ran and the destructor never release twice.
    owned_ = false;
}

InstanceLock::InstanceLock() : mutex_(CreateMutexA(nullptr, FALSE, kInstanceMutexName)) {}

InstanceLock::~InstanceLock() {
    if (owned_)
        ReleaseMutex(mutex_);
    if (mutex_)
        CloseHandle(mutex_);
}

bool InstanceLock::acquire(DWORD ms) {
    // Already owned, or no mutex to wait on, counts as acquired, so the start is never blocked by
    // it.
    if (owned_ || !mutex_)
        return true;
    const DWORD r = WaitForSingleObject(mutex_, ms);
    owned_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
    return owned_;
}

bool FindAndHandOver(const std::vector<std::string>& args) {
    HWND running = FindWindowA(kMainWindowClass, nullptr);
    return running && PassParamsToRunningInstance(running, args) == HandOver::Taken;
}

void ActivateRunningInstance(const std::vector<std::string>& args, StartupLock& lock, InstanceLock& instance,
                             DWORD closingWaitMs) {
    // Offered again now and then: a close the user called off takes it after all.
    constexpr DWORD kOfferAgainMs = 1000;
    const DWORD start = GetTickCount();
    for (;;) {
        if (FindAndHandOver(args)) {
            // The startup lock is released before exit, so a start waiting on it does not run into
            // its timeout.
            lock.release();
            ExitProcess(0);
        }
        // No window, or one that is closing: whatever instance was there ends
        // (its settings written) before this one starts.
        const DWORD waited = GetTickCount() - start;
        // GetTickCount differences stay correct across the counter's wrap; each wait lasts at most
        // 1000 ms, so with closingWaitMs 5000 and 4300 ms gone, left is 700 and the wait is 700
        // ms.
        const DWORD left = waited < closingWaitMs ? closingWaitMs - waited : 0;
        if (instance.acquire(left < kOfferAgainMs ? left : kOfferAgainMs))
            return;
        // Once the time is up without the lock, the startup lock is released so other starts are
        // not held, the user is told and this start ends.
        if (left == 0) {
            lock.release();
            MessageBoxA(nullptr, kStillClosingText, kProgramTitle, MB_OK | MB_ICONINFORMATION);
            ExitProcess(0);
        }
    }
}

}  // namespace kv

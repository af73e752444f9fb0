#pragma once
// One running instance: a second start hands its command line to the first
// one through the parameter file and message 1537, then ends.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/app/ParamsFile.h"

namespace kv {

// WParam: the parameter file's number (0: no file, only the window wanted).
inline constexpr UINT kPassParamsMessage = WM_USER + 513;
// The running instance's answers to it: refused once it has begun to close.
inline constexpr LRESULT kHandOverTaken = 1;
inline constexpr LRESULT kHandOverRefused = 0;
// How long a start waits for a simultaneous first start's window.
inline constexpr DWORD kStartupWaitMs = 10000;
// How long a start waits for a closing instance to end, and for its answer.
inline constexpr DWORD kClosingWaitMs = 60000;
inline constexpr DWORD kHandOverAnswerMs = 30000;
inline constexpr const char* kStillClosingText =
    "Korvalder? is still shutting down.\rPlease start it again when it has closed.";

class ParamsFilesWin32 : public ParamsFileSystem {
public:
    bool CreateNew(const std::string& path, const std::string& content) override;
    std::optional<std::string> ReadAll(const std::string& path) override;
    void Erase(const std::string& path) override;
};

// The system's temporary folder, "C:\" when it cannot say.
std::string ParamsTempFolder();
// Absolute, so the running instance (with another working folder) finds it.
std::string FullPathName(const std::string& path);
// The program's arguments, each made absolute.
std::vector<std::string> AbsoluteArguments(int argc, char** argv);

enum class HandOver { Taken, Refused };

// Offers the arguments to a running instance's window: the parameter file,
// then 1537 sent and its answer awaited. Refused (the file erased again) when
// that instance is closing or its window went meanwhile; taken otherwise, and
// then the window is restored and brought forward.
HandOver PassParamsToRunningInstance(HWND wnd, const std::vector<std::string>& args);

// Holds the start-up mutex from the check until this instance's main window
// exists, so two starts at the same moment come out as one instance.
class StartupLock {
public:
    StartupLock();
    ~StartupLock();
    StartupLock(const StartupLock&) = delete;
    StartupLock& operator=(const StartupLock&) = delete;
    // Lets a waiting start go on (it will now find our window).
    void release();

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

// Held by this process from the moment it is the single instance until it
// ends, after it wrote its settings.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // Waits up to ms for an instance before this one to end; true once held.
    bool acquire(DWORD ms);

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

// Finds a running instance and hands the arguments over: true when one took
// them (the caller then ends), false when none runs or the one found refused.
bool FindAndHandOver(const std::vector<std::string>& args);

// At start: returns once this process is the single instance, holding the
// instance lock; otherwise hands over and ends the process. A closing instance
// is waited for (a close called off takes the hand-over after all); past the
// limit the user is told and the process ends. The start-up lock stays held
// until release() once the window exists.
void ActivateRunningInstance(const std::vector<std::string>& args, StartupLock& lock, InstanceLock& instance,
                             DWORD closingWaitMs = kClosingWaitMs);

}  // namespace kv

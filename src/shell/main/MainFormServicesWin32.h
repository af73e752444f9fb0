#pragma once
// What the main window is built from: the program's settings and key, the
// command line, the file system, the archive readers and the stand-ins tests
// give for the shell and the machine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scan/AddUpdateDiskWin32.h"
#include "shell/commands/MediumStandIns.h"

namespace kv {

class IFileSystem;
class SectionStore;
class SettingsStore;
class SplashForm;
struct ItemHead;
namespace arc {
class ArchiveContext;
class TempExtraction;
}

struct MainFormServices {
    SettingsStore& settings;
    // The program key's values ("WindowPos", "RevisionMarker", ...).
    SectionStore& programStore;
    // Below HKEY_CURRENT_USER: wiped whole when it holds another revision.
    std::string programKey;
    // Absolute names from the command line.
    std::vector<std::string> commandLine;
    IFileSystem& files;
    SplashForm* splash = nullptr;
    // Registers ".ctf" with the shell; empty in tests.
    std::function<void()> registerFileType;
    // The shutting-down notice, shown while catalogs are closed at exit.
    std::function<void()> showClosingNotice;
    // Windows of later work; empty ones do nothing.
    std::function<void()> runSetupWizard;
    std::function<void()> openTips;
    // The readers of archives and the program's extraction to the temporary
    // folder; none: a scan records archives as plain files.
    arc::ArchiveContext* archives = nullptr;
    arc::TempExtraction* extraction = nullptr;
    // Tests map drives to folders: they adjust the machine the Add/Update Disk
    // command sees before its dialog is made.
    std::function<void(AddDiskServices& dialog, AddUpdateServices& scan)> scanMachine;
    MediumStandIns media;
    // What the program does after its window has gone (the settings, the
    // temporary files); a session end runs it before the process is ended.
    std::function<void()> finishProgram;
    // Bytes the program holds beyond what it held at start: the closing
    // notice shows only when much is to be freed. Empty: nothing held.
    std::function<std::uint64_t()> memoryInUse;
};

}  // namespace kv

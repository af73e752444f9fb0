// The printer of `make run` (tools/run-korvalder): the tests' PostScript
// printer, installed in the run's own Wine prefix. Its port hands each job to
// a command (Wine's spooler runs it with the job on its standard input), and
// it becomes the default printer when there is none.
//   runprinter PPD COMMAND
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

#include "tests/support/TestPrinterWin32.h"

namespace {

constexpr const char* kPort = "KorvalderRun:";

// Wine's spooler sends a job for a port named here to the command after "|".
bool SetPortCommand(const std::string& command) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::string value = "|" + command;
    const bool ok = RegSetValueExA(key, kPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: runprinter PPD COMMAND\n");
        return 2;
    }
    if (!SetPortCommand(argv[2]) || !kv::test::InstallTestPrinter(argv[1], kPort)) {
        std::printf("the printer could not be installed\n");
        return 1;
    }
    char name[256] = "";
    DWORD size = sizeof name;
    if (!GetDefaultPrinterA(name, &size) || name[0] == 0)
        SetDefaultPrinterA(kv::test::kTestPrinter);
    return 0;
}

// Holds the Wine desktop of the tests' prefix for a whole run. Wine ends the
// desktop's program a moment after the last program using it ends, and the
// next program to make a window starts it again, handing it that program's
// output: a test's output would then stay open, and CTest would wait for it,
// until the desktop ended. One hidden window kept from the run's start keeps
// the first desktop, started here with no output.
// Usage: holddesktop.exe READY-FILE (made once the window exists).
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    HWND window = CreateWindowExA(0, "STATIC", "Korvalder tests' desktop", WS_OVERLAPPED, 0, 0, 1, 1, nullptr,
                                  nullptr, nullptr, nullptr);
    if (!window) return 1;
    if (argc > 1) {
        if (std::FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

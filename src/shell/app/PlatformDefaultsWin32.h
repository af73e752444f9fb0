#pragma once
// What the machine gives the settings: the program, temporary and Windows
// folders and the system's fonts for the font slots without a custom font.
#include <windows.h>

#include <string>

#include "shell/settings/Settings.h"

namespace kv {

// The folder of the running program, ending in "\".
std::string ProgramFolder();
PlatformDefaults MakePlatformDefaults();

}  // namespace kv

#pragma once
// File-name pieces and proposals made from catalog texts.
#include <string>
#include <string_view>

namespace kv {

// The extension without its dot: "A.B.TXT" gives "TXT"; "README", "A." and the
// dot of a folder in "DIR.X\FILE" give "".
std::string GetExtNoDot(std::string_view name);

// Every character Windows refuses in a file name (\ / : * ? " < > | and the
// control characters) becomes "_", so a catalog name can be proposed as its file name.
void MakeValidFileName(std::string& name);

// A name Windows takes for a device whatever folder it is in: CON, PRN, AUX,
// NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, CLOCK$, in any case, also with an
// extension ("aux.c") or trailing spaces before it.
bool IsDosDeviceName(std::string_view name);

}  // namespace kv

#pragma once
// Names of items that come from elsewhere than a scan (an import, a catalog of
// another origin): as a folder or file on the medium each must stay inside the
// folder that holds it.
#include <string>
#include <string_view>

namespace kv {

// Not empty, not "." or "..", and without "\", "/", ":" or control characters.
bool IsPlainName(std::string_view name);
// The name with each such character made "_" ("." and ".." too, an empty name "_").
std::string PlainName(std::string name);

}  // namespace kv

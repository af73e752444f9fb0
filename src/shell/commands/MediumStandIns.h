#pragma once
// Tests map a drive to a folder for reaching a medium: the drive that holds an
// item's disk (none: the machine's drives are searched) and where a drive's
// root is reached (none: "X:").
#include <functional>
#include <optional>
#include <string>

namespace kv {

struct ItemHead;

struct MediumStandIns {
    std::function<std::optional<char>(const ItemHead* item)> locateMedium;
    std::function<std::string(char letter)> mediumRoot;
};

}  // namespace kv

#pragma once
// The columns of the result lists (found, user and compare) as their windows
// make them; the columns setup and the reports name the columns from here too.
#include <span>
#include <string_view>

namespace kv {

struct ResultColumn {
    std::string_view caption;
    int width;
    bool rightAligned;
};

// In the order of FoundColumn.
inline constexpr ResultColumn kFoundListColumns[] = {
    {"File, Folder or Disk", 160, false}, {"Ext", 50, false},        {"Item Size", 90, true},
    {"Item Date", 80, true},              {"Item Time", 70, true},   {"Media Name", 110, false},
    {"Media Type", 90, false},            {"Location", 220, false},  {"Category", 90, false},
    {"Description", 200, false},
};

inline constexpr ResultColumn kUserListColumns[] = {
    {"File, Folder or Disk", 160, false}, {"Ext", 50, false},        {"Item Size", 90, true},
    {"Item Date", 80, true},              {"Location", 220, false},  {"Media Type", 90, false},
    {"Folder", 150, false},               {"Category", 90, false},   {"Description", 200, false},
};

// In the order of CompareColumn.
inline constexpr ResultColumn kCompareListColumns[] = {
    {"File or Folder", 160, false}, {"Ext", 50, false},     {"Item Size", 90, true},      {"Item Date", 110, true},
    {"Media Name", 110, false},     {"Folder", 200, false}, {"Description", 200, false},
};

}  // namespace kv

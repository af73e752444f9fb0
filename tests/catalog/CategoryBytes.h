#pragma once
// The category bytes below a node, read to the end: "name=XX " per folder and
// file in walk order (a folder before its files, then its subfolders).
#include <cstdio>
#include <string>

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/ItemRecords.h"

namespace kv::test {

inline std::string CategoryBytesBelow(Node& node) {
    LoadSubfolders(&node);
    LoadFileList(&node);
    auto entry = [](const std::string& name, std::uint8_t category) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", category);
        return name + "=" + hex + " ";
    };
    std::string out;
    if (auto* folder = RecordAs<TFolderRec>(node.record())) out += entry(node.text(), folder->stored.category);
    if (auto* owner = RecordAs<FileOwnerRecord>(node.record()))
        for (const TFileRec& f : owner->files) out += entry(std::string(f.name()), f.stored.category);
    for (const auto& child : node.children()) out += CategoryBytesBelow(*child);
    return out;
}

}  // namespace kv::test

#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scan/HostPaths.h"

namespace kv::test {

// Listings where a folder's name lost characters to the code page and has no
// short form: such a folder is reached only through its wide path.
class WideNameFileSystem : public HostPathFileSystem {
public:
    WideNameFileSystem(const ScratchFolder& scratch, std::filesystem::path real) : HostPathFileSystem(scratch), real_(std::move(real)) {}

    std::vector<FolderEntry> ListFolder(const std::string& f) override {
        // What Windows answers for a path with the substituted '?' in it.
        if (f.find('?') != std::string::npos) throw EListFolderError("The filename is incorrect", false);
        std::vector<FolderEntry> entries = HostPathFileSystem::ListFolder(f);
        for (FolderEntry& e : entries)
            if (e.name == real_.filename().string()) {
                e.name = e.pathName = "??";
                e.widePath = kWide;
            }
        return entries;
    }
    std::vector<FolderEntry> ListWideFolder(const std::string&, const std::wstring& path) override {
        if (path.rfind(kWide, 0) != 0) throw EListFolderError("Not a wide path", false);
        std::string rest(path.begin() + static_cast<std::ptrdiff_t>(kWide.size()), path.end());
        std::vector<FolderEntry> entries = HostPathFileSystem::ListFolder(real_.string() + rest);
        for (FolderEntry& e : entries) e.widePath = path + L"\\" + std::wstring(e.name.begin(), e.name.end());
        return entries;
    }

private:
    inline static const std::wstring kWide = L"\\\\wide-only\\folder";
    std::filesystem::path real_;
};

}  // namespace kv::test

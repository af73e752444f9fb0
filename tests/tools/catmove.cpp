// catmove SOURCE.ctf DISKNAME TARGET.ctf [--move]: copies or moves a disk between catalogs.
#include <cstdio>
#include <string>
#include <vector>

#include "CatalogMove.h"

int main(int argc, char** argv) {
    std::string out;
    std::string err;
    const int status = kv::tools::MoveCatalogDisk(std::vector<std::string>(argv + 1, argv + argc), out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

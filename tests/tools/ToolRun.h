#pragma once
// Running a command-line tool as a program from a test, on catalogs the
// program's own save wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/catalog/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/tools/CatalogCopy.h"

namespace kv::test {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// `program args` through the shell; its standard error passes through a file of dir.
inline ToolRun RunTool(const std::string& program, const std::string& args, const TempDir& dir) {
    const std::string err = dir.file("stderr");
    FILE* p = popen((program + " " + args + " 2>" + err).c_str(), "r");
    ToolRun r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ostringstream text;
    text << std::ifstream(err).rdbuf();
    r.err = text.str();
    return r;
}

// The catalog's bytes saved again through the program's writer (every disk
// written from memory) as dir/name.ctf; its path.
inline std::string WrittenCatalog(const TempDir& dir, const std::string& name, const Bytes& bytes) {
    WriteFile(dir.file(name + ".in"), bytes);
    std::string messages;
    EXPECT_EQ(tools::CopyCatalog(dir.file(name + ".in"), dir.file(name + ".ctf"), true, messages), SaveResult::Saved)
        << messages;
    return dir.file(name + ".ctf");
}

}  // namespace kv::test

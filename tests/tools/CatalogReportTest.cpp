// catreport run as a program on a catalog that catcopy rewrote through the save.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/catalog/FileBytes.h"
#include "tests/catalog/SampleCatalog.h"
#include "tests/support/TempDir.h"
#include "tests/tools/CatalogCopy.h"

namespace kv::test {
namespace {

// The outcome of one catreport run: exit status, stderr text and the output file's lines.
struct ToolRun {
    // Stays -1 when the process did not end through a normal exit.
    int status = -1;
    std::string err;
    std::vector<std::string> lines;  // of the output file, without CR LF
    // Starts true and stays true only while every line read ended in CR. A blank line, or a last
    // line without CR, makes it false, and a missing file leaves it true.
    bool crlf = true;
};

// Each test gets a fresh temporary directory with the sample catalog copied through CopyCatalog
// into sample.ctf, so every report reads a file written by the program's own save.
class CatReport : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir_.file("sample.in"), makeSampleCatalog().bytes.bytes());
        std::string messages;
        ASSERT_EQ(tools::CopyCatalog(dir_.file("sample.in"), dir_.file("sample.ctf"), true, messages),
                  SaveResult::Saved)
            << messages;
    }

    // Runs the tool through the shell with args appended as they are, so quotes such as 'photos\A'
    // are undone by the shell. Stderr goes to a file, and out.txt is removed first so a failed run
    // cannot leave an old file that reads as output.
    ToolRun Report(const std::string& args) {
        const std::string out = dir_.file("out.txt");
        std::filesystem::remove(out);
        const std::string err = dir_.file("stderr");
        const int raw = std::system((std::string(KV_CATREPORT) + " " + args + " 2>" + err).c_str());
        ToolRun r;
        // WEXITSTATUS means something only when WIFEXITED holds, hence the check.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ostringstream e;
        e << std::ifstream(err).rdbuf();
        r.err = e.str();
        // Binary mode keeps each CR so crlf can be checked; getline splits on LF only.
        std::ifstream in(out, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            r.crlf = r.crlf && !line.empty() && line.back() == '\r';
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            r.lines.push_back(line);
        }
        return r;
    }

    TempDir dir_;
};

TEST_F(CatReport, WholeCatalogAsTheGeneratorExportsIt) {
    const ToolRun r = Report(dir_.file("sample.ctf") + " " + dir_.file("out.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(r.lines.size(), 10u);
    EXPECT_TRUE(r.crlf);
    EXPECT_EQ(r.lines[0], std::string(80, '='));
    EXPECT_EQ(r.lines[1].substr(0, 15), "Korvalder? 1.01");
    EXPECT_EQ(r.lines[1].size(), 80u);
    // "Custom Report" centred in 80 columns: 80 - 13 = 67, split 33 left and 34 right, the odd
    // space going right.
    EXPECT_EQ(r.lines[3], std::string(33, ' ') + "Custom Report" + std::string(34, ' '));
    std::string body;
    for (std::size_t i = 7; i < r.lines.size(); ++i)
        body += r.lines[i] + '\n';
    // A table of disks, then one section per disk that holds items, then one group per folder.
    // Each column is as wide as its header or widest value, plus a trailing space. The disk
    // table's date column is 17 wide for "2009-07-06, 12:00", while the Photos tables, with no
    // dates, keep the 9 of "Item Date". The Empty disk has a row but no section.
    const char* const expected[] = {
        "                                 Custom Report                                  ",
        "",
        "********************************************************************************",
        "                                     Sample                                     ",
        "********************************************************************************",
        "",
        "File, Folder or Disk Ext Item Size Item Date         Location Media Type        Folder Category Description      ",
        "-------------------- --- --------- ----------------- -------- ----------------- ------ -------- ---------------- ",
        "Empty                          0 B                   Sample   Floppy 5.25\" DD                                    ",
        "Photos                     2.53 MB 2009-07-06, 12:00 Sample   Virtual Hard disk                 Holiday pictures ",
        "---",
        "Total of 2 disks (2.53 MB)",
        "",
        "================================================================================",
        "                                     Photos                                     ",
        "               Type: Virtual Hard disk, total 2.53 MB (free 0 B)                ",
        "================================================================================",
        "",
        "File, Folder or Disk Ext Item Size Item Date Location Media Type        Folder Category Description ",
        "-------------------- --- --------- --------- -------- ----------------- ------ -------- ----------- ",
        "A                            300 B           Photos   Virtual Hard disk \\                           ",
        "a.txt                txt     100 B           Photos   Virtual Hard disk \\                           ",
        "b.txt                txt     200 B           Photos   Virtual Hard disk \\      Holidays bee         ",
        "B                            400 B           Photos   Virtual Hard disk \\                           ",
        "---",
        "Total of 1 folder (300 B), 3 files (700 B)",
        "",
        "Folder: \\A",
        "----------",
        "File, Folder or Disk Ext Item Size Item Date Location Media Type        Folder Category Description ",
        "-------------------- --- --------- --------- -------- ----------------- ------ -------- ----------- ",
        "A1                             0 B           Photos   Virtual Hard disk \\A              empty       ",
        "c.dat                dat     300 B           Photos   Virtual Hard disk \\A                          ",
        "---",
        "Total of 1 folder (0 B), 1 file (300 B)",
        "",
        "Folder: \\B",
        "----------",
        "File, Folder or Disk Ext Item Size Item Date Location Media Type        Folder Category Description ",
        "-------------------- --- --------- --------- -------- ----------------- ------ -------- ----------- ",
        "d.dat                dat     400 B           Photos   Virtual Hard disk \\B     Work     dee         ",
        "---",
        "Total of 1 file (400 B)",
        "",
        "================================================================================",
        "                           E N D   O F   R E P O R T                            ",
        "================================================================================",
    };
    std::string want;
    for (const char* line : expected)
        want += std::string(line) + '\n';
    // Comparing the whole body as one string shows the full difference on failure.
    EXPECT_EQ(body, want);
}

TEST_F(CatReport, OneFolderWithEverythingBelowIt) {
    // The lower-case "photos" has no exact match, so this also runs FindFolder's case-insensitive
    // pass.
    const ToolRun r = Report(dir_.file("sample.ctf") + " --folder 'photos\\A' " + dir_.file("out.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string rows;
    // Keeps only the lines of interest and cuts rows to their first word, so column widths play no
    // part. Total and Folder lines are kept whole; the Total after "A" is the selected folder's
    // own one-row table.
    for (const std::string& line : r.lines)
        if (line.starts_with("Folder:") || line.starts_with("A") || line.starts_with("c.dat") ||
            line.starts_with("a.txt") || line.starts_with("Total"))
            rows += line.substr(0, line.starts_with("Total") || line.starts_with("Folder") ? line.npos : line.find(' ')) + '\n';
    // The folder's own row, then its group; nothing of the disk's root.
    EXPECT_EQ(rows, "A\nTotal of 1 folder (300 B)\nFolder: \\A\nA1\nc.dat\nTotal of 1 folder (0 B), 1 file (300 B)\n");
}

// Each case looks for one exact line, the Photos disk row. With comma, the date holding a comma is
// quoted; with --replace ';' that comma becomes ';' and no quotes are needed. "<comma>" is cut to
// five characters, and a tab export leaves the comma alone even with --replace ,.
TEST_F(CatReport, CommaAndTabExportsWithAndWithoutReplacing) {
    // The disk row of "Photos": its date holds a comma.
    struct Case {
        const char* options;
        const char* row;
    };
    const Case cases[] = {
        {"--separator comma",
         "Photos,,2.53 MB,\"2009-07-06, 12:00\",Sample,Virtual Hard disk,,,Holiday pictures"},
        {"--separator comma --replace ';'", "Photos,,2.53 MB,2009-07-06; 12:00,Sample,Virtual Hard disk,,,Holiday pictures"},
        {"--separator comma --replace '<comma>'",
         "Photos,,2.53 MB,2009-07-06<comm 12:00,Sample,Virtual Hard disk,,,Holiday pictures"},
        {"--separator tab", "Photos\t\t2.53 MB\t2009-07-06, 12:00\tSample\tVirtual Hard disk\t\t\tHoliday pictures"},
        {"--separator tab --replace ,", "Photos\t\t2.53 MB\t2009-07-06, 12:00\tSample\tVirtual Hard disk\t\t\tHoliday pictures"},
    };
    for (const Case& c : cases) {
        // The options come after both positional arguments, showing they may stand anywhere.
        const ToolRun r = Report(dir_.file("sample.ctf") + " " + dir_.file("out.txt") + " " + c.options);
        ASSERT_EQ(r.status, 0) << c.options << ": " << r.err;
        EXPECT_TRUE(r.crlf) << c.options;
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), c.row), r.lines.end()) << c.options;
    }
}

// Every case must exit 2, write a message starting "catreport: " and leave no output file. The
// cases cover missing positionals, missing option values, an unknown option, missing and
// unreadable catalogs, an unknown folder, an output directory that does not exist, a bad separator
// kind, --replace without --separator, and an empty replacement.
TEST_F(CatReport, BadInputExitsWithTwoAndWritesNothing) {
    const std::string out = " " + dir_.file("out.txt");
    const std::string cases[] = {
        "",
        dir_.file("sample.ctf"),
        dir_.file("sample.ctf") + " --folder" ,
        dir_.file("sample.ctf") + " --bogus" + out,
        dir_.file("missing.ctf") + out,
        dir_.file("sample.in.bad") + out,
        dir_.file("sample.ctf") + " --folder 'Photos\\Nowhere'" + out,
        dir_.file("sample.ctf") + " " + dir_.file("no/such/dir/out.txt"),
        dir_.file("sample.ctf") + out + " --separator",
        dir_.file("sample.ctf") + out + " --separator semicolon",
        dir_.file("sample.ctf") + out + " --replace _",
        dir_.file("sample.ctf") + out + " --separator comma --replace ''",
        dir_.file("sample.ctf") + out + " --separator comma --replace",
    };
    // Written before the loop runs: four bytes that are not a catalog, for the unreadable-catalog
    // case.
    WriteFile(dir_.file("sample.in.bad"), {'n', 'o', 'p', 'e'});
    for (const std::string& args : cases) {
        const ToolRun r = Report(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.err.starts_with("catreport: ")) << args << ": " << r.err;
        EXPECT_TRUE(r.lines.empty()) << args;
    }
}

}  // namespace
}  // namespace kv::test

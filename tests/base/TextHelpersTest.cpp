/*
 * Checks small text helpers by example: padding and centering to a width, adding and stripping a "
 * (n)" counter suffix, file extensions, name cleanup, DOS device names, and turning packed file
 * dates into text.
 */
#include "base/text/CounterSuffix.h"
#include "base/text/DateText.h"
#include "base/text/FileNameText.h"
#include "base/text/TextPadding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

TEST(TextPadding, Widths) {
    EXPECT_EQ(Spaces(3), "   ");
    // A negative count gives an empty string.
    EXPECT_EQ(Spaces(-1), "");
    EXPECT_EQ(RepeatChar('-', 4), "----");
    EXPECT_EQ(PadRight("ab", 5), "ab   ");
    EXPECT_EQ(PadLeft("ab", 5), "   ab");
    // An odd surplus goes right: width 5 leaves 3 spaces, 1 left and 2 right; width 6 splits 2 and
    // 2.
    EXPECT_EQ(CenterText("ab", 5), " ab  ");
    EXPECT_EQ(CenterText("ab", 6), "  ab  ");
    for (int width : {-3, 0, 2, 3}) {  // too narrow: the text is never cut
        SCOPED_TRACE(width);
        EXPECT_EQ(PadRight("abc", width), "abc");
        EXPECT_EQ(PadLeft("abc", width), "abc");
        EXPECT_EQ(CenterText("abc", width), "abc");
    }
}

TEST(CounterSuffix, AddAndStrip) {
    EXPECT_EQ(AddCounterSuffix("Disk", 2), "Disk (2)");
    EXPECT_EQ(AddCounterSuffix("Disk", 10), "Disk (10)");
    // Counts of 1 or less add nothing, just as "(1)" is never stripped.
    EXPECT_EQ(AddCounterSuffix("Disk", 1), "Disk");
    EXPECT_EQ(AddCounterSuffix("Disk", -4), "Disk");

    // Only a trailing " (n)" with a space before it, n of 2 or more and no leading zero is
    // removed, just the last one, even a number too long for any integer type.
    const std::pair<const char*, const char*> strips[] = {
        {"Disk (2)", "Disk"},          {"Disk (10)", "Disk"},
        {"Disk (1)", "Disk (1)"},      {"Disk (x)", "Disk (x)"},
        {"Disk (02)", "Disk (02)"},    {"Disk ()", "Disk ()"},
        {"Disk(2)", "Disk(2)"},        {"Disk (2) b", "Disk (2) b"},
        {"A (3) (4)", "A (3)"},        {"Disk (99999999999999999999)", "Disk"},
        {")", ")"},                    {"", ""},
    };
    for (const auto& [in, out] : strips) {
        SCOPED_TRACE(in);
        EXPECT_EQ(StripCounterSuffix(in), out);
    }
}

TEST(FileNameText, ExtensionAndValidName) {
    EXPECT_EQ(GetExtNoDot("A.B.TXT"), "TXT");
    EXPECT_EQ(GetExtNoDot("README"), "");
    // A trailing dot gives no extension, and a dot followed by a separator of either kind belongs
    // to a folder.
    EXPECT_EQ(GetExtNoDot("A."), "");
    EXPECT_EQ(GetExtNoDot("DIR.X\\FILE"), "");
    EXPECT_EQ(GetExtNoDot("dir.x/file"), "");
    EXPECT_EQ(GetExtNoDot(".profile"), "profile");

    std::string name = "a\\b/c:d*e?f\"g<h>i|j\tk.ctf";
    MakeValidFileName(name);
    // Each of the nine reserved characters and the tab becomes '_'; the dot stays.
    EXPECT_EQ(name, "a_b_c_d_e_f_g_h_i_j_k.ctf");

    // Device names count in any case, with extensions or a space before the dot; COM and LPT only
    // with 1 to 9.
    for (const char* device : {"nul", "AUX.c", "Com1", "lpt9.txt.bak", "CON .x", "conout$"})
        EXPECT_TRUE(IsDosDeviceName(device)) << device;
    for (const char* plain : {"COM0", "LPT10", "nul1", "console", "xnul", ".nul", ""})
        EXPECT_FALSE(IsDosDeviceName(plain)) << plain;
}

TEST(FileDateToStr, ValidInvalidAndFormatter) {
    EXPECT_EQ(FileDateToStr(0x585D6DAF), "2024-02-29 13:45");
    EXPECT_EQ(FileDateToStr(0x00210000), "1980-01-01 00:00");
    EXPECT_EQ(FileDateToStr(0), "");
    EXPECT_EQ(FileDateToStr(0x59BD6DAF), "");  // month 13
    EXPECT_EQ(FileDateToStr(0x585DC000), "");  // hour 24
    const DateTimeFormatter format = [](const DateTime& t) { return std::to_string(t.second); };
    // A formatter replaces the default text entirely, here printing only the seconds.
    EXPECT_EQ(FileDateToStr(0x585D6DAF, format), "30");
    EXPECT_EQ(FileDateToStr(0, format), "");
}

}  // namespace
}  // namespace kv

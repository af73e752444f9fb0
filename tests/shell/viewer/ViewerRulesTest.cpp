/*
 * Checks the viewer's rules with fixed inputs and expected outputs: where an extracted archive
 * member lands, how a program inside an archive is classed for launching, which message a shell
 * launch code gives, how command lines quote what they pass, and which folder Explorer opens for a
 * catalog item. Only the last test builds a catalog, through the model fixture; the others call
 * the rules on plain strings and numbers.
 */
#include "shell/viewer/ViewerRules.h"

#include <gtest/gtest.h>

#include "tests/catalog/ModelFixture.h"

namespace kv {
namespace {

TEST(ViewerRules, MembersLandInsideTheExtractionFolder) {
    EXPECT_EQ(ExtractedArchivePath("D:\\Out\\", "docs/readme.txt", true), "D:\\Out\\docs\\readme.txt");
    // With the flag false the member's folders are dropped, so only readme.txt is joined to the
    // output folder.
    EXPECT_EQ(ExtractedArchivePath("D:\\Out\\", "docs/readme.txt", false), "D:\\Out\\readme.txt");
    // A member path whose .. steps climb above the extraction folder gives an empty path instead
    // of one outside it.
    EXPECT_EQ(ExtractedArchivePath("D:\\Out\\", "a/../../x", true), "");
}

TEST(ViewerRules, LaunchingProgramsFromArchivesAsksWhichKind) {
    EXPECT_EQ(LaunchKind("setup.exe"), "installation");
    // Case does not matter, and a folder before the name leaves the kind unchanged.
    EXPECT_EQ(LaunchKind("disk1\\INSTALL.EXE"), "installation");
    EXPECT_EQ(LaunchKind("x.exe"), "executable");
    // The whole name must end in .exe, so setup.exe.txt is no program at all.
    EXPECT_EQ(LaunchKind("setup.exe.txt"), "");
    EXPECT_EQ(LaunchKind("x.txt"), "");
    const ui::PromptRequest q = LaunchFromArchiveQuestion("installation");
    EXPECT_EQ(q.caption, "Launching installation File");
    EXPECT_EQ(q.buttons, ui::PromptButtons::YesNoCancel);
    EXPECT_EQ(q.text.rfind("You have selected to launch a program installation file from inside", 0), 0u);
}

TEST(ViewerRules, ShellAnswersToLaunching) {
    struct Case {
        std::uintptr_t code;
        const char* caption;  // nullptr: no message
    } cases[] = {{0, "Out of Memory"},  {8, "Out of Memory"},         {2, "File not found"},
                 {3, "File not found"}, {5, "Access Denied"},          {26, "Access Denied"},
                 {27, "Can't launch file"}, {31, "Can't launch file"}, {11, nullptr},
                 {33, nullptr},         {42, nullptr}};
    // Codes 11, 33 and 42 give no message; the caption is compared only when one is expected.
    for (const Case& c : cases) {
        const auto message = LaunchErrorMessage(c.code, "notes.xyz");
        EXPECT_EQ(message.has_value(), c.caption != nullptr) << c.code;
        if (message && c.caption) {
            EXPECT_EQ(message->caption, c.caption) << c.code;
        }
    }
    // The file's extension goes upper-case into the no-association text.
    EXPECT_EQ(LaunchErrorMessage(31, "notes.xyz")->text, "No program is associated with this file type (XYZ).");
    EXPECT_EQ(LaunchErrorMessage(2, "a")->text,
              "Sorry, selected file does not exist any more on the media.\r\nPlease update data for this media.");
}

TEST(ViewerRules, CommandLinesQuoteWhatTheyPass) {
    struct Case {
        const char* program;
        bool isFile;
        const char* folder;
        const char* line;
    } cases[] = {
        {"EXPLORER.EXE", false, "T:\\My Photos", "EXPLORER.EXE \"T:\\My Photos\""},
        // Switches stay as the setting has them.
        {"EXPLORER.EXE /e,", false, "T:\\Docs", "EXPLORER.EXE /e, \"T:\\Docs\""},
        {"C:\\Program Files\\Shell\\shell.exe", true, "T:\\My Photos",
         "\"C:\\Program Files\\Shell\\shell.exe\" \"T:\\My Photos\""},
        {"\"C:\\Program Files\\Shell\\shell.exe\" /x", false, "T:\\A", "\"C:\\Program Files\\Shell\\shell.exe\" /x \"T:\\A\""},
        // A root's backslash never meets a closing quote.
        {"EXPLORER.EXE", false, "T:\\", "EXPLORER.EXE T:\\"},
    };
    // The folder is quoted except a root such as T:\, whose trailing backslash would meet the
    // closing quote; the program is quoted only when isFile is true.
    for (const Case& c : cases) EXPECT_EQ(ExplorerCommandLine(c.program, c.folder, c.isFile), c.line) << c.program;
    // The short name is used only when one exists and the flag allows it; otherwise the long name
    // goes in quotes.
    EXPECT_EQ(ViewerParameter("T:\\Long Name.txt", "T:\\LONGNA~1.TXT", true), "T:\\LONGNA~1.TXT");
    EXPECT_EQ(ViewerParameter("T:\\Long Name.txt", "", true), "\"T:\\Long Name.txt\"");
    EXPECT_EQ(ViewerParameter("T:\\Long Name.txt", "T:\\LONGNA~1.TXT", false), "\"T:\\Long Name.txt\"");
    // Only the extension decides, in any case; a name that merely contains rtf is not RTF.
    EXPECT_TRUE(IsRtfName("T:\\doc.Rtf"));
    EXPECT_FALSE(IsRtfName("T:\\rtf.txt"));
    EXPECT_FALSE(IsRtfName("T:\\rtf"));
}

TEST(ViewerRules, ExplorerShowsTheFolderHoldingTheItem) {
    test::ModelFixture m;
    Node& zip = m.folder(*m.a, "pack.zip");
    test::ModelFixture::folderRec(zip).flags |= ItemFlags::Archive;
    TFileRec& member = test::AddFile(test::ModelFixture::folderRec(zip), "inner.txt");
    member.flags |= ItemFlags::Archive;
    const TFileRec* a1 = m.folderRec(*m.a).files.first();
    // A plain file, an archive member and an archive folder all lead to the disk folder a that
    // holds them; a plain folder is its own target.
    EXPECT_EQ(ExplorerTarget(a1, false, nullptr), m.a->record());
    EXPECT_EQ(ExplorerTarget(&member, false, nullptr), m.a->record());
    EXPECT_EQ(ExplorerTarget(zip.record(), false, nullptr), m.a->record());
    EXPECT_EQ(ExplorerTarget(m.b->record(), false, nullptr), m.b->record());
    // With no item and the flag true, the target is found from the given record, here b for c.
    EXPECT_EQ(ExplorerTarget(nullptr, true, m.c->record()), m.b->record());
    EXPECT_EQ(ExtractCaption(1, "pack.zip"), "Extract \"pack.zip\" to:");
    EXPECT_EQ(ExtractCaption(3, ""), "Extract 3 selected items to:");
}

}  // namespace
}  // namespace kv

/*
 * Tests for CopyJob, which copies catalog entries from a medium into a target folder. Every job
 * reads and writes through FaultyFileSystem, which can fail a chosen write, read offset, size
 * query or listing, or report no room. Every question goes to FakeCopyUi, which answers from
 * scripted queues and records what it was asked. The fixture makes a fresh scratch medium and
 * target, and Run builds a job, runs it and hands it back so its counters can be checked. Faults
 * are often switched on or off from the pump or prompt callbacks, so they strike partway through a
 * copy.
 */
#include "shell/copy/CopyJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::ScratchFolder;

// Fills n bytes with a repeating run of 23 characters starting at seed, e.g. Bytes(3, 'a') is
// "abc" and byte 23 wraps back to seed; a different seed per file makes the files' contents
// differ.
std::string Bytes(std::size_t n, char seed = 'a') {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(seed + i % 23);
    return s;
}

// Parent folders are made first so tests can write deep paths in one call; the temporary stream is
// flushed and closed at the end of the statement.
void Write(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Reads the whole file in binary; a file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same folder under a second name: a link natively; under Wine its Z: spelling
// (Z: is a drive letter linked to the host's root). Empty where none can be made.
std::string AnotherName(const std::string& folder, const std::string& spare) {
#ifdef _WIN32
    (void)spare;
    using UnixName = char*(CDECL*)(const wchar_t*);
    // The Wine export is looked up at run time; on native Windows kernel32 has no such entry, the
    // pointer is null and no second name is offered.
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return {};
    // The Unix name is built from the wide spelling of the folder, so non-ASCII paths reach Wine
    // intact.
    char* name = unixName(fs::path(folder).wstring().c_str());
    if (!name)
        return {};
    // The returned buffer comes from the process heap, so it is copied into a std::string before
    // being freed.
    std::string z = "Z:" + std::string(name);
    HeapFree(GetProcessHeap(), 0, name);
    // Backslashes give the Z: path the spelling the job itself uses.
    std::replace(z.begin(), z.end(), '/', '\\');
    return z;
#else
    // Natively the second name is a directory symlink at spare; any error, such as no permission
    // for links, yields the empty string and the test skips.
    std::error_code ec;
    fs::create_directory_symlink(folder, spare, ec);
    return ec ? std::string() : spare;
#endif
}

// Test double for CopyUi: each question is answered from a field the test sets beforehand, and
// each one asked is recorded for later checks.
class FakeCopyUi : public CopyUi {
public:
    ui::ScriptedPrompt prompt_;
    std::string root;
    int mediumMisses = 0;        // searches that find nothing before the medium shows
    // Replies consumed front to back, one per overwrite question.
    std::vector<OverwriteReply> overwrite;
    std::vector<OverwriteQuestion> overwriteAsked;
    std::vector<std::vector<std::string>> missingShown;
    bool continueMissing = true;
    std::function<void()> onPump;
    std::vector<std::string> statuses;

    ui::UserPrompt& prompt() override { return prompt_; }
    // Returns the medium root only after mediumMisses failed searches, each miss counting down by
    // one.
    std::optional<std::string> locateMedium(const CopyEntry&) override {
        if (mediumMisses > 0) {
            --mediumMisses;
            return std::nullopt;
        }
        return root;
    }
    // An exhausted reply queue answers Cancel, so a test that asks more than it scripted stops the
    // job rather than hanging.
    OverwriteReply askOverwrite(const OverwriteQuestion& q) override {
        overwriteAsked.push_back(q);
        if (overwrite.empty())
            return {OverwriteAnswer::Cancel, false};
        OverwriteReply r = overwrite.front();
        overwrite.erase(overwrite.begin());
        return r;
    }
    // Each call records the full list, so a test can tell one combined report from several single
    // ones.
    bool continueWithMissing(const std::vector<std::string>& missing) override {
        missingShown.push_back(missing);
        return continueMissing;
    }
    void showDisk(const std::string&) override {}
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void showCounters(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) override {}
    void waitingForMedium(bool) override {}
    // pump is called during the copy; onPump lets a test inject a fault or a cancel at a chosen
    // call.
    void pump() override {
        if (onPump)
            onPump();
    }
    // A fixed "stamp N" text lets the overwrite details be checked without depending on locale or
    // clock.
    std::string dateTimeText(std::uint32_t stamp) override { return "stamp " + std::to_string(stamp); }
};

// Builds a catalog entry for a backslash path on the medium; name is the text after the last
// backslash, so "\\Dev\\nul" gives "nul".
CopyEntry Entry(const std::string& pathOnDisk, bool folder, std::uint64_t bytes = 0, const void* disk = nullptr) {
    // A shared static gives every default entry the same non-null disk identity.
    static const int kDisk = 0;
    CopyEntry e;
    e.disk = disk ? disk : &kDisk;
    e.diskName = "Disk";
    e.pathOnDisk = pathOnDisk;
    // With no backslash rfind yields npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    e.name = pathOnDisk.substr(pathOnDisk.rfind('\\') + 1);
    e.folder = folder;
    e.bytes = bytes;
    return e;
}

// Members are set up in declaration order, so scratch exists before files and the two folder paths
// are taken from it.
struct CopyFixture : ::testing::Test {
    ScratchFolder scratch;
    FaultyFileSystem files{scratch};
    FakeCopyUi ui;
    std::string medium = scratch.file("medium");
    std::string target = scratch.file("target");

    CopyFixture() {
        ui.root = medium;
        fs::create_directories(medium);
        fs::create_directories(target);
    }
    // The job is returned after Run so tests can read itemsCopied, itemsSkipped, bytesCopied,
    // cancel and failure.
    CopyJob Run(std::vector<CopyEntry> entries, CopyOptions options = {}) {
        CopyJob job(files, ui, std::move(entries), target, options);
        job.Run();
        return job;
    }
};

TEST_F(CopyFixture, AFolderComesOverWithContentsSizesAndDates) {
    // Sizes just below, at and above 16384 bytes, plus empty and one-byte files, test the edges of
    // a chunked copy.
    const std::size_t sizes[] = {0, 1, 16383, 16384, 16385, 40000};
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        Write(medium + "/Photos/f" + std::to_string(sizes[i]), Bytes(sizes[i], static_cast<char>('a' + i)));
    Write(medium + "/Photos/Day 2/deep/x.txt", "deep");
    Write(medium + "/note.txt", "note");
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    fs::last_write_time(medium + "/Photos/f16384", when);

    // The byte counts in the entries are catalog values; bytesCopied below counts what was
    // actually written.
    const CopyJob job = Run({Entry("\\Photos", true, 72000), Entry("\\note.txt", false, 4)});
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(Read(target + "/Photos/f" + std::to_string(sizes[i])), Bytes(sizes[i], static_cast<char>('a' + i)));
    EXPECT_EQ(Read(target + "/Photos/Day 2/deep/x.txt"), "deep");
    EXPECT_EQ(Read(target + "/note.txt"), "note");
    // DOS stamps keep two-second steps.
    const auto kept = fs::last_write_time(target + "/Photos/f16384");
    EXPECT_LE(std::chrono::abs(kept - when), std::chrono::seconds(2));
    // Eight files: six sizes, x.txt deep under Day 2, and note.txt; folders are not counted.
    EXPECT_EQ(job.itemsCopied, 8u);
    EXPECT_EQ(job.itemsSkipped, 0u);
    // 0 + 1 + 16383 + 16384 + 16385 + 40000 = 89153, plus 4 for x.txt and 4 for note.txt.
    EXPECT_EQ(job.bytesCopied, 89153u + 4 + 4);
    EXPECT_TRUE(ui.prompt_.asked.empty());

    // Without sub-folders only the folder's own files.
    fs::remove_all(target);
    fs::create_directories(target);
    // The third option is off here, which, as the checks show, leaves sub-folders out.
    Run({Entry("\\Photos", true)}, {true, true, false});
    EXPECT_TRUE(fs::exists(target + "/Photos/f1"));
    EXPECT_FALSE(fs::exists(target + "/Photos/Day 2"));
}

TEST_F(CopyFixture, AFullDiskOrABadSectorLeavesNoPartialFile) {
    Write(medium + "/big.bin", Bytes(50000));
    Write(medium + "/small.txt", "small");
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* caption;
    } cases[] = {
        {"disk full", [&] {
             // The write counter is reset so the fault lands on the second write of this run,
             // after one block of big.bin is already out.
             files.writes = 0;
             files.failAtWrite = 2;
         }, "Can't write destination file"},
        {"read error", [&] { files.failReadAt = 30000; }, "Can't read source file"},
    };
    // Each case clears both faults first so only its own fault is active, and queues one No answer
    // to skip big.bin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        fs::create_directories(target);
        files.failAtWrite.reset();
        files.failReadAt.reset();
        c.fault();
        ui.prompt_.asked.clear();
        ui.prompt_.answers = {ui::PromptAnswer::No};  // skip the file
        const CopyJob job = Run({Entry("\\big.bin", false, 50000), Entry("\\small.txt", false, 5)});
        EXPECT_FALSE(fs::exists(target + "/big.bin"));
        ASSERT_EQ(ui.prompt_.asked.size(), 1u);
        EXPECT_EQ(ui.prompt_.asked[0].caption, c.caption);
        // small.txt still copies after the skip, so exactly its 5 bytes are counted.
        EXPECT_EQ(job.itemsSkipped, 1u);
        EXPECT_EQ(job.itemsCopied, 1u);
        EXPECT_EQ(job.bytesCopied, 5u);
    }
    // Retry after the fault is gone copies the whole file.
    fs::remove_all(target);
    fs::create_directories(target);
    files.failAtWrite.reset();
    // A Yes answer retries; the pump callback clears the read fault, so the retried copy runs to
    // the end.
    files.failReadAt = 30000;
    ui.prompt_.answers = {ui::PromptAnswer::Yes};
    ui.onPump = [&] { files.failReadAt.reset(); };
    const CopyJob job = Run({Entry("\\big.bin", false, 50000)});
    EXPECT_EQ(Read(target + "/big.bin"), Bytes(50000));
    EXPECT_EQ(job.bytesCopied, 50000u);
}

TEST_F(CopyFixture, AReplacedFileStaysUntilTheNewOneIsWhole) {
    Write(medium + "/big.bin", Bytes(100000));
    struct Case {
        const char* what;
        std::function<void(CopyJob& job)> fault;
        std::vector<ui::PromptAnswer> answers;
        bool cancelled;
    } cases[] = {
        {"cancel", [](CopyJob& job) { job.cancel = true; }, {}, true},
        {"read error, skipped", [&](CopyJob&) { files.failReadAt = 60000; }, {ui::PromptAnswer::No}, false},
        {"read error, cancelled", [&](CopyJob&) { files.failReadAt = 60000; }, {ui::PromptAnswer::Cancel}, true},
        {"disk full", [&](CopyJob&) { files.room = 0; }, {ui::PromptAnswer::No}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old target is rewritten for each case and one Yes is queued so the overwrite goes
        // ahead before the fault.
        Write(target + "/big.bin", "the old one");
        files.failReadAt.reset();
        files.room.reset();
        ui.prompt_.asked.clear();
        ui.prompt_.answers.assign(c.answers.begin(), c.answers.end());
        ui.overwrite = {{OverwriteAnswer::Yes}};
        CopyJob job(files, ui, {Entry("\\big.bin", false, 100000)}, target, {});
        int pumps = 0;
        // Two blocks are in before the fault strikes.
        ui.onPump = [&] {
            // The fault is injected on the second pump call, once copying of big.bin is under way.
            if (++pumps == 2)
                c.fault(job);
        };
        job.Run();
        EXPECT_EQ(Read(target + "/big.bin"), "the old one");
        // The listing holding only big.bin shows that no partly written file is left beside the
        // old one.
        EXPECT_EQ(scratch.list(target), std::vector<std::string>{"big.bin"});
        EXPECT_EQ(job.cancel, c.cancelled);
        // A cancelled file is counted as skipped too, and none of its bytes count as copied.
        EXPECT_EQ(job.itemsSkipped, 1u);
        EXPECT_EQ(job.bytesCopied, 0u);
        EXPECT_EQ(ui.prompt_.asked.size(), c.answers.size());
    }

    // Whole, it takes the old one's place with the source's date.
    ui.onPump = nullptr;
    ui.overwrite = {{OverwriteAnswer::Yes}};
    files.failReadAt.reset();
    files.room.reset();
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(medium + "/big.bin", when);
    // With no faults the new file replaces the old one and takes the source's modified time.
    const CopyJob job = Run({Entry("\\big.bin", false, 100000)});
    EXPECT_EQ(Read(target + "/big.bin"), Bytes(100000));
    EXPECT_EQ(scratch.list(target), std::vector<std::string>{"big.bin"});
    EXPECT_LE(std::chrono::abs(fs::last_write_time(target + "/big.bin") - when), std::chrono::seconds(2));
    EXPECT_EQ(job.itemsCopied, 1u);
}

TEST_F(CopyFixture, ATargetThatCannotBeReplacedIsNamedBeforeAnyByteIsWritten) {
    Write(medium + "/a.txt", "new a");
    Write(target + "/a.txt", "old a");
    const std::string caption = "Can't create destination file";
    // Read-only: retry, then skip.
    ASSERT_TRUE(files.SetAttributes(target + "/a.txt", kAttrReadOnly));
    ui.overwrite = {{OverwriteAnswer::Yes, true}};
    // The first answer retries, which fails again on the read-only file, and the second skips it.
    ui.prompt_.answers = {ui::PromptAnswer::Yes, ui::PromptAnswer::No};
    files.writes = 0;
    CopyJob readOnly = Run({Entry("\\a.txt", false)}, {false, true, true});
    ASSERT_EQ(ui.prompt_.asked.size(), 2u);
    EXPECT_EQ(ui.prompt_.asked[0].caption, caption);
    // No write reached the file system, so the failure is found before any byte is written.
    EXPECT_EQ(files.writes, 0u);
    EXPECT_EQ(readOnly.itemsSkipped, 1u);
    EXPECT_EQ(Read(target + "/a.txt"), "old a");
    EXPECT_EQ(scratch.list(target), std::vector<std::string>{"a.txt"});

    // Held open by another program: the retry works once it lets go.
    ASSERT_TRUE(files.SetAttributes(target + "/a.txt", 0));
    // Spelt as the job spells it, so that the double sees one file.
    auto holder = files.OpenRead(target + "\\a.txt");
    // While the single question is on screen the holder is released, so the retry that Yes asks
    // for can open the file.
    ui.prompt_.asked.clear();
    ui.prompt_.answers = {ui::PromptAnswer::Yes};
    ui.prompt_.whileAsked = [&](const ui::PromptRequest&) { holder.reset(); };
    const CopyJob locked = Run({Entry("\\a.txt", false)}, {false, true, true});
    ASSERT_EQ(ui.prompt_.asked.size(), 1u);
    EXPECT_EQ(ui.prompt_.asked[0].caption, caption);
    EXPECT_EQ(locked.itemsCopied, 1u);
    EXPECT_EQ(Read(target + "/a.txt"), "new a");
}

TEST_F(CopyFixture, DeviceNamesAndUnreachableFoldersAreSkippedAndCounted) {
#ifdef _WIN32
    // Windows cannot create these files on the scratch medium, so the folder test cannot be set up
    // there.
    GTEST_SKIP() << "Windows holds no files of these names";
#endif
    // Names a Windows medium cannot hold as files, on a medium that can.
    for (const char* name : {"nul", "aux.c", "COM1", "ok.txt"})
        Write(medium + "/Dev/" + name, "data");
    Write(medium + "/Dev/a?b/inner.txt", "unreachable");
    Write(medium + "/Dev/fine/inner.txt", "inner");
    // Each of nul, aux.c and COM1 is a device name on Windows, and a?b holds a character Windows
    // names cannot contain.
    const CopyJob folder = Run({Entry("\\Dev", true, 100)});
    EXPECT_EQ(scratch.list(target + "/Dev"), std::vector<std::string>{"ok.txt"});
    EXPECT_EQ(Read(target + "/Dev/fine/inner.txt"), "inner");
    EXPECT_FALSE(fs::exists(target + "/Dev/a?b"));
    EXPECT_EQ(folder.itemsCopied, 2u);
    // Four skips: the three device names and the unreachable a?b folder; two copies: ok.txt and
    // fine/inner.txt.
    EXPECT_EQ(folder.itemsSkipped, 4u);

    // Chosen one by one from the catalog: neither read nor reported missing.
    fs::remove_all(target);
    fs::create_directories(target);
    const CopyJob chosen = Run({Entry("\\Dev\\nul", false, 4), Entry("\\Dev\\aux.c", false, 4),
                                Entry("\\Dev\\COM1", false, 4), Entry("\\Dev\\ok.txt", false, 4)});
    EXPECT_EQ(scratch.list(target), std::vector<std::string>{"ok.txt"});
    EXPECT_TRUE(ui.missingShown.empty());
    // Entries picked one by one are skipped by name alone, without the missing-items list being
    // shown.
    EXPECT_EQ(chosen.itemsSkipped, 3u);
    EXPECT_EQ(CopyEndMessage(chosen.itemsSkipped), "Warning: 3 files or folders were skipped.");
}

TEST_F(CopyFixture, CancelInTheMiddleKeepsFinishedFilesOnly) {
    Write(medium + "/a.txt", "first");
    Write(medium + "/b.bin", Bytes(100000));
    CopyJob job(files, ui, {Entry("\\a.txt", false, 5), Entry("\\b.bin", false, 100000)}, target, {});
    int pumps = 0;
    // The fourth pump call cancels while b.bin is in progress, after a.txt has finished.
    ui.onPump = [&] {
        if (++pumps == 4)
            job.cancel = true;
    };
    job.Run();
    EXPECT_EQ(Read(target + "/a.txt"), "first");
    // The unfinished b.bin is removed, so only whole files remain after a cancel.
    EXPECT_FALSE(fs::exists(target + "/b.bin"));
    EXPECT_EQ(job.itemsCopied, 1u);
    EXPECT_EQ(job.bytesCopied, 5u);
}

TEST_F(CopyFixture, OverwriteAnswers) {
    Write(medium + "/a.txt", "new a");
    Write(medium + "/b.txt", "new b");
    Write(medium + "/c.txt", "new c");
    struct Case {
        const char* what;
        CopyOptions options;
        std::vector<OverwriteReply> replies;
        const char* a;
        const char* b;
        const char* c;
        std::size_t asked;
        std::uint64_t skipped;
    } cases[] = {
        {"ask off", {false, true, true}, {}, "new a", "new b", "new c", 0, 0},
        {"yes, no, yes", {}, {{OverwriteAnswer::Yes}, {OverwriteAnswer::No}, {OverwriteAnswer::Yes}}, "new a", "old",
         "new c", 3, 1},
        {"yes to all", {}, {{OverwriteAnswer::Yes, true}}, "new a", "new b", "new c", 1, 0},
        {"no to all", {}, {{OverwriteAnswer::No, true}}, "old", "old", "old", 1, 3},
        {"cancel", {}, {{OverwriteAnswer::Yes}, {OverwriteAnswer::Cancel}}, "new a", "old", "old", 2, 1},
    };
    // Each case restores three "old" targets and loads its own replies before running.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"/a.txt", "/b.txt", "/c.txt"})
            Write(target + n, "old");
        // In the cancel case the first Yes replaces a.txt, then Cancel stops the job, so b.txt
        // counts as skipped and c.txt is never reached.
        ui.overwrite = c.replies;
        ui.overwriteAsked.clear();
        const CopyJob job = Run({Entry("\\a.txt", false), Entry("\\b.txt", false), Entry("\\c.txt", false)},
                                c.options);
        EXPECT_EQ(Read(target + "/a.txt"), c.a);
        EXPECT_EQ(Read(target + "/b.txt"), c.b);
        EXPECT_EQ(Read(target + "/c.txt"), c.c);
        EXPECT_EQ(ui.overwriteAsked.size(), c.asked);
        EXPECT_EQ(job.itemsSkipped, c.skipped);
    }
    // overwriteAsked still holds the last case's questions; the first describes the 3-byte "old"
    // file with the stamp text from dateTimeText.
    ASSERT_FALSE(ui.overwriteAsked.empty());
    EXPECT_EQ(ui.overwriteAsked[0].oldDetails.rfind("(size: 3 B, date: stamp ", 0), 0u)
        << ui.overwriteAsked[0].oldDetails;
}

TEST_F(CopyFixture, HostileNamesWriteNothingOutsideTheTarget) {
    Write(medium + "/ok.txt", "ok");
    fs::create_directories(scratch.file("outside"));
    std::vector<CopyEntry> entries;
    // Each hostile name points at the real ok.txt, so only the name decides where the copy would
    // land.
    for (const char* name : {"..\\x", "C:\\x", "a/../../x", "..", "CON:stream"}) {
        CopyEntry e = Entry("\\ok.txt", false);
        e.name = name;
        entries.push_back(e);
    }
    entries.push_back(Entry("\\ok.txt", false));
    const CopyJob job = Run(entries);
    EXPECT_EQ(job.itemsSkipped, 5u);
    EXPECT_EQ(job.itemsCopied, 1u);
    std::size_t written = 0;
    // Every regular file in the scratch area outside the medium is checked; the only one allowed
    // is the single copy directly in target.
    for (const auto& e : fs::recursive_directory_iterator(scratch.file("")))
        if (e.is_regular_file() && *fs::relative(e.path(), medium).begin() == "..") {
            EXPECT_EQ(e.path().parent_path(), fs::path(target)) << e.path();
            ++written;
        }
    EXPECT_EQ(written, 1u);
}

TEST_F(CopyFixture, MissingItemsAreListedAndSkippedOrStopTheCopy) {
    Write(medium + "/here.txt", "here");
    ui.continueMissing = true;
    // gone.txt and Gone are absent from the medium; both are shown in one list and counted as
    // skipped.
    const CopyJob job = Run({Entry("\\gone.txt", false, 10), Entry("\\here.txt", false, 4), Entry("\\Gone", true, 5)});
    ASSERT_EQ(ui.missingShown.size(), 1u);
    EXPECT_EQ(ui.missingShown[0].size(), 2u);
    EXPECT_EQ(job.itemsSkipped, 2u);
    EXPECT_EQ(job.itemsCopied, 1u);
    EXPECT_EQ(CopyEndMessage(job.itemsSkipped), "Warning: 2 files or folders were skipped.");

    fs::remove(target + "/here.txt");
    // here.txt was removed, so its absence after this run shows the stop came before any file was
    // copied.
    ui.continueMissing = false;
    const CopyJob stopped = Run({Entry("\\gone.txt", false), Entry("\\here.txt", false)});
    EXPECT_TRUE(stopped.cancel);
    EXPECT_FALSE(fs::exists(target + "/here.txt"));

    // Not reported when the option is off.
    ui.missingShown.clear();
    // The second option is off here, so missing entries are skipped without the list and here.txt
    // is copied.
    Run({Entry("\\gone.txt", false), Entry("\\here.txt", false)}, {true, false, true});
    EXPECT_TRUE(ui.missingShown.empty());
    EXPECT_EQ(Read(target + "/here.txt"), "here");
}

TEST_F(CopyFixture, AMediumNotFoundAsksBeforeGivingUp) {
    Write(medium + "/a.txt", "a");
    // One failed search prompts once; the No answer searches again and the copy then succeeds.
    ui.mediumMisses = 1;
    ui.prompt_.answers = {ui::PromptAnswer::No};  // search again
    Run({Entry("\\a.txt", false)});
    EXPECT_EQ(Read(target + "/a.txt"), "a");
    ASSERT_EQ(ui.prompt_.asked.size(), 1u);
    EXPECT_EQ(ui.prompt_.asked[0].text, "Would you really like to abort copying?");

    // Five misses with a Yes answer give up on the medium and leave the job cancelled.
    ui.mediumMisses = 5;
    ui.prompt_.answers = {ui::PromptAnswer::Yes};
    const CopyJob abandoned = Run({Entry("\\a.txt", false)});
    EXPECT_TRUE(abandoned.cancel);
}

TEST_F(CopyFixture, NeverCopiesIntoItselfOrOverItsOwnSource) {
    Write(medium + "/Docs/a.txt", "keep me");
    // The destination is the medium's own folder: the file is its own target.
    CopyJob same(files, ui, {Entry("\\Docs\\a.txt", false)}, medium + "\\DOCS\\", {false, true, true});
    // The destination differs from the source folder only in letter case and a trailing backslash,
    // yet the file is left unchanged.
    same.Run();
    EXPECT_EQ(Read(medium + "/Docs/a.txt"), "keep me");

    // A folder copied into a folder inside itself is refused.
    fs::create_directories(medium + "/Docs/inner");
    CopyJob into(files, ui, {Entry("\\Docs", true)}, medium + "\\Docs\\inner", {false, true, true});
    into.Run();
    // A folder copied into its own sub-folder is skipped as one item, and nothing is created
    // inside it.
    EXPECT_EQ(into.itemsSkipped, 1u);
    EXPECT_FALSE(fs::exists(medium + "/Docs/inner/Docs"));
}

TEST_F(CopyFixture, NeverCopiesAFolderIntoItselfUnderAnotherName) {
    Write(medium + "/Docs/a.txt", "keep me");
    fs::create_directories(medium + "/Docs/inner");
    // A second name for the medium folder checks that the refusal does not depend on how the path
    // is spelt.
    const std::string alias = AnotherName(medium, scratch.file("alias"));
    if (alias.empty())
        GTEST_SKIP() << "no second name for a folder here";
    // Through a link inside the destination, too (a junction on Windows).
    std::vector<std::string> destinations = {alias + "\\Docs\\inner"};
    std::error_code ec;
    // A link inside target pointing at Docs gives a destination that reaches Docs/inner only by
    // following the link.
    fs::create_directory_symlink(medium + "/Docs", target + "/junction", ec);
    if (!ec)
        destinations.push_back(target + "\\junction\\inner");
    for (const std::string& destination : destinations) {
        SCOPED_TRACE(destination);
        ui.prompt_.asked.clear();
        CopyJob job(files, ui, {Entry("\\Docs", true)}, destination, {false, true, true});
        job.Run();
        EXPECT_EQ(job.itemsSkipped, 1u);
        EXPECT_EQ(job.itemsCopied, 0u);
        EXPECT_FALSE(fs::exists(medium + "/Docs/inner/Docs"));
        // The refusal is reported once, as a folder that cannot be created.
        ASSERT_EQ(ui.prompt_.asked.size(), 1u);
        EXPECT_EQ(ui.prompt_.asked[0].caption, "Can't create folder");
    }
}

TEST_F(CopyFixture, LinkedSubfoldersAreLeftOutAndCounted) {
    Write(medium + "/Docs/a.txt", "a");
    Write(medium + "/Other/b.txt", "b");
    std::error_code ec;
    fs::create_directory_symlink(medium + "/Other", medium + "/Docs/link", ec);
    if (ec)
        GTEST_SKIP() << "links cannot be made here";
    // The link inside Docs is not followed; it is skipped and counted, and only a.txt is copied.
    const CopyJob job = Run({Entry("\\Docs", true, 2)});
    EXPECT_EQ(Read(target + "/Docs/a.txt"), "a");
    EXPECT_FALSE(fs::exists(target + "/Docs/link"));
    EXPECT_EQ(job.itemsCopied, 1u);
    EXPECT_EQ(CopyEndMessage(job.itemsSkipped), "Warning: 1 file or folder was skipped.");

    // Without sub-folders no sub-folder is meant, linked or not.
    fs::remove_all(target);
    fs::create_directories(target);
    // With sub-folders off the link is never looked at, so nothing is counted as skipped.
    EXPECT_EQ(Run({Entry("\\Docs", true, 1)}, {true, true, false}).itemsSkipped, 0u);
}

TEST_F(CopyFixture, AFailureNoQuestionCoversEndsTheRunWithItsMessage) {
    Write(medium + "/a.bin", Bytes(20000));
    Write(medium + "/b.txt", "b");
    // The medium goes between the open and the size query: asked as a read error.
    files.failSize = true;
    // No skips a.bin; Yes retries b.txt, whose fault is cleared while that second question is
    // shown.
    ui.prompt_.answers = {ui::PromptAnswer::No, ui::PromptAnswer::Yes};
    ui.prompt_.whileAsked = [&](const ui::PromptRequest&) {
        if (ui.prompt_.asked.size() == 2)
            files.failSize = false;
    };
    // failure stays empty because every fault here was handled by a question.
    CopyJob asked(files, ui, {Entry("\\a.bin", false, 20000), Entry("\\b.txt", false, 1)}, target, {});
    ASSERT_NO_THROW(asked.Run());
    ASSERT_EQ(ui.prompt_.asked.size(), 2u);
    EXPECT_EQ(ui.prompt_.asked[0].caption, "Can't read source file");
    EXPECT_EQ(asked.itemsSkipped, 1u);
    EXPECT_EQ(scratch.list(target), std::vector<std::string>{"b.txt"});
    EXPECT_TRUE(asked.failure.empty());

    // Anything else that escapes ends the run, not the window.
    fs::remove_all(target);
    fs::create_directories(target);
    Write(medium + "/Docs/c.txt", "c");
    // The first listing sizes the folder; the second, for its copy, fails.
    int listings = 0;
    // The throw on the second listing escapes no question and ends the run.
    files.listFault = [&](const std::string&) {
        if (++listings == 2)
            throw std::runtime_error("The network path was not found");
    };
    CopyJob failed(files, ui, {Entry("\\a.bin", false, 20000), Entry("\\Docs", true, 1), Entry("\\b.txt", false, 1)},
                   target, {});
    ASSERT_NO_THROW(failed.Run());
    // The exception's text is kept in failure, and Run itself does not throw.
    EXPECT_EQ(failed.failure, "The network path was not found");
    // a.bin was finished before Docs failed, and b.txt after it is never reached.
    EXPECT_EQ(failed.itemsCopied, 1u);
    EXPECT_EQ(scratch.list(target), std::vector<std::string>{"a.bin"});
}

TEST(CopyTexts, CountersAndEndMessages) {
    // Counter text uses the singular for one file and the plural otherwise, including zero.
    EXPECT_EQ(CopyCountersText(1, 5), "1 file (5 B)");
    EXPECT_EQ(CopyCountersText(0, 0), "0 files (0 B)");
    EXPECT_EQ(CopyEndMessage(0), "All files were successfully copied.");
    EXPECT_EQ(CopyEndMessage(1), "Warning: 1 file or folder was skipped.");
    EXPECT_EQ(CopyEndMessage(3), "Warning: 3 files or folders were skipped.");
}

}  // namespace
}  // namespace kv

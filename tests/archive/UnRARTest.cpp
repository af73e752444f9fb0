// The RAR extractor against a scripted library: what it asks, what it answers the
// callbacks and how library results reach the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArcTestSupport.h"
#include "ExtractTestSupport.h"
#include "archive/formats/RarExtractor.h"

namespace kv::arc::test {
namespace {

// One member as the scripted library reports it; the defaults give an unpack version the extractor
// accepts and a 1000-byte member delivered in two blocks that add up to its size.
struct ScriptedMember {
    std::string name;
    unsigned unpackVersion = 29;
    unsigned size = 1000;
    int result = 0;                  // of RARProcessFile
    // Each entry is one call of the data callback with that many bytes; none may exceed 1000, the
    // size of the buffer Process hands over.
    std::vector<int> blocks = {400, 600};
    bool asksVolume = false;         // asks for a missing volume while extracted
};

// One library at a time, as with the real one.
struct Script {
    unsigned openResult = 0;
    std::vector<ScriptedMember> members;
    // Index of the member the next ReadHeader reports; only Process advances it.
    std::size_t next = 0;
    // Every open, skip, extract and close in order, so a test can check what was asked and that
    // close came last.
    std::vector<std::string> calls;
    // What the extractor's data callback returned for each block, in order.
    std::vector<int> dataAnswers;
    std::vector<int> volumeAnswers;
    // Set through SetVolume and SetData; Process calls them as the library would, so both must be
    // registered before a member is extracted.
    CHANGEVOLPROC volume = nullptr;
    PROCESSDATAPROC data = nullptr;
} script;

// Only its address matters: it is the non-null handle Open returns when the script lets the open
// succeed.
int handleTag;

// A nonzero openResult is written to OpenResult and also makes the handle null, so the extractor
// sees the failure either way.
void* KV_RAR_CALL Open(RAROpenArchiveData* d) {
    script.calls.push_back(std::string("open ") + d->ArcName + " mode " + std::to_string(d->OpenMode));
    d->OpenResult = script.openResult;
    return script.openResult ? nullptr : &handleTag;
}
int KV_RAR_CALL Close(void*) {
    script.calls.push_back("close");
    return 0;
}
int KV_RAR_CALL ReadHeader(void*, RARHeaderData* h) {
    // Returning 10 once the members run out is how the walk learns the archive has ended.
    if (script.next >= script.members.size()) return 10;
    const ScriptedMember& m = script.members[script.next];
    // Checks that the extractor offers a 65536-byte comment buffer with every header request.
    EXPECT_EQ(h->CmtBufSize, 65536u);
    snprintf(h->FileName, sizeof h->FileName, "%s", m.name.c_str());
    h->UnpVer = m.unpackVersion;
    h->UnpSize = m.size;
    return 0;
}
int KV_RAR_CALL Process(void*, int op, char* path, char* name) {
    // Advances next for skip and extract alike, so the following ReadHeader reports the next
    // member.
    const ScriptedMember& m = script.members[script.next++];
    if (op == 0) {
        script.calls.push_back("skip " + m.name);
        return 0;
    }
    script.calls.push_back("extract " + m.name + " to " + (name ? name : ""));
    if (m.asksVolume) {
        char volume[260] = "x.r00";
        // The answer is only recorded; the member goes on whatever the extractor said.
        script.volumeAnswers.push_back(script.volume(volume, 0));
    }
    std::vector<unsigned char> bytes(1000);
    for (int n : m.blocks) {
        int answer = script.data(bytes.data(), n);
        script.dataAnswers.push_back(answer);
        // A zero or negative answer stops the member with 21 at once, and the scripted result is
        // never returned.
        if (answer <= 0) return 21;
    }
    return m.result;
}
void KV_RAR_CALL SetVolume(void*, CHANGEVOLPROC p) { script.volume = p; }
void KV_RAR_CALL SetData(void*, PROCESSDATAPROC p) { script.data = p; }

class UnRARTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script is global, so every setup, including the extra calls inside case loops,
        // starts it from scratch.
        script = Script{};
        // Gives the archive path a 64-byte file that begins with the RAR marker.
        Bytes rar = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
        rar.resize(64);
        world.fs->files["C:\\in\\x.rar"] = rar;
        unrar.SetArchiveFile("C:\\in\\x.rar");
        unrar.SetExtractDir("C:\\out");
        // The loader hands back the scripted entry points, so no real library is loaded.
        unrar.Loader = [] {
            auto f = std::make_shared<RarFunctions>();
            *f = RarFunctions{Open, Close, ReadHeader, Process, SetVolume, SetData};
            return std::shared_ptr<const RarFunctions>(f);
        };
        log = EventLog{};
        log.Attach(unrar);
    }

    // 0 when the extraction ran through; -1 for the silent abort.
    int Run() {
        // Any exception other than EAbort escapes and fails the test.
        try {
            unrar.Extract();
            return 0;
        } catch (const EAbort&) {
            return -1;
        }
    }

    MemoryWorld world;
    TUnRAR unrar{*world.context};
    EventLog log;
};

TEST_F(UnRARTest, LibraryResultsBecomeMessagesAndTheSilentAbort) {
    struct Case {
        int code;
        int id;
    } cases[] = {{11, 25153}, {20, 25153}, {12, 25111}, {14, 25202}, {15, 25134}, {16, 25114}, {19, 25114},
                 {17, 25115}, {18, 25135}, {13, 25138}, {21, 25138}, {22, 25190}, {100, 25200}};
    // Each library code is checked twice with the id it must raise: once as the open result, once
    // as the result of processing the only member; codes 11 and 20, 16 and 19, 13 and 21 share
    // ids.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        script.openResult = static_cast<unsigned>(c.code);
        EXPECT_EQ(Run(), -1);
        // An open failure gives a single event, the error with caption "RAR Error", and no begin
        // or end.
        EXPECT_EQ(log.events, std::vector<std::string>{"error " + std::to_string(c.id) + " RAR Error"});
        SetUp();
        script.members = {{.name = "A.TXT", .result = c.code}};
        EXPECT_EQ(Run(), -1);
        EXPECT_EQ(log.errors, std::vector<int>{c.id});
        // A processing failure still closes the archive before the silent abort.
        EXPECT_EQ(script.calls.back(), "close");
    }
    EXPECT_EQ(ArcMessage(25200), "Unsupported compression method");
}

TEST_F(UnRARTest, AMissingLibraryIsNamedNotCalledDamage) {
    // An empty loader result gives id 25303, whose message names unrar.dll, and none of the
    // archive errors.
    unrar.Loader = [] { return std::shared_ptr<const RarFunctions>(); };
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(log.errors, std::vector<int>{25303});
    EXPECT_NE(ArcMessage(25303).find("unrar.dll"), std::string::npos);
}

TEST_F(UnRARTest, OneNamedMemberMatchesByFileNameAndEndsTheWalk) {
    std::vector<std::string> status;
    unrar.OnStatus = [&](TUnRAR&, const std::string& text) { status.push_back(text); };
    // The spec is lower case without a folder, yet it matches "DOCS\\README.TXT": the match is on
    // the file name part, ignoring case.
    unrar.SetFileSpec("readme.txt");
    script.members = {{.name = "a.txt"}, {.name = "b.txt"}, {.name = "DOCS\\README.TXT"}, {.name = "c.txt"}};
    ASSERT_EQ(Run(), 0);
    // c.txt never appears: the walk stops after the one named member; the library writes to
    // kvx1.tmp while the events name the final path.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"open C:\\in\\x.rar mode 1", "skip a.txt", "skip b.txt",
                                                      "extract DOCS\\README.TXT to C:\\out\\kvx1.tmp", "close"}));
    // The status text is sent once, not once per skipped member.
    EXPECT_EQ(status, std::vector<std::string>{"Scanning for file to extract..."});
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin C:\\out\\README.TXT", "end C:\\out\\README.TXT ok"}));
}

TEST_F(UnRARTest, StoredFoldersAndNameListsGoThroughTheSanitiser) {
    unrar.UseStoredDirs = true;
    world.context->MemberNames = {"docs\\a.txt", "..\\evil.txt"};
    script.members = {{.name = "..\\evil.txt"}, {.name = "DOCS\\A.TXT"}, {.name = "after.txt"}};
    ASSERT_EQ(Run(), 0);
    // The climbing name is refused before the library sees it; the walk ends once
    // as many members as listed were handled.
    EXPECT_EQ(log.errors, std::vector<int>{25139});
    // The listed docs\\a.txt matches DOCS\\A.TXT despite case, and with stored folders its
    // temporary file sits in the member's own DOCS subfolder.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"open C:\\in\\x.rar mode 1", "skip ..\\evil.txt",
                                                      "extract DOCS\\A.TXT to C:\\out\\DOCS\\kvx1.tmp", "skip after.txt",
                                                      "close"}));
}

// A member no longer in the archive is told as missing, not as success; an
// extraction that wrote nothing at all did not succeed either.
TEST_F(UnRARTest, AMissingMemberAndNothingExtractedFail) {
    struct Case {
        std::vector<std::string> names;
        const char* mask;
        std::vector<int> errors;
    } cases[] = {
        {{"gone.txt"}, "*.*", {eFileNotFound}},
        {{"a.txt", "gone.txt"}, "*.*", {eFileNotFound}},
        {{}, "gone.txt", {eFileNotFound}},
        {{}, "*.doc", {eNothingToDo}},
        {{"A.TXT"}, "*.*", {}},
    };
    // With names given, the mask does not matter: a listed name the archive lacks gives
    // eFileNotFound even after a.txt was extracted; a plain-name mask behaves the same, a wildcard
    // matching nothing gives eNothingToDo, and "A.TXT" finds a.txt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        SetUp();
        world.context->MemberNames = c.names;
        unrar.SetFileSpec(c.mask);
        script.members = {{.name = "a.txt"}, {.name = "b.txt"}};
        EXPECT_EQ(Run(), c.errors.empty() ? 0 : -1);
        EXPECT_EQ(log.errors, c.errors);
    }
}

TEST_F(UnRARTest, AnOldUnpackVersionEndsWithVersionError) {
    // Version 15 is refused while the default 29 passes, and the refusal ends the whole extraction
    // with 25302.
    script.members = {{.name = "old.txt", .unpackVersion = 15}};
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(log.errors, std::vector<int>{25302});
}

TEST_F(UnRARTest, ProgressCountsTheMemberAndTheVolumeCallbackGoesOn) {
    std::vector<int> percents;
    unrar.OnProgress = [&](ArchiveReader&, const std::string&, std::uint8_t p) { percents.push_back(p); };
    script.members = {{.name = "a.txt", .blocks = {400, 600, 500}, .asksVolume = true}};
    ASSERT_EQ(Run(), 0);
    // Progress is the running total over the size of 1000, capped: 400 gives 40, 1000 gives 100,
    // and 1500 stays at 100.
    EXPECT_EQ(percents, (std::vector<int>{40, 100, 100}));
    // The volume request is answered with 1 and the run still ends with 0, though it is also
    // reported as 25903.
    EXPECT_EQ(script.volumeAnswers, std::vector<int>{1});
    EXPECT_EQ(log.errors, std::vector<int>{25903});
}

TEST_F(UnRARTest, CancellingAnswersZeroAndIsNoDamage) {
    // Through the stop request, and through the silent abort thrown by a progress handler.
    for (bool byException : {false, true}) {
        SCOPED_TRACE(byException);
        SetUp();
        if (byException)
            unrar.OnProgress = [](ArchiveReader&, const std::string&, std::uint8_t) { throw EAbort(); };
        else
            unrar.CancelRequested = [] { return true; };
        script.members = {{.name = "a.txt"}, {.name = "b.txt"}};
        EXPECT_EQ(Run(), -1);
        // The first block is answered with 0, so a.txt stops there and b.txt is never read; no
        // error is logged and the archive is still closed.
        EXPECT_EQ(script.dataAnswers, std::vector<int>{0});
        EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(script.calls.back(), "close");
    }
}

// Passes everything on to the wrapped file system except SetDosDate, which only records the paths
// it was given.
class DateRecorder final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    std::vector<std::string> touched;
    bool SetDosDate(const std::string& p, std::uint32_t) override {
        touched.push_back(p);
        return true;
    }
};

TEST_F(UnRARTest, OnlyTheCurrentDateSettingTouchesAndOnlyWrittenMembers) {
    for (TSetDate setting : {OrigDate, CurDate}) {
        SCOPED_TRACE(static_cast<int>(setting));
        auto files = std::make_unique<MemoryFileSystem>();
        files->files["C:\\in\\x.rar"] = Bytes{'R', 'a', 'r', '!', 0x1A, 0x07, 0x00, 0};
        auto recorder = std::make_unique<DateRecorder>(std::move(files));
        DateRecorder* touched = recorder.get();
        ArchiveContext context(std::move(recorder), 0);
        TUnRAR x(context);
        x.Loader = unrar.Loader;
        x.SetArchiveFile("C:\\in\\x.rar");
        x.SetExtractDir("C:\\out");
        // skip.bin does not match "*.txt", so it is never written and must never be touched.
        x.SetFileSpec("*.txt");
        x.SetSetDateTo(setting);
        script = Script{};
        script.members = {{.name = "a.txt"}, {.name = "skip.bin"}};
        // Called directly, not through Run, so any abort here fails the test.
        x.Extract();
        // OrigDate sends nothing through SetDosDate; CurDate touches the written a.txt only.
        EXPECT_EQ(touched->touched,
                  setting == CurDate ? std::vector<std::string>{"C:\\out\\a.txt"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace kv::arc::test

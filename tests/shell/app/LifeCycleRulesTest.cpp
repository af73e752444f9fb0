/*
 * Tests the program's life-cycle rules without any windows. It covers which dropped files count as
 * catalogs, when the autosave timer leads to a save, which catalogs an autosave writes, how a
 * close request is weighed against a running search or disk scan, and how the settings key is
 * named and checked before it may be wiped. Catalogs and CloseHost implement the host interfaces
 * the rules call; they record each call so a test can check which calls came and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/app/AutoSave.h"
#include "shell/app/CloseQuery.h"
#include "shell/app/DropFilter.h"
#include "shell/app/ProgramIdentity.h"

namespace kv {
namespace {

// Each case gives the dropped names, the ones kept as catalogs, how many were rejected and the
// message expected. The extension test ignores case, so "C:\\A.CTF" and "C:\\.Ctf" are kept, while
// "a.ctf.bak", a bare "ctf" and the path below a folder named "dir.ctf" are rejected.
TEST(DropFilter, KeepsCatalogsInAnyCaseAndCountsTheRest) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> catalogs;
        int invalid;
        const char* message;
    } cases[] = {
        {{"C:\\A.CTF"}, {"C:\\A.CTF"}, 0, nullptr},
        {{"x.txt", "y.ctf"}, {"y.ctf"}, 1, "Sorry, the file you dropped does not seem to be a catalog file."},
        {{"x.txt"}, {}, 1, "Sorry, the file you dropped does not seem to be a catalog file."},
        {{"x.txt", "C:\\dir.ctf\\noext"}, {}, 2, "Sorry, none of files you just dropped is a valid catalog file."},
        {{"C:\\a.ctf.bak", "ctf", "C:\\.Ctf"}, {"C:\\.Ctf"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        DroppedFiles d = FilterDroppedFiles(c.names);
        EXPECT_EQ(d.catalogs, c.catalogs) << c.names.front();
        EXPECT_EQ(d.invalid, c.invalid) << c.names.front();
        // The message is only checked when nothing was kept. One rejected file gives the
        // single-file text and two give the "none of" text.
        if (c.catalogs.empty()) {
            EXPECT_STREQ(InvalidDropText(d.invalid), c.message);
        }
    }
    // With no rejected file there is no message at all.
    EXPECT_EQ(InvalidDropText(0), nullptr);
}

// Due stays false until TimerTimeout arms the save. Each of the four blockers makes Due false but
// leaves the save pending, so the next unblocked check still saves.
TEST(AutoSaveSchedule, TimerOnlyArmsAndBlockersKeepTheSaveArmed) {
    AutoSaveSchedule s;
    EXPECT_FALSE(s.Due({}));
    s.TimerTimeout();
    EXPECT_TRUE(s.Due({}));
    // Each blocker set has exactly one field true, so every blocker is shown to block on its own.
    for (AutoSaveBlockers b : {AutoSaveBlockers{true, false, false, false}, AutoSaveBlockers{false, true, false, false},
                               AutoSaveBlockers{false, false, true, false}, AutoSaveBlockers{false, false, false, true}}) {
        EXPECT_FALSE(s.Due(b));
        EXPECT_TRUE(s.pending());
    }
    // The interval is given in minutes and returned in milliseconds: 17 gives 1,020,000 ms and 240
    // gives 14,400,000 ms. Applying options also clears the save armed above.
    auto t = s.ApplyOptions(true, 17);
    EXPECT_TRUE(t.changed);
    EXPECT_EQ(t.intervalMs, 17u * 60000u);
    EXPECT_TRUE(t.enabled);
    EXPECT_FALSE(s.pending());
    // The same interval again need not restart the timer.
    EXPECT_FALSE(s.ApplyOptions(false, 17).changed);
    EXPECT_EQ(s.ApplyOptions(true, 240).intervalMs, 240u * 60000u);
}

// A host for RunAutoSave over a list of entries. It records the index of each saved entry and each
// status text, and an entry marked throws makes save raise std::runtime_error.
struct Catalogs : AutoSaveTargets {
    struct Entry {
        bool modified, named, throws;
    };
    std::vector<Entry> entries;
    std::vector<std::size_t> saved;
    std::vector<std::string> status;
    std::size_t count() override { return entries.size(); }
    bool modified(std::size_t i) override { return entries[i].modified; }
    bool named(std::size_t i) override { return entries[i].named; }
    void save(std::size_t i) override {
        if (entries[i].throws)
            throw std::runtime_error("disk full");
        saved.push_back(i);
    }
    void showStatus(const std::string& text) override { status.push_back(text); }
};

TEST(RunAutoSave, SavesModifiedNamedCatalogsOnlyAndAlwaysResetsTheStatus) {
    Catalogs c;
    // Entries 0 and 3 are modified and named, entry 1 is unmodified and entry 2 has no name, so
    // only 0 and 3 are saved. The status starts with the start text and is then cleared.
    c.entries = {{true, true, false}, {false, true, false}, {true, false, false}, {true, true, false}};
    RunAutoSave(c);
    EXPECT_EQ(c.saved, (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(c.status, (std::vector<std::string>{"Starting AutoSave...", ""}));

    // The first entry's save throws. The exception leaves RunAutoSave, yet the last status text is
    // still the empty one.
    Catalogs failing;
    failing.entries = {{true, true, true}, {true, true, false}};
    EXPECT_THROW(RunAutoSave(failing), std::runtime_error);
    EXPECT_EQ(failing.status.back(), "");
}

// searchWorkerRunning stays true until waits reaches stopsAfterWaits, or forever when that is
// negative, so the count of waitBriefly calls decides when the search ends. duringWait runs inside
// each wait, so a test can send a nested close request from there.
struct CloseHost : CloseQueryHost {
    int stopsAfterWaits = 0;  // negative: never
    bool scanning = false;
    bool cancelAnswer = false;
    int waits = 0;
    std::vector<std::string> calls;
    std::function<void()> duringWait;
    bool scanRunning() override { return scanning; }
    bool searchWorkerRunning() override { return stopsAfterWaits < 0 || waits < stopsAfterWaits; }
    void cancelSearch() override { calls.push_back("cancel"); }
    void waitBriefly(int) override {
        ++waits;
        if (duringWait)
            duringWait();
    }
    void resetStatus() override { calls.push_back("reset"); }
    void warnSearchStuck() override { calls.push_back("warn"); }
    bool saveQuestionCancelled() override {
        calls.push_back("ask");
        return cancelAnswer;
    }
    void afterCancelledQuestion() override { calls.push_back("undo"); }
};

// With stopsAfterWaits 3 the worker still runs after 0, 1 and 2 waits and is gone after the third,
// so the search is cancelled once, waited on three times, and then the save question is asked.
TEST(CloseQuery, WaitsBoundedlyForASearchThenAsksAboutCatalogs) {
    CloseQuery q;
    CloseHost stops;
    stops.stopsAfterWaits = 3;
    EXPECT_TRUE(q.CanClose(stops));
    EXPECT_EQ(stops.waits, 3);
    EXPECT_EQ(stops.calls, (std::vector<std::string>{"cancel", "ask"}));

    // A search that never stops is waited on exactly kSearchStopWaits times. The status is then
    // reset and a warning shown, and the save question is never reached.
    CloseHost stuck;
    stuck.stopsAfterWaits = -1;
    EXPECT_FALSE(q.CanClose(stuck));
    EXPECT_EQ(stuck.waits, kSearchStopWaits);
    EXPECT_EQ(stuck.calls, (std::vector<std::string>{"cancel", "reset", "warn"}));

    // Cancel, or a save that failed, at the question keeps the program open.
    CloseHost refused;
    refused.cancelAnswer = true;
    EXPECT_FALSE(q.CanClose(refused));
    EXPECT_EQ(refused.calls, (std::vector<std::string>{"ask", "undo"}));
    // After a refused close no close is counted as in progress, so a later request is weighed
    // anew.
    EXPECT_FALSE(q.inProgress());

    // A close request that reaches the program while a disk scan runs is refused unasked.
    CloseHost scanning;
    scanning.scanning = true;
    EXPECT_FALSE(q.CanClose(scanning));
    EXPECT_TRUE(scanning.calls.empty());
}

// The outer request waits twice, and each wait sends a nested request. Both nested requests are
// refused without touching their host, and the outer one still closes.
TEST(CloseQuery, ASecondRequestDuringTheWaitIsRefusedAndTheFirstDecides) {
    CloseQuery q;
    CloseHost host;
    host.stopsAfterWaits = 2;
    int nestedAnswers = 0;
    host.duringWait = [&] {
        CloseHost nested;
        if (!q.CanClose(nested))
            ++nestedAnswers;
        EXPECT_TRUE(nested.calls.empty());
    };
    EXPECT_TRUE(q.CanClose(host));
    EXPECT_EQ(nestedAnswers, 2);
}

// Only a one-byte marker holding 2 is current; a missing marker, the byte 1 or two bytes are not.
// ProgramKeyFrom gives the default key for a null or empty name and otherwise puts a leading
// backslash before the name.
TEST(ProgramIdentity, MarkerMustBeOneByteOfTheCurrentRevision) {
    const std::uint8_t two[] = {2}, one[] = {1}, twoTwo[] = {2, 2};
    EXPECT_TRUE(MarkerIsCurrent(std::span<const std::uint8_t>(two)));
    EXPECT_FALSE(MarkerIsCurrent(std::span<const std::uint8_t>(one)));
    EXPECT_FALSE(MarkerIsCurrent(std::span<const std::uint8_t>(twoTwo)));
    EXPECT_FALSE(MarkerIsCurrent(std::nullopt));
    EXPECT_EQ(ProgramKeyFrom(nullptr), "\\SOFTWARE\\Talvenmoor\\Korvalder?");
    EXPECT_EQ(ProgramKeyFrom(""), "\\SOFTWARE\\Talvenmoor\\Korvalder?");
    EXPECT_EQ(ProgramKeyFrom("SOFTWARE\\KvTest"), "\\SOFTWARE\\KvTest");
}

// The match ignores case and also allows a key below the program's own. A parent key, the root, a
// sibling whose name only starts the same, a trailing or doubled separator, ".." segments and
// another vendor's key are all refused.
TEST(ProgramIdentity, OnlyTheProgramsOwnKeyOrOneBelowItMayBeWiped) {
    const struct {
        const char* key;
        bool allowed;
    } cases[] = {
        {"\\SOFTWARE\\Talvenmoor\\Korvalder?", true},
        {"software\\talvenmoor\\KORVALDER?", true},
        {"\\Software\\Talvenmoor\\Korvalder?\\Shell Tests", true},
        {"\\Software", false},
        {"", false},
        {"\\", false},
        {"\\Software\\Talvenmoor", false},
        {"\\Software\\Talvenmoor\\Korvalder? Shell Tests", false},
        {"\\Software\\Talvenmoor\\Korvalder", false},
        {"\\Software\\Talvenmoor\\Korvalder?\\", false},
        {"\\Software\\\\Talvenmoor\\Korvalder?", false},
        {"\\Software\\Talvenmoor\\Korvalder?\\..\\..", false},
        {"\\Software\\Other\\Korvalder?", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsProgramKeyOrBelow(c.key), c.allowed) << c.key;
    // The environment's "Software" names a key the wipe leaves alone.
    EXPECT_FALSE(IsProgramKeyOrBelow(ProgramKeyFrom("Software")));
}

}  // namespace
}  // namespace kv

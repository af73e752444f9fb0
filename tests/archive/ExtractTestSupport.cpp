/*
 * Support for extraction tests. ScratchFolder makes a unique temporary folder and reads and writes
 * files in it by Windows-style relative names. EventLog turns an extractor's callbacks into text
 * lines, and the listing, date and CRC helpers turn fixtures into comparable text.
 * CheckUserFilesSurviveDamage extracts a fixture once into a clean folder. It then repeats the
 * extraction over folders pre-filled with files of the members' names, from intact, truncated,
 * cancelled and, for checksummed formats, byte-changed copies, and checks which files were
 * replaced.
 */
#include "ExtractTestSupport.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "archive/Checksum.h"
#include "archive/TempExtraction.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/DosDateTime.h"

namespace kv::arc::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    // Test cases run as parallel processes, so the name must differ between processes too.
    static std::atomic<int> serial{0};
    // The random number separates processes and the serial separates folders within one process.
    // Any folder left over under the same name is removed first.
    fs::path p = fs::temp_directory_path() /
                 ("kv-extract-" + std::to_string(std::random_device{}()) + "-" + std::to_string(++serial));
    fs::remove_all(p);
    fs::create_directories(p);
    host_ = p.string();
    // host_ keeps the native path. win_ is the same path with backslashes and a trailing '\\', the
    // form the library is given.
    win_ = host_;
    for (char& c : win_)
        if (c == '/') c = '\\';
    win_ += '\\';
}

ScratchFolder::~ScratchFolder() {
    // Every call takes the error_code, so a failed cleanup is ignored instead of throwing from the
    // destructor.
    std::error_code ec;
    // Read-only members must become writable before Windows lets them go.
    for (const auto& e : fs::recursive_directory_iterator(host_, ec))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(host_, ec);
}

// Turns the library's backslash names into forward slashes for std::filesystem.
static std::string hostRelative(std::string relative) {
    for (char& c : relative)
        if (c == '\\') c = '/';
    return relative;
}

bool ScratchFolder::Has(const std::string& relative) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(host_) / hostRelative(relative), ec);
}

bool ScratchFolder::HasFolder(const std::string& relative) const {
    std::error_code ec;
    return fs::is_directory(fs::path(host_) / hostRelative(relative), ec);
}

Bytes ScratchFolder::Read(const std::string& relative) const {
    return readWholeFile((fs::path(host_) / hostRelative(relative)).string());
}

std::string ScratchFolder::Write(const std::string& relative, const Bytes& bytes) const {
    const fs::path path = fs::path(host_) / hostRelative(relative);
    fs::create_directories(path.parent_path());
    FileSink sink(path.string());
    sink.write(bytes.data(), bytes.size());
    sink.close();
    // Returns the Windows-style full path, not the native one, so it can be handed straight to an
    // extractor.
    return win_ + relative;
}

// Gives regular files only, as sorted relative names with backslashes, so two folders compare as
// plain lists.
std::vector<std::string> ScratchFolder::Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(host_)) {
        if (!e.is_regular_file()) continue;
        std::string r = fs::relative(e.path(), host_).generic_string();
        for (char& c : r)
            if (c == '/') c = '\\';
        out.push_back(r);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each callback appends one line, and OnError also records its code in errors. Names that start
// with folder are shortened to the part after it; an empty folder leaves them whole.
void EventLog::Attach(TUnBase& x) {
    auto cut = [this](const std::string& name) {
        // rfind with position 0 can only match at the start, so it is a prefix test.
        return !folder.empty() && name.rfind(folder, 0) == 0 ? name.substr(folder.size()) : name;
    };
    x.OnActivate = [this](ArchiveReader&) { events.push_back("activate"); };
    x.OnDeactivate = [this](ArchiveReader&) { events.push_back("deactivate"); };
    x.OnBegin = [this, cut](ArchiveReader&, const std::string& fn, int, bool&) { events.push_back("begin " + cut(fn)); };
    x.OnEnd = [this, cut](ArchiveReader&, const std::string& fn, bool pass) {
        events.push_back("end " + cut(fn) + (pass ? " ok" : " bad"));
    };
    x.OnError = [this, cut](ArchiveReader&, const std::string& fn, const std::string&, int code) {
        errors.push_back(code);
        events.push_back("error " + std::to_string(code) + " " + cut(fn));
    };
}

int EventLog::Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

// Returns the E_RAISE id when Extract fails and 0 when it returns normally; any other exception
// passes through to the caller.
int RunExtract(TUnBase& extractor) {
    try {
        extractor.Extract();
    } catch (const E_RAISE& e) {
        return e.id();
    }
    return 0;
}

std::vector<ListedMember> ExpectedListing(const std::string& archive) {
    // A missing file reads no lines and gives an empty list. Lines with fewer than seven
    // tab-separated fields are skipped, fields 2 and 6 are not used, and stoull throws if field 1
    // is not a number.
    std::ifstream in(std::string(KV_FIXTURES_DIR) + "/archives/" + archive + ".expected");
    std::vector<ListedMember> out;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) f.push_back(field);
        if (f.size() < 7) continue;
        out.push_back({f[0], std::stoull(f[1]), f[3], f[4], f[5]});
    }
    return out;
}

std::string DateText(std::uint32_t stamp) {
    auto d = decodeDosDateTime(stamp);
    // Gives "?" when decodeDosDateTime rejects the stamp.
    if (!d) return "?";
    char t[32];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d:%02d", d->year, d->month, d->day, d->hour, d->minute,
                  d->second);
    return t;
}

std::string CrcText(const Bytes& bytes) {
    char text[9];
    // Eight uppercase hex digits plus the NUL fill the nine-byte buffer exactly.
    std::snprintf(text, sizeof text, "%08X", ~Crc32Update(0xFFFFFFFF, bytes));
    return text;
}

namespace {

// Cancels once the member named cancelAt reports progress.
struct CancellingUi final : IExtractionUi {
    std::string cancelAt;
    std::string current;
    void ShowWait(const std::string&, const std::string&) override {}
    void Extracting(const std::string& fileName) override { current = fileName; }
    // The cancelled case relies on Progress returning true for the member named in cancelAt; with
    // cancelAt empty it never does.
    bool Progress(int) override { return !cancelAt.empty() && current == cancelAt; }
    void CloseWait() override {}
    void ShowError(const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&) override { return false; }
};

std::map<std::string, Bytes> TreeOf(const ScratchFolder& folder) {
    std::map<std::string, Bytes> tree;
    for (const std::string& f : folder.Files()) tree[f] = folder.Read(f);
    return tree;
}

// With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string FileNamePart(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

}  // namespace

void CheckUserFilesSurviveDamage(int typeCode, const std::string& fixture, bool checksum) {
    auto context = FixtureContext();
    CancellingUi ui;
    TempExtraction x(*context, ui);
    x.QuietCrcCheck = true;
    ScratchFolder clean;
    ASSERT_TRUE(x.ExtractArchiveFiles(typeCode, FixturePath(fixture), clean.Path(), "*.*", nullptr, false, true, false));
    const std::map<std::string, Bytes> members = TreeOf(clean);
    ASSERT_FALSE(members.empty());
    // Only a strictly larger member replaces the current one, so among equal sizes the first in
    // name order wins.
    std::string biggest = members.begin()->first;
    for (const auto& [name, bytes] : members)
        if (bytes.size() > members.at(biggest).size()) biggest = name;

    // Inside the biggest member's bytes where they are stored as they are, else the middle.
    const Bytes archive = ReadFixture(fixture);
    const Bytes& data = members.at(biggest);
    auto stored = std::search(archive.begin(), archive.end(), data.begin(), data.end());
    // at serves both as the length of the cut copy and as the position of the changed byte, so
    // both kinds of damage fall within the same stretch.
    const std::size_t at = stored != archive.end() ? static_cast<std::size_t>(stored - archive.begin()) + data.size() / 2
                                                   : archive.size() / 2;
    struct Damage {
        const char* what;
        Bytes bytes;
        bool cancel = false;
    };
    std::vector<Damage> cases{{"intact", archive}, {"cut short", Bytes(archive.begin(), archive.begin() + at)},
                              {"cancelled", archive, true}};
    // Only formats whose members carry a checksum get a changed byte, since it is the checksum
    // that turns a changed byte into a failed member.
    if (checksum) {
        Bytes changed = archive;
        // XOR with 0x55 always changes the byte's value.
        changed[at] ^= 0x55;
        cases.push_back({"changed", changed});
    }
    for (const Damage& d : cases) {
        SCOPED_TRACE(std::string(fixture) + ", " + d.what);
        // Fresh folders for each case, so no case sees files left by another.
        ScratchFolder in, out;
        std::map<std::string, Bytes> users;
        for (const auto& [name, bytes] : members) {
            const std::string text = "the user's own " + name;
            users[name] = Bytes(text.begin(), text.end());
            out.Write(name, users[name]);
        }
        const std::string copy = in.Write(FileNamePart(FixturePath(fixture)), d.bytes);
        // Only the cancelled case names a member; the empty string otherwise keeps Progress from
        // ever asking to stop.
        ui.cancelAt = d.cancel ? FileNamePart(biggest) : "";
        const bool ok = x.ExtractArchiveFiles(typeCode, copy, out.Path(), "*.*", nullptr, false, true, true);
        const std::map<std::string, Bytes> after = TreeOf(out);
        // Only the intact, uncancelled copy must succeed, and then every user file is replaced by
        // its member.
        if (d.bytes == archive && !d.cancel) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(after, members);
            continue;
        }
        EXPECT_FALSE(ok);
        // -3 is the error code this check expects after a cancel.
        if (d.cancel) EXPECT_EQ(x.ExtractErrorCode, -3);
        std::vector<std::string> names, expected;
        for (const auto& e : after) names.push_back(e.first);
        for (const auto& e : members) expected.push_back(e.first);
        EXPECT_EQ(names, expected);  // no temporary file left
        // The damaged or cancelled member must leave the user's file exactly as written. Any other
        // member is either replaced whole or left as it was, never partly written.
        for (const auto& [name, bytes] : after) {
            if (name == biggest)
                EXPECT_EQ(bytes, users[name]) << name;
            else
                EXPECT_TRUE(bytes == users[name] || bytes == members.at(name)) << name;
        }
    }
}

}  // namespace kv::arc::test

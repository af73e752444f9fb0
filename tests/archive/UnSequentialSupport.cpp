/*
 * Keeps an extractor's output in memory while archives are read from disk or from crafted byte
 * arrays. CapturingFileSystem hands out temporary paths, its sinks append into the written entry
 * of each opened path, and MoveReplace carries a finished temporary file's bytes and date to the
 * final name. ExtractRun owns one such file system inside an ArchiveContext, points an extractor
 * at an archive and kOutDir, and records error codes, end verdicts and any E_RAISE that stops
 * Extract.
 */
#include "UnSequentialSupport.h"

#include <algorithm>
#include <filesystem>

#include "archive/ArcError.h"

namespace kv::arc::test {

namespace {

// Holds a reference into the written map; std::map entries stay put when other paths are added.
class CaptureSink final : public ByteSink {
public:
    CaptureSink(Bytes& into, bool failClose) : into_(into), failClose_(failClose) {}
    void write(const void* data, std::size_t n) override {
        auto p = static_cast<const std::uint8_t*>(data);
        into_.insert(into_.end(), p, p + n);
    }
    void writeAt(std::uint64_t pos, const void* data, std::size_t n) override {
        // Overwrites in place and never grows the buffer: pos plus n must stay within the bytes
        // already written.
        std::copy_n(static_cast<const std::uint8_t*>(data), n, into_.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    std::uint64_t size() const override { return into_.size(); }
    void flush() override {}
    void close() override {
        if (failClose_) throw EIoError("Cannot write file: No space left on device");
    }

private:
    Bytes& into_;
    bool failClose_;
};

}  // namespace

bool CapturingFileSystem::anyIn(const std::set<std::string>& targets, const std::string& folder) const {
    // A target counts when its folder, as FolderOf gives it, equals folder, so listing one output
    // file covers every file made beside it.
    return std::any_of(targets.begin(), targets.end(), [&](const std::string& t) { return FolderOf(t) == folder; });
}

std::string CapturingFileSystem::CreateTempFile(const std::string& folder, const std::string& prefix) {
    if (anyIn(refuseOutput, folder)) throw EIoError("refused: " + folder);
    // A backslash is added only when folder is non-empty and lacks one; the counter rises first,
    // so "C:\\OUT" with prefix "kvx" gives "C:\\OUT\\kvx1.tmp", then kvx2.tmp.
    std::string path = folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + prefix + std::to_string(++temps_) + ".tmp";
    // Registers an empty entry at once so Exists and MoveReplace see the file before anything is
    // written.
    written[path];
    return path;
}

std::unique_ptr<ByteSink> CapturingFileSystem::OpenOutput(const std::string& path) {
    if (refuseOutput.count(path)) throw EIoError("refused: " + path);
    Bytes& b = written[path];
    b.clear();
    // Close fails for a listed path or any file in a listed target's folder, which covers its
    // temporary file.
    return std::make_unique<CaptureSink>(b, failClose.count(path) != 0 || anyIn(failClose, FolderOf(path)));
}

FsStatus CapturingFileSystem::MoveReplace(const std::string& from, const std::string& to) {
    auto it = written.find(from);
    if (it == written.end()) return FsStatus::Failed;
    Bytes bytes = std::move(it->second);
    written.erase(it);
    written[to] = std::move(bytes);
    // The date set on the temporary file follows it to the final name.
    if (auto d = dates.find(from); d != dates.end()) {
        dates[to] = d->second;
        dates.erase(d);
    }
    return FsStatus::Ok;
}

std::unique_ptr<ByteSource> CapturingFileSystem::OpenRead(const std::string& path) {
    if (hidden && hidden(path)) throw EIoError("hidden: " + path);
    auto it = crafted.find(path);
    if (it != crafted.end()) return BudgetedMemorySource(it->second, readBudget);
    return inner().OpenRead(path);
}

std::string ExtractRun::Craft(const std::string& name, Bytes bytes) {
    std::string path = "C:\\CRAFTED\\" + name;
    fs->crafted[path] = std::move(bytes);
    return path;
}

ExtractRun::ExtractRun() {
    auto f = std::make_unique<CapturingFileSystem>();
    // Taken before ownership moves into the context; valid as long as context lives.
    fs = f.get();
    context = std::make_unique<ArchiveContext>(std::move(f), 0);
}

void ExtractRun::Run(TUnBase& x, const std::string& fixture, const std::string& mask, bool storedDirs) {
    // Paths starting "C:\\", such as crafted ones, are used as given; others are looked up among
    // the fixtures.
    x.SetArchiveFile(fixture.rfind("C:\\", 0) == 0 ? fixture : FixturePath(fixture));
    x.SetFileSpec(mask);
    x.SetExtractDir(kOutDir);
    x.UseStoredDirs = storedDirs;
    x.OnError = [this](ArchiveReader&, const std::string& fn, const std::string&, int code) {
        messages.emplace_back(code, fn);
    };
    x.OnEnd = [this](ArchiveReader&, const std::string& fn, bool pass) { crcPass[fn] = pass; };
    try {
        x.Extract();
    } catch (const E_RAISE& e) {
        // Only E_RAISE is caught; other exceptions reach the test.
        raised = e.id();
    }
}

std::map<std::string, Bytes> ExtractRun::Files() const {
    std::map<std::string, Bytes> out;
    for (const auto& [path, bytes] : fs->written)
        if (path.rfind(kOutDir, 0) == 0) out[path.substr(kOutDir.size())] = bytes;
    return out;
}

bool ExtractRun::Said(int code) const {
    for (const auto& m : messages)
        if (m.first == code) return true;
    return false;
}

std::map<std::string, Bytes> MadeTree() {
    namespace stdfs = std::filesystem;
    std::string host = FixturePath("extracted/tree");
#ifndef _WIN32
    for (char& c : host)
        if (c == '\\') c = '/';
#endif
    const stdfs::path root(host);
    std::map<std::string, Bytes> tree;
    for (const auto& e : stdfs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string rel = stdfs::relative(e.path(), root).generic_string();
        for (char& c : rel)
            if (c == '/') c = '\\';
        tree[rel] = ReadFixture("extracted/tree/" + stdfs::relative(e.path(), root).generic_string());
    }
    return tree;
}

}  // namespace kv::arc::test

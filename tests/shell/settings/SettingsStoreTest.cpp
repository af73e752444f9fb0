/*
 * Exercises SettingsStore against in-memory section stores. One side is what Load yields from a
 * missing key, from a nearly empty key, and from values that are missing, mistyped or malformed
 * one at a time. The other is what Save writes, in what order, and how it reports failures.
 * TestStore logs the name of every attempted write and can fail chosen names or refuse to open the
 * key, so the tests see both the stored values and the write sequence. Defaults and Custom give
 * two records that differ nearly everywhere, so any field that loads wrong shows up in a single
 * equality check.
 */
#include "shell/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "shell/settings/SettingsValues.h"
#include "shell/settings/SettingsWords.h"
#include "system/settings/MemorySectionStore.h"

namespace kv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A memory store that logs the values written and fails the writes asked.
class TestStore : public MemorySectionStore {
public:
    // Names of values whose writes fail; such a value then stays absent from the store.
    std::set<std::string> failing;
    // Every attempted write in order, failed ones included, since allow logs the name before it
    // decides.
    std::vector<std::string> written;
    bool keyOpens = true;

protected:
    // Gates the whole save: false makes Save report KeyFailed before any value is written.
    bool openForWriting(std::string_view) override { return keyOpens; }
    bool writeString(std::string_view section, std::string_view name, std::string_view value) override {
        return allow(name) && MemorySectionStore::writeString(section, name, value);
    }
    bool writeBinary(std::string_view section, std::string_view name, std::span<const std::uint8_t> bytes) override {
        return allow(name) && MemorySectionStore::writeBinary(section, name, bytes);
    }

private:
    bool allow(std::string_view name) {
        written.emplace_back(name);
        return !failing.contains(std::string(name));
    }
};

// Every folder exists except C:\Gone, and each system font slot gets its own face, so a fallback
// to the system font can be recognised.
PlatformDefaults Defaults() {
    PlatformDefaults d;
    d.tempDir = "C:\\WINDOWS\\TEMP";
    d.programDir = "C:\\Korvalder";
    d.windowsDir = "C:\\WINDOWS";
    d.folderExists = [](const std::string& folder) { return folder != "C:\\Gone"; };
    for (std::size_t slot = 0; slot < 6; ++slot)
        d.systemFonts[slot] = FontData{-11, 0, "System " + std::to_string(slot)};
    return d;
}

// A record unlike the initial and default ones wherever it can be.
Settings Custom() {
    Settings s = MakeInitialSettings(Defaults());
    s.buttonSize = 5;
    s.dock = DockSide::Left;
    s.toolbarFloating = true;
    s.browseArchives = false;
    s.tipDelayTenths = 7;
    s.descAssistDepth = 6;
    s.truncateLines = 9;
    s.autoSaveMinutes = 240;
    s.dblClick = DblClick::View;
    s.tempRemoval = TempRemoval::Leave;
    s.archivesAsFolders = false;
    s.autohideTips = true;
    s.descOrder = {DescSource::ArchiveComment, DescSource::FilesBbs, DescSource::FileIdDiz, DescSource::DescriptIon};
    s.descEnabled = {true, false, true, false};
    // Clears bit 4 of the archive word, which is why ArchiveSupport is saved as EF FF FF FF.
    s.archiveEnabled[4] = false;
    s.fonts[0] = FontSlot{true, FontData{-13, 3, "Tahoma"}};
    // The initial record marks slots 2 and 5 custom; setting slot 0 and clearing slot 2 leaves
    // slots 0 and 5, which are saved as UseFontData 0x21.
    s.fonts[2].custom = false;
    s.fonts[3].font = FontData{12, 8, "Arial"};
    s.toolbarLayout = {10, 0, 11, 255, 12};
    // A comma and quotes in a path force the quoting with doubled quotes seen in the saved
    // Autoload string.
    s.autoloadList = {"C:\\My Catalogs\\a.ctf", "b,\"c\".ctf"};
    s.descPatterns = {"*.NFO"};
    s.extractFolder = "C:\\Extract";
    s.catalogFolder = "D:\\Catalogs";
    s.externalViewerPath = "C:\\Tools\\view.exe";
    s.externalShellPath = "C:\\Tools\\shell.exe";
    return s;
}

// Saves the custom record with `dropped` left out.
void SaveCustom(TestStore& store, const std::string& dropped) {
    SettingsStore settings(Defaults());
    settings.Replace(Custom());
    // Failing the write leaves that value absent; the set is cleared afterwards so the case's
    // later spoiling writes go through.
    if (!dropped.empty()) store.failing.insert(dropped);
    settings.Save(store);
    store.failing.clear();
}

TEST(SettingsStore, AMissingKeyGivesTheInitialRecordAndAsksForASave) {
    MemorySectionStore empty;
    SettingsStore settings(Defaults());
    settings.Replace(Custom());
    settings.Load(empty);
    EXPECT_EQ(settings.Get(), MakeInitialSettings(Defaults()));
    EXPECT_TRUE(settings.Modified());
    // Slot 0 is not custom in the initial record, so it reports the system font; slot 5 is custom
    // with its own Courier New record.
    EXPECT_EQ(settings.GetFontData(0), (FontData{-11, 0, "System 0"}));
    EXPECT_EQ(settings.GetFontData(5), (FontData{-15, 0, "Courier New"}));
}

TEST(SettingsStore, AKeyWithoutValuesGivesTheDefaults) {
    MemorySectionStore store;
    store.WriteBinary("", "WindowPos", Bytes(30));
    SettingsStore settings(Defaults());
    settings.Load(store);

    Settings expected = MakeInitialSettings(Defaults());
    // A key that exists but holds none of the settings values decodes every word from its default
    // and reads the texts as empty.
    for (const SettingsWordValue& w : SettingsWordValues()) DecodeSettingsWord(w.word, w.defaultWord, expected);
    expected.descPatterns.clear();  // a missing text reads as empty
    EXPECT_EQ(settings.Get(), expected);
    EXPECT_TRUE(settings.Get().toolbarLayout.empty());
    EXPECT_TRUE(settings.Modified());
}

TEST(SettingsStore, EachValueIsReadOnItsOwn) {
    const PlatformDefaults d = Defaults();
    struct Case {
        const char* what;
        std::string dropped;                           // left out of the save
        std::function<void(SectionStore&)> spoil;      // written over after it
        std::function<void(Settings&)> expect;         // what the load then differs in
        bool modified;
    };
    // Decodes the Settings word's default value into the record, which gives every field that word
    // holds its default.
    auto settingsDefault = [](Settings& s) { DecodeSettingsWord(SettingsWord::Settings, 0x315CAEA2, s); };
    auto initialOrder = [](Settings& s) { s.descOrder = Settings{}.descOrder; };
    // A repeated index 0 in ImportDescOrder voids the whole order. A font whose length byte says 9
    // with only four name bytes after it keeps "abcd". Repeated toolbar entries 10 and 255 are
    // dropped while 0 may repeat. An empty ExternalViewer gives the defaults' windowsDir with
    // NOTEPAD.EXE. Fonts, toolbars and folders fall back without asking for a save, while bad
    // words, a bad order and texts of the wrong type do ask.
    const Case cases[] = {
        {"nothing spoiled", "", nullptr, nullptr, false},
        {"3-byte Settings", "", [](SectionStore& st) { st.WriteBinary("", "Settings", Bytes{1, 2, 3}); },
         settingsDefault, true},
        {"Settings as an integer", "", [](SectionStore& st) { st.WriteInteger("", "Settings", 7); }, settingsDefault,
         true},
        {"AdvSettings missing", "AdvSettings", nullptr,
         [](Settings& s) { DecodeSettingsWord(SettingsWord::AdvSettings, 0x0005078F, s); }, true},
        {"double click index 6", "",
         [](SectionStore& st) {
             // Takes Custom's AdvSettings word, replaces the bits under 0x000C0000 and 0x80080000,
             // and writes it back as 4 bytes, low byte first; the load then replaces only the
             // double-click field.
             const std::uint32_t w = (EncodeSettingsWord(SettingsWord::AdvSettings, Custom()) & ~0x000C0000u) |
                                     0x80080000u;
             st.WriteBinary("", "AdvSettings", Bytes{std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16),
                                                     std::uint8_t(w >> 24)});
         },
         [](Settings& s) { s.dblClick = DblClick::Properties; }, true},
        {"UseFontData missing", "UseFontData", nullptr,
         [](Settings& s) {
             // Without UseFontData the custom flags fall back to slots 2 and 5, while the font
             // records themselves still load.
             for (int slot = 0; slot < 6; ++slot) s.fonts[slot].custom = slot == 2 || slot == 5;
         },
         true},
        {"order with a repeat", "", [](SectionStore& st) { st.WriteBinary("", "ImportDescOrder", Bytes{0, 0, 1, 2}); },
         initialOrder, true},
        {"order missing", "ImportDescOrder", nullptr, initialOrder, true},
        {"300-byte font", "", [](SectionStore& st) { st.WriteBinary("", "Font3", Bytes(300, 'a')); },
         [&](Settings& s) { s.fonts[3].font = d.systemFonts[3]; }, false},
        {"5-byte font", "", [](SectionStore& st) { st.WriteBinary("", "Font0", Bytes{1, 0, 0, 0, 1}); },
         [&](Settings& s) { s.fonts[0].font = d.systemFonts[0]; }, false},
        {"font as text", "", [](SectionStore& st) { st.WriteString("", "Font3", "Arial"); },
         [&](Settings& s) { s.fonts[3].font = d.systemFonts[3]; }, false},
        {"font of no screen's height", "",
         [](SectionStore& st) { st.WriteBinary("", "Font0", Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 5, 'A', 'r', 'i', 'a', 'l'}); },
         [&](Settings& s) { s.fonts[0].font = d.systemFonts[0]; }, false},
        {"10-byte font", "",
         [](SectionStore& st) { st.WriteBinary("", "Font1", Bytes{9, 0, 0, 0, 1, 9, 'a', 'b', 'c', 'd'}); },
         [](Settings& s) { s.fonts[1].font = FontData{9, 1, "abcd"}; }, false},
        {"empty toolbar", "", [](SectionStore& st) { st.WriteBinary("", "CustomToolbar", Bytes{}); },
         [](Settings& s) { s.toolbarLayout.clear(); }, false},
        {"300-byte toolbar", "", [](SectionStore& st) { st.WriteBinary("", "CustomToolbar", Bytes(300, 7)); },
         [](Settings& s) { s.toolbarLayout.clear(); }, false},
        {"repeated toolbar entries", "",
         [](SectionStore& st) { st.WriteBinary("", "CustomToolbar", Bytes{10, 10, 0, 0, 255, 11, 255}); },
         [](Settings& s) { s.toolbarLayout = {10, 0, 0, 255, 11}; }, false},
        {"DescFiles missing", "DescFiles", nullptr, [](Settings& s) { s.descPatterns.clear(); }, false},
        {"DescFiles binary", "", [](SectionStore& st) { st.WriteBinary("", "DescFiles", Bytes{'a'}); },
         [](Settings& s) { s.descPatterns = Settings{}.descPatterns; }, true},
        {"Autoload as an integer", "", [](SectionStore& st) { st.WriteInteger("", "Autoload", 1); },
         [](Settings& s) { s.autoloadList.clear(); }, true},
        {"TempDir missing", "TempDir", nullptr, [&](Settings& s) { s.extractFolder = d.tempDir; }, false},
        {"CatalogDir gone", "", [](SectionStore& st) { st.WriteString("", "CatalogDir", "C:\\Gone"); },
         [&](Settings& s) { s.catalogFolder = d.programDir; }, false},
        {"ExternalViewer empty", "", [](SectionStore& st) { st.WriteString("", "ExternalViewer", ""); },
         [](Settings& s) { s.externalViewerPath = "C:\\WINDOWS\\NOTEPAD.EXE"; }, false},
        {"ExternalShell as binary", "", [](SectionStore& st) { st.WriteBinary("", "ExternalShell", Bytes{'x'}); },
         [](Settings& s) { s.externalShellPath.clear(); }, true},
    };
    // Each case gets a fresh store and a fresh SettingsStore, so no case sees another's writes.
    for (const Case& c : cases) {
        TestStore store;
        SaveCustom(store, c.dropped);
        if (c.spoil) c.spoil(store);
        SettingsStore settings(d);
        settings.Load(store);
        Settings expected = Custom();
        if (c.expect) c.expect(expected);
        EXPECT_EQ(settings.Get(), expected) << c.what;
        EXPECT_EQ(settings.Modified(), c.modified) << c.what;
    }
}

TEST(SettingsStore, AFolderAbsentAtLoadServesThisRunOnlyAndStaysStored) {
    PlatformDefaults d = Defaults();
    d.folderExists = [](const std::string& folder) { return !folder.starts_with("Q:"); };  // a drive not there yet
    MemorySectionStore store;
    store.WriteString("", "TempDir", "Q:\\Temp");
    store.WriteString("", "CatalogDir", "Q:\\Catalogs");
    SettingsStore settings(d);
    settings.Load(store);
    EXPECT_EQ(settings.Get().extractFolder, d.tempDir);
    // Each folder falls back for this run: the extract folder to tempDir and the catalog folder to
    // programDir.
    EXPECT_EQ(settings.Get().catalogFolder, d.programDir);

    // Applying the settings ends the folders in a backslash; that is no choice of the user's.
    settings.Update([](Settings& s) {
        s.extractFolder += '\\';
        s.catalogFolder += '\\';
    });
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    // The fallback plus a trailing backslash still counts as no choice, so the stored Q: paths are
    // not overwritten.
    EXPECT_EQ(store.ReadString("", "TempDir"), "Q:\\Temp");
    EXPECT_EQ(store.ReadString("", "CatalogDir"), "Q:\\Catalogs");

    settings.Update([](Settings& s) { s.catalogFolder = "C:\\Mine\\"; });
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_EQ(store.ReadString("", "CatalogDir"), "C:\\Mine\\");
    // Only the changed folder is written; TempDir still holds its stored path.
    EXPECT_EQ(store.ReadString("", "TempDir"), "Q:\\Temp");
    // Once chosen, going back to the fallback is a choice too.
    settings.Update([&](Settings& s) { s.catalogFolder = d.programDir; });
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_EQ(store.ReadString("", "CatalogDir"), d.programDir);
}

TEST(SettingsStore, SavesEveryValueInOrderWithTheMarkerLast) {
    TestStore store;
    SettingsStore settings(Defaults());
    settings.Replace(Custom());
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_FALSE(settings.Modified());
    const std::vector<std::string> order{
        "UseFontData", "Font0",     "Font1",    "Font2",       "Font3",          "Font4",          "Font5",
        "ImportDescOrder", "CustomToolbar", "Settings", "AdvSettings", "Settings2", "ArchiveSupport", "Autoload",
        "DescFiles",   "TempDir",   "CatalogDir", "ExternalViewer", "ExternalShell", "RevisionMarker"};
    // The names come out in this order, each once, with RevisionMarker after all the others.
    EXPECT_EQ(store.written, order);
    EXPECT_EQ(store.ReadBinary("", "RevisionMarker"), (Bytes{2}));
    EXPECT_EQ(store.ReadBinary("", "ArchiveSupport"), (Bytes{0xEF, 0xFF, 0xFF, 0xFF}));  // type 5 off
    EXPECT_EQ(store.ReadBinary("", "UseFontData"), (Bytes{0x21, 0, 0, 0}));
    EXPECT_EQ(store.ReadBinary("", "ImportDescOrder"), (Bytes{3, 1, 0, 2}));
    // A font record is height -15 as 4 little-endian bytes, style 0, name length 11, the name,
    // then a terminating 0.
    EXPECT_EQ(store.ReadBinary("", "Font2"), (Bytes{0xF1, 0xFF, 0xFF, 0xFF, 0, 11, 'C', 'o', 'u', 'r', 'i', 'e', 'r',
                                                    ' ', 'N', 'e', 'w', 0}));
    EXPECT_EQ(store.ReadString("", "Autoload"), "\"C:\\My Catalogs\\a.ctf\",\"b,\"\"c\"\".ctf\"");

    // An empty layout is written as no bytes and read back as the toolbar's own.
    settings.Update([](Settings& s) { s.toolbarLayout.clear(); });
    ASSERT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_EQ(store.ReadBinary("", "CustomToolbar"), Bytes{});
    settings.Load(store);
    EXPECT_TRUE(settings.Get().toolbarLayout.empty());
}

TEST(SettingsStore, AFailedSaveWritesTheRestAndKeepsTheFlag) {
    TestStore store;
    store.failing = {"Settings2"};
    SettingsStore settings(Defaults());
    settings.Replace(Custom());
    // Failing one value still writes all the others and the marker, reports ValueFailed and leaves
    // the flag set, so a later save retries.
    EXPECT_EQ(settings.Save(store), SettingsSaveResult::ValueFailed);
    EXPECT_TRUE(settings.Modified());
    EXPECT_EQ(store.written.back(), "RevisionMarker");
    EXPECT_EQ(store.KindOf("", "Settings2"), StoredKind::Missing);
    EXPECT_EQ(store.KindOf("", "ArchiveSupport"), StoredKind::Binary);

    store.failing.clear();
    EXPECT_EQ(settings.Save(store), SettingsSaveResult::Saved);
    EXPECT_FALSE(settings.Modified());
}

TEST(SettingsStore, AKeyThatCannotBeOpenedGetsNothingWritten) {
    TestStore store;
    store.keyOpens = false;
    SettingsStore settings(Defaults());
    settings.Replace(Custom());
    EXPECT_EQ(settings.Save(store), SettingsSaveResult::KeyFailed);
    EXPECT_TRUE(store.written.empty());
    // Unlike a failed value, a key that will not open leaves the flag cleared.
    EXPECT_FALSE(settings.Modified());
}

}  // namespace
}  // namespace kv

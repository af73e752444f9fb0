/*
 * Loads and saves the program's settings record in a section store's root section. Load starts
 * from the first-start record and reads each value through ValueReader. Some bad values set its
 * `bad` flag, which becomes the modified flag and asks for a write-back; other bad values are only
 * treated as absent. A folder value naming a missing folder gives way to its fallback for this
 * run, but FolderToWrite keeps writing the stored path until the user picks another. Save writes
 * every value even after a failed write, and it clears the modified flag only when all writes
 * succeed or the section cannot be opened.
 */
#include "shell/settings/SettingsStore.h"

#include <string>
#include <utility>

#include "shell/settings/SettingsValues.h"
#include "shell/settings/SettingsWords.h"
#include "system/settings/SectionStore.h"

namespace kv {

namespace {

// The program's values lie in the store's root section.
constexpr std::string_view kRoot;

// Slot n's value name is "Font" followed by n, so slot 2 reads and writes "Font2".
std::string FontValueName(std::size_t slot) { return "Font" + std::to_string(slot); }

// Little-endian: 0x12345678 becomes the bytes 78 56 34 12, and WordOf reverses this.
std::vector<std::uint8_t> WordBytes(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
}

// Needs at least four bytes; Load only calls it on results of fixed(name, 4). The top byte is
// widened to 32 unsigned bits before the 24-bit shift.
std::uint32_t WordOf(const std::vector<std::uint8_t>& bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Reads values by their rules; `bad` collects the failures that ask for the
// repaired value to be written back.
class ValueReader {
public:
    explicit ValueReader(const SectionStore& store) : store_(store) {}

    // A binary value of exactly `size` bytes; anything else is a failure.
    std::optional<std::vector<std::uint8_t>> fixed(std::string_view name, std::size_t size) {
        // A value that is missing, of another kind or of the wrong length all count as failures
        // here, so the repaired value is written back.
        if (store_.KindOf(kRoot, name) == StoredKind::Binary)
            if (auto bytes = store_.ReadBinary(kRoot, name); bytes && bytes->size() == size) return bytes;
        bad = true;
        return std::nullopt;
    }

    // A binary value of 1..`maxSize` bytes; anything else counts as absent.
    std::optional<std::vector<std::uint8_t>> variable(std::string_view name, std::size_t maxSize) const {
        // Unlike fixed(), a rejected value leaves `bad` untouched, so it alone never causes a
        // write-back.
        if (store_.KindOf(kRoot, name) != StoredKind::Binary) return std::nullopt;
        auto bytes = store_.ReadBinary(kRoot, name);
        if (!bytes || bytes->empty() || bytes->size() > maxSize) return std::nullopt;
        return bytes;
    }

    // Text; missing reads as empty, another kind is a failure.
    std::optional<std::string> text(std::string_view name) {
        switch (store_.KindOf(kRoot, name)) {
        // Missing text is not a failure; callers treat an empty string as "keep the initial value"
        // for folders and paths.
        case StoredKind::Missing: return std::string();
        case StoredKind::Text:
            if (auto value = store_.ReadString(kRoot, name)) return value;
            break;
        default: break;
        }
        bad = true;
        return std::nullopt;
    }

    bool bad = false;

private:
    const SectionStore& store_;
};

}  // namespace

Settings MakeInitialSettings(const PlatformDefaults& defaults) {
    Settings s;
    s.extractFolder = defaults.tempDir;
    s.catalogFolder = defaults.programDir;
    s.externalViewerPath = defaults.windowsDir + "\\NOTEPAD.EXE";
    // Each slot starts with the platform's system font, so systemFonts must have at least as many
    // entries as s.fonts.
    for (std::size_t slot = 0; slot < s.fonts.size(); ++slot) s.fonts[slot].font = defaults.systemFonts[slot];
    // Slots 2 and 5 alone start as custom fonts, in Courier New with height -15.
    for (int slot : {2, 5}) s.fonts[slot] = FontSlot{true, FontData{-15, 0, "Courier New"}};
    return s;
}

SettingsStore::SettingsStore(PlatformDefaults defaults)
    : defaults_(std::move(defaults)), settings_(MakeInitialSettings(defaults_)) {}

void SettingsStore::Load(const SectionStore& store) {
    // Every value that is not read, or that is rejected, keeps this first-start value.
    Settings s = MakeInitialSettings(defaults_);
    if (!store.SectionExists(kRoot)) {
        settings_ = std::move(s);
        // A missing section is flagged modified, so the next save creates it.
        modified_ = true;
        return;
    }
    ValueReader read(store);
    for (const SettingsWordValue& word : SettingsWordValues()) {
        auto bytes = read.fixed(word.name, 4);
        // Missing or wrong-sized bytes decode the word's default instead (fixed() has already
        // marked them bad); a word that fails to decode is marked bad too.
        if (!DecodeSettingsWord(word.word, bytes ? WordOf(*bytes) : word.defaultWord, s)) read.bad = true;
    }
    // An absent, oversized or undecodable font value keeps the slot's initial font and is not
    // marked bad.
    for (std::size_t slot = 0; slot < s.fonts.size(); ++slot)
        if (auto bytes = read.variable(FontValueName(slot), kMaxFontValueSize))
            if (auto font = DecodeFontValue(*bytes)) s.fonts[slot].font = std::move(*font);
    if (auto bytes = read.fixed("ImportDescOrder", 4)) {
        // Four bytes that do not name each source once keep the initial order and ask for a
        // write-back.
        if (auto order = DecodeDescOrder(*bytes))
            s.descOrder = *order;
        else
            read.bad = true;
    }
    if (auto bytes = read.variable("CustomToolbar", kMaxToolbarValueSize))
        s.toolbarLayout = DropRepeatedToolbarEntries(*bytes);

    if (auto text = read.text("Autoload")) s.autoloadList = FromCommaText(*text);
    if (auto text = read.text("DescFiles")) s.descPatterns = FromCommaText(*text);
    auto folder = [&](std::string_view name, std::string& field, const std::string& fallback,
                      std::optional<KeptFolder>& kept) {
        // Reset first, so a reload never carries over a kept folder from an earlier load.
        kept.reset();
        if (auto text = read.text(name); text && !text->empty()) field = std::move(*text);
        if (defaults_.folderExists && !defaults_.folderExists(field)) {
            // Example: stored "E:\Cat" with E: absent gives field = fallback and kept = {"E:\Cat",
            // fallback}. A stored value equal to the fallback needs no keeping.
            if (field != fallback) kept = KeptFolder{field, fallback};
            field = fallback;
        }
    };
    folder("TempDir", s.extractFolder, defaults_.tempDir, keptExtractFolder_);
    folder("CatalogDir", s.catalogFolder, defaults_.programDir, keptCatalogFolder_);
    if (auto text = read.text("ExternalViewer"); text && !text->empty()) s.externalViewerPath = std::move(*text);
    if (auto text = read.text("ExternalShell"); text && !text->empty()) s.externalShellPath = std::move(*text);

    settings_ = std::move(s);
    modified_ = read.bad;
}

SettingsSaveResult SettingsStore::Save(SectionStore& store) {
    if (!store.OpenSectionForWriting(kRoot)) {
        // Trying again would only fail again; the caller tells the user.
        modified_ = false;
        return SettingsSaveResult::KeyFailed;
    }
    const Settings& s = settings_;
    bool ok = true;
    auto binary = [&](std::string_view name, const std::vector<std::uint8_t>& bytes) {
        // The write comes before `&& ok`, so every value is still written after an earlier
        // failure.
        ok = store.WriteBinary(kRoot, name, bytes) && ok;
    };
    auto word = [&](SettingsWord w) { binary(WordValue(w).name, WordBytes(EncodeSettingsWord(w, s))); };
    auto text = [&](std::string_view name, std::string_view value) {
        ok = store.WriteString(kRoot, name, value) && ok;
    };

    word(SettingsWord::UseFontData);
    for (std::size_t slot = 0; slot < s.fonts.size(); ++slot)
        binary(FontValueName(slot), EncodeFontValue(s.fonts[slot].font));
    binary("ImportDescOrder", EncodeDescOrder(s.descOrder));
    binary("CustomToolbar", s.toolbarLayout);
    for (SettingsWord w : {SettingsWord::Settings, SettingsWord::AdvSettings, SettingsWord::Settings2,
                           SettingsWord::ArchiveSupport})
        word(w);
    text("Autoload", ToCommaText(s.autoloadList));
    text("DescFiles", ToCommaText(s.descPatterns));
    text("TempDir", FolderToWrite(keptExtractFolder_, s.extractFolder));
    text("CatalogDir", FolderToWrite(keptCatalogFolder_, s.catalogFolder));
    text("ExternalViewer", s.externalViewerPath);
    text("ExternalShell", s.externalShellPath);
    binary("RevisionMarker", {kSettingsRevision});
    // Anything not written keeps the flag, so the exit save tries again.
    if (!ok) return SettingsSaveResult::ValueFailed;
    modified_ = false;
    return SettingsSaveResult::Saved;
}

std::string_view SettingsStore::FolderToWrite(std::optional<KeptFolder>& kept, const std::string& current) {
    if (!kept) return current;
    // Applying the settings may have added the closing backslash.
    std::string_view shown = current;
    if (shown.size() == kept->fallback.size() + 1 && shown.back() == '\\') shown.remove_suffix(1);
    if (shown == kept->fallback) return kept->stored;
    // Once current differs from the fallback, later saves write current and no longer write the
    // stored path.
    kept.reset();  // the user chose a folder of their own
    return current;
}

FontData SettingsStore::GetFontData(std::size_t slot) const {
    // at() throws std::out_of_range for a slot past the record's fonts.
    const FontSlot& f = settings_.fonts.at(slot);
    return f.custom ? f.font : defaults_.systemFonts.at(slot);
}

void SettingsStore::FitToolbarLayout(std::span<const ToolbarControl> controls) {
    settings_.toolbarLayout = NormalizeToolbarLayout(settings_.toolbarLayout, controls);
}

}  // namespace kv

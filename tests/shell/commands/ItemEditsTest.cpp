/*
 * Checks how edits from the properties and description windows are written back to item records.
 * StoreDescription trims and caps the text, and reports whether anything changed. ApplyItemEdits
 * applies an optional category byte and an optional description. It then marks the owning disk as
 * changed and the catalog as modified, or only the catalog for the catalog's own record. While a
 * search runs it stores nothing and raises one prompt instead.
 */
#include "shell/commands/ItemEdits.h"

#include <gtest/gtest.h>

#include "scan/properties/PropertiesFacts.h"

#include "tests/catalog/ModelFixture.h"
#include "tests/support/ScriptedPrompt.h"

namespace kv {
namespace {

struct Fixture : test::ModelFixture {
    // Records every question asked, so tests can check that none was asked, or which one.
    ui::ScriptedPrompt prompt;
    Fixture() { forest.context().resultLists = nullptr; }
    // The first file in folder a; the description and category tests all edit it.
    TFileRec& a1() { return *folderRec(*a).files.first(); }
    TDiskRec& diskRecord() { return *RecordAs<TDiskRec>(disk->record()); }
    // Clears both change marks, so each step can prove that it set them itself.
    void clearMarks() {
        catalogRec().modified = false;
        diskRecord().changed = false;
    }
};

TEST(ItemEdits, DescriptionsAreTrimmedCutOnACharacterBoundaryAndEmptyMeansNone) {
    Fixture f;
    TFileRec& file = f.a1();
    EXPECT_TRUE(StoreDescription(file, "  first  \r\n second\r\n\r\n"));
    // Each line is trimmed at both ends and trailing empty lines are dropped. The return value
    // says whether the stored text changed, so storing the same text again returns false.
    EXPECT_EQ(file.description.str(), "first\r\nsecond");
    EXPECT_FALSE(StoreDescription(file, "first\r\nsecond"));

    // 4095 bytes then CR LF: the cut leaves no lone CR.
    EXPECT_TRUE(StoreDescription(file, std::string(4095, 'x') + "\r\nmore"));
    EXPECT_EQ(file.description.str(), std::string(4095, 'x'));
    EXPECT_TRUE(StoreDescription(file, std::string(5000, 'y')));
    // Plain single-byte text is cut at exactly 4096 bytes.
    EXPECT_EQ(file.description.size(), 4096u);

    // A double-byte character across the limit stays whole.
    LeadBytes lead = LeadBytes::from([](std::uint8_t b) { return b == 0x81; });
    std::string text = std::string(4095, 'z') + "\x81\x40";
    EXPECT_TRUE(StoreDescription(file, text, lead));
    EXPECT_EQ(file.description.size(), 4095u);

    // Text of only whitespace stores as no description; this returns true because the previous
    // text was not empty.
    EXPECT_TRUE(StoreDescription(file, " \r\n "));
    EXPECT_TRUE(file.description.empty());
}

TEST(ItemEdits, CategoryBytes) {
    // The code fills the low five bits and the three flags set bits 7, 6 and 5 in order. For
    // example, 5 plus the first and third flags gives 0x80|0x20|0x05 = 0xA5, and 31 fills the code
    // bits as 0x1F.
    EXPECT_EQ(ComposeCategoryByte(5, {true, false, true}), 0xA5);
    EXPECT_EQ(ComposeCategoryByte(0, {false, true, false}), 0x40);
    EXPECT_EQ(ComposeCategoryByte(31, {false, false, false}), 0x1F);
}

TEST(ItemEdits, WriteBackMarksOnlyWhatChanged) {
    Fixture f;
    f.clearMarks();
    TFileRec& file = f.a1();
    // The same category and an empty description change nothing, so false is returned and no mark
    // is set.
    EXPECT_FALSE(ApplyItemEdits(file, {file.stored.category, std::string("")}, false, f.prompt));
    EXPECT_FALSE(f.catalogRec().modified);

    // A nullopt category leaves the category as it is. The first description in the folder sets
    // the folder's HasDescriptions flag and marks both the disk and the catalog.
    EXPECT_TRUE(ApplyItemEdits(file, {std::nullopt, std::string("about a1")}, false, f.prompt));
    EXPECT_TRUE(HasFlag(f.folderRec(*f.a).flags, ItemFlags::HasDescriptions));
    EXPECT_TRUE(f.diskRecord().changed);
    EXPECT_TRUE(f.catalogRec().modified);

    f.clearMarks();
    // An empty string removes the description, which clears the folder's flag again.
    EXPECT_TRUE(ApplyItemEdits(file, {std::nullopt, std::string()}, false, f.prompt));
    EXPECT_FALSE(HasFlag(f.folderRec(*f.a).flags, ItemFlags::HasDescriptions));

    f.clearMarks();
    // Folder records take category bytes too, and this marks the disk as changed.
    EXPECT_TRUE(ApplyItemEdits(f.folderRec(*f.b), {std::uint8_t{0xA5}, std::nullopt}, false, f.prompt));
    EXPECT_EQ(f.folderRec(*f.b).stored.category, 0xA5);
    EXPECT_TRUE(f.diskRecord().changed);

    // A catalog's description marks the catalog, not a disk.
    f.clearMarks();
    EXPECT_TRUE(ApplyItemEdits(f.catalogRec(), {std::nullopt, std::string("my CDs")}, false, f.prompt));
    EXPECT_TRUE(f.catalogRec().modified);
    EXPECT_FALSE(f.diskRecord().changed);
    // None of these edits asks a question when no search is running.
    EXPECT_TRUE(f.prompt.asked.empty());
}

// Properties on a file whose code its catalog does not define (a disk copied
// from another catalog): only the description is edited, and OK keeps the code.
TEST(ItemEdits, AnUndefinedCategoryCodeSurvivesADescriptionEdit) {
    Fixture f;
    f.catalogRec().categories = {{"Games", 2}};
    TFileRec& file = f.a1();
    file.stored.category = 0x49;  // code 9, flag 2
    // The choices list is built for a code the catalog does not define, and its selected result
    // plus the original flag bits must give 0x49 back.
    const CategoryChoices choices = ListCategoryChoices(&f.catalogRec(), file.stored.category);
    // Keeps only the bits outside the code field, so the category flags pass through unchanged.
    const std::uint8_t flags = file.stored.category & ~CategoryByte::CodeMask;
    EXPECT_TRUE(ApplyItemEdits(file, {choices.result(choices.selected, flags), std::string("described")}, false, f.prompt));
    EXPECT_EQ(file.stored.category, 0x49);
    EXPECT_EQ(file.description.view(), "described");

    // The same in a catalog that defines no category at all.
    f.catalogRec().categories.clear();
    // With no categories defined at all, the selected choice must still give back the stored code.
    const CategoryChoices none = ListCategoryChoices(&f.catalogRec(), file.stored.category);
    EXPECT_TRUE(ApplyItemEdits(file, {none.result(none.selected, flags), std::string("again")}, false, f.prompt));
    EXPECT_EQ(file.stored.category, 0x49);
}

TEST(ItemEdits, NothingIsStoredWhileASearchRuns) {
    Fixture f;
    f.clearMarks();
    TFileRec& file = f.a1();
    // The third argument says a search is running: the edit is refused and one prompt is raised.
    EXPECT_FALSE(ApplyItemEdits(file, {std::uint8_t{3}, std::string("new")}, true, f.prompt));
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0].caption, "Can't Update Data");
    EXPECT_TRUE(file.description.empty());
    EXPECT_EQ(file.stored.category, 0);
    EXPECT_FALSE(f.catalogRec().modified);
    // Nothing to change asks nothing either.
    EXPECT_FALSE(ApplyItemEdits(file, {std::nullopt, std::string()}, true, f.prompt));
    EXPECT_EQ(f.prompt.asked.size(), 1u);
}

}  // namespace
}  // namespace kv

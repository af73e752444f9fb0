/*
 * Tests the pure helpers behind a properties dialog. They cover which pages an item shows, the
 * texts for sizes, ratios, CRCs and types, how disks are classed and counted for catalog
 * statistics, lost space and the pie split, and the category list with the code written back on
 * OK. Most tests use ModelFixture's small catalog, with a disk and folders a and a2, adjusting its
 * records directly.
 */
#include "scan/properties/PropertiesFacts.h"

#include <gtest/gtest.h>

#include "base/ByteSink.h"
#include "base/ReadAhead.h"
#include "catalog/file/CatalogLoad.h"
#include "catalog/file/CatalogWrite.h"
#include "catalog/model/DiskSpace.h"
#include "system/drives/MediaTypes.h"
#include "tests/catalog/ModelFixture.h"

namespace kv {
namespace {

TEST(PropertiesFacts, PagesFollowTheItemKind) {
    test::ModelFixture f;
    TDiskRec templateDisk;
    const struct {
        const char* what;
        const ItemRecord* node;
        const TFileRec* file;
        // The four flags are the file, folder, disk and catalog pages, in that order.
        std::array<bool, 4> shown;
        PropertyPage first;
    } cases[] = {
        {"file in a folder", f.a->record(), f.folderRec(*f.a).files.first(), {true, true, true, false}, PropertyPage::File},
        {"file in the root", f.disk->record(), f.diskRec().files.first(), {true, false, true, false}, PropertyPage::File},
        {"folder", f.a->record(), nullptr, {false, true, true, false}, PropertyPage::Folder},
        {"disk", f.disk->record(), nullptr, {false, false, true, false}, PropertyPage::Disk},
        {"template disk", &templateDisk, nullptr, {false, false, true, false}, PropertyPage::Disk},
        {"catalog", f.catalog->record(), nullptr, {false, false, false, true}, PropertyPage::Catalog},
    };
    for (const auto& c : cases) {
        const PropertyPages pages = ChoosePropertyPages(c.node, c.file);
        EXPECT_EQ(pages.shown, c.shown) << c.what;
        EXPECT_EQ(pages.first, c.first) << c.what;
    }
}

TEST(PropertiesFacts, SizesRatiosAndTypes) {
    EXPECT_EQ(SizeWithBytes(1536), "1.5 kB  (1536 Bytes)");
    EXPECT_EQ(PackedSizeText(0, 1000), "(unknown)");
    // The ratio is how much was saved: 600 of 1000 gives 40 %, and 1100 of 1000 gives -10 %.
    EXPECT_EQ(PackedSizeText(600, 1000), "600 B  (ratio: 40 %)");
    // Stored members grow a little: the ratio goes below zero.
    EXPECT_EQ(PackedSizeText(1100, 1000), "1.07 kB  (ratio: -10 %)");
    // An empty member with a packed size has no ratio (and no division by zero).
    EXPECT_EQ(PackedSizeText(20, 0), "20 B");
    // The CRC is shown as eight upper-case hex digits, zero-padded.
    EXPECT_EQ(CrcText(0x1A2B3C), "001A2B3C");
    // Without a registered type name, the extension in capitals plus " file" is used; no extension
    // gives "unknown file type".
    EXPECT_EQ(FileTypeText("readme.txt", ""), "TXT file");
    EXPECT_EQ(FileTypeText("readme", ""), "unknown file type");
    EXPECT_EQ(FileTypeText("a.doc", "Word Document"), "Word Document");
    EXPECT_EQ(ArchiveFolderType("Tools.zip"), "Compressed file (ZIP)");
    EXPECT_EQ(ArchiveFolderType("SETUP.EXE"), "Self-extracted compressed file");
}

TEST(PropertiesFacts, CatalogStatisticsByDiskClass) {
    const struct {
        std::uint8_t media;
        std::uint8_t flags;
        DiskClass expected;
    } cases[] = {{0, 0, DiskClass::Floppy},  {4, 0, DiskClass::Floppy},     {7, 0, DiskClass::Floppy},
                 {9, 0, DiskClass::Floppy},  {5, 0, DiskClass::HardDisk},   {10, 0, DiskClass::CdRom},
                 {13, 0, DiskClass::Removable}, {6, 0, DiskClass::Other},   {8, 0, DiskClass::Other},
                 {11, 0, DiskClass::Other},  {14, 0, DiskClass::Other},     {15, 0, DiskClass::Other},
                 {200, 0, DiskClass::Other}, {5, ItemFlags::VirtualDisk, DiskClass::Virtual}};
    for (const auto& c : cases) {
        TDiskRec disk;
        disk.volume.mediaType = c.media;
        // The VirtualDisk flag overrides the media code: media 5 alone is a hard disk.
        disk.flags |= c.flags;
        EXPECT_EQ(ClassifyDisk(disk), c.expected) << int(c.media);
    }

    test::ModelFixture f;
    Node& cd = f.forest.addChild(*f.catalog, "CD");
    TDiskRec& cdRec = test::Attach(cd, std::make_unique<TDiskRec>());
    // Both disks get 512 * 2 = 1024-byte clusters, 1000 in total and 250 free.
    for (TDiskRec* d : {&f.diskRec(), &cdRec}) {
        d->volume.bytesPerSector = 512;
        d->volume.sectorsPerCluster = 2;
        d->volume.totalClusters = 1000;
        d->volume.freeClusters = 250;
        d->volume.fileCount = 10;
        d->volume.archiveMemberCount = 5;
        d->volume.folderCount = 3;
    }
    f.diskRec().volume.mediaType = MediaType::HardDisk;
    cdRec.volume.mediaType = MediaType::CdRom;
    const CatalogStatistics stats = CollectCatalogStatistics(*f.catalog);
    EXPECT_EQ(stats.disks, 2u);
    // Each disk holds 1024000 bytes in total and 750 * 1024 = 768000 bytes used.
    EXPECT_EQ(stats.total, FixedSize::fromBytes(2 * 1024000));
    EXPECT_EQ(stats.used, FixedSize::fromBytes(2 * 768000));
    // Archive members count as files: (10 + 5) * 2 = 30.
    EXPECT_EQ(stats.files, 30u);
    EXPECT_EQ(stats.folders, 6u);
    // 1024000 bytes are shown as 1000 kB, so a kB here is 1024 bytes; a class with no disks shows
    // "0 (total 0 B)".
    EXPECT_EQ(DiskClassText(stats, DiskClass::CdRom), "1 (total 1000 kB)");
    EXPECT_EQ(DiskClassText(stats, DiskClass::Floppy), "0 (total 0 B)");
}

TEST(PropertiesFacts, LostSpaceAndPieNeverGoWrong) {
    test::ModelFixture f;
    TDiskRec& disk = f.diskRec();
    disk.volume.bytesPerSector = 512;
    disk.volume.sectorsPerCluster = 1;
    disk.volume.totalClusters = 100;
    disk.volume.freeClusters = 50;  // 25600 bytes used
    disk.files.first()->stored.size = 1000;
    f.folderRec(*f.a).stored.totalSize = FixedSize::fromBytes(20000);
    f.folderRec(*f.a2).stored.totalSize = FixedSize::fromBytes(600);
    // Used space is 50 * 512 = 25600 bytes, and the counted files give 1000 + 20000 + 600 = 21600,
    // so 4000 bytes are lost.
    EXPECT_EQ(LostInFileSystem(*f.disk), FixedSize::fromBytes(4000));

    // Saved and opened again: the root files are not read yet, and are read to count.
    MemorySink sink;
    EncodeCatalog(*f.catalog, sink);
    Forest reopened;
    Node& catalog = *ReadCatalog(reopened, MakeReader(std::make_unique<TReadAheadStream>(
                                               std::make_unique<MemorySource>(sink.take()), "lost.ctf")));
    Node& readBack = *catalog.child(0);
    // After reopening, the disk's root files are not loaded; LostInFileSystem reads them and still
    // arrives at 4000.
    ASSERT_FALSE(RecordAs<TDiskRec>(readBack.record())->loaded);
    EXPECT_EQ(LostInFileSystem(readBack), FixedSize::fromBytes(4000));

    // More counted than used (resident files, compression): shown as nothing lost.
    f.folderRec(*f.a2).stored.totalSize = FixedSize::fromBytes(60000);
    EXPECT_EQ(LostInFileSystem(*f.disk), FixedSize{});

    const FixedSize total = FixedSize::fromBytes(1000);
    // 254 of 1000 shows as 25 percent used, with the free slice shown.
    EXPECT_EQ(SplitPie(total, FixedSize::fromBytes(254)).usedPercent, 25);
    EXPECT_TRUE(SplitPie(total, FixedSize::fromBytes(254)).showFree);
    EXPECT_EQ(SplitPie(total, total).usedPercent, 100);
    EXPECT_FALSE(SplitPie(total, total).showFree);
    // A zero total gives a full pie with no free slice, so no division by zero is made.
    EXPECT_EQ(SplitPie(FixedSize{}, FixedSize{}).usedPercent, 100);
    EXPECT_FALSE(SplitPie(FixedSize{}, FixedSize{}).showFree);
}

TEST(PropertiesFacts, CategoryChoices) {
    TCatalogRec catalog;
    CategoryChoices none = ListCategoryChoices(&catalog, 0);
    EXPECT_EQ(none.names, std::vector<std::string>{"(no categories defined)"});
    EXPECT_FALSE(none.enabled);
    // Each category is a name with its code; the list puts "(none)" with code 0 first, then the
    // categories in order.
    catalog.categories = {{"Games", 4}, {"Tools", 1}};
    // Stored code 0xA1 selects Tools at index 2, so the high bits are ignored when matching a
    // category.
    const CategoryChoices some = ListCategoryChoices(&catalog, 0xA1);
    EXPECT_EQ(some.names, (std::vector<std::string>{"(none)", "Games", "Tools"}));
    EXPECT_EQ(some.codes, (std::vector<std::uint8_t>{0, 4, 1}));
    EXPECT_TRUE(some.enabled);
    EXPECT_EQ(some.selected, 2);
    EXPECT_EQ(ListCategoryChoices(&catalog, 0x40).selected, 0);
    // A code no category has selects nothing.
    EXPECT_EQ(ListCategoryChoices(&catalog, 9).selected, -1);
}

TEST(PropertiesFacts, OkKeepsTheStoredCodeUnlessAnotherCategoryIsChosen) {
    TCatalogRec catalog;
    catalog.categories = {{"Games", 4}, {"Tools", 1}};
    TCatalogRec bare;
    const struct {
        const char* what;
        const TCatalogRec* catalog;
        std::uint8_t stored;
        int chosen;  // -2: the selection as filled in
        std::uint8_t flags;
        std::uint8_t expected;
    } cases[] = {
        {"undefined code, untouched", &catalog, 0x27, -2, 0x20, 0x27},
        {"undefined code, flag changed", &catalog, 0x27, -2, 0x60, 0x67},
        {"undefined code, Tools chosen", &catalog, 0x27, 2, 0x20, 0x21},
        {"undefined code, none chosen", &catalog, 0x27, 0, 0x20, 0x20},
        {"no categories defined", &bare, 0xA9, -2, 0x80, 0x89},
        {"no catalog", nullptr, 0x05, -2, 0x00, 0x05},
        {"Games kept", &catalog, 0x04, -2, 0x00, 0x04},
        {"Games to none", &catalog, 0x04, 0, 0x00, 0x00},
        {"none to Games", &catalog, 0x00, 1, 0x40, 0x44},
    };
    for (const auto& c : cases) {
        const CategoryChoices choices = ListCategoryChoices(c.catalog, c.stored);
        // The result joins the flag bits given with the chosen code. For a code no category has
        // (0x27), it keeps the stored low bits, so flags 0x60 give 0x67; choosing Tools gives
        // 0x21, and "(none)" gives 0x20.
        EXPECT_EQ(choices.result(c.chosen == -2 ? choices.selected : c.chosen, c.flags), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace kv

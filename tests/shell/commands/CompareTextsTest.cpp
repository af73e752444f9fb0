/*
 * Checks which node a compare command works on and the texts built around a compare.
 * CompareTargetNode maps an item record, a flag and a node to the node to compare. The text
 * helpers build the question and the "no changes" message from a node's name and the disk's media
 * type.
 */
#include "shell/commands/CompareTexts.h"

#include <gtest/gtest.h>

#include "base/text/AnsiCase.h"
#include "catalog/model/ItemRecords.h"
#include "system/SystemCaseMap.h"
#include "system/drives/MediaTypes.h"
#include "tests/catalog/ModelFixture.h"

namespace kv {
namespace {

using Fixture = test::ModelFixture;

// The fixture's disk node always carries a TDiskRec.
TDiskRec& diskRecord(Fixture& f) { return *RecordAs<TDiskRec>(f.disk->record()); }

TEST(CompareTexts, TargetsAndTexts) {
    Fixture f;
    Node& zip = f.folder(*f.a, "x.zip");
    zip.record()->flags |= ItemFlags::Archive;
    TFileRec& member = test::AddFile(f.folderRec(zip), "m.txt");
    member.flags |= ItemFlags::Archive;
    // A member inside an archive folder is compared through the folder that holds the archive, a
    // here.
    EXPECT_EQ(CompareTargetNode(&member, false, &zip), f.a);
    // An archive folder's record resolves to the node passed with it.
    EXPECT_EQ(CompareTargetNode(zip.record(), false, f.a), f.a);
    EXPECT_EQ(CompareTargetNode(f.b->record(), false, f.a), f.b);
    // With no record and the flag true, the result is the parent of the node given: b's parent is
    // a.
    EXPECT_EQ(CompareTargetNode(nullptr, true, f.b), f.a);
    EXPECT_EQ(CompareTargetNode(nullptr, false, f.b), nullptr);
    // A disk carrying the Archive flag still resolves to itself, not to the node passed.
    f.disk->record()->flags |= ItemFlags::Archive;  // a compressed volume
    EXPECT_EQ(CompareTargetNode(f.disk->record(), false, f.a), f.disk);

    EXPECT_EQ(CompareQuestion(*f.b), "About to compare folder \"B\" in catalog to original media, please confirm.");
    diskRecord(f).volume.mediaType = MediaType::CdRom;
    EXPECT_EQ(CompareKindName(*f.disk), MediaTypeName(MediaType::CdRom));
    diskRecord(f).volume.mediaType = MediaType::Floppy35HD;
    std::string floppy = CompareKindName(*f.disk);
    EXPECT_NE(floppy, MediaTypeName(MediaType::Floppy35HD));
    // The CD-ROM name is used as is, while the floppy name is lowercased through the system case
    // map.
    EXPECT_EQ(floppy, lowerCase(MediaTypeName(MediaType::Floppy35HD), systemCaseMap()));
    EXPECT_EQ(NoChangesText(*f.disk), "No changes have been detected on the media. Catalog data for " + floppy +
                                          " \"D\" is up to date.");
}

}  // namespace
}  // namespace kv

/*
 * Reads whole bulletins through BulletinSets, from a file on a temporary drive to the element sets
 * it yields. Open writes the text and opens it on a channel, and Next then reads from that
 * channel, giving one set per call and null at the end. The channel's read position is shared with
 * other readers, so how far Next reads matters as much as what it returns. Text that forms no set
 * is passed over, while a failing channel or an oversized JSON file raises a failure.
 */
#include "elements/bulletin_sets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_table.h"
#include "platform/dos_names.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "screen/screen.h"
#include "support/failure_of.h"
#include "support/peak_memory.h"
#include "support/sample_set.h"
#include "support/stand_ins.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::SampleSetLines;

// A bulletin "B.TXT" on a channel of a table over a temporary drive.
class BulletinSetsTest : public ::testing::Test {
  protected:
    // The table is built on the screen, names, printer and end check, so these must be declared
    // before it. The handle is declared after the table and is thus destroyed first.
    BulletinSetsTest() : names(drive.Names()), channels(screen, names, printer, noEnds) {
        screen.SetScrollRegion();
    }
    void Open(const std::string& text) {
        drive.WriteFile("home/ann/B.TXT", text);
        bulletin = channels.OpenInput("B.TXT");
    }
    // Name and catalog number of every set, in order.
    static std::vector<std::string> Read(BulletinSets& sets) {
        std::vector<std::string> found;
        // Name and number are copied out before the next call, so nothing here depends on an
        // earlier set staying valid.
        while (const ElementSet* set = sets.Next())
            found.push_back(set->SatelliteName + "/" + set->CatalogNumber);
        return found;
    }

    testing::TempDrive drive;
    DosNames names;
    Screen screen;
    testing::CapturingPrinter printer;
    NoEndCheck noEnds;
    ChannelTable channels;
    ChannelHandle bulletin;
};

TEST_F(BulletinSetsTest, GivesEachSetCutFromItsLinesUnderItsOwnName) {
    Open(SampleSetLines("SAMPLESAT"));
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    const ElementSet* set = sets.Next();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->SatelliteName, "SAMPLESAT");
    EXPECT_EQ(set->CatalogNumber, "15427");
    // Fields are compared as text, not as numbers: the epoch day keeps its final 0.
    EXPECT_EQ(set->EpochDay, "123.4567890");
    EXPECT_EQ(set->Eccentricity, ".0012345");
    EXPECT_EQ(set->RevolutionNumber, "12345");
    EXPECT_FALSE(sets.Next());
}

TEST_F(BulletinSetsTest, PassesOverHeaderTextWithCommasQuotesAndATrailer) {
    Open("HR AMSAT ELEMENTS\nFROM WA5QGD FORT WORTH,TX August 16, 2018\n\"QUOTED, TEXT\"\n\n" +
         SampleSetLines("AO-07", "07530", "\n") + SampleSetLines("0 ISS (ZARYA)", "25544", "\n") +
         "/EX\n");
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    // The "0 " in front of a name line is a line number and not part of the name, so the second
    // set is "ISS (ZARYA)".
    EXPECT_EQ(Read(sets), (std::vector<std::string>{"AO-07/07530", "ISS (ZARYA)/25544"}));
}

TEST_F(BulletinSetsTest, BlanksAfterTheLastLineWithoutALineEndAreTheEnd) {
    Open(SampleSetLines("ALPHA", "00001") + "   ");
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    EXPECT_EQ(Read(sets), (std::vector<std::string>{"ALPHA/00001"}));
}

TEST_F(BulletinSetsTest, SetCutShortByTheEndIsPassedOver) {
    std::string text = SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002");
    // Cuts the text where BRAVO's second element line begins, so its name and first line are there
    // but make no set.
    Open(text.substr(0, text.rfind("2 00002")));
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    EXPECT_EQ(Read(sets), (std::vector<std::string>{"ALPHA/00001"}));
}

TEST_F(BulletinSetsTest, ReadsNoFurtherThanTheSetItGives) {
    Open(SampleSetLines("ALPHA", "00001") + "NEXT LINE\r\n");
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    ASSERT_TRUE(sets.Next());
    // Another reader of the same channel gets the very next line, which it would miss if Next had
    // read ahead.
    EXPECT_EQ(channels.ReadTextField(bulletin.Number()), "NEXT LINE");
}

// A JSON bulletin larger than 2 GiB (a sparse file here) is refused by its size before
// it is read, however little memory is left for it.
TEST_F(BulletinSetsTest, JsonLargerThanTwoGibibytesIsRefusedBeforeItIsRead) {
    drive.WriteFile("home/ann/B.TXT", "[{\"OBJECT_NAME\":\"ISS\"}");
    // One byte above the limit, 2147483649 in all.
    std::filesystem::resize_file(drive.Root() / "home/ann/B.TXT", (uint64_t{2} << 30) + 1);
    // Opened directly, since Open would write the file anew at its small size.
    bulletin = channels.OpenInput("B.TXT");
    auto read = [this] {
        BulletinSets sets(channels, bulletin.Number(), noEnds);
        while (sets.Next()) {
        }
    };
    // An address limit would get in the way of a memory sanitizer, which reserves much address
    // space itself. Elsewhere 512 MiB, a quarter of the file, makes an attempt to load it whole
    // fail with some other outcome than the one expected.
    std::optional<std::string> outcome =
        testing::MemoryIsSanitized ? testing::FailureOf(read)
                                   : testing::FailureUnderAddressLimit(read, uint64_t{512} << 20);
    ASSERT_TRUE(outcome) << "the reading could not be limited";
    EXPECT_EQ(*outcome, "JSON: file larger than 2 GiB");
    // Less than 1 MiB was taken from the channel, so the refusal came from the size and not from
    // reading to the limit.
    EXPECT_LT(channels.BytesTaken(bulletin.Number()), uint64_t{1} << 20);
}

TEST_F(BulletinSetsTest, OmmRecordsWithoutASetAreCountedAndTwoLineTextHasNone) {
    // Record A has an empty EPOCH; B has one but lacks the other elements. Both are counted, and
    // the reason kept is that of the first.
    Open("OBJECT_NAME,NORAD_CAT_ID,EPOCH\nA,1,\nB,2,2025-05-07T12:15:46\n");
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    EXPECT_EQ(Read(sets), std::vector<std::string>{});
    EXPECT_EQ(sets.PassedOver().count, 2u);
    EXPECT_EQ(sets.PassedOver().firstReason, "no EPOCH");
    EXPECT_EQ(PassedOverText(sets.PassedOver()), "2 records passed over (no EPOCH)");
    bulletin.Close();
    // The broken line yields no set either, but the count is of OMM records, so it stays 0.
    Open("HEADER TEXT\n" + SampleSetLines("ALPHA", "00001") + "1 BROKEN LINE\n");
    BulletinSets twoLine(channels, bulletin.Number(), noEnds);
    EXPECT_EQ(Read(twoLine), (std::vector<std::string>{"ALPHA/00001"}));
    EXPECT_EQ(twoLine.PassedOver().count, 0u);
}

TEST_F(BulletinSetsTest, FailureOfTheChannelStillFails) {
    // Nothing was opened, so the handle names no open channel. Building the reader does not fail;
    // the first Next does, and it must not pass this off as the end of the bulletin.
    BulletinSets sets(channels, bulletin.Number(), noEnds);
    EXPECT_EQ(testing::FailureOf([&] { sets.Next(); }),
              FailureKindText(FailureKind::BadFileNumber));
}

}  // namespace
}  // namespace velmo

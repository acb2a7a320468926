// POS INIT and POS REF: the IRS heading and position entries into the IRS offsets,
// the entry boxes until a position is entered, the IRS positions and bearings.
#include <cmath>
#include <cstring>

#include "fmc/entry/pos_init_entry.h"
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

using PosInitPage = FmcTest;

// Checks the path of an IRS entry: text is parsed, stored in fmcStateRecord, turned into offsets
// of the inertial units in hub.overhead, and drawn again on the page. Draw selects one of the
// three sub-pages through posInitPageNumber and returns the picture. It works on the global state
// that FmcTest prepares, so the drawing tests use that fixture, while the heading parser is tested
// without it.
std::vector<std::string> Draw(int32_t subPage) {
    fmcData.fmcStateRecord.posInitPageNumber = subPage;
    fmcData.CduPageId = PAGE_POS_INIT;
    DrawCduPage();
    return CduPicture(hub.screen);
}

TEST(PosInitChecks, Headings) {
    struct Case {
        const char* text;
        int32_t valid;
        float headingDeg;
    };
    // A heading needs three digits before an optional point. 360 is accepted but stored as 0, and
    // 361 is out of range.
    for (const Case c : {Case{"090", 1, 90.0f}, {"090.5", 1, 90.5f}, {"360", 1, 0.0f}, {"90", 0, -1.0f},
                         {"0905", 0, -1.0f}, {"090,5", 0, -1.0f}, {"361", 0, -1.0f}}) {
        // Starts at -1 because a rejected text must leave the caller's value alone, which the
        // table expects as -1.
        float heading = -1.0f;
        EXPECT_EQ(ParseHeadingEntry(c.text, &heading), c.valid) << c.text;
        EXPECT_FLOAT_EQ(heading, c.headingDeg) << c.text;
    }
}

TEST_F(PosInitPage, HeadingAndPositionGoToTheWaitingIrs) {
    fmcData.fmcStateRecord.irsEntryLatitude = fmcData.fmcStateRecord.irsEntryLongitude = kNoIrsPosition;
    fmcData.fmcStateRecord.irsHeadingEntryDeg = kNoIrsHeading;
    // The three units are in different states on purpose: the aligning one takes the position, the
    // one in attitude takes the heading, and the one in NAV takes neither.
    hub.overhead.iruState[0] = IRU_STATE_ALIGNING;
    hub.overhead.iruState[1] = IRU_STATE_NAV;
    hub.overhead.iruState[2] = IRU_STATE_ATTITUDE;
    // A nonzero offset already in the NAV unit, so that a position entry writing to it would be
    // noticed.
    hub.overhead.iruLatitudeOffset[1] = 0.25;
    std::vector<std::string> picture = Draw(1);
    EXPECT_EQ(picture[0], "00 c2/0/2\"POS INIT\" c4/1/2\"1/3    \"");
    EXPECT_EQ(picture[9], "09 c0/1/0\" SET IRS HDG\" c4/1/2\"SET IRS POS  \"");
    EXPECT_EQ(picture[10], "10 c0/0/0\"- - -\" c4/0/0[}]");

    // The heading: offset = simulator heading x 10 - entered tenths.
    tokens[0x51] = 95.0;
    SetScratchpad("090.5");
    SetIrsHeadingEntry(fmcData.Scratchpad, &fmcData.fmcStateRecord, fmcData.savedEntry, &fmcData.scratchpadLength);
    EXPECT_DOUBLE_EQ(hub.overhead.iruHeadingEntry[2], 950 - 905);
    EXPECT_DOUBLE_EQ(hub.overhead.iruHeadingEntry[0], 0.0);
    // An accepted entry empties the scratchpad.
    EXPECT_STREQ(fmcData.Scratchpad, "");

    // The position: only the IRS waiting for it takes the offsets.
    SetScratchpad("N4730.0W12218.0");
    // The entry must succeed, or the values checked below would be left from before; ASSERT stops
    // the test here.
    ASSERT_EQ(SetIrsPositionEntry(fmcData.Scratchpad, &fmcData.fmcStateRecord, fmcData.savedEntry, &Rte1, &Rte2, &PreModificationCopy), 1);
    // Minutes become fractions of a degree: 30.0 / 60 gives 47.5, and 18.0 / 60 gives 122.3,
    // negative for west.
    EXPECT_NEAR(fmcData.fmcStateRecord.irsEntryLatitude, 47.5, 1e-9);
    EXPECT_NEAR(fmcData.fmcStateRecord.irsEntryLongitude, -122.3, 1e-9);
    // The offset is the entered latitude less the simulator's, so that IrsLatitude comes back to
    // 47.5.
    EXPECT_NEAR(hub.overhead.iruLatitudeOffset[0], 47.5 - kLatitudeDeg, 1e-4);
    EXPECT_DOUBLE_EQ(hub.overhead.iruLatitudeOffset[1], 0.25);
    EXPECT_NEAR(IrsLatitude(0), 47.5, 1e-4);
    picture = Draw(1);
    EXPECT_EQ(picture[10], "10 c0/0/0\"090.5\" c4/0/2\"N47\xB0" "30.0W122\xB0" "18.0 \"");

    // 91 degrees 30 minutes lies beyond the pole, so the entry returns 0.
    SetScratchpad("N9130.0W12218.0");
    EXPECT_EQ(SetIrsPositionEntry(fmcData.Scratchpad, &fmcData.fmcStateRecord, fmcData.savedEntry, &Rte1, &Rte2, &PreModificationCopy), 0);
}

TEST_F(PosInitPage, PosRefShowsTheIrsPositionsAndBearings) {
    hub.overhead.iruState[0] = IRU_STATE_NAV;
    hub.overhead.iruLatitudeOutput[0] = kLatitudeDeg;
    // The FMC position is taken from the first IRS itself, which makes the distance between them
    // 0.0NM.
    fmcData.fmcStateRecord.fmcLatitude = IrsLatitude(0);
    fmcData.fmcStateRecord.fmcLongitude = IrsLongitude(0);
    // Selects bearing and distance, and the prompt on row 12 then offers the other form, LAT/LON.
    fmcData.fmcStateRecord.posRef3Display = 1;
    std::vector<std::string> picture = Draw(3);
    EXPECT_EQ(picture[0], "00 c2/0/2\"POS REF\" c4/1/2\"3/3    \"");
    EXPECT_EQ(picture[2], "02 c0/0/0\"  000\xB0/ 0.0NM\" c4/0/5000\"  0KT\"");
    EXPECT_EQ(picture[4], "04");
    EXPECT_EQ(picture[12], "12 c0/0/0\" < INDEX\" c4/0/2\"LAT/LON > \"");

    fmcData.fmcStateRecord.fmcPositionSource = POSITION_SOURCE_IRS;
    fmcData.fmcStateRecord.irsSource = IRS_SET_LEFT;
    // Both values are exact in a float, so the minutes come out as 30.0 without a rounding error.
    fmcData.fmcStateRecord.irsLatitude = 47.5f;
    fmcData.fmcStateRecord.irsLongitude = -122.5f;
    picture = Draw(2);
    EXPECT_EQ(picture[1], "01 c0/1/0\"  FMC POS (IRS)\"");
    EXPECT_EQ(picture[3], "03 c0/1/0\"  IRS (L)\"");
    EXPECT_EQ(picture[4], "04 c0/0/0\"  N47\xB0" "30.0 W122\xB0" "30.0 \"");
}

}  // namespace
}  // namespace fmc_test

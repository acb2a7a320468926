// NAV RADIO: the checkers of its entries, the VOR entries by tuning state, and the
// page cell for cell (dashes for a side the FMC cannot tune, the radial from the
// bearing, a restored state with no letter).
#include <cmath>
#include <cstring>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"
#include "fmc/entry/nav_radio_entry.h"

namespace fmc_test {
namespace {

using NavRadioPage = FmcTest;

TEST(NavRadioChecks, FrequenciesCoursesAndIdents) {
    struct FrequencyCase {
        const char* text;
        int32_t valid;
    };
    for (const FrequencyCase c : {FrequencyCase{"116.8", 1}, {"116.80", 1}, {"108.00", 1}, {"117.95", 1},
                                  {"107.95", 0}, {"118.00", 0}, {"116.800", 0}, {"1168.0", 0}, {"11.8", 0}, {"", 0}}) {
        float mhz = 0.0f;
        EXPECT_EQ(IsVorFrequency(c.text, &mhz), c.valid) << c.text;
    }
    struct CourseCase {
        const char* text;
        int32_t valid;
        int32_t courseDeg;
    };
    for (const CourseCase c : {CourseCase{"090", 1, 90}, {"360", 1, 0}, {"000", 1, 0}, {"361", 0, -1}, {"90", 0, -1},
                               {"0900", 0, -1}, {"09A", 0, -1}}) {
        int32_t course = -1;
        EXPECT_EQ(ParseCourseEntry(c.text, &course), c.valid) << c.text;
        EXPECT_EQ(course, c.courseDeg) << c.text;
    }
    EXPECT_EQ(IsNavaidIdentEntry("SEA"), 1);
    EXPECT_EQ(IsNavaidIdentEntry("S3A"), 1);
    EXPECT_EQ(IsNavaidIdentEntry("sea"), 0);
    EXPECT_EQ(IsNavaidIdentEntry("SEAT"), 0);
    EXPECT_FLOAT_EQ(BcdToFrequency(0x345, 0x102), 1345.2f);
    EXPECT_FLOAT_EQ(BcdToFrequency(0x345, 5), 345.5f);
}

TEST_F(NavRadioPage, VorEntriesFollowTheTuningState) {
    NavRadioRecord& r = fmcData.navRadioRecord;
    r.vorLeftState = VOR_AUTOMATIC;
    SetScratchpad("116.8/090");
    VorLeftEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_EQ(r.vorLeftState, VOR_ENTERED);
    EXPECT_FLOAT_EQ(r.vorLeftFrequencyMhz, 116.8f);
    EXPECT_EQ(r.vorLeftCourseDeg, 90);
    EXPECT_STREQ(fmcData.Scratchpad, "");

    SetScratchpad("116.80");
    VorLeftEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_EQ(r.vorLeftCourseDeg, kNoRadioCourseDeg);

    SetScratchpad("A");
    VorLeftEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_EQ(r.vorLeftState, VOR_AUTOMATIC);

    // By hand on the panel: A is refused, DELETE only clears the scratchpad.
    r.vorRightState = VOR_MANUAL;
    SetScratchpad("A");
    VorRightEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_STREQ(fmcData.Scratchpad, "MANUALLY TUNED");
    SetScratchpad("DELETE");
    VorRightEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_STREQ(fmcData.Scratchpad, "");
    EXPECT_EQ(r.vorRightState, VOR_MANUAL);

    // Not available to the FMC: the entry stays where it is.
    r.vorRightState = VOR_UNAVAILABLE;
    SetScratchpad("116.80");
    VorRightEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    EXPECT_STREQ(fmcData.Scratchpad, "116.80");

    // A PRESELECT text longer than its field is cut to it.
    SetScratchpad("116.80/090");
    PreselectEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord, 1);
    EXPECT_STREQ(r.preselectRight, "116.80/090");
    EXPECT_STREQ(fmcData.Scratchpad, "");
    PreselectEntry(&r, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord, 1);
    EXPECT_STREQ(fmcData.Scratchpad, "116.80/090");
}

TEST_F(NavRadioPage, CellForCell) {
    NavRadioRecord& r = fmcData.navRadioRecord;
    r.vorLeftFrequencyMhz = 116.8f;
    r.vorLeftState = VOR_ENTERED;
    std::memcpy(r.vorLeftIdent, "SEA", 4);
    r.vorRightFrequencyMhz = 113.4f;
    r.vorRightState = VOR_UNAVAILABLE;
    std::memcpy(r.vorRightIdent, "OLM", 4);
    std::strcpy(r.preselectLeft, "BTG");
    // 0.5 rad: 28.65 - 180 = -151.35, truncated to -151, plus 360.
    hub.cockpit.dmeStationTable[0].bearingRad = 0.5f;
    fmcData.CduPageId = PAGE_NAV_RADIO;
    DrawCduPage();
    std::vector<std::string> picture = CduPicture(hub.screen);
    EXPECT_EQ(picture[0], "00 c2/0/6\"NAV RADIO\"");
    EXPECT_EQ(picture[1], "01 c0/1/0\"  VOR L\" c4/1/2\"VOR R  \"");
    EXPECT_EQ(picture[2], "02 c0/0/0\" 116.80    R   SEA\" c4/0/2\"- - - - - - \"");
    EXPECT_EQ(picture[4], "04 c1/0/5000\"  209\"");
    EXPECT_EQ(picture[12], "12 c0/0/0\"   BTG\" c4/0/2\"- - - - - -   \"");

    // Entered without an ident; a restored state beyond the letters shows none.
    r.vorLeftIdent[0] = '\0';
    r.vorRightState = 7;
    DrawCduPage();
    picture = CduPicture(hub.screen);
    EXPECT_EQ(picture[2], "02 c0/0/0\" 116.80  R\" c4/0/2\"OLM        113.40 \"");
}

}  // namespace
}  // namespace fmc_test

// WIND and REF NAV DATA, cell for cell: altitudes below and above the transition
// altitude, entered and carried winds and temperatures, the dashes for a new
// altitude, a stored count beyond the four slots.
#include <cstring>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

using WindPage = FmcTest;

std::vector<std::string> Draw(int32_t page) {
    fmcData.CduPageId = page;
    DrawCduPage();
    return CduPicture(hub.screen);
}

TEST_F(WindPage, SlotsTemperatureAndTitle) {
    AppendLeg(&Rte1, 47.4, -122.3, 0.0f, "SEA");
    RouteLeg* leg = AppendLeg(&Rte1, 46.9, -122.9, 0.0f, "OLM");
    leg->windAltitudeCount = 2;
    leg->winds[0] = {10000, 25, 270, kWindReservedValue, 0};
    leg->winds[1] = {35000, -1, 0, kWindReservedValue, 1};
    leg->oat = -50;
    leg->oatAltitude = 35000;
    leg->hasEnteredOat = 1;
    fmcData.performanceRecord.transitionAltitude = 18000;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.fmcStateRecord.windPageLeg = 2;

    std::vector<std::string> picture = Draw(PAGE_WIND);
    EXPECT_EQ(picture[0], "00 c2/0/6\"ACT OLM WIND\" c4/1/2\"2/2    \"");
    EXPECT_EQ(picture[1], "01 c0/1/5000\"ALT\" c1/1/5000\"OAT\" c4/1/2\"DIR/SPD\"");
    EXPECT_EQ(picture[2], "02 c0/0/0\" - - - -\"");
    EXPECT_EQ(picture[4], "04");
    EXPECT_EQ(picture[6], "06 c0/0/5000\"FL350 \" c4/0/2\" - - - \xB0/ - - KT\"");
    EXPECT_EQ(picture[8], "08 c0/0/5000\"10000 \" c4/0/2\"270 \xB0/ 25 KT\"");
    EXPECT_EQ(picture[10], "10 c4/0/2\"FL350 / -50 \xB0" "C\"");
    EXPECT_EQ(picture[12], "12 c4/0/2\"RTE DATA > \"");

    // Carried values in the small font; a temperature below the transition altitude.
    leg->winds[0].isPropagated = 1;
    leg->oatAltitude = 5000;
    leg->hasEnteredOat = 0;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_MODIFIED;
    picture = Draw(PAGE_WIND);
    EXPECT_EQ(picture[0], "00 c2/0/6\"MOD OLM WIND\" c4/1/2\"2/2    \"");
    EXPECT_EQ(picture[8], "08 c0/0/5000\"10000 \" c4/1/2\"270 \xB0/ 25 KT\"");
    EXPECT_EQ(picture[10], "10 c4/1/2\" 5000 / -50 \xB0" "C\"");
    EXPECT_EQ(picture[12], "12 c0/0/0\" < ERASE\" c4/0/2\"RTE DATA > \"");

    // A stored count beyond the slots draws the four slots and nothing above them.
    leg->windAltitudeCount = 9;
    picture = Draw(PAGE_WIND);
    EXPECT_EQ(picture[2].rfind("02 c0/0/5000", 0), 0u);
    EXPECT_EQ(picture[0].rfind("00 c2/0/6\"MOD OLM WIND\"", 0), 0u);

    // No wind altitudes: no lines, and the leg's temperature altitude is dropped.
    leg->windAltitudeCount = 0;
    picture = Draw(PAGE_WIND);
    EXPECT_EQ(picture[10], "10");
    EXPECT_EQ(leg->oatAltitude, kNoTemperature);
}

TEST_F(WindPage, RefNavDataHeadings) {
    const std::vector<std::string> picture = Draw(PAGE_REF_NAV_DATA);
    EXPECT_EQ(picture[0], "00 c1/0/6\"  REF NAV DATA\"");
    EXPECT_EQ(picture[1], "01 c0/1/0\"  WPT IDENT\"");
    EXPECT_EQ(picture[3], "03 c0/1/0\"  LATITUDE\" c4/1/2\"LONGITUDE  \"");
    EXPECT_EQ(picture[12], "12 c0/0/0\"  < INDEX\"");
}

}  // namespace
}  // namespace fmc_test

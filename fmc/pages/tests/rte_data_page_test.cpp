// RTE DATA: the active route's legs with their predictions only once a flight
// phase began, fuel in the unit shown, the discontinuity line, the MOD title.
#include <cstring>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

using RteDataPage = FmcTest;

std::vector<std::string> Draw() {
    fmcData.CduPageId = PAGE_RTE_DATA;
    DrawCduPage();
    return CduPicture(hub.screen);
}

TEST_F(RteDataPage, PredictionsWindsAndDiscontinuities) {
    RouteLeg* first = AppendLeg(&Rte1, 47.4, -122.3, 0.0f, "SEATTLE");
    first->predictedEta = 14.5f;
    first->predictedFuel = 10.0f;
    first->enteredWindCount = 1;
    AppendLeg(&Rte1, 47.0, -122.6, 0.0f, "")->isDiscontinuity = 1;
    AppendLeg(&Rte1, 46.9, -122.9, 0.0f, "OLM");
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.fmcStateRecord.legsPageRoute = 1;
    fmcData.fmcStateRecord.legsPageNumber = 1;

    // On the ground before the first phase: no times nor fuel.
    std::vector<std::string> picture = Draw();
    EXPECT_EQ(picture[0], "00 c2/0/6\"ACT RTE 1 DATA\" c4/1/2\"1/1    \"");
    EXPECT_EQ(picture[1], "01 c0/1/5000\"ETA\" c1/1/5000\"WPT\" c3/1/5000\"FUEL\" c4/1/5000\"WIND\"");
    EXPECT_EQ(picture[2], "02 c1/0/5000\"SEATT\" c4/0/6\" W>  \"");
    EXPECT_EQ(picture[4], "04 c2/0/6\" - - ROUTE DISCONTINUITY - - \"");
    EXPECT_EQ(picture[6], "06 c1/0/5000\"  OLM\" c4/0/6\"  >  \"");
    EXPECT_EQ(picture[8], "08");
    EXPECT_EQ(picture[12], "12 c4/0/2\"LEGS > \"");

    // In the climb, weights in kilograms: 10.0 thousand pounds are 4.5.
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CLIMB;
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_MODIFIED;
    picture = Draw();
    EXPECT_EQ(picture[0], "00 c2/0/6\"MOD RTE 1 DATA\" c4/1/2\"1/1    \"");
    EXPECT_EQ(picture[2], "02 c0/0/5000\"1430 z\" c1/0/5000\"SEATT\" c3/0/5000\" 4.5\" c4/0/6\" W>  \"");
    EXPECT_EQ(picture[12], "12 c0/0/0\" < ERASE\" c4/0/2\"LEGS > \"");

    // A page beyond the route's legs, and no active route: no lines.
    fmcData.fmcStateRecord.legsPageNumber = 2;
    EXPECT_EQ(Draw()[2], "02");
    fmcData.fmcStateRecord.legsPageNumber = 1;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_NONE;
    picture = Draw();
    EXPECT_EQ(picture[2], "02");
    EXPECT_EQ(picture[0], "00 c4/1/2\"1/1    \"");
}

}  // namespace
}  // namespace fmc_test

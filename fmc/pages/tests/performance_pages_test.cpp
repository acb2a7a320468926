// The performance pages as drawn: PERF INIT after a reset and with values,
// TAKEOFF REF's speeds, runway line and readiness, APPROACH REF's formats, the
// VNAV titles by phase and modification, and PROGRESS before takeoff.
#include "fmc/frame/fmc_data_reset.h"
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

// Sets the global performance, approach and FMC state records, draws a page and compares its rows
// with literal pictures. SetUp starts from a data reset on the ground, so a test states just what
// differs from that. Draw and Row go through the same full DrawCduPage, and changes made to
// fmcData or hub stay in place from one draw to the next within a test. Later expectations
// therefore build on the earlier assignments, and their order matters.
class PerformancePages : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        ResetFmcData();
        // Set after the reset, so that nothing the reset writes can replace it.
        fmcData.fmcStateRecord.onGround = 1;
    }
    static std::vector<std::string> Draw(int32_t page) {
        fmcData.CduPageId = page;
        DrawCduPage();
        return CduPicture(hub.screen);
    }
    // Draws the whole page again for one row, so it shows the state as it is at the call. Use Draw
    // when several rows of the same state are checked.
    static std::string Row(int32_t page, int row) { return Draw(page)[row]; }
};

TEST_F(PerformancePages, PerfInitAfterAResetShowsEntryBoxes) {
    // A row reads as its number, then column/size code/alignment and the text of each cell: c4/1/2
    // is column 4, size code 1, alignment 2.
    const std::vector<std::string> expected = {
        "00 c2/0/6\"PERF INIT\" c4/1/2\"1/1    \"",
        "01 c0/1/6\" GR WT\" c4/1/6\"CRZ ALT \"",
        "02 c0/0/3[~] c4/0/5[#]",
        "03 c0/1/6\" FUEL\" c4/1/6\"COST INDEX \"",
        "04 c4/0/4[#]",
        "05 c0/1/6\" ZFW\"",
        "06 c0/0/3[~]",
        "07 c0/1/6\" RESERVES\"",
        "08 c0/0/3[~]",
        "09 c4/1/6\"STEP SIZE \"",
        "10 c4/0/2\"ICAO\"",
        "11",
        "12 c0/0/0\" < INDEX\" c4/0/2\"TAKEOFF > \"",
    };
    std::vector<std::string> picture = Draw(PAGE_PERF_INIT);
    // Row 13 is the scratchpad line, which this test leaves out, so the expected list ends at row
    // 12.
    picture.pop_back();
    EXPECT_EQ(picture, expected);
}

TEST_F(PerformancePages, PerfInitValuesInTheirUnits) {
    PerformanceRecord& p = fmcData.performanceRecord;
    p.grossWeight = 400.0f;
    p.fuelWeight = 100.0;
    p.fuelSource = 1;
    p.costIndex = 80;
    p.stepSize = 0;
    // Just below the change to flight levels: 17990 is drawn in feet, while 18000 becomes 18000 /
    // 100 = FL180.
    p.cruiseAltitude = 17990;
    EXPECT_EQ(Row(PAGE_PERF_INIT, 2), "02 c0/0/0\"400.0\" c4/0/2\"17990 \"");
    p.cruiseAltitude = 18000;
    EXPECT_EQ(Row(PAGE_PERF_INIT, 2), "02 c0/0/0\"400.0\" c4/0/2\"FL180 \"");
    EXPECT_EQ(Row(PAGE_PERF_INIT, 4), "04 c0/0/0\"100.0 CALC\" c4/0/2\"80\"");
    // A step size of 0 is a value of its own and is drawn as 0, unlike the ICAO shown after a
    // reset.
    EXPECT_EQ(Row(PAGE_PERF_INIT, 10), "10 c4/0/2\"0\"");
    // The record keeps its 400.0 and the conversion happens in drawing: 400.0 x 0.4536 = 181.4.
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    EXPECT_EQ(Row(PAGE_PERF_INIT, 2), "02 c0/0/0\"181.4\" c4/0/2\"FL180 \"");
}

TEST_F(PerformancePages, TakeoffRefSpeedsRunwayAndReadiness) {
    PerformanceRecord& p = fmcData.performanceRecord;
    EXPECT_EQ(Row(PAGE_TAKEOFF_REF, 8), "08 c0/0/0\" - - - / - - - - FT\" c4/0/2\"- - - . - \"");
    EXPECT_EQ(Row(PAGE_TAKEOFF_REF, 12), "12 c0/0/0\" < INDEX\" c4/0/2\"ROUTE>\"");
    // An active route moves the lower right prompt on from ROUTE to PERF INIT.
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    EXPECT_EQ(Row(PAGE_TAKEOFF_REF, 12), "12 c0/0/0\" < INDEX\" c4/0/2\"PERF INIT>\"");
    std::memcpy(p.takeoffRunway, "16L", 3);
    p.runwayShift = -500;
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    // The shift is converted from feet and padded to four digits after the sign: -500 x 0.3048 =
    // -152.4, drawn as -0152 M.
    EXPECT_EQ(Row(PAGE_TAKEOFF_REF, 8), "08 c0/0/0\"16L / -0152 M\" c4/0/2\"- - - . - \"");
    p.refV1 = 150;
    p.refVr = 155;
    p.refV2 = 160;
    // VR and V2 are selected but V1 is not, so the V1 line keeps its > prompt while the VR line
    // shows a plain 155.
    p.selectedVr = 155;
    p.selectedV2 = 160;
    const std::vector<std::string> page = Draw(PAGE_TAKEOFF_REF);
    EXPECT_EQ(page[1], "01 c0/1/6\" FLAPS\" c2/1/0\"    REF\" c4/1/6\"REF V1 \"");
    EXPECT_EQ(page[2], "02 c0/0/2[#] c2/1/0\"    150\" c4/0/2\"150 > \"");
    // The literal is split after \xB0 because c is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(page[4], "04 c0/0/0\" - -\xB0" "c TO\" c2/1/0\"    155\" c4/0/2\"155 \"");
    fmcData.fmcStateRecord.takeoffRefPageNumber = 2;
    // The signs turn into letters: a headwind of -5 is drawn as 5KT T and a crosswind of -12 as
    // 12KT L.
    p.headwind = -5;
    p.crosswind = -12;
    EXPECT_EQ(Row(PAGE_TAKEOFF_REF, 8), "08 c0/0/0\" 5KT T  12KT L\" c4/0/2\"185.1\"");
}

TEST_F(PerformancePages, ApproachRefFormats) {
    fmcData.performanceRecord.grossWeight = 300.0f;
    fmcData.approachRecord.approachFlaps = 5;
    fmcData.approachRecord.approachSpeed = 180;
    const std::vector<std::string> page = Draw(PAGE_APPROACH_REF);
    // The 149KT beside 20\xB0 is not the approach speed set above; that 180 appears with its flaps
    // on row 8.
    EXPECT_EQ(page[2], "02 c0/0/0\"  300.0\" c3/0/2\"20\xB0      \" c4/0/2\"149KT   \"");
    EXPECT_EQ(page[8], "08 c4/0/2\" 5\xB0/180KT  \"");
}

TEST_F(PerformancePages, VnavTitlesFollowThePhaseAndTheModification) {
    // The page number takes its values from the flight phases, and climb is page 1 of 3. Whether
    // ACT appears depends on flightPhase, not on the page.
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_CLIMB;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_NONE;
    EXPECT_EQ(Row(PAGE_VNAV, 0), "00 c2/0/6\"ECON  CLB\" c4/1/2\"1/3    \"");
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CLIMB;
    EXPECT_EQ(Row(PAGE_VNAV, 0), "00 c2/0/6\"ACT ECON CLB\" c4/1/2\"1/3    \"");
    // Without ECON the title names the target speed, 290 KT, until speed intervention puts MCP SPD
    // in its place.
    fmcData.performanceRecord.climbEcon = 0;
    hub.cockpit.navGuidance.targetSpeed = 290;
    EXPECT_EQ(Row(PAGE_VNAV, 0), "00 c2/0/6\"ACT 290 KT CLB\" c4/1/2\"1/3    \"");
    hub.afds.speedIntervention = 1;
    EXPECT_EQ(Row(PAGE_VNAV, 0), "00 c2/0/6\"ACT MCP SPD CLB\" c4/1/2\"1/3    \"");
    hub.afds.speedIntervention = 0;
    // The pending record gets the same climbEcon of 0 before the modification is flagged, so ACT
    // turning into MOD is the one change expected in the title.
    std::memcpy(&fmcData.PendingPerformanceRecord, &fmcData.performanceRecord, sizeof(fmcData.performanceRecord));
    fmcData.fmcStateRecord.performanceModification = 1;
    const std::vector<std::string> page = Draw(PAGE_VNAV);
    EXPECT_EQ(page[0], "00 c2/0/6\"MOD 290 KT CLB\" c4/1/2\"1/3    \"");
    EXPECT_EQ(page[12], "12 c0/0/0\" < ERASE\"");
    // The phase is still climb here: the descent page offers DES NOW before the descent has begun,
    // beside the ERASE of the modification.
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_DESCENT;
    EXPECT_EQ(Row(PAGE_VNAV, 12), "12 c0/0/0\" < ERASE\" c4/0/2\"DES NOW >\"");
}

TEST_F(PerformancePages, VnavStepClimbAboveTheCeilingShowsNone) {
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_CRUISE;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CRUISE;
    fmcData.performanceRecord.cruiseAltitude = 41000;
    fmcData.performanceRecord.grossWeight = 300.0f;
    fmcData.performanceRecord.topOfDescentDistance = 900.0f;
    fmcData.performanceRecord.destinationDistance = 2000.0f;
    const std::vector<std::string> page = Draw(PAGE_VNAV);
    // With 41000 as cruise altitude the step offered is FL450, 4000 feet higher.
    EXPECT_EQ(page[2], "02 c0/0/0\"FL410\" c4/0/2\"FL450\"");
    EXPECT_EQ(page[3], "03 c0/1/6\" ECON SPD\" c4/1/2\"NONE\"");
    fmcData.performanceRecord.topOfDescentDistance = 150.0f;
    // The estimate is in decimal hours: 14.5 is drawn as 1430 z, the half hour becoming 30
    // minutes.
    fmcData.performanceRecord.topOfDescentEta = 14.5f;
    EXPECT_EQ(Row(PAGE_VNAV, 4), "04 c0/0/0\".800\" c4/0/2\"1430 z/ 150 NM\"");
}

// Values of a damaged state file or of a standing aircraft: a page number below
// 1 draws only the counter, a text without its terminator is cut to its field,
// and a time from a ground speed of 0 is not drawn.
TEST_F(PerformancePages, OddValuesDrawNothingUndefined) {
    fmcData.fmcStateRecord.vnavPage = 0;
    std::vector<std::string> page = Draw(PAGE_VNAV);
    EXPECT_EQ(page[0], "00 c4/1/2\"0/3    \"");
    EXPECT_EQ(page[4], "04");
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_DESCENT;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_DESCENT;
    // Filling the field to its last byte leaves no terminator in it. The literal has 12 bytes, so
    // the copy reads inside it only while the field is no longer than that.
    std::memcpy(fmcData.performanceRecord.endOfDescentIdent, "ABCDEFGHXYZ", sizeof(fmcData.performanceRecord.endOfDescentIdent));
    page = Draw(PAGE_VNAV);
    EXPECT_EQ(page[2], "02 c0/0/0\"ABCDEFGH\"");
    fmcData.fmcStateRecord.progressPageNumber = 1;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CRUISE;
    fmcData.performanceRecord.stepSize = 1;
    fmcData.performanceRecord.cruiseAltitude = 31000;
    fmcData.performanceRecord.grossWeight = 380.0f;
    fmcData.performanceRecord.topOfDescentDistance = 900.0f;
    fmcData.performanceRecord.destinationDistance = 3000.0f;
    page = Draw(PAGE_PROGRESS);
    // Makes sure the step climb line is the one drawn; without it, a missing time on row 8 would
    // prove nothing.
    EXPECT_NE(page[7].find("\"TO STEP CLIMB \""), std::string::npos) << page[7];
    EXPECT_EQ(page[8].find(" z/"), std::string::npos) << "no time from a ground speed of 0: " << page[8];
}

TEST_F(PerformancePages, ProgressBeforeTakeoffShowsTheMcpSpeedAndNoEstimates) {
    hub.afds.speedWindow = 250;
    // The page number is left as the reset set it, and the first progress page is what comes up.
    const std::vector<std::string> page = Draw(PAGE_PROGRESS);
    EXPECT_EQ(page[7], "07 c0/1/0\"  MCP SPD\"");
    EXPECT_EQ(page[8], "08 c0/0/0\" 250\"");
    fmcData.fmcStateRecord.progressPageNumber = 2;
    const std::vector<std::string> second = Draw(PAGE_PROGRESS);
    EXPECT_EQ(second[2], "02") << "on the ground: no wind values";
    EXPECT_EQ(second[8], "08 c0/0/0\"  L 0.0  \" c2/0/6\"TOT 0.0  \" c4/0/2\"R 0.0   \"");
}

}  // namespace
}  // namespace fmc_test

// FIX INFO cell for cell: the page without a fix, a new fix, lines without and
// with their crossing (the mixed-font texts, the distance to go, ETA and
// altitude texts by the transition altitude), the abeam line with no point,
// when the page computes the crossings, and a record a damaged state file left.
#include <cmath>
#include <cstring>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/pages/tests/cdu_picture.h"
#include "fmc/route/nav_radio.h"

namespace fmc_test {
namespace {

using FixInfoPage = FmcTest;

// Sets up fix records by hand, draws the page and compares both the cell text and what the draw
// wrote back to the record. Draw runs KeepShownPageCurrent before DrawCduPage, so a test sees the
// effect of the two together. The aircraft, fix and route sit around latitude 47 and one degree of
// longitude, which keeps the expected distances easy to work out. Crossings are either planted in
// the lines, to test their texts, or requested from the route, to test when they are computed.
std::vector<std::string> Draw() {
    fmcData.CduPageId = PAGE_FIX_INFO;
    KeepShownPageCurrent();
    DrawCduPage();
    return CduPicture(hub.screen);
}

// Starts from a blank record, which matters because the ident is copied without its terminator.
// Line kinds stay unset, so a test has to choose them afterwards.
void StartFixAt(FixInfoRecord& fix, const char* ident, double lat, double lon) {
    fix = FixInfoRecord{};
    std::memcpy(fix.fixLeg.ident, ident, strnlen(ident, 7));
    fix.fixLeg.latitude = lat;
    fix.fixLeg.longitude = lon;
    fix.active = 1;
    // A blank coordinate would be an ordinary position, so each crossing is marked as unknown
    // explicitly.
    for (FixInfoLine& line : fix.lines) line.crossingLatitude = line.crossingLongitude = kNoCrossing;
    fix.abeam.crossingLatitude = fix.abeam.crossingLongitude = kNoCrossing;
}

TEST_F(FixInfoPage, WithoutAFixThePageAsksForOne) {
    fmcData.FixInfoPageNumber = 0;   // as a state file may hold it
    const std::vector<std::string> p = Draw();
    // The out-of-range number is corrected in the stored data and not just in the title.
    EXPECT_EQ(fmcData.FixInfoPageNumber, 1);
    EXPECT_EQ(p[0], "00 c2/0/6\"FIX INFO\" c4/1/2\"1/2    \"");
    EXPECT_EQ(p[1], "01 c0/1/0\"  FIX\" c2/1/6\"BRG/DIS  FR\"");
    EXPECT_EQ(p[2], "02 c0/0/5[#]");
    EXPECT_EQ(p[3], "03 c0/1/5000\"BRG/DIST\" c1/1/5000\"ETA\" c3/1/5000\"DTG\" c4/1/5000\"ALT\"");
    EXPECT_EQ(p[10], "10");
    EXPECT_EQ(p[11], "11 c3/1/5000\"PRED\" c4/1/5000\"ETA-ALT\"");
    EXPECT_EQ(p[12], "12");
}

TEST_F(FixInfoPage, ANewFixAndLinesWhoseCrossingIsNotKnown) {
    fmcData.fmcStateRecord.fmcLatitude = 47.0;
    fmcData.fmcStateRecord.fmcLongitude = -122.0;
    fmcData.FixInfoPageNumber = 2;
    StartFixAt(fmcData.fixInfoRecord2, "ABC", 47.0, -121.0);
    std::vector<std::string> p = Draw();
    EXPECT_EQ(p[0], "00 c2/0/6\"FIX INFO\" c4/1/2\"2/2    \"");
    // The aircraft is due west of the fix: the radial from it, 41 nm.
    const int32_t radial = RoundToInt(fmcData.fixInfoRecord2.fixLeg.course);
    // The text is built from the course that the draw left in the record, so this checks its
    // three-digit form and not its value.
    char expected[64];
    std::snprintf(expected, sizeof(expected), "02 c0/0/0\"ABC\" c2/0/6\"%03d/41\"", radial);
    EXPECT_EQ(p[2], expected);
    // One degree of longitude at 47 north is about 60 * cos 47 = 40.9 nm, shown as 41.
    EXPECT_NEAR(fmcData.fixInfoRecord2.fixLeg.distance, 40.9f, 0.1f);
    for (int row : {4, 6, 8}) EXPECT_EQ(p[row], "0" + std::to_string(row) + " c0/0/0\" - - - / - -\"");
    EXPECT_EQ(p[10], "10 c0/0/0\" < ABEAM\"");
    EXPECT_EQ(p[12], "12 c0/0/0\" < ERASE FIX\"");

    // Kind 1 gives a radial, 2 a distance and 3 both. The half that was not given is dashed, and a
    // radial of 5 is padded to 005.
    fmcData.fixInfoRecord2.lines[0].kind = 1;
    fmcData.fixInfoRecord2.lines[0].radial = 90;
    fmcData.fixInfoRecord2.lines[1].kind = 2;
    fmcData.fixInfoRecord2.lines[1].distance = 25;
    fmcData.fixInfoRecord2.lines[2].kind = 3;
    fmcData.fixInfoRecord2.lines[2].radial = 5;
    fmcData.fixInfoRecord2.lines[2].distance = 12;
    p = Draw();
    EXPECT_EQ(p[4], "04 c0/0/0\" 090 / - -\"");
    EXPECT_EQ(p[6], "06 c0/0/0\" - - - / 25\"");
    EXPECT_EQ(p[8], "08 c0/0/0\" 005 / 12\"");
    // The abeam line asked for with no point found: dashes.
    fmcData.fixInfoRecord2.abeam.kind = 1;
    p = Draw();
    EXPECT_EQ(p[10], "10 c0/0/0\" - - - / - -\"");
}

TEST_F(FixInfoPage, CrossingsWithTheirPredictions) {
    fmcData.fmcStateRecord.fmcLatitude = 47.0;
    fmcData.fmcStateRecord.fmcLongitude = -122.0;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CLIMB;
    fmcData.performanceRecord.transitionAltitude = 18000;
    fmcData.FixInfoPageNumber = 1;
    StartFixAt(fmcData.fixInfoRecord1, "ABC", 47.0, -121.0);
    struct Line {
        int32_t kind;
        float eta;
        float altitude;
    };
    // With the transition altitude at 18000, 9500 and 800 print in feet, the latter as 0800, and
    // 35000 prints as FL350. The times 14.5 and 14.75 become 1430 and 1445.
    const Line lines[3] = {{1, 14.5f, 9500.0f}, {2, 14.75f, 800.0f}, {1, 15.0f, 35000.0f}};
    for (int i = 0; i < 3; ++i) {
        FixInfoLine& l = fmcData.fixInfoRecord1.lines[i];
        l.kind = lines[i].kind;
        l.radial = 270;
        // Each line gets both a radial and a distance, but only the half its kind names is the
        // entry. The other is replaced from the crossing when the page is drawn.
        l.distance = 30;
        l.crossingLatitude = 47.0f;
        l.crossingLongitude = -121.5f;
        l.eta = lines[i].eta;
        l.altitude = lines[i].altitude;
    }
    std::vector<std::string> p = Draw();
    // Radial large, distance small (1006); course small, distance large (104).
    EXPECT_EQ(p[4].rfind("04 c0/1006/0\" 270 / 20\" c1/0/5000\"1430 z\" c3/0/5000\"20\" c4/0/5000\" 9500  \"", 0), 0u)
        << p[4];
    // The 30 set above was overwritten: half a degree of longitude at 47 north is about 20.5 nm,
    // shown as 20.
    EXPECT_EQ(fmcData.fixInfoRecord1.lines[0].distance, 20);
    // The course on this line is worked out from the crossing, so the checks match the text around
    // it and not the number.
    EXPECT_NE(p[6].find("c0/104/0\""), std::string::npos) << p[6];
    EXPECT_NE(p[6].find(" / 30\" c1/0/5000\"1445 z\""), std::string::npos) << p[6];
    EXPECT_NE(p[6].find("c4/0/5000\" 0800  \""), std::string::npos) << p[6];
    EXPECT_NE(p[8].find("c4/0/5000\"FL350  \""), std::string::npos) << p[8];
    // The aircraft is half a degree west of the crossing, as far as the fix is east of it, so both
    // distances come to about 20.5 nm.
    EXPECT_NEAR(fmcData.fixInfoRecord1.lines[0].distanceToGo, 20.5f, 0.1f);

    // No flight phase, or no prediction there: no ETA and no altitude.
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_NONE;
    p = Draw();
    EXPECT_EQ(p[4], "04 c0/1006/0\" 270 / 20\" c3/0/5000\"20\"");
    // A flight phase is set again first, so that what is missing next can only come from the
    // line's own values.
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CRUISE;
    // Each marker removes only its own cell: the time from the first line, the altitude from the
    // second.
    fmcData.fixInfoRecord1.lines[0].eta = kNoEta;
    fmcData.fixInfoRecord1.lines[1].altitude = 0.0f;
    p = Draw();
    EXPECT_EQ(p[4].find("c1/"), std::string::npos);
    EXPECT_EQ(p[6].find("c4/"), std::string::npos);
}

TEST_F(FixInfoPage, ThePageComputesOnRequestAndEvery151Draws) {
    fmcData.fmcStateRecord.fmcLatitude = 47.0;
    fmcData.fmcStateRecord.fmcLongitude = -122.0;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    Rte1.startLatitude = 46.5;
    Rte1.startLongitude = -121.5;
    // Both legs lie on longitude -121.5, so a line due west from the fix meets the route there.
    AppendLeg(&Rte1, 47.0, -121.5, 0.0f, "P1");
    AppendLeg(&Rte1, 47.5, -121.5, 0.0f, "P2");
    fmcData.FixInfoPageNumber = 1;
    StartFixAt(fmcData.fixInfoRecord1, "ABC", 47.0, -121.0);
    FixInfoLine& radial = fmcData.fixInfoRecord1.lines[0];
    radial.kind = 1;
    // Due west is 270 true. The variation is taken off because the line holds a magnetic radial,
    // and a negative result is wrapped by 360.
    double r = 270.0 - StandardMagneticVariationDeg(47.0, -121.0);
    radial.radial = RoundToInt(r < 0.0 ? r + 360.0 : r);
    fmcData.fixInfoRecord1.refreshRequested = 1;
    Draw();
    // The request is used up by the draw that serves it, and the count stays at 0.
    EXPECT_EQ(fmcData.fixInfoRecord1.refreshRequested, 0);
    EXPECT_NEAR(radial.crossingLongitude, -121.5f, 0.01f);
    EXPECT_EQ(fmcData.FixInfoDrawCount, 0u);

    // Moved by hand: kept for 150 draws, computed again at the 151st.
    radial.crossingLatitude = 10.0f;
    // Latitude 10 is far from the true crossing near 47, so a new computation would show at once.
    // These draws take the count from 0 to 150 without one; the next computes and sets it back to
    // 0.
    for (int i = 0; i < 150; ++i) Draw();
    EXPECT_EQ(radial.crossingLatitude, 10.0f);
    EXPECT_EQ(fmcData.FixInfoDrawCount, 150u);
    Draw();
    EXPECT_NE(radial.crossingLatitude, 10.0f);
    EXPECT_EQ(fmcData.FixInfoDrawCount, 0u);

    // A page without a fix starts the count again.
    fmcData.fixInfoRecord1.active = 0;
    // 40 is well short of the limit, so the return to 0 must come from the missing fix and not
    // from the interval.
    fmcData.FixInfoDrawCount = 40;
    Draw();
    EXPECT_EQ(fmcData.FixInfoDrawCount, 0u);
}

TEST_F(FixInfoPage, ARecordFromADamagedStateFileDrawsWithoutFault) {
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    AppendLeg(&Rte1, 47.0, -121.5, 0.0f, "P1");
    AppendLeg(&Rte1, 47.5, -121.5, 0.0f, "P2");
    fmcData.FixInfoPageNumber = 1;
    // Covers not-a-number, huge values of both signs, and 400, which is finite but outside any
    // latitude or longitude.
    for (double bad : {std::nan(""), 1e30, -1e30, 400.0}) {
        StartFixAt(fmcData.fixInfoRecord1, "ABC", bad, bad);
        fmcData.fixInfoRecord1.lines[0].kind = 1;
        // The bad values are spread over the lines: a huge radial, a negative distance, and a
        // crossing with an unusable position, time and altitude.
        fmcData.fixInfoRecord1.lines[0].radial = 1 << 30;
        fmcData.fixInfoRecord1.lines[1].kind = 2;
        fmcData.fixInfoRecord1.lines[1].distance = -5;
        fmcData.fixInfoRecord1.lines[2].kind = 1;
        fmcData.fixInfoRecord1.lines[2].crossingLatitude = std::nanf("");
        fmcData.fixInfoRecord1.lines[2].crossingLongitude = 1e30f;
        fmcData.fixInfoRecord1.lines[2].eta = 1e30f;
        fmcData.fixInfoRecord1.lines[2].altitude = std::nanf("");
        fmcData.fixInfoRecord1.abeam.kind = 1;
        fmcData.fixInfoRecord1.abeam.crossingLatitude = 1e30f;
        // Without a flight phase the time and altitude texts would be skipped, and their bad
        // values never formatted.
        fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CLIMB;
        Draw();
        // The first draw takes the record as it stands; this one also asks for crossings to be
        // computed from the bad position.
        fmcData.fixInfoRecord1.refreshRequested = 1;
        const std::vector<std::string> p = Draw();
        // Only cells that do not depend on the damaged values are compared, and the message names
        // the value that failed.
        EXPECT_EQ(p[0], "00 c2/0/6\"FIX INFO\" c4/1/2\"1/2    \"") << bad;
        EXPECT_EQ(p[12], "12 c0/0/0\" < ERASE FIX\"") << bad;
    }
}

}  // namespace
}  // namespace fmc_test

/*
 * Drives the inertial reference units through simulated time and checks their states, lights,
 * warning horn and readouts. The timed tests write selectors, buses or options into the shared
 * records and tokens, call the update once so that the change takes effect at the current tick,
 * then run it over a count of ticks at 18 a second. That first update starts the period being
 * measured, so the counts that follow run from it. The readout tests skip the update and write the
 * unit's state and offsets directly before calling the readout functions.
 */
#include <cmath>

#include "systems/inertial_reference.h"
#include "systems/iru_readouts.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

constexpr double kLatitudeUnitsPerDegree = 10001750.0 / 90.0;
constexpr double kLongitudeUnitsPerDegree = 281474976710656.0 / 360.0;

class IrsTest : public SystemsTest {
protected:
    void SetUp() override {
        // The base fixture goes first, so the powered buses, parked position and ground flag below
        // are what a test starts from. Tests then take away the one condition they are about.
        SystemsTest::SetUp();
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.hotBatteryBus = BUS_POWERED;
        Position(47.45, -122.30);
        Token(TOKEN_ON_GROUND) = 1;
    }
    OverheadRecord& O() { return R().overhead; }
    void Position(double latitude, double longitude) {
        Token(TOKEN_LATITUDE_RAW) = latitude * kLatitudeUnitsPerDegree;
        Token(TOKEN_LONGITUDE_RAW) = longitude * kLongitudeUnitsPerDegree;
    }
    void Update() { UpdateInertialReferenceSystem(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateInertialReferenceSystem(); }); }
    void SelectAll(int32_t mode) {
        for (int32_t& selector : O().iruModeSelector) selector = mode;
    }
};

TEST_F(IrsTest, AnAlignmentTakesSixThenOneHundredTwentySixSecondsAndEntersNav) {
    SelectAll(IRU_MODE_NAV);
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_START);
    EXPECT_EQ(O().irsOnDcLight[0], 1);   // the first three seconds
    // 108 ticks are 6 s x 18. The state changes on the first tick past the period, hence the
    // separate single tick; 2268 = 126 x 18 works the same way below.
    UpdateFor(108);
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_START);
    UpdateFor(1);
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGNING);
    EXPECT_EQ(O().irsAlignLight[0], 1);
    EXPECT_EQ(O().iruLatitudeOutput[0], kIruNoEntry);
    UpdateFor(2268);
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGNING);
    UpdateFor(1);
    EXPECT_EQ(O().iruState[0], IRU_STATE_NAV);
    EXPECT_EQ(O().irsSummary, IRS_SUMMARY_THREE_NAV);
    EXPECT_EQ(O().irsAlignLight[0], 0);
    EXPECT_NEAR(O().iruLatitudeOutput[1], 47.45, 1e-6);
    EXPECT_NEAR(O().iruLongitudeOutput[2], -122.30, 1e-6);
}

TEST_F(IrsTest, TheLongAlignmentOptionTakesTenMinutes) {
    R().systemsData.longIrsAlignmentOption = 1;
    SelectAll(IRU_MODE_NAV);
    Update();
    // 109 ticks pass the starting phase, then 10926 / 18 = 607 s of aligning, with nav one tick
    // later.
    UpdateFor(109 + 10926);
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGNING);
    UpdateFor(1);
    EXPECT_EQ(O().iruState[0], IRU_STATE_NAV);
}

TEST_F(IrsTest, MovingDuringTheAlignmentFaultsItAndOffThenNavStartsItAgain) {
    SelectAll(IRU_MODE_NAV);
    Update();
    UpdateFor(200);
    // 0.01 degree of latitude is about 1111 raw units, enough movement to fault the alignment on
    // the next update.
    Position(47.46, -122.30);   // towed about a kilometre
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_FAULT);
    bool blinked = false;
    // Steps one tick at a time because the light has to be sampled after every update; a single
    // longer run would show only its last state.
    for (int i = 0; i < 40; ++i) {
        AdvanceTicks(1);
        Update();
        blinked = blinked || O().irsAlignLight[0] == 0;
    }
    EXPECT_TRUE(blinked);
    SelectAll(IRU_MODE_OFF);
    Update();
    // From a fault, off takes effect at once, without the thirty-second shutdown that follows nav.
    EXPECT_EQ(O().iruState[0], IRU_STATE_OFF);
    SelectAll(IRU_MODE_NAV);
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_START);
    // The full time is needed again: nothing of the faulted alignment counts.
    UpdateFor(109 + 2269);
    EXPECT_EQ(O().iruState[0], IRU_STATE_NAV);
}

TEST_F(IrsTest, WithPositionEntryRequiredAnAlignmentWithoutOneFaults) {
    R().systemsData.irsAlignWaitsForPositionOption = 1;
    SelectAll(IRU_MODE_NAV);
    Update();
    EXPECT_EQ(O().iruLatitudeOffset[0], kIruNoEntry);
    // 109 + 2269 is the exact tick count at which a normal alignment reaches nav, so the missing
    // entry shows as a fault in its place.
    UpdateFor(109 + 2269);
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_FAULT);
}

TEST_F(IrsTest, OffFromNavShutsDownInThirtySeconds) {
    SelectAll(IRU_MODE_NAV);
    Update();
    UpdateFor(109 + 2269);
    SelectAll(IRU_MODE_OFF);
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_SHUTDOWN);
    EXPECT_EQ(O().irsAlignLight[0], 1);
    // The position offset is dropped as the shutdown begins, not when the unit reaches off.
    EXPECT_EQ(O().iruLatitudeOffset[0], kIruNoEntry);
    UpdateFor(540);
    EXPECT_EQ(O().iruState[0], IRU_STATE_SHUTDOWN);
    UpdateFor(1);
    EXPECT_EQ(O().iruState[0], IRU_STATE_OFF);
}

TEST_F(IrsTest, AFailureCodeFaultsItsUnitsOnly) {
    SelectAll(IRU_MODE_NAV);
    O().irsFailure = 4;   // two units fail
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_FAULT);
    EXPECT_EQ(O().iruState[1], IRU_STATE_FAULT);
    EXPECT_EQ(O().iruState[2], IRU_STATE_ALIGN_START);
    EXPECT_EQ(O().irsFaultLight[0], 1);
    EXPECT_EQ(O().irsFaultLight[2], 0);
    O().irsFailure = 0;
    // With the selectors still in nav, clearing the failure restarts the alignment by itself; no
    // turn through off is needed.
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_ALIGN_START);
}

TEST_F(IrsTest, OnTheHotBatteryTheUnitsStayAlignedWithOnDcAndTheHornSoundsAfterAMinute) {
    SelectAll(IRU_MODE_NAV);
    Update();
    UpdateFor(109 + 2269);
    R().electrical.leftMainAcBus = 0;
    Update();
    EXPECT_EQ(O().iruState[0], IRU_STATE_NAV);
    EXPECT_EQ(O().irsOnDcLight[0], 1);
    EXPECT_EQ(O().irsOnDcLight[2], 0);
    // The minute is 1080 ticks. The checks stand at 1079 and 1081, one on either side of it.
    UpdateFor(1079);
    EXPECT_FALSE(dsoundhost::FindBuffer("IRUDC").playing);
    UpdateFor(2);
    EXPECT_TRUE(dsoundhost::FindBuffer("IRUDC").playing);
    R().electrical.leftMainAcBus = BUS_POWERED;
    Update();
    EXPECT_FALSE(dsoundhost::FindBuffer("IRUDC").playing);
    R().electrical.hotBatteryBus = 0;
    Update();
    EXPECT_EQ(O().irsDcFailLight[0], 1);
}

TEST_F(IrsTest, EachAlignmentDrawsItsDriftRateInUnitOrder) {
    // The lowest, highest and middle draws give the rates -14, 14 and 0, which shows both the
    // range and that unit 0 draws first.
    const int draws[] = {0, 32767, 16384};
    crt_rand_script(draws, 3);
    SelectAll(IRU_MODE_NAV);
    Update();
    EXPECT_EQ(crt_rand_count(), 3u);
    EXPECT_EQ(afds().iruDriftRate[0], -14);
    EXPECT_EQ(afds().iruDriftRate[1], 14);
    EXPECT_EQ(afds().iruDriftRate[2], 0);
    UpdateFor(100);
    EXPECT_EQ(crt_rand_count(), 3u);   // no draw while aligning
}

TEST_F(IrsTest, TheDriftGrowsWithTimeAtTheDrawnRateAndNotBelowNormalRate) {
    R().systemsData.irsPositionDriftOption = 1;
    // One value is scripted although three units draw; the checks below read only unit 0, the
    // first to draw.
    const int draws[] = {32767};
    crt_rand_script(draws, 1);
    SelectAll(IRU_MODE_NAV);
    Update();
    UpdateFor(109 + 2269);
    Token(TOKEN_IAS_KT) = 250;
    const double start = O().iruLatitudeOffset[0];
    UpdateFor(18 * 3000);   // fifty minutes at rate 14
    // The latitude offset is in degrees and the longitude offset in nautical miles. Both grow by
    // the same distance here: 0.019444 degrees x 60 = 1.1667 nm, which is 1.4 nm an hour for fifty
    // minutes.
    EXPECT_NEAR(O().iruLatitudeOffset[0] - start, 14 * 2.57201646090535e-8 * 18 * 3000, 1e-9);
    EXPECT_NEAR(O().iruLongitudeOffsetNm[0], 14 * 1.5432098765432098e-6 * 18 * 3000, 1e-6);
    afds().simRateX100 = 50;   // one tick a frame: nothing accumulates
    const double before = O().iruLatitudeOffset[0];
    UpdateFor(1000);
    EXPECT_EQ(O().iruLatitudeOffset[0], before);
}

struct ReadoutCase {
    const char* name;
    int32_t state;
    double latitude;
    double latitudeOffset;
    double longitudeOffsetNm;
    // Stored as the unit's latitude output before the longitude is read, where it scales miles to
    // degrees.
    double latitudeOutputForCosine;
    double expectedLatitude;
    double expectedLongitude;
};

TEST_F(IrsTest, TheReadoutsApplyTheUnitsOffsets) {
    // At 60 degrees, 60 nm / (60 x cos 60) = 2 degrees, so 10 becomes 12. Past the pole, 89.5 + 1
    // = 90.5 reflects to 89.5 and 10 + 180 wraps to -170. At the pole the cosine is taken at
    // 89.999 degrees, giving an offset of some 57296 degrees; wrapping keeps every small error in
    // that, so the radian factor must match to the last digits.
    const ReadoutCase cases[] = {
        {"aligning shows nothing", IRU_STATE_ALIGNING, 47.0, 0.0, 0.0, 47.0, kIruNoEntry, kIruNoEntry},
        {"attitude shows no position", IRU_STATE_ATTITUDE, 47.0, 0.0, 0.0, 47.0, kIruNoEntry, kIruNoEntry},
        {"60 nm east at 60 degrees is 2 degrees", IRU_STATE_NAV, 60.0, 0.0, 60.0, 60.0, 60.0, 12.0},
        {"over the pole the latitude reflects and the longitude turns", IRU_STATE_NAV, 89.5, 1.0, 0.0, 89.5, 89.5, -170.0},
        {"at the pole itself the longitude stays finite", IRU_STATE_NAV, 90.0, 0.0, 60.0, 90.0, 90.0, 10.0 + 60.0 / (60.0 * std::cos(89.999 * 0.017453292522222223))},
    };
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIruReadoutState();
        Position(c.latitude, 10.0);
        O().iruState[0] = c.state;
        O().iruLatitudeOffset[0] = c.latitudeOffset;
        O().iruLongitudeOffsetNm[0] = c.longitudeOffsetNm;
        O().iruLatitudeOutput[0] = c.latitudeOutputForCosine;
        EXPECT_NEAR(IruLatitude(0), c.expectedLatitude, 1e-6);
        double longitude = IruLongitude(0);
        if (c.expectedLongitude != kIruNoEntry) {
            EXPECT_TRUE(std::isfinite(longitude));
            EXPECT_GT(longitude, -180.0);
            EXPECT_LE(longitude, 180.0);
            // Wraps as the readout does: 12 + 540 = 552, modulo 360 is 192, less 180 is 12. This
            // form yields -180 where the readout's range has 180, so the comparison below swaps
            // that one value.
            const double expected = std::fmod(c.expectedLongitude + 540.0, 360.0) - 180.0;
            EXPECT_NEAR(longitude, expected == -180.0 ? 180.0 : expected, 1e-6);
        } else {
            EXPECT_EQ(longitude, kIruNoEntry);
        }
    }
}

TEST_F(IrsTest, ALongitudeOfMinus180ReadsAs180) {
    Position(0.0, -179.0);
    O().iruState[0] = IRU_STATE_NAV;
    O().iruLatitudeOutput[0] = 0.0;
    // On the equator 60 nm is one degree, so -179 - 1 lands exactly on the excluded end of the
    // range.
    O().iruLongitudeOffsetNm[0] = -60.0;
    EXPECT_NEAR(IruLongitude(0), 180.0, 1e-6);
}

TEST_F(IrsTest, TheHeadingTakesTheEnteredErrorInTenths) {
    Token(TOKEN_MAGNETIC_HEADING) = 1.0;
    O().iruState[1] = IRU_STATE_ATTITUDE;
    // 25 tenths are 2.5 degrees, taken off the magnetic heading: 1.0 - 2.5 = -1.5, which wraps to
    // 358.5.
    O().iruHeadingEntry[1] = 25.0;
    EXPECT_NEAR(IruHeading(1), 358.5, 1e-9);
    O().iruHeadingEntry[1] = kIruNoEntry;
    EXPECT_EQ(IruHeading(1), kIruNoEntry);
    O().iruState[1] = IRU_STATE_ALIGNING;
    // Zero is a valid entry, so the blank heading here comes from the aligning state alone.
    O().iruHeadingEntry[1] = 0.0;
    EXPECT_EQ(IruHeading(1), kIruNoEntry);
}

}  // namespace
}  // namespace systems_test

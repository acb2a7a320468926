/*
 * Feeds IrsPositionMonitor a fixed radio position, the outputs of three inertial units and a
 * settable clock, and checks which of them becomes the FMC position. With radios received the
 * radio position wins and its difference to a unit is learnt as that unit's bias; after the loss
 * it stands in for 12 minutes, and then the corrected units take over. Biases, loss word and
 * message latch persist from call to call, so the order of the calls in a test matters.
 */
#include "fmc/cycle/tests/cycle_test_bed.h"

namespace cycle_test {
namespace {

constexpr double kRadioLat = 47.5;
constexpr double kRadioLon = -122.3;

class IrsMonitorTest : public CycleTest {
protected:
    // The last position lies far from both the radio and the units, so a latitude of 40.0 in a
    // result shows that the position was held.
    void SetUp() override {
        CycleTest::SetUp();
        hub.state.lastLatitude = 40.0;
        hub.state.lastLongitude = -100.0;
        // No station: no radio updating unless a test gives one.
        hub.afds.nav1TuningMode = NAV_TUNING_AUTO;
        hub.afds.nav2TuningMode = NAV_TUNING_AUTO;
    }

    static void Unit(int unit, int32_t state, double lat, double lon) {
        hub.overhead.iruState[unit] = state;
        hub.overhead.iruLatitudeOutput[unit] = lat;
        hub.overhead.iruLongitudeOutput[unit] = lon;
    }
    static void RadiosReceive(bool receive) { hub.cockpit.dmeStationTable[0].kind = receive ? 3 : 0; }
    void Monitor() {
        IrsPositionMonitor(kRadioLat, kRadioLon, &hub.state, &lossWord, hub.scratchpad, hub.savedEntry);
    }

    // Carried from one Monitor call to the next: 0 at the start of a test, and set to 1 where the
    // 12 minutes count as over.
    int32_t lossWord = 0;
};

TEST_F(IrsMonitorTest, TheUnitsUsedAreAllThreeElseLeftElseCentre) {
    struct Case {
        int32_t left, centre, right;
        int32_t expectedSet;
        double expectedLat;
    };
    // Unit latitudes 47.0, 47.3 and 47.9.
    const Case cases[] = {
        {IRU_STATE_NAV, IRU_STATE_NAV, IRU_STATE_NAV, IRS_SET_ALL, (47.0 + 47.3 + 47.9) / 3.0},
        {IRU_STATE_NAV, IRU_STATE_OFF, IRU_STATE_NAV, IRS_SET_LEFT, 47.0},   // two units: the left alone
        {IRU_STATE_OFF, IRU_STATE_NAV, IRU_STATE_NAV, IRS_SET_CENTRE, 47.3},
        {IRU_STATE_OFF, IRU_STATE_NAV, IRU_STATE_OFF, IRS_SET_CENTRE, 47.3},
        {IRU_STATE_OFF, IRU_STATE_OFF, IRU_STATE_NAV, IRS_SET_NONE, 40.0},   // the right alone is not used: the position stays
        {IRU_STATE_OFF, IRU_STATE_OFF, IRU_STATE_OFF, IRS_SET_NONE, 40.0},
    };
    hub.state.onGround = 1;
    for (const Case& c : cases) {
        Unit(0, c.left, 47.0, -122.0);
        Unit(1, c.centre, 47.3, -122.0);
        Unit(2, c.right, 47.9, -122.0);
        hub.state.fmcLatitude = 0.0;
        // Put back for every case, as an earlier one may have moved it, and the cases without a
        // usable unit are expected to fall back on 40.0.
        hub.state.lastLatitude = 40.0;
        Monitor();
        EXPECT_EQ(hub.state.irsSource, c.expectedSet) << c.left << c.centre << c.right;
        EXPECT_NEAR(hub.state.fmcLatitude, c.expectedLat, 1e-9) << c.left << c.centre << c.right;
        EXPECT_EQ(hub.state.fmcPositionSource, c.expectedSet == IRS_SET_NONE ? POSITION_SOURCE_NONE : POSITION_SOURCE_IRS);
    }
}

TEST_F(IrsMonitorTest, AcrossTheDateLineTheUnitsAreAveragedOnOneSide) {
    hub.state.onGround = 1;
    Unit(0, IRU_STATE_NAV, 10.0, 179.8);
    Unit(1, IRU_STATE_NAV, 10.0, -179.6);
    Unit(2, IRU_STATE_NAV, 10.0, -179.9);
    Monitor();
    // Taken on one side the longitudes are 179.8, 180.4 and 180.1, with a mean of 180.1, which is
    // -179.9. A plain mean of the signed values would give about -59.9.
    EXPECT_NEAR(hub.state.fmcLongitude, -179.9, 1e-9);
    EXPECT_NEAR(hub.state.irsLongitude, -179.9f, 1e-4);
}

TEST_F(IrsMonitorTest, RadioUpdatingSetsThePositionAndTeachesTheBiases) {
    Unit(0, IRU_STATE_NAV, kRadioLat + 0.01, kRadioLon);
    Unit(1, IRU_STATE_NAV, kRadioLat, kRadioLon - 0.02);
    Unit(2, IRU_STATE_NAV, kRadioLat, kRadioLon);
    RadiosReceive(true);
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_RADIO);
    EXPECT_DOUBLE_EQ(hub.state.fmcLatitude, kRadioLat);
    EXPECT_DOUBLE_EQ(hub.state.lastLongitude, kRadioLon);
    EXPECT_FLOAT_EQ(hub.state.radioLatitude, static_cast<float>(kRadioLat));
    // A correction is the radio position less the unit's own: unit 0 reads 0.01 too far north and
    // gets -0.01.
    EXPECT_NEAR(hub.state.irsLatitudeCorrection[0], -0.01, 1e-6);
    EXPECT_NEAR(hub.state.irsLongitudeCorrection[1], 0.02, 1e-6);
    EXPECT_STREQ(Scratchpad(), "");

    // Radios lost: the units, corrected, give the radio position back.
    RadiosReceive(false);
    lossWord = 1;   // the 12 minutes already over
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_IRS);
    EXPECT_NEAR(hub.state.fmcLatitude, kRadioLat, 1e-6);
    EXPECT_NEAR(hub.state.fmcLongitude, kRadioLon, 1e-5);
    // A unit that leaves NAV forgets its bias.
    hub.overhead.iruState[1] = IRU_STATE_OFF;
    Monitor();
    EXPECT_EQ(hub.state.irsLongitudeCorrection[1], 0.0f);
}

TEST_F(IrsMonitorTest, VerifyPositionWhenTheRadioAndTheUnitsDisagreeBeyond12Nm) {
    RadiosReceive(true);
    // A minute of latitude is about a nautical mile, so 11 / 60 degree here and 13 / 60 below lie
    // 1 nm either side of the limit.
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat + 11.0 / 60.0, kRadioLon);
    Monitor();
    EXPECT_STREQ(Scratchpad(), "");
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat + 13.0 / 60.0, kRadioLon);
    // An entry being typed must not be lost: it moves to savedEntry while the message is up.
    std::memcpy(hub.scratchpad, "KSEA", 5);
    Monitor();
    EXPECT_STREQ(Scratchpad(), "VERIFY POSITION");
    EXPECT_STREQ(hub.savedEntry, "KSEA");
    EXPECT_EQ(hub.state.messageShowing, 1);
    // Once, until the latch is cleared.
    ClearMessage();
    Monitor();
    EXPECT_STREQ(Scratchpad(), "");
}

TEST_F(IrsMonitorTest, ADisagreementWhileAMessageShowsOnlyLatches) {
    RadiosReceive(true);
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat + 13.0 / 60.0, kRadioLon);
    // A message already up is not replaced, but the latch is set all the same, so this
    // disagreement is not announced after the message is cleared either.
    hub.state.messageShowing = 1;
    std::memcpy(hub.scratchpad, "INVALID ENTRY", 14);
    Monitor();
    EXPECT_STREQ(Scratchpad(), "INVALID ENTRY");
    ClearMessage();
    Monitor();
    EXPECT_STREQ(Scratchpad(), "");
    EXPECT_EQ(irsMonitor.verifyLatched, 1);
}

TEST_F(IrsMonitorTest, WithoutAnAlignedUnitThereIsNothingToDisagreeWith) {
    RadiosReceive(true);
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_RADIO);
    EXPECT_STREQ(Scratchpad(), "");
}

TEST_F(IrsMonitorTest, TwelveMinutesAfterTheRadiosWentItIsIrsNavOnly) {
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat, kRadioLon);
    RadiosReceive(true);
    // Start near the tick count's wrap: the 12 minutes run across it.
    win32host::SetClock(0xFFFFFFFFu - 60000u);
    Monitor();
    RadiosReceive(false);
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat + 0.001, kRadioLon);
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_RADIO);   // the radio position still stands in
    // One millisecond short of 12 x 60 x 1000 = 720000. The clock wraps on the way, so the elapsed
    // time has to come from an unsigned difference, not from comparing two tick values.
    win32host::AdvanceClock(719999);
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_RADIO);
    EXPECT_STREQ(Scratchpad(), "");
    win32host::AdvanceClock(1);
    Monitor();
    EXPECT_STREQ(Scratchpad(), "IRS NAV ONLY");
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_IRS);
    // The biases learnt while the radio position stood in correct the units; the
    // position drifts on with them.
    EXPECT_NEAR(hub.state.fmcLatitude, kRadioLat, 1e-6);
    // The bias learnt is -0.001, so units at +0.003 give +0.002.
    for (int unit = 0; unit < 3; ++unit) Unit(unit, IRU_STATE_NAV, kRadioLat + 0.003, kRadioLon);
    Monitor();
    EXPECT_NEAR(hub.state.fmcLatitude, kRadioLat + 0.002, 1e-6);
    ClearMessage();
    win32host::AdvanceClock(720000);
    Monitor();
    EXPECT_STREQ(Scratchpad(), "");
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_IRS);
}

TEST_F(IrsMonitorTest, WithoutUnitsOrRadiosInTheAirThePositionStays) {
    Monitor();
    EXPECT_EQ(hub.state.fmcPositionSource, POSITION_SOURCE_NONE);
    EXPECT_DOUBLE_EQ(hub.state.fmcLatitude, 40.0);
    EXPECT_EQ(lossWord, 0);
    // Null arguments, and below a null record, must end the call without a write through them.
    IrsPositionMonitor(kRadioLat, kRadioLon, nullptr, &lossWord, hub.scratchpad, hub.savedEntry);
    overheadRecord = nullptr;
    IrsPositionMonitor(kRadioLat, kRadioLon, &hub.state, nullptr, nullptr, nullptr);
    EXPECT_EQ(hub.state.irsSource, IRS_SET_NONE);
}

}  // namespace
}  // namespace cycle_test

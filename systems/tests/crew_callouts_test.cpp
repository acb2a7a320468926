/*
 * Plays short flights, tick by tick, past the crew callouts and the first officer's actions. Each
 * test sets the phase, speed, height and levers in the shared records, ticks on, and then checks
 * which phrases were announced and which key events were sent. The callouts and the actions run
 * one after the other on the same records. The expected lists show that reading the announcements
 * also uses them up, so each check covers just the phrases since the one before.
 */
#include <cstring>
#include <vector>

#include "systems/crew_callouts.h"
#include "systems/crew_sim_access.h"
#include "systems/ground_requests.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class CrewTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetCrewCalloutState();
        ResetFirstOfficerState();
        ResetGroundRequestState();
        NoTimedGroundRequests();
        R().hubMain.firstOfficerActive = 1;
        // Speeds are read through this pointer, so it must lead to the record that Ias() writes.
        R().cockpit.airDataBlock = &R().airData;
        R().afds.speedV1 = 140;
        R().afds.speedVr = 150;
        R().afds.speedV2 = 160;
        afds_test::serviceCalls.clear();
    }
    // Time moves before the two updates, so each of them sees a new tick and delays can be counted
    // in calls of Tick().
    void Tick() {
        AdvanceTicks(1);
        UpdateCrewCallouts();
        UpdateFirstOfficerActions();
    }
    void Ticks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) Tick();
    }
    void Ias(double kt) { R().airData.calibratedAirspeedKt = kt; }
    using Phrases = std::vector<int32_t>;
};

// The sweep gains 1 kt a tick and ends at 155, past V1 at 140 and Vr at 150 but short of V2 at
// 160. Each phrase must come once although its speed stays exceeded for the rest of the run.
TEST_F(CrewTest, TheTakeoffCalloutsComeOnceEachInOrder) {
    R().radio.flightPhase = 1;   // TAKEOFF
    R().afds.airGroundState = AIR_GROUND_TAKEOFF_ROLL;
    R().gearFlaps.gearLever = 100;
    for (double kt = 60.0; kt <= 155.0; kt += 1.0) {
        Ias(kt);
        Tick();
    }
    EXPECT_EQ(Announced(), (Phrases{1, 2, 3}));
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().afds.radioHeight = 25.0;
    Ticks(10);
    R().gearFlaps.gearLever = 0;
    Ticks(10);
    EXPECT_EQ(Announced(), (Phrases{4, 5}));
    R().afds.airGroundState = AIR_GROUND_TOUCHDOWN;   // landed: 1-3 wait for 70 kt
    R().radio.flightPhase = 5;
    // 120 kt is above the 70 kt at which the roll callouts are armed again, so slowing down
    // through these speeds after landing says nothing.
    Ias(120.0);
    Ticks(10);
    EXPECT_EQ(Announced(), Phrases{});
}

// A phrase needs the flaps to stand in a detent for more than 18 ticks, one second, after the last
// tick at which they were moving. The tick at 2500 sets the stamp, 18 ticks at 1640 are not
// enough, and the 19th brings the phrase.
TEST_F(CrewTest, TheFlapCalloutsFollowTheFlapsOnceTheyHaveSettled) {
    Tick();   // on the ground the flap callouts are blocked
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().gearFlaps.gearLever = 50;
    Token(TOKEN_LEFT_FLAP_POSITION) = 3950;   // detent 2 at liftoff: nothing said
    Ticks(40);
    EXPECT_EQ(Announced(), Phrases{});
    Token(TOKEN_LEFT_FLAP_POSITION) = 2500;   // moving
    Tick();
    Token(TOKEN_LEFT_FLAP_POSITION) = 1640;   // flaps 1
    Ticks(18);
    EXPECT_EQ(Announced(), Phrases{});
    Tick();
    EXPECT_EQ(Announced(), Phrases{7});
    Token(TOKEN_LEFT_FLAP_POSITION) = 800;    // class 3: moving again
    Tick();
    Token(TOKEN_LEFT_FLAP_POSITION) = 0;
    Ticks(19);
    EXPECT_EQ(Announced(), Phrases{6});
}

// The first officer is switched off here, so the announcements depend on the microphone selection
// and the volume set below.
TEST_F(CrewTest, TheCabinHearsTheTaxiAndTheCruiseAtTheMcpAltitudeWithoutFmcData) {
    R().hubMain.firstOfficerActive = 0;
    R().radio.microphoneSelection = 5;
    R().radio.paVolume = 80;
    R().afds.speedKt = 15.0;
    // 362 ticks are just over 20 seconds of taxiing at 18 ticks a second.
    Ticks(362);
    EXPECT_EQ(Announced(), Phrases{46});
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().afds.altitudeWindow = 17000.0;
    R().radio.flightPhase = 3;
    // 16990 doesn't count as level at 17000, while 16996 rounds up to it.
    Token(TOKEN_ALTITUDE_FT) = 16990.0;
    Tick();
    EXPECT_EQ(Announced(), Phrases{});
    Token(TOKEN_ALTITUDE_FT) = 16996.0;   // rounds to 17000
    Ticks(5);
    EXPECT_EQ(Announced(), Phrases{47});
}

TEST_F(CrewTest, TheFirstOfficerRaisesTheGearAbove50FtOnce) {
    R().hubMain.firstOfficerHandlesGear = 1;
    R().gearFlaps.gearLever = 100;
    Tick();   // on the ground: the gear-up action is armed
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().afds.radioHeight = 40.0;
    // The lever stays at 100 because the event is merely recorded here. That the gear-up is sent
    // once over five ticks at 60 ft is therefore due to the arming being used up, not to the lever
    // having moved.
    Ticks(5);
    EXPECT_EQ(EventCount(EVENT_GEAR_UP), 0);
    R().afds.radioHeight = 60.0;
    Ticks(5);
    EXPECT_EQ(EventCount(EVENT_GEAR_UP), 1);
}

// The actions form a chain: being on the ground arms the gear up, and raising the gear arms the
// gear down. Skipping the first tick on the ground would leave the gear down event unsent.
TEST_F(CrewTest, OnTheApproachTheFirstOfficerLowersTheGearAndResetsTheMcpAltitude) {
    HubMainRecord& hub = R().hubMain;
    hub.firstOfficerHandlesGear = hub.firstOfficerResetsMcpAltitude = 1;
    hub.firstOfficerAltitudeFt = 3000;
    R().gearFlaps.gearLever = 100;
    Tick();
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().afds.radioHeight = 2500.0;   // the gear-down height taken above 1500 ft
    Tick();
    EXPECT_EQ(EventCount(EVENT_GEAR_UP), 1);   // the gear up arms the gear down
    R().gearFlaps.gearLever = 0;
    Ticks(3);
    // The request is answered from the first officer's own altitude of 3000 ft and cleared in the
    // same tick, so it isn't repeated.
    R().afds.resetAltitudeRequest = 1;
    Tick();
    EXPECT_EQ(R().afds.altitudeWindow, 3000.0);
    EXPECT_EQ(R().afds.resetAltitudeRequest, 0);
    R().afds.radioHeight = 1400.0;
    Ticks(3);
    EXPECT_EQ(EventCount(EVENT_GEAR_DOWN), 1);
}

// Climbing, flaps come in above a speed over Vref; on the approach they go out at or below one.
// With Vref 140 the approach steps fall at 220, 200, 180, 170 and 160 kt, which is Vref + 80, +
// 60, + 40, + 30 and + 20.
TEST_F(CrewTest, TheFirstOfficersFlapScheduleClimbingAndOnTheApproach) {
    R().hubMain.firstOfficerHandlesFlaps = 1;
    R().afds.airGroundState = AIR_GROUND_AIRBORNE;
    R().afds.radioHeight = 3000.0;
    Token(TOKEN_VERTICAL_SPEED_RAW) = 2000.0;
    struct Case {
        double positionUnits;
        double vref;
        double iasKt;
        bool climbing;
        int32_t handle;   // -1: none
    } cases[] = {
        {3950, 130, 169, true, -1},  // detent 2: up to 1 above Vref + 40
        {3950, 130, 171, true, 2730},
        {1640, 130, 191, true, 0},   // flaps 1: up above Vref + 60
        {0, 140, 221, false, -1},    // approach: flaps 1 at Vref + 80
        {0, 140, 220, false, 2730},
        {3950, 140, 200, false, 5460},
        {7890, 140, 180, false, 10920},
        {9080, 140, 170, false, 13650},
        {13150, 140, 160, false, 16380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iasKt);
        Token(TOKEN_LEFT_FLAP_POSITION) = 5000;   // moving: the stamp
        Tick();
        Token(TOKEN_LEFT_FLAP_POSITION) = c.positionUnits;
        // The sign of the vertical speed chooses between the climb and the approach schedule.
        Token(TOKEN_VERTICAL_SPEED_RAW) = c.climbing ? 2000.0 : -1000.0;
        Token(TOKEN_ALTITUDE_M) = 3000.0;
        R().afds.referenceSpeed = c.vref;
        Ias(c.iasKt);
        // The event list is emptied for each case, so an event from the case before can't pass for
        // this one's.
        fake_panel::keyEvents.clear();
        Ticks(180);   // the first 10 s after the flaps stood still
        EXPECT_EQ(EventCount(EVENT_FLAPS_SET), 0);
        Tick();
        if (c.handle < 0) EXPECT_EQ(EventCount(EVENT_FLAPS_SET), 0);
        else EXPECT_EQ(EventValues(EVENT_FLAPS_SET), std::vector<UINT32>{static_cast<UINT32>(c.handle)});
    }
}

TEST_F(CrewTest, TheAltimeterIsSetOnceNearTheTopOfDescent) {
    // The record is built as raw bytes with one field filled in at its offset; the alignment lets
    // the buffer be read through the record's type, and memcpy writes the value without a cast.
    alignas(8) uint8_t fmcState[0x400] = {};
    const int32_t cruise = 2;
    std::memcpy(fmcState + 0xA0, &cruise, sizeof(cruise));
    FmcDataTable table = {};
    table.fmcState = reinterpret_cast<FmcStateRecord*>(fmcState);
    fmcDataTable = &table;
    R().hubMain.firstOfficerResetsAltimeter = 1;
    R().cockpit.distanceToDescent = 5.0;
    Tick();
    R().cockpit.distanceToDescent = 2.0;
    Ticks(3);
    EXPECT_EQ(EventCount(EVENT_ALTIMETER_STANDARD), 1);
    // The table lives on this test's stack, so the global pointer must not outlive it.
    fmcDataTable = nullptr;
    Ticks(3);   // no FMC: nothing, and no crash
    EXPECT_EQ(EventCount(EVENT_ALTIMETER_STANDARD), 1);
}

TEST_F(CrewTest, WithoutAirDataNothingKeyedOnSpeedHappens) {
    R().cockpit.airDataBlock = nullptr;
    R().radio.flightPhase = 1;
    R().afds.airGroundState = AIR_GROUND_TAKEOFF_ROLL;
    // The phase and ground state are those of a takeoff roll, so the missing speed source is what
    // keeps the callouts silent; the null pointer must not be followed.
    Ticks(20);
    EXPECT_EQ(Announced(), Phrases{});
}

}  // namespace
}  // namespace systems_test

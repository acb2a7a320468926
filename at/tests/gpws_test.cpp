/*
 * Drives the GPWS modes and the altitude callouts cycle by cycle and checks which sounds they ask
 * for. Most tests fill the shared gpwsInputs, clear gpwsState.activeMessage, run the modes and
 * then the callouts, and read the outcome from auralSounds and the cockpit alert flags. Arming
 * latches live on from cycle to cycle, so the order of the altitudes fed in matters, and a run
 * that needs a fresh start must call ResetGpws and InitAuralSoundRecords. The last two tests set
 * simulator tokens instead and let WarningCycle or ReadGpwsInputs work out the inputs.
 */
#include "at_fixture.h"

#include <vector>

#include "at/aural_sounds.h"
#include "at/gpws.h"

namespace at_test {
namespace {

// The modes driven a cycle at a time on readings set by hand: in flight, powered,
// in landing configuration at 1500 ft, level, at 150 kt.
class GpwsTest : public AtTest {
protected:
    // Sound records are fresh at the start of each test only. Nothing renews them within a test,
    // so one with several independent runs has to do it itself.
    void SetUp() override {
        AtTest::SetUp();
        BindRecords();
        InitAuralSoundRecords();
    }
    // Fields not set here are zero: no vertical speed, bank, deviation or closure rate, no
    // override or inhibit, and a decision height of 0. A test then changes only the readings it is
    // about.
    static GpwsInputs Flying() {
        GpwsInputs in = {};
        in.radioAltitudeFt = 1500.0f;
        in.casKt = 150.0f;
        in.flaps = 16383.0f;
        in.gear = 16383.0f;
        in.powered = 1;
        in.calloutsOn = 1;
        return in;
    }
    // One cycle of the modes and callouts; the player not yet run.
    void Cycle(const GpwsInputs& in) {
        // The active message is cleared so that what the modes raise is ranked within this cycle
        // alone. Requests and latches in auralSounds are left as the previous cycle had them.
        gpwsInputs = in;
        gpwsState.activeMessage = 0;
        RunGpwsModes();
        RunAltitudeCallouts();
    }
    static bool Requested(AuralSoundId id) { return auralSounds[id].request != 0; }
};

// Each mode's envelope at points inside and outside, each after the cycles that
// arm it (ft of radio altitude, or none).
TEST_F(GpwsTest, EachModesEnvelopeGivesItsMessageInsideAndNotOutside) {
    // Speed, flaps, gear and decision height already hold during the arming cycles. The other
    // readings apply to the last cycle only and are zero while arming, so a too low gear case arms
    // at 1200 ft with the gear already up.
    struct Case {
        const char* what;
        AuralSoundId sound;
        std::vector<float> armingRadioFt;
        float radioFt, vsFpm, casKt, flaps, gear, bankDeg, deviation, closureFpm;
        int32_t decisionHeightFt;
        bool flapOverride, gearOverride, glideslopeInhibit;
        bool requested;
    };
    // The flap column uses kDown too, for full flaps. Settings between the two bracket a limit: at
    // 900 ft with a deviation of -60 the glideslope sounds with flaps at 9074 and is silent at
    // 9000.
    constexpr float kUp = 0.0f, kDown = 16383.0f;
    // Many rows sit just either side of a limit. After arming at 200 and 400 ft the loss counts
    // from 400: 349 ft is 51 ft lost and calls don't sink, 350 ft is exactly 50 and does not. At
    // 90 ft the glideslope limit is 85, so -86 sounds and -84 does not. With a decision height of
    // 200, a cycle at 220 ft arms minimums but one at 205 ft is too close to do so.
    const Case cases[] = {
        // what                          sound            arming        RA     VS      CAS  flaps   gear  bank dev   clos   DH
        {"glideslope at 900 ft, -60", SOUND_GLIDESLOPE, {}, 900, 0, 150, 9074, kDown, 0, -60, 0, 0, false, false, false, true},
        {"glideslope within 50", SOUND_GLIDESLOPE, {}, 900, 0, 150, 9074, kDown, 0, -40, 0, 0, false, false, false, false},
        {"glideslope at 1000 ft", SOUND_GLIDESLOPE, {}, 1000, 0, 150, 9074, kDown, 0, -60, 0, 0, false, false, false, false},
        {"glideslope flaps up", SOUND_GLIDESLOPE, {}, 900, 0, 150, 9000, kDown, 0, -60, 0, 0, false, false, false, false},
        {"glideslope inhibited", SOUND_GLIDESLOPE, {}, 900, 0, 150, 9074, kDown, 0, -60, 0, 0, false, false, true, false},
        {"glideslope 90 ft, -86", SOUND_GLIDESLOPE, {}, 90, 0, 150, 9074, kDown, 0, -86, 0, 0, false, false, false, true},
        {"glideslope 90 ft, -84", SOUND_GLIDESLOPE, {}, 90, 0, 150, 9074, kDown, 0, -84, 0, 0, false, false, false, false},
        {"bank 36", SOUND_BANK_ANGLE, {}, 1500, 0, 150, kDown, kDown, 36, 0, 0, 0, false, false, false, true},
        {"bank 34", SOUND_BANK_ANGLE, {}, 1500, 0, 150, kDown, kDown, 34, 0, 0, 0, false, false, false, false},
        {"don't sink after takeoff", SOUND_DONT_SINK, {200, 400}, 340, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"don't sink, 40 ft lost", SOUND_DONT_SINK, {200, 400}, 360, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, not sinking", SOUND_DONT_SINK, {200, 400}, 340, -40, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, landing config", SOUND_DONT_SINK, {200, 400}, 340, -100, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, not armed", SOUND_DONT_SINK, {400}, 340, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, 51 ft lost", SOUND_DONT_SINK, {200, 400}, 349, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"don't sink, 50 ft lost", SOUND_DONT_SINK, {200, 400}, 350, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, -51 fpm", SOUND_DONT_SINK, {200, 400}, 340, -51, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"don't sink, -50 fpm", SOUND_DONT_SINK, {200, 400}, 340, -50, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, armed at 244 ft", SOUND_DONT_SINK, {244, 400}, 340, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"don't sink, not armed at 245", SOUND_DONT_SINK, {245, 400}, 340, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"don't sink, up to 1330 ft", SOUND_DONT_SINK, {200, 1330}, 1270, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"don't sink, given up at 1331", SOUND_DONT_SINK, {200, 1331}, 1270, -100, 150, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"too low terrain", SOUND_TOO_LOW_TERRAIN, {1200}, 500, 0, 230, 5000, kUp, 0, 0, 0, 0, false, false, false, true},
        {"too low terrain, slower", SOUND_TOO_LOW_TERRAIN, {1200}, 500, 0, 220, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"too low terrain, not armed", SOUND_TOO_LOW_TERRAIN, {}, 500, 0, 230, 5000, kUp, 0, 0, 0, 0, false, false, false, false},
        {"too low terrain, landing config", SOUND_TOO_LOW_TERRAIN, {1200}, 500, 0, 230, kDown, kDown, 0, 0, 0, 0, false, false, false, false},
        {"too low flaps", SOUND_TOO_LOW_FLAPS, {1200}, 150, 0, 150, 5000, kDown, 0, 0, 0, 0, false, false, false, true},
        {"too low flaps, override", SOUND_TOO_LOW_FLAPS, {1200}, 150, 0, 150, 5000, kDown, 0, 0, 0, 0, true, false, false, false},
        {"too low flaps at 200 ft", SOUND_TOO_LOW_FLAPS, {1200}, 200, 0, 150, 5000, kDown, 0, 0, 0, 0, false, false, false, false},
        {"too low gear", SOUND_TOO_LOW_GEAR, {1200}, 400, 0, 150, kDown, kUp, 0, 0, 0, 0, false, false, false, true},
        {"too low gear, override", SOUND_TOO_LOW_GEAR, {1200}, 400, 0, 150, kDown, kUp, 0, 0, 0, 0, false, true, false, false},
        {"too low gear, fast", SOUND_TOO_LOW_GEAR, {1200}, 400, 0, 190, kDown, kUp, 0, 0, 0, 0, false, false, false, false},
        {"sink rate at 1000 ft", SOUND_SINK_RATE, {}, 1000, -2730, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, true},
        {"sink rate, slower", SOUND_SINK_RATE, {}, 1000, -2710, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, false},
        {"sink rate at 2450 ft", SOUND_SINK_RATE, {}, 2450, -6000, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, false},
        {"pull up at 1000 ft", SOUND_PULL_UP, {}, 1000, -3710, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, true},
        {"pull up, slower", SOUND_PULL_UP, {}, 1000, -3690, 150, kDown, kDown, 0, 0, 0, 0, false, false, false, false},
        {"terrain pull up, 1000 ft", SOUND_TERRAIN_PULL_UP, {}, 1000, 0, 200, kDown, kDown, 0, 0, -3300, 0, false, false, false, true},
        {"terrain pull up, slow", SOUND_TERRAIN_PULL_UP, {}, 1000, 0, 180, kDown, kDown, 0, 0, -3300, 0, false, false, false, false},
        {"terrain pull up, closing less", SOUND_TERRAIN_PULL_UP, {}, 1000, 0, 200, kDown, kDown, 0, 0, -3100, 0, false, false, false, false},
        {"terrain pull up, 2000 ft", SOUND_TERRAIN_PULL_UP, {}, 2000, 0, 260, kDown, kDown, 0, 0, -4500, 0, false, false, false, true},
        {"terrain pull up, 2000 ft, 240 kt", SOUND_TERRAIN_PULL_UP, {}, 2000, 0, 240, kDown, kDown, 0, 0, -4500, 0, false, false, false, false},
        {"minimums at DH 200", SOUND_MINIMUMS, {220}, 200, -700, 150, kDown, kDown, 0, 0, 0, 200, false, false, false, true},
        {"minimums above DH", SOUND_MINIMUMS, {220}, 201, -700, 150, kDown, kDown, 0, 0, 0, 200, false, false, false, false},
        {"minimums at DH 40", SOUND_MINIMUMS, {220}, 40, -700, 150, kDown, kDown, 0, 0, 0, 40, false, false, false, false},
        {"minimums not armed", SOUND_MINIMUMS, {205}, 200, -700, 150, kDown, kDown, 0, 0, 0, 200, false, false, false, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each row renews the latches here. Without this a
        // don't sink armed by one row could sound in a later row that expects it not armed.
        ResetGpws();
        InitAuralSoundRecords();
        GpwsInputs in = Flying();
        in.casKt = c.casKt;
        in.flaps = c.flaps;
        in.gear = c.gear;
        in.decisionHeightFt = c.decisionHeightFt;
        // With the option off the altitude callouts stay out of the way. The minimums rows still
        // expect their message, because minimums does not depend on the option.
        in.calloutsOn = 0;
        for (float ra : c.armingRadioFt) {
            in.radioAltitudeFt = ra;
            Cycle(in);
        }
        // The arming cycles' own requests go; their latches stay.
        for (AuralSoundRecord& r : auralSounds) r.request = r.stop = 0;
        in.radioAltitudeFt = c.radioFt;
        in.verticalSpeedFpm = c.vsFpm;
        in.bankDeg = c.bankDeg;
        in.glideslopeDeviation = c.deviation;
        in.closureRateFpm = c.closureFpm;
        in.flapOverride = c.flapOverride;
        in.gearOverride = c.gearOverride;
        in.glideslopeInhibited = c.glideslopeInhibit;
        Cycle(in);
        // Only the row's own sound is checked, whatever else the same cycle asks for. A failed
        // EXPECT does not end the loop, so the label is needed to tell which row failed.
        EXPECT_EQ(Requested(c.sound), c.requested) << c.what;
    }
}

// Terrain stays armed once above 200 ft, and outside its envelope it leaves its
// request as it stands; inside it the sink rate, evaluated after it, always wins.
TEST_F(GpwsTest, TheTerrainModeNeverWithdrawsOnceArmed) {
    GpwsInputs in = Flying();
    in.radioAltitudeFt = 150.0f;
    // The request is planted by hand, so that a mode which withdraws it can be told from one which
    // leaves it alone.
    auralSounds[SOUND_TERRAIN].request = 1;
    Cycle(in);
    EXPECT_FALSE(Requested(SOUND_TERRAIN));   // not armed: withdrawn
    in.radioAltitudeFt = 300.0f;
    Cycle(in);
    EXPECT_EQ(auralSounds[SOUND_TERRAIN].armed, 1);
    // Planted again, now with the latch set. The same 150 ft in level flight that withdrew the
    // request above must this time leave it standing.
    auralSounds[SOUND_TERRAIN].request = 1;
    in.radioAltitudeFt = 150.0f;
    Cycle(in);
    EXPECT_TRUE(Requested(SOUND_TERRAIN));
    EXPECT_EQ(auralSounds[SOUND_TERRAIN].armed, 1);
    // At 790 ft a sink of 3200 fpm is past the terrain limit by 10 fpm and past the sink rate
    // limit by 799, so both modes apply in this one cycle.
    in.radioAltitudeFt = 790.0f;
    in.verticalSpeedFpm = -3200.0f;   // inside terrain (-3190) and sink rate (-2401), not pull up
    Cycle(in);
    EXPECT_TRUE(Requested(SOUND_SINK_RATE));
    EXPECT_FALSE(Requested(SOUND_TERRAIN));
}

// A later, higher message cancels those raised before it in the same cycle: the lower one loses
// its request and gets its stop flag set. By the table above, the limits at 1000 ft lie between
// -2710 and -2730 fpm for sink rate and between -3690 and -3710 for pull up, so -3800 raises both.
TEST_F(GpwsTest, TheMessageRaisedLastCancelsTheLowerOnes) {
    // Sink rate and pull up at once at 1000 ft: only pull up stays.
    GpwsInputs in = Flying();
    in.radioAltitudeFt = 1000.0f;
    in.verticalSpeedFpm = -3800.0f;
    Cycle(in);
    EXPECT_TRUE(Requested(SOUND_PULL_UP));
    EXPECT_FALSE(Requested(SOUND_SINK_RATE));
    EXPECT_EQ(auralSounds[SOUND_SINK_RATE].stop, 1);
    EXPECT_EQ(cockpit().gpwsAlert, 1);
    // Bank angle raised after the glideslope cancels nothing.
    in = Flying();
    // There is no reset before this cycle, so the alert left by pull up has to fall without help.
    // The deviation of -60 is past the limit of 50 at this height, and both sounds stay requested,
    // but only the glideslope sets an alert flag.
    in.radioAltitudeFt = 900.0f;
    in.glideslopeDeviation = -60.0f;
    in.bankDeg = 40.0f;
    Cycle(in);
    EXPECT_TRUE(Requested(SOUND_GLIDESLOPE));
    EXPECT_TRUE(Requested(SOUND_BANK_ANGLE));
    EXPECT_EQ(cockpit().glideslopeAlert, 1);
    EXPECT_EQ(cockpit().gpwsAlert, 0);
}

// Traced through the list: 20 degrees is silent, the first three cycles at 50 sound, and the next
// two at 50 are silent because the three are used up. The cycle at 25 is silent too but gives the
// sound back, so 36 is heard at once.
TEST_F(GpwsTest, ABankFrom20To50GivesTheBankAngleSoundThreeCyclesThenOnlyAfterComingBackBelow30) {
    GpwsInputs in = Flying();
    std::vector<bool> heard;
    for (float bank : {20.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 25.0f, 36.0f}) {
        in.bankDeg = bank;
        Cycle(in);
        // Read before the player runs, so that it shows what the modes asked for in this very
        // cycle.
        heard.push_back(Requested(SOUND_BANK_ANGLE));
        PlayRequestedSounds(auralSounds, 100.0);
    }
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true, true, false, false, false, true}));
}

// A descent from 2600 ft to the ground, 5 ft a cycle: the callouts in order.
std::vector<int> CalloutsOfADescent(GpwsTest* test, int32_t decisionHeightFt, bool calloutsOn) {
    std::vector<int> heard;
    (void)test;
    GpwsInputs in = {};
    in.casKt = 140.0f;
    in.flaps = 16383.0f;
    in.gear = 16383.0f;
    in.powered = 1;
    in.verticalSpeedFpm = -700.0f;
    in.decisionHeightFt = decisionHeightFt;
    in.calloutsOn = calloutsOn;
    // The heights are multiples of 5 from 2600 down to -15, so the descent meets 2500, 210, 200
    // and 10 ft exactly. Starting at 2600 gives cycles above the highest callout before it is due.
    for (float ra = 2600.0f; ra >= -17.0f; ra -= 5.0f) {
        in.radioAltitudeFt = ra;
        // These are the steps of Cycle written out, because Cycle is a protected member and this
        // free function cannot call it. A change to the order there has to be made here as well.
        gpwsInputs = in;
        gpwsState.activeMessage = 0;
        RunGpwsModes();
        RunAltitudeCallouts();
        // Relies on the ids from SOUND_MINIMUMS to SOUND_CALLOUT_2500 being consecutive; another
        // sound placed among them would turn up in the lists. Two requests in one cycle are listed
        // by id.
        for (int id = SOUND_MINIMUMS; id <= SOUND_CALLOUT_2500; ++id) {
            if (auralSounds[id].request != 0) heard.push_back(id);
        }
        // The player runs after every cycle. The expected lists name each sound once, so a request
        // must no longer stand on the next cycle, 5 ft lower.
        PlayRequestedSounds(auralSounds, 1000.0);
    }
    return heard;
}

// With a decision height of 200 the 200 ft callout is missing from the list and minimums stands in
// its place. The callouts at 300 and 100 ft are far enough away to be given as usual.
TEST_F(GpwsTest, TheCalloutsComeInOrderAndGiveWayToMinimumsNearTheDecisionHeight) {
    EXPECT_EQ(CalloutsOfADescent(this, 200, true),
              (std::vector<int>{SOUND_CALLOUT_2500, SOUND_CALLOUT_500, SOUND_CALLOUT_400, SOUND_CALLOUT_300,
                                SOUND_MINIMUMS, SOUND_CALLOUT_100, SOUND_CALLOUT_50, SOUND_CALLOUT_40,
                                SOUND_CALLOUT_30, SOUND_CALLOUT_20, SOUND_CALLOUT_10}));
    // The first descent leaves its latches behind, so the state and the sound records are both
    // renewed before the next one.
    ResetGpws();
    InitAuralSoundRecords();
    // DH 210: the 200 ft callout is silent, and minimums comes at 210.
    EXPECT_EQ(CalloutsOfADescent(this, 210, true),
              (std::vector<int>{SOUND_CALLOUT_2500, SOUND_CALLOUT_500, SOUND_CALLOUT_400, SOUND_CALLOUT_300,
                                SOUND_MINIMUMS, SOUND_CALLOUT_100, SOUND_CALLOUT_50, SOUND_CALLOUT_40,
                                SOUND_CALLOUT_30, SOUND_CALLOUT_20, SOUND_CALLOUT_10}));
    ResetGpws();
    InitAuralSoundRecords();
    // Without the option no callout, and minimums alone.
    EXPECT_EQ(CalloutsOfADescent(this, 200, false), (std::vector<int>{SOUND_MINIMUMS}));
}

// Passing 500 ft with the option off must not use up the latch armed at 600 ft. When the option
// comes back at 440 ft the 500 ft callout is therefore still given, 60 ft late.
TEST_F(GpwsTest, TheCalloutLatchesWaitWhileTheOptionIsOff) {
    GpwsInputs in = Flying();
    in.radioAltitudeFt = 600.0f;
    Cycle(in);   // 500 armed
    in.calloutsOn = 0;
    in.radioAltitudeFt = 450.0f;
    Cycle(in);
    EXPECT_FALSE(Requested(SOUND_CALLOUT_500));
    in.calloutsOn = 1;
    in.radioAltitudeFt = 440.0f;
    Cycle(in);
    EXPECT_TRUE(Requested(SOUND_CALLOUT_500));
}

// The limit is 50 down to 150 ft and then grows by 35 for each 60 ft: 85 at 90 ft and 120 at 30
// ft. The value at 149.9 ft, 50 + 0.1 * 35 / 60 = 50.06, shows that there is no step at 150 ft.
TEST_F(GpwsTest, TheGlideslopeThresholdWidensSmoothlyBelow150Ft) {
    EXPECT_FLOAT_EQ(GlideslopeThreshold(500.0f), 50.0f);
    EXPECT_FLOAT_EQ(GlideslopeThreshold(150.0f), 50.0f);
    EXPECT_NEAR(GlideslopeThreshold(149.9f), 50.06f, 0.01f);
    EXPECT_FLOAT_EQ(GlideslopeThreshold(90.0f), 85.0f);
    EXPECT_FLOAT_EQ(GlideslopeThreshold(30.0f), 120.0f);
}

// The warning cycle on the simulator's tokens: a paused aircraft (the position
// unchanged), one on the ground or unpowered cancels every message.
TEST_F(GpwsTest, ThePausedAircraftCancelsEveryMessageAndKeepsTheLatches) {
    busPowerCopy = BUS_POWERED;
    Token(TOKEN_TICK18) = 1000;
    // The token is in metres and includes 17 ft that the radio altitude leaves out: 1017 ft is
    // 309.98 m and reads as 1000 ft.
    Token(TOKEN_HEIGHT_ABOVE_GROUND_M) = (1000.0 + 17.0) * 0.3048;
    Token(TOKEN_VERTICAL_SPEED) = -3800.0 / 0.7689;
    Token(TOKEN_RAW_LATITUDE) = 47.0 * 111130.40236;
    RefreshToken(TOKEN_HEIGHT_ABOVE_GROUND_M);   // as the 100-ms cycle leaves it
    WarningCycle(nullptr, 0, 0, 0);   // the first cycle: no position change yet
    // Height and sink are already those that raise pull up in the next cycle; only the change of
    // position is lacking.
    EXPECT_FALSE(Requested(SOUND_PULL_UP));
    Token(TOKEN_TICK18) = 1009;
    // The latitude moves by a hundredth of a degree, and this is what marks the aircraft as
    // flying.
    Token(TOKEN_RAW_LATITUDE) = 47.01 * 111130.40236;
    WarningCycle(nullptr, 0, 0, 0);
    EXPECT_TRUE(Requested(SOUND_PULL_UP));
    EXPECT_EQ(cockpit().gpwsAlert, 1);
    // The ticks go on while the latitude stays as it was, so the pause has to be recognised from
    // the position and not from the clock.
    Token(TOKEN_TICK18) = 1018;
    // Set by hand, so that the last check does not depend on which latches the cycle before
    // happened to arm.
    auralSounds[SOUND_TERRAIN].armed = 1;
    WarningCycle(nullptr, 0, 0, 0);   // the same position: paused
    EXPECT_FALSE(Requested(SOUND_PULL_UP));
    EXPECT_EQ(cockpit().gpwsAlert, 0);
    EXPECT_EQ(auralSounds[SOUND_TERRAIN].armed, 1);
}

// A pause between two cycles (no ticks) gives no closure rate, and the tick wrap
// none of the wrong sign.
TEST_F(GpwsTest, TheClosureRateIsMeasuredAcrossTheWrapAndIsZeroWithoutTicks) {
    BindRecords();
    Token(TOKEN_TICK18) = 65530;
    Token(TOKEN_HEIGHT_ABOVE_GROUND_M) = (1500.0 + 17.0) * 0.3048;
    const GAUGE_TOKEN read[] = {TOKEN_TICK18, TOKEN_HEIGHT_ABOVE_GROUND_M};
    RefreshTokens(read, 2);
    // Takes the refreshed tick and height as the starting point, so the first closure rate is
    // measured from 65530 and 1500 ft.
    StartGpwsPreviousValues();
    // The 8 ticks are 5 from 65530 up to 65535 and 3 more after the wrap. A plain difference would
    // be negative and turn the sign of the rate.
    Token(TOKEN_TICK18) = 3;   // 8 ticks later across the wrap
    Token(TOKEN_HEIGHT_ABOVE_GROUND_M) = (1400.0 + 17.0) * 0.3048;
    RefreshTokens(read, 2);
    ReadGpwsInputs();
    // At 18 ticks a second there are 1080 in a minute, so 100 ft lost in 8 ticks is -13500 fpm.
    EXPECT_NEAR(gpwsInputs.closureRateFpm, -100.0f * 1080.0f / 8.0f, 1.0f);
    // The first read has stored its own tick and height as the previous ones. This one finds no
    // ticks elapsed and must give 0 instead of dividing by them.
    ReadGpwsInputs();
    EXPECT_EQ(gpwsInputs.closureRateFpm, 0.0f);
}

}  // namespace
}  // namespace at_test

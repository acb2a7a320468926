// The command executor: every code of the module's ranges, the codes it leaves
// for others, the reference speeds of code 501, the panel-state snapshot and the
// 25 key assignments.
#include <cmath>
#include <functional>
#include <set>

#include "at/clocks.h"
#include "at/command_executor.h"
#include "at/lights.h"
#include "at/tests/at_fixture.h"
#include "at/thrust_rating.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

namespace at_test {
namespace {

// The hub's key test: the words whose key was pressed since the last test.
std::set<const uint32_t*> pressedWords;
// Answers 1 once for each press: erase both looks for the word and removes it, so a second test of
// the same word gives 0. A mode other than 1 gives 0 and leaves the press waiting.
int32_t FakeKeyTest(uint32_t* word, int32_t mode) {
    if (mode != 1) return 0;
    return pressedWords.erase(word) != 0 ? 1 : 0;
}

// Drives the executor in both its ways in, a command code in the hub record through Run() and a
// pressed key word through Press().
class CommandExecutorTest : public AtTest {
protected:
    // Some tests call this again for each case of a table, so it has to bring everything back to
    // the start state however often it runs.
    void SetUp() override {
        AtTest::SetUp();
        // The set is a global, so a press that no executor call consumed would otherwise reach the
        // next case.
        pressedWords.clear();
        R().hubMain.keyTest = FakeKeyTest;
        BindRecords();
        RegisterLightVariables();
    }
    // One command through one executor call; the code left in the record.
    int32_t Run(int32_t code, double value = 0.0) {
        // The executor reports through the same field: 0 afterwards means that it took the code,
        // and an unchanged code means that it left it for another module.
        R().hubMain.commandCode = code;
        R().hubMain.commandValue = value;
        ExecuteCommandsAndAssignments();
        return R().hubMain.commandCode;
    }
    void Press(int word) {
        // The key is known by the address of its word in the hub record, which is what the
        // executor hands to the key test. Word numbers are not command codes: word 184 is the
        // landing lights, command 184 a transponder digit.
        pressedWords.insert(&R().keys.words[word]);
        ExecuteCommandsAndAssignments();
    }
    // Keeps only the events with the transponder's id, in the order sent, so other key events do
    // not disturb the comparisons.
    std::vector<std::pair<ID32, UINT32>> TransponderEvents() {
        std::vector<std::pair<ID32, UINT32>> events;
        for (const auto& e : keyEvents) {
            if (e.first == 0x100B3) events.push_back(e);
        }
        return events;
    }
};

// One row of the command table: before prepares the freshly reset record, and holds judges it
// after the single executor call.
struct CommandCase {
    const char* what;
    int32_t code;
    double value;
    std::function<void(CockpitStateRecord&)> before;
    std::function<bool(CockpitStateRecord&)> holds;
};

TEST_F(CommandExecutorTest, EachCodeOfTheModuleDoesItsActionAndIsCleared) {
    const auto none = [](CockpitStateRecord&) {};
    // In the rows here a light's index is the code less 32 (45 gives 13) and an RDMI's is the code
    // less 95 (98 gives 3). Light values lose their fraction, so -0.5 becomes 0. Map options are
    // tested against zero instead, so 0.5 and -1.0 both set the bit. A range code carries its
    // range itself, and the 9.0 passed with code 46 has no effect.
    const CommandCase kCases[] = {
        {"Ovrd light 2.7 -> 2", 32, 2.7, none,
         [](CockpitStateRecord& c) { return c.lightSwitches[0] == 2 && NamedVariable("ZOMALightOvrdSwitch") == 2.0; }},
        {"nose landing light -0.5 -> 0", 45, -0.5, [](CockpitStateRecord& c) { c.lightSwitches[13] = 1; },
         [](CockpitStateRecord& c) { return c.lightSwitches[13] == 0 && NamedVariable("ZOMALightLLNoseSwitch") == 0.0; }},
        {"captain's range 0", 46, 9.0, [](CockpitStateRecord& c) { c.hsiRange = 3; },
         [](CockpitStateRecord& c) { return c.hsiRange == 0; }},
        {"captain's range 5", 51, 0.0, none, [](CockpitStateRecord& c) { return c.hsiRange == 5; }},
        {"captain's toggle on", 52, 0.0, none, [](CockpitStateRecord& c) { return c.captainEfisToggle == 1; }},
        {"captain's toggle off", 52, 0.0, [](CockpitStateRecord& c) { c.captainEfisToggle = 7; },
         [](CockpitStateRecord& c) { return c.captainEfisToggle == 0; }},
        {"captain's mode 1", 53, 0.0, none, [](CockpitStateRecord& c) { return c.hsiMode == 1; }},
        {"captain's mode 6", 58, 0.0, none, [](CockpitStateRecord& c) { return c.hsiMode == 6; }},
        {"captain's option 0x8 cleared by 0.0", 60, 0.0, [](CockpitStateRecord& c) { c.captainMapOptionBits = 0xF; },
         [](CockpitStateRecord& c) { return c.captainMapOptionBits == 0x7; }},
        {"captain's option 0x8 set by -1.0", 60, -1.0, none,
         [](CockpitStateRecord& c) { return c.captainMapOptionBits == 0x8; }},
        {"captain's option 0x1", 63, 0.5, none, [](CockpitStateRecord& c) { return c.captainMapOptionBits == 0x1; }},
        {"first officer's range 2", 66, 0.0, none, [](CockpitStateRecord& c) { return c.firstOfficerEfisRange == 2; }},
        {"first officer's toggle", 70, 0.0, none, [](CockpitStateRecord& c) { return c.firstOfficerEfisToggle == 1; }},
        {"first officer's mode 6", 76, 0.0, none, [](CockpitStateRecord& c) { return c.firstOfficerEfisMode == 6; }},
        {"first officer's option 0x4", 79, 1.0, none,
         [](CockpitStateRecord& c) { return c.firstOfficerMapOptionBits == 0x4; }},
        {"first officer's option 0x1 cleared", 81, 0.0, [](CockpitStateRecord& c) { c.firstOfficerMapOptionBits = 0x3; },
         [](CockpitStateRecord& c) { return c.firstOfficerMapOptionBits == 0x2; }},
        {"TO/GA rating on the ground", 82, 0.0, [](CockpitStateRecord& c) { c.thrustRating = RATING_CLB; },
         [](CockpitStateRecord& c) { return c.thrustRating == RATING_TO; }},
        {"CLB rating", 83, 0.0, none, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CLB; }},
        {"CON rating", 86, 0.0, none, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CON; }},
        {"CRZ rating", 87, 0.0, none, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CRZ; }},
        {"captain's left RDMI 1.9 -> 1", 95, 1.9, none,
         [](CockpitStateRecord& c) { return c.rdmiSwitches[0] == 1 && NamedVariable("ZOMARMICaptLSwitch") == 1.0; }},
        {"first officer's right RDMI", 98, 3.0, none,
         [](CockpitStateRecord& c) { return c.rdmiSwitches[3] == 3 && NamedVariable("ZOMARMIFORSwitch") == 3.0; }},
        {"MAG/TRUE", 99, 1.0, none,
         [](CockpitStateRecord& c) { return c.headingReferenceTrue == 1 && NamedVariable("ZOMMagTrueSwitch") == 1.0; }},
        {"captain's CHR starts", 176, 0.0, [](CockpitStateRecord& c) { c.clockHours = 10.0; },
         [](CockpitStateRecord& c) { return c.captainClock.chrState == CHR_RUNNING && c.captainClock.chrStartHours == 10.0f; }},
        {"first officer's CHR stops", 177, 0.0, [](CockpitStateRecord& c) { c.firstOfficerClock.chrState = CHR_RUNNING; },
         [](CockpitStateRecord& c) { return c.firstOfficerClock.chrState == CHR_STOPPED; }},
        {"captain's ET runs", 178, 1.0, none, [](CockpitStateRecord& c) { return c.captainClock.etMode == 1; }},
        {"first officer's ET holds", 179, 0.0, [](CockpitStateRecord& c) { c.firstOfficerClock.etMode = 1; },
         [](CockpitStateRecord& c) { return c.firstOfficerClock.etMode == 0; }},
        {"transponder mode 5.0 -> 2", 180, 5.0, none, [](CockpitStateRecord& c) { return c.transponderModeSelector == 2; }},
        {"transponder mode -3.0 -> 0", 180, -3.0, [](CockpitStateRecord& c) { c.transponderModeSelector = 1; },
         [](CockpitStateRecord& c) { return c.transponderModeSelector == 0; }},
        {"IDENT", 190, 0.0, none, [](CockpitStateRecord& c) { return c.transponderIdentRequest == 1; }},
        {"TCAS mode 1.5 -> 1", 191, 1.5, none, [](CockpitStateRecord& c) { return c.tcasModeSelector == 1; }},
        {"TCAS mode 9 -> 2", 191, 9.0, none, [](CockpitStateRecord& c) { return c.tcasModeSelector == 2; }},
        // Values from outside that no 32-bit field holds.
        {"TCAS mode 1e12 -> 2", 191, 1e12, none, [](CockpitStateRecord& c) { return c.tcasModeSelector == 2; }},
        {"transponder mode -1e12 -> 0", 180, -1e12, [](CockpitStateRecord& c) { c.transponderModeSelector = 1; },
         [](CockpitStateRecord& c) { return c.transponderModeSelector == 0; }},
        {"taxi light NaN -> 0", 40, std::nan(""), [](CockpitStateRecord& c) { c.lightSwitches[8] = 1; },
         [](CockpitStateRecord& c) { return c.lightSwitches[8] == 0; }},
    };
    for (const CommandCase& test : kCases) {
        // Each row starts from a reset record. Without this, a toggle or an option bit left by one
        // row would change the result of the next.
        SetUp();
        afds().autothrottleMode = 0;
        // Code 82 is expected to give the takeoff rating because the aircraft is on the ground, so
        // the token must say so before the command runs.
        Token(TOKEN_ON_GROUND) = 1.0;
        RefreshToken(TOKEN_ON_GROUND);   // as the cycle left it
        test.before(cockpit());
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's
        // text says which one it was.
        EXPECT_EQ(Run(test.code, test.value), 0) << test.what;
        EXPECT_TRUE(test.holds(cockpit())) << test.what;
    }
}

TEST_F(CommandExecutorTest, TheTransponderDigitsEnterTheCodeFromTheRight) {
    struct DigitCase {
        int32_t code;
        double shownCode;   // token 38 before
        UINT32 sent;
    };
    // The code holds one digit in each four bits, so a new digit shifts the old ones left by four:
    // 0x12 becomes 0x120 and, with 7, 0x127. With four digits already there, as in 0x1234, the old
    // code is dropped instead.
    const DigitCase kCases[] = {
        {181, 0, 0x1},          // no code yet: the digit alone
        {187, 0x12, 0x127},     // digit 7 moves in on the right
        {188, 0x123, 0x1230},   // 188 is digit 0
        {184, 0x1234, 0x4},     // a fifth digit starts a new code
    };
    for (const DigitCase& test : kCases) {
        keyEvents.clear();
        Token(38) = test.shownCode;
        EXPECT_EQ(Run(test.code), 0);
        EXPECT_EQ(TransponderEvents(), (std::vector<std::pair<ID32, UINT32>>{{0x100B3, test.sent}})) << test.code;
    }
    keyEvents.clear();
    Token(38) = 0x7777;
    // Code 189 clears: it sends 0 whatever code is shown, here a full one.
    EXPECT_EQ(Run(189), 0);
    EXPECT_EQ(TransponderEvents(), (std::vector<std::pair<ID32, UINT32>>{{0x100B3, 0}}));
}

TEST_F(CommandExecutorTest, CodesWithoutAnActionAreClearedAndOtherModulesCodesAreLeft) {
    // These codes lie inside the module's ranges but have no action. They must still be cleared,
    // and the whole cockpit record is compared to show that nothing else happened.
    for (int32_t code : {59, 77, 192, 193}) {
        const CockpitStateRecord before = cockpit();
        EXPECT_EQ(Run(code, 1.0), 0) << code;
        EXPECT_EQ(std::memcmp(&before, &cockpit(), sizeof(before)), 0) << code;
    }
    // Mostly the neighbours of the module's ranges, such as 31 before the lights, 94 and 100
    // around 95 to 99, and 500 and 502 around 501. Clearing one of them would swallow a command
    // meant for another module.
    for (int32_t code : {1, 31, 90, 93, 94, 100, 101, 169, 175, 194, 200, 500, 502}) {
        EXPECT_EQ(Run(code, 1.0), code) << code;
    }
}

TEST_F(CommandExecutorTest, TheAssumedTemperatureStepsFromItsCommands) {
    // The assumed temperature is read back through the performance record, so the FMC records are
    // published before the first command.
    PublishFmcRecords();
    Token(TOKEN_OAT_DEG_C) = 15.0;
    cockpit().thrustRating = RATING_TO;
    LoadTwinData();
    cockpit().aircraftDataRecord = &aircraftData;
    // With an outside temperature of 15 the first step up gives 16. The two after it count on from
    // the stored value to 18, and code 89 takes one off again.
    EXPECT_EQ(Run(88), 0);
    EXPECT_EQ(PerformanceWord(0x54), 16);
    Run(88);
    Run(88);
    EXPECT_EQ(PerformanceWord(0x54), 18);
    EXPECT_EQ(Run(89), 0);
    EXPECT_EQ(PerformanceWord(0x54), 17);
}

// ---- Code 501 ------------------------------------------------------------------------------

class ReferenceSpeedsTest : public CommandExecutorTest {
protected:
    // The base class resets the records first, and only then are the FMC records published and
    // filled. The other way round, the reset could undo the weight and flaps set here.
    void SetUp() override {
        CommandExecutorTest::SetUp();
        PublishFmcRecords();
        Performance().grossWeight = 300.9f;   // whole thousands: the 300 row
        Performance().takeoffFlaps = 5;
    }
    // Reaches the test's own record and not the pointer in fmcData, so it still works when a test
    // sets that pointer to null.
    PerformanceRecord& Performance() { return *reinterpret_cast<PerformanceRecord*>(R().performance); }
    // Copies the five values, so that one comparison covers them all and a failure prints the
    // whole row.
    std::vector<int32_t> References() {
        return std::vector<int32_t>(cockpit().speedReferenceValues, cockpit().speedReferenceValues + 5);
    }
};

// The 300 000 lb row: flaps 5 V1 132, VR 140, V2 148; VREF 30 140.
TEST_F(ReferenceSpeedsTest, OnTheGroundV2GoesIntoTheMcpSpeed) {
    Token(TOKEN_ON_GROUND) = 1.0;
    // Set beforehand so that the command can be seen to clear it: V2 is a speed in knots, and the
    // window must not show it as a Mach number.
    afds().speedWindowMach = 1;
    EXPECT_EQ(Run(501), 0);
    EXPECT_EQ(afds().speedWindow, 148);
    EXPECT_EQ(afds().speedWindowMach, 0);
    // On the ground the first value is V1, 132. The others go up in steps of 20 from VREF 140:
    // 160, 180, 200 and 220.
    EXPECT_EQ(References(), (std::vector<int32_t>{132, 160, 180, 200, 220}));
    cockpit().optionBits = OPTION_SECOND_SPEED_REFERENCE;
    Run(501);
    // The option puts VR, 140, in place of the second value, 160, and leaves the other four as
    // they were.
    EXPECT_EQ(References(), (std::vector<int32_t>{132, 140, 180, 200, 220}));
}

// With the second reference option the second value once read VREF + 2.
TEST_F(ReferenceSpeedsTest, InFlightTheReferencesStepBy20FromVrefWithEitherOption) {
    Token(TOKEN_ON_GROUND) = 0.0;
    // A speed that differs from the row's values, so that the check at the end can show that the
    // command leaves the window alone in flight.
    afds().speedWindow = 250;
    // In flight the option must make no difference, so both settings expect the same row, which
    // starts from VREF 140 instead of V1.
    for (uint32_t option : {0u, static_cast<uint32_t>(OPTION_SECOND_SPEED_REFERENCE)}) {
        cockpit().optionBits = option;
        Run(501);
        EXPECT_EQ(References(), (std::vector<int32_t>{140, 160, 180, 200, 220})) << option;
    }
    EXPECT_EQ(afds().speedWindow, 250);
}

TEST_F(ReferenceSpeedsTest, WithoutWeightOrTakeoffFlapsOnTheGroundNothingIsSet) {
    Token(TOKEN_ON_GROUND) = 1.0;
    Performance().takeoffFlaps = 0;
    // The code is cleared even when the speeds cannot be found. It would otherwise stay in the
    // record and be met again at the next call.
    EXPECT_EQ(Run(501), 0);
    EXPECT_EQ(References(), std::vector<int32_t>(5, 0));
    Performance().takeoffFlaps = 5;
    Performance().grossWeight = 0.0f;
    Run(501);
    EXPECT_EQ(afds().speedWindow, 0);
    // Without a performance record the command must still be taken and cleared, with no read
    // through the null pointer.
    R().fmcData.performance = nullptr;
    EXPECT_EQ(Run(501), 0);
}

// ---- The snapshot ---------------------------------------------------------------------------

TEST_F(CommandExecutorTest, TheSnapshotCopiesPanelClockFmcAndThrustState) {
    static PanelStateSnapshot snapshot;
    // The fill marks what was not written: a byte that still reads 0x55 after the call was left
    // alone by the snapshot.
    std::memset(&snapshot, 0x55, sizeof(snapshot));
    atFrame.hubTable.entries[HUB_ENTRY_PANEL_STATE_SNAPSHOT] = &snapshot;
    PublishFmcRecords();
    CockpitStateRecord& c = cockpit();
    c.lightSwitches[LIGHT_SWITCH_TAXI] = 1;
    c.rdmiSwitches[RDMI_FO_LEFT] = 1;
    c.headingReferenceTrue = 1;
    c.hsiMode = 3;
    c.hsiRange = 4;
    c.captainMapOptionBits = 0x9;
    c.firstOfficerEfisMode = 2;
    // The snapshot shows whole seconds: 1.5 h of elapsed time becomes 5400 and 0.25 h on the
    // chronometer becomes 900.
    c.captainClock = {1, CHR_STOPPED, 1.5f, 0.25f, 0.0f, 0.0f};
    c.thrustRating = RATING_CLB;
    c.climbDerate = 2;
    c.n1LimitPercent = 92.7f;
    // N1 is 0.7 below the limit of 92.7, near enough for the limit word to show 92. The second
    // part lowers it to 91.0, 1.7 below, and the word goes to 0.
    c.leftN1Percent = 92.0f;
    // A payload of -1 stands for not set, so the zero-fuel weight uses the aircraft's own payload:
    // 180000 + 40000 = 220000. With 30000 set further down it becomes 210000.
    c.payloadLb = -1;
    c.commandCounterA = 12;
    aircraftData.payloadLb = 40000.0;
    aircraftData.emptyWeightLb = 180000.4;
    aircraftData.cargoWeightLb = 9000.9;
    // The passenger count is this weight divided by 168 with the fraction dropped: 25300 / 168 =
    // 150.6, giving 150.
    aircraftData.passengerWeightLb = 168.0 * 150 + 100;
    airData.grossWeightKlb = 300.0;
    Token(TOKEN_CG_FRACTION) = 0.17;
    R().electrical.batteryBus = 1;
    auto* state = reinterpret_cast<FmcStateRecord*>(R().fmcState);
    state->messageShowing = 1;
    // Longer than the snapshot's ten bytes. The copy must keep nine characters and end with a
    // terminator, giving ZOM123456.
    std::strcpy(state->flightNumber, "ZOM1234567X");
    state->routeState = 2;
    static FmcRoute route;
    // The route is static, so it is emptied here. The fifth byte of the arrival ident below stays
    // zero because of it.
    route = FmcRoute{};
    std::memcpy(route.arrivalRunwayRecord.ident, "KSEA", 4);
    route.arrivalRunwayRecord.runwayLength = 11900;
    // The runway word of the snapshot is expected to carry this elevation, 433, and not the length
    // set just above.
    route.arrivalRunwayRecord.elevation = 433;
    // Fills all five bytes of the ident and leaves no terminator, which is why the check below
    // builds its string with an explicit length.
    std::memcpy(route.departureRunwayRecord.ident, "KPDXY", 5);
    R().fmcData.route2 = &route;
    auto& p = *reinterpret_cast<PerformanceRecord*>(R().performance);
    p.cruiseAltitude = 35000;
    p.topOfDescentDistance = 123.9f;
    p.transitionAltitude = 18000;

    // Called without a new command, as the snapshot is filled by the executor's call itself and
    // not by a command code.
    ExecuteCommandsAndAssignments();
    // A reference, so the checks after the second executor call see the new contents without
    // another copy.
    const PanelStateSnapshot& s = snapshot;
    EXPECT_EQ(s.lightSwitches[LIGHT_SWITCH_TAXI], 1);
    EXPECT_EQ(s.lightSwitches[LIGHT_SWITCH_OVRD], 0);
    EXPECT_EQ(s.rdmiSwitches[RDMI_FO_LEFT], 1);
    EXPECT_EQ(s.headingReferenceSwitch, 1);
    EXPECT_EQ(s.captainEfisMode, 3);
    EXPECT_EQ(s.captainEfisRange, 4);
    EXPECT_EQ(s.captainMapOptionBits, 0x9);
    EXPECT_EQ(s.firstOfficerEfisMode, 2);
    EXPECT_EQ(s.captainChrSeconds, 900);
    EXPECT_EQ(s.captainEtSeconds, 5400);
    EXPECT_EQ(s.captainChrState, CHR_STOPPED);
    EXPECT_EQ(s.captainEtMode, 1);
    EXPECT_EQ(s.firstOfficerChrSeconds, 0);
    EXPECT_EQ(s.msgLight, 1);
    EXPECT_EQ(s.execLight, 0);
    EXPECT_EQ(s.thrustRating, RATING_CLB);
    EXPECT_EQ(s.derateSelection, 2);
    EXPECT_FLOAT_EQ(s.n1LimitPercent, 92.7f);
    EXPECT_EQ(s.n1LimitReached, 92);
    EXPECT_FLOAT_EQ(s.centreOfGravityPercent, 17.0f);
    // Halfway between the 280 000 and 320 000 lb lines at 17 %: (3.605 + 4.867) / 2.
    EXPECT_NEAR(s.takeoffStabTrim, 4.236, 1e-4);
    EXPECT_EQ(s.cruiseAltitudeFt, 35000);
    EXPECT_EQ(s.topOfDescentDistanceNm, 123);
    EXPECT_EQ(s.transitionAltitudeFt, 18000);
    EXPECT_EQ(s.arrivalRunwayWord, 433);
    EXPECT_EQ(std::string(s.arrivalAirportIdent, 5), std::string("KSEA\0", 5));
    EXPECT_EQ(std::string(s.departureAirportIdent, 5), "KPDXY");
    EXPECT_EQ(s.zeroFuelWeightLb, 220000);
    EXPECT_EQ(s.cargoWeightLb, 9000);
    EXPECT_EQ(s.passengerCount, 150);
    EXPECT_EQ(s.commandCounterA, 12);
    EXPECT_EQ(std::string(s.flightNumber, 10), std::string("ZOM123456\0", 10));
    // Bytes of no field are not written.
    EXPECT_EQ(s.reserved_0x244[0], 0x55);

    // The payload word leads when set; the limit word shows only near the limit.
    c.payloadLb = 30000;
    c.leftN1Percent = 91.0f;
    // The message is still showing in the FMC's state, but without the battery bus its light must
    // go out.
    R().electrical.batteryBus = 0;
    ExecuteCommandsAndAssignments();
    EXPECT_EQ(s.zeroFuelWeightLb, 210000);
    EXPECT_EQ(s.n1LimitReached, 0);
    EXPECT_EQ(s.msgLight, 0);
}

// The FMC's predictions are another module's floats: one that is no number or
// beyond any distance or time gives the snapshot 0 or the field's limit, never an
// undefined conversion.
TEST_F(CommandExecutorTest, PredictionsThatAreNoNumberReachTheSnapshotBounded) {
    static PanelStateSnapshot snapshot;
    atFrame.hubTable.entries[HUB_ENTRY_PANEL_STATE_SNAPSHOT] = &snapshot;
    PublishFmcRecords();
    auto& p = *reinterpret_cast<PerformanceRecord*>(R().performance);
    // Converting a float that does not fit an int32_t is undefined in C++, so the bounds must be
    // applied first. Ordinary values just lose their fraction, as 42.7 gives 42.
    const struct {
        float value;
        int32_t expected;
    } cases[] = {{NAN, 0}, {1e30f, INT32_MAX}, {-INFINITY, INT32_MIN}, {42.7f, 42}};
    for (const auto& c : cases) {
        p.topOfDescentDistance = c.value;
        p.destinationEta = c.value;
        ExecuteCommandsAndAssignments();
        EXPECT_EQ(snapshot.topOfDescentDistanceNm, c.expected) << c.value;
        EXPECT_EQ(snapshot.destinationEta, c.expected) << c.value;
    }
}

TEST_F(CommandExecutorTest, WithoutTheFmcTheSnapshotKeepsItsFmcFieldsAndShowsNoLights) {
    // PublishFmcRecords is left out here, so the executor finds no FMC records to read from.
    static PanelStateSnapshot snapshot;
    std::memset(&snapshot, 0x55, sizeof(snapshot));
    atFrame.hubTable.entries[HUB_ENTRY_PANEL_STATE_SNAPSHOT] = &snapshot;
    R().electrical.batteryBus = 1;
    ExecuteCommandsAndAssignments();
    // The two lights are written as 0 over the fill even though the battery bus is on, so a light
    // from an earlier call cannot stay lit.
    EXPECT_EQ(snapshot.execLight, 0);
    EXPECT_EQ(snapshot.msgLight, 0);
    // Four untouched fill bytes read as 0x55555555, which shows that the field was skipped and not
    // set to zero.
    EXPECT_EQ(snapshot.cruiseAltitudeFt, 0x55555555);
    EXPECT_EQ(snapshot.flightNumber[0], 0x55);
    EXPECT_EQ(snapshot.arrivalRunwayWord, 0x55555555);
}

// ---- The assignments --------------------------------------------------------------------

TEST_F(CommandExecutorTest, AllLandingLightsSwitchesAllOnThenAllOff) {
    // A mixed start, with the right light off. The first press has to bring all three on together,
    // where toggling each by itself would have put these two out.
    cockpit().lightSwitches[LIGHT_SWITCH_LANDING_LEFT] = 1;
    cockpit().lightSwitches[LIGHT_SWITCH_LANDING_NOSE] = 1;
    Press(184);
    for (int light : {LIGHT_SWITCH_LANDING_LEFT, LIGHT_SWITCH_LANDING_RIGHT, LIGHT_SWITCH_LANDING_NOSE}) {
        EXPECT_EQ(cockpit().lightSwitches[light], 1);
        EXPECT_EQ(NamedVariable(LightSwitchVariable(light)), 1.0);
    }
    Press(184);
    for (int light : {LIGHT_SWITCH_LANDING_LEFT, LIGHT_SWITCH_LANDING_RIGHT, LIGHT_SWITCH_LANDING_NOSE}) {
        EXPECT_EQ(cockpit().lightSwitches[light], 0);
    }
    // Each toggle clicks.
    EXPECT_EQ(win32host::SoundsPlayed(), std::vector<std::string>(6, "CLICK"));
}

TEST_F(CommandExecutorTest, TheAssignedKeysRunTheirActions) {
    struct KeyCase {
        int word;
        std::function<bool(CockpitStateRecord&)> holds;
    };
    // The word numbers follow the key list and not the command codes: word 45 switches MAG/TRUE,
    // while command 45 is the nose landing light.
    const KeyCase kCases[] = {
        {33, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CLB; }},
        {37, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CRZ; }},
        {36, [](CockpitStateRecord& c) { return c.thrustRating == RATING_CON; }},
        {171, [](CockpitStateRecord& c) { return c.lightSwitches[LIGHT_SWITCH_OVRD] == 1; }},
        {172, [](CockpitStateRecord& c) { return c.lightSwitches[LIGHT_SWITCH_PANEL] == 1 && c.panelLightToggleState == 1; }},
        {174, [](CockpitStateRecord& c) { return c.lightSwitches[LIGHT_SWITCH_BEACON] == 1; }},
        {180, [](CockpitStateRecord& c) { return c.lightSwitches[LIGHT_SWITCH_TURNOFF_RIGHT] == 1; }},
        {183, [](CockpitStateRecord& c) { return c.lightSwitches[LIGHT_SWITCH_LANDING_NOSE] == 1; }},
        {185, [](CockpitStateRecord& c) { return c.rdmiSwitches[RDMI_CAPTAIN_LEFT] == 1 && NamedVariable("ZOMARMICaptLSwitch") == 1.0; }},
        {188, [](CockpitStateRecord& c) { return c.rdmiSwitches[RDMI_FO_RIGHT] == 1; }},
        {45, [](CockpitStateRecord& c) { return c.headingReferenceTrue == 1 && NamedVariable("ZOMMagTrueSwitch") == 1.0; }},
    };
    for (const KeyCase& test : kCases) {
        // Most of these keys toggle, so each case needs switches that start at 0 for the expected
        // 1 to come out.
        SetUp();
        afds().autothrottleMode = 0;
        Press(test.word);
        EXPECT_TRUE(test.holds(cockpit())) << test.word;
    }
    // A word the module does not own runs nothing.
    SetUp();
    // The word just after 188, the last RDMI key in the table.
    Press(189);
    // Compared with an all-zero record, so this also relies on SetUp leaving every byte of the
    // cockpit record at zero.
    const CockpitStateRecord blank = {};
    EXPECT_EQ(std::memcmp(&blank, &cockpit(), sizeof(blank)), 0);
}

TEST_F(CommandExecutorTest, WithoutASnapshotTheAssignmentsStillRun) {
    // The precondition of this test: a snapshot left in the hub table would make it prove nothing
    // about running without one.
    ASSERT_EQ(atFrame.hubTable.entries[HUB_ENTRY_PANEL_STATE_SNAPSHOT], nullptr);
    Press(185);
    EXPECT_EQ(cockpit().rdmiSwitches[RDMI_CAPTAIN_LEFT], 1);
    // The second press returns the switch to 0, so the key works as a toggle between two
    // positions.
    Press(185);
    EXPECT_EQ(cockpit().rdmiSwitches[RDMI_CAPTAIN_LEFT], 0);
}

}  // namespace
}  // namespace at_test

// The entries of PERF INIT, TAKEOFF REF, APPROACH REF and VNAV: for each page a
// table of bad entries that show INVALID ENTRY and change nothing, then the
// accepted forms at their limits, the unit conversions, the takeoff-speed rule
// and the performance modification of VNAV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_data_reset.h"
#include "fmc/frame/fuel_upkeep.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/frame/performance_keys.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/route_legs.h"
#include "win32/host.h"

namespace {

// Gives each test freshly reset data, an aircraft on the ground and 100 thousand pounds of fuel. A
// test types with Type, calls the key's handler with Entry, then reads the result from the records
// or, through ScratchpadText, the message or recalled value the handler left.
class PerformanceEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitFmcData();
        ResetRouteModel();
        ResetFmcData();
        // Set after the resets, which would otherwise undo these starting values.
        fmcData.fmcStateRecord.onGround = 1;
        // Thousands of pounds. The handlers derive the zero fuel weight from this, so it decides
        // which gross weights are accepted: 388.1 typed leaves 288.1.
        fmcData.performanceRecord.fuelWeight = 100.0;
    }
    static PerformanceEntry Entry() { return CurrentPerformanceEntry(); }
    // Clearing the whole buffer first leaves no tail of a longer earlier text and gives strlen its
    // closing zero. Text beyond kScratchpadChars is cut. The messageShowing flag is dropped so
    // that the text counts as an entry and not as a message left by the previous handler.
    static void Type(const char* text) {
        std::memset(fmcData.Scratchpad, 0, sizeof(fmcData.Scratchpad));
        std::strncpy(fmcData.Scratchpad, text, kScratchpadChars);
        fmcData.scratchpadLength = static_cast<int32_t>(std::strlen(fmcData.Scratchpad));
        fmcData.fmcStateRecord.messageShowing = 0;
    }
    // strnlen stops at kScratchpadChars, so a scratchpad filled to the last character needs no
    // closing zero.
    static std::string ScratchpadText() { return std::string(fmcData.Scratchpad, strnlen(fmcData.Scratchpad, kScratchpadChars)); }
    // Selected and reference speeds get equal values, so a test can tell later whether a handler
    // cleared one set or both.
    static void SetSpeeds() {
        fmcData.performanceRecord.selectedV1 = fmcData.performanceRecord.refV1 = 150;
        fmcData.performanceRecord.selectedVr = fmcData.performanceRecord.refVr = 155;
        fmcData.performanceRecord.selectedV2 = fmcData.performanceRecord.refV2 = 160;
    }
};

// One refused entry. The name serves only the failure trace; setUp may be null when the default
// state will do.
struct BadEntry {
    const char* name;
    const char* text;
    std::function<void()> setUp;
    std::function<void()> handler;
};

// Repeats the fixture's whole reset for each row, because a setUp such as the descent phase would
// otherwise leak into the rows after it.
void CheckRefused(const std::vector<BadEntry>& cases) {
    for (const BadEntry& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.text + "\"");
        InitFmcData();
        ResetRouteModel();
        ResetFmcData();
        fmcData.fmcStateRecord.onGround = 1;
        fmcData.performanceRecord.fuelWeight = 100.0;
        // Runs before the copies below are taken, so that its own changes are not counted against
        // the handler.
        if (c.setUp) c.setUp();
        // Copies by value, compared byte for byte afterwards, so a change to a field that no test
        // names is caught too.
        const PerformanceRecord live = fmcData.performanceRecord;
        const ApproachRecord approach = fmcData.approachRecord;
        std::memset(fmcData.Scratchpad, 0, sizeof(fmcData.Scratchpad));
        std::strncpy(fmcData.Scratchpad, c.text, kScratchpadChars);
        fmcData.scratchpadLength = static_cast<int32_t>(std::strlen(fmcData.Scratchpad));
        c.handler();
        EXPECT_EQ(std::string(fmcData.Scratchpad), "INVALID ENTRY");
        EXPECT_EQ(std::memcmp(&live, &fmcData.performanceRecord, sizeof(live)), 0) << "the record is unchanged";
        EXPECT_EQ(std::memcmp(&approach, &fmcData.approachRecord, sizeof(approach)), 0);
        // Catches a handler that starts the pending copy before it has checked the text: the live
        // record would still compare equal then.
        EXPECT_EQ(fmcData.fmcStateRecord.performanceModification, 0) << "no modification begun";
    }
}

TEST_F(PerformanceEntryTest, BadPerfInitEntriesChangeNothing) {
    auto gw = [] { GrossWeightEntry(CurrentPerformanceEntry()); };
    auto zfw = [] { ZfwEntry(CurrentPerformanceEntry()); };
    auto fuel = [] { FuelEntry(CurrentPerformanceEntry(), &fmcData.fuelTrackingBlock); };
    auto reserves = [] { ReservesEntry(CurrentPerformanceEntry()); };
    auto ci = [] { CostIndexEntry(CurrentPerformanceEntry()); };
    // CRZ ALT takes a further argument, 3 here and in the test of the accepted forms.
    auto crz = [] { CruiseAltitudeEntry(CurrentPerformanceEntry(), 3); };
    auto step = [] { StepSizeEntry(CurrentPerformanceEntry()); };
    auto inDescent = [] { fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_DESCENT; };
    // Overrides the onGround value CheckRefused sets, since setUp runs after it.
    auto inAir = [] { fmcData.fmcStateRecord.onGround = 0; };
    // Each weight row is meant to break one limit. 409.1 is typed with 125.0 of fuel, leaving a
    // zero fuel weight of 284.1 that is within 288, so only the gross weight limit can refuse it.
    // With the default 100.0 the same entry would leave 309.1 and break both. RESERVES of 100
    // equals the fuel on board, which shows that reserves have to stay below it.
    CheckRefused({
        {"GR WT below", "178.9", nullptr, gw},
        {"GR WT above", "409.1", [] { fmcData.performanceRecord.fuelWeight = 125.0; }, gw},
        {"GR WT ZFW above 288", "388.1", nullptr, gw},
        {"GR WT two decimals", "35.55", nullptr, gw},
        {"GR WT point last", "3505.", nullptr, gw},
        {"GR WT six digits", "123456", nullptr, gw},
        {"GR WT letters", "3A0", nullptr, gw},
        {"ZFW above", "288.1", nullptr, zfw},
        {"ZFW below", "178", nullptr, zfw},
        {"FUEL above", "230.1", nullptr, fuel},
        {"RESERVES the fuel", "100", nullptr, reserves},
        {"COST INDEX 10000", "10000", nullptr, ci},
        {"COST INDEX letter", "12A", nullptr, ci},
        {"COST INDEX in descent", "80", inDescent, ci},
        {"CRZ ALT letter", "350A", nullptr, crz},
        {"CRZ ALT constraint form", "35000A", nullptr, crz},
        {"STEP SIZE 4500", "4500", nullptr, step},
        {"STEP SIZE 5", "5", nullptr, step},
        {"STEP SIZE in the air", "4000", inAir, step},
    });
}

// The fuel of each case is chosen so that the zero fuel weight is accepted as well, leaving the
// gross weight limit as the thing tested.
TEST_F(PerformanceEntryTest, PerfInitAcceptsItsLimitsAndConvertsKilograms) {
    struct Case {
        const char* text;
        double fuel;
        int32_t kilograms;
        float grossWeight;
    };
    // 179 without fuel is the lower limit for both weights. 409 less 121 is 288, the upper limit
    // of both at once. 185.0 thousand kilograms is 407.86 thousand pounds, which leaves 286.86
    // without the fuel.
    const Case cases[] = {
        {"179", 0.0, 0, 179.0f},
        {"409", 121.0, 0, 409.0f},
        {"185.0", 121.0, 1, static_cast<float>(185.0 / 0.45359237)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fmcData.performanceRecord.fuelWeight = c.fuel;
        fmcData.fuelQuantityBlock.WeightInKilograms = c.kilograms;
        Type(c.text);
        GrossWeightEntry(Entry());
        EXPECT_EQ(ScratchpadText(), "");
        EXPECT_FLOAT_EQ(fmcData.performanceRecord.grossWeight, c.grossWeight);
        // The records hold pounds whatever unit was typed, so the fuel is subtracted after the
        // conversion.
        EXPECT_FLOAT_EQ(fmcData.performanceRecord.zeroFuelWeight, static_cast<float>(c.grossWeight - c.fuel));
    }
    // The fuel is still the 121.0 of the last case, and the unit applies to both entries below.
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    Type("186.0");
    GrossWeightEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "INVALID ENTRY") << "410.06 thousand pounds";

    // 230 / 0.45359237 is 507.06, which is what gets stored. In pounds 230.1 is already refused,
    // so the limit check comes before the conversion.
    Type("230");
    FuelEntry(Entry(), &fmcData.fuelTrackingBlock);
    EXPECT_NEAR(fmcData.performanceRecord.fuelWeight, 507.06, 0.01) << "the fuel limit applies to the number typed";
    // The manual source is what later keeps the totalizer from replacing the fuel, as the fuel
    // upkeep tests show.
    EXPECT_EQ(fmcData.performanceRecord.fuelSource, kFuelSourceManual);
}

TEST_F(PerformanceEntryTest, CruiseAltitudeFormsAndStepSize) {
    // Three digits, with or without FL, are hundreds of feet. Four or five digits are feet, and
    // the odd 5 is lost: 35005 becomes 35000 and 3505 becomes 3500.
    const std::pair<const char*, int32_t> cases[] = {{"350", 35000}, {"FL350", 35000}, {"35005", 35000}, {"3505", 3500}};
    for (const auto& [text, feet] : cases) {
        Type(text);
        CruiseAltitudeEntry(Entry(), 3);
        EXPECT_EQ(fmcData.performanceRecord.cruiseAltitude, feet) << text;
    }
    // 4000 has to stay last, because the check after the loop reads the step size it leaves.
    for (const char* text : {"0", "ICAO", "4000"}) {
        Type(text);
        StepSizeEntry(Entry());
        EXPECT_EQ(ScratchpadText(), "") << text;
    }
    EXPECT_EQ(fmcData.performanceRecord.stepSize, 4000);
    Type("ICAO");
    StepSizeEntry(Entry());
    // An empty scratchpad turns the same key from an entry into a recall.
    Type("");
    StepSizeEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "ICAO") << "the empty key recalls the step size";
}

// The speeds were computed for the old weight, so a new gross weight makes them invalid. 350 and
// 340 both leave an acceptable zero fuel weight with 100 of fuel, so the entries themselves
// succeed.
TEST_F(PerformanceEntryTest, WeightChangesDeleteTheTakeoffSpeeds) {
    fmcData.performanceRecord.fuelWeight = 100.0;
    SetSpeeds();
    Type("350");
    GrossWeightEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "TAKEOFF SPEEDS DELETED");
    // One selected and one reference speed stand for the two sets; they were 150 and 160, so a sum
    // of 0 means both went.
    EXPECT_EQ(fmcData.performanceRecord.selectedV1 + fmcData.performanceRecord.refV2, 0);

    fmcData.fmcStateRecord.messageShowing = 0;
    fmcData.fmcStateRecord.onGround = 0;
    // The first entry cleared the speeds, so they have to be set again for the second deletion to
    // be visible.
    SetSpeeds();
    Type("340");
    GrossWeightEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "") << "in the air the speeds go silently";
    EXPECT_EQ(fmcData.performanceRecord.selectedVr, 0);
}

TEST_F(PerformanceEntryTest, BadTakeoffRefEntriesChangeNothing) {
    // Gross and zero fuel weight differ by exactly the 100 of fuel, a consistent load for the CG
    // rows, as the trim depends on weight as well as CG.
    auto weights = [] {
        fmcData.performanceRecord.grossWeight = 350.0f;
        fmcData.performanceRecord.zeroFuelWeight = 250.0f;
    };
    auto flaps = [] { TakeoffFlapsEntry(CurrentPerformanceEntry()); };
    // Index 0 selects V1.
    auto v1 = [] { TakeoffSpeedEntry(CurrentPerformanceEntry(), 0); };
    // The conditions carry no aircraft data. A well-formed entry would then be left standing
    // without a message, so INVALID ENTRY in these rows shows that the text is checked first.
    auto thrust = [] { TakeoffThrustEntry(CurrentPerformanceEntry(), TakeoffConditions{}); };
    auto cg = [] { CgTrimEntry(CurrentPerformanceEntry()); };
    // The route is static, so it keeps its contents between calls and has to be zeroed each time
    // before the origin is set.
    auto runway = [] {
        static FmcRoute route;
        std::memset(&route, 0, sizeof(route));
        std::memcpy(route.origin, "KSEA", 4);
        RunwayPositionEntry(CurrentPerformanceEntry(), &route);
    };
    auto togw = [] { TakeoffGrossWeightEntry(CurrentPerformanceEntry()); };
    auto accel = [] { AccelHeightEntry(CurrentPerformanceEntry()); };
    auto wind = [] { TakeoffWindEntry(CurrentPerformanceEntry()); };
    auto slope = [] { SlopeConditionEntry(CurrentPerformanceEntry()); };
    auto oat = [] { ReferenceOatEntry(CurrentPerformanceEntry()); };
    // Most rows sit just outside a limit, such as 408.1 against the 408.0 accepted in the next
    // test. Others fail on form: 59F is 15 degrees Celsius, a temperature accepted when typed as
    // 15, so it is the unit letter that is refused, and 27/10 lacks the third digit of the
    // direction.
    CheckRefused({
        {"FLAPS 10", "10", nullptr, flaps}, {"FLAPS 0", "0", nullptr, flaps}, {"FLAPS 25", "25", nullptr, flaps},
        {"V1 89", "89", nullptr, v1}, {"V1 301", "301", nullptr, v1},
        {"THRUST F", "45F", nullptr, thrust}, {"THRUST 115F", "115F", nullptr, thrust}, {"THRUST empty", "", nullptr, thrust},
        {"CG 6", "6", weights, cg}, {"CG 38", "38", weights, cg},
        {"RWY 37", "37", nullptr, runway}, {"RWY 00", "00", nullptr, runway}, {"RWY shift", "/9901", nullptr, runway},
        {"TOGW 408.1", "408.1", nullptr, togw},
        {"ACCEL HT 399", "399", nullptr, accel},
        {"WIND speed", "270/100", nullptr, wind}, {"WIND 361", "361/10", nullptr, wind}, {"WIND short", "27/10", nullptr, wind},
        {"SLOPE U2.1", "U2.1", nullptr, slope}, {"COND", "U1/ICE", nullptr, slope},
        {"OAT -55", "-55", nullptr, oat}, {"OAT 59F", "59F", nullptr, oat},
    });
}

// The entries build on each other: each slope or condition form is checked against what the one
// before it left in the record.
TEST_F(PerformanceEntryTest, TakeoffRefAcceptedForms) {
    Type("15");
    TakeoffFlapsEntry(Entry());
    EXPECT_EQ(fmcData.performanceRecord.takeoffFlaps, 15);
    Type("U1.5/WET");
    SlopeConditionEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.runwaySlope, 1.5f);
    EXPECT_EQ(fmcData.performanceRecord.runwayCondition, 1);
    // D stands for a downhill slope and is stored as a negative number, U as a positive one.
    Type("D2");
    SlopeConditionEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.runwaySlope, -2.0f);
    Type("/DRY");
    SlopeConditionEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.runwaySlope, -2.0f) << "the condition alone";
    EXPECT_EQ(fmcData.performanceRecord.runwayCondition, 0);
    // A leading zero is allowed and a minus sign is kept.
    for (const auto& [text, value] : std::vector<std::pair<const char*, int32_t>>{{"15", 15}, {"05", 5}, {"-10", -10}}) {
        Type(text);
        ReferenceOatEntry(Entry());
        EXPECT_EQ(fmcData.performanceRecord.takeoffOat, value) << text;
    }
    Type("408.0");
    TakeoffGrossWeightEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.takeoffGrossWeight, 408.0f);

    // V1 deleted after the computation leaves the computed one on offer.
    SetSpeeds();
    Type("DELETE");
    // DELETE clears only the selected V1. The reference V1 of 150 survives, and the empty key
    // below offers it in the scratchpad.
    TakeoffSpeedEntry(Entry(), 0);
    EXPECT_EQ(fmcData.performanceRecord.selectedV1, 0);
    Type("");
    TakeoffSpeedEntry(Entry(), 0);
    EXPECT_EQ(ScratchpadText(), "150");
}

TEST_F(PerformanceEntryTest, TakeoffComputations) {
    // Trim by weight and CG, the wind components on the runway.
    EXPECT_NEAR(TakeoffStabTrim(7.0, 200.0), 3.6, 1e-9);
    // Same CG as the line above with 20 thousand pounds more: the trim rises from 3.6 to 4.1.
    EXPECT_NEAR(TakeoffStabTrim(7.0, 220.0), 4.1, 1e-9);
    EXPECT_NEAR(TakeoffStabTrim(17.0, 420.0), 6.1, 1e-9);
    // Head is positive for a headwind and negative for a tailwind; cross is positive for wind from
    // the right. On heading 270, wind from 90 at 10 gives -10 and 0, and wind from 360 at 10 gives
    // 0 and 10.
    struct Wind {
        int32_t heading, direction, speed, head, cross;
    };
    for (const Wind& w : {Wind{270, 270, 15, 15, 0}, Wind{270, 90, 10, -10, 0}, Wind{270, 360, 10, 0, 10}}) {
        // 400 cannot result from these winds, so a component the function fails to write makes the
        // test fail.
        int32_t components[2] = {400, 400};
        WindComponents(components, w.heading, w.direction, w.speed);
        EXPECT_EQ(components[0], w.head);
        EXPECT_EQ(components[1], w.cross);
    }
    // The result is 1 for a temperature accepted at that altitude and 0 for one refused. The upper
    // limit falls with height: 52 passes at 0 feet, while at 40000 feet -20 passes and -19 does
    // not.
    EXPECT_EQ(OatAtAltitude("52", nullptr, 0.0), 1);
    EXPECT_EQ(OatAtAltitude("53", nullptr, 0.0), 0);
    EXPECT_EQ(OatAtAltitude("-20", nullptr, 40000.0), 1);
    EXPECT_EQ(OatAtAltitude("-19", nullptr, 40000.0), 0);
}

TEST_F(PerformanceEntryTest, AssumedTemperatureOnlyWhenItLowersTheThrust) {
    static AircraftDataRecord data;
    FillTwinAircraftData(&data);
    TakeoffConditions conditions = {};
    // The outside temperature the assumed one is measured against: 45 lies above 15 and is kept,
    // 10 lies below and is dropped.
    conditions.oatC = 15.0;
    conditions.packLeft = conditions.packRight = 1;
    conditions.aircraftData = &data;
    Type("45C");
    TakeoffThrustEntry(Entry(), conditions);
    EXPECT_EQ(fmcData.performanceRecord.assumedTemperature, 45);
    Type("10");
    TakeoffThrustEntry(Entry(), conditions);
    // The 45 stored just before is removed too, so a useless entry does not leave the old assumed
    // temperature in force.
    EXPECT_EQ(fmcData.performanceRecord.assumedTemperature, kNoAssumedTemperature) << "below the OAT: dropped";
    EXPECT_EQ(ScratchpadText(), "");
    // Without the thrust module's data the entry is refused without a message.
    conditions.aircraftData = nullptr;
    // A value different from the 45 typed next, so that both a store and a reset to
    // kNoAssumedTemperature would show.
    fmcData.performanceRecord.assumedTemperature = 40;
    Type("45");
    TakeoffThrustEntry(Entry(), conditions);
    EXPECT_EQ(fmcData.performanceRecord.assumedTemperature, 40);
    EXPECT_EQ(ScratchpadText(), "45");
}

// A weight recalled in kilograms comes back without the format's trailing blank,
// so that the crew can enter it again.
TEST_F(PerformanceEntryTest, ARecalledWeightCanBeEnteredAgain) {
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    Type("81.6");
    TakeoffGrossWeightEntry(Entry());
    // Held in thousands of pounds, about 179.9 for 81.6 thousand kilograms.
    const float stored = fmcData.performanceRecord.takeoffGrossWeight;
    Type("");
    TakeoffGrossWeightEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "81.6");
    // No Type call in between: the handler reads back the very text and length it has just
    // written, so a trailing blank would be part of the entry.
    TakeoffGrossWeightEntry(Entry());
    EXPECT_EQ(ScratchpadText(), "");
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.takeoffGrossWeight, stored);
}

// The kilogram setting also makes the runway shift metric. 500 / 0.3048 is 1640.4, stored as whole
// feet with the sign kept. The leading slash gives a shift without a runway.
TEST_F(PerformanceEntryTest, RunwayShiftInMetres) {
    FmcRoute route = {};
    std::memcpy(route.origin, "KSEA", 4);
    fmcData.fuelQuantityBlock.WeightInKilograms = 1;
    Type("/-500");
    RunwayPositionEntry(Entry(), &route);
    EXPECT_EQ(fmcData.performanceRecord.runwayShift, -1640);
}

TEST_F(PerformanceEntryTest, BadApproachAndVnavEntriesChangeNothing) {
    auto gw = [] { ApproachGrossWeightEntry(CurrentPerformanceEntry(), &fmcData.approachRecord); };
    auto flapSpeed = [] { ApproachFlapSpeedEntry(CurrentPerformanceEntry(), &fmcData.approachRecord); };
    auto climb = [] { ClimbSpeedEntry(CurrentPerformanceEntry()); };
    auto cruise = [] { CruiseSpeedEntry(CurrentPerformanceEntry()); };
    auto descent = [] { DescentSpeedEntry(CurrentPerformanceEntry()); };
    auto transition = [] { ClimbSpeedTransitionEntry(CurrentPerformanceEntry()); };
    auto restriction = [] { ClimbSpeedRestrictionEntry(CurrentPerformanceEntry()); };
    // The typed restriction speed of 240 equals this climb speed, so it is not below it. The high
    // cruise altitude keeps 8000 feet from being the reason for the refusal.
    auto slowClimb = [] {
        fmcData.performanceRecord.climbSpeed = 240;
        fmcData.performanceRecord.cruiseAltitude = 35000;
    };
    // Here the altitude is at fault: 8000 equals the cruise altitude, while 230 is below the climb
    // speed of 300 that a reset leaves.
    auto lowCruise = [] { fmcData.performanceRecord.cruiseAltitude = 8000; };
    // The climb page takes 290/.780, but descent wants the Mach number first, so the same text is
    // refused there. CLB .862 is the first step past the .861 accepted in the next test, and .8605
    // has one digit too many.
    CheckRefused({
        {"APPR GW", "409.1", nullptr, gw},
        {"FLAP/SPD 10", "10/145", nullptr, flapSpeed}, {"FLAP/SPD 7", "7/145", nullptr, flapSpeed},
        {"FLAP/SPD slow", "30/099", nullptr, flapSpeed}, {"FLAP/SPD fast", "30/251", nullptr, flapSpeed},
        {"FLAP/SPD letter flap", "X/145", nullptr, flapSpeed},
        {"CLB 199", "199", nullptr, climb}, {"CLB 361", "361", nullptr, climb}, {"CLB .39", ".39", nullptr, climb},
        {"CLB .862", ".862", nullptr, climb}, {"CLB .8605", ".8605", nullptr, climb},
        {"CRZ 461", "461", nullptr, cruise},
        {"DES speed first", "290/.780", nullptr, descent},
        {"SPD TRANS 099", "099/10000", nullptr, transition}, {"SPD TRANS 360", "360/10000", nullptr, transition},
        {"SPD RESTR speed", "240/8000", slowClimb, restriction}, {"SPD RESTR altitude", "230/8000", lowCruise, restriction},
    });
}

// The first accepted change copies the live record and marks the modification; later ones write
// into that copy. The order of the entries matters, since each check relies on the earlier changes
// still being there.
TEST_F(PerformanceEntryTest, VnavChangesGoIntoOnePendingCopy) {
    Type("290/.780");
    ClimbSpeedEntry(Entry());
    EXPECT_EQ(fmcData.fmcStateRecord.performanceModification, 1);
    EXPECT_EQ(fmcData.fmcStateRecord.pendingKind, PENDING_PERFORMANCE);
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbSpeed, 290);
    EXPECT_FLOAT_EQ(fmcData.PendingPerformanceRecord.climbMach, 0.78f);
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbEcon, 0);
    EXPECT_EQ(fmcData.performanceRecord.climbSpeed, 300) << "the live record waits for EXEC";
    Type(".861");
    ClimbSpeedEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.PendingPerformanceRecord.climbMach, 0.861f) << "within 0.001 of the limit";
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbSpeed, 290) << "the second change in the same copy";
    // Mach before speed, the reverse of the climb entry.
    Type(".780/290");
    DescentSpeedEntry(Entry());
    EXPECT_FLOAT_EQ(fmcData.PendingPerformanceRecord.descentMach, 0.78f);
    EXPECT_EQ(fmcData.PendingPerformanceRecord.descentSpeed, 290);
    Type("250/10000");
    ClimbSpeedTransitionEntry(Entry());
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbTransitionSpeed, 250);
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbTransitionAltitude, 10000);
    // No cruise speed was entered, so the recall shows the reset value of 0.8.
    Type("");
    CruiseSpeedEntry(Entry());
    EXPECT_EQ(ScratchpadText(), ".800");
    // The step size applies at once, in the air too.
    fmcData.fmcStateRecord.onGround = 0;
    Type("2000");
    VnavStepSizeEntry(Entry());
    // Written to the live record although a modification is pending. StepSizeEntry of PERF INIT
    // refuses an entry in the air; this handler takes it.
    EXPECT_EQ(fmcData.performanceRecord.stepSize, 2000);
    // DELETE of the next climb constraint.
    Type("DELETE");
    VnavDeleteEntry(Entry(), 0);
    // The constraint is marked as deleted in the pending copy, so the deletion waits there with
    // the other changes.
    EXPECT_EQ(fmcData.PendingPerformanceRecord.climbConstraintState, kConstraintDeleted);
}

TEST_F(PerformanceEntryTest, ApproachFlapSpeedAndVref) {
    Type("30/145");
    ApproachFlapSpeedEntry(Entry(), &fmcData.approachRecord);
    EXPECT_EQ(fmcData.approachRecord.approachFlaps, 30);
    Type("5/180");
    ApproachFlapSpeedEntry(Entry(), &fmcData.approachRecord);
    EXPECT_EQ(fmcData.approachRecord.approachSpeed, 180);
    // 300 thousand pounds is a weight whose VREF for flaps 20 is 149, as in the speed table test
    // below.
    fmcData.performanceRecord.grossWeight = 300.0f;
    UpdateApproachVref(&fmcData.approachRecord, &fmcData.performanceRecord);
    EXPECT_EQ(fmcData.approachRecord.vref20, 149);
    Type("");
    // Index 1 offers flaps 20 with its VREF. The text goes through the pointers passed in, so the
    // scratchpad is emptied first.
    SelectApproachFlapSpeed(1, &fmcData.approachRecord, fmcData.Scratchpad, &fmcData.scratchpadLength);
    EXPECT_EQ(ScratchpadText(), "20/149");
}

// An approach weight typed on the page holds for 30 s, then the page follows the
// performance gross weight again.
TEST_F(PerformanceEntryTest, AnEnteredApproachWeightHoldsThirtySeconds) {
    win32host::Reset();
    // The timer id is global and outlives a test, so a leftover one would look like a weight still
    // being held.
    ApproachWeightTimer = 0;
    fmcData.performanceRecord.grossWeight = 350.0f;
    Type("300.0");
    ApproachGrossWeightEntry(Entry(), &fmcData.approachRecord);
    UpdateApproachVref(&fmcData.approachRecord, &fmcData.performanceRecord);
    EXPECT_FLOAT_EQ(fmcData.approachRecord.approachGrossWeight, 300.0f);
    EXPECT_EQ(fmcData.approachRecord.vref20, 149);
    // In milliseconds. 29 s is still inside the 30 s; the 2 s added below make it 31.
    win32host::AdvanceClock(29000);
    UpdateApproachVref(&fmcData.approachRecord, &fmcData.performanceRecord);
    EXPECT_FLOAT_EQ(fmcData.approachRecord.approachGrossWeight, 300.0f);
    win32host::AdvanceClock(2000);
    UpdateApproachVref(&fmcData.approachRecord, &fmcData.performanceRecord);
    EXPECT_FLOAT_EQ(fmcData.approachRecord.approachGrossWeight, 350.0f);
    // The VREF follows the weight in the same call: 350 gives 162 where the typed 300 gave 149.
    EXPECT_EQ(fmcData.approachRecord.vref20, 162);
    EXPECT_EQ(ApproachWeightTimer, 0u) << "the one-shot timer is gone";
    // Leaves no moved clock or timer behind for the next test.
    win32host::Reset();
}

// The reference speeds for the weights and flaps of the speed table, between its rows too.
TEST_F(PerformanceEntryTest, TakeoffAndApproachSpeedsByWeightAndFlaps) {
    // Weight in thousands of pounds, flaps for takeoff, then the expected speeds in knots.
    struct Case {
        float weight;
        int32_t flaps;
        int32_t v1, vr, v2, vref20, vref25, vref30;
    };
    // The two rows at 300 differ only in takeoff flaps: V1 drops from 132 to 128, while the three
    // VREF values stay the same because they depend on weight alone.
    const Case cases[] = {
        {420.0f, 5, 166, 170, 175, 179, 171, 179},
        {300.0f, 5, 132, 140, 148, 149, 144, 140},
        {300.0f, 15, 128, 133, 142, 149, 144, 140},
        {220.0f, 20, 104, 109, 122, 128, 123, 119},
        {310.0f, 5, 135, 143, 151, 152, 147, 143},   // halfway between 300 and 320
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        // Needed for each row: a computed set of speeds is kept once made, so without the reset
        // the later rows would see the first row's speeds.
        ResetFmcData();
        fmcData.fmcStateRecord.onGround = 1;
        // From here to the runway the inputs of a takeoff computation are filled in, all before
        // the update is called.
        fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
        fmcData.performanceRecord.grossWeight = c.weight;
        fmcData.performanceRecord.zeroFuelWeight = c.weight - 80.0f;
        fmcData.performanceRecord.takeoffOat = 15;
        fmcData.performanceRecord.takeoffFlaps = c.flaps;
        std::memcpy(fmcData.performanceRecord.takeoffRunway, "16L", 3);
        UpdateReferenceData();
        EXPECT_EQ(fmcData.performanceRecord.refV1, c.v1);
        EXPECT_EQ(fmcData.performanceRecord.refVr, c.vr);
        EXPECT_EQ(fmcData.performanceRecord.selectedV2, c.v2) << "copied into the speed in use";
        // The value a reset gives, so a matching result can only come from the call below.
        fmcData.approachRecord.vref20 = 400;
        UpdateApproachVref(&fmcData.approachRecord, &fmcData.performanceRecord);
        EXPECT_EQ(fmcData.approachRecord.vref20, c.vref20);
        EXPECT_EQ(fmcData.approachRecord.vref25, c.vref25);
        EXPECT_EQ(fmcData.approachRecord.vref30, c.vref30);
    }
    // The computed set is kept once made: an entered speed stays.
    fmcData.performanceRecord.selectedV1 = 120;
    // A heavier weight would raise V1 if the speeds were computed again. The reference V1 stays at
    // the 135 of the last row, 310 with flaps 5.
    fmcData.performanceRecord.grossWeight = 400.0f;
    UpdateReferenceData();
    EXPECT_EQ(fmcData.performanceRecord.selectedV1, 120);
    EXPECT_EQ(fmcData.performanceRecord.refV1, 135);
}

TEST_F(PerformanceEntryTest, ResetGivesTheRecordsTheirResetValues) {
    // Cost index and page are moved off their reset values first, so that the checks prove the
    // reset wrote them.
    fmcData.performanceRecord.costIndex = 80;
    fmcData.CduPageId = PAGE_LEGS;
    ResetFmcData();
    EXPECT_EQ(fmcData.CduPageId, PAGE_MENU) << "MENU";
    EXPECT_EQ(fmcData.performanceRecord.costIndex, kNoCostIndex);
    EXPECT_EQ(fmcData.performanceRecord.transitionAltitude, 18000);
    EXPECT_EQ(fmcData.performanceRecord.climbConstraintAltitude, kNoConstraintAltitude);
    EXPECT_FLOAT_EQ(fmcData.performanceRecord.cruiseSpeed, 0.8f);
    EXPECT_EQ(fmcData.approachRecord.vref20, 400);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
    // 200 is outside the range of a latitude, so it cannot be mistaken for an entered position.
    EXPECT_EQ(fmcData.fmcStateRecord.irsEntryLatitude, 200.0);
    EXPECT_EQ(TakeoffRefReadiness(&fmcData.fmcStateRecord, &fmcData.performanceRecord), 0);
}

}  // namespace

namespace {

// Adds tanks, engines and a clock to the base fixture. A test sets the tanks and flows, then steps
// the time with Cycle, which runs TrackFuelAndWeight once.
class FuelUpkeepTest : public PerformanceEntryTest {
protected:
    void SetUp() override {
        // The base goes first, because its resets would wipe the values set below.
        PerformanceEntryTest::SetUp();
        InitFuelUpkeep();
        Tanks(100.0);
        // Has to match the 6.7 in Tanks, or the totalizer would not read the weight asked for.
        fmcData.fuelQuantityBlock.fuelLbPerGallon = 6.7f;
        fmcData.fmcStateRecord.timeHours = 12.0;
    }
    // Tank gallons for a totalizer of `klb` thousand pounds.
    static void Tanks(double klb) {
        // Shared equally among three tanks: 100 thousand pounds at 6.7 pounds per gallon is 4975
        // gallons in each.
        fmcData.fuelQuantityBlock.tank12fGallons = static_cast<float>(klb * 1000.0 / 6.7 / 3.0);
        fmcData.fuelQuantityBlock.tank131Gallons = fmcData.fuelQuantityBlock.tank12fGallons;
        fmcData.fuelQuantityBlock.tank130Gallons = fmcData.fuelQuantityBlock.tank12fGallons;
    }
    // Both engines get the same state and flow, so the total burn is twice flowLbPerHour.
    static void Engines(bool running, float flowLbPerHour) {
        fmcData.fuelTrackingBlock.token196 = fmcData.fuelTrackingBlock.token1bd = running ? 1 : 0;
        fmcData.fuelTrackingBlock.token27e = fmcData.fuelTrackingBlock.token291 = flowLbPerHour;
    }
    // The clock moves before the call, since the burn is worked out from the time elapsed since
    // the previous cycle.
    static void Cycle(double seconds = 0.1) {
        fmcData.fmcStateRecord.timeHours += seconds / 3600.0;
        TrackFuelAndWeight();
    }
};

TEST_F(FuelUpkeepTest, TheFuelIsIntegratedFromTheFlowsAndKeepsTheGrossWeight) {
    // With 100 of fuel this adds up to the 350 below, so the gross weight can be followed as fuel
    // burns.
    fmcData.performanceRecord.zeroFuelWeight = 250.0f;
    fmcData.performanceRecord.grossWeight = 350.0f;
    Engines(true, 6000.0f);
    Cycle();
    // 12000 lb/h for a sixth of an hour is 2000 lb, so 100 falls to 98 and each engine has used
    // 1.0. The tanks still read 100, but that gap stays below the 3000 lb at which the totalizer
    // is followed.
    for (int i = 0; i < 600; ++i) Cycle(1.0);   // ten minutes at 12000 lb/h
    EXPECT_NEAR(fmcData.performanceRecord.fuelWeight, 98.0, 0.01);
    EXPECT_NEAR(fmcData.performanceRecord.grossWeight, 348.0f, 0.01f);
    EXPECT_NEAR(fmcData.fuelTrackingBlock.fuelUsedLeftKlb, 1.0, 0.01);
    // A step of more than a minute burns nothing; a totalizer 3000 lb away is followed.
    Tanks(90.0);
    // At this flow two minutes would burn 400 lb and give 89.6. The result of 90.0 shows that the
    // long step was skipped and the totalizer taken over.
    Cycle(120.0);
    EXPECT_NEAR(fmcData.performanceRecord.fuelWeight, 90.0, 0.01);
}

TEST_F(FuelUpkeepTest, EnteredFuelIsNotReplacedByTheTotalizer) {
    fmcData.performanceRecord.fuelSource = kFuelSourceManual;
    fmcData.performanceRecord.fuelWeight = 120.0;
    // No flow, so any change of the fuel could only come from the totalizer, which reads 100 and
    // then 60.
    Engines(true, 0.0f);
    Cycle();
    Tanks(60.0);
    Cycle();
    EXPECT_NEAR(fmcData.performanceRecord.fuelWeight, 120.0, 1e-9);
}

TEST_F(FuelUpkeepTest, TheFlightsEntriesGoElevenCyclesAfterShutdown) {
    Engines(true, 5000.0f);
    // One cycle with the engines running is needed first, so that stopping them is seen as a
    // shutdown.
    Cycle();
    fmcData.performanceRecord.grossWeight = 350.0f;
    fmcData.performanceRecord.costIndex = 80;
    fmcData.performanceRecord.selectedV1 = 140;
    Engines(false, 0.0f);
    // The count is in cycles, not seconds: the tenth leaves the entries alone and the next one
    // clears them.
    for (int i = 0; i < 10; ++i) Cycle();
    EXPECT_EQ(fmcData.performanceRecord.costIndex, 80) << "10 cycles are not enough";
    Cycle();
    EXPECT_EQ(fmcData.performanceRecord.costIndex, kNoCostIndex);
    EXPECT_EQ(fmcData.performanceRecord.grossWeight, 0.0f);
    EXPECT_EQ(fmcData.performanceRecord.selectedV1, 0);
    EXPECT_EQ(fmcData.performanceRecord.stepSize, kStepSizeIcao);
}

TEST_F(FuelUpkeepTest, FuelDisagreeEveryNinetySeconds) {
    Engines(true, 0.0f);
    Cycle();
    fmcData.performanceRecord.fuelWeight = 94.0;   // the totalizer says 100
    // The displayed and the calculated fuel are set alike, leaving the tanks as the only figure
    // that disagrees.
    fmcData.fuelTrackingBlock.calculatedFuelKlb = 94.0;
    std::memset(fmcData.Scratchpad, 0, sizeof(fmcData.Scratchpad));
    fmcData.fmcStateRecord.messageShowing = 0;
    Cycle();
    EXPECT_EQ(std::string(fmcData.Scratchpad), "");
    // Moves the last check 90000 ms into the past, so the interval is over without waiting. The
    // cycle before it showed no message despite the same difference.
    fuelUpkeep.lastCheckTick -= 90000;
    Cycle();
    EXPECT_EQ(std::string(fmcData.Scratchpad), "FUEL DISAGREE-PROG 2/2");
}

}  // namespace

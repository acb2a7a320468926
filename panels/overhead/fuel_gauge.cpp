// The Fuel gauge: emergency lights, ram air turbine and passenger oxygen, the
// engine start panel, fuel jettison, the fuel pumps and crossfeeds with the
// quantity readouts, anti-ice and the wipers.
#include <cmath>

#include "panels/overhead/fuel_art.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

// Draws the fuel plate and takes its clicks. Handlers write switch positions into the shared
// records; the callbacks combine those with bus power, valve states and faults to pick the images
// that show. Tank contents do not come from the records: they are read from simulator tokens on
// each call, turned into pounds and then formatted for the readouts or compared with the low-fill
// limit for the PRESS lights. The record pointers are used unchecked, so they must be bound before
// a callback or a handler runs.
static_assert(BMP_WIPER_SELECTOR + 2 <= 4250);

namespace {

// A tank is described by two tokens, its fill and its capacity, which have to be passed as a
// matching pair. The auxiliary tanks may have a capacity of zero.
enum FuelToken : GAUGE_TOKEN {
    TOKEN_CENTER_FILL = 0x121, TOKEN_CENTER_CAPACITY = 0x122,
    TOKEN_LEFT_MAIN_FILL = 0x123, TOKEN_LEFT_MAIN_CAPACITY = 0x124,
    TOKEN_LEFT_AUX_FILL = 0x125, TOKEN_LEFT_AUX_CAPACITY = 0x126,
    TOKEN_RIGHT_MAIN_FILL = 0x129, TOKEN_RIGHT_MAIN_CAPACITY = 0x12A,
    TOKEN_RIGHT_AUX_FILL = 0x12B, TOKEN_RIGHT_AUX_CAPACITY = 0x12C,
    TOKEN_FUEL_WEIGHT_PER_GALLON = 0x132,
    TOKEN_UNITS = 0x14F,                // 0 pounds, else kilograms
    TOKEN_FUEL_TEMPERATURE = 0x155,
};

// Turns the raw fill into a fraction of the tank: 8388608 gives 1.0 and 4194304 gives 0.5.
constexpr double kFillFraction = 1.1920930376163766e-07;   // 2^-23
constexpr double kLowFillFraction = 0.004;                  // 0.4 per cent
// A tank holding less than this is read as empty.
constexpr double kSmallestTankLb = 50.0;
// This is 1 / 2.2, so 10.0 thousand pounds read as 4.5 thousand kilograms.
constexpr double kKilogramsPerPound = 0.45454545454545453;
// The readout's format has a fixed plus sign, and this lower limit keeps the value positive.
constexpr double kLowestTemperature = 6.0;
constexpr double kHighestTemperature = 25.0;
constexpr float kPumpEngineValue = 50.0f;

// Reads the simulator anew on each call and caches nothing, so a change of units or of fuel shows
// at the next evaluation.
double Token(GAUGE_TOKEN token) {
    MODULE_VAR var = {token};
    return ReadToken(&var);
}

const EngineFuelRecord& Fuel() { return *engineFuelRecord; }

double FillFraction(GAUGE_TOKEN fill) { return Token(fill) * kFillFraction; }
double TankPounds(GAUGE_TOKEN fill, GAUGE_TOKEN capacity) {
    // Fraction times capacity in gallons times weight per gallon. A half-full tank of 1000 gallons
    // at 6.7 pounds gives 0.5 * 1000 * 6.7 = 3350 pounds.
    const double pounds = FillFraction(fill) * Token(capacity) * Token(TOKEN_FUEL_WEIGHT_PER_GALLON);
    // At a fraction of 0.005 the same tank would hold 33.5 pounds and so counts as 0.
    return pounds < kSmallestTankLb ? 0.0 : pounds;
}

// ---- Handlers of this gauge only -----------------------------------------------------------

BOOL FSAPI IgnitionDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->ignitionSelector), 0; }
// The comma expression performs the step and then yields 0, the handler's result. The last
// argument is the upper end of the selector's travel.
BOOL FSAPI IgnitionUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(overheadRecord->ignitionSelector, IGNITION_RIGHT), 0; }
BOOL FSAPI LeftStartDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->leftStartSelector), 0; }
BOOL FSAPI LeftStartUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(overheadRecord->leftStartSelector, START_SELECTOR_FLT), 0; }
BOOL FSAPI RightStartDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->rightStartSelector), 0; }
BOOL FSAPI RightStartUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(overheadRecord->rightStartSelector, START_SELECTOR_FLT), 0; }
BOOL FSAPI LeftNozzle(PPIXPOINT, FLAGS32) { return ToggleSwitch(engineFuelRecord->leftJettisonValveSwitch), 0; }
BOOL FSAPI RightNozzle(PPIXPOINT, FLAGS32) { return ToggleSwitch(engineFuelRecord->rightJettisonValveSwitch), 0; }
BOOL FSAPI JettisonOff(PPIXPOINT, FLAGS32) {
    // Moves only from ON to OFF. If the selector holds any other value the click leaves it alone,
    // which a plain assignment would not do.
    if (engineFuelRecord->fuelJettisonSelector == FUEL_JETTISON_ON) engineFuelRecord->fuelJettisonSelector = FUEL_JETTISON_OFF;
    return 0;
}
BOOL FSAPI JettisonOn(PPIXPOINT, FLAGS32) {
    // The mirror case: only a selector that stands at OFF goes to ON.
    if (engineFuelRecord->fuelJettisonSelector == FUEL_JETTISON_OFF) engineFuelRecord->fuelJettisonSelector = FUEL_JETTISON_ON;
    return 0;
}
BOOL FSAPI WiperDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(engineFuelRecord->wiperSelector), 0; }
BOOL FSAPI WiperUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(engineFuelRecord->wiperSelector, WIPER_HIGH), 0; }

// ---- Legends and readouts -----------------------------------------------------------------------

bool ReadoutsShown() { return BatteryBusPowered() && Fuel().fuelFailure != FUEL_FAILURE_INDICATOR; }

FLOAT64 FSAPI FuelLegends(PELEMENT_HEADER element) {
    // Set before the early return, so the brightness follows the left AC bus even while the
    // legends are blank.
    BrightWhile(element, LeftAcPowered());
    if (!ReadoutsShown()) return 0.0;
    // The icon has three images: 0 for blank, 1 for pounds and 2 for kilograms.
    return Token(TOKEN_UNITS) == 0.0 ? 1.0 : 2.0;
}

double Thousands(double pounds) {
    const double thousands = pounds * 0.001;
    // Any nonzero units token means kilograms, the same test the legend uses, so the number and
    // its legend agree.
    return Token(TOKEN_UNITS) != 0.0 ? thousands * kKilogramsPerPound : thousands;
}

// Returns the quantity in the tenths its readout shows.
double WriteQuantity(PELEMENT_HEADER element, OverheadReadout readout, double pounds, bool total, bool shown) {
    const double value = Thousands(pounds);
    // The value is split into two integers because wsprintfA has no floating-point format.
    const int32_t whole = static_cast<int32_t>(value);
    // The tenths are cut off, not rounded: 48350 pounds gives 48.35, so whole is 48, tenths is 3
    // and the readout shows 48.3.
    const int32_t tenths = static_cast<int32_t>(10.0 * (value - whole));
    // The same example gives 10 * 48 + 3 = 483, the number the readout is compared and returned
    // by. A hidden readout uses kBlankReadout in its place.
    const double shownTenths = shown ? 10.0 * whole + tenths : kBlankReadout;
    // A null result means there is nothing to write, and the text already there stays.
    if (char* text = TextToWrite(element, readout, shownTenths)) {
        if (shown) wsprintfA(text, total ? "%3d.%1d" : "%2d.%1d", whole, tenths);
        else wsprintfA(text, total ? "     " : "    ");
    }
    return shownTenths;
}

// The 50 pound limit applies to each tank before the sum, so 40 pounds in the main and 40 in the
// auxiliary give 0, not 80.
double LeftPounds() { return TankPounds(TOKEN_LEFT_MAIN_FILL, TOKEN_LEFT_MAIN_CAPACITY) + TankPounds(TOKEN_LEFT_AUX_FILL, TOKEN_LEFT_AUX_CAPACITY); }
double RightPounds() {
    return TankPounds(TOKEN_RIGHT_MAIN_FILL, TOKEN_RIGHT_MAIN_CAPACITY) + TankPounds(TOKEN_RIGHT_AUX_FILL, TOKEN_RIGHT_AUX_CAPACITY);
}
double CenterPounds() { return TankPounds(TOKEN_CENTER_FILL, TOKEN_CENTER_CAPACITY); }

FLOAT64 FSAPI LeftQuantity(PELEMENT_HEADER e) { return WriteQuantity(e, READOUT_FUEL_LEFT, LeftPounds(), false, ReadoutsShown()); }
FLOAT64 FSAPI RightQuantity(PELEMENT_HEADER e) { return WriteQuantity(e, READOUT_FUEL_RIGHT, RightPounds(), false, ReadoutsShown()); }
FLOAT64 FSAPI TotalQuantity(PELEMENT_HEADER e) {
    // Adds the pounds before any digits are cut off, so the total can exceed the sum of the
    // readouts: 10370 pounds on each side show 10.3 twice, but 20.7 in total.
    return WriteQuantity(e, READOUT_FUEL_TOTAL, LeftPounds() + RightPounds() + CenterPounds(), true, ReadoutsShown());
}
// The centre readout only asks that the battery bus is not unpowered.
FLOAT64 FSAPI CenterQuantity(PELEMENT_HEADER e) {
    // Repeats the failure test of ReadoutsShown with the looser bus test, so this readout can stay
    // visible while the others are blank.
    const bool shown = BatteryBusLive() && Fuel().fuelFailure != FUEL_FAILURE_INDICATOR;
    return WriteQuantity(e, READOUT_FUEL_CENTER, CenterPounds(), false, shown);
}

FLOAT64 FSAPI FuelTemperature(PELEMENT_HEADER element) {
    // The token is scaled by 256 and then held within 6 to 25, so a scaled value of 3 shows as 6
    // and one of 40 as 25.
    const double t = std::fmin(std::fmax(Token(TOKEN_FUEL_TEMPERATURE) * 256.0, kLowestTemperature), kHighestTemperature);
    return WholeDegreesReadout(element, READOUT_FUEL_TEMPERATURE, ReadoutsShown(), t, "+ %2d", "    ");
}

// ---- Lights --------------------------------------------------------------------------------------

int32_t EmergencyLights() { return alertRecord->fuelPanelGuardedSwitch; }
// Lit for the switch position 0 alone; the other position leaves it dark.
bool UnarmedLit() { return BatteryBusPowered() && alertRecord->fuelPanelGuardedSwitch == 0; }
bool OxygenOnLit() { return BatteryBusPowered() && pressurizationRecord->passengerOxygenDeployed != 0; }
bool RatUnlockedLit() { return BatteryBusPowered() && hydraulicsRecord->ramAirTurbineState != RAT_STOWED; }
// Relies on the order of the turbine states: RAT_AT_SPEED and above light PRESS. UNLKD is lit for
// any state but stowed and has its own place, so both can show at once.
bool RatPressLit() { return BatteryBusPowered() && hydraulicsRecord->ramAirTurbineState >= RAT_AT_SPEED; }
int32_t IgnitionSelector() { return overheadRecord->ignitionSelector; }
int32_t LeftStartSelector() { return overheadRecord->leftStartSelector; }
int32_t RightStartSelector() { return overheadRecord->rightStartSelector; }
// True only during the travel, so the start VALVE lights go out once a valve has reached either
// end. Those lights do not test the battery bus.
bool ValveMoving(int32_t valve) { return valve == VALVE_CLOSING || valve == VALVE_OPENING; }
bool LeftStartValveLit() { return ValveMoving(overheadRecord->leftStartValve); }
bool RightStartValveLit() { return ValveMoving(overheadRecord->rightStartValve); }
bool LeftNozzleOn() { return Fuel().leftJettisonValveSwitch != 0; }
bool RightNozzleOn() { return Fuel().rightJettisonValveSwitch != 0; }
// The light has one image for each position of its button, both at the same place; the switch test
// lets only one of them show while the valve is in transit.
bool LeftNozzleValveLit1() { return BatteryBusPowered() && Fuel().leftJettisonValveInTransit != 0 && !LeftNozzleOn(); }
bool LeftNozzleValveLit2() { return BatteryBusPowered() && Fuel().leftJettisonValveInTransit != 0 && LeftNozzleOn(); }
bool RightNozzleValveLit1() { return BatteryBusPowered() && Fuel().rightJettisonValveInTransit != 0 && !RightNozzleOn(); }
bool RightNozzleValveLit2() { return BatteryBusPowered() && Fuel().rightJettisonValveInTransit != 0 && RightNozzleOn(); }
int32_t JettisonSelector() { return Fuel().fuelJettisonSelector; }
FLOAT64 FSAPI JettisonFault(PELEMENT_HEADER element) {
    // The element has a single image, so the light is turned off by hiding it, and the returned
    // value stays 0.
    HideElementWhen(element, Fuel().jettisonPumpsPoweredLight == 0);
    return 0.0;
}

bool Off(int32_t pumpSwitch) { return pumpSwitch == 0; }
// The limit 0.004 of 8388608 is about 33554.4, so a raw fill of 33554 is low and 33555 is not.
bool LowFill(GAUGE_TOKEN fill) { return FillFraction(fill) < kLowFillFraction; }
// Differs from LowFill only at exactly the limit. The aft pumps use this form, the forward and
// centre pumps the strict one.
bool LowOrEmptyFill(GAUGE_TOKEN fill) { return FillFraction(fill) <= kLowFillFraction; }
// The forward pumps draw from the auxiliary tank where the aircraft has one.
GAUGE_TOKEN LeftForwardTank() { return Token(TOKEN_LEFT_AUX_CAPACITY) != 0.0 ? TOKEN_LEFT_AUX_FILL : TOKEN_LEFT_MAIN_FILL; }
// A capacity of zero means there is no auxiliary tank. Without the fallback to the main tank the
// forward pump would then read an absent tank for its low-fill test.
GAUGE_TOKEN RightForwardTank() { return Token(TOKEN_RIGHT_AUX_CAPACITY) != 0.0 ? TOKEN_RIGHT_AUX_FILL : TOKEN_RIGHT_MAIN_FILL; }

bool LeftAftOff() { return Off(Fuel().leftAftPumpSwitch); }
bool LeftFwdOff() { return Off(Fuel().leftForwardPumpSwitch); }
bool RightAftOff() { return Off(Fuel().rightAftPumpSwitch); }
bool RightFwdOff() { return Off(Fuel().rightForwardPumpSwitch); }
bool LeftCenterOff() { return Off(Fuel().leftCenterPumpSwitch); }
bool RightCenterOff() { return Off(Fuel().rightCenterPumpSwitch); }
// This light is fed from the right AC bus although it belongs to a left pump. The first PRESS
// variant goes with a pump switched off, the second with one switched on.
bool LeftAftPress1() { return RightAcPowered() && LeftAftOff(); }
bool LeftAftPress2() {
    // A switched-on pump also lights PRESS when the bus opposite the light's own supply is dead.
    // With only left AC lost, the left aft and right forward lights come on, while the left
    // forward and right aft lights have no supply and stay dark.
    return RightAcPowered() && !LeftAftOff() && (!LeftAcPowered() || Fuel().leftAftPumpFault != 0 || LowOrEmptyFill(TOKEN_LEFT_MAIN_FILL));
}
// Stricter than the other three: a pump fault or a running APU feed pump keeps this light dark
// although the switch is off.
bool LeftFwdPress1() { return LeftAcPowered() && Fuel().leftForwardPumpFault == 0 && LeftFwdOff() && Fuel().apuFeedPumpRunning == 0; }
bool LeftFwdPress2() {
    // The low-fill test follows LeftForwardTank, so with an auxiliary tank fitted an empty
    // auxiliary lights this even when the main tank is full.
    return LeftAcPowered() && !LeftFwdOff() && (Fuel().leftForwardPumpFault != 0 || !RightAcPowered() || LowFill(LeftForwardTank()));
}
bool RightAftPress1() { return LeftAcPowered() && RightAftOff(); }
bool RightAftPress2() {
    return LeftAcPowered() && !RightAftOff() && (Fuel().rightAftPumpFault != 0 || !RightAcPowered() || LowOrEmptyFill(TOKEN_RIGHT_MAIN_FILL));
}
bool RightFwdPress1() { return RightAcPowered() && RightFwdOff(); }
bool RightFwdPress2() {
    return RightAcPowered() && !RightFwdOff() && (Fuel().rightForwardPumpFault != 0 || !LeftAcPowered() || LowFill(RightForwardTank()));
}
bool CenterPressLit(bool powered, bool off, int32_t fault, float engineValue) {
    // An engine value below 50 counts only while the jettison selector is 0; once jettison is
    // selected, just a fault or a low centre tank lights it. A pump switched off gives no light at
    // all, unlike the wing pumps.
    return powered && !off &&
           (fault != 0 || LowFill(TOKEN_CENTER_FILL) || (Fuel().fuelJettisonSelector == 0 && engineValue < kPumpEngineValue));
}
bool LeftCenterPress() {
    // Supply, switch, fault and engine are all taken from the same side; the centre tank's fill is
    // the one input the two lights share.
    return CenterPressLit(LeftAcPowered(), LeftCenterOff(), Fuel().leftCenterPumpFault, cockpitStateRecord->leftEngineSpeed);
}
bool RightCenterPress() {
    return CenterPressLit(RightAcPowered(), RightCenterOff(), Fuel().rightCenterPumpFault, cockpitStateRecord->rightEngineSpeed);
}
bool FuelConfigLit() { return Fuel().fuelConfiguration != 0 && LeftAcPowered(); }

// Rests on the numeric order of the valve states: whatever lies below VALVE_OPENING is drawn as
// closed, from VALVE_OPENING upwards as open.
bool CrossfeedClosed(int32_t valve) { return valve < VALVE_OPENING; }
bool CrossfeedValveOpenLit(int32_t valve) {
    // Lit while the valve is opening, and beyond that state only under the crossfeed valve
    // failure. Normally the light therefore goes out when the valve is fully open.
    return BatteryBusPowered() && (valve == VALVE_OPENING || (valve > VALVE_OPENING && Fuel().fuelFailure == FUEL_FAILURE_CROSSFEED_VALVE));
}
bool CrossfeedValveClosedLit(int32_t valve) {
    // The counterpart for the closed side: lit while closing, or under the same failure. The two
    // lights split at VALVE_OPENING, so their overlapping images never show together.
    return BatteryBusPowered() && CrossfeedClosed(valve) && (Fuel().fuelFailure == FUEL_FAILURE_CROSSFEED_VALVE || valve == VALVE_CLOSING);
}
bool Crossfeed1Closed() { return CrossfeedClosed(Fuel().leftCrossfeedValve); }
bool Crossfeed2Closed() { return CrossfeedClosed(Fuel().rightCrossfeedValve); }
bool Crossfeed1ValveA() { return CrossfeedValveOpenLit(Fuel().leftCrossfeedValve); }
bool Crossfeed1ValveB() { return CrossfeedValveClosedLit(Fuel().leftCrossfeedValve); }
bool Crossfeed2ValveA() { return CrossfeedValveOpenLit(Fuel().rightCrossfeedValve); }
bool Crossfeed2ValveB() { return CrossfeedValveClosedLit(Fuel().rightCrossfeedValve); }

bool WingAntiIceOff() { return Fuel().wingAntiIceSwitch == 0; }
bool LeftWingValveLit() {
    // Lit in transit, and also when the switch is on but the valve is not open, so a valve that
    // fails to follow the switch keeps its light.
    return BatteryBusPowered() && (Fuel().leftWingAntiIceValveInTransit != 0 || (Fuel().leftWingAntiIceValveOpen == 0 && !WingAntiIceOff()));
}
bool RightWingValveLit() {
    return BatteryBusPowered() &&
           (Fuel().rightWingAntiIceValveInTransit != 0 || (Fuel().rightWingAntiIceValveOpen == 0 && !WingAntiIceOff()));
}
bool LeftEngineAntiIceOff() { return Fuel().leftEngineAntiIceSwitch == 0; }
bool RightEngineAntiIceOff() { return Fuel().rightEngineAntiIceSwitch == 0; }
// The left engine takes a ready-made light flag from the record and adds only the button position,
// without a bus test. The right engine's light is worked out below from the valve's own state.
bool LeftEngineValve1() { return Fuel().leftEngineAntiIceValveLight != 0 && LeftEngineAntiIceOff(); }
bool LeftEngineValve2() { return Fuel().leftEngineAntiIceValveLight != 0 && !LeftEngineAntiIceOff(); }
// With the switch off only the travel lights it; a valve that has come to rest is dark whether or
// not it is open.
bool RightEngineValve1() { return BatteryBusPowered() && RightEngineAntiIceOff() && Fuel().rightEngineAntiIceValveInTransit != 0; }
bool RightEngineValve2() {
    // With the switch on, a valve that is not open lights it even when it is not moving.
    return BatteryBusPowered() && !RightEngineAntiIceOff() &&
           (Fuel().rightEngineAntiIceValveOpen == 0 || Fuel().rightEngineAntiIceValveInTransit != 0);
}
int32_t WiperSelector() { return Fuel().wiperSelector; }

// ---- Element list ---------------------------------------------------------------------------------

OVH_ICON(legends, BMP_FUEL_LEGENDS, 0, 0, 3, FuelLegends);
OVH_SELECTOR(emerLights, BMP_EMER_LIGHTS, 41, 64, 2, EmergencyLights);
OVH_SHOWN(unarmed, BMP_UNARMED, 38, 121, UnarmedLit);
OVH_SHOWN(oxygenOn, BMP_OXYGEN_ON, 142, 115, OxygenOnLit);
OVH_SHOWN(ratUnlkd, BMP_RAT_UNLKD, 80, 150, RatUnlockedLit);
OVH_SHOWN(ratPress, BMP_RAT_PRESS, 80, 165, RatPressLit);
OVH_SELECTOR(ignition, BMP_IGNITION_SELECTOR, 86, 216, 3, IgnitionSelector);
OVH_SELECTOR(leftStart, BMP_START_SELECTOR_L, 38, 277, 5, LeftStartSelector);
OVH_SELECTOR(rightStart, BMP_START_SELECTOR_R, 135, 276, 5, RightStartSelector);
OVH_SHOWN(leftStartValve, BMP_START_VALVE_L, 42, 326, LeftStartValveLit);
OVH_SHOWN(rightStartValve, BMP_START_VALVE_R, 139, 326, RightStartValveLit);
OVH_SHOWN(nozzleL, BMP_NOZZLE_L, 42, 388, LeftNozzleOn);
OVH_SHOWN(nozzleR, BMP_NOZZLE_R, 75, 388, RightNozzleOn);
// The two images for each nozzle valve share coordinates, so their callbacks must remain mutually
// exclusive.
OVH_SHOWN(nozzleValveL1, BMP_NOZZLE_VALVE_L1, 44, 432, LeftNozzleValveLit1);
OVH_SHOWN(nozzleValveL2, BMP_NOZZLE_VALVE_L2, 44, 432, LeftNozzleValveLit2);
OVH_SHOWN(nozzleValveR1, BMP_NOZZLE_VALVE_R1, 77, 432, RightNozzleValveLit1);
OVH_SHOWN(nozzleValveR2, BMP_NOZZLE_VALVE_R2, 77, 432, RightNozzleValveLit2);
OVH_SELECTOR(jettison, BMP_JETTISON_SELECTOR, 136, 391, 2, JettisonSelector);
OVH_ICON(jettisonFault, BMP_JETTISON_FAULT, 140, 440, 1, JettisonFault);
OVH_SHOWN(pumpLAft, BMP_PUMP_L_AFT, 28, 460, LeftAftOff);
OVH_SHOWN(pumpRAft, BMP_PUMP_R_AFT, 147, 460, RightAftOff);
OVH_SHOWN(pumpLFwd, BMP_PUMP_L_FWD, 28, 500, LeftFwdOff);
OVH_SHOWN(pumpRFwd, BMP_PUMP_R_FWD, 147, 500, RightFwdOff);
OVH_SHOWN(pumpCL, BMP_PUMP_C_L, 65, 554, LeftCenterOff);
OVH_SHOWN(pumpCR, BMP_PUMP_C_R, 111, 554, RightCenterOff);
OVH_SHOWN(pressLAft1, BMP_PRESS_L_AFT_1, 28, 487, LeftAftPress1);
OVH_SHOWN(pressLAft2, BMP_PRESS_L_AFT_2, 28, 487, LeftAftPress2);
OVH_SHOWN(pressRAft1, BMP_PRESS_R_AFT_1, 147, 487, RightAftPress1);
OVH_SHOWN(pressRAft2, BMP_PRESS_R_AFT_2, 147, 487, RightAftPress2);
OVH_SHOWN(pressLFwd1, BMP_PRESS_L_FWD_1, 28, 527, LeftFwdPress1);
OVH_SHOWN(pressLFwd2, BMP_PRESS_L_FWD_2, 28, 527, LeftFwdPress2);
OVH_SHOWN(pressRFwd1, BMP_PRESS_R_FWD_1, 147, 527, RightFwdPress1);
OVH_SHOWN(pressRFwd2, BMP_PRESS_R_FWD_2, 147, 527, RightFwdPress2);
OVH_SHOWN(pressCL, BMP_PRESS_C_L, 65, 581, LeftCenterPress);
OVH_SHOWN(pressCR, BMP_PRESS_C_R, 111, 581, RightCenterPress);
OVH_SHOWN(fuelConfig, BMP_FUEL_CONFIG, 88, 595, FuelConfigLit);
OVH_SHOWN(crossfeed1, BMP_CROSSFEED_1, 87, 464, Crossfeed1Closed);
OVH_SHOWN(crossfeed2, BMP_CROSSFEED_2, 87, 504, Crossfeed2Closed);
OVH_SHOWN(xfeedValve1A, BMP_XFEED_VALVE_1A, 87, 491, Crossfeed1ValveA);
OVH_SHOWN(xfeedValve1B, BMP_XFEED_VALVE_1B, 87, 491, Crossfeed1ValveB);
OVH_SHOWN(xfeedValve2A, BMP_XFEED_VALVE_2A, 87, 531, Crossfeed2ValveA);
OVH_SHOWN(xfeedValve2B, BMP_XFEED_VALVE_2B, 87, 531, Crossfeed2ValveB);
// The length of 4 fits the format of a single quantity, as in 48.3.
OVH_TEXT(quantityL, TEXT_QUANTITY_L, 15, 620, 44, 20, 4, kQuartzFont, 700, kReadoutGrey, LeftQuantity);
OVH_TEXT(quantityC, TEXT_QUANTITY_C, 88, 620, 44, 20, 4, kQuartzFont, 700, kReadoutGrey, CenterQuantity);
OVH_TEXT(quantityR, TEXT_QUANTITY_R, 160, 620, 44, 20, 4, kQuartzFont, 700, kReadoutGrey, RightQuantity);
OVH_TEXT(temperature, TEXT_FUEL_TEMPERATURE, 15, 660, 44, 20, 4, kQuartzFont, 700, kReadoutGrey, FuelTemperature);
// One character longer than the others, because the total is written with three digits before the
// point.
OVH_TEXT(quantityTotal, TEXT_QUANTITY_TOTAL, 85, 660, 55, 20, 5, kQuartzFont, 700, kReadoutGrey, TotalQuantity);
OVH_SHOWN(wingAntiIce, BMP_WING_ANTI_ICE, 40, 718, WingAntiIceOff);
OVH_SHOWN(wingValveL, BMP_WING_VALVE_L, 10, 760, LeftWingValveLit);
OVH_SHOWN(wingValveR, BMP_WING_VALVE_R, 55, 760, RightWingValveLit);
OVH_SHOWN(engAntiIceL, BMP_ENG_ANTI_ICE_L, 120, 742, LeftEngineAntiIceOff);
OVH_SHOWN(engAntiIceR, BMP_ENG_ANTI_ICE_R, 157, 742, RightEngineAntiIceOff);
OVH_SHOWN(engValveL1, BMP_ENG_VALVE_L1, 118, 780, LeftEngineValve1);
OVH_SHOWN(engValveL2, BMP_ENG_VALVE_L2, 118, 780, LeftEngineValve2);
OVH_SHOWN(engValveR1, BMP_ENG_VALVE_R1, 157, 780, RightEngineValve1);
OVH_SHOWN(engValveR2, BMP_ENG_VALVE_R2, 157, 780, RightEngineValve2);
// Three positions take three consecutive bitmaps, BMP_WIPER_SELECTOR to BMP_WIPER_SELECTOR + 2,
// the last of which the assertion on bitmap ids checks.
OVH_SELECTOR(wiper, BMP_WIPER_SELECTOR, 129, 815, 3, WiperSelector);

// Only elements listed here belong to the plate, and the nullptr at the end closes the list. An
// element defined above takes effect once it has its entry.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &emerLights.header, &unarmed.header, &oxygenOn.header, &ratUnlkd.header, &ratPress.header,
    &ignition.header, &leftStart.header, &rightStart.header, &leftStartValve.header, &rightStartValve.header,
    &nozzleL.header, &nozzleR.header, &nozzleValveL1.header, &nozzleValveL2.header, &nozzleValveR1.header,
    &nozzleValveR2.header, &jettison.header, &jettisonFault.header, &pumpLAft.header, &pumpRAft.header,
    &pumpLFwd.header, &pumpRFwd.header, &pumpCL.header, &pumpCR.header, &pressLAft1.header, &pressLAft2.header,
    &pressRAft1.header, &pressRAft2.header, &pressLFwd1.header, &pressLFwd2.header, &pressRFwd1.header,
    &pressRFwd2.header, &pressCL.header, &pressCR.header, &fuelConfig.header, &crossfeed1.header,
    &crossfeed2.header, &xfeedValve1A.header, &xfeedValve1B.header, &xfeedValve2A.header, &xfeedValve2B.header,
    &quantityL.header, &quantityC.header, &quantityR.header, &temperature.header, &quantityTotal.header,
    &wingAntiIce.header, &wingValveL.header, &wingValveR.header, &engAntiIceL.header, &engAntiIceR.header,
    &engValveL1.header, &engValveL2.header, &engValveR1.header, &engValveR2.header, &wiper.header, nullptr,
};

ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_FUEL_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER fuelElements[] = {&plate.header, nullptr};

// The selectors are split into a left half that steps down and a right half that steps up, as with
// the ignition: 86 + 23 = 109. The rectangles ask for the click alone, since no handler here times
// a press or waits for a release.
MOUSERECT fuelMouseRects[] = {
    OVH_PARENT(219, kOverheadGaugeHeight),
    OVH_RECT(41, 64, 32, 55, kHand, kClick, ToggleFuelPanelGuardedSwitch),
    OVH_RECT(32, 149, 42, 42, kHand, kClick, DeployRamAirTurbine),
    OVH_RECT(142, 60, 48, 53, kHand, kClick, DeployPassengerOxygen),
    OVH_RECT(86, 216, 23, 46, kLeftHalf, kClick, IgnitionDown),
    OVH_RECT(109, 216, 23, 46, kRightHalf, kClick, IgnitionUp),
    OVH_RECT(38, 277, 23, 46, kLeftHalf, kClick, LeftStartDown),
    OVH_RECT(61, 277, 23, 46, kRightHalf, kClick, LeftStartUp),
    OVH_RECT(135, 276, 23, 46, kLeftHalf, kClick, RightStartDown),
    OVH_RECT(158, 276, 23, 46, kRightHalf, kClick, RightStartUp),
    OVH_RECT(42, 388, 42, 42, kHand, kClick, LeftNozzle),
    OVH_RECT(75, 388, 42, 42, kHand, kClick, RightNozzle),
    OVH_RECT(136, 391, 23, 46, kLeftHalf, kClick, JettisonOff),
    OVH_RECT(161, 391, 23, 46, kRightHalf, kClick, JettisonOn),
    OVH_RECT(28, 460, 38, 38, kHand, kClick, SetLeftAftFuelPump),
    OVH_RECT(147, 460, 38, 38, kHand, kClick, SetRightAftFuelPump),
    OVH_RECT(28, 500, 38, 38, kHand, kClick, SetLeftFwdFuelPump),
    OVH_RECT(147, 500, 38, 38, kHand, kClick, SetRightFwdFuelPump),
    OVH_RECT(65, 554, 38, 38, kHand, kClick, SetLeftCenterFuelPump),
    OVH_RECT(111, 554, 38, 38, kHand, kClick, SetRightCenterFuelPump),
    OVH_RECT(87, 464, 38, 38, kHand, kClick, SetCrossfeed),
    OVH_RECT(87, 504, 38, 38, kHand, kClick, SetSecondCrossfeed),
    OVH_RECT(40, 718, 38, 38, kHand, kClick, SetWingAntiIce),
    OVH_RECT(120, 742, 35, 35, kHand, kClick, SetLeftEngineAntiIce),
    OVH_RECT(157, 742, 35, 35, kHand, kClick, SetRightEngineAntiIce),
    OVH_RECT(129, 815, 23, 46, kLeftHalf, kClick, WiperDown),
    OVH_RECT(152, 815, 23, 46, kRightHalf, kClick, WiperUp),
    OVH_END_PARENT,
    OVH_END_LIST,
};
// The 26 click areas plus the parent, its end and the end of the list. A changed rectangle list
// needs a new count here.
static_assert(sizeof(fuelMouseRects) / sizeof(fuelMouseRects[0]) == 26 + 3);

}  // namespace

// The gauge-level routines are null, so the work is done by the element callbacks and the mouse
// handlers. The width 219 is repeated in the parent rectangle, and the two should change together.
GAUGEHDR fuelGauge = {
    GAUGE_HEADER_VERSION_FS800, "Fuel", fuelElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 219, kOverheadGaugeHeight, 0.0f, 0.0f, nullptr, fuelMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

// The Pneumatics gauge: compartment temperatures, the zone temperature selectors,
// trim air and recirculation fans, the packs, the duct pressure needles, the
// isolation valves, the bleeds and the DUCT LEAK lights.
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/overhead/pneumatics_art.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

// Lets the crew set air conditioning and bleed air and shows the result. Mouse handlers change
// selectors and switches in the hub records; element callbacks read those records back at each
// update, test the bus that feeds the indication, and return a picture number, a needle value or a
// readout. The two sides meet only in the records, so a change made elsewhere shows here as well.
// The functions use the record pointers unchecked, because the OVH macros wrap them in
// OverheadElement and OverheadMouse, which hold calls back until the records are bound.
static_assert(BMP_VIDEO_ON <= 5200);

namespace {

enum : GAUGE_TOKEN { TOKEN_UNITS = 0x14F };   // 0 Fahrenheit, else Celsius
constexpr int32_t kZoneOff = 100;             // a selector above 100 is OFF
constexpr int32_t kZoneStep = 2;
constexpr int32_t kZoneWrapHigh = 110;
constexpr int32_t kZoneOffPosition = 105;
constexpr float kRunningEngineValue = 49.0f;
constexpr int32_t kIsolationClosed = VALVE_OPEN;   // the valve state 3 reads closed here

const PneumaticsRecord& Pneu() { return *pneumaticsRecord; }
const PressurizationRecord& Press() { return *pressurizationRecord; }

// ---- Zone selectors ----------------------------------------------------------------------------

// Down from 0 passes -2 and wraps to OFF (105); up beyond 110 wraps to 0.
void ZoneDown(int32_t& selector) { selector = selector >= 0 ? selector - kZoneStep : kZoneOffPosition; }
// The wrap is tested before the step, so 110 still goes to 112 and the next click gives 0.
// Starting from OFF the values are odd: 105 up gives 107, 109, 111, then 0, while 105 down gives
// 103, 101, 99 and so on to -1, then 105 again. Code that reads a selector must therefore accept
// -2 to 112, odd values included.
void ZoneUp(int32_t& selector) { selector = selector <= kZoneWrapHigh ? selector + kZoneStep : 0; }
// The comma runs the step first and then answers 0. The zone handlers are registered with the
// repeat flag, so holding the button keeps turning the knob, unlike the pack selectors, which take
// single clicks.
BOOL FSAPI AftZoneDown(PPIXPOINT, FLAGS32) { return ZoneDown(pressurizationRecord->zone3TemperatureSelector), 0; }
BOOL FSAPI AftZoneUp(PPIXPOINT, FLAGS32) { return ZoneUp(pressurizationRecord->zone3TemperatureSelector), 0; }
BOOL FSAPI MidZoneDown(PPIXPOINT, FLAGS32) { return ZoneDown(pressurizationRecord->zone2TemperatureSelector), 0; }
BOOL FSAPI MidZoneUp(PPIXPOINT, FLAGS32) { return ZoneUp(pressurizationRecord->zone2TemperatureSelector), 0; }
BOOL FSAPI FwdZoneDown(PPIXPOINT, FLAGS32) { return ZoneDown(pressurizationRecord->zone1TemperatureSelector), 0; }
BOOL FSAPI FwdZoneUp(PPIXPOINT, FLAGS32) { return ZoneUp(pressurizationRecord->zone1TemperatureSelector), 0; }
BOOL FSAPI LeftPackDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(pressurizationRecord->leftPackSelector), 0; }
// The top position 4 belongs with the five pictures (0 to 4) of the pack selector icons; change
// both together.
BOOL FSAPI LeftPackUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(pressurizationRecord->leftPackSelector, 4), 0; }
BOOL FSAPI RightPackDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(pressurizationRecord->rightPackSelector), 0; }
BOOL FSAPI RightPackUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(pressurizationRecord->rightPackSelector, 4), 0; }

// Maps the selector onto the value scale of the zone needle tables: 0 gives -134, 50 gives -6 and
// 100 gives 122. Anything above 100 goes straight to 178, the end of the scale, so 101 and 112
// both point at OFF.
double ZoneNeedle(int32_t selector) { return selector <= kZoneOff ? selector * 2.56 - 134.0 : 178.0; }
FLOAT64 FSAPI FwdZoneNeedle(PELEMENT_HEADER) { return ZoneNeedle(Press().zone1TemperatureSelector); }
FLOAT64 FSAPI MidZoneNeedle(PELEMENT_HEADER) { return ZoneNeedle(Press().zone2TemperatureSelector); }
FLOAT64 FSAPI AftZoneNeedle(PELEMENT_HEADER) { return ZoneNeedle(Press().zone3TemperatureSelector); }
// The trim air switch serves all three zones: with it off each INOP light is lit, whatever its
// selector says. Otherwise a zone lights only its own, when its selector is in the OFF range.
bool ZoneInop(int32_t selector) { return RightAcPowered() && (Press().trimAirSwitch == 0 || selector > kZoneOff); }
bool FwdZoneInop() { return ZoneInop(Press().zone1TemperatureSelector); }
bool MidZoneInop() { return ZoneInop(Press().zone2TemperatureSelector); }
bool AftZoneInop() { return ZoneInop(Press().zone3TemperatureSelector); }

// The zone temperatures are kept in Fahrenheit and converted for display only. The 0.5 turns the
// later cut to whole degrees into rounding: 71 F gives 21.67 + 0.5 = 22.17 and shows 22.
// Fahrenheit gets no half, so 71.9 shows 71. The unit is read at every update, so a change of
// units appears without a reset.
double CompartmentTemperature(PELEMENT_HEADER element, OverheadReadout readout, double fahrenheit) {
    MODULE_VAR units = {TOKEN_UNITS};
    const double v = ReadToken(&units) != 0.0 ? (fahrenheit - 32.0) * 0.55555 + 0.5 : fahrenheit;
    return WholeDegreesReadout(element, readout, LeftAcPowered(), v, "%2.2d", "  ");
}
FLOAT64 FSAPI FwdTemperature(PELEMENT_HEADER e) { return CompartmentTemperature(e, READOUT_FWD_TEMPERATURE, Press().zone1TemperatureF); }
FLOAT64 FSAPI MidTemperature(PELEMENT_HEADER e) { return CompartmentTemperature(e, READOUT_MID_TEMPERATURE, Press().zone2TemperatureF); }
FLOAT64 FSAPI AftTemperature(PELEMENT_HEADER e) { return CompartmentTemperature(e, READOUT_AFT_TEMPERATURE, Press().zone3TemperatureF); }

// ---- Lights and needles --------------------------------------------------------------------------

bool TrimAirOff() { return Press().trimAirSwitch == 0; }
// The switch picture follows the switch alone and shows even on a dead aircraft, while this light
// also needs its bus. The other switches of this gauge split picture and light in the same way.
bool TrimAirOffLit() { return RightAcPowered() && TrimAirOff(); }
bool LeftRecircOff() { return Press().leftRecircFanSwitch == 0; }
bool RightRecircOff() { return Press().rightRecircFanSwitch == 0; }
// Either flag counts for both sides, so a single cargo fire lights both recirculation INOP lights,
// provided their buses are powered.
bool RecircFault() { return alertRecord->cargoFireFlag1 != 0 || alertRecord->cargoFireFlag2 != 0; }
// Needs two buses in different states of mind: the main AC bus feeds the light, while the utility
// bus feeds the fan. A utility bus in any state other than BUS_POWERED lights INOP even with the
// switch on and no fire.
bool LeftRecircInop() {
    return LeftAcPowered() && (RecircFault() || LeftRecircOff() || electricalRecord->leftUtilityBus != BUS_POWERED);
}
bool RightRecircInop() {
    return RightAcPowered() && (RecircFault() || RightRecircOff() || electricalRecord->rightUtilityBus != BUS_POWERED);
}
int32_t LeftPackSelector() { return Press().leftPackSelector; }
int32_t RightPackSelector() { return Press().rightPackSelector; }
// Follows whether the pack is operating, not its selector, so the light can be on with the
// selector away from position 0.
bool LeftPackOff() { return BatteryBusPowered() && Press().leftPackOperating == 0; }
bool RightPackOff() { return BatteryBusPowered() && Press().rightPackOperating == 0; }
bool LeftPackInop() { return BatteryBusPowered() && (Press().packFailure == PACK_FAILURE_LEFT || Press().packFailure == PACK_FAILURE_BOTH); }
bool RightPackInop() { return BatteryBusPowered() && (Press().packFailure == PACK_FAILURE_RIGHT || Press().packFailure == PACK_FAILURE_BOTH); }

constexpr double kDuctNeedleRest = -30.0;
// Three units of needle value per psi, starting at -30: 0 psi gives -30, 50 psi gives 120 and 90
// psi gives 240, the three values in the duct tables. Without power the needle rests at -30, which
// is the same place as zero pressure.
FLOAT64 FSAPI LeftDuctNeedle(PELEMENT_HEADER element) {
    BrightWhile(element, LeftAcPowered());
    return LeftAcPowered() ? 3.0 * Pneu().leftDuctPressurePsi + kDuctNeedleRest : kDuctNeedleRest;
}
FLOAT64 FSAPI RightDuctNeedle(PELEMENT_HEADER element) {
    BrightWhile(element, LeftAcPowered());
    return LeftAcPowered() || RightAcPowered() ? 3.0 * Pneu().rightDuctPressurePsi + kDuctNeedleRest : kDuctNeedleRest;
}

bool LeftIsolationOn() { return Pneu().leftIsolationSwitch != 0; }
bool CenterIsolationOn() { return Pneu().centerIsolationSwitch != 0; }
bool RightIsolationOn() { return Pneu().rightIsolationSwitch != 0; }
bool StandbyDcLost() { return electricalRecord->standbyDcBus != BUS_POWERED; }
// Each isolation valve has two pictures at one position, and the switch test makes them exclude
// each other. Both mean that the valve has not reached what the switch asks for: with the switch
// on the light goes out at valve state 0, with it off at kIsolationClosed. On the left side alone,
// a lost standby DC bus keeps the light on whatever the valve state.
bool LeftIsolationValve1() { return BatteryBusPowered() && LeftIsolationOn() && (StandbyDcLost() || Pneu().leftIsolationValve != 0); }
bool LeftIsolationValve2() {
    return BatteryBusPowered() && !LeftIsolationOn() && (StandbyDcLost() || Pneu().leftIsolationValve != kIsolationClosed);
}
bool RightIsolationValve1() { return BatteryBusPowered() && RightIsolationOn() && Pneu().rightIsolationValve != 0; }
bool RightIsolationValve2() { return BatteryBusPowered() && !RightIsolationOn() && Pneu().rightIsolationValve != kIsolationClosed; }
// The centre valve light is fed by the left main AC bus, whereas the left and right ones are fed
// by the battery bus.
bool CenterIsolationValve1() { return LeftAcPowered() && CenterIsolationOn() && Pneu().centerIsolationValve != 0; }
bool CenterIsolationValve2() { return LeftAcPowered() && !CenterIsolationOn() && Pneu().centerIsolationValve != kIsolationClosed; }

bool LeftBleedOff() { return Pneu().leftEngineBleedSwitch == 0; }
bool RightBleedOff() { return Pneu().rightEngineBleedSwitch == 0; }
bool ApuBleedOff() { return Pneu().apuBleedSwitch == 0; }
bool LeftBleedOffLit1() { return LeftAcPowered() && LeftBleedOff(); }
// Covers the switch being on while the valve is not fully open; the first picture covers the
// switch being off. They share one position and can't show together.
bool LeftBleedOffLit2() { return LeftAcPowered() && !LeftBleedOff() && Pneu().leftEngineBleedValveOpen != kBleedValveOpen; }
bool RightBleedOffLit1() { return RightAcPowered() && RightBleedOff(); }
bool RightBleedOffLit2() { return RightAcPowered() && !RightBleedOff() && Pneu().rightEngineBleedValveOpen != kBleedValveOpen; }
// Unlike the engine OFF lights, the APU pair is lit only while the valve is in transit, and goes
// out once it settles either way. The switch merely picks which picture is used.
bool ApuValveLit1() { return RightAcPowered() && Pneu().apuBleedValveInTransit != 0 && ApuBleedOff(); }
bool ApuValveLit2() { return RightAcPowered() && Pneu().apuBleedValveInTransit != 0 && !ApuBleedOff(); }

// An engine supplies air as soon as its bleed valve is not at 0 and its speed is above 49; exactly
// 49 is not enough. The APU is stricter about the valve, which must be fully open.
bool LeftEngineAir() { return Pneu().leftEngineBleedValveOpen != 0 && cockpitStateRecord->leftEngineSpeed > kRunningEngineValue; }
bool RightEngineAir() { return Pneu().rightEngineBleedValveOpen != 0 && cockpitStateRecord->rightEngineSpeed > kRunningEngineValue; }
// The centre isolation switch is part of this test because the result is used for the side ducts
// only. CenterDuctLeak looks at the APU valve directly.
bool ApuAir() { return Pneu().apuBleedValveOpen == kBleedValveOpen && Pneu().centerIsolationSwitch == 0; }
// A leak shows only where air can reach the duct: from its own engine, or across while its
// isolation switch is 0. With the left engine stopped, the right one running with its bleed valve
// open and the left isolation switch at 0, the light comes on; setting that switch puts it out.
// The failure levels build up, so a level that lights the right duct also qualifies the left.
bool LeftDuctLeak() {
    return LeftAcPowered() && Pneu().bleedFailure >= BLEED_FAILURE_ONE_LEAK &&
           (LeftEngineAir() || (Pneu().leftIsolationSwitch == 0 && (RightEngineAir() || ApuAir())));
}
bool RightDuctLeak() {
    return RightAcPowered() && Pneu().bleedFailure >= BLEED_FAILURE_TWO_LEAKS &&
           (RightEngineAir() || (Pneu().rightIsolationSwitch == 0 && (LeftEngineAir() || ApuAir())));
}
// APU air alone is enough here, with no isolation test. Engine air counts only while the centre
// isolation switch is 0.
bool CenterDuctLeak() {
    return LeftAcPowered() && Pneu().bleedFailure >= BLEED_FAILURE_THREE_LEAKS &&
           (Pneu().apuBleedValveOpen == kBleedValveOpen || (Pneu().centerIsolationSwitch == 0 && (LeftEngineAir() || RightEngineAir())));
}
bool VideoOnLit() { return BatteryBusPowered() && radioAudioRecord->videoOn != 0; }

// ---- Element list ---------------------------------------------------------------------------------

// Needle tables: the selectors sweep -134..178 degrees, the duct needles 0..90 psi.
NONLINEARITY zoneNeedleTable[] = {{{0, -20}, -134.0, 0.0}, {{20, 0}, 22.0, 0.0}, {{0, 20}, 178.0, 0.0}};
// The middle value 22 lies exactly halfway between -134 and 178, 156 from each, so the scale is
// even. A change to the formula in ZoneNeedle has to be matched in all three zone tables.
NONLINEARITY fwdZoneTable[] = {{{0, -20}, -134.0, 0.0}, {{20, 0}, 22.0, 0.0}, {{0, 20}, 178.0, 0.0}};
NONLINEARITY midZoneTable[] = {{{0, -20}, -134.0, 0.0}, {{20, 0}, 22.0, 0.0}, {{0, 20}, 178.0, 0.0}};
// This scale is uneven: the first quarter turn covers 150 units, or 0 to 50 psi, and the second
// 120 units, or 50 to 90 psi.
NONLINEARITY leftDuctTable[] = {{{-25, 0}, -30.0, 0.0}, {{0, -25}, 120.0, 0.0}, {{25, 0}, 240.0, 0.0}};
NONLINEARITY rightDuctTable[] = {{{-25, 0}, -30.0, 0.0}, {{0, -25}, 120.0, 0.0}, {{25, 0}, 240.0, 0.0}};

OVH_ICON(legends, BMP_PNEU_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
// Two characters are all these texts hold, which fits the two-digit format and the two-space blank
// in CompartmentTemperature.
OVH_TEXT(fwdTemperature, TEXT_FWD_TEMPERATURE, 30, 210, 24, 18, 2, kQuartzFont, 400, kCompartmentGrey, FwdTemperature);
OVH_TEXT(midTemperature, TEXT_MID_TEMPERATURE, 93, 210, 24, 18, 2, kQuartzFont, 400, kCompartmentGrey, MidTemperature);
OVH_TEXT(aftTemperature, TEXT_AFT_TEMPERATURE, 156, 210, 24, 18, 2, kQuartzFont, 400, kCompartmentGrey, AftTemperature);
OVH_NEEDLE(fwdZoneNeedle, BMP_ZONE_NEEDLE_FWD, 49, 272, 3, 20, fwdZoneTable, FwdZoneNeedle);
OVH_NEEDLE(midZoneNeedle, BMP_ZONE_NEEDLE_MID, 112, 272, 3, 20, midZoneTable, MidZoneNeedle);
OVH_NEEDLE(aftZoneNeedle, BMP_ZONE_NEEDLE_AFT, 175, 272, 3, 20, zoneNeedleTable, AftZoneNeedle);
OVH_SHOWN(fwdZoneInop, BMP_ZONE_INOP_FWD, 30, 298, FwdZoneInop);
OVH_SHOWN(midZoneInop, BMP_ZONE_INOP_MID, 93, 298, MidZoneInop);
OVH_SHOWN(aftZoneInop, BMP_ZONE_INOP_AFT, 156, 298, AftZoneInop);
OVH_STATIC(flightDeckKnob, BMP_FLIGHT_DECK_KNOB, 80, 360);
OVH_SHOWN(trimAir, BMP_TRIM_AIR, 31, 320, TrimAirOff);
OVH_SHOWN(trimAirOff, BMP_TRIM_AIR_OFF, 31, 357, TrimAirOffLit);
OVH_SHOWN(recircL, BMP_RECIRC_L, 125, 320, LeftRecircOff);
OVH_SHOWN(recircR, BMP_RECIRC_R, 161, 320, RightRecircOff);
OVH_SHOWN(recircInopL, BMP_RECIRC_INOP_L, 125, 357, LeftRecircInop);
OVH_SHOWN(recircInopR, BMP_RECIRC_INOP_R, 161, 357, RightRecircInop);
OVH_SELECTOR(packL, BMP_PACK_SELECTOR_L, 35, 483, 5, LeftPackSelector);
OVH_SELECTOR(packR, BMP_PACK_SELECTOR_R, 135, 483, 5, RightPackSelector);
OVH_SHOWN(packOffL, BMP_PACK_OFF_L, 35, 440, LeftPackOff);
OVH_SHOWN(packOffR, BMP_PACK_OFF_R, 135, 440, RightPackOff);
OVH_SHOWN(packInopL, BMP_PACK_INOP_L, 35, 455, LeftPackInop);
OVH_SHOWN(packInopR, BMP_PACK_INOP_R, 135, 455, RightPackInop);
OVH_NEEDLE(ductNeedleL, BMP_DUCT_NEEDLE_L, 105, 560, 3, 28, leftDuctTable, LeftDuctNeedle);
OVH_NEEDLE(ductNeedleR, BMP_DUCT_NEEDLE_R, 105, 560, 3, 28, rightDuctTable, RightDuctNeedle);
OVH_SHOWN(islnSwitchL, BMP_ISLN_SWITCH_L, 25, 594, LeftIsolationOn);
OVH_SHOWN(islnSwitchC, BMP_ISLN_SWITCH_C, 85, 631, CenterIsolationOn);
OVH_SHOWN(islnSwitchR, BMP_ISLN_SWITCH_R, 161, 594, RightIsolationOn);
OVH_SHOWN(islnValveL1, BMP_ISLN_VALVE_L1, 25, 632, LeftIsolationValve1);
OVH_SHOWN(islnValveL2, BMP_ISLN_VALVE_L2, 25, 632, LeftIsolationValve2);
OVH_SHOWN(islnValveR1, BMP_ISLN_VALVE_R1, 161, 632, RightIsolationValve1);
OVH_SHOWN(islnValveR2, BMP_ISLN_VALVE_R2, 161, 632, RightIsolationValve2);
OVH_SHOWN(islnValveC1, BMP_ISLN_VALVE_C1, 85, 669, CenterIsolationValve1);
OVH_SHOWN(islnValveC2, BMP_ISLN_VALVE_C2, 85, 669, CenterIsolationValve2);
OVH_SHOWN(bleedL, BMP_BLEED_L, 41, 728, LeftBleedOff);
OVH_SHOWN(bleedApu, BMP_BLEED_APU, 94, 728, ApuBleedOff);
OVH_SHOWN(bleedR, BMP_BLEED_R, 145, 728, RightBleedOff);
OVH_SHOWN(bleedOffL1, BMP_BLEED_OFF_L1, 41, 766, LeftBleedOffLit1);
OVH_SHOWN(bleedOffL2, BMP_BLEED_OFF_L2, 41, 766, LeftBleedOffLit2);
OVH_SHOWN(bleedOffR1, BMP_BLEED_OFF_R1, 145, 766, RightBleedOffLit1);
OVH_SHOWN(bleedOffR2, BMP_BLEED_OFF_R2, 145, 766, RightBleedOffLit2);
OVH_SHOWN(apuValve1, BMP_APU_VALVE_1, 94, 766, ApuValveLit1);
OVH_SHOWN(apuValve2, BMP_APU_VALVE_2, 94, 766, ApuValveLit2);
OVH_SHOWN(ductLeakL, BMP_DUCT_LEAK_L, 25, 690, LeftDuctLeak);
OVH_SHOWN(ductLeakR, BMP_DUCT_LEAK_R, 161, 690, RightDuctLeak);
OVH_SHOWN(ductLeakC, BMP_DUCT_LEAK_C, 85, 690, CenterDuctLeak);
OVH_SHOWN(videoOn, BMP_VIDEO_ON, 160, 820, VideoOnLit);

// An element defined above is drawn only if it is listed here as well. The closing nullptr ends
// the list and has to stay last.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &fwdTemperature.header, &midTemperature.header, &aftTemperature.header, &fwdZoneNeedle.header,
    &midZoneNeedle.header, &aftZoneNeedle.header, &fwdZoneInop.header, &midZoneInop.header, &aftZoneInop.header,
    &flightDeckKnob.header, &trimAir.header, &trimAirOff.header, &recircL.header, &recircR.header,
    &recircInopL.header, &recircInopR.header, &packL.header, &packR.header, &packOffL.header, &packOffR.header,
    &packInopL.header, &packInopR.header, &ductNeedleL.header, &ductNeedleR.header, &islnSwitchL.header,
    &islnSwitchC.header, &islnSwitchR.header, &islnValveL1.header, &islnValveL2.header, &islnValveR1.header,
    &islnValveR2.header, &islnValveC1.header, &islnValveC2.header, &bleedL.header, &bleedApu.header, &bleedR.header,
    &bleedOffL1.header, &bleedOffL2.header, &bleedOffR1.header, &bleedOffR2.header, &apuValve1.header,
    &apuValve2.header, &ductLeakL.header, &ductLeakR.header, &ductLeakC.header, &videoOn.header, nullptr,
};

ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_PNEU_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER pneumaticsElements[] = {&plate.header, nullptr};

// The rectangles repeat the positions of the pictures above, so moving a switch means changing
// both. Each knob is split into two halves 24 pixels wide that meet at its middle: the left pack
// turns down from x 35 and up from x 59.
MOUSERECT pneumaticsMouseRects[] = {
    OVH_PARENT(216, kOverheadGaugeHeight),
    OVH_RECT(25, 594, 35, 35, kHand, kClick, SetLeftIsolationValve),
    OVH_RECT(85, 631, 35, 35, kHand, kClick, SetCenterIsolationValve),
    OVH_RECT(161, 594, 35, 35, kHand, kClick, SetRightIsolationValve),
    OVH_RECT(41, 728, 35, 35, kHand, kClick, SetLeftEngineBleed),
    OVH_RECT(94, 728, 35, 35, kHand, kClick, SetApuBleed),
    OVH_RECT(145, 728, 35, 35, kHand, kClick, SetRightEngineBleed),
    OVH_RECT(35, 483, 24, 48, kLeftHalf, kClick, LeftPackDown),
    OVH_RECT(135, 483, 24, 48, kLeftHalf, kClick, RightPackDown),
    OVH_RECT(59, 483, 24, 48, kRightHalf, kClick, LeftPackUp),
    OVH_RECT(159, 483, 24, 48, kRightHalf, kClick, RightPackUp),
    OVH_RECT(31, 320, 35, 35, kHand, kClick, SetTrimAir),
    OVH_RECT(125, 320, 35, 35, kHand, kClick, SetLeftRecircFan),
    OVH_RECT(161, 320, 35, 35, kHand, kClick, SetRightRecircFan),
    OVH_RECT(151, 248, 24, 48, kLeftHalf, kClickRepeat, AftZoneDown),
    OVH_RECT(175, 248, 24, 48, kRightHalf, kClickRepeat, AftZoneUp),
    OVH_RECT(88, 248, 24, 48, kLeftHalf, kClickRepeat, MidZoneDown),
    OVH_RECT(112, 248, 24, 48, kRightHalf, kClickRepeat, MidZoneUp),
    OVH_RECT(25, 248, 24, 48, kLeftHalf, kClickRepeat, FwdZoneDown),
    OVH_RECT(49, 248, 24, 48, kRightHalf, kClickRepeat, FwdZoneUp),
    OVH_END_PARENT,
    OVH_END_LIST,
};
// Counts 19 clickable areas plus the parent, its end mark and the end of the list; adding an area
// means raising the 19.
static_assert(sizeof(pneumaticsMouseRects) / sizeof(pneumaticsMouseRects[0]) == 19 + 3);

}  // namespace

// Has no gauge callback, so it depends on Hydraulics' callback to bind the records. Until that has
// happened its lights answer kDark and its clicks return FALSE. The width 216 is repeated in the
// parent mouse rectangle.
GAUGEHDR pneumaticsGauge = {
    GAUGE_HEADER_VERSION_FS800, "Pneumatics", pneumaticsElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 216, kOverheadGaugeHeight, 0.0f, 0.0f, nullptr, pneumaticsMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

// The Electrics gauge: the caution lights, HF 1, the battery and standby power,
// external power and the APU generator, bus ties, utility buses, generators and
// drive disconnects, the APU selector and the voice recorder buttons.
#include "panels/overhead/electrics_art.h"
#include "panels/overhead/hf_radio.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/switches/switch_patterns.h"

// Draws the electrics plate and takes its clicks. Mouse rectangles call handlers that write the
// shared records, and the element callbacks read those records back to decide which switch and
// light images show, so a click and its light meet only in the record. The callbacks dereference
// the record pointers unchecked, so the records must be bound before an element is evaluated. Most
// callbacks only read; the two drive lights also time their guards and close them, with timers
// kept in overheadState, where the ERASE button keeps its own.
static_assert(BMP_CVR_ERASE <= 3330);

namespace {

enum : GAUGE_TOKEN { TOKEN_ENTRY_DOORS = 0x364 };
// Shared by the SPOILERS and AUTO SPDBRK lights; the comparison is strict, so exactly 2500 counts
// as enough pressure.
constexpr int16_t kLowPressurePsi = 2500;
constexpr float kDriveLowEngineValue = 30.0f;
constexpr int32_t kDriveGuardTicks = 18;      // an open guard closes after 18 ticks
constexpr int32_t kEraseHoldTicks = 36;       // ERASE records after it was held 36 ticks

// The lights read through const references like this one; code that writes goes through the record
// pointer itself.
const ElectricalSystemRecord& Elec() { return *electricalRecord; }
const ApuRecord& Apu() { return *apuRecord; }

// ---- HF 1 ------------------------------------------------------------------------

FLOAT64 FSAPI Hf1Frequency(PELEMENT_HEADER e) {
    return HfFrequencyElement(e, READOUT_HF1, radioAudioRecord->hf1FrequencyKhz, radioAudioRecord->hf1Mode);
}
int32_t Hf1Mode() { return radioAudioRecord->hf1Mode; }

// ---- Power ------------------------------------------------------------------------

BOOL FSAPI StandbyPowerDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(apuRecord->standbyPowerSelector), 0; }
// The comma expression steps the selector first and then yields 0 as the handler's result.
// STANDBY_POWER_BAT is passed as the upper end of the travel.
BOOL FSAPI StandbyPowerUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(apuRecord->standbyPowerSelector, STANDBY_POWER_BAT), 0; }

// Its rectangle asks for the release as well as the click, so the handler is called for both and
// the flags tell them apart.
BOOL FSAPI VoiceRecorderTest(PPIXPOINT, FLAGS32 flags) { return MomentaryButton(radioAudioRecord->voiceRecorderTestHeld, flags), 0; }

// ERASE records only after it was held long enough.
BOOL FSAPI ElectricsHoldButton(PPIXPOINT, FLAGS32 flags) {
    ConfirmationTimer& erase = overheadState.voiceRecorderErase;
    // The release is handled before any timing: it ends the recording and cancels the timer, so a
    // short press leaves nothing behind and the next press counts from its own start.
    if (IsLeftRelease(flags)) {
        radioAudioRecord->voiceRecorderEraseHeld = 0;
        CancelConfirmation(erase);
        return 0;
    }
    const int32_t now = CurrentTick();
    // The first event of a press only starts the timer, and the later ones test it. This needs the
    // repeat events that the rectangle asks for: a press at tick 100 is confirmed by a repeat once
    // the 36 ticks have elapsed, around tick 136.
    if (!erase.running) StartConfirmation(erase, now);
    else if (ConfirmationElapsed(erase, kEraseHoldTicks, now)) radioAudioRecord->voiceRecorderEraseHeld = 1;
    return 0;
}

// The switch position alone, without a power test, because it also drives the image of the button
// itself. The two lights below add the bus and split on the position, so they are never lit
// together.
bool BatteryOff() { return Apu().batterySwitch == 0; }
bool BatteryOnLit() { return BatteryBusPowered() && !BatteryOff(); }
bool BatteryOffLit() { return BatteryBusPowered() && BatteryOff(); }
// BatteryBusLive asks only that the bus is not unpowered, where most lights here ask for
// BatteryBusPowered. A depleted battery puts out both discharge lights.
bool MainBatteryDischargeLit() { return BatteryBusLive() && Apu().batteryDischarging != 0 && Apu().batteryDepleted == 0; }
bool ApuBatteryDischargeLit() { return BatteryBusLive() && Apu().batteryDischargeLight != 0 && Apu().batteryDepleted == 0; }
int32_t StandbySelector() { return Apu().standbyPowerSelector; }
bool StandbyOffLit() { return BatteryBusLive() && StandbySelector() == STANDBY_POWER_OFF; }
bool ApuGeneratorOff() { return Elec().apuGeneratorSwitch == 0; }
bool ApuGeneratorOffLit() { return BatteryBusPowered() && ApuGeneratorOff(); }
// Needs the switch on, while the OFF light needs it off. The two images share one place on the
// plate, and this split keeps them from showing together.
bool ApuGeneratorFaultLit() { return BatteryBusPowered() && Apu().apuFault != 0 && !ApuGeneratorOff(); }
bool ExternalPowerOnLit() { return Apu().externalPower == EXTERNAL_POWER_ON; }
// Anything but EXTERNAL_POWER_NONE lights AVAIL, so it stays lit beside ON once the power is
// connected. Neither light depends on the battery bus.
bool ExternalPowerAvailLit() { return Apu().externalPower != EXTERNAL_POWER_NONE; }

// Only the value 1 counts as AUTO.
bool LeftTieNotAuto() { return Elec().leftBusTieSwitch != 1; }
bool RightTieNotAuto() { return Elec().rightBusTieSwitch != 1; }
bool LeftIslnOff() { return BatteryBusPowered() && LeftTieNotAuto(); }
bool RightIslnOff() { return BatteryBusPowered() && RightTieNotAuto(); }
// With the switch at 0 only the first ISLN image can show; with it at 1 only this one can, and
// then only when the channel failure has isolated the tie.
bool LeftIslnOn() { return BatteryBusPowered() && Elec().leftBusTieSwitch != 0 && Elec().leftChannelFailure == CHANNEL_TIE_ISOLATED; }
bool RightIslnOn() {
    return BatteryBusPowered() && Elec().rightBusTieSwitch != 0 && Elec().rightChannelFailure == CHANNEL_TIE_ISOLATED;
}
bool LeftBusOffLit() { return BatteryBusPowered() && Elec().leftMainAcBus == BUS_UNPOWERED; }
bool RightBusOffLit() { return BatteryBusPowered() && Elec().rightMainAcBus == BUS_UNPOWERED; }
bool LeftUtilityOff() { return Elec().leftUtilityBusSwitch == 0; }
bool RightUtilityOff() { return Elec().rightUtilityBusSwitch == 0; }
// The main AC bus of the same side must be powered first, so a dead main bus leaves the utility
// lights dark instead of reporting the utility bus as well.
bool LeftUtilityUnpowered() { return LeftAcPowered() && Elec().leftUtilityBus == BUS_UNPOWERED; }
bool RightUtilityUnpowered() { return RightAcPowered() && Elec().rightUtilityBus == BUS_UNPOWERED; }
// The two variants differ only in the switch position, so the light image matches the button drawn
// above it.
bool LeftUtilityOffLit1() { return LeftUtilityUnpowered() && LeftUtilityOff(); }
bool LeftUtilityOffLit2() { return LeftUtilityUnpowered() && !LeftUtilityOff(); }
bool RightUtilityOffLit1() { return RightUtilityUnpowered() && RightUtilityOff(); }
bool RightUtilityOffLit2() { return RightUtilityUnpowered() && !RightUtilityOff(); }
bool LeftGeneratorOff() { return Elec().leftGeneratorSwitch == 0; }
bool RightGeneratorOff() { return Elec().rightGeneratorSwitch == 0; }
bool LeftGeneratorOffLit1() { return BatteryBusPowered() && LeftGeneratorOff(); }
bool RightGeneratorOffLit1() { return BatteryBusPowered() && RightGeneratorOff(); }
bool LeftGeneratorOffLit2() {
    // The switch is on and the drive is connected, yet the main bus is fed from elsewhere or not
    // at all. Once the drive is disconnected this light goes out, and the DRIVE light reports the
    // condition.
    return BatteryBusPowered() && !LeftGeneratorOff() && Elec().leftDriveConnected != 0 && Elec().leftMainBusSource != BUS_SOURCE_OWN_GENERATOR;
}
bool RightGeneratorOffLit2() {
    return BatteryBusPowered() && !RightGeneratorOff() && Elec().rightDriveConnected != 0 &&
           Elec().rightMainBusSource != BUS_SOURCE_OWN_GENERATOR;
}

// The guard closes by itself 18 ticks after it opened; the DRIVE light shows a
// slow engine or a disconnected drive.
double DriveLight(int32_t& guardOpen, ConfirmationTimer& guard, int32_t driveConnected, float engineValue) {
    const int32_t now = CurrentTick();
    // While the guard is shut the timer restarts on each call, so it holds the tick of the last
    // call that saw the guard shut. Once the guard opens, the timer is left to run: last seen shut
    // at tick 200, the guard closes around tick 218.
    if (guardOpen == 0 || !guard.running) StartConfirmation(guard, now);
    // guardOpen refers to the record's field, so this closes the guard for its other readers too.
    // It comes before the bus test so that the guard still closes when the light is dark.
    if (ConfirmationElapsed(guard, kDriveGuardTicks, now)) guardOpen = 0;
    if (electricalRecord->batteryBus == BUS_UNPOWERED) return kDark;
    // An engine value of 29.9 lights it; 30.0 with the drive connected leaves it dark.
    return engineValue < kDriveLowEngineValue || driveConnected == 0 ? kLit : kDark;
}
// The guard field is passed from the record pointer because Elec() is const and DriveLight writes
// to it. The closing happens only when this element is evaluated.
FLOAT64 FSAPI LeftDrive(PELEMENT_HEADER) {
    return DriveLight(electricalRecord->leftDriveGuardOpen, overheadState.leftDriveGuard, Elec().leftDriveConnected,
                      cockpitStateRecord->leftEngineSpeed);
}
FLOAT64 FSAPI RightDrive(PELEMENT_HEADER) {
    return DriveLight(electricalRecord->rightDriveGuardOpen, overheadState.rightDriveGuard, Elec().rightDriveConnected,
                      cockpitStateRecord->rightEngineSpeed);
}

int32_t ApuSelector() { return Apu().apuSelector; }
bool ApuRunLit() { return Apu().apuStartIndication != 0 && BatteryBusPowered(); }
bool ApuFaultLit() {
    // Lit by a moving inlet door as well as by a fault, so it also comes on for as long as the
    // door travels.
    return BatteryBusPowered() && (Apu().apuFault > 0 || Apu().apuInletDoor == APU_DOOR_CLOSING || Apu().apuInletDoor == APU_DOOR_OPENING);
}

// ---- Caution lights -------------------------------------------------------------------

const DoorsGroundRecord& Doors() { return *doorsGroundRecord; }
// The six probe heat lights are split between two supplies: this one, the right auxiliary pitot
// and the left AOA take the battery bus, the other three the right AC bus. With the battery bus
// powered and right AC dead, only those first three can light.
bool CaptainPitotLit() { return Doors().captainPitotHeat == 0 && BatteryBusPowered(); }
bool FirstOfficerPitotLit() { return Doors().firstOfficerPitotHeat == 0 && RightAcPowered(); }
bool LeftAuxPitotLit() { return Doors().leftAuxPitotHeat == 0 && RightAcPowered(); }
bool RightAuxPitotLit() { return Doors().rightAuxPitotHeat == 0 && BatteryBusPowered(); }
bool LeftAoaLit() { return Doors().leftAoaHeat == 0 && BatteryBusPowered(); }
bool RightAoaLit() { return Doors().rightAoaHeat == 0 && RightAcPowered(); }
// Watches the centre system alone, on right AC. With the centre at 2400 and the other two at 3000,
// both this light and SPOILERS are lit if their buses are powered; a low left system lights only
// SPOILERS.
bool AutoSpeedbrakeLit() { return RightAcPowered() && hydraulicsRecord->centerPressurePsi < kLowPressurePsi; }
bool SpoilersLit() {
    const HydraulicsRecord& h = *hydraulicsRecord;
    return BatteryBusPowered() &&
           (h.leftPressurePsi < kLowPressurePsi || h.centerPressurePsi < kLowPressurePsi || h.rightPressurePsi < kLowPressurePsi);
}
double ReadEntryDoors() {
    // The variable is built afresh for each read, so no door state is kept between calls.
    MODULE_VAR var = {TOKEN_ENTRY_DOORS};
    return ReadToken(&var);
}
bool EntryDoorsLit() { return ReadEntryDoors() != 0.0 && RightAcPowered(); }
// Depends on the numeric order of the exit states: EXIT_MAIN and all values above it light CARGO
// DOORS.
bool CargoDoorsLit() { return RightAcPowered() && Doors().exitOpenState >= EXIT_MAIN; }
bool AccessDoorsLit() { return RightAcPowered() && Doors().accessDoorOpen != 0; }
// The AlertRecord keeps these faults among its message flags.
bool StabTrimLit() { return BatteryBusPowered() && alertRecord->messagePositions[87] != 0; }
// The index is a fixed position in the AlertRecord, so it has to stay in step with the code that
// sets the flag.
bool RudderRatioLit() { return BatteryBusPowered() && alertRecord->messagePositions[88] != 0; }
bool AntiskidLit() { return BatteryBusPowered() && alertRecord->messagePositions[91] != 0; }

// ---- Element list -------------------------------------------------------------------------

OVH_ICON(legends, BMP_ELEC_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
OVH_SHOWN(captPitot, BMP_CAPT_PITOT, 10, 40, CaptainPitotLit);
OVH_SHOWN(foPitot, BMP_FO_PITOT, 60, 40, FirstOfficerPitotLit);
OVH_SHOWN(lAuxPitot, BMP_L_AUX_PITOT, 110, 40, LeftAuxPitotLit);
OVH_SHOWN(rAuxPitot, BMP_R_AUX_PITOT, 160, 40, RightAuxPitotLit);
OVH_SHOWN(lAoa, BMP_L_AOA, 10, 60, LeftAoaLit);
OVH_SHOWN(rAoa, BMP_R_AOA, 60, 60, RightAoaLit);
OVH_SHOWN(entryDoors, BMP_ENTRY_DOORS, 110, 60, EntryDoorsLit);
OVH_SHOWN(cargoDoors, BMP_CARGO_DOORS, 160, 60, CargoDoorsLit);
OVH_SHOWN(accessDoors, BMP_ACCESS_DOORS, 10, 80, AccessDoorsLit);
OVH_SHOWN(antiskid, BMP_ANTISKID, 60, 80, AntiskidLit);
OVH_SHOWN(stabTrim, BMP_STAB_TRIM, 110, 80, StabTrimLit);
OVH_SHOWN(rudderRatio, BMP_RUDDER_RATIO, 160, 80, RudderRatioLit);
OVH_SHOWN(spoilers, BMP_SPOILERS, 10, 100, SpoilersLit);
OVH_SHOWN(autoSpeedbrake, BMP_AUTO_SPDBRK, 60, 100, AutoSpeedbrakeLit);
OVH_TEXT(hf1Frequency, TEXT_HF1_FREQUENCY, 85, 247, 50, 33, 6, kQuartzFont, 700, kReadoutGrey, Hf1Frequency);
OVH_SELECTOR(hf1ModeKnob, BMP_HF1_MODE, 98, 274, 3, Hf1Mode);
// A static image has no callback, so this knob does not turn with the frequency.
OVH_STATIC(hf1FrequencyKnob, BMP_HF1_FREQUENCY_KNOB, 39, 261);
OVH_STATIC(hf1SensKnob, BMP_HF1_SENS_KNOB, 167, 218);
OVH_SHOWN(batSwitch, BMP_BAT_SWITCH, 44, 421, BatteryOff);
// Lies at the same place as the switch image above; one needs the battery switch off and the other
// needs it on.
OVH_SHOWN(batOn, BMP_BAT_ON, 44, 421, BatteryOnLit);
OVH_SHOWN(batOff, BMP_BAT_OFF, 44, 448, BatteryOffLit);
OVH_SHOWN(mainBatDisch, BMP_MAIN_BAT_DISCH, 10, 465, MainBatteryDischargeLit);
OVH_SHOWN(apuBatDisch, BMP_APU_BAT_DISCH, 50, 465, ApuBatteryDischargeLit);
OVH_SELECTOR(standbySelector, BMP_STANDBY_SELECTOR, 125, 432, 3, StandbySelector);
OVH_SHOWN(standbyOff, BMP_STANDBY_OFF, 132, 474, StandbyOffLit);
OVH_SHOWN(apuGenSwitch, BMP_APU_GEN_SWITCH, 76, 502, ApuGeneratorOff);
OVH_SHOWN(apuGenOff1, BMP_APU_GEN_OFF_1, 76, 526, ApuGeneratorOffLit);
OVH_SHOWN(apuGenOff2, BMP_APU_GEN_OFF_2, 76, 526, ApuGeneratorFaultLit);
OVH_SHOWN(extPwrAvail, BMP_EXT_PWR_AVAIL, 114, 502, ExternalPowerAvailLit);
OVH_SHOWN(extPwrOn, BMP_EXT_PWR_ON, 114, 526, ExternalPowerOnLit);
OVH_SHOWN(busTieL, BMP_BUS_TIE_L, 25, 528, LeftTieNotAuto);
OVH_SHOWN(busTieR, BMP_BUS_TIE_R, 167, 528, RightTieNotAuto);
OVH_SHOWN(islnL1, BMP_ISLN_L1, 25, 552, LeftIslnOff);
OVH_SHOWN(islnL2, BMP_ISLN_L2, 25, 552, LeftIslnOn);
OVH_SHOWN(islnR1, BMP_ISLN_R1, 167, 552, RightIslnOff);
OVH_SHOWN(islnR2, BMP_ISLN_R2, 167, 552, RightIslnOn);
OVH_SHOWN(busOffL, BMP_BUS_OFF_L, 25, 620, LeftBusOffLit);
OVH_SHOWN(busOffR, BMP_BUS_OFF_R, 167, 620, RightBusOffLit);
OVH_SHOWN(utilL, BMP_UTIL_L, 74, 582, LeftUtilityOff);
OVH_SHOWN(utilR, BMP_UTIL_R, 110, 582, RightUtilityOff);
OVH_SHOWN(utilOffL1, BMP_UTIL_OFF_L1, 74, 606, LeftUtilityOffLit1);
OVH_SHOWN(utilOffL2, BMP_UTIL_OFF_L2, 74, 606, LeftUtilityOffLit2);
OVH_SHOWN(utilOffR1, BMP_UTIL_OFF_R1, 110, 606, RightUtilityOffLit1);
OVH_SHOWN(utilOffR2, BMP_UTIL_OFF_R2, 110, 606, RightUtilityOffLit2);
OVH_SHOWN(genL, BMP_GEN_L, 24, 667, LeftGeneratorOff);
OVH_SHOWN(genR, BMP_GEN_R, 166, 667, RightGeneratorOff);
OVH_SHOWN(genOffL1, BMP_GEN_OFF_L1, 24, 691, LeftGeneratorOffLit1);
OVH_SHOWN(genOffL2, BMP_GEN_OFF_L2, 24, 691, LeftGeneratorOffLit2);
OVH_SHOWN(genOffR1, BMP_GEN_OFF_R1, 166, 691, RightGeneratorOffLit1);
OVH_SHOWN(genOffR2, BMP_GEN_OFF_R2, 166, 691, RightGeneratorOffLit2);
// Uses the icon form because LeftDrive returns the light's value itself instead of a yes or no.
OVH_ICON(driveL, BMP_DRIVE_L, 62, 650, 1, LeftDrive);
OVH_ICON(driveR, BMP_DRIVE_R, 122, 650, 1, RightDrive);
OVH_SELECTOR(apuSelector, BMP_APU_SELECTOR, 148, 727, 3, ApuSelector);
OVH_SHOWN(apuRun, BMP_APU_RUN, 100, 730, ApuRunLit);
OVH_SHOWN(apuFault, BMP_APU_FAULT, 100, 745, ApuFaultLit);
OVH_STATIC(cvrTest, BMP_CVR_TEST, 140, 787);
OVH_STATIC(cvrErase, BMP_CVR_ERASE, 173, 787);

// The plate draws what is listed here, so a new element needs an entry as well as its definition.
// The closing nullptr ends the list.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &captPitot.header, &foPitot.header, &lAuxPitot.header, &rAuxPitot.header, &lAoa.header,
    &rAoa.header, &entryDoors.header, &cargoDoors.header, &accessDoors.header, &antiskid.header, &stabTrim.header,
    &rudderRatio.header, &spoilers.header, &autoSpeedbrake.header, &hf1Frequency.header, &hf1ModeKnob.header,
    &hf1FrequencyKnob.header, &hf1SensKnob.header, &batSwitch.header, &batOn.header, &batOff.header,
    &mainBatDisch.header, &apuBatDisch.header, &standbySelector.header, &standbyOff.header, &apuGenSwitch.header,
    &apuGenOff1.header, &apuGenOff2.header, &extPwrAvail.header, &extPwrOn.header, &busTieL.header, &busTieR.header,
    &islnL1.header, &islnL2.header, &islnR1.header, &islnR2.header, &busOffL.header, &busOffR.header, &utilL.header,
    &utilR.header, &utilOffL1.header, &utilOffL2.header, &utilOffR1.header, &utilOffR2.header, &genL.header,
    &genR.header, &genOffL1.header, &genOffL2.header, &genOffR1.header, &genOffR2.header, &driveL.header,
    &driveR.header, &apuSelector.header, &apuRun.header, &apuFault.header, &cvrTest.header, &cvrErase.header, nullptr,
};

ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_ELEC_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
// The plate is the only top-level element; the rest hang below it as its children.
PELEMENT_HEADER electricsElements[] = {&plate.header, nullptr};

// A selector has two rectangles, the left half stepping down and the right half stepping up: the
// standby selector's halves start at 125 and at 125 + 24 = 149. The event set matters to the
// handler: the recorder test needs the release, and ERASE needs the repeats too.
MOUSERECT electricsMouseRects[] = {
    OVH_PARENT(225, kOverheadGaugeHeight),
    OVH_HF_PANEL_RECTS(hf1FrequencyKhz, hf1RfSensitivity, hf1Mode),
    OVH_RECT(125, 432, 24, 40, kLeftHalf, kClick, StandbyPowerDown),
    OVH_RECT(149, 432, 24, 40, kRightHalf, kClick, StandbyPowerUp),
    OVH_RECT(44, 421, 38, 38, kHand, kClick, ToggleBatteryMaster),
    OVH_RECT(76, 502, 35, 35, kHand, kClick, ToggleApuGenerator),
    OVH_RECT(114, 502, 35, 35, kHand, kClickRelease, ToggleExternalPower),
    OVH_RECT(25, 528, 35, 35, kHand, kClick, ToggleLeftBusTie),
    OVH_RECT(167, 528, 35, 35, kHand, kClick, ToggleRightBusTie),
    OVH_RECT(74, 582, 35, 35, kHand, kClick, ToggleLeftUtilityBus),
    OVH_RECT(110, 582, 35, 35, kHand, kClick, ToggleRightUtilityBus),
    OVH_RECT(24, 667, 35, 35, kHand, kClick, ToggleLeftGenerator),
    OVH_RECT(166, 667, 35, 35, kHand, kClick, ToggleRightGenerator),
    OVH_RECT(62, 667, 38, 38, kHand, kClick, DisconnectLeftDrive),
    OVH_RECT(122, 667, 38, 38, kHand, kClick, DisconnectRightDrive),
    OVH_RECT(148, 727, 24, 40, kLeftHalf, kClick, StepApuSelectorDown),
    OVH_RECT(168, 727, 24, 40, kRightHalf, kClick, StepApuSelectorUp),
    OVH_RECT(140, 787, 15, 15, kHand, kClickRelease, VoiceRecorderTest),
    OVH_RECT(173, 787, 15, 15, kHand, kClickRepeatRelease, ElectricsHoldButton),
    OVH_END_PARENT,
    OVH_END_LIST,
};
// Seventeen rectangles are written out and the HF panel macro supplies the other 12, which makes
// 29; the parent, its end and the end of the list are the 3. Adding or removing a rectangle means
// changing this number.
static_assert(sizeof(electricsMouseRects) / sizeof(electricsMouseRects[0]) == 29 + 3);

}  // namespace

// The gauge-level routines are all null, so this gauge's own code runs only through the element
// callbacks and the mouse rectangles. The width 225 matches the parent rectangle.
GAUGEHDR electricsGauge = {
    GAUGE_HEADER_VERSION_FS800, "Electrics", electricsElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 225, kOverheadGaugeHeight, 0.0f, 0.0f, nullptr, electricsMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

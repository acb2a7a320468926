/*
 * Executes the commands posted as a code and a value in the hub's main record.
 * RunCommandDispatcher looks the code up in a byte index built at compile time from a table of
 * code ranges, calls the entry's action, and clears the code so that it runs once. Many actions
 * press a cockpit control by calling its mouse function with no point and no flags; others write a
 * limited value into a shared record or send a simulator event. Cabin and ground calls raise flags
 * that countdowns, stepped at the end of each dispatcher call, lower again.
 */
#include "afds/command_dispatcher.h"

#include <cmath>
#include <limits>

#include "afds/afds_common.h"
#include "afds/mcp.h"
#include "afds/nav_radio_tuning.h"
#include "afds/sim_access.h"
#include "gaugekit/hub_binding.h"

namespace {

typedef void (*CommandAction)(int32_t code, double value);

// Momentary countdowns of the ground-call flags: 19 for A (not stepped in the
// frame that sets it), 20 for B and C; the flags clear when a countdown reaches 1.
constexpr int32_t kCountdownA = 19;
constexpr int32_t kCountdownBC = 20;
// Flap values of the alternate-flaps positions 1..7 (the flap lever's values).
constexpr int32_t kAlternateFlapValues[] = {0, 2730, 5460, 8190, 10920, 13650, 16383};
constexpr ID32 kEventAlternateFlaps = 0x100A2;
constexpr ID32 kEventGearUp = 0x10220;
constexpr ID32 kEventGearDown = 0x1021F;
constexpr ID32 kEventParkingBrake = 0x100D8;
constexpr int32_t kGearUp = 0;
constexpr int32_t kGearDown = 100;

// Zero means idle. All three release after the same time: A starts at 19 and is first stepped on
// the next frame, B and C start at 20 and are stepped at once, so each reaches 1 eighteen frames
// after its command.
int32_t countdownA = 0;
int32_t countdownB = 0;
int32_t countdownC = 0;
bool countdownASetThisFrame = false;

// Compares both halves of the stored double, so nothing but an exact match passes; 1.5 is neither
// plus nor minus one.
bool ValueIsPlusOne() {
    return CommandValueLowWord(hubMainRecord) == 0 && CommandValueHighWord(hubMainRecord) == kCommandValueHighPlusOne;
}
bool ValueIsMinusOne() {
    return CommandValueLowWord(hubMainRecord) == 0 && CommandValueHighWord(hubMainRecord) == kCommandValueHighMinusOne;
}

// A command value truncated toward zero into [low, high]; a value that is no
// number at all counts as 0.
int32_t Clamped(double value, int32_t low, int32_t high) {
    // Comparisons with a NaN are false, so without this line it would slip through both range
    // tests and reach the cast, whose result is then undefined.
    if (std::isnan(value)) value = 0.0;
    value = std::trunc(value);
    // The range is tested on the double, before the cast, so infinities and huge values end on a
    // bound.
    if (value < low) return low;
    if (value > high) return high;
    return static_cast<int32_t>(value);
}

int32_t Truncated(double value) {
    return Clamped(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// 0.9 gives 0 and 1.7 gives 1; positive infinity counts as 1 and a NaN as 0.
int32_t OneOrMore(double value) { return !std::isnan(value) && std::trunc(value) >= 1.0 ? 1 : 0; }

bool BatteryBusPowered() { return BusPowered(electricalRecord->batteryBus); }

// ---- Handlers of this module ------------------------------------------------------

void CommandMouseHandler(PMOUSE_FUNCTION handler) { handler(nullptr, 0); }

void CmdEngage(int32_t code, double) {
    // The table sends codes 1 to 3 here, so the last branch stands for code 3.
    CommandMouseHandler(code == 1 ? EngageAutopilotLeft : (code == 2 ? EngageAutopilotCenter : EngageAutopilotRight));
}
void CmdDisconnectBar(int32_t, double) { CommandMouseHandler(OperateDisconnectBar); }
void CmdCaptainFd(int32_t, double) { CommandMouseHandler(SetCaptainFlightDirector); }
void CmdFirstOfficerFd(int32_t, double) { CommandMouseHandler(SetFirstOfficerFlightDirector); }
void CmdAutothrottleArm(int32_t, double) { CommandMouseHandler(SetAutothrottleArm); }
void CmdIasMach(int32_t, double) { CommandMouseHandler(ToggleIasMach); }
void CmdSpeedIntervention(int32_t, double) { CommandMouseHandler(ToggleSpeedIntervention); }
void CmdN1(int32_t, double) { CommandMouseHandler(PressN1Mode); }
void CmdSpeed(int32_t, double) { CommandMouseHandler(PressSpeedMode); }

void CmdModeButton(int32_t code, double) {
    // Codes 11 to 20 index this list by code minus 11, so its order is fixed: code 15 gives index
    // 4, PressVnav.
    static const PMOUSE_FUNCTION kButtons[] = {PressAltitudeHold, PressHeadingHold, PressHeadingSelect, PressLnav,
                                               PressVnav,         PressFlightLevelChange, PressBackCourse,
                                               PressLocalizer,    PressApproach,    PressVerticalSpeed};
    CommandMouseHandler(kButtons[code - 11]);
}

void CmdAltitudeWindow(int32_t, double value) { afdsRecord->altitudeWindow = Clamped(value, 0, 50000); }

void CmdHeadingWindow(int32_t, double value) {
    // Headings out of range are cut off, not wrapped: 360 becomes 359. The event sends the stored
    // value, so the window and the simulator's bug agree.
    afdsRecord->headingWindow = Clamped(value, 0, 359);
    SendEvent(EVENT_HEADING_BUG, static_cast<int32_t>(afdsRecord->headingWindow));
}

void CmdVerticalSpeedWindow(int32_t, double value) { afdsRecord->verticalSpeedWindow = Clamped(value, -8000, 6000); }

void CmdSpeedWindow(int32_t, double value) {
    const bool mach = afdsRecord->speedWindowMach != 0;
    // The display mode picks the limits: 250 is stored as 250 in knots but raised to 400 in Mach.
    // Both ranges fit the 16-bit field.
    afdsRecord->speedWindow = static_cast<int16_t>(mach ? Clamped(value, 400, 950) : Clamped(value, 100, 399));
}

void CmdNavTuning(int32_t code, double) { CommandMouseHandler(code == 26 ? SetNav1Tuning : SetNav2Tuning); }

// The course loses its fraction but is not limited to 0 to 359 here.
void CmdNavCourse(int32_t code, double value) {
    (code == 28 ? radioAudioRecord->nav1Course : radioAudioRecord->nav2Course) = Truncated(value);
}

// Given in hundredths of a MHz: 11095 is 110.95.
void CmdNavFrequency(int32_t code, double value) {
    // Rejected values leave the old frequency in place. The limit keeps value times 0.01 at or
    // below a million, well inside the range of the integer cast.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e8) return;
    // For 11095 the product 110.95 is cut to 110, and 11095 - 100 * 110 leaves 95 hundredths.
    const int32_t wholeMhz = static_cast<int32_t>(std::trunc(value * 0.01));
    if (code == 30) {
        radioAudioRecord->nav1FrequencyMhz = wholeMhz;
        radioAudioRecord->nav1FrequencyHundredths = value - 100.0 * wholeMhz;
    } else {
        radioAudioRecord->nav2FrequencyMhz = wholeMhz;
        radioAudioRecord->nav2FrequencyHundredths = value - 100.0 * wholeMhz;
    }
}

void CmdDecisionHeight(int32_t code, double) {
    CommandMouseHandler(code == 93 ? DecreaseDecisionHeight : IncreaseDecisionHeight);
}

void CmdGoAround(int32_t, double) { CommandMouseHandler(PressGoAround); }
void CmdAutobrakeSelector(int32_t, double value) { gearFlapsRecord->autobrakeSelector = Clamped(value, 0, 7); }
void CmdBankLimit(int32_t, double value) { afdsRecord->bankLimitSelector = Clamped(value, 0, 5); }

// ---- Record values set by command ---------------------------------------------------

void CmdStandbyPower(int32_t, double value) { apuRecord->standbyPowerSelector = Clamped(value, 0, 2); }
void CmdIrsDisplaySelector(int32_t, double value) { overheadRecord->irsDisplaySelector = Clamped(value, 0, 3); }
void CmdIrsSystemDisplay(int32_t, double value) { overheadRecord->irsSystemDisplaySelector = Clamped(value, 0, 2); }

void CmdIruModeDown(int32_t code, double) {
    // Codes 239, 241 and 243 give index 0, 1 and 2. The even codes between them would divide to
    // the same indexes, so they need entries of their own.
    int32_t& selector = overheadRecord->iruModeSelector[(code - 239) / 2];
    if (selector > 0) --selector;
}

void CmdDemandPumpSelector(int32_t code, double value) {
    // In the order of codes 279, 280 and 281; the middle place is the center air pump.
    int32_t* selectors[] = {&hydraulicsRecord->leftDemandPumpSelector, &hydraulicsRecord->centerAirPumpSelector,
                            &hydraulicsRecord->rightDemandPumpSelector};
    *selectors[code - 279] = Clamped(value, 0, 2);
}

void CmdStabTrimLever(int32_t, double value) {
    hydraulicsRecord->alternateTrimCommand = static_cast<int16_t>(Clamped(value, -16383, 16383));
}

void CmdStartSelector(int32_t code, double value) {
    (code == 302 ? overheadRecord->leftStartSelector : overheadRecord->rightStartSelector) = Clamped(value, 0, 4);
}
void CmdIgnitionSelector(int32_t, double value) { overheadRecord->ignitionSelector = Clamped(value, 0, 2); }

void CmdSourceSelector(int32_t code, double value) {
    (code == 325 ? overheadRecord->captainSourceSelector : overheadRecord->firstOfficerSourceSelector) =
        Clamped(value, 0, 2);
}

void CmdLandingAltitude(int32_t, double value) { pressurizationRecord->landingAltitudeFt = Clamped(value, -990, 14000); }
void CmdPackSelector(int32_t code, double value) {
    (code == 352 ? pressurizationRecord->leftPackSelector : pressurizationRecord->rightPackSelector) =
        Clamped(value, 0, 4);
}

void CmdZoneTemperature(int32_t code, double value) {
    // The order runs backwards: code 363 sets zone 3 and code 365 zone 1.
    int32_t* selectors[] = {&pressurizationRecord->zone3TemperatureSelector,
                            &pressurizationRecord->zone2TemperatureSelector,
                            &pressurizationRecord->zone1TemperatureSelector};
    *selectors[code - 363] = Clamped(value, 0, 105);
}

void CmdPressurizationMode(int32_t, double value) { pressurizationRecord->modeSelector = Clamped(value, 0, 2); }

void CmdManualRate(int32_t code, double) {
    // The rate moves in steps of 0.1 within -1 to 1. Limiting with fmin and fmax matters because
    // repeated steps of 0.1 are not exact in binary and could pass the end.
    double& rate = pressurizationRecord->manualRateCommand;
    if (code == 367 && rate < 1.0) rate = std::fmin(rate + 0.1, 1.0);
    else if (code == 368 && rate > -1.0) rate = std::fmax(rate - 0.1, -1.0);
}

void CmdAutoRate(int32_t, double value) { pressurizationRecord->autoRateFpm = Clamped(value, 50, 2000); }

void CmdHfFrequency(int32_t code, double value) {
    (code == 375 ? radioAudioRecord->hf1FrequencyKhz : radioAudioRecord->hf2FrequencyKhz) = Clamped(value, 2000, 29999);
}
void CmdHfMode(int32_t code, double value) {
    (code == 376 ? radioAudioRecord->hf1Mode : radioAudioRecord->hf2Mode) = Clamped(value, 0, 2);
}
void CmdMicrophone(int32_t, double value) { radioAudioRecord->microphoneSelection = Clamped(value, 1, 7); }

void CmdCabinCall(int32_t code, double) {
    int32_t* flags[] = {&radioAudioRecord->cabinCallForwardHeld, &radioAudioRecord->cabinCallMidHeld,
                        &radioAudioRecord->cabinCallAftHeld};
    *flags[code - 380] = 1;
    // The three calls share one countdown, so a second call restarts it for a flag already raised,
    // and all three flags clear together.
    countdownA = kCountdownA;
    countdownASetThisFrame = true;
}
void CmdCabinAlert(int32_t, double) {
    radioAudioRecord->cabinAlertHeld = 1;
    countdownB = kCountdownBC;
}
void CmdGroundCall(int32_t, double) {
    radioAudioRecord->groundCallRequest = 1;
    countdownC = kCountdownBC;
}
void CmdFlightInterphone(int32_t, double) {
    radioAudioRecord->flightInterphoneSwitch = radioAudioRecord->flightInterphoneSwitch != 0 ? 0 : 1;
}
void CmdVoiceRecorder(int32_t code, double value) {
    (code == 386 ? radioAudioRecord->voiceRecorderTestHeld : radioAudioRecord->voiceRecorderEraseHeld) = OneOrMore(value);
}

void CmdFirstOfficerOption(int32_t, double value) { hubMainRecord->firstOfficerActive = OneOrMore(value); }
// SendMessageA returns after the window has handled the message, so the rest of this frame waits
// for it.
void CmdGroundServices(int32_t, double) { SendMessageA(hubMainRecord->simulatorWindow, kHubMessageGroundServices, 0, 0); }

void CmdFireTest(int32_t code, double value) {
    // The battery bus is checked when the command arrives. A nonzero value holds the test, zero
    // releases it, and an unpowered bus stores 0 as well.
    const int32_t held = value != 0.0 && BatteryBusPowered() ? 1 : 0;
    (code == 450 ? alertRecord->fireTestHeld : alertRecord->secondTestHeld) = held;
}

void CmdFireHandle(int32_t code, double value) {
    int32_t* handles[] = {&overheadRecord->leftFireHandlePulled, &overheadRecord->rightFireHandlePulled,
                          &overheadRecord->apuFireHandlePulled};
    *handles[code - 452] = Clamped(value, 0, 3);
}

void CmdWiperSelector(int32_t, double value) { engineFuelRecord->wiperSelector = Clamped(value, 0, 2); }

void CmdJettison(int32_t code, double value) {
    int32_t* switches[] = {&engineFuelRecord->fuelJettisonSelector, &engineFuelRecord->leftJettisonValveSwitch,
                           &engineFuelRecord->rightJettisonValveSwitch};
    *switches[code - 503] = OneOrMore(value);
}

void CmdGearLever(int32_t, double) {
    if (ValueIsMinusOne()) {
        SendEvent(kEventGearUp, 0);
    } else if (ValueIsPlusOne()) {
        SendEvent(kEventGearDown, 0);
    } else {
        // Any other value moves a lever at one of its ends toward the middle: 100 becomes 51 and 0
        // becomes 49. A lever elsewhere stays put, and no event is sent.
        int32_t& lever = gearFlapsRecord->gearLever;
        if (lever == kGearDown) lever = 51;
        else if (lever == kGearUp) lever = 49;
    }
}

void CmdSignSelector(int32_t code, double value) {
    (code == 511 ? doorsGroundRecord->noSmokingSignSelector : doorsGroundRecord->seatBeltSignSelector) =
        Clamped(value, 0, 2);
}

void CmdCounter(int32_t code, double) {
    // Codes 515 and 516 step counter A up and down, 517 and 518 counter B.
    int32_t& counter = code <= 516 ? cockpitStateRecord->commandCounterA : cockpitStateRecord->commandCounterB;
    const bool up = code == 515 || code == 517;
    counter += up ? 1 : -1;
    // The counter runs in a ring of 0 to 999: 999 stepped up gives 0, and 0 stepped down gives
    // 999.
    if (counter > 999) counter = 0;
    if (counter < 0) counter = 999;
}

void CmdEquipmentCooling(int32_t, double value) { pressurizationRecord->equipmentCoolingSelector = Clamped(value, 0, 2); }

void CmdAlternateFlaps(int32_t, double value) {
    const int32_t position = Clamped(value, 0, 7);
    // The selector is stored even when no flap event follows; the event needs both arm switches
    // on.
    gearFlapsRecord->alternateFlapsSelector = position;
    // Position 0 has no flap value, and without the last test it would index -1. Position 3 sends
    // 5460.
    if (gearFlapsRecord->alternateFlapsArmSwitch1 != 0 && gearFlapsRecord->alternateFlapsArmSwitch2 != 0 && position != 0) {
        SendEvent(kEventAlternateFlaps, kAlternateFlapValues[position - 1]);
    }
}

void CmdAutolandTest(int32_t code, double value) {
    (code == 528 ? alertRecord->autolandTest1 : alertRecord->autolandTest2) = OneOrMore(value);
}

// The simulator's parking brake is brought to the commanded state.
void CmdParkingBrake(int32_t, double value) {
    const bool set = SimToken(TOKEN_PARKING_BRAKE) != 0.0;
    // The event carries no target state, so it is sent when the actual state differs from the
    // wanted one: +1 with the brake off, or 0 with it on. Repeating a command then changes
    // nothing.
    if ((!set && ValueIsPlusOne()) || (set && value == 0.0)) SendEvent(kEventParkingBrake, 0);
}

struct CommandEntry {
    // Both ends are included, and a single code has first equal to last. Ranges must not overlap,
    // because the later entry would take the shared codes in the index.
    int16_t first;
    int16_t last;
    CommandAction action;   // NULL: the handler comes with its gauge (the code is consumed)
};

// Every code this module executes. The handlers that come with the panels' and
// the crew-alerting gauges have their place here already.
constexpr CommandEntry kCommands[] = {
    {1, 3, CmdEngage},
    {4, 4, CmdDisconnectBar},
    {5, 5, CmdCaptainFd},
    {6, 6, CmdAutothrottleArm},
    {7, 7, CmdIasMach},
    {8, 8, CmdSpeedIntervention},
    {9, 9, CmdN1},
    {10, 10, CmdSpeed},
    {11, 20, CmdModeButton},
    {21, 21, CmdAltitudeWindow},
    {22, 22, CmdHeadingWindow},
    {23, 23, CmdVerticalSpeedWindow},
    {24, 24, CmdSpeedWindow},
    {25, 25, CmdFirstOfficerFd},
    {26, 27, CmdNavTuning},
    {28, 29, CmdNavCourse},
    {30, 31, CmdNavFrequency},
    {90, 92, nullptr},     // master switch, cancel, recall (crew alerting)
    {93, 94, CmdDecisionHeight},
    {200, 200, nullptr},   // electrics
    {201, 201, CmdStandbyPower},
    {202, 213, nullptr},   // APU selector, electrics, ram air turbine
    {225, 236, nullptr},   // IRS keypad
    {237, 237, CmdIrsDisplaySelector},
    {238, 238, CmdIrsSystemDisplay},
    {239, 239, CmdIruModeDown},
    {240, 240, nullptr},
    {241, 241, CmdIruModeDown},
    {242, 242, nullptr},
    {243, 243, CmdIruModeDown},
    {244, 244, nullptr},
    {250, 258, nullptr},   // window heat, anti-ice, pressurization buttons
    {275, 278, nullptr},   // hydraulic pumps
    {279, 281, CmdDemandPumpSelector},
    {285, 286, nullptr},   // stab trim cut-outs
    {287, 287, CmdStabTrimLever},
    {300, 301, nullptr},   // fuel control switches
    {302, 303, CmdStartSelector},
    {304, 304, CmdIgnitionSelector},
    {305, 315, nullptr},   // fuel pumps, crossfeeds, EEC, lower EICAS
    {325, 325, CmdSourceSelector},
    {326, 329, nullptr},   // captain's source switches
    {330, 330, CmdSourceSelector},
    {331, 334, nullptr},   // first officer's source switches
    {350, 350, CmdLandingAltitude},
    {351, 351, nullptr},   // passenger oxygen
    {352, 353, CmdPackSelector},
    {354, 362, nullptr},   // pneumatics
    {363, 365, CmdZoneTemperature},
    {366, 366, CmdPressurizationMode},
    {367, 368, CmdManualRate},
    {369, 369, CmdAutoRate},
    {375, 375, CmdHfFrequency},
    {376, 376, CmdHfMode},
    {377, 377, CmdHfFrequency},
    {378, 378, CmdHfMode},
    {379, 379, CmdMicrophone},
    {380, 382, CmdCabinCall},
    {383, 383, CmdCabinAlert},
    {384, 384, CmdGroundCall},
    {385, 385, CmdFlightInterphone},
    {386, 387, CmdVoiceRecorder},
    {400, 400, CmdFirstOfficerOption},
    {401, 401, CmdGroundServices},
    {402, 402, nullptr},   // refresh all panels
    {450, 451, CmdFireTest},
    {452, 454, CmdFireHandle},
    {500, 500, CmdAutobrakeSelector},
    {502, 502, CmdWiperSelector},
    {503, 505, CmdJettison},
    {506, 506, CmdBankLimit},
    {507, 507, CmdGearLever},
    {508, 508, nullptr},   // fuel panel guarded switch
    {511, 512, CmdSignSelector},
    {513, 514, nullptr},   // yaw dampers
    {515, 518, CmdCounter},
    {519, 519, CmdGoAround},
    {520, 520, CmdEquipmentCooling},
    {521, 521, nullptr},   // reserve brakes
    {522, 522, CmdAlternateFlaps},
    {523, 527, nullptr},   // alternate flaps switches, alternate gear, GPWS overrides
    {528, 529, CmdAutolandTest},
    {530, 530, CmdParkingBrake},
};
constexpr int kCommandEntries = sizeof(kCommands) / sizeof(kCommands[0]);
// Entry numbers are stored plus one, so 255 entries are the most that a byte can number.
static_assert(kCommandEntries < 256, "the index table holds one byte per code");

// One byte per code 1..530: 0 for codes of other modules, else the entry + 1.
struct CommandIndex {
    uint8_t entry[kLastCommandCode + 1];
};

constexpr CommandIndex BuildCommandIndex() {
    CommandIndex index{};
    for (int i = 0; i < kCommandEntries; ++i) {
        for (int code = kCommands[i].first; code <= kCommands[i].last; ++code) {
            // This is evaluated at compile time, where a code above kLastCommandCode would index
            // outside the array and stop the build.
            index.entry[code] = static_cast<uint8_t>(i + 1);
        }
    }
    return index;
}

constexpr CommandIndex kCommandIndex = BuildCommandIndex();

void StepMomentaryCountdowns() {
    // The cabin call handler sets this mark earlier in the same dispatcher call; skipping that one
    // step is why A starts one lower than B and C.
    if (countdownA > 0 && !countdownASetThisFrame) {
        // The flags clear on reaching 1, not 0; the step from 1 to 0 on the next frame has no
        // further effect.
        if (--countdownA == 1) {
            radioAudioRecord->cabinCallForwardHeld = 0;
            radioAudioRecord->cabinCallMidHeld = 0;
            radioAudioRecord->cabinCallAftHeld = 0;
        }
    }
    if (countdownB > 0 && --countdownB == 1) radioAudioRecord->cabinAlertHeld = 0;
    if (countdownC > 0 && --countdownC == 1) radioAudioRecord->groundCallRequest = 0;
    countdownASetThisFrame = false;
}

}  // namespace

CommandKind CommandKindOf(int32_t code) {
    // The range test must come before the table read, since the code arrives from the hub record
    // unchecked. Code 0, which means no command, ends here too.
    if (code < 1 || code > kLastCommandCode || kCommandIndex.entry[code] == 0) return COMMAND_NOT_MINE;
    return kCommands[kCommandIndex.entry[code] - 1].action != nullptr ? COMMAND_EXECUTED : COMMAND_LATER_GAUGE;
}

int32_t CommandsWithHandlers() {
    int32_t count = 0;
    // Counts the codes with a table entry, also those whose action is null.
    for (int code = 1; code <= kLastCommandCode; ++code) count += kCommandIndex.entry[code] != 0;
    return count;
}

void RunCommandDispatcher() {
    const int32_t code = hubMainRecord->commandCode;
    if (CommandKindOf(code) != COMMAND_NOT_MINE) {
        const CommandAction action = kCommands[kCommandIndex.entry[code] - 1].action;
        if (action != nullptr) action(code, hubMainRecord->commandValue);
        // Another module's code is left in place, so that module can still take it. The value is
        // not cleared here.
        hubMainRecord->commandCode = 0;
    }
    // Runs on frames without a command too, or raised calls would not time out.
    StepMomentaryCountdowns();
}

void ResetCommandDispatcherState() {
    // The countdowns alone are reset; flags in the radio record are not touched here.
    countdownA = countdownB = countdownC = 0;
    countdownASetThisFrame = false;
}

/*
 * Carries out the command posted in the hub's main record when its code belongs to this module, at
 * most one per frame. A table of code ranges names the action, and a byte index built from it at
 * compile time finds the entry without a search. Actions call a click handler, send a simulator
 * event or write a limited value into a hub record. The code is cleared afterwards, while codes of
 * other modules stay posted. The momentary call flags then count down, whether or not a command
 * ran. The hub records must be bound before the dispatcher is called.
 */
#include "afds/module/command_dispatcher.h"

#include <cmath>
#include <limits>

#include "afds/afds_common.h"
#include "afds/cockpit_gauges.h"
#include "afds/mcp.h"
#include "afds/nav_radio_tuning.h"
#include "afds/module/sim_access.h"
#include "gaugekit/hub_binding.h"
#include "panels/overhead/overhead_switches.h"
#include "systems/alert_lists.h"
#include "systems/efis_commands.h"
#include "systems/electrics_switch_handlers.h"
#include "systems/systems_update.h"

namespace {

// Actions get the code as well as the value, so one function can serve a range of codes and pick
// its target from the code.
typedef void (*CommandAction)(int32_t code, double value);

// Momentary countdowns of the ground-call flags: 19 for A (not stepped in the
// frame that sets it), 20 for B and C; the flags clear when a countdown reaches 1.
constexpr int32_t kCountdownA = 19;
// Both lengths end together. B and C are stepped in the frame that sets them, from 20 to 19, and
// reach 1 in the 18th frame after it; A stays at 19 in its first frame and reaches 1 in that same
// 18th frame.
constexpr int32_t kCountdownBC = 20;
constexpr ID32 kEventAlternateFlaps = 0x100A2;
// -1.0 sends the gear lever's down event, +1.0 its up event.
constexpr ID32 kEventGearLeverDown = 0x10220;
constexpr ID32 kEventGearLeverUp = 0x1021F;
constexpr ID32 kEventParkingBrake = 0x100D8;

// The momentary countdowns between frames, at their values at load.
struct DispatcherState {
    // Zero means idle, for all three. A countdown drops its flags on reaching 1, then takes one
    // more step to 0 and rests there.
    int32_t countdownA = 0;
    int32_t countdownB = 0;
    int32_t countdownC = 0;
    // Raised by CmdCabinCall and dropped at the end of StepMomentaryCountdowns, so it spares
    // countdownA a single step.
    bool countdownASetThisFrame = false;
};
DispatcherState dispatcher = {};

// Compares the two halves of the stored double, so exactly +1.0 passes and 1.0000001 does not. It
// reads the hub record, not the action's argument, which is one reason the record must stay
// untouched until the action returns.
bool ValueIsPlusOne() {
    return CommandValueLowWord(hubMainRecord) == 0 && CommandValueHighWord(hubMainRecord) == kCommandValueHighPlusOne;
}
bool ValueIsMinusOne() {
    return CommandValueLowWord(hubMainRecord) == 0 && CommandValueHighWord(hubMainRecord) == kCommandValueHighMinusOne;
}

// A command value truncated toward zero into [low, high]; a value that is no
// number at all counts as 0.
int32_t Clamped(double value, int32_t low, int32_t high) {
    // This must come first: every ordering comparison with a NaN is false, so it would slip past
    // both limits and into the cast.
    if (std::isnan(value)) value = 0.0;
    value = std::trunc(value);
    // The limits are tested while the value is still a double, because casting one outside int32_t
    // is undefined. With limits 0 and 359, 359.9 gives 359, -0.5 gives 0 and infinity gives 359.
    if (value < low) return low;
    if (value > high) return high;
    return static_cast<int32_t>(value);
}

// Uses the full int32_t range as limits, which keeps the cast defined for huge values: 1e12
// becomes 2147483647.
int32_t Truncated(double value) {
    return Clamped(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Truncates before the test, so 0.99 gives 0 and 1.5 gives 1. Negative values and NaN give 0.
int32_t OneOrMore(double value) { return !std::isnan(value) && std::trunc(value) >= 1.0 ? 1 : 0; }

bool BatteryBusPowered() { return BusPowered(electricalRecord->batteryBus); }

// ---- Handlers of this module ------------------------------------------------------

void CommandMouseHandler(PMOUSE_FUNCTION handler) { handler(nullptr, 0); }

void CmdEngage(int32_t code, double) {
    // The command table sends just the codes from COMMAND_CMD_L to COMMAND_CMD_R here, so a code
    // that is neither left nor center means the right autopilot.
    CommandMouseHandler(code == COMMAND_CMD_L ? EngageAutopilotLeft : (code == COMMAND_CMD_C ? EngageAutopilotCenter : EngageAutopilotRight));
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
    // One handler per code from COMMAND_ALT_HOLD to COMMAND_VS, in code order. The range in
    // kCommands keeps the index inside the array, so range, codes and rows must change together.
    static const PMOUSE_FUNCTION kButtons[] = {PressAltitudeHold, PressHeadingHold, PressHeadingSelect, PressLnav,
                                               PressVnav,         PressFlightLevelChange, PressBackCourse,
                                               PressLocalizer,    PressApproach,    PressVerticalSpeed};
    CommandMouseHandler(kButtons[code - COMMAND_ALT_HOLD]);
}

void CmdAltitudeWindow(int32_t, double value) { afdsRecord->altitudeWindow = Clamped(value, 0, kAltitudeWindowMaxFt); }

void CmdHeadingWindow(int32_t, double value) {
    // The window stops at its ends and does not wrap: 360 is stored as 359 and -10 as 0. The event
    // below sends the stored heading, not the posted one, so both agree.
    afdsRecord->headingWindow = Clamped(value, 0, 359);
    SendEvent(EVENT_HEADING_BUG, static_cast<int32_t>(afdsRecord->headingWindow));
}

void CmdVerticalSpeedWindow(int32_t, double value) { afdsRecord->verticalSpeedWindow = Clamped(value, kVerticalSpeedWindowMinFpm, kVerticalSpeedWindowMaxFpm); }

void CmdSpeedWindow(int32_t, double value) {
    // The command carries a bare number, so the window's present unit decides which limits apply:
    // knots, or thousandths of Mach. The unit itself is not changed here; it has to be right
    // before the speed is posted.
    const bool mach = afdsRecord->speedWindowMach != SPEED_WINDOW_KNOTS;
    afdsRecord->speedWindow = static_cast<int16_t>(mach ? Clamped(value, kSpeedWindowMinMachX1000, kSpeedWindowMaxMachX1000)
                                                    : Clamped(value, kSpeedWindowMinKt, kSpeedWindowMaxKt));
}

void CmdNavTuning(int32_t code, double) { CommandMouseHandler(code == COMMAND_NAV1_TUNING ? SetNav1Tuning : SetNav2Tuning); }

void CmdNavCourse(int32_t code, double value) {
    (code == COMMAND_NAV1_COURSE ? radioAudioRecord->nav1Course : radioAudioRecord->nav2Course) = Truncated(value);
}

// Given in hundredths of a MHz: 11095 is 110.95.
void CmdNavFrequency(int32_t code, double value) {
    // A value that is not finite or lies beyond 1e8 is dropped and the old frequency stays. The
    // bound also keeps the cast below well inside int32_t, at most 1,000,000.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e8) return;
    const int32_t wholeMhz = static_cast<int32_t>(std::trunc(value * 0.01));
    if (code == COMMAND_NAV1_FREQUENCY) {
        radioAudioRecord->nav1FrequencyMhz = wholeMhz;
        // What is left after the whole MHz: 11095 gives 110 above and 11095 - 11000 = 95 here.
        radioAudioRecord->nav1FrequencyHundredths = value - 100.0 * wholeMhz;
    } else {
        radioAudioRecord->nav2FrequencyMhz = wholeMhz;
        radioAudioRecord->nav2FrequencyHundredths = value - 100.0 * wholeMhz;
    }
}

void CmdDecisionHeight(int32_t code, double) {
    CommandMouseHandler(code == COMMAND_DECISION_HEIGHT_DOWN ? DecreaseDecisionHeight : IncreaseDecisionHeight);
}

void CmdGoAround(int32_t, double) { CommandMouseHandler(PressGoAround); }
void CmdAlertMaster(int32_t, double) { CommandMouseHandler(PressAlertMasterSwitch); }
void CmdCancelRecall(int32_t code, double) {
    CommandMouseHandler(code == COMMAND_CANCEL_MESSAGES ? CancelAlertMessages : RecallAlertMessages);
}
// 0.0 steps the APU selector down, exactly +1.0 up; any other value does nothing.
void CmdApuSelector(int32_t, double value) {
    if (value == 0.0) CommandMouseHandler(StepApuSelectorDown);
    else if (ValueIsPlusOne()) CommandMouseHandler(StepApuSelectorUp);
}
void CmdLowerEicasMode(int32_t, double) { CommandMouseHandler(StepLowerEicasMode); }
void CmdAutobrakeSelector(int32_t, double value) { gearFlapsRecord->autobrakeSelector = Clamped(value, AUTOBRAKE_RTO, AUTOBRAKE_MAX); }
void CmdBankLimit(int32_t, double value) { afdsRecord->bankLimitSelector = Clamped(value, 0, kBankLimitSelectorLast); }

// ---- The overhead's switch handlers ----------------------------------------------------

struct PanelSwitchCommand {
    int16_t code;
    PMOUSE_FUNCTION handler;
};

// The overhead's handlers in their command form (flags 0): set-by-value ones take
// the posted value, toggles, steppers and keys act as a click.
constexpr PanelSwitchCommand kPanelSwitchCommands[] = {
    {COMMAND_BATTERY_MASTER, ToggleBatteryMaster},
    {COMMAND_APU_GENERATOR, ToggleApuGenerator},
    {COMMAND_EXTERNAL_POWER, ToggleExternalPower},
    {COMMAND_LEFT_BUS_TIE, ToggleLeftBusTie},
    {COMMAND_RIGHT_BUS_TIE, ToggleRightBusTie},
    {COMMAND_LEFT_GENERATOR, ToggleLeftGenerator},
    {COMMAND_RIGHT_GENERATOR, ToggleRightGenerator},
    {COMMAND_LEFT_DRIVE_DISCONNECT, DisconnectLeftDrive},
    {COMMAND_RIGHT_DRIVE_DISCONNECT, DisconnectRightDrive},
    {COMMAND_LEFT_UTILITY_BUS, ToggleLeftUtilityBus},
    {COMMAND_RIGHT_UTILITY_BUS, ToggleRightUtilityBus},
    {COMMAND_RAM_AIR_TURBINE, DeployRamAirTurbine},
    {COMMAND_IRS_KEY_0, PressIrsKey0},
    {COMMAND_IRS_KEY_1, PressIrsKey1},
    {COMMAND_IRS_KEY_2, PressIrsKey2},
    {COMMAND_IRS_KEY_3, PressIrsKey3},
    {COMMAND_IRS_KEY_4, PressIrsKey4},
    {COMMAND_IRS_KEY_5, PressIrsKey5},
    {COMMAND_IRS_KEY_6, PressIrsKey6},
    {COMMAND_IRS_KEY_7, PressIrsKey7},
    {COMMAND_IRS_KEY_8, PressIrsKey8},
    {COMMAND_IRS_KEY_9, PressIrsKey9},
    {COMMAND_IRS_ENTER, EnterIrsKeypad},
    {COMMAND_IRS_CLEAR, ClearIrsKeypad},
    {COMMAND_LEFT_IRU_MODE_UP, StepLeftIruModeUp},
    {COMMAND_CENTER_IRU_MODE_UP, StepCenterIruModeUp},
    {COMMAND_RIGHT_IRU_MODE_UP, StepRightIruModeUp},
    {COMMAND_WINDOW_HEAT_LEFT_SIDE, ToggleWindowHeatLeftSide},
    {COMMAND_WINDOW_HEAT_LEFT_FORWARD, ToggleWindowHeatLeftForward},
    {COMMAND_WINDOW_HEAT_RIGHT_SIDE, ToggleWindowHeatRightSide},
    {COMMAND_WINDOW_HEAT_RIGHT_FORWARD, ToggleWindowHeatRightForward},
    {COMMAND_WING_ANTI_ICE, SetWingAntiIce},
    {COMMAND_LEFT_ENGINE_ANTI_ICE, SetLeftEngineAntiIce},
    {COMMAND_RIGHT_ENGINE_ANTI_ICE, SetRightEngineAntiIce},
    {COMMAND_PRESSURIZATION_BUTTON_LEFT, TogglePressurizationPanelButtonLeft},
    {COMMAND_PRESSURIZATION_BUTTON_RIGHT, TogglePressurizationPanelButtonRight},
    {COMMAND_LEFT_MAIN_HYDRAULIC_PUMP, SetLeftMainHydraulicPump},
    {COMMAND_CENTER_HYDRAULIC_PUMP_1, SetCenterHydraulicPump1},
    {COMMAND_CENTER_HYDRAULIC_PUMP_2, SetCenterHydraulicPump2},
    {COMMAND_RIGHT_MAIN_HYDRAULIC_PUMP, SetRightMainHydraulicPump},
    {COMMAND_LEFT_AFT_FUEL_PUMP, SetLeftAftFuelPump},
    {COMMAND_LEFT_FWD_FUEL_PUMP, SetLeftFwdFuelPump},
    {COMMAND_RIGHT_AFT_FUEL_PUMP, SetRightAftFuelPump},
    {COMMAND_RIGHT_FWD_FUEL_PUMP, SetRightFwdFuelPump},
    {COMMAND_LEFT_CENTER_FUEL_PUMP, SetLeftCenterFuelPump},
    {COMMAND_RIGHT_CENTER_FUEL_PUMP, SetRightCenterFuelPump},
    {COMMAND_CROSSFEED, SetCrossfeed},
    {COMMAND_SECOND_CROSSFEED, SetSecondCrossfeed},
    {COMMAND_LEFT_EEC, SetLeftEec},
    {COMMAND_RIGHT_EEC, SetRightEec},
    {COMMAND_PASSENGER_OXYGEN, DeployPassengerOxygen},
    {COMMAND_APU_BLEED, SetApuBleed},
    {COMMAND_LEFT_ENGINE_BLEED, SetLeftEngineBleed},
    {COMMAND_RIGHT_ENGINE_BLEED, SetRightEngineBleed},
    {COMMAND_LEFT_ISOLATION_VALVE, SetLeftIsolationValve},
    {COMMAND_CENTER_ISOLATION_VALVE, SetCenterIsolationValve},
    {COMMAND_RIGHT_ISOLATION_VALVE, SetRightIsolationValve},
    {COMMAND_TRIM_AIR, SetTrimAir},
    {COMMAND_LEFT_RECIRC_FAN, SetLeftRecircFan},
    {COMMAND_RIGHT_RECIRC_FAN, SetRightRecircFan},
    {COMMAND_FUEL_PANEL_GUARDED_SWITCH, ToggleFuelPanelGuardedSwitch},
    {COMMAND_LEFT_YAW_DAMPER, SetLeftYawDamper},
    {COMMAND_RIGHT_YAW_DAMPER, SetRightYawDamper},
};

void CmdPanelSwitch(int32_t code, double) {
    // The search runs just when such a command arrives, not in every frame. A code inside a
    // kCommands range but without a row here changes nothing, and the dispatcher still uses it up.
    for (const PanelSwitchCommand& command : kPanelSwitchCommands) {
        if (command.code == code) {
            CommandMouseHandler(command.handler);
            return;
        }
    }
}

// ---- Record values set by command ---------------------------------------------------

void CmdStandbyPower(int32_t, double value) { apuRecord->standbyPowerSelector = Clamped(value, STANDBY_POWER_OFF, STANDBY_POWER_BAT); }
void CmdIrsDisplaySelector(int32_t, double value) { overheadRecord->irsDisplaySelector = Clamped(value, IRS_DISPLAY_TKGS, IRS_DISPLAY_HDG); }
void CmdIrsSystemDisplay(int32_t, double value) { overheadRecord->irsSystemDisplaySelector = Clamped(value, IRS_SYSTEM_DISPLAY_LEFT, IRS_SYSTEM_DISPLAY_RIGHT); }

void CmdIruModeDown(int32_t code, double) {
    // Down and up codes alternate, so the down codes lie two apart: offsets 0, 2 and 4 from the
    // left one give selectors 0, 1 and 2. The numbering of the codes must keep that spacing.
    int32_t& selector = overheadRecord->iruModeSelector[(code - COMMAND_LEFT_IRU_MODE_DOWN) / 2];
    // Stops at 0. Stepping up is not done here but by the click handlers listed for the up codes.
    if (selector > 0) --selector;
}

void CmdDemandPumpSelector(int32_t code, double value) {
    // Left, center, right, in the order of the codes, because the distance from the first code is
    // the index. The range in kCommands is what keeps it within the array; the other pointer
    // arrays below work the same way.
    int32_t* selectors[] = {&hydraulicsRecord->leftDemandPumpSelector, &hydraulicsRecord->centerAirPumpSelector,
                            &hydraulicsRecord->rightDemandPumpSelector};
    *selectors[code - COMMAND_LEFT_DEMAND_PUMP_SELECTOR] = Clamped(value, DEMAND_PUMP_OFF, DEMAND_PUMP_ON);
}

void CmdStabTrimLever(int32_t, double value) {
    // Limited as int32_t first and narrowed afterwards, so a large value meets the limit and does
    // not wrap in the 16-bit field.
    hydraulicsRecord->alternateTrimCommand = static_cast<int16_t>(Clamped(value, -kAlternateTrimCommandLimit, kAlternateTrimCommandLimit));
}

// The code picks the field and the assignment goes to the one chosen. The table lets in just the
// two start selector codes, so the second branch is the right engine. Sources, packs, HF radios
// and signs below use the same pattern.
void CmdStartSelector(int32_t code, double value) {
    (code == COMMAND_LEFT_START_SELECTOR ? overheadRecord->leftStartSelector : overheadRecord->rightStartSelector) =
        Clamped(value, START_SELECTOR_GND, START_SELECTOR_FLT);
}
void CmdIgnitionSelector(int32_t, double value) { overheadRecord->ignitionSelector = Clamped(value, IGNITION_LEFT, IGNITION_RIGHT); }

void CmdSourceSelector(int32_t code, double value) {
    (code == COMMAND_CAPTAIN_SOURCE_SELECTOR ? overheadRecord->captainSourceSelector : overheadRecord->firstOfficerSourceSelector) =
        Clamped(value, 0, kSourceSelectorLast);
}

// Values outside stop at -990 or 14000 ft. A NaN becomes 0, which lies inside the range and is
// stored as such.
void CmdLandingAltitude(int32_t, double value) { pressurizationRecord->landingAltitudeFt = Clamped(value, -990, 14000); }
void CmdPackSelector(int32_t code, double value) {
    (code == COMMAND_LEFT_PACK_SELECTOR ? pressurizationRecord->leftPackSelector : pressurizationRecord->rightPackSelector) =
        Clamped(value, 0, kPackSelectorLast);
}

void CmdZoneTemperature(int32_t code, double value) {
    // Runs 3, 2, 1 and not upwards, because the zone 3 code is the first of the range.
    int32_t* selectors[] = {&pressurizationRecord->zone3TemperatureSelector,
                            &pressurizationRecord->zone2TemperatureSelector,
                            &pressurizationRecord->zone1TemperatureSelector};
    *selectors[code - COMMAND_ZONE_3_TEMPERATURE] = Clamped(value, 0, 105);
}

void CmdPressurizationMode(int32_t, double value) { pressurizationRecord->modeSelector = Clamped(value, PRESSURIZATION_AUTO_1, PRESSURIZATION_MAN); }

void CmdManualRate(int32_t code, double) {
    // Moves by 0.1 per command and ignores the posted value. The result is held at the ends: from
    // 0.95, up gives 1.0 and not 1.05, and a rate already at 1.0 is left alone.
    double& rate = pressurizationRecord->manualRateCommand;
    if (code == COMMAND_MANUAL_RATE_UP && rate < 1.0) rate = std::fmin(rate + 0.1, 1.0);
    else if (code == COMMAND_MANUAL_RATE_DOWN && rate > -1.0) rate = std::fmax(rate - 0.1, -1.0);
}

// A NaN counts as 0 in Clamped and then rises to the lower limit, so it sets 50.
void CmdAutoRate(int32_t, double value) { pressurizationRecord->autoRateFpm = Clamped(value, 50, 2000); }

void CmdHfFrequency(int32_t code, double value) {
    (code == COMMAND_HF1_FREQUENCY ? radioAudioRecord->hf1FrequencyKhz : radioAudioRecord->hf2FrequencyKhz) =
        Clamped(value, kHfLowestKhz, kHfHighestKhz);
}
void CmdHfMode(int32_t code, double value) {
    (code == COMMAND_HF1_MODE ? radioAudioRecord->hf1Mode : radioAudioRecord->hf2Mode) = Clamped(value, HF_MODE_OFF, HF_MODE_AM);
}
void CmdMicrophone(int32_t, double value) { radioAudioRecord->microphoneSelection = Clamped(value, 1, 7); }

// The three calls share one countdown. A second call before it runs out restarts it at 19, and the
// first flag stays up until both are dropped together.
void CmdCabinCall(int32_t code, double) {
    int32_t* flags[] = {&radioAudioRecord->cabinCallForwardHeld, &radioAudioRecord->cabinCallMidHeld,
                        &radioAudioRecord->cabinCallAftHeld};
    *flags[code - COMMAND_CABIN_CALL_FORWARD] = 1;
    dispatcher.countdownA = kCountdownA;
    // The countdowns are stepped later in this same frame; the mark keeps that step from
    // shortening the new count.
    dispatcher.countdownASetThisFrame = true;
}
void CmdCabinAlert(int32_t, double) {
    radioAudioRecord->cabinAlertHeld = 1;
    // A repeated command starts again at 20, so the flag stays up longer and is not raised twice.
    // The ground call below behaves alike with its own countdown.
    dispatcher.countdownB = kCountdownBC;
}
void CmdGroundCall(int32_t, double) {
    radioAudioRecord->groundCallRequest = 1;
    dispatcher.countdownC = kCountdownBC;
}
void CmdFlightInterphone(int32_t, double) {
    // Any nonzero state counts as on and goes to 0, so the field holds 0 or 1 after a command
    // whatever it held before.
    radioAudioRecord->flightInterphoneSwitch = radioAudioRecord->flightInterphoneSwitch != 0 ? 0 : 1;
}
void CmdVoiceRecorder(int32_t code, double value) {
    (code == COMMAND_VOICE_RECORDER_TEST ? radioAudioRecord->voiceRecorderTestHeld : radioAudioRecord->voiceRecorderEraseHeld) = OneOrMore(value);
}

void CmdFirstOfficerOption(int32_t, double value) { hubMainRecord->firstOfficerActive = OneOrMore(value); }
// SendMessageA returns once the window has handled the message, so the rest of the frame waits for
// it.
void CmdGroundServices(int32_t, double) { SendMessageA(hubMainRecord->simulatorWindow, kHubMessageGroundServices, 0, 0); }

void CmdFireTest(int32_t code, double value) {
    // Any nonzero value asks for the test, but it is granted just with a powered battery bus.
    // Without power the request writes 0, which also ends a test being held. Power is looked at
    // when the command arrives, so this code does not end the test when the bus fails later.
    const int32_t held = value != 0.0 && BatteryBusPowered() ? 1 : 0;
    (code == COMMAND_FIRE_TEST ? alertRecord->fireTestHeld : alertRecord->secondTestHeld) = held;
}

void CmdFireHandle(int32_t code, double value) {
    // The order follows the codes: left, right, APU. The stored position is also what
    // WriteAnimationVariables shows, with 4 added during a fire or a test.
    int32_t* handles[] = {&overheadRecord->leftFireHandlePulled, &overheadRecord->rightFireHandlePulled,
                          &overheadRecord->apuFireHandlePulled};
    *handles[code - COMMAND_LEFT_FIRE_HANDLE] = Clamped(value, FIRE_HANDLE_STOWED, FIRE_HANDLE_BOTTLE_2);
}

void CmdWiperSelector(int32_t, double value) { engineFuelRecord->wiperSelector = Clamped(value, WIPER_OFF, WIPER_HIGH); }

void CmdJettison(int32_t code, double value) {
    int32_t* switches[] = {&engineFuelRecord->fuelJettisonSelector, &engineFuelRecord->leftJettisonValveSwitch,
                           &engineFuelRecord->rightJettisonValveSwitch};
    *switches[code - COMMAND_FUEL_JETTISON_SELECTOR] = OneOrMore(value);
}

void CmdGearLever(int32_t, double) {
    // Exactly -1.0 and +1.0 go to the simulator as events and leave the record's lever alone.
    // Other values, 0.0 among them, take the last branch and work on the record itself.
    if (ValueIsMinusOne()) {
        SendEvent(kEventGearLeverDown, 0);
    } else if (ValueIsPlusOne()) {
        SendEvent(kEventGearLeverUp, 0);
    } else {
        int32_t& lever = gearFlapsRecord->gearLever;
        // Toggles from a resting position: down starts moving up, up starts moving down. A lever
        // already on its way matches neither test, so a repeated command does not turn it round.
        if (lever == GEAR_LEVER_DOWN) lever = GEAR_LEVER_MOVING_UP;
        else if (lever == GEAR_LEVER_UP) lever = GEAR_LEVER_MOVING_DOWN;
    }
}

void CmdSignSelector(int32_t code, double value) {
    (code == COMMAND_NO_SMOKING_SIGN ? doorsGroundRecord->noSmokingSignSelector : doorsGroundRecord->seatBeltSignSelector) =
        Clamped(value, SIGN_OFF, SIGN_ON);
}

void CmdCounter(int32_t code, double) {
    // Relies on both A codes being numbered before the B codes: anything up to
    // COMMAND_COUNTER_A_DOWN is counter A, the rest of the range counter B.
    int32_t& counter = code <= COMMAND_COUNTER_A_DOWN ? cockpitStateRecord->commandCounterA : cockpitStateRecord->commandCounterB;
    const bool up = code == COMMAND_COUNTER_A_UP || code == COMMAND_COUNTER_B_UP;
    counter += up ? 1 : -1;
    // Wraps at both ends, so the counter stays within 0 to 999: up from 999 makes 1000 and then 0,
    // down from 0 makes -1 and then 999.
    if (counter > 999) counter = 0;
    if (counter < 0) counter = 999;
}

void CmdEquipmentCooling(int32_t, double value) { pressurizationRecord->equipmentCoolingSelector = Clamped(value, COOLING_AUTO, COOLING_OVRD); }

void CmdAlternateFlaps(int32_t, double value) {
    const int32_t position = Clamped(value, 0, kFlapLeverPositions);
    // The selector follows the command even when the flaps are not armed; arming decides just
    // whether the simulator hears of it.
    gearFlapsRecord->alternateFlapsSelector = position;
    // Both arm switches must be on. Position 0 sends nothing and has to be kept out, since the
    // table holds no entry for it: position 1 reads entry 0, position 2 entry 1.
    if (gearFlapsRecord->alternateFlapsArmSwitch1 != 0 && gearFlapsRecord->alternateFlapsArmSwitch2 != 0 && position != 0) {
        SendEvent(kEventAlternateFlaps, kFlapHandleValues[position - 1]);
    }
}

void CmdAutolandTest(int32_t code, double value) {
    (code == COMMAND_AUTOLAND_TEST_1 ? alertRecord->autolandTest1 : alertRecord->autolandTest2) = OneOrMore(value);
}

void CmdSourceSwitch(int32_t code, double) {
    static const PMOUSE_FUNCTION kSwitches[] = {
        SetCaptainSourceSwitch1,      SetCaptainSourceSwitch2,      SetCaptainSourceSwitch3,      SetCaptainSourceSwitch4,
        SetFirstOfficerSourceSwitch1, SetFirstOfficerSourceSwitch2, SetFirstOfficerSourceSwitch3, SetFirstOfficerSourceSwitch4};
    // Maps two separate code ranges onto one array: captain switches 1 to 4 give 0 to 3, first
    // officer switches 1 to 4 give 4 to 7. The test needs the first officer's codes to be the
    // higher ones.
    const int32_t index = code >= COMMAND_FIRST_OFFICER_SOURCE_SWITCH_1 ? 4 + code - COMMAND_FIRST_OFFICER_SOURCE_SWITCH_1
                                                                        : code - COMMAND_CAPTAIN_SOURCE_SWITCH_1;
    CommandMouseHandler(kSwitches[index]);
}
void CmdRefreshAllPanels(int32_t, double) { CommandMouseHandler(RefreshAllPanels); }
void CmdReserveBrakes(int32_t, double) { CommandMouseHandler(ToggleReserveBrakes); }
void CmdAlternateFlapsSwitch(int32_t code, double) {
    CommandMouseHandler(code == COMMAND_LEFT_ALTERNATE_FLAPS_SWITCH ? SetLeftAlternateFlapsSwitch : SetRightAlternateFlapsSwitch);
}

// The gear-panel switches shared with the pedestal, by value.
void CmdGearPanelSwitch(int32_t code, double) {
    // The codes come from three separate ranges in kCommands, so they are matched one by one and
    // not used as an index.
    switch (code) {
        case COMMAND_LEFT_STAB_TRIM_CUTOUT: CommandMouseHandler(SetLeftStabTrimCutout); break;
        case COMMAND_RIGHT_STAB_TRIM_CUTOUT: CommandMouseHandler(SetRightStabTrimCutout); break;
        case COMMAND_LEFT_FUEL_CONTROL: CommandMouseHandler(SetLeftFuelControl); break;
        case COMMAND_RIGHT_FUEL_CONTROL: CommandMouseHandler(SetRightFuelControl); break;
        case COMMAND_ALTERNATE_GEAR: CommandMouseHandler(SetAlternateGear); break;
        case COMMAND_GPWS_FLAP_OVERRIDE: CommandMouseHandler(SetGpwsFlapOverride); break;
        case COMMAND_GPWS_GEAR_OVERRIDE: CommandMouseHandler(SetGpwsGearOverride); break;
        default: break;
    }
}

// The simulator's parking brake is brought to the commanded state.
void CmdParkingBrake(int32_t, double value) {
    const bool set = SimToken(TOKEN_PARKING_BRAKE) != 0.0;
    // One event serves both directions, so the present state has to be checked first. It goes out
    // for +1.0 with the brake off and for 0.0 with the brake on; if the brake is already as
    // commanded, or the value is another one, nothing is sent.
    if ((!set && ValueIsPlusOne()) || (set && value == 0.0)) SendEvent(kEventParkingBrake, 0);
}

// A closed range: both ends belong to it, and a single code has first equal to last. Every number
// between them gets the same action, so a code placed inside an existing range must suit it.
struct CommandEntry {
    int16_t first;
    int16_t last;
    CommandAction action;
};

// Every code this module executes.
constexpr CommandEntry kCommands[] = {
    {COMMAND_CMD_L, COMMAND_CMD_R, CmdEngage},
    {COMMAND_DISCONNECT_BAR, COMMAND_DISCONNECT_BAR, CmdDisconnectBar},
    {COMMAND_CAPTAIN_FD, COMMAND_CAPTAIN_FD, CmdCaptainFd},
    {COMMAND_AUTOTHROTTLE_ARM, COMMAND_AUTOTHROTTLE_ARM, CmdAutothrottleArm},
    {COMMAND_IAS_MACH, COMMAND_IAS_MACH, CmdIasMach},
    {COMMAND_SPEED_INTERVENTION, COMMAND_SPEED_INTERVENTION, CmdSpeedIntervention},
    {COMMAND_N1, COMMAND_N1, CmdN1},
    {COMMAND_SPD, COMMAND_SPD, CmdSpeed},
    {COMMAND_ALT_HOLD, COMMAND_VS, CmdModeButton},
    {COMMAND_ALTITUDE_WINDOW, COMMAND_ALTITUDE_WINDOW, CmdAltitudeWindow},
    {COMMAND_HEADING_WINDOW, COMMAND_HEADING_WINDOW, CmdHeadingWindow},
    {COMMAND_VERTICAL_SPEED_WINDOW, COMMAND_VERTICAL_SPEED_WINDOW, CmdVerticalSpeedWindow},
    {COMMAND_SPEED_WINDOW, COMMAND_SPEED_WINDOW, CmdSpeedWindow},
    {COMMAND_FIRST_OFFICER_FD, COMMAND_FIRST_OFFICER_FD, CmdFirstOfficerFd},
    {COMMAND_NAV1_TUNING, COMMAND_NAV2_TUNING, CmdNavTuning},
    {COMMAND_NAV1_COURSE, COMMAND_NAV2_COURSE, CmdNavCourse},
    {COMMAND_NAV1_FREQUENCY, COMMAND_NAV2_FREQUENCY, CmdNavFrequency},
    {COMMAND_ALERT_MASTER, COMMAND_ALERT_MASTER, CmdAlertMaster},
    {COMMAND_CANCEL_MESSAGES, COMMAND_RECALL_MESSAGES, CmdCancelRecall},
    {COMMAND_DECISION_HEIGHT_DOWN, COMMAND_DECISION_HEIGHT_UP, CmdDecisionHeight},
    {COMMAND_BATTERY_MASTER, COMMAND_BATTERY_MASTER, CmdPanelSwitch},
    {COMMAND_STANDBY_POWER, COMMAND_STANDBY_POWER, CmdStandbyPower},
    {COMMAND_APU_SELECTOR, COMMAND_APU_SELECTOR, CmdApuSelector},
    {COMMAND_APU_GENERATOR, COMMAND_RAM_AIR_TURBINE, CmdPanelSwitch},
    {COMMAND_IRS_KEY_0, COMMAND_IRS_CLEAR, CmdPanelSwitch},
    {COMMAND_IRS_DISPLAY_SELECTOR, COMMAND_IRS_DISPLAY_SELECTOR, CmdIrsDisplaySelector},
    {COMMAND_IRS_SYSTEM_DISPLAY, COMMAND_IRS_SYSTEM_DISPLAY, CmdIrsSystemDisplay},
    {COMMAND_LEFT_IRU_MODE_DOWN, COMMAND_LEFT_IRU_MODE_DOWN, CmdIruModeDown},
    {COMMAND_LEFT_IRU_MODE_UP, COMMAND_LEFT_IRU_MODE_UP, CmdPanelSwitch},
    {COMMAND_CENTER_IRU_MODE_DOWN, COMMAND_CENTER_IRU_MODE_DOWN, CmdIruModeDown},
    {COMMAND_CENTER_IRU_MODE_UP, COMMAND_CENTER_IRU_MODE_UP, CmdPanelSwitch},
    {COMMAND_RIGHT_IRU_MODE_DOWN, COMMAND_RIGHT_IRU_MODE_DOWN, CmdIruModeDown},
    {COMMAND_RIGHT_IRU_MODE_UP, COMMAND_RIGHT_IRU_MODE_UP, CmdPanelSwitch},
    {COMMAND_WINDOW_HEAT_LEFT_SIDE, COMMAND_PRESSURIZATION_BUTTON_RIGHT, CmdPanelSwitch},
    {COMMAND_LEFT_MAIN_HYDRAULIC_PUMP, COMMAND_RIGHT_MAIN_HYDRAULIC_PUMP, CmdPanelSwitch},
    {COMMAND_LEFT_DEMAND_PUMP_SELECTOR, COMMAND_RIGHT_DEMAND_PUMP_SELECTOR, CmdDemandPumpSelector},
    {COMMAND_LEFT_STAB_TRIM_CUTOUT, COMMAND_RIGHT_STAB_TRIM_CUTOUT, CmdGearPanelSwitch},
    {COMMAND_STAB_TRIM_LEVER, COMMAND_STAB_TRIM_LEVER, CmdStabTrimLever},
    {COMMAND_LEFT_FUEL_CONTROL, COMMAND_RIGHT_FUEL_CONTROL, CmdGearPanelSwitch},
    {COMMAND_LEFT_START_SELECTOR, COMMAND_RIGHT_START_SELECTOR, CmdStartSelector},
    {COMMAND_IGNITION_SELECTOR, COMMAND_IGNITION_SELECTOR, CmdIgnitionSelector},
    {COMMAND_LEFT_AFT_FUEL_PUMP, COMMAND_RIGHT_EEC, CmdPanelSwitch},
    {COMMAND_LOWER_EICAS_MODE, COMMAND_LOWER_EICAS_MODE, CmdLowerEicasMode},
    {COMMAND_CAPTAIN_SOURCE_SELECTOR, COMMAND_CAPTAIN_SOURCE_SELECTOR, CmdSourceSelector},
    {COMMAND_CAPTAIN_SOURCE_SWITCH_1, COMMAND_CAPTAIN_SOURCE_SWITCH_4, CmdSourceSwitch},
    {COMMAND_FIRST_OFFICER_SOURCE_SELECTOR, COMMAND_FIRST_OFFICER_SOURCE_SELECTOR, CmdSourceSelector},
    {COMMAND_FIRST_OFFICER_SOURCE_SWITCH_1, COMMAND_FIRST_OFFICER_SOURCE_SWITCH_4, CmdSourceSwitch},
    {COMMAND_LANDING_ALTITUDE, COMMAND_LANDING_ALTITUDE, CmdLandingAltitude},
    {COMMAND_PASSENGER_OXYGEN, COMMAND_PASSENGER_OXYGEN, CmdPanelSwitch},
    {COMMAND_LEFT_PACK_SELECTOR, COMMAND_RIGHT_PACK_SELECTOR, CmdPackSelector},
    {COMMAND_APU_BLEED, COMMAND_RIGHT_RECIRC_FAN, CmdPanelSwitch},
    {COMMAND_ZONE_3_TEMPERATURE, COMMAND_ZONE_1_TEMPERATURE, CmdZoneTemperature},
    {COMMAND_PRESSURIZATION_MODE, COMMAND_PRESSURIZATION_MODE, CmdPressurizationMode},
    {COMMAND_MANUAL_RATE_UP, COMMAND_MANUAL_RATE_DOWN, CmdManualRate},
    {COMMAND_AUTO_RATE, COMMAND_AUTO_RATE, CmdAutoRate},
    {COMMAND_HF1_FREQUENCY, COMMAND_HF1_FREQUENCY, CmdHfFrequency},
    {COMMAND_HF1_MODE, COMMAND_HF1_MODE, CmdHfMode},
    {COMMAND_HF2_FREQUENCY, COMMAND_HF2_FREQUENCY, CmdHfFrequency},
    {COMMAND_HF2_MODE, COMMAND_HF2_MODE, CmdHfMode},
    {COMMAND_MICROPHONE, COMMAND_MICROPHONE, CmdMicrophone},
    {COMMAND_CABIN_CALL_FORWARD, COMMAND_CABIN_CALL_AFT, CmdCabinCall},
    {COMMAND_CABIN_ALERT, COMMAND_CABIN_ALERT, CmdCabinAlert},
    {COMMAND_GROUND_CALL, COMMAND_GROUND_CALL, CmdGroundCall},
    {COMMAND_FLIGHT_INTERPHONE, COMMAND_FLIGHT_INTERPHONE, CmdFlightInterphone},
    {COMMAND_VOICE_RECORDER_TEST, COMMAND_VOICE_RECORDER_ERASE, CmdVoiceRecorder},
    {COMMAND_FIRST_OFFICER_OPTION, COMMAND_FIRST_OFFICER_OPTION, CmdFirstOfficerOption},
    {COMMAND_GROUND_SERVICES, COMMAND_GROUND_SERVICES, CmdGroundServices},
    {COMMAND_REFRESH_ALL_PANELS, COMMAND_REFRESH_ALL_PANELS, CmdRefreshAllPanels},
    {COMMAND_FIRE_TEST, COMMAND_SECOND_TEST, CmdFireTest},
    {COMMAND_LEFT_FIRE_HANDLE, COMMAND_APU_FIRE_HANDLE, CmdFireHandle},
    {COMMAND_AUTOBRAKE_SELECTOR, COMMAND_AUTOBRAKE_SELECTOR, CmdAutobrakeSelector},
    {COMMAND_WIPER_SELECTOR, COMMAND_WIPER_SELECTOR, CmdWiperSelector},
    {COMMAND_FUEL_JETTISON_SELECTOR, COMMAND_RIGHT_JETTISON_VALVE, CmdJettison},
    {COMMAND_BANK_LIMIT, COMMAND_BANK_LIMIT, CmdBankLimit},
    {COMMAND_GEAR_LEVER, COMMAND_GEAR_LEVER, CmdGearLever},
    {COMMAND_FUEL_PANEL_GUARDED_SWITCH, COMMAND_FUEL_PANEL_GUARDED_SWITCH, CmdPanelSwitch},
    {COMMAND_NO_SMOKING_SIGN, COMMAND_SEAT_BELT_SIGN, CmdSignSelector},
    {COMMAND_LEFT_YAW_DAMPER, COMMAND_RIGHT_YAW_DAMPER, CmdPanelSwitch},
    {COMMAND_COUNTER_A_UP, COMMAND_COUNTER_B_DOWN, CmdCounter},
    {COMMAND_GO_AROUND, COMMAND_GO_AROUND, CmdGoAround},
    {COMMAND_EQUIPMENT_COOLING, COMMAND_EQUIPMENT_COOLING, CmdEquipmentCooling},
    {COMMAND_RESERVE_BRAKES, COMMAND_RESERVE_BRAKES, CmdReserveBrakes},
    {COMMAND_ALTERNATE_FLAPS, COMMAND_ALTERNATE_FLAPS, CmdAlternateFlaps},
    {COMMAND_LEFT_ALTERNATE_FLAPS_SWITCH, COMMAND_RIGHT_ALTERNATE_FLAPS_SWITCH, CmdAlternateFlapsSwitch},
    {COMMAND_ALTERNATE_GEAR, COMMAND_GPWS_GEAR_OVERRIDE, CmdGearPanelSwitch},
    {COMMAND_AUTOLAND_TEST_1, COMMAND_AUTOLAND_TEST_2, CmdAutolandTest},
    {COMMAND_PARKING_BRAKE, COMMAND_PARKING_BRAKE, CmdParkingBrake},
};
constexpr int kCommandEntries = sizeof(kCommands) / sizeof(kCommands[0]);
// The index stores the entry number plus one. With 255 entries the last is stored as 255; one more
// would wrap to 0, the mark for a code without an action.
static_assert(kCommandEntries < 256, "the index table holds one byte per code");

// One byte per code 1..kLastAfdsCommand: 0 for codes of other modules, else the entry + 1.
struct CommandIndex {
    // The extra element lets a code be its own index, with nothing to subtract.
    uint8_t entry[kLastAfdsCommand + 1];
};

// Evaluated at compile time. A range reaching past kLastAfdsCommand would write outside the array,
// which constant evaluation rejects, so such a mistake stops the build.
constexpr CommandIndex BuildCommandIndex() {
    CommandIndex index{};
    for (int i = 0; i < kCommandEntries; ++i) {
        for (int code = kCommands[i].first; code <= kCommands[i].last; ++code) {
            // Entry 0 is stored as 1, entry 1 as 2 and so on, which keeps 0 free. If two ranges
            // overlap, the later entry takes the shared codes.
            index.entry[code] = static_cast<uint8_t>(i + 1);
        }
    }
    return index;
}

constexpr CommandIndex kCommandIndex = BuildCommandIndex();

// Steps once per dispatcher run, so the counts are frames and the time they last depends on the
// frame rate.
void StepMomentaryCountdowns() {
    if (dispatcher.countdownA > 0 && !dispatcher.countdownASetThisFrame) {
        if (--dispatcher.countdownA == 1) {
            radioAudioRecord->cabinCallForwardHeld = 0;
            radioAudioRecord->cabinCallMidHeld = 0;
            radioAudioRecord->cabinCallAftHeld = 0;
        }
    }
    // The first test leaves an idle countdown at 0; without it the decrement would carry on into
    // negative numbers.
    if (dispatcher.countdownB > 0 && --dispatcher.countdownB == 1) radioAudioRecord->cabinAlertHeld = 0;
    if (dispatcher.countdownC > 0 && --dispatcher.countdownC == 1) radioAudioRecord->groundCallRequest = 0;
    // Dropped in every frame, so a cabin call skips one step and no more. Left raised, it would
    // hold countdownA still and the call flags would stay up.
    dispatcher.countdownASetThisFrame = false;
}

}  // namespace

bool IsAfdsCommand(int32_t code) {
    // The limits are tested before the table is read, because the code comes from the shared
    // record and may belong to another module or be no command at all.
    return code > COMMAND_NONE && code <= kLastAfdsCommand && kCommandIndex.entry[code] != 0;
}

int32_t CommandsWithHandlers() {
    int32_t count = 0;
    // Counts codes, not table entries: a range of three codes adds three.
    for (int code = COMMAND_NONE + 1; code <= kLastAfdsCommand; ++code) count += kCommandIndex.entry[code] != 0;
    return count;
}

void RunCommandDispatcher() {
    // Read once, so the test, the lookup and the action see the same code even if the action
    // changes the record.
    const int32_t code = hubMainRecord->commandCode;
    if (IsAfdsCommand(code)) {
        // Takes off the one that BuildCommandIndex added. IsAfdsCommand has ruled out 0, so the
        // index cannot become -1.
        kCommands[kCommandIndex.entry[code] - 1].action(code, hubMainRecord->commandValue);
        // Without this the same command would run again in the next frame, and a toggle would flip
        // each time. It comes after the action, and a code that is not for this module skips it
        // and stays posted.
        hubMainRecord->commandCode = COMMAND_NONE;
    }
    // Runs with or without a command, and after it, so a countdown set by the action above is
    // already seen here.
    StepMomentaryCountdowns();
}

void ResetCommandDispatcherState() { dispatcher = {}; }

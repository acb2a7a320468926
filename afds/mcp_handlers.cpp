// The MCP's switch, button and knob handlers (the rectangles, the command codes
// and the key assignments all reach these).
#include <cmath>
#include <cstdlib>

#include "afds/afds_common.h"
#include "afds/module/afds_services.h"
#include "afds/mcp.h"
#include "afds/pitch_laws.h"
#include "afds/pitch_modes.h"
#include "afds/roll_modes.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"

namespace {

// Turns presses, wheel turns and incoming commands into changes of the shared afdsRecord, which
// holds the selected modes, windows and switch positions. A handler typically plays its click,
// tests its conditions, and returns with the modes unchanged when one fails, so a refused press is
// still heard. Switch handlers take a position from a pending command or else toggle, while knob
// handlers share one step function per window. Values that must survive between presses, such as
// debounce and fast-press timers, live in the file's own mcp struct. RunSpeedChangeover is no
// press handler: it compares successive speeds and needs repeated calls to notice a crossing.
constexpr int32_t kClickButton = 0;
constexpr int32_t kClickSwitch = 1;
constexpr double kEngageMinHeightFt = 50.0;
constexpr double kSpeedWindowOpenAboveFt = 400.0;
constexpr double kFlightLevelChangeMinFt = 250.0;
constexpr int32_t kDebounceTicks = 18;
// A knob press this soon after the one before in the same direction is a fast
// one (the speed knob counts down presses faster than up presses).
constexpr int32_t kFastPressTicks = 3;
constexpr int32_t kFastSpeedDownPressTicks = 2;
constexpr int32_t kMetricAltitudeUnits = 2;
constexpr int32_t kVsStep = 100;
// The changeover: Mach 0.80 against 300 kt.
constexpr double kChangeoverMachX1000 = 800.0;
constexpr double kChangeoverIasKt = 300.0;

// The MCP's state between presses, at its values at load.
struct McpState {
    // The positions last seen, for the clicks and sounds of a change.
    int32_t lastDisconnectBar = kNoValue;
    int32_t lastCaptainFd = kNoValue;
    int32_t lastFirstOfficerFd = kNoValue;
    int32_t lastAutothrottleSwitch = kNoValue;
    // The last accepted TO/GA press and joystick A/T arm (debounce).
    ConfirmationTimer toGaPress;
    ConfirmationTimer joystickPress;
    // The last press of each knob direction: a press soon after is a fast one.
    ConfirmationTimer speedUpPress;
    ConfirmationTimer speedDownPress;
    ConfirmationTimer headingUpPress;
    ConfirmationTimer headingDownPress;
    ConfirmationTimer altitudeUpPress;
    ConfirmationTimer altitudeDownPress;
    // Equivalent airspeed of the changeover Mach at the previous RunSpeedChangeover call. While it
    // is kNoValueDouble no crossing can be found, so the first usable sample only sets the
    // starting side.
    double lastChangeoverIas = kNoValueDouble;
};
McpState mcp = {};

bool Powered() { return EitherMainBusPowered(); }
bool Airborne() { return afdsRecord->airGroundState == AIR_GROUND_AIRBORNE; }
// Relies on the numeric order of the status constants: a status above AP_BAR_DOWN counts, and a
// flight director that is on is enough by itself.
bool EngagedOrFlightDirector() { return afdsRecord->autopilotStatus > AP_BAR_DOWN || afdsRecord->flightDirectorOn != 0; }
bool ModeButtonsLive() { return Powered() && EngagedOrFlightDirector(); }
// True only once the glide slope is the active pitch mode together with an active localizer or
// back course. An approach that is merely armed does not count, so the mode buttons still work
// then.
bool OnApproach() {
    const int32_t roll = afdsRecord->rollModeActive;
    return afdsRecord->pitchModeActive == PITCH_GS && (roll == ROLL_LOC || roll == ROLL_BCRS);
}
// Lets a handler tell a command from a plain click: if the hub holds the handler's own code, the
// command value gives the wanted position, otherwise the handler toggles.
bool PendingCommand(int32_t code) { return hubMainRecord->commandCode == code; }
// Compares the two halves of the value bit for bit, so a number merely close to the expected one
// does not match.
bool CommandValueIsPlusOne() {
    return CommandValueLowWord(hubMainRecord) == 0 && CommandValueHighWord(hubMainRecord) == kCommandValueHighPlusOne;
}
bool CommandValueIsZero() { return hubMainRecord->commandValue == 0.0; }

// A press counts as fast when the previous press in the same direction came less
// than `fastTicks` ticks before.
bool FastPress(ConfirmationTimer& lastPress, int32_t fastTicks) {
    // The timer restarts on every press, fast or not, so a run of quick presses stays fast. Each
    // direction has its own timer, so an up press does not make a following down press fast.
    const int32_t now = CurrentTick();
    const bool fast = ConfirmationWithin(lastPress, fastTicks, now);
    StartConfirmation(lastPress, now);
    return fast;
}

bool DebounceElapsed(ConfirmationTimer& lastPress) {
    const int32_t now = CurrentTick();
    // A rejected press leaves the timer alone. The window therefore runs from the last accepted
    // press, and a button that keeps repeating gets through once per window instead of being
    // blocked for as long as it repeats.
    if (ConfirmationWithin(lastPress, kDebounceTicks, now)) return false;
    StartConfirmation(lastPress, now);
    return true;
}

// Called by the altitude hold, V/S and FLCH buttons. If the glide slope is active or armed, the
// localizer replaces whatever roll mode was armed, so the two stay paired when the pitch mode
// changes.
void ArmLocalizerWithGlideSlope() {
    if (IsPitchModeActiveOrArmed(PITCH_GS)) afdsRecord->rollModeArmed = ROLL_LOC;
}

// N1 and SPD take the thrust and hand a speed-holding pitch mode over to V/S.
void HandPitchToVerticalSpeed() {
    const int32_t pitch = afdsRecord->pitchModeActive;
    if (pitch == PITCH_VNAV || pitch == PITCH_FLCH) {
        afdsRecord->pitchModeActive = PITCH_VS;
        // The window is filled together with the mode change, so V/S does not start from a value
        // left over from earlier use.
        afdsRecord->verticalSpeedWindow = RoundedVerticalSpeed();
    }
}

// All conditions must hold at once: bus power, bar up, radio height of at least 50 ft, the
// channel's own hydraulic pressure and its own IRU in NAV, plus the failure and approach rules
// below. The right channel needs both main buses, the other two only the left one.
bool ChannelMayEngage(int32_t channel) {
    const bool power = channel == AP_CHANNEL_RIGHT ? LeftMainBusPowered() && RightMainBusPowered() : LeftMainBusPowered();
    const HydraulicsRecord* h = hydraulicsRecord;
    const int32_t pressure = channel == AP_CHANNEL_LEFT     ? h->leftPressurePsi
                             : channel == AP_CHANNEL_CENTER ? h->centerPressurePsi
                                                            : h->rightPressurePsi;
    const int32_t iru = channel == AP_CHANNEL_LEFT     ? overheadRecord->iruState[IRU_LEFT]
                        : channel == AP_CHANNEL_CENTER ? overheadRecord->iruState[IRU_CENTER]
                                                       : overheadRecord->iruState[IRU_RIGHT];
    const int32_t failure = afdsRecord->autopilotFailure;
    // Failures take channels away from left to right: the left is refused from the one-autopilot
    // failure on, the center from the two-autopilot failure on, and the right only at the
    // three-autopilot failure.
    const bool failureAllows = channel == AP_CHANNEL_LEFT     ? failure < AUTOPILOT_FAILURE_ONE_AUTOPILOT
                               : channel == AP_CHANNEL_CENTER ? failure < AUTOPILOT_FAILURE_TWO_AUTOPILOTS
                                                              : failure != AUTOPILOT_FAILURE_THREE_AUTOPILOTS;
    // With an autopilot already engaged, a further channel is accepted only while the glide slope
    // is active or armed. Otherwise a second CMD button does nothing.
    const bool approachAllows = afdsRecord->autopilotStatus != AP_ENGAGED || IsPitchModeActiveOrArmed(PITCH_GS);
    return power && afdsRecord->autopilotStatus != AP_BAR_DOWN && afdsRecord->radioHeight >= kEngageMinHeightFt &&
           pressure >= kHydraulicEngagePsi && iru == IRU_STATE_NAV && failureAllows && approachAllows;
}

// The first of the channels in command, left to right.
int32_t LowestEngagedChannel() {
    // Right is returned without testing cmdRight, so the answer means something only when at least
    // one channel is in command. Both callers check that first.
    return afdsRecord->cmdLeft ? AP_CHANNEL_LEFT : (afdsRecord->cmdCenter ? AP_CHANNEL_CENTER : AP_CHANNEL_RIGHT);
}

void EngageChannel(int32_t channel, FLAGS32 flags) {
    // PressApproach passes kSilentEngageFlags when it engages the channels itself, so its single
    // press does not produce three more clicks.
    if (flags != kSilentEngageFlags) PlaySwitchClick(kClickButton);
    if (!ChannelMayEngage(channel)) return;
    const int32_t engaged = (afdsRecord->cmdLeft != 0) + (afdsRecord->cmdCenter != 0) + (afdsRecord->cmdRight != 0);
    // Must run before the new channel's flag is set. With only the center in command and the left
    // joining, this stores the center; after the flag was set, the lowest channel would come out
    // as the left.
    if (engaged == 1) afdsRecord->firstCommandChannel = LowestEngagedChannel();
    if (channel == AP_CHANNEL_LEFT) afdsRecord->cmdLeft = 1;
    else if (channel == AP_CHANNEL_CENTER) afdsRecord->cmdCenter = 1;
    else afdsRecord->cmdRight = 1;
    afdsRecord->autopilotStatus = AP_ENGAGED;
}

void SetFlightDirectorSwitch(int32_t& position, int32_t& lastSeen, int32_t code, const char* variable) {
    // Seeds the last position before the switch moves, so the first real change after load or
    // reset clicks, while a command that asks for the present position stays silent.
    if (lastSeen == kNoValue) lastSeen = position;
    if (PendingCommand(code)) position = CommandValueIsZero() ? 0 : 1;
    else position = position != 0 ? 0 : 1;
    if (position != lastSeen) PlaySwitchClick(kClickSwitch);
    if (position != 0) {
        afdsRecord->flightDirectorOn = 1;
        const int32_t failure = afdsRecord->flightDirectorFailure;
        // On the ground, switching on fills empty pitch and roll modes with the takeoff modes.
        // Each axis is handled alone, so a failure of one leaves the other available, and a mode
        // already selected is kept.
        if (!Airborne()) {
            if (afdsRecord->pitchModeActive == PITCH_NONE && !FlightDirectorPitchFailed(failure)) {
                afdsRecord->pitchModeActive = PITCH_FD_TAKEOFF;
            }
            if (afdsRecord->rollModeActive == ROLL_NONE && !FlightDirectorRollFailed(failure)) afdsRecord->rollModeActive = ROLL_FD_TAKEOFF;
        }
    }
    SetNamedValue(variable, position);
    lastSeen = position;
}

// Wheel flags override the direction of a rectangle: turning the wheel down over an increase area
// decreases, and turning it up over a decrease area increases. A plain click keeps the rectangle's
// own direction.
bool FlagsTurnUpIntoDown(FLAGS32 flags) { return (flags & MOUSE_WHEEL_DOWN) != 0; }
bool FlagsTurnDownIntoUp(FLAGS32 flags) { return (flags & MOUSE_WHEEL_UP) != 0; }

// Works only while speed intervention is on. The limits follow the unit shown, and Mach is held in
// thousandths, so a step of 1 is 0.001 Mach or 1 kt.
void StepSpeedWindow(bool up) {
    if (!Powered() || afdsRecord->speedIntervention == 0) return;
    const bool mach = afdsRecord->speedWindowMach == SPEED_WINDOW_MACH;
    int32_t window = afdsRecord->speedWindow;
    if (up) {
        const bool fast = FastPress(mcp.speedUpPress, kFastPressTicks);
        const int32_t top = mach ? kSpeedWindowMaxMachX1000 : kSpeedWindowMaxKt;
        // A fast press moves by 10 only if that stays below the limit; nearer to it the step falls
        // back to 1. At top - 11 a fast press gives top - 1, at top - 10 it gives top - 9, so the
        // limit is never passed.
        if (window < top) window += (fast && window < top - 10) ? 10 : 1;
    } else {
        const bool fast = FastPress(mcp.speedDownPress, kFastSpeedDownPressTicks);
        const int32_t bottom = mach ? kSpeedWindowMinMachX1000 : kSpeedWindowMinKt;
        if (window > bottom) window -= (fast && window > bottom + 10) ? 10 : 1;
    }
    afdsRecord->speedWindow = static_cast<int16_t>(window);
    // The cockpit copy is in knots, so it is left alone while the window holds Mach.
    if (!mach) cockpitStateRecord->iasWindowKt = window;
}

void StepHeadingWindow(bool up) {
    if (!Powered()) return;
    const bool fast = FastPress(up ? mcp.headingUpPress : mcp.headingDownPress, kFastPressTicks);
    double window = afdsRecord->headingWindow + (up ? 1.0 : -1.0) * (fast ? 10.0 : 1.0);
    // Wraps a full turn so that north shows as 0, not 360: 359 + 1 becomes 0, a fast step from 355
    // gives 365 and then 5, and 0 - 1 becomes 359.
    if (window > 359.0) window -= 360.0;
    if (window < 0.0) window += 360.0;
    afdsRecord->headingWindow = window;
    SendEvent(EVENT_HEADING_BUG, static_cast<int32_t>(window));
}

void StepAltitudeWindow(bool up) {
    if (!Powered()) return;
    const bool fast = FastPress(up ? mcp.altitudeUpPress : mcp.altitudeDownPress, kFastPressTicks);
    const bool metric = static_cast<int32_t>(SimToken(TOKEN_ALTITUDE_UNITS)) == kMetricAltitudeUnits;
    // The window stays in feet in both unit settings. The metric steps of 328 and 3280 ft are
    // close to 100 and 1000 m.
    const double step = metric ? (fast ? 3280.0 : 328.0) : (fast ? 1000.0 : 100.0);
    // A step that would pass an end stops at that end, so a fast press of 1000 ft down from 600 ft
    // gives 0.
    afdsRecord->altitudeWindow = Clamp(afdsRecord->altitudeWindow + (up ? step : -step), 0.0, static_cast<double>(kAltitudeWindowMaxFt));
}

void StepVerticalSpeedWindow(bool up) {
    if (!Powered() || afdsRecord->pitchModeActive != PITCH_VS) return;
    int32_t& window = afdsRecord->verticalSpeedWindow;
    // The comparison admits a step only when all of it fits. From the maximum less 100 the window
    // reaches the maximum exactly; from the maximum less 99 it stays put. The lower end mirrors
    // this.
    if (up && window < kVerticalSpeedWindowMaxFpm - kVsStep + 1) window += kVsStep;
    else if (!up && window > kVerticalSpeedWindowMinFpm + kVsStep - 1) window -= kVsStep;
}

}  // namespace

// Scales by the present ratio of airspeed to Mach, so the result holds for current conditions
// only. At Mach 0.780 and 290 kt, an input of 800 gives 800 * 290 / 780, about 297 kt before the
// clamp. Without a usable Mach or airspeed it returns -1, which callers must test for before using
// the result.
double IasFromMach(double machX1000) {
    const double mach = SimToken(TOKEN_MACH_X20480) * kMachX1000PerMachToken;
    const double ias = AirDataIasKt();
    if (mach == 0.0 || ias == 0.0) return -1.0;
    return Clamp(machX1000 * ias / mach, static_cast<double>(kSpeedWindowMinKt), static_cast<double>(kSpeedWindowMaxKt));
}

// The inverse of IasFromMach, in thousandths of Mach and with the same -1 for no data, but not
// clamped: callers must limit the result to the window range themselves. At Mach 0.800 and 280 kt,
// 300 kt gives about 857.
double MachFromIas(double iasKt) {
    const double mach = SimToken(TOKEN_MACH_X20480) * kMachX1000PerMachToken;
    const double ias = AirDataIasKt();
    if (mach == 0.0 || ias == 0.0) return -1.0;
    return mach / ias * iasKt;
}

// A command can only lower the bar or raise it from the down position; any other value leaves
// everything unchanged. Raising it goes to AP_NOT_ENGAGED, so a channel has to be engaged again by
// its own button.
BOOL FSAPI OperateDisconnectBar(PPIXPOINT, FLAGS32) {
    int32_t& status = afdsRecord->autopilotStatus;
    if (mcp.lastDisconnectBar == kNoValue) mcp.lastDisconnectBar = status;
    if (PendingCommand(COMMAND_DISCONNECT_BAR)) {
        if (CommandValueIsPlusOne()) status = AP_BAR_DOWN;
        else if (CommandValueIsZero() && status == AP_BAR_DOWN) status = AP_NOT_ENGAGED;
        else return 0;
    } else {
        status = status == AP_BAR_DOWN ? AP_NOT_ENGAGED : AP_BAR_DOWN;
    }
    if (status == AP_BAR_DOWN) {
        if (mcp.lastDisconnectBar != AP_BAR_DOWN) PlayCockpitSoundOnce(SOUND_AP_DISCOBAR_DOWN);
        // Lowering the bar takes all three channels out of command along with the status change,
        // so no CMD flag outlives the disconnect.
        afdsRecord->cmdLeft = afdsRecord->cmdCenter = afdsRecord->cmdRight = 0;
        afdsRecord->rollModeChanged = 0;
        afdsRecord->pitchModeChanged = 0;
    } else if (status == AP_NOT_ENGAGED) {
        if (mcp.lastDisconnectBar != AP_NOT_ENGAGED) PlayCockpitSoundOnce(SOUND_AP_DISCOBAR_UP);
        alertRecord->autopilotDisconnectAlert = 0;
    }
    mcp.lastDisconnectBar = status;
    return 0;
}

BOOL FSAPI EngageAutopilotLeft(PPIXPOINT, FLAGS32 flags) {
    EngageChannel(AP_CHANNEL_LEFT, flags);
    return 0;
}

BOOL FSAPI EngageAutopilotCenter(PPIXPOINT, FLAGS32 flags) {
    EngageChannel(AP_CHANNEL_CENTER, flags);
    return 0;
}

BOOL FSAPI EngageAutopilotRight(PPIXPOINT, FLAGS32 flags) {
    EngageChannel(AP_CHANNEL_RIGHT, flags);
    return 0;
}

BOOL FSAPI SetCaptainFlightDirector(PPIXPOINT, FLAGS32) {
    SetFlightDirectorSwitch(afdsRecord->captainFdSwitch, mcp.lastCaptainFd, COMMAND_CAPTAIN_FD, "ZOMACaptFD");
    return 0;
}

BOOL FSAPI SetFirstOfficerFlightDirector(PPIXPOINT, FLAGS32) {
    SetFlightDirectorSwitch(afdsRecord->firstOfficerFdSwitch, mcp.lastFirstOfficerFd, COMMAND_FIRST_OFFICER_FD, "ZOMAFOFD");
    return 0;
}

BOOL FSAPI SetAutothrottleArm(PPIXPOINT, FLAGS32) {
    int32_t& mode = afdsRecord->autothrottleMode;
    if (mcp.lastAutothrottleSwitch == kNoValue) mcp.lastAutothrottleSwitch = mode != AT_OFF;
    if (PendingCommand(COMMAND_AUTOTHROTTLE_ARM)) {
        if (CommandValueIsPlusOne()) {
            // Arms only from off, so an arm command does not throw a running mode such as AT_SPD
            // back to AT_ARMED.
            if (mode == AT_OFF) mode = AT_ARMED;
        } else if (CommandValueIsZero()) {
            mode = AT_OFF;
        }
    } else {
        mode = mode == AT_OFF ? AT_ARMED : AT_OFF;
    }
    // Any mode other than off counts as switch up, so mode changes made by other buttons do not
    // register as a switch movement.
    const int32_t position = mode != AT_OFF ? 1 : 0;
    if (position != mcp.lastAutothrottleSwitch) PlaySwitchClick(kClickSwitch);
    SetNamedValue("ZOMAATSwitch", position);
    alertRecord->autothrottleDisconnectAlert = 0;
    mcp.lastAutothrottleSwitch = position;
    return 0;
}

// Shares the switch handler, so an accepted press toggles the arm switch; the debounce keeps one
// push from toggling it straight back.
BOOL FSAPI HandleAutothrottleJoystickButton(PPIXPOINT point, FLAGS32 flags) {
    if (DebounceElapsed(mcp.joystickPress)) SetAutothrottleArm(point, flags);
    return 0;
}

BOOL FSAPI ToggleIasMach(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!Powered()) return 0;
    const double ias = AirDataIasKt();
    if (ias == 0.0) return 0;   // no speed to convert with: the window stays
    // Converts the selected speed, not the current one, by the present ratio of Mach to airspeed.
    // At Mach 0.500 and 250 kt, a window of 280 gives 560. The result is used only when going from
    // knots to Mach.
    const int32_t mach = static_cast<int32_t>(
        SimToken(TOKEN_MACH_X20480) / ias * afdsRecord->speedWindow * kMachX1000PerMachToken + 0.5);
    // A selection that would fall below the lowest Mach is refused instead of being raised to it,
    // so changing units cannot raise the selected speed that way.
    if (afdsRecord->speedWindowMach != SPEED_WINDOW_MACH && mach < kSpeedWindowMinMachX1000) return 0;
    if (afdsRecord->speedWindowMach != SPEED_WINDOW_MACH) {
        afdsRecord->speedWindowMach = SPEED_WINDOW_MACH;
        afdsRecord->speedWindow = static_cast<int16_t>(Clamp(mach, kSpeedWindowMinMachX1000, kSpeedWindowMaxMachX1000));
    } else {
        const double converted = IasFromMach(afdsRecord->speedWindow);
        if (converted < 0.0) return 0;
        afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
        // Only the upper limit is applied here because IasFromMach has already clamped to both
        // ends. Adding 0.5 before the cast rounds to the nearest knot.
        afdsRecord->speedWindow = static_cast<int16_t>(std::min(static_cast<int32_t>(converted + 0.5), kSpeedWindowMaxKt));
    }
    return 0;
}

BOOL FSAPI ToggleSpeedIntervention(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!Powered()) return 0;
    int32_t& intervention = afdsRecord->speedIntervention;
    intervention = intervention != 0 ? 0 : 1;
    const int32_t at = afdsRecord->autothrottleMode;
    const int32_t pitch = afdsRecord->pitchModeActive;
    // These modes need the window open, so the toggle is overruled and a press cannot close it. In
    // VNAV with the autothrottle in SPD, each press therefore leaves the window open and loads the
    // current airspeed again.
    if (at == AT_SPD || at == AT_GA || pitch == PITCH_FLCH ||
        (pitch == PITCH_FD_TAKEOFF && afdsRecord->radioHeight > kSpeedWindowOpenAboveFt)) {
        intervention = 1;
    }
    if (intervention == 1 && pitch == PITCH_VNAV) {
        afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
        afdsRecord->speedWindow = static_cast<int16_t>(Clamp(RoundHalfUp(AirDataIasKt()), kSpeedWindowMinKt, kSpeedWindowMaxKt));
    }
    return 0;
}

// Unlike the SPD button this has no airborne test, so N1 can be selected on the ground. The
// autothrottle must already be armed or in a mode.
BOOL FSAPI PressN1Mode(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t at = afdsRecord->autothrottleMode;
    if (!Powered() || at == AT_OFF || at == AT_UNAVAILABLE || afdsRecord->autothrottleFailure == AUTOTHROTTLE_FAILURE_BLOCKS_N1 ||
        afdsRecord->pitchModeActive == PITCH_FLARE) {
        return 0;
    }
    HandPitchToVerticalSpeed();
    afdsRecord->autothrottleMode = AT_N1;
    return 0;
}

BOOL FSAPI PressSpeedMode(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t at = afdsRecord->autothrottleMode;
    if (!Powered() || !Airborne() || at == AT_OFF || at == AT_UNAVAILABLE || afdsRecord->pitchModeActive == PITCH_FLARE) {
        return 0;
    }
    HandPitchToVerticalSpeed();
    afdsRecord->autothrottleMode = AT_SPD;
    return 0;
}

BOOL FSAPI PressAltitudeHold(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || !Airborne() || OnApproach() || afdsRecord->pitchTrimAvailable == 0) return 0;
    // While the altitude capture latch is set the press is refused, except from VNAV.
    if (afdsRecord->altitudeCaptureLatch != 0 && afdsRecord->pitchModeActive != PITCH_VNAV) return 0;
    ArmLocalizerWithGlideSlope();
    const int32_t at = afdsRecord->autothrottleMode;
    // An autothrottle that is only armed, or unavailable, is left as it is; a mode above AT_ARMED
    // changes to SPD.
    if (at > AT_ARMED && at != AT_UNAVAILABLE) afdsRecord->autothrottleMode = AT_SPD;
    afdsRecord->pitchModeActive = PITCH_ALT_HOLD;
    afdsRecord->altitudeCaptureLatch = 0;
    afdsRecord->altitudeHoldReset = 1;
    afdsRecord->pitchModeChanged = 0;
    return 0;
}

BOOL FSAPI PressVerticalSpeed(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || !Airborne() || OnApproach() || afdsRecord->pitchTrimAvailable == 0) return 0;
    // A press in plain V/S changes nothing, but during an altitude capture it is accepted and
    // drops the latch.
    if (afdsRecord->pitchModeActive == PITCH_VS && afdsRecord->altitudeCaptureLatch == 0) return 0;
    ArmLocalizerWithGlideSlope();
    const int32_t at = afdsRecord->autothrottleMode;
    // Throttle hold is kept unless FLCH is the pitch mode being left. This has to be tested before
    // pitchModeActive is overwritten below.
    if ((at > AT_THROTTLE_HOLD && at != AT_UNAVAILABLE) ||
        (at == AT_THROTTLE_HOLD && afdsRecord->pitchModeActive == PITCH_FLCH)) {
        afdsRecord->autothrottleMode = AT_SPD;
    }
    afdsRecord->pitchModeActive = PITCH_VS;
    afdsRecord->altitudeCaptureLatch = 0;
    afdsRecord->verticalSpeedWindow = RoundedVerticalSpeed();
    afdsRecord->targetAltitude = kNoValueDouble;
    afdsRecord->pitchModeChanged = 0;
    return 0;
}

// Needs at least 250 ft between the aircraft and the altitude window: at 9,800 ft with 10,000
// selected the press is refused, at 9,700 ft it is accepted. The speed window is then loaded with
// the present speed in whichever unit it shows, so the mode starts without a speed change.
BOOL FSAPI PressFlightLevelChange(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || !Airborne() || OnApproach() || afdsRecord->pitchTrimAvailable == 0) return 0;
    if (afdsRecord->pitchModeActive == PITCH_FLCH && afdsRecord->altitudeCaptureLatch == 0) return 0;
    // Refused close to the window: there is no level to change to.
    if (std::fabs(SimToken(TOKEN_ALTITUDE_FT) - afdsRecord->altitudeWindow) < kFlightLevelChangeMinFt) return 0;
    ArmLocalizerWithGlideSlope();
    afdsRecord->pitchModeActive = PITCH_FLCH;
    afdsRecord->altitudeCaptureLatch = 0;
    ResetTargetVerticalSpeed();
    if (AutothrottleEngaged()) afdsRecord->autothrottleMode = AT_FLCH;
    if (afdsRecord->speedWindowMach == SPEED_WINDOW_MACH) {
        const int32_t mach = RoundHalfUp(SimToken(TOKEN_MACH_X20480) * kMachX1000PerMachToken);
        afdsRecord->speedWindow = static_cast<int16_t>(Clamp(mach, kSpeedWindowMinMachX1000, kSpeedWindowMaxMachX1000));
    } else {
        afdsRecord->speedWindow = static_cast<int16_t>(Clamp(RoundHalfUp(AirDataIasKt()), kSpeedWindowMinKt, kSpeedWindowMaxKt));
    }
    afdsRecord->pitchModeChanged = 0;
    return 0;
}

// Only arms or disarms VNAV; the active pitch mode stays in force. There is no airborne test, so
// it can be armed before takeoff.
BOOL FSAPI PressVnav(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || OnApproach() || afdsRecord->pitchModeActive == PITCH_VNAV) return 0;
    if (cockpitStateRecord->navGuidance.verticalState == VERTICAL_GUIDANCE_NONE || afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV ||
        afdsRecord->pitchTrimAvailable == 0) {
        return 0;
    }
    afdsRecord->pitchModeArmed = afdsRecord->pitchModeArmed == PITCH_VNAV ? PITCH_NONE : PITCH_VNAV;
    afdsRecord->pitchModeChanged = 0;
    return 0;
}

BOOL FSAPI PressHeadingHold(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || !Airborne() || OnApproach()) return 0;
    // Only the active roll mode is replaced, so an armed localizer or LNAV stays armed. Heading
    // select below behaves the same way.
    afdsRecord->rollModeActive = ROLL_HDG_HOLD;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

BOOL FSAPI PressHeadingSelect(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    if (!ModeButtonsLive() || !Airborne() || OnApproach()) return 0;
    afdsRecord->rollModeActive = ROLL_HDG_SEL;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

// Toggles the armed state and leaves the active roll mode alone. It can be armed on the ground,
// but needs a route and working navigation.
BOOL FSAPI PressLnav(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t roll = afdsRecord->rollModeActive;
    if (!ModeButtonsLive() || roll == ROLL_LOC || roll == ROLL_LNAV) return 0;
    if (cockpitStateRecord->navGuidance.lateralState == LATERAL_GUIDANCE_NO_ROUTE || afdsRecord->navigationFailure >= NAVIGATION_FAILURE_VNAV_LNAV) return 0;
    afdsRecord->rollModeArmed = afdsRecord->rollModeArmed == ROLL_LNAV ? ROLL_NONE : ROLL_LNAV;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

BOOL FSAPI PressLocalizer(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t roll = afdsRecord->rollModeActive;
    if (!ModeButtonsLive() || !Airborne() || afdsRecord->autolandStatus >= AUTOLAND_MULTI_CHANNEL_1 || roll == ROLL_LOC || roll == ROLL_BCRS ||
        afdsRecord->pitchModeActive == PITCH_GS || NavSignalState() <= 2) {
        return 0;
    }
    // An active localizer was refused above, so here it is either armed or not. A press arms it,
    // or cancels it if it was armed alone. With an approach armed, it stays armed and only the
    // glide slope is dropped by the next step, leaving a localizer-only approach.
    if (!IsRollModeActiveOrArmed(ROLL_LOC)) afdsRecord->rollModeArmed = ROLL_LOC;
    else if (afdsRecord->rollModeArmed == ROLL_LOC && !IsPitchModeActiveOrArmed(PITCH_GS)) CancelRollMode(ROLL_LOC);
    if (afdsRecord->pitchModeArmed == PITCH_GS) afdsRecord->pitchModeArmed = PITCH_NONE;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

BOOL FSAPI PressBackCourse(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t roll = afdsRecord->rollModeActive;
    if (!ModeButtonsLive() || !Airborne() || afdsRecord->autolandStatus >= AUTOLAND_MULTI_CHANNEL_1 || roll == ROLL_LOC || roll == ROLL_BCRS ||
        afdsRecord->pitchModeActive == PITCH_GS || NavSignalState() <= 4) {
        return 0;
    }
    if (afdsRecord->pitchModeArmed == PITCH_GS) afdsRecord->pitchModeArmed = PITCH_NONE;
    // Back course takes the single armed roll slot, so it replaces an armed localizer or LNAV; a
    // second press clears the slot.
    afdsRecord->rollModeArmed = afdsRecord->rollModeArmed == ROLL_BCRS ? ROLL_NONE : ROLL_BCRS;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

BOOL FSAPI PressApproach(PPIXPOINT, FLAGS32) {
    PlaySwitchClick(kClickButton);
    const int32_t signal = NavSignalState();
    if (!ModeButtonsLive() || !Airborne() || afdsRecord->autolandStatus >= AUTOLAND_MULTI_CHANNEL_1 || afdsRecord->rollModeActive == ROLL_BCRS ||
        afdsRecord->pitchModeActive == PITCH_GS || (signal != 4 && signal != 6) || afdsRecord->pitchTrimAvailable == 0) {
        return 0;
    }
    // An active back course was refused above, so only an armed one can be left to cancel here.
    CancelRollMode(ROLL_BCRS);
    if (!IsPitchModeActiveOrArmed(PITCH_GS)) {
        // The glide slope must be armed before the channels are engaged below: ChannelMayEngage
        // refuses further channels on an engaged autopilot unless PITCH_GS is active or armed.
        afdsRecord->pitchModeArmed = PITCH_GS;
        if (!IsRollModeActiveOrArmed(ROLL_LOC)) afdsRecord->rollModeArmed = ROLL_LOC;
        if ((cockpitStateRecord->optionBits & OPTION_ALL_CHANNEL_APPROACH) != 0 &&
            afdsRecord->autopilotStatus == AP_ENGAGED) {
            // Stored before the other channels join, so the channel already flying is remembered.
            // Each channel must still meet its own conditions, so fewer than three may end up in
            // command.
            afdsRecord->firstCommandChannel = LowestEngagedChannel();
            EngageAutopilotLeft(nullptr, kSilentEngageFlags);
            EngageAutopilotCenter(nullptr, kSilentEngageFlags);
            EngageAutopilotRight(nullptr, kSilentEngageFlags);
        }
    } else {
        // The second press undoes the first: it drops the glide slope and a localizer that is
        // still armed, but keeps one that is already active.
        CancelPitchMode(PITCH_GS);
        if (afdsRecord->rollModeArmed == ROLL_LOC) CancelRollMode(ROLL_LOC);
    }
    afdsRecord->pitchModeChanged = 0;
    afdsRecord->rollModeChanged = 0;
    return 0;
}

BOOL FSAPI PressGoAround(PPIXPOINT, FLAGS32) {
    // The debounce is evaluated first, so even a press without power starts the window. EVENT_TOGA
    // goes out for every accepted powered press, while the mode changes below also need the
    // go-around condition.
    if (!DebounceElapsed(mcp.toGaPress) || !Powered()) return 0;
    SendEvent(EVENT_TOGA, 0);
    const bool goAroundCondition = afdsRecord->pitchModeActive == PITCH_GS ||
                                   (SimToken(TOKEN_GO_AROUND_CONDITION) > 0.0 && SimToken(TOKEN_VERTICAL_SPEED_RAW) <= 0.0);
    if (!goAroundCondition) return 0;
    if (AutothrottleEngaged()) afdsRecord->autothrottleMode = AT_GA;
    afdsRecord->holdHeading = RoundHalfUp(SimToken(TOKEN_MAGNETIC_HEADING));
    afdsRecord->rollModeActive = ROLL_TOGA;
    afdsRecord->pitchModeActive = PITCH_TOGA;
    afdsRecord->autolandStatus = AUTOLAND_NONE;
    afdsRecord->altitudeCaptureLatch = 0;
    // Armed modes are cleared with the active ones, so a leftover localizer or glide slope cannot
    // capture during the go-around.
    afdsRecord->pitchModeArmed = PITCH_NONE;
    afdsRecord->rollModeArmed = ROLL_NONE;
    afdsRecord->headingHoldReset = 1;
    ResetTargetVerticalSpeed();
    const double iasKt = SimToken(TOKEN_IAS_KT);
    if (iasKt > afdsRecord->speedWindow) {
        afdsRecord->speedWindow = static_cast<int16_t>(std::min(RoundHalfUp(iasKt), kSpeedWindowMaxKt));
    }
    afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
    afdsRecord->flightDirectorOn = 1;
    return 0;
}

BOOL FSAPI IncreaseSelectedSpeed(PPIXPOINT, FLAGS32 flags) {
    StepSpeedWindow(!FlagsTurnUpIntoDown(flags));
    return 0;
}

BOOL FSAPI DecreaseSelectedSpeed(PPIXPOINT, FLAGS32 flags) {
    StepSpeedWindow(FlagsTurnDownIntoUp(flags));
    return 0;
}

BOOL FSAPI IncreaseSelectedHeading(PPIXPOINT, FLAGS32 flags) {
    StepHeadingWindow(!FlagsTurnUpIntoDown(flags));
    return 0;
}

BOOL FSAPI DecreaseSelectedHeading(PPIXPOINT, FLAGS32 flags) {
    StepHeadingWindow(FlagsTurnDownIntoUp(flags));
    return 0;
}

BOOL FSAPI IncreaseSelectedAltitude(PPIXPOINT, FLAGS32 flags) {
    StepAltitudeWindow(!FlagsTurnUpIntoDown(flags));
    return 0;
}

BOOL FSAPI DecreaseSelectedAltitude(PPIXPOINT, FLAGS32 flags) {
    StepAltitudeWindow(FlagsTurnDownIntoUp(flags));
    return 0;
}

BOOL FSAPI IncreaseVerticalSpeed(PPIXPOINT, FLAGS32 flags) {
    StepVerticalSpeedWindow(!FlagsTurnUpIntoDown(flags));
    return 0;
}

BOOL FSAPI DecreaseVerticalSpeed(PPIXPOINT, FLAGS32 flags) {
    StepVerticalSpeedWindow(FlagsTurnDownIntoUp(flags));
    return 0;
}

// The selector moves one position per press within 0 and kBankLimitSelectorLast and stops at the
// ends without wrapping. Unlike the window knobs it does not need power.
BOOL FSAPI IncreaseBankLimit(PPIXPOINT, FLAGS32) {
    if (afdsRecord->bankLimitSelector < kBankLimitSelectorLast) ++afdsRecord->bankLimitSelector;
    return 0;
}

BOOL FSAPI DecreaseBankLimit(PPIXPOINT, FLAGS32) {
    if (afdsRecord->bankLimitSelector > 0) --afdsRecord->bankLimitSelector;
    return 0;
}

void RunSpeedChangeover() {
    const double ias = IasFromMach(kChangeoverMachX1000);
    if (ias < 0.0) {
        // Forgets the old sample when there is no speed data, so the first value after a gap is
        // not compared with one from before it.
        mcp.lastChangeoverIas = kNoValueDouble;
        return;
    }
    // The product is negative when the two samples lie on opposite sides of 300 kt: 305 then 298
    // gives 5 * -2 = -10, a crossing. Landing exactly on 300 also counts; moving on from there
    // gives a product of 0, so the same crossing is not counted twice.
    const bool crossed = mcp.lastChangeoverIas != kNoValueDouble &&
                         ((mcp.lastChangeoverIas - kChangeoverIasKt) * (ias - kChangeoverIasKt) < 0.0 || ias == kChangeoverIasKt);
    mcp.lastChangeoverIas = ias;
    if (!crossed) return;
    const double verticalSpeed = SimToken(TOKEN_VERTICAL_SPEED_RAW);
    // A crossing changes the unit only in the matching direction: to Mach in a climb, to knots in
    // a descent. In level flight, or if the window already shows that unit, nothing changes.
    if (verticalSpeed > 0.0 && afdsRecord->speedWindowMach == SPEED_WINDOW_KNOTS) {
        const double mach = MachFromIas(afdsRecord->speedWindow);
        if (mach < 0.0) return;
        afdsRecord->speedWindowMach = SPEED_WINDOW_MACH;
        afdsRecord->speedWindow = static_cast<int16_t>(Clamp(static_cast<int32_t>(mach + 0.5), kSpeedWindowMinMachX1000, kSpeedWindowMaxMachX1000));
    } else if (verticalSpeed < 0.0 && afdsRecord->speedWindowMach == SPEED_WINDOW_MACH) {
        const double converted = IasFromMach(afdsRecord->speedWindow);
        if (converted < 0.0) return;
        afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
        afdsRecord->speedWindow = static_cast<int16_t>(std::min(static_cast<int32_t>(converted + 0.5), kSpeedWindowMaxKt));
    }
}

void ResetMcpState() {
    // Puts the remembered positions back to kNoValue, so each switch handler takes its starting
    // position from the record again at its next use.
    mcp = {};
    ResetDecisionHeightSteps();
}

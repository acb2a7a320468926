/*
 * Carries out external commands and assigned key presses for the thrust module, and reports the
 * resulting cockpit state. A step takes at most one module command from the hub record, fills the
 * snapshot, then polls the assigned keys. Commands are sorted by ranges of consecutive codes, and
 * the offset within a range serves as a switch index, a table index or a setting. Commands and
 * keys end in the same rating actions and the same fields of the cockpit state record, which the
 * snapshot copies out. The reference speeds can also be computed by a direct call, so that
 * function tests its own records.
 */
#include "at/command_executor.h"

#include <cstdint>
#include <cstring>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/clocks.h"
#include "at/lights.h"
#include "at/thrust_rating.h"
#include "at/transponder_code.h"
#include "fmc/nav/takeoff_trim.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// The codes of a range with no action: taken and cleared only.
constexpr int32_t kNoActionCodes[] = {59, 77, 192, 193};
// The map-option bits of commands 60..63 and 78..81, in code order.
constexpr int32_t kMapOptionBits[] = {0x8, 0x4, 0x2, 0x1};

// The passenger weight the load planner counts per seat, lb.
constexpr double kPassengerWeightLb = 168.0;
constexpr double kSecondsPerHour = 3600.0;
// Above this the N1 limit word shows, when the left engine has come within
// kN1LimitReachedMargin of the limit.
constexpr float kN1LimitShownAbovePercent = 60.0f;
// In percent N1, like the limit itself.
constexpr float kN1LimitReachedMargin = 1.0f;
// The token is compared for equality with this, so any other reading counts as in flight.
constexpr double kOnGroundToken = 1.0;

// The reference-speed steps above VREF, kt.
constexpr int32_t kVrefPlus20 = 20;
constexpr int32_t kVrefPlus40 = 40;
constexpr int32_t kVrefPlus60 = 60;
constexpr int32_t kVrefPlus80 = 80;

// The assignment words of the KeyAssignmentRecord that this module polls.
enum AssignmentWord : int32_t {
    // The rating words must stay consecutive and in the order of kRatingActions, because
    // RunAssignment subtracts the first one to index that table.
    WORD_TAKE_OFF_POWER = 32,
    WORD_CLIMB_POWER = 33,
    WORD_DERATED_CLIMB_1 = 34,
    WORD_DERATED_CLIMB_2 = 35,
    WORD_CONTINUOUS_POWER = 36,
    WORD_CRUISE_POWER = 37,
    WORD_HEADING_REFERENCE = 45,
    WORD_OVERHEAD_DOME_LIGHTS = 171,
    WORD_PANEL_FLOODS = 172,
    WORD_NAVIGATION_LIGHTS = 173,
    WORD_RED_STROBES = 174,
    WORD_WHITE_STROBES = 175,
    WORD_WING_INSPECTION_LIGHTS = 176,
    WORD_TAIL_RECOGNITION_LIGHTS = 177,
    WORD_TAXI_LIGHTS = 178,
    WORD_LEFT_TURNOFF_LIGHT = 179,
    WORD_RIGHT_TURNOFF_LIGHT = 180,
    WORD_LEFT_LANDING_LIGHT = 181,
    WORD_RIGHT_LANDING_LIGHT = 182,
    WORD_NOSE_LANDING_LIGHT = 183,
    WORD_ALL_LANDING_LIGHTS = 184,
    WORD_CAPTAIN_LEFT_RDMI = 185,
    WORD_CAPTAIN_RIGHT_RDMI = 186,
    WORD_FO_LEFT_RDMI = 187,
    WORD_FO_RIGHT_RDMI = 188,
};

// Truncated toward zero, as every integer value of a command.
int32_t IntValue(double value) { return TruncateToInt32(value); }

// Expects low <= high; a value outside the range ends at the nearer bound.
int32_t Clamped(int32_t value, int32_t low, int32_t high) { return value < low ? low : (value > high ? high : value); }

// Leaves the other bits as they are: clearing 0x8 in 0x9 gives 0x1.
void SetBit(int32_t* bits, int32_t bit, bool on) { *bits = on ? (*bits | bit) : (*bits & ~bit); }

// Null when either the table or the record in it is absent, so one test covers both.
PerformanceRecord* Performance() { return fmcDataTable != nullptr ? fmcDataTable->performance : nullptr; }
FmcStateRecord* FmcState() { return fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr; }

// The record and the named variable are written together so that readers of either one see the
// same position. The light number is not checked here; the caller must pass a valid index.
void SetLightSwitch(int32_t light, int32_t value) {
    cockpitStateRecord->lightSwitches[light] = value;
    SetNamedValue(LightSwitchVariable(light), static_cast<double>(value));
}

// RDMI switches 0..3 and then MAG/TRUE as index 4.
int32_t* RdmiOrHeadingField(int32_t index) {
    // An index of RDMI_SWITCH_COUNT or more selects the heading reference, and a negative one is
    // not caught, so callers must stay within 0..RDMI_SWITCH_COUNT.
    CockpitStateRecord* c = cockpitStateRecord;
    return index < RDMI_SWITCH_COUNT ? &c->rdmiSwitches[index] : &c->headingReferenceTrue;
}
// Must split the indexes exactly as RdmiOrHeadingField does, or a switch would be stored in one
// place and published under another name.
const char* RdmiOrHeadingVariable(int32_t index) {
    return index < RDMI_SWITCH_COUNT ? RdmiSwitchVariable(index) : kHeadingReferenceVariable;
}

void SetRdmiOrHeading(int32_t index, int32_t value) {
    *RdmiOrHeadingField(index) = value;
    SetNamedValue(RdmiOrHeadingVariable(index), static_cast<double>(value));
}

// ---- The command table ------------------------------------------------------------------

// The rating panel's six actions, in the order of codes 82..87 and of words 32..37.
typedef int32_t (*RatingAction)();
// Two callers index this table by plain subtraction, one from the command codes and one from the
// assignment words. Reordering the entries changes what both of them do.
constexpr RatingAction kRatingActions[] = {SelectTakeoffGoAroundRating, SelectClimbRating,      SelectDerate1,
                                           SelectDerate2,               SelectContinuousRating, SelectCruiseRating};
constexpr int32_t kRatingActionCount = sizeof(kRatingActions) / sizeof(kRatingActions[0]);
// These two checks tie the last code and the last word to the table's length. Without them an
// added or removed entry could make an index run past the end or leave an action out of reach.
static_assert(COMMAND_THRUST_RATING_CRZ == COMMAND_THRUST_RATING_TO_GA + kRatingActionCount - 1);
static_assert(WORD_CRUISE_POWER == WORD_TAKE_OFF_POWER + kRatingActionCount - 1);

// The two temperature codes share the caller's range but have no table entry, so they must be
// sorted out before the subtraction. Of the others, code 84 gives 84 - 82 = 2, which is
// SelectDerate1. The command's value plays no part here.
void RunThrustRatingCommand(int32_t code) {
    const AircraftDataRecord* data = cockpitStateRecord->aircraftDataRecord;
    if (code == COMMAND_ASSUMED_TEMPERATURE_UP) {
        StepAssumedTemperature(Performance(), data, 1);
    } else if (code == COMMAND_ASSUMED_TEMPERATURE_DOWN) {
        StepAssumedTemperature(Performance(), data, -1);
    } else {
        kRatingActions[code - COMMAND_THRUST_RATING_TO_GA]();
    }
}

// For ranges and modes the code itself carries the setting, and the value is ignored. The toggles
// also ignore the value and flip between 0 and 1. Only the map options use it: nonzero sets the
// option's bit, and 0 clears it. A code that fits no branch changes nothing.
void RunEfisCommand(int32_t code, double value) {
    CockpitStateRecord* c = cockpitStateRecord;
    if (code >= COMMAND_CAPTAIN_EFIS_RANGE_0 && code <= COMMAND_CAPTAIN_EFIS_RANGE_5) {
        c->hsiRange = code - COMMAND_CAPTAIN_EFIS_RANGE_0;
    } else if (code == COMMAND_CAPTAIN_EFIS_TOGGLE) {
        c->captainEfisToggle = c->captainEfisToggle == 0 ? 1 : 0;
    } else if (code >= COMMAND_CAPTAIN_EFIS_MODE_1 && code <= COMMAND_CAPTAIN_EFIS_MODE_6) {
        // Modes are numbered from kEfisModeFirst, not from 0, so the offset is shifted; the ranges
        // above need no such shift.
        c->hsiMode = code - COMMAND_CAPTAIN_EFIS_MODE_1 + kEfisModeFirst;
    } else if (code >= COMMAND_CAPTAIN_MAP_OPTION_8 && code <= COMMAND_CAPTAIN_MAP_OPTION_1) {
        // The first of the four codes picks 0x8 and the fourth 0x1, so the codes must stay in the
        // order of kMapOptionBits.
        SetBit(&c->captainMapOptionBits, kMapOptionBits[code - COMMAND_CAPTAIN_MAP_OPTION_8], value != 0.0);
    } else if (code >= COMMAND_FIRST_OFFICER_EFIS_RANGE_0 && code <= COMMAND_FIRST_OFFICER_EFIS_RANGE_5) {
        c->firstOfficerEfisRange = code - COMMAND_FIRST_OFFICER_EFIS_RANGE_0;
    } else if (code == COMMAND_FIRST_OFFICER_EFIS_TOGGLE) {
        c->firstOfficerEfisToggle = c->firstOfficerEfisToggle == 0 ? 1 : 0;
    } else if (code >= COMMAND_FIRST_OFFICER_EFIS_MODE_1 && code <= COMMAND_FIRST_OFFICER_EFIS_MODE_6) {
        c->firstOfficerEfisMode = code - COMMAND_FIRST_OFFICER_EFIS_MODE_1 + kEfisModeFirst;
    } else if (code >= COMMAND_FIRST_OFFICER_MAP_OPTION_8 && code <= COMMAND_FIRST_OFFICER_MAP_OPTION_1) {
        SetBit(&c->firstOfficerMapOptionBits, kMapOptionBits[code - COMMAND_FIRST_OFFICER_MAP_OPTION_8], value != 0.0);
    }
}

void RunClockAndTransponderCommand(int32_t code, double value) {
    CockpitStateRecord* c = cockpitStateRecord;
    switch (code) {
        // The clock functions get the stored clockHours, the same time base that UpdateClockValues
        // counts on. A start time from any other source would make the chronometer jump at the
        // next update.
        case COMMAND_CAPTAIN_CHR: StepChronometer(&c->captainClock, c->clockHours); break;
        case COMMAND_FIRST_OFFICER_CHR: StepChronometer(&c->firstOfficerClock, c->clockHours); break;
        // A position other than hold, run or reset leaves the clock unchanged.
        case COMMAND_CAPTAIN_ET: SetElapsedTimeSwitch(&c->captainClock, c->clockHours, IntValue(value)); break;
        case COMMAND_FIRST_OFFICER_ET: SetElapsedTimeSwitch(&c->firstOfficerClock, c->clockHours, IntValue(value)); break;
        case COMMAND_TRANSPONDER_MODE:
            // An out-of-range value moves the selector to its nearer end instead of being refused.
            c->transponderModeSelector = Clamped(IntValue(value), TRANSPONDER_SELECTOR_STANDBY, TRANSPONDER_SELECTOR_ON);
            break;
        // Digit 0 has a case of its own because the subtraction used for digits 1 to 7 yields 0
        // only for the mode code itself.
        case COMMAND_TRANSPONDER_DIGIT_0: EnterTransponderDigit(0); break;
        case COMMAND_TRANSPONDER_CLEAR: trigger_key_event(kTransponderCodeEvent, 0); break;
        // Only raises the request; nothing here lowers it again.
        case COMMAND_TRANSPONDER_IDENT: c->transponderIdentRequest = 1; break;
        case COMMAND_TCAS_MODE:
            c->tcasModeSelector = Clamped(IntValue(value), TCAS_SELECTOR_STANDBY, TCAS_SELECTOR_TA_RA);
            break;
        default:
            if (code >= COMMAND_TRANSPONDER_DIGIT_1 && code <= COMMAND_TRANSPONDER_DIGIT_7) {
                // The digit is the distance from the mode code, so the codes for 1 to 7 must
                // follow it directly: the third code after it enters digit 3.
                EnterTransponderDigit(code - COMMAND_TRANSPONDER_MODE);
            }
            break;
    }
}

// Three separate ranges, with both ends included. A code outside them stays in the hub record,
// because TakeCommand returns before clearing it.
bool IsThrustModuleCode(int32_t code) {
    return (code >= kFirstThrustModuleCommand && code <= kLastThrustModuleLowCommand) ||
           (code >= kFirstThrustModuleRdmiCommand && code <= kLastThrustModuleRdmiCommand) ||
           (code >= kFirstThrustModuleClockCommand && code <= kLastThrustModuleClockCommand);
}

bool IsNoActionCode(int32_t code) {
    for (int32_t c : kNoActionCodes) {
        if (c == code) return true;
    }
    return false;
}

// The first matching range wins, and what no range claims goes to the clock and transponder
// handler, which ignores codes it does not know. Each range is recognised by its end codes alone,
// so a new code placed between them is routed there too.
void ExecuteCommand(int32_t code, double value) {
    if (IsNoActionCode(code)) return;
    if (code >= COMMAND_LIGHT_OVRD && code <= COMMAND_LIGHT_LANDING_NOSE) {
        // The offset is used directly as the light index, so the light codes must follow the order
        // of the light switches.
        SetLightSwitch(code - COMMAND_LIGHT_OVRD, IntValue(value));
    } else if (code >= COMMAND_CAPTAIN_EFIS_RANGE_0 && code <= COMMAND_FIRST_OFFICER_MAP_OPTION_1) {
        RunEfisCommand(code, value);
    } else if (code >= COMMAND_THRUST_RATING_TO_GA && code <= COMMAND_ASSUMED_TEMPERATURE_DOWN) {
        RunThrustRatingCommand(code);
    } else if (code >= COMMAND_RDMI_CAPTAIN_LEFT && code <= COMMAND_HEADING_REFERENCE) {
        // The heading reference code must come right after the RDMI codes, so that its offset
        // equals RDMI_SWITCH_COUNT and selects the heading field.
        SetRdmiOrHeading(code - COMMAND_RDMI_CAPTAIN_LEFT, IntValue(value));
    } else {
        RunClockAndTransponderCommand(code, value);
    }
}

void TakeCommand() {
    HubMainRecord* hub = hubMainRecord;
    // This request is matched by its own code, ahead of the range test. It is cleared even when
    // ComputeReferenceSpeeds returns early, so a request made without the needed data is dropped
    // and not retried.
    if (hub->commandCode == COMMAND_REFERENCE_SPEEDS) {
        ComputeReferenceSpeeds();
        hub->commandCode = COMMAND_NONE;
    }
    const int32_t code = hub->commandCode;
    if (!IsThrustModuleCode(code)) return;
    ExecuteCommand(code, hub->commandValue);
    // Clearing the code marks the command as taken; a code left in place would run again at the
    // next step, and a toggle would flip back.
    hub->commandCode = COMMAND_NONE;
}

// ---- The panel-state snapshot -------------------------------------------------------------

// A text into a field of `width` bytes, padded with zero bytes; no terminator
// when it fills the field.
void CopyPaddedText(char* field, int width, const char* text, int textCapacity) {
    // The copy stops at the field's width, the source's capacity or a zero byte, whichever comes
    // first, so the source needs no terminator either. "KSEA" copied into six bytes is followed by
    // two zero bytes.
    int i = 0;
    for (; i < width && i < textCapacity && text[i] != '\0'; ++i) field[i] = text[i];
    // Wipes what a longer earlier text left in the field.
    for (; i < width; ++i) field[i] = '\0';
}

// While a modification is pending, this gives the route as it was before the change. A state that
// is not null came out of fmcDataTable, so the table can be read here without another test. The
// result is null when no route is active.
const FmcRoute* DisplayedRoute(const FmcStateRecord* state) {
    if (state == nullptr) return nullptr;
    switch (state->routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return fmcDataTable->route1;
        case ROUTE_STATE_RTE2_ACTIVE: return fmcDataTable->route2;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: return fmcDataTable->routeBeforeModification;
        default: return nullptr;
    }
}

// The fraction of a second is cut off: 0.2501 h is 900.36 s and gives 900.
int32_t ChrSeconds(const ClockTimerBlock& block) { return static_cast<int32_t>(block.chrHours * kSecondsPerHour); }
int32_t EtSeconds(const ClockTimerBlock& block) { return static_cast<int32_t>(block.etHours * kSecondsPerHour); }

// The snapshot is not cleared first. Fields whose source record is absent keep what an earlier
// step wrote, while the two FMC lights fall back to 0.
void FillPanelStateSnapshot(PanelStateSnapshot* s) {
    const CockpitStateRecord* c = cockpitStateRecord;
    for (int32_t light = 0; light < LIGHT_SWITCH_COUNT; ++light) s->lightSwitches[light] = c->lightSwitches[light];
    for (int32_t rdmi = 0; rdmi < RDMI_SWITCH_COUNT; ++rdmi) s->rdmiSwitches[rdmi] = c->rdmiSwitches[rdmi];
    s->headingReferenceSwitch = c->headingReferenceTrue;

    s->captainMapOptionBits = c->captainMapOptionBits;
    s->captainEfisMode = c->hsiMode;
    s->captainEfisRange = c->hsiRange;
    s->firstOfficerMapOptionBits = c->firstOfficerMapOptionBits;
    s->firstOfficerEfisMode = c->firstOfficerEfisMode;
    s->firstOfficerEfisRange = c->firstOfficerEfisRange;

    s->captainChrSeconds = ChrSeconds(c->captainClock);
    s->firstOfficerChrSeconds = ChrSeconds(c->firstOfficerClock);
    s->captainEtSeconds = EtSeconds(c->captainClock);
    s->firstOfficerEtSeconds = EtSeconds(c->firstOfficerClock);
    s->captainChrState = c->captainClock.chrState;
    s->firstOfficerChrState = c->firstOfficerClock.chrState;
    s->captainEtMode = c->captainClock.etMode;
    s->firstOfficerEtMode = c->firstOfficerClock.etMode;

    const FmcStateRecord* state = FmcState();
    // Both lights need the battery bus; a missing electrical record counts as an unpowered bus, so
    // they stay dark.
    const bool batteryBus = electricalRecord != nullptr && electricalRecord->batteryBus != 0;
    s->msgLight = state != nullptr && state->messageShowing != 0 && batteryBus ? 1 : 0;
    s->execLight = state != nullptr && state->pendingKind != 0 && batteryBus ? 1 : 0;

    s->thrustRating = c->thrustRating;
    s->derateSelection = c->climbDerate;
    s->n1LimitPercent = c->n1LimitPercent;

    // This token is refreshed here, just before its use. The fraction becomes a percentage, 0.25
    // giving 25, and the same figure feeds the trim calculation below, so the two reported values
    // belong together.
    const float cgPercent = static_cast<float>(RefreshToken(TOKEN_CG_FRACTION) * 100.0);
    s->centreOfGravityPercent = cgPercent;
    s->takeoffStabTrim = static_cast<float>(TakeoffStabTrim(cgPercent, airData.grossWeightKlb));
    const float limit = c->n1LimitPercent;
    // Reports the limit in whole percent, or 0 when it is not reached. With a limit of 92.4 and a
    // left N1 of 91.5, 91.4 is not above 91.5 and the field gets 92; at an N1 of 91.0 it gets 0. A
    // gap of exactly the margin counts as reached.
    s->n1LimitReached =
        limit > kN1LimitShownAbovePercent && !(limit - kN1LimitReachedMargin > c->leftN1Percent) ? static_cast<int32_t>(limit) : 0;

    if (const PerformanceRecord* p = Performance()) {
        s->cruiseAltitudeFt = p->cruiseAltitude;
        s->topOfDescentDistanceNm = TruncateToInt32(p->topOfDescentDistance);
        s->transitionAltitudeFt = p->transitionAltitude;
        s->destinationEta = TruncateToInt32(p->destinationEta);
    }
    // Without a displayed route the airport fields are not touched, so the idents of the last one
    // remain.
    if (const FmcRoute* route = DisplayedRoute(state)) {
        const RunwayRecord& arrival = route->arrivalRunwayRecord;
        // The word carries the elevation, and a runway length of 0 makes it 0.
        s->arrivalRunwayWord = arrival.runwayLength != 0 ? arrival.elevation : 0;
        CopyPaddedText(s->arrivalAirportIdent, sizeof(s->arrivalAirportIdent), arrival.ident, sizeof(arrival.ident));
        const RunwayRecord& departure = route->departureRunwayRecord;
        CopyPaddedText(s->departureAirportIdent, sizeof(s->departureAirportIdent), departure.ident,
                       sizeof(departure.ident));
    }

    const AircraftDataRecord& data = aircraftData;
    // A negative payload in the cockpit record stands for "none entered" and selects the aircraft
    // data's figure; 0 is a real payload and is used as it is.
    const double payloadLb = c->payloadLb >= 0 ? static_cast<double>(c->payloadLb) : data.payloadLb;
    s->zeroFuelWeightLb = static_cast<int32_t>(payloadLb + data.emptyWeightLb);
    s->cargoWeightLb = static_cast<int32_t>(data.cargoWeightLb);
    // Rounded down to whole passengers: 30300 lb / 168 is about 180.4 and gives 180.
    s->passengerCount = static_cast<int32_t>(data.passengerWeightLb / kPassengerWeightLb);
    s->commandCounterA = c->commandCounterA;
    s->commandCounterB = c->commandCounterB;

    if (state != nullptr) {
        CopyPaddedText(s->flightNumber, sizeof(s->flightNumber), state->flightNumber, sizeof(state->flightNumber));
        // Unlike the idents, the flight number always ends in a zero byte; a text that fills the
        // field loses its last character.
        s->flightNumber[sizeof(s->flightNumber) - 1] = '\0';
    }
}

// ---- The assignments ---------------------------------------------------------------------

void ToggleRdmiOrHeading(int32_t index) { SetRdmiOrHeading(index, *RdmiOrHeadingField(index) == 0 ? 1 : 0); }

// All three on become all off; any other state becomes all on.
void ToggleAllLandingLights() {
    int32_t* lights = cockpitStateRecord->lightSwitches;
    const int32_t sum = lights[LIGHT_SWITCH_LANDING_LEFT] + lights[LIGHT_SWITCH_LANDING_RIGHT] + lights[LIGHT_SWITCH_LANDING_NOSE];
    const int32_t before = sum >= 3 ? 1 : 0;
    // The three switches are first made equal, so that the toggles below move them the same way.
    // From 1, 0, 1 the sum is 2, all become 0 and are then toggled; from 1, 1, 1 they stay 1
    // before the toggles.
    lights[LIGHT_SWITCH_LANDING_LEFT] = lights[LIGHT_SWITCH_LANDING_RIGHT] = lights[LIGHT_SWITCH_LANDING_NOSE] = before;
    ToggleLightSwitch(LIGHT_SWITCH_LANDING_LEFT);
    ToggleLightSwitch(LIGHT_SWITCH_LANDING_RIGHT);
    ToggleLightSwitch(LIGHT_SWITCH_LANDING_NOSE);
}

// The six rating words go through the table, for example 35 - 32 = 3 for SelectDerate2; the
// remaining words are matched one by one. A word added to kPolledWords also needs a case here, or
// its key press has no effect.
void RunAssignment(int32_t word) {
    if (word >= WORD_TAKE_OFF_POWER && word < WORD_TAKE_OFF_POWER + kRatingActionCount) {
        kRatingActions[word - WORD_TAKE_OFF_POWER]();
        return;
    }
    switch (word) {
        case WORD_OVERHEAD_DOME_LIGHTS: ToggleLightSwitch(LIGHT_SWITCH_OVRD); break;
        case WORD_NAVIGATION_LIGHTS: ToggleLightSwitch(LIGHT_SWITCH_NAV); break;
        case WORD_RED_STROBES: ToggleLightSwitch(LIGHT_SWITCH_BEACON); break;
        case WORD_WHITE_STROBES: ToggleLightSwitch(LIGHT_SWITCH_STROBE); break;
        case WORD_WING_INSPECTION_LIGHTS: ToggleLightSwitch(LIGHT_SWITCH_WING); break;
        case WORD_TAIL_RECOGNITION_LIGHTS: ToggleLightSwitch(LIGHT_SWITCH_RECOG); break;
        case WORD_PANEL_FLOODS: ToggleLightSwitch(LIGHT_SWITCH_PANEL); break;
        case WORD_TAXI_LIGHTS: ToggleLightSwitch(LIGHT_SWITCH_TAXI); break;
        case WORD_LEFT_TURNOFF_LIGHT: ToggleLightSwitch(LIGHT_SWITCH_TURNOFF_LEFT); break;
        case WORD_RIGHT_TURNOFF_LIGHT: ToggleLightSwitch(LIGHT_SWITCH_TURNOFF_RIGHT); break;
        case WORD_LEFT_LANDING_LIGHT: ToggleLightSwitch(LIGHT_SWITCH_LANDING_LEFT); break;
        case WORD_RIGHT_LANDING_LIGHT: ToggleLightSwitch(LIGHT_SWITCH_LANDING_RIGHT); break;
        case WORD_NOSE_LANDING_LIGHT: ToggleLightSwitch(LIGHT_SWITCH_LANDING_NOSE); break;
        case WORD_ALL_LANDING_LIGHTS: ToggleAllLandingLights(); break;
        case WORD_CAPTAIN_LEFT_RDMI: ToggleRdmiOrHeading(RDMI_CAPTAIN_LEFT); break;
        case WORD_CAPTAIN_RIGHT_RDMI: ToggleRdmiOrHeading(RDMI_CAPTAIN_RIGHT); break;
        case WORD_FO_LEFT_RDMI: ToggleRdmiOrHeading(RDMI_FO_LEFT); break;
        case WORD_FO_RIGHT_RDMI: ToggleRdmiOrHeading(RDMI_FO_RIGHT); break;
        // RDMI_SWITCH_COUNT is the index just past the RDMI switches, which stands for the heading
        // reference.
        case WORD_HEADING_REFERENCE: ToggleRdmiOrHeading(RDMI_SWITCH_COUNT); break;
        default: break;
    }
}

// Polled in this order; the hub's key test in mode 1 decides what is a new press.
constexpr int32_t kPolledWords[] = {
    WORD_TAKE_OFF_POWER,       WORD_CLIMB_POWER,         WORD_DERATED_CLIMB_1,        WORD_DERATED_CLIMB_2,
    WORD_CONTINUOUS_POWER,     WORD_CRUISE_POWER,        WORD_OVERHEAD_DOME_LIGHTS,   WORD_NAVIGATION_LIGHTS,
    WORD_RED_STROBES,          WORD_WHITE_STROBES,       WORD_WING_INSPECTION_LIGHTS, WORD_TAIL_RECOGNITION_LIGHTS,
    WORD_PANEL_FLOODS,         WORD_TAXI_LIGHTS,         WORD_LEFT_TURNOFF_LIGHT,     WORD_RIGHT_TURNOFF_LIGHT,
    WORD_LEFT_LANDING_LIGHT,   WORD_RIGHT_LANDING_LIGHT, WORD_NOSE_LANDING_LIGHT,     WORD_ALL_LANDING_LIGHTS,
    WORD_CAPTAIN_LEFT_RDMI,    WORD_CAPTAIN_RIGHT_RDMI,  WORD_FO_LEFT_RDMI,           WORD_FO_RIGHT_RDMI,
    WORD_HEADING_REFERENCE,
};

// The word number is also the index into the record's words. The loop does not stop at a hit, so
// several keys pressed together are handled in the same step, in the order of the list.
void PollAssignments() {
    if (keyAssignmentRecord == nullptr) return;
    for (int32_t word : kPolledWords) {
        if (HubKeyPressed(&keyAssignmentRecord->words[word], KEY_TEST_KEY_DOWN) != 0) RunAssignment(word);
    }
}

}  // namespace

void ComputeReferenceSpeeds() {
    CockpitStateRecord* c = cockpitStateRecord;
    const PerformanceRecord* p = Performance();
    // This return and the one below leave the earlier reference values and the speed window as
    // they were.
    if (c == nullptr || FmcState() == nullptr || p == nullptr || afdsRecord == nullptr) return;
    const bool onGround = RefreshToken(TOKEN_ON_GROUND) == kOnGroundToken;
    // No speeds are set without a gross weight. Takeoff flaps of 0 stop the calculation only on
    // the ground, since in flight only the flaps-30 VREF is used.
    if (p->grossWeight == 0.0f || (p->takeoffFlaps == 0 && onGround)) return;
    int32_t speeds[6];
    // The weight is held in thousands and loses its fraction before the multiplication: 142.7
    // becomes 142 and is looked up as 142000.
    LookupApproachSpeeds(speeds, p->takeoffFlaps, static_cast<int32_t>(p->grossWeight) * 1000);
    const int32_t v1 = speeds[0];
    const int32_t vr = speeds[1];
    const int32_t v2 = speeds[2];
    const int32_t vref = speeds[5];   // flaps 30
    const bool secondReference = (c->optionBits & OPTION_SECOND_SPEED_REFERENCE) != 0;
    int32_t* r = c->speedReferenceValues;
    if (onGround) {
        // Only on the ground is V2 put into the speed window, after the window is switched to
        // knots so that the number is not taken for a Mach value.
        afdsRecord->speedWindowMach = SPEED_WINDOW_KNOTS;
        afdsRecord->speedWindow = static_cast<int16_t>(v2);
        r[0] = v1;
        // The option replaces the VREF + 20 entry with VR. With V1 135, VR 138 and VREF 140 the
        // list is 135, 138, 180, 200, 220 with the option and 135, 160, 180, 200, 220 without it.
        r[1] = secondReference ? vr : vref + kVrefPlus20;
        r[2] = vref + kVrefPlus40;
        r[3] = vref + kVrefPlus60;
        r[4] = vref + kVrefPlus80;
    } else {
        // In flight both option settings step by 20 from VREF (the second value
        // with the option set once read VREF + 2).
        r[0] = vref;
        r[1] = vref + kVrefPlus20;
        r[2] = vref + kVrefPlus40;
        r[3] = vref + kVrefPlus60;
        r[4] = vref + kVrefPlus80;
    }
}

void ExecuteCommandsAndAssignments() {
    // The helpers called below use both records without testing them, so this test has to come
    // first.
    if (hubMainRecord == nullptr || cockpitStateRecord == nullptr) return;
    // Runs ahead of the snapshot so that the snapshot already shows the command's effect.
    TakeCommand();
    auto* snapshot = static_cast<PanelStateSnapshot*>(atFrame.hubTable.entries[HUB_ENTRY_PANEL_STATE_SNAPSHOT]);
    // A missing snapshot entry skips only the report; keys are still polled.
    if (snapshot != nullptr) FillPanelStateSnapshot(snapshot);
    // Comes after the snapshot, so what a key press changes is first reported at the next step.
    PollAssignments();
}

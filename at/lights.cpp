/*
 * A table with one row per light drives this code: the row gives the light's two variable names,
 * its power source and how its toggle behaves. RegisterLightVariables must run first, because
 * UpdateLights overwrites the record's switch fields with whatever the variables hold, and
 * unseeded variables would replace the saved positions. Each pass then combines switch position
 * with bus power and sends a toggle event only where the simulator's light disagrees.
 * ToggleLightSwitch changes field and variable together, so the next pass reads back the same
 * position. All of them share cockpitStateRecord and do nothing while it is null.
 */
#include "at/lights.h"

#include <cstring>

#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// What takes a light's power: its bus (2 = powered) and, for some, the systems'
// load-shed flag of that side.
enum LightPower : int32_t {
    POWER_LEFT_BUS,
    POWER_RIGHT_BUS,
    POWER_LEFT_BUS_UNSHED,
    POWER_RIGHT_BUS_UNSHED,
};

enum ToggleKind : int32_t {
    TOGGLE_HUB_CLICK,     // the hub's switch sound
    TOGGLE_MODULE_CLICK,  // the module's own "CLICK"
    TOGGLE_PANEL_STATE,   // through the panel-light toggle state, no sound
    TOGGLE_NONE,
};

struct LightRow {
    const char* switchVariable;
    const char* powerVariable;
    LightPower power;
    ToggleKind toggle;
};

// In registration order, indexed by LightSwitch.
constexpr LightRow kLights[LIGHT_SWITCH_COUNT] = {
    {"ZOMALightOvrdSwitch", "ZOMALightOvrdPower", POWER_LEFT_BUS, TOGGLE_HUB_CLICK},
    {"ZOMALightNavSwitch", "ZOMALightNavPower", POWER_RIGHT_BUS, TOGGLE_HUB_CLICK},
    {"ZOMALightBeaconSwitch", "ZOMALightBeaconPower", POWER_RIGHT_BUS, TOGGLE_HUB_CLICK},
    {"ZOMALightStrobeSwitch", "ZOMALightStrobePower", POWER_LEFT_BUS, TOGGLE_HUB_CLICK},
    {"ZOMALightWingSwitch", "ZOMALightWingPower", POWER_RIGHT_BUS_UNSHED, TOGGLE_HUB_CLICK},
    {"ZOMALightRecogSwitch", "ZOMALightRecogPower", POWER_RIGHT_BUS_UNSHED, TOGGLE_HUB_CLICK},
    {"ZOMALightPanelSwitch", "ZOMALightPanelPower", POWER_LEFT_BUS, TOGGLE_PANEL_STATE},
    {"ZOMALightPedestalSwitch", "ZOMALightPedestalPower", POWER_LEFT_BUS, TOGGLE_NONE},
    {"ZOMALightTaxiSwitch", "ZOMALightTaxiPower", POWER_LEFT_BUS, TOGGLE_MODULE_CLICK},
    {"ZOMALightTurnLSwitch", "ZOMALightTurnLPower", POWER_LEFT_BUS, TOGGLE_MODULE_CLICK},
    {"ZOMALightTurnRSwitch", "ZOMALightTurnRPower", POWER_RIGHT_BUS, TOGGLE_MODULE_CLICK},
    {"ZOMALightLLLeftSwitch", "ZOMALightLLLeftPower", POWER_LEFT_BUS_UNSHED, TOGGLE_MODULE_CLICK},
    {"ZOMALightLLRightSwitch", "ZOMALightLLRightPower", POWER_RIGHT_BUS_UNSHED, TOGGLE_MODULE_CLICK},
    {"ZOMALightLLNoseSwitch", "ZOMALightLLNosePower", POWER_LEFT_BUS_UNSHED, TOGGLE_MODULE_CLICK},
};

// Entry i goes with rdmiSwitches[i] in the record, both at seeding and in the pass, so the order
// here must match that array.
constexpr const char* kRdmiVariables[RDMI_SWITCH_COUNT] = {
    "ZOMARMICaptLSwitch", "ZOMARMICaptRSwitch", "ZOMARMIFOLSwitch", "ZOMARMIFORSwitch"};

// The simulator's lights kept in step: the token that shows each and its toggle event.
struct SimulatorLight {
    // The simulator offers a toggle rather than a set, so the token must be compared with the
    // wanted state before the event is sent.
    GAUGE_TOKEN token;
    ID32 toggleEvent;
};
constexpr SimulatorLight kPowerLight = {620, 0x10348};
constexpr SimulatorLight kOvrdLight = {10, 0x100D6};
constexpr SimulatorLight kNavLight = {619, 0x1034B};
constexpr SimulatorLight kBeaconLight = {368, 0x102BF};
constexpr SimulatorLight kStrobeLight = {11, 0x10018};
constexpr SimulatorLight kWingLight = {621, 0x1034A};
constexpr SimulatorLight kRecogLight = {622, 0x10349};
constexpr SimulatorLight kTaxiGroup = {369, 0x102C0};
constexpr SimulatorLight kLandingGroup = {14, 0x100D7};
// The pass refreshes them in this order.
constexpr GAUGE_TOKEN kLightTokens[] = {10, 11, 14, 368, 369, 619, 620, 621, 622};
// A group light (several lamps on one simulator light) counts as on above this.
constexpr double kGroupLightThreshold = 0.5;
// SND_RESOURCE makes "CLICK" a resource name looked up in the given module; SND_ASYNC lets the
// call return while the sound plays.
constexpr DWORD kModuleClickFlags = SND_RESOURCE | SND_ASYNC;

// The six lights that each have a simulator light of their own, in pass order.
struct SingleLight {
    int32_t light;
    SimulatorLight simulator;
};
constexpr SingleLight kSingleLights[] = {
    {LIGHT_SWITCH_OVRD, kOvrdLight},     {LIGHT_SWITCH_NAV, kNavLight},   {LIGHT_SWITCH_BEACON, kBeaconLight},
    {LIGHT_SWITCH_STROBE, kStrobeLight}, {LIGHT_SWITCH_WING, kWingLight}, {LIGHT_SWITCH_RECOG, kRecogLight},
};

// Without an electrical record the bus reads 0, which is not the powered value 2, so every light
// counts as unpowered.
int32_t LeftBus() { return electricalRecord != nullptr ? electricalRecord->leftMainAcBus : 0; }
int32_t RightBus() { return electricalRecord != nullptr ? electricalRecord->rightMainAcBus : 0; }

bool PowerAvailable(LightPower power) {
    const ElectricalSystemRecord* e = electricalRecord;
    switch (power) {
        case POWER_LEFT_BUS:
            return BusPowered(LeftBus());
        case POWER_RIGHT_BUS:
            return BusPowered(RightBus());
        case POWER_LEFT_BUS_UNSHED:
            // The bus test must stay first: with a null record it fails on bus 0, and the && then
            // keeps e from being dereferenced. With a record, bus 2 and shed flag 0 give power,
            // while bus 2 and shed flag 1 do not.
            return BusPowered(LeftBus()) && e->leftLoadShed == 0;
        case POWER_RIGHT_BUS_UNSHED:
            return BusPowered(RightBus()) && e->rightLoadShed == 0;
    }
    return false;
}

// Checks nothing: the caller must already have a non-null record and a light within 0 to
// LIGHT_SWITCH_COUNT - 1.
int32_t& SwitchField(int32_t light) { return cockpitStateRecord->lightSwitches[light]; }

bool LightPowered(int32_t light) { return SwitchField(light) != 0 && PowerAvailable(kLights[light].power); }

// A switch variable back into its field, truncated toward zero.
int32_t ReadSwitchVariable(const char* name) {
    // A fraction is lost here: a variable at 0.7 becomes 0 and the switch reads as off.
    return TruncateToInt32(get_named_variable_value(KnownNamedVariable(name)));
}

void ReadLightSwitchBack(int32_t light) { SwitchField(light) = ReadSwitchVariable(kLights[light].switchVariable); }

// Works from the record's field, not the switch variable, so in the pass the switch has to be read
// back first or the power variable lags one pass behind.
void WritePowerVariable(int32_t light) { SetNamedValue(kLights[light].powerVariable, LightPowered(light) ? 1.0 : 0.0); }

// All 64 bits compared with those of 1.0.
bool IsExactlyOne(double value) {
    const double one = 1.0;
    return std::memcmp(&value, &one, sizeof(value)) == 0;
}

// A light compared exactly: on is exactly 1.0, off is 0.0 (or -0.0).
void KeepExactLight(const SimulatorLight& light, bool wantedOn) {
    const double shown = TokenValue(light.token);
    // A value in between counts as wrong both ways: at 0.5 a toggle is sent whether the light is
    // wanted on or off.
    if (wantedOn ? !IsExactlyOne(shown) : shown != 0.0) trigger_key_event(light.toggleEvent, 0);
}

// A group light: a token of exactly the threshold sends nothing either way.
void KeepGroupLight(const SimulatorLight& light, bool wantedOn) {
    const double shown = TokenValue(light.token);
    // With the token at 0.7, wanting the light on sends nothing and wanting it off sends one
    // toggle.
    if (wantedOn ? shown < kGroupLightThreshold : shown > kGroupLightThreshold) {
        trigger_key_event(light.toggleEvent, 0);
    }
}

// Three lamps on one simulator light: on while any of them is powered; each
// power variable by its own row.
void UpdateGroupLight(const int32_t (&lights)[3], const SimulatorLight& group) {
    bool wanted = false;
    for (int32_t light : lights) {
        // Read before the || below, which stops evaluating once one lamp is powered; placed inside
        // it, the later lamps' switches would not be copied to the record.
        ReadLightSwitchBack(light);
        wanted = wanted || LightPowered(light);
    }
    KeepGroupLight(group, wanted);
    for (int32_t light : lights) WritePowerVariable(light);
}

// Any non-zero value flips to 0, so a switch variable set to 2 from outside still turns off at the
// first toggle.
int32_t Flipped(int32_t value) { return value == 0 ? 1 : 0; }

}  // namespace

const char* LightSwitchVariable(int32_t light) {
    // An index out of range yields an empty string, not null, so the result can be used as text
    // without a check.
    return light >= 0 && light < LIGHT_SWITCH_COUNT ? kLights[light].switchVariable : "";
}

const char* RdmiSwitchVariable(int32_t rdmi) { return rdmi >= 0 && rdmi < RDMI_SWITCH_COUNT ? kRdmiVariables[rdmi] : ""; }

void RegisterLightVariables() {
    if (cockpitStateRecord == nullptr) return;
    for (const LightRow& row : kLights) {
        register_named_variable(row.switchVariable);
        register_named_variable(row.powerVariable);
    }
    for (const char* name : kRdmiVariables) register_named_variable(name);
    register_named_variable(kHeadingReferenceVariable);

    // Seeding comes after registration and goes from record to variable, the reverse of the pass;
    // the power variables get their first values from the same fields.
    for (int32_t light = 0; light < LIGHT_SWITCH_COUNT; ++light) {
        SetNamedValue(kLights[light].switchVariable, static_cast<double>(SwitchField(light)));
        WritePowerVariable(light);
    }
    for (int32_t rdmi = 0; rdmi < RDMI_SWITCH_COUNT; ++rdmi) {
        SetNamedValue(kRdmiVariables[rdmi], static_cast<double>(cockpitStateRecord->rdmiSwitches[rdmi]));
    }
    SetNamedValue(kHeadingReferenceVariable, static_cast<double>(cockpitStateRecord->headingReferenceTrue));
}

void UpdateLights() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    // The tokens are read once for the whole pass, ahead of all comparisons, which would otherwise
    // judge the lights by an earlier pass's values.
    RefreshTokens(kLightTokens, static_cast<int>(sizeof(kLightTokens) / sizeof(kLightTokens[0])));

    // This light has no switch: either bus alone keeps it on, and it goes off when both are
    // unpowered.
    KeepExactLight(kPowerLight, BusPowered(LeftBus()) || BusPowered(RightBus()));

    for (const SingleLight& single : kSingleLights) {
        // The read-back leads because the power variable and the simulator's light are both
        // derived from the field it fills.
        ReadLightSwitchBack(single.light);
        WritePowerVariable(single.light);
        KeepExactLight(single.simulator, LightPowered(single.light));
    }

    ReadLightSwitchBack(LIGHT_SWITCH_PANEL);
    WritePowerVariable(LIGHT_SWITCH_PANEL);
    // The pedestal lights follow their switch by the same rule as the floods:
    // otherwise their power variable would keep its value from the last connect.
    ReadLightSwitchBack(LIGHT_SWITCH_PEDESTAL);
    WritePowerVariable(LIGHT_SWITCH_PEDESTAL);

    const int32_t taxiGroup[] = {LIGHT_SWITCH_TAXI, LIGHT_SWITCH_TURNOFF_LEFT, LIGHT_SWITCH_TURNOFF_RIGHT};
    UpdateGroupLight(taxiGroup, kTaxiGroup);
    const int32_t landingGroup[] = {LIGHT_SWITCH_LANDING_LEFT, LIGHT_SWITCH_LANDING_RIGHT, LIGHT_SWITCH_LANDING_NOSE};
    UpdateGroupLight(landingGroup, kLandingGroup);

    for (int32_t rdmi = 0; rdmi < RDMI_SWITCH_COUNT; ++rdmi) c->rdmiSwitches[rdmi] = ReadSwitchVariable(kRdmiVariables[rdmi]);
    c->headingReferenceTrue = ReadSwitchVariable(kHeadingReferenceVariable);
}

int32_t ToggleLightSwitch(int32_t light) {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr || light < 0 || light >= LIGHT_SWITCH_COUNT) return 0;
    const LightRow& row = kLights[light];
    switch (row.toggle) {
        case TOGGLE_HUB_CLICK:
            SwitchField(light) = Flipped(SwitchField(light));
            // Without this write the next pass would read the old position from the variable and
            // undo the flip.
            SetNamedValue(row.switchVariable, static_cast<double>(SwitchField(light)));
            if (hubMainRecord != nullptr && hubMainRecord->switchSoundService != nullptr) {
                // The service is given the new position, since the field has already been flipped.
                hubMainRecord->switchSoundService(SwitchField(light));
            }
            break;
        case TOGGLE_MODULE_CLICK:
            SwitchField(light) = Flipped(SwitchField(light));
            SetNamedValue(row.switchVariable, static_cast<double>(SwitchField(light)));
            PlaySoundA("CLICK", atFrame.clickModuleHandle, kModuleClickFlags);
            break;
        case TOGGLE_PANEL_STATE:
            c->panelLightToggleState = Flipped(c->panelLightToggleState);
            // The switch takes the flipped toggle state, not the opposite of its own last
            // position, so the two agree after each toggle.
            SwitchField(light) = c->panelLightToggleState;
            SetNamedValue(row.switchVariable, static_cast<double>(SwitchField(light)));
            break;
        case TOGGLE_NONE:
            break;
    }
    return 0;
}

#include "sim/flight/flight_events.h"

#include <algorithm>

#include "sim/flight/flight_tokens.h"
#include "sim/sim_state.h"

namespace sim {

using namespace flight;

namespace {

constexpr double kAileronLimit = 16383.0;
constexpr double kLeverLimit = 16383.0;
constexpr double kReverseLeverLimit = kReverseLeverFull;
constexpr double kMaxSimulatorAutobrake = 5.0;
constexpr double kFlapsFull = 16383.0;
constexpr double kFlapsHandleDetent = 2730.0;
constexpr double kSpoilerArmedHandle = 2300.0;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRudderTrimStepRad = 0.1 * kDegToRad;
constexpr double kRudderTrimLimitRad = 20.0 * kDegToRad;

double Signed(uint32_t value) { return static_cast<int32_t>(value); }

// 0x100E3: the aileron command, read back as the aileron trim token.
void SetAileron(SimState& state, uint32_t value) {
    const double aileron = std::clamp(Signed(value), -kAileronLimit, kAileronLimit);
    state.SetToken(AILERON_TRIM, -aileron / kAileronUnitsPerTrim);
}

// 0x100A2: the flap handle, 0..16383.
void SetFlapsHandle(SimState& state, uint32_t value) { state.SetToken(FLAPS_HANDLE, std::clamp(Signed(value), 0.0, kFlapsFull)); }
// 0x100DE / 0x100DF: the handle one detent down (toward full) or up.
void FlapsHandleDetentDown(SimState& state, uint32_t) {
    state.SetToken(FLAPS_HANDLE, std::min(state.Token(FLAPS_HANDLE) + kFlapsHandleDetent, kFlapsFull));
}
void FlapsHandleDetentUp(SimState& state, uint32_t) {
    state.SetToken(FLAPS_HANDLE, std::max(state.Token(FLAPS_HANDLE) - kFlapsHandleDetent, 0.0));
}

// The gear handle: 0x1021F up, 0x10220 down, 0x100A4 set (0 up, anything else down).
void GearUp(SimState& state, uint32_t) { state.SetToken(GEAR_HANDLE, 0.0); }
void GearDown(SimState& state, uint32_t) { state.SetToken(GEAR_HANDLE, kGearDownPosition); }
void SetGear(SimState& state, uint32_t value) { state.SetToken(GEAR_HANDLE, value != 0 ? kGearDownPosition : 0.0); }

void SetRudder(SimState& state, uint32_t value) { state.SetToken(RUDDER, Signed(value)); }

// The surfaces' position events (0x1009F ailerons, 0x1009E elevator, 0x100A0
// rudder): the value is minus the deflection, 16383 full.
double Deflection(uint32_t value) { return std::clamp(Signed(value), -kAileronLimit, kAileronLimit); }
void SetElevatorPosition(SimState& state, uint32_t value) {
    state.SetToken(ELEVATOR_POSITION, -Deflection(value) / kElevatorPositionUnits);
}
void SetRudderPosition(SimState& state, uint32_t value) { state.SetToken(RUDDER, -Deflection(value) / kRudderPositionUnits); }

void RudderTrimStep(SimState& state, double stepRad) {
    state.SetToken(RUDDER_TRIM_RAD, std::clamp(state.Token(RUDDER_TRIM_RAD) + stepRad, -kRudderTrimLimitRad, kRudderTrimLimitRad));
}
void RudderTrimLeft(SimState& state, uint32_t) { RudderTrimStep(state, -kRudderTrimStepRad); }
void RudderTrimRight(SimState& state, uint32_t) { RudderTrimStep(state, kRudderTrimStepRad); }

// 0x100E6 carries minus the trim, 0x100AA the trim itself.
void SetElevatorTrimNegated(SimState& state, uint32_t value) {
    state.SetToken(ELEVATOR_TRIM_RAD, -Signed(value) / kTrimUnitsPerRadian);
}
void SetElevatorTrim(SimState& state, uint32_t value) { state.SetToken(ELEVATOR_TRIM_RAD, Signed(value) / kTrimUnitsPerRadian); }

double Lever(uint32_t value) { return std::clamp(Signed(value), kReverseLeverLimit, kLeverLimit); }
void SetBothThrottles(SimState& state, uint32_t value) {
    state.SetToken(LEFT_THROTTLE, Lever(value));
    state.SetToken(RIGHT_THROTTLE, Lever(value));
}
void SetLeftThrottle(SimState& state, uint32_t value) { state.SetToken(LEFT_THROTTLE, Lever(value)); }
void SetRightThrottle(SimState& state, uint32_t value) { state.SetToken(RIGHT_THROTTLE, Lever(value)); }

void AutobrakeUp(SimState& state, uint32_t) {
    state.SetToken(SIM_AUTOBRAKE, std::min(state.Token(SIM_AUTOBRAKE) + 1.0, kMaxSimulatorAutobrake));
}
void AutobrakeDown(SimState& state, uint32_t) { state.SetToken(SIM_AUTOBRAKE, std::max(state.Token(SIM_AUTOBRAKE) - 1.0, 0.0)); }

// The NAV 1 radio: its frequency as four BCD digits by the FMC's ILS tuning
// (the audio system's 0x100AD is the core table's) and its course.
void SetNav1Frequency(SimState& state, uint32_t value) { state.SetToken(NAV1_FREQUENCY_BCD, value & 0xFFFFu); }
void SetNav1Course(SimState& state, uint32_t value) { state.SetToken(NAV1_OBS, static_cast<double>(value % 360u)); }

void SetVerticalSpeedReference(SimState& state, uint32_t value) { state.SetToken(AP_VS_REFERENCE, Signed(value)); }
void SetAltitudeReference(SimState& state, uint32_t value) { state.SetToken(AP_ALTITUDE_REFERENCE, Signed(value)); }
// Moving the speedbrake handle disarms it; 0x10212 arms it, the handle in its ARMED detent.
void SetSpoilers(SimState& state, uint32_t value) {
    state.SetToken(SPOILER_HANDLE, Signed(value));
    state.SetToken(SPOILERS_ARMED, 0.0);
}
void ArmSpoilers(SimState& state, uint32_t) {
    state.SetToken(SPOILER_HANDLE, kSpoilerArmedHandle);
    state.SetToken(SPOILERS_ARMED, 1.0);
}
void ToggleParkingBrake(SimState& state, uint32_t) {
    state.SetToken(PARKING_BRAKE, state.Token(PARKING_BRAKE) != 0.0 ? 0.0 : 1.0);
}

// The engines' fuel valves and starters: the thrust module's start and cut-off.
template <uint32_t Token, int Value>
void SetEngineToken(SimState& state, uint32_t) {
    state.SetToken(Token, Value);
}

// Each state event answers its trigger, so the AFDS sends it once.
template <uint32_t Token, int Value>
void SetTrigger(SimState& state, uint32_t) {
    state.SetToken(Token, Value);
}

constexpr KeyEventEffect kFlightEffects[] = {
    {0x100A2, SetFlapsHandle},
    {0x100AC, SetNav1Frequency},
    {0x100B4, SetNav1Course},
    {0x100DE, FlapsHandleDetentDown},
    {0x100DF, FlapsHandleDetentUp},
    {0x1021F, GearUp},
    {0x10220, GearDown},
    {0x100A4, SetGear},
    {0x100E3, SetAileron},
    {0x100E4, SetRudder},
    {0x1009F, SetAileron},
    {0x1009E, SetElevatorPosition},
    {0x100A0, SetRudderPosition},
    {0x102E6, RudderTrimLeft},
    {0x102E7, RudderTrimRight},
    {0x100E6, SetElevatorTrimNegated},
    {0x100AA, SetElevatorTrim},
    {0x100A1, SetBothThrottles},
    {0x1011C, SetLeftThrottle},
    {0x1011D, SetRightThrottle},
    {0x102FA, AutobrakeUp},
    {0x102FB, AutobrakeDown},
    {0x101F4, SetVerticalSpeedReference},
    {0x1024C, SetAltitudeReference},
    {0x100FA, SetSpoilers},
    {0x10212, ArmSpoilers},
    {0x100D8, ToggleParkingBrake},
    {0x100FF, SetTrigger<STATE_TRIGGER_A, 0>},
    {0x102F0, SetTrigger<STATE_TRIGGER_B, 1>},
    {0x10144, SetTrigger<STATE_TRIGGER_C, 0>},
    {0x10347, SetTrigger<STATE_TRIGGER_D, 0>},
    {0x101BF, SetEngineToken<LEFT_FUEL, 1>},
    {0x101C4, SetEngineToken<RIGHT_FUEL, 1>},
    {0x101C3, SetEngineToken<LEFT_FUEL, 0>},
    {0x101C8, SetEngineToken<RIGHT_FUEL, 0>},
    {0x102FC, SetEngineToken<LEFT_STARTER, 1>},
    {0x102FD, SetEngineToken<RIGHT_STARTER, 1>},
};

}  // namespace

void ApplyFlightKeyEventEffect(SimState& state, uint32_t eventId, uint32_t value) {
    for (const KeyEventEffect& effect : kFlightEffects) {
        if (effect.eventId == eventId) effect.apply(state, value);
    }
}

const KeyEventEffect* FlightKeyEventEffects(int* count) {
    *count = static_cast<int>(sizeof(kFlightEffects) / sizeof(kFlightEffects[0]));
    return kFlightEffects;
}

}  // namespace sim

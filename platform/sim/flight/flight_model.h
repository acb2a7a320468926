// The simulator's small flight model: just enough aircraft for the autopilot's own
// key events to fly it. The aileron command sets a roll rate (with a short lag),
// bank and true airspeed turn the heading, the elevator trim against an
// equilibrium trim accelerates the vertical speed, thrust against drag and climb
// changes the speed, and ground speed with the wind moves the position. Each frame
// it writes the air-data, attitude, position, engine and clock tokens, and, until
// the thrust module publishes its own, an AirDataBlock and the engine values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/flight/engine_schedule.h"
#include "sim/flight/nav_receivers.h"

namespace sim {

class SimState;

struct AircraftState {
    double latitudeDeg = 47.4490;     // parked at the start
    double longitudeDeg = -122.3093;
    double altitudeFt = 0.0;
    double groundElevationFt = 0.0;
    double trueHeadingDeg = 0.0;
    double bankDeg = 0.0;             // left wing down positive, as the bank token
    double rollRateDegPerS = 0.0;
    double verticalSpeedFpm = 0.0;
    double iasKt = 0.0;
    double n1Percent[2] = {0.0, 0.0};
    double n2Percent[2] = {0.0, 0.0};
    bool engineRunning[2] = {false, false};
    double starterEngagedForS[2] = {0.0, 0.0};   // the starter stays in this long yet
    bool airborne = false;
    double windFromDeg = 0.0;
    double windKt = 0.0;
    double magneticVariationDeg = 0.0;
    double flapsPosition = 0.0;       // both sides, 0..16383
    double gearPosition = 16383.0;    // the three legs together, 0 up .. 16383 down
    // The landing autobrake brakes from the touchdown until the aircraft stops
    // or leaves the ground again; the RTO brakes once the levers come back to
    // idle at speed, until it stops.
    bool touchedDown = false;
    bool rejectingTakeoff = false;
    double rolloutFt = 0.0;           // the ground run since the last touchdown or placing
    // Center, left main, right main, in 2^-23 of each tank.
    double tankLevel[3] = {0.25 * 8388608.0, 0.8 * 8388608.0, 0.8 * 8388608.0};
};

// What the model derives from its state for one frame.
struct AirData {
    double tasKt;
    double mach;
    double oatDegC;
    double flightPathDeg;
    double angleOfAttackDeg;
    double pitchDeg;                  // nose up positive
    double groundNorthKt;
    double groundEastKt;
};

class FlightModel {
public:
    // At the simulator's start: a parked aircraft and the static tokens the
    // gauges need to see (rate 1.0, no pending simulator triggers).
    void Reset(SimState& state);
    // The aircraft's engine tables from its folder (a host path), as the
    // simulator reads Aircraft.cfg and the .air file it names; without them the
    // engines run on the linear schedule. *note says what was missing.
    void LoadAircraft(const std::string& folder, std::string* note);
    // The navigation data the NAV receivers receive (the folder of wpNavAID.txt
    // and wpNavAPT.txt, a host path).
    void LoadNavigationData(const std::string& folder) { receivers_.Load(folder); }
    const flight::NavReceivers& Receivers() const { return receivers_; }
    // One frame of ms: the dynamics, then the tokens.
    void BeginFrame(SimState& state, uint32_t ms);
    // After the gauges ran: the frame observers (tracked values).
    void EndFrame();

    // Scenario settings. Altitude and speed leave the aircraft in steady flight:
    // the trim and the thrust are set to their equilibrium values.
    void SetPosition(SimState& state, double latitudeDeg, double longitudeDeg);
    void SetAltitude(SimState& state, double altitudeFt);
    void SetMagneticHeading(SimState& state, double headingDeg);
    // The terrain elevation under the aircraft; the radio height follows it.
    void SetGroundElevation(SimState& state, double elevationFt);
    void SetSpeed(SimState& state, double iasKt);
    // Placed in the air the aircraft flies clean (gear up), placed on the ground
    // it stands on its gear; a lift-off leaves the ground with the gear as it is.
    void SetAirborne(SimState& state, bool airborne);
    void LiftOff(SimState& state);
    void SetWind(SimState& state, double fromDeg, double speedKt);
    void SetThrottle(SimState& state, double left, double right);
    // Both engines burning with their fuel on, or stopped with it off.
    void SetEnginesRunning(SimState& state, bool running);
    // A tank's level, and a level written from outside (FSUIPC), in 2^-23 of the tank.
    double TankLevel(int tank) const;
    double TankGallons(int tank) const;
    double TankPounds(int tank) const;
    void SetTankLevel(SimState& state, int tank, double level);

    const AircraftState& Aircraft() const { return aircraft_; }
    AirData Derived() const;   // kept for the state it was derived from: asked many times a frame
    // The values scripts read by name: heading, track, altitude, ias, tas, mach,
    // vs, bank (right wing down positive), pitch (nose up positive), lat, lon,
    // radioheight, n1l, n1r, n2l, n2r, rollout. False for an unknown name.
    bool Value(std::string_view name, double* value) const;
    static const std::vector<std::string>& ValueNames();

    // Observers run at the end of every frame until the simulator resets.
    void AddFrameObserver(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

    // The equilibrium values of the model, for tests and presets.
    static double EquilibriumTrimUnits(double iasKt, double bankDeg);
    static double EquilibriumN1(double iasKt, double altitudeFt);
    // What the configuration adds to the level-flight N1 (the drag of the flaps,
    // the gear and the speedbrake): 0 clean. Surfaces, legs and handle on their
    // token scales (0..16383).
    static double ConfigurationN1(double iasKt, double flapsSurface, double gearPosition, double spoilerHandle);
    // The level-flight N1 now: the clean aircraft's and its configuration's, from
    // the surfaces, legs and handle the tokens show.
    double LevelFlightN1(const SimState& state) const;
    double ConfigurationN1Now(const SimState& state) const;
    // The lever (0..16383) that gives an N1 now, on the engines' schedule.
    double LeverForN1(double n1Percent) const;

    // A script wrote the token: it is the script's from now on, whatever value it wrote.
    void TakeOverToken(uint32_t token) { Written(token).overridden = true; }

private:
    flight::EngineConditions EngineConditionsNow() const;
    double OutsideAirTemperatureC() const;
    bool ScriptOwns(const SimState& state, uint32_t token) const;
    void TakeScriptTemperature(const SimState& state);
    void IntegrateEngines(SimState& state, double dt);
    double BurnLbPerH(int engine) const;
    void BurnFuel(const SimState& state, double dt);
    void MoveFlaps(const SimState& state, double dt);
    void MoveGear(const SimState& state, double dt);
    void WriteTankTokens(SimState& state);
    void IntegrateAir(SimState& state, double dt);
    void IntegrateGround(const SimState& state, double dt);
    double WheelBrakingKtPerS(const SimState& state, double otherDecelerationKtPerS);
    void Push(const SimState& state, double dt);
    void IntegratePosition(double dt);
    void WriteTokens(SimState& state);
    void WriteEngineTokens(SimState& state);
    void WriteToken(SimState& state, uint32_t token, double value);
    void TrimForSteadyFlight(SimState& state);
    void SetGroundContact(SimState& state, bool airborne);

    AircraftState aircraft_;
    flight::EngineTables engineTables_;
    flight::NavReceivers receivers_;
    // The outside air temperature a script set (token 0x155): the air the model
    // flies in from then on; otherwise the standard atmosphere's.
    std::optional<double> scriptOatDegC_;
    uint64_t elapsedMs_ = 0;
    std::vector<std::function<void()>> observers_;
    // The value each output token was last given, and the tokens a script wrote
    // since: those are the script's from then on and the model leaves them. By
    // number below kDenseWrites (every output token; some hundred a frame), a map
    // beyond.
    struct TokenWrite {
        double value = 0.0;
        bool written = false;
        bool overridden = false;
    };
    static constexpr uint32_t kDenseWrites = 4096;
    std::vector<TokenWrite> denseWrites_ = std::vector<TokenWrite>(kDenseWrites);
    std::unordered_map<uint32_t, TokenWrite> sparseWrites_;
    TokenWrite& Written(uint32_t token) { return token < kDenseWrites ? denseWrites_[token] : sparseWrites_[token]; }
    const TokenWrite* FindWritten(uint32_t token) const;
    // The inputs of the last derivation, by their bits, and what it gave.
    struct DerivedFrom {
        uint64_t bits[8];
        bool operator==(const DerivedFrom&) const = default;
    };
    DerivedFrom DerivationInputs() const;
    AirData Derive() const;
    mutable DerivedFrom derivedFrom_ = {};
    mutable AirData derived_ = {};
    mutable bool derivedKept_ = false;
};

}  // namespace sim

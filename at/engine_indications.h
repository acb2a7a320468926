// The engine and APU indications the other modules show, written into the
// CockpitStateRecord every 100 ms. A running engine's shown values follow the
// simulator's through smoothing; an engine that does not run is simulated here:
// motoring on starter air, light-off, acceleration, windmilling and run-down,
// with the key events that give the simulator's engine its start and its fuel
// at their points. The fuel is cut off here too, and the APU runs on its start
// profile.
#pragma once

#include <cstdint>

// Units of the state: the APU and the two engines.
enum IndicationUnit : int { UNIT_APU = 0, UNIT_LEFT_ENGINE = 1, UNIT_RIGHT_ENGINE = 2, kIndicationUnits = 3 };

// A sequence arms with no start tick yet.
inline constexpr int32_t kNoStartTick = 99999;

// Simulator key events, sent with value 0.
inline constexpr uint32_t kLeftFuelCutOffEvent = 0x101C3;
inline constexpr uint32_t kRightFuelCutOffEvent = 0x101C8;
inline constexpr uint32_t kLeftFuelOnEvent = 0x101BF;
inline constexpr uint32_t kRightFuelOnEvent = 0x101C4;
inline constexpr uint32_t kLeftStartEvent = 0x102FC;
inline constexpr uint32_t kRightStartEvent = 0x102FD;
inline constexpr uint32_t kFuelOnPointEvent = 0x100EE;

struct EngineIndicationUnit {
    float n1Target, n1Shown;             // percent; for the APU its speed
    float n2Target, n2Shown;
    float egtTarget, egtShown;           // degrees C
    float fuelFlowTarget, fuelFlowShown; // 1000 lb/h
    float pressureTarget, pressureShown;
    float coolingCount;                  // sets the cooling rate after a shut-down
    int32_t running;                     // the simulator's combustion flag
    int32_t sequenceArmed;               // a start or relight in progress
    int32_t startTick;
    int32_t runningCycles;
    float pressureFloor;
};

struct EngineIndicationState {
    EngineIndicationUnit unit[kIndicationUnits];
    float apuStartProgress;              // indexes the APU start profile
    int32_t apuFirstCycle;
    // The inputs of the last cycle: taken as 1 without the engine-fuel record.
    int32_t fuelControl[2], fuelSupply[2], startAssist[2], lightOff[2];
    float ductPressurePsi[2];            // kept while the pneumatics record is empty
};
extern EngineIndicationState engineIndication;

// The engine start and its indications, last in the 100-ms cycle (after the
// engine values it shows).
void UpdateEngineStart();
// Post-install: the shown values continue from what the record holds.
void SeedEngineIndications();
void ResetEngineIndications();

// The outside TCAS computer TCAS2v7.dll, reached by ordinal. The module is linked
// against it when it loads (DllMain binds every ordinal the module uses, and the
// module does not load without them, as with an import by ordinal); the traffic
// step calls it through these pointers. Tests put a fake in their place.
//
// The blocks handed to it: the own-aircraft state, the intruder input, the
// advisory block, and the 100 traffic records with their count that outside
// displays read through the CockpitStateRecord.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/traffic_record.h"
#include "win32/win32.h"

inline constexpr const char kTcasLibraryPath[] = "gauges\\TCAS2v7.dll";

// The computer's functions, C calling convention, by their ordinals.
struct TcasImports {
    int32_t (*create)(int32_t kind);                               // 1
    int32_t (*release)(int32_t handle);                            // 2
    int32_t (*reset)(int32_t handle, void* advisory, int32_t zero);          // 3
    int32_t (*advisory)(int32_t handle, void* advisory, int32_t zero);       // 8
    int32_t (*updateOwn)(int32_t handle, void* ownState);                    // 12
    int32_t (*evaluate)(int32_t handle, void* intruder, void* result);       // 13
    int32_t (*keepOwnState)(void* ownState);                                 // 14
    int32_t (*keepIntruder)(void* intruder);                                 // 15
};
extern TcasImports tcasImports;

// Binds every ordinal from the library beside the gauges; false when the library
// or any of its functions is missing (nothing is kept then).
bool BindTcasImports();
void ReleaseTcasImports();

// The creation argument the module passes.
inline constexpr int32_t kTcasComputerKind = 3;

// The own-aircraft record. The words the connect service sets to 1 are named for
// their offsets: their meaning is the computer's.
struct TcasOwnState {
    float pressureAltitudeFt;
    float radioAltitudeFt;
    int32_t word8;
    float pressureMinusRadioFt;
    int32_t word16;
    int32_t word20;
    int32_t selectedAltitudeFt;
    float altimeterAltitudeFt;
    int32_t modeWord;            // 2, 0 or 1 (standby)
    int32_t word36;
    int32_t word40;
    int32_t climbBelow1500;
    int32_t climbBelow2500;
    int32_t word52;
    int32_t word56;
    int32_t slewing;
    float latitudeDeg;
    float longitudeDeg;
    float trueHeadingDeg;
};
static_assert(sizeof(TcasOwnState) == 76);
static_assert(offsetof(TcasOwnState, modeWord) == 32);
static_assert(offsetof(TcasOwnState, climbBelow1500) == 44);
static_assert(offsetof(TcasOwnState, word56) == 56);
static_assert(offsetof(TcasOwnState, trueHeadingDeg) == 72);

struct TcasIntruderInput {
    uint32_t objectId;
    float latitudeDeg;
    float longitudeDeg;
    float pressureAltitudeFt;
    uint8_t reserved_0x10[4];
    int32_t word20;
    int32_t word24;
    int32_t word28;
    uint8_t reserved_0x20[4];
    int32_t word36;
    int32_t word40;
};
static_assert(sizeof(TcasIntruderInput) == 44);
static_assert(offsetof(TcasIntruderInput, word20) == 20);
static_assert(offsetof(TcasIntruderInput, word28) == 28);
static_assert(offsetof(TcasIntruderInput, word40) == 40);

// The computer's answer for one target (one per TrafficRecord position): the
// vertical value, the code word (bits 16..19 and 20..23 are the records' lower and
// upper codes) and the shown byte, which the module zeroes before each call; the
// other bytes are the computer's.
struct TcasTargetResult {
    float verticalValue;
    uint32_t codeWord;
    uint8_t shown;
    uint8_t computerBytes_0x9[11];
};
static_assert(sizeof(TcasTargetResult) == 20);
static_assert(offsetof(TcasTargetResult, codeWord) == 4);
static_assert(offsetof(TcasTargetResult, shown) == 8);

// The module's TCAS blocks, alive as long as the module.
struct TcasBlocks {
    TcasOwnState own;
    TcasIntruderInput intruder;
    TcasAdvisoryBlock advisory;
    TrafficRecord traffic[kTrafficRecords];
    int32_t trafficCount;
    int32_t highestUpperCode;    // the word after the count
    TcasTargetResult results[kTrafficRecords];
};
extern TcasBlocks tcasBlocks;
extern int32_t tcasHandle;   // 0 = none

// Connect: creates the computer, publishes the blocks and hands over the own and
// intruder records. A handle held from an earlier connect is released first.
void ConnectTcasComputer();
// Disconnect: releases a held handle (a handle of 0 is never released).
void ReleaseTcasComputer();

void ResetTcasLink();

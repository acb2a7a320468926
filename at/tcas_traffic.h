// The TCAS step and the transponder of the warning cycle. Every other cycle the
// TCAS step derives the computer's mode word from the TCAS selector, runs the
// self-test, gathers the traffic within 40 nm from the simulator's traffic
// service into the TrafficRecords, feeds the computer when the traffic moved,
// and speaks its advisory. Every cycle the transponder step reports standby and
// ident through FSUIPC (the code digits: transponder_code.h).
#pragma once

#include <cstdint>

#include "panel/traffic_info.h"

// The TCAS computer's mode word, from the selector.
enum TcasModeWord : int32_t { TCAS_MODE_TA_RA = 0, TCAS_MODE_STANDBY = 1, TCAS_MODE_TA_ONLY = 2 };

// "No start held" for the self-test and the ident timers.
inline constexpr int32_t kTcasNoStartTick = 99999;
// The self-test lasts more than 216 ticks (12 s), an ident 324 ticks (18 s).
inline constexpr int32_t kTcasSelfTestTicks = 216;
inline constexpr int32_t kTransponderIdentTicks = 324;
// The traffic within 40 nm.
inline constexpr double kTrafficRadiusM = 74080.0;
// FSUIPC bytes of the transponder.
inline constexpr uint32_t kFsuipcTransponderStandby = 0x7B91;
inline constexpr uint32_t kFsuipcTransponderIdent = 0x7B93;

struct TcasState {
    int32_t modeWord;              // starts in standby
    int32_t selfTestStartTick;     // kTcasNoStartTick = none
    uint32_t previousChangeSum;
    // The traffic service, once found, with its variable and unit ids.
    ITrafficInfo* traffic;
    ENUM latitudeVar, longitudeVar, altitudeVar, headingVar, groundSpeedVar, verticalSpeedVar, atcIdVar;
    ENUM degreesUnit, feetUnit, knotsUnit, feetPerMinuteUnit;
    // The transponder.
    int32_t previousStandby;       // -1 before the first cycle
    int32_t identStartTick;        // kTcasNoStartTick = none
};
extern TcasState tcasState;

void RunTcasStep();
// Fills the TrafficRecords; 1 when nothing moved since the previous call, else 0.
int32_t AcquireTraffic();
void UpdateTcasComputer();
void UpdateTransponderFsuipc();

void ResetTcasTraffic();

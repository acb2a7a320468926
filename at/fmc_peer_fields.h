// The fields of the FMC's own records that the thrust module reads and, for the
// takeoff data, writes, by their offsets. The layouts belong to the FMC, which
// publishes the records through the hub's FmcDataTable; any entry may be null
// (the FMC not loaded), and the module then skips what needs it.
#pragma once

#include <cstdint>
#include <cstring>

#include "gaugekit/hub_records.h"

namespace fmc_peer {

template <class T>
T ReadAt(const void* record, uint32_t offset) {
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof(value));
    return value;
}

template <class T>
void WriteAt(void* record, uint32_t offset, T value) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof(value));
}

// PerformanceRecord (FmcDataTable entry 11).
inline constexpr int32_t kNoAssumedTemperature = 2000;
inline constexpr uint32_t kAssumedTemperatureOffset = 0x54;
inline constexpr uint32_t kAssumedTemperatureCompanionOffset = 0x58;   // cleared with the temperature
// The six takeoff-speed words, cleared whenever the assumed temperature changes.
inline constexpr uint32_t kTakeoffSpeedOffsets[6] = {0x38, 0x3c, 0x40, 0x44, 0x48, 0x4c};

inline int32_t AssumedTemperature(const PerformanceRecord* p) { return ReadAt<int32_t>(p, kAssumedTemperatureOffset); }
inline void SetAssumedTemperature(PerformanceRecord* p, int32_t degC) { WriteAt(p, kAssumedTemperatureOffset, degC); }
inline void ClearAssumedTemperatureCompanion(PerformanceRecord* p) {
    WriteAt<int32_t>(p, kAssumedTemperatureCompanionOffset, 0);
}
inline void ClearTakeoffSpeeds(PerformanceRecord* p) {
    for (uint32_t offset : kTakeoffSpeedOffsets) WriteAt<int32_t>(p, offset, 0);
}

// FmcStateRecord (entry 3): the flight phase (1 climb, 2 cruise, 3 descent) and
// the address of the NavRadioRecord.
inline constexpr uint32_t kFlightPhaseOffset = 0xa0;
inline constexpr uint32_t kNavRadioRecordOffset = 0x1ac;
inline int32_t FlightPhase(const FmcStateRecord* s) { return ReadAt<int32_t>(s, kFlightPhaseOffset); }
inline const void* NavRadioRecord(const FmcStateRecord* s) { return ReadAt<const void*>(s, kNavRadioRecordOffset); }

// NavRadioRecord: the VOR frequencies (MHz) and tuning modes (1 automatic, 3
// entered on the NAV RADIO page, 0 tuned from the radio panel).
inline float LeftVorFrequencyMhz(const void* radio) { return ReadAt<float>(radio, 0x04); }
inline int32_t LeftVorTuningMode(const void* radio) { return ReadAt<int32_t>(radio, 0x08); }
inline float RightVorFrequencyMhz(const void* radio) { return ReadAt<float>(radio, 0x14); }
inline int32_t RightVorTuningMode(const void* radio) { return ReadAt<int32_t>(radio, 0x18); }

inline PerformanceRecord* Performance() { return fmcDataTable != nullptr ? fmcDataTable->performance : nullptr; }
inline FmcStateRecord* FmcState() { return fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr; }

}  // namespace fmc_peer

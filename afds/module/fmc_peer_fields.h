// The few fields of the FMC's own records that the AFDS reads, by their offsets:
// the layouts belong to the FMC, which publishes the records through the hub's
// FmcDataTable (null until it runs, and the AFDS then skips what needs them).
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

// PerformanceRecord (entry 11 of the table).
inline float GrossWeightKlb(const PerformanceRecord* p) { return ReadAt<float>(p, 0x00); }   // 0.0 not entered
inline int32_t TakeoffFlaps(const PerformanceRecord* p) { return ReadAt<int32_t>(p, 0x2C); }  // 0 not entered
inline int32_t EnteredV1(const PerformanceRecord* p) { return ReadAt<int32_t>(p, 0x38); }     // 0 not entered
inline int32_t EnteredVr(const PerformanceRecord* p) { return ReadAt<int32_t>(p, 0x3C); }
inline int32_t EnteredV2(const PerformanceRecord* p) { return ReadAt<int32_t>(p, 0x40); }
inline int32_t CruiseAltitudeFt(const PerformanceRecord* p) { return ReadAt<int32_t>(p, 0x24); }   // 0 not entered

// FmcStateRecord (entry 3): the navigation-radio record's address, then its two
// frequencies (MHz) as the FMC's automatic tuning chose them.
// 1 climb, 2 cruise, 3 descent.
inline int32_t FlightPhase(const FmcStateRecord* s) { return ReadAt<int32_t>(s, 0xA0); }
inline const void* NavRadioRecord(const FmcStateRecord* s) { return ReadAt<const void*>(s, 0x1AC); }
inline float Nav1FrequencyMhz(const void* radio) { return ReadAt<float>(radio, 0x04); }
inline float Nav2FrequencyMhz(const void* radio) { return ReadAt<float>(radio, 0x14); }

inline const PerformanceRecord* Performance() {
    return fmcDataTable != nullptr ? fmcDataTable->performance : nullptr;
}
inline const FmcStateRecord* FmcState() { return fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr; }

}  // namespace fmc_peer

// The thrust module's Aircraft.cfg reader on any file: every value it stores is a
// finite number, whatever the keys hold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "at/aircraft_files.h"
#include "fuzz_harness.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    const std::string path = fuzz::WriteScratchFile("Aircraft.cfg", data, size);
    if (path.empty()) return 0;

    // make_unique value-initialises the record, so a field the reader does not touch holds its
    // starting value instead of indeterminate memory when it is checked below.
    auto record = std::make_unique<AircraftDataRecord>();
    ReadAircraftCfg(path.c_str(), record.get());
    const AircraftDataRecord& r = *record;
    // Gathered as doubles, which keep an infinity or a NaN that a field holds. Another field read
    // from the file has to be added here to be checked.
    const double values[] = {r.elevatorArea,   r.elevatorUpLimit,  r.flapLimit,      r.spoilerLimit,
                             r.emptyWeightLb,  r.wingAreaSqFt,     r.wingSpanFt,     r.wingRootChordIn,
                             r.oswaldEfficiency, r.aspectRatio,    r.htailIncidence, r.staticThrustLbf,
                             r.inletAreaSqFt,  r.fuelFlowFactor,   r.payloadLb,      r.cargoWeightLb,
                             r.passengerWeightLb};
    for (double value : values) {
        FUZZ_CHECK(std::isfinite(value));
    }
    return 0;
}

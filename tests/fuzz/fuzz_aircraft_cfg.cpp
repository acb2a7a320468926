// The thrust module's Aircraft.cfg reader on any file: every value it stores is a
// finite number, whatever the keys hold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "at/aircraft_files.h"
#include "win32/host.h"

namespace {

std::string ScratchFile() {
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz_cfg_XXXXXX";
        const char* made = mkdtemp(folder);
        win32host::SetCurrentDirectory(made != nullptr ? made : "/tmp");
        return std::string(made != nullptr ? made : "/tmp") + "/Aircraft.cfg";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFile();
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    fwrite(data, 1, size, file);
    fclose(file);

    auto record = std::make_unique<AircraftDataRecord>();
    ReadAircraftCfg(path.c_str(), record.get());
    const AircraftDataRecord& r = *record;
    const double values[] = {r.elevatorArea,   r.elevatorUpLimit,  r.flapLimit,      r.spoilerLimit,
                             r.emptyWeightLb,  r.wingAreaSqFt,     r.wingSpanFt,     r.wingRootChordIn,
                             r.oswaldEfficiency, r.aspectRatio,    r.htailIncidence, r.staticThrustLbf,
                             r.inletAreaSqFt,  r.fuelFlowFactor,   r.payloadLb,      r.cargoWeightLb,
                             r.passengerWeightLb};
    for (double value : values) {
        if (!std::isfinite(value)) __builtin_trap();
    }
    return 0;
}

// The simulator's own .air reader on any bytes, then the engine schedule over
// whatever tables it took, at a spread of levers and conditions.
#include <cstdint>

#include "sim/flight/aircraft_files.h"
#include "sim/flight/engine_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sim::flight::EngineTables tables = sim::flight::ParseAirFile(data, size);
    const sim::flight::EngineConditions conditions[] = {{0.0, 15.0, 0.0}, {0.78, -56.5, 39000.0}};
    for (const auto& c : conditions) {
        for (int step = 0; step <= 4; ++step) sim::flight::ScheduledN1(&tables, step / 4.0, c);
        sim::flight::LeverFractionForN1(&tables, 60.0, c);
    }
    return 0;
}

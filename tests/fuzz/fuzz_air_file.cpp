// The thrust module's .air reader on any file, then every lookup that walks the
// tables it filled. The record is a heap block of exactly its size, so that any
// write past it or read beyond a table's room is caught by the sanitizers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "at/aerodynamics.h"
#include "at/aircraft_files.h"
#include "at/engine_model.h"
#include "fmc/nav/engine_tables.h"
#include "fuzz_harness.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    const std::string path = fuzz::WriteScratchFile("fuzz.air", data, size);
    if (path.empty()) return 0;

    auto record = std::make_unique<AircraftDataRecord>();
    if (ReadAirFile(path.c_str(), record.get()) != 0) FUZZ_CHECK(false);
    const AircraftDataRecord* r = record.get();
    if (r->liftByAlpha.count < 0 || r->liftByAlpha.count > kAircraftPointTableSize) FUZZ_CHECK(false);
    if (r->thrustByN1.rows > kAircraftGridRows || r->thrustByN1.columns > kAircraftGridColumns) FUZZ_CHECK(false);

    double cdi = 0.0;
    for (double x : {-1.0, 0.0, 0.2, 0.85, 5.0}) {
        LiftCoefficient(&cdi, x, x, 8000.0, 8000.0, r);
        AngleOfAttackForLift(&cdi, x * 2.0, x, 8000.0, 8000.0, r);
        PitchingMomentCoefficient(x, 100.0, 100.0, 16383.0, r);
        DivideByMachFactor(1.0, x, r);
        MachTableLookup(x, r);
        TemperatureRatioLookupA(x * 100.0, x, 15.0, r);
        TemperatureRatioLookupB(x * 100.0, x, -40.0, r);
    }
    double corrected = 0.0, intermediate = 0.0;
    for (double lever : {-5.0, 0.0, 50.0, 100.0, 150.0}) N1ForLever(lever, 0.5, 15.0, 20000.0, &corrected, &intermediate, r);
    for (double n1 : {0.0, 24.0, 90.0, 130.0}) LeverForN1(n1, 0.8, -20.0, 39000.0, r);
    return 0;
}

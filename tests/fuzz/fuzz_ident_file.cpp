// The FMC identification file fmc_ident.txt: its four texts, each ended inside
// its buffer whatever the file holds.
#include <cstdint>
#include <cstring>

#include "fmc/route/company_routes.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    if (fuzz::WriteScratchFile("Corvane/navdata/fmc_ident.txt", data, size).empty()) return 0;
    char navData[kNavDataTextSize];
    char opProgram[kOpProgramTextSize];
    char coData[kCoDataTextSize];
    char engData[kEngDataTextSize];
    ReadIdentFile(navData, opProgram, coData, engData);
    FUZZ_CHECK(strnlen(navData, sizeof navData) < sizeof navData);
    FUZZ_CHECK(strnlen(opProgram, sizeof opProgram) < sizeof opProgram);
    FUZZ_CHECK(strnlen(coData, sizeof coData) < sizeof coData);
    FUZZ_CHECK(strnlen(engData, sizeof engData) < sizeof engData);
    return 0;
}

// The FMC state file: any bytes either load a state whose routes are whole chains
// within the leg limit, with ended texts and a scratchpad length that fits, or
// load nothing. What loads then goes where the module takes it: FMS cycles, a
// navigation cycle with its prediction pass (with the twin's aircraft data), and
// every page drawn, so that a number the reader let through meets the
// conversions of the cycles and the pages here, under the sanitizers.
#include <cstdint>
#include <cstring>

#include "fmc/frame/fmc_data_reset.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_state_file.h"
#include "fmc/route/route_legs.h"
#include "fmc_fuzz_bed.h"
#include "fuzz_harness.h"

namespace {

void CheckRoute(const FmcRoute* route) {
    int32_t n = 0;
    const RouteLeg* previous = nullptr;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        ++n;
        FUZZ_CHECK(n <= kMaxRouteLegs && leg->index == n && leg->prev == previous);
        FUZZ_CHECK(strnlen(leg->ident, sizeof(leg->ident)) < sizeof(leg->ident));
        previous = leg;
    }
    FUZZ_CHECK(n == route->legCount);
    FUZZ_CHECK(strnlen(route->origin, sizeof(route->origin)) < sizeof(route->origin));
    FUZZ_CHECK(strnlen(route->approachName, sizeof(route->approachName)) < sizeof(route->approachName));
    FUZZ_CHECK(route->fromLeg.next == nullptr && route->fromLeg.prev == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fmc_fuzz::ConnectOnce();
    if (ReadFmcStateBytes(data, size)) {
        const FmcRoute* routes[] = {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC};
        for (const FmcRoute* route : routes) CheckRoute(route);
        FUZZ_CHECK(fmcData.scratchpadLength >= 0 && fmcData.scratchpadLength <= kScratchpadChars);
        FUZZ_CHECK(strnlen(fmcData.Scratchpad, kScratchpadBytes) < static_cast<size_t>(kScratchpadBytes));
        FUZZ_CHECK(fmcData.CduPageId >= 0 && fmcData.CduPageId <= 30);
        FUZZ_CHECK(fmcData.savedNavigationLeg.next == nullptr && fmcData.fixInfoRecord1.fixLeg.next == nullptr);
        FUZZ_CHECK(fmcData.fmcStateRecord.navRadioRecord == &fmcData.navRadioRecord);
        fmc_fuzz::FlyAndDraw();
    }
    ClearFmcDataForLoad();
    ResetRouteModel();
    return 0;
}

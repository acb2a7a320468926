// Route files and flight plans: the same bytes read as a binary route file, as a
// text route file and as a .pln flight plan, into a route that must keep its
// chain whole and its texts ended. Each route read then goes where CO ROUTE
// puts it: set up as RTE 1, made active, flown direct to its first leg through
// FMS cycles and a navigation cycle, and drawn on every page, so that a number
// the readers let through meets the conversions there, under the sanitizers.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_data_reset.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
#include "fmc_fuzz_bed.h"
#include "fuzz_harness.h"

namespace {

void CheckRoute(const FmcRoute* route) {
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        ++n;
        FUZZ_CHECK(leg->index == n && strnlen(leg->ident, sizeof(leg->ident)) < sizeof(leg->ident));
        FUZZ_CHECK(strnlen(leg->groupName, sizeof(leg->groupName)) < sizeof(leg->groupName));
    }
    FUZZ_CHECK(n == route->legCount && n <= kMaxRouteLegs);
    FUZZ_CHECK(strnlen(route->origin, sizeof(route->origin)) < sizeof(route->origin));
    FUZZ_CHECK(strnlen(route->sidName, sizeof(route->sidName)) < sizeof(route->sidName));
}

// The route read into RTE 1 as the load by name leaves it, then active and flown.
void FlyRte1() {
    CheckRoute(&Rte1);
    SetUpLoadedRoute(&Rte1, &fmcData.fmcStateRecord);
    ComputeLegCourses(&Rte1);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    fmcData.fmcStateRecord.legsPageRoute = 1;
    fmcData.fmcStateRecord.rtePageRoute = 1;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CRUISE;
    RouteStartFlag = 1;
    fmc_fuzz::FlyAndDraw();
    ClearFmcDataForLoad();
    ResetRouteModel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fmc_fuzz::ConnectOnce();
    ReadRouteFileBytes(data, size, &Rte1);
    FlyRte1();

    ReadTextRouteFileText(reinterpret_cast<const char*>(data), size, &Rte1);
    FlyRte1();

    fuzz::EnterScratchFolder();
    const std::string path = fuzz::WriteScratchFile("fuzz.pln", data, size);
    if (path.empty()) return 0;
    ImportFlightPlan(path.c_str(), &Rte1);
    FlyRte1();
    return 0;
}

// Route files and flight plans: the same bytes read as a binary route file, as a
// text route file and as a .pln flight plan, into a route that must keep its
// chain whole and its texts ended.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FmcRoute route;
    ReadRouteFileBytes(data, size, &route);
    CheckRoute(&route);
    ClearRoute(&route);

    ReadTextRouteFileText(reinterpret_cast<const char*>(data), size, &route);
    CheckRoute(&route);
    ClearRoute(&route);

    fuzz::EnterScratchFolder();
    const std::string path = fuzz::WriteScratchFile("fuzz.pln", data, size);
    if (path.empty()) return 0;
    ImportFlightPlan(path.c_str(), &route);
    CheckRoute(&route);
    ClearRoute(&route);
    return 0;
}

// Route files and flight plans: the same bytes read as a binary route file, as a
// text route file and as a .pln flight plan, into a route that must keep its
// chain whole and its texts ended.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
#include "win32/host.h"

namespace {

std::string ScratchFile() {
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz_route_XXXXXX";
        const char* made = mkdtemp(folder);
        win32host::SetCurrentDirectory(made != nullptr ? made : "/tmp");
        return std::string(made != nullptr ? made : "/tmp") + "/fuzz.pln";
    }();
    return path;
}

void CheckRoute(const FmcRoute* route) {
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        ++n;
        if (leg->index != n || strnlen(leg->ident, sizeof(leg->ident)) == sizeof(leg->ident)) __builtin_trap();
        if (strnlen(leg->groupName, sizeof(leg->groupName)) == sizeof(leg->groupName)) __builtin_trap();
    }
    if (n != route->legCount || n > kMaxRouteLegs) __builtin_trap();
    if (strnlen(route->origin, sizeof(route->origin)) == sizeof(route->origin)) __builtin_trap();
    if (strnlen(route->sidName, sizeof(route->sidName)) == sizeof(route->sidName)) __builtin_trap();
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

    const std::string path = ScratchFile();
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    ImportFlightPlan(path.c_str(), &route);
    CheckRoute(&route);
    ClearRoute(&route);
    return 0;
}

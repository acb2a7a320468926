// The company routes of wpNavRTE.txt: the first words of the input's lines looked
// up as route names and loaded into a route that must keep its chain whole.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fmc/route/company_routes.h"
#include "fmc/route/route_legs.h"
#include "fuzz_harness.h"

namespace {

constexpr int kNamesTried = 8;

void CheckRoute(const FmcRoute* route) {
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        ++n;
        FUZZ_CHECK(leg->index == n && strnlen(leg->ident, sizeof(leg->ident)) < sizeof(leg->ident));
    }
    FUZZ_CHECK(n == route->legCount && n <= kMaxRouteLegs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FmcRoute route;
    fuzz::EnterScratchFolder();
    if (fuzz::WriteScratchFile("Corvane/navdata/wpNavRTE.txt", data, size).empty()) return 0;
    std::string_view text = fuzz::Text(data, size);
    for (int tried = 0; tried < kNamesTried && !text.empty(); ++tried) {
        const size_t end = text.find_first_of(" \r\n");
        const std::string name(text.substr(0, std::min<size_t>(end, 64)));
        const size_t next = text.find('\n');
        text = next == std::string_view::npos ? std::string_view() : text.substr(next + 1);
        if (name.empty() || name.find('\0') != std::string::npos) continue;
        ClearRoute(&route);
        LoadCompanyRoute(name.c_str(), &route, FindCompanyRoute(name.c_str()));
        CheckRoute(&route);
    }
    ClearRoute(&route);
    return 0;
}

// The simulator's own reading of wpNavAID.txt and wpNavAPT.txt (the input up to
// its first NUL is the navaids, the rest the runways), then both receivers
// tuned to each station it kept, at a point near it and far from it.
#include <cmath>
#include <cstdint>
#include <map>

#include "fuzz_harness.h"
#include "sim/flight/flight_tokens.h"
#include "sim/flight/nav_receivers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sim::flight;
    const std::string_view text = fuzz::Text(data, size);
    const size_t split = text.find('\0');
    const std::string_view navaids = text.substr(0, split);
    const std::string_view airports = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    int skipped = 0;
    NavReceivers receivers;
    receivers.SetStations(ParseNavStations(navaids, airports, &skipped));
    FUZZ_CHECK(skipped >= 0);
    std::map<uint32_t, double> tokens;
    const auto read = [&tokens](uint32_t t) { return tokens[t]; };
    const auto write = [&tokens](uint32_t t, double v) {
        FUZZ_CHECK(std::isfinite(v));
        tokens[t] = v;
    };
    for (const NavStation& station : receivers.Stations()) {
        FUZZ_CHECK(std::fabs(station.latitudeDeg) <= 90.0 && std::fabs(station.longitudeDeg) <= 180.0);
        uint32_t bcd = 0;
        for (int digit = 0, rest = station.frequencyHundredths - 10000; digit < 4; ++digit, rest /= 10) {
            bcd |= static_cast<uint32_t>(rest % 10) << (4 * digit);
        }
        tokens[NAV1_FREQUENCY_BCD] = tokens[NAV2_FREQUENCY_BCD] = bcd;
        receivers.Update(read, {station.latitudeDeg + 0.05, station.longitudeDeg, 3000.0, 15.0}, write);
        receivers.Update(read, {-station.latitudeDeg, station.longitudeDeg + 90.0, 0.0, -5.0}, write);
        FUZZ_CHECK(std::fabs(tokens[NAV1_NEEDLE]) <= 127.0);
    }
    return 0;
}

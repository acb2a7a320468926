// The thrust module's navigation lists: the same bytes as airports.dat,
// wpNavAID.txt and wpNavFIX.txt, loaded and published, then the nearby-station
// search around the first navaids, which turns each frequency into a code.
#include <cstdint>
#include <cstring>
#include <memory>

#include "at/dme_stations.h"
#include "at/nav_lists.h"
#include "fuzz_harness.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/records/cockpit_state_record.h"

namespace {

// The simulator's answer to every token: 0 (on the ground at the equator).
void LookUpVariable(PMODULE_VAR var) { var->var_value.n = 0.0; }

PANELS panels = [] {
    PANELS table = {};
    table.lookup_var = LookUpVariable;
    return table;
}();

template <class T>
void CheckArray(const T* array, int32_t count) {
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK((count == 0) == (array == nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    for (const char* name : {"Corvane/navdata/airports.dat", "Corvane/navdata/wpNavAID.txt", "Corvane/navdata/wpNavFIX.txt"}) {
        if (fuzz::WriteScratchFile(name, data, size).empty()) return 0;
    }
    ImportTable.PANELSentry.fnptr = &panels;
    auto cockpit = std::make_unique<CockpitStateRecord>();
    cockpitStateRecord = cockpit.get();
    LoadAndPublishNavLists();
    CheckArray(airportList.ident, airportList.count);
    CheckArray(navaidList.frequency, navaidList.count);
    CheckArray(fixList.ident, fixList.count);
    for (int32_t i = 0; i < navaidList.count; ++i) FUZZ_CHECK(navaidList.ident[i * kNavIdentBytes + kNavIdentBytes - 1] == '\0');

    for (int32_t i = 0; i < navaidList.count && i < 4; ++i) {
        dmeInputs = {navaidList.latitude[i], navaidList.longitude[i], 1000.0f};
        SearchNearbyStations();
        UpdateDmeSlantRanges();
    }
    FreeNavLists();
    cockpitStateRecord = nullptr;
    return 0;
}

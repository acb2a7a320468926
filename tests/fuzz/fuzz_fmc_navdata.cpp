// The FMC's navigation database: the same bytes as wpNavAPT.txt, wpNavAID.txt and
// wpNavFIX.txt, loaded, then every look-up on the idents that loaded. Each list
// stays linked and counted, every record kept is on the earth.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fmc/route/navdb.h"
#include "fuzz_harness.h"

namespace {

// The look-ups are binary searches; a few records of each list reach them all.
constexpr int kRecordsLookedUp = 40;

template <class Record>
void CheckList(const Record* first, const Record* head, int32_t count) {
    int32_t n = 0;
    const Record* last = nullptr;
    for (const Record* r = first; r != nullptr; r = r->next) {
        FUZZ_CHECK(r->prev == last);
        FUZZ_CHECK(std::isfinite(r->latitude) && std::fabs(r->latitude) <= 90.0);
        FUZZ_CHECK(std::isfinite(r->longitude) && std::fabs(r->longitude) <= 180.0);
        FUZZ_CHECK(r->ident[sizeof(r->ident) - 1] == '\0');
        last = r;
        ++n;
    }
    FUZZ_CHECK(n == count && last == head);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterScratchFolder();
    for (const char* name : {"Corvane/navdata/wpNavAPT.txt", "Corvane/navdata/wpNavAID.txt", "Corvane/navdata/wpNavFIX.txt"}) {
        if (fuzz::WriteScratchFile(name, data, size).empty()) return 0;
    }
    LoadAirports();
    LoadNavaids();
    LoadFixes();
    CheckList(FirstAirportRecord(), navDatabase.airports, navDatabase.airportCount);
    CheckList(FirstNavaidRecord(), navDatabase.navaids, navDatabase.navaidCount);
    CheckList(FirstFixRecord(), navDatabase.fixes, navDatabase.fixCount);

    int looked = 0;
    for (AirportRecord* a = FirstAirportRecord(); a != nullptr && looked < kRecordsLookedUp; a = a->next, ++looked) {
        FUZZ_CHECK(FindAirportFrom(a->ident, a) != nullptr || a->ident[0] == '\0');
        RunwayRecord runway;
        FindRunwayRecord(&runway, a->ident, a->runway);
    }
    looked = 0;
    for (NavaidRecord* n = FirstNavaidRecord(); n != nullptr && looked < kRecordsLookedUp; n = n->next, ++looked) {
        int16_t counts[kNavaidTypeCount] = {};
        CountNavaidsOfIdent(n->ident, counts);
        int32_t count = 1;
        FindNavaidOfType(n->ident, n->type, n, &count);
        FindNavaid(n->ident);
    }
    looked = 0;
    for (FixRecord* f = FirstFixRecord(); f != nullptr && looked < kRecordsLookedUp; f = f->next, ++looked) {
        FUZZ_CHECK(CountFixesOfIdent(f->ident) >= 1 || f->ident[0] == '\0');
        int32_t count = 1;
        FindFixFrom(f->ident, f, &count);
    }
    FreeNavDatabase();
    return 0;
}

// The state file. Blocks start at odd offsets, so each is written and read on its
// own, never as one struct. The reader checks the whole file's size from its tag
// and leg counts before it changes anything: a short or hostile file loads nothing
// and the FMC starts clean. Link and pointer words are written as they are in
// memory and never followed on reading: the chains are built anew. Every number
// read is checked against its field's range (finite, and no larger than any value
// the FMC keeps; a route leg's position on the earth): a file failing that is
// treated as no file, since its values would reach conversions here and in the
// modules that read the records.
#include "fmc/frame/fmc_state_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_data_reset.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/route_files.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "fmc/records/fmc_record_tables.h"
#include "gaugekit/hub_records.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace {

constexpr int kRouteCount = 6;

// The format versions the reader tells apart (the tag's low byte).
constexpr uint32_t kTagFullStateRecord = 0xEE200023u;   // from here the state record is 832 bytes
constexpr uint32_t kTagLongLegs = 0xEE200024u;          // from here legs are 448 bytes, headers 792
constexpr uint32_t kTagFixRecords = 0xEE200021u;        // above it the FIX records are stored
constexpr uint32_t kTagReservedBlock = 0xEE200024u;     // above it the reserved block is stored
constexpr uint32_t kTagAlternatesKept = 0xEE200027u;    // below it the alternates are reset
constexpr uint32_t kTagPlainIrsCorrections = 0xEE200029u;  // below it the corrections are converted

constexpr size_t kOldStateRecordBytes = 632;
constexpr size_t kOldLegBytes = 208;
constexpr size_t kOldHeaderBytes = 552;
constexpr size_t kLegLinksOffset = offsetof(RouteLeg, next);
constexpr size_t kFrontBytes = 4 + 2 * kScratchpadBytes + 5 * 4;
constexpr size_t kFixBlockBytes = 2 * sizeof(FixInfoRecord) + 4;
constexpr size_t kMaxFileBytes =
    kFmcStateFileEmptyBytes + static_cast<size_t>(kRouteCount) * kMaxRouteLegs * kFmcStateFileLegBytes;
static_assert(sizeof(fmcData.stateFileReservedBlock) == kStateFileReservedBytes);
static_assert(kFrontBytes == 74);

FmcRoute* const kRoutes[kRouteCount] = {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC};

struct Layout {
    size_t stateRecordBytes;
    size_t legBytes;          // the leg copy and every route leg
    size_t headerBytes;
    bool hasFixRecords;
    bool hasReservedBlock;
};

Layout LayoutOf(uint32_t tag) {
    Layout layout;
    layout.stateRecordBytes = tag >= kTagFullStateRecord ? sizeof(FmcStateRecord) : kOldStateRecordBytes;
    layout.legBytes = tag >= kTagLongLegs ? sizeof(RouteLeg) : kOldLegBytes;
    layout.headerBytes = tag >= kTagLongLegs ? sizeof(FmcRoute) : kOldHeaderBytes;
    layout.hasFixRecords = tag > kTagFixRecords;
    layout.hasReservedBlock = tag > kTagReservedBlock;
    return layout;
}

size_t LegCountsOffset(const Layout& layout) {
    return kFrontBytes + layout.stateRecordBytes + 2 * sizeof(PerformanceRecord) + sizeof(FuelQuantityBlock) +
           sizeof(FuelTrackingBlock) + 3 * sizeof(IdentMatchRecord) + sizeof(ApproachRecord) +
           sizeof(NavRadioRecord) + layout.legBytes + 2 * sizeof(double) + kNavigationCycleRecordBytes;
}

// ---- Writing ----

struct Writer {
    HANDLE file;
    bool ok;
};

void Put(Writer& w, const void* bytes, size_t size) {
    if (!w.ok) return;
    DWORD written = 0;
    w.ok = WriteFile(w.file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

void PutWord(Writer& w, int32_t value) { Put(w, &value, sizeof(value)); }

// The legs of a route as the file counts them: the chain from its first leg, at
// most the route limit (the count always equals the chain's length).
int32_t StoredLegCount(const FmcRoute* route) {
    int32_t n = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && n < kMaxRouteLegs; leg = leg->next) ++n;
    return n;
}

void PutState(Writer& w) {
    int32_t counts[kRouteCount];
    for (int i = 0; i < kRouteCount; ++i) counts[i] = StoredLegCount(kRoutes[i]);
    const uint32_t tag = kFmcStateFileTag;
    Put(w, &tag, sizeof(tag));
    Put(w, fmcData.Scratchpad, kScratchpadBytes);
    Put(w, fmcData.savedEntry, kScratchpadBytes);
    PutWord(w, fmcData.scratchpadLength);
    PutWord(w, fmcData.CduPageId);
    PutWord(w, RouteStartFlag);
    PutWord(w, RouteChangedFlag);
    PutWord(w, static_cast<int32_t>(fmcData.brightnessKnob));
    Put(w, &fmcData.fmcStateRecord, sizeof(fmcData.fmcStateRecord));
    Put(w, &fmcData.performanceRecord, sizeof(fmcData.performanceRecord));
    Put(w, &fmcData.PendingPerformanceRecord, sizeof(fmcData.PendingPerformanceRecord));
    Put(w, &fmcData.fuelQuantityBlock, sizeof(fmcData.fuelQuantityBlock));
    Put(w, &fmcData.fuelTrackingBlock, sizeof(fmcData.fuelTrackingBlock));
    Put(w, &EntryMatch, sizeof(EntryMatch));
    Put(w, &PlaceMatch, sizeof(PlaceMatch));
    Put(w, &SecondPlaceMatch, sizeof(SecondPlaceMatch));
    Put(w, &fmcData.approachRecord, sizeof(fmcData.approachRecord));
    Put(w, &fmcData.navRadioRecord, sizeof(fmcData.navRadioRecord));
    Put(w, &fmcData.savedNavigationLeg, sizeof(fmcData.savedNavigationLeg));
    const double sessionA = fmcSessionRecord != nullptr ? fmcSessionRecord->stateFileValueA : 0.0;
    const double sessionB = fmcSessionRecord != nullptr ? fmcSessionRecord->stateFileValueB : 0.0;
    Put(w, &sessionA, sizeof(sessionA));
    Put(w, &sessionB, sizeof(sessionB));
    Put(w, fmcData.navigationCycleRecord, sizeof(fmcData.navigationCycleRecord));
    Put(w, counts, sizeof(counts));
    for (int i = 0; i < kRouteCount; ++i) {
        Put(w, kRoutes[i], sizeof(FmcRoute));
        int32_t n = 0;
        for (const RouteLeg* leg = FirstLeg(kRoutes[i]); leg != nullptr && n < counts[i]; leg = leg->next, ++n) {
            Put(w, leg, sizeof(*leg));
        }
    }
    Put(w, &fmcData.fixInfoRecord1, sizeof(fmcData.fixInfoRecord1));
    Put(w, &fmcData.fixInfoRecord2, sizeof(fmcData.fixInfoRecord2));
    PutWord(w, fmcData.FixInfoPageNumber);
    Put(w, fmcData.stateFileReservedBlock, sizeof(fmcData.stateFileReservedBlock));
}

// ---- Reading (the size is known to be enough before the first Take) ----

struct Reader {
    const uint8_t* bytes;
    size_t at;
};

void Take(Reader& r, void* into, size_t size) {
    std::memcpy(into, r.bytes + r.at, size);
    r.at += size;
}

int32_t TakeWord(Reader& r) {
    int32_t value = 0;
    Take(r, &value, sizeof(value));
    return value;
}

int32_t WordAt(const uint8_t* bytes, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, bytes + at, sizeof(value));
    return value;
}

void EndText(char* field, size_t size) { field[size - 1] = '\0'; }

void CopyOldText(char* field, size_t size, const uint8_t* from, size_t available) {
    const size_t n = strnlen(reinterpret_cast<const char*>(from), available < size - 1 ? available : size - 1);
    std::memcpy(field, from, n);
    field[n] = '\0';
}

// An older 552-byte header: its fields go where the current header keeps them;
// the newer bytes keep what the cleared route holds.
void TakeOldHeader(Reader& r, FmcRoute* route) {
    const uint8_t* old = r.bytes + r.at;
    uint8_t* into = reinterpret_cast<uint8_t*>(route);
    CopyOldText(route->origin, sizeof(route->origin), old + 0, 5);
    CopyOldText(route->destination, sizeof(route->destination), old + 5, 5);
    CopyOldText(route->departureRunway, sizeof(route->departureRunway), old + 10, 7);
    CopyOldText(route->companyRoute, sizeof(route->companyRoute), old + 17, 11);
    CopyOldText(route->arrivalRunway, sizeof(route->arrivalRunway), old + 36, 7);
    CopyOldText(route->sidName, sizeof(route->sidName), old + 43, 11);
    CopyOldText(route->starName, sizeof(route->starName), old + 54, 11);
    std::memcpy(into + 28, old + 28, 4);
    std::memcpy(into + 68, old + 68, 12);
    std::memcpy(into + 80, old + 80, 48);
    std::memcpy(into + 128, old + 128, 4);
    std::memcpy(into + 136, old + 136, 160);
    std::memcpy(into + 296, old + 296, 16);
    std::memcpy(into + 312, old + 312, kOldLegBytes);
    std::memcpy(into + 760, old + 520, 16);
    CopyOldText(route->approachName, sizeof(route->approachName), old + 536, 16);
    SetDefaultWinds(&route->fromLeg);
    r.at += kOldHeaderBytes;
}

void EndRouteTexts(FmcRoute* route) {
    EndText(route->origin, sizeof(route->origin));
    EndText(route->destination, sizeof(route->destination));
    EndText(route->departureRunway, sizeof(route->departureRunway));
    EndText(route->companyRoute, sizeof(route->companyRoute));
    EndText(route->arrivalRunway, sizeof(route->arrivalRunway));
    EndText(route->sidName, sizeof(route->sidName));
    EndText(route->starName, sizeof(route->starName));
    EndText(route->approachName, sizeof(route->approachName));
    EndText(route->fromLeg.ident, sizeof(route->fromLeg.ident));
}

// A leg read over a new leg of the chain keeps the chain's links and its place.
void TakeLeg(Reader& r, const Layout& layout, RouteLeg* leg) {
    RouteLeg* next = leg->next;
    RouteLeg* prev = leg->prev;
    const int16_t index = leg->index;
    const size_t stored = layout.legBytes < kLegLinksOffset ? layout.legBytes : kLegLinksOffset;
    std::memcpy(leg, r.bytes + r.at, stored);
    r.at += layout.legBytes;
    // The older legs stop before the wind block: zero there would read as entered winds.
    if (layout.legBytes == kOldLegBytes) SetDefaultWinds(leg);
    leg->next = next;
    leg->prev = prev;
    leg->index = index;
    EndText(leg->ident, sizeof(leg->ident));
}

// c' = p / c - p: the older files kept each correction as the ratio of the
// position to the corrected position.
void ConvertIrsCorrections(FmcStateRecord& s) {
    for (float& c : s.irsLatitudeCorrection) {
        if (c != 0.0f) c = static_cast<float>(s.fmcLatitude / c - s.fmcLatitude);
    }
    for (float& c : s.irsLongitudeCorrection) {
        if (c != 0.0f) c = static_cast<float>(s.fmcLongitude / c - s.fmcLongitude);
    }
}

int32_t BoundedPageId(int32_t pageId) {
    return pageId >= PAGE_INIT_REF_INDEX && pageId <= PAGE_DELETE_PROCEDURE ? pageId : PAGE_MENU;
}

// The path of the saved flight's state file, or false when the cockpit names none
// that fits.
bool SavedFlightStatePath(char* path, size_t size) {
    if (cockpitStateRecord == nullptr || cockpitStateRecord->savedFlightPath == nullptr) return false;
    const char* flight = cockpitStateRecord->savedFlightPath;
    const size_t length = strnlen(flight, size);
    if (length >= size) return false;
    const int n = std::snprintf(path, size, "%.*s%s", static_cast<int>(length), flight, kSavedFlightStateSuffix);
    return n > 0 && static_cast<size_t>(n) < size;
}

void ClearAllRoutes() {
    for (FmcRoute* route : kRoutes) ClearRoute(route);
}

// ---- The ranges of the numbers read ----

// The floating-point fields of a table within the largest number; with integers,
// its 32-bit integer fields too.
template <size_t N>
bool FieldsInRange(const void* record, const RecordField (&fields)[N], bool integers = false) {
    return FieldNumbersInRange(record, fields, N, integers ? 1 : 0, 1) != 0;
}

constexpr RecordField kNavRadioNumbers[] = {
    RECORD_FIELD(NavRadioRecord, adfFrequencyKhz),       RECORD_FIELD(NavRadioRecord, vorLeftFrequencyMhz),
    RECORD_FIELD(NavRadioRecord, vorLeftCourseDeg),      RECORD_FIELD(NavRadioRecord, vorRightFrequencyMhz),
    RECORD_FIELD(NavRadioRecord, vorRightCourseDeg),     RECORD_FIELD(NavRadioRecord, approachFrequencyMhz),
    RECORD_FIELD(NavRadioRecord, approachCourseDeg),
};
constexpr RecordField kFuelNumbers[] = {
    RECORD_FIELD(FuelQuantityBlock, tank12fGallons), RECORD_FIELD(FuelQuantityBlock, tank131Gallons),
    RECORD_FIELD(FuelQuantityBlock, tank130Gallons), RECORD_FIELD(FuelQuantityBlock, fuelLbPerGallon),
};
constexpr RecordField kFuelTrackingNumbers[] = {
    RECORD_FIELD(FuelTrackingBlock, token27e),          RECORD_FIELD(FuelTrackingBlock, token291),
    RECORD_FIELD(FuelTrackingBlock, calculatedFuelKlb), RECORD_FIELD(FuelTrackingBlock, lastUpdateHours),
    RECORD_FIELD(FuelTrackingBlock, fuelUsedLeftKlb),   RECORD_FIELD(FuelTrackingBlock, fuelUsedRightKlb),
};

bool LegInRange(const RouteLeg* leg) { return LegNumbersInRange(leg) != 0; }

// What the file gave the records, against each field's range.
bool LoadedNumbersInRange() {
    if (!FieldsInRange(&fmcData.fmcStateRecord, kFmcStateRecordFields, true) ||
        !FieldsInRange(&fmcData.performanceRecord, kPerformanceRecordFields, true) ||
        !FieldsInRange(&fmcData.PendingPerformanceRecord, kPerformanceRecordFields, true) ||
        !FieldsInRange(&fmcData.approachRecord, kApproachRecordFields, true) ||
        !FieldsInRange(&fmcData.navRadioRecord, kNavRadioNumbers, true) ||
        !FieldsInRange(&fmcData.fuelQuantityBlock, kFuelNumbers) ||
        !FieldsInRange(&fmcData.fuelTrackingBlock, kFuelTrackingNumbers) ||
        !FieldsInRange(&fmcData.fixInfoRecord1, kFixInfoRecordFields) ||
        !FieldsInRange(&fmcData.fixInfoRecord2, kFixInfoRecordFields) || !LegInRange(&fmcData.savedNavigationLeg)) {
        return false;
    }
    for (const FmcRoute* route : kRoutes) {
        if (!RouteHeaderNumbersInRange(route)) return false;
        for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
            if (!LegInRange(leg) || !PositionOnEarth(leg->latitude, leg->longitude)) return false;
        }
    }
    return true;
}

}  // namespace

int32_t WriteFmcStateFile(const char* path) {
    win32file::Replacement replacement;
    if (path == nullptr || !win32file::BeginReplacement(path, &replacement)) return 0;
    Writer w = {replacement.file, true};
    PutState(w);
    return win32file::FinishReplacement(&replacement, w.ok) ? 1 : 0;
}

int32_t ReadFmcStateBytes(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < sizeof(uint32_t)) return 0;
    uint32_t tag = 0;
    std::memcpy(&tag, bytes, sizeof(tag));
    if (tag < kOldestFmcStateFileTag || tag > kFmcStateFileTag) return 0;
    const Layout layout = LayoutOf(tag);

    // The size the tag and the counts call for, before anything is taken.
    const size_t countsAt = LegCountsOffset(layout);
    if (size < countsAt + kRouteCount * sizeof(int32_t)) return 0;
    int32_t counts[kRouteCount];
    size_t needed = countsAt + sizeof(counts);
    for (int i = 0; i < kRouteCount; ++i) {
        counts[i] = WordAt(bytes, countsAt + 4 * static_cast<size_t>(i));
        if (counts[i] < 0 || counts[i] > kMaxRouteLegs) return 0;
        needed += layout.headerBytes + static_cast<size_t>(counts[i]) * layout.legBytes;
    }
    if (layout.hasFixRecords) needed += kFixBlockBytes;
    if (layout.hasReservedBlock) needed += kStateFileReservedBytes;
    if (size < needed) return 0;

    ClearAllRoutes();
    Reader r = {bytes, sizeof(tag)};
    Take(r, fmcData.Scratchpad, kScratchpadBytes);
    Take(r, fmcData.savedEntry, kScratchpadBytes);
    EndText(fmcData.Scratchpad, kScratchpadBytes);
    EndText(fmcData.savedEntry, kScratchpadBytes);
    // The stored length is not trusted: the next key writes at it.
    TakeWord(r);
    fmcData.scratchpadLength = static_cast<int32_t>(strnlen(fmcData.Scratchpad, kScratchpadChars));
    fmcData.CduPageId = BoundedPageId(TakeWord(r));
    RouteStartFlag = TakeWord(r);
    RouteChangedFlag = TakeWord(r);
    const int32_t brightness = TakeWord(r);
    fmcData.brightnessKnob = brightness >= static_cast<int32_t>(kBrightnessMin) && brightness <= static_cast<int32_t>(kBrightnessMax)
                         ? static_cast<uint32_t>(brightness)
                         : kBrightnessMax;

    std::memset(&fmcData.fmcStateRecord, 0, sizeof(fmcData.fmcStateRecord));
    Take(r, &fmcData.fmcStateRecord, layout.stateRecordBytes);
    if (tag < kTagPlainIrsCorrections) ConvertIrsCorrections(fmcData.fmcStateRecord);
    SetStateRecordPointers();

    Take(r, &fmcData.performanceRecord, sizeof(fmcData.performanceRecord));
    Take(r, &fmcData.PendingPerformanceRecord, sizeof(fmcData.PendingPerformanceRecord));
    Take(r, &fmcData.fuelQuantityBlock, sizeof(fmcData.fuelQuantityBlock));
    Take(r, &fmcData.fuelTrackingBlock, sizeof(fmcData.fuelTrackingBlock));
    IdentMatchRecord* matches[] = {&EntryMatch, &PlaceMatch, &SecondPlaceMatch};
    for (IdentMatchRecord* match : matches) {
        Take(r, match, sizeof(*match));
        EndText(match->ident, sizeof(match->ident));
    }
    Take(r, &fmcData.approachRecord, sizeof(fmcData.approachRecord));
    Take(r, &fmcData.navRadioRecord, sizeof(fmcData.navRadioRecord));
    Take(r, &fmcData.savedNavigationLeg, layout.legBytes);
    fmcData.savedNavigationLeg.next = fmcData.savedNavigationLeg.prev = nullptr;
    EndText(fmcData.savedNavigationLeg.ident, sizeof(fmcData.savedNavigationLeg.ident));
    double sessionA = 0.0;
    double sessionB = 0.0;
    Take(r, &sessionA, sizeof(sessionA));
    Take(r, &sessionB, sizeof(sessionB));
    if (fmcSessionRecord != nullptr) {
        fmcSessionRecord->stateFileValueA = sessionA;
        fmcSessionRecord->stateFileValueB = sessionB;
    }
    Take(r, fmcData.navigationCycleRecord, sizeof(fmcData.navigationCycleRecord));
    r.at += sizeof(counts);

    for (int i = 0; i < kRouteCount; ++i) {
        FmcRoute* route = kRoutes[i];
        if (layout.headerBytes == sizeof(FmcRoute)) Take(r, route, sizeof(FmcRoute));
        else TakeOldHeader(r, route);
        route->legs = nullptr;
        route->legCount = 0;
        route->fromLeg.next = route->fromLeg.prev = nullptr;
        EndRouteTexts(route);
        for (int32_t k = 0; k < counts[i]; ++k) {
            RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "READ");
            if (leg == nullptr) return 0;
            TakeLeg(r, layout, leg);
        }
    }

    if (layout.hasFixRecords) {
        FixInfoRecord* fixes[] = {&fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2};
        for (FixInfoRecord* fix : fixes) {
            Take(r, fix, sizeof(*fix));
            fix->fixLeg.next = fix->fixLeg.prev = nullptr;
            EndText(fix->fixLeg.ident, sizeof(fix->fixLeg.ident));
        }
        fmcData.FixInfoPageNumber = TakeWord(r) == 2 ? 2 : 1;
    } else {
        std::memset(&fmcData.fixInfoRecord1, 0, sizeof(fmcData.fixInfoRecord1));
        std::memset(&fmcData.fixInfoRecord2, 0, sizeof(fmcData.fixInfoRecord2));
        fmcData.FixInfoPageNumber = 1;
        std::memset(fmcData.fmcStateRecord.irsLatitudeCorrection, 0, sizeof(fmcData.fmcStateRecord.irsLatitudeCorrection));
        std::memset(fmcData.fmcStateRecord.irsLongitudeCorrection, 0, sizeof(fmcData.fmcStateRecord.irsLongitudeCorrection));
    }
    if (layout.hasReservedBlock) Take(r, fmcData.stateFileReservedBlock, sizeof(fmcData.stateFileReservedBlock));
    else std::memset(fmcData.stateFileReservedBlock, 0, sizeof(fmcData.stateFileReservedBlock));
    if (tag < kTagAlternatesKept) {
        fmcData.alternateBlock.recompute = 1;
        ResetAlternateRecords();
    }
    return LoadedNumbersInRange() ? 1 : 0;
}

void SaveFmcState(int32_t mode) {
    char path[MAX_PATH];
    if (mode == 1) {
        if (SavedFlightStatePath(path, sizeof(path))) WriteFmcStateFile(path);
        if (cockpitStateRecord != nullptr) cockpitStateRecord->saveFlightRequest = 0;
        return;
    }
    // The procedure pages' lists are the procedures module's: they go before it does.
    FreeDepartureLists();
    FreeArrivalLists();
    WriteFmcStateFile(kFmcStateFilePath);
}

void LoadFmcState(int32_t mode) {
    char path[MAX_PATH];
    const char* file = kFmcStateFilePath;
    if (mode == 1) {
        if (!SavedFlightStatePath(path, sizeof(path))) {
            if (cockpitStateRecord != nullptr) cockpitStateRecord->loadFlightRequest = 0;
            return;
        }
        ClearAllRoutes();
        FreeDepartureLists();
        FreeArrivalLists();
        file = path;
    }
    size_t size = 0;
    // One byte over the largest file the format allows, so a longer one shows.
    uint8_t* bytes = ReadFileBytes(file, kMaxFileBytes + 1, &size);
    if (!ReadFmcStateBytes(bytes, size)) ClearFmcDataForLoad();
    std::free(bytes);
    if (mode == 1 && cockpitStateRecord != nullptr) cockpitStateRecord->loadFlightRequest = 0;
}

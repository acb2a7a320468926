// Route files are outside input: a file may be cut short, hold any count, texts
// without their terminators or come from an older FMC. The readers take what the
// file holds and no more (at most 200 legs, never past its end) and end every
// text field of what they read, so nothing read can run past a field. A waypoint
// whose position is not on the earth is left out, as the navigation data's loaders
// leave out such a line; a binary leg with a number beyond its field's range too.
#include "fmc/route/route_files.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/navdata_text.h"
#include "gaugekit/records/fields.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_geometry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/scratchpad_messages.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace {

// One folder in three spellings: this one ends in a backslash so that a file name can follow
// directly, CheckRouteFile adds the backslash to kCheckRouteFolder itself, and kRouteFolderName
// goes to CreateDirectoryA without one. Windows ignores the difference in case.
constexpr char kRouteFolder[] = "\\Corvane\\navdata\\FlightPlans\\";
constexpr char kCheckRouteFolder[] = "\\Corvane\\navdata\\FLIGHTPLANS";
constexpr char kRouteFolderName[] = "\\Corvane\\navdata\\FlightPlans";
constexpr char kFlightPlanFolder[] = "\\FLIGHTS\\Corvane VA52-300ZI\\";
constexpr char kRouteExtension[] = ".rte";
constexpr char kFlightPlanExtension[] = ".pln";

constexpr size_t kPathBytes = 520;
constexpr size_t kTagBytes = sizeof(uint32_t);
constexpr size_t kHeaderBytes = sizeof(FmcRoute);
constexpr size_t kLegBytes = sizeof(RouteLeg);
// A file holds at most the tag, the header and 200 legs: reading more is pointless.
constexpr size_t kMaxRouteFileBytes = kTagBytes + kHeaderBytes + kLegBytes * kMaxRouteLegs;

// The text route file's line buffer; the flight plan's first line.
constexpr int32_t kTextLineBuffer = 255;
constexpr int32_t kFlightPlanHeaderBuffer = 1024;
constexpr char kFlightPlanHeader[] = "[FLIGHTPLAN]";
// Without the terminator: 12 characters.
constexpr size_t kFlightPlanHeaderChars = sizeof(kFlightPlanHeader) - 1;
// The profile functions ignore case, so this also finds the section written as [FLIGHTPLAN].
constexpr char kFlightPlanSection[] = "flightplan";
// Defaults handed to GetPrivateProfileStringA, so getting one back means that the key is absent.
// kBadValue serves the single keys, kFinishValue the numbered waypoints, where it ends the list.
constexpr char kBadValue[] = "Bad";
constexpr char kFinishValue[] = "Finish";
constexpr size_t kProfileValueBytes = 256;

// Text route file field limits.
constexpr size_t kAirportChars = 4;
constexpr size_t kRunwayChars = 3;
constexpr size_t kIdentChars = 7;
constexpr size_t kNameChars = 15;
constexpr int32_t kWaypointFields = 10;
// Both minimum lengths include the two characters of the line's tag, "w," or "h,". They are only a
// first sieve; the parsers ask for more.
constexpr int32_t kMinWaypointLine = 7;
constexpr int32_t kMinHeaderLine = 8;

// N comes from the array itself, so a plain pointer does not compile here. A text that fills its
// whole field loses its last character to the terminator.
template <size_t N>
void EndText(char (&field)[N]) {
    field[N - 1] = '\0';
}

// Clears the whole field first, so no old bytes stay behind the text and the last byte is a
// terminator. A 5-byte field given 6 characters keeps the first 4. fieldBytes must be at least 1,
// and text must not lie inside field, as the clearing would wipe it before the copy.
void CopyText(char* field, size_t fieldBytes, const char* text, size_t length) {
    std::memset(field, 0, fieldBytes);
    std::memcpy(field, text, length < fieldBytes - 1 ? length : fieldBytes - 1);
}

// The list pointers in a file are addresses from the run that wrote it and mean nothing in this
// one.
void EndRunwayRecordTexts(RunwayRecord* record) {
    EndText(record->name);
    EndText(record->ident);
    EndText(record->runway);
    record->next = nullptr;
    record->prev = nullptr;
}

void EndLegTexts(RouteLeg* leg) {
    EndText(leg->ident);
    EndText(leg->groupName);
    EndText(leg->refIdent);
    EndText(leg->refIdent2);
}

// Every text of a header read from a file ends inside its field, and its
// pointers point nowhere.
void EndHeaderTexts(FmcRoute* route) {
    EndText(route->origin);
    EndText(route->destination);
    EndText(route->departureRunway);
    EndText(route->companyRoute);
    EndText(route->arrivalRunway);
    EndText(route->sidName);
    EndText(route->starName);
    EndText(route->approachName);
    EndRunwayRecordTexts(&route->departureRunwayRecord);
    EndRunwayRecordTexts(&route->arrivalRunwayRecord);
    EndLegTexts(&route->fromLeg);
    route->fromLeg.next = nullptr;
    route->fromLeg.prev = nullptr;
}

// path must hold kPathBytes. snprintf answers the length the joined text would have needed, so a
// name too long for the buffer is refused here and never opens a file under a shortened name.
bool BuildPath(char* path, const char* folder, const char* name, const char* extension) {
    char relative[kPathBytes];
    const int n = std::snprintf(relative, sizeof(relative), "%s%s%s", folder, name, extension);
    if (n < 0 || static_cast<size_t>(n) >= sizeof(relative)) return false;
    return BuildDataPath(path, kPathBytes, relative);
}

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// A write that succeeds but stores fewer bytes than asked counts as a failure.
bool WriteAll(HANDLE file, const void* bytes, size_t size) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

// One comma-separated field from *cursor (moved behind its comma); the last
// field runs to the end. false when no field is left.
bool NextField(const char** cursor, const char* end, const char** field, size_t* length) {
    // A null cursor marks the end, which keeps an empty last field apart from no field at all:
    // "A,,B," gives "A", "", "B" and "", and only the fifth call answers false.
    if (*cursor == nullptr) return false;
    const char* start = *cursor;
    const char* comma = static_cast<const char*>(std::memchr(start, ',', static_cast<size_t>(end - start)));
    *field = start;
    if (comma == nullptr) {
        *length = static_cast<size_t>(end - start);
        *cursor = nullptr;
    } else {
        *length = static_cast<size_t>(comma - start);
        *cursor = comma + 1;
    }
    return true;
}

// A number as the runtime reads it, up to the first character that belongs to
// no number; an empty field gives 0.
double FieldNumber(const char* field, size_t length) {
    // The field is a slice of a longer line with no terminator of its own; the copy keeps strtod
    // from reading on into what follows. Only the first 63 characters count.
    char text[64];
    CopyText(text, sizeof(text), field, length);
    return std::strtod(text, nullptr);
}

// Base 10 is fixed, so "010" is 10 and not octal, and "12.7" stops at the point and gives 12.
int32_t FieldInteger(const char* field, size_t length) {
    char text[64];
    CopyText(text, sizeof(text), field, length);
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

// A leg's doubles: held finite (a kind-30 leg keeps a tick count in its path start).
constexpr RecordField kLegDoubles[] = {
    RECORD_FIELD(RouteLeg, latitude),          RECORD_FIELD(RouteLeg, longitude),
    RECORD_FIELD(RouteLeg, offsetLatitude),    RECORD_FIELD(RouteLeg, offsetLongitude),
    RECORD_FIELD(RouteLeg, pathStartLatitude), RECORD_FIELD(RouteLeg, pathStartLongitude),
};
// Its floats and whole numbers: no larger than the largest leg number.
constexpr RecordField kLegNumbers[] = {
    RECORD_FIELD(RouteLeg, frequency),
    RECORD_FIELD(RouteLeg, speed),
    RECORD_FIELD(RouteLeg, speedExtra),
    RECORD_FIELD(RouteLeg, altitude),
    RECORD_FIELD(RouteLeg, altitude2),
    RECORD_FIELD(RouteLeg, kind),
    RECORD_FIELD(RouteLeg, course),
    RECORD_FIELD(RouteLeg, distance),
    RECORD_FIELD(RouteLeg, refBearing),
    RECORD_FIELD(RouteLeg, refDistance),
    RECORD_FIELD(RouteLeg, predictedEta),
    RECORD_FIELD(RouteLeg, predictedFuel),
    RECORD_FIELD_IN(RouteLeg, holdData.quadrant, "holdQuadrant"),
    RECORD_FIELD_IN(RouteLeg, holdData.radial, "holdRadial"),
    RECORD_FIELD_IN(RouteLeg, holdData.inboundCourse, "holdInboundCourse"),
    RECORD_FIELD_IN(RouteLeg, holdData.legTimeMin, "holdLegTime"),
    RECORD_FIELD_IN(RouteLeg, holdData.legLengthNm, "holdLegLength"),
    RECORD_FIELD_IN(RouteLeg, holdData.efcTime, "holdEfcTime"),
    RECORD_FIELD_IN(RouteLeg, holdData.holdingSpeed, "holdSpeed"),
    RECORD_FIELD_IN(RouteLeg, holdData.entryType, "holdEntryType"),
    RECORD_FIELD(RouteLeg, windAltitudeCount),
    RECORD_FIELD(RouteLeg, oat),
    RECORD_FIELD(RouteLeg, oatAltitude),
    RECORD_FIELD(RouteLeg, pathType),
    RECORD_FIELD(RouteLeg, fixedCourse),
    RECORD_FIELD(RouteLeg, pathValue),
    RECORD_FIELD_IN(RouteLeg, procedureData.maxBankDeg, "maxBank"),
};

// A header's numbers: no larger than the largest stored number.
constexpr RecordField kRouteNumbers[] = {
    RECORD_FIELD(FmcRoute, lateralOffset),       RECORD_FIELD(FmcRoute, interceptPending),
    RECORD_FIELD(FmcRoute, interceptCourse),     RECORD_FIELD(FmcRoute, destinationElevation),
    RECORD_FIELD(FmcRoute, offsetStartLatitude), RECORD_FIELD(FmcRoute, offsetStartLongitude),
    RECORD_FIELD(FmcRoute, originLatitude),      RECORD_FIELD(FmcRoute, originLongitude),
    RECORD_FIELD(FmcRoute, destinationLatitude), RECORD_FIELD(FmcRoute, destinationLongitude),
    RECORD_FIELD(FmcRoute, startLatitude),       RECORD_FIELD(FmcRoute, startLongitude),
    RECORD_FIELD(FmcRoute, fromLatitude),        RECORD_FIELD(FmcRoute, fromLongitude),
    RECORD_FIELD_IN(FmcRoute, departureRunwayRecord.latitude, "departureLatitude"),
    RECORD_FIELD_IN(FmcRoute, departureRunwayRecord.longitude, "departureLongitude"),
    RECORD_FIELD_IN(FmcRoute, departureRunwayRecord.ilsFrequency, "departureIls"),
    RECORD_FIELD_IN(FmcRoute, arrivalRunwayRecord.latitude, "arrivalLatitude"),
    RECORD_FIELD_IN(FmcRoute, arrivalRunwayRecord.longitude, "arrivalLongitude"),
    RECORD_FIELD_IN(FmcRoute, arrivalRunwayRecord.ilsFrequency, "arrivalIls"),
};

// The wind slots are an array of structures, which the field tables above do not list, so they get
// a loop of their own. Comparing against both signs avoids taking the absolute value of the most
// negative int32_t, which does not fit. The limit itself still passes.
bool WindSlotsInRange(const RouteLeg* leg) {
    for (const LegWindSlot& w : leg->winds) {
        for (const int32_t v : {w.altitudeFt, w.speedKt, w.directionDeg}) {
            if (v > kLargestStoredNumber || v < -kLargestStoredNumber) return false;
        }
    }
    return true;
}

}  // namespace

// Walks a record by the offsets in a field table, so record must be of the type the table was made
// for. Doubles and floats are tested in every case, int32 fields only when integers is set, and
// the size limit applies only when bounded is set. The first bad value answers 0; an empty table
// answers 1.
int32_t FieldNumbersInRange(const void* record, const RecordField* fields, size_t count, int32_t integers,
                            int32_t bounded) {
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    for (size_t i = 0; i < count; ++i) {
        const RecordField& field = fields[i];
        for (uint32_t k = 0; k < field.count; ++k) {
            // A field with a count above 1 is an array whose elements lie one behind the other;
            // each is tested.
            const uint8_t* at = bytes + field.offset + k * FieldElementBytes(field.type);
            double value = 0.0;
            if (field.type == FieldType::f64) {
                // memcpy reads the value whatever its alignment in the record.
                std::memcpy(&value, at, sizeof(value));
            } else if (field.type == FieldType::f32) {
                float v = 0.0f;
                std::memcpy(&v, at, sizeof(v));
                value = v;
            } else if (integers != 0 && field.type == FieldType::i32) {
                int32_t v = 0;
                std::memcpy(&v, at, sizeof(v));
                value = v;
            } else {
                // Fields of other types, and int32 fields when integers is 0, pass untested.
                continue;
            }
            // The finite test is needed beside the size test: a comparison with NaN is false, so
            // the size test alone would let NaN through.
            if (!std::isfinite(value) || (bounded != 0 && std::fabs(value) > kLargestStoredNumber)) return 0;
        }
    }
    return 1;
}

// The header contains a whole leg, fromLeg, which has to pass the leg tests as well.
int32_t RouteHeaderNumbersInRange(const FmcRoute* route) {
    if (route == nullptr) return 0;
    return FieldNumbersInRange(route, kRouteNumbers, sizeof(kRouteNumbers) / sizeof(kRouteNumbers[0]), 1, 1) &&
           LegNumbersInRange(&route->fromLeg);
}

// The doubles need only be finite, hence the two zeros, while the other numbers must also keep
// within the size limit. Whether latitude and longitude name a real position is not decided here;
// ReadRouteFileBytes asks PositionOnEarth for that.
int32_t LegNumbersInRange(const RouteLeg* leg) {
    if (leg == nullptr) return 0;
    return FieldNumbersInRange(leg, kLegDoubles, sizeof(kLegDoubles) / sizeof(kLegDoubles[0]), 0, 0) &&
           FieldNumbersInRange(leg, kLegNumbers, sizeof(kLegNumbers) / sizeof(kLegNumbers[0]), 1, 1) &&
           WindSlotsInRange(leg);
}

// Reads at most limit bytes from the start of the file; the caller releases them with std::free.
// NULL means that the file did not open or memory ran out. An empty file gives a buffer with size
// 0, so callers must look at size before using the bytes.
uint8_t* ReadFileBytes(const char* path, size_t limit, size_t* size) {
    *size = 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(limit));
    size_t total = 0;
    while (bytes != nullptr && total < limit) {
        DWORD read = 0;
        // ReadFile may deliver less than asked, so the loop goes on until the limit or until 0
        // bytes arrive, which is the end of the file. A read error also ends the loop, and the
        // bytes read before it are kept.
        if (!ReadFile(file, bytes + total, static_cast<DWORD>(limit - total), &read, nullptr) || read == 0) break;
        total += read;
    }
    CloseHandle(file);
    *size = total;
    return bytes;
}

// The name must not be empty and may hold no path separator, no colon, which would name a drive or
// a file stream, and no "..", not even inside a longer name. CheckRouteFile and
// LoadSaveRouteByName both ask this before they build a path from the name.
int32_t IsSafeRouteFileName(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/' || *c == ':') return 0;
    }
    return std::strstr(name, "..") == nullptr ? 1 : 0;
}

// Walks the linked list instead of relying on legCount; WriteRouteFile subtracts the result
// because discontinuities are not stored.
int32_t CountDiscontinuities(const FmcRoute* route) {
    int32_t count = 0;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->isDiscontinuity != 0) ++count;
    }
    return count;
}

// The sign goes on after the minutes are added, so that they move the value away from zero: W,
// 122, 18.68 gives -(122 + 0.31133) = -122.31133. Only capital S and W make it negative; any other
// letter counts as north or east.
double DegMinToDegrees(char hemisphere, int32_t degrees, double minutes) {
    const double value = degrees + minutes / 60.0;
    return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

// Looks for a flight plan first, so a .pln hides a .rte of the same name. The answer is the
// fileKind that LoadSaveRouteByName uses to pick folder, extension and reader.
int32_t CheckRouteFile(const char* name) {
    if (!IsSafeRouteFileName(name)) return ROUTE_FILE_NONE;
    char path[kPathBytes];
    if (BuildPath(path, kFlightPlanFolder, name, kFlightPlanExtension) && FileExists(path)) {
        return ROUTE_FILE_FLIGHT_PLAN;
    }
    char folder[kPathBytes];
    std::snprintf(folder, sizeof(folder), "%s\\", kCheckRouteFolder);
    if (!BuildPath(path, folder, name, kRouteExtension)) return ROUTE_FILE_NONE;
    size_t size = 0;
    uint8_t* bytes = ReadFileBytes(path, kTagBytes, &size);
    if (bytes == nullptr) return ROUTE_FILE_NONE;
    uint32_t tag = 0;
    // A file shorter than four bytes leaves the tag at 0.
    if (size == kTagBytes) std::memcpy(&tag, bytes, kTagBytes);
    std::free(bytes);
    // Only the upper 16 bits name the family; the lower 16 may differ between versions of the
    // format. A .rte file of no known family is taken for text. ReadRouteFileBytes makes its own
    // test of the full tag, so a file reported as binary here can still be refused there.
    return tag >> 16 == kRouteFileTagFamily ? ROUTE_FILE_BINARY : ROUTE_FILE_TEXT;
}

// The file is the tag, the FmcRoute as it lies in memory and then each leg as it lies in memory. A
// change to the size or layout of either structure therefore changes the file format, and the tag
// has to tell the two apart. Stored pointers are meaningless and are replaced on reading.
int32_t WriteRouteFile(const char* path, const FmcRoute* route) {
    win32file::Replacement replacement;
    if (path == nullptr || route == nullptr || !win32file::BeginReplacement(path, &replacement)) return 0;
    HANDLE file = replacement.file;
    FmcRoute header;
    std::memcpy(&header, route, sizeof(header));
    // The count is changed in a copy, so the live route keeps its own. A route of 12 legs with 2
    // discontinuities stores 10, matching the records written below.
    header.legCount = route->legCount - CountDiscontinuities(route);
    const uint32_t tag = kRouteFileTag;
    bool written = WriteAll(file, &tag, sizeof(tag)) && WriteAll(file, &header, sizeof(header));
    // The first failed write ends the loop, and FinishReplacement is then told that the new file
    // is not complete.
    for (const RouteLeg* leg = FirstLeg(route); written && leg != nullptr; leg = leg->next) {
        if (leg->isDiscontinuity == 0) written = WriteAll(file, leg, sizeof(*leg));
    }
    return win32file::FinishReplacement(&replacement, written) ? 1 : 0;
}

// Works in two stages: tag and header are tested on a copy, and only when both pass is the old
// route given up. A refusal thus leaves the route as it was. After that point the answer is 1,
// even when no leg of the file could be used.
int32_t ReadRouteFileBytes(const uint8_t* bytes, size_t size, FmcRoute* route) {
    if (bytes == nullptr || route == nullptr || size < kTagBytes + kHeaderBytes) return 0;
    uint32_t tag = 0;
    std::memcpy(&tag, bytes, sizeof(tag));
    if (tag < kOldestRouteFileTag) return 0;
    FmcRoute header;
    std::memcpy(&header, bytes + kTagBytes, kHeaderBytes);
    if (!RouteHeaderNumbersInRange(&header)) return 0;
    // The crew's CO ROUTE name stays, whatever name the file was saved under.
    char companyRoute[sizeof(route->companyRoute)];
    std::memcpy(companyRoute, route->companyRoute, sizeof(companyRoute));
    // The old legs must go before the header is copied over the route, because the copy overwrites
    // the pointer that leads to them.
    FreeRouteLegs(route);
    std::memcpy(route, bytes + kTagBytes, kHeaderBytes);
    std::memcpy(route->companyRoute, companyRoute, sizeof(companyRoute));
    EndHeaderTexts(route);
    // The count from the file is kept aside and the route starts out empty, as AppendLeg builds
    // the list anew; the copied legs pointer is an address from another run.
    const int32_t stored = route->legCount;
    route->legCount = 0;
    route->legs = nullptr;
    // The size test at the top keeps this subtraction from wrapping, and the division drops a
    // record cut short. The loop takes the smallest of the stored count, 200 and the whole records
    // present: a header that claims 50 legs with bytes for 30 and a half gives 30.
    const size_t held = (size - kTagBytes - kHeaderBytes) / kLegBytes;
    int32_t n = stored < 0 ? 0 : stored;
    if (n > kMaxRouteLegs) n = kMaxRouteLegs;
    if (static_cast<size_t>(n) > held) n = static_cast<int32_t>(held);
    const uint8_t* record = bytes + kTagBytes + kHeaderBytes;
    int16_t index = 0;
    for (int32_t i = 1; i <= n; ++i, record += kLegBytes) {
        RouteLeg stored;
        std::memcpy(&stored, record, kLegBytes);
        // Tested before a leg is added, so a record left out leaves neither an empty leg in the
        // list nor a gap in the numbering.
        if (!PositionOnEarth(stored.latitude, stored.longitude) || !LegNumbersInRange(&stored)) continue;
        // The position and name passed are placeholders; the call is needed for a new leg linked
        // into the list. The stored record replaces its contents below.
        RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "READ");
        if (leg == nullptr) break;
        // The copy overwrites the whole leg, links included, so the links AppendLeg made are saved
        // before it and put back after it.
        RouteLeg* next = leg->next;
        RouteLeg* prev = leg->prev;
        std::memcpy(leg, record, kLegBytes);
        leg->next = next;
        leg->prev = prev;
        // Numbered anew from 1. If the second of three records is left out, the third becomes leg
        // 2, whatever index the file gave it.
        leg->index = ++index;
        EndLegTexts(leg);
    }
    return 1;
}

// The limit covers the largest file WriteRouteFile's layout needs for 200 legs; bytes beyond it
// are not read.
int32_t ReadRouteFile(const char* path, FmcRoute* route) {
    if (path == nullptr || route == nullptr) return 0;
    size_t size = 0;
    uint8_t* bytes = ReadFileBytes(path, kMaxRouteFileBytes, &size);
    if (bytes == nullptr) return 0;
    const int32_t read = ReadRouteFileBytes(bytes, size, route);
    std::free(bytes);
    return read;
}

// Takes the text behind "h,", as in "KSEA,KJFK,16R,04L". Both airports need exactly four
// characters; a runway may be empty or absent but no longer than three. The outs must hold 5, 5, 4
// and 4 bytes and are written only when the whole line passes.
int32_t ParseTextRouteHeader(const char* text, char* origin, char* destination, char* runway1, char* runway2) {
    if (text == nullptr) return 0;
    const char* end = text + std::strlen(text);
    const char* cursor = text;
    const char* fields[4] = {};
    size_t lengths[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!NextField(&cursor, end, &fields[i], &lengths[i])) break;
    }
    // A field the line does not have keeps length 0, so a missing airport fails here too.
    if (lengths[0] != kAirportChars || lengths[1] != kAirportChars) return 0;
    if (lengths[2] > kRunwayChars || lengths[3] > kRunwayChars) return 0;
    CopyText(origin, kAirportChars + 1, fields[0], lengths[0]);
    CopyText(destination, kAirportChars + 1, fields[1], lengths[1]);
    // An absent runway has a null pointer, which memcpy must not be given even for a length of 0.
    CopyText(runway1, kRunwayChars + 1, fields[2] != nullptr ? fields[2] : "", lengths[2]);
    CopyText(runway2, kRunwayChars + 1, fields[3] != nullptr ? fields[3] : "", lengths[3]);
    return 1;
}

// Takes the text behind "w,". The second altitude comes before the first:
// "ABC,,1,47.4,-122.3,0,250,0,12000,2" gives kind 1, speed 250, altitude2 0, altitude 12000 and
// altitudeType 2. The outs are written only after every test has passed.
int32_t ParseTextRouteWaypoint(const char* text, char* ident, char* name, int32_t* kind, float* latitude,
                               float* longitude, float* frequency, float* speed, int32_t* altitude, int32_t* altitude2,
                               int32_t* altitudeType) {
    if (text == nullptr) return 0;
    const char* end = text + std::strlen(text);
    const char* cursor = text;
    // Fields past the end of a short line read as empty.
    const char* fields[kWaypointFields];
    size_t lengths[kWaypointFields];
    for (int i = 0; i < kWaypointFields; ++i) {
        fields[i] = "";
        lengths[i] = 0;
        NextField(&cursor, end, &fields[i], &lengths[i]);
    }
    if (lengths[0] == 0 || lengths[0] > kIdentChars || lengths[1] > kNameChars) return 0;
    // An empty coordinate would read as 0, which is a position on the earth, so it has to be
    // refused before the numbers are read.
    if (lengths[3] == 0 || lengths[4] == 0) return 0;
    // The position is tested in double, before it is narrowed to the float outs.
    const double lat = FieldNumber(fields[3], lengths[3]);
    const double lon = FieldNumber(fields[4], lengths[4]);
    if (!PositionOnEarth(lat, lon)) return 0;
    CopyText(ident, kIdentChars + 1, fields[0], lengths[0]);
    CopyText(name, kNameChars + 1, fields[1], lengths[1]);
    *kind = FieldInteger(fields[2], lengths[2]);
    *latitude = static_cast<float>(lat);
    *longitude = static_cast<float>(lon);
    *frequency = static_cast<float>(FieldNumber(fields[5], lengths[5]));
    *speed = static_cast<float>(FieldNumber(fields[6], lengths[6]));
    *altitude2 = FieldInteger(fields[7], lengths[7]);
    *altitude = FieldInteger(fields[8], lengths[8]);
    *altitudeType = FieldInteger(fields[9], lengths[9]);
    return 1;
}

// Goes line by line and skips whatever it cannot use, so one bad line does not cost the rest of
// the file. Waypoints are appended to the route as it stands. Header and waypoint lines may come
// in either order.
void ReadTextRouteFileText(const char* text, size_t size, FmcRoute* route) {
    if (text == nullptr || route == nullptr) return;
    const char* cursor = text;
    const char* end = text + size;
    bool headerTaken = false;
    TextLine line;
    while (NextTextLine(&cursor, end, kTextLineBuffer, &line)) {
        char buffer[kTextLineBuffer + 1];
        CopyText(buffer, sizeof(buffer), line.text, static_cast<size_t>(line.length));
        // Measured anew, because a zero byte inside the line ends the text earlier than
        // line.length says.
        const size_t length = std::strlen(buffer);
        if (length < 2 || std::strchr(buffer, ',') == nullptr) continue;
        if (buffer[0] == 'w' && buffer[1] == ',' && length >= kMinWaypointLine) {
            char ident[kIdentChars + 1];
            char name[kNameChars + 1];
            int32_t kind = 0, altitude = 0, altitude2 = 0, altitudeType = 0;
            float latitude = 0, longitude = 0, frequency = 0, speed = 0;
            if (!ParseTextRouteWaypoint(buffer + 2, ident, name, &kind, &latitude, &longitude, &frequency, &speed,
                                        &altitude, &altitude2, &altitudeType)) {
                continue;
            }
            RouteLeg* leg = AppendLeg(route, latitude, longitude, frequency, ident);
            if (leg == nullptr) break;  // 200 legs: the route is full
            // An altitude or a speed is needed for the constraint fields to be touched; altitude2
            // or a type alone changes nothing. With speed 250 and altitude 0 the speed is marked
            // as set and the altitude as without constraint.
            if (altitude != 0 || speed != 0.0f) {
                leg->altitudeType = static_cast<int16_t>(altitudeType);
                leg->altitude2 = altitude2;
                leg->speed = speed;
                leg->altitude = altitude;
                leg->altitudeState = altitude == 0 ? kNoConstraint : kConstraintSet;
                leg->speedState = speed == 0.0f ? kNoConstraint : kConstraintSet;
            }
            leg->kind = kind;
            CopyText(leg->groupName, sizeof(leg->groupName), name, std::strlen(name));
        } else if (buffer[0] == 'h' && buffer[1] == ',' && !headerTaken && length >= kMinHeaderLine) {
            char origin[kAirportChars + 1], destination[kAirportChars + 1];
            char runway1[kRunwayChars + 1], runway2[kRunwayChars + 1];
            if (!ParseTextRouteHeader(buffer + 2, origin, destination, runway1, runway2)) continue;
            // Set only after a header was parsed, so a malformed one does not keep a later good
            // one from counting. Once one is taken, further headers are ignored.
            headerTaken = true;
            CopyText(route->origin, sizeof(route->origin), origin, std::strlen(origin));
            CopyText(route->destination, sizeof(route->destination), destination, std::strlen(destination));
            // The file has the runway without its prefix: "16R" becomes "RW16R". A single
            // character or an empty field leaves the route's runway as it was.
            if (std::strlen(runway1) > 1) {
                std::snprintf(route->departureRunway, sizeof(route->departureRunway), "RW%.3s", runway1);
            }
            if (std::strlen(runway2) > 1) {
                std::snprintf(route->arrivalRunway, sizeof(route->arrivalRunway), "RW%.3s", runway2);
            }
        }
    }
}

// The answer 1 means that the file was opened, not that it held a usable line.
int32_t ReadTextRouteFile(const char* path, FmcRoute* route) {
    if (path == nullptr || route == nullptr) return 0;
    TextFile file;
    if (!OpenTextFile(path, &file)) return 0;
    ReadTextRouteFileText(file.text, file.size, route);
    CloseTextFile(&file);
    return 1;
}

namespace {

// "ident, N47* 26.99', W122* 18.68', +000433.00": the ident (cut at its comma)
// and the position; false unless all eight items are there.
bool ParseFlightPlanAirport(const char* value, char* ident, size_t identBytes, double* latitude, double* longitude) {
    char word[32];
    char ns = 0, ew = 0;
    int latDeg = 0, lonDeg = 0;
    double latMin = 0, lonMin = 0, altitude = 0;
    // The %31s stops at white space, so the comma stays on the ident and is cut below. The
    // altitude is read only to be counted: without it sscanf answers 7 and the line is refused.
    if (std::sscanf(value, "%31s %c%d* %lf', %c%d* %lf', %lf", word, &ns, &latDeg, &latMin, &ew, &lonDeg, &lonMin,
                    &altitude) != 8) {
        return false;
    }
    char* comma = std::strchr(word, ',');
    if (comma != nullptr) *comma = '\0';
    const double lat = DegMinToDegrees(ns, latDeg, latMin);
    const double lon = DegMinToDegrees(ew, lonDeg, lonMin);
    if (!PositionOnEarth(lat, lon)) return false;
    // The outs are written only after the position has passed, so a refused value leaves them as
    // they were.
    CopyText(ident, identBytes, word, std::strlen(word));
    *latitude = lat;
    *longitude = lon;
    return true;
}

// Comparing four characters and then limiting the length to four makes this an exact match for
// four-letter airports: "KSEA1" does not match "KSEA". An airport field that is empty matches
// nothing.
bool SameAirport(const char* ident, const char* airport) {
    return airport[0] != '\0' && std::strncmp(ident, airport, kAirportChars) == 0 && std::strlen(ident) <= kAirportChars;
}

}  // namespace

// Checks the first line itself, then reads everything else by key through the Windows profile
// functions. Both airports are required, the departure runway is optional, and at least one
// waypoint must become a leg for the answer to be 1.
int32_t ImportFlightPlan(const char* path, FmcRoute* route) {
    if (path == nullptr || route == nullptr) return 0;
    TextFile file;
    if (!OpenTextFile(path, &file)) return 0;
    const char* cursor = file.text;
    TextLine line;
    char first[kFlightPlanHeaderBuffer] = {};
    if (NextTextLine(&cursor, file.text + file.size, kFlightPlanHeaderBuffer, &line)) {
        // The line points into the opened file's text, so it is copied out before CloseTextFile.
        // An empty file leaves the buffer all zeros and fails the length test.
        CopyText(first, sizeof(first), line.text, static_cast<size_t>(line.length));
    }
    CloseTextFile(&file);
    if (std::strlen(first) < kFlightPlanHeaderChars) return 0;
    for (size_t i = 0; i < kFlightPlanHeaderChars; ++i) {
        // Case does not matter, and text behind the bracket is not looked at. The cast is needed
        // because toupper is undefined for negative char values.
        if (std::toupper(static_cast<unsigned char>(first[i])) != kFlightPlanHeader[i]) return 0;
    }

    char value[kProfileValueBytes];
    // path must be a full path: the profile functions look for a bare file name in the Windows
    // folder.
    GetPrivateProfileStringA(kFlightPlanSection, "departure_id", kBadValue, value, sizeof(value), path);
    double latitude = 0, longitude = 0;
    if (std::strcmp(value, kBadValue) == 0 ||
        !ParseFlightPlanAirport(value, route->origin, sizeof(route->origin), &latitude, &longitude)) {
        return 0;
    }
    route->originLatitude = latitude;
    route->originLongitude = longitude;
    GetPrivateProfileStringA(kFlightPlanSection, "destination_id", kBadValue, value, sizeof(value), path);
    if (std::strcmp(value, kBadValue) == 0 ||
        !ParseFlightPlanAirport(value, route->destination, sizeof(route->destination), &latitude, &longitude)) {
        return 0;
    }
    route->destinationLatitude = latitude;
    route->destinationLongitude = longitude;

    GetPrivateProfileStringA(kFlightPlanSection, "departure_position", kBadValue, value, sizeof(value), path);
    char runway[16] = {};
    if (std::strcmp(value, kBadValue) != 0 && std::sscanf(value, "%15s", runway) == 1) {
        const size_t n = std::strlen(runway);
        // Single-digit runways get a leading zero: "9" becomes "RW09" and "9L" becomes "RW09L",
        // while "27" and "16R" only get the prefix.
        const bool padded = n == 1 || (n == 2 && (runway[1] == 'R' || runway[1] == 'L'));
        char text[24];
        std::snprintf(text, sizeof(text), padded ? "RW0%s" : "RW%s", runway);
        CopyText(route->departureRunway, sizeof(route->departureRunway), text, std::strlen(text));
    }

    int32_t added = 0;
    // number runs over the keys and added counts the legs made, so waypoints that are skipped do
    // not use up the limit. The keys must run on from waypoint.0 without a gap; the first one
    // missing ends the list.
    for (int32_t number = 0; added < kMaxFlightPlanLegs; ++number) {
        char key[24];
        std::snprintf(key, sizeof(key), "waypoint.%d", number);
        GetPrivateProfileStringA(kFlightPlanSection, key, kFinishValue, value, sizeof(value), path);
        if (std::strcmp(value, kFinishValue) == 0) break;
        char ident[32], type[32];
        char ns = 0, ew = 0;
        int latDeg = 0, lonDeg = 0;
        double latMin = 0, lonMin = 0, altitude = 0;
        // The plus sign is literal, so an altitude written with a minus is not matched and sscanf
        // answers 8 instead of 9. Both are accepted, since the altitude is not used.
        const char* format9 = "%31s %31s %c%d* %lf', %c%d* %lf', +%lf";
        const int items = std::sscanf(value, format9, ident, type, &ns, &latDeg, &latMin, &ew, &lonDeg, &lonMin,
                                      &altitude);
        // A malformed waypoint ends the list but keeps the legs already added; one whose position
        // is not on the earth, further down, is only skipped.
        if (items != 9 && items != 8) break;
        char* comma = std::strchr(ident, ',');
        if (comma != nullptr) *comma = '\0';
        // The route already has these two as its origin and destination, so they do not become
        // legs. Another airport along the way does.
        if (type[0] == 'A' && (SameAirport(ident, route->origin) || SameAirport(ident, route->destination))) continue;
        const double lat = DegMinToDegrees(ns, latDeg, latMin);
        const double lon = DegMinToDegrees(ew, lonDeg, lonMin);
        if (!PositionOnEarth(lat, lon)) continue;
        RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "FP");
        if (leg == nullptr) break;
        // With a plus sign as the type's second character, the first two characters of the ident
        // are dropped: "K1ABC" becomes "ABC". An ident of one or two characters is kept whole, as
        // nothing would be left of it.
        const char* name = type[1] == '+' && std::strlen(ident) > 2 ? ident + 2 : ident;
        CopyText(leg->ident, sizeof(leg->ident), name, std::strlen(name));
        leg->latitude = lat;
        leg->longitude = lon;
        leg->kind = LEG_DATABASE;
        ++added;
    }
    // A plan without one usable waypoint counts as a failure, and the route is cleared instead of
    // being left with airports only.
    if (added > 0) return 1;
    ClearRoute(route);
    return 0;
}

// The first runway leg in the list decides, and later ones are not looked at. Its ident carries
// the "RW" prefix, which the lookup does without: "RW16R" is searched as "16R". The legs and the
// destination must therefore be in place before the call.
void SetArrivalRunwayRecord(FmcRoute* route) {
    if (route == nullptr) return;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        if (leg->kind != LEG_RUNWAY || leg->isDiscontinuity != 0) continue;
        char destination[sizeof(route->destination)];
        CopyText(destination, sizeof(destination), route->destination, strnlen(route->destination, 4));
        FindRunwayRecord(&route->arrivalRunwayRecord, destination, leg->ident + 2);
        return;
    }
    // A length of 0 marks a record that holds no runway; SetUpLoadedRoute tests its departure
    // lookup by the same mark.
    route->arrivalRunwayRecord.runwayLength = 0;
}

// Fills in what follows from the names in a loaded route. The start position comes from the
// departure runway if one is named and found; if none is named, from the origin airport. A named
// runway that is not found, or an origin that is not found, falls back to the FMC's own position.
void SetUpLoadedRoute(FmcRoute* route, const FmcStateRecord* state) {
    if (route == nullptr || state == nullptr) return;
    char origin[sizeof(route->origin)];
    CopyText(origin, sizeof(origin), route->origin, strnlen(route->origin, kAirportChars));
    const AirportRecord* airport = origin[0] != '\0' ? FindAirport(origin) : nullptr;
    if (route->departureRunway[0] != '\0') {
        RunwayRecord record;
        // Skips the "RW" that the loaders put in front of the runway.
        FindRunwayRecord(&record, origin, route->departureRunway + 2);
        if (record.runwayLength != 0) {
            // Despite its name, this call is where the route's start position comes from, worked
            // out from the runway's position, length and heading.
            MagVarAtPosition(record.latitude, record.longitude, record.runwayLength, record.runwayHeading,
                             &route->startLatitude, &route->startLongitude);
            route->originLatitude = record.latitude;
            route->originLongitude = record.longitude;
            std::memcpy(&route->departureRunwayRecord, &record, sizeof(record));
        } else {
            route->startLatitude = state->fmcLatitude;
            route->startLongitude = state->fmcLongitude;
            route->departureRunwayRecord.runwayLength = 0;
        }
    } else if (airport != nullptr) {
        route->startLatitude = airport->latitude;
        route->startLongitude = airport->longitude;
        route->originLatitude = airport->latitude;
        route->originLongitude = airport->longitude;
        route->departureRunwayRecord.runwayLength = 0;
    } else {
        route->startLatitude = state->fmcLatitude;
        route->startLongitude = state->fmcLongitude;
        route->departureRunwayRecord.runwayLength = 0;
    }
    char destination[sizeof(route->destination)];
    CopyText(destination, sizeof(destination), route->destination, strnlen(route->destination, kAirportChars));
    const AirportRecord* arrival = destination[0] != '\0' ? FindAirport(destination) : nullptr;
    // A destination that is not found leaves the position and elevation as the reader set them.
    if (arrival != nullptr) {
        route->destinationLatitude = arrival->latitude;
        route->destinationLongitude = arrival->longitude;
        route->destinationElevation = arrival->elevation;
    }
    SetArrivalRunwayRecord(route);
}

// Answers 1 only for a completed save; the load path ends in 0. fileKind matters only when
// loading, since a save writes the binary format in every case.
int32_t LoadSaveRouteByName(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, int32_t save, int32_t routeNumber,
                            const char* name, char* scratchpad, char* savedEntry, int32_t fileKind) {
    if (state == nullptr || name == nullptr) return 0;
    FmcRoute* route = routeNumber == 1 ? rte1 : routeNumber == 2 ? rte2 : nullptr;
    if (route == nullptr) return 0;
    // A name from the scratchpad never leaves the route folder.
    if (!IsSafeRouteFileName(name)) return 0;
    char path[kPathBytes];
    if (save != 0) {
        // Each missing requirement puts its own message in the scratchpad, and the tests come
        // before any folder or file is touched.
        if (route->origin[0] == '\0' || route->destination[0] == '\0') {
            ShowScratchpadMessage(MSG_ORIGIN_AND_DEST_REQD, scratchpad, savedEntry, state);
            return 0;
        }
        if (!RouteHasLegs(route)) {
            ShowScratchpadMessage(MSG_LEGS_REQD, scratchpad, savedEntry, state);
            return 0;
        }
        // The route folder is made on the first save when the installation lacks it.
        char folder[kPathBytes];
        // The result is not looked at, because the call also fails when the folder is already
        // there. A folder that really cannot be made shows up as a failed write on the next line.
        if (BuildDataPath(folder, sizeof(folder), kRouteFolderName)) CreateDirectoryA(folder, nullptr);
        if (!BuildPath(path, kRouteFolder, name, kRouteExtension) || !WriteRouteFile(path, route)) {
            ShowScratchpadMessage(MSG_PROBLEM_WITH_DB_FILE, scratchpad, savedEntry, state);
            return 0;
        }
        return 1;
    }
    const bool flightPlan = fileKind == ROUTE_FILE_FLIGHT_PLAN;
    // Binary and text routes share one folder and extension, so for them fileKind changes only the
    // reader.
    if (BuildPath(path, flightPlan ? kFlightPlanFolder : kRouteFolder, name,
                  flightPlan ? kFlightPlanExtension : kRouteExtension)) {
        switch (fileKind) {
            case ROUTE_FILE_BINARY: ReadRouteFile(path, route); break;
            case ROUTE_FILE_TEXT: ReadTextRouteFile(path, route); break;
            case ROUTE_FILE_FLIGHT_PLAN: ImportFlightPlan(path, route); break;
            default: break;
        }
    }
    // Has to come after the reader, as it works from the airports, runway names and legs that were
    // just read.
    SetUpLoadedRoute(route, state);
    return 0;
}

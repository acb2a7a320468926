/*
 * Reads the navigation files and searches the loaded lists in the simplest way, as a measure for
 * the indexed code. The Read functions take each line into a blank-padded buffer, cut the fields
 * at fixed columns and return the kept records in a vector, without touching navDatabase. The
 * searches walk the lists of navDatabase from the head or from a given record, so a load must come
 * first, and they return pointers into those lists.
 */
#include "navdb_reference.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/route_legs.h"
#include "win32/crt.h"

namespace reference {
namespace {

// One line as fgets reads it with the loader's buffer, blank-padded; false at
// the end of the file.
bool ReadLine(FILE* file, char* line, int bufferSize) {
    // At most bufferSize - 1 characters of a line are kept. If no line end was read and the file
    // goes on, the rest of the line is thrown away, or the next call would take it for a new line.
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    if (std::fgets(buffer.data(), bufferSize, file) == nullptr) return false;
    size_t length = std::strlen(buffer.data());
    const bool ended = length > 0 && buffer[length - 1] == '\n';
    if (ended) {
        --length;
    } else if (!std::feof(file)) {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    // Blanks behind a short line make its missing columns read as empty fields instead of
    // leftovers from the line before.
    std::memset(line, ' ', static_cast<size_t>(bufferSize));
    std::memcpy(line, buffer.data(), length);
    line[bufferSize - 1] = '\0';
    return true;
}

// The blanks of the field are kept and out needs width + 1 bytes.
void Text(char* out, const char* line, int column, int width) {
    std::memcpy(out, line + column, static_cast<size_t>(width));
    out[width] = '\0';
}

// The field copied into a string of its own, for the runtime's readers.
std::vector<char> Field(const char* line, int column, int width) {
    // The extra byte holds the terminator. Read in place, a length of "10000" followed by the
    // heading "160" would come out as 10000160.
    std::vector<char> text(static_cast<size_t>(width) + 1);
    std::memcpy(text.data(), line + column, static_cast<size_t>(width));
    text[static_cast<size_t>(width)] = '\0';
    return text;
}

// A negative text wraps round here; the callers' cast to int16_t turns "-5" back into -5.
unsigned long Unsigned(const char* line, int column, int width) { return std::strtoul(Field(line, column, width).data(), nullptr, 10); }
long Signed(const char* line, int column, int width) { return std::strtol(Field(line, column, width).data(), nullptr, 10); }
double Decimal(const char* line, int column, int width) { return std::strtod(Field(line, column, width).data(), nullptr); }

// The lines a load leaves out: a position off the earth, a frequency in no band.
bool OnTheEarth(double latitude, double longitude) {
    // The limits themselves are on the earth, so a pole and the 180th meridian are kept; an
    // infinity fails the range.
    return !std::isnan(latitude) && !std::isnan(longitude) && latitude >= -90.0 && latitude <= 90.0 &&
           longitude >= -180.0 && longitude <= 180.0;
}
// Zero is allowed, so a line with "0.00" or a blank frequency is not lost.
bool InABand(double frequency) { return !std::isnan(frequency) && frequency >= 0.0 && frequency <= 1800.0; }

// fill takes one line apart and returns false to leave it out. A file that cannot be opened gives
// an empty vector, the same as a file without usable lines.
template <class Record, class Fill>
std::vector<Record> ReadAll(const char* windowsPath, int bufferSize, Fill fill) {
    std::vector<Record> records;
    FILE* file = crt_fopen(windowsPath, "r");
    if (file == nullptr) return records;
    std::vector<char> line(static_cast<size_t>(bufferSize));
    while (ReadLine(file, line.data(), bufferSize)) {
        Record record;
        // Bytes that fill does not set, padding among them, must be zero, since the tests compare
        // records as raw memory.
        std::memset(&record, 0, sizeof(record));
        if (fill(&record, line.data())) records.push_back(record);
    }
    std::fclose(file);
    return records;
}

// Goes back over the prev links, so the pointer may stand anywhere in its list; an empty list
// gives null.
template <class Record>
Record* First(Record* head) {
    while (head != nullptr && head->prev != nullptr) head = head->prev;
    return head;
}

// Pads to six characters and takes at most 25, so key needs 26 bytes. "SEA" becomes "SEA   "; a
// blank at key[4] then tells the callers that the ident has four characters or fewer.
void PaddedKey(char* key, const char* ident) {
    size_t length = strnlen(ident, 25);
    std::memcpy(key, ident, length);
    while (length < 6) key[length++] = ' ';
    key[length] = '\0';
}

}  // namespace

std::vector<AirportRecord> ReadAirports(const char* windowsPath) {
    return ReadAll<AirportRecord>(windowsPath, kAirportLineBuffer, [](AirportRecord* r, const char* line) {
        Text(r->name, line, 0, 24);
        Text(r->ident, line, 24, 4);
        Text(r->runway, line, 28, 3);
        // A runway without a side letter loses its last blank: "09 " is stored as "09", while
        // "16L" stays whole.
        if (r->runway[2] == ' ') r->runway[2] = '\0';
        r->runwayLength = static_cast<int16_t>(Unsigned(line, 31, 5));
        r->runwayHeading = static_cast<int16_t>(Unsigned(line, 36, 3));
        r->latitude = Decimal(line, 39, 10);
        r->longitude = Decimal(line, 49, 11);
        const double ils = Decimal(line, 60, 6);
        // A frequency outside the band drops the whole runway line, not just its ILS.
        if (!InABand(ils)) return false;
        r->ilsFrequency = static_cast<float>(ils);
        r->ilsCourse = static_cast<int16_t>(Unsigned(line, 66, 3));
        r->elevation = static_cast<int32_t>(Signed(line, 69, 5));
        return OnTheEarth(r->latitude, r->longitude);
    });
}

std::vector<NavaidRecord> ReadNavaids(const char* windowsPath) {
    return ReadAll<NavaidRecord>(windowsPath, kNavaidLineBuffer, [](NavaidRecord* r, const char* line) {
        Text(r->name, line, 0, 24);
        Text(r->ident, line, 24, 5);
        Text(r->type, line, 29, 4);
        r->latitude = Decimal(line, 33, 10);
        r->longitude = Decimal(line, 43, 11);
        const double frequency = Decimal(line, 54, 6);
        if (!InABand(frequency)) return false;
        r->frequency = static_cast<float>(frequency);
        // The flag is the raw character of the column, a blank when the line is too short to have
        // one.
        r->flag = static_cast<uint8_t>(line[60]);
        return OnTheEarth(r->latitude, r->longitude);
    });
}

std::vector<FixRecord> ReadFixes(const char* windowsPath) {
    return ReadAll<FixRecord>(windowsPath, kFixLineBuffer, [](FixRecord* r, const char* line) {
        Text(r->name, line, 0, 24);
        Text(r->ident, line, 24, 5);
        r->latitude = Decimal(line, 29, 10);
        r->longitude = Decimal(line, 39, 11);
        return OnTheEarth(r->latitude, r->longitude);
    });
}

// Ignores case and ends early only where both texts end. A blank is an ordinary character: "SEA  "
// and "SEA" differ at the fourth place, so keys must be padded like the stored idents.
bool Equal(const char* field, const char* key, int length) {
    for (int i = 0; i < length; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(field[i]));
        const int b = std::tolower(static_cast<unsigned char>(key[i]));
        if (a != b) return false;
        if (b == 0) return true;
    }
    return true;
}

// The qualification is needed: the record type also brings the global FindAirportFrom into the
// search for the name, and a bare call would be ambiguous.
AirportRecord* FindAirport(const char* key) { return reference::FindAirportFrom(key, First(navDatabase.airports)); }

// The given record is tested too, so a caller looking for the next match has to step past the last
// one first.
AirportRecord* FindAirportFrom(const char* key, AirportRecord* record) {
    for (; record != nullptr; record = record->next) {
        if (Equal(record->ident, key, 4)) return record;
    }
    return nullptr;
}

NavaidRecord* FindNavaid(const char* key) {
    for (NavaidRecord* r = First(navDatabase.navaids); r != nullptr; r = r->next) {
        if (Equal(r->ident, key, 5)) return r;
    }
    return nullptr;
}

FixRecord* FindFix(const char* key) {
    for (FixRecord* r = First(navDatabase.fixes); r != nullptr; r = r->next) {
        if (Equal(r->ident, key, 5)) return r;
    }
    return nullptr;
}

// The count goes down only when a record is found, which lets a caller use it as the number of
// matches still to collect.
NavaidRecord* FindNavaidOfType(const char* key, const char* type, NavaidRecord* record, int32_t* count) {
    for (; record != nullptr; record = record->next) {
        if (Equal(record->ident, key, 5) && Equal(record->type, type, 4)) {
            --*count;
            return record;
        }
    }
    return nullptr;
}

FixRecord* FindFixFrom(const char* key, FixRecord* record, int32_t* count) {
    for (; record != nullptr; record = record->next) {
        if (Equal(record->ident, key, 5)) {
            --*count;
            return record;
        }
    }
    return nullptr;
}

// Fills match with the number of records of each kind and returns their sum. An airport with three
// runways, two navaids and one fix of the same ident give 1 + 2 + 1 = 4.
int32_t LookupIdent(const char* ident, IdentMatchRecord* match) {
    char key[32];
    PaddedKey(key, ident);
    std::memset(match, 0, sizeof(*match));
    std::snprintf(match->ident, sizeof(match->ident), "%-5.7s", ident);
    // Airport idents are compared over four characters, so without this test a five-letter ident
    // such as "KSEAX" would find KSEA.
    if (key[4] == ' ') {
        for (AirportRecord* r = First(navDatabase.airports); r != nullptr; r = r->next) {
            if (Equal(r->ident, key, 4)) {
                match->airportFound = 1;
                break;
            }
        }
    }
    for (NavaidRecord* r = First(navDatabase.navaids); r != nullptr; r = r->next) {
        if (!Equal(r->ident, key, 5)) continue;
        // A navaid whose type is none of the listed words adds to no count and so is missing from
        // the total.
        for (int t = 0; t < kNavaidTypeCount; ++t) {
            if (Equal(r->type, kNavaidTypeWords[t], 4)) ++match->navaidCounts[t];
        }
    }
    for (FixRecord* r = First(navDatabase.fixes); r != nullptr; r = r->next) {
        if (Equal(r->ident, key, 5)) ++match->fixCount;
    }
    int32_t total = match->airportFound == 1 ? 1 : 0;
    for (int16_t count : match->navaidCounts) total += count > 0 ? count : 0;
    return total + (match->fixCount > 0 ? match->fixCount : 0);
}

// Appends the airport first, then the navaids type by type, then the fixes, each group in list
// order. The counts in match decide how many are collected, so it must come from a look-up on the
// same lists.
void FindIdentCandidates(FmcRoute* list, const IdentMatchRecord* match) {
    static const char* const texts[] = {"DME", "ILS", "ILSDME", "LOC", "MLS", "MLSDME", "NDB", "TACAN", "VOR", "VORDME", "VORTAC"};
    char ident[8] = {};
    // Drops the padding that LookupIdent put in: "SEA  " becomes "SEA". Seven characters at most
    // leave room for the terminator.
    for (int i = 0; i < 7 && match->ident[i] != '\0' && match->ident[i] != ' '; ++i) ident[i] = match->ident[i];
    auto append = [&](double lat, double lon, float frequency, const char* text) {
        RouteLeg* leg = AppendLeg(list, lat, lon, frequency, ident);
        if (leg != nullptr) std::snprintf(leg->groupName, sizeof(leg->groupName), "%s", text);
    };
    if (match->airportFound == 1) {
        if (AirportRecord* a = reference::FindAirport(match->ident)) append(a->latitude, a->longitude, 2000.0f, "ARPT");
    }
    for (int t = 0; t < kNavaidTypeCount; ++t) {
        int32_t n = match->navaidCounts[t];
        NavaidRecord* r = First(navDatabase.navaids);
        while (n > 0) {
            r = reference::FindNavaidOfType(match->ident, kNavaidTypeWords[t], r, &n);
            if (r == nullptr) break;
            append(r->latitude, r->longitude, r->frequency, texts[t]);
            // Moves past the record just taken, or the next search would return it again. If it
            // was the last one r stays, and the loop ends because n has reached zero.
            if (r->next != nullptr) r = r->next;
        }
    }
    int32_t n = match->fixCount;
    FixRecord* r = First(navDatabase.fixes);
    while (n > 0) {
        r = reference::FindFixFrom(match->ident, r, &n);
        if (r == nullptr) break;
        append(r->latitude, r->longitude, 1000.0f, "WPT");
        if (r->next != nullptr) r = r->next;
    }
}

// The same four-character rule as in LookupIdent applies to airports. The order of the searches
// does not affect the answer.
int32_t IsKnownIdent(const char* ident) {
    char key[32];
    PaddedKey(key, ident);
    if (reference::FindNavaid(key) != nullptr) return 1;
    if (key[4] == ' ' && reference::FindAirport(key) != nullptr) return 1;
    return reference::FindFix(key) != nullptr ? 1 : 0;
}

AirportRecord* FindAirportRunway(const char* airport, const char* runway) {
    for (AirportRecord* r = First(navDatabase.airports); r != nullptr; r = r->next) {
        // The runway is compared up to its terminator, so "16" finds a stored "16" but not "16L",
        // and "16l" finds "16L".
        if (Equal(r->ident, airport, 4) && Equal(r->runway, runway, 3)) return r;
    }
    return nullptr;
}

void FindRunwayRecord(RunwayRecord* out, const char* airport, const char* runway) {
    // When nothing matches, the caller gets a record of zeros.
    std::memset(out, 0, sizeof(*out));
    char key[16];
    std::snprintf(key, sizeof(key), "%.4s%s", airport, runway);
    for (AirportRecord* r = First(navDatabase.airports); r != nullptr; r = r->next) {
        char recordKey[16] = {};
        size_t n = strnlen(r->ident, 4);
        std::memcpy(recordKey, r->ident, n);
        std::memcpy(recordKey + n, r->runway, strnlen(r->runway, 3));
        // Ident and runway are joined and compared as one text with case counting: "KSEA" and
        // "16L" make "KSEA16L". An ident stored as "ABC " keeps its blank, so the key "ABC16L"
        // does not match it.
        if (std::strncmp(recordKey, key, 7) == 0) {
            // Copies raw bytes, so RunwayRecord must have the layout of the start of
            // AirportRecord.
            std::memcpy(out, r, sizeof(*out));
            return;
        }
    }
}

}  // namespace reference

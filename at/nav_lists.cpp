#include "at/nav_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "at/aircraft_files.h"
#include "at/decimal_text.h"
#include "gaugekit/hub_records.h"
#include "win32/crt.h"
#include "win32/win32.h"

AirportList airportList;
NavaidList navaidList;
FixList fixList;

// The system reads a line 99 characters at a time. A longer line is taken as one
// line: its first 99 characters, the rest dropped (not as several lines).
static constexpr int kLineBufferBytes = 100;

// Minimum line lengths, line-break characters counted as read.
static constexpr size_t kAirportMinimumLength = 25;
static constexpr size_t kNavaidMinimumLength = 50;
static constexpr size_t kFixMinimumLength = 25;

// One line of a data file as the runtime would read it into its 100-character
// buffer: where it starts in the file's text and how many characters it has as
// read (to the first NUL, if any). Fields are read within that length only, so
// the line is read in place instead of copied.
struct NavLine {
    const char* text;
    size_t length;
};

// A data file read whole, through the runtime in the file's mode (text mode
// turns CR LF into LF), and read from memory a line at a time: the world's files
// are megabytes, and a read through the runtime for every line, twice, took most
// of a connect.
struct NavText {
    char* bytes;
    size_t size;
    size_t position;
};

static bool ReadNavText(FILE* file, NavText* text) {
    *text = {};
    size_t capacity = 0;
    for (;;) {
        if (text->size == capacity) {
            const size_t grown = capacity == 0 ? 1 << 16 : capacity * 2;
            char* bytes = static_cast<char*>(std::realloc(text->bytes, grown));
            if (bytes == nullptr) {
                std::free(text->bytes);
                *text = {};
                return false;
            }
            text->bytes = bytes;
            capacity = grown;
        }
        const size_t got = std::fread(text->bytes + text->size, 1, capacity - text->size, file);
        text->size += got;
        if (got == 0) return std::ferror(file) == 0;
    }
}

// fgets into 99 characters, then past the rest of a longer line: a line as the
// runtime would read it.
static bool ReadNavLine(NavText* file, NavLine* line) {
    if (file->position >= file->size) return false;
    const char* start = file->bytes + file->position;
    const size_t left = file->size - file->position;
    const size_t most = left < kLineBufferBytes - 1 ? left : kLineBufferBytes - 1;
    const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', most));
    const size_t n = lineEnd != nullptr ? static_cast<size_t>(lineEnd - start) + 1 : most;
    line->text = start;
    file->position += n;
    const char* zero = static_cast<const char*>(std::memchr(start, '\0', n));
    line->length = zero != nullptr ? static_cast<size_t>(zero - start) : n;
    if (line->length > 0 && line->text[line->length - 1] != '\n') {
        const size_t rest = file->size - file->position;
        const char* next = static_cast<const char*>(std::memchr(file->bytes + file->position, '\n', rest));
        file->position = next != nullptr ? static_cast<size_t>(next - file->bytes) + 1 : file->size;
    }
    return true;
}

// The file at <simulator folder>\Corvane\navdata\<name>; NULL when it cannot be
// opened or its path does not fit the module's buffer.
static FILE* OpenNavFile(const char* name, const char* mode) {
    char folder[kAtPathChars];
    const DWORD folderLength = GetCurrentDirectoryA(kAtPathChars, folder);
    if (folderLength == 0 || folderLength >= static_cast<DWORD>(kAtPathChars)) return nullptr;
    char path[kAtPathChars];
    const int length = std::snprintf(path, sizeof(path), "%s%s%s", folder, kNavDataFolder, name);
    if (length < 0 || length >= kAtPathChars) return nullptr;
    return crt_fopen(path, mode);
}

// Counts the data lines to the end of the file and notes where the first one
// starts: the comment lines (";") at the head are not data, every line after the
// first data line is, a later ";" line too.
static int32_t CountDataLines(NavText* file, size_t* firstDataLine, bool* found) {
    NavLine line;
    int32_t count = 0;
    *found = false;
    *firstDataLine = 0;
    for (;;) {
        const size_t position = file->position;
        if (!ReadNavLine(file, &line)) break;
        if (!*found) {
            if (line.text[0] == ';') continue;
            *found = true;
            *firstDataLine = position;
        }
        ++count;
    }
    return count;
}

// A fixed-column field of a line: the characters from `first` for `width`
// columns that the line has.
static size_t FieldWidth(const NavLine& line, size_t first, size_t width) {
    if (first >= line.length) return 0;
    const size_t available = line.length - first;
    return available < width ? available : width;
}

static double FieldDecimal(const NavLine& line, size_t first, size_t width) {
    return ParseLeadingDecimal(line.text + first, FieldWidth(line, first, width));
}

static float FieldNumber(const NavLine& line, size_t first, size_t width) {
    return static_cast<float>(FieldDecimal(line, first, width));
}

// The radio navigation bands, NDBs in kHz up to 1750, VHF aids in MHz; a
// frequency outside them (or not a number) is a line in error.
static constexpr double kHighestNavaidFrequency = 1800.0;

static bool FrequencyInBand(double frequency) { return frequency >= 0.0 && frequency <= kHighestNavaidFrequency; }

// The ident's characters as they stand (blanks kept), zero after them.
static void FieldIdent(const NavLine& line, size_t first, size_t width, char* slot) {
    const size_t n = FieldWidth(line, first, width);
    std::memcpy(slot, line.text + first, n);
    std::memset(slot + n, 0, width + 1 - n);
}

// One zero-filled array of count entries.
template <class T>
static bool AllocateArray(T** array, int32_t count, size_t entryBytes = sizeof(T)) {
    *array = static_cast<T*>(std::calloc(static_cast<size_t>(count), entryBytes));
    return *array != nullptr;
}

template <class T>
static void FreeArray(T** array) {
    std::free(*array);
    *array = nullptr;
}

// The two passes the loaders share: count the data lines, allocate the list's
// arrays (all or none: `allocate` answers false when one failed, and `release`
// frees what was allocated), then fill entry i from the i-th data line when it
// is long enough (else entry i stays zero).
template <class Allocate, class Release, class FillEntry>
static int32_t LoadList(const char* name, const char* mode, size_t minimumLength, int32_t* count, Allocate allocate,
                        Release release, FillEntry fill) {
    release();
    *count = 0;
    FILE* file = OpenNavFile(name, mode);
    if (file == nullptr) return 0;
    NavText text;
    const bool read = ReadNavText(file, &text);
    std::fclose(file);
    if (!read) return 0;
    size_t firstDataLine;
    bool found;
    const int32_t lines = CountDataLines(&text, &firstDataLine, &found);
    if (lines > 0) {
        if (!allocate(lines)) {
            release();
        } else {
            text.position = firstDataLine;
            NavLine line;
            int32_t i = 0;
            while (i < lines && ReadNavLine(&text, &line)) {
                if (line.length >= minimumLength) fill(line, i);
                ++i;
            }
            *count = lines;
        }
    }
    std::free(text.bytes);
    return *count;
}

static void FreeAirportList() {
    FreeArray(&airportList.latitude);
    FreeArray(&airportList.longitude);
    FreeArray(&airportList.ident);
    airportList.count = 0;
}

static void FreeNavaidList() {
    FreeArray(&navaidList.latitude);
    FreeArray(&navaidList.longitude);
    FreeArray(&navaidList.frequency);
    FreeArray(&navaidList.kind);
    FreeArray(&navaidList.ident);
    FreeArray(&navaidList.classLetter);
    navaidList.count = 0;
}

static void FreeFixList() {
    FreeArray(&fixList.latitude);
    FreeArray(&fixList.longitude);
    FreeArray(&fixList.ident);
    fixList.count = 0;
}

// A VORTAC's VOR and DME serve as a VOR/DME's, a TACAN's distance as a DME's:
// the navigation data types them "VORT" and "TACN".
NavaidKind NavaidKindOfType(const char* type) {
    if (std::memcmp(type, "ILSD", 4) == 0) return NAVAID_ILS_DME;
    if (std::memcmp(type, "VORD", 4) == 0 || std::memcmp(type, "VORT", 4) == 0) return NAVAID_VOR_DME;
    if (std::memcmp(type, "VOR ", 4) == 0) return NAVAID_VOR;
    if (std::memcmp(type, "DME ", 4) == 0 || std::memcmp(type, "TACN", 4) == 0) return NAVAID_DME;
    return NAVAID_OTHER;
}

int32_t LoadAirportList() {
    AirportList& l = airportList;
    // Read in binary mode: a line's CR LF counts two characters.
    return LoadList(
        "airports.dat", "rb", kAirportMinimumLength, &l.count,
        [](int32_t count) {
            return AllocateArray(&l.latitude, count) && AllocateArray(&l.longitude, count) &&
                   AllocateArray(&l.ident, count, kAirportIdentBytes);
        },
        FreeAirportList,
        [](const NavLine& line, int32_t i) {
            FieldIdent(line, 0, kAirportIdentBytes - 1, l.ident + i * kAirportIdentBytes);
            l.latitude[i] = FieldNumber(line, 4, 10);
            l.longitude[i] = FieldNumber(line, 14, 11);
        });
}

int32_t LoadNavaidList() {
    NavaidList& l = navaidList;
    return LoadList(
        "wpNavAID.txt", "r", kNavaidMinimumLength, &l.count,
        [](int32_t count) {
            return AllocateArray(&l.latitude, count) && AllocateArray(&l.longitude, count) &&
                   AllocateArray(&l.frequency, count) && AllocateArray(&l.kind, count) &&
                   AllocateArray(&l.ident, count, kNavIdentBytes) && AllocateArray(&l.classLetter, count);
        },
        FreeNavaidList,
        [](const NavLine& line, int32_t i) {
            // Refused: the entry stays empty (kind 0), as for a short line, and no search takes it.
            const double frequency = FieldDecimal(line, 54, 6);
            if (!FrequencyInBand(frequency)) return;
            FieldIdent(line, 24, kNavIdentBytes - 1, l.ident + i * kNavIdentBytes);
            l.kind[i] = NavaidKindOfType(line.text + 29);
            l.latitude[i] = FieldNumber(line, 33, 10);
            l.longitude[i] = FieldNumber(line, 43, 11);
            l.frequency[i] = static_cast<float>(frequency);
            const char letter = FieldWidth(line, 60, 1) == 1 ? line.text[60] : '\0';
            l.classLetter[i] = letter == '\n' || letter == '\r' ? '\0' : letter;
        });
}

int32_t LoadFixList() {
    FixList& l = fixList;
    return LoadList(
        "wpNavFIX.txt", "r", kFixMinimumLength, &l.count,
        [](int32_t count) {
            return AllocateArray(&l.latitude, count) && AllocateArray(&l.longitude, count) &&
                   AllocateArray(&l.ident, count, kNavIdentBytes);
        },
        FreeFixList,
        [](const NavLine& line, int32_t i) {
            FieldIdent(line, 24, kNavIdentBytes - 1, l.ident + i * kNavIdentBytes);
            l.latitude[i] = FieldNumber(line, 29, 10);
            // Ten characters, one fewer than the file's longitude column.
            l.longitude[i] = FieldNumber(line, 39, 10);
        });
}

void FreeNavLists() {
    FreeAirportList();
    FreeNavaidList();
    FreeFixList();
}

void LoadAndPublishNavLists() {
    // A second connect without a disconnect loads the files again: the lists of
    // the first are freed, not lost.
    FreeNavLists();
    LoadAirportList();
    LoadNavaidList();
    LoadFixList();
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    c->airportLatitudes = airportList.latitude;
    c->airportLongitudes = airportList.longitude;
    c->airportIdents = airportList.ident;
    c->airportCount = airportList.count;
    c->navaidLatitudes = navaidList.latitude;
    c->navaidLongitudes = navaidList.longitude;
    c->navaidFrequencies = navaidList.frequency;
    c->navaidKinds = navaidList.kind;
    c->navaidCount = navaidList.count;
    c->navaidIdents = navaidList.ident;
    c->navaidClassLetters = navaidList.classLetter;
    c->fixLatitudes = fixList.latitude;
    c->fixLongitudes = fixList.longitude;
    c->fixIdents = fixList.ident;
    c->fixCount = fixList.count;
}

/*
 * Reads company routes from a text file with one waypoint per line, appends them to a route as
 * legs, and fetches the identification texts. A route is a run of consecutive lines with the same
 * first word, taken in file order. Finding yields a line number that loading accepts, and a
 * combined function does both in one pass. The functions without a path argument build the path of
 * the data file and hand over to those that take one, which open and close the file on every call.
 */
#include "fmc/route/company_routes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/navdata_text.h"
#include "fmc/route/route_legs.h"
#include "win32/win32.h"

namespace {

constexpr const char* kCompanyRouteFile = "\\Corvane\\navdata\\wpNavRTE.txt";
constexpr const char* kIdentFile = "\\Corvane\\navdata\\fmc_ident.txt";
constexpr const char* kIdentSection = "Ident";
// The fields of a company-route line: name, sequence number, ident, latitude,
// longitude.
constexpr int kCompanyRouteFields = 5;
// 2^32: a tick count read as a signed value is made unsigned with it.
constexpr double kTickCountRange = 4294967296.0;

// The first word of a line: up to the first blank.
size_t FirstWordLength(const TextLine& line) {
    // The text is bounded by line.length and not by a terminator. A line that starts with a blank
    // has a first word of length 0.
    size_t n = 0;
    while (n < static_cast<size_t>(line.length) && line.text[n] != ' ' && line.text[n] != '\t') ++n;
    return n;
}

// Comparing the lengths first keeps a name from matching a longer one that begins with it: J12
// does not match a line of J121.
bool FirstWordIs(const TextLine& line, const char* name) {
    const size_t w = FirstWordLength(line);
    return std::strlen(name) == w && std::strncmp(line.text, name, w) == 0;
}

// The tick count at the start of a load, as an unsigned number of milliseconds.
double LoadStamp() {
    // With 3,000,000,000 ms the signed value is -1,294,967,296, and adding 2^32 gives
    // 3,000,000,000 again.
    const auto ticks = static_cast<int32_t>(GetTickCount());
    return ticks < 0 ? ticks + kTickCountRange : static_cast<double>(ticks);
}

// A line that does not parse is skipped without ending the route; full is set only when AppendLeg
// gives no leg, which stops the caller's loop. The sequence number has to be present but does not
// order the legs.
void AppendCompanyRouteLeg(FmcRoute* route, const TextLine& line, const char* name, double stamp, bool* full) {
    char text[kCompanyRouteLineBuffer];
    // The copy adds the terminator that sscanf needs. It relies on line.length staying below
    // kCompanyRouteLineBuffer, the limit the callers pass to NextTextLine. The width 254 in the
    // format leaves room for the terminator in the 255-byte buffers.
    std::memcpy(text, line.text, static_cast<size_t>(line.length));
    text[line.length] = '\0';
    char routeName[kCompanyRouteLineBuffer];
    char ident[kCompanyRouteLineBuffer];
    int sequence = 0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    if (std::sscanf(text, "%254s %d %254s %e %e", routeName, &sequence, ident, &latitude, &longitude) !=
        kCompanyRouteFields) {
        return;
    }
    // The leg's ident field holds 7 characters: a longer ident is cut there.
    RouteLeg* leg = AppendLeg(route, latitude, longitude, 0.0f, ident);
    if (leg == nullptr) {
        *full = true;
        return;
    }
    leg->pathStartLatitude = stamp;
    leg->kind = LEG_COMPANY_ROUTE;
    std::snprintf(leg->groupName, sizeof(leg->groupName), "%s", name);
}

}  // namespace

int32_t FindCompanyRouteInFile(const char* windowsPath, const char* name) {
    if (name == nullptr) return 0;
    TextFile file;
    if (!OpenTextFile(windowsPath, &file)) return 0;
    const char* cursor = file.text;
    TextLine line;
    int32_t found = 0;
    // The count starts at 1 so that 0 can mean not found. LoadCompanyRouteFromFile counts with the
    // same reader and buffer size, so the number means the same line there; changing one of them
    // alone would break that.
    for (int32_t k = 1; found == 0 && NextTextLine(&cursor, file.text + file.size, kCompanyRouteLineBuffer, &line); ++k) {
        if (FirstWordIs(line, name)) found = k;
    }
    CloseTextFile(&file);
    return found;
}

namespace {

// The route's legs from the line the cursor stands on, through the last line of
// the route.
void AppendCompanyRouteLines(const char* cursor, const char* end, const char* name, FmcRoute* route) {
    // Taken once per load, so the legs appended together share one stamp.
    const double stamp = LoadStamp();
    TextLine line;
    bool full = false;
    while (!full && NextTextLine(&cursor, end, kCompanyRouteLineBuffer, &line) && FirstWordIs(line, name)) {
        AppendCompanyRouteLeg(route, line, name, stamp, &full);
    }
}

}  // namespace

void LoadCompanyRouteFromFile(const char* windowsPath, const char* name, FmcRoute* route, int32_t lineNumber) {
    if (name == nullptr || route == nullptr || lineNumber <= 0) return;
    TextFile file;
    if (!OpenTextFile(windowsPath, &file)) return;
    const char* cursor = file.text;
    const char* end = file.text + file.size;
    TextLine line;
    bool more = true;
    for (int32_t k = 1; k < lineNumber && more; ++k) more = NextTextLine(&cursor, end, kCompanyRouteLineBuffer, &line);
    if (more) AppendCompanyRouteLines(cursor, end, name, route);
    CloseTextFile(&file);
}

int32_t FindAndLoadCompanyRouteFromFile(const char* windowsPath, const char* name, FmcRoute* route) {
    if (name == nullptr || route == nullptr) return 0;
    TextFile file;
    if (!OpenTextFile(windowsPath, &file)) return 0;
    const char* cursor = file.text;
    const char* end = file.text + file.size;
    TextLine line;
    int32_t found = 0;
    for (int32_t k = 1; NextTextLine(&cursor, end, kCompanyRouteLineBuffer, &line); ++k) {
        if (!FirstWordIs(line, name)) continue;
        found = k;
        // Starts again from the beginning of the matching line, because the cursor has already
        // moved past it and the route's first waypoint would be lost. The file must stay open
        // until this returns, as the lines are read from its text.
        AppendCompanyRouteLines(line.text, end, name, route);
        break;
    }
    CloseTextFile(&file);
    return found;
}

int32_t FindAndLoadCompanyRoute(const char* name, FmcRoute* route) {
    char path[MAX_PATH];
    if (!BuildDataPath(path, sizeof(path), kCompanyRouteFile)) return 0;
    return FindAndLoadCompanyRouteFromFile(path, name, route);
}

int32_t FindCompanyRoute(const char* name) {
    char path[MAX_PATH];
    if (!BuildDataPath(path, sizeof(path), kCompanyRouteFile)) return 0;
    return FindCompanyRouteInFile(path, name);
}

void LoadCompanyRoute(const char* name, FmcRoute* route, int32_t lineNumber) {
    char path[MAX_PATH];
    if (!BuildDataPath(path, sizeof(path), kCompanyRouteFile)) return;
    LoadCompanyRouteFromFile(path, name, route, lineNumber);
}

// Each buffer must hold at least the size constant listed with it below. A null buffer is passed
// over, so a caller can ask for some of the texts only.
void ReadIdentFile(char* navData, char* opProgram, char* coData, char* engData) {
    struct IdentText {
        const char* key;
        const char* defaultText;
        char* buffer;
        DWORD size;
    };
    // The first two defaults begin with a blank, as the IDENT page shows them.
    const IdentText texts[] = {
        {"NavData", " EE_WC_PS_H001", navData, kNavDataTextSize},
        {"OpProgram", " BF-PFD-H06", opProgram, kOpProgramTextSize},
        {"CoData", "ZMSQ52", coData, kCoDataTextSize},
        {"EngData", "GE CF6-80C2B7", engData, kEngDataTextSize},
    };
    char path[MAX_PATH];
    const bool havePath = BuildDataPath(path, sizeof(path), kIdentFile);
    for (const IdentText& text : texts) {
        if (text.buffer == nullptr) continue;
        if (havePath) {
            GetPrivateProfileStringA(kIdentSection, text.key, text.defaultText, text.buffer, text.size, path);
        } else {
            // Without a path the profile call cannot supply the default, so it is copied here.
            std::snprintf(text.buffer, text.size, "%s", text.defaultText);
        }
    }
}

// The company routes of the navigation data (wpNavRTE.txt: airways and named
// routes as runs of waypoints) and the FMC identification file (fmc_ident.txt).
#pragma once

#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/route_records.h"

// Read buffer of the company-route line reader, line end included.
inline constexpr int kCompanyRouteLineBuffer = 255;

// The 1-based number of the first line of wpNavRTE.txt (in Corvane\navdata below
// the current directory) whose first word is exactly name (case counts); 0 when
// none or the file is missing.
int32_t FindCompanyRoute(const char* name);
// Appends the route's waypoints from that line on to route (kind-30 legs named
// after the route, each with the load stamp), up to the first line of another
// route or the route's 200-leg limit. Line 0 does nothing; a line that does not
// hold all five fields is skipped.
void LoadCompanyRoute(const char* name, FmcRoute* route, int32_t lineNumber);
// Both with one reading of the file: the route's first line number (0 when
// none, the route then unchanged), its legs appended as LoadCompanyRoute does.
int32_t FindAndLoadCompanyRoute(const char* name, FmcRoute* route);
// The same on a given file (tests).
int32_t FindCompanyRouteInFile(const char* windowsPath, const char* name);
void LoadCompanyRouteFromFile(const char* windowsPath, const char* name, FmcRoute* route, int32_t lineNumber);
int32_t FindAndLoadCompanyRouteFromFile(const char* windowsPath, const char* name, FmcRoute* route);

// The four texts of "<current directory>\Corvane\navdata\fmc_ident.txt", section
// "Ident"; a missing file or key gives the default, and every text is cut to its
// buffer.
void ReadIdentFile(char* navData, char* opProgram, char* coData, char* engData);

// What the route pages share: the title that says whether the route shown is the
// active one, modified, or neither, and the cells they write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// "ACT RTE 1" for the active route n, "MOD RTE 1" while it is modified, "RTE 1"
// otherwise, followed by suffix (" LEGS"), into title (at least 24 bytes).
void RouteTitle(char* title, int32_t size, const FmcStateRecord* state, int32_t routeNumber, const char* suffix);
// An entry-box cell: `boxes` boxes in the large font.
void DrawEntryBoxes(int32_t column, int32_t row, int32_t boxes);
// The text that the pages show while no value is there.
inline constexpr char kDashes5[] = "  - - - - -";

// A record's text that may lack its terminator, cut to a cell (out: 40 bytes).
void RecordText(char* out, const char* field, size_t fieldBytes);
// A cell of one text through a format ("%s " or " %s").
void DrawFormatted(const char* format, const char* text, int32_t column, int32_t row, int32_t size, int32_t alignment);
// The pages of a route's set: RTE page 1 and its VIA/TO pages.
int32_t RouteSetPageCount(const FmcRoute* route);
// The RTE pages' title for route n.
void DrawTitle(int32_t routeNumber);
// 6L: " < ERASE" while a route is modified, else the other route.
void DrawEraseOrOtherRoute(int32_t routeNumber);
// 6R: ACTIVATE, PERF INIT or the lateral offset.
void DrawActivatePrompt(int32_t routeNumber, const FmcRoute* route, bool firstPage);

// The entry forms of the scratchpad: checkers that say whether a text has one of
// the system's entry forms (exact lengths, characters, ranges, separators), the
// look-ups that belong to entry checking, and the latitude/longitude texts of the
// pages. None shows a message or changes the scratchpad; an empty text is refused
// by every checker. Letters are 'A'..'Z' only.
#pragma once

#include <cstdint>

#include "fmc/records/navdb_records.h"

struct IdentMatchRecord;

// Buffers for the texts of FormatLatitude and FormatLongitude ("N47\xB0", "W122\xB0"
// and "26.9"); texts are cut to them.
inline constexpr int kDegreeTextBuffer = 8;
inline constexpr int kMinuteTextBuffer = 8;

// "N%02.0f\xB0" / "S..." and "%04.1f" minutes (minutes of 60.0 are not carried).
void FormatLatitude(char* degreeText, char* minuteText, double latitude);
// "E%03.0f\xB0" / "W..." and "%04.1f" minutes.
void FormatLongitude(char* degreeText, char* minuteText, double longitude);

// Exactly 4 letters or digits.
int32_t IsAirportIdent(const char* text);
// 1 to 10 letters or digits.
int32_t IsFlightNumber(const char* text);
// 1 to 10 letters, digits or '-'.
int32_t IsCompanyRouteName(const char* text);
// 1 to 5 letters or digits.
int32_t IsWaypointIdent(const char* text);
// 09, 27L, RW09, RW36C: runway 01 to 36 with an optional L, R or C.
int32_t IsRunwayEntry(const char* text);
// Three digits, 100 to 400.
int32_t IsSpeedEntry(const char* text);
// A speed, or '.' and three digits from .400 to .999.
int32_t IsSpeedOrMachEntry(const char* text);
// 1 to 3 digits, 1 to 250 knots. *value gets the number whenever the characters
// pass, also when the range does not.
int32_t ParseWindSpeed(const char* text, int32_t* value);

// The altitude forms by length, each with a number of at least 10.
enum AltitudeEntryForm : int32_t {
    ALTITUDE_ENTRY_INVALID = 0,
    ALTITUDE_ENTRY_HUNDREDS = 1,           // ddd
    ALTITUDE_ENTRY_FEET5 = 2,              // ddddd
    ALTITUDE_ENTRY_FEET5_SUFFIX = 3,       // ddddd + A or B
    ALTITUDE_ENTRY_HUNDREDS_SUFFIX = 4,    // ddd + A or B
    ALTITUDE_ENTRY_FEET4 = 5,              // dddd
    ALTITUDE_ENTRY_FEET4_SUFFIX = 6,       // dddd + A or B
    ALTITUDE_ENTRY_FLIGHT_LEVEL = 7,       // FLddd
    ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX = 8 // FLddd + A or B
};
int32_t ParseAltitudeEntry(const char* text);
// An optionally signed distance with at most one decimal, at most 999.9 either way.
int32_t ParseSignedDistance(const char* text);
// N4726.9W12218.6 or N47W122.
int32_t ParseLatLonEntry(const char* text);
// ABC090/25: a known place, a bearing of at most 360.0 and a distance of 0 to 1000 (both open).
int32_t IsPlaceBearingDistance(const char* text);
// ABC090/XYZ135: two known places with bearings of at most 359.0.
int32_t IsPlaceBearingPlaceBearing(const char* text);

// 1 when the ident names a navaid, an airport (idents of at most 4 characters) or a fix.
int32_t IsKnownIdent(const char* ident);
// The airport record of that airport's runway (airport over 4 characters, runway
// over 3), NULL when none.
AirportRecord* FindAirportRunway(const char* airportIdent, const char* runwayIdent);
int32_t AirportHasRunway(const char* airportIdent, const char* runwayIdent);

/*
 * Tests typed text against the forms an entry may take, looks up the idents that some forms name,
 * and turns coordinates into display text. A check measures the text with a bounded length first,
 * then tests characters at known positions, and converts digits to a number only after that, since
 * the conversion does not test them itself. Place forms end with a search of the navigation
 * database, made once the syntax has passed. The checks keep nothing between calls, while the
 * coordinate formatters hold the last value and its texts in file-level caches.
 */
#include "fmc/route/entry_syntax.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/navdb.h"

namespace {

// The scratchpad holds 24 characters; a longer text is refused by every form.
constexpr size_t kMaxEntryLength = 24;
// The longest ident an entry names.
constexpr size_t kMaxIdentLength = 5;

// Speeds in knots, Mach numbers and their tolerance at the bounds.
constexpr int32_t kMinSpeedKt = 100;
constexpr int32_t kMaxSpeedKt = 400;
constexpr double kMinMach = 0.4;
constexpr double kMaxMach = 0.999;
constexpr double kMachTolerance = 0.001;
constexpr int32_t kMinWindKt = 1;
constexpr int32_t kMaxWindKt = 250;
// Every altitude form's number is at least this.
constexpr int32_t kMinAltitudeNumber = 10;
constexpr double kMaxSignedDistanceNm = 999.9;
// A place-bearing/distance's distance lies strictly between these (nm).
constexpr double kMinPlaceDistanceNm = 0.0;
constexpr double kMaxPlaceDistanceNm = 1000.0;
constexpr double kMaxPbdBearingDeg = 360.0;
constexpr double kMaxPbpbBearingDeg = 359.0;
constexpr int32_t kMaxLatitudeDeg = 90;
constexpr int32_t kMaxLongitudeDeg = 180;
constexpr int32_t kMaxMinutes = 60;

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDigit(c); }
bool IsAboveBelow(char c) { return c == 'A' || c == 'B'; }
bool IsRunwaySide(char c) { return c == 'L' || c == 'R' || c == 'C'; }

// NULL counts as empty. At most 25 characters are looked at, so a result of 25 means "longer than
// 24" and callers can refuse an overlong text without its real length being known.
size_t EntryLength(const char* text) { return text != nullptr ? strnlen(text, kMaxEntryLength + 1) : 0; }

// The range is half open: from is tested, to is not. An empty range answers true, so a caller that
// needs at least one digit must check the length itself.
bool AllDigits(const char* text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

// Precondition: AllDigits has passed for the same range, as other characters would give a
// meaningless number. Overflow is not checked; the callers here convert at most 5 digits, which
// fits easily.
int32_t DigitsValue(const char* text, size_t from, size_t to) {
    int32_t value = 0;
    for (size_t i = from; i < to; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// 1 to maxLength characters, each accepted by isAllowed.
int32_t IsTextOf(const char* text, size_t maxLength, bool (*isAllowed)(char)) {
    const size_t length = EntryLength(text);
    if (length < 1 || length > maxLength) return 0;
    for (size_t i = 0; i < length; ++i) {
        if (!isAllowed(text[i])) return 0;
    }
    return 1;
}

bool IsRouteNameCharacter(char c) { return IsLetterOrDigit(c) || c == '-'; }

// Two digits 01 to 36.
bool IsRunwayNumber(char first, char second) {
    // The first digit stops at 3, then 00 and 37 to 39 are taken out, which leaves 01 to 36.
    if (first < '0' || first > '3' || !IsDigit(second)) return false;
    if (first == '0' && second == '0') return false;
    if (first == '3' && second > '6') return false;
    return true;
}

// The digits of an altitude form from `from` to `to`, checked against the minimum.
int32_t AltitudeForm(const char* text, size_t from, size_t to, int32_t form) {
    // The digits must be tested before they are converted. For "FL009" the range 2 to 5 gives 9,
    // below the minimum of 10, so the form is invalid; "010" gives 10 and passes.
    if (!AllDigits(text, from, to)) return ALTITUDE_ENTRY_INVALID;
    return DigitsValue(text, from, to) >= kMinAltitudeNumber ? form : ALTITUDE_ENTRY_INVALID;
}

// The place and bearing of "ABC090" or "ABC090.5" (length characters of part):
// the ident known to the database, the bearing read as a decimal number.
bool ParsePlaceBearing(const char* part, size_t length, double maxBearingDeg) {
    // The bearing is measured from the end because the ident before it varies in length and may
    // itself contain digits. "ABC090.5" has a point second to last, so 5 characters are bearing
    // and 8 - 5 = 3 are ident; "AB1090" has none, so the last 3 are bearing and "AB1" is the
    // ident.
    size_t bearingLength = 3;
    if (length >= 2 && part[length - 2] == '.') {
        bearingLength = 5;
        if (length < bearingLength || !AllDigits(part, length - 5, length - 2) || !IsDigit(part[length - 1])) return false;
    } else if (length < bearingLength || !AllDigits(part, length - 3, length)) {
        return false;
    }
    const size_t identLength = length - bearingLength;
    // A bearing alone, such as "090", leaves an ident length of 0 and is refused. The upper limit
    // also keeps the copy below inside ident.
    if (identLength < 1 || identLength > kMaxIdentLength) return false;
    char ident[kMaxIdentLength + 1];
    for (size_t i = 0; i < identLength; ++i) {
        if (!IsLetterOrDigit(part[i])) return false;
        ident[i] = part[i];
    }
    ident[identLength] = '\0';
    // part is not terminated behind the bearing when a '/' follows, so the 3 or 5 characters are
    // copied out and terminated for strtod.
    char bearingText[8];
    std::memcpy(bearingText, part + identLength, bearingLength);
    bearingText[bearingLength] = '\0';
    const double bearingDeg = std::strtod(bearingText, nullptr);
    if (bearingDeg < 0.0 || bearingDeg > maxBearingDeg) return false;
    return IsKnownIdent(ident) != 0;
}

// d, dd, ddd, d.d, dd.d or ddd.d.
bool IsDistanceText(const char* text, size_t length) {
    // "12.5" has length 4 and its point at index 2, so "12" and "5" are tested as digits. The
    // length limit of 5 allows three digits before the point; an empty text fails both branches.
    if (length >= 3 && text[length - 2] == '.') {
        return length <= 5 && AllDigits(text, 0, length - 2) && IsDigit(text[length - 1]);
    }
    return length >= 1 && length <= 3 && AllDigits(text, 0, length);
}

// The FMS cycle formats the same last position ten times a second: each form's
// last texts are kept with the bits of the value they show.
struct FormattedCoordinate {
    uint64_t valueBits;
    // 0 until the first formatting. Without it a first value of 0.0, whose bits are all zero,
    // would match the zero-initialised valueBits and show empty texts.
    int32_t kept;
    char degreeText[kDegreeTextBuffer];
    char minuteText[kMinuteTextBuffer];
};
// Latitude and longitude have a cache each, so formatting them in turn does not push the other one
// out.
FormattedCoordinate latitudeShown;
FormattedCoordinate longitudeShown;

void CopyText(char* to, const char* from) {
    // A NULL target skips that text, so a caller can ask for only the degrees or only the minutes.
    // The terminator is copied too.
    if (to != nullptr) std::memcpy(to, from, std::strlen(from) + 1);
}

void FormatCoordinate(FormattedCoordinate& shown, char* degreeText, char* minuteText, double value, char positive,
                      char negative, const char* degreeFormat) {
    // Comparing bits instead of doubles means that a NaN matches itself and is not formatted again
    // on each call.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (!shown.kept || shown.valueBits != bits) {
        double whole;
        // The sign is dropped before the split and shown only by the letter. For -122.31 whole is
        // 122 and fraction 0.31, which gives "W122\xB0" and 0.31 * 60 = "18.6". Since whole has no
        // fraction left, the degree format cannot round it up.
        const double fraction = std::modf(std::fabs(value), &whole);
        // Zero takes the positive letter, so the equator shows N and the prime meridian E.
        std::snprintf(shown.degreeText, kDegreeTextBuffer, degreeFormat, value >= 0.0 ? positive : negative, whole);
        std::snprintf(shown.minuteText, kMinuteTextBuffer, "%04.1f", fraction * 60.0);
        shown.valueBits = bits;
        shown.kept = 1;
    }
    CopyText(degreeText, shown.degreeText);
    CopyText(minuteText, shown.minuteText);
}

}  // namespace

void FormatLatitude(char* degreeText, char* minuteText, double latitude) {
    FormatCoordinate(latitudeShown, degreeText, minuteText, latitude, 'N', 'S', "%c%02.0f\xB0");
}

void FormatLongitude(char* degreeText, char* minuteText, double longitude) {
    FormatCoordinate(longitudeShown, degreeText, minuteText, longitude, 'E', 'W', "%c%03.0f\xB0");
}

int32_t IsAirportIdent(const char* text) {
    return EntryLength(text) == 4 && IsTextOf(text, 4, IsLetterOrDigit) ? 1 : 0;
}

int32_t IsFlightNumber(const char* text) { return IsTextOf(text, 10, IsLetterOrDigit); }

int32_t IsCompanyRouteName(const char* text) { return IsTextOf(text, 10, IsRouteNameCharacter); }

int32_t IsWaypointIdent(const char* text) { return IsTextOf(text, kMaxIdentLength, IsLetterOrDigit); }

int32_t IsRunwayEntry(const char* text) {
    const size_t length = EntryLength(text);
    if (length < 2 || length > 5) return 0;
    // A bare runway starts with a digit, so the prefix cannot be confused with it. With the prefix
    // the side letter is at index 4, which is read only when the length is 5; "RW9" is too short
    // and refused.
    if (text[0] == 'R' && text[1] == 'W') {
        if (length < 4 || !IsRunwayNumber(text[2], text[3])) return 0;
        return length == 4 || IsRunwaySide(text[4]) ? 1 : 0;
    }
    if (!IsRunwayNumber(text[0], text[1])) return 0;
    // Behind the side letter nothing is looked at.
    return length == 2 || IsRunwaySide(text[2]) ? 1 : 0;
}

int32_t IsSpeedEntry(const char* text) {
    if (EntryLength(text) != 3 || !AllDigits(text, 0, 3)) return 0;
    const int32_t speedKt = DigitsValue(text, 0, 3);
    return speedKt >= kMinSpeedKt && speedKt <= kMaxSpeedKt ? 1 : 0;
}

int32_t IsSpeedOrMachEntry(const char* text) {
    if (IsSpeedEntry(text)) return 1;
    // Exactly three digits must follow the point: ".780" passes this test, ".78" does not.
    if (EntryLength(text) != 4 || text[0] != '.' || !AllDigits(text, 1, 4)) return 0;
    const double mach = std::strtod(text, nullptr);
    if (mach < kMinMach && kMinMach - mach > kMachTolerance) return 0;
    if (mach > kMaxMach && mach - kMaxMach > kMachTolerance) return 0;
    return 1;
}

int32_t ParseWindSpeed(const char* text, int32_t* value) {
    const size_t length = EntryLength(text);
    // An empty text gets past this line because its digit range is empty; it stores 0 in *value
    // and is refused at the end. A text that is too long or has another character leaves *value
    // untouched.
    if (length > 3 || !AllDigits(text, 0, length)) return 0;
    const int32_t speedKt = DigitsValue(text, 0, length);
    if (value != nullptr) *value = speedKt;
    return length >= 1 && speedKt >= kMinWindKt && speedKt <= kMaxWindKt ? 1 : 0;
}

int32_t ParseAltitudeEntry(const char* text) {
    const size_t length = EntryLength(text);
    // The length test comes first, so the prefix is not read from a NULL or short text.
    const bool flightLevel = length >= 5 && text[0] == 'F' && text[1] == 'L';
    switch (length) {
        case 3: return AltitudeForm(text, 0, 3, ALTITUDE_ENTRY_HUNDREDS);
        case 4:
            // The last character separates forms of equal length: "120A" is three digits with a
            // suffix, "1200" is four digits.
            if (IsAboveBelow(text[3])) return AltitudeForm(text, 0, 3, ALTITUDE_ENTRY_HUNDREDS_SUFFIX);
            return AltitudeForm(text, 0, 4, ALTITUDE_ENTRY_FEET4);
        case 5:
            if (flightLevel) return AltitudeForm(text, 2, 5, ALTITUDE_ENTRY_FLIGHT_LEVEL);
            if (IsAboveBelow(text[4])) return AltitudeForm(text, 0, 4, ALTITUDE_ENTRY_FEET4_SUFFIX);
            return AltitudeForm(text, 0, 5, ALTITUDE_ENTRY_FEET5);
        case 6:
            // Six characters are valid only with a suffix, so it is tested before the prefix.
            // "FL350A" then converts 350 from index 2, "12000B" converts 12000 from index 0.
            if (!IsAboveBelow(text[5])) return ALTITUDE_ENTRY_INVALID;
            if (flightLevel) return AltitudeForm(text, 2, 5, ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX);
            return AltitudeForm(text, 0, 5, ALTITUDE_ENTRY_FEET5_SUFFIX);
        default: return ALTITUDE_ENTRY_INVALID;
    }
}

int32_t ParseSignedDistance(const char* text) {
    const size_t length = EntryLength(text);
    if (length == 0 || length > kMaxEntryLength) return 0;
    const bool signed_ = text[0] == '+' || text[0] == '-';
    // Five characters are enough for "999.9" without a sign. A signed text may be longer, up to
    // the general limit, and is then held by the value check at the end.
    if (length > 5 && !signed_) return 0;
    const size_t start = signed_ ? 1 : 0;
    // A sign with nothing behind it is no number.
    if (start == length) return 0;
    for (size_t i = start; i < length; ++i) {
        if (IsDigit(text[i])) continue;
        // One decimal at most: a point only as the second-to-last character.
        if (text[i] == '.' && i + 2 == length) continue;
        return 0;
    }
    // The bound is inclusive and applies to the size of the number: "-999.9" passes, "+1000" does
    // not.
    return std::fabs(std::strtod(text, nullptr)) <= kMaxSignedDistanceNm ? 1 : 0;
}

int32_t ParseLatLonEntry(const char* text) {
    const size_t length = EntryLength(text);
    // The length is settled first, so the fixed indexes below stay inside the text. In
    // N4726.9W12218.6 the latitude degrees are at 1 to 2 and its minutes at 3 to 4, the second
    // letter at 7, the longitude degrees at 8 to 10 and its minutes at 11 to 12.
    if (length == 15) {
        if (text[0] != 'N' && text[0] != 'S') return 0;
        if (text[7] != 'W' && text[7] != 'E') return 0;
        if (text[5] != '.' || text[13] != '.') return 0;
        if (!AllDigits(text, 1, 5) || !IsDigit(text[6]) || !AllDigits(text, 8, 13) || !IsDigit(text[14])) return 0;
        return DigitsValue(text, 1, 3) <= kMaxLatitudeDeg && DigitsValue(text, 3, 5) <= kMaxMinutes &&
                       DigitsValue(text, 8, 11) <= kMaxLongitudeDeg && DigitsValue(text, 11, 13) <= kMaxMinutes
                   ? 1
                   : 0;
    }
    if (length == 7) {
        if (text[0] != 'N' && text[0] != 'S') return 0;
        if (text[3] != 'W' && text[3] != 'E') return 0;
        if (!AllDigits(text, 1, 3) || !AllDigits(text, 4, 7)) return 0;
        return DigitsValue(text, 1, 3) <= kMaxLatitudeDeg && DigitsValue(text, 4, 7) <= kMaxLongitudeDeg ? 1 : 0;
    }
    return 0;
}

int32_t IsPlaceBearingDistance(const char* text) {
    const size_t length = EntryLength(text);
    if (length == 0 || length > kMaxEntryLength) return 0;
    const char* slash = static_cast<const char*>(std::memchr(text, '/', length));
    if (slash == nullptr) return 0;
    const size_t placeLength = static_cast<size_t>(slash - text);
    const char* distance = slash + 1;
    // A '/' as the last character gives a length of 0, which IsDistanceText refuses.
    const size_t distanceLength = length - placeLength - 1;
    if (!IsDistanceText(distance, distanceLength)) return 0;
    const double distanceNm = std::strtod(distance, nullptr);
    // Both bounds are excluded, so "ABC090/0" is refused. The longest distance form, 999.9,
    // already lies below the upper one.
    if (distanceNm <= kMinPlaceDistanceNm || distanceNm >= kMaxPlaceDistanceNm) return 0;
    return ParsePlaceBearing(text, placeLength, kMaxPbdBearingDeg) ? 1 : 0;
}

int32_t IsPlaceBearingPlaceBearing(const char* text) {
    const size_t length = EntryLength(text);
    if (length == 0 || length > kMaxEntryLength) return 0;
    const char* slash = static_cast<const char*>(std::memchr(text, '/', length));
    if (slash == nullptr) return 0;
    const size_t firstLength = static_cast<size_t>(slash - text);
    const size_t secondLength = length - firstLength - 1;
    // The first '/' divides the text. Another one in the second part is refused there, since
    // neither an ident nor a bearing may contain it.
    if (!ParsePlaceBearing(text, firstLength, kMaxPbpbBearingDeg)) return 0;
    return ParsePlaceBearing(slash + 1, secondLength, kMaxPbpbBearingDeg) ? 1 : 0;
}

int32_t IsKnownIdent(const char* ident) {
    if (ident == nullptr) return 0;
    constexpr size_t kMaxCopy = 25;
    constexpr size_t kPadding = 6;
    char key[kMaxCopy + 1];
    size_t length = strnlen(ident, kMaxCopy);
    std::memcpy(key, ident, length);
    while (length < kPadding) key[length++] = ' ';
    key[length] = '\0';
    if (FindNavaid(key) != nullptr) return 1;
    // Only an ident that ends within the airport length has a space here. Without this test a
    // 5-character ident could match an airport by its first 4 characters.
    if (key[kAirportIdentLength] == ' ' && FindAirport(key) != nullptr) return 1;
    return FindFix(key) != nullptr ? 1 : 0;
}

AirportRecord* FindAirportRunway(const char* airportIdent, const char* runwayIdent) {
    if (airportIdent == nullptr || runwayIdent == nullptr) return nullptr;
    // An airport has a record for each runway, so a record with the wrong runway is not the end:
    // the search resumes behind it. Resuming at the record itself would find it again.
    for (AirportRecord* record = FindAirport(airportIdent); record != nullptr;
         record = record->next != nullptr ? FindAirportFrom(airportIdent, record->next) : nullptr) {
        if (IdentEquals(record->runway, runwayIdent, kRunwayIdentLength)) return record;
    }
    return nullptr;
}

int32_t AirportHasRunway(const char* airportIdent, const char* runwayIdent) {
    return FindAirportRunway(airportIdent, runwayIdent) != nullptr ? 1 : 0;
}

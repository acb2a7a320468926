#include "sim/flight/nav_receivers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "sim/flight/flight_tokens.h"

namespace sim::flight {

namespace {

constexpr double kDegToRad = M_PI / 180.0;
constexpr double kEarthRadiusNm = 3440.065;
constexpr double kFeetPerNm = 6076.12;
// Radio line of sight: 1.23 nm per square root of a foot of height, for the
// aircraft and for a station antenna of about 20 ft.
constexpr double kLineOfSightNmPerRootFt = 1.23;
constexpr double kStationAntennaFt = 20.0;
// Service ranges by the navaid's class letter; the localizer's front and back
// sectors; the glide slope's angle, its antenna beside the runway 1000 ft past
// the threshold, and its sector either side of the course.
constexpr double kHighRangeNm = 130.0;
constexpr double kLowRangeNm = 40.0;
constexpr double kTerminalRangeNm = 25.0;
constexpr double kLocalizerRangeNm = 25.0;
constexpr double kLocalizerSectorDeg = 35.0;
constexpr double kGlideSlopeDeg = 3.0;
constexpr double kGlideSlopeAntennaFt = 1000.0;
constexpr double kGlideSlopeSectorDeg = 8.0;
// The needle: 127 at full scale, 2.5 degrees off a localizer, 10 off a VOR radial.
constexpr double kNeedleFullScale = 127.0;
constexpr double kLocalizerFullScaleDeg = 2.5;
constexpr double kVorFullScaleDeg = 10.0;
constexpr size_t kMaxNavdataBytes = 64u << 20;
// The flag byte the receiver writes (the system reads it as its signal state).
constexpr int kFlagDme = 0x01;
constexpr int kFlagNoSignal = 0x08;
constexpr int kFlagGlideSlope = 0x40;
constexpr int kFlagLocalizer = 0x80;
constexpr double kToFlag = 1.0;
constexpr double kFromFlag = 2.0;

double WrapSigned(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees <= -180.0) degrees += 360.0;
    return degrees;
}

double Wrap360(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * kDegToRad, p2 = lat2 * kDegToRad;
    const double dp = p2 - p1, dl = (lon2 - lon1) * kDegToRad;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(a)));
}

double BearingDeg(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * kDegToRad, p2 = lat2 * kDegToRad, dl = (lon2 - lon1) * kDegToRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return Wrap360(std::atan2(y, x) / kDegToRad);
}

void PointAlong(double lat, double lon, double bearingDeg, double distanceNm, double* outLat, double* outLon) {
    const double d = distanceNm / kEarthRadiusNm, b = bearingDeg * kDegToRad, p1 = lat * kDegToRad;
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    const double l2 = lon * kDegToRad + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    *outLat = p2 / kDegToRad;
    *outLon = WrapSigned(l2 / kDegToRad);
}

std::string_view Field(std::string_view line, size_t first, size_t width) {
    if (first >= line.size()) return {};
    return line.substr(first, std::min(width, line.size() - first));
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool Number(std::string_view field, double* value) {
    field = Trim(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), *value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size() && std::isfinite(*value);
}

bool OnEarth(double lat, double lon) { return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0; }

// The kinds the receivers take, by the 4-character type field.
bool KindOf(std::string_view type, NavStationKind* kind) {
    if (type == "VOR ") *kind = NavStationKind::Vor;
    else if (type == "VORD" || type == "VORT" || type == "TACN") *kind = NavStationKind::VorDme;
    else if (type == "DME ") *kind = NavStationKind::Dme;
    else if (type == "LOC ") *kind = NavStationKind::Localizer;
    else if (type == "ILS ") *kind = NavStationKind::Ils;
    else if (type == "ILSD") *kind = NavStationKind::IlsDme;
    else return false;
    return true;
}

bool IsLocalizer(NavStationKind kind) {
    return kind == NavStationKind::Localizer || kind == NavStationKind::Ils || kind == NavStationKind::IlsDme;
}
bool HasDme(NavStationKind kind) {
    return kind == NavStationKind::VorDme || kind == NavStationKind::Dme || kind == NavStationKind::IlsDme;
}
bool HasGlideSlope(NavStationKind kind) { return kind == NavStationKind::Ils || kind == NavStationKind::IlsDme; }

double ClassRangeNm(char classLetter) {
    switch (classLetter) {
        case 'H': return kHighRangeNm;
        case 'L': return kLowRangeNm;
        default: return kTerminalRangeNm;
    }
}

// A runway of wpNavAPT.txt: airport ident and runway (columns 24-30), the
// threshold (39-59) and the elevation (69-73). The file's ILS course is magnetic
// in the real world's variation; the simulator takes the course from the runway's
// ends instead, so that it agrees with its own variation.
struct Runway {
    double latitudeDeg, longitudeDeg, elevationFt;
};

// The runways the localizers name, by key ("KSEA16C"): the world's files have tens
// of thousands of runways and a few thousand localizers, so only the lines of the
// keys wanted are read past their ident. The first good line of a key is the
// runway its localizers take.
struct WantedRunway {
    bool found = false;
    Runway runway{};
};
using WantedRunways = std::unordered_map<std::string_view, WantedRunway>;

// The key of a localizer's runway: its name field ("KSEA 16C") without blanks.
std::string RunwayKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (c != ' ') key += c;
    }
    return key;
}

void FindRunways(std::string_view airports, WantedRunways* wanted, int* skipped) {
    size_t start = 0;
    while (start < airports.size()) {
        size_t end = airports.find('\n', start);
        if (end == std::string_view::npos) end = airports.size();
        const std::string_view line = airports.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty() || line.front() == ';') continue;
        const auto found = wanted->find(Trim(Field(line, 24, 7)));
        if (found == wanted->end() || found->second.found) continue;
        Runway runway{};
        double elevation = 0.0;
        if (found->first.size() < 5 || !Number(Field(line, 39, 10), &runway.latitudeDeg) ||
            !Number(Field(line, 49, 11), &runway.longitudeDeg) || !OnEarth(runway.latitudeDeg, runway.longitudeDeg)) {
            ++*skipped;
            continue;
        }
        runway.elevationFt = Number(Field(line, 69, 5), &elevation) ? elevation : 0.0;
        found->second = {true, runway};
    }
}

// A localizer on its runway: the course runs from the threshold to the antenna at
// the far end.
void TakeRunway(NavStation& station, const Runway& runway) {
    station.thresholdLatitudeDeg = runway.latitudeDeg;
    station.thresholdLongitudeDeg = runway.longitudeDeg;
    station.elevationFt = runway.elevationFt;
    station.courseTrueDeg = BearingDeg(runway.latitudeDeg, runway.longitudeDeg, station.latitudeDeg, station.longitudeDeg);
    PointAlong(runway.latitudeDeg, runway.longitudeDeg, station.courseTrueDeg, kGlideSlopeAntennaFt / kFeetPerNm,
               &station.glideSlopeLatitudeDeg, &station.glideSlopeLongitudeDeg);
}

bool ReadFile(const std::filesystem::path& path, std::string* text) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxNavdataBytes) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text->resize(static_cast<size_t>(size));
    file.read(text->data(), static_cast<std::streamsize>(size));
    text->resize(static_cast<size_t>(file.gcount()));
    return true;
}

// What one receiver makes of one station.
struct Reception {
    int flags = kFlagNoSignal;
    double courseDeg = 0.0;
    double needle = 0.0;
    double glideSlopeDeg = 0.0;
    double radialDeg = 0.0;
    double toFrom = 0.0;
    double dmeNm = 0.0;
    bool behindLocalizer = false;   // on the back-course side of a localizer
};

double Needle(double deviationDeg, double fullScaleDeg) {
    return std::clamp(deviationDeg / fullScaleDeg * kNeedleFullScale, -kNeedleFullScale, kNeedleFullScale);
}

// The localizer's needle keeps its front-course sense on both sides: positive
// while the aircraft is left of the course (the course lies to its right).
void ReceiveLocalizer(const NavStation& s, const ReceiverPosition& p, double bearingFromStation, Reception* r) {
    const double offCourse = WrapSigned(bearingFromStation - s.courseTrueDeg);
    const double lateralDeg = std::atan2(-std::sin(offCourse * kDegToRad), std::fabs(std::cos(offCourse * kDegToRad))) / kDegToRad;
    if (std::fabs(lateralDeg) > kLocalizerSectorDeg) return;
    const bool frontSide = std::fabs(offCourse) > 90.0;
    r->behindLocalizer = !frontSide;
    r->flags = kFlagLocalizer;
    r->courseDeg = Wrap360(s.courseTrueDeg - p.magneticVariationDeg);
    r->needle = Needle(lateralDeg, kLocalizerFullScaleDeg);
    if (frontSide && HasGlideSlope(s.kind) && std::fabs(lateralDeg) <= kGlideSlopeSectorDeg) {
        const double distanceFt =
            DistanceNm(p.latitudeDeg, p.longitudeDeg, s.glideSlopeLatitudeDeg, s.glideSlopeLongitudeDeg) * kFeetPerNm;
        const double elevationAngle = std::atan2(p.altitudeFt - s.elevationFt, std::max(distanceFt, 1.0)) / kDegToRad;
        r->flags |= kFlagGlideSlope;
        r->glideSlopeDeg = elevationAngle - kGlideSlopeDeg;
    }
}

void ReceiveVor(const NavStation& s, const ReceiverPosition& p, double bearingFromStation, double courseDeg, Reception* r) {
    r->flags = 0;
    r->radialDeg = Wrap360(bearingFromStation - p.magneticVariationDeg);
    r->courseDeg = courseDeg;
    const double fromOffset = WrapSigned(r->radialDeg - courseDeg);
    const bool from = std::fabs(fromOffset) < 90.0;
    r->toFrom = from ? kFromFlag : kToFlag;
    r->needle = Needle(from ? -fromOffset : WrapSigned(r->radialDeg + 180.0 - courseDeg), kVorFullScaleDeg);
}

Reception Receive(const NavStation& s, const ReceiverPosition& p, double courseDeg) {
    Reception r;
    r.courseDeg = courseDeg;
    const double groundNm = DistanceNm(s.latitudeDeg, s.longitudeDeg, p.latitudeDeg, p.longitudeDeg);
    const double heightFt = std::max(p.altitudeFt - s.elevationFt, 0.0);
    const double lineOfSightNm = kLineOfSightNmPerRootFt * (std::sqrt(heightFt) + std::sqrt(kStationAntennaFt));
    if (groundNm > std::min(lineOfSightNm, s.rangeNm)) return r;
    const double bearing = BearingDeg(s.latitudeDeg, s.longitudeDeg, p.latitudeDeg, p.longitudeDeg);
    if (IsLocalizer(s.kind)) ReceiveLocalizer(s, p, bearing, &r);
    else if (s.kind != NavStationKind::Dme) ReceiveVor(s, p, bearing, courseDeg, &r);
    else r.flags = 0;
    if (HasDme(s.kind)) {
        r.flags = (r.flags & ~kFlagNoSignal) | kFlagDme;
        r.dmeNm = std::hypot(groundNm, heightFt / kFeetPerNm);
    }
    return r;
}

// Four BCD digits of the frequency less 100 MHz; 0 for a word that is no such code.
int32_t FrequencyOfBcd(double token) {
    if (!(token >= 0.0 && token < 65536.0)) return 0;
    const int32_t word = static_cast<int32_t>(token);
    int32_t value = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int32_t digit = (word >> shift) & 0xF;
        if (digit > 9) return 0;
        value = value * 10 + digit;
    }
    return 10000 + value;
}

struct ReceiverTokens {
    uint32_t frequency, obs, course, flags, needle, glideSlope, radial, toFrom, dme;
};
constexpr ReceiverTokens kReceivers[2] = {
    {NAV1_FREQUENCY_BCD, NAV1_OBS, NAV1_COURSE, NAV1_FLAGS, NAV1_NEEDLE, NAV1_GLIDE_SLOPE, NAV1_RADIAL, NAV1_TO_FROM, NAV1_DME_NM},
    {NAV2_FREQUENCY_BCD, NAV2_OBS, NAV2_COURSE, NAV2_FLAGS, NAV2_NEEDLE, NAV2_GLIDE_SLOPE, NAV2_RADIAL, NAV2_TO_FROM, NAV2_DME_NM},
};

}  // namespace

std::vector<NavStation> ParseNavStations(std::string_view navaids, std::string_view airports, int* skippedLines) {
    int skipped = 0;
    std::vector<NavStation> stations;
    std::vector<std::string> runwayKeys;   // a localizer's, by its place in stations; empty for the others
    size_t start = 0;
    while (start < navaids.size()) {
        size_t end = navaids.find('\n', start);
        if (end == std::string_view::npos) end = navaids.size();
        const std::string_view line = navaids.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty() || line.front() == ';') continue;
        NavStation station;
        double frequencyMhz = 0.0;
        if (line.size() < 60 || !KindOf(Field(line, 29, 4), &station.kind)) {
            if (line.size() < 60) ++skipped;
            continue;
        }
        if (!Number(Field(line, 33, 10), &station.latitudeDeg) || !Number(Field(line, 43, 11), &station.longitudeDeg) ||
            !Number(Field(line, 54, 6), &frequencyMhz) || !OnEarth(station.latitudeDeg, station.longitudeDeg) ||
            frequencyMhz < 100.0 || frequencyMhz >= 200.0) {
            ++skipped;
            continue;
        }
        station.ident = std::string(Trim(Field(line, 24, 5)));
        station.name = std::string(Trim(Field(line, 0, 24)));
        station.frequencyHundredths = static_cast<int32_t>(std::lround(frequencyMhz * 100.0));
        station.rangeNm = IsLocalizer(station.kind) ? kLocalizerRangeNm : ClassRangeNm(line.size() > 60 ? line[60] : ' ');
        runwayKeys.push_back(IsLocalizer(station.kind) ? RunwayKey(station.name) : std::string());
        stations.push_back(std::move(station));
    }
    WantedRunways wanted;
    for (const std::string& key : runwayKeys) {
        if (!key.empty()) wanted.try_emplace(key);
    }
    if (!wanted.empty()) FindRunways(airports, &wanted, &skipped);
    // A localizer without its runway has no course: it cannot be flown.
    size_t kept = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        if (IsLocalizer(stations[i].kind)) {
            const auto runway = wanted.find(runwayKeys[i]);
            if (runway == wanted.end() || !runway->second.found) {
                ++skipped;
                continue;
            }
            TakeRunway(stations[i], runway->second.runway);
        }
        if (kept != i) stations[kept] = std::move(stations[i]);
        ++kept;
    }
    stations.resize(kept);
    if (skippedLines != nullptr) *skippedLines = skipped;
    return stations;
}

void NavReceivers::Load(const std::string& navdataFolder) {
    std::string navaids, airports;
    const std::filesystem::path folder(navdataFolder);
    stations_.clear();
    received_[0] = received_[1] = -1;
    byFrequency_.clear();
    if (!ReadFile(folder / "wpNavAID.txt", &navaids)) return;
    ReadFile(folder / "wpNavAPT.txt", &airports);
    stations_ = ParseNavStations(navaids, airports, nullptr);
    IndexFrequencies();
}

void NavReceivers::IndexFrequencies() {
    byFrequency_.clear();
    byFrequency_.reserve(stations_.size());
    for (int index = 0; index < static_cast<int>(stations_.size()); ++index) {
        byFrequency_.emplace_back(stations_[index].frequencyHundredths, index);
    }
    std::sort(byFrequency_.begin(), byFrequency_.end());
}

// A receiver keeps the station it has while it still hears it, and a localizer
// only while the aircraft is in front of it. Otherwise, of the stations on the
// frequency, it takes a localizer whose front course side the aircraft is on
// before one it is behind (the two ends of a runway share a frequency), then the
// nearest: so an approach keeps its localizer over the far end's antenna.
void NavReceivers::Update(const std::function<double(uint32_t)>& read, const ReceiverPosition& position,
                          const std::function<void(uint32_t, double)>& write) {
    for (int receiver = 0; receiver < 2; ++receiver) {
        const ReceiverTokens& tokens = kReceivers[receiver];
        const int32_t frequency = FrequencyOfBcd(read(tokens.frequency));
        const double obs = Wrap360(read(tokens.obs));
        int& kept = received_[receiver];
        Reception best;
        int bestStation = -1;
        if (kept >= 0 && kept < static_cast<int>(stations_.size()) && stations_[kept].frequencyHundredths == frequency) {
            best = Receive(stations_[kept], position, obs);
            if (!(best.flags & kFlagNoSignal)) bestStation = kept;
        }
        const bool stillHeard = bestStation >= 0 && !best.behindLocalizer;
        double bestRank = 1e300;
        auto tuned = std::lower_bound(byFrequency_.begin(), byFrequency_.end(), std::pair(frequency, 0));
        for (; !stillHeard && tuned != byFrequency_.end() && tuned->first == frequency; ++tuned) {
            const int index = tuned->second;
            const NavStation& station = stations_[index];
            const Reception r = Receive(station, position, obs);
            if (r.flags & kFlagNoSignal) continue;
            double rank = DistanceNm(station.latitudeDeg, station.longitudeDeg, position.latitudeDeg, position.longitudeDeg);
            if (r.behindLocalizer) rank += kEarthRadiusNm;
            if (rank < bestRank) {
                bestRank = rank;
                best = r;
                bestStation = index;
            }
        }
        if (bestStation < 0) best = Reception{};
        best.courseDeg = bestStation < 0 ? obs : best.courseDeg;
        kept = bestStation;
        write(tokens.course, best.courseDeg);
        write(tokens.flags, best.flags);
        write(tokens.needle, best.needle);
        write(tokens.glideSlope, best.glideSlopeDeg);
        write(tokens.radial, best.radialDeg);
        write(tokens.toFrom, best.toFrom);
        write(tokens.dme, best.dmeNm);
    }
}

}  // namespace sim::flight

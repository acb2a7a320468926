// The simulator's two NAV receivers: each is tuned by its frequency token (four
// BCD digits of the frequency less 100 MHz) and receives the VOR, DME and ILS
// stations of the simulator folder's navigation data within line of sight; it
// writes the signal flags, the course, the needle, the glide slope, the radial,
// the to/from flag and the DME distance as the receiver tokens (flight_tokens.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::flight {

enum class NavStationKind { Vor, VorDme, Dme, Localizer, Ils, IlsDme };

struct NavStation {
    std::string ident;
    std::string name;                 // the ILS's "AIRPORT RUNWAY"
    NavStationKind kind = NavStationKind::Vor;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    int32_t frequencyHundredths = 0;  // MHz x 100
    double rangeNm = 0.0;             // the service range of its class
    // Localizers: the runway's threshold and elevation and the true course from
    // the threshold along the runway; the glide slope's antenna.
    double thresholdLatitudeDeg = 0.0;
    double thresholdLongitudeDeg = 0.0;
    double elevationFt = 0.0;
    double courseTrueDeg = 0.0;
    double glideSlopeLatitudeDeg = 0.0;
    double glideSlopeLongitudeDeg = 0.0;
};

// Where the aircraft is, as the receivers need it.
struct ReceiverPosition {
    double latitudeDeg;
    double longitudeDeg;
    double altitudeFt;
    double magneticVariationDeg;      // east positive: magnetic = true - variation
};

// The navaids of wpNavAID.txt (VOR, DME and ILS lines; the others are skipped)
// with the localizers' runways from wpNavAPT.txt, whose lines are read only for
// the runways the localizers name. Lines too short, with a field that is no
// number or a position off the earth are skipped and counted.
std::vector<NavStation> ParseNavStations(std::string_view navaids, std::string_view airports, int* skippedLines);

class NavReceivers {
public:
    // The two files of the folder (a host path); missing files leave no stations.
    void Load(const std::string& navdataFolder);
    void SetStations(std::vector<NavStation> stations) {
        stations_ = std::move(stations);
        received_[0] = received_[1] = -1;
        IndexFrequencies();
    }
    const std::vector<NavStation>& Stations() const { return stations_; }

    // One frame: both receivers from their tuning tokens, their outputs through
    // `write` (token, value).
    void Update(const std::function<double(uint32_t)>& read, const ReceiverPosition& position,
                const std::function<void(uint32_t, double)>& write);

private:
    void IndexFrequencies();

    std::vector<NavStation> stations_;
    // Every station as (frequency, index), in that order: a receiver that hears
    // nothing looks at its frequency's stations every frame.
    std::vector<std::pair<int32_t, int>> byFrequency_;
    // The station each receiver has (an index into stations_, -1 none).
    int received_[2] = {-1, -1};
};

}  // namespace sim::flight

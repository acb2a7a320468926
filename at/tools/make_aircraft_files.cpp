// make_aircraft_files FOLDER: writes the aircraft's Aircraft.cfg and its .air
// flight-model file into FOLDER (the build runs it for simroot's aircraft).
// Each file goes through a temporary file renamed over the old one, so a failed
// run never leaves half a file.
#include <cstdio>
#include <string>
#include <vector>

#include "at/tools/twin_aircraft_files.h"

namespace {

bool WriteWhole(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_aircraft_files FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<uint8_t> air = BuildTwinAirFile();
    const std::string cfg = BuildTwinAircraftCfg();
    const std::string airPath = folder + "/" + kTwinFlightModelName + ".air";
    const std::string cfgPath = folder + "/Aircraft.cfg";
    if (!WriteWhole(airPath, air.data(), air.size()) || !WriteWhole(cfgPath, cfg.data(), cfg.size())) {
        std::perror("make_aircraft_files");
        return 1;
    }
    return 0;
}

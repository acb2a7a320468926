// The altitude alert's two WAVE resources, "altentr" (the entry chime) and
// "altalrt" (the alert, played looped), made by the program itself, and the
// sink that plays them from memory through the system's sound call.
#pragma once

#include <string>
#include <vector>

#include "panelinterface/display_records.h"

// The resource's bytes (a whole RIFF WAVE file), empty for an unknown name.
const std::vector<unsigned char>& AlertWave(const std::string& name);

class WaveSound final : public SoundSink {
public:
    void PlayWave(const std::string& name, bool loop) override;
    // What was asked last: the resource playing (empty when stopped) and whether looped.
    const std::string& Playing() const { return playing_; }
    bool Looping() const { return looping_; }

private:
    std::string playing_;
    bool looping_ = false;
};

/*
 * Synthesizes the altitude alert's sounds as complete WAVE files in memory and plays them. The
 * tones become 8-bit samples behind a 44-byte header, built once on the first request and then
 * kept for the rest of the run. PlayWave fetches those bytes by name, hands them to the system
 * call and notes what it asked for; an empty or unknown name stops the sound instead.
 */
#include "panelinterface/alert_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "win32/win32.h"
#include "gaugekit/units.h"

namespace {

constexpr int kSampleRate = 11025;

// Lowest byte first, as RIFF files store numbers: 11025 in four bytes is 11 2B 00 00.
void PutLittle(std::vector<unsigned char>& bytes, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

struct Tone {
    double frequencyHz;
    double seconds;   // a frequency of 0 is silence
};

// 8-bit mono PCM: each tone with a short fade at both ends so that it does not click.
std::vector<unsigned char> MakeWave(const std::vector<Tone>& tones) {
    std::vector<unsigned char> samples;
    for (const Tone& tone : tones) {
        const int count = static_cast<int>(tone.seconds * kSampleRate);
        // 11025 / 200 gives 55 samples, about 5 ms.
        const int fade = kSampleRate / 200;
        for (int i = 0; i < count; ++i) {
            double level = tone.frequencyHz > 0.0 ? std::sin(2.0 * kPi * tone.frequencyHz * i / kSampleRate) : 0.0;
            // The distance to the nearer end: 0 at the first and last sample, so a tone starts and
            // ends at the silent level 128.
            const int edge = std::min(i, count - 1 - i);
            if (edge < fade) level *= static_cast<double>(edge) / fade;
            // 8-bit WAVE samples are unsigned around 128; an amplitude of 90 keeps them within 38
            // to 218, clear of overflow.
            samples.push_back(static_cast<unsigned char>(128 + std::lround(level * 90.0)));
        }
    }
    std::vector<unsigned char> file;
    file.reserve(44 + samples.size());
    const auto put = [&file](const char* tag) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(tag[i]));
    };
    put("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the samples.
    PutLittle(file, static_cast<uint32_t>(36 + samples.size()), 4);
    put("WAVE");
    put("fmt ");
    PutLittle(file, 16, 4);
    PutLittle(file, 1, 2);   // PCM
    PutLittle(file, 1, 2);   // mono
    PutLittle(file, kSampleRate, 4);
    // Bytes per second equal the sample rate, at one channel of one byte.
    PutLittle(file, kSampleRate, 4);
    PutLittle(file, 1, 2);
    PutLittle(file, 8, 2);
    put("data");
    PutLittle(file, static_cast<uint32_t>(samples.size()), 4);
    for (unsigned char sample : samples) file.push_back(sample);
    return file;
}

}  // namespace

const std::vector<unsigned char>& AlertWave(const std::string& name) {
    // The entry chime: one falling two-note chime. The alert: a beep and a pause,
    // which the loop repeats while the aircraft stays off its altitude.
    static const std::vector<unsigned char> entry = MakeWave({{880.0, 0.25}, {660.0, 0.45}});
    static const std::vector<unsigned char> alert = MakeWave({{1000.0, 0.3}, {0.0, 0.3}});
    static const std::vector<unsigned char> none;
    if (name == "altentr") return entry;
    if (name == "altalrt") return alert;
    return none;
}

void WaveSound::PlayWave(const std::string& name, bool loop) {
    const std::vector<unsigned char>& wave = AlertWave(name);
    if (name.empty() || wave.empty()) {
        sndPlaySoundA(nullptr, 0);
        playing_.clear();
        looping_ = false;
        return;
    }
    // With SND_ASYNC the call returns while the sound still reads this memory, so the bytes must
    // outlive it; AlertWave's static vectors do.
    sndPlaySoundA(reinterpret_cast<const char*>(wave.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY | (loop ? SND_LOOP : 0u));
    playing_ = name;
    looping_ = loop;
}

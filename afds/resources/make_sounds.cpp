// Writes the AFDS module's built-in sounds as WAVE resources into a folder: one
// short tone per sound, 8-bit mono PCM. Each sound's data begins with its label
// ("SND:" and the name), so a recorder of what plays can tell the sounds apart.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/whole_file.h"

namespace {

// The position of a name sets its pitch, because main raises the tone after each file. A name
// inserted in the middle therefore shifts the tones of those after it.
const char* const kSoundNames[] = {
    "TIRE", "CAUTION", "WARNING", "ALTLEVEL", "FIRE", "GEAR", "IRUDC", "HF_HASH", "HF_UCT", "CHIME_HILO",
    "ALERT_HILO", "CHIME_HI", "GROUNDHORN", "CVR_TEST", "CVR_ERASE", "MIC_BUTTONS", "AUDIO_BUTTONS", "AP_DISCO",
    "STARTER_SWITCH", "AP_DISCOBAR_UP", "AP_DISCOBAR_DOWN", "EQUIP_COOLING", "PACKS", "FLAPS_UP", "FLAPS_DOWN",
    "POWER_XFER", "APU",
};

constexpr uint32_t kSampleRate = 11025;
constexpr double kSeconds = 0.4;

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutHalf(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutText(std::vector<uint8_t>& out, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) out.push_back(static_cast<uint8_t>(*c));
}

// Builds the sample data first, since two size fields in the header need its final length. The
// zero byte after the label marks where the name ends and the tone begins.
std::vector<uint8_t> MakeWave(const std::string& name, double toneHz) {
    std::vector<uint8_t> samples;
    PutText(samples, ("SND:" + name).c_str());
    samples.push_back(0);
    // 11025 * 0.4 gives 4410 tone samples; the label bytes come on top of that.
    const size_t count = static_cast<size_t>(kSampleRate * kSeconds);
    for (size_t i = 0; i < count; ++i) {
        const double value = std::sin(2.0 * M_PI * toneHz * static_cast<double>(i) / kSampleRate);
        // WAVE stores 8-bit samples unsigned with silence at 128, so the sine swings between 68
        // and 188 and cannot wrap.
        samples.push_back(static_cast<uint8_t>(128 + 60 * value));
    }
    // RIFF chunks must end on an even byte. For TIRE, 8 label characters, the zero and 4410
    // samples make 4419, so one silent sample brings it to 4420.
    if (samples.size() % 2 != 0) samples.push_back(128);

    std::vector<uint8_t> wave;
    PutText(wave, "RIFF");
    // Counts what follows this field: "WAVE", the fmt header and body, the data header and the
    // samples. TIRE gives 36 + 4420 = 4456.
    PutWord(wave, static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size()));
    PutText(wave, "WAVE");
    PutText(wave, "fmt ");
    PutWord(wave, 16);
    PutHalf(wave, 1);   // PCM
    PutHalf(wave, 1);   // mono
    PutWord(wave, kSampleRate);
    // Bytes per second, equal to the sample rate because a mono 8-bit frame is one byte; the next
    // two fields are that frame size and the bits per sample.
    PutWord(wave, kSampleRate);
    PutHalf(wave, 1);
    PutHalf(wave, 8);
    PutText(wave, "data");
    PutWord(wave, static_cast<uint32_t>(samples.size()));
    wave.insert(wave.end(), samples.begin(), samples.end());
    return wave;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: afds_make_sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    double toneHz = 440.0;
    for (const char* name : kSoundNames) {
        const std::vector<uint8_t> wave = MakeWave(name, toneHz);
        // A factor per name keeps the tones distinct: the 27th and last is near 2000 Hz, well
        // below half the sample rate.
        toneHz *= 1.06;
        const std::filesystem::path path = folder / name;
        // Stops at the first failure; files written before it stay in the folder.
        if (!wholefile::Write(path.string(), wave.data(), wave.size())) {
            std::fprintf(stderr, "afds_make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

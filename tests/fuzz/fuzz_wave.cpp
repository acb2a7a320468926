// The WAVE reader of the sound player: any bytes give no sound, or a format and a
// data chunk that both lie inside the image.
#include <cstdint>

#include "afds/module/sound_player.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* format = nullptr;
    const uint8_t* samples = nullptr;
    uint32_t formatBytes = 0;
    uint32_t sampleBytes = 0;
    if (!ParseWave(data, static_cast<uint32_t>(size), &format, &formatBytes, &samples, &sampleBytes)) return 0;
    const uint8_t* end = data + size;
    FUZZ_CHECK(format >= data && formatBytes <= static_cast<size_t>(end - format));
    FUZZ_CHECK(samples >= data && sampleBytes <= static_cast<size_t>(end - samples));
    return 0;
}

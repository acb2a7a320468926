// A module's bitmap resource, as the panel pictures read it: any bytes give a
// bitmap whose pixels fit its size, or none, never a read outside the bytes.
#include <cstdint>

#include "fuzz_harness.h"
#include "sim/panel_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::PanelBitmap bitmap;
    if (sim::DecodeBitmapResource(data, size, &bitmap)) {
        FUZZ_CHECK(bitmap.width > 0 && bitmap.height > 0);
        FUZZ_CHECK(bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * bitmap.height);
    }
    return 0;
}

// Pictures of the panel as a person would see it: each gauge's elements drawn
// from their bitmap resources, parents first, as the simulator draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/gauge_instance.h"

namespace sim {

// 0x00RRGGBB pixels, top row first.
struct PanelPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A bitmap resource as the pictures use it: 0x00RRGGBB pixels, top row first.
struct PanelBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A packed DIB (the .bmp without its file header) of 24 or 32 bits, bottom-up
// or top-down, at most 4096 pixels a side, its rows inside the bytes given;
// false for anything else.
bool DecodeBitmapResource(const uint8_t* data, size_t bytes, PanelBitmap* bitmap);
// The module's bitmap resource `id`, decoded; false when it has none that decodes.
bool LoadBitmapResource(HMODULE module, uint32_t id, PanelBitmap* bitmap);

// The bitmaps one picture decoded, by module and resource: its gauges draw the
// same resources again and again, and each is sized by its first one too.
class PictureBitmaps {
public:
    // nullptr when the module has no such resource that decodes.
    const PanelBitmap* Find(HMODULE module, uint32_t id);

private:
    std::map<std::pair<HMODULE, uint32_t>, std::optional<PanelBitmap>> decoded_;
};

// The gauge's elements at their places: icons by their index, moving images
// (drums) through a window of one digit, needles as a line from their pivot,
// strings in their font and colours. Hidden elements and icons of negative
// index are left out with their children; black is transparent in elements that
// ask for transparency.
void DrawGauge(GaugeInstance& instance, int32_t originX, int32_t originY, PanelPicture* picture, PictureBitmaps& bitmaps);
// The size the gauge's picture takes: its first element's bitmap, else its size.
PIXPOINT GaugePictureSize(GaugeInstance& instance, PictureBitmaps& bitmaps);
bool WritePanelPicture(const PanelPicture& picture, const std::string& path);

}  // namespace sim

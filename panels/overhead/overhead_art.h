// The overhead's pictures: one bitmap resource per element (image index i of an
// icon is resource id + i), drawn at build time by resources/make_overhead_bitmaps
// from these tables, so that the gauges and their art name the same ids. Each
// gauge's ids stay in its range: Hydraulics 1000-1120 and 2000-2052, Electrics
// 3000-3330, Fuel 4000-4250, Pneumatics 5000-5200, Pressurization 7000-7210.
#pragma once

#include <cstdint>

enum OverheadArtKind : uint8_t {
    ART_PLATE,          // the gauge's grey plate with its title
    ART_LEGENDS,        // the panel legends, lettering on black (transparent)
    ART_LIGHT_AMBER,    // an annunciator, lettering on amber
    ART_LIGHT_WHITE,    // lettering on white (ON, AVAIL, VALVE...)
    ART_LIGHT_BLUE,     // lettering on blue (VALVE, ON)
    ART_SWITCH,         // a push button's cap, out (released)
    ART_KNOB,           // a selector: one picture per position, labels "A|B|C"
    ART_NEEDLE,         // a needle pointing up from its pivot at the bottom centre
    ART_DRUM,           // a digit drum, 0..9 top down, scrolled by its element
    ART_KEY,            // a keypad key
};

struct OverheadArt {
    uint32_t id;
    int16_t width;
    int16_t height;
    OverheadArtKind kind;
    uint8_t pictures;
    const char* text;   // title, lettering, or the knob's labels separated by '|'
};

// A legend on a gauge's legends overlay, at gauge pixels.
struct OverheadLegend {
    uint32_t legendsId;
    int16_t x;
    int16_t y;
    const char* text;
};

// The gauges' height in pixels; their widths are their widths in mm.
inline constexpr int16_t kOverheadGaugeHeight = 900;

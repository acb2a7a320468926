// The panels' pictures as tables: one bitmap resource per element picture (image
// index i of an icon is resource id + i), drawn at build time by the panels'
// bitmap programs (panel_bitmaps), so that the gauges and their art name the
// same ids. Black is the simulator's transparent colour.
#pragma once

#include <cstdint>

enum PanelArtKind : uint8_t {
    ART_PLATE,          // the gauge's grey plate: "title|x,y,w,h|..." with its slots and wells
    ART_LEGENDS,        // the panel legends, lettering on black (transparent)
    ART_LIGHT_AMBER,    // an annunciator, lettering on amber
    ART_LIGHT_WHITE,    // lettering on white (ON, AVAIL, VALVE...)
    ART_LIGHT_BLUE,     // lettering on blue (VALVE, ON)
    ART_LIGHT_RED,      // lettering on red (fire, PARK BRAKE)
    ART_SWITCH,         // a push button's cap, out (released), or a lever's knob
    ART_KNOB,           // a selector: one picture per position, labels "A|B|C"
    ART_NEEDLE,         // a needle pointing up from its pivot at the bottom centre
    ART_DRUM,           // a digit drum, 0..9 top down, scrolled by its element
    ART_KEY,            // a keypad key
    ART_DETENTS,        // a lever in a slot: picture i has its knob at detent i from the top, labels "A|B|C"
    ART_DETENTS_LIT,    // the same lever lit red (a fire in its engine)
    ART_BUTTON,         // a push button: picture 0 out, picture 1 lit
    ART_BUTTON_LIT_FIRST,   // a push button: picture 0 lit, picture 1 out
    ART_POINTER,        // a small white pointer of a scale
    ART_FLOOD,          // a flood light's warm glow, a sparse dither on black (transparent)
};

struct PanelArt {
    uint32_t id;
    int16_t width;
    int16_t height;
    PanelArtKind kind;
    uint8_t pictures;
    const char* text;   // title, lettering, or the knob's labels separated by '|'
};

// A legend on a gauge's legends overlay, at gauge pixels.
struct PanelLegend {
    uint32_t legendsId;
    int16_t x;
    int16_t y;
    const char* text;
};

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
    ART_FACE,           // a gauge's face with its caps and legends: picture 0 plain, 1 flood-lit, 2 as 0
    ART_DISPLAY,        // white lettering on a dark window, one label a picture "A|B|C" (an empty label: dark)
    ART_LIGHT_GREEN,    // lettering on green (gear down)
    ART_TAPE,           // a vertical tape, a unit a row falling downward, marks every 50, text the top row's value
};

struct PanelArt {
    uint32_t id;
    int16_t width;
    int16_t height;
    PanelArtKind kind;
    uint8_t pictures;
    const char* text;   // title, lettering, or the knob's labels separated by '|'
};

// A button cap or a window drawn on a face (ART_FACE), at gauge pixels.
enum PanelCapStyle : uint8_t {
    CAP_BUTTON,   // a grey push-button cap with its lettering
    CAP_WINDOW,   // a dark display window or knob
};
struct PanelCap {
    uint32_t faceId;
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
    PanelCapStyle style;
    const char* text;
};

// A legend on a gauge's legends overlay (or its face, ART_FACE), at gauge pixels.
struct PanelLegend {
    uint32_t legendsId;
    int16_t x;
    int16_t y;
    const char* text;
};

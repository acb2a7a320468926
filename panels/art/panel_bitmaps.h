// Drawing the panels' pictures from their art tables (panel_art.h) into
// DIR/<id>.bmp, one 24-bit bitmap per picture, through the GDI layer in DejaVu
// Sans: plates with their titles, legends on black, lettered lights and push
// buttons, selector knobs with a pointer per position, levers in their slots,
// needles, pointers, digit drums and tapes, faces with their button caps and
// windows. The overhead's, the pedestal's and the AFDS module's bitmap programs
// are each a table list around WritePanelArt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/art/panel_art.h"
#include "win32/gdi/wingdi.h"

namespace panelart {

struct Canvas {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    HDC dc;
};

inline constexpr COLORREF kLegendWhite = RGB(0xE8, 0xE8, 0xE8);

// Lettering in DejaVu Sans, bold, `height` pixels high, in the box.
void Text(Canvas& c, const std::string& text, RECT box, int height, COLORREF colour, UINT align);

// What a program draws on a picture after its kind's drawing (legends that
// change with a picture, for one).
using ExtraDrawing = void (*)(Canvas& canvas, const PanelArt& art, int picture);

struct ArtTable {
    const PanelArt* art;
    size_t count;
};
struct LegendTable {
    const PanelLegend* legends;
    size_t count;
};
struct CapTable {
    const PanelCap* caps;
    size_t count;
};

template <size_t N>
ArtTable Table(const PanelArt (&art)[N]) { return {art, N}; }
template <size_t N>
LegendTable Table(const PanelLegend (&legends)[N]) { return {legends, N}; }
template <size_t N>
CapTable Table(const PanelCap (&caps)[N]) { return {caps, N}; }

// Every picture of the tables into folder/<id>.bmp; the legends overlays and the
// faces take their legends from `legends`, the faces their caps from `caps`.
// False (and the reason on stderr) when a file cannot be written.
bool WritePanelArt(const std::string& folder, const std::vector<ArtTable>& tables,
                   const std::vector<LegendTable>& legends, ExtraDrawing extra,
                   const std::vector<CapTable>& caps = {});

// The program's main: `NAME DIR`, then WritePanelArt into DIR.
int PanelBitmapsMain(int argc, char** argv, const char* name, const std::vector<ArtTable>& tables,
                     const std::vector<LegendTable>& legends, ExtraDrawing extra,
                     const std::vector<CapTable>& caps = {});

}  // namespace panelart

// make_lighting_bitmaps DIR: draws the flood-light overlay and the ambient probe
// into DIR/<id>.bmp (panels/art/panel_bitmaps).
#include "panels/art/panel_bitmaps.h"
#include "panels/lighting/lighting_art.h"

int main(int argc, char** argv) {
    return panelart::PanelBitmapsMain(argc, argv, "make_lighting_bitmaps", {panelart::Table(kLightingArt)}, {}, nullptr);
}

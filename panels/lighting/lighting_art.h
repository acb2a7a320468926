// The lighting module's two pictures (panels/art/panel_art.h): the flood-light
// overlay laid over the 2-D main panel, and the probe whose shading tells day
// from night.
#pragma once

#include <cstdint>

#include "panels/art/panel_art.h"

enum LightingArtId : uint32_t {
    BMP_FLOOD_OVERLAY = 4096,
    BMP_AMBIENT_PROBE = 4352,
};

// The overlay covers the main panel's gauges.
inline constexpr int16_t kFloodOverlayWidth = 1024;
inline constexpr int16_t kFloodOverlayHeight = 350;

inline constexpr PanelArt kLightingArt[] = {
    {BMP_FLOOD_OVERLAY, kFloodOverlayWidth, kFloodOverlayHeight, ART_FLOOD, 1, ""},
    // White: by day its green is above 16, by night the shading takes it below.
    {BMP_AMBIENT_PROBE, 8, 8, ART_LIGHT_WHITE, 1, ""},
};

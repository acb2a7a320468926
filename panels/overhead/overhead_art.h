// The overhead's pictures (panels/art/panel_art.h), drawn at build time by
// resources/make_overhead_bitmaps from the gauges' art tables. Each gauge's ids
// stay in its range: Hydraulics 1000-1120 and 2000-2052, Electrics
// 3000-3330, Fuel 4000-4250, Pneumatics 5000-5200, Pressurization 7000-7210.
#pragma once

#include <cstdint>

#include "panels/art/panel_art.h"

// The gauges' height in pixels; their widths are their widths in mm.
inline constexpr int16_t kOverheadGaugeHeight = 900;

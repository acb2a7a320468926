// Day and night on the panel: the daylight by the local time, a pixel shaded by
// it, and a surface a script paints.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/flight/flight_tokens.h"
#include "sim/panel_lighting.h"
#include "sim/tests/fake_panel_host.h"

namespace sim {
namespace {

// Night still holds at 4:29, 5:30 is the midpoint and 6:30 is full day. In the evening 17:59 is
// still full, 19:00 the midpoint and 20:00 night.
TEST(PanelLighting, DaylightFollowsTheLocalTimeThroughDawnAndDusk) {
    struct Case { double hour; double minute; double level; };
    const Case cases[] = {
        {12, 0, 1.0}, {6, 30, 1.0}, {17, 59, 1.0},
        {22, 0, kNightLevel}, {2, 0, kNightLevel}, {4, 29, kNightLevel}, {20, 0, kNightLevel},
        {5, 30, (1.0 + kNightLevel) / 2}, {19, 0, (1.0 + kNightLevel) / 2},   // halfway through dawn and dusk
    };
    SimState state;
    for (const Case& c : cases) {
        state.SetToken(flight::CLOCK_HOUR, c.hour);
        state.SetToken(flight::CLOCK_MINUTE, c.minute);
        EXPECT_NEAR(DaylightLevel(state), c.level, 1e-9) << c.hour << ":" << c.minute;
    }
}

TEST(PanelLighting, APixelIsShadedIntoRgb555) {
    // Full light keeps the top five bits of a channel: 0xF0 is 240, and 240 / 8 = 30, while 0xE8
    // is 232 and gives 29. A level outside 0 to 1 ends at full colour or black instead of wrapping
    // into a neighbouring channel.
    EXPECT_EQ(ShadedPixel(0xF0F0E8, 1.0), Rgb555(30, 30, 29));
    EXPECT_EQ(ShadedPixel(0xF0F0E8, kNightLevel), Rgb555(8, 8, 7));   // a white probe's green falls below 16
    EXPECT_EQ(ShadedPixel(0xFFFFFF, 2.0), Rgb555(31, 31, 31));         // held at full
    EXPECT_EQ(ShadedPixel(0x123456, -1.0), 0);
    EXPECT_EQ(Rgb555(40, 0, 0), Rgb555(31, 0, 0));
}

TEST(PanelLighting, AScriptPaintsTheSimulatorsSurfaceOnly) {
    FakePanelHost host;
    host.gaugeSize = {4, 3};
    ELEMENT_STATIC_IMAGE image = {{ELEMENT_TYPE_STATIC_IMAGE, 77, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr}};
    host.elements.Install(&image.header, host.gaugeSize, nullptr);
    ASSERT_NE(image.header.image, nullptr);
    EXPECT_EQ(image.header.image->pitch, 8) << "RGB555, two bytes a pixel";
    // Set by hand so that the check below can see PaintSurface clear it.
    image.header.image_flags |= IMAGE_ON_SCREEN;
    EXPECT_TRUE(host.elements.PaintSurface(&image.header, Rgb555(4, 8, 4)));
    uint16_t last = 0;
    // The last of the 4 x 3 pixels lies at byte 2 * 11 = 22. The flat index holds because the
    // pitch of 8 is exactly four pixels, with no padding between rows.
    std::memcpy(&last, static_cast<uint8_t*>(image.header.image->bits) + 2 * (4 * 3 - 1), 2);
    EXPECT_EQ(last, Rgb555(4, 8, 4));
    EXPECT_FALSE(image.header.image_flags & IMAGE_ON_SCREEN) << "marked for a redraw";

    ELEMENT_STATIC_IMAGE stranger = {{ELEMENT_TYPE_STATIC_IMAGE, 78, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr}};
    EXPECT_FALSE(host.elements.PaintSurface(&stranger.header, 0));   // never installed
    // image is declared after host and goes out of scope first, so it is taken out of the engine
    // while it still exists.
    host.elements.Kill(&image.header);
}

}  // namespace
}  // namespace sim

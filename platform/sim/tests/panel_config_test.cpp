/*
 * Feeds panel configuration texts to ParsePanelConfig and checks the windows, gauge lines and
 * problems it returns. The parser takes the whole text at once and never stops at a bad line: what
 * it can read goes into windows, and what it refuses goes into problems under its line number.
 * Line numbers count from 1 and include blank and comment lines, so an edit to a test text shifts
 * the numbers expected below it.
 */
#include <gtest/gtest.h>

#include "sim/panel_config.h"

namespace sim {
namespace {

// Section and key names match in either case, and the section keeps its own spelling. Gauge lines
// count only inside window and virtual cockpit sections, so the one under [Views] is dropped
// without a problem being noted.
TEST(PanelConfig, ReadsWindowsVirtualCockpitsAndGaugeLines) {
    const char* text =
        "// Panel of the test aircraft\r\n"
        "[Window Titles]\r\n"
        "Window00=Main Panel\r\n"
        "\r\n"
        "[WINDOW00]\r\n"
        "file = panel.bmp\r\n"
        "ident=10000\r\n"
        "gauge00=BQ52Afds!MCP, 0, 0, 512, 90\r\n"
        "Gauge01 = BQ52Afds!Nav1 ,10,20   // its own size\r\n"
        "gauge02=BQ52Afds!Gear, 1,2,30,40, left, right\r\n"
        "[Window01]\r\n"
        "visible=1\r\n"
        "gauge00=lite!BQ52.lighting, -5, 7, 100\r\n"
        "[Vcockpit01]\r\n"
        "size_mm=512,512\r\n"
        "gauge00=BQ52AfdsVC!MCP, 0, 0, 100, 100, vc\r\n"
        "[Views]\r\n"
        "gauge00=Not!AGauge, 0, 0\r\n";
    // The expected table below holds references into config, so config has to outlive it.
    const PanelConfig config = ParsePanelConfig(text);
    EXPECT_TRUE(config.problems.empty());
    ASSERT_EQ(config.windows.size(), 3u);

    const PanelWindowConfig& main = config.windows[0];
    EXPECT_EQ(main.section, "WINDOW00");
    EXPECT_FALSE(main.virtualCockpit);
    EXPECT_TRUE(main.visible);
    ASSERT_TRUE(main.ident.has_value());
    EXPECT_EQ(*main.ident, 10000u);
    ASSERT_EQ(main.gauges.size(), 3u);

    struct Expected {
        const PanelGaugeLine& line;
        int lineNumber;
        const char* module;
        const char* gauge;
        int32_t x, y, w, h;
        const char* parameter;
    } const expected[] = {
        {main.gauges[0], 8, "BQ52Afds", "MCP", 0, 0, 512, 90, ""},
        {main.gauges[1], 9, "BQ52Afds", "Nav1", 10, 20, 0, 0, ""},
        {main.gauges[2], 10, "BQ52Afds", "Gear", 1, 2, 30, 40, "left, right"},
        {config.windows[1].gauges[0], 13, "lite", "BQ52.lighting", -5, 7, 100, 0, ""},
        {config.windows[2].gauges[0], 16, "BQ52AfdsVC", "MCP", 0, 0, 100, 100, "vc"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.line.line, e.lineNumber);
        EXPECT_EQ(e.line.module, e.module);
        EXPECT_EQ(e.line.gauge, e.gauge);
        EXPECT_EQ(e.line.x, e.x);
        EXPECT_EQ(e.line.y, e.y);
        EXPECT_EQ(e.line.width, e.w);
        EXPECT_EQ(e.line.height, e.h);
        EXPECT_EQ(e.line.parameter, e.parameter);
    }
    EXPECT_TRUE(config.windows[1].visible);
    EXPECT_FALSE(config.windows[1].ident.has_value());
    EXPECT_TRUE(config.windows[2].virtualCockpit);
    // Without a visible line the virtual cockpit is not visible, while the main window is.
    EXPECT_FALSE(config.windows[2].visible);
}

// Refused are a missing !, a missing or non-numeric position, a negative width, missing commas, an
// empty module name, a number beyond 32 bits, loose words and an unclosed section. The gauge after
// "[Window01" joins no window, not even Window00, and is not reported a second time.
TEST(PanelConfig, SkipsBadLinesWithTheirNumbersAndKeepsTheRest) {
    const char* text =
        "[Window00]\n"
        "gauge00=NoBang, 0, 0\n"
        "gauge01=A!B\n"
        "gauge02=A!B, x, 0\n"
        "gauge03=A!B, 0, 0, -4, 4\n"
        "gauge04=A!B 0 0\n"
        "gauge05=!B, 0, 0\n"
        "gauge06=A!B, 0, 99999999999\n"
        "just some words\n"
        "; gauge07=Commented!Out, 0, 0\n"
        "gauge08=Good!One, 1, 2\n"
        "[Window01\n"
        "gauge00=Lost!Section, 0, 0\n";
    const PanelConfig config = ParsePanelConfig(text);
    ASSERT_EQ(config.windows.size(), 1u);
    ASSERT_EQ(config.windows[0].gauges.size(), 1u);
    EXPECT_EQ(config.windows[0].gauges[0].module, "Good");
    const int badLines[] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
    // The count is asserted first because the loop indexes problems by the positions in badLines.
    ASSERT_EQ(config.problems.size(), std::size(badLines));
    for (size_t i = 0; i < std::size(badLines); ++i) {
        EXPECT_EQ(config.problems[i].rfind("line " + std::to_string(badLines[i]) + ":", 0), 0u) << config.problems[i];
    }
}

TEST(PanelConfig, AnEmptyOrGaugelessFileHasNoGauges) {
    EXPECT_TRUE(ParsePanelConfig("").windows.empty());
    const PanelConfig config = ParsePanelConfig("[Window00]\nsize_mm=640\n\n");
    ASSERT_EQ(config.windows.size(), 1u);
    EXPECT_TRUE(config.windows[0].gauges.empty());
    EXPECT_TRUE(config.problems.empty());
}

}  // namespace
}  // namespace sim

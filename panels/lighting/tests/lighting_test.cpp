// The lighting module: install binds it and hides the overlay; each draw decides
// the flood-light state from the probe's colour, the panel light switch and the
// AC bus, writes it, and marks the AFDS gauges for a redraw on a change only.
#include <cstring>
#include <string>
#include <vector>

#include "panels/lighting/lighting_art.h"
#include "panels/lighting/lighting_module.h"
#include "panels/tests/panel_test_bed.h"

// Runs the lighting gauge against a fake panel function table. SetUp resets the module, installs
// the fakes and starts with a bright probe; a test then sets the bus, the switch and the probe's
// pixels, calls FloodLightOverlay and reads back the record, the overlay's flags and the call log.
// InstallLightingGauge has to come before the draws, because the fake Install gives the probe its
// surface. After that the pixels can change between draws, since the image points straight into
// probePixels.
extern "C" GAUGESLINKAGE Linkage;

namespace lighting_test {
namespace {

// The probe's surface as the simulator gives it: RGB555 pixels.
std::vector<uint16_t> probePixels;
// At namespace scope because the probe element keeps a pointer to it after Install returns.
IMAGE probeImage;
std::vector<std::string> calls;

// Returns nullptr for an id outside the gauge's list; the callers dereference the result directly,
// so they pass only ids the gauge has.
PELEMENT_HEADER Element(uint32_t id) {
    for (PELEMENT_HEADER* e = lightingGauge.elements_list; *e != nullptr; ++e) {
        if ((*e)->resource_id == id) return *e;
    }
    return nullptr;
}

void FSAPI Install(PELEMENT_HEADER element, PVOID) {
    calls.push_back("install " + std::to_string(element->resource_id));
    // Leaving probePixels empty before the install is how a test gets a probe without a surface.
    if (element->resource_id == BMP_AMBIENT_PROBE && !probePixels.empty()) {
        // The image borrows the vector's storage. Probe() assigns the same 64 pixels again, so the
        // storage stays put; a larger count could move it and leave this pointer dangling.
        probeImage = {{8, 8}, 16, probePixels.data(), nullptr};
        element->image = &probeImage;
    }
}
void FSAPI Plot(PELEMENT_HEADER element) { calls.push_back("plot " + std::to_string(element->resource_id)); }
void FSAPI Other(PELEMENT_HEADER) {}
void FSAPI Generate(PELEMENT_HEADER, UINT32) {}

// Rgb555(8, 10, 8) is 8192 + 320 + 8 = 8520. Nothing is masked, so a channel above 31 would spill
// into its neighbour.
uint16_t Rgb555(int red, int green, int blue) { return static_cast<uint16_t>(red << 10 | green << 5 | blue); }

class LightingTest : public panel_test::PanelTestBed {
protected:
    void SetUp() override {
        SetUpBed(ResetLightingModule);
        fake_panel::table.element_list_install = Install;
        fake_panel::table.element_list_plot = Plot;
        fake_panel::table.element_list_initialize = Other;
        fake_panel::table.element_list_update = Other;
        fake_panel::table.element_list_kill = Other;
        fake_panel::table.element_list_query = Other;
        fake_panel::table.element_list_generate = Generate;
        calls.clear();
        probePixels.assign(64, Rgb555(31, 31, 31));
        // The element is a global of the module and the module's reset leaves its image alone, so
        // a surface from an earlier test would otherwise survive into this one.
        Element(BMP_AMBIENT_PROBE)->image = nullptr;
    }
    void Probe(uint16_t pixel) { probePixels.assign(64, pixel); }
    // Green 10 lies below the module's limit of 16.
    void Night() { Probe(Rgb555(8, 10, 8)); }
    void PanelLight(int32_t on) { R().cockpit.lightSwitches[LIGHT_SWITCH_PANEL] = on; }
    bool OverlayShown() { return (Element(BMP_FLOOD_OVERLAY)->image_flags & IMAGE_HIDDEN) == 0; }
    void ClearMarks() { R().cockpit.secondRedrawBits = R().cockpit.gaugeRedrawBits = R().cockpit.thirdRedrawBits = 0; }
    bool Marked() {
        const CockpitStateRecord& c = R().cockpit;
        // gaugeRedrawBits is compared as unsigned, so the mark -1 reads as 0xFFFFFFFF there.
        return c.secondRedrawBits == -1 && c.gaugeRedrawBits == 0xFFFFFFFFu && c.thirdRedrawBits == -1;
    }
};

TEST_F(LightingTest, InstallBindsHidesTheOverlayAndMarksTheFirstRedraw) {
    R().electrical.leftMainAcBus = BUS_POWERED;
    InstallLightingGauge(&lightingGauge);
    EXPECT_EQ(calls, (std::vector<std::string>{"install 4096", "install 4352"}));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(R().cockpit.secondRedrawBits, -1);
    // The install marks secondRedrawBits alone; the other two marks wait for the first draw that
    // changes the state.
    EXPECT_EQ(R().cockpit.gaugeRedrawBits, 0u);
    EXPECT_EQ(SampledAmbientColour().green, 31);
}

TEST_F(LightingTest, ByDayTheOverlayStaysHiddenWhateverTheSwitch) {
    InstallLightingGauge(&lightingGauge);
    R().electrical.leftMainAcBus = BUS_POWERED;
    PanelLight(1);
    // This is the edge of the range: night needs a green strictly below 16.
    Probe(Rgb555(16, 16, 16));   // green 16: day
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
    EXPECT_FALSE(OverlayShown());
    // The hidden overlay does not stop the plotting: both elements are plotted, and the probe is
    // last in the list.
    EXPECT_EQ(calls.back(), "plot 4352");
}

TEST_F(LightingTest, AtNightTheOverlayNeedsTheBusAndTheSwitch) {
    InstallLightingGauge(&lightingGauge);
    Night();
    PanelLight(1);
    FloodLightOverlay(&lightingGauge);           // the bus is off
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
    EXPECT_FALSE(OverlayShown());
    PanelLight(2);                               // only 1 is on
    R().electrical.leftMainAcBus = BUS_POWERED;
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
}

// The remembered state runs -1, 0, 0, 1, 1, 0 through the install and the five draws, so the
// first, third and fifth draws mark and the second and fourth do not.
TEST_F(LightingTest, SwitchingThePanelLightOnAtNightShowsTheOverlayAndMarksOnce) {
    InstallLightingGauge(&lightingGauge);
    R().electrical.leftMainAcBus = BUS_POWERED;
    Night();
    FloodLightOverlay(&lightingGauge);           // the first draw: state 0 is a change from none
    EXPECT_TRUE(Marked());
    ClearMarks();
    FloodLightOverlay(&lightingGauge);
    EXPECT_FALSE(Marked());
    PanelLight(1);
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 1);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Marked());
    ClearMarks();
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 1);
    EXPECT_FALSE(Marked());
    Probe(Rgb555(31, 31, 31));                   // morning
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Marked());
}

TEST_F(LightingTest, AProbeWithoutItsSurfaceCountsAsDay) {
    probePixels.clear();                         // the simulator gives it no surface
    InstallLightingGauge(&lightingGauge);
    R().electrical.leftMainAcBus = BUS_POWERED;
    PanelLight(1);
    FloodLightOverlay(&lightingGauge);
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
    EXPECT_EQ(SampledAmbientColour().green, 31);
}

TEST_F(LightingTest, WithoutTheHubTheOverlayTouchesNoRecord) {
    win32host::Reset();                          // no simulator window: the binding fails
    InstallLightingGauge(&lightingGauge);
    FloodLightOverlay(&lightingGauge);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(R().cockpit.floodLightsOn, 0);
    // A bound install would have left -1 here, so 0 shows that neither the install nor the draw
    // wrote to the record.
    EXPECT_EQ(R().cockpit.secondRedrawBits, 0);
}

TEST_F(LightingTest, TheModuleExportsItsLinkageAndItsSecondImportTable) {
    EXPECT_EQ(Linkage.ModuleID, GAUGE_MODULE_ID);
    EXPECT_EQ(Linkage.ModuleVersion, 0u);
    EXPECT_EQ(Linkage.gauge_header_ptr[0], &lightingGauge);
    EXPECT_EQ(Linkage.gauge_header_ptr[1], nullptr);
    EXPECT_EQ(lightingGauge.gauge_header_version, 610u);
    EXPECT_STREQ(lightingGauge.gauge_name, "BQ52.lighting");
    EXPECT_EQ(lightingGauge.size_x_mm, 1280u);
}

}  // namespace
}  // namespace lighting_test

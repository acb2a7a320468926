// The configuration manager's readers on any file: the bytes stand as Seating.cfg,
// Panel\Panel.cfg, Model\Model.cfg and Aircraft.cfg at once; the plan they give is
// weighed, balanced and written as a load sheet.
#include <cstdint>
#include <string>

#include "configmanager/core/config_files.h"
#include "configmanager/core/load_model.h"
#include "fuzz_harness.h"

namespace {

// Takes the window's place so that the load model can run without one. The fuel bar and the
// configuration entry are kept, so the model reads back what it set; the other setters discard
// their values and the other getters give constants.
class NoWindow : public cm::ConfigView {
public:
    void set_label(cm::Label, const std::string&, cm::Rgb) override {}
    void set_button_state(cm::Button, cm::ButtonState) override {}
    void set_button_face(cm::Button, const std::string&, const std::string&, const std::string&) override {}
    int fuel_bar() const override { return fuel; }
    void set_fuel_bar(int lb) override { fuel = lb; }
    int model_entry() const override { return 0; }
    void set_model_entry(int) override {}
    bool resolution_checked() const override { return false; }
    void set_resolution_checked(bool) override {}
    void set_resolution_enabled(bool) override {}
    int configuration_entry() const override { return configuration; }
    void set_configuration_entry(int entry) override { configuration = entry; }
    int screen_dpi() const override { return 96; }
    void set_holds_enabled(bool) override {}
    void show_diagram(const cm::LoadDiagram&) override {}
    int fuel = 70000;
    int configuration = -1;
};

// Gives the same number on each call, so the random loading does not vary between runs of one
// input.
class FixedRandom : public cm::RandomSource {
public:
    float next() override { return 0.37f; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = fuzz::ScratchFolder();
    for (const char* name : {"Seating.cfg", "Panel/Panel.cfg", "Model/Model.cfg", "Aircraft.cfg"}) {
        fuzz::WriteScratchFile(name, data, size);
    }
    const cm::AircraftFolder folder(root);
    cm::LoadPlan plan;
    const int16_t configuration = cm::get_seating_config(folder, plan);
    cm::get_vc_resolution(folder, plan);
    cm::get_visual_model(folder, plan);
    cm::get_aircraft_list(folder, plan);
    // The plan, the window and the random source are declared before the model, so they are
    // destroyed after it and references it may hold stay valid.
    NoWindow window;
    FixedRandom random;
    cm::LoadModel model(plan, window, random);
    // The window's entry is set first, so that it already shows this configuration when
    // change_configuration runs.
    window.configuration = configuration;
    // A negative result skips the change of configuration, but the random loading, the recomputing
    // and the load sheet still run on the plan.
    if (configuration >= 0) model.change_configuration(configuration);
    model.load_random();
    model.recompute();
    const std::string sheet = cm::load_sheet_text(plan);
    return sheet.empty() ? 1 : 0;
}

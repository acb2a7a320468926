// The simulator stand-in: its main window "FS98MAIN", the hub module, the
// aircraft's panel with its gauge instances, the frame loop on the virtual clock,
// and the state the panel functions act on. One simulator runs at a time in a
// process, as the modules' globals and the Win32 layer are one per process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hub/hub_control.h"
#include "sim/elements.h"
#include "sim/flight/flight_model.h"
#include "sim/gauge_instance.h"
#include "sim/gauge_modules.h"
#include "sim/panel_config.h"
#include "sim/panel_functions.h"
#include "sim/sim_state.h"
#include "sim/traffic_service.h"

namespace fsuipc {
class OffsetImage;
}

namespace sim {

inline constexpr int kDefaultFramesPerSecond = 30;
inline constexpr int kMaxFramesPerSecond = 1000;   // at least a millisecond a frame
inline constexpr const char kDefaultAircraft[] = "ZOMA_BQ53";
inline constexpr const char kMainWindowClass[] = "FS98MAIN";
inline constexpr const char kSimulatorModulesFolder[] = "Modules";
inline constexpr const char kHubModulePath[] = "Modules\\ZOMA.dll";

struct SimulatorOptions {
    std::string root;                         // the simulator folder (a POSIX path)
    std::string aircraft = kDefaultAircraft;  // "NAME" or "Aircraft/NAME"
    int framesPerSecond = kDefaultFramesPerSecond;
    bool hubPresent = true;
    std::optional<int32_t> hubVersion;        // the hub's own default when not set
    bool windowPresent = true;
    std::string outputDir;                    // where pictures go; created when needed
};

// Where the frames' time goes, for the benchmarks: each module's gauge services
// and timer procedures (by module file name, "BQ52Afds"; a module's gauges that
// follow each other in the panel timed as one), and the frames whole.
struct FrameProfile {
    std::map<std::string, double> moduleNs;
    double frameNs = 0.0;
    uint64_t frames = 0;
};

class Simulator final : public PanelHost {
public:
    Simulator(SimulatorOptions options, std::ostream& diagnostics);
    ~Simulator() override;
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Settable until Start.
    SimulatorOptions& Options() { return options_; }

    // Creates the main window, loads the hub and then the panel's modules, creates
    // the gauge instances and runs their start services. Problems are reported on
    // the diagnostics stream and skipped.
    void Start();
    bool Started() const { return started_; }
    // Frames until the count is done or the simulator was told to quit.
    void RunFrames(uint64_t count);
    // The kill services, the modules' deinit routines, unloading; the window goes.
    void Stop();
    bool QuitRequested() const;

    // Before Start: the run goes on a copy of the simulator folder of its own, so
    // that a script that changes a file of it never changes the folder it was
    // pointed at. The copy goes when the simulator does, and one a killed run left
    // goes with the next run's. False with the reason when the copy cannot be made.
    bool UsePrivateRoot(std::string* error);

    // From now on the frames add their time to the profile; nullptr stops.
    void ProfileFrames(FrameProfile* profile);

    // The hub's version answer, at once when the hub is loaded, else at Start.
    void SetHubVersion(int32_t version);

    // The folder below the root: "Aircraft\NAME".
    std::string AircraftFolder() const;
    // The output folder, created on the first call; empty when none was given.
    std::string OutputDir();

    HWND Window() const { return window_; }
    const HubControl* Hub() const { return hub_; }
    FlightModel& Flight() { return flight_; }
    TrafficService& Traffic() { return traffic_; }
    const std::vector<std::unique_ptr<GaugeInstance>>& Instances() const { return instances_; }
    // The ordinal-th instance (1 = first) that answers to the name; nullptr if none.
    GaugeInstance* FindInstance(std::string_view name, int ordinal);
    // The click's point within the rectangle: `at`, else its middle.
    bool Click(GaugeInstance& instance, int rectangle, FLAGS32 flags, std::string* error, const PIXPOINT* at = nullptr);

    // PanelHost
    SimState& State() override { return state_; }
    ElementEngine& Elements() override { return elements_; }
    PIXPOINT CurrentGaugeSize() override;
    HMODULE CurrentGaugeModule() override;
    bool PanelWindowVisible(uint32_t ident) override;
    void TogglePanelWindow(uint32_t ident) override;
    void* RegisteredService(const char* name) override { return traffic_.RegisteredService(name); }

private:
    void CreateMainWindow();
    void LoadHub();
    void LoadSimulatorModules();
    void LoadPanel();
    void CreateInstances(const PanelWindowConfig& window);
    void RunFrame();
    void ShowTanksToFsuipc();
    void TakeTankWritesFromFsuipc();
    fsuipc::OffsetImage* FsuipcImage();
    uint32_t NextFrameMs();

    SimulatorOptions options_;
    std::ostream& diagnostics_;
    SimState state_;
    FlightModel flight_;
    TrafficService traffic_;
    ElementEngine elements_;
    ModuleLoader modules_;
    PanelConfig panel_;
    std::vector<std::unique_ptr<GaugeInstance>> instances_;
    GaugeInstance* current_ = nullptr;
    HWND window_ = nullptr;
    const HubControl* hub_ = nullptr;
    uint32_t shownTankLevels_[3] = {};   // what FSUIPC showed of the tanks this frame
    fsuipc::OffsetImage* fsuipcImage_ = nullptr;   // once found, until the modules go
    uint32_t frameMsCarry_ = 0;   // the remainder of 1000 / fps, carried so that fps frames make a second
    bool started_ = false;
    std::string privateRoot_;     // the copy of UsePrivateRoot, removed at the end
    FrameProfile* profile_ = nullptr;
    std::vector<double*> profileSlots_;   // each instance's module in the profile
};

}  // namespace sim

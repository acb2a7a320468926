/*
 * Runs one simulator session: Start builds it, RunFrames steps it and Stop takes it down. Start
 * resets the Win32 layer and the state, binds this object as the panel host, loads the modules and
 * makes a gauge instance for each usable panel line. A frame moves the clocks first, shows the
 * tank levels to FSUIPC, runs the gauges and then takes back the levels they changed. While a
 * gauge's service runs, current_ points to that gauge, and the panel host's size and module
 * answers come from it. UsePrivateRoot must come before Start, because it replaces the root folder
 * that Start reads.
 */
#include "sim/simulator.h"

#include <dlfcn.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "fsuipc/fsuipc_server.h"
#include "gaugekit/records/engine_fuel_record.h"
#include "sim/flight/flight_tokens.h"
#include "win32/host.h"

namespace sim {

namespace {

constexpr int32_t kMainWindowWidth = 1024;
constexpr int32_t kMainWindowHeight = 768;

// Sets the gauge whose services run, for the panel functions that need its size.
class CurrentInstance {
public:
    // saved_ takes the slot's old value before the body overwrites it, so scopes can nest: when an
    // inner scope ends, the outer gauge is current again, and after the outermost the slot is null
    // as before.
    CurrentInstance(GaugeInstance*& slot, GaugeInstance* instance) : slot_(slot), saved_(slot) { slot_ = instance; }
    ~CurrentInstance() { slot_ = saved_; }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

private:
    GaugeInstance*& slot_;
    GaugeInstance* saved_;
};

// Indexed by the same tank number that goes to flight_.TankLevel and SetTankLevel, so the order
// (center, left main, right main) must follow that numbering.
constexpr uint32_t kTankOffsets[flight::TANK_COUNT] = {kFsuipcCenterTankLevel, kFsuipcLeftMainTankLevel,
                                                        kFsuipcRightMainTankLevel};

// FSUIPC's offset image when the simulator loaded it from Modules\.
fsuipc::OffsetImage* LoadedFsuipcImage() {
    using ImageFn = fsuipc::OffsetImage* (*)();
    // GetModuleHandleA finds a module that is already loaded and does not load one. A run without
    // FSUIPC therefore gets null here, and the callers skip the tank exchange.
    const HMODULE service = GetModuleHandleA("Modules\\FSUIPC.dll");
    if (service == nullptr) return nullptr;
    const auto image = reinterpret_cast<ImageFn>(reinterpret_cast<void (*)()>(GetProcAddress(service, "FsuipcServiceImage")));
    return image != nullptr ? image() : nullptr;
}

// The steady clock does not jump when the system time is set, so differences between two readings
// are usable as durations. A double holds whole nanoseconds exactly up to 2^53, about 104 days.
double NowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// "gauges\\BQ52Afds.gau" or ".../gauges/BQ52at.gau": "BQ52Afds", "BQ52at".
std::string ModuleStem(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // The name ends at its first dot, not its last: "a.b.gau" gives "a". Without a dot, find
    // returns npos and the whole name stays.
    return std::string(path.substr(0, path.find('.')));
}

// Kept outside the class because ProfiledTimer is a plain function whose arguments carry no
// simulator or profile. ProfileFrames sets it before it installs ProfiledTimer.
FrameProfile* timerProfile = nullptr;
// Each procedure's module found once a profile: a search of the loaded objects
// for every timer would weigh on the frames it measures.
std::unordered_map<TIMERPROC, double*> timerSlots;

void ProfiledTimer(TIMERPROC proc, HWND window, UINT_PTR id, DWORD nowMs) {
    const double start = NowNs();
    proc(window, WM_TIMER, id, nowMs);
    const double spent = NowNs() - start;
    // A new key gets a null pointer, which marks a procedure not looked up yet. The lookup comes
    // after the time was taken, so its cost is not charged to the module. The kept pointer stays
    // valid while other modules are added, as a std::map does not move its elements.
    double*& slot = timerSlots[proc];
    if (slot == nullptr) {
        Dl_info info = {};
        const bool known = dladdr(reinterpret_cast<void*>(proc), &info) != 0 && info.dli_fname != nullptr;
        // A procedure that dladdr cannot place is booked under "timers", so its time still shows
        // in the profile.
        slot = &timerProfile->moduleNs[known ? ModuleStem(info.dli_fname) : std::string("timers")];
    }
    *slot += spent;
}

// A run's copy of the simulator folder is "flightsim-root-PID-N" in the temporary
// folder: one whose process is gone (a run that was killed) is removed by the next.
constexpr std::string_view kPrivateRootPrefix = "flightsim-root-";

void RemoveStalePrivateRoots(const std::filesystem::path& temp) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, kPrivateRootPrefix.size(), kPrivateRootPrefix) != 0) continue;
        const char* digits = name.c_str() + kPrivateRootPrefix.size();
        char* after = nullptr;
        // For "flightsim-root-4711-2" the number read is 4711 and after stops at the second '-'. A
        // name without digits or without that dash is not one of these folders. Zero and negative
        // numbers are refused because kill takes them as process groups.
        const long pid = std::strtol(digits, &after, 10);
        if (after == digits || *after != '-' || pid <= 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves that
        // it is gone; EPERM means it runs under another user. The copies of the current process
        // stay too, since its own pid answers.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;   // still running, or not ours to ask
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

// Pictures, sounds and resources are only ever read, and so are the programs that
// run beside the simulator (the configuration manager, 6 MB): hard-linked (they are
// most of the folder), where the file system allows. Modules and text files are
// copied.
bool NeverWritten(const std::filesystem::directory_entry& entry, const std::filesystem::path& relative) {
    // Only the folders above the file are tested, so a plain file whose own name ends in ".res"
    // does not count as a resource by this rule.
    for (const std::filesystem::path& part : relative.parent_path()) {
        const std::string folder = part.string();
        if (folder.size() > 4 && strcasecmp(folder.c_str() + folder.size() - 4, ".res") == 0) return true;
    }
    const std::string extension = relative.extension().string();
    if (strcasecmp(extension.c_str(), ".bmp") == 0 || strcasecmp(extension.c_str(), ".wav") == 0) return true;
    // Decided before the permission test below: a module may carry the execute bit, and would then
    // be hard-linked, so that a write to it in the run would reach the original file.
    if (strcasecmp(extension.c_str(), ".dll") == 0 || strcasecmp(extension.c_str(), ".gau") == 0) return false;
    std::error_code error;
    const std::filesystem::perms mode = entry.status(error).permissions();
    // When the permissions cannot be read the answer is false, which leads to a real copy, the
    // choice that keeps the original apart.
    return !error && (mode & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

void CopySimulatorFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& failure) {
    namespace fs = std::filesystem;
    // Linked folders are walked like real ones and become real folders in the copy, so writes
    // below them stay in the copy.
    const auto options = fs::directory_options::follow_directory_symlink;
    for (fs::recursive_directory_iterator it(from, options, failure), end; !failure && it != end; it.increment(failure)) {
        // Its place in the copy is its names below the folder, as listed: not
        // resolved, so that a linked file is copied to its own place, not its target's.
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        if (it->is_directory(failure)) {
            fs::create_directories(target, failure);
            continue;
        }
        // is_directory also answers false when it fails, so the error must be looked at before the
        // entry is treated as a file.
        if (failure) return;
        // Kept apart from failure: a hard link that cannot be made, for example across file
        // systems, is no error of the whole copy, and the file is copied below instead.
        std::error_code linkFailure;
        // A symbolic link is not hard-linked, since that could give another link to the same
        // target. copy_file follows it and writes the target's contents.
        if (it->is_regular_file(failure) && !it->is_symlink() && NeverWritten(*it, relative)) {
            fs::create_hard_link(it->path(), target, linkFailure);
            if (!linkFailure) continue;
        }
        if (failure) return;
        fs::copy_file(it->path(), target, failure);
    }
}

}  // namespace

// Looked for by name until found, then kept: twice a frame otherwise.
fsuipc::OffsetImage* Simulator::FsuipcImage() {
    if (fsuipcImage_ == nullptr) fsuipcImage_ = LoadedFsuipcImage();
    return fsuipcImage_;
}

// FSUIPC shows the tanks' levels before the gauges run; a level a gauge wrote
// there is the tank's from then on.
void Simulator::ShowTanksToFsuipc() {
    fsuipc::OffsetImage* image = FsuipcImage();
    if (image == nullptr) return;
    for (int tank = 0; tank < flight::TANK_COUNT; ++tank) {
        // Remembers exactly the number put into the image, after the cast, so that the comparison
        // after the gauges ran finds a difference only where something wrote there.
        shownTankLevels_[tank] = static_cast<uint32_t>(flight_.TankLevel(tank));
        image->SetDword(kTankOffsets[tank], shownTankLevels_[tank]);
    }
}

void Simulator::TakeTankWritesFromFsuipc() {
    fsuipc::OffsetImage* image = FsuipcImage();
    if (image == nullptr) return;
    for (int tank = 0; tank < flight::TANK_COUNT; ++tank) {
        const uint32_t level = image->Dword(kTankOffsets[tank]);
        // With 5000 shown and 4800 read back, the tank is set to 4800. A gauge that writes the
        // very number shown cannot be told from one that wrote nothing, and neither sets the tank.
        if (level != shownTankLevels_[tank]) flight_.SetTankLevel(state_, tank, static_cast<int32_t>(level));
    }
}

// elements_ is built on state_, so state_ must stay declared before it in the class: members are
// constructed in the order of their declaration, not of this list. Nothing is loaded until Start.
Simulator::Simulator(SimulatorOptions options, std::ostream& diagnostics)
    : options_(std::move(options)),
      diagnostics_(diagnostics),
      elements_(state_),
      modules_(PanelFunctionTable(), diagnostics) {}

// Stop comes before the removal because the modules still work in the copied folder until they are
// unloaded. A folder that cannot be removed now is left for RemoveStalePrivateRoots in a later
// run.
Simulator::~Simulator() {
    Stop();
    if (!privateRoot_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(privateRoot_, ignored);
    }
}

bool Simulator::UsePrivateRoot(std::string* error) {
    if (!privateRoot_.empty()) return true;
    if (started_) {
        *error = "the simulator folder can be copied only before the simulator starts";
        return false;
    }
    std::error_code failure;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(failure);
    static std::atomic<int> copies{0};
    // The counter keeps several simulators of one process apart: process 4711 makes
    // "flightsim-root-4711-1", then "flightsim-root-4711-2". RemoveStalePrivateRoots parses this
    // form, so the pid must stay right after the prefix and be followed by a dash.
    const std::filesystem::path folder =
        temp / (std::string(kPrivateRootPrefix) + std::to_string(getpid()) + "-" + std::to_string(++copies));
    if (!failure) {
        RemoveStalePrivateRoots(temp);
        std::filesystem::remove_all(folder, failure);   // a folder of this pid is an earlier process's
    }
    // create_directory also returns false, without an error, when the folder is already there, so
    // the copy is not mixed into an existing one. A failure to find the temporary folder ends here
    // as well.
    if (failure || !std::filesystem::create_directory(folder, failure)) {
        *error = "cannot make a folder for a copy of the simulator folder";
        return false;
    }
    privateRoot_ = folder.string();
    CopySimulatorFolder(options_.root, privateRoot_, failure);
    if (failure) {
        *error = "cannot copy the simulator folder " + options_.root + ": " + failure.message();
        return false;
    }
    // Swapped only after the whole copy succeeded; until then the options still name the folder
    // that was given.
    options_.root = privateRoot_;
    return true;
}

// Brings the accepted spellings to one form: "aircraft/ZOMA_BQ53/" becomes "aircraft\ZOMA_BQ53\",
// loses the last backslash, then the prefix whatever its case, and comes back as
// "Aircraft\ZOMA_BQ53". A bare "ZOMA_BQ53" gives the same.
std::string Simulator::AircraftFolder() const {
    std::string name = options_.aircraft;
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    while (!name.empty() && name.back() == '\\') name.pop_back();
    constexpr std::string_view kPrefix = "Aircraft\\";
    if (name.size() > kPrefix.size() && strncasecmp(name.c_str(), kPrefix.data(), kPrefix.size()) == 0) {
        name.erase(0, kPrefix.size());
    }
    return "Aircraft\\" + name;
}

std::string Simulator::OutputDir() {
    if (options_.outputDir.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(options_.outputDir, error);
    if (error) diagnostics_ << "flightsim: cannot create " << options_.outputDir << ": " << error.message() << "\n";
    // The path is returned even when the folder could not be created; that is only reported, and
    // the next call tries again.
    return options_.outputDir;
}

void Simulator::Start() {
    if (started_) return;
    started_ = true;
    win32host::Reset();
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(options_.root, error);
    if (!std::filesystem::is_directory(root, error)) {
        diagnostics_ << "flightsim: the simulator folder " << options_.root << " does not exist\n";
    }
    // The paths resolved below, such as the aircraft folder, are relative Windows paths, so the
    // current directory has to be set before them.
    win32host::SetCurrentDirectory(root.string());
    state_.Reset();
    flight_.Reset(state_);
    traffic_.Reset();
    std::string aircraftNote;
    flight_.LoadAircraft(win32host::ResolvePath(AircraftFolder()), &aircraftNote);
    flight_.LoadNavigationData(win32host::ResolvePath("Corvane\\navdata"));
    // A remainder left from an earlier run would shift the frame lengths, so a restart begins at
    // zero like the first start.
    frameMsCarry_ = 0;
    // NextFrameMs divides by this number: zero would be a division by zero, and above 1000 some
    // frames would last 0 ms.
    if (options_.framesPerSecond < 1 || options_.framesPerSecond > kMaxFramesPerSecond) {
        diagnostics_ << "flightsim: " << options_.framesPerSecond << " frames a second is out of 1.."
                     << kMaxFramesPerSecond << ", running at " << kDefaultFramesPerSecond << "\n";
        options_.framesPerSecond = kDefaultFramesPerSecond;
    }
    // Bound before the first module loads, because without a host the panel functions have only
    // zeros and failures to answer with.
    BindPanelHost(this);

    // The order of the simulator: its window, the hub, the other modules of
    // Modules\ (which import from the hub), then the panel's modules.
    if (options_.windowPresent) CreateMainWindow();
    if (options_.hubPresent) {
        LoadHub();
        LoadSimulatorModules();
    }
    LoadPanel();
    // A loop of its own, so that the instances of all windows exist before the first start service
    // runs.
    for (const auto& instance : instances_) {
        CurrentInstance current(current_, instance.get());
        instance->Start(elements_);
    }
}

void Simulator::CreateMainWindow() {
    window_ = CreateWindowExA(0, kMainWindowClass, "Flight Simulator", 0, 0, 0, kMainWindowWidth,
                              kMainWindowHeight, nullptr, nullptr, nullptr, nullptr);
    if (window_ == nullptr) {
        // The run goes on without a window: window_ stays null and Stop then has nothing to
        // destroy.
        diagnostics_ << "flightsim: the main window could not be created\n";
        return;
    }
    win32host::SetForegroundWindow(window_);
}

void Simulator::LoadHub() {
    LoadedModule* module = modules_.LoadModule("ZOMA", kHubModulePath, false);
    if (module == nullptr) return;
    // Through void(*)(), the generic function pointer, as the real loader's callers do.
    auto getControl = reinterpret_cast<HubGetControlFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module->handle, HUB_CONTROL_SYMBOL)));
    if (getControl == nullptr) {
        diagnostics_ << "flightsim: " << kHubModulePath << " exports no " << HUB_CONTROL_SYMBOL
                     << ": scripts cannot reach its records\n";
        return;
    }
    hub_ = getControl();
    // A version set before the hub was loaded waits in the options and is applied here, and again
    // after each restart.
    if (hub_ != nullptr && options_.hubVersion) hub_->setVersion(*options_.hubVersion);
}

// Every other .dll of Modules\, in the order of their names without regard to
// case, as the simulator finds them; each keeps its Windows path as its name.
void Simulator::LoadSimulatorModules() {
    std::error_code error;
    const std::filesystem::path folder = win32host::ResolvePath(kSimulatorModulesFolder);
    std::map<std::string, std::string> byName;   // lower-case name -> file name
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || name.size() <= 4) continue;
        if (strcasecmp(name.c_str() + name.size() - 4, ".dll") != 0) continue;
        // LoadHub has already loaded this one under the name "ZOMA". The comparison ignores case,
        // as the file on disk may be spelled differently from the constant.
        if (strcasecmp((std::string(kSimulatorModulesFolder) + "\\" + name).c_str(), kHubModulePath) == 0) continue;
        std::string key = name;
        // tolower is undefined for negative values, which a char above 127 can be, hence the step
        // through unsigned char.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // File names that differ only in case share a key, and emplace keeps the first one the
        // directory listing gave. The value keeps the real spelling, which is needed to load the
        // file.
        byName.emplace(key, name);
    }
    for (const auto& [key, name] : byName) {
        const std::string windowsPath = std::string(kSimulatorModulesFolder) + "\\" + name;
        modules_.LoadModule(windowsPath, windowsPath, false);
    }
}

void Simulator::SetHubVersion(int32_t version) {
    options_.hubVersion = version;
    if (hub_ != nullptr) hub_->setVersion(version);
}

void Simulator::LoadPanel() {
    const std::string windowsPath = AircraftFolder() + "\\Panel\\panel.cfg";
    const std::string path = win32host::ResolvePath(windowsPath);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        diagnostics_ << "flightsim: no panel configuration " << windowsPath << ": no gauges\n";
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    // Replaces the earlier configuration as a whole, so windows toggled in a previous run are back
    // to what the file says.
    panel_ = ParsePanelConfig(text.str());
    for (const std::string& problem : panel_.problems) {
        diagnostics_ << "flightsim: " << windowsPath << " " << problem << ", skipped\n";
    }
    for (const PanelWindowConfig& window : panel_.windows) CreateInstances(window);
}

void Simulator::CreateInstances(const PanelWindowConfig& window) {
    for (const PanelGaugeLine& line : window.gauges) {
        LoadedModule* module = modules_.LoadGaugeModule(line.module);
        if (module == nullptr) continue;
        PGAUGEHDR header = ModuleLoader::FindGauge(*module, line.gauge);
        if (header == nullptr) {
            diagnostics_ << "flightsim: panel.cfg line " << line.line << ": module " << line.module
                         << " has no gauge " << line.gauge << ", skipped\n";
            continue;
        }
        // Numbers the uses of one gauge across all windows, in panel order: the first finds no
        // instance with its header and gets 1, the next finds one and gets 2. Lines skipped above
        // take no number.
        uint32_t instanceNumber = 1;
        for (const auto& instance : instances_) {
            if (instance->ModuleHeader() == header) ++instanceNumber;
        }
        instances_.push_back(std::make_unique<GaugeInstance>(module, header, window.section, line.line, line.parameter,
                                                             PIXPOINT{line.x, line.y},
                                                             PIXPOINT{line.width, line.height}, instanceNumber));
    }
}

// Whole milliseconds that add up to exact seconds. At 30 frames a second the first frame is 1000 /
// 30 = 33 with 10 carried, the second 1010 / 30 = 33 with 20 carried, the third 1020 / 30 = 34
// with nothing carried: 100 ms in three frames.
uint32_t Simulator::NextFrameMs() {
    const int fps = options_.framesPerSecond;
    frameMsCarry_ += 1000;
    const uint32_t ms = frameMsCarry_ / static_cast<uint32_t>(fps);
    frameMsCarry_ %= static_cast<uint32_t>(fps);
    return ms;
}

// The order of one frame: time moves first (tick token, then the timers that fell
// due), then every gauge runs its update and draw, then the posted messages.
void Simulator::RunFrame() {
    state_.BeginFrame();
    const uint32_t ms = NextFrameMs();
    state_.AdvanceClock(ms);
    win32host::AdvanceClock(ms);
    flight_.BeginFrame(state_, ms);
    elements_.ShadeStaticImages();
    traffic_.Advance(ms);
    traffic_.SetOwnPosition(flight_.Aircraft().latitudeDeg, flight_.Aircraft().longitudeDeg);
    // Levels written before this point, such as by a timer, are overwritten here; what the gauges
    // write afterwards is what TakeTankWritesFromFsuipc sees.
    ShowTanksToFsuipc();
    if (profile_ == nullptr) {
        for (const auto& instance : instances_) {
            CurrentInstance current(current_, instance.get());
            instance->Frame(elements_);
        }
    } else {
        // ProfileFrames and Stop empty the list, so the sizes differ on the next profiled frame
        // and the pointers are looked up again. They point into the profile's map, which keeps its
        // elements in place as it grows.
        if (profileSlots_.size() != instances_.size()) {
            profileSlots_.clear();
            for (const auto& instance : instances_) {
                profileSlots_.push_back(&profile_->moduleNs[ModuleStem(instance->Module().path)]);
            }
        }
        // The gauges of one module that follow each other are timed together:
        // the clock's own time is not the module's, and each reading costs some.
        for (size_t first = 0; first < instances_.size();) {
            // With modules A A B A in panel order there are three timings: the first two gauges
            // together, then B, then the last A. Both timings of A add to the same sum.
            size_t end = first + 1;
            while (end < instances_.size() && profileSlots_[end] == profileSlots_[first]) ++end;
            const double start = NowNs();
            for (size_t i = first; i < end; ++i) {
                CurrentInstance current(current_, instances_[i].get());
                instances_[i]->Frame(elements_);
            }
            *profileSlots_[first] += NowNs() - start;
            first = end;
        }
    }
    TakeTankWritesFromFsuipc();
    flight_.EndFrame();
    win32host::DeliverPostedMessages();
}

// The stored pointers lead into the previous profile's map, so they are dropped together with it.
// The profile must outlive the frames run with it, until another one or nullptr is set here.
void Simulator::ProfileFrames(FrameProfile* profile) {
    profile_ = profile;
    profileSlots_.clear();
    timerProfile = profile;
    timerSlots.clear();
    win32host::SetTimerDispatch(profile != nullptr ? ProfiledTimer : nullptr);
}

void Simulator::RunFrames(uint64_t count) {
    if (!started_) Start();
    // The quit request is checked before each frame, so the frame in which it was made still runs
    // to its end.
    for (uint64_t i = 0; i < count && !QuitRequested(); ++i) {
        const double start = profile_ != nullptr ? NowNs() : 0.0;
        RunFrame();
        if (profile_ == nullptr) continue;
        // Covers the whole frame, including the flight model, the traffic and the posted messages,
        // so it exceeds the sum of the modules.
        profile_->frameNs += NowNs() - start;
        ++profile_->frames;
    }
}

// False before Start and after Stop, whatever the Win32 layer holds.
bool Simulator::QuitRequested() const { return started_ && win32host::QuitRequested(); }

// The order matters: the kill services run while modules and host are still there, and the
// instances go before the modules whose headers they refer to. hub_ and fsuipcImage_ came from
// those modules and must be null before another Start. The host stays bound until the modules'
// deinit routines have run. A private copy of the folder is kept, so a restart finds the files
// written so far.
void Simulator::Stop() {
    if (!started_) return;
    for (const auto& instance : instances_) {
        CurrentInstance current(current_, instance.get());
        instance->Stop(elements_);
    }
    elements_.ReleaseAll();
    instances_.clear();
    profileSlots_.clear();
    modules_.UnloadAll();
    fsuipcImage_ = nullptr;
    hub_ = nullptr;
    if (window_ != nullptr) DestroyWindow(window_);
    window_ = nullptr;
    BindPanelHost(nullptr);
    started_ = false;
}

GaugeInstance* Simulator::FindInstance(std::string_view name, int ordinal) {
    int seen = 0;
    for (const auto& instance : instances_) {
        // seen rises only for instances that answer to the name, so ordinal 2 gives the second
        // match in panel order. An ordinal below 1 matches none.
        if (instance->Answers(name) && ++seen == ordinal) return instance.get();
    }
    return nullptr;
}

bool Simulator::Click(GaugeInstance& instance, int rectangle, FLAGS32 flags, std::string* error, const PIXPOINT* at) {
    // The click may run the gauge's own mouse code, which can ask the panel functions for the
    // current gauge just as its frame services do.
    CurrentInstance current(current_, &instance);
    return instance.Click(rectangle, flags, state_, error, at);
}

PIXPOINT Simulator::CurrentGaugeSize() { return current_ != nullptr ? current_->Size() : PIXPOINT{0, 0}; }

HMODULE Simulator::CurrentGaugeModule() { return current_ != nullptr ? current_->Module().handle : nullptr; }

// Takes the first window with this number; an unknown number counts as not visible.
// TogglePanelWindow, in contrast, flips each window that has the number.
bool Simulator::PanelWindowVisible(uint32_t ident) {
    for (const PanelWindowConfig& window : panel_.windows) {
        if (window.ident && *window.ident == ident) return window.visible;
    }
    return false;
}

void Simulator::TogglePanelWindow(uint32_t ident) {
    for (PanelWindowConfig& window : panel_.windows) {
        if (window.ident && *window.ident == ident) window.visible = !window.visible;
    }
}

}  // namespace sim

// A test bed for the thrust module: zeroed shared records behind a fake hub on
// the simulator's window, a small fake of the panel functions (tokens, key
// events, calculator answers), a recording TCAS computer and FSUIPC link, and a
// simulator folder of its own in a temporary directory for the files the module
// reads. Builders put the aircraft into the states the tests start from.
#pragma once

#include "gaugekit/tests/hub_fixture_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/fsuipc_link.h"
#include "at/tcas_link.h"
#include "at/tools/twin_aircraft_files.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/records/all_records.h"
#include "win32/crt.h"
#include "win32/host.h"

namespace at_test {

// ---- The panel functions ---------------------------------------------------------------

inline std::map<GAUGE_TOKEN, double> tokens;
inline std::vector<std::pair<ID32, UINT32>> keyEvents;
inline std::map<std::string, int> calculatorAnswers;
inline std::set<std::string> uncompilable;

inline void FSAPI LookupVar(PMODULE_VAR var) { var->var_value.n = tokens[var->id]; }
inline BOOL FSAPI TriggerKeyEvent(ID32 id, UINT32 value) {
    keyEvents.emplace_back(id, value);
    return TRUE;
}
inline BOOL FSAPI ExecuteCalculatorCode(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ*) {
    auto it = calculatorAnswers.find(code);
    if (it == calculatorAnswers.end()) return FALSE;
    if (f != nullptr) *f = it->second;
    if (i != nullptr) *i = it->second;
    return TRUE;
}
// The simulator's compiled form is the source; the size counts the characters only.
inline BOOL FSAPI Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
    if (uncompilable.count(source) != 0) return FALSE;
    *compiled = source;
    *size = static_cast<UINT32>(std::strlen(source));
    return TRUE;
}
inline ENUM FSAPI GetUnitsEnum(PCSTRINGZ) { return 1; }
// Named variables: the simulator's store, by id (index of the name); -1 for a
// name never registered, whose value reads 0 and takes no writes.
inline std::vector<std::string> namedVariableNames;
inline std::vector<double> namedVariableValues;
inline std::vector<std::string> registeredNames;   // every registration, in order
inline ID FSAPI CheckNamedVariable(PCSTRINGZ name) {
    for (size_t i = 0; i < namedVariableNames.size(); ++i) {
        if (namedVariableNames[i] == name) return static_cast<ID>(i);
    }
    return static_cast<ID>(-1);
}
inline ID FSAPI RegisterNamedVariable(PCSTRINGZ name) {
    registeredNames.push_back(name);
    const ID id = CheckNamedVariable(name);
    if (id != static_cast<ID>(-1)) return id;
    namedVariableNames.push_back(name);
    namedVariableValues.push_back(0.0);
    return static_cast<ID>(namedVariableNames.size() - 1);
}
inline FLOAT64 FSAPI GetNamedVariableValue(ID id) {
    return id < namedVariableValues.size() ? namedVariableValues[id] : 0.0;
}
inline void FSAPI SetNamedVariableValue(ID id, FLOAT64 value) {
    if (id < namedVariableValues.size()) namedVariableValues[id] = value;
}
// A variable's value by name, as an outside reader sees it (NaN when unknown).
inline double NamedVariable(const std::string& name) {
    const ID id = CheckNamedVariable(name.c_str());
    return id != static_cast<ID>(-1) ? namedVariableValues[id] : std::nan("");
}
// An outside writer (the aircraft's panels) sets a variable.
inline void WriteNamedVariable(const std::string& name, double value) {
    SetNamedVariableValue(RegisterNamedVariable(name.c_str()), value);
}

inline PANELS panelTable = [] {
    PANELS panels = {};
    panels.lookup_var = LookupVar;
    panels.initialize_var = LookupVar;
    panels.trigger_key_event = TriggerKeyEvent;
    panels.execute_calculator_code = ExecuteCalculatorCode;
    panels.gauge_calculator_code_precompile = Precompile;
    panels.get_units_enum = GetUnitsEnum;
    panels.check_named_variable = CheckNamedVariable;
    panels.set_named_variable_value = SetNamedVariableValue;
    panels.register_named_variable = RegisterNamedVariable;
    panels.get_named_variable_value = GetNamedVariableValue;
    return panels;
}();

// The throttle events sent, in order.
inline std::vector<int32_t> ThrottleEvents() {
    std::vector<int32_t> values;
    for (const auto& [id, value] : keyEvents) {
        if (id == 0x100A1) values.push_back(static_cast<int32_t>(value));
    }
    return values;
}

// ---- The hub --------------------------------------------------------------------------

struct FixtureRecords : HubFixtureRecords {
    // The FMC's records, by their sizes; the module reads them by offset.
    alignas(8) uint8_t fmcState[0x340];
    alignas(8) uint8_t performance[0x168];
    alignas(8) uint8_t navRadio[0x40];
};

inline FixtureRecords* records = nullptr;
inline SystemHubTable hubTable;
inline int32_t hubVersion = kRequiredHubVersion;

inline LRESULT CALLBACK FakeHubWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHubMessageVersion) return hubVersion;
    if (message == kHubMessageTableAddress) return reinterpret_cast<LRESULT>(&hubTable);
    return DefWindowProcA(window, message, wParam, lParam);
}

inline void FillTable() { FillHubFixtureTable(&hubTable, records); }

// ---- The TCAS computer and FSUIPC ---------------------------------------------------------

struct TcasCall {
    int ordinal;
    int32_t handle;
    const void* address;
};
inline std::vector<TcasCall> tcasCalls;
inline int32_t nextTcasHandle = 7;

inline int32_t FakeTcasCreate(int32_t kind) {
    tcasCalls.push_back({1, kind, nullptr});
    return nextTcasHandle++;
}
inline int32_t FakeTcasRelease(int32_t handle) {
    tcasCalls.push_back({2, handle, nullptr});
    return 0;
}
inline int32_t FakeTcasKeepOwn(void* own) {
    tcasCalls.push_back({14, 0, own});
    return 0;
}
inline int32_t FakeTcasKeepIntruder(void* intruder) {
    tcasCalls.push_back({15, 0, intruder});
    return 0;
}
inline void InstallFakeTcas() {
    tcasImports = TcasImports{};
    tcasImports.create = FakeTcasCreate;
    tcasImports.release = FakeTcasRelease;
    tcasImports.keepOwnState = FakeTcasKeepOwn;
    tcasImports.keepIntruder = FakeTcasKeepIntruder;
}

// FSUIPC: a byte image, and the answer the next open gives.
inline uint8_t fsuipcImage[0x10000];
inline DWORD fsuipcOpenResult = FSUIPC_NO_FSUIPC;
inline std::vector<std::string> fsuipcCalls;
struct PendingRequest {
    bool write;
    DWORD offset, size;
    void* data;
};
inline std::vector<PendingRequest> fsuipcQueue;

inline BOOL FakeFsuipcOpen(DWORD, DWORD* result, BYTE*, DWORD) {
    fsuipcCalls.push_back("open");
    *result = fsuipcOpenResult;
    return fsuipcOpenResult == FSUIPC_OK;
}
inline BOOL FakeFsuipcRead(DWORD offset, DWORD size, void* destination, DWORD* result) {
    fsuipcCalls.push_back("read");
    fsuipcQueue.push_back({false, offset, size, destination});
    *result = FSUIPC_OK;
    return TRUE;
}
inline BOOL FakeFsuipcWrite(DWORD offset, DWORD size, void* source, DWORD* result) {
    fsuipcCalls.push_back("write");
    // The link copies what it queues, as the client's buffer does.
    std::memcpy(fsuipcImage + offset, source, size);
    *result = FSUIPC_OK;
    return TRUE;
}
inline BOOL FakeFsuipcProcess(DWORD* result) {
    fsuipcCalls.push_back("process");
    for (const PendingRequest& r : fsuipcQueue) {
        if (!r.write) std::memcpy(r.data, fsuipcImage + r.offset, r.size);
    }
    fsuipcQueue.clear();
    *result = FSUIPC_OK;
    return TRUE;
}
inline void FakeFsuipcClose() { fsuipcCalls.push_back("close"); }
inline void InstallFakeFsuipc() {
    fsuipcClient = FsuipcClient{FakeFsuipcOpen, FakeFsuipcRead, FakeFsuipcWrite, FakeFsuipcProcess, FakeFsuipcClose};
}

// ---- Files of the simulator folder ------------------------------------------------------

// A simulator folder of the test's own; removed at the end of the test.
class SimulatorFolder {
public:
    SimulatorFolder() {
        char pattern[] = "/tmp/at-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        root_ = made != nullptr ? made : "/tmp";
        win32host::SetCurrentDirectory(root_);
    }
    ~SimulatorFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& root() const { return root_; }
    // A file below the folder, by a POSIX relative path; the folders are made.
    std::string Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << content;
        return path.string();
    }
    std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        return Write(relative, std::string(bytes.begin(), bytes.end()));
    }
    // The Windows path of a file below the folder.
    std::string WindowsPath(const std::string& relative) const {
        std::string path = relative;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        return root_ + "\\" + path;
    }

private:
    std::string root_;
};

inline constexpr char kAircraftFolder[] = "Aircraft/ZOMA_BQ53/";
inline constexpr char kNavDataFolder[] = "Corvane/navdata/";

// ---- The fixture ---------------------------------------------------------------------------

class AtTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        ResetHubBindingState();
        ResetHubRecords();
        ResetAtModule();
        tokens.clear();
        keyEvents.clear();
        calculatorAnswers.clear();
        uncompilable.clear();
        namedVariableNames.clear();
        namedVariableValues.clear();
        registeredNames.clear();
        ImportTable.PANELSentry.fnptr = &panelTable;
        static FixtureRecords storage;
        storage = FixtureRecords{};
        records = &storage;
        hubVersion = kRequiredHubVersion;
        FillTable();
        tcasCalls.clear();
        nextTcasHandle = 7;
        InstallFakeTcas();
        std::memset(fsuipcImage, 0, sizeof(fsuipcImage));
        fsuipcOpenResult = FSUIPC_NO_FSUIPC;
        fsuipcCalls.clear();
        fsuipcQueue.clear();
        InstallFakeFsuipc();
        folder = std::make_unique<SimulatorFolder>();
        HWND window = CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FakeHubWindow));
        records->hubMain.simulatorWindow = window;
        win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
    }

    void TearDown() override {
        ResetAtModule();
        ResetHubRecords();
        folder.reset();
        records = nullptr;
    }

    FixtureRecords& R() { return *records; }
    CockpitStateRecord& cockpit() { return records->cockpit; }
    AfdsRecord& afds() { return records->afds; }
    double& Token(GAUGE_TOKEN id) { return tokens[id]; }

    void Service(SINT32 service, UINT_PTR extra = 0) { AtGaugeCallback(&gauge, service, extra); }
    void Connect() { Service(PANEL_SERVICE_CONNECT_TO_WINDOW); }
    // The records bound as at connect, without reading files or starting timers.
    void BindRecords() { KeepHubEntries(&hubTable, kAtKeptHubEntries); }
    // The FMC's records published through the data table.
    void PublishFmcRecords() {
        R().fmcData.fmcState = reinterpret_cast<FmcStateRecord*>(R().fmcState);
        R().fmcData.performance = reinterpret_cast<PerformanceRecord*>(R().performance);
        void* radio = R().navRadio;
        std::memcpy(R().fmcState + 0x1ac, &radio, sizeof(radio));
        SetAssumedTemperature(2000);
    }
    void SetAssumedTemperature(int32_t degC) { std::memcpy(R().performance + 0x54, &degC, 4); }
    int32_t PerformanceWord(uint32_t offset) {
        int32_t value;
        std::memcpy(&value, R().performance + offset, 4);
        return value;
    }
    void SetFlightPhase(int32_t phase) { std::memcpy(R().fmcState + 0xa0, &phase, 4); }

    // The aircraft's own two files, as the build writes them, in the folder.
    void WriteTwinFiles() {
        folder->Write(std::string(kAircraftFolder) + "Aircraft.cfg", BuildTwinAircraftCfg());
        folder->Write(std::string(kAircraftFolder) + kTwinFlightModelName + ".air", BuildTwinAirFile());
    }
    // The module's record read from them, as the connect service reads it.
    void LoadTwinData() {
        WriteTwinFiles();
        ReadAircraftFiles(folder->root().c_str(), &aircraftData);
    }

    std::unique_ptr<SimulatorFolder> folder;
    GAUGEHDR gauge = {};
};

}  // namespace at_test

// A test bed for PanelCore: the simulated panel on a pseudo-terminal, an FSUIPC
// server on a thread of its own standing for the simulator, recording fakes of
// the window, the libraries and the program's other parts, and a clock the test
// moves (each message step takes 10 ms).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fsuipc/fsuipc_server.h"
#include "panelinterface/panel_core.h"
#include "simpanel/simulated_panel.h"

struct LibraryCall {
    std::string function;
    int32_t a, b, c;
    bool operator==(const LibraryCall&) const = default;
};

// The lambdas in Table capture nothing, so what they record and return lives in function-local
// statics. These outlast a single test, which is why the fixture's SetUp calls Reset.
struct FakeLibraries {
    static std::vector<LibraryCall>& Calls() {
        static std::vector<LibraryCall> calls;
        return calls;
    }
    static QelData& Qel() {
        static QelData data{};
        return data;
    }
    static ZomaData& Zoma() {
        static ZomaData data{};
        return data;
    }
    static VexoData& Vexo() {
        static VexoData data{};
        return data;
    }
    // Returned by both the QEL and the ZOMA session calls, for opening and closing alike. The Vexo
    // calls do not use it and return 0.
    static int32_t& SessionResult() {
        static int32_t result = 0;
        return result;
    }
    static void Reset() {
        Calls().clear();
        Qel() = {};
        Zoma() = {};
        Vexo() = {};
        SessionResult() = 0;
    }
    // Matches on the name and all three numbers, whatever the position in the list. Numbers a
    // function does not have are recorded as 0, so code 5 with value 1 is found as
    // {"SendQELCommand", 5, 1, 0}.
    static bool Called(const LibraryCall& call) {
        for (const LibraryCall& c : Calls()) {
            if (c == call) return true;
        }
        return false;
    }
    static AircraftLibraries Table() {
        AircraftLibraries t;
        t.qelSession = [](int32_t open, int32_t tag) {
            Calls().push_back({"QELSession", open, tag, 0});
            return SessionResult();
        };
        // The read functions copy the whole struct, so r must have room for sizeof(QelData) bytes.
        // They leave no entry in Calls.
        t.readQelData = [](void* r) { std::memcpy(r, &Qel(), sizeof(QelData)); };
        t.sendQelCommand = [](int32_t code, int32_t value) {
            Calls().push_back({"SendQELCommand", code, value, 0});
            return 0;
        };
        t.zomaSession = [](int32_t open, int32_t tag) {
            Calls().push_back({"ZOMASession", open, tag, 0});
            return SessionResult();
        };
        t.readZomaData = [](void* r) { std::memcpy(r, &Zoma(), sizeof(ZomaData)); };
        t.sendZomaCommand = [](int32_t code, int32_t value) {
            Calls().push_back({"SendZOMACommand", code, value, 0});
            return 0;
        };
        // The two strings are dropped and just the mode is recorded, in the first number.
        t.openVexo = [](const char*, const char*, int32_t mode) {
            Calls().push_back({"OpenVexoConnection", mode, 0, 0});
            return 0;
        };
        t.closeVexo = [] {
            Calls().push_back({"CloseVexoConnection", 0, 0, 0});
            return 0;
        };
        t.readVexoVariables = [](void* r) { std::memcpy(r, &Vexo(), sizeof(VexoData)); };
        t.sendVexoCommand = [](int32_t group, int32_t command, int32_t parameter) {
            Calls().push_back({"SendCommand", group, command, parameter});
            return 0;
        };
        return t;
    }
};

class RecordingUi final : public PanelUi {
public:
    std::string status[6];
    std::map<HomeLabel, std::string> labels;
    std::map<HomeLabel, bool> labelVisible;
    std::map<HomeImage, bool> images;
    std::vector<std::string> messages;
    std::vector<std::string> log;
    bool logChecked = true;
    bool gridVisible = false;
    bool joystickVisible = false;
    uint64_t nowMs = 1000;
    SimulatedPanel* panel = nullptr;

    // The panel value indexes an array of six without a check, so it must stay within 0 to 5.
    void SetStatus(StatusPanel p, const std::string& text) override { status[p] = text; }
    void SetLabel(HomeLabel l, const std::string& text) override { labels[l] = text; }
    void SetLabelVisible(HomeLabel l, bool v) override { labelVisible[l] = v; }
    void SetImageVisible(HomeImage i, bool v) override { images[i] = v; }
    void SetEfisCoverVisible(int panel, bool v) override { covers[panel] = v; }
    std::map<int, bool> covers;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool PacketLogChecked() override { return logChecked; }
    bool FsuipcLogChecked() override { return fsuipcLogChecked; }
    bool fsuipcLogChecked = true;
    void LogPacket(const std::string& line) override { log.push_back(line); }
    bool IsSwitchGridVisible() override { return gridVisible; }
    bool IsJoystickDialogVisible() override { return joystickVisible; }
    void Minimise() override {}
    // Code that waits by processing events sees time pass here without any real delay: a wait of
    // 150 ms is over after 15 calls. Polling the panel in the same step lets it take part during
    // such waits. With no panel set, only the clock moves.
    void ProcessEvents() override {
        nowMs += 10;
        if (panel != nullptr) panel->Poll();
    }
};

class RecordingExtensions final : public PanelExtensions {
public:
    std::vector<std::pair<int, int>> efisCodes;
    std::vector<std::pair<int, int>> analog;
    std::vector<std::tuple<int, int, bool>> keystrokes;
    std::vector<std::tuple<int, int, int>> switches;   // row, switch, set
    void QueueEfisCode(int code, int count) override { efisCodes.emplace_back(code, count); }
    void ApplyAnalogChannel(int channel, uint8_t value) override { analog.emplace_back(channel, value); }
    void QueueKeystroke(int vk, int count, bool tab) override { keystrokes.emplace_back(vk, count, tab); }
    // Stores the switch's state, not the raw byte: byte 0x05 with mask 0x04 gives 1, with mask
    // 0x02 gives 0.
    void DispatchUserSwitch(uint8_t byte, uint8_t mask, int row, int sw) override {
        switches.emplace_back(row, sw, (byte & mask) != 0 ? 1 : 0);
    }
};

struct PanelBed : ::testing::Test {
    SimulatedPanel panel;
    TComms comms{0};
    fsuipc::FsuipcServer server;
    std::atomic<bool> stop{false};
    std::thread serverThread;
    // Held by the server thread during each Poll and by WithServer during a test's access.
    std::mutex lock;
    FsuipcLink fsuipc;
    MemorySettings settings;
    RecordingUi ui;
    RecordingExtensions extensions;
    // Declared after the objects its constructor is given, so it is destroyed before them.
    std::unique_ptr<PanelCore> core;
    std::string socketPath;

    void SetUp() override {
        FakeLibraries::Reset();
        ASSERT_TRUE(panel.Open());
        comms.SetPortDevice(2, panel.DevicePath());
        socketPath = "/tmp/panel-bed-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A Unix socket address on Linux holds 108 bytes including the terminator, and a long test
        // name could exceed that. The cut falls on the end of the name, so the process id stays.
        socketPath = socketPath.substr(0, 100);
        ASSERT_TRUE(server.Listen(socketPath));
        // Started after Listen, because from here on the thread uses the server. The guard is
        // released at the end of each round, which gives the test its turn.
        serverThread = std::thread([this] {
            while (!stop) {
                std::lock_guard<std::mutex> guard(lock);
                server.Poll(2);
            }
        });
        fsuipc.SetSocketPath(socketPath);
        fsuipc.SetTimeoutMs(500);
        ui.panel = &panel;
        core = std::make_unique<PanelCore>(ui, settings, extensions, comms, fsuipc, FakeLibraries::Table(),
                                           [this] { return ui.nowMs; });
    }
    void TearDown() override {
        stop = true;
        // The thread uses server, lock and stop, so it must end before the members are destroyed.
        // Destroying a thread that is still joinable would also terminate the process.
        serverThread.join();
    }

    // FormCreate, FormShow and the loop's start in a stored mode, then passes
    // until the simulator is found and the re-sync after the start has run.
    void Start(int32_t mode) {
        // Stored before FormCreate, so the mode is already in the settings when the core starts.
        settings.WriteInteger("Startup", "Simulation", mode);
        core->FormCreate(static_cast<uint32_t>(getpid()));
        core->FormShow();
        core->StartMainLoop();
        Passes(8);
    }
    // Passes of the loop, with the panel's bytes given time to cross.
    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            // These sleeps are real time for the pseudo-terminal and the server thread. They do
            // not move ui.nowMs.
            usleep(1000);
            core->MainLoopPass();
            usleep(1000);
            // Lets the panel take in what this pass sent, so a test can check it straight after
            // the last pass.
            panel.Poll();
        }
    }
    template <typename F>
    void WithServer(F f) {
        // The mutex is not recursive, so f must not call WithServer or the helpers built on it.
        // The server answers nothing while f runs.
        std::lock_guard<std::mutex> guard(lock);
        f(server);
    }
    void SetWord(uint16_t offset, uint16_t value) {
        WithServer([&](fsuipc::FsuipcServer& s) { s.Image().SetWord(offset, value); });
    }
    void SetDword(uint16_t offset, uint32_t value) {
        WithServer([&](fsuipc::FsuipcServer& s) { s.Image().SetDword(offset, value); });
    }
    uint32_t Dword(uint16_t offset) {
        uint32_t v = 0;
        WithServer([&](fsuipc::FsuipcServer& s) { v = s.Image().Dword(offset); });
        return v;
    }
    uint16_t Word(uint16_t offset) {
        uint16_t v = 0;
        WithServer([&](fsuipc::FsuipcServer& s) { v = s.Image().Word(offset); });
        return v;
    }
    int WritesTo(uint32_t offset) {
        int n = 0;
        WithServer([&](fsuipc::FsuipcServer& s) {
            // Counts writes that start exactly at the offset. A four-byte write at 0x0BDC is not
            // counted for 0x0BDE, although it covers it.
            for (const auto& w : s.Writes()) n += w.offset == offset ? 1 : 0;
        });
        return n;
    }
    void ClearWrites() {
        WithServer([&](fsuipc::FsuipcServer& s) { s.Writes().clear(); });
    }
};

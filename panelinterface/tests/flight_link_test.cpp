// MCPR19 with flightsim flying the aircraft and the simulated panel on a
// pseudo-terminal: one test per simulation mode, each a table of panel actions
// and what the panel, the simulator or the aircraft library then shows. The
// simulator runs in real time beside the test; its script's own expects check
// the simulator's side at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "aircraftsdk/sdk_fakes.h"
#include "panelinterface/data_files.h"
#include "panelinterface/panel_core.h"
#include "panelinterface/user_functions.h"
#include "simpanel/simulated_panel.h"

// Runs the panel program's core in real time against two counterparts: a spawned flightsim process
// reached through a socket file, and a SimulatedPanel on a serial device. A test goes through
// StartSimulator, StartProgram, Play and ExpectSimulatorSide in that order, because the core needs
// the served socket and the simulator's verdict exists only after its script has ended. LiveUi
// polls the panel and keeps the texts that the checks read. The tests with a faked aircraft
// library fill its record before StartProgram and later look through its recorded calls.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Steady time cannot jump when the system clock is set. The core and UserFunctions are both given
// this function, so their times share one origin.
uint64_t MonotonicMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// Keeps statuses, labels and messages for the checks and drops the rest. The queries answer false,
// so the core sees no open grid or dialog and no ticked log.
class LiveUi final : public PanelUi {
public:
    explicit LiveUi(SimulatedPanel& panel) : panel_(panel) {}
    std::string status[6];
    std::map<HomeLabel, std::string> labels;
    std::vector<std::string> messages;
    void SetStatus(StatusPanel p, const std::string& text) override { status[p] = text; }
    void SetLabel(HomeLabel l, const std::string& text) override { labels[l] = text; }
    void SetLabelVisible(HomeLabel, bool) override {}
    void SetImageVisible(HomeImage, bool) override {}
    void SetEfisCoverVisible(int, bool) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool PacketLogChecked() override { return false; }
    bool FsuipcLogChecked() override { return false; }
    void LogPacket(const std::string&) override {}
    bool IsSwitchGridVisible() override { return false; }
    bool IsJoystickDialogVisible() override { return false; }
    void Minimise() override {}
    // The simulated panel has no thread of its own here: it handles its serial traffic when the
    // core calls this. The 1 ms sleep leaves processor time to the simulator process.
    void ProcessEvents() override {
        panel_.Poll();
        usleep(1000);
    }

private:
    SimulatedPanel& panel_;
};

// An empty act marks a row that only looks. The check must be set, if only to an empty lambda,
// because Play calls it untested and an empty std::function throws.
struct Row {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
};

// The simulator's script: an aircraft in level flight, then the socket served in
// real time for the test's length (the program's start and at most four rows of
// 2.3 s, with room to spare), then the script's own expects.
constexpr double kServeSeconds = 14.0;

// Members are destroyed in reverse order, so the core goes first, ahead of the UI, settings, link
// and comms it was built with.
struct FlightLink : ::testing::Test {
    std::string socketPath;
    std::string scriptPath;
    std::string outputPath;
    // A value of -1 means there is no child to stop. TearDown tests for it because kill with -1
    // would signal every process the user may signal.
    pid_t simulator = -1;
    SimulatedPanel panel;
    TComms comms{0};
    FsuipcLink fsuipc;
    MemorySettings settings;
    PanelExtensions extensions;
    PanelExtensions* programParts = &extensions;   // the program's other parts, none by default
    UserFunctions* functions = nullptr;            // or the user's functions
    std::unique_ptr<LiveUi> ui;
    std::unique_ptr<PanelCore> core;

    // The library fakes are shared by the whole test process, so both are reset here; otherwise
    // records and calls from one test would show up in the next.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps parallel runs apart. Cutting the name to 40 characters keeps the
        // socket path well below the roughly 100 bytes a Unix socket address can hold.
        const std::string stem = "/tmp/mcpr19-" + std::to_string(getpid()) + "-" + name.substr(0, 40);
        socketPath = stem + ".sock";
        scriptPath = stem + ".scn";
        outputPath = stem + ".out";
        *QelGetFake() = QelFake{QelData{}, kSdkFailure, {}};
        *VexoGetFake() = VexoFake{};
    }

    void TearDown() override {
        // Still positive when the test ended before ExpectSimulatorSide collected the child. The
        // wait after the signal keeps it from staying behind as a zombie.
        if (simulator > 0) {
            kill(simulator, SIGTERM);
            waitpid(simulator, nullptr, 0);
        }
        unlink(scriptPath.c_str());
        unlink(outputPath.c_str());
        // StartSimulator takes the existence of this file as the sign that flightsim is serving,
        // so a leftover one would let a later test go on too early.
        unlink(socketPath.c_str());
    }

    // The setup lines run after one second of flight and before serving starts, so the program
    // finds their values on connecting. The expects run only after the real-time stretch and
    // therefore see the final state.
    void StartSimulator(const std::string& setup, const std::string& expects) {
        std::ofstream script(scriptPath);
        script << "start\npreset powered\naircraft altitude 10000\naircraft speed 250\naircraft heading 90\n"
                  "aircraft airborne\nrun 1 s\n"
               << setup << "serve \"" << socketPath << "\"\nrun realtime " << kServeSeconds << " s\n" << expects;
        // Closing flushes the text to disk before the child opens the script.
        script.close();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output, sent to a file that ExpectSimulatorSide
        // searches for the result line.
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string root = SIMROOT_PATH;
        const char* argv[] = {FLIGHTSIM_PATH, "--root", root.c_str(), "--script", scriptPath.c_str(), nullptr};
        ASSERT_EQ(posix_spawn(&simulator, FLIGHTSIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Looks every 10 ms and stops as soon as the socket exists; the 20 s only bound a failed
        // start. The check after the loop tells the two endings apart.
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (access(socketPath.c_str(), F_OK) != 0 && Clock::now() < until) usleep(10000);
        ASSERT_EQ(access(socketPath.c_str(), F_OK), 0) << "flightsim did not serve";
    }

    // The program's start in a mode, then its loop until the panel is live.
    void StartProgram(int32_t mode) {
        ASSERT_TRUE(panel.Open());
        comms.SetPortDevice(2, panel.DevicePath());
        setenv("FS98MAIN_SOCKET", socketPath.c_str(), 1);
        fsuipc.SetSocketPath(socketPath);
        // The mode reaches the core through its settings, as a stored choice would, so it is
        // written before the core is built.
        settings.WriteInteger("Startup", "Simulation", mode);
        ui = std::make_unique<LiveUi>(panel);
        core = std::make_unique<PanelCore>(*ui, settings, *programParts, comms, fsuipc, AircraftLibraries{}, MonotonicMs);
        // The user functions are built before the core, since the core's constructor takes them,
        // and so can learn of it only here, ahead of FormCreate.
        if (functions != nullptr) functions->AttachCore(*core);
        core->FormCreate(static_cast<uint32_t>(getpid()));
        core->FormShow();
        core->StartMainLoop();
        RunFor(600);
    }

    // The time is tested between passes, so the last pass may run slightly over. Real time is
    // needed because the simulator runs in its own process.
    void RunFor(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) core->MainLoopPass();
    }

    // Each row's action, then the loop long enough for the panel's windows to
    // leave their hold-off, then its check.
    void Play(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            // Puts the row's text into a failure message, since the checks are lambdas far from
            // this loop.
            SCOPED_TRACE(row.what);
            if (row.act) row.act();
            // Four rows take 0.6 + 4 x 2.3 = 9.8 s of the 14 s served. Six would need 14.4 s and
            // outlast the simulator, so a longer table needs a larger kServeSeconds.
            RunFor(2300);
            row.check();
        }
    }

    // The simulator's own expects, once its real-time run is over.
    void ExpectSimulatorSide() {
        // The program lets go first; the wait then blocks until the script has run to its end, and
        // only then is the output file complete.
        core->FormClose();
        int status = -1;
        waitpid(simulator, &status, 0);
        // The child has been collected, so TearDown must not signal a process id that may since
        // belong to another process.
        simulator = -1;
        std::ifstream output(outputPath);
        std::stringstream text;
        text << output.rdbuf();
        // The leading space matters: without it "10 failed" would match as well.
        EXPECT_NE(text.str().find(" 0 failed"), std::string::npos) << text.str();
        // If waitpid fails, status stays -1, which reads as exit status 255 and fails the test.
        EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    }
};

// Passes if at least one recorded call matches, whatever its place or number of repeats. With c
// left out, the third argument must be 0.
bool Called(const std::vector<SdkCall>& calls, const char* function, int32_t a, int32_t b, int32_t c = 0) {
    for (const SdkCall& call : calls) {
        if (call.function == function && call.args[0] == a && call.args[1] == b && call.args[2] == c) return true;
    }
    return false;
}

}  // namespace

TEST_F(FlightLink, ModeZeroDrivesTheSimulatorsAutopilot) {
    // These are final values: the heading after a turn of 10, and the modes the button presses
    // leave engaged.
    StartSimulator("", "expect fsuipc 0x07CC:u16 == 1825\nexpect fsuipc 0x07C8:u32 == 1\n"
                       "expect fsuipc 0x07BC:u16 == 1\nexpect fsuipc 0x2EE0:u16 == 1\n"
                       "expect fsuipc 0x07D0:u32 == 1\n");
    StartProgram(MODE_FS2004);
    EXPECT_EQ(ui->status[STATUS_SIMULATOR], "Flight Simulator: Active");
    EXPECT_EQ(ui->status[STATUS_MCP], "MCP: Active");
    Play({
        {"F/D on, bar up, CMD L", [&] { panel.SetRow4(0x0009), panel.Press(1, 11); },
         [&] { EXPECT_TRUE(panel.LedLit(LED_CMD_L)); }},
        {"the heading encoder moves the heading bug", [&] { panel.Turn(DISPLAY_HDG, 10); },
         [&] { EXPECT_EQ(panel.Display(DISPLAY_HDG), 10); }},
        {"HDG HOLD engages", [&] { panel.Press(1, 6); }, [&] { EXPECT_TRUE(panel.LedLit(LED_HDG_HOLD)); }},
        {"ALT knob: the window takes the altitude and holds it", [&] { panel.Press(3, 11); },
         [&] {
             // The script put the aircraft at 10000 feet and the window counts hundreds, hence
             // 100.
             EXPECT_EQ(panel.Display(DISPLAY_ALT), 100);
             EXPECT_TRUE(panel.LedLit(LED_ALT_HOLD));
         }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, ModeFourFliesTheAircraftsOwnAutopilotThroughItsLibrary) {
    // The heading window starts at 90 and the encoder adds 30, which gives the 120 expected in the
    // record at the end.
    StartSimulator("set AfdsRecord.headingWindow 90\nset AfdsRecord.altitudeWindow 12000\n",
                   "expect AfdsRecord.headingWindow == 120\nexpect AfdsRecord.rollModeActive == 2\n"
                   "expect AfdsRecord.cmdLeft == 1\n");
    StartProgram(MODE_ZOMA);
    EXPECT_TRUE(core->ZomaLinked());
    Play({
        {"the windows show the aircraft's", nullptr,
         [&] {
             EXPECT_EQ(panel.Display(DISPLAY_HDG), 90);
             EXPECT_EQ(panel.Display(DISPLAY_ALT), 120);
         }},
        {"bar up, CMD L engages HDG HOLD and ALT HOLD", [&] { panel.SetRow4(0x0009), panel.Press(1, 11); },
         [&] {
             EXPECT_TRUE(panel.LedLit(LED_CMD_L));
             EXPECT_TRUE(panel.LedLit(LED_HDG_HOLD));
             EXPECT_TRUE(panel.LedLit(LED_ALT_HOLD));
         }},
        {"the heading encoder moves the heading window", [&] { panel.Turn(DISPLAY_HDG, 30); },
         [&] { EXPECT_EQ(panel.Display(DISPLAY_HDG), 120); }},
        {"HDG SEL engages: HDG HOLD goes out", [&] { panel.Press(3, 10); },
         [&] {
             EXPECT_FALSE(panel.LedLit(LED_HDG_HOLD));
             EXPECT_TRUE(panel.LedLit(LED_CMD_L));
         }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, ModeOneShowsAndTogglesTheLumoraOffsets) {
    // Byte 0x81 has two bits set, matching the two LEDs expected lit. The final 128 is the seeded
    // heading 123 plus the turn of 5.
    StartSimulator("set fsuipc 0x04F0:u8 0x81\nset fsuipc 0x04E2:u16 123\nset fsuipc 0x04E4:u16 250\n",
                   "expect fsuipc 0x5412:u16 == 32\nexpect fsuipc 0x5408:u16 == 128\n");
    StartProgram(MODE_LUMORA);
    Play({
        {"LEDs and windows from the Lumora bytes", nullptr,
         [&] {
             EXPECT_TRUE(panel.LedLit(LED_CMD_L));
             EXPECT_TRUE(panel.LedLit(LED_HDG_HOLD));
             EXPECT_FALSE(panel.LedLit(LED_SPD));
             EXPECT_EQ(panel.Display(DISPLAY_HDG), 123);
             // Unlike in mode four, the seeded 250 is shown as it stands, without division by 100.
             EXPECT_EQ(panel.Display(DISPLAY_ALT), 250);
         }},
        {"THR toggles its command bit", [&] { panel.Press(1, 1); }, [] {}},
        // Nobody plays the glass cockpit here: its own heading stays, and shows again after the hold-off.
        {"the heading encoder writes the Lumora heading window", [&] { panel.Turn(DISPLAY_HDG, 5); },
         [&] { EXPECT_EQ(panel.Display(DISPLAY_HDG), 123); }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, ModeTwoDrivesTheQelAircraft) {
    // With no expects, the simulator's side only has to end with no failures; the aircraft's side
    // is checked through the fake.
    StartSimulator("", "");
    QelFake& qel = *QelGetFake();
    qel.sessionResult = 0;
    qel.data.autothrottleMode = 4;
    qel.data.rollSlot[0] = 1;
    qel.data.headingWindowDeg = 123;
    qel.data.speedWindow = 400;
    qel.data.speedWindowShown = 1;
    StartProgram(MODE_QEL);
    Play({
        {"LEDs and windows from the record", nullptr,
         [&] {
             EXPECT_TRUE(panel.LedLit(LED_SPD));
             EXPECT_TRUE(panel.LedLit(LED_HDG_HOLD));
             EXPECT_EQ(panel.Display(DISPLAY_HDG), 123);
             EXPECT_EQ(panel.Display(DISPLAY_IAS), 400);
             EXPECT_TRUE(panel.MachFormat());
         }},
        {"HDG knob and heading encoder send their codes", [&] { panel.Press(3, 10), panel.Turn(DISPLAY_HDG, 5); },
         [&] {
             EXPECT_TRUE(Called(qel.calls, "SendQELCommand", 13, 1));
             // The command carries the new heading, 123 + 5 = 128, and not the step.
             EXPECT_TRUE(Called(qel.calls, "SendQELCommand", 22, 128));
         }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, ModeThreeDrivesTheVexoAircraft) {
    StartSimulator("", "");
    VexoFake& vexo = *VexoGetFake();
    vexo.data.dataValid = 1;
    // Only the heading window's lighting bit is set, so the IAS window must be dark below.
    vexo.data.status = VEXO_LNAV | VEXO_CHANNEL_A | VEXO_HEADING_WINDOW_LIT;
    vexo.data.headingWindowDeg = 200;
    StartProgram(MODE_VEXO);
    EXPECT_EQ(vexo.client, "mcpR19.exe");
    Play({
        {"LEDs, windows and window lighting from the record", nullptr,
         [&] {
             EXPECT_TRUE(panel.LedLit(LED_LNAV));
             EXPECT_TRUE(panel.LedLit(LED_CMD_L));
             EXPECT_EQ(panel.Display(DISPLAY_HDG), 200);
             EXPECT_TRUE(panel.DisplayOn(DISPLAY_HDG));
             EXPECT_FALSE(panel.DisplayOn(DISPLAY_IAS));
         }},
        {"LNAV and the heading encoder send their commands", [&] { panel.Press(1, 3), panel.Turn(DISPLAY_HDG, 1); },
         [&] {
             EXPECT_TRUE(Called(vexo.calls, "SendCommand", kVexoGroupMcp, 10, 0));
             // Again the resulting value is sent: 200 + 1 = 201.
             EXPECT_TRUE(Called(vexo.calls, "SendCommand", kVexoGroupMcp, 21, 201));
         }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, ModeNineSetsTheWindowsButNotTheButtons) {
    // The turn of 10 gives the same 1825 as in mode zero, but 0x07C8 stays 0 because the HDG HOLD
    // press has no effect here.
    StartSimulator("", "expect fsuipc 0x07C8:u32 == 0\nexpect fsuipc 0x07CC:u16 == 1825\n"
                       "expect fsuipc 0x2EE0:u16 == 1\n");
    StartProgram(MODE_PELBROOK);
    Play({
        {"F/D switches", [&] { panel.SetRow4(0x0011); },
         [&] {
             // 0x0011 holds one bit for each flight director switch; the disengage bar's bit,
             // 0x08, is clear.
             EXPECT_TRUE(core->State().leftFlightDirector);
             EXPECT_TRUE(core->State().rightFlightDirector);
         }},
        {"HDG HOLD does nothing, the heading encoder sets the bug",
         [&] { panel.Press(1, 6), panel.Turn(DISPLAY_HDG, 10); }, [&] { EXPECT_FALSE(panel.LedLit(LED_HDG_HOLD)); }},
    });
    ExpectSimulatorSide();
}

TEST_F(FlightLink, PanelCheckShowsThePanelAndDrivesNothing) {
    // Both offsets must still be 0 although the encoder is turned and HDG HOLD pressed.
    StartSimulator("", "expect fsuipc 0x07CC:u16 == 0\nexpect fsuipc 0x07C8:u32 == 0\n");
    StartProgram(MODE_FS2004);
    core->EnterPanelCheck();
    Play({
        {"the heading encoder shows on the Home page", [&] { panel.Turn(DISPLAY_HDG, 45); },
         [&] { EXPECT_EQ(ui->labels[LABEL_HDG], "045"); }},
        {"buttons change nothing", [&] { panel.Press(1, 6); }, [&] { EXPECT_FALSE(panel.LedLit(LED_HDG_HOLD)); }},
    });
    EXPECT_EQ(ui->status[STATUS_MCP], "MCP: Active");
    EXPECT_EQ(ui->status[STATUS_FIRMWARE], "Firmware Version: 2.4");
    ExpectSimulatorSide();
}

// The expansion panels and a user switch beside the simulator: the EFIS panel's
// WXR push reaches the display product's byte, the EICAS panel's ENG key follows
// once the product has taken the first code, and a switch bound to a variable
// writes it through FSUIPC.
TEST_F(FlightLink, TheExpansionPanelsAndUserSwitchesReachTheSimulator) {
    struct NoKeys final : KeySink {
        void KeyEvent(uint8_t, bool) override {}
    } keys;
    UserFunctions user(fsuipc, keys, MonotonicMs);
    user.SetComms(&comms);
    // Offset 26304 is 0x66C0, the word the script expects to hold 4. BLACK takes index 0, so the
    // light's item index is 1.
    user.variables = ParseVariables("BLACK,0,0,0,0,0,0,0,none\nGREEN,26304,2,4,0,4,0,0,USER LIGHT\n");
    // Both pointers are set before StartProgram, which builds the core on programParts and
    // attaches it to functions.
    functions = &user;
    programParts = &user;
    StartSimulator("", "expect fsuipc 0x66C0:u16 == 4\nexpect fsuipc 0x5280:u8 == 32\n");
    StartProgram(MODE_FS2004);
    // FormShow found no data files in the test's folder: the list is the test's.
    user.variables = ParseVariables("BLACK,0,0,0,0,0,0,0,none\nGREEN,26304,2,4,0,4,0,0,USER LIGHT\n");
    user.SelectEfisPort(EFIS_PANEL_1, 1);
    // Rows run six to a port, so port 4 row 1 is 6 x 3 + 1 = 19 here, and 18 in SetRow, which
    // counts from 0.
    SwitchEntry& light = user.Entry(19, 1);   // port 4, row 1
    light.kind = SWITCH_TOGGLE;
    light.itemIndex = 1;
    Play({
        {"WXR on EFIS 1", [&] { panel.SetRow(0, 0x0004); }, [&] { EXPECT_EQ(user.efisCodes.count, 0); }},
        {"the display product takes the code; ENG on the EICAS panel and the user light",
         [&] {
             // Writing 0 plays the display product taking the code. Only then can the ENG code
             // follow, which is why the script finds 32 in the byte at the end.
             uint8_t taken = 0;
             RequestList list;
             list.AddWrite(offsets::kEfisCode, 1, &taken);
             fsuipc.SendOwnList(list);
             panel.SetRow(4, 0x0001);
             panel.SetRow(18, 0x0001);
         },
         [&] { EXPECT_EQ(user.efisCodes.count, 0); }},
    });
    ExpectSimulatorSide();
}

/*
 * Runs the whole simulator against a fixture gauge module that logs each service call, click and
 * drawn element, then compares that log with what a panel should cause. StartFixture starts the
 * simulator and fetches the log and the elements from the loaded module; the tests then set
 * tokens, run frames or click, and read the results through those pointers, which are good only
 * while the module stays loaded. Tests that look at the shutdown go through StopKeepingLog. The
 * plain Simulator tests at the end need no fixture class: they cover a missing panel, aircraft
 * folder names and the private copy of the simulator folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fixture/fixture_log.h"
#include "sim/simulator.h"
#include "win32/host.h"

namespace sim {
namespace {

SimulatorOptions FixtureOptions(const char* aircraft) {
    SimulatorOptions options;
    options.root = SIM_FIXTURE_ROOT;
    options.aircraft = aircraft;
    options.hubPresent = false;
    return options;
}

// Casts by way of void (*)(), the neutral function pointer type, because compilers warn about a
// direct cast between unrelated function types. The callers call the result at once, so the module
// must export the name.
template <class Fn>
Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class SimulatorTest : public ::testing::Test {
protected:
    // The aircraft is a constructor argument so that a derived fixture can load another panel with
    // the same members. TEST_F builds the fixture without arguments and gets the default.
    explicit SimulatorTest(const char* aircraft = "Aircraft/Fixture") : sim(FixtureOptions(aircraft), diagnostics) {}

    // Must run before log or elements is used. A failed ASSERT leaves this function only, not the
    // test that called it, and both pointers then stay null.
    void StartFixture() {
        sim.Start();
        // GetModuleHandleA adds no reference, so the simulator alone keeps the module loaded here.
        HMODULE module = GetModuleHandleA("SimFixture.gau");
        ASSERT_NE(module, nullptr) << diagnostics.str();
        log = Export<FixtureGetLogFn>(module, FIXTURE_LOG_SYMBOL)();
        elements = Export<FixtureGetElementsFn>(module, FIXTURE_ELEMENTS_SYMBOL)();
    }

    // The module's log dies with the module: a reference of the test's own keeps it
    // loaded through the simulator's shutdown, and a copy keeps the log after it.
    void StopKeepingLog() {
        HMODULE reference = LoadLibraryA("gauges\\SimFixture.gau");
        ASSERT_NE(reference, nullptr);
        sim.Stop();
        // Copied after Stop, so that the shutdown's calls are in it, and before FreeLibrary, which
        // gives up the last reference held here. From then on log points at the copy, and elements
        // is null because what it pointed to belonged to the module.
        kept = *log;
        log = &kept;
        elements = nullptr;
        FreeLibrary(reference);
    }

    // The services one instance of a gauge saw, in order.
    std::vector<int32_t> Services(int32_t gauge, uint32_t instance) const {
        std::vector<int32_t> services;
        for (int i = 0; i < log->callCount; ++i) {
            if (log->calls[i].gauge == gauge && log->calls[i].instance == instance) services.push_back(log->calls[i].service);
        }
        return services;
    }

    // Declared before sim: members are built in this order and destroyed in reverse, so the stream
    // that sim is given exists for the whole of sim's life.
    std::ostringstream diagnostics;
    Simulator sim;
    FixtureLog* log = nullptr;
    FixtureLog kept{};
    const FixtureElements* elements = nullptr;
};

TEST_F(SimulatorTest, CreatesTheInstancesThePanelNamesAndSkipsTheRest) {
    StartFixture();
    ASSERT_EQ(sim.Instances().size(), 4u);
    EXPECT_EQ(log->initCalls, 1) << "one module load for all its gauge lines";
    const std::string reports = diagnostics.str();
    EXPECT_NE(reports.find("gauges\\Missing.gau"), std::string::npos) << reports;
    EXPECT_NE(reports.find("has no gauge NoSuchGauge"), std::string::npos) << reports;
    EXPECT_NE(reports.find("line 17"), std::string::npos) << "the line without commas: " << reports;

    // The log is indexed by instance number, counted from 1 for each gauge, so dial[2] is the
    // second Dial. For lamp[2], a width of 80 against the header's 40 by 30 doubles the height to
    // 60. The entries refer into the module's log, so they are read before the simulator stops.
    struct Expected {
        const FixtureInstanceSeen& seen;
        const char* parameters;
        PIXPOINT position, size;
    } const expected[] = {
        {log->dial[1], "", {10, 20}, {200, 100}},
        {log->lamp[1], "", {5, 5}, {40, 30}},              // the header's own size
        {log->lamp[2], "", {0, 0}, {80, 60}},              // a width alone keeps the proportions
        {log->dial[2], "vc, with comma", {0, 0}, {50, 50}},
    };
    for (const Expected& e : expected) {
        EXPECT_STREQ(e.seen.parameters, e.parameters);
        EXPECT_EQ(e.seen.position.x, e.position.x);
        EXPECT_EQ(e.seen.position.y, e.position.y);
        EXPECT_EQ(e.seen.size.x, e.size.x);
        EXPECT_EQ(e.seen.size.y, e.size.y);
    }
    EXPECT_NE(sim.FindInstance("Dial", 2), nullptr);
    // A gauge can also be named with its module in front, and case does not matter: both names
    // must lead to the same object. Two Dials and two Lamps make up the four instances, so a third
    // Dial is not found.
    EXPECT_EQ(sim.FindInstance("SimFixture!dial", 2), sim.FindInstance("Dial", 2));
    EXPECT_EQ(sim.FindInstance("Dial", 3), nullptr);
    EXPECT_TRUE(PanelFunctionTable()->is_panel_window_visible_ident(100));
    EXPECT_FALSE(PanelFunctionTable()->is_panel_window_visible_ident(101));
}

TEST_F(SimulatorTest, RunsTheServicesInTheSimulatorsOrder) {
    StartFixture();
    sim.RunFrames(2);
    StopKeepingLog();
    const FixtureLog* seen = log;
    // Sixteen calls: five at the start (14, 2, 3, 4, 5), the four calls 6, 7, 10, 11 for each of
    // the two frames, and three at the stop (12, 13, 15). Changing the frame count above means
    // repeating the middle group as often.
    const std::vector<int32_t> expected = {14, 2, 3, 4, 5, 6, 7, 10, 11, 6, 7, 10, 11, 12, 13, 15};
    EXPECT_EQ(Services(FIXTURE_DIAL, 1), expected);
    EXPECT_EQ(Services(FIXTURE_DIAL, 2), expected);
    EXPECT_EQ(Services(FIXTURE_LAMP, 1), expected);
    // Each instance starts whole before the next one connects.
    EXPECT_EQ(seen->calls[4].service, PANEL_SERVICE_POST_INITIALIZE);
    // Calls 0 to 4 are the first Dial's start, so call 5 must be the Lamp's connect.
    EXPECT_EQ(seen->calls[5].gauge, FIXTURE_LAMP);
    EXPECT_EQ(seen->calls[5].service, PANEL_SERVICE_CONNECT_TO_WINDOW);
    // Pre-install carries the module's handle.
    EXPECT_NE(seen->calls[1].extra, 0u);
    // Call 6 is the Lamp's second call, the counterpart of the Dial's call 1. Both gauges come
    // from one module, so both get the same handle.
    EXPECT_EQ(seen->calls[1].extra, seen->calls[6].extra);
    EXPECT_EQ(seen->deinitCalls, 1);
}

TEST_F(SimulatorTest, FramesAdvanceTheClockByExactMilliseconds) {
    // 1000 ms do not divide by 7: a frame is 142.857 ms. Cutting each frame to 142 ms would give
    // 994 after seven frames, so the exact 1000 below shows that the remainder is carried on.
    sim.Options().framesPerSecond = 7;
    StartFixture();
    // Read after the start and compared as a difference, since only the advance matters. The Win32
    // tick count must move in step with the simulator's own clock.
    const DWORD startTicks = GetTickCount();
    sim.RunFrames(7);
    EXPECT_EQ(sim.State().ElapsedMs(), 1000u);
    EXPECT_EQ(GetTickCount() - startTicks, 1000u);
    EXPECT_EQ(sim.State().Token(kTickToken), 18.0);
    sim.RunFrames(14);
    EXPECT_EQ(sim.State().ElapsedMs(), 3000u);
    EXPECT_EQ(sim.State().Frame(), 21u);
    // Each Dial instance sent its event in each frame, with the frame's number.
    const std::vector<KeyEventRecord>& events = sim.State().KeyEvents();
    // Two Dials times 21 frames. The event number is the base plus the instance number, so the
    // first two records also show that instance 1 runs before instance 2.
    ASSERT_EQ(events.size(), 42u);
    EXPECT_EQ(events[0].eventId, kFixtureFrameEvent + 1);
    EXPECT_EQ(events[1].eventId, kFixtureFrameEvent + 2);
    EXPECT_EQ(events[41].frame, 21u);
}

TEST_F(SimulatorTest, UpdatesAndDrawsTheElements) {
    StartFixture();
    ASSERT_NE(elements->needle->header.image, nullptr) << "installed";
    EXPECT_EQ(elements->needle->header.image->dim.x, 7) << "sized from its bitmap";
    EXPECT_EQ(elements->needle->header.image->dim.y, 5);
    ASSERT_NE(elements->icon->header.image, nullptr);
    EXPECT_EQ(elements->icon->header.image->dim.x, 200) << "no bitmap: the first instance's size";
    EXPECT_EQ(elements->icon->header.image->pitch, 400) << "RGB555, two bytes a pixel";
    ASSERT_NE(elements->text->string, nullptr);

    // Tokens are set between frames; the elements take up the new values during the next
    // RunFrames.
    sim.State().SetToken(kFixtureNeedleToken, 25.0);
    sim.State().SetToken(kFixtureTextToken, 7.0);
    sim.State().SetToken(kFixtureIconToken, 2.0);
    sim.RunFrames(1);
    EXPECT_DOUBLE_EQ(elements->needle->angle, 45.0);
    EXPECT_STREQ(elements->text->string, "V7");
    EXPECT_EQ(elements->icon->index, 2);
    EXPECT_TRUE(elements->needle->header.image_flags & IMAGE_ON_SCREEN);
    EXPECT_TRUE(elements->iconChild->header.image_flags & IMAGE_ON_SCREEN);
    EXPECT_FALSE(elements->hidden->header.image_flags & IMAGE_ON_SCREEN) << "hidden elements are not drawn";

    sim.State().SetToken(kFixtureNeedleToken, 150.0);   // beyond the table: held at its end
    sim.State().SetToken(kFixtureIconToken, -1.0);      // hides the icon and its child
    // The flag is still set from the frame before, so it is cleared by hand. If it stays clear
    // after the next frame, the child was not drawn along with its hidden parent.
    elements->iconChild->header.image_flags &= ~IMAGE_ON_SCREEN;
    sim.RunFrames(1);
    EXPECT_DOUBLE_EQ(elements->needle->angle, 180.0);
    EXPECT_EQ(elements->icon->index, -1);
    EXPECT_FALSE(elements->iconChild->header.image_flags & IMAGE_ON_SCREEN);

    // A text is redrawn only when its value changes.
    const int draws = sim.Elements().DrawCount(&elements->text->header);
    // Three frames with an unchanged token must leave the count alone, and one frame after the
    // change must raise it by exactly one.
    sim.RunFrames(3);
    EXPECT_EQ(sim.Elements().DrawCount(&elements->text->header), draws);
    sim.State().SetToken(kFixtureTextToken, 8.0);
    sim.RunFrames(1);
    EXPECT_EQ(sim.Elements().DrawCount(&elements->text->header), draws + 1);
    EXPECT_STREQ(elements->text->string, "V8");

    sim.Stop();
}

TEST_F(SimulatorTest, ClicksCountEveryRectangleBeforeTheEnd) {
    StartFixture();
    GaugeInstance* lamp = sim.FindInstance("Lamp", 1);
    ASSERT_NE(lamp, nullptr);
    std::string error;
    // The number is the rectangle's index, counted from 0. Click returns false with a reason in
    // error when nothing could take the click.
    ASSERT_TRUE(sim.Click(*lamp, 1, MOUSE_LEFTSINGLE, &error)) << error;
    EXPECT_EQ(log->clicks, 1);
    EXPECT_EQ(log->lastClickFlags, MOUSE_LEFTSINGLE);
    EXPECT_TRUE(log->lastClickHadPoint);
    EXPECT_EQ(log->lastClickPoint.x, 10);
    EXPECT_EQ(log->lastClickPoint.y, 5);

    ASSERT_TRUE(sim.Click(*lamp, 2, MOUSE_LEFTSINGLE, &error)) << error;   // no function: its event
    ASSERT_EQ(sim.State().KeyEvents().size(), 1u);
    EXPECT_EQ(sim.State().KeyEvents()[0].eventId, kFixtureRectEvent);

    EXPECT_FALSE(sim.Click(*lamp, 3, MOUSE_LEFTSINGLE, &error)) << "the rectangle takes releases only";
    EXPECT_NE(error.find("takes events 0x"), std::string::npos) << error;
    EXPECT_TRUE(sim.Click(*lamp, 3, MOUSE_LEFTRELEASE, &error)) << error;
    EXPECT_EQ(log->releases, 1);

    // Only the two clicks on rectangle 1 are counted: the event of rectangle 2 and the release on
    // rectangle 3 leave this counter alone.
    ASSERT_TRUE(sim.Click(*lamp, 1, 0, &error)) << "the command path: flags 0, no point";
    EXPECT_FALSE(log->lastClickHadPoint);
    EXPECT_EQ(log->clicks, 2);

    // Rectangle 0 exists but has nothing to run, while 5 is one past the last index, 4. The two
    // cases give different errors.
    EXPECT_FALSE(sim.Click(*lamp, 0, MOUSE_LEFTSINGLE, &error));
    EXPECT_NE(error.find("has no function"), std::string::npos) << error;
    EXPECT_FALSE(sim.Click(*lamp, 5, MOUSE_LEFTSINGLE, &error));
    EXPECT_NE(error.find("has 5 mouse rectangles"), std::string::npos) << error;
    EXPECT_FALSE(sim.Click(*sim.FindInstance("Dial", 1), 0, MOUSE_LEFTSINGLE, &error));
}

class QuittingPanelTest : public SimulatorTest {
protected:
    QuittingPanelTest() : SimulatorTest("Quitter") {}
};

// The Dial still gets its five start calls, the same ones that open the full sequence in the order
// test, but none of a frame. RunFrames then returns with the frame count and the clock untouched.
TEST_F(QuittingPanelTest, AQuitAtConnectStopsTheFrameLoopButTheStartFinishes) {
    StartFixture();
    EXPECT_TRUE(sim.QuitRequested());
    EXPECT_EQ(Services(FIXTURE_DIAL, 1), (std::vector<int32_t>{14, 2, 3, 4, 5}));
    sim.RunFrames(10);
    EXPECT_EQ(sim.State().Frame(), 0u);
    EXPECT_EQ(sim.State().ElapsedMs(), 0u);
}

TEST(Simulator, WithoutAPanelRunsFramesWithNoGauges) {
    std::ostringstream diagnostics;
    Simulator sim(FixtureOptions("NoSuchAircraft"), diagnostics);
    sim.Start();
    EXPECT_TRUE(sim.Instances().empty());
    EXPECT_NE(diagnostics.str().find("Aircraft\\NoSuchAircraft\\Panel\\panel.cfg"), std::string::npos)
        << diagnostics.str();
    // 30 frames come to 18 ticks, a second at the default rate: the clock runs without any gauge.
    sim.RunFrames(30);
    EXPECT_EQ(sim.State().Token(kTickToken), 18.0);
    // The main window belongs to the simulator and not to a panel, so it is there after Start and
    // gone after Stop.
    EXPECT_NE(FindWindowExA(nullptr, nullptr, kMainWindowClass, nullptr), nullptr);
    sim.Stop();
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, kMainWindowClass, nullptr), nullptr);
}

TEST(Simulator, NamesTheAircraftFolderEitherWay) {
    std::ostringstream diagnostics;
    const char* const names[] = {"ZOMA_BQ53", "Aircraft/ZOMA_BQ53", "aircraft\\ZOMA_BQ53\\", "Aircraft/ZOMA_BQ53/"};
    // The simulator is never started: the folder name follows from the options alone. The prefix
    // may be missing or in another case, either slash is taken and a closing one is dropped.
    for (const char* name : names) {
        SimulatorOptions options;
        options.aircraft = name;
        Simulator sim(options, diagnostics);
        EXPECT_EQ(sim.AircraftFolder(), "Aircraft\\ZOMA_BQ53") << name;
    }
}

// Reads in binary so that the bytes are compared as they are. A file that can't be opened gives an
// empty text.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A killed run left its copy of the simulator folder (49 MB) in the temporary
// folder for good: copies are named for their process, and the next run removes
// those whose process is gone, never a running one's.
TEST(Simulator, ACopyAKilledRunLeftIsRemovedByTheNextRun) {
    const pid_t child = fork();
    // _exit skips the exit handlers and stream buffers the child inherited from the test process.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child remains as a zombie and its process number still
    // counts as taken. Only after this call is the number free of a process.
    waitpid(child, nullptr, 0);
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::filesystem::path stale = temp / ("flightsim-root-" + std::to_string(child) + "-1");
    // The parent of this test process serves as the other running process, since it is alive while
    // the test runs.
    const std::filesystem::path running = temp / ("flightsim-root-" + std::to_string(getppid()) + "-1");
    // Remembered so that the cleanup at the end does not delete a folder that was there before the
    // test.
    const bool runningWasThere = std::filesystem::exists(running);
    for (const auto& folder : {stale, running}) {
        std::filesystem::create_directories(folder / "gauges");
        std::ofstream(folder / "gauges" / "left.txt") << "x";
    }

    std::string copyFolder;
    {
        std::ostringstream diagnostics;
        Simulator sim(FixtureOptions("Aircraft/Fixture"), diagnostics);
        std::string error;
        ASSERT_TRUE(sim.UsePrivateRoot(&error)) << error;
        copyFolder = sim.Options().root;
        // rfind with start 0 can match only at the front, so a result of 0 means the name begins
        // with this prefix, which carries the test's own process number.
        EXPECT_EQ(std::filesystem::path(copyFolder).filename().string().rfind("flightsim-root-" + std::to_string(getpid()) + "-", 0), 0u)
            << copyFolder;
        EXPECT_FALSE(std::filesystem::exists(stale));
        EXPECT_TRUE(std::filesystem::exists(running / "gauges" / "left.txt"));
        // The copy holds what the folder holds, the panel's pictures too.
        const char* const files[] = {"Aircraft/Fixture/panel/panel.cfg", "gauges/SimFixture.gau.res/2/500.bmp"};
        for (const char* file : files) {
            EXPECT_EQ(FileText(std::filesystem::path(copyFolder) / file), FileText(std::filesystem::path(SIM_FIXTURE_ROOT) / file))
                << file;
        }
    }
    // The inner block has ended and sim is destroyed, which must take the private copy along.
    EXPECT_FALSE(std::filesystem::exists(copyFolder));
    if (!runningWasThere) std::filesystem::remove_all(running);
}

// A file of the folder that is a link to one elsewhere (the world's navigation
// data, say) is copied with its text into the copy, not taken for a file at its
// target's place.
TEST(Simulator, ACopyHoldsALinkedFilesText) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::filesystem::path root = temp / ("flightsim-linked-" + std::to_string(getpid()));
    const std::filesystem::path elsewhere = temp / ("flightsim-linked-target-" + std::to_string(getpid()) + ".txt");
    // Process numbers come round again, so a folder of this name may be left from an earlier run.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Corvane" / "navdata");
    std::ofstream(elsewhere) << "THE WORLD\n";
    std::filesystem::create_symlink(elsewhere, root / "Corvane" / "navdata" / "wpNavAID.txt");
    std::string copyFolder;
    {
        std::ostringstream diagnostics;
        SimulatorOptions options;
        options.root = root.string();
        Simulator sim(options, diagnostics);
        std::string error;
        ASSERT_TRUE(sim.UsePrivateRoot(&error)) << error;
        copyFolder = sim.Options().root;
        const std::filesystem::path copied = std::filesystem::path(copyFolder) / "Corvane" / "navdata" / "wpNavAID.txt";
        EXPECT_FALSE(std::filesystem::is_symlink(copied));
        EXPECT_EQ(FileText(copied), "THE WORLD\n");
    }
    // Checked after the simulator has removed its copy: neither the copying nor the removal may
    // reach through the link to the target.
    EXPECT_EQ(FileText(elsewhere), "THE WORLD\n");
    std::filesystem::remove_all(root);
    std::filesystem::remove(elsewhere);
}

}  // namespace
}  // namespace sim

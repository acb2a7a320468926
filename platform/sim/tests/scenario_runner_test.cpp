/*
 * Runs short scenario scripts through ScenarioRunner and checks the report it writes, its counts
 * and its exit status. Each ScriptRun builds a simulator on the fixture panel, runs one script to
 * its end and keeps only the output and the numbers. A line in error is counted apart from passed
 * and failed expectations, and the script goes on after either. Status 0 means everything passed,
 * 1 that something failed or was in error, and 2 that the script held no command. Messages carry
 * the script's line number, so inserting a line into a script moves the expected ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "sim/scenario_runner.h"

namespace sim {
namespace {

struct ProbeRecord {
    int32_t altitudeWindow;
};
const RecordField kProbeFields[] = {RECORD_FIELD(ProbeRecord, altitudeWindow)};
// Entry 0 is never reached here, because the scripts run without a hub; the table only lets the
// path resolve.
const RecordTable kProbeTable = RECORD_TABLE(ProbeRecord, 0, kProbeFields);

const RecordTable* Lookup(const char* name) { return strcmp(name, "ProbeRecord") == 0 ? &kProbeTable : nullptr; }

// Runs a script against the fixture panel without a hub; answers the output.
struct ScriptRun {
    // The simulator and runner live only inside this constructor, so a test looks at results and
    // not at a running panel. The streams are declared further down but are ready, since members
    // are constructed before the body runs.
    ScriptRun(const char* script, const char* aircraft = "Fixture") {
        SimulatorOptions options;
        options.root = SIM_FIXTURE_ROOT;
        options.aircraft = aircraft;
        options.hubPresent = false;
        Simulator sim(options, diagnostics);
        ScenarioRunner runner(sim, Lookup, out);
        status = runner.Run("t.scn", script);
        passed = runner.Passed();
        failed = runner.Failed();
        errors = runner.Errors();
    }
    // The added newline pins the end of the line but not its start, so a text also matches as the
    // tail of a longer line.
    bool Says(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }

    std::ostringstream out;
    std::ostringstream diagnostics;
    int status, passed, failed, errors;
};

TEST(ScenarioRunner, ReportsErrorsWithTheirLineNumbers) {
    const ScriptRun run(
        "# a comment, then a blank line\n"
        "\n"
        "start\n"
        "bogus command\n"
        "run 3 lightyears\n"
        "set token 0x4F\n"
        "expect token 0x4F == 1 2 3\n"
        "expect message \"unterminated\n"
        "hub absent\n"
        "set token 0x4F 12   # fine\n"
        "expect token 0x4F < 13 1\n"
        "print nothing\n"
        "set ProbeRecord.altitudeWindow 100\n"
        "command 1\n"
        "command HDG_SELL\n");
    const char* const expected[] = {
        "t.scn:4: error: unknown command bogus",
        "t.scn:5: error: usage: run N frames | run S s",
        "t.scn:6: error: usage: set token ID V",
        "t.scn:7: error: usage: expect X OP V [TOL]",
        "t.scn:8: error: unterminated string",
        "t.scn:9: error: hub absent must come before the simulator starts (line 3 started it)",
        "t.scn:11: error: a tolerance goes with == or != only",
        "t.scn:12: error: expected token ID, var NAME, Record.field or Record+0xOFF:type, not nothing",
        "t.scn:13: error: ProbeRecord.altitudeWindow: no hub is loaded, so ProbeRecord is not there",
        "t.scn:14: error: no hub is loaded to post the command",
        "t.scn:15: error: bad command code HDG_SELL",
        "11 lines in error",
        "0 passed, 0 failed",
    };
    for (const char* line : expected) EXPECT_TRUE(run.Says(line)) << line << "\n---\n" << run.out.str();
    EXPECT_EQ(run.errors, 11);
    EXPECT_EQ(run.status, 1);
}

// Blank lines, comments and bare line ends do not count as commands, so these runs get 2 instead
// of passing with nothing checked.
TEST(ScenarioRunner, AScriptWithoutACommandIsUnusable) {
    for (const char* script : {"", "# only a comment\n\n   \n", "\r\n"}) {
        const ScriptRun run(script);
        EXPECT_EQ(run.status, 2) << run.out.str();
        EXPECT_TRUE(run.Says("t.scn: error: the script holds no command")) << run.out.str();
    }
}

// A lone CR ends a line as LF and CR LF do; a message shows the script's control
// bytes escaped and a long text cut; a run is at most a day.
TEST(ScenarioRunner, LineEndsMessagesAndTheLongestRun) {
    const std::string script = "set token 0x10 5\rexpect token 0x10 == 5\r\n"
                               "bo\x1B[2Jgus\n"
                               "set token 0x10 " + std::string(5000, '9') + "x\n"
                               "run 86401 s\n"
                               "run 2592001 frames\n"
                               "run 0.5 s\n";
    const ScriptRun run(script.c_str());
    EXPECT_TRUE(run.Says("t.scn:3: error: unknown command bo\\x1B[2Jgus")) << run.out.str();
    const std::string out = run.out.str();
    const size_t bad = out.find("t.scn:4: error: bad value 999");
    ASSERT_NE(bad, std::string::npos) << out;
    // The value has 5000 digits, yet the message from its start to the line end has to stay below
    // 240 characters and close with three dots.
    EXPECT_LT(out.find('\n', bad) - bad, 240u);
    EXPECT_NE(out.find("...\n", bad), std::string::npos);
    EXPECT_TRUE(run.Says("t.scn:5: error: a run is at most a day (86400 s)")) << out;
    // Both forms share one limit: 86400 s at 30 frames a second are 2592000 frames, and each
    // script line asks for one unit more.
    EXPECT_TRUE(run.Says("t.scn:6: error: a run is at most a day (2592000 frames)")) << out;
    EXPECT_TRUE(run.Says("1 passed, 0 failed")) << out;
    EXPECT_EQ(run.errors, 4);
}

// The minute clock the flight model writes, set by the script to the value the
// model had just written: from then on it is the script's.
TEST(ScenarioRunner, ATokenAScriptSetsIsTheScriptsEvenAtTheModelsValue) {
    // A run of 61 s is sure to cross a minute, so the model would have moved the token off 0 if it
    // still wrote it. Comparing the set value with the old one to detect a change would miss this
    // case.
    const ScriptRun run(
        "run 1 frames\n"
        "expect token 0x07 == 0\n"
        "set token 0x07 0\n"
        "run 61 s\n"
        "expect token 0x07 == 0\n");
    EXPECT_TRUE(run.Says("2 passed, 0 failed")) << run.out.str();
}

// 5.3 lies 0.3 from 5, so it is equal within 0.5 but not within 0.2. Speed and L:Speed name the
// same variable. A value that cannot be read makes an expectation fail and is not a line in error,
// unlike the set of the same record field in the first test.
TEST(ScenarioRunner, ComparesWithEveryOperatorAndATolerance) {
    const ScriptRun run(
        "set token 0x10 5.3\n"
        "expect token 0x10 == 5 0.5\n"
        "expect token 0x10 == 5 0.2\n"
        "expect token 0x10 > 5\n"
        "expect token 0x10 <= 5\n"
        "expect token 0x10 != 5.3\n"
        "set var Speed 250\n"
        "expect var Speed == 250\n"
        "expect var \"L:Speed\" >= 250\n"
        "set var \"A:EXIT OPEN:1\" 1\n"
        "expect var \"A:EXIT OPEN:1\" == 1\n"
        "expect var Nobody == 0\n"
        "expect ProbeRecord.altitudeWindow == 0\n"
        "print token 0x10\n"
        "print var \"A:EXIT OPEN:1\"\n");
    const char* const expected[] = {
        "t.scn:3: expected token 0x10 == 5 within 0.2 saw 5.3",
        "t.scn:5: expected token 0x10 <= 5 saw 5.3",
        "t.scn:6: expected token 0x10 != 5.3 saw 5.3",
        "t.scn:12: expected var Nobody == 0 saw nothing: no named variable Nobody is registered",
        "t.scn:13: expected ProbeRecord.altitudeWindow == 0 saw nothing: ProbeRecord.altitudeWindow: no hub is "
        "loaded, so ProbeRecord is not there",
        "token 0x10 = 5.3",
        "var \"A:EXIT OPEN:1\" = 1",
        "5 passed, 5 failed",
    };
    for (const char* line : expected) EXPECT_TRUE(run.Says(line)) << line << "\n---\n" << run.out.str();
    EXPECT_EQ(run.status, 1);
}

// A "run until" that runs out shows what its last test saw, a number or a text
// where the other was wanted; one that holds passes where it holds.
TEST(ScenarioRunner, RunUntilShowsWhatItsLastTestSaw) {
    // Token 0x01 rises by 18 a second, so a run that used up its 2 s would end far above 9. The
    // equality on the last line thus proves that the run stopped as soon as its test held.
    const ScriptRun run(
        "set token 0x10 5.25\n"
        "run until token 0x10 > 6 max 0.2 s\n"
        "run until token 0x10 == \"text\" max 0.1 s\n"
        "run until token 0x01 >= 9 max 2 s\n"
        "expect token 0x01 == 9\n");
    const char* const expected[] = {
        "t.scn:2: expected token 0x10 > 6 within 0.2 s saw 5.25",
        "t.scn:3: expected token 0x10 == \"text\" within 0.1 s saw 5.25 (a number)",
        "2 passed, 2 failed",
    };
    for (const char* line : expected) EXPECT_TRUE(run.Says(line)) << line << "\n---\n" << run.out.str();
}

// Time carries on from one run to the next: 1 s gives 18, and half a second more gives 18 + 9 =
// 27.
TEST(ScenarioRunner, AllPassingExitsZero) {
    const ScriptRun run(
        "run 1 s\n"
        "expect token 0x01 == 18\n"
        "run 0.5 s\n"
        "expect token 0x01 == 27\n");
    EXPECT_TRUE(run.Says("2 passed, 0 failed")) << run.out.str();
    EXPECT_EQ(run.status, 0);
}

TEST(ScenarioRunner, EventsAreCheckedInOrderSinceTheLastMatchOrClear) {
    // Each frame the two Dial instances send 0x11001 and 0x11002, in that order.
    const ScriptRun run(
        "run 1 frames\n"
        "expect event 0x11001\n"
        "expect event 0x11002 0\n"
        "expect event 0x11001\n"
        "expect no event 0x11002\n"
        "run 1 frames\n"
        "expect event 0x11002\n"
        "clear events\n"
        "expect no event 0x11001\n"
        "click Lamp 2\n"
        "expect event 0x10999 1\n"
        "expect event 0x10999 0\n"
        "click Lamp 0\n"
        "click Nope 1\n"
        "click Lamp@3 1\n"
        "click Lamp@2 3 0x00020000\n"
        "click SimFixture!Lamp@2 1 0\n"
        "print events\n");
    const char* const expected[] = {
        "t.scn:4: expected event 0x11001 saw no events",
        "t.scn:11: expected event 0x10999 1 saw 0x10999 0 (frame 2)",
        "t.scn:13: error: mouse rectangle 0 of SimFixture!Lamp has no function",
        "t.scn:14: error: the panel has no gauge Nope",
        "t.scn:15: error: the panel has no gauge Lamp number 3",
        "event 0x10999 0 (frame 2) (seen)",
        "6 passed, 2 failed",
    };
    for (const char* line : expected) EXPECT_TRUE(run.Says(line)) << line << "\n---\n" << run.out.str();
    // The three errors are clicks that find no target: a rectangle without a function, an unknown
    // gauge and a third Lamp. The clicks on Lamp@2 are accepted, with or without the module name
    // in front.
    EXPECT_EQ(run.errors, 3) << run.out.str();
}

// Five frames would normally bring token 0x01 above 0, so the 0 shows that the time did not
// advance after the quit.
TEST(ScenarioRunner, AfterAQuitRunDoesNothing) {
    const ScriptRun run(
        "run 5 frames\n"
        "expect quit\n"
        "expect token 0x01 == 0\n"
        "print messages\n"
        "print sounds\n",
        "Quitter");
    EXPECT_TRUE(run.Says("no messages")) << run.out.str();
    EXPECT_TRUE(run.Says("no sounds")) << run.out.str();
    EXPECT_TRUE(run.Says("2 passed, 0 failed")) << run.out.str();

    // The counterpart on the ordinary panel: expect quit has to fail while the simulator runs, or
    // the pass above would prove nothing.
    const ScriptRun running("run 1 frames\nexpect quit\n");
    EXPECT_TRUE(running.Says("t.scn:2: expected quit saw the simulator still running")) << running.out.str();
}

// A number past what its command can hold was converted regardless (undefined, and
// a garbage value in the world); each such line is refused, the values at their
// bounds still go through.
TEST(ScenarioRunner, NumbersOutOfTheirCommandsRangeAreRefusedWithAnError) {
    const ScriptRun run(
        "start\n"
        "set fsuipc 0x0574:i32 1e300\n"
        "set fsuipc 0x0574:i32 2147483648\n"
        "set fsuipc 0x04F0:u8 -1\n"
        "set fsuipc 0x04F0:u8 256\n"
        "navradio vor left 110.3 1e300\n"
        "navradio vor left 1e300 3\n"
        "terrain -1e300\n"
        "terrain 1e300\n"
        "set fsuipc 0x0574:i32 -2147483648\n"
        "set fsuipc 0x0570:u32 4294967295\n"
        "set fsuipc 0x04F0:u8 255\n"
        "set fsuipc 0x2000:f64 1e300\n"
        "terrain 606\n"
        "terrain -2000\n");
    const char* const expected[] = {
        "t.scn:2: error: 1e+300 is out of the range of 0x0574:i32",
        "t.scn:3: error: 2147483648 is out of the range of 0x0574:i32",
        "t.scn:4: error: -1 is out of the range of 0x04F0:u8",
        "t.scn:5: error: 256 is out of the range of 0x04F0:u8",
        "t.scn:6: error: expected a frequency (0 or 108 to 118 MHz) and a tuning mode 0..3",
        "t.scn:7: error: expected a frequency (0 or 108 to 118 MHz) and a tuning mode 0..3",
        "t.scn:8: error: expected an elevation in feet, -2000 to 30000",
        "t.scn:9: error: expected an elevation in feet, -2000 to 30000",
    };
    for (const char* line : expected) EXPECT_TRUE(run.Says(line)) << line << "\n---\n" << run.out.str();
    EXPECT_EQ(run.errors, 8) << run.out.str();
}

}  // namespace
}  // namespace sim

// The program itself, started as a user starts it: without a display, and ended
// by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fsuipc/fsuipc_ipc.h"

extern char** environ;

namespace {

struct Started {
    pid_t pid = -1;
    std::filesystem::path output;
};

// MCPR19 with the environment less the named variables plus the given ones; its
// standard error into a file of the folder.
Started Start(const std::filesystem::path& folder, const std::vector<std::string>& drop,
              const std::vector<std::string>& add, const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : drop) dropped = dropped || entry.rfind(name + "=", 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), add.begin(), add.end());
    std::vector<std::string> argv = {MCPR19_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> envp, argp;
    for (std::string& e : env) envp.push_back(e.data());
    for (std::string& a : argv) argp.push_back(a.data());
    envp.push_back(nullptr);
    argp.push_back(nullptr);
    Started started;
    started.output = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, started.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&started.pid, MCPR19_PATH, &actions, nullptr, argp.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// The exit status, or -1 when the program has not ended within the time.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Program : ::testing::Test {
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("mcpr19-program-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::vector<std::string> Options() const {
        return {"--ini-folder", folder.string(), "--folder", folder.string(), "--display-port", "0"};
    }
};

}  // namespace

// With no display and no QT_QPA_PLATFORM a user gets one line and status 1, not
// the toolkit's abort (status 134).
TEST_F(Program, WithoutADisplayItSaysWhatItNeedsAndExitsWithOne) {
    const Started started =
        Start(folder, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, Options());
    EXPECT_EQ(WaitFor(started.pid, std::chrono::seconds(20)), 1);
    EXPECT_EQ(Text(started.output), "MCPR19: needs a display, or QT_QPA_PLATFORM=offscreen to run without one\n");
}

// SIGTERM ends the program as SIGINT and File > Exit do: the set-up files are
// saved and the FSUIPC view /dev/shm/FsasmLib:IPC:<pid> is gone.
TEST_F(Program, SigtermAndSigintLeaveNoFsuipcViewBehind) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(folder / "User Files");
        const Started started = Start(folder, {"QT_QPA_PLATFORM"}, {"QT_QPA_PLATFORM=offscreen"}, Options());
        const std::filesystem::path view =
            std::filesystem::path("/dev/shm") / fsuipc::IpcViewName(static_cast<uint32_t>(started.pid));
        for (int i = 0; i < 500 && !std::filesystem::exists(view); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(std::filesystem::exists(view));
        // Past the start's delays, so the loop is running.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(started.pid, signal);
        EXPECT_EQ(WaitFor(started.pid, std::chrono::seconds(20)), 0);
        EXPECT_FALSE(std::filesystem::exists(view));
        EXPECT_TRUE(std::filesystem::exists(folder / "User Files" / "default.MSW"));
    }
}

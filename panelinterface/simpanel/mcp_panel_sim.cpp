// mcp_panel_sim: the simulated MCP panel as a program, for the demo. It opens a
// pseudo-terminal, links its device to --link PATH (for the program's COM port
// setting), follows a script of panel actions one a line and prints what the
// panel shows whenever it changes.
//
//   wait S              keep serving for S seconds
//   turn ias|hdg|alt|vs N   turn a window's encoder N detents
//   press ROW SWITCH    push an MCP button (row 1-4, switch 1-16)
//   row4 BITS           set the row-4 switches (bit 0 F/D L, 1 A/T, 3 bar up, 4 F/D R)
//   show                print the displays and LEDs
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "simpanel/simulated_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string lastShown;

void Serve(SimulatedPanel& panel, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        panel.Poll();
        const std::string shown = panel.Describe();
        if (shown != lastShown) {
            std::printf("panel: %s\n", shown.c_str());
            std::fflush(stdout);
            lastShown = shown;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < until);
}

int WindowSub(const std::string& name) {
    if (name == "ias") return 0;
    if (name == "hdg") return 1;
    if (name == "alt") return 2;
    if (name == "vs") return 3;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string link, scriptPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--link") link = argv[i + 1];
        if (option == "--script") scriptPath = argv[i + 1];
    }
    if (link.empty() || scriptPath.empty()) {
        std::cerr << "usage: mcp_panel_sim --link PATH --script FILE\n";
        return 2;
    }
    SimulatedPanel panel;
    if (!panel.Open()) {
        std::cerr << "mcp_panel_sim: no pseudo-terminal\n";
        return 1;
    }
    unlink(link.c_str());
    if (symlink(panel.DevicePath().c_str(), link.c_str()) != 0) {
        std::cerr << "mcp_panel_sim: cannot link " << link << "\n";
        return 1;
    }
    std::ifstream script(scriptPath);
    std::string line;
    int status = 0;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        if (command == "wait") {
            double seconds = 0;
            words >> seconds;
            Serve(panel, seconds);
        } else if (command == "turn") {
            std::string window;
            int detents = 0;
            words >> window >> detents;
            const int sub = WindowSub(window);
            if (sub >= 0) panel.Turn(sub, detents);
            std::printf("panel: turn %s %+d\n", window.c_str(), detents);
        } else if (command == "press") {
            int row = 0, sw = 0;
            words >> row >> sw;
            if (row >= 1 && row <= 4 && sw >= 1 && sw <= 16) panel.Press(row, sw);
            std::printf("panel: press row %d switch %d\n", row, sw);
        } else if (command == "row4") {
            unsigned bits = 0;
            words >> bits;
            panel.SetRow4(static_cast<uint16_t>(bits));
        } else if (command == "show") {
            panel.Poll();
            std::printf("panel: %s\n", panel.Describe().c_str());
        } else {
            std::fprintf(stderr, "mcp_panel_sim: unknown command %s\n", command.c_str());
            status = 1;
        }
        std::fflush(stdout);
    }
    unlink(link.c_str());
    return status;
}

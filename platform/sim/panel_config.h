// The aircraft's panel configuration (panel.cfg): its 2-D windows [Window00].. and
// virtual-cockpit panels [Vcockpit01].., each with its gauge lines
//   gaugeNN=module!gauge, x, y[, w, h[, parameter]]
// Written for files as they are found in the wild: // and ; comments, blank lines,
// blanks around '=' and the commas, CR LF line ends, keys without regard to case.
// A bad line is reported with its line number and skipped; one line never stops
// the panel from loading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct PanelGaugeLine {
    int line;               // 1-based line number in the file
    std::string key;        // "gauge00"
    std::string module;     // the module file's name without folder and ".gau"
    std::string gauge;      // the gauge's name in the module
    int32_t x, y;
    int32_t width, height;  // 0 when the line gives none (the gauge's own size)
    std::string parameter;  // empty when the line gives none
};

struct PanelWindowConfig {
    std::string section;             // as written, e.g. "Window00"
    bool virtualCockpit;
    std::optional<uint32_t> ident;   // a numeric ident= line
    bool visible;                    // visible= line; the main window 00 shows by default
    std::vector<PanelGaugeLine> gauges;
};

struct PanelConfig {
    std::vector<PanelWindowConfig> windows;   // in file order
    std::vector<std::string> problems;        // "line N: reason", one per skipped line
};

PanelConfig ParsePanelConfig(std::string_view text);

}  // namespace sim

#include "sim/panel_commands.h"

#include <algorithm>
#include <strings.h>

#include "sim/panel_picture.h"
#include "sim/simulator.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

constexpr int32_t kMaxPictureSide = 8192;
constexpr uint32_t kWindowBackground = 0x202020;

std::string OutputPath(ScenarioRunner& runner, const std::string& file) {
    const std::string folder = runner.Sim().OutputDir();
    return folder.empty() || file.starts_with("/") ? file : folder + "/" + file;
}

Result Write(ScenarioRunner& runner, const PanelPicture& picture, const std::string& file) {
    const std::string path = OutputPath(runner, file);
    if (!WritePanelPicture(picture, path)) return ScenarioRunner::Error("cannot write " + path);
    return ScenarioRunner::Done();
}

// png gauge NAME[@N] FILE
Result PngGauge(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    std::string name = args[0].text;
    int ordinal = 1;
    const size_t at = name.find('@');
    if (at != std::string::npos) {
        ordinal = std::atoi(name.c_str() + at + 1);
        name = name.substr(0, at);
        if (ordinal < 1) return ScenarioRunner::Error("bad instance number in " + args[0].text);
    }
    GaugeInstance* instance = runner.Sim().FindInstance(name, ordinal);
    if (instance == nullptr) return ScenarioRunner::Error("the panel has no gauge " + name);
    const PIXPOINT size = GaugePictureSize(*instance);
    PanelPicture picture;
    picture.width = std::clamp(size.x, 1, kMaxPictureSide);
    picture.height = std::clamp(size.y, 1, kMaxPictureSide);
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, kWindowBackground);
    DrawGauge(*instance, 0, 0, &picture);
    return Write(runner, picture, args[1].text);
}

// png window SECTION FILE: every gauge of the panel.cfg section at its place.
Result PngWindow(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const std::string& section = args[0].text;
    std::vector<GaugeInstance*> gauges;
    int32_t width = 1;
    int32_t height = 1;
    for (const auto& instance : runner.Sim().Instances()) {
        if (strcasecmp(instance->Section().c_str(), section.c_str()) != 0) continue;
        const PIXPOINT size = GaugePictureSize(*instance);
        const PIXPOINT place = instance->Header()->position;
        width = std::max(width, place.x + size.x);
        height = std::max(height, place.y + size.y);
        gauges.push_back(instance.get());
    }
    if (gauges.empty()) return ScenarioRunner::Error("the panel has no window " + section);
    PanelPicture picture;
    picture.width = std::clamp(width, 1, kMaxPictureSide);
    picture.height = std::clamp(height, 1, kMaxPictureSide);
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, kWindowBackground);
    for (GaugeInstance* gauge : gauges) DrawGauge(*gauge, gauge->Header()->position.x, gauge->Header()->position.y, &picture);
    return Write(runner, picture, args[1].text);
}

constexpr ScenarioRunner::ExtensionCommand kPanelCommands[] = {
    {"png gauge", "png gauge NAME[@N] FILE", ScenarioRunner::When::WithSimulator, PngGauge},
    {"png window", "png window SECTION FILE", ScenarioRunner::When::WithSimulator, PngWindow},
};

}  // namespace

ScenarioRunner::ExtensionCommandSet PanelCommandSet() {
    return {kPanelCommands, sizeof(kPanelCommands) / sizeof(kPanelCommands[0])};
}

}  // namespace sim

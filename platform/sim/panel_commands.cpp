/*
 * Lets scenario scripts photograph the panel, drag the pointer on a gauge and paint an element's
 * surface. Each command checks its argument count, finds its gauges among the simulator's
 * instances, checks its numbers and then acts, so a bad argument changes nothing. The picture
 * commands work out the size first, fill the picture with a background, draw the gauges into it
 * and write the file. Failures come back as a result with a reason for the runner to handle.
 */
#include "sim/panel_commands.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "sim/panel_lighting.h"
#include "sim/panel_picture.h"
#include "sim/simulator.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

// Also the bound of the drag coordinates. A picture at the limit on both sides has about 67
// million pixels.
constexpr int32_t kMaxPictureSide = 8192;
constexpr uint32_t kWindowBackground = 0x202020;

std::string OutputPath(ScenarioRunner& runner, const std::string& file) {
    const std::string folder = runner.Sim().OutputDir();
    // An absolute path is used as given, as is any path when no output folder is set. With the
    // folder shots, pfd.png becomes shots/pfd.png.
    return folder.empty() || file.starts_with("/") ? file : folder + "/" + file;
}

Result Write(ScenarioRunner& runner, const PanelPicture& picture, const std::string& file) {
    const std::string path = OutputPath(runner, file);
    if (!WritePanelPicture(picture, path)) return ScenarioRunner::Error("cannot write " + path);
    return ScenarioRunner::Done();
}

// NAME[@N]: the Nth instance (default the first) of the gauge; nullptr with the reason.
GaugeInstance* FindGauge(ScenarioRunner& runner, const std::string& text, std::string* error) {
    std::string name = text;
    int ordinal = 1;
    // The last @ is the one that counts, so a gauge name may itself contain one. PFD@2 splits into
    // the name PFD and the instance 2.
    const size_t at = name.rfind('@');
    if (at != std::string::npos) {
        const std::optional<int64_t> n = ParseScriptInteger(name.substr(at + 1), 1, INT32_MAX);
        if (!n) {
            *error = "bad instance number in " + text;
            return nullptr;
        }
        ordinal = static_cast<int>(*n);
        name.erase(at);
    }
    GaugeInstance* instance = runner.Sim().FindInstance(name, ordinal);
    if (instance == nullptr) *error = "the panel has no gauge " + text;
    return instance;
}

// A quoted token is text even when it consists of digits, so it is refused as a number.
std::optional<int64_t> Integer(const ScriptToken& token, int64_t low, int64_t high) {
    return token.quoted ? std::nullopt : ParseScriptInteger(token.text, low, high);
}

// png gauge NAME[@N] FILE
Result PngGauge(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    std::string error;
    GaugeInstance* instance = FindGauge(runner, args[0].text, &error);
    if (instance == nullptr) return ScenarioRunner::Error(error);
    // Shared by the measuring and the drawing of one command, so both work with the same set of
    // bitmaps.
    PictureBitmaps bitmaps;
    const PIXPOINT size = GaugePictureSize(*instance, bitmaps);
    PanelPicture picture;
    // A gauge without a size still gives a picture of one pixel, and an oversized one is cut at
    // the limit.
    picture.width = std::clamp(size.x, 1, kMaxPictureSide);
    picture.height = std::clamp(size.y, 1, kMaxPictureSide);
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, kWindowBackground);
    DrawGauge(*instance, 0, 0, &picture, bitmaps);
    return Write(runner, picture, args[1].text);
}

// png window SECTION FILE: every gauge of the panel.cfg section at its place.
Result PngWindow(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2) return ScenarioRunner::Error({});
    const std::string& section = args[0].text;
    std::vector<GaugeInstance*> gauges;
    PictureBitmaps bitmaps;
    int32_t width = 1;
    int32_t height = 1;
    for (const auto& instance : runner.Sim().Instances()) {
        // Section names are compared without regard to case, as panel.cfg is read.
        if (strcasecmp(instance->Section().c_str(), section.c_str()) != 0) continue;
        const PIXPOINT size = GaugePictureSize(*instance, bitmaps);
        const PIXPOINT place = instance->Header()->position;
        // The picture reaches to the farthest right and bottom edge. A gauge at x 400 that is 200
        // wide asks for 600, and the space to its left is kept, so places in the picture match
        // places in the window.
        width = std::max(width, place.x + size.x);
        height = std::max(height, place.y + size.y);
        gauges.push_back(instance.get());
    }
    if (gauges.empty()) return ScenarioRunner::Error("the panel has no window " + section);
    PanelPicture picture;
    picture.width = std::clamp(width, 1, kMaxPictureSide);
    picture.height = std::clamp(height, 1, kMaxPictureSide);
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, kWindowBackground);
    // A second pass, because the pixels cannot be laid out until every gauge has been measured.
    // The gauges are drawn in the order in which the simulator lists them.
    for (GaugeInstance* gauge : gauges) {
        DrawGauge(*gauge, gauge->Header()->position.x, gauge->Header()->position.y, &picture, bitmaps);
    }
    return Write(runner, picture, args[1].text);
}

// drag NAME[@N] RECT X Y [FLAGS]: the pointer at X, Y of the rectangle, with the
// drag's flags (default a left drag, 0x00800000).
Result Drag(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 4 && args.size() != 5) return ScenarioRunner::Error({});
    std::string error;
    GaugeInstance* instance = FindGauge(runner, args[0].text, &error);
    if (instance == nullptr) return ScenarioRunner::Error(error);
    const std::optional<int64_t> rectangle = Integer(args[1], 0, INT32_MAX);
    // Negative values are allowed, so a drag may lead out of the rectangle to the left or above
    // it.
    const std::optional<int64_t> x = Integer(args[2], -kMaxPictureSide, kMaxPictureSide);
    const std::optional<int64_t> y = Integer(args[3], -kMaxPictureSide, kMaxPictureSide);
    if (!rectangle || !x || !y) return ScenarioRunner::Error("bad rectangle or point");
    FLAGS32 flags = MOUSE_LEFTDRAG;
    if (args.size() == 5) {
        // Zero is refused, since it would be a mouse event with no flags at all. The 64-bit result
        // holds the full unsigned range, so the cast below loses nothing.
        const std::optional<int64_t> given = Integer(args[4], 1, UINT32_MAX);
        if (!given) return ScenarioRunner::Error("bad mouse flags " + args[4].text);
        flags = static_cast<FLAGS32>(*given);
    }
    const PIXPOINT point = {static_cast<SINT32>(*x), static_cast<SINT32>(*y)};
    // The rectangle number and the point are within range by now. Whether the gauge has such a
    // rectangle is for Click to decide, which supplies the error.
    if (!runner.Sim().Click(*instance, static_cast<int>(*rectangle), flags, &error, &point)) {
        return ScenarioRunner::Error(error);
    }
    return ScenarioRunner::Done();
}

// set pixels NAME[@N] ID R G B: every pixel of the surface of the gauge's element
// whose picture is resource ID becomes that colour (each 0..31), and the
// simulator's daylight leaves it alone from then on.
Result SetPixels(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 5) return ScenarioRunner::Error({});
    std::string error;
    GaugeInstance* instance = FindGauge(runner, args[0].text, &error);
    if (instance == nullptr) return ScenarioRunner::Error(error);
    const std::optional<int64_t> id = Integer(args[1], 1, UINT32_MAX);
    // The surface's pixels have five bits for each colour, which is where the limit of 31 comes
    // from.
    const std::optional<int64_t> red = Integer(args[2], 0, 31);
    const std::optional<int64_t> green = Integer(args[3], 0, 31);
    const std::optional<int64_t> blue = Integer(args[4], 0, 31);
    if (!id || !red || !green || !blue) return ScenarioRunner::Error("bad element id or colour (0..31 each)");
    // The search starts at this gauge's own element list, so the same picture number in another
    // gauge is not touched.
    PELEMENT_HEADER element = ElementEngine::FindByPicture(instance->Header()->elements_list, static_cast<uint32_t>(*id));
    if (element == nullptr) return ScenarioRunner::Error(args[0].text + " has no element of picture " + args[1].text);
    const uint16_t pixel = Rgb555(static_cast<uint32_t>(*red), static_cast<uint32_t>(*green), static_cast<uint32_t>(*blue));
    // Finding the element is not enough: painting fails when the simulator holds no surface for
    // it, and the script is told so.
    if (!runner.Sim().Elements().PaintSurface(element, pixel)) {
        return ScenarioRunner::Error("the element of picture " + args[1].text + " has no surface of the simulator's");
    }
    return ScenarioRunner::Done();
}

constexpr ScenarioRunner::ExtensionCommand kPanelCommands[] = {
    {"png gauge", "png gauge NAME[@N] FILE", ScenarioRunner::When::WithSimulator, PngGauge},
    {"png window", "png window SECTION FILE", ScenarioRunner::When::WithSimulator, PngWindow},
    {"drag", "drag NAME[@N] RECT X Y [FLAGS]", ScenarioRunner::When::WithSimulator, Drag},
    {"set pixels", "set pixels NAME[@N] ID R G B", ScenarioRunner::When::WithSimulator, SetPixels},
};

}  // namespace

// Hands out a pointer to the static table with its length, so a new command needs only a row
// there.
ScenarioRunner::ExtensionCommandSet PanelCommandSet() {
    return {kPanelCommands, sizeof(kPanelCommands) / sizeof(kPanelCommands[0])};
}

}  // namespace sim

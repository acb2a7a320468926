/*
 * Runs one configured gauge through its life: install and initialize in Start, update and draw in
 * Frame, kill in Stop, each step bracketed by service calls to the gauge's callback. At each step
 * a routine in the header takes precedence, and otherwise the ElementEngine works on the module's
 * element list. The started_ flag ties the three together, so Frame and Stop do nothing outside a
 * Start and Stop pair. Click stands apart from that cycle and turns a mouse rectangle into a
 * handler call or a key event.
 */
#include "sim/gauge_instance.h"

#include <strings.h>

#include <cstdio>

#include "sim/elements.h"
#include "sim/sim_state.h"

namespace sim {

namespace {

// The length check comes first because a string_view need not end in a null byte, and it keeps
// strncasecmp within both names.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The panel line's size; a width alone takes its height from the header's
// proportions; no size at all is the header's design size.
PIXPOINT InstanceSize(const GAUGEHDR& header, PIXPOINT configSize) {
    // The header's millimetre sizes are used one for one as pixels, with any fraction cut off.
    const auto designX = static_cast<int32_t>(header.size_x_mm);
    const auto designY = static_cast<int32_t>(header.size_y_mm);
    if (configSize.x <= 0) {
        const int32_t x = designX > 0 ? designX : kDefaultGaugeSide;
        return {x, designY > 0 ? designY : x};
    }
    PIXPOINT size = configSize;
    // The product is taken in 64 bits so that a large width cannot overflow before the division. A
    // width of 300 with a 200 by 100 design gives 300 * 100 / 200 = 150; without a full design
    // size the gauge becomes square.
    if (size.y <= 0) size.y = designX > 0 && designY > 0 ? static_cast<int32_t>(int64_t{size.x} * designY / designX) : size.x;
    return size;
}

}  // namespace

GaugeInstance::GaugeInstance(LoadedModule* module, PGAUGEHDR moduleHeader, std::string section, int configLine,
                             std::string parameters, PIXPOINT position, PIXPOINT configSize,
                             uint32_t instanceNumber)
    : module_(module),
      moduleHeader_(moduleHeader),
      header_(*moduleHeader),
      configName_(module->name + "!" + (moduleHeader->gauge_name != nullptr ? moduleHeader->gauge_name : "")),
      section_(std::move(section)),
      configLine_(configLine),
      parameters_(std::move(parameters)) {
    // This has to wait for the constructor body, because header_ is declared before parameters_
    // and so is built first. The header then points into this object's own string, which is why an
    // instance cannot be copied.
    header_.parameters = parameters_.c_str();
    header_.position = position;
    header_.size = InstanceSize(*moduleHeader, configSize);
    header_.instance_number = instanceNumber;
    header_.user_data = nullptr;
}

bool GaugeInstance::Answers(std::string_view name) const {
    if (SameName(configName_, name)) return true;
    return moduleHeader_->gauge_name != nullptr && SameName(moduleHeader_->gauge_name, name);
}

// A gauge with its own element-list routines runs them (they call the panel's
// element functions themselves); the others get the simulator's.
void GaugeInstance::Start(ElementEngine& elements) {
    Service(PANEL_SERVICE_CONNECT_TO_WINDOW);
    if (header_.query_routine != nullptr) header_.query_routine(&header_);
    // Routines and callbacks receive the instance's copy of the header, so the size, parameters
    // and user_data they see or change belong to this gauge alone.
    Service(PANEL_SERVICE_PRE_INSTALL, reinterpret_cast<UINT_PTR>(module_->handle));
    if (header_.install_routine != nullptr) header_.install_routine(&header_);
    else elements.InstallList(header_.elements_list, header_.size, module_->handle);
    Service(PANEL_SERVICE_POST_INSTALL);
    Service(PANEL_SERVICE_PRE_INITIALIZE);
    if (header_.initialize_routine != nullptr) header_.initialize_routine(&header_);
    else elements.InitializeList(header_.elements_list);
    Service(PANEL_SERVICE_POST_INITIALIZE);
    // Set last, so a Frame or Stop that arrives while the gauge is still installing or
    // initializing does nothing.
    started_ = true;
}

void GaugeInstance::Frame(ElementEngine& elements) {
    if (!started_) return;
    Service(PANEL_SERVICE_PRE_UPDATE);
    if (header_.update_routine != nullptr) header_.update_routine(&header_);
    else elements.UpdateList(header_.elements_list, plan_);
    Service(PANEL_SERVICE_POST_UPDATE);
    Service(PANEL_SERVICE_PRE_DRAW);
    // Unlike the other steps, a missing generate routine has no replacement in the element engine;
    // the draw follows directly.
    if (header_.generate_routine != nullptr) header_.generate_routine(&header_);
    if (header_.draw_routine != nullptr) header_.draw_routine(&header_);
    else elements.DrawList(header_.elements_list, plan_);
    Service(PANEL_SERVICE_POST_DRAW);
}

void GaugeInstance::Stop(ElementEngine& elements) {
    if (!started_) return;
    Service(PANEL_SERVICE_PRE_KILL);
    if (header_.kill_routine != nullptr) header_.kill_routine(&header_);
    else elements.KillList(header_.elements_list);
    Service(PANEL_SERVICE_POST_KILL);
    Service(PANEL_SERVICE_DISCONNECT);
    started_ = false;
}

bool GaugeInstance::Click(int rectangle, FLAGS32 flags, SimState& state, std::string* error, const PIXPOINT* at) {
    PMOUSERECT list = header_.mouse_rect;
    // The scan stops at the end marker or at kMaxMouseRects, whichever comes first, so a list
    // without a marker is not read beyond 1024 entries.
    int count = 0;
    while (list != nullptr && count < kMaxMouseRects && list[count].rect_type != MOUSE_RECT_EOL) ++count;
    if (rectangle < 0 || rectangle >= count) {
        *error = configName_ + " has " + std::to_string(count) + " mouse rectangles (0.." + std::to_string(count - 1) +
                 "), not " + std::to_string(rectangle);
        return false;
    }
    MOUSERECT& rect = list[rectangle];
    if (rect.mouse_function == nullptr && rect.event_id == 0) {
        *error = "mouse rectangle " + std::to_string(rectangle) + " of " + configName_ + " has no function";
        return false;
    }
    // One shared bit is enough: a rectangle taking 0x6 accepts flags 0x2 and refuses 0x1. Flags 0
    // skip this test.
    if (flags != 0 && (rect.mouse_flags & flags) == 0) {
        *error = "mouse rectangle " + std::to_string(rectangle) + " of " + configName_ + " takes events " +
                 Hex(rect.mouse_flags) + ", not " + Hex(flags);
        return false;
    }
    // A rectangle with just an event sends it with value 0, and neither the flags nor the point
    // reach it.
    if (rect.mouse_function == nullptr) {
        state.TriggerKeyEvent(rect.event_id, 0);
        return true;
    }
    // The default point is half the box's size without the box's position added, so a 40 by 20 box
    // gives (20, 10). The handler gets the address of this local copy, which is gone once Click
    // returns.
    PIXPOINT point = at != nullptr ? *at : PIXPOINT{rect.relative_box.size_x / 2, rect.relative_box.size_y / 2};
    rect.mouse_function(flags != 0 ? &point : nullptr, flags);
    return true;
}

}  // namespace sim

// One gauge of the panel configuration: the module's gauge header copied for this
// instance (its parameter string, place, size and instance number), driven
// through the panel services by the simulator. The element list and the mouse
// rectangles stay the module's, shared by all instances of the gauge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "panel/gauges.h"
#include "sim/elements.h"
#include "sim/gauge_modules.h"

namespace sim {

class SimState;

inline constexpr int kMaxMouseRects = 1024;
// The size of a gauge that neither its panel line nor its header gives.
inline constexpr int32_t kDefaultGaugeSide = 100;

class GaugeInstance {
public:
    GaugeInstance(LoadedModule* module, PGAUGEHDR moduleHeader, std::string section, int configLine,
                  std::string parameters, PIXPOINT position, PIXPOINT configSize, uint32_t instanceNumber);
    GaugeInstance(const GaugeInstance&) = delete;
    GaugeInstance& operator=(const GaugeInstance&) = delete;

    // "module!gauge" and "gauge" both name it, without regard to case.
    bool Answers(std::string_view name) const;
    const std::string& ConfigName() const { return configName_; }
    const std::string& Section() const { return section_; }
    int ConfigLine() const { return configLine_; }
    PGAUGEHDR Header() { return &header_; }
    PGAUGEHDR ModuleHeader() const { return moduleHeader_; }
    const LoadedModule& Module() const { return *module_; }
    PIXPOINT Size() const { return header_.size; }

    // Services 14, 2 (the module handle as extra), element install, 3, 4, element
    // initialize, 5.
    void Start(ElementEngine& elements);
    // Services 6, element updates, 7, 10, element draw, 11.
    void Frame(ElementEngine& elements);
    // Services 12, element kill, 13, 15.
    void Stop(ElementEngine& elements);

    // The mouse rectangle of that index, counting every entry before the end of
    // the list. A rectangle without a function sends its event, if it has one.
    // Flags 0 is the command path: the handler gets no point, whatever its flags.
    // The point is `at` when given (a drag), else the rectangle's middle.
    bool Click(int rectangle, FLAGS32 flags, SimState& state, std::string* error, const PIXPOINT* at = nullptr);

private:
    // Inline: every gauge takes five services a frame.
    void Service(int32_t service, UINT_PTR extra = 0) {
        if (header_.gauge_callback != nullptr) header_.gauge_callback(&header_, service, extra);
    }

    LoadedModule* module_;
    PGAUGEHDR moduleHeader_;
    GAUGEHDR header_;
    std::string configName_;
    std::string section_;
    int configLine_;
    std::string parameters_;
    bool started_ = false;
    ElementEngine::ListPlan plan_;   // of the module's element list
};

}  // namespace sim

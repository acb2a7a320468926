// A panel host without a simulator around it, for the panel functions alone.
#pragma once

#include "sim/elements.h"
#include "sim/panel_functions.h"
#include "sim/sim_state.h"

namespace sim {

class FakePanelHost : public PanelHost {
public:
    FakePanelHost() { BindPanelHost(this); }
    ~FakePanelHost() override { BindPanelHost(nullptr); }
    SimState& State() override { return state; }
    ElementEngine& Elements() override { return elements; }
    PIXPOINT CurrentGaugeSize() override { return gaugeSize; }
    HMODULE CurrentGaugeModule() override { return nullptr; }
    bool PanelWindowVisible(uint32_t) override { return false; }
    void TogglePanelWindow(uint32_t) override {}

    SimState state;
    ElementEngine elements{state};
    PIXPOINT gaugeSize{0, 0};
};

}  // namespace sim

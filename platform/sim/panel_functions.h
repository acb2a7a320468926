// The panel function table (PANELS) that the simulator fills into every module's
// ImportTable. The functions are plain C entry points; they act on the one
// simulator that is bound, as the real ones act on the one simulator process.
// Unbound (before start, after shutdown) they answer zero and change nothing.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

namespace sim {

class SimState;
class ElementEngine;

// What the panel functions need of the running simulator.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual SimState& State() = 0;
    virtual ElementEngine& Elements() = 0;
    // The size of the gauge instance whose callback or routine is running.
    virtual PIXPOINT CurrentGaugeSize() = 0;
    // The module of that gauge, where its bitmap resources are.
    virtual HMODULE CurrentGaugeModule() = 0;
    virtual bool PanelWindowVisible(uint32_t ident) = 0;
    virtual void TogglePanelWindow(uint32_t ident) = 0;
    // A named service of panel_get_registered_c_callback; NULL for a name it lacks.
    virtual void* RegisteredService(const char*) { return nullptr; }
};

void BindPanelHost(PanelHost* host);
PANELS* PanelFunctionTable();

}  // namespace sim

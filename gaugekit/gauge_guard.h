// The one guard of every gauge's mouse handlers and element callbacks: after a
// failed hub binding (no hub, or a hub too old) the module's record pointers are
// missing, so the handler is not called at all. A click then does nothing and an
// element shows its first picture. Gauge tables name their functions through
// these (MCP_RECT(..., GuardedMouse<PressLnav>)), so no handler needs a check of
// its own.
#pragma once

#include "gaugekit/hub_binding.h"
#include "panel/gauges.h"

template <PMOUSE_FUNCTION handler>
BOOL FSAPI GuardedMouse(PPIXPOINT point, FLAGS32 flags) {
    return HubBindingFailed() ? FALSE : handler(point, flags);
}

template <PMODULE_VAR_CB callback>
FLOAT64 FSAPI GuardedElement(PELEMENT_HEADER element) {
    return HubBindingFailed() ? 0.0 : callback(element);
}

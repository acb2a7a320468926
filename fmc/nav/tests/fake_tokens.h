// The simulator's token variables for the tests: a value per token number, read
// through the module's ImportTable as the navigation code reads them.
#pragma once

#include <map>

#include "gaugekit/panel_calls.h"

namespace fake_tokens {

inline std::map<GAUGE_TOKEN, double> values;

inline void FSAPI LookupVar(PMODULE_VAR var) { var->var_value.n = values[var->id]; }

inline PANELS table = [] {
    PANELS panels = {};
    panels.lookup_var = LookupVar;
    panels.initialize_var = LookupVar;
    return panels;
}();

inline void Install() {
    values.clear();
    ImportTable.PANELSentry.fnptr = &table;
}

}  // namespace fake_tokens

// The simulator's panel functions as the gauge code calls them: through the
// function table the simulator filled into this module's ImportTable.
#pragma once

#include "panel/gauges.h"

// Every gauge module exports one; gaugekit defines it (module_exports.cpp).
extern "C" GAUGE_EXPORT IMPORTSTABLE ImportTable;

inline PPANELS PanelFunctions() { return ImportTable.PANELSentry.fnptr; }

inline void lookup_var(PMODULE_VAR var) { PanelFunctions()->lookup_var(var); }
inline void initialize_var(PMODULE_VAR var) { PanelFunctions()->initialize_var(var); }
inline BOOL trigger_key_event(ID32 eventId, UINT32 value) { return PanelFunctions()->trigger_key_event(eventId, value); }
inline BOOL execute_calculator_code(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue, PCSTRINGZ* svalue) {
    return PanelFunctions()->execute_calculator_code(code, fvalue, ivalue, svalue);
}
inline ENUM get_units_enum(PCSTRINGZ unitName) { return PanelFunctions()->get_units_enum(unitName); }
inline ID register_named_variable(PCSTRINGZ name) { return PanelFunctions()->register_named_variable(name); }
inline ID check_named_variable(PCSTRINGZ name) { return PanelFunctions()->check_named_variable(name); }
inline FLOAT64 get_named_variable_value(ID id) { return PanelFunctions()->get_named_variable_value(id); }
inline void set_named_variable_value(ID id, FLOAT64 value) { PanelFunctions()->set_named_variable_value(id, value); }

// Refreshes a token variable record and answers its value.
inline FLOAT64 ReadToken(PMODULE_VAR var) {
    lookup_var(var);
    return var->var_value.n;
}

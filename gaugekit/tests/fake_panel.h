// A small stand-in for the simulator's panel functions, for gaugekit's tests:
// token values, calculator answers by expression, named variables and key events.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gaugekit/panel_calls.h"

namespace fake_panel {

inline std::map<GAUGE_TOKEN, double> tokens;
inline std::map<std::string, int> calculatorAnswers;
inline std::vector<std::string> namedVariableNames;
inline std::map<ID, double> namedVariableValues;
inline std::vector<std::pair<ID32, UINT32>> keyEvents;

inline void FSAPI LookupVar(PMODULE_VAR var) { var->var_value.n = tokens[var->id]; }
inline BOOL FSAPI TriggerKeyEvent(ID32 id, UINT32 value) {
    keyEvents.emplace_back(id, value);
    return TRUE;
}
inline BOOL FSAPI ExecuteCalculatorCode(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ*) {
    auto it = calculatorAnswers.find(code);
    if (it == calculatorAnswers.end()) return FALSE;
    if (f != nullptr) *f = it->second;
    if (i != nullptr) *i = it->second;
    return TRUE;
}
inline ENUM FSAPI GetUnitsEnum(PCSTRINGZ) { return 1; }
inline ID FSAPI RegisterNamedVariable(PCSTRINGZ name) {
    namedVariableNames.emplace_back(name);
    return static_cast<ID>(namedVariableNames.size() - 1);
}
inline ID FSAPI CheckNamedVariable(PCSTRINGZ name) {
    for (size_t i = 0; i < namedVariableNames.size(); ++i) {
        if (namedVariableNames[i] == name) return static_cast<ID>(i);
    }
    return static_cast<ID>(-1);
}
inline void FSAPI SetNamedVariableValue(ID id, FLOAT64 value) {
    if (id < namedVariableNames.size()) namedVariableValues[id] = value;
}
inline double NamedValue(const std::string& name) { return namedVariableValues[CheckNamedVariable(name.c_str())]; }

inline PANELS table = [] {
    PANELS panels = {};
    panels.lookup_var = LookupVar;
    panels.initialize_var = LookupVar;
    panels.trigger_key_event = TriggerKeyEvent;
    panels.execute_calculator_code = ExecuteCalculatorCode;
    panels.get_units_enum = GetUnitsEnum;
    panels.register_named_variable = RegisterNamedVariable;
    panels.check_named_variable = CheckNamedVariable;
    panels.set_named_variable_value = SetNamedVariableValue;
    return panels;
}();

inline void Install() {
    tokens.clear();
    calculatorAnswers.clear();
    namedVariableNames.clear();
    namedVariableValues.clear();
    keyEvents.clear();
    ImportTable.PANELSentry.fnptr = &table;
}

}  // namespace fake_panel

// A small stand-in for the simulator's panel functions, for the test beds and the
// benchmarks: token values, calculator answers by expression, named variables and
// key events; every panel window visible.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gaugekit/panel_calls.h"

namespace fake_panel {

// LookupVar reads this map by token id; a test writes an entry here to choose what the code under
// test sees.
inline std::map<GAUGE_TOKEN, double> tokens;
// What a token nobody set reads.
inline double unsetToken = 0.0;
// The key must match the whole expression text character for character.
inline std::map<std::string, int> calculatorAnswers;
// A name's index here is the ID that registration hands out.
inline std::vector<std::string> namedVariableNames;
inline std::map<ID, double> namedVariableValues;
inline std::vector<std::pair<ID32, UINT32>> keyEvents;

// Serves both lookup_var and initialize_var, and fills in just the numeric member of var_value.
inline void FSAPI LookupVar(PMODULE_VAR var) {
    const auto it = tokens.find(var->id);
    var->var_value.n = it != tokens.end() ? it->second : unsetToken;
}
inline BOOL FSAPI TriggerKeyEvent(ID32 id, UINT32 value) {
    keyEvents.emplace_back(id, value);
    return TRUE;
}
// An expression without an answer returns FALSE and leaves the outputs untouched, so the caller
// has to supply its own default. The string result is ignored.
inline BOOL FSAPI ExecuteCalculatorCode(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ*) {
    auto it = calculatorAnswers.find(code);
    if (it == calculatorAnswers.end()) return FALSE;
    if (f != nullptr) *f = it->second;
    if (i != nullptr) *i = it->second;
    return TRUE;
}
// Expressions are kept as their text.
inline BOOL FSAPI Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
    *compiled = source;
    if (size != nullptr) *size = 0;
    return TRUE;
}
inline ENUM FSAPI GetUnitsEnum(PCSTRINGZ) { return 1; }
// A name registered twice gets two IDs, and lookups by name then find the first.
inline ID FSAPI RegisterNamedVariable(PCSTRINGZ name) {
    namedVariableNames.emplace_back(name);
    return static_cast<ID>(namedVariableNames.size() - 1);
}
inline int namedVariableChecks = 0;   // calls of check_named_variable
// An unknown name gives -1. Compared with the size in SetNamedVariableValue it converts to a huge
// unsigned number, so a value set under it is dropped.
inline ID FSAPI CheckNamedVariable(PCSTRINGZ name) {
    ++namedVariableChecks;
    for (size_t i = 0; i < namedVariableNames.size(); ++i) {
        if (namedVariableNames[i] == name) return static_cast<ID>(i);
    }
    return static_cast<ID>(-1);
}
inline void FSAPI SetNamedVariableValue(ID id, FLOAT64 value) {
    if (id < namedVariableNames.size()) namedVariableValues[id] = value;
}
inline FLOAT64 FSAPI GetNamedVariableValue(ID id) {
    const auto it = namedVariableValues.find(id);
    return it != namedVariableValues.end() ? it->second : 0.0;
}
inline BOOL FSAPI PanelWindowVisible(UINT32) { return TRUE; }
// Reading through operator[] inserts a zero for a registered name that has no value yet, and under
// key -1 for an unknown name. Such reads therefore enlarge namedVariableValues, which matters to a
// test that checks its size.
inline double NamedValue(const std::string& name) {
    for (size_t i = 0; i < namedVariableNames.size(); ++i) {
        if (namedVariableNames[i] == name) return namedVariableValues[static_cast<ID>(i)];
    }
    return namedVariableValues[static_cast<ID>(-1)];
}

// Functions not assigned here stay null, so code that calls another panel function needs it added
// first.
inline PANELS table = [] {
    PANELS panels = {};
    panels.lookup_var = LookupVar;
    panels.initialize_var = LookupVar;
    panels.trigger_key_event = TriggerKeyEvent;
    panels.execute_calculator_code = ExecuteCalculatorCode;
    panels.gauge_calculator_code_precompile = Precompile;
    panels.get_units_enum = GetUnitsEnum;
    panels.register_named_variable = RegisterNamedVariable;
    panels.check_named_variable = CheckNamedVariable;
    panels.set_named_variable_value = SetNamedVariableValue;
    panels.get_named_variable_value = GetNamedVariableValue;
    panels.is_panel_window_visible_ident = PanelWindowVisible;
    return panels;
}();

// Call this before any code that goes through the import table. The maps are globals shared by the
// tests of a program, so clearing them keeps one test's tokens and variables out of the next.
inline void Install() {
    tokens.clear();
    unsetToken = 0.0;
    calculatorAnswers.clear();
    namedVariableNames.clear();
    namedVariableValues.clear();
    keyEvents.clear();
    namedVariableChecks = 0;
    ImportTable.PANELSentry.fnptr = &table;
}

}  // namespace fake_panel

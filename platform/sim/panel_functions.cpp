/*
 * Gives gauge modules a table of C entry points that pass their calls on to the one bound
 * simulator. BindPanelHost sets the two file-wide pointers the entry points share. Calls for
 * variables, key events and calculator code then go to the state, those for windows, services and
 * element lists to the host. The pointers and the result text are shared without a lock, so calls
 * and rebinding belong on one thread.
 */
#include "sim/panel_functions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/calculator.h"
#include "sim/elements.h"
#include "sim/sim_state.h"
#include "sim/units.h"

namespace sim {

namespace {

// Null while unbound. It is set and cleared together with boundState, so the entry points test
// this pointer alone before they use either.
PanelHost* boundHost = nullptr;
SimState* boundState = nullptr;   // the host's state, taken once: the gauges reach it hundreds of times a frame
// The text of the last string result; valid until the next evaluation, as the
// simulator's own result buffer is.
std::string calculatorText;

// Clamped in double before the conversion: a variable a script set far out of
// range must not make the conversion undefined.
SINT32 ClampToInt32(double value) {
    // NaN fails both comparisons below and would reach the cast, so it is answered first.
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<SINT32>(value);
}

// Reads the token of var->id and leaves the gauge its value and a pointer to the state's own
// storage. While unbound just the value is written; var_ptr and var_type keep what they held.
void FillModuleVar(PMODULE_VAR var, bool initialize) {
    if (var == nullptr) return;
    if (boundHost == nullptr) {
        var->var_value.n = 0.0;
        return;
    }
    double* storage = boundState->TokenStorage(var->id);   // holds the value too: one look-up
    const double value = *storage;
    // The first fill makes old and new equal, so a gauge comparing them sees no change. Later
    // fills must save the last value before it is overwritten: readings of 5, then 7, give the
    // pairs 5/5 and 5/7.
    if (initialize) var->var_old.n = value;
    else var->var_old = var->var_value;
    var->var_value.n = value;
    var->var_ptr = storage;
    var->var_type = VAR_TYPE_NUMBER;
}

void FSAPI LookupVar(PMODULE_VAR var) { FillModuleVar(var, false); }
void FSAPI InitializeVar(PMODULE_VAR var) { FillModuleVar(var, true); }

BOOL FSAPI TriggerKeyEvent(ID32 eventId, UINT32 value) {
    if (boundHost == nullptr) return FALSE;
    boundState->TriggerKeyEvent(eventId, value);
    return TRUE;
}

// Each output pointer may be null and is then skipped. Without a result the numbers are set to 0,
// so only the return value tells a failure from a true 0.
BOOL FSAPI ExecuteCalculatorCode(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue, PCSTRINGZ* svalue) {
    std::optional<double> result;
    if (boundHost != nullptr && code != nullptr) result = EvaluateCalculator(*boundState, code);
    const double value = result.value_or(0.0);
    if (fvalue != nullptr) *fvalue = value;
    if (ivalue != nullptr) *ivalue = ClampToInt32(value);
    if (svalue != nullptr) {
        char text[64];
        // %g keeps six significant digits: 1234567 becomes 1.23457e+06. A gauge that needs more
        // has to take fvalue.
        snprintf(text, sizeof text, "%g", value);
        calculatorText = result ? text : "";
        *svalue = calculatorText.c_str();
    }
    return result ? TRUE : FALSE;
}

// The compiled form is the source itself: the evaluator parses at each call.
BOOL FSAPI CalculatorCodePrecompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
    // Hands back the caller's own pointer, so the source must outlive its use as compiled code.
    // The size counts the terminating zero.
    if (compiled != nullptr) *compiled = source;
    if (size != nullptr) *size = source != nullptr ? static_cast<UINT32>(strlen(source) + 1) : 0;
    return source != nullptr ? TRUE : FALSE;
}

ENUM FSAPI GetUnitsEnum(PCSTRINGZ unitName) { return unitName != nullptr ? UnitsFromName(unitName) : kUnknownUnits; }

ENUM FSAPI GetAircraftVarEnum(PCSTRINGZ name) {
    if (boundHost == nullptr || name == nullptr) return -1;
    return boundState->AircraftVariableEnum(name);
}

// Turns the enum back into a name and reads that as an A variable. The second argument is ignored;
// an unknown enum or a variable without a value gives 0.
FLOAT64 FSAPI AircraftVarget(ENUM variable, ENUM, SINT32 index) {
    if (boundHost == nullptr) return 0.0;
    const std::string* name = boundState->AircraftVariableName(variable);
    if (name == nullptr) return 0.0;
    return boundState->SimVariable('A', *name, index).value_or(0.0);
}

ID FSAPI RegisterNamedVariable(PCSTRINGZ name) {
    if (boundHost == nullptr || name == nullptr) return kUnknownNamedVariable;
    return boundState->RegisterNamedVariable(name);
}

ID FSAPI CheckNamedVariable(PCSTRINGZ name) {
    if (boundHost == nullptr || name == nullptr) return kUnknownNamedVariable;
    return boundState->CheckNamedVariable(name);
}

FLOAT64 FSAPI GetNamedVariableValue(ID id) {
    return boundHost != nullptr ? boundState->NamedVariableValue(id) : 0.0;
}

void FSAPI SetNamedVariableValue(ID id, FLOAT64 value) {
    if (boundHost != nullptr) boundState->SetNamedVariableValue(id, value);
}

FLOAT64 FSAPI GetNamedVariableTypedValue(ID id, ENUM) { return GetNamedVariableValue(id); }
void FSAPI SetNamedVariableTypedValue(ID id, FLOAT64 value, ENUM) { SetNamedVariableValue(id, value); }

PCSTRINGZ FSAPI GetNameOfNamedVariable(ID id) {
    return boundHost != nullptr ? boundState->NamedVariableName(id) : nullptr;
}

BOOL FSAPI IsPanelWindowVisibleIdent(UINT32 ident) {
    return boundHost != nullptr && boundHost->PanelWindowVisible(ident) ? TRUE : FALSE;
}

void FSAPI PanelWindowToggle(UINT32 ident) {
    if (boundHost != nullptr) boundHost->TogglePanelWindow(ident);
}

void* FSAPI PanelGetRegisteredCCallback(PCSTRINGZ name) {
    return boundHost != nullptr && name != nullptr ? boundHost->RegisteredService(name) : nullptr;
}

// The resource handle a gauge passes is its module's; without one the module of
// the gauge being installed is taken.
void FSAPI ElementListInstall(PELEMENT_HEADER element, PVOID resourceFile) {
    if (boundHost == nullptr) return;
    HMODULE module = resourceFile != nullptr ? static_cast<HMODULE>(resourceFile) : boundHost->CurrentGaugeModule();
    boundHost->Elements().Install(element, boundHost->CurrentGaugeSize(), module);
}
void FSAPI ElementListInitialize(PELEMENT_HEADER element) {
    if (boundHost != nullptr) boundHost->Elements().Initialize(element);
}
void FSAPI ElementListUpdate(PELEMENT_HEADER element) {
    if (boundHost != nullptr) boundHost->Elements().Update(element);
}
void FSAPI ElementListGenerate(PELEMENT_HEADER, UINT32) {}
void FSAPI ElementListPlot(PELEMENT_HEADER element) {
    if (boundHost != nullptr) boundHost->Elements().Draw(element);
}
void FSAPI ElementListKill(PELEMENT_HEADER element) {
    if (boundHost != nullptr) boundHost->Elements().Kill(element);
}
void FSAPI ElementListQuery(PELEMENT_HEADER) {}

// Filled by position, so the order has to follow the members of PANELS; two swapped entries of
// equal signature would still compile.
PANELS panelFunctions = {
    LookupVar,
    InitializeVar,
    TriggerKeyEvent,
    ExecuteCalculatorCode,
    CalculatorCodePrecompile,
    GetUnitsEnum,
    GetAircraftVarEnum,
    AircraftVarget,
    RegisterNamedVariable,
    CheckNamedVariable,
    GetNamedVariableValue,
    SetNamedVariableValue,
    GetNamedVariableTypedValue,
    SetNamedVariableTypedValue,
    GetNameOfNamedVariable,
    IsPanelWindowVisibleIdent,
    PanelWindowToggle,
    PanelGetRegisteredCCallback,
    ElementListInstall,
    ElementListInitialize,
    ElementListUpdate,
    ElementListGenerate,
    ElementListPlot,
    ElementListKill,
    ElementListQuery,
};

}  // namespace

// Both pointers are borrowed, so this has to be called with null before the host goes away.
// State() must return the same object while bound, as it is asked only here.
void BindPanelHost(PanelHost* host) {
    boundHost = host;
    boundState = host != nullptr ? &host->State() : nullptr;
}

PANELS* PanelFunctionTable() { return &panelFunctions; }

}  // namespace sim

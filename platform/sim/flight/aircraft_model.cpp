/*
 * Registers a fixed list of named variables with the simulator state, one call for each name.
 */
#include "sim/flight/aircraft_model.h"

#include "sim/sim_state.h"

namespace sim {

namespace {

// Spelling matters here, since a variable is found by its name: a new animated part needs its
// entry in this list before check_named_variable can answer for it.
const char* const kModelVariables[] = {
    // Switches the model shows and the cockpit mirrors.
    "ZOMACaptFD", "ZOMAFOFD", "ZOMAATSwitch",
    // What the model animates.
    "ZOMAGear", "ZOMATailSkid", "ZOMAFlapLever", "ZOMAAltGear", "ZOMATrimLever", "ZOMATrimCutOutLeft",
    "ZOMATrimCutOutRight", "ZOMAFireLeverLeft", "ZOMAFireLeverRight", "ZOMAFireLeverAPU", "ZOMAFuelLeverLeft",
    "ZOMAFuelLeverRight", "ZOMAWiper", "ZOMAWiperLeft", "ZOMAWiperRight", "ZOMAMaster", "ZOMAAPUDoor",
    "ZOMAOutflowValve", "ZOMARAT", "ZOMAElevator", "ZOMALeftOutboardAilerons", "ZOMARightOutboardAilerons",
    "ZOMALeftInboardAilerons", "ZOMARightInboardAilerons", "ZOMAOutboardAileronsLocked", "ZOMASpoiler1",
    "ZOMASpoiler2", "ZOMASpoiler3", "ZOMASpoiler4", "ZOMASpoiler5", "ZOMASpoiler6", "ZOMASpoiler7",
    "ZOMASpoiler8", "ZOMASpoiler9", "ZOMASpoiler10", "ZOMASpoiler11", "ZOMASpoiler12",
};

}  // namespace

// Has to run before the gauges first write these variables.
void RegisterAircraftModelVariables(SimState& state) {
    for (const char* name : kModelVariables) state.RegisterNamedVariable(name);
}

}  // namespace sim

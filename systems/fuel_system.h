// The fuel system: the six boost pumps and the APU's feed pump, the crossfeed and
// jettison valves, the tank each engine draws from in the simulator, the fuel
// pressure and availability the engines see, suction-feed flameouts, the fuel
// panel's lights, and the slow fuel movements (jettison, centre to mains, APU
// burn) it makes on the simulator's tank levels through FSUIPC.
#pragma once

#include <cstdint>

#include "win32/win32.h"

// Pump order of the failure picker.
enum FuelPump : int32_t {
    FUEL_PUMP_LEFT_AFT = 0,
    FUEL_PUMP_LEFT_FORWARD = 1,
    FUEL_PUMP_LEFT_CENTER = 2,
    FUEL_PUMP_RIGHT_AFT = 3,
    FUEL_PUMP_RIGHT_FORWARD = 4,
    FUEL_PUMP_RIGHT_CENTER = 5,
    FUEL_PUMP_COUNT = 6,
};

// The FSUIPC module client's calls the fuel movements go through; tests stand a
// fake in for FSUIPC here.
struct FuelTankLink {
    BOOL (*read)(DWORD offset, DWORD size, void* destination, DWORD* result);
    BOOL (*write)(DWORD offset, DWORD size, void* source, DWORD* result);
    BOOL (*process)(DWORD* result);
};
extern FuelTankLink fuelTankLink;
void UseDefaultFuelTankLink();

// fsuipcLinkOpen: the tank levels can be written (the module's FSUIPC link).
void UpdateFuelSystem(bool fsuipcLinkOpen);
// Fails pump 0..5; any other index does nothing.
void FailFuelPump(int32_t index);
void ResetFuelSystemState();

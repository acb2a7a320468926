// The Fire gauge: the engine and APU fire handles (pull, then turn to a bottle),
// the overheat and bottle discharge lights, and the cargo fire controls. The
// handles only set their fields; the fire logic discharges the bottles.
#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "panels/switches/switch_patterns.h"

namespace {

using namespace pedestal;


// The APU handle is one element with eight pictures, 0 to 3 dark and 4 to 7 lit. ApuHandle adds
// this offset to get the lit picture of the same position, so it must equal the offset of the lit
// row, BMP_APU_HANDLE + 4, in kFireArt.
constexpr int32_t kApuHandleLitPictures = 4;

bool Powered() { return BatteryBusPowered(); }
// A fire test counts as a fire whatever the engine state is. Power is not part of this answer;
// callers that depend on it combine it with Powered() themselves.
bool EngineFireShown(int32_t state) { return state == ENGINE_STATE_FIRE || FireTest(); }
bool ApuFireShown() { return apuRecord->apuFault == APU_FAULT_FIRE || FireTest(); }

// ---- Handles ----------------------------------------------------------------------------------------

void PullHandle(int32_t& handle) { handle = handle == FIRE_HANDLE_STOWED ? FIRE_HANDLE_PULLED : handle == FIRE_HANDLE_PULLED ? FIRE_HANDLE_STOWED : FIRE_HANDLE_PULLED; }

// Only a pulled handle turns; a turned one comes back to pulled from the other side.
void TurnHandleLeft(int32_t& handle) {
    // From bottle 2, two left clicks give pulled and then bottle 1. A stowed handle, or one
    // already at bottle 1, matches neither branch and keeps its value.
    if (handle == FIRE_HANDLE_PULLED) handle = FIRE_HANDLE_BOTTLE_1;
    else if (handle == FIRE_HANDLE_BOTTLE_2) handle = FIRE_HANDLE_PULLED;
}
void TurnHandleRight(int32_t& handle) {
    if (handle == FIRE_HANDLE_PULLED) handle = FIRE_HANDLE_BOTTLE_2;
    else if (handle == FIRE_HANDLE_BOTTLE_1) handle = FIRE_HANDLE_PULLED;
}

// The comma operator runs the void helper first and then yields 0 as the callback's result. The
// helper takes the field by reference, so a click writes straight into the shared record that the
// handle pictures read.
BOOL FSAPI PullLeftHandle(PPIXPOINT, FLAGS32) { return PullHandle(overheadRecord->leftFireHandlePulled), 0; }
BOOL FSAPI TurnLeftHandleLeft(PPIXPOINT, FLAGS32) { return TurnHandleLeft(overheadRecord->leftFireHandlePulled), 0; }
BOOL FSAPI TurnLeftHandleRight(PPIXPOINT, FLAGS32) { return TurnHandleRight(overheadRecord->leftFireHandlePulled), 0; }
BOOL FSAPI PullRightHandle(PPIXPOINT, FLAGS32) { return PullHandle(overheadRecord->rightFireHandlePulled), 0; }
BOOL FSAPI TurnRightHandleLeft(PPIXPOINT, FLAGS32) { return TurnHandleLeft(overheadRecord->rightFireHandlePulled), 0; }
BOOL FSAPI TurnRightHandleRight(PPIXPOINT, FLAGS32) { return TurnHandleRight(overheadRecord->rightFireHandlePulled), 0; }
// The APU handle shares the turn helpers, but its pull goes through FireSelectorSwitch because
// that also has to move the inlet door.
BOOL FSAPI TurnApuHandleLeft(PPIXPOINT, FLAGS32) { return TurnHandleLeft(overheadRecord->apuFireHandlePulled), 0; }
BOOL FSAPI TurnApuHandleRight(PPIXPOINT, FLAGS32) { return TurnHandleRight(overheadRecord->apuFireHandlePulled), 0; }

// Pulling the APU handle closes an inlet door that is not closed; stowing it with
// the selector on and power reopens the door unless it is open.
BOOL FSAPI FireSelectorSwitch(PPIXPOINT, FLAGS32) {
    int32_t& handle = overheadRecord->apuFireHandlePulled;
    ApuRecord& apu = *apuRecord;
    if (handle == FIRE_HANDLE_STOWED) {
        handle = FIRE_HANDLE_PULLED;
        // A door that is open or still opening is sent closing; one already closed keeps its
        // state, so no needless movement starts.
        if (apu.apuInletDoor != APU_DOOR_CLOSED) apu.apuInletDoor = APU_DOOR_CLOSING;
    } else if (handle == FIRE_HANDLE_PULLED) {
        handle = FIRE_HANDLE_STOWED;
        // Reopening needs all three conditions. With the selector off or the bus dead the handle
        // still stows, but the door keeps the state it had.
        if (apu.apuSelector > APU_SELECTOR_OFF && electricalRecord->batteryBus != BUS_UNPOWERED &&
            apu.apuInletDoor != APU_DOOR_OPEN)
            apu.apuInletDoor = APU_DOOR_OPENING;
    } else {
        // A handle turned to either bottle first comes back to pulled, and the door is left alone.
        // Stowing it from there takes a second click.
        handle = FIRE_HANDLE_PULLED;
    }
    return 0;
}

// ---- Cargo fire -----------------------------------------------------------------------------------

BOOL FSAPI CargoDischarge(PPIXPOINT, FLAGS32 flags) {
    // The rectangle is registered with kClickRelease, so this runs for the press and again for the
    // release. Only the press sets the discharge switch; the release just plays its click.
    if (IsLeftRelease(flags)) {
        PlaySwitchClick(1);
    } else {
        PlaySwitchClick(0);
        alertRecord->cargoFireDischargeSwitch = 1;
    }
    return 0;
}
BOOL FSAPI ArmForward(PPIXPOINT, FLAGS32) { return ToggleSwitch(alertRecord->cargoFireFlag1), 0; }
BOOL FSAPI ArmAft(PPIXPOINT, FLAGS32) { return ToggleSwitch(alertRecord->cargoFireFlag2), 0; }

// ---- Lights and handle pictures ------------------------------------------------------------------

bool LeftOverheat() { return Powered() && (overheadRecord->leftEngineState == ENGINE_STATE_OVERHEAT || FireTest()); }
bool RightOverheat() { return Powered() && (overheadRecord->rightEngineState == ENGINE_STATE_OVERHEAT || FireTest()); }
// The bottle lights ignore the fire test: they need power and a charge field of exactly 0.
bool EngineBottle1Discharged() { return Powered() && overheadRecord->engineBottle1Charged == 0; }
bool EngineBottle2Discharged() { return Powered() && overheadRecord->engineBottle2Charged == 0; }
bool ApuBottleDischarged() { return Powered() && overheadRecord->apuBottleCharged == 0; }
bool CargoFireTest() { return Powered() && FireTest(); }
bool ArmForwardLit() { return Powered() && alertRecord->cargoFireFlag1 != 0; }
bool ArmAftLit() { return Powered() && alertRecord->cargoFireFlag2 != 0; }
bool CargoDischargeLit() {
    // One empty bottle is enough: pressures of 0 and 500 light it, 500 and 500 do not.
    return Powered() && (alertRecord->cargoBottle1Pressure == 0 || alertRecord->cargoBottle2Pressure == 0);
}

// UnlitHandle and LitHandle drive two elements at the same spot. In the 2D panel one returns the
// handle position and the other kDark, so a change of fire state swaps them. In the virtual
// cockpit both use picture 0 in place of the position.
double UnlitHandle(int32_t state, int32_t handle) {
    if (pedestalState.isVirtualCockpit == 1) return 0.0;
    return EngineFireShown(state) ? kDark : handle;
}
double LitHandle(int32_t state, int32_t handle) {
    if (!EngineFireShown(state)) return kDark;
    return pedestalState.isVirtualCockpit == 1 ? 0.0 : handle;
}
FLOAT64 FSAPI LeftHandle(PELEMENT_HEADER) { return UnlitHandle(overheadRecord->leftEngineState, overheadRecord->leftFireHandlePulled); }
FLOAT64 FSAPI LeftHandleLit(PELEMENT_HEADER) { return LitHandle(overheadRecord->leftEngineState, overheadRecord->leftFireHandlePulled); }
FLOAT64 FSAPI RightHandle(PELEMENT_HEADER) { return UnlitHandle(overheadRecord->rightEngineState, overheadRecord->rightFireHandlePulled); }
FLOAT64 FSAPI RightHandleLit(PELEMENT_HEADER) { return LitHandle(overheadRecord->rightEngineState, overheadRecord->rightFireHandlePulled); }

// Unlike the engine handles, this one element covers both looks. Fire alone selects the lit
// pictures, while lighting the element also needs power. A handle value of 1 gives picture 1
// normally and 5 with fire; the virtual cockpit uses 0 and 4.
FLOAT64 FSAPI ApuHandle(PELEMENT_HEADER element) {
    const bool fire = ApuFireShown();
    if (fire && Powered()) LightElement(element);
    else DarkenElement(element);
    const bool vc = pedestalState.isVirtualCockpit == 1;
    const int32_t handle = overheadRecord->apuFireHandlePulled;
    if (!fire) return vc ? 0.0 : handle;
    return vc ? kApuHandleLitPictures : handle + kApuHandleLitPictures;
}

// ---- Element list and rectangles -----------------------------------------------------------------

PED_ICON(legends, BMP_FIRE_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PED_SHOWN(leftOverheat, BMP_LEFT_OVHT, 20, 88, LeftOverheat);
PED_SHOWN(rightOverheat, BMP_RIGHT_OVHT, 131, 88, RightOverheat);
PED_SHOWN(engineBottle1, BMP_ENG_BTL1_DISCH, 75, 20, EngineBottle1Discharged);
PED_SHOWN(engineBottle2, BMP_ENG_BTL2_DISCH, 75, 50, EngineBottle2Discharged);
PED_SHOWN(apuBottle, BMP_APU_BTL_DISCH, 304, 66, ApuBottleDischarged);
PED_SHOWN(cargoForwardFire, BMP_CARGO_FWD_FIRE, 199, 30, CargoFireTest);
PED_SHOWN(cargoAftFire, BMP_CARGO_AFT_FIRE, 227, 30, CargoFireTest);
PED_SHOWN(armForward, BMP_ARM_FWD, 199, 4, ArmForwardLit);
PED_SHOWN(armAft, BMP_ARM_AFT, 227, 4, ArmAftLit);
PED_SHOWN(cargoDischarge, BMP_CARGO_DISCH, 213, 59, CargoDischargeLit);
// The dark and lit elements share one position, and the count of 4 must match the art rows. The
// handle field is used directly as the picture number, so its values have to follow the picture
// order.
PED_ICON(leftHandle, BMP_LEFT_HANDLE, 20, 6, 4, LeftHandle);
PED_ICON(leftHandleLit, BMP_LEFT_HANDLE_LIT, 20, 6, 4, LeftHandleLit);
PED_ICON(rightHandle, BMP_RIGHT_HANDLE, 131, 6, 4, RightHandle);
PED_ICON(rightHandleLit, BMP_RIGHT_HANDLE_LIT, 131, 6, 4, RightHandleLit);
PED_ICON(apuHandle, BMP_APU_HANDLE, 274, 30, 8, ApuHandle);

// The list ends at nullptr, so a new element must go before it.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &leftOverheat.header, &rightOverheat.header, &engineBottle1.header, &engineBottle2.header,
    &apuBottle.header, &cargoForwardFire.header, &cargoAftFire.header, &armForward.header, &armAft.header,
    &cargoDischarge.header, &leftHandle.header, &leftHandleLit.header, &rightHandle.header, &rightHandleLit.header,
    &apuHandle.header, nullptr,
};
ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_FIRE_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER fireElements[] = {&plate.header, nullptr};


// On an engine handle the lower half pulls and the upper half is split into left and right turns:
// for the left one, y 46 to 86 pulls, x 20 to 38 turns left and x 38 to 56 turns right. Moving a
// handle's picture means moving its three rectangles too.
MOUSERECT fireMouseRects[] = {
    PED_PARENT(kFireWidth, kFireHeight),
    PED_RECT(213, 59, 25, 25, CURSOR_HAND, kClickRelease, CargoDischarge),
    PED_RECT(199, 4, 24, 24, CURSOR_HAND, kClick, ArmForward),
    PED_RECT(227, 4, 24, 24, CURSOR_HAND, kClick, ArmAft),
    PED_RECT(304, 30, 40, 32, CURSOR_HAND, kClick, FireSelectorSwitch),
    PED_RECT(274, 30, 40, 16, CURSOR_LEFTARROW, kClick, TurnApuHandleLeft),
    PED_RECT(274, 46, 40, 16, CURSOR_RIGHTARROW, kClick, TurnApuHandleRight),
    PED_RECT(20, 46, 37, 40, CURSOR_HAND, kClick, PullLeftHandle),
    PED_RECT(20, 6, 18, 40, CURSOR_LEFTARROW, kClick, TurnLeftHandleLeft),
    PED_RECT(38, 6, 18, 40, CURSOR_RIGHTARROW, kClick, TurnLeftHandleRight),
    PED_RECT(131, 46, 37, 40, CURSOR_HAND, kClick, PullRightHandle),
    PED_RECT(131, 6, 18, 40, CURSOR_LEFTARROW, kClick, TurnRightHandleLeft),
    PED_RECT(149, 6, 18, 40, CURSOR_RIGHTARROW, kClick, TurnRightHandleRight),
    PED_END_PARENT,
    PED_END_LIST,
};
// Twelve click areas plus the parent, end-parent and end-list entries. Adding or removing an area
// stops the build until this count is updated.
static_assert(sizeof(fireMouseRects) / sizeof(fireMouseRects[0]) == 12 + 3);

}  // namespace

// Defined outside the unnamed namespace so that other files can link to it.
GAUGEHDR fireGauge = PED_GAUGE("Fire", fireElements, kFireWidth, kFireHeight, PedestalGaugeCallback, fireMouseRects);

// Trims: the rudder trim knob with its pointer and units tooltip, and the aileron
// trim switches with their indicator. The rudder trim is the systems' actuator
// (HydraulicsRecord +0x9C), moved here one step per event of the knob; the
// aileron trim is the simulator's own, moved by key events.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

namespace {

using namespace pedestal;

constexpr ID32 kEventAileronTrimLeft = 0x102E4;    // left wing down
constexpr ID32 kEventAileronTrimRight = 0x102E5;   // right wing down
constexpr UINT32 kAileronTrimStep = 10;

constexpr int32_t kRudderTrimStep = 55;
constexpr int32_t kRudderTrimLimit = 5483;
constexpr int32_t kRudderKnobLeft = -25;
constexpr int32_t kRudderKnobRight = 25;
// The pointer runs 300 units a frame; unpowered it falls to its stop, where it hides.
constexpr double kRudderPointerStep = 300.0;
constexpr double kRudderPointerStop = -5490.0;
// Actuator units to the rudder trim scale's units.
constexpr double kRudderTrimUnitsPerStep = 0.0031004924311508297;
constexpr double kRudderTrimScaleLimit = 17.0;
constexpr double kTenthsRounding = 1e-9;

// The first press only turns the knob; each repeat and the release move the
// actuator a step, while the standby DC bus is powered.
void RudderTrimSwitch(FLAGS32 flags, int32_t direction) {
    int32_t& actuator = hydraulicsRecord->rudderTrimSetting;
    int32_t& knob = afdsRecord->rudderTrimKeyCounter;
    const bool turned = direction < 0 ? knob < 0 : knob > 0;
    if (electricalRecord->standbyDcBus == BUS_POWERED && turned) actuator += direction * kRudderTrimStep;
    actuator = direction < 0 ? std::max(actuator, -kRudderTrimLimit) : std::min(actuator, kRudderTrimLimit);
    knob = IsLeftRelease(flags) ? 0 : direction < 0 ? kRudderKnobLeft : kRudderKnobRight;
}
BOOL FSAPI RudderTrimLeft(PPIXPOINT, FLAGS32 flags) { return RudderTrimSwitch(flags, -1), 0; }
BOOL FSAPI RudderTrimRight(PPIXPOINT, FLAGS32 flags) { return RudderTrimSwitch(flags, 1), 0; }

BOOL FSAPI AileronTrimLeft(PPIXPOINT, FLAGS32) { return trigger_key_event(kEventAileronTrimLeft, kAileronTrimStep), 0; }
BOOL FSAPI AileronTrimRight(PPIXPOINT, FLAGS32) { return trigger_key_event(kEventAileronTrimRight, kAileronTrimStep), 0; }

FLOAT64 FSAPI RudderTrimKnob(PELEMENT_HEADER) { return afdsRecord->rudderTrimKeyCounter; }

// The pointer follows the actuator while the left AC bus powers it and falls to
// its stop without power.
FLOAT64 FSAPI RudderTrimIndicator(PELEMENT_HEADER element) {
    double& pointer = pedestalState.rudderPointer;
    const double actuator = hydraulicsRecord->rudderTrimSetting;
    if (pointer == kNoStartTick) pointer = actuator;
    if (LeftAcPowered()) {
        pointer = std::abs(actuator - pointer) <= kRudderPointerStep ? actuator
                  : pointer + (actuator > pointer ? kRudderPointerStep : -kRudderPointerStep);
    } else if (pointer > kRudderPointerStop) {
        pointer -= kRudderPointerStep;
    }
    if (pointer < kRudderPointerStop) pointer = kRudderPointerStop;
    HideElementWhen(element, pointer == kRudderPointerStop);
    BrightWhile(element, LeftAcPowered());
    return pointer;
}

FLOAT64 FSAPI AileronTrimIndicator(PELEMENT_HEADER element) {
    BrightWhile(element, LeftAcPowered());
    return Token(TOKEN_AILERON_TRIM);
}
FLOAT64 FSAPI NoMove(PELEMENT_HEADER) { return 0.0; }

constexpr int kTooltipBytes = 16;
char rudderTooltip[kTooltipBytes];

// "%d.%dU" of the scale's units, the sign once in front (-0.4 shows "-0.4U").
PCSTRINGZ FSAPI RudderTrimTooltip(FLOAT64, ID, PCSTRINGZ, void*, PELEMENT_HEADER) {
    if (!PedestalRecordsBound()) return "";
    if (!LeftAcPowered()) {
        wsprintfA(rudderTooltip, "OFF");
        return rudderTooltip;
    }
    const double units = std::clamp(hydraulicsRecord->rudderTrimSetting * kRudderTrimUnitsPerStep,
                                    -kRudderTrimScaleLimit, kRudderTrimScaleLimit);
    // In tenths; the scale's constant puts the stop a hair under 17.0, which the
    // readout does not show.
    const auto inTenths = static_cast<int32_t>(std::trunc(std::fabs(units) * 10.0 + kTenthsRounding));
    const int32_t whole = inTenths / 10;
    const int32_t tenths = inTenths % 10;
    wsprintfA(rudderTooltip, units < 0.0 && (whole != 0 || tenths != 0) ? "-%d.%dU" : "%d.%dU", whole, tenths);
    return rudderTooltip;
}
MOUSE_TOOLTIP_ARG rudderArgs[] = {PED_TOOLTIP_ARG(RudderTrimTooltip)};

// The knob's needle turns 45 degrees each way about its middle.
constexpr int kKnobX = 115;
constexpr int kKnobY = 70;
NONLINEARITY rudderKnobTable[] = {
    {{kKnobX - 10, kKnobY - 10}, static_cast<double>(kRudderKnobLeft), 0.0},
    {{kKnobX, kKnobY - 14}, 0.0, 0.0},
    {{kKnobX + 10, kKnobY - 10}, static_cast<double>(kRudderKnobRight), 0.0},
};
// The rudder pointer's scale: 40 pixels each way of the middle at full trim.
constexpr double kRudderPointerPixels = 40.0 / kRudderTrimLimit;
constexpr double kAileronPointerPixels = 20.0;

PED_ICON(legends, BMP_TRIMS_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
PED_NEEDLE(rudderKnob, BMP_RUDDER_TRIM_KNOB, kKnobX, kKnobY, rudderKnobTable, RudderTrimKnob);
PED_SLIDER(rudderPointer, BMP_RUDDER_TRIM_POINTER, 75, 20, RudderTrimIndicator, kRudderPointerPixels, NoMove, 1.0);
PED_SLIDER(aileronPointer, BMP_AILERON_TRIM_POINTER, 31, 92, AileronTrimIndicator, kAileronPointerPixels, NoMove, 1.0);

PELEMENT_HEADER trimsChildren[] = {&legends.header, &rudderKnob.header, &rudderPointer.header, &aileronPointer.header,
                                   nullptr};
PED_PLATE(trimsPlate, BMP_TRIMS_PLATE, trimsChildren);
PELEMENT_HEADER trimsElements[] = {&trimsPlate.header, nullptr};

MOUSERECT trimsMouseRects[] = {
    PED_PARENT(kTrimsWidth, kTrimsHeight),
    PED_TOOLTIP(36, 7, 88, 26, "Rudder Trim actuator : %1!s!", rudderArgs),
    PED_TOOLTIP(86, 44, 54, 54, "Rudder Trim actuator : %1!s!", rudderArgs),
    PED_RECT(86, 44, 29, 53, CURSOR_LEFTARROW, kClickRepeatRelease, RudderTrimLeft),
    PED_RECT(115, 44, 29, 53, CURSOR_RIGHTARROW, kClickRepeatRelease, RudderTrimRight),
    PED_RECT(24, 54, 10, 36, CURSOR_LEFTARROW, kClickRepeat, AileronTrimLeft),
    PED_RECT(39, 54, 10, 36, CURSOR_RIGHTARROW, kClickRepeat, AileronTrimRight),
    PED_END_PARENT,
    PED_END_LIST,
};

}  // namespace

const char* RudderTrimTooltipArgument() { return RudderTrimTooltip(0.0, 0, nullptr, nullptr, nullptr); }

GAUGEHDR trimsGauge = PED_GAUGE("Trims", trimsElements, kTrimsWidth, kTrimsHeight, nullptr, trimsMouseRects);

#include "aircraftsdk/zoma_hub_bridge.h"

namespace aircraftsdk {

namespace {
constexpr int32_t kPitchVnav = 4;   // AfdsRecord pitch mode
}

ZomaData ZomaDataFromAfds(const AfdsRecord& afds) {
    ZomaData data{};
    data.autothrottleMode = afds.autothrottleMode;
    data.channelL = afds.cmdLeft != 0 ? 1 : 0;
    data.channelC = afds.cmdCenter != 0 ? 1 : 0;
    data.channelR = afds.cmdRight != 0 ? 1 : 0;
    data.pitchSlot[0] = afds.pitchModeActive;
    data.pitchSlot[1] = afds.pitchModeArmed;
    data.rollSlot[0] = afds.rollModeActive;
    data.rollSlot[1] = afds.rollModeArmed;
    data.altitudeWindowFt = afds.altitudeWindow;
    data.headingWindowDeg = afds.headingWindow;
    data.verticalSpeedWindowFpm = afds.verticalSpeedWindow;
    data.speedWindow = static_cast<uint16_t>(afds.speedWindow);
    // The window blanks while VNAV drives the speed.
    data.speedWindowShown = afds.pitchModeActive != kPitchVnav || afds.speedIntervention != 0 ? 1 : 0;
    return data;
}

}  // namespace aircraftsdk

/*
 * Copies the autopilot record into the library's data layout, building a fresh ZomaData on each
 * call. Modes pass through without translation, so the compile-time checks guard the copy: the
 * build stops if a compared library number and its record number part ways.
 */
#include "aircraftsdk/zoma_hub_bridge.h"

namespace aircraftsdk {

// The record hands the AfdsRecord's modes over as they are: the library's numbers are theirs.
constexpr bool Same(int32_t library, int32_t record) { return library == record; }
static_assert(Same(LIB_AT_THRUST, AT_N1) && Same(LIB_AT_SPEED, AT_SPD));
static_assert(Same(LIB_PITCH_ALT_HOLD, PITCH_ALT_HOLD) && Same(LIB_PITCH_VS, PITCH_VS) &&
              Same(LIB_PITCH_FLCH, PITCH_FLCH) && Same(LIB_PITCH_VNAV, PITCH_VNAV) && Same(LIB_PITCH_GS, PITCH_GS));
static_assert(Same(LIB_ROLL_HDG_HOLD, ROLL_HDG_HOLD) && Same(LIB_ROLL_LNAV, ROLL_LNAV) && Same(LIB_ROLL_LOC, ROLL_LOC));

ZomaData ZomaDataFromAfds(const AfdsRecord& afds) {
    // Zeroed first, so the reserved bytes go out as 0 and not as leftover stack contents.
    ZomaData data{};
    data.autothrottleMode = afds.autothrottleMode;
    // Any non-zero flag becomes exactly 1, the one value that means engaged.
    data.channelL = afds.cmdLeft != 0 ? kLibraryChannelEngaged : 0;
    data.channelC = afds.cmdCenter != 0 ? kLibraryChannelEngaged : 0;
    data.channelR = afds.cmdRight != 0 ? kLibraryChannelEngaged : 0;
    data.pitchSlot[0] = afds.pitchModeActive;
    data.pitchSlot[1] = afds.pitchModeArmed;
    data.rollSlot[0] = afds.rollModeActive;
    data.rollSlot[1] = afds.rollModeArmed;
    data.altitudeWindowFt = afds.altitudeWindow;
    data.headingWindowDeg = afds.headingWindow;
    data.verticalSpeedWindowFpm = afds.verticalSpeedWindow;
    data.speedWindow = static_cast<uint16_t>(afds.speedWindow);
    // The window blanks while VNAV drives the speed.
    data.speedWindowShown =
        afds.pitchModeActive != PITCH_VNAV || afds.speedIntervention != 0 ? kLibrarySpeedWindowShown : 0;
    return data;
}

}  // namespace aircraftsdk

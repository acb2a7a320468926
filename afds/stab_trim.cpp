/*
 * Publishes the stabilizer position and whether trim has power, then either moves the trim by the
 * alternate command or holds it where it was. Each frame UpdateStabilizerTrim reads the hydraulics
 * record, sends at most one trim event and handles the manual keys last. stabTrim carries the
 * position to hold and the key latches between frames.
 */
#include "afds/stab_trim.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/module/sim_access.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"

namespace {

constexpr int kWordManualTrimUp = 78;
constexpr int kWordManualTrimDown = 79;
constexpr double kTrimPositionLimit = 16384.0;
constexpr double kAlternateTrimStepUnits = 100.0;
// The alternate path never trims below this (event units).
constexpr double kAlternateTrimFloor = -2716.0;
constexpr int32_t kAlternateCommandStep = 100;

// The trim logic's state between frames, at its values at load.
struct StabTrimState {
    int32_t heldTrim = kNoValue;
    // The latches remember that a key was held, so the command is zeroed once on release. Without
    // them a command set by the pedestal lever would be wiped in each frame with no key pressed.
    int32_t trimDownLatch = 0;
    int32_t trimUpLatch = 0;
};
StabTrimState stabTrim = {};

bool KeyHeld(int word) { return HubKeyPressed(&keyAssignmentRecord->words[word], KEY_TEST_HELD_TRIM) != 0; }

// Valve, cutout and pressure must all be right; pressure exactly at the threshold counts as
// powered.
bool TrimPowered(int32_t valve, int32_t cutout, int16_t pressurePsi) {
    return valve != 0 && cutout != 0 && pressurePsi >= kHydraulicEngagePsi;
}

void ClearTrimAlertWhenPowerReturns() {
    if (afdsRecord->stabTrimAlert == 0) return;
    const HydraulicsRecord* h = hydraulicsRecord;
    // Trim needs one powered side to move, but the alert clears when both sides are powered. It
    // also clears when neither main bus has power.
    const bool allPowered = h->leftControlValveB != 0 && h->centerControlValveB != 0 && h->leftStabTrimCutout != 0 &&
                            h->rightStabTrimCutout != 0 && h->leftPressurePsi > kHydraulicEngagePsi &&
                            h->centerPressurePsi > kHydraulicEngagePsi;
    if (allPowered || !EitherMainBusPowered()) afdsRecord->stabTrimAlert = 0;
}

// The manual trim keys move the alternate command 100 a frame while held and
// release it to 0; the trim itself follows in the next frame.
void RunManualTrimKeys() {
    int16_t& command = hydraulicsRecord->alternateTrimCommand;
    if (KeyHeld(kWordManualTrimDown)) {
        // The sum is formed in 32 bits and limited before it is narrowed, so the 16-bit command
        // cannot wrap around.
        command = static_cast<int16_t>(std::min<int32_t>(command + kAlternateCommandStep, kAlternateTrimCommandLimit));
        stabTrim.trimDownLatch = 1;
    } else if (stabTrim.trimDownLatch != 0) {
        command = 0;
        stabTrim.trimDownLatch = 0;
    }
    if (KeyHeld(kWordManualTrimUp)) {
        command = static_cast<int16_t>(std::max<int32_t>(command - kAlternateCommandStep, -kAlternateTrimCommandLimit));
        stabTrim.trimUpLatch = 1;
    } else if (stabTrim.trimUpLatch != 0) {
        command = 0;
        stabTrim.trimUpLatch = 0;
    }
}

}  // namespace

void UpdateStabilizerTrim() {
    const HydraulicsRecord* h = hydraulicsRecord;
    // Either side is enough: the left system with the left cutout, or the center system with the
    // right cutout.
    afdsRecord->pitchTrimAvailable =
        (TrimPowered(h->leftControlValveB, h->leftStabTrimCutout, h->leftPressurePsi) ||
         TrimPowered(h->centerControlValveB, h->rightStabTrimCutout, h->centerPressurePsi))
            ? 1
            : 0;

    const double trimUnits = SimToken(TOKEN_ELEVATOR_TRIM_RAD) * kTrimUnitsPerRadian;
    afdsRecord->stabTrimPosition = Clamp(trimUnits, -kTrimPositionLimit, kTrimPositionLimit);
    // The first frame adopts the present position, so a start without trim power does not drive
    // the stabilizer to an arbitrary value.
    if (stabTrim.heldTrim == kNoValue) stabTrim.heldTrim = static_cast<int32_t>(afdsRecord->stabTrimPosition);

    ClearTrimAlertWhenPowerReturns();

    if (afdsRecord->pitchTrimAvailable != 0 && h->stabTrimFailure != STAB_TRIM_FAILURE_FROZEN) {
        if (h->alternateTrimCommand > 0) {
            SendEvent(EVENT_STAB_TRIM_SET, static_cast<int32_t>(trimUnits + kAlternateTrimStepUnits));
        } else if (h->alternateTrimCommand < 0) {
            // From -2680 a step would give -2780; the floor stops it at -2716.
            SendEvent(EVENT_STAB_TRIM_SET,
                      static_cast<int32_t>(std::fmax(trimUnits - kAlternateTrimStepUnits, kAlternateTrimFloor)));
        }
        // Follows the position while trim has power, so a freeze holds the last value read before
        // it.
        stabTrim.heldTrim = static_cast<int32_t>(afdsRecord->stabTrimPosition);
    } else if (afdsRecord->stabTrimPosition != stabTrim.heldTrim || KeyHeld(kWordManualTrimDown) || KeyHeld(kWordManualTrimUp)) {
        // Frozen: whatever moved the trim is undone as soon as it shows.
        SendEvent(EVENT_STAB_TRIM_SET, stabTrim.heldTrim);
    }
    RunManualTrimKeys();
}

void ResetStabilizerTrimState() { stabTrim = {}; }

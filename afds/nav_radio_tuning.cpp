/*
 * Runs a small state machine for each NAV receiver, driven by the display selector, the receiver
 * failure and the power bus. UpdateNavRadioTuning gathers the inputs into a Receiver of references
 * and values, and UpdateReceiver then changes the mode or the frequency in the shared records.
 * What the previous run saw is kept in receivers, because several steps react to a change and not
 * to a level. The panel switches write the mode between runs, and the next run acts on it.
 */
#include "afds/nav_radio_tuning.h"

#include <cmath>

#include "afds/afds_common.h"
#include "afds/module/afds_services.h"
#include "afds/module/fmc_peer_fields.h"

namespace {

// The NAV band: the FMC's frequency is copied only when a receiver can tune it.
constexpr double kNavBandLowMhz = 108.00;
// The upper test adds a small tolerance, as the FMC's value arrives as a float.
constexpr double kNavBandHighMhz = 117.95;
constexpr int32_t kFallbackWholeMhz = 108;

struct SavedFrequency {
    int32_t wholeMhz;
    double hundredths;
};

struct ReceiverState {
    bool firstRunDone;
    int32_t previousSelector;
    int32_t previousMode;
    int32_t previousBus;
    // The pilot's own frequency, kept while automatic tuning overwrites the record and put back on
    // the return to manual.
    SavedFrequency savedManual;
};

ReceiverState receivers[2];

struct Receiver {
    int32_t& mode;
    int32_t selector;
    int32_t bus;
    int32_t& wholeMhz;
    double& hundredths;
    float fmcFrequencyMhz;
    bool fmcFrequencyKnown;
};

void TakeFmcFrequency(Receiver& r) {
    if (!r.fmcFrequencyKnown) return;
    const double frequency = r.fmcFrequencyMhz;
    // A mark value (400 for an unset frequency) or anything off the band keeps the tuning.
    if (!(frequency >= kNavBandLowMhz && frequency <= kNavBandHighMhz + 0.001)) return;
    r.wholeMhz = static_cast<int32_t>(frequency);
    // Rounds to whole hundredths before taking off the megahertz. As a float 117.95 is slightly
    // low, about 11794.9997 hundredths; adding 0.5 gives 95, where plain truncation would give 94.
    r.hundredths = static_cast<int32_t>(frequency * 100.0 + 0.5) - 100 * r.wholeMhz;
}

void UpdateReceiver(Receiver r, ReceiverState& state) {
    if (!state.firstRunDone) {
        // The first run takes the present inputs as the previous ones, so that starting up is not
        // mistaken for a selector, mode or power change.
        state.previousSelector = r.selector;
        state.previousMode = r.mode;
        state.previousBus = r.bus;
        state.firstRunDone = true;
    }
    const int32_t failure = afdsRecord->navReceiverFailure;
    const bool powered = BusPowered(r.bus);
    switch (r.mode) {
        case NAV_TUNING_AUTO:
            if (failure == NAV_RECEIVER_FAILURE_BOTH_RECEIVERS) r.mode = NAV_TUNING_FAILED;
            else if (r.selector < kEfisModeAutoTuningFrom) r.mode = NAV_TUNING_MANUAL;
            else if (failure == NAV_RECEIVER_FAILURE_NO_AUTO_TUNING) r.mode = NAV_TUNING_MANUAL;
            else if (powered) {
                // On the first automatic run after manual the record still holds the manual
                // frequency, so it must be saved before the FMC's value replaces it.
                if (state.previousMode == NAV_TUNING_MANUAL) state.savedManual = {r.wholeMhz, r.hundredths};
                TakeFmcFrequency(r);
            }
            break;
        case NAV_TUNING_MANUAL:
            if (failure == NAV_RECEIVER_FAILURE_BOTH_RECEIVERS) r.mode = NAV_TUNING_FAILED;
            else if (r.selector >= kEfisModeAutoTuningFrom && state.previousSelector < kEfisModeAutoTuningFrom) r.mode = NAV_TUNING_AUTO;
            else if (powered) {
                if (state.previousMode == NAV_TUNING_AUTO) {
                    r.wholeMhz = state.savedManual.wholeMhz;
                    r.hundredths = state.savedManual.hundredths;
                }
                // When power has just returned, the receiver starts at 108.00. This comes after
                // the restore above and so takes precedence over it.
                if (!BusPowered(state.previousBus)) {
                    r.wholeMhz = kFallbackWholeMhz;
                    r.hundredths = 0.0;
                }
            }
            break;
        case NAV_TUNING_FAILED:
            // Recovery leads to manual, not to the mode held before the failure.
            if (failure != NAV_RECEIVER_FAILURE_BOTH_RECEIVERS) r.mode = NAV_TUNING_MANUAL;
            break;
        default:
            break;
    }
}

void SetTuningSwitch(int32_t& mode, int32_t command) {
    PlaySwitchClick(0);
    // A hub command sets the mode outright, non-zero meaning automatic; otherwise this is a click
    // and toggles. A click leaves a failed receiver as it is.
    if (hubMainRecord->commandCode == command) {
        mode = hubMainRecord->commandValue != 0.0 ? NAV_TUNING_AUTO : NAV_TUNING_MANUAL;
    } else if (mode == NAV_TUNING_MANUAL) {
        mode = NAV_TUNING_AUTO;
    } else if (mode == NAV_TUNING_AUTO) {
        mode = NAV_TUNING_MANUAL;
    }
}

}  // namespace

void UpdateNavRadioTuning() {
    const FmcStateRecord* fmc = fmc_peer::FmcState();
    const void* radio = fmc != nullptr ? fmc_peer::NavRadioRecord(fmc) : nullptr;
    // Read before the updates, which change the modes through references. The next run can then
    // compare the mode it finds with the one this run started from.
    const int32_t nav1Previous = afdsRecord->nav1TuningMode;
    const int32_t nav2Previous = afdsRecord->nav2TuningMode;

    Receiver nav1 = {afdsRecord->nav1TuningMode,
                     cockpitStateRecord->hsiMode,
                     electricalRecord->standbyAcBus,
                     radioAudioRecord->nav1FrequencyMhz,
                     radioAudioRecord->nav1FrequencyHundredths,
                     radio != nullptr ? fmc_peer::Nav1FrequencyMhz(radio) : 0.0f,
                     radio != nullptr};
    UpdateReceiver(nav1, receivers[0]);
    Receiver nav2 = {afdsRecord->nav2TuningMode,
                     cockpitStateRecord->firstOfficerEfisMode,
                     electricalRecord->rightMainAcBus,
                     radioAudioRecord->nav2FrequencyMhz,
                     radioAudioRecord->nav2FrequencyHundredths,
                     radio != nullptr ? fmc_peer::Nav2FrequencyMhz(radio) : 0.0f,
                     radio != nullptr};
    UpdateReceiver(nav2, receivers[1]);

    // The previous run as the next one sees it: selectors, modes and buses.
    receivers[0].previousSelector = cockpitStateRecord->hsiMode;
    receivers[0].previousMode = nav1Previous;
    receivers[0].previousBus = electricalRecord->standbyAcBus;
    receivers[1].previousSelector = cockpitStateRecord->firstOfficerEfisMode;
    receivers[1].previousMode = nav2Previous;
    receivers[1].previousBus = electricalRecord->rightMainAcBus;
}

BOOL FSAPI SetNav1Tuning(PPIXPOINT, FLAGS32) {
    SetTuningSwitch(afdsRecord->nav1TuningMode, COMMAND_NAV1_TUNING);
    return 0;
}

BOOL FSAPI SetNav2Tuning(PPIXPOINT, FLAGS32) {
    SetTuningSwitch(afdsRecord->nav2TuningMode, COMMAND_NAV2_TUNING);
    return 0;
}

void ResetNavRadioTuningState() {
    // Clearing firstRunDone makes the next run take its inputs as the starting point again.
    receivers[0] = ReceiverState{};
    receivers[1] = ReceiverState{};
}

// The FMS cycle's radio upkeep: the idents of the stations the VOR receivers
// get, their tuning modes from the AFDS switches, the automatic ILS tuning near
// the destination, the automatic VOR frequencies, and the frequencies read back
// from the simulator and the radio panels.
#include <cmath>
#include <cstring>

#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/route/nav_radio.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// The ILS is tuned this close to the destination.
constexpr double kIlsTuningRangeNm = 25.0;
// The manual frequency read back is nudged up so that its float never falls
// below the hundredth shown.
constexpr double kFrequencyReadBackNudgeMhz = 0.001;
constexpr int kIdentChars = 3;

FmcStateRecord* State() { return fmcDataTable != nullptr ? fmcDataTable->fmcState : nullptr; }

// Null when the data table, the state or its radio record is absent, so one check in the caller
// covers the whole chain.
NavRadioRecord* RadioRecord() {
    FmcStateRecord* state = State();
    return state != nullptr ? state->navRadioRecord : nullptr;
}

// The received ident, cut to its 3 characters; empty without a station.
void TakeReceivedIdent(char ident[4], const DmeStation* station) {
    // Clearing all four bytes blanks the ident when there is no station and leaves the terminator
    // behind the three characters copied below.
    std::memset(ident, 0, 4);
    if (station == nullptr || station->kind < 1) return;
    std::memcpy(ident, station->ident, kIdentChars);
}

// Derives a receiver's mode from its AFDS switch and the mode it had. Manual wins at once, a
// switch not set or failed makes the receiver unavailable, and AUTO turns a manual mode into
// automatic; any other mode passes through unchanged.
int32_t TuningMode(const AfdsRecord* afds, int32_t vorSwitch, int32_t mode) {
    if (afds == nullptr || vorSwitch == NAV_TUNING_MANUAL) return VOR_MANUAL;
    if (vorSwitch == NAV_TUNING_NOT_SET || vorSwitch == NAV_TUNING_FAILED) return VOR_UNAVAILABLE;
    if (vorSwitch == NAV_TUNING_AUTO && mode == VOR_MANUAL) return VOR_AUTOMATIC;
    return mode;
}

// True for the remembered route itself and for that route with a modification pending. State NONE
// is refused first, so that it can't match a remembered value equal to it.
bool SameRouteOrItsModification(int32_t routeState, int32_t remembered) {
    return routeState != ROUTE_STATE_NONE && (routeState == remembered || routeState == remembered + kRouteStateModifiedStep);
}

// Carries an armed ILS tuning through to its single use. It is dropped, frequency included, when
// another route is flown or the destination is gone; otherwise it waits until the aircraft is
// airborne, in range and the option is on.
void KeepIlsTuning(NavRadioRecord* radio, const FmcStateRecord* state) {
    if (radio->approachTuningState != APPROACH_TUNING_ARMED) return;
    if (!SameRouteOrItsModification(state->routeState, radio->approachRoute) || RouteHasDestination() == 0) {
        radio->approachTuningState = APPROACH_TUNING_IDLE;
        radio->approachFrequencyMhz = 0.0f;
        return;
    }
    // While the modification is pending the tuning stays armed but nothing is tuned.
    if (state->routeState != radio->approachRoute) return;
    const FmcRoute* route = FlownRouteNow();
    if (route == nullptr || cockpitStateRecord == nullptr) return;
    const double distanceNm = GreatCircleDistance(state->fmcLatitude, state->fmcLongitude, route->destinationLatitude,
                                                  route->destinationLongitude);
    const bool airborne = state->onGround == 0;
    // The range test is negated so that a distance that is not a number also waits. 24.9 NM tunes,
    // exactly 25.0 does not.
    if (!(distanceNm < kIlsTuningRangeNm) || !airborne || (cockpitStateRecord->optionBits & OPTION_AUTO_ILS_TUNING) == 0) {
        return;
    }
    // Leaving the armed state makes later passes return at the first test, so a frequency the crew
    // selects afterwards is not overwritten from here.
    radio->approachTuningState = APPROACH_TUNING_DONE;
    TuneRadio(radio->approachFrequencyMhz);
    SetRadioCourse(radio->approachCourseDeg, 0);
}

// Copies the station into the receiver's fields only when switch and mode both say automatic. With
// no station the previous frequency and course stay.
void TakeAutomaticVor(float* frequencyMhz, int32_t* courseDeg, char ident[4], int32_t vorSwitch, int32_t mode,
                      const DmeStation& station) {
    if (vorSwitch != NAV_TUNING_AUTO || station.kind == 0 || mode != VOR_AUTOMATIC) return;
    *frequencyMhz = station.frequencyMhz;
    *courseDeg = kNoRadioCourseDeg;
    std::memset(ident, 0, 4);
    std::memcpy(ident, station.ident, kIdentChars);
}

// A token's value as the BCD word it carries; anything else reads 0.
uint32_t TokenWord(NavToken token) {
    const double value = ReadNavToken(token);
    // The range is checked before the cast because converting a double outside 32 bits is
    // undefined; a value that is not a number fails the comparisons and gives 0 too.
    return value >= 0.0 && value < 4294967296.0 ? static_cast<uint32_t>(value) : 0u;
}

// For example 110 and 30 give 110 + 0.30 + 0.001 = 110.301, which still reads 110.30 when cut to
// hundredths.
float PanelFrequencyMhz(int32_t wholeMhz, double hundredths) {
    return static_cast<float>(wholeMhz + hundredths / 100.0 + kFrequencyReadBackNudgeMhz);
}

}  // namespace

void UpdateNavRadios() {
    FmcStateRecord* state = State();
    NavRadioRecord* radio = RadioRecord();
    if (state == nullptr || radio == nullptr) return;
    const DmeStation* left = cockpitStateRecord != nullptr ? &cockpitStateRecord->dmeStationTable[0] : nullptr;
    const DmeStation* right = cockpitStateRecord != nullptr ? &cockpitStateRecord->dmeStationTable[1] : nullptr;
    TakeReceivedIdent(radio->vorLeftIdent, left);
    TakeReceivedIdent(radio->vorRightIdent, right);
    const AfdsRecord* afds = afdsRecord;
    // NOT_SET only avoids reading through a null record: TuningMode answers VOR_MANUAL for a
    // missing AFDS before it looks at the switch.
    radio->vorLeftState = TuningMode(afds, afds != nullptr ? afds->nav1TuningMode : NAV_TUNING_NOT_SET, radio->vorLeftState);
    radio->vorRightState = TuningMode(afds, afds != nullptr ? afds->nav2TuningMode : NAV_TUNING_NOT_SET, radio->vorRightState);
    KeepIlsTuning(radio, state);
}

// Works on the modes that UpdateNavRadios stores in the radio record, so a switch just moved to
// AUTO takes effect here only after that function has run.
void UpdateVorTuning() {
    NavRadioRecord* radio = RadioRecord();
    if (radio == nullptr || afdsRecord == nullptr || cockpitStateRecord == nullptr) return;
    const DmeStation* stations = cockpitStateRecord->dmeStationTable;
    TakeAutomaticVor(&radio->vorLeftFrequencyMhz, &radio->vorLeftCourseDeg, radio->vorLeftIdent,
                     afdsRecord->nav1TuningMode, radio->vorLeftState, stations[0]);
    TakeAutomaticVor(&radio->vorRightFrequencyMhz, &radio->vorRightCourseDeg, radio->vorRightIdent,
                     afdsRecord->nav2TuningMode, radio->vorRightState, stations[1]);
}

void ReadTunedFrequencies() {
    NavRadioRecord* radio = RadioRecord();
    if (radio == nullptr) return;
    // The tokens can be read only once the panel's import table is linked; until then the ADF
    // frequency keeps its last value.
    if (ImportTable.PANELSentry.fnptr != nullptr) {
        radio->adfFrequencyKhz = BcdToFrequency(TokenWord(TOKEN_ADF_FREQUENCY), TokenWord(TOKEN_ADF_EXTENSION));
    }
    if (radioAudioRecord == nullptr) return;
    const RadioAudioRecord& panel = *radioAudioRecord;
    // Only a manual receiver follows the panel; in the other modes this would overwrite what
    // UpdateVorTuning stored.
    if (radio->vorLeftState == VOR_MANUAL) {
        radio->vorLeftFrequencyMhz = PanelFrequencyMhz(panel.nav1FrequencyMhz, panel.nav1FrequencyHundredths);
        radio->vorLeftCourseDeg = panel.nav1Course;
    }
    if (radio->vorRightState == VOR_MANUAL) {
        radio->vorRightFrequencyMhz = PanelFrequencyMhz(panel.nav2FrequencyMhz, panel.nav2FrequencyHundredths);
        radio->vorRightCourseDeg = panel.nav2Course;
    }
}

/*
 * Forwards sound requests through service pointers that stay null until a connecting gauge copies
 * them from the hub's main record; a request made before then is silently dropped. Pointers
 * without a wrapper here must be tested by their callers, and a reset sets them all back to null.
 */
#include "afds/module/afds_services.h"

HMODULE moduleHandle = nullptr;
int32_t IsVirtualCockpit = 0;

HubSwitchSoundFn hubSwitchSound = nullptr;
HubSwitchSoundFn hubSwitchSound2 = nullptr;
HubSwitchSoundFn hubFuelControlSound = nullptr;
HubNumberedSoundFn hubNumberedSound = nullptr;
HubSoundControlFn hubSoundControl = nullptr;
HubSoundServiceFn hubSoundLoader = nullptr;

void PlaySwitchClick(int32_t kind) {
    if (hubSwitchSound != nullptr) hubSwitchSound(kind);
}

void PlayGuardedSwitchClick(int32_t state) {
    if (hubSwitchSound2 != nullptr) hubSwitchSound2(state);
}

void ControlHubSound(void* handle, int32_t volume, int32_t action, int32_t levelMode) {
    if (hubSoundControl != nullptr) hubSoundControl(handle, volume, action, levelMode);
}

void ResetAfdsServices() {
    moduleHandle = nullptr;
    IsVirtualCockpit = 0;
    hubSwitchSound = nullptr;
    hubSwitchSound2 = nullptr;
    hubFuelControlSound = nullptr;
    hubNumberedSound = nullptr;
    hubSoundControl = nullptr;
    hubSoundLoader = nullptr;
}

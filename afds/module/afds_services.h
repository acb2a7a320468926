// Module state of BQ52Afds that every part of it may use: the module handle, the
// virtual-cockpit flag and the hub services copied at connect.
#pragma once

#include <cstdint>

#include "gaugekit/hub_records.h"

extern HMODULE moduleHandle;
// 1 when the module's own file is the virtual-cockpit copy ("BQ52AfdsVC").
extern int32_t IsVirtualCockpit;

extern HubSwitchSoundFn hubSwitchSound;
extern HubSwitchSoundFn hubSwitchSound2;
extern HubSwitchSoundFn hubFuelControlSound;
extern HubNumberedSoundFn hubNumberedSound;
extern HubSoundControlFn hubSoundControl;
extern HubSoundServiceFn hubSoundLoader;

// The hub's switch click: kind 0 for push buttons, 1 for switches.
void PlaySwitchClick(int32_t kind);
// The hub's click of a guarded switch.
void PlayGuardedSwitchClick(int32_t state);
// The hub's control of a sound by its handle (NULL service: nothing).
void ControlHubSound(void* handle, int32_t volume, int32_t action, int32_t levelMode);

void ResetAfdsServices();

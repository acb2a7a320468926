// The crew alert lists: the ordered message list of the AlertRecord (warnings,
// then cautions, then advisories, each newest first, at most 48), its paging in
// tens onto the ten display lines, cancel and recall, the status page, the two
// five-slot tone queues with the "WARNING", "CAUTION" and "FIRE" sounds, the
// master lights and the takeoff inhibits.
#pragma once

#include <cstdint>

#include "panel/gauges.h"
#include "systems/alert_tones.h"


void AddAlertMessage(int32_t number);
void RemoveAlertMessage(int32_t number);
void SelectAlertPage(int32_t count);
int32_t RefreshAlertDisplay(AfdsRecord* afds, AlertRecord* alert);
void AddStatusMessage(int32_t number);
void RemoveStatusMessage(int32_t number);
// 1 when the status page shows the number.
int32_t StatusMessageShown(int32_t number);
// Adds the number when it stands and is not shown, removes it when it is shown
// and no longer stands.
void ShowStatusMessage(int32_t number, bool stands);

// The SMC gauge's two buttons (also commands 91 and 92 and their key assignments).
BOOL FSAPI CancelAlertMessages(PPIXPOINT point, FLAGS32 flags);
BOOL FSAPI RecallAlertMessages(PPIXPOINT point, FLAGS32 flags);

// Before the messages of a frame: the takeoff inhibits from the air/ground state.
void UpdateTakeoffInhibits();
// After the messages of a frame: tones, fire bell, master lights, recall timeout.
void ServeAlertTonesAndLights();

void ResetAlertListState();

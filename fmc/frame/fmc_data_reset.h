// The FMC data reset (steps of the frame's table): ResetFmcData after 30 s
// without power, ClearFmcDataForLoad when no usable state file exists and after
// a flight. Both leave the MENU page shown.
#pragma once

void ResetFmcData();
void ClearFmcDataForLoad();
// The four alternate records to their reset values (the page index back to 1).
void ResetAlternateRecords();

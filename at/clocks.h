// The two flight-deck clocks: the clock value (day x 24 + time of day, hours, so
// it grows across midnight) and each clock's chronometer and elapsed-time
// counter, kept in the CockpitStateRecord's ClockTimerBlocks so that they
// outlast a reload of the module. The CHR buttons and ET switches arrive as
// the external commands 176 to 179.
#pragma once

#include <cstdint>

#include "gaugekit/records/cockpit_state_record.h"

// ET switch positions.
enum EtSwitch : int32_t { ET_SWITCH_HOLD = 0, ET_SWITCH_RUN = 1, ET_SWITCH_RESET = 2 };

void StepChronometer(ClockTimerBlock* block, double clockHours);
void SetElapsedTimeSwitch(ClockTimerBlock* block, double clockHours, int32_t position);
// The clocks' values, first in the 100-ms cycle, on the time tokens the 500-ms
// cycle refreshed.
void UpdateClockValues();
void ResetClocks();

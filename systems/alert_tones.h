// The tone queues of the crew alerting: five caution-tone and five warning-tone
// slots in the AlertRecord. Requests 1..4 go into the first free slot; the tone
// and light service of the alert lists plays and frees them.
#pragma once

#include <cstdint>

#include "gaugekit/hub_records.h"

// The 1-based slot the request went into, or 0 when all five are taken (or there
// is no record).
int32_t QueueCautionTone(int32_t request, AlertRecord* alert);
int32_t QueueWarningTone(int32_t request, AlertRecord* alert);
// Frees caution slot 1..5 (other values: nothing); returns 0, the caller's value
// for "no slot held".
int32_t ClearCautionToneSlot(int32_t slot, AlertRecord* alert);

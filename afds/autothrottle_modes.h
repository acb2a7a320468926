// The autothrottle mode: what the thrust module is to do with the levers. The AT
// module reads AfdsRecord.autothrottleMode and moves them; this logic only moves
// the mode on by itself (power, availability, the flight phase).
#pragma once

void UpdateAutothrottleMode();

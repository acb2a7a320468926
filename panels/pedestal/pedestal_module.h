// The gauges of BQ52Pedestal, in the order of the module's gauge list, and the
// gauge callback of the gauges that bind the module.
#pragma once

#include "panel/gauges.h"

extern GAUGEHDR engineBlockGauge;
extern GAUGEHDR fireGauge;
extern GAUGEHDR altGearGauge;
extern GAUGEHDR testGauge;
extern GAUGEHDR trimsGauge;
extern GAUGEHDR controlValvesGauge;
extern GAUGEHDR audioGauge;
extern GAUGEHDR strimVcGauge;

void FSAPI PedestalGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
// The element whose picture is resource `id`, searched from the gauge's list.
PELEMENT_HEADER FindPedestalElement(PGAUGEHDR gauge, uint32_t id);

// The tooltip arguments as the simulator fills them: the stab trim units of
// argument 1 (left) or 2 (right), and the rudder trim actuator's units.
const char* StabTrimTooltipArgument(int argument);
const char* RudderTrimTooltipArgument();

// The gauges of BQ52Pedestal, in the order of the module's gauge list, and the
// gauge callback of the gauges that bind the module.
#pragma once

#include "panel/gauges.h"

extern GAUGEHDR fireGauge;
extern GAUGEHDR altGearGauge;
extern GAUGEHDR testGauge;
extern GAUGEHDR controlValvesGauge;

void FSAPI PedestalGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
// The element whose picture is resource `id`, searched from the gauge's list.
PELEMENT_HEADER FindPedestalElement(PGAUGEHDR gauge, uint32_t id);

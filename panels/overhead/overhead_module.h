// The five gauges of BQ52Overhead, in the order of the module's gauge list, and
// the module's one gauge callback (Hydraulics').
#pragma once

#include "panel/gauges.h"

extern GAUGEHDR hydraulicsGauge;
extern GAUGEHDR electricsGauge;
extern GAUGEHDR fuelGauge;
extern GAUGEHDR pneumaticsGauge;
extern GAUGEHDR pressurizationGauge;

void FSAPI OverheadGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);

// The predictions of the four alternates (ComputePredictions, a step of the FMS
// cycle every 10 s while a route is active, and at once when the ALTN pages ask):
// the alternates the crew did not enter follow the nearest airports, each is
// predicted (PredictAlternates) and the four are sorted by arrival time.
#pragma once

#include "fmc/records/fmc_records.h"
#include "gaugekit/records/all_records.h"

void ComputePredictions(FmcDataTable* table, CockpitStateRecord* cockpit, AlternateBlock* block, FmcRoute* route);
void PredictAlternates(CockpitStateRecord* cockpit, FmcDataTable* table, AlternateBlock* block, FmcRoute* route);

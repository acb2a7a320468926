/*
 * Holds the module's single data object and resets it by assignment.
 */
#include "fmc/records/fmc_data.h"

FmcData fmcData;

void InitFmcData() { fmcData = {}; }

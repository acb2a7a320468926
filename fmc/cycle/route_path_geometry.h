// Points of the route that no database gives: where the route crosses a radial
// or a distance circle about a FIX INFO fix and where it passes abeam of it, with
// the time and altitude predicted there, and the end points of the procedure legs
// that a course and a condition define (a DME distance, a radial, an altitude,
// vectors).
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "gaugekit/records/all_records.h"

// The time and altitude `along` nm into a segment of `length` nm between two
// predictions; beyond the end (or on a segment of no length) the end values.
void InterpolatePrediction(float time0, int32_t altitude0, float time1, int32_t altitude1, float along,
                           float length, float* time, float* altitude);
// The point where the route passes abeam of the fix (within 75 nm), into the
// record's abeam line; the caller has reset it.
void ComputeAbeamPoint(const FmcRoute* route, FixInfoRecord* fix, const FmcStateRecord* state);
// The first crossing of the route of the route state (1 RTE 1, 2 RTE 2, else the
// pre-modification copy) with each radial or distance line of the record, and the
// abeam point when its line asks for one; lines without a crossing keep none.
void ComputeFixCrossing(FixInfoRecord* fix, const FmcRoute* rte1, const FmcRoute* rte2,
                        const FmcRoute* preModification, const FmcStateRecord* state);
// Places the route's procedure legs of sub-kinds 1 to 5 (course to a DME distance,
// to a radial, to an altitude, vectors), names the climb legs by their altitude and
// recomputes the leg courses. Every FMS cycle for RTE 1 and RTE 2.
void UpdateLegPredictionTexts(FmcRoute* route, CockpitStateRecord* cockpit, PerformanceRecord* performance,
                              float altitudeFt, float airspeedKt, FmcStateRecord* state, AfdsRecord* afds,
                              float headingDeg);

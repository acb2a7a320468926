// The takeoff stabilizer trim (units) for a centre of gravity (percent of the
// mean chord) and a gross weight (1000 lb): the FMC's TAKEOFF REF page and the
// thrust module's panel snapshot take it from here.
#pragma once

double TakeoffStabTrim(double cgPercent, double weightKlb);

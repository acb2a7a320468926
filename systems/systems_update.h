// The systems update of the aircraft's systems logic, run by the AFDS frame after
// the AFDS update on every frame. Empty until the systems logic comes: scenarios
// set the power, hydraulic, IRS and trim fields the autopilot reads.
#pragma once

void SystemsUpdate();

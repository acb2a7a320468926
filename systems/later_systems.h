// The system functions that the systems update calls and that are still empty:
// each keeps its place in the frame order until its system comes.
#pragma once

void UpdateFlightControls();

/*
 * With limits 10 and 12, a value of 11 keeps whichever output came before.
 */
#include "gaugekit/logic/hysteresis.h"

bool UpdateHysteresis(Hysteresis& hysteresis, double value, double offBelow, double onAtOrAbove) {
    if (value >= onAtOrAbove) hysteresis.output = true;
    else if (value < offBelow) hysteresis.output = false;
    return hysteresis.output;
}

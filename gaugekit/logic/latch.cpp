#include "gaugekit/logic/latch.h"

bool UpdateLatch(Latch& latch, bool set, bool reset) {
    if (set) latch.output = true;
    // Tested after `set`, which is what lets reset win.
    if (reset) latch.output = false;
    return latch.output;
}

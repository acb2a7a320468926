// A set/reset latch: a memory that holds a fault, a request or a warning until
// its reset condition.
#pragma once

struct Latch {
    bool output = false;
};

// Sets the latch while `set` holds and clears it while `reset` holds; reset wins
// when both hold, so a held reset keeps a warning off. Returns the output.
bool UpdateLatch(Latch& latch, bool set, bool reset);

/*
 * Keeps the latest value of each simulator token in one array indexed by token id, so a refresh
 * and the reads after it meet on the same slot.
 */
#include "at/at_tokens.h"

#include "gaugekit/logic/ticks.h"

#include "gaugekit/panel_calls.h"

static MODULE_VAR tokenVars[kTokenIdLimit];

// The system's tick helper: one less than the counter's period.

double RefreshToken(GAUGE_TOKEN id) {
    if (id >= kTokenIdLimit) return 0.0;
    MODULE_VAR* var = &tokenVars[id];
    var->id = id;
    lookup_var(var);
    return var->var_value.n;
}

void RefreshTokens(const GAUGE_TOKEN* ids, int count) {
    for (int i = 0; i < count; ++i) RefreshToken(ids[i]);
}

double TokenValue(GAUGE_TOKEN id) { return id < kTokenIdLimit ? tokenVars[id].var_value.n : 0.0; }

int32_t TickNow() { return static_cast<int32_t>(TokenValue(TOKEN_TICK18)); }

int32_t TicksSince(int32_t start, int32_t now) { return TicksBetween(start, now); }

void ResetAtTokens() {
    // The rest of the slot becomes zero, so TokenValue returns 0 until the next refresh.
    for (GAUGE_TOKEN id = 0; id < kTokenIdLimit; ++id) tokenVars[id] = MODULE_VAR{id};
}

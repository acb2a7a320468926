/*
 * Wraps a token number in a zeroed MODULE_VAR for ReadToken.
 */
#include "fmc/nav/nav_tokens.h"

#include "gaugekit/panel_calls.h"

double ReadNavToken(NavToken token) {
    MODULE_VAR var = {};
    var.id = token;
    return ReadToken(&var);
}

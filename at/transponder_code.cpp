#include "at/transponder_code.h"

#include "at/at_tokens.h"
#include "gaugekit/panel_calls.h"

// Four digits entered: the code has reached its fourth BCD digit.
static constexpr int32_t kFourDigitsEntered = 0x1000;

void EnterTransponderDigit(int32_t digit) {
    const int32_t code = static_cast<int32_t>(RefreshToken(kTransponderCodeToken));
    int32_t next = digit;
    if (code >= 1 && code < kFourDigitsEntered) next = code * 16 + digit;
    trigger_key_event(kTransponderCodeEvent, static_cast<UINT32>(next));
}

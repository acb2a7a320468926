// What tests see of the TCAS computer stand-in: the record of the calls the
// module made (export TcasGetCalls; never called by the module itself).
#pragma once

#include <cstdint>

// The ordinals the computer offers.
inline constexpr int kTcasOrdinals[] = {1, 2, 3, 8, 12, 13, 14, 15};
inline constexpr int kTcasHighestOrdinal = 15;

struct TcasCalls {
    int32_t count[kTcasHighestOrdinal + 1];   // calls per ordinal
    int32_t lastCreateKind;                   // the argument of ordinal 1
    int32_t lastHandle;                       // the handle ordinal 1 answered
    int32_t liveHandles;                      // created and not yet released
    int32_t lastReleasedHandle;
    const void* ownState;                     // kept by ordinal 14
    const void* intruderInput;                // kept by ordinal 15
};

#define TCAS_GET_CALLS_SYMBOL "TcasGetCalls"
typedef const TcasCalls* (*TcasGetCallsFn)();

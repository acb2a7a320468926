// What tests see of the procedures module stand-in: its mode variable and the
// record of the calls it was given (export OrvexGetCalls; never called by the FMC).
#pragma once

#include <cstdint>

inline constexpr char kOrvexModeVariable[] = "ORVEX_MODE";
inline constexpr char kOrvexModeOk[] = "ok";
inline constexpr char kOrvexModeInitFails[] = "init-fails";
inline constexpr char kOrvexModeMissing[] = "missing";

inline constexpr int kOrvexPathBytes = 128;

struct OrvexCalls {
    int32_t init;
    int32_t uninit;
    int32_t fileInfo;
    int32_t write;
    int32_t airportFileReads;  // airport files read (each is kept parsed until it changes)
    char databasePath[kOrvexPathBytes];
    char schemaPath[kOrvexPathBytes];
};

#define ORVEX_GET_CALLS_SYMBOL "OrvexGetCalls"
typedef const OrvexCalls* (*OrvexGetCallsFn)();

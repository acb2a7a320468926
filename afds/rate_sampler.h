// A rate measured between samples taken at least a minimum interval apart on the
// system millisecond clock; between samples the last rate stands. The control
// laws use one each for the roll rate, the localizer deviation rate, the engine
// trend and the vertical-speed trend.
#pragma once

#include <cstdint>

struct RateSampler {
    bool started;
    uint32_t lastMs;
    double lastValue;
    double rate;
};

inline constexpr RateSampler kUnstartedRate = {false, 0, 0.0, 0.0};

// The rate per millisecond times `scale`, recomputed when at least minIntervalMs
// (and at least 1 ms) passed since the last sample; the first call only takes the
// start values.
double SampleRate(RateSampler* sampler, double value, uint32_t nowMs, uint32_t minIntervalMs, double scale);

/*
 * Measures the change since a stored sample, which stays put until enough time has passed to
 * divide by.
 */
#include "afds/rate_sampler.h"

double SampleRate(RateSampler* sampler, double value, uint32_t nowMs, uint32_t minIntervalMs, double scale) {
    if (!sampler->started) {
        sampler->started = true;
        sampler->lastMs = nowMs;
        sampler->lastValue = value;
        return sampler->rate;
    }
    // Unsigned difference: correct across the wrap of the 32-bit millisecond count.
    const uint32_t elapsedMs = nowMs - sampler->lastMs;
    // The zero test protects the division below when minIntervalMs is 0.
    if (elapsedMs == 0 || elapsedMs < minIntervalMs) return sampler->rate;
    sampler->rate = (value - sampler->lastValue) / elapsedMs * scale;
    sampler->lastMs = nowMs;
    sampler->lastValue = value;
    return sampler->rate;
}

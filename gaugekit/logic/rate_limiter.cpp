/*
 * Steps the stored output towards a target without overshooting it.
 */
#include "gaugekit/logic/rate_limiter.h"

#include <algorithm>

double UpdateRateLimiter(RateLimiter& limiter, double target, double risePerSecond, double fallPerSecond,
                         double elapsedSeconds) {
    // Negative time counts as zero, so the output holds. From 10 towards 12 at 5 per second, one
    // second gives 12.
    const double seconds = std::max(elapsedSeconds, 0.0);
    if (target > limiter.output) {
        limiter.output = std::min(target, limiter.output + std::max(risePerSecond, 0.0) * seconds);
    } else {
        limiter.output = std::max(target, limiter.output - std::max(fallPerSecond, 0.0) * seconds);
    }
    return limiter.output;
}

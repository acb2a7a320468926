// A rate limiter: an output that follows its target no faster than a rise and a
// fall rate (a pressure building, a needle, a lever driven by a servo).
#pragma once

struct RateLimiter {
    double output = 0.0;   // a state starting elsewhere names its value here
};

// Moves the output towards `target` by at most the rate times `elapsedSeconds`
// and returns it. Rates are per second and positive; a rate of 0 holds the output
// in that direction.
double UpdateRateLimiter(RateLimiter& limiter, double target, double risePerSecond, double fallPerSecond,
                         double elapsedSeconds);

// The steps of the module's other units as the tests see them: each call is
// recorded by name, in order, so that a test can check what the frame called and
// when. Reset() puts them in the frame's step table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace recording_steps {

extern std::vector<std::string> calls;
// What RouteHasOrigin answers.
extern int32_t routeHasOrigin;

void Reset();
int Count(const std::string& name);

}  // namespace recording_steps

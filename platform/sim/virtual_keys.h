// Virtual-key codes by the names scripts write: a VK_ name, a single letter or
// digit (the key that types it), or the code as a number of two characters or
// more ("0x41", "65"; a lone digit is the digit's key).
#pragma once

#include <optional>
#include <string_view>

namespace sim {

std::optional<int> ParseVirtualKey(std::string_view text);

}  // namespace sim

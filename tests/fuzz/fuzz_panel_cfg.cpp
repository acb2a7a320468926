// panel.cfg: any text gives a configuration and a list of problems, never a crash.
#include <cstdint>
#include <string_view>

#include "sim/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sim::PanelConfig config = sim::ParsePanelConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& window : config.windows) {
        for (const auto& gauge : window.gauges) {
            if (gauge.module.empty() || gauge.gauge.empty()) __builtin_trap();
        }
    }
    return 0;
}

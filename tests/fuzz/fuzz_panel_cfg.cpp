// panel.cfg: any text gives a configuration and a list of problems, never a crash.
#include <cstdint>
#include <string_view>

#include "fuzz_harness.h"
#include "sim/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sim::PanelConfig config = sim::ParsePanelConfig(fuzz::Text(data, size));
    for (const auto& window : config.windows) {
        for (const auto& gauge : window.gauges) {
            FUZZ_CHECK(!gauge.module.empty() && !gauge.gauge.empty());
        }
    }
    return 0;
}

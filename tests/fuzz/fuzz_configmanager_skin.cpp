// The configuration manager's region-data, cursor and picture readers on any bytes.
#include <cstdint>
#include <string>

#include "fuzz_harness.h"
#include "configmanager/core/window_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string error;
    const std::optional<QRegion> region = cm::region_from_data(bytes, &error);
    if (region) cm::region_data(*region);
    cm::cursor_from_file(bytes);
    cm::picture_from_bmp(bytes);
    return 0;
}

// The simulator's server walking a request list a client wrote into its view.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_harness.h"
#include "fsuipc/fsuipc_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto image = std::make_unique<fsuipc::OffsetImage>();
    std::vector<uint8_t> view(fsuipc::kIpcViewBytes, 0);
    std::memcpy(view.data(), data, size < view.size() ? size : view.size());
    std::vector<fsuipc::WriteLogEntry> log;
    fsuipc::ServeRequestList(view.data(), static_cast<uint32_t>(view.size()), *image, &log);
    return 0;
}

// The client's copy of read answers from a view another process wrote: the
// input is the reads' sizes and then the view's bytes as that process left them.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_harness.h"
#include "panelinterface/fsuipc_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t reads = data[0] % 16 + 1;
    RequestList list;
    std::vector<std::vector<uint8_t>> destinations;
    size_t at = 1;
    for (size_t i = 0; i < reads && at + 1 < size; ++i, at += 2) {
        const uint32_t bytes = static_cast<uint32_t>(data[at] | (data[at + 1] << 8)) % 2048;
        if (!list.Fits(fsuipc::kIpcReadHeaderBytes, bytes)) break;
        destinations.emplace_back(bytes);
        list.AddRead(static_cast<uint16_t>(i * 64), bytes, bytes > 0 ? destinations.back().data() : nullptr);
    }
    std::vector<uint8_t> view(fsuipc::kIpcViewBytes, 0);
    if (at < size) std::memcpy(view.data(), data + at, size - at < view.size() ? size - at : view.size());
    CopyFsuipcResults(view.data(), static_cast<uint32_t>(view.size()), list);
    return 0;
}

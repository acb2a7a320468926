// What display clients send the MCPR19 display server, cut into reads by the
// input's first byte: identities and electrical states, whole or in pieces.
// Whatever arrives, the slot's buffer never holds more than one message.
#include <cstdint>

#include "fuzz_harness.h"
#include "panelinterface/display_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = static_cast<size_t>(data[0] % 32) + 1;
    ClientSlot slot;
    for (size_t at = 1; at < size; at += piece) {
        const size_t count = size - at < piece ? size - at : piece;
        const ClientInputResult result = TakeClientInput(slot, data + at, count);
        FUZZ_CHECK(slot.kind <= CLIENT_EICAS_LOWER);
        FUZZ_CHECK(slot.input.size() < static_cast<size_t>(kElectricalRecordBytes));
        FUZZ_CHECK(!result.indication || slot.kind == CLIENT_EICAS_LOWER);
    }
    return 0;
}

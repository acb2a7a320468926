/*
 * Puts caution and warning tone requests into the first free slot of the matching queue in the
 * AlertRecord, giving up when it is full or the record is null.
 */
#include "systems/alert_tones.h"

namespace {

constexpr int32_t kToneSlots = 5;

// Zero marks a free slot.
int32_t QueueTone(int32_t request, int32_t* slots) {
    for (int32_t slot = 0; slot < kToneSlots; ++slot) {
        if (slots[slot] == 0) {
            slots[slot] = static_cast<uint8_t>(request);   // the request is taken as a byte
            return slot + 1;
        }
    }
    return 0;
}

}  // namespace

int32_t QueueCautionTone(int32_t request, AlertRecord* alert) {
    return alert != nullptr ? QueueTone(request, alert->cautionToneSlots) : 0;
}

int32_t QueueWarningTone(int32_t request, AlertRecord* alert) {
    return alert != nullptr ? QueueTone(request, alert->warningToneSlots) : 0;
}

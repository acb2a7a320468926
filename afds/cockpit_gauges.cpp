// Reading the small cockpit gauges' elements as the simulator would update them,
// and their state back to load.
#include "afds/cockpit_gauges.h"

namespace {

// Finds a picture's element in a gauge's tree and runs its update callback to return the current
// value; also resets the gauges' state.
constexpr int kMaxElementDepth = 8;

PELEMENT_HEADER FindNth(PELEMENT_HEADER* list, uint32_t id, int& nth, int depth) {
    // The depth limit ends the search if element lists refer back to each other.
    if (list == nullptr || depth > kMaxElementDepth) return nullptr;
    for (int i = 0; list[i] != nullptr; ++i) {
        // The count drops on matches alone and is shared by the whole recursion, so nth 1 means
        // the second match in depth-first order.
        if (list[i]->resource_id == id && list[i]->element_type != ELEMENT_TYPE_STATIC_IMAGE && nth-- == 0) return list[i];
        if (PELEMENT_HEADER found = FindNth(list[i]->next_element, id, nth, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

double CockpitElementValue(PGAUGEHDR gauge, uint32_t id, int nth) {
    PELEMENT_HEADER element = FindNth(gauge->elements_list, id, nth, 0);
    if (element == nullptr) return -1.0;
    double value = -1.0;
    switch (element->element_type) {
        case ELEMENT_TYPE_ICON: value = reinterpret_cast<PELEMENT_ICON>(element)->update_cb(element); break;
        case ELEMENT_TYPE_NEEDLE: value = reinterpret_cast<PELEMENT_NEEDLE>(element)->update_cb(element); break;
        case ELEMENT_TYPE_STRING: value = reinterpret_cast<PELEMENT_STRING>(element)->update_cb(element); break;
        case ELEMENT_TYPE_MOVING_IMAGE: value = reinterpret_cast<PELEMENT_MOVING_IMAGE>(element)->update_y_cb(element); break;
        default: break;
    }
    // Read after the callback, which may itself have changed the hidden flag.
    return (element->image_flags & IMAGE_HIDDEN) ? -1.0 : value;
}

void ResetCockpitGaugeState() {
    ResetNavPanelState();
    ResetAlertGaugeState();
}

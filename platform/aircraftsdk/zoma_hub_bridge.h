// The hub's side of ZOMASDK.DLL inside the simulator: the aircraft data record
// made from the AfdsRecord, and the external commands the library posts, handed
// to the hub one at a time as its command slot frees.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "aircraftsdk/aircraft_sdk.h"
#include "gaugekit/records/afds_record.h"
#include "gaugekit/records/hub_main_record.h"

namespace aircraftsdk {

ZomaData ZomaDataFromAfds(const AfdsRecord& afds);

// Commands a peer may have waiting; more are refused, since a hub whose slot is
// never cleared (no module executing) must not let a peer grow the queue forever.
inline constexpr size_t kMaxPendingCommands = 64;

class ZomaHubBridge {
public:
    bool Queue(int32_t code, double value) {
        if (pending_.size() >= kMaxPendingCommands) return false;
        pending_.emplace_back(code, value);
        return true;
    }
    // Posts the next command when the executing module has cleared the last one.
    template <typename PostFn>
    void Deliver(const HubMainRecord* hub, PostFn post) {
        if (hub == nullptr || pending_.empty() || hub->commandCode != COMMAND_NONE) return;
        post(pending_.front().first, pending_.front().second);
        pending_.pop_front();
    }
    size_t Pending() const { return pending_.size(); }

private:
    std::deque<std::pair<int32_t, double>> pending_;
};

}  // namespace aircraftsdk

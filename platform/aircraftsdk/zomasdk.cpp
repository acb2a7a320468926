// ZOMASDK.DLL: the ZOMA aircraft's link for outside programs. The aircraft's hub
// lives in the simulator's process; the library reaches it over the simulator's
// socket (platform/fsuipc/fsuipc_ipc.h), where the hub bridge answers with the
// aircraft's data record and posts the commands into the hub's command slot.
#include <cstring>

#include <unistd.h>

#include "aircraftsdk/aircraft_sdk.h"
#include "fsuipc/fsuipc_ipc.h"

namespace {

// The aircraft answers within a frame or two; a lost simulator must not stall
// the caller's loop for long.
constexpr int kHubTimeoutMs = 500;

int hubSocket = -1;

void Disconnect() {
    if (hubSocket >= 0) close(hubSocket);
    hubSocket = -1;
}

bool Exchange(fsuipc::PeerRequest request, int32_t* result, void* payload, uint32_t capacity, uint32_t* bytes) {
    if (hubSocket < 0) return false;
    fsuipc::PeerReplyHeader reply{};
    if (!fsuipc::ExchangeFrame(hubSocket, request, kHubTimeoutMs, &reply, payload, capacity, bytes)) {
        // A frame answered late would be read as the next one's answer.
        Disconnect();
        return false;
    }
    *result = reply.result;
    return true;
}

fsuipc::PeerRequest Frame(uint32_t kind, int32_t code, double value) {
    fsuipc::PeerRequest request{};
    request.kind = kind;
    request.code = code;
    request.value = value;
    return request;
}

}  // namespace

extern "C" int32_t ZOMASession(int32_t open, int32_t tag) {
    if (open == 0) {
        int32_t result = 0;
        Exchange(Frame(fsuipc::kFrameZomaSession, 0, tag), &result, nullptr, 0, nullptr);
        Disconnect();
        return 0;
    }
    Disconnect();
    hubSocket = fsuipc::ConnectSimulator(fsuipc::SimulatorSocketPath());
    int32_t result = kSdkFailure;
    if (!Exchange(Frame(fsuipc::kFrameZomaSession, 1, tag), &result, nullptr, 0, nullptr) || result != 0) {
        Disconnect();
        return kSdkFailure;
    }
    return 0;
}

extern "C" void ReadZOMAData(void* record) {
    ZomaData data{};
    int32_t result = kSdkFailure;
    uint32_t bytes = 0;
    if (Exchange(Frame(fsuipc::kFrameZomaRead, 0, 0.0), &result, &data, sizeof(data), &bytes) && result == 0 &&
        bytes == sizeof(data)) {
        std::memcpy(record, &data, sizeof(data));
    }
}

extern "C" int32_t SendZOMACommand(int32_t code, int32_t value) {
    int32_t result = kSdkFailure;
    Exchange(Frame(fsuipc::kFrameZomaCommand, code, value), &result, nullptr, 0, nullptr);
    return result;
}

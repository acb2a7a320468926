// Vexo_Connector.dll as this machine has it: no Vexo aircraft; the record is
// what a test put there, every call is recorded.
#include <cstring>

#include "aircraftsdk/sdk_fakes.h"

namespace {
VexoFake fake{};
}

extern "C" VexoFake* VexoGetFake() { return &fake; }

extern "C" int32_t OpenVexoConnection(const char* client, const char* key, int32_t mode) {
    fake.client = client != nullptr ? client : "";
    fake.key = key != nullptr ? key : "";
    fake.calls.push_back({"OpenVexoConnection", {mode, 0, 0}});
    return 0;
}

extern "C" int32_t CloseVexoConnection() {
    fake.calls.push_back({"CloseVexoConnection", {0, 0, 0}});
    return 0;
}

extern "C" void ReadVexoVariables(void* record) { std::memcpy(record, &fake.data, sizeof(fake.data)); }

extern "C" int32_t SendCommand(int32_t group, int32_t command, int32_t parameter) {
    fake.calls.push_back({"SendCommand", {group, command, parameter}});
    return 0;
}

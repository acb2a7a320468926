// QEL.DLL as this machine has it: no QEL aircraft, so the session answers -1
// unless a test says otherwise; the record is what the test put there.
#include <cstring>

#include "aircraftsdk/sdk_fakes.h"

namespace {
QelFake fake{QelData{}, kSdkFailure, {}};
}

extern "C" QelFake* QelGetFake() { return &fake; }

extern "C" int32_t QELSession(int32_t open, int32_t tag) {
    fake.calls.push_back({"QELSession", {open, tag, 0}});
    return fake.sessionResult;
}

extern "C" void ReadQELData(void* record) {
    fake.calls.push_back({"ReadQELData", {0, 0, 0}});
    std::memcpy(record, &fake.data, sizeof(fake.data));
}

extern "C" int32_t SendQELCommand(int32_t code, int32_t value) {
    fake.calls.push_back({"SendQELCommand", {code, value, 0}});
    return 0;
}

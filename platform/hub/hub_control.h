// What the simulator stand-in and the tests control in the hub stand-in ZOMA.dll:
// its version answer, posted commands, scripted key tests and the record of the
// services the gauge modules called. Reached through the one export HubGetControl;
// never called by system code.
#pragma once

#include <cstdint>

#include "gaugekit/records/system_hub_table.h"

struct HubServiceCall {
    const char* service;   // "SwitchSoundService", "NumberedSoundService", ...
    int32_t args[4];       // integer arguments in order (a pointer argument as its address)
    double value;          // the double argument, where the service takes one
    char text[64];         // the text argument (a WAVE resource name), where it takes one
};

struct HubControl {
    // The answer to message 0x601 (202 unless set).
    void (*setVersion)(int32_t version);
    // Writes a command code and value into the HubMainRecord, as the hub's menus do.
    void (*postCommand)(int32_t code, double value);
    SystemHubTable* (*table)();
    // Assignment word i of the KeyAssignmentRecord in the hub's own format (README).
    void (*setAssignment)(int32_t word, uint32_t assignment);
    // Overrides the key test of word i: result for every mode, or -1 for the real test.
    void (*setKeyTestResult)(int32_t word, int32_t result);
    int32_t (*serviceCallCount)();
    const HubServiceCall* (*serviceCall)(int32_t index);
    void (*clearServiceCalls)();
    // Every record zeroed and the hub-filled fields filled again, as at load.
    void (*reset)();
    // The hub's language (a Windows language id), as its Preferences dialog sets it.
    void (*setLanguage)(int32_t language);
    // Text id in the hub's language as the hub loads it: at most size - 1 bytes,
    // terminated; the count. Empty while no language module has published itself.
    int32_t (*loadText)(uint32_t id, char* buffer, int32_t size);
    // The same with each "%d" filled with the number.
    int32_t (*loadFilledText)(uint32_t id, int32_t number, char* buffer, int32_t size);
    // The name of assignment word i (text 1001 + i); empty for a word without one.
    int32_t (*assignmentName)(int32_t word, char* buffer, int32_t size);
    // A message box with text id ("%d" filled with the number), as the hub shows
    // its warnings.
    void (*showMessage)(uint32_t id, int32_t number);
};

#define HUB_CONTROL_SYMBOL "HubGetControl"
typedef const HubControl* (*HubGetControlFn)();

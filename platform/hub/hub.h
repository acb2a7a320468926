// Inside the hub stand-in: its records, its services and its answers on the
// simulator's main window. See README.md for the choices made here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gaugekit/records/language_record.h"
#include "hub/hub_control.h"
#include "win32/win32.h"

namespace hub {

// Records: every shared record zeroed at its full size, then the hub-written
// fields filled. Allocated once; Reset zeroes and refills them in place, so the
// addresses the modules hold stay valid.
SystemHubTable* Table();
void CreateRecords();
void ResetRecords();
void FreeRecords();
void FillHubFields(HWND simulatorWindow);

// Services: spies that record their calls; the key tests answer from the keyboard.
void InstallServices();
void RecordCall(const char* service, const int32_t* args, int argCount, double value, const char* text);
int32_t CallCount();
const HubServiceCall* Call(int32_t index);
void ClearCalls();
void SetAssignment(int32_t word, uint32_t assignment);
void SetKeyTestResult(int32_t word, int32_t result);
void ResetKeyState();

// Texts, from the language module named in the language record, in the hub's
// language (its settings file, or SetLanguage); each answers the bytes copied,
// cut to size - 1 and terminated.
extern LanguageRecord languageRecord;
void LoadLanguageSetting(HINSTANCE hubModule);
void SetLanguage(int32_t language);
int32_t Language();
int32_t LoadText(uint32_t id, char* buffer, int32_t size);
int32_t LoadFilledText(uint32_t id, int32_t number, char* buffer, int32_t size);
int32_t LoadAssignmentName(int32_t word, char* buffer, int32_t size);
void ShowTextMessage(uint32_t id, int32_t number);

// The window protocol.
void SetVersion(int32_t version);
int32_t Version();
void AttachToWindow();
void DetachFromWindow();

}  // namespace hub

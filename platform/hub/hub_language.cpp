// The hub's texts: loaded by id from the language module whose handle stands in
// the language record, in the language of the hub's settings, as LoadStringA
// gives them (code page 1252). The hub fills "%d" in its texts itself and never
// hands a text to a formatting function, so a translation's stray conversion
// can do no harm.
#include <algorithm>
#include <string>
#include <vector>

#include "gaugekit/hub_binding.h"
#include "gaugekit/records/key_assignment_record.h"
#include "gaugekit/records/language_record.h"
#include "hub/hub.h"

namespace hub {

LanguageRecord languageRecord;

namespace {

constexpr char kSettingsSection[] = "Preferences";
constexpr char kLanguageKey[] = "Language";
// Without a setting the hub speaks English.
constexpr int32_t kDefaultLanguage = kLanguageEnglish;
// The hub's text buffers: no table text comes near it.
constexpr int kTextBufferBytes = 1024;
constexpr char kMessageCaption[] = "Corvane";

int32_t language = kDefaultLanguage;

int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) return 0;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

// The text in the hub's language: LoadString answers in the thread's, so the hub
// sets it for the load and gives the simulator's back.
std::string Text(UINT id) {
    if (languageRecord.languageModule == nullptr) return "";
    std::vector<char> buffer(kTextBufferBytes);
    const LCID simulatorLocale = GetThreadLocale();
    SetThreadLocale(MAKELCID(static_cast<WORD>(language), SORT_DEFAULT));
    const int count = LoadStringA(languageRecord.languageModule, id, buffer.data(), kTextBufferBytes);
    SetThreadLocale(simulatorLocale);
    return std::string(buffer.data(), static_cast<size_t>(count));
}

// Each "%d" becomes the number; every other character stays as it stands.
std::string Filled(const std::string& text, int32_t number) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            filled += std::to_string(number);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace

// The settings file sits beside the hub: Modules\ZOMA.ini, [Preferences] Language=
// a Windows language id (1036 French, 1031 German, 1033 English).
void LoadLanguageSetting(HINSTANCE hubModule) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(hubModule, path, sizeof(path));
    language = kDefaultLanguage;
    if (length == 0 || length >= sizeof(path)) return;
    std::string settings(path, length);
    const size_t dot = settings.find_last_of('.');
    settings = (dot == std::string::npos ? settings : settings.substr(0, dot)) + ".ini";
    const UINT chosen = GetPrivateProfileIntA(kSettingsSection, kLanguageKey, kDefaultLanguage, settings.c_str());
    language = chosen <= 0xFFFF ? static_cast<int32_t>(chosen) : kDefaultLanguage;
}

void SetLanguage(int32_t newLanguage) {
    language = newLanguage >= 0 && newLanguage <= 0xFFFF ? newLanguage : kDefaultLanguage;
}

int32_t Language() { return language; }

int32_t LoadText(uint32_t id, char* buffer, int32_t size) { return CopyOut(Text(id), buffer, size); }

int32_t LoadFilledText(uint32_t id, int32_t number, char* buffer, int32_t size) {
    return CopyOut(Filled(Text(id), number), buffer, size);
}

int32_t LoadAssignmentName(int32_t word, char* buffer, int32_t size) {
    if (word < 0 || word >= kNamedKeyAssignmentWords) return CopyOut("", buffer, size);
    return CopyOut(Text(kAssignmentNameFirstTextId + static_cast<uint32_t>(word)), buffer, size);
}

void ShowTextMessage(uint32_t id, int32_t number) {
    const std::string text = Filled(Text(id), number);
    HWND simulatorWindow = FindWindowExA(nullptr, nullptr, kSimulatorWindowClass, nullptr);
    MessageBoxExA(simulatorWindow, text.c_str(), kMessageCaption, MB_OK | MB_ICONWARNING, static_cast<WORD>(language));
}

}  // namespace hub

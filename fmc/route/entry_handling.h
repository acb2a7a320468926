// What the entry handlers of the route pages share: the scratchpad's DELETE,
// clearing it, and its messages (the frame's ShowScratchpadMessage).
#pragma once

#include <cstdint>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/records/fmc_state_record.h"

// The scratchpad's 24 characters; its buffer has one more for the terminator.
inline constexpr int kEntryChars = 24;

// "DELETE" compared with its terminator, as the DEL key puts it in.
inline bool IsDeleteEntry(const char* scratchpad) {
    return std::memcmp(scratchpad, kDeleteText, sizeof(kDeleteText)) == 0;
}

inline bool IsEmptyEntry(const char* scratchpad) { return scratchpad[0] == '\0'; }

inline void ClearEntry(char* scratchpad, int32_t* length) {
    std::memset(scratchpad, 0, kEntryChars);
    if (length != nullptr) *length = 0;
}

// A text into the scratchpad, cut to its 24 characters, with its length.
inline void PutEntry(char* scratchpad, int32_t* length, const char* text) {
    ClearEntry(scratchpad, length);
    const size_t n = strnlen(text, kEntryChars);
    std::memcpy(scratchpad, text, n);
    if (length != nullptr) *length = static_cast<int32_t>(n);
}

// The scratchpad as a bounded text (a buffer of kEntryChars + 1).
inline void EntryText(char* out, const char* scratchpad) {
    const size_t n = strnlen(scratchpad, kEntryChars);
    std::memcpy(out, scratchpad, n);
    out[n] = '\0';
}

// The entry split at its first '/' into two bounded texts (buffers of
// kEntryChars + 1); false without a '/'.
inline bool SplitEntryAtSlash(const char* entry, char* before, char* after) {
    const char* slash = std::strchr(entry, '/');
    if (slash == nullptr) return false;
    const size_t n = strnlen(entry, static_cast<size_t>(slash - entry));
    std::memcpy(before, entry, n);
    before[n] = '\0';
    const size_t m = strnlen(slash + 1, kEntryChars);
    std::memcpy(after, slash + 1, m);
    after[m] = '\0';
    return true;
}

// A record's text field as a terminated string (the field may fill its bytes).
template <size_t N>
struct FieldText {
    char text[N + 1];
    explicit FieldText(const char (&field)[N]) {
        const size_t n = strnlen(field, N);
        std::memcpy(text, field, n);
        text[n] = '\0';
    }
};

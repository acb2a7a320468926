// Results of a pure function kept by the bits of its double arguments: a
// direct-mapped table, so a look-up is a hash and one compare, and a hit is
// exactly the result the function gave for those arguments (bits, not values,
// are compared: -0.0 and 0.0, or two NaNs, are never taken for each other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

template <size_t Doubles, class Result>
struct KeptEntry {
    uint64_t arguments[Doubles];
    Result result;
    int32_t used;
};

// Entries: a power of two.
template <size_t Doubles, class Result, uint32_t Entries>
struct KeptResults {
    KeptEntry<Doubles, Result> entries[Entries];
};

// The entry for the arguments; *hit when it holds their result. On a miss the
// caller computes the result and stores it with KeepResult.
template <size_t Doubles, class Result, uint32_t Entries>
KeptEntry<Doubles, Result>& FindKeptResult(KeptResults<Doubles, Result, Entries>& table,
                                           const double (&arguments)[Doubles], bool* hit) {
    static_assert(Entries <= 65536 && (Entries & (Entries - 1)) == 0);
    uint64_t bits[Doubles];
    std::memcpy(bits, arguments, sizeof(bits));
    // In 32-bit halves: the module runs 32-bit, where a 64-bit multiply is three.
    uint32_t hash = 0;
    for (const uint64_t word : bits) {
        hash = (hash ^ static_cast<uint32_t>(word)) * 0x9E3779B1u;
        hash = (hash ^ static_cast<uint32_t>(word >> 32)) * 0x85EBCA77u;
    }
    KeptEntry<Doubles, Result>& entry = table.entries[(hash >> 16) & (Entries - 1)];
    bool same = entry.used != 0;
    for (size_t i = 0; i < Doubles && same; ++i) same = entry.arguments[i] == bits[i];
    *hit = same;
    return entry;
}

template <size_t Doubles, class Result>
void KeepResult(KeptEntry<Doubles, Result>& entry, const double (&arguments)[Doubles], const Result& result) {
    std::memcpy(entry.arguments, arguments, sizeof(entry.arguments));
    entry.result = result;
    entry.used = 1;
}

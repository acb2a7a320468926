// Names the simulator finds without regard to case (named variables, simulator
// variables, units): a hash of the name folded to lower case, computed from the
// name as given, with no folded copy made, and the compare that goes with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

inline char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// FNV-1a over the folded bytes; seed chains a second part onto a first.
inline uint32_t FoldedNameHash(std::string_view name, uint32_t seed = 2166136261u) {
    uint32_t hash = seed;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(FoldedChar(c));
        hash *= 16777619u;
    }
    return hash;
}

inline bool SameNameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
    }
    return true;
}

}  // namespace sim

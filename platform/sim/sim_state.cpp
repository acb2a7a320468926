/*
 * Holds the state the gauges read and write: virtual clock, token values, named and simulator
 * variables, and the key-event log. The tick token is worked out from elapsed time plus an offset,
 * so advancing the clock and setting the token both end in the same recalculation. Both kinds of
 * variable are found by a case-folded hash and then confirmed by comparing names. Adding a
 * variable or resetting renews the names version, which tells holders of a kept lookup to ask
 * again.
 */
#include "sim/sim_state.h"

#include <algorithm>
#include <cctype>

#include "sim/folded_names.h"
#include "sim/key_event_effects.h"

namespace sim {

namespace {

struct KnownVariable {
    char kind;
    const char* name;
    int32_t index;
    double value;
};

// The simulator variables the system's expressions read, known from the start
// with the values of an aircraft parked with its doors shut, no slew and no
// pushback (pushback state 3 is "none" in the simulator's numbering).
constexpr KnownVariable kKnownVariables[] = {
    {'A', "EXIT OPEN", 0, 0.0},
    {'A', "EXIT OPEN", 1, 0.0},
    {'A', "PUSHBACK STATE", 0, 3.0},
    {'A', "AUTO COORDINATION", 0, 0.0},
    {'A', "IS SLEW ACTIVE", 0, 0.0},
    {'A', "ADF SOUND", 1, 0.0},
    {'A', "ADF SOUND", 2, 0.0},
    {'P', "ACTIVE VIEW MODE", 0, 0.0},
};

char KindLetter(char kind) { return static_cast<char>(std::toupper(static_cast<unsigned char>(kind))); }

// Kind, name and index all go into the hash, so EXIT OPEN 0 and EXIT OPEN 1 are separate entries.
// Different variables may still share a hash; FindSimVariable compares the fields to tell them
// apart.
uint32_t SimVariableHash(char kind, std::string_view name, int32_t index) {
    const char letter = KindLetter(kind);
    uint32_t hash = FoldedNameHash(std::string_view(&letter, 1));
    hash = FoldedNameHash(name, hash);
    return (hash ^ static_cast<uint32_t>(index)) * 16777619u;
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

namespace {
// One count for every state: a version is never taken twice.
uint64_t lastNamesVersion = 0;
}  // namespace

SimState::SimState() { Reset(); }

// The increment comes first, so the first version handed out is 1 and 0 stays free to mean none.
void SimState::NoteNamesChanged() { namesVersion_ = ++lastNamesVersion; }

void SimState::Reset() {
    elapsedMs_ = 0;
    frame_ = 0;
    tickOffset_ = 0;
    tokens_.clear();
    // Filled in place, not reallocated, so addresses TokenStorage gave out for dense tokens stay
    // good across a reset.
    std::fill(denseTokens_.begin(), denseTokens_.end(), 0.0);
    NoteNamesChanged();
    namedVariables_.clear();
    // The size must be a power of two, because lookups use size - 1 as a bit mask.
    namedVariableSlots_.assign(64, 0);
    namedVariableHashes_.clear();
    aircraftVariableNames_.clear();
    simVariables_.clear();
    simVariableIndex_.clear();
    keyEvents_.clear();
    // Goes through SetSimVariable after the tables are emptied, so enum numbers follow the row
    // order: EXIT OPEN gets 0 for both its rows, PUSHBACK STATE 1, and the 'P' row none.
    for (const KnownVariable& known : kKnownVariables) {
        SetSimVariable(known.kind, known.name, known.index, known.value);
    }
    UpdateTickToken();
}

void SimState::AdvanceClock(uint32_t ms) {
    elapsedMs_ += ms;
    UpdateTickToken();
}

// tick = trunc(ms x 18 / 1000) + offset, on the 16-bit counter.
void SimState::UpdateTickToken() {
    // Computed from the total time, not added up per step: 50 ms is 0.9 tick and would truncate to
    // 0 every time, while twenty such steps total 1000 ms and give 18.
    const int64_t ticks = static_cast<int64_t>(elapsedMs_ * kTicksPerSecond / 1000) + tickOffset_;
    int64_t wrapped = ticks % kTickWrap;
    // The % operator keeps the sign of a negative count, as after setting the token to -1; adding
    // the wrap turns -1 into 65535.
    if (wrapped < 0) wrapped += kTickWrap;
    denseTokens_[kTickToken] = static_cast<double>(wrapped);
}

// Uses find, so reading an unset token adds no entry to the map.
double SimState::SparseToken(uint32_t id) const {
    auto it = tokens_.find(id);
    return it == tokens_.end() ? 0.0 : it->second;
}

void SimState::SetTickOrSparseToken(uint32_t id, double value) {
    if (id == kTickToken) {
        const int64_t wanted = static_cast<int64_t>(value);   // the counter holds whole ticks
        // Only the offset changes, never the clock. At 1000 ms the clock gives 18 ticks; setting
        // 100 stores an offset of 82, and at 1500 ms the token reads 27 + 82 = 109.
        tickOffset_ = wanted - static_cast<int64_t>(elapsedMs_ * kTicksPerSecond / 1000);
        UpdateTickToken();
        return;
    }
    tokens_[id] = value;
}

// A name already known in any case returns its old id and keeps its value and first spelling. Ids
// are positions in namedVariables_, so entries must not be removed or reordered.
uint32_t SimState::RegisterNamedVariable(std::string_view name) {
    const uint32_t known = CheckNamedVariable(name);
    if (known != kUnknownNamedVariable) return known;
    const auto id = static_cast<uint32_t>(namedVariables_.size());
    NoteNamesChanged();
    namedVariables_.push_back({std::string(name), 0.0});
    namedVariableHashes_.push_back(FoldedNameHash(name));
    // Keeps the table at most half full: the 33rd name makes 66 > 64 and doubles it to 128. The
    // mask changes with the size, so every earlier id is placed again; the new one follows below.
    if (2 * namedVariables_.size() > namedVariableSlots_.size()) {
        namedVariableSlots_.assign(namedVariableSlots_.size() * 2, 0);
        for (uint32_t earlier = 0; earlier < id; ++earlier) AddNamedVariableSlot(earlier);
    }
    AddNamedVariableSlot(id);
    return id;
}

// Takes the first empty slot from the hash onward, wrapping at the end. The id's hash must already
// be stored, and a slot must be free or the search would not end.
void SimState::AddNamedVariableSlot(uint32_t id) {
    const size_t mask = namedVariableSlots_.size() - 1;
    size_t slot = namedVariableHashes_[id] & mask;
    while (namedVariableSlots_[slot] != 0) slot = (slot + 1) & mask;
    namedVariableSlots_[slot] = id + 1;
}

uint32_t SimState::CheckNamedVariable(std::string_view name) const {
    const uint32_t hash = FoldedNameHash(name);
    const size_t mask = namedVariableSlots_.size() - 1;
    // An empty slot ends the search, which holds because slots are never emptied one by one.
    // Comparing the stored hash first spares most name comparisons.
    for (size_t slot = hash & mask; namedVariableSlots_[slot] != 0; slot = (slot + 1) & mask) {
        const uint32_t id = namedVariableSlots_[slot] - 1;
        if (namedVariableHashes_[id] == hash && SameNameFolded(namedVariables_[id].name, name)) return id;
    }
    return kUnknownNamedVariable;
}

// The pointer is into the stored string and should be used before the next registration or Reset.
const char* SimState::NamedVariableName(uint32_t id) const {
    return id < namedVariables_.size() ? namedVariables_[id].name.c_str() : nullptr;
}

// The returned pointer is into simVariables_ and holds only until an entry is added or the state
// is reset; SimVariablePlace turns it into an index.
const SimState::SimVariableEntry* SimState::FindSimVariable(char kind, std::string_view name, int32_t index) const {
    const char letter = KindLetter(kind);
    const auto [first, last] = simVariableIndex_.equal_range(SimVariableHash(kind, name, index));
    for (auto it = first; it != last; ++it) {
        const SimVariableEntry& entry = simVariables_[it->second];
        if (entry.kind == letter && entry.index == index && SameNameFolded(entry.name, name)) return &entry;
    }
    return nullptr;
}

int32_t SimState::SimVariablePlace(char kind, std::string_view name, int32_t index) const {
    const SimVariableEntry* entry = FindSimVariable(kind, name, index);
    return entry != nullptr ? static_cast<int32_t>(entry - simVariables_.data()) : -1;
}

std::optional<double> SimState::SimVariable(char kind, std::string_view name, int32_t index) const {
    const SimVariableEntry* entry = FindSimVariable(kind, name, index);
    if (entry == nullptr) return std::nullopt;
    return entry->value;
}

void SimState::SetSimVariable(char kind, std::string_view name, int32_t index, double value) {
    // The enum number belongs to the name alone, so a second index of a known aircraft variable
    // adds none.
    if ((kind == 'A' || kind == 'a') && AircraftVariableEnum(name) < 0) aircraftVariableNames_.push_back(UpperCase(name));
    if (const SimVariableEntry* entry = FindSimVariable(kind, name, index)) {
        // A new value for a known variable leaves the names version alone, so places kept by
        // callers go on working.
        simVariables_[static_cast<size_t>(entry - simVariables_.data())].value = value;
        return;
    }
    NoteNamesChanged();
    // The size before push_back is the place the new entry will take; swapping these two lines
    // would index one too far.
    simVariableIndex_.emplace(SimVariableHash(kind, name, index), simVariables_.size());
    simVariables_.push_back({KindLetter(kind), UpperCase(name), index, value});
}

// The position in the list is the enum number, so names may only be appended between resets.
int32_t SimState::AircraftVariableEnum(std::string_view name) const {
    for (size_t i = 0; i < aircraftVariableNames_.size(); ++i) {
        if (SameNameFolded(aircraftVariableNames_[i], name)) return static_cast<int32_t>(i);
    }
    return -1;
}

const std::string* SimState::AircraftVariableName(int32_t enumValue) const {
    if (enumValue < 0 || static_cast<size_t>(enumValue) >= aircraftVariableNames_.size()) return nullptr;
    return &aircraftVariableNames_[static_cast<size_t>(enumValue)];
}

void SimState::TriggerKeyEvent(uint32_t eventId, uint32_t value) {
    // Logged with the current frame before the effect is applied, and logged whether or not the
    // event changes anything.
    keyEvents_.push_back({eventId, value, frame_});
    ApplyKeyEventEffect(*this, eventId, value);
}

}  // namespace sim

// The simulator's state as the gauges reach it through the panel functions: token
// variables by number, the 18 Hz tick counter on the virtual clock, named
// variables, aircraft variables for calculator expressions, and the key-event log.
// The flight model, when it comes, writes its results here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sim {

inline constexpr uint32_t kTickToken = 0x01;
inline constexpr uint32_t kTicksPerSecond = 18;
inline constexpr uint32_t kTickWrap = 65536;   // the counter is 16 bits wide
inline constexpr uint32_t kUnknownNamedVariable = 0xFFFFFFFFu;   // check_named_variable's -1

struct KeyEventRecord {
    uint32_t eventId;
    uint32_t value;
    uint64_t frame;   // 0 while the panel starts
};

class SimState {
public:
    SimState();
    void Reset();

    // ---- Virtual time: milliseconds since the simulator started, and frames.
    void AdvanceClock(uint32_t ms);
    uint64_t ElapsedMs() const { return elapsedMs_; }
    void BeginFrame() { ++frame_; }
    uint64_t Frame() const { return frame_; }

    // ---- Token variables; a token never set reads 0.
    double Token(uint32_t id) const { return id < kDenseTokens ? denseTokens_[id] : SparseToken(id); }
    // Setting the tick token moves the counter to that value; it goes on counting
    // from there at 18 Hz.
    void SetToken(uint32_t id, double value) {
        if (id < kDenseTokens && id != kTickToken) denseTokens_[id] = value;
        else SetTickOrSparseToken(id, value);
    }
    // The storage of a token, stable for the life of the state (MODULE_VAR.var_ptr).
    double* TokenStorage(uint32_t id) { return id < kDenseTokens ? &denseTokens_[id] : &tokens_[id]; }

    // ---- Named variables: ids in registration order, names without regard to case.
    uint32_t RegisterNamedVariable(std::string_view name);
    uint32_t CheckNamedVariable(std::string_view name) const;   // kUnknownNamedVariable when unknown
    double NamedVariableValue(uint32_t id) const {                  // 0 for an unknown id
        return id < namedVariables_.size() ? namedVariables_[id].value : 0.0;
    }
    void SetNamedVariableValue(uint32_t id, double value) {         // an unknown id is ignored
        if (id < namedVariables_.size()) namedVariables_[id].value = value;
    }
    const char* NamedVariableName(uint32_t id) const;              // nullptr for an unknown id

    // ---- Simulator variables of calculator expressions: aircraft variables ("A:")
    // and program variables ("P:"), by kind letter, name (without regard to case)
    // and index (0 when the expression gives none).
    std::optional<double> SimVariable(char kind, std::string_view name, int32_t index) const;
    // The same by the variable's place: -1 for none, else valid until NamesVersion changes.
    int32_t SimVariablePlace(char kind, std::string_view name, int32_t index) const;
    double SimVariableAt(int32_t place) const { return simVariables_[static_cast<size_t>(place)].value; }
    // Changes whenever a name may come to answer otherwise (a reset, a variable or a
    // named variable added); unique across states, so a kept answer is never
    // another state's. Never 0.
    uint64_t NamesVersion() const { return namesVersion_; }
    void SetSimVariable(char kind, std::string_view name, int32_t index, double value);
    // Dense numbers of the aircraft variables for get_aircraft_var_enum; -1 for a
    // name never known.
    int32_t AircraftVariableEnum(std::string_view name) const;
    const std::string* AircraftVariableName(int32_t enumValue) const;

    // ---- Key events: the log since the last clear, and the effect on the state.
    void TriggerKeyEvent(uint32_t eventId, uint32_t value);
    const std::vector<KeyEventRecord>& KeyEvents() const { return keyEvents_; }
    void ClearKeyEvents() { keyEvents_.clear(); }

private:
    void UpdateTickToken();
    double SparseToken(uint32_t id) const;
    void SetTickOrSparseToken(uint32_t id, double value);

    uint64_t elapsedMs_ = 0;
    uint64_t frame_ = 0;
    int64_t tickOffset_ = 0;
    // The simulator's token numbers lie below kDenseTokens: read every frame by
    // every gauge, they are an array; a number beyond goes to the map.
    static constexpr uint32_t kDenseTokens = 4096;
    std::vector<double> denseTokens_ = std::vector<double>(kDenseTokens, 0.0);
    std::unordered_map<uint32_t, double> tokens_;

    struct NamedVariable {
        std::string name;
        double value;
    };
    std::vector<NamedVariable> namedVariables_;
    // Ids by the folded hash of the name (FoldedNameHash), filled once per name:
    // the gauges look names up every frame. Open addressing, a power of two of
    // slots at most half full; a slot holds id + 1, 0 is empty.
    std::vector<uint32_t> namedVariableSlots_;
    std::vector<uint32_t> namedVariableHashes_;   // by id
    void AddNamedVariableSlot(uint32_t id);

    std::vector<std::string> aircraftVariableNames_;      // index = enum value
    struct SimVariableEntry {
        char kind;          // 'A' or 'P'
        std::string name;   // upper case
        int32_t index;
        double value;
    };
    std::vector<SimVariableEntry> simVariables_;
    std::unordered_multimap<uint32_t, size_t> simVariableIndex_;   // by SimVariableHash
    const SimVariableEntry* FindSimVariable(char kind, std::string_view name, int32_t index) const;

    std::vector<KeyEventRecord> keyEvents_;
    uint64_t namesVersion_ = 0;
    void NoteNamesChanged();
};

// The upper-case form of an aircraft variable name, the lower-case form of a named
// variable name: the keys the state stores them by.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

}  // namespace sim

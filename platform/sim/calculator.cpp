#include "sim/calculator.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "sim/sim_state.h"
#include "sim/units.h"

namespace sim {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The gauges evaluate the same few texts every frame: each text's parse is kept
// (a parse depends on the text alone). Texts made afresh could grow it without
// end, so past a bound it starts over.
constexpr size_t kMaxKeptParses = 256;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// With the parse, where its variable was found (a named variable's id, a
// simulator variable's place; -1 not found) for the state's names of then.
struct KeptExpression {
    std::optional<CalculatorVariable> variable;
    uint64_t namesVersion = 0;   // 0: not looked up yet
    int64_t found = -1;
};

// Most texts are a module's constants, handed over at the same address every
// frame: a slot by the address keeps where the text's parse is, checked against
// the text itself before it is taken.
struct TextSlot {
    const char* address = nullptr;
    const std::string* text = nullptr;
    KeptExpression* kept = nullptr;
};
constexpr size_t kTextSlots = 64;

KeptExpression& KeptParse(std::string_view code) {
    static std::unordered_map<std::string, KeptExpression, TextHash, std::equal_to<>> kept;
    static TextSlot slots[kTextSlots];
    TextSlot& slot = slots[(reinterpret_cast<uintptr_t>(code.data()) >> 2) % kTextSlots];
    if (slot.address == code.data() && slot.text != nullptr && *slot.text == code) return *slot.kept;
    auto it = kept.find(code);
    if (it == kept.end()) {
        if (kept.size() >= kMaxKeptParses) {
            kept.clear();
            for (TextSlot& each : slots) each = {};
        }
        it = kept.emplace(std::string(code), KeptExpression{ParseCalculatorVariable(code)}).first;
    }
    slot = {code.data(), &it->first, &it->second};
    return it->second;
}

}  // namespace

std::optional<CalculatorVariable> ParseCalculatorVariable(std::string_view code) {
    std::string_view text = Trim(code);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return std::nullopt;
    text = Trim(text.substr(1, text.size() - 2));

    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::string_view reference = Trim(text.substr(0, comma));
    const std::string_view unitName = Trim(text.substr(comma + 1));

    if (reference.size() < 3 || reference[1] != ':') return std::nullopt;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(reference[0])));
    if (kind != 'A' && kind != 'P' && kind != 'L') return std::nullopt;
    std::string_view name = Trim(reference.substr(2));

    int32_t index = 0;
    if (kind != 'L') {
        const size_t colon = name.rfind(':');
        if (colon != std::string_view::npos) {
            const std::string_view digits = Trim(name.substr(colon + 1));
            if (!AllDigits(digits)) return std::nullopt;
            index = std::stoi(std::string(digits));
            name = Trim(name.substr(0, colon));
        }
    }
    if (name.empty()) return std::nullopt;

    const int32_t units = UnitsFromName(unitName);
    if (units == kUnknownUnits) return std::nullopt;
    return CalculatorVariable{kind, std::string(name), index, units};
}

std::optional<double> EvaluateCalculator(const SimState& state, std::string_view code) {
    KeptExpression& kept = KeptParse(code);
    const std::optional<CalculatorVariable>& variable = kept.variable;
    if (!variable) return std::nullopt;
    // A name answers the same until the state's names change.
    if (kept.namesVersion != state.NamesVersion()) {
        if (variable->kind == 'L') {
            const uint32_t id = state.CheckNamedVariable(variable->name);
            kept.found = id == kUnknownNamedVariable ? -1 : int64_t{id};
        } else {
            kept.found = state.SimVariablePlace(variable->kind, variable->name, variable->index);
        }
        kept.namesVersion = state.NamesVersion();
    }
    if (kept.found < 0) return std::nullopt;
    if (variable->kind == 'L') return state.NamedVariableValue(static_cast<uint32_t>(kept.found));
    return state.SimVariableAt(static_cast<int32_t>(kept.found));
}

}  // namespace sim

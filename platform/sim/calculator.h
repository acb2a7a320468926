// Calculator expressions: the forms the system evaluates and nothing more. One
// variable reference, "(A:NAME[:index], unit)", "(P:NAME, unit)" or
// "(L:name,unit)", with or without blanks after the comma and around the parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

class SimState;

struct CalculatorVariable {
    char kind;          // 'A', 'P' or 'L' (upper case)
    std::string name;   // as written, trimmed
    int32_t index;      // 0 when none is written
    int32_t units;      // Units enum value
};

// Parses one variable reference; nullopt for anything else (an unknown unit too).
std::optional<CalculatorVariable> ParseCalculatorVariable(std::string_view code);

// The value of an expression; nullopt when the form is unknown, or when it names
// a simulator variable the state does not have or a named variable nobody
// registered.
std::optional<double> EvaluateCalculator(const SimState& state, std::string_view code);

}  // namespace sim

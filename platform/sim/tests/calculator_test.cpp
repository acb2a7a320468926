/*
 * Checks the calculator expressions and the panel function table that gauges call: which texts are
 * understood, what a failed call leaves in its results, and what may be remembered between calls.
 * The tests put values into a FakePanelHost's state and read them back either through the PANELS
 * table or directly with EvaluateCalculator. The table works on whichever host is bound, so a host
 * has to be alive during the calls, except in the test that wants none.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "fake_panel_host.h"
#include "sim/calculator.h"
#include "sim/units.h"

namespace sim {
namespace {

class CalculatorTest : public ::testing::Test {
protected:
    // 2.75 is chosen because it shows whether a value was rounded, cut or turned into 0 or 1 on
    // its way. EXIT OPEN is set at index 1 only, which leaves index 0 to answer for itself.
    CalculatorTest() {
        panels = PanelFunctionTable();
        host.state.SetNamedVariableValue(host.state.RegisterNamedVariable("ZOMACaptFD"), 1.0);
        host.state.SetSimVariable('A', "EXIT OPEN", 1, 1.0);
        host.state.SetSimVariable('A', "AUTO COORDINATION", 0, 2.75);
    }
    FakePanelHost host;
    PANELS* panels;
};

// Letter case and blanks around the name, the unit and the brackets make no difference. The bool
// unit does not convert: AUTO COORDINATION stays 2.75. PUSHBACK STATE, ADF SOUND and ACTIVE VIEW
// MODE are not set by the fixture, so they must be known without it.
TEST_F(CalculatorTest, ReadsTheSystemsFormsWithAndWithoutBlanks) {
    struct Case {
        const char* code;
        double value;
    } const cases[] = {
        {"(L:ZOMACaptFD,number)", 1.0},
        {"(L:ZOMACaptFD, number)", 1.0},
        {"  ( L:zomacaptfd ,  Number )  ", 1.0},
        {"(A:EXIT OPEN:1, number)", 1.0},
        {"(A:EXIT OPEN:1,number)", 1.0},
        {"(A:EXIT OPEN, number)", 0.0},   // index 0 is another variable
        {"(A:PUSHBACK STATE, number)", 3.0},
        {"(A:AUTO COORDINATION, bool)", 2.75},
        {"(A:ADF SOUND:2, bool)", 0.0},
        {"(P:ACTIVE VIEW MODE, enum)", 0.0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that writes nothing fails even where 0 is
        // right.
        FLOAT64 value = -1.0;
        EXPECT_EQ(panels->execute_calculator_code(c.code, &value, nullptr, nullptr), TRUE) << c.code;
        EXPECT_EQ(value, c.value) << c.code;
    }
}

TEST_F(CalculatorTest, UnknownExpressionsGiveZeroAndFalse) {
    // Besides unknown names and units, the list has a bad index, missing brackets, an unknown type
    // letter, an empty name, an empty text and a sum of two reads: only a single read is
    // understood.
    const char* const unknown[] = {
        "(A:NO SUCH VARIABLE, number)", "(L:NobodyRegisteredMe,number)", "(A:EXIT OPEN:1, furlongs)",
        "(A:EXIT OPEN:x, number)", "(L:ZOMACaptFD,number", "L:ZOMACaptFD,number", "(Q:THING, number)",
        "(A:, number)", "(L:ZOMACaptFD,number) (L:ZOMACaptFD,number) +", "",
    };
    for (const char* code : unknown) {
        // The results start as nonzero, so the checks prove that a failed call writes zeros and
        // does not leave the old contents.
        FLOAT64 value = 9.0;
        SINT32 integer = 9;
        PCSTRINGZ text = nullptr;
        EXPECT_EQ(panels->execute_calculator_code(code, &value, &integer, &text), FALSE) << code;
        EXPECT_EQ(value, 0.0) << code;
        EXPECT_EQ(integer, 0) << code;
        // An ASSERT, because the text comparison after it has no meaning with a null pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "") << code;
    }
    EXPECT_EQ(panels->execute_calculator_code(nullptr, nullptr, nullptr, nullptr), FALSE);
}

// Where a name was found is kept with the parse: a name unknown at first answers
// once it is there, a reset forgets it, and another state's answer is never taken.
TEST_F(CalculatorTest, ANameAnswersOnceItIsThereAndEachStateForItself) {
    const char* named = "(L:LateVariable,number)";
    const char* simulated = "(A:LATE VARIABLE, number)";
    EXPECT_FALSE(EvaluateCalculator(host.state, named).has_value());
    EXPECT_FALSE(EvaluateCalculator(host.state, simulated).has_value());
    host.state.SetNamedVariableValue(host.state.RegisterNamedVariable("LateVariable"), 4.0);
    host.state.SetSimVariable('A', "LATE VARIABLE", 0, 5.0);
    EXPECT_EQ(EvaluateCalculator(host.state, named), 4.0);
    EXPECT_EQ(EvaluateCalculator(host.state, simulated), 5.0);
    // The place of a variable may be remembered, but not its value: the change from 5 to 6 must
    // show at once.
    host.state.SetSimVariable('A', "LATE VARIABLE", 0, 6.0);
    EXPECT_EQ(EvaluateCalculator(host.state, simulated), 6.0);
    // A second state without these names must answer nothing, although the same texts were just
    // found in the first one.
    SimState other;
    EXPECT_FALSE(EvaluateCalculator(other, named).has_value());
    EXPECT_FALSE(EvaluateCalculator(other, simulated).has_value());
    host.state.Reset();
    EXPECT_FALSE(EvaluateCalculator(host.state, named).has_value());
    EXPECT_FALSE(EvaluateCalculator(host.state, simulated).has_value());
}

// A module's buffer may hold another text at the same address from one call to
// the next: each text answers for itself.
TEST_F(CalculatorTest, ABufferRewrittenWithAnotherTextAnswersForTheNewText) {
    host.state.SetNamedVariableValue(host.state.RegisterNamedVariable("FirstValue"), 1.0);
    host.state.SetNamedVariableValue(host.state.RegisterNamedVariable("SecondValue"), 2.0);
    char buffer[64] = "(L:FirstValue,number)";
    EXPECT_EQ(EvaluateCalculator(host.state, buffer), 1.0);
    std::snprintf(buffer, sizeof buffer, "(L:SecondValue,number)");
    EXPECT_EQ(EvaluateCalculator(host.state, buffer), 2.0);
    // Going back to the first text shows that the second did not spoil its answer; the last
    // rewrite changes the unit to an unknown one and must fail.
    std::snprintf(buffer, sizeof buffer, "(L:FirstValue,number)");
    EXPECT_EQ(EvaluateCalculator(host.state, buffer), 1.0);
    std::snprintf(buffer, sizeof buffer, "(L:FirstValue, bogus)");
    EXPECT_FALSE(EvaluateCalculator(host.state, buffer).has_value());
}

TEST_F(CalculatorTest, FillsOnlyTheResultsAskedForAndClampsTheInteger) {
    SINT32 integer = 0;
    EXPECT_EQ(panels->execute_calculator_code("(A:AUTO COORDINATION, number)", nullptr, &integer, nullptr), TRUE);
    // The fraction is cut off, not rounded: 2.75 gives 2, where rounding would give 3.
    EXPECT_EQ(integer, 2);
    PCSTRINGZ text = nullptr;
    panels->execute_calculator_code("(A:AUTO COORDINATION, number)", nullptr, nullptr, &text);
    EXPECT_STREQ(text, "2.75");
    // 1e12 does not fit into 32 bits, so the integer must stop at the largest value, 2^31 - 1.
    host.state.SetSimVariable('A', "AUTO COORDINATION", 0, 1e12);
    panels->execute_calculator_code("(A:AUTO COORDINATION, number)", nullptr, &integer, nullptr);
    EXPECT_EQ(integer, 2147483647);
}

TEST_F(CalculatorTest, PrecompileHandsBackTheSource) {
    const char* source = "(A:IS SLEW ACTIVE, number)";
    PCSTRINGZ compiled = nullptr;
    UINT32 size = 0;
    EXPECT_EQ(panels->gauge_calculator_code_precompile(&compiled, &size, source), TRUE);
    // Compares the addresses, not the texts: nothing is copied, so the caller's source must live
    // as long as the compiled pointer is used. The size counts the closing zero, 26 characters
    // giving 27.
    EXPECT_EQ(compiled, source);
    EXPECT_EQ(size, strlen(source) + 1);
    FLOAT64 value = -1.0;
    EXPECT_EQ(panels->execute_calculator_code(compiled, &value, nullptr, nullptr), TRUE);
    EXPECT_EQ(value, 0.0);
}

TEST_F(CalculatorTest, NamedVariablesThroughThePanelFunctions) {
    // -1 is the answer for a name that is not registered, and the next line shows that setting a
    // value with it does no harm.
    EXPECT_EQ(panels->check_named_variable("ZOMAFOFD"), static_cast<ID>(-1));
    panels->set_named_variable_value(panels->check_named_variable("ZOMAFOFD"), 3.0);   // ignored
    const ID id = panels->register_named_variable("ZOMAFOFD");
    EXPECT_EQ(panels->check_named_variable("ZOMAFOFD"), id);
    panels->set_named_variable_value(id, 4.0);
    EXPECT_EQ(panels->get_named_variable_value(id), 4.0);
    EXPECT_STREQ(panels->get_name_of_named_variable(id), "ZOMAFOFD");
    EXPECT_EQ(panels->get_units_enum("number"), static_cast<ENUM>(Units::Number));
    EXPECT_EQ(panels->get_units_enum("Feet"), static_cast<ENUM>(Units::Feet));
    EXPECT_EQ(panels->get_units_enum("furlongs"), kUnknownUnits);
}

TEST(PanelFunctions, AnswerZeroWhenNoSimulatorIsBound) {
    PANELS* panels = PanelFunctionTable();
    MODULE_VAR var = {};
    var.id = 0x01;
    // Starts at 5 so that the zero below must have been written by lookup_var.
    var.var_value.n = 5.0;
    panels->lookup_var(&var);
    EXPECT_EQ(var.var_value.n, 0.0);
    EXPECT_EQ(panels->trigger_key_event(0x10172, 0), FALSE);
    EXPECT_EQ(panels->check_named_variable("X"), static_cast<ID>(-1));
    EXPECT_EQ(panels->get_named_variable_value(0), 0.0);
}

TEST(PanelFunctions, LookupVarKeepsThePreviousValue) {
    FakePanelHost host;
    PANELS* panels = PanelFunctionTable();
    MODULE_VAR var = {};
    var.id = 0x4F;
    host.state.SetToken(0x4F, 10.0);
    // Initializing sets both the current and the old value to 10. The lookup after the token
    // changes moves 10 to var_old and puts 20 into var_value, and var_ptr leads to the new value.
    panels->initialize_var(&var);
    EXPECT_EQ(var.var_value.n, 10.0);
    EXPECT_EQ(var.var_old.n, 10.0);
    host.state.SetToken(0x4F, 20.0);
    panels->lookup_var(&var);
    EXPECT_EQ(var.var_value.n, 20.0);
    EXPECT_EQ(var.var_old.n, 10.0);
    EXPECT_EQ(*static_cast<double*>(var.var_ptr), 20.0);
}

}  // namespace
}  // namespace sim

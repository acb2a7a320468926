/*
 * Checks how a script line is cut into tokens and how single texts become numbers, key codes and
 * comparison operators. The tokenizer tests pass a line to TokenizeScriptLine, which reports
 * success and otherwise an error text; the parser tests pass plain texts and expect an optional
 * that is empty when the text is refused. The last two tests cover what follows parsing: comparing
 * a seen number with a wanted one, and writing numbers and texts in script form. Most tests walk a
 * table of cases and print the failing entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/script_lexer.h"
#include "sim/value_compare.h"
#include "sim/virtual_keys.h"

namespace sim {
namespace {

// Returns a value, so it can't use ASSERT_*, which needs a void function: a refused line is
// recorded as a failure and the test goes on with whatever tokens were filled in.
std::vector<ScriptToken> Tokens(std::string_view line) {
    std::vector<ScriptToken> tokens;
    std::string error;
    EXPECT_TRUE(TokenizeScriptLine(line, &tokens, &error)) << line << ": " << error;
    return tokens;
}

TEST(ScriptLexer, SplitsWordsAndStringsAndStopsAtComments) {
    // The first # sits inside quotes and belongs to the text. The second starts the comment, so
    // the quoted x behind it makes no fourth token.
    const std::vector<ScriptToken> tokens = Tokens("  expect message \"a # b\" # a comment \"x\"");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_FALSE(tokens[0].quoted);
    EXPECT_EQ(tokens[0].text, "expect");
    EXPECT_EQ(tokens[1].text, "message");
    EXPECT_TRUE(tokens[2].quoted);
    EXPECT_EQ(tokens[2].text, "a # b");
    EXPECT_TRUE(Tokens("# only a comment").empty());
    EXPECT_TRUE(Tokens("   \t ").empty());
    EXPECT_EQ(Tokens("set AfdsRecord.altitudeWindow 1#no blank before").size(), 3u);
    // Empty quotes still make a token. Without it a script could not expect an empty message.
    const std::vector<ScriptToken> empty = Tokens("expect message \"\"");
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_TRUE(empty[2].quoted);
    EXPECT_EQ(empty[2].text, "");
}

TEST(ScriptLexer, ResolvesCEscapes) {
    // The wanted text is a std::string because one case holds a NUL: \101 is octal for 65, the
    // letter A, then come \0 and "end", five bytes in all. A hex escape in a script ends after two
    // digits, so \xB0C is the byte B0 and a C. C++ would take the C as a third digit, which is why
    // that wanted text is joined from two literals.
    struct Case {
        const char* line;
        std::string text;
    } const cases[] = {
        {R"("Panel Initialization Failure.\nReinstall")", "Panel Initialization Failure.\nReinstall"},
        {R"("tab\there \"quoted\" back\\slash")", "tab\there \"quoted\" back\\slash"},
        {R"("25\xB0C")", std::string("25\xB0") + "C"},
        {R"("\101\0end")", std::string("A\0end", 5)},
        {R"("\a\b\f\r\v\'\?")", "\a\b\f\r\v'?"},
    };
    for (const Case& c : cases) {
        const std::vector<ScriptToken> tokens = Tokens(c.line);
        ASSERT_EQ(tokens.size(), 1u) << c.line;
        EXPECT_EQ(tokens[0].text, c.text) << c.line;
    }
}

TEST(ScriptLexer, RefusesBrokenStrings) {
    // In the fourth line the backslash escapes the closing quote, so the string never ends. Octal
    // 777 is 511, more than a byte holds.
    const char* const broken[] = {R"("no end)", R"("bad \q escape")", R"("\x")", R"("ends in a backslash\)",
                                  R"("\777")"};
    for (const char* line : broken) {
        std::vector<ScriptToken> tokens;
        std::string error;
        EXPECT_FALSE(TokenizeScriptLine(line, &tokens, &error)) << line;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptNumbers, AreDecimalOrHex) {
    struct Case {
        const char* text;
        double value;
    } const cases[] = {
        {"0", 0},          {"42", 42},        {"-250", -250},    {"+3", 3},
        {"1.5", 1.5},      {"-0.25", -0.25},  {"1e3", 1000},     {".5", 0.5},
        {"0x10172", 0x10172}, {"0X20000000", 0x20000000}, {"0xffffffff", 4294967295.0}, {"-0x10", -16},
    };
    // The values are compared exactly, since each one has an exact double. 0xffffffff reads as
    // 4294967295, not as -1.
    for (const Case& c : cases) {
        const std::optional<double> value = ParseScriptNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    // Several of these would pass strtod, such as inf, nan and the hex float 0x1p3, or would be
    // read up to the first odd character, such as 12abc. The whole text must be a number, and a
    // finite one: 1e999 overflows a double.
    const char* const bad[] = {"", "x", "0x", "0xg1", "1.2.3x", "inf", "nan", "0x1p3", "--1", "e", "1e999", "12abc"};
    for (const char* text : bad) EXPECT_FALSE(ParseScriptNumber(text).has_value()) << text;
}

TEST(ScriptNumbers, IntegersMustBeWholeAndInRange) {
    // The upper bound itself is allowed. A number counts as whole by its value, not its spelling,
    // so 3.0 passes and 3.5 does not.
    EXPECT_EQ(ParseScriptInteger("0x7fffffff", INT32_MIN, INT32_MAX), 0x7fffffff);
    EXPECT_EQ(ParseScriptInteger("-5", -10, 10), -5);
    EXPECT_EQ(ParseScriptInteger("3.0", 0, 10), 3);
    EXPECT_FALSE(ParseScriptInteger("3.5", 0, 10).has_value());
    EXPECT_FALSE(ParseScriptInteger("11", 0, 10).has_value());
    EXPECT_FALSE(ParseScriptInteger("-1", 0, 10).has_value());
    EXPECT_FALSE(ParseScriptInteger("1e300", INT64_MIN, INT64_MAX).has_value());
}

TEST(VirtualKeys, ByNameLetterDigitOrCode) {
    struct Case {
        const char* text;
        int code;
    } const cases[] = {
        {"A", 0x41},        {"z", 0x5A},      {"7", 0x37},       {"VK_RETURN", 0x0D}, {"vk_space", 0x20},
        {"VK_F1", 0x70},    {"VK_F12", 0x7B}, {"VK_NUMPAD3", 0x63}, {"0x41", 0x41},   {"13", 13},
    };
    // One digit names the key, longer numbers are codes: "7" gives 0x37, the code of that
    // character, while "13" gives 13.
    for (const Case& c : cases) {
        const std::optional<int> code = ParseVirtualKey(c.text);
        ASSERT_TRUE(code.has_value()) << c.text;
        EXPECT_EQ(*code, c.code) << c.text;
    }
    const char* const bad[] = {"", "VK_NOPE", "VK_F0", "VK_F25", "0x100", "00", "-", "AB"};
    for (const char* text : bad) EXPECT_FALSE(ParseVirtualKey(text).has_value()) << text;
}

TEST(Expectations, OperatorsWithTolerance) {
    struct Case {
        const char* op;
        double saw, want, tolerance;
        bool holds;
    } const cases[] = {
        {"==", 18, 18, 0, true},    {"==", 17, 18, 0, false},   {"==", 17, 18, 1, true},   {"==", 16.5, 18, 1, false},
        {"!=", 17, 18, 0, true},    {"!=", 17, 18, 1, false},   {"!=", 18, 18, 0, false},  {"<", 1, 2, 0, true},
        {"<", 2, 2, 0, false},      {"<=", 2, 2, 0, true},      {">", 3, 2, 0, true},      {">", 2, 2, 0, false},
        {">=", 2, 2, 0, true},      {">=", 1.999, 2, 0, false}, {"==", -0.0, 0.0, 0, true},
        {"==", NAN, NAN, 0, false}, {"!=", NAN, 1, 0, true},    {"<", NAN, 1, 0, false},
    };
    // The tolerance is inclusive: 17 against 18 is equal within 1, but 16.5 is 1.5 away and is
    // not. != gives the opposite answer, also for NaN, which equals nothing, itself included.
    for (const Case& c : cases) {
        const std::optional<CompareOp> op = ParseCompareOp(c.op);
        ASSERT_TRUE(op.has_value()) << c.op;
        EXPECT_EQ(CompareNumbers(*op, c.saw, c.want, c.tolerance), c.holds)
            << c.saw << " " << c.op << " " << c.want << " within " << c.tolerance;
    }
    EXPECT_FALSE(ParseCompareOp("=").has_value());
    EXPECT_FALSE(ParseCompareOp("=>").has_value());
}

TEST(Expectations, NumbersAndTextsAreWrittenAsScriptsWriteThem) {
    EXPECT_EQ(FormatNumber(12000), "12000");
    EXPECT_EQ(FormatNumber(-250), "-250");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(536870912), "536870912");
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(1e300), "1e+300");
    // The byte B0 is written as a two-digit hex escape, the form the tokenizer reads back.
    EXPECT_EQ(QuoteText("Bad\n\"x\"\xB0"), "\"Bad\\n\\\"x\\\"\\xB0\"");
}

}  // namespace
}  // namespace sim

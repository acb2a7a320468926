// The scenario script lexer: every line of any text gives its words or a reason,
// and every word read as a number and as an integer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_harness.h"
#include "sim/script_lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<sim::ScriptToken> tokens;
        std::string error;
        if (!sim::TokenizeScriptLine(line, &tokens, &error)) {
            FUZZ_CHECK(!error.empty());
            continue;
        }
        for (const sim::ScriptToken& token : tokens) {
            FUZZ_CHECK(token.quoted || !token.text.empty());
            sim::ParseScriptNumber(token.text);
            const auto integer = sim::ParseScriptInteger(token.text, INT32_MIN, INT32_MAX);
            FUZZ_CHECK(!integer || (*integer >= INT32_MIN && *integer <= INT32_MAX));
        }
    }
    return 0;
}

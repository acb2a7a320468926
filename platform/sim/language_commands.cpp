/*
 * Lets scenario scripts set the hub's language, make it show messages, and check its texts and the
 * record that identifies the language module. Handlers validate their arguments first and then go
 * to the hub through runner.Sim().Hub(), or to the language record through Record(). Malformed
 * arguments give Error, while a check that does not hold, or has no hub to ask, gives Fail. The
 * two functions at the end hand the runner the command table and the parser for language values.
 */
#include "sim/language_commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gaugekit/records/language_record.h"
#include "sim/script_lexer.h"
#include "sim/value_compare.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

constexpr int32_t kTextBytes = 1024;   // the hub's own text buffers

// The record as the language module finds it: through the hub's export.
LanguageRecord* Record(std::string* error) {
    // GetModuleHandleA finds a module that is already loaded and takes no reference, so there is
    // nothing to free. The exported symbol is a pointer variable, so its address is followed once
    // more to reach the record. A missing export and a pointer that is still null give the same
    // message.
    HMODULE hub = GetModuleHandleA("ZOMA.dll");
    auto** pointer = hub != nullptr ? reinterpret_cast<LanguageRecord**>(GetProcAddress(hub, LANGUAGE_RECORD_SYMBOL))
                                    : nullptr;
    if (pointer == nullptr || *pointer == nullptr) {
        *error = hub == nullptr ? "no hub is loaded" : "the hub exports no language record";
        return nullptr;
    }
    return *pointer;
}

// A quoted token is text even when it holds digits, so "5" in quotes is refused where 5 is
// accepted.
std::optional<int64_t> Integer(const ScriptToken& token, int64_t min, int64_t max) {
    if (token.quoted) return std::nullopt;
    return ParseScriptInteger(token.text, min, max);
}

// hub language N: before start the hub's settings file (Modules\ZOMA.ini, in the
// run's own copy of the folder) says N; with the hub loaded its preferences do.
Result HubLanguage(ScenarioRunner& runner, const Args& args) {
    const auto language = args.size() == 1 ? Integer(args[0], 0, 0xFFFF) : std::nullopt;
    if (!language) return ScenarioRunner::Error("expected a Windows language id 0..65535");
    // Once the simulator has started, the settings file is left alone and the change goes to the
    // running hub; without a hub this is an error.
    if (runner.Sim().Started()) {
        if (runner.Sim().Hub() == nullptr) return ScenarioRunner::Error("no hub is loaded");
        runner.Sim().Hub()->setLanguage(static_cast<int32_t>(*language));
        return ScenarioRunner::Done();
    }
    std::string copyError;
    // The private root must be in place before the path is built from Options().root, so that the
    // write lands in the run's own copy and not in the source folder.
    if (!runner.Sim().UsePrivateRoot(&copyError)) return ScenarioRunner::Error(copyError);
    const std::filesystem::path settings = std::filesystem::path(runner.Sim().Options().root) / "Modules" / "ZOMA.ini";
    // Truncating replaces the whole file, so Language is the one setting left in it. Binary mode
    // keeps the CR LF pairs exactly as written: language 1031 gives the lines [Preferences] and
    // Language=1031.
    std::ofstream file(settings, std::ios::binary | std::ios::trunc);
    file << "[Preferences]\r\nLanguage=" << *language << "\r\n";
    // One test covers both opening and writing, because a stream that failed to open stays in a
    // failed state through the output and the flush.
    if (!file.flush()) return ScenarioRunner::Error("cannot write " + settings.string());
    return ScenarioRunner::Done();
}

// hub message ID [N]: the hub shows its text ID in a message box, "%d" filled with N.
Result HubMessage(ScenarioRunner& runner, const Args& args) {
    if (args.empty() || args.size() > 2) return ScenarioRunner::Error({});
    const auto id = Integer(args[0], 0, 0xFFFF);
    // A missing N counts as 0, whereas an N that does not parse leaves number empty and is refused
    // on the next line.
    const auto number = args.size() == 2 ? Integer(args[1], INT32_MIN, INT32_MAX) : std::optional<int64_t>(0);
    if (!id || !number) return ScenarioRunner::Error("expected a text id and a number");
    if (runner.Sim().Hub() == nullptr) return ScenarioRunner::Error("no hub is loaded");
    runner.Sim().Hub()->showMessage(static_cast<uint32_t>(*id), static_cast<int32_t>(*number));
    return ScenarioRunner::Done();
}

// The comparison is byte for byte, so case and spacing count. A failure quotes both texts, which
// makes stray blanks visible.
Result CompareText(const std::string& what, const std::string& seen, const std::string& expected) {
    if (seen == expected) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail(what + " == " + QuoteText(expected) + " saw " + QuoteText(seen));
}

// expect hub text ID [N] "TEXT": the hub's text ID in its language, exactly, with
// each "%d" filled with N when N is given.
Result ExpectHubText(ScenarioRunner& runner, const Args& args) {
    // The expected text must be the last argument and quoted. Two arguments are therefore ID and
    // TEXT, and three are ID, N and TEXT.
    if (args.size() < 2 || args.size() > 3 || !args.back().quoted) return ScenarioRunner::Error({});
    const auto id = Integer(args[0], 0, 0xFFFF);
    const auto number = args.size() == 3 ? Integer(args[1], INT32_MIN, INT32_MAX) : std::nullopt;
    // An empty number is normal with two arguments and means the plain text is wanted; with three
    // it means that N did not parse.
    if (!id || (args.size() == 3 && !number)) return ScenarioRunner::Error("expected a text id and a number");
    const HubControl* hub = runner.Sim().Hub();
    if (hub == nullptr) return ScenarioRunner::Fail("hub text saw nothing: no hub is loaded");
    char text[kTextBytes];
    // The presence of N picks the call, not its value: an N of 0 still asks for the filled text,
    // while no N compares the text with its "%d" unfilled.
    if (number) {
        hub->loadFilledText(static_cast<uint32_t>(*id), static_cast<int32_t>(*number), text, kTextBytes);
    } else {
        hub->loadText(static_cast<uint32_t>(*id), text, kTextBytes);
    }
    // The label repeats the arguments as the script wrote them, so ID 1200 with N 5 is reported as
    // hub text 1200 5.
    std::string what = "hub text " + args[0].text;
    if (number) what += " " + args[1].text;
    return CompareText(what, text, args.back().text);
}

// expect hub assignment name WORD "TEXT": the name the hub gives assignment word WORD.
Result ExpectAssignmentName(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2 || !args[1].quoted) return ScenarioRunner::Error({});
    // The word may be any signed 32-bit value, negative ones included, unlike text ids, which stop
    // at 65535.
    const auto word = Integer(args[0], INT32_MIN, INT32_MAX);
    if (!word) return ScenarioRunner::Error("expected an assignment word");
    const HubControl* hub = runner.Sim().Hub();
    if (hub == nullptr) return ScenarioRunner::Fail("hub assignment name saw nothing: no hub is loaded");
    char text[kTextBytes];
    hub->assignmentName(static_cast<int32_t>(*word), text, kTextBytes);
    return CompareText("hub assignment name " + args[0].text, text, args[1].text);
}

// expect language module "NAME": the hub's language record names the loaded
// module NAME, with number 0.
Result ExpectLanguageModule(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || !args[0].quoted) return ScenarioRunner::Error({});
    std::string error;
    const LanguageRecord* record = Record(&error);
    if (record == nullptr) return ScenarioRunner::Fail("language module saw nothing: " + error);
    // This looks the module up without loading it, so the check cannot bring about the state it
    // tests for.
    HMODULE module = GetModuleHandleA(args[0].text.c_str());
    if (module == nullptr) return ScenarioRunner::Fail("language module " + QuoteText(args[0].text) + " is not loaded");
    // Both fields must match; when the handle is right and the number is not, the failure line
    // shows the two together.
    if (record->languageModule == module && record->number == 0) return ScenarioRunner::Pass();
    char seen[64];
    std::snprintf(seen, sizeof(seen), "handle %p, number %d", static_cast<void*>(record->languageModule), record->number);
    return ScenarioRunner::Fail("language module " + QuoteText(args[0].text) + " saw " + seen);
}

// Each row gives the command's words, its usage line, when it may run and its handler. Setting the
// language is allowed at any time because HubLanguage handles both sides of the start; the others
// need the simulator.
const ScenarioRunner::ExtensionCommand kLanguageCommands[] = {
    {"hub language", "hub language N", When::Anytime, HubLanguage},
    {"hub message", "hub message ID [N]", When::WithSimulator, HubMessage},
    {"expect hub text", "expect hub text ID [N] \"TEXT\"", When::WithSimulator, ExpectHubText},
    {"expect hub assignment name", "expect hub assignment name WORD \"TEXT\"", When::WithSimulator,
     ExpectAssignmentName},
    {"expect language module", "expect language module \"NAME\"", When::WithSimulator, ExpectLanguageModule},
};

// language number | language handle: the fields of the hub's language record.
bool ParseLanguageValue(ScenarioRunner&, const Args& args, size_t* position, std::string* text,
                        ScenarioRunner::ValueReader* reader, std::string* error) {
    // The position, text and reader are written after the word is recognised, so a failed parse
    // leaves the caller's values as they were.
    const std::string name = *position < args.size() ? args[*position].text : "";
    if (name != "number" && name != "handle") {
        *error = "expected language number or language handle";
        return false;
    }
    const bool number = name == "number";
    *reader = [number](double* value, std::string* readError) {
        // The record is looked up at each read, not at parse time, so the reader follows later
        // changes and can be made before the record exists. It captures just the number flag, by
        // value, and so does not depend on the parsed arguments. The handle is returned as a
        // double, which holds any 32-bit address exactly.
        const LanguageRecord* record = Record(readError);
        if (record == nullptr) return false;
        *value = number ? record->number : static_cast<double>(reinterpret_cast<uintptr_t>(record->languageModule));
        return true;
    };
    *position += 1;
    *text = "language " + name;
    return true;
}

}  // namespace

// The set points into the static table above, so it stays valid after the return, and its count
// follows the table when a row is added.
ScenarioRunner::ExtensionCommandSet LanguageCommandSet() {
    return {kLanguageCommands, sizeof(kLanguageCommands) / sizeof(kLanguageCommands[0])};
}

ScenarioRunner::ValueSource LanguageValueSource() { return {"language", ParseLanguageValue}; }

}  // namespace sim

// The scenario runner: one command a line, driven against one simulator. The
// commands are one table (words, usage, when it may run, handler); a line runs the
// entry whose words match most of its leading words, so later commands are added
// as rows, and a longer form ("expect no event") never changes a shorter one.
// See README.md for the language.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/record_access.h"
#include "sim/script_lexer.h"
#include "sim/simulator.h"
#include "sim/value_compare.h"

namespace sim {

class ScenarioRunner {
public:
    ScenarioRunner(Simulator& simulator, RecordLookupFn lookup, std::ostream& out);

    // Runs every line; prints each failed expect and each line in error with its
    // place, then "N passed, N failed". Returns the exit status: 0 only when no
    // expect failed and no line was in error; kExitScriptUnusable for a script
    // without a single command, which would pass having checked nothing.
    int Run(std::string_view scriptName, std::string_view text);
    static constexpr int kExitScriptUnusable = 2;

    int Passed() const { return passed_; }
    int Failed() const { return failed_; }
    int Errors() const { return errors_; }

    using Args = std::vector<ScriptToken>;
    enum class Outcome { Done, Passed, Failed, Error };
    struct Result {
        Outcome outcome;
        std::string message;   // a failure: "X OP V saw S"; an error: the reason
    };
    enum class When { BeforeStart, Anytime, WithSimulator };
    using Handler = Result (ScenarioRunner::*)(const Args& args);
    struct Command {
        const char* words;   // the command's leading words, blank-separated
        const char* usage;
        When when;
        Handler handler;
    };

    // ---- Extensions: later parts of the simulator (the flight model, the CDU, ...)
    // add commands and value sources in files of their own, listed once in
    // scenario_extensions.cpp. An extension row matches like a core row; on equal
    // length the core row wins, so an extension never changes a core command.
    using ExtensionHandler = Result (*)(ScenarioRunner& runner, const Args& args);
    struct ExtensionCommand {
        const char* words;
        const char* usage;
        When when;
        ExtensionHandler handler;
    };
    // A value an extension reads: expect, print and the extensions' own commands
    // take it wherever they take a token, var or record value.
    using ValueReader = std::function<bool(double* value, std::string* error)>;
    struct ValueSource {
        const char* word;   // the word that starts the reference, e.g. "aircraft"
        // Parses from args[*position] (the source's word already taken), advances
        // *position, sets the text shown in messages and the reader.
        bool (*parse)(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                      ValueReader* reader, std::string* error);
    };

    struct ExtensionCommandSet {
        const ExtensionCommand* commands;
        size_t count;
    };
    // The lists of scenario_extensions.cpp.
    static std::vector<ExtensionCommandSet> ExtensionCommandSets();
    static std::vector<ValueSource> ExtensionValueSources();

    // A value reference and a condition "X OP V [TOL]" as expect lines write them,
    // for extension commands such as "run until".
    struct Condition;
    bool ParseCondition(const Args& args, size_t* position, Condition* condition, std::string* error);
    // Reads the value and compares; *seen is the value as messages show it.
    bool EvaluateCondition(const Condition& condition, bool* holds, std::string* seen, std::string* error);
    // The same with the value kept as read, for a caller that shows it only on
    // failure (a "run until" tests its condition every frame): SeenText makes
    // *seen of it.
    bool TestCondition(const Condition& condition, bool* holds, FieldValue* saw, std::string* error);
    std::string SeenText(const Condition& condition, const FieldValue& saw) const;
    std::string ConditionText(const Condition& condition) const;

    Simulator& Sim() { return sim_; }
    std::ostream& Out() { return out_; }
    static Result Done() { return {Outcome::Done, {}}; }
    static Result Pass() { return {Outcome::Passed, {}}; }
    static Result Fail(std::string message) { return {Outcome::Failed, std::move(message)}; }
    static Result Error(std::string message) { return {Outcome::Error, std::move(message)}; }

private:
    // What an expect or print line reads, and a set line writes.
    struct ValueRef {
        enum class Kind { Token, SimVariable, NamedVariable, Record, Extension } kind = Kind::Token;
        std::string text;            // as written, for messages
        uint32_t token = 0;
        char simKind = 'A';
        std::string name;
        int32_t index = 0;
        FieldAddress field;
        ValueReader reader;          // Kind::Extension
    };

    void RunLine(std::string_view scriptName, int lineNumber, std::string_view line);
    const Command* FindCommand(const Args& words, size_t* consumed) const;
    const ExtensionCommand* FindExtensionCommand(const Args& words, size_t* consumed, size_t coreLength) const;
    Result RunExtension(const ExtensionCommand& command, const Args& words, size_t consumed, int lineNumber);

    bool ParseValueRef(const Args& args, size_t* position, ValueRef* ref, std::string* error);
    bool ParseVariableName(const ScriptToken& token, ValueRef* ref, std::string* error) const;
    bool ReadValue(const ValueRef& ref, FieldValue* value, std::string* error);
    std::string FormatValue(const ValueRef& ref, const FieldValue& value) const;

    Result HubAbsent(const Args& args);
    Result HubVersion(const Args& args);
    Result WindowAbsent(const Args& args);
    Result Start(const Args& args);
    Result RunFor(const Args& args);
    Result SetToken(const Args& args);
    Result SetVar(const Args& args);
    Result SetRecord(const Args& args);
    Result Click(const Args& args);
    Result ClickEveryRectangle(const Args& args);
    Result PostCommand(const Args& args);
    Result Key(const Args& args);
    Result ExpectValue(const Args& args);
    Result ExpectEvent(const Args& args);
    Result ExpectNoEvent(const Args& args);
    Result ExpectSound(const Args& args);
    Result ExpectMessage(const Args& args);
    Result ExpectQuit(const Args& args);
    Result ClearEvents(const Args& args);
    Result PrintValue(const Args& args);
    Result PrintEvents(const Args& args);
    Result PrintSounds(const Args& args);
    Result PrintMessages(const Args& args);

    static const Command kCommands[];

public:
    struct Condition {
        ValueRef ref;
        CompareOp op = CompareOp::Equal;
        FieldValue want;
        double tolerance = 0.0;
        bool hasTolerance = false;
    };

private:

    Simulator& sim_;
    RecordAccess records_;
    std::ostream& out_;
    size_t eventMark_ = 0;   // the first key event an `expect event` still looks at
    int startLine_ = 0;      // the line that started the simulator
    int commandLines_ = 0;   // lines that held a command, run or in error
    int passed_ = 0;
    int failed_ = 0;
    int errors_ = 0;
};

}  // namespace sim

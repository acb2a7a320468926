/*
 * Runs a scenario script against a simulator and reports each expectation that fails. Run cuts the
 * text into lines; RunLine tokenizes one, picks the command whose words match the most leading
 * words of the line, starts the simulator first if the command needs it, and counts the Result
 * that the handler returns. Handlers get only the words after the command's own, and drive or read
 * the simulator through sim_, records_ and win32host. Expectations and prints share one path for
 * values: ParseValueRef turns words into a ValueRef, ReadValue fetches it, FormatValue writes it.
 * eventMark_ carries over from line to line, so the order of the event lines in a script matters.
 */
#include "sim/scenario_runner.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "gaugekit/records/hub_main_record.h"
#include "gaugekit/records/system_hub_table.h"
#include "sim/value_compare.h"
#include "sim/virtual_keys.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Outcome = ScenarioRunner::Outcome;

// A run is at most a day of simulated time: a longer one is a typing error, not a test.
constexpr uint64_t kMaxRunSeconds = 24 * 3600;
// Text of the script quoted in a message is cut here.
constexpr size_t kMaxMessageBytes = 200;
// ExpectEvent lists at most this many events in a failure message, counted from the mark, and ends
// a longer list with dots.
constexpr size_t kEventsShownOnFailure = 8;

// The longest result is 0x and eight digits, ten characters and the terminating zero, so the
// buffer of 16 always holds it.
std::string Hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A quoted token is never a keyword: "token" in quotes is a text, while token without them
// introduces a token number.
bool IsWord(const ScriptToken& token, std::string_view word) { return !token.quoted && token.text == word; }

// The sizes are compared first. That settles texts of different length and keeps strncasecmp,
// which is given the length of a, within the bounds of b.
bool SameTextNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The words are views into the given text, so they are valid only as long as it is. Words must be
// parted by exactly one blank: a second blank in a row would give an empty word, which a row of
// the command table could then hardly match.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t blank = text.find(' ');
        words.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return words;
}

// The range given to the parser, 0 to UINT32_MAX, is what makes the cast below lossless. Negative
// and larger numbers come back as nullopt, as does a quoted token.
std::optional<uint32_t> ParseId(const ScriptToken& token) {
    if (token.quoted) return std::nullopt;
    const std::optional<int64_t> id = ParseScriptInteger(token.text, 0, UINT32_MAX);
    if (!id) return std::nullopt;
    return static_cast<uint32_t>(*id);
}

// Quotes make a token a text even when it holds digits, so "5" in quotes is refused where a number
// is needed.
std::optional<double> ParseNumberToken(const ScriptToken& token) {
    if (token.quoted) return std::nullopt;
    return ParseScriptNumber(token.text);
}

// A value for a set line: a number, or a text in quotes.
// A number, a "text", or a name of the field's values (`ALT_HOLD` for a pitch mode).
bool ParseSetValue(const ScriptToken& token, const FieldAddress* field, FieldValue* value, std::string* error) {
    // Quotes decide first: "100" in quotes is stored as a text and is never tried as a number or
    // as a value name.
    if (token.quoted) {
        value->isText = true;
        value->text = token.text;
        return true;
    }
    // Names come before numbers, and only an address that carries a field description has names to
    // look up. Callers without a field pass null and go straight to the number.
    int32_t named = 0;
    if (field != nullptr && field->field != nullptr && FindFieldValueName(*field->field, token.text.c_str(), &named)) {
        value->isText = false;
        value->number = named;
        return true;
    }
    // On failure only the error is set and the value stays as the caller passed it, so callers
    // must not use it after a false return.
    const std::optional<double> number = ParseScriptNumber(token.text);
    if (!number) {
        *error = "expected a number or a \"text\", not " + token.text;
        return false;
    }
    value->isText = false;
    value->number = *number;
    return true;
}

// A message as the terminal may show it: control bytes escaped, a long one cut.
std::string Printable(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit is tested against the escaped output before each byte is added. An escape adds
        // four characters, so with 199 shown it can end at 203 before the dots follow.
        if (shown.size() >= kMaxMessageBytes) {
            shown += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        // A raw control byte, such as an ESC from the script, could change the state of the
        // terminal. It is written as its hex code instead: 0x1B becomes \x1B. Bytes from 0x80 up
        // pass unchanged.
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// The event id is shown in hex but its value as an unsigned decimal, so a value sent as -1 appears
// as 4294967295.
std::string EventText(const KeyEventRecord& event) {
    return Hex(event.eventId) + " " + std::to_string(event.value) + " (frame " + std::to_string(event.frame) + ")";
}

}  // namespace

// The scenario language, one row a command. Rows with more words win over shorter
// ones ("set token" over "set"), so the generic forms come last in meaning only.
const ScenarioRunner::Command ScenarioRunner::kCommands[] = {
    {"hub absent", "hub absent", When::BeforeStart, &ScenarioRunner::HubAbsent},
    {"hub version", "hub version N", When::Anytime, &ScenarioRunner::HubVersion},
    {"window absent", "window absent", When::BeforeStart, &ScenarioRunner::WindowAbsent},
    {"start", "start", When::Anytime, &ScenarioRunner::Start},
    {"run", "run N frames | run S s", When::WithSimulator, &ScenarioRunner::RunFor},
    {"set token", "set token ID V", When::WithSimulator, &ScenarioRunner::SetToken},
    {"set var", "set var NAME V", When::WithSimulator, &ScenarioRunner::SetVar},
    {"set", "set REC.FIELD V | set REC+0xOFF:TYPE V", When::WithSimulator, &ScenarioRunner::SetRecord},
    {"click", "click GAUGE[@N] RECT [FLAGS]", When::WithSimulator, &ScenarioRunner::Click},
    {"click every rectangle", "click every rectangle", When::WithSimulator, &ScenarioRunner::ClickEveryRectangle},
    {"command", "command CODE|NAME [V]", When::WithSimulator, &ScenarioRunner::PostCommand},
    {"key", "key VK [down|up]", When::WithSimulator, &ScenarioRunner::Key},
    {"expect event", "expect event ID [V]", When::WithSimulator, &ScenarioRunner::ExpectEvent},
    {"expect no event", "expect no event ID", When::WithSimulator, &ScenarioRunner::ExpectNoEvent},
    {"expect sound", "expect sound NAME", When::WithSimulator, &ScenarioRunner::ExpectSound},
    {"expect message", "expect message \"TEXT\"", When::WithSimulator, &ScenarioRunner::ExpectMessage},
    {"expect quit", "expect quit", When::WithSimulator, &ScenarioRunner::ExpectQuit},
    {"expect", "expect X OP V [TOL]", When::WithSimulator, &ScenarioRunner::ExpectValue},
    {"clear events", "clear events", When::WithSimulator, &ScenarioRunner::ClearEvents},
    {"print events", "print events", When::WithSimulator, &ScenarioRunner::PrintEvents},
    {"print sounds", "print sounds", When::WithSimulator, &ScenarioRunner::PrintSounds},
    {"print messages", "print messages", When::WithSimulator, &ScenarioRunner::PrintMessages},
    {"print", "print X", When::WithSimulator, &ScenarioRunner::PrintValue},
};

// records_ keeps a function that asks the simulator for its hub table at each call, instead of a
// pointer taken now, because the hub can be missing; it then yields null. The function holds a
// reference to the simulator, which must therefore outlive this object.
ScenarioRunner::ScenarioRunner(Simulator& simulator, RecordLookupFn lookup, std::ostream& out)
    : sim_(simulator),
      records_(lookup, [&simulator]() -> SystemHubTable* {
          return simulator.Hub() != nullptr ? simulator.Hub()->table() : nullptr;
      }),
      out_(out) {}

// Returns 0 only when nothing failed and no line was in error, 1 otherwise, and
// kExitScriptUnusable for a script without commands. The counters are members and aren't reset
// here, so a second call on the same object adds to the totals of the first.
int ScenarioRunner::Run(std::string_view scriptName, std::string_view text) {
    int lineNumber = 0;
    // LF, CR LF and a lone CR each end a line.
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // Steps over the line end. For "run\r\nkey", end is 3 and next becomes 4; the LF found
        // there moves it to 5, so the pair counts as one line and the line numbers in messages
        // stay right. Without that check each CR LF would add an empty line.
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
        RunLine(scriptName, lineNumber, line);
    }
    // Blank lines and lines that fail to tokenize don't count as commands, so a script made only
    // of these ends here instead of reporting zero failures as a success.
    if (commandLines_ == 0) {
        out_ << Printable(scriptName) << ": error: the script holds no command\n";
        out_.flush();
        return kExitScriptUnusable;
    }
    if (errors_ > 0) out_ << errors_ << (errors_ == 1 ? " line" : " lines") << " in error\n";
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    return failed_ == 0 && errors_ == 0 ? 0 : 1;
}

// How many leading words of a line a command's words match; 0 when they don't.
static size_t MatchedWords(const char* commandText, const ScenarioRunner::Args& words) {
    const std::vector<std::string_view> commandWords = SplitWords(commandText);
    // A line shorter than the command can't match it, and this check also keeps the index into
    // words within range below.
    if (commandWords.size() > words.size()) return 0;
    for (size_t i = 0; i < commandWords.size(); ++i) {
        if (!IsWord(words[i], commandWords[i])) return 0;
    }
    return commandWords.size();
}

// The whole table is searched, since a longer match may come after a shorter one: for "click every
// rectangle" the row "click" matches one word and a later row three. Of two rows with equal length
// the first wins. With no match the result is null and consumed is 0.
const ScenarioRunner::Command* ScenarioRunner::FindCommand(const Args& words, size_t* consumed) const {
    const Command* best = nullptr;
    size_t bestLength = 0;
    for (const Command& command : kCommands) {
        const size_t length = MatchedWords(command.words, words);
        if (length > bestLength) {
            best = &command;
            bestLength = length;
        }
    }
    *consumed = bestLength;
    return best;
}

// The search starts from the length the core command reached, so an extension wins only with more
// matching words and a tie goes to the core. If "set" matched one word, an extension needs at
// least two. consumed is written only when an extension wins; otherwise it keeps the core's count.
const ScenarioRunner::ExtensionCommand* ScenarioRunner::FindExtensionCommand(const Args& words, size_t* consumed,
                                                                            size_t coreLength) const {
    const ExtensionCommand* best = nullptr;
    size_t bestLength = coreLength;
    // The vector of sets is a temporary that ends with this loop, yet the returned pointer is used
    // after it. The command rows of a set must therefore live in storage of their own that
    // outlasts the vector.
    for (const ExtensionCommandSet& set : ExtensionCommandSets()) {
        for (size_t c = 0; c < set.count; ++c) {
            const size_t length = MatchedWords(set.commands[c].words, words);
            if (length > bestLength) {
                best = &set.commands[c];
                bestLength = length;
            }
        }
    }
    if (best != nullptr) *consumed = bestLength;
    return best;
}

// Applies to an extension the same start rules and usage text as RunLine does to a core command. A
// change to one of them belongs in both places. The handler is a plain callable that receives this
// runner, not a member pointer.
ScenarioRunner::Result ScenarioRunner::RunExtension(const ExtensionCommand& command, const Args& words, size_t consumed,
                                                   int lineNumber) {
    if (command.when == When::BeforeStart && sim_.Started()) {
        return Error(std::string(command.words) + " must come before the simulator starts (line " +
                     std::to_string(startLine_) + " started it)");
    }
    if (command.when == When::WithSimulator && !sim_.Started()) {
        // The line is noted so that a later BeforeStart command can name it in its error.
        startLine_ = lineNumber;
        sim_.Start();
    }
    // consumed is at most words.size(), because MatchedWords refuses longer commands; a line
    // holding nothing but the command gives empty args.
    const Args args(words.begin() + static_cast<std::ptrdiff_t>(consumed), words.end());
    Result result = command.handler(*this, args);
    if (result.outcome == Outcome::Error && result.message.empty()) result.message = std::string("usage: ") + command.usage;
    return result;
}

// Handles one line from tokens to counters. An error or a failed expectation is counted and
// printed, and the script then goes on with the next line, so one run reports as many problems as
// it can.
void ScenarioRunner::RunLine(std::string_view scriptName, int lineNumber, std::string_view line) {
    const std::string place = std::string(scriptName) + ":" + std::to_string(lineNumber) + ": ";
    Args words;
    std::string lexError;
    // Done is what a line counts as when nothing changes it: neither passed nor failed.
    Result result = Done();
    if (!TokenizeScriptLine(line, &words, &lexError)) {
        result = Error(lexError);
    } else if (words.empty()) {
        return;
    } else {
        ++commandLines_;
        size_t consumed = 0;
        // The order of the two lookups matters: the extension search needs the core's match length
        // as the bar to beat, and passes 0 when no core command matched.
        const Command* command = FindCommand(words, &consumed);
        const ExtensionCommand* extension = FindExtensionCommand(words, &consumed, command != nullptr ? consumed : 0);
        if (extension != nullptr) {
            result = RunExtension(*extension, words, consumed, lineNumber);
        } else if (command == nullptr) {
            result = Error("unknown command " + (words[0].quoted ? QuoteText(words[0].text) : words[0].text));
        } else if (command->when == When::BeforeStart && sim_.Started()) {
            result = Error(std::string(command->words) + " must come before the simulator starts (line " +
                           std::to_string(startLine_) + " started it)");
        } else {
            // Commands that need the simulator start it themselves, so a script may leave out the
            // start line. The options set by BeforeStart commands have to be in place by then,
            // which is why those are refused once the simulator runs.
            if (command->when == When::WithSimulator && !sim_.Started()) {
                startLine_ = lineNumber;
                sim_.Start();
            }
            const Args args(words.begin() + static_cast<std::ptrdiff_t>(consumed), words.end());
            result = (this->*command->handler)(args);
            // A handler that returns an Error without a message means the words had the wrong
            // shape; the usage text of its table row takes the message's place.
            if (result.outcome == Outcome::Error && result.message.empty()) {
                result.message = std::string("usage: ") + command->usage;
            }
            // The start command is marked Anytime, so the branch above doesn't note its line. The
            // number is set only while it is still 0: a second start line doesn't replace the
            // first.
            if (command->handler == &ScenarioRunner::Start && startLine_ == 0) startLine_ = lineNumber;
        }
    }
    switch (result.outcome) {
        case Outcome::Done: break;
        case Outcome::Passed: ++passed_; break;
        case Outcome::Failed:
            ++failed_;
            // The handler's message reads on from this word, as in "expected quit saw the
            // simulator still running", so messages passed to Fail must be phrased to follow it.
            out_ << Printable(place) << "expected " << Printable(result.message) << "\n";
            break;
        case Outcome::Error:
            ++errors_;
            out_ << Printable(place) << "error: " << Printable(result.message) << "\n";
            break;
    }
    // Flushed after each line that ran, so its output is out before the next line begins.
    out_.flush();
}

// ---- Values: token ID, var NAME, Record.field, Record+0xOFF:type -------------------

bool ScenarioRunner::ParseVariableName(const ScriptToken& token, ValueRef* ref, std::string* error) const {
    const std::string& text = token.text;
    ref->text = "var " + (token.quoted ? QuoteText(text) : text);
    // The prefix needs at least one character after the colon. "L:" alone, or a prefix other than
    // L, A and P, falls through and is taken whole as the name of a named variable.
    if (text.size() > 2 && text[1] == ':') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (kind == 'L') {
            ref->kind = ValueRef::Kind::NamedVariable;
            ref->name = text.substr(2);
            return true;
        }
        if (kind == 'A' || kind == 'P') {
            ref->kind = ValueRef::Kind::SimVariable;
            ref->simKind = kind;
            ref->name = text.substr(2);
            ref->index = 0;
            // The last colon parts the name from an index: "A:NAME:2" gives NAME and 2, and
            // without a colon the index stays 0. What follows the last colon must be a whole
            // number from 0 up, so "A:NAME:X" is an error and not a name with a colon in it.
            const size_t colon = ref->name.rfind(':');
            if (colon != std::string::npos) {
                const std::optional<int64_t> index = ParseScriptInteger(ref->name.substr(colon + 1), 0, INT32_MAX);
                if (!index) {
                    *error = "bad index in " + text;
                    return false;
                }
                ref->index = static_cast<int32_t>(*index);
                ref->name.erase(colon);
            }
            // Checked after the index is cut off, so that "A::1", whose name is empty once ":1" is
            // erased, is refused too.
            if (ref->name.empty()) {
                *error = "no variable name in " + text;
                return false;
            }
            return true;
        }
    }
    if (text.empty()) {
        *error = "empty variable name";
        return false;
    }
    // A name without a known prefix means the same as one with L: in front, so "var X" and "var
    // L:X" refer to the same variable.
    ref->kind = ValueRef::Kind::NamedVariable;
    ref->name = text;
    return true;
}

// Reads one value from args at *position and moves the position past the words it used; on failure
// the position stays where it was. Forms are tried in a fixed order: token, var, the words of the
// extension sources, then a record path. A source whose word is token or var would never be
// reached.
bool ScenarioRunner::ParseValueRef(const Args& args, size_t* position, ValueRef* ref, std::string* error) {
    size_t& i = *position;
    if (i >= args.size()) {
        *error = "expected token ID, var NAME, Record.field or Record+0xOFF:type";
        return false;
    }
    if (IsWord(args[i], "token")) {
        if (i + 1 >= args.size()) {
            *error = "expected a token number after token";
            return false;
        }
        const std::optional<uint32_t> id = ParseId(args[i + 1]);
        if (!id) {
            *error = "bad token number " + args[i + 1].text;
            return false;
        }
        ref->kind = ValueRef::Kind::Token;
        ref->token = *id;
        ref->text = "token " + Hex(*id);
        i += 2;
        return true;
    }
    if (IsWord(args[i], "var")) {
        if (i + 1 >= args.size()) {
            *error = "expected a variable name after var";
            return false;
        }
        if (!ParseVariableName(args[i + 1], ref, error)) return false;
        i += 2;
        return true;
    }
    if (!args[i].quoted) {
        for (const ValueSource& source : ExtensionValueSources()) {
            if (args[i].text != source.word) continue;
            // The source parses with its own copy of the position, starting after its word. Only
            // success copies it back, so a failed parse doesn't move the caller's position.
            size_t next = i + 1;
            std::string text;
            ValueReader reader;
            if (!source.parse(*this, args, &next, &text, &reader, error)) return false;
            ref->kind = ValueRef::Kind::Extension;
            ref->text = text;
            ref->reader = std::move(reader);
            i = next;
            return true;
        }
    }
    // The record path comes last because it has no leading keyword; what isn't one either gets the
    // message that lists the core forms.
    if (args[i].quoted || !RecordAccess::IsRecordPath(args[i].text)) {
        *error = "expected token ID, var NAME, Record.field or Record+0xOFF:type, not " + args[i].text;
        return false;
    }
    if (!records_.Resolve(args[i].text, &ref->field, error)) return false;
    ref->kind = ValueRef::Kind::Record;
    ref->text = args[i].text;
    ++i;
    return true;
}

// Fetches the current value at each call; the ValueRef stores only where to look. False means
// there was nothing to read, with the reason in error. Only a record can yield a text, since the
// other kinds write just the number.
bool ScenarioRunner::ReadValue(const ValueRef& ref, FieldValue* value, std::string* error) {
    SimState& state = sim_.State();
    value->isText = false;
    switch (ref.kind) {
        case ValueRef::Kind::Token:
            value->number = state.Token(ref.token);
            return true;
        case ValueRef::Kind::SimVariable: {
            const std::optional<double> number = state.SimVariable(ref.simKind, ref.name, ref.index);
            if (!number) {
                *error = "the simulator has no variable " + std::string(1, ref.simKind) + ":" + ref.name + ":" +
                         std::to_string(ref.index);
                return false;
            }
            value->number = *number;
            return true;
        }
        case ValueRef::Kind::NamedVariable: {
            // Reading looks the name up without registering it, unlike SetVar. A misspelt name in
            // an expectation is therefore reported and not created.
            const uint32_t id = state.CheckNamedVariable(ref.name);
            if (id == kUnknownNamedVariable) {
                *error = "no named variable " + ref.name + " is registered";
                return false;
            }
            value->number = state.NamedVariableValue(id);
            return true;
        }
        case ValueRef::Kind::Record:
            return records_.Read(ref.field, value, error);
        case ValueRef::Kind::Extension:
            // The reader is given only the number, so an extension source can't return a text, and
            // comparing its value with a quoted text never holds.
            return ref.reader(&value->number, error);
    }
    return false;
}

std::string ScenarioRunner::FormatValue(const ValueRef& ref, const FieldValue& value) const {
    if (value.isText) return QuoteText(value.text);
    // Pointer fields are shown as hex addresses; the number is held as a double, which represents
    // each 32-bit address exactly.
    if (ref.kind == ValueRef::Kind::Record && ref.field.type == FieldType::ptr) {
        return Hex(static_cast<uint32_t>(value.number));
    }
    return FormatNumber(value.number);
}

// ---- Before start ----------------------------------------------------------------------

Result ScenarioRunner::HubAbsent(const Args& args) {
    // The empty message makes RunLine print the usage line. The other handlers use the same
    // convention for a wrong count or shape of words, and write a message of their own when one
    // word is bad.
    if (!args.empty()) return Error({});
    sim_.Options().hubPresent = false;
    return Done();
}

// May come before or after the start, unlike hub absent and window absent, which set options that
// are refused once the simulator runs.
Result ScenarioRunner::HubVersion(const Args& args) {
    if (args.size() != 1) return Error({});
    const std::optional<int64_t> version = args[0].quoted ? std::nullopt
                                                          : ParseScriptInteger(args[0].text, INT32_MIN, INT32_MAX);
    if (!version) return Error("bad version " + args[0].text);
    sim_.SetHubVersion(static_cast<int32_t>(*version));
    return Done();
}

Result ScenarioRunner::WindowAbsent(const Args& args) {
    if (!args.empty()) return Error({});
    sim_.Options().windowPresent = false;
    return Done();
}

Result ScenarioRunner::Start(const Args& args) {
    if (!args.empty()) return Error({});
    sim_.Start();
    return Done();
}

// ---- Driving the simulator ---------------------------------------------------------------

Result ScenarioRunner::RunFor(const Args& args) {
    if (args.size() != 2 || args[1].quoted) return Error({});
    const std::string& unit = args[1].text;
    uint64_t frames = 0;
    const int fps = sim_.Options().framesPerSecond;
    // The limit depends on the frame rate: at 20 frames a second it is 86400 times 20, or 1728000
    // frames.
    const uint64_t maxFrames = kMaxRunSeconds * static_cast<uint64_t>(fps);
    if (unit == "frames" || unit == "frame") {
        const std::optional<int64_t> count = ParseScriptInteger(args[0].text, 0, INT64_MAX);
        if (!count || args[0].quoted) return Error("bad frame count " + args[0].text);
        if (static_cast<uint64_t>(*count) > maxFrames) return Error("a run is at most a day (" + std::to_string(maxFrames) + " frames)");
        frames = static_cast<uint64_t>(*count);
    } else if (unit == "s") {
        // The range is checked on the seconds, before the multiplication, so the rounded frame
        // count stays within a day. Rounding is to the nearest frame: at 20 frames a second 1.26 s
        // is 25.2 and runs 25 frames, and 0.02 s is 0.4 and runs none.
        const std::optional<double> seconds = ParseNumberToken(args[0]);
        if (!seconds || *seconds < 0.0) return Error("bad time " + args[0].text);
        if (*seconds > static_cast<double>(kMaxRunSeconds)) return Error("a run is at most a day (86400 s)");
        frames = static_cast<uint64_t>(std::llround(*seconds * fps));
    } else {
        return Error({});
    }
    sim_.RunFrames(frames);
    return Done();
}

Result ScenarioRunner::SetToken(const Args& args) {
    if (args.size() != 2) return Error({});
    // Both words are parsed before either is used, so a bad value leaves the token unchanged.
    const std::optional<uint32_t> id = ParseId(args[0]);
    const std::optional<double> value = ParseNumberToken(args[1]);
    if (!id) return Error("bad token number " + args[0].text);
    if (!value) return Error("bad value " + args[1].text);
    sim_.State().SetToken(*id, *value);
    sim_.Flight().TakeOverToken(*id);
    return Done();
}

// A named variable that nobody registered yet is registered, so that a gauge
// that checks for it later finds the value the script set.
Result ScenarioRunner::SetVar(const Args& args) {
    if (args.size() != 2) return Error({});
    ValueRef ref;
    std::string error;
    if (!ParseVariableName(args[0], &ref, &error)) return Error(error);
    const std::optional<double> value = ParseNumberToken(args[1]);
    if (!value) return Error("bad value " + args[1].text);
    SimState& state = sim_.State();
    if (ref.kind == ValueRef::Kind::SimVariable) {
        state.SetSimVariable(ref.simKind, ref.name, ref.index, *value);
    } else {
        state.SetNamedVariableValue(state.RegisterNamedVariable(ref.name), *value);
    }
    return Done();
}

Result ScenarioRunner::SetRecord(const Args& args) {
    if (args.size() != 2 || args[0].quoted) return Error({});
    FieldAddress address;
    FieldValue value;
    std::string error;
    // The address is resolved before the value is read, because the names accepted as a value
    // depend on the field. Nothing is written unless both steps succeed.
    if (!records_.Resolve(args[0].text, &address, &error)) return Error(error);
    if (!ParseSetValue(args[1], &address, &value, &error)) return Error(error);
    if (!records_.Write(address, value, &error)) return Error(error);
    return Done();
}

Result ScenarioRunner::Click(const Args& args) {
    if (args.size() < 2 || args.size() > 3) return Error({});
    std::string name = args[0].text;
    int ordinal = 1;
    // The last @ parts the name from the instance, counted from 1: "NAME@2" means the second NAME,
    // and without @ the first is used. Text after the @ that isn't a number from 1 up is an error.
    const size_t at = name.rfind('@');
    if (at != std::string::npos) {
        const std::optional<int64_t> n = ParseScriptInteger(name.substr(at + 1), 1, INT32_MAX);
        if (!n) return Error("bad instance number in " + name);
        ordinal = static_cast<int>(*n);
        name.erase(at);
    }
    const std::optional<int64_t> rectangle =
        args[1].quoted ? std::nullopt : ParseScriptInteger(args[1].text, 0, INT32_MAX);
    if (!rectangle) return Error("bad rectangle number " + args[1].text);
    // Without flags the click is a single left click. Flags given as 0 are not the same as none:
    // they take the command path.
    FLAGS32 flags = MOUSE_LEFTSINGLE;
    if (args.size() == 3) {
        const std::optional<uint32_t> given = ParseId(args[2]);
        if (!given) return Error("bad mouse flags " + args[2].text);
        flags = *given;
    }
    GaugeInstance* instance = sim_.FindInstance(name, ordinal);
    if (instance == nullptr) {
        return Error("the panel has no gauge " + name + (ordinal > 1 ? " number " + std::to_string(ordinal) : ""));
    }
    std::string error;
    if (!sim_.Click(*instance, static_cast<int>(*rectangle), flags, &error)) return Error(error);
    return Done();
}

// Every rectangle of every gauge instance, once with each mouse event it takes
// and once on the command path (flags 0): the panel's whole surface, for runs
// where the gauges must not act (an unbound hub).
Result ScenarioRunner::ClickEveryRectangle(const Args& args) {
    if (!args.empty()) return Error({});
    for (const auto& instance : sim_.Instances()) {
        const PMOUSERECT list = instance->Header()->mouse_rect;
        // A gauge may have no mouse list at all, hence the null test. The list ends at its end
        // marker, and the bound stops the walk if there is none.
        for (int r = 0; list != nullptr && r < kMaxMouseRects && list[r].rect_type != MOUSE_RECT_EOL; ++r) {
            // A rectangle with neither a function nor an event has nothing to trigger, so it gets
            // no click.
            if (list[r].mouse_function == nullptr && list[r].event_id == 0) continue;
            // A refused click doesn't stop the sweep or fail the line; its message is dropped.
            std::string ignored;
            sim_.Click(*instance, r, 0, &ignored);
            // Each bit of the mask is clicked on its own. A mask of 5 has bits 0 and 2, so with
            // the click above the rectangle is clicked three times, with flags 0, 1 and 4.
            for (int bit = 0; bit < 32; ++bit) {
                const FLAGS32 flag = FLAGS32{1} << bit;
                if ((list[r].mouse_flags & flag) != 0) sim_.Click(*instance, r, flag, &ignored);
            }
        }
    }
    return Done();
}

Result ScenarioRunner::PostCommand(const Args& args) {
    if (args.empty() || args.size() > 2) return Error({});
    // A code by its name (HDG_SEL) or its number.
    std::optional<int64_t> code;
    if (!args[0].quoted) {
        // The name is tried first, and COMMAND_NONE stands for not found; the word is then read as
        // a number. A quoted word is neither and leaves code empty.
        const int32_t named = FindCommandCode(args[0].text.c_str());
        code = named != COMMAND_NONE ? std::optional<int64_t>(named) : ParseScriptInteger(args[0].text, INT32_MIN, INT32_MAX);
    }
    if (!code) return Error("bad command code " + args[0].text);
    double value = 0.0;
    if (args.size() == 2) {
        const std::optional<double> given = ParseNumberToken(args[1]);
        if (!given) return Error("bad command value " + args[1].text);
        value = *given;
    }
    if (sim_.Hub() == nullptr) return Error("no hub is loaded to post the command");
    // The mailbox holds one command: the one before must be taken first, or this
    // one would overwrite it.
    const auto* hubMain = static_cast<const HubMainRecord*>(sim_.Hub()->table()->entries[HUB_ENTRY_HUB_MAIN]);
    const int framesPerSecond = sim_.Options().framesPerSecond;
    // Runs frames one at a time until the mailbox is empty, for at most one second of simulated
    // time. An empty mailbox costs no frame, but two command lines in a row can move the
    // simulation on between them.
    for (int frame = 0; hubMain->commandCode != COMMAND_NONE && frame < framesPerSecond; ++frame) sim_.RunFrames(1);
    if (hubMain->commandCode != COMMAND_NONE) {
        return Error("command " + std::to_string(hubMain->commandCode) +
                     " is still waiting in the hub's mailbox after one second");
    }
    // No frame runs after the post, so the script needs a run line before it expects an effect
    // from a command that is taken during a frame.
    sim_.Hub()->postCommand(static_cast<int32_t>(*code), value);
    return Done();
}

// Without down or up: a press and its release, with no frame between them.
Result ScenarioRunner::Key(const Args& args) {
    if (args.empty() || args.size() > 2 || args[0].quoted) return Error({});
    const std::optional<int> key = ParseVirtualKey(args[0].text);
    if (!key) return Error("unknown key " + args[0].text);
    if (args.size() == 2) {
        // With down or up only that half is sent, which lets a script run frames between the press
        // and the release.
        if (IsWord(args[1], "down")) win32host::KeyEvent(*key, true);
        else if (IsWord(args[1], "up")) win32host::KeyEvent(*key, false);
        else return Error({});
        return Done();
    }
    win32host::KeyEvent(*key, true);
    win32host::KeyEvent(*key, false);
    return Done();
}

// ---- Expectations ----------------------------------------------------------------------------

bool ScenarioRunner::ParseCondition(const Args& args, size_t* position, Condition* condition, std::string* error) {
    size_t& i = *position;
    if (!ParseValueRef(args, &i, &condition->ref, error)) return false;
    // After the value two more words are needed, the operator and the wanted value. For "token 5
    // == 10 0.5" the position is 2 here, the operator is word 2 and the value word 3.
    if (i + 2 > args.size()) {
        *error = "expected an operator and a value after " + condition->ref.text;
        return false;
    }
    const std::optional<CompareOp> op = args[i].quoted ? std::nullopt : ParseCompareOp(args[i].text);
    if (!op) {
        *error = "expected one of == != < <= > >=, not " + args[i].text;
        return false;
    }
    condition->op = *op;
    // Only a record field has value names, so for other kinds a bare word on the right must be a
    // number.
    const FieldAddress* field = condition->ref.kind == ValueRef::Kind::Record ? &condition->ref.field : nullptr;
    if (!ParseSetValue(args[i + 1], field, &condition->want, error)) return false;
    i += 2;
    condition->tolerance = 0.0;
    condition->hasTolerance = false;
    // A further word that isn't a number is left for the caller, with the position on it, and
    // isn't an error here. In "token 5 == 10 0.5" the 0.5 is taken and the position ends at 5, the
    // number of words.
    if (i < args.size()) {
        // A third word is a tolerance only when it reads as a number.
        const std::optional<double> given = ParseNumberToken(args[i]);
        if (given) {
            if (*given < 0.0) {
                *error = "bad tolerance " + args[i].text;
                return false;
            }
            if (*op != CompareOp::Equal && *op != CompareOp::NotEqual) {
                *error = "a tolerance goes with == or != only";
                return false;
            }
            condition->tolerance = *given;
            condition->hasTolerance = true;
            ++i;
        }
    }
    // Checked last, since it needs both the kind of the wanted value and whether a tolerance was
    // given.
    if (condition->want.isText &&
        ((*op != CompareOp::Equal && *op != CompareOp::NotEqual) || condition->hasTolerance)) {
        *error = "a text compares with == or != only";
        return false;
    }
    return true;
}

// Builds the text from the parsed condition and not from the script's words, so a token number
// appears in hex however it was written.
std::string ScenarioRunner::ConditionText(const Condition& condition) const {
    const FieldValue& want = condition.want;
    return condition.ref.text + " " + CompareOpText(condition.op) + " " +
           (want.isText ? QuoteText(want.text) : FormatNumber(want.number)) +
           (condition.hasTolerance ? " within " + FormatNumber(condition.tolerance) : "");
}

// TestCondition with the seen value also put into words for a message. The return value says
// whether the value could be read; whether the condition is true is in *holds.
bool ScenarioRunner::EvaluateCondition(const Condition& condition, bool* holds, std::string* seen, std::string* error) {
    FieldValue saw;
    if (!TestCondition(condition, holds, &saw, error)) return false;
    *seen = SeenText(condition, saw);
    return true;
}

// A false return means the value couldn't be read, and *holds is then not set. Callers must look
// at the return value first.
bool ScenarioRunner::TestCondition(const Condition& condition, bool* holds, FieldValue* saw, std::string* error) {
    if (!ReadValue(condition.ref, saw, error)) return false;
    // A text and a number never satisfy a condition, not even with !=. For two texts, being equal
    // is compared with the operator being ==, so != holds exactly when they differ.
    if (saw->isText != condition.want.isText) *holds = false;
    else if (condition.want.isText) *holds = (saw->text == condition.want.text) == (condition.op == CompareOp::Equal);
    else *holds = CompareNumbers(condition.op, saw->number, condition.want.number, condition.tolerance);
    return true;
}

std::string ScenarioRunner::SeenText(const Condition& condition, const FieldValue& saw) const {
    std::string seen = FormatValue(condition.ref, saw);
    // The kind is added only when it differs from the wanted one; otherwise a number seen where a
    // text was wanted would be hard to tell from a plain mismatch.
    if (saw.isText != condition.want.isText) seen += saw.isText ? " (a text)" : " (a number)";
    return seen;
}

Result ScenarioRunner::ExpectValue(const Args& args) {
    size_t i = 0;
    Condition condition;
    std::string error;
    if (!ParseCondition(args, &i, &condition, &error)) return Error(error);
    // Words left over after the condition are an error, so a mistyped tolerance isn't silently
    // ignored.
    if (i != args.size()) return Error({});
    const std::string expectation = ConditionText(condition);
    bool holds = false;
    std::string seen;
    // A well-formed expectation whose value can't be read counts as failed, not as a line in
    // error. Errors are kept for lines that don't parse.
    if (!EvaluateCondition(condition, &holds, &seen, &error)) return Fail(expectation + " saw nothing: " + error);
    if (holds) return Pass();
    return Fail(expectation + " saw " + seen);
}

// Looks from the mark on; a match moves the mark past it, so that successive
// `expect event` lines check the order in which the events came.
Result ScenarioRunner::ExpectEvent(const Args& args) {
    if (args.empty() || args.size() > 2) return Error({});
    const std::optional<uint32_t> id = ParseId(args[0]);
    if (!id) return Error("bad event number " + args[0].text);
    std::optional<uint32_t> value;
    if (args.size() == 2) {
        const std::optional<int64_t> given =
            args[1].quoted ? std::nullopt : ParseScriptInteger(args[1].text, INT32_MIN, UINT32_MAX);
        if (!given) return Error("bad event value " + args[1].text);
        value = static_cast<uint32_t>(*given);   // a negative value as the 32-bit word it is sent as
    }
    const std::vector<KeyEventRecord>& events = sim_.State().KeyEvents();
    // The mark may lie beyond the end if the list has become shorter, so it is limited to the
    // size. With events A, B, A and the mark at 0, expecting B moves it to 2, expecting A then
    // matches the last one and moves it to 3, and a further A fails.
    for (size_t k = std::min(eventMark_, events.size()); k < events.size(); ++k) {
        if (events[k].eventId == *id && (!value || events[k].value == *value)) {
            eventMark_ = k + 1;
            return Pass();
        }
    }
    std::string message = "event " + Hex(*id) + (value ? " " + std::to_string(*value) : "") + " saw ";
    // A failure leaves the mark alone, so the message lists the events that were searched and the
    // next line searches them again. With ten of them, eight are shown, followed by dots.
    const size_t first = std::min(eventMark_, events.size());
    if (first == events.size()) return Fail(message + "no events");
    for (size_t k = first; k < events.size() && k < first + kEventsShownOnFailure; ++k) {
        message += (k > first ? ", " : "") + EventText(events[k]);
    }
    if (events.size() - first > kEventsShownOnFailure) message += ", ...";
    return Fail(message);
}

// Checks only the events after the mark, as they stand now, and doesn't move the mark. An event
// that an earlier expect event line matched or passed over doesn't make this fail.
Result ScenarioRunner::ExpectNoEvent(const Args& args) {
    if (args.size() != 1) return Error({});
    const std::optional<uint32_t> id = ParseId(args[0]);
    if (!id) return Error("bad event number " + args[0].text);
    const std::vector<KeyEventRecord>& events = sim_.State().KeyEvents();
    for (size_t k = std::min(eventMark_, events.size()); k < events.size(); ++k) {
        if (events[k].eventId == *id) return Fail("no event " + Hex(*id) + " saw " + EventText(events[k]));
    }
    return Pass();
}

Result ScenarioRunner::ExpectSound(const Args& args) {
    if (args.size() != 1) return Error({});
    // Sounds have no mark: the whole list since the last clear events is searched, so one sound
    // can satisfy several lines and their order isn't checked. Letter case is ignored, but the
    // rest of the name must match in full.
    const std::vector<std::string>& sounds = win32host::SoundsPlayed();
    for (const std::string& sound : sounds) {
        if (SameTextNoCase(sound, args[0].text)) return Pass();
    }
    std::string message = "sound " + args[0].text + " saw ";
    if (sounds.empty()) return Fail(message + "no sounds");
    for (size_t k = 0; k < sounds.size(); ++k) message += (k > 0 ? ", " : "") + sounds[k];
    return Fail(message);
}

Result ScenarioRunner::ExpectMessage(const Args& args) {
    // The text must be in quotes and is compared exactly, case included; the caption and flags of
    // the box play no part. As with sounds, the whole list is searched and no mark moves.
    if (args.size() != 1 || !args[0].quoted) return Error({});
    const std::vector<win32host::MessageBoxRecord>& boxes = win32host::MessageBoxes();
    for (const win32host::MessageBoxRecord& box : boxes) {
        if (box.text == args[0].text) return Pass();
    }
    std::string message = "message " + QuoteText(args[0].text) + " saw ";
    if (boxes.empty()) return Fail(message + "no messages");
    for (size_t k = 0; k < boxes.size(); ++k) message += (k > 0 ? ", " : "") + QuoteText(boxes[k].text);
    return Fail(message);
}

Result ScenarioRunner::ExpectQuit(const Args& args) {
    if (!args.empty()) return Error({});
    if (sim_.QuitRequested()) return Pass();
    return Fail("quit saw the simulator still running");
}

Result ScenarioRunner::ClearEvents(const Args& args) {
    if (!args.empty()) return Error({});
    sim_.State().ClearKeyEvents();
    win32host::ClearSounds();
    win32host::ClearMessageBoxes();
    // The mark is an index into the list just emptied and has to go back to 0 with it. Left at 5
    // with three new events, the search would start at 3, the end, and miss them.
    eventMark_ = 0;
    return Done();
}

// ---- Printing ----------------------------------------------------------------------------------

Result ScenarioRunner::PrintValue(const Args& args) {
    size_t i = 0;
    ValueRef ref;
    std::string error;
    if (!ParseValueRef(args, &i, &ref, &error)) return Error(error);
    if (i != args.size()) return Error({});
    FieldValue value;
    // An unreadable value is an error here, while in ExpectValue it is a failed expectation: a
    // print line has no expectation to fail.
    if (!ReadValue(ref, &value, &error)) return Error(error);
    out_ << ref.text << " = " << FormatValue(ref, value) << "\n";
    return Done();
}

Result ScenarioRunner::PrintEvents(const Args& args) {
    if (!args.empty()) return Error({});
    const std::vector<KeyEventRecord>& events = sim_.State().KeyEvents();
    if (events.empty()) out_ << "no events\n";
    for (size_t k = 0; k < events.size(); ++k) {
        // "(seen)" marks the events before the mark, which include those that expect event passed
        // over on its way to a match. With the mark at 2 the first two carry it. Printing doesn't
        // move the mark.
        out_ << "event " << EventText(events[k]) << (k < eventMark_ ? " (seen)" : "") << "\n";
    }
    return Done();
}

Result ScenarioRunner::PrintSounds(const Args& args) {
    if (!args.empty()) return Error({});
    const std::vector<std::string>& sounds = win32host::SoundsPlayed();
    if (sounds.empty()) out_ << "no sounds\n";
    for (const std::string& sound : sounds) out_ << "sound " << sound << "\n";
    return Done();
}

Result ScenarioRunner::PrintMessages(const Args& args) {
    if (!args.empty()) return Error({});
    const std::vector<win32host::MessageBoxRecord>& boxes = win32host::MessageBoxes();
    if (boxes.empty()) out_ << "no messages\n";
    for (const win32host::MessageBoxRecord& box : boxes) {
        // Text and caption are quoted, so an empty one or one with blanks at its ends can be told
        // apart in the output.
        out_ << "message " << QuoteText(box.text) << " caption " << QuoteText(box.caption) << " flags "
             << Hex(box.flags) << "\n";
    }
    return Done();
}

}  // namespace sim

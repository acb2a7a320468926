/*
 * Drives and inspects the CDU of a running simulator from scenario scripts. Key labels and typed
 * characters are turned into places on the Keyboard gauge's face, and each press is a mouse click
 * followed by enough frames for the FMS to take it. What the CDU shows is read back through the
 * hub's table, either as the screen buffer's cells laid out into text rows or as the FMC's own
 * scratchpad text. Handlers check their arguments before they act. A malformed command gives an
 * Error, while an expectation that does not hold gives a Fail.
 */
#include "sim/cdu_commands.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "gaugekit/records/system_hub_table.h"
#include "procedures/orvex_control.h"
#include "sim/value_compare.h"
#include "win32/gdi/gdi_host.h"
#include "win32/host.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

// The width of a text row, and also the most entry boxes CellText draws for one cell.
constexpr int kViewWidth = 24;
// The most characters read from a cell's text, so that a text filling the cell without a
// terminator does not run into the next field.
constexpr int kCellChars = 39;
// These three codes, as the first character of a cell, mean that the cell shows entry boxes
// instead of its text.
constexpr unsigned char kPlainBoxes = 127;
constexpr char kDecimalBoxes = '~';
constexpr char kPositionBoxes = '}';
// One FMS cycle is 100 ms: a key waits for it before the next one is pressed.
constexpr int kFmsCycleMs = 100;
constexpr char kKeyboardGauge[] = "Keyboard";
constexpr char kCduGauge[] = "CDU";

// The keys of the Keyboard gauge by label: where each key's rectangle is on the
// CDU face (bitmap pixels).
struct KeyPlace {
    const char* label;
    int x;
    int y;
};
// The coordinates have to equal the relative_box corner of the gauge's own mouse rectangles
// exactly, since KeyRectangle has no tolerance. If a key moves by one pixel in the gauge, its
// press ends in "has no key at".
constexpr KeyPlace kKeyPlaces[] = {
    {"1L", 6, 51}, {"2L", 6, 76}, {"3L", 6, 101}, {"4L", 6, 128}, {"5L", 6, 154}, {"6L", 6, 178},
    {"1R", 292, 51}, {"2R", 292, 76}, {"3R", 292, 101}, {"4R", 292, 128}, {"5R", 292, 154}, {"6R", 292, 178},
    {"INIT_REF", 37, 227}, {"RTE", 77, 227}, {"DEP_ARR", 117, 227}, {"ATC", 157, 227}, {"VNAV", 197, 227},
    {"FIX", 37, 257}, {"LEGS", 77, 257}, {"HOLD", 117, 257}, {"FMC_COMM", 157, 257}, {"PROG", 197, 257},
    {"MENU", 37, 287}, {"NAV_RAD", 77, 287}, {"PREV_PAGE", 37, 317}, {"NEXT_PAGE", 77, 317},
    {"EXEC", 245, 256},
    {"1", 41, 349}, {"2", 71, 349}, {"3", 101, 349}, {"4", 41, 379}, {"5", 71, 379}, {"6", 101, 379},
    {"7", 41, 410}, {"8", 71, 410}, {"9", 101, 410}, {".", 41, 441}, {"0", 71, 441}, {"+/-", 101, 441},
    {"A", 132, 288}, {"B", 163, 288}, {"C", 194, 288}, {"D", 226, 288}, {"E", 256, 288},
    {"F", 132, 318}, {"G", 163, 318}, {"H", 194, 318}, {"I", 226, 318}, {"J", 256, 318},
    {"K", 132, 349}, {"L", 163, 349}, {"M", 194, 349}, {"N", 226, 349}, {"O", 256, 349},
    {"P", 132, 379}, {"Q", 163, 379}, {"R", 194, 379}, {"S", 226, 379}, {"T", 256, 379},
    {"U", 132, 410}, {"V", 163, 410}, {"W", 194, 410}, {"X", 226, 410}, {"Y", 256, 410},
    {"Z", 132, 441}, {"SP", 163, 441}, {"DEL", 194, 441}, {"/", 226, 441}, {"CLR", 256, 441},
    {"BRT_UP", 266, 225}, {"BRT_DOWN", 251, 225},
};

const KeyPlace* FindKey(std::string label) {
    // Only one-character labels are matched without regard to case: "a" finds the key A, but
    // "exec" does not find EXEC. This is also what lets TypeText accept lower-case letters.
    if (label.size() == 1) label[0] = static_cast<char>(toupper(static_cast<unsigned char>(label[0])));
    for (const KeyPlace& key : kKeyPlaces) {
        if (label == key.label) return &key;
    }
    return nullptr;
}

SystemHubTable* HubTable(ScenarioRunner& runner) {
    return runner.Sim().Hub() != nullptr ? runner.Sim().Hub()->table() : nullptr;
}

// Null comes back with the reason in error, whether the hub's table or its screen entry is absent.
// On success error is left untouched.
const CduScreenBuffer* ScreenBuffer(ScenarioRunner& runner, std::string* error) {
    SystemHubTable* table = HubTable(runner);
    if (table == nullptr) {
        *error = "no hub is loaded, so there is no CDU screen";
        return nullptr;
    }
    const auto* buffer = static_cast<const CduScreenBuffer*>(table->entries[HUB_ENTRY_CDU_SCREEN_BUFFER]);
    if (buffer == nullptr) *error = "hub entry 22 (CduScreenBuffer) is NULL";
    return buffer;
}

// The rectangle of the Keyboard gauge whose box starts at the key's place.
int KeyRectangle(GaugeInstance& keyboard, const KeyPlace& key) {
    const MOUSERECT* rects = keyboard.Header()->mouse_rect;
    if (rects == nullptr) return -1;
    // The bound stops the search in a list that has no end mark. The index counts entries of other
    // types too, because Click takes the position in the whole list.
    for (int i = 0; i < kMaxMouseRects && rects[i].rect_type != MOUSE_RECT_EOL; ++i) {
        if (rects[i].rect_type == MOUSE_RECT_CHILD && rects[i].relative_box.x == key.x &&
            rects[i].relative_box.y == key.y) {
            return i;
        }
    }
    return -1;
}

// The frames that cover one FMS cycle, and one frame more.
uint64_t FramesForOneCycle(ScenarioRunner& runner) {
    const int fps = runner.Sim().Options().framesPerSecond;
    // The division rounds up, so a cycle that ends within a frame still gets that whole frame. At
    // 18 frames per second, (1800 + 999) / 1000 is 2, and the extra frame makes 3; at 30 it is 3 +
    // 1 = 4.
    return static_cast<uint64_t>((kFmsCycleMs * fps + 999) / 1000) + 1;
}

bool PressKey(ScenarioRunner& runner, const KeyPlace& key, std::string* error) {
    GaugeInstance* keyboard = runner.Sim().FindInstance(kKeyboardGauge, 1);
    if (keyboard == nullptr) {
        *error = "the panel has no Keyboard gauge";
        return false;
    }
    const int rectangle = KeyRectangle(*keyboard, key);
    if (rectangle < 0) {
        *error = std::string("the Keyboard gauge has no key at ") + std::to_string(key.x) + ", " + std::to_string(key.y);
        return false;
    }
    // A click that fails returns before any frame is run; Click is handed error to give the
    // reason.
    if (!runner.Sim().Click(*keyboard, rectangle, MOUSE_LEFTSINGLE, error)) return false;
    // Simulated time moves on here, so a command with ten keys takes ten times these frames.
    // Without the wait, the next key could be pressed within the same FMS cycle.
    runner.Sim().RunFrames(FramesForOneCycle(runner));
    return true;
}

// The keys that type one character: '-' is one press of +/-, '+' two (the
// second turns the '-' into '+').
std::vector<std::string> KeysForCharacter(char character) {
    if (character == '-') return {"+/-"};
    if (character == '+') return {"+/-", "+/-"};
    if (isalnum(static_cast<unsigned char>(character)) || character == '.' || character == '/') {
        return {std::string(1, character)};
    }
    // An empty list means that no key types the character, which TypeText turns into an error.
    return {};
}

std::string CellText(const CduScreenCell& cell) {
    const unsigned char first = static_cast<unsigned char>(cell.text[0]);
    // For box cells the alignment field holds the number of boxes. It is clamped to 0..24, because
    // a negative count would become a huge string length: -1 gives no boxes and 30 gives 24.
    const int count = cell.alignment < 0 ? 0 : (cell.alignment > kViewWidth ? kViewWidth : cell.alignment);
    if (first == kPlainBoxes) return std::string(count, '#');
    // The count covers the boxes before the point, and one more follows it: an alignment of 3
    // gives "###.#".
    if (first == kDecimalBoxes) return std::string(count, '#') + ".#";
    // A latitude and longitude entry has a fixed shape of 18 characters, so the alignment field
    // plays no part. \xB0 is the degree sign as a single byte, which keeps one character per
    // screen column.
    if (first == kPositionBoxes) return "###\xB0##.# ####\xB0##.#";
    return std::string(cell.text, strnlen(cell.text, kCellChars));
}

void Place(std::string& row, const std::string& text, int start) {
    for (size_t i = 0; i < text.size(); ++i) {
        const int at = start + static_cast<int>(i);
        // Characters left of the row are dropped while the rest keep their places: "ABCDE" placed
        // at -2 shows "CDE" from column 0. Past the right end the row grows instead, so an
        // overlong text stays visible.
        if (at < 0) continue;
        if (static_cast<size_t>(at) >= row.size()) row.resize(at + 1, ' ');
        // Where two texts overlap, the one placed later wins.
        row[at] = text[i];
    }
}

// Bytes as a terminal shows them: the degree sign in UTF-8.
std::string Printable(const std::string& text) {
    std::string out;
    // The conversion is left to the moment of printing, since two bytes for one sign would upset
    // the column arithmetic of the text view.
    for (char c : text) {
        if (static_cast<unsigned char>(c) == 0xB0) out += "\xC2\xB0";
        else out += c;
    }
    return out;
}

bool ParseRow(const ScriptToken& token, int* row) {
    // A quoted token is refused even if it holds a number. The range 0..13 matches the 14 rows of
    // the view, which ExpectRow relies on when it indexes by this value.
    const std::optional<int64_t> value = token.quoted ? std::nullopt : ParseScriptInteger(token.text, 0, 13);
    if (!value) return false;
    *row = static_cast<int>(*value);
    return true;
}

// ---- Handlers -----------------------------------------------------------------------

Result PressKeys(ScenarioRunner& runner, const Args& args) {
    if (args.empty()) return ScenarioRunner::Error({});
    // All labels are resolved before the first press, so a misspelt label anywhere in the command
    // leaves the CDU untouched. A press that fails later does not undo the earlier ones.
    std::vector<const KeyPlace*> keys;
    for (const ScriptToken& token : args) {
        const KeyPlace* key = token.quoted ? nullptr : FindKey(token.text);
        if (key == nullptr) return ScenarioRunner::Error("no CDU key " + token.text);
        keys.push_back(key);
    }
    std::string error;
    for (const KeyPlace* key : keys) {
        if (!PressKey(runner, *key, &error)) return ScenarioRunner::Error(error);
    }
    return ScenarioRunner::Done();
}

Result TypeText(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || !args[0].quoted) return ScenarioRunner::Error({});
    std::vector<const KeyPlace*> keys;
    for (char character : args[0].text) {
        const std::vector<std::string> labels = KeysForCharacter(character);
        if (labels.empty()) return ScenarioRunner::Error("no CDU key types " + QuoteText(std::string(1, character)));
        // One character can add two presses: "+5" becomes +/-, +/-, 5. FindKey's result needs no
        // check for ASCII text, as the table has every letter, every digit and the three signs.
        for (const std::string& label : labels) keys.push_back(FindKey(label));
    }
    std::string error;
    for (const KeyPlace* key : keys) {
        if (!PressKey(runner, *key, &error)) return ScenarioRunner::Error(error);
    }
    return ScenarioRunner::Done();
}

Result ExpectRow(ScenarioRunner& runner, const Args& args) {
    int row = 0;
    if (args.size() != 2 || !ParseRow(args[0], &row) || !args[1].quoted) return ScenarioRunner::Error({});
    std::string error;
    const CduScreenBuffer* buffer = ScreenBuffer(runner, &error);
    // With no screen to read, an expectation fails rather than reporting a command error.
    // PrintCdu, which expects nothing, gives an Error in the same situation.
    if (buffer == nullptr) return ScenarioRunner::Fail("cdu row " + std::to_string(row) + " saw nothing: " + error);
    const std::string line = CduTextView(*buffer)[row];
    // Any part of the row is enough for a match, and an empty text matches whatever the row shows.
    if (line.find(args[1].text) != std::string::npos) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail("cdu row " + std::to_string(row) + " contains " + QuoteText(args[1].text) + " saw " +
                                QuoteText(line));
}

Result ExpectContains(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || !args[0].quoted) return ScenarioRunner::Error({});
    std::string error;
    const CduScreenBuffer* buffer = ScreenBuffer(runner, &error);
    if (buffer == nullptr) return ScenarioRunner::Fail("cdu contains saw nothing: " + error);
    for (const std::string& line : CduTextView(*buffer)) {
        if (line.find(args[0].text) != std::string::npos) return ScenarioRunner::Pass();
    }
    return ScenarioRunner::Fail("cdu contains " + QuoteText(args[0].text) + " saw no such row");
}

Result ExpectScratchpad(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || !args[0].quoted) return ScenarioRunner::Error({});
    SystemHubTable* table = HubTable(runner);
    const auto* data = table != nullptr ? static_cast<const FmcDataTable*>(table->entries[HUB_ENTRY_FMC_DATA_TABLE])
                                        : nullptr;
    if (data == nullptr || data->scratchpad == nullptr) {
        return ScenarioRunner::Fail("cdu scratchpad saw nothing: the FMC has not published its scratchpad");
    }
    // At most 24 characters are read, so the scratchpad needs no terminator when it is full.
    // Unlike the row checks, the comparison is for the exact text, including blanks.
    const std::string text(data->scratchpad, strnlen(data->scratchpad, 24));
    if (text == args[0].text) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail("cdu scratchpad == " + QuoteText(args[0].text) + " saw " + QuoteText(text));
}

Result PrintCdu(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    std::string error;
    const CduScreenBuffer* buffer = ScreenBuffer(runner, &error);
    if (buffer == nullptr) return ScenarioRunner::Error(error);
    const std::vector<std::string> view = CduTextView(*buffer);
    std::ostream& out = runner.Out();
    out << "cdu screen:\n";
    for (int row = 0; row < kCduScreenRows; ++row) {
        out << (row < 10 ? "0" : "") << row << " |" << Printable(view[row]) << "|\n";
    }
    out << "cdu cells:\n";
    for (int row = 0; row < kCduScreenRows; ++row) {
        // No blank is written after the row number, because each entry of CduCellList starts with
        // one.
        out << (row < 10 ? "0" : "") << row << Printable(CduCellList(*buffer, row)) << "\n";
    }
    return ScenarioRunner::Done();
}

Result PngCdu(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1) return ScenarioRunner::Error({});
    GaugeInstance* cdu = runner.Sim().FindInstance(kCduGauge, 1);
    if (cdu == nullptr) return ScenarioRunner::Error("the panel has no CDU gauge");
    PELEMENT_HEADER* elements = cdu->Header()->elements_list;
    // The picture is taken from the gauge's first element, and each pointer on the way to it is
    // tested first.
    const IMAGE* image = elements != nullptr && elements[0] != nullptr ? elements[0]->image : nullptr;
    if (image == nullptr || image->bits == nullptr) return ScenarioRunner::Error("the CDU gauge has no image");
    gdihost::Surface surface;
    surface.width = image->dim.x;
    surface.height = image->dim.y;
    surface.pitchBytes = image->pitch;
    // The surface borrows the gauge's pixels without copying them, so it must not outlive this
    // call.
    surface.bits = static_cast<uint8_t*>(image->bits);
    const std::string folder = runner.Sim().OutputDir();
    // A name starting with "/" is used as it stands, as is any name when there is no output
    // folder. Otherwise "a.png" with the folder "out" becomes "out/a.png".
    const std::string path = folder.empty() || args[0].text.starts_with("/") ? args[0].text : folder + "/" + args[0].text;
    if (!gdihost::WritePng(surface, path)) return ScenarioRunner::Error("cannot write " + path);
    return ScenarioRunner::Done();
}

Result SetProceduresMode(ScenarioRunner&, const Args& args) {
    if (args.size() != 1 || args[0].quoted) return ScenarioRunner::Error({});
    const std::string& mode = args[0].text;
    if (mode != kOrvexModeOk && mode != kOrvexModeInitFails && mode != kOrvexModeMissing) {
        return ScenarioRunner::Error({});
    }
    // The mode travels as an environment variable of this process, which is why the command is
    // registered for BeforeStart. A later command replaces the value of an earlier one.
    setenv(kOrvexModeVariable, mode.c_str(), 1);
    return ScenarioRunner::Done();
}

// Another program's window takes the foreground, or the simulator's takes it back.
Result ActivateWindow(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || args[0].quoted) return ScenarioRunner::Error({});
    if (args[0].text == "simulator") {
        win32host::SetForegroundWindow(runner.Sim().Window());
        return ScenarioRunner::Done();
    }
    if (args[0].text != "other") return ScenarioRunner::Error({});
    // The window is looked up first, so activating "other" repeatedly uses the same one while it
    // exists.
    HWND other = FindWindowA("OtherProgram", nullptr);
    if (other == nullptr) {
        other = CreateWindowExA(0, "OtherProgram", "Other program", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
    }
    win32host::SetForegroundWindow(other);
    return ScenarioRunner::Done();
}

constexpr ScenarioRunner::ExtensionCommand kCduCommands[] = {
    {"cdu", "cdu KEY ...", ScenarioRunner::When::WithSimulator, PressKeys},
    {"cdu type", "cdu type \"TEXT\"", ScenarioRunner::When::WithSimulator, TypeText},
    {"expect cdu row", "expect cdu row N \"TEXT\"", ScenarioRunner::When::WithSimulator, ExpectRow},
    {"expect cdu contains", "expect cdu contains \"TEXT\"", ScenarioRunner::When::WithSimulator, ExpectContains},
    {"expect cdu scratchpad", "expect cdu scratchpad \"TEXT\"", ScenarioRunner::When::WithSimulator, ExpectScratchpad},
    {"print cdu", "print cdu", ScenarioRunner::When::WithSimulator, PrintCdu},
    {"png cdu", "png cdu FILE", ScenarioRunner::When::WithSimulator, PngCdu},
    {"procedures", "procedures ok|init-fails|missing", ScenarioRunner::When::BeforeStart, SetProceduresMode},
    {"activate window", "activate window other|simulator", ScenarioRunner::When::WithSimulator, ActivateWindow},
};

}  // namespace

std::vector<std::string> CduTextView(const CduScreenBuffer& buffer) {
    std::vector<std::string> view;
    for (int row = 0; row < kCduScreenRows; ++row) {
        std::string line(kViewWidth, ' ');
        for (int column = 0; column < kCduScreenColumns; ++column) {
            // Cells are stored row by row, so the index is the column plus a full row's cells for
            // each row above.
            const CduScreenCell& cell = buffer.cells[column + kCduScreenColumns * row];
            if (cell.text[0] == '\0') continue;
            const std::string text = CellText(cell);
            const int length = static_cast<int>(text.size());
            // The text is centred on its anchor, with the odd character to the right of it: in
            // column 1, five characters start at 6 - 2 = 4 and fill 4..8.
            int start = column * kViewWidth / 4 - length / 2;
            if (column == 0) start = 0;
            // The right-hand text ends at the last column: "###.#" starts at 24 - 5 = 19. A text
            // longer than the row gets a negative start and loses its first characters in Place.
            if (column == 4) start = kViewWidth - length;
            Place(line, text, start);
        }
        view.push_back(line);
    }
    return view;
}

// The row is not checked here and has to lie within 0..kCduScreenRows - 1. Box cells show their
// code in brackets, so three plain boxes in column 0 with size 1 read " c0/1/3[#]".
std::string CduCellList(const CduScreenBuffer& buffer, int row) {
    std::string list;
    for (int column = 0; column < kCduScreenColumns; ++column) {
        const CduScreenCell& cell = buffer.cells[column + kCduScreenColumns * row];
        const unsigned char first = static_cast<unsigned char>(cell.text[0]);
        if (first == 0) continue;
        list += " c" + std::to_string(column) + "/" + std::to_string(cell.sizeCode) + "/" +
                std::to_string(cell.alignment);
        if (first == kPlainBoxes) list += "[#]";
        else if (first == kDecimalBoxes) list += "[~]";
        else if (first == kPositionBoxes) list += "[}]";
        else list += "\"" + std::string(cell.text, strnlen(cell.text, kCellChars)) + "\"";
    }
    return list;
}

ScenarioRunner::ExtensionCommandSet CduCommandSet() {
    // The set points into the static table instead of copying it, so it stays valid for the whole
    // run.
    return {kCduCommands, sizeof(kCduCommands) / sizeof(kCduCommands[0])};
}

}  // namespace sim

/*
 * Adds scenario commands that check or print what the crew alerting lists. A command fetches the
 * AlertRecord through the simulator's hub when it runs, and Listed turns the record's message
 * numbers and status pointers into kind, number and trimmed text. The two expectations share
 * ExpectAlert and differ in the outcome they want. The record is only read here.
 */
#include "sim/alert_commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gaugekit/records/all_records.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

// The number indexes alertTexts for messages but statusTexts for status lines, so one number can
// stand for two different texts.
struct ListedAlert {
    std::string kind;   // warning, caution, advisory, status
    int number;
    std::string text;   // blanks at either end taken off
};

std::string Trimmed(const char* entry) {
    // strnlen stops at the field's size, so an entry that fills its field without a terminator is
    // not read past its end.
    std::string text(entry, strnlen(entry, kAlertTextBytes));
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // With "  AB " the first non-blank is at 2 and the last at 3, so two characters are kept. An
    // entry of blanks alone has already returned empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Null when the hub, its table or the alert entry is absent, so callers must test the result.
const AlertRecord* Alerts(ScenarioRunner& runner) {
    const HubControl* hub = runner.Sim().Hub();
    SystemHubTable* table = hub != nullptr ? hub->table() : nullptr;
    return table != nullptr ? static_cast<const AlertRecord*>(table->entries[HUB_ENTRY_ALERT]) : nullptr;
}

// Relies on the numbering running from warnings through cautions to advisories. Listed drops
// numbers outside the text table before asking.
const char* KindOf(int number) {
    if (number <= kLastWarning) return "warning";
    if (number <= kLastCaution) return "caution";
    return "advisory";
}

// The status line's entry, found by where its text pointer points; -1 for none.
int StatusEntry(const AlertRecord& alert, const AlertDisplayLine& line) {
    const char* base = alert.statusTexts[0];
    if (line.text < base || line.text >= base + sizeof(alert.statusTexts)) return -1;
    const auto offset = line.text - base;
    // The pointer must stand at the start of an entry: two entry sizes past the base gives 2,
    // while a pointer into the middle of a text gives -1.
    return offset % kAlertTextBytes == 0 ? static_cast<int>(offset / kAlertTextBytes) : -1;
}

// What the lists hold: the messages in display order (counts clamped to the
// list), then the status lines.
std::vector<ListedAlert> Listed(const AlertRecord& alert) {
    std::vector<ListedAlert> listed;
    const int count = alert.messageCount < 0 ? 0 : (alert.messageCount > kAlertListSlots ? kAlertListSlots : alert.messageCount);
    for (int i = 0; i < count; ++i) {
        const int number = alert.messageList[i];
        // Number 0 and numbers beyond the table name no message; skipping them also keeps the
        // index below in range.
        if (number <= 0 || number >= kAlertTextCount) continue;
        listed.push_back({KindOf(number), number, Trimmed(alert.alertTexts[number])});
    }
    for (const AlertDisplayLine& line : alert.statusLines) {
        const int entry = StatusEntry(alert, line);
        // Leaves out entry 0 as well as the -1 of a line that points at no entry.
        if (entry > 0) listed.push_back({"status", entry, Trimmed(alert.statusTexts[entry])});
    }
    return listed;
}

bool IsKind(const std::string& word) {
    return word == "warning" || word == "caution" || word == "advisory" || word == "status";
}

// [CLASS] "TEXT"
bool ParseAlert(const Args& args, std::string* kind, std::string* text) {
    // The quotes separate a text from a class word, so "status" in quotes is searched for as a
    // text. Without a class `kind` stays empty, which matches any kind.
    if (args.size() == 1 && args[0].quoted) {
        *text = args[0].text;
        return true;
    }
    if (args.size() == 2 && !args[0].quoted && IsKind(args[0].text) && args[1].quoted) {
        *kind = args[0].text;
        *text = args[1].text;
        return true;
    }
    return false;
}

// The whole text must match, case included. Listed texts are trimmed but the wanted one is not, so
// a blank at either end of it prevents a match.
bool Stands(const AlertRecord& alert, const std::string& kind, const std::string& text) {
    for (const ListedAlert& each : Listed(alert)) {
        if ((kind.empty() || each.kind == kind) && each.text == text) return true;
    }
    return false;
}

std::string Described(const std::string& kind, const std::string& text) {
    return (kind.empty() ? "" : kind + " ") + "\"" + text + "\"";
}

Result ExpectAlert(ScenarioRunner& runner, const Args& args, bool wanted) {
    std::string kind, text;
    if (!ParseAlert(args, &kind, &text)) return ScenarioRunner::Error({});
    const AlertRecord* alert = Alerts(runner);
    const std::string expectation = std::string(wanted ? "" : "no ") + "alert " + Described(kind, text);
    // A missing record fails both forms. Otherwise `expect no alert` would pass without anything
    // having been looked at.
    if (alert == nullptr) return ScenarioRunner::Fail(expectation + " saw nothing: no AlertRecord");
    if (Stands(*alert, kind, text) == wanted) return ScenarioRunner::Pass();
    return ScenarioRunner::Fail(expectation + (wanted ? " saw it missing" : " saw it listed"));
}

Result ExpectAlertListed(ScenarioRunner& runner, const Args& args) { return ExpectAlert(runner, args, true); }
Result ExpectNoAlert(ScenarioRunner& runner, const Args& args) { return ExpectAlert(runner, args, false); }

Result PrintAlerts(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    const AlertRecord* alert = Alerts(runner);
    if (alert == nullptr) return ScenarioRunner::Error("no AlertRecord");
    char header[160];
    // The message count is printed as it stands in the record, while the lines below come from
    // Listed, which clamps it and adds status lines, so the two can differ. Cautions are a
    // difference: 5 warnings and cautions with 2 warnings print as 3.
    std::snprintf(header, sizeof(header),
                  "alerts: %d listed (%d warnings, %d cautions), page %d, master warning %d, master caution %d",
                  alert->messageCount, alert->warningCount, alert->warningCautionCount - alert->warningCount,
                  alert->currentPage, alert->masterWarningLight, alert->masterCautionLight);
    runner.Out() << header << "\n";
    for (const ListedAlert& each : Listed(*alert)) {
        char line[80];
        // snprintf cuts a long line to 79 characters, which can cost the closing quote.
        std::snprintf(line, sizeof(line), "  %-8s %3d \"%s\"", each.kind.c_str(), each.number, each.text.c_str());
        runner.Out() << line << "\n";
    }
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kAlertCommands[] = {
    {"expect alert", "expect alert [warning|caution|advisory|status] \"TEXT\"", When::WithSimulator, ExpectAlertListed},
    {"expect no alert", "expect no alert [warning|caution|advisory|status] \"TEXT\"", When::WithSimulator, ExpectNoAlert},
    {"print alerts", "print alerts", When::WithSimulator, PrintAlerts},
};

}  // namespace

ScenarioRunner::ExtensionCommandSet AlertCommandSet() {
    // Hands out a pointer to the table, which stays valid because the array has static storage.
    // The count follows from the array's size, so a new row needs no change here.
    return {kAlertCommands, sizeof(kAlertCommands) / sizeof(kAlertCommands[0])};
}

}  // namespace sim

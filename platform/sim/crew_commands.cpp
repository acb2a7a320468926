// The hub's failure dialog as a script fills it (the failure record of the
// SystemsDataRecord and the hub's candidate list), and the hub's numbered
// announcements as the hub stand-in recorded them.
#include "sim/crew_commands.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "gaugekit/records/all_records.h"
#include "sim/script_lexer.h"
#include "win32/win32.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;

// The hub records calls to its other services in the same list, and this name picks out the
// announcements.
constexpr const char* kAnnouncementService = "NumberedSoundService";

// The cast is unchecked, so T has to be the record type kept under that entry. Null means that the
// hub, its table or the entry is absent, and the handlers test for it before writing.
template <class T>
T* Record(ScenarioRunner& runner, int entry) {
    const HubControl* hub = runner.Sim().Hub();
    SystemHubTable* table = hub != nullptr ? hub->table() : nullptr;
    return table != nullptr ? static_cast<T*>(table->entries[entry]) : nullptr;
}

// A planned failure of the dialog: its value, countdown and due-time slots.
struct PlannedSlot {
    const char* name;
    // The three offsets are in bytes from the start of SystemsDataRecord. The value and the due
    // time are 32-bit fields, the countdown a 16-bit one.
    size_t valueOffset;
    size_t countdownOffset;
    size_t dueOffset;
};

// Values and due times lie 4 bytes apart in their group, in the order of the index. Countdowns lie
// 2 bytes apart and have an order of their own, given by PlannedFailureCountdownSlot. For "gear",
// index 2 of group 7, the value and the due time are both 8 bytes into their arrays.
#define SLOT(name, group, number, index)                                                                          \
    PlannedSlot {                                                                                               \
        name, offsetof(SystemsDataRecord, group.values) + 4 * (index),                                          \
            offsetof(SystemsDataRecord, group.countdownsSeconds) + 2 * PlannedFailureCountdownSlot(number, index), \
            offsetof(SystemsDataRecord, group.dueTimesSeconds) + 4 * (index)                                    \
    }

// The names are what a script writes, and error messages list them in this order. The group in the
// field name and the group number must agree, since the number alone selects the countdown slot;
// nothing checks the pair.
const PlannedSlot kPlannedSlots[] = {
    SLOT("flightcontrols", plannedGroup7, 7, 0), SLOT("flaps", plannedGroup7, 7, 1),
    SLOT("gear", plannedGroup7, 7, 2),           SLOT("stabilizer", plannedGroup7, 7, 3),
    SLOT("tcas", plannedGroup7, 7, 4),           SLOT("efis", plannedGroup7, 7, 5),
    SLOT("alerting", plannedGroup7, 7, 6),       SLOT("autopilot", plannedGroup6, 6, 0),
    SLOT("flightdirector", plannedGroup6, 6, 1), SLOT("irs", plannedGroup6, 6, 2),
    SLOT("nav1", plannedGroup6, 6, 3),           SLOT("radioaltimeter", plannedGroup6, 6, 4),
    SLOT("flightcomputer", plannedGroup6, 6, 5), SLOT("autothrottle", plannedGroup6, 6, 6),
    SLOT("leftengine", plannedGroup4, 4, 0),     SLOT("rightengine", plannedGroup4, 4, 1),
    SLOT("apu", plannedGroup4, 4, 2),            SLOT("fuel", plannedGroup4, 4, 3),
    SLOT("leftelectrics", plannedGroup5, 5, 0),  SLOT("rightelectrics", plannedGroup5, 5, 1),
    SLOT("lefthydraulics", plannedGroup1, 1, 0), SLOT("centerhydraulics", plannedGroup1, 1, 1),
    SLOT("righthydraulics", plannedGroup1, 1, 2), SLOT("brakes", plannedGroup1, 1, 3),
    SLOT("packs", plannedGroup2, 2, 0),          SLOT("bleed", plannedGroup2, 2, 1),
    SLOT("pressurization", plannedGroup3, 3, 0), SLOT("cooling", plannedGroup3, 3, 1),
};
#undef SLOT

// T must have the width of the field at the offset: int32_t for values and due times, int16_t for
// countdowns. A wider type would overwrite the neighbouring slot.
template <class T>
T& At(SystemsDataRecord& d, size_t offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(&d) + offset);
}

std::string SlotNames() {
    std::string names;
    for (const PlannedSlot& slot : kPlannedSlots) names += std::string(names.empty() ? "" : ", ") + slot.name;
    return names;
}

// failure planned NAME V [DELAY]: the dialog plans the failure DELAY seconds of
// failure clock from now (due at once without a delay), in planned mode.
Result FailurePlanned(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2 && args.size() != 3) return ScenarioRunner::Error({});
    const PlannedSlot* slot = nullptr;
    for (const PlannedSlot& each : kPlannedSlots) {
        if (!args[0].quoted && args[0].text == each.name) slot = &each;
    }
    // The error lists the accepted names. A quoted name ends here too, because the search skips
    // quoted tokens.
    if (slot == nullptr) return ScenarioRunner::Error("a failure of " + SlotNames());
    const auto value = ParseScriptInteger(args[1].text, 0, 0x7FFFFFFF);
    // The upper limit is what the 16-bit countdown can hold. A delay left out becomes a present 0,
    // so the test below rejects just a delay that was written and could not be read.
    const auto delay = args.size() == 3 ? ParseScriptInteger(args[2].text, 0, 32767) : std::optional<int64_t>(0);
    if (!value || !delay) return ScenarioRunner::Error("a value and a delay of 0..32767 s");
    SystemsDataRecord* d = Record<SystemsDataRecord>(runner, HUB_ENTRY_SYSTEMS_DATA);
    if (d == nullptr) return ScenarioRunner::Error("no SystemsDataRecord");
    // Mode 0 is planned and mode 1, set by FailureRandom, is random. It is written after every
    // check has passed, so a rejected command leaves the mode as it was.
    d->failureMode = 0;
    At<int32_t>(*d, slot->valueOffset) = static_cast<int32_t>(*value);
    At<int16_t>(*d, slot->countdownOffset) = static_cast<int16_t>(*delay);
    // A failure clock that is not finite or not above zero counts as 0, which keeps the conversion
    // to an integer below from meeting a NaN or an infinity.
    const double clock = std::isfinite(d->failureClockSeconds) && d->failureClockSeconds > 0.0 ? d->failureClockSeconds : 0.0;
    // The due time is absolute on the failure clock, in whole seconds: at 125.7 with a delay of 60
    // it is 125 + 60 = 185. Without a delay, both the countdown and the due time are 0.
    At<int32_t>(*d, slot->dueOffset) = *delay == 0 ? 0 : static_cast<int32_t>(clock) + static_cast<int32_t>(*delay);
    return ScenarioRunner::Done();
}

// failure random RATE per hour|day|month: random failures at a mean rate.
Result FailureRandom(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 3 || args[1].text != "per") return ScenarioRunner::Error({});
    // The limit is the largest value of the record's unsigned 32-bit rate, so the cast further
    // down loses nothing.
    const auto rate = ParseScriptInteger(args[0].text, 0, 0xFFFFFFFFll);
    uint8_t unit = 0;
    if (args[2].text == "hour") unit = RATE_PER_HOUR;
    else if (args[2].text == "day") unit = RATE_PER_DAY;
    else if (args[2].text == "month") unit = RATE_PER_MONTH;
    else return ScenarioRunner::Error("per hour, day or month");
    if (!rate) return ScenarioRunner::Error("a rate of 0 or more");
    SystemsDataRecord* d = Record<SystemsDataRecord>(runner, HUB_ENTRY_SYSTEMS_DATA);
    if (d == nullptr) return ScenarioRunner::Error("no SystemsDataRecord");
    // The planned slots keep their contents; only the mode, the rate and its unit change.
    d->failureMode = 1;
    d->randomFailureRate = static_cast<uint32_t>(*rate);
    d->randomFailureRateUnit = unit;
    return ScenarioRunner::Done();
}

// failure candidates CODE ...: the dialog's candidate list (at most its 150 slots).
Result FailureCandidates(ScenarioRunner& runner, const Args& args) {
    // No codes at all is a valid command: it zeroes the list and sets the count to 0.
    if (args.size() > static_cast<size_t>(kFailureCandidateSlots)) return ScenarioRunner::Error("at most 150 codes");
    HubMainRecord* hub = Record<HubMainRecord>(runner, HUB_ENTRY_HUB_MAIN);
    if (hub == nullptr) return ScenarioRunner::Error("no HubMainRecord");
    // The codes are gathered here first, so one bad code leaves the hub's list unchanged. The
    // slots not given stay zero.
    uint16_t codes[kFailureCandidateSlots] = {};
    for (size_t i = 0; i < args.size(); ++i) {
        const auto code = ParseScriptInteger(args[i].text, 0, 0xFFFF);
        if (!code || args[i].quoted) return ScenarioRunner::Error("codes of 0..65535");
        codes[i] = static_cast<uint16_t>(*code);
    }
    // All slots are written, not just those given, so no code of a longer earlier list remains.
    // Codes 12 and 7 leave 12, 7 and then zeros, with a count of 2.
    for (int i = 0; i < kFailureCandidateSlots; ++i) hub->failureCandidates[i] = codes[i];
    hub->failureCandidateCount = static_cast<uint16_t>(args.size());
    return ScenarioRunner::Done();
}

// The hub's ground-request menu: a request bit, or the start time of a timed
// connection or disconnection.
struct GroundRequest {
    const char* name;
    uint32_t bit;
    // A byte offset into HubMainRecord. As 0 marks a bit request, a field at the very start of the
    // record could not be used here.
    size_t startTickOffset;   // 0: a bit
};
// Each row fills either the bit or the offset, and the other stays 0.
const GroundRequest kGroundRequests[] = {
    {"interphone", GROUND_REQUEST_INTERPHONE, 0},
    {"repair", GROUND_REQUEST_FAILURE_REPAIR, 0},
    {"rat", GROUND_REQUEST_RAT_RESTOW, 0},
    {"masks", GROUND_REQUEST_OXYGEN_MASKS_RESTOW, 0},
    {"bottles", GROUND_REQUEST_FIRE_BOTTLE_REFILL, 0},
    {"drives", GROUND_REQUEST_DRIVE_RECONNECTION, 0},
    {"disconnect-services", GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES, 0},
    {"disconnect-power", GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER, 0},
    {"disconnect-air", GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR, 0},
    {"disconnect-interphone", GROUND_REQUEST_DISCONNECT_INTERPHONE, 0},
    {"timed-connect-power", 0, offsetof(HubMainRecord, externalPowerConnectTickMs)},
    {"timed-disconnect-power", 0, offsetof(HubMainRecord, externalPowerDisconnectTickMs)},
    {"timed-connect-air", 0, offsetof(HubMainRecord, externalAirConnectTickMs)},
    {"timed-disconnect-air", 0, offsetof(HubMainRecord, externalAirDisconnectTickMs)},
};

// ground request NAME
Result GroundRequestCommand(ScenarioRunner& runner, const Args& args) {
    std::string names;
    for (const GroundRequest& each : kGroundRequests) names += std::string(names.empty() ? "" : ", ") + each.name;
    if (args.size() != 1 || args[0].quoted) return ScenarioRunner::Error("a request of " + names);
    HubMainRecord* hub = Record<HubMainRecord>(runner, HUB_ENTRY_HUB_MAIN);
    if (hub == nullptr) return ScenarioRunner::Error("no HubMainRecord");
    for (const GroundRequest& each : kGroundRequests) {
        if (args[0].text != each.name) continue;
        if (each.startTickOffset == 0) {
            // The bit is added to those already set, so several requests can be pending together.
            hub->groundRequestBits |= each.bit;
        } else {
            // A timed request stores the current tick as its start, so giving the command again
            // restarts the time.
            auto* start = reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(hub) + each.startTickOffset);
            *start = static_cast<int32_t>(GetTickCount());
        }
        return ScenarioRunner::Done();
    }
    return ScenarioRunner::Error("a request of " + names);
}

// ground answer accept|standby: the hub's answer menu.
Result GroundAnswer(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || (args[0].text != "accept" && args[0].text != "standby")) return ScenarioRunner::Error({});
    RadioAudioRecord* radio = Record<RadioAudioRecord>(runner, HUB_ENTRY_RADIO_AUDIO);
    if (radio == nullptr) return ScenarioRunner::Error("no RadioAudioRecord");
    // Accept is stored as 1 and standby as 0.
    radio->groundQuestionAnswer = args[0].text == "accept" ? 1 : 0;
    return ScenarioRunner::Done();
}

// The announcements since the start, in order; the mark is how many an
// `expect announcement` has gone past.
struct Announcements {
    // An index into the hub's whole list of service calls, so calls to other services count as
    // well. The search for the next announcement starts at this entry.
    int32_t mark = 0;
    // The length of that list when it was last looked at, kept to notice that it has shrunk.
    int32_t seenCount = 0;
};
// The state lives as long as the process and is shared by the expect and print commands.
Announcements announcements;

// Returns false, leaving the outputs untouched, when the index has no call or the call went to
// another service. The first argument of the call is the phrase number and the second its mode.
bool AnnouncementAt(const HubControl& hub, int32_t index, int32_t* number, int32_t* mode) {
    const HubServiceCall* call = hub.serviceCall(index);
    if (call == nullptr || std::string(call->service) != kAnnouncementService) return false;
    *number = call->args[0];
    *mode = call->args[1];
    return true;
}

// The hub's call record can be cleared under the mark (a restart, clear events).
void KeepMarkInRange(const HubControl& hub) {
    const int32_t count = hub.serviceCallCount();
    // A shorter list than last time means it was cleared, so the search starts from the top again:
    // with 12 calls seen and 3 now, all 3 are unread. This has to run before the mark is used.
    if (count < announcements.seenCount) announcements.mark = 0;
    announcements.seenCount = count;
}

Result ExpectAnnouncement(ScenarioRunner& runner, const Args& args, bool wanted) {
    if (args.empty() || args.size() > (wanted ? 2u : 1u)) return ScenarioRunner::Error({});
    const auto number = ParseScriptInteger(args[0].text, 0, 0x7FFFFFFF);
    // A mode left out stays empty and then matches any mode. The form for "no announcement"
    // accepts a number alone.
    const auto mode = args.size() == 2 ? ParseScriptInteger(args[1].text, 0, 0x7FFFFFFF) : std::optional<int64_t>();
    if (!number || (args.size() == 2 && !mode)) return ScenarioRunner::Error("a phrase number and a mode");
    const HubControl* hub = runner.Sim().Hub();
    const std::string expectation = std::string(wanted ? "" : "no ") + "announcement " + args[0].text;
    if (hub == nullptr) return ScenarioRunner::Fail(expectation + " saw nothing: no hub");
    KeepMarkInRange(*hub);
    for (int32_t i = announcements.mark; i < hub->serviceCallCount(); ++i) {
        int32_t saidNumber = 0;
        int32_t saidMode = 0;
        if (!AnnouncementAt(*hub, i, &saidNumber, &saidMode) || saidNumber != *number) continue;
        if (mode && saidMode != *mode) continue;
        if (!wanted) return ScenarioRunner::Fail(expectation + " saw it");
        // The mark moves just past the match, which also passes over the announcements before it.
        // After 5, 9, 7, expecting 9 leaves only 7 to be found, and expecting 5 next fails.
        // Expectations therefore have to follow the order of the announcements.
        announcements.mark = i + 1;
        return ScenarioRunner::Pass();
    }
    // Reaching the end passes the negative form, which leaves the mark alone and so can be
    // repeated. It looks only at what came after the last match.
    return wanted ? ScenarioRunner::Fail(expectation + " saw none after the mark") : ScenarioRunner::Pass();
}

// These two give the shared check the signature that the command table needs.
Result ExpectAnnounced(ScenarioRunner& runner, const Args& args) { return ExpectAnnouncement(runner, args, true); }
Result ExpectNotAnnounced(ScenarioRunner& runner, const Args& args) { return ExpectAnnouncement(runner, args, false); }

Result PrintAnnouncements(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    const HubControl* hub = runner.Sim().Hub();
    if (hub == nullptr) return ScenarioRunner::Error("no hub");
    KeepMarkInRange(*hub);
    std::string line = "announcements:";
    for (int32_t i = 0; i < hub->serviceCallCount(); ++i) {
        int32_t number = 0;
        int32_t mode = 0;
        if (!AnnouncementAt(*hub, i, &number, &mode)) continue;
        // Mode 1 is left out as the usual case, and entries before the mark are labelled. Phrase
        // 12 in mode 1, already passed, and then 30 in mode 2 print as "12(seen) 30/2". Printing
        // does not move the mark.
        line += " " + std::to_string(number) + (mode != 1 ? "/" + std::to_string(mode) : "") +
                (i < announcements.mark ? "(seen)" : "");
    }
    runner.Out() << line << "\n";
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kCrewCommands[] = {
    {"failure planned", "failure planned NAME V [DELAY]", When::WithSimulator, FailurePlanned},
    {"failure random", "failure random RATE per hour|day|month", When::WithSimulator, FailureRandom},
    {"failure candidates", "failure candidates CODE ...", When::WithSimulator, FailureCandidates},
    {"ground request", "ground request NAME", When::WithSimulator, GroundRequestCommand},
    {"ground answer", "ground answer accept|standby", When::WithSimulator, GroundAnswer},
    {"expect announcement", "expect announcement N [MODE]", When::WithSimulator, ExpectAnnounced},
    {"expect no announcement", "expect no announcement N", When::WithSimulator, ExpectNotAnnounced},
    {"print announcements", "print announcements", When::WithSimulator, PrintAnnouncements},
};

}  // namespace

ScenarioRunner::ExtensionCommandSet CrewCommandSet() {
    // The count is derived from the table, so a new row needs no other change here.
    return {kCrewCommands, sizeof(kCrewCommands) / sizeof(kCrewCommands[0])};
}

}  // namespace sim

/*
 * Adds scenario commands and a value source through which scripts and outside programs reach the
 * simulator's FSUIPC offsets. `serve` opens the socket and installs the handlers. `run realtime`
 * then runs frames against the wall clock: it delivers queued commands before a frame, copies the
 * state into the image after it and polls the socket in the time left. `set fsuipc` and the fsuipc
 * value write and read the image directly. They share the one PeerSide; while its server isn't
 * listening, a realtime run sleeps between frames.
 */
#include "sim/peer_commands.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "aircraftsdk/zoma_hub_bridge.h"
#include "fsuipc/fsuipc_server.h"
#include "gaugekit/records/all_records.h"
#include "sim/flight/flight_tokens.h"
#include "sim/script_lexer.h"
#include "sim/value_compare.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;
using When = ScenarioRunner::When;
using Clock = std::chrono::steady_clock;

constexpr double kMaxRealtimeSeconds = 3600.0;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kFeetPerMetre = 3.2808;   // the factor FSUIPC's readers use
constexpr uint32_t kMessageTextOffset = 0x3380;
constexpr char kFsuipcModulePath[] = "Modules\\FSUIPC.dll";
constexpr uint32_t kAltimeterOffset = 0x0330;
constexpr uint16_t kStandardAltimeterSixteenths = 16212;   // 1013.25 mb x 16

// One simulator a process, so one server.
struct PeerSide {
    fsuipc::FsuipcServer server;
    aircraftsdk::ZomaHubBridge bridge;
    // Null until a serve succeeds; then it borrows the runner's stream, which has to outlive the
    // polling.
    std::ostream* out = nullptr;
};
PeerSide& Peers() {
    static PeerSide peers;   // closed at exit, which removes the socket file
    return peers;
}

// FSUIPC's image, as the gauge modules see it through Modules\\FSUIPC.dll; the
// server's own while the simulator has no FSUIPC.
fsuipc::OffsetImage& SimulatorImage() {
    using ImageFn = fsuipc::OffsetImage* (*)();
    // Asked afresh at each call, since GetModuleHandle finds only a module that is already loaded.
    // The server is pointed at the result, so server.Image() gives the same image afterwards.
    const HMODULE service = GetModuleHandleA(kFsuipcModulePath);
    const auto image = service != nullptr ? reinterpret_cast<ImageFn>(reinterpret_cast<void (*)()>(
                                                GetProcAddress(service, "FsuipcServiceImage")))
                                          : nullptr;
    Peers().server.UseImage(image != nullptr ? image() : nullptr);
    return Peers().server.Image();
}

SystemHubTable* HubTable(ScenarioRunner& runner) {
    const HubControl* hub = runner.Sim().Hub();
    return hub != nullptr ? hub->table() : nullptr;
}

// A 64-bit FSUIPC fixed-point value: whole units in the high dword, the fraction below.
void SetFixed64(fsuipc::OffsetImage& image, uint32_t offset, double units) {
    // Rounding down instead of toward zero keeps the fraction positive: -1.25 becomes -2 in the
    // high dword and 0.75, 0xC0000000, in the low one.
    const double whole = std::floor(units);
    const uint32_t low = static_cast<uint32_t>((units - whole) * kTwoTo32);
    const int32_t high = static_cast<int32_t>(whole);
    image.SetDword(offset, low);
    image.SetDword(offset + 4, static_cast<uint32_t>(high));
}

uint16_t AngleWord(double degrees) {
    // The added turn lifts small negative angles: -90 gives 0.75 turns, 0xC000. Just below 360 the
    // rounding can reach 65536, which the mask brings back to 0, the same heading.
    const double turns = std::fmod(degrees / 360.0 + 1.0, 1.0);
    return static_cast<uint16_t>(std::lround(turns * 65536.0) & 0xFFFF);
}

// What FSUIPC reads out of the simulator every frame; the autopilot's offsets
// keep what the clients wrote (this simulator has no autopilot of its own).
void MirrorSimulator(ScenarioRunner& runner, fsuipc::OffsetImage& image) {
    const SimState& state = runner.Sim().State();
    using namespace sim::flight;
    // A signed share of a turn: -10 degrees gives -1820, stored as 0xF8E4.
    const int16_t variation = static_cast<int16_t>(std::lround(state.Token(MAGNETIC_VARIATION) / 360.0 * 65536.0));
    image.SetWord(0x02A0, static_cast<uint16_t>(variation));
    image.SetDword(0x02BC, static_cast<uint32_t>(std::lround(state.Token(IAS_KT) * 128.0)));
    SetFixed64(image, 0x0560, state.Token(LATITUDE_RAW));
    const double longitudeDeg = state.Token(LONGITUDE_RAW) / 281474976710656.0 * 360.0;   // 2^48 = 360 degrees
    // Folds the angle into -180..180, then scales a full turn to 2^32: 270 degrees becomes -90 and
    // a high dword of 0xC0000000.
    SetFixed64(image, 0x0568, (longitudeDeg > 180.0 ? longitudeDeg - 360.0 : longitudeDeg) / 360.0 * kTwoTo32);
    SetFixed64(image, 0x0570, state.Token(ALTITUDE_FT) / kFeetPerMetre);
    image.SetWord(0x0582, AngleWord(state.Token(TRUE_HEADING)));
}

// The result starts as failure, so a missing hub or an unknown kind needs no answer of its own. A
// read sends a snapshot built from the AFDS record at that moment.
void HandlePeerFrame(ScenarioRunner& runner, const fsuipc::PeerRequest& request, int32_t* result,
                     std::vector<uint8_t>* payload) {
    SystemHubTable* table = HubTable(runner);
    const auto* afds = table != nullptr ? static_cast<const AfdsRecord*>(table->entries[HUB_ENTRY_AFDS]) : nullptr;
    *result = kSdkFailure;
    if (afds == nullptr) return;   // no hub, no aircraft
    switch (request.kind) {
        case fsuipc::kFrameZomaSession:
            *result = 0;
            break;
        case fsuipc::kFrameZomaRead: {
            const ZomaData data = aircraftsdk::ZomaDataFromAfds(*afds);
            const auto* bytes = reinterpret_cast<const uint8_t*>(&data);
            payload->assign(bytes, bytes + sizeof(data));
            *result = 0;
            break;
        }
        // Only queued here; RunRealtime hands the queue on before its next frame. A result of 0
        // means accepted, not carried out.
        case fsuipc::kFrameZomaCommand:
            *result = Peers().bridge.Queue(request.code, request.value) ? 0 : kSdkFailure;
            break;
        default:
            break;
    }
}

void ReportMessages(const std::vector<fsuipc::WriteLogEntry>& writes) {
    for (const fsuipc::WriteLogEntry& write : writes) {
        if (write.offset != kMessageTextOffset || Peers().out == nullptr) continue;
        // The written bytes may lack a closing zero, so the length is bounded by the entry's size.
        const std::string text(reinterpret_cast<const char*>(write.bytes.data()), strnlen(reinterpret_cast<const char*>(write.bytes.data()), write.bytes.size()));
        *Peers().out << "simulator message: " << text << "\n";
    }
}

// The image is chosen before Listen, and the state is mirrored at the end so that a client's first
// read needn't wait for a frame. A path given in the scenario must work or the command fails; the
// default one may fail and the run goes on.
Result Serve(ScenarioRunner& runner, const Args& args) {
    if (args.size() > 1 || (args.size() == 1 && !args[0].quoted)) return ScenarioRunner::Error({});
    // Without a path, where the programs beside the simulator look: $FS98MAIN_SOCKET or the default.
    const std::string path = args.empty() ? fsuipc::SimulatorSocketPath() : args[0].text;
    PeerSide& peers = Peers();
    SimulatorImage();
    if (!peers.server.Listen(path)) {
        if (!args.empty()) return ScenarioRunner::Error("cannot listen on " + path);
        // Where the programs would look is no place for a socket: the run goes on unserved.
        runner.Out() << "serve: cannot listen on " << path << ", nothing is served\n";
        return ScenarioRunner::Done();
    }
    peers.out = &runner.Out();
    // Holds the runner by reference, so the runner has to live as long as the server can call
    // this.
    peers.server.SetPeerFrameHandler([&runner](const fsuipc::PeerRequest& request, int32_t* result,
                                               std::vector<uint8_t>* payload) {
        HandlePeerFrame(runner, request, result, payload);
    });
    peers.server.SetAfterListHandler(ReportMessages);
    // The altimeter is set to standard until someone sets it.
    if (peers.server.Image().Word(kAltimeterOffset) == 0) peers.server.Image().SetWord(kAltimeterOffset, kStandardAltimeterSixteenths);
    MirrorSimulator(runner, peers.server.Image());
    return ScenarioRunner::Done();
}

// Runs as many frames as fit the time, 10 s at 18 frames a second being 180, and stops early when
// the simulator is asked to quit.
Result RunRealtime(ScenarioRunner& runner, const Args& args) {
    if (args.size() != 2 || args[0].quoted || args[1].text != "s") return ScenarioRunner::Error({});
    const std::optional<double> seconds = ParseScriptNumber(args[0].text);
    if (!seconds || *seconds < 0.0 || *seconds > kMaxRealtimeSeconds) return ScenarioRunner::Error("bad time " + args[0].text);
    Simulator& sim = runner.Sim();
    PeerSide& peers = Peers();
    const int fps = sim.Options().framesPerSecond;
    const uint64_t frames = static_cast<uint64_t>(std::llround(*seconds * fps));
    const auto frameTime = std::chrono::microseconds(1000000 / fps);
    auto next = Clock::now();
    for (uint64_t i = 0; i < frames && !sim.QuitRequested(); ++i) {
        SystemHubTable* table = HubTable(runner);
        const auto* hub = table != nullptr ? static_cast<const HubMainRecord*>(table->entries[HUB_ENTRY_HUB_MAIN]) : nullptr;
        // Done before the frame, so that the frame already runs with the commands posted and the
        // image mirrored after it can show their effect.
        peers.bridge.Deliver(hub, [&sim](int32_t code, double value) { sim.Hub()->postCommand(code, value); });
        sim.RunFrames(1);
        MirrorSimulator(runner, peers.server.Image());
        // Counted from the previous deadline, not from now, so the frames after a slow one catch
        // up instead of shifting the whole run.
        next += frameTime;
        // Serve the outside programs until the frame's time has come.
        for (;;) {
            // Cut to whole milliseconds, so a wait may end up to 1 ms early; this doesn't add up,
            // as the deadline is absolute. A poll that returns early is followed by another for
            // the rest.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            if (left <= 0) break;
            if (peers.server.Listening()) {
                peers.server.Poll(static_cast<int>(left));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(left));
            }
        }
    }
    runner.Out().flush();
    return ScenarioRunner::Done();
}

// One value type a scenario may name. `size` is the number of bytes moved to or from the image;
// for integers it is at most 4, as they pass through a uint32_t.
struct OffsetType {
    const char* name;
    uint32_t size;
    bool isSigned;
    bool isDouble;
    double min, max;   // what an integer type holds
};
// The zero limits of f64 aren't looked at, since SetFsuipc skips the range test for doubles.
// Readers keep pointers into this table, so it must stay static.
constexpr OffsetType kOffsetTypes[] = {
    {"u8", 1, false, false, 0, 255},
    {"i8", 1, true, false, -128, 127},
    {"u16", 2, false, false, 0, 65535},
    {"i16", 2, true, false, -32768, 32767},
    {"u32", 4, false, false, 0, 4294967295.0},
    {"i32", 4, true, false, -2147483648.0, 2147483647},
    {"f64", 8, false, true, 0, 0},
};

// Splits a word such as 0x0330:u16 at the colon. Null means no colon, an unknown type or a bad
// offset; callers may dereference the offset only after a non-null answer.
const OffsetType* FindOffsetType(const std::string& word, std::optional<int64_t>* offset) {
    const size_t colon = word.find(':');
    if (colon == std::string::npos) return nullptr;
    *offset = ParseScriptInteger(word.substr(0, colon), 0, 0xFFFF);
    for (const OffsetType& t : kOffsetTypes) {
        if (word.substr(colon + 1) == t.name) return offset->has_value() ? &t : nullptr;
    }
    return nullptr;
}

// `set fsuipc 0xOFF:TYPE V`: what another module inside the simulator (a glass
// cockpit's offsets) would have written.
Result SetFsuipc(ScenarioRunner&, const Args& args) {
    if (args.size() != 2 || args[0].quoted || args[1].quoted) return ScenarioRunner::Error({});
    std::optional<int64_t> offset;
    const OffsetType* type = FindOffsetType(args[0].text, &offset);
    const std::optional<double> value = ParseScriptNumber(args[1].text);
    if (type == nullptr || !value) return ScenarioRunner::Error("expected 0xOFFSET:TYPE and a number");
    if (!type->isDouble && (*value < type->min || *value > type->max)) {
        return ScenarioRunner::Error(FormatNumber(*value) + " is out of the range of " + args[0].text);
    }
    uint8_t bytes[8] = {};
    if (type->isDouble) {
        std::memcpy(bytes, &*value, 8);
    } else {
        // Goes through int64_t because converting a negative double straight to an unsigned type
        // is undefined. -2 becomes 0xFFFFFFFE, of which an i16 writes the bytes FE FF; a fraction
        // is dropped, 3.7 to 3.
        const uint32_t raw = static_cast<uint32_t>(static_cast<int64_t>(*value));
        std::memcpy(bytes, &raw, 4);
    }
    SimulatorImage().Write(static_cast<uint32_t>(*offset), type->size, bytes);
    return ScenarioRunner::Done();
}

const ScenarioRunner::ExtensionCommand kPeerCommands[] = {
    {"serve", "serve [\"SOCKET PATH\"]", When::WithSimulator, Serve},
    {"run realtime", "run realtime S s", When::WithSimulator, RunRealtime},
    {"set fsuipc", "set fsuipc 0xOFFSET:TYPE V", When::WithSimulator, SetFsuipc},
};

// Checks the offset word now and leaves a reader for later; the position moves past the word only
// on success. The reader asks for the image at each call, so it gives the value of that moment and
// follows a change of image.
bool ParseFsuipc(ScenarioRunner&, const Args& args, size_t* position, std::string* text,
                 ScenarioRunner::ValueReader* reader, std::string* error) {
    if (*position >= args.size() || args[*position].quoted) {
        *error = "expected fsuipc 0xOFFSET:TYPE";
        return false;
    }
    const std::string word = args[*position].text;
    std::optional<int64_t> offset;
    const OffsetType* type = FindOffsetType(word, &offset);
    if (type == nullptr) {
        *error = "expected fsuipc 0xOFFSET:TYPE, not " + word;
        return false;
    }
    ++*position;
    *text = "fsuipc " + word;
    const uint32_t at = static_cast<uint32_t>(*offset);
    *reader = [at, type](double* value, std::string*) {
        uint8_t bytes[8] = {};
        SimulatorImage().Read(at, type->size, bytes);
        if (type->isDouble) {
            std::memcpy(value, bytes, 8);
            return true;
        }
        uint32_t raw = 0;
        std::memcpy(&raw, bytes, type->size);
        if (type->isSigned) {
            // Moves the sign bit up to bit 31 and back down: an i8 of 0xFE is shifted by 24 and
            // gives -2. For i32 the shift is 0.
            const int shift = 32 - 8 * static_cast<int>(type->size);
            *value = static_cast<double>(static_cast<int32_t>(raw << shift) >> shift);
        } else {
            *value = raw;
        }
        return true;
    };
    return true;
}

}  // namespace

// Hands out a pointer to the table and its length, not a copy, so the table needs static storage.
ScenarioRunner::ExtensionCommandSet PeerCommandSet() { return {kPeerCommands, std::size(kPeerCommands)}; }

ScenarioRunner::ValueSource FsuipcValueSource() { return {"fsuipc", ParseFsuipc}; }

}  // namespace sim

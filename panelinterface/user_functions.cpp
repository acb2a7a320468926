/*
 * Turns switch, joystick button and axis input into simulator writes and keystrokes. A switch
 * event finds its table entry, and the entry's kind decides whether a variable is written, a step
 * is sent or a keystroke is queued. Variable writes go to the simulator and into the shadow image
 * together, because masked writes build their next value from the shadow. Queued keystrokes and
 * held steps only advance when SendQueuedKeystroke and StepAnalogVariable are called again, so
 * both need regular calls. Axis values take a separate path, through a response curve or, for the
 * flaps channel, a table of detents.
 */
#include "panelinterface/user_functions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "panelinterface/panel_core.h"

namespace {

// Codes with a name of their own are handled in the switch; the digit, letter, keypad and
// function-key runs are indexed by their distance from the first code, so 114 gives kFunction[2],
// "F3". A code without a name gives an empty string, not null, so callers can append the result
// unchecked.
constexpr const char* KeyName(int code) {
    switch (code) {
        case 8: return "BACKSPACE";
        case 9: return "TAB";
        case 12: return "CLEAR";
        case 13: return "ENTER";
        case 16: return "SHIFT";
        case 17: return "CTRL";
        case 18: return "ALT";
        case 19: return "PAUSE";
        case 20: return "CAPS LOCK";
        case 27: return "ESC";
        case 32: return "SPACEBAR ";
        case 33: return "PAGE UP";
        case 34: return "PAGE DOWN";
        case 35: return "END";
        case 36: return "HOME";
        case 37: return "LEFT ARROW";
        case 38: return "UP ARROW";
        case 39: return "RIGHT ARROW";
        case 40: return "DOWN ARROW";
        case 41: return "SELECT";
        case 42: return "PRINT key";
        case 43: return "EXECUTE";
        case 44: return "PRINT SCREEN";
        case 45: return "INS";
        case 46: return "DEL";
        case 47: return "HELP";
        case 93: return "Mouse Right";
        case 106: return "Numeric keypad *";
        case 107: return "Numeric keypad +";
        case 109: return "Numeric keypad -";
        case 110: return "Numeric keypad .";
        case 111: return "Numeric keypad /";
        case 144: return "NUM LOCK";
        case 145: return "SCROLL LOCK";
        case 160: return "Left SHIFT key";
        case 161: return "Right SHIFT key";
        case 162: return "Left CONTROL key";
        case 163: return "Right CONTROL key";
        case 186: return ";";
        case 187: return "=";
        case 188: return ",";
        case 189: return "-";
        case 190: return ".";
        case 191: return "/";
        case 192: return "`";
        case 219: return "[";
        case 220: return "\\";
        case 221: return "]";
        case 222: return "'";
        default: break;
    }
    constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    constexpr const char* kKeypad[] = {"Numeric keypad 0", "Numeric keypad 1", "Numeric keypad 2", "Numeric keypad 3",
                                       "Numeric keypad 4", "Numeric keypad 5", "Numeric keypad 6", "Numeric keypad 7",
                                       "Numeric keypad 8", "Numeric keypad 9"};
    constexpr const char* kFunction[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                         "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                         "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
    if (code >= 48 && code <= 57) return kDigits[code - 48];
    if (code >= 65 && code <= 90) return kLetters[code - 65];
    if (code >= 96 && code <= 105) return kKeypad[code - 96];
    if (code >= 112 && code <= 135) return kFunction[code - 112];
    return "";
}

// Calls KeyName once for each index of the sequence, which builds the whole table at compile time
// with the virtual-key code as its index.
template <size_t... I>
constexpr auto MakeKeyNames(std::index_sequence<I...>) {
    return std::array<const char*, sizeof...(I)>{KeyName(static_cast<int>(I))...};
}
constexpr auto kKeyNames = MakeKeyNames(std::make_index_sequence<256>{});

std::string AsciiLower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a signed char holds above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value's bits that a variable of this size holds.
uint32_t SizeMask(uint8_t size) {
    switch (size) {
        case 1: return 0xFFu;
        case 2: return 0xFFFFu;
        default: return 0xFFFFFFFFu;
    }
}
// The sizes WriteVariableValue has a case for. WriteMasked tests this first, since SizeMask and
// CurrentValue treat an unknown size as 32 bits.
bool WritableSize(uint8_t size) { return size == 1 || size == 2 || size == 4; }

// One step toward the item's limit (its on value), as a 16-bit word.
int32_t SteppedValue(const TFS2002item& item, int16_t current) {
    // The sum is made in 32 bits, so it can't wrap before the limit is applied. With step 5 and on
    // value 100, a current 98 becomes 103 and is cut to 100; with step -5 and on value 0, a
    // current 3 ends at 0.
    int32_t v = current + item.step;
    if (item.step < 0 && v < item.onValue) v = item.onValue;
    if (item.step >= 0 && v > item.onValue) v = item.onValue;
    return v;
}

// The single-precision degree factor the curve was made with.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int32_t kAxisCentre = 128;
// The dead band reaches 5 to each side of the centre, the same 5 as kCentreShift. Change them
// together, or the curve no longer starts next to the centre at the band's edge.
constexpr int32_t kDeadBandLow = 123;
constexpr int32_t kDeadBandHigh = 133;
constexpr int32_t kCentreShift = 5;
// Scale and offset add up to 16383, the spoiler word at full travel.
constexpr int32_t kSpoilerScale = 10763;
constexpr int32_t kSpoilerArmed = 5620;

}  // namespace

const std::array<const char*, 256> KeyNameTable = kKeyNames;

// Unused bytes are 0 and add nothing, as the table's entry 0 is empty. The bytes 17, 0, 18, 0, 65
// give "CTRL + ALT + A".
std::string KeyCombinationText(const KeyCombination& combination) {
    std::string text;
    for (uint8_t b : combination.bytes) {
        switch (b) {
            case kVkTab: text += "TAB + "; break;
            case kVkShift: text += "SHIFT + "; break;
            case kVkControl: text += "CTRL + "; break;
            case kVkMenu: text += "ALT + "; break;
            default: text += KeyNameTable[b]; break;
        }
    }
    return text;
}

void AssignFromDialog(SwitchEntry& entry, int radioIndex, int listIndex, const KeyCombination& captured) {
    // The captured key wins over a list selection. A radio index outside 0 to 4 falls back to
    // SWITCH_NONE, which also keeps the kRadioKinds lookup within its array.
    if (captured.bytes[KEY_KEY] == 0 && listIndex >= 0) {
        entry.kind = radioIndex >= 0 && radioIndex < 5 ? kRadioKinds[radioIndex] : uint8_t{SWITCH_NONE};
        entry.itemIndex = listIndex;
    } else {
        entry.kind = SWITCH_KEY;
        entry.keyCombination = captured;
    }
}

void AssignJoystickButtonFromDialog(SwitchEntry& entry, int radioIndex, int listIndex, const KeyCombination& captured) {
    // Unlike AssignFromDialog, a missing list selection doesn't lead to a key switch here: the
    // radio's kind is still taken.
    if (captured.bytes[KEY_KEY] != 0) {
        entry.kind = SWITCH_KEY;
        entry.keyCombination = captured;
        return;
    }
    entry.kind = radioIndex >= 0 && radioIndex < 5 ? kRadioKinds[radioIndex] : uint8_t{SWITCH_NONE};
    if (listIndex >= 0) entry.itemIndex = listIndex;
}

void ClearSwitchEntry(SwitchEntry& entry) {
    entry.kind = SWITCH_NONE;
    entry.itemIndex = -1;
    // Clearing the key byte alone is enough to silence the combination, because the dispatcher
    // queues nothing when that byte is 0, whatever the modifier bytes hold.
    entry.keyCombination.bytes[KEY_KEY] = 0;
    entry.reverse = 0;
}

void ClearGridPage(SwitchTable& table, int page) {
    if (page < 1 || page > 4) return;
    for (int r = 0; r < kGridRows; ++r) {
        // Page 2 covers row indexes 6 to 11. Switches 13 to 16 of a row lie outside the grid's 12
        // columns, so the joystick buttons stored there on rows 13 to 16 survive a clear of page
        // 3.
        for (int c = 0; c < kGridColumns; ++c) ClearSwitchEntry(table.entries[kGridRows * (page - 1) + r][c]);
    }
}

void QueueKeystroke(KeystrokeQueue& queue, uint8_t ctrl, uint8_t shift, uint8_t alt, uint8_t tab, uint8_t key) {
    // A full queue drops the new keystroke. The limit is one below the 255 slots so that
    // writeIndex never catches up with readIndex on a full queue; the sender takes equal indexes
    // to mean empty.
    if (queue.count >= kKeystrokeQueueLimit) return;
    const uint8_t bytes[KEY_BYTES] = {ctrl, shift, alt, tab, key};
    for (int b = 0; b < KEY_BYTES; ++b) queue.columns[b][queue.writeIndex] = bytes[b];
    ++queue.writeIndex;
    ++queue.count;
    if (queue.writeIndex >= kKeystrokeSlots) queue.writeIndex = 0;
}

// An uncentred axis is scaled straight from 0..255 to 0..axisMax. A centred one gets a cosine
// curve that is flat near the centre and steeper toward the ends, with sensitivity as its factor.
int32_t AnalogAxisValue(const TFS2002item& item, uint16_t sensitivity, int32_t value) {
    if (item.centred == 0) {
        if (item.itemKind == 0 && AsciiLower(item.name) == "spoiler") {
            // Value 0 gives exactly kSpoilerArmed and is sent as 0, while value 1 already gives 42
            // + 5620 = 5662. The words between 0 and the armed position are thus skipped.
            const int32_t out = static_cast<int32_t>(value / 255.0 * kSpoilerScale) + kSpoilerArmed;
            return out <= kSpoilerArmed ? 0 : out;
        }
        return static_cast<int32_t>(value / 255.0 * item.axisMax);
    }
    if (value >= kDeadBandLow && value <= kDeadBandHigh) return 0;
    // Moves the value toward the centre by the dead band's half width, so the output grows from
    // near zero instead of jumping at the edge: 134 becomes 129 and 122 becomes 127.
    const int32_t moved = value > kAxisCentre ? value - kCentreShift : value + kCentreShift;
    const double x = (moved - kAxisCentre) / 128.0;
    // x * 90 is an angle in degrees. At value 255, moved is 250 and the angle about 85.8, so
    // sensitivity 10 gives f of about 0.93.
    const double f = (1.0 - std::cos(x * 90.0 * kDegreesToRadians)) / 10.0 * sensitivity;
    if (moved >= kAxisCentre) return static_cast<int32_t>(item.axisMax * f);
    const int32_t r = static_cast<int32_t>(item.axisMin * f);
    // The lower side is sent as an unsigned word counted down from 65535. An r of -8191 gives
    // 57344, which read as a signed word is -8192. The sign of axisMin doesn't matter here.
    return static_cast<uint16_t>(65535 - std::abs(r));
}

// Gives null for -1 (no item) and for an index past the list, so callers can pass an entry's
// itemIndex unchecked. The pointer holds only until the variables list changes.
const TFS2002item* UserFunctions::Variable(int32_t itemIndex) const {
    if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(variables.size())) return nullptr;
    return &variables[static_cast<size_t>(itemIndex)];
}

int32_t UserFunctions::CurrentValue(const TFS2002item& item) const {
    if (shadow_ == nullptr) return 0;
    switch (item.size) {
        case 1: return shadow_->ShadowByte(item.offset);
        // The cast stops a word above 32767 from being sign-extended, which would set the upper 16
        // bits.
        case 2: return static_cast<uint16_t>(shadow_->ShadowWord(item.offset));
        default: return static_cast<int32_t>(shadow_->ShadowDword(item.offset));
    }
}

// The variable's bits within its size: the current value's other bits kept, its
// own bits set to a value (or toggled by it).
void UserFunctions::WriteMasked(int32_t itemIndex, int32_t value, bool toggle) {
    const TFS2002item* item = Variable(itemIndex);
    if (item == nullptr || !WritableSize(item->size)) return;
    const uint32_t cut = SizeMask(item->size);
    // With size 1, current value 0x15 and mask 0x04, kept is 0x11; an off value of 0 then writes
    // 0x11 and leaves the other bits alone.
    const uint32_t kept = static_cast<uint32_t>(CurrentValue(*item)) & ~(static_cast<uint32_t>(item->mask) & cut);
    const uint32_t bits = static_cast<uint32_t>(value) & cut;
    WriteVariableValue(itemIndex, static_cast<int32_t>((toggle ? kept ^ bits : kept | bits) & cut));
}

void UserFunctions::SetVariableOn(int32_t itemIndex) {
    if (const TFS2002item* item = Variable(itemIndex); item != nullptr) WriteMasked(itemIndex, item->onValue, false);
}

void UserFunctions::SetVariableOff(int32_t itemIndex) {
    if (const TFS2002item* item = Variable(itemIndex); item != nullptr) WriteMasked(itemIndex, item->offValue, false);
}

void UserFunctions::ApplyActiveOnOff(int32_t itemIndex) {
    if (const TFS2002item* item = Variable(itemIndex); item != nullptr) WriteMasked(itemIndex, item->onValue, true);
}

// Replaces the whole variable without regard to its mask. The shadow is updated along with the
// simulator, so that a second masked write to the same offset builds on this one and doesn't bring
// the old bits back.
void UserFunctions::WriteVariableValue(int32_t itemIndex, int32_t newValue) {
    const TFS2002item* item = Variable(itemIndex);
    if (item == nullptr) return;
    switch (item->size) {
        case 1:
            fsuipc_.FsuipcWriteByte(item->offset, static_cast<uint8_t>(newValue));
            if (shadow_ != nullptr) shadow_->SetShadowByte(item->offset, static_cast<uint8_t>(newValue));
            break;
        case 2:
            fsuipc_.FsuipcWriteWord(item->offset, newValue);
            if (shadow_ != nullptr) shadow_->SetShadowWord(item->offset, static_cast<uint16_t>(newValue));
            break;
        case 4:
            fsuipc_.FsuipcWriteDword(item->offset, newValue);
            if (shadow_ != nullptr) shadow_->SetShadowDword(item->offset, static_cast<uint32_t>(newValue));
            break;
        default:
            break;
    }
}

void UserFunctions::Switch(int32_t itemIndex, bool on) {
    if (on) {
        SetVariableOn(itemIndex);
    } else {
        SetVariableOff(itemIndex);
    }
}

// A step of its own list, sent at once; the shadow keeps what the blocks bring.
void UserFunctions::StepOnce(const TFS2002item& item) {
    // Steps work on a signed word whatever the item's size, and start from 0 without a shadow. As
    // the shadow isn't updated here, a repeated step moves on only once a newer value has been
    // read into it.
    const int16_t current = shadow_ != nullptr ? shadow_->ShadowWord(item.offset) : 0;
    const uint16_t word = static_cast<uint16_t>(SteppedValue(item, current));
    if (!fsuipc_.SimulatorKnown()) return;
    RequestList list;
    list.AddWrite(item.offset, 2, &word);
    fsuipc_.SendOwnList(list);
}

// The row counts from 0 but the switch number from 1, hence the row + 1 for Entry. The range check
// must come first, as Entry does no check of its own.
void UserFunctions::DispatchUserSwitch(uint8_t byte, uint8_t mask, int row, int switchNumber) {
    if (row < 0 || row >= kSwitchRows || switchNumber < 1 || switchNumber > kSwitchesPerRow) return;
    SwitchEntry& entry = Entry(row + 1, switchNumber);
    const bool pressed = IsBitSet(byte, mask);
    const bool reversed = entry.reverse == 1;
    const TFS2002item* item = Variable(entry.itemIndex);
    switch (entry.kind) {
        case SWITCH_MOMENTARY:
            if (!pressed) {
                // Only the switch that started the held step can end it. If a second held-step
                // switch was pressed meanwhile, held belongs to that one, and releasing the first
                // leaves it running.
                if (held.active && held.row == row && held.switchNumber == switchNumber) held.active = false;
                break;
            }
            if (item == nullptr) break;
            if (item->itemKind == ITEM_HELD_STEP) {
                // The first step is sent at once; StepAnalogVariable repeats it from this record
                // until the release.
                held = {true, row, switchNumber, entry.itemIndex};
                StepOnce(*item);
            } else if (item->itemKind == ITEM_SINGLE_STEP) {
                StepOnce(*item);
            } else {
                Switch(entry.itemIndex, !reversed);
            }
            break;
        case SWITCH_FLIP_FLOP:
            if (!pressed) break;
            // From flipState 0 a press switches on and from 1 it switches off; reverse swaps the
            // two. Releases are ignored, so the state changes once per press.
            Switch(entry.itemIndex, entry.flipState == 1 ? reversed : !reversed);
            entry.flipState = entry.flipState == 1 ? 0 : 1;
            break;
        case SWITCH_TOGGLE: {
            const bool on = pressed != reversed;
            if (item != nullptr && item->itemKind == ITEM_GROUP) {
                // A group's members follow its header; the list's end ends it.
                for (int32_t i = 1; i <= item->step; ++i) {
                    if (Variable(entry.itemIndex + i) == nullptr) break;
                    Switch(entry.itemIndex + i, on);
                }
            } else {
                Switch(entry.itemIndex, on);
            }
            break;
        }
        case SWITCH_KEY:
            // The leading :: in the call is needed, since the member function of the same name
            // hides the free one that takes the queue and all five bytes.
            if (pressed && entry.keyCombination.bytes[KEY_KEY] != 0) {
                const uint8_t* k = entry.keyCombination.bytes;
                ::QueueKeystroke(keystrokes, k[KEY_CTRL], k[KEY_SHIFT], k[KEY_ALT], k[KEY_TAB], k[KEY_KEY]);
            }
            break;
        case SWITCH_ACTIVE_ON_OFF:
            // A pair with no first item has no second one either.
            if (entry.itemIndex >= 0) ApplyActiveOnOff(pressed ? entry.itemIndex : entry.itemIndex + 1);
            break;
        case SWITCH_EFIS1:
        case SWITCH_EFIS2:
        case SWITCH_EICAS:
            // Takes the whole packet byte and the row, not just the masked bit.
            DispatchEfisSwitch(entry, pressed, byte, row);
            break;
        default:
            // The encoder does nothing.
            break;
    }
}

// The minimums counter's keystrokes: the key, TAB held for the lower side.
void UserFunctions::QueueKeystroke(int virtualKey, int count, bool tabHeld) {
    // Each repeat takes a queue slot of its own; those beyond the queue's limit are dropped.
    for (int i = 0; i < count; ++i) {
        ::QueueKeystroke(keystrokes, 0, 0, 0, tabHeld ? kVkTab : 0, static_cast<uint8_t>(virtualKey));
    }
}

// Does at most one phase per call, the press or the release of the oldest keystroke, and then
// waits for more than kKeystrokeHoldMs. A press at 1000 ms is released at 1151 at the earliest,
// and the next press follows at 1302 or later.
void UserFunctions::SendQueuedKeystroke() {
    KeystrokeQueue& q = keystrokes;
    if (q.readIndex == q.writeIndex) return;
    const uint64_t now = clock_();
    if (now <= q.dueMs) return;
    const bool down = !q.releasePhase;
    constexpr uint8_t kOrder[KEY_BYTES] = {kVkControl, kVkShift, kVkMenu, kVkTab, 0};
    for (int b = 0; b < KEY_BYTES; ++b) {
        const uint8_t code = q.columns[b][q.readIndex];
        // A modifier byte counts only when it holds its own column's code; the last column takes
        // any key but 0. The column order puts the modifiers down before the key they act on.
        if (b < KEY_KEY ? code == kOrder[b] : code != 0) keys_.KeyEvent(code, down);
    }
    if (q.releasePhase) {
        // The slot is given up only after the release, because the release has to read the same
        // codes as the press.
        ++q.readIndex;
        if (q.readIndex >= kKeystrokeSlots) q.readIndex = 0;
        --q.count;
    }
    q.releasePhase = !q.releasePhase;
    q.dueMs = now + kKeystrokeHoldMs;
}

// If several channels are assigned to the flaps, the lowest one wins. The result counts from 1,
// and -1 matches no valid channel.
int UserFunctions::FlapChannel() const {
    for (int c = 0; c < kJoystickChannels; ++c) {
        const int32_t item = joysticks[c].axisItem;
        if (item < 0 || item >= static_cast<int32_t>(analog.size())) continue;
        if (analog[static_cast<size_t>(item)].offset == offsets::kFlapsHandle) return c + 1;
    }
    return -1;
}

void UserFunctions::ApplyAnalogChannel(int channel, uint8_t value) {
    if (channel < 1 || channel > kJoystickChannels) return;
    if (channel == FlapChannel()) {
        ApplyFlapDetent(value);
    } else {
        ApplyAnalogAxis(channel, value);
    }
}

void UserFunctions::ApplyAnalogAxis(int channel, int32_t value) {
    if (channel < 1 || channel > kJoystickChannels) return;
    const JoystickRecord& record = joysticks[channel - 1];
    // The list's first line stands for "none".
    if (record.axisItem <= 0 || record.axisItem >= static_cast<int32_t>(analog.size())) return;
    if (record.reverse == 1) value = 255 - value;
    const size_t index = static_cast<size_t>(record.axisItem);
    const TFS2002item& item = analog[index];
    const int32_t out = AnalogAxisValue(item, record.sensitivity, value);
    // On an uncentred line itemKind is the number of followers: 2 writes the next two lines with
    // the value scaled by this line's range. The line's own offset isn't written.
    if (item.centred == 0 && item.itemKind != 0) {
        // A group line: its followers take the value, up to the list's end.
        for (size_t i = 1; i <= static_cast<size_t>(std::max<int16_t>(item.itemKind, 0)) && index + i < analog.size(); ++i) {
            fsuipc_.FsuipcWriteWord(analog[index + i].offset, out);
        }
        return;
    }
    fsuipc_.FsuipcWriteWord(item.offset, out);
}

void UserFunctions::ApplyFlapDetent(int32_t value) {
    for (int s = 0; s < kFlapSlots; ++s) {
        const int32_t at = flaps.joystickValue[s];
        // A detent at 100 takes values 96 to 104, and the lowest slot wins where ranges overlap.
        // Between detents nothing is written, so the flaps stay where they were.
        if (value >= at - kFlapMatchRange && value <= at + kFlapMatchRange) {
            fsuipc_.FsuipcWriteWord(offsets::kFlapsHandle, flaps.flapValue[s]);
            return;
        }
    }
}

void UserFunctions::StepAnalogVariable() {
    if (!held.active) return;
    const TFS2002item* item = Variable(held.itemIndex);
    // The index is looked up again on each step, so a list that became shorter while the switch
    // was held is not read past its end.
    if (item == nullptr) return;
    StepOnce(*item);
}

// Replaces a shadow given through SetShadow. Only addresses are kept, so the core must live as
// long as it stays attached.
void UserFunctions::AttachCore(PanelCore& core) {
    core_ = &core;
    shadow_ = &core.Shadow();
}

namespace {
// Stands in when no sound sink is set, because the record filling takes a reference and can't be
// given null.
class SilentSound final : public SoundSink {
public:
    void PlayWave(const std::string&, bool) override {}
};
}  // namespace

void UserFunctions::UpdateDisplayClients() {
    bool indicationArrived = false;
    // Poll has to stay the left operand, so that the clients are served even when showClients is
    // empty. It also runs before the records are filled, so they are built with the newest
    // indication data.
    if (display.Poll(&displayData.indication, &indicationArrived) && showClients) {
        showClients(display.ClientsStatusText());
    }
    if (indicationArrived && showElectrical) showElectrical();
    // Without a core there is no state to send, but the clients have still been polled.
    if (core_ == nullptr) return;
    static SilentSound silent;
    FillDisplayRecords(displayData, core_->Shadow(), core_->State(), core_->Mode(), clock_(), soundOn,
                       sound != nullptr ? *sound : silent);
    display.SendRecords(displayData);
}

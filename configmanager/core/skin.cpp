/*
 * Works out what the image buttons, message dialogs and window layout should show, without
 * handling a window itself. ButtonModel turns mouse reports into a ButtonState, and sprite_top()
 * turns a state into the offset of its frame. A message's text becomes a MessageKind first, from
 * which sound and picture follow. The other functions stand alone and keep no state.
 */
#include "configmanager/core/skin.h"

#include <strings.h>

#include "configmanager/core/load_plan.h"

namespace cm {

int button_width(ButtonKind kind) { return kind == ButtonKind::large ? kLargeButtonWidth : kSmallButtonSide; }
int button_height(ButtonKind kind) { return kind == ButtonKind::large ? kLargeButtonHeight : kSmallButtonSide; }

// The state's numeric value is its frame's place in the strip, so the order of ButtonState must
// match the pictures: value 2 on a large button gives -90.
int sprite_top(ButtonKind kind, ButtonState state) { return -button_height(kind) * static_cast<int>(state); }

ButtonState button_state_from_text(const std::string& text, ButtonState current) {
    static const struct {
        const char* text;
        ButtonState state;
    } kStates[] = {{"enabled", ButtonState::enabled},
                   {"down", ButtonState::down},
                   {"highlight", ButtonState::highlight},
                   {"disabled", ButtonState::disabled}};
    for (const auto& entry : kStates) {
        if (text == entry.text) return entry.state;
    }
    return current;  // any other text leaves the sprite where it is
}

// Only the first move after entering acts, so later moves do not replace the down frame of a held
// button. Tracking starts on a disabled button too.
void ButtonModel::mouse_move() {
    if (tracking_) return;
    tracking_ = true;
    if (state_ != ButtonState::disabled) state_ = ButtonState::highlight;
}

void ButtonModel::mouse_left() {
    tracking_ = false;
    if (state_ != ButtonState::disabled) state_ = ButtonState::enabled;
}

void ButtonModel::press() {
    if (state_ != ButtonState::disabled) state_ = ButtonState::down;
}

bool ButtonModel::release() {
    if (state_ == ButtonState::disabled) return false;
    state_ = ButtonState::highlight;
    return true;
}

// With tracking off, the next move counts as a fresh entry.
void ButtonModel::command_failed() {
    tracking_ = false;
    if (state_ != ButtonState::disabled) state_ = ButtonState::highlight;
}

int tooltip_time(int ms) {
    constexpr int kLongestMs = 32767;
    if (ms < 0) return 0;
    return ms > kLongestMs ? kLongestMs : ms;
}

// The match is exact and case-sensitive; other text gives a kind with neither sound nor picture.
MessageKind message_kind(const std::string& text) {
    if (text == "info") return MessageKind::info;
    if (text == "warn") return MessageKind::warn;
    if (text == "stop") return MessageKind::stop;
    if (text == "progress") return MessageKind::progress;
    return MessageKind::other;
}

std::string message_sound(MessageKind kind) {
    switch (kind) {
        case MessageKind::info:
        case MessageKind::progress: return "SystemNotification";
        case MessageKind::warn: return "SystemExclamation";
        case MessageKind::stop: return "SystemAsterisk";
        case MessageKind::other: break;
    }
    return {};
}

std::string message_picture(MessageKind kind) {
    switch (kind) {
        case MessageKind::info: return "Media\\Info_Dialog.bmp";
        case MessageKind::warn:
        case MessageKind::stop: return "Media\\Error_Dialog.bmp";
        case MessageKind::progress: return "Media\\Progress_Dialog.bmp";
        case MessageKind::other: break;
    }
    return {};
}

bool is_program_error_title(const std::string& title) {
    return strcasecmp(trim_blanks(title).c_str(), "program error") == 0;
}

bool is_small_fonts(int screenDpi) { return screenDpi == kDesignDpi; }

float display_scale_for(int screenDpi) {
    // Keeps a zero or negative resolution out of the division below, where 120 dpi gives 96 / 120
    // = 0.8.
    if (screenDpi <= 0 || is_small_fonts(screenDpi)) return 1.0f;
    return static_cast<float>(kDesignDpi) / static_cast<float>(screenDpi);
}

// Each half is cut to a whole number by itself: 100 + 801 / 2 - 440 / 2 is 100 + 400 - 220 = 280.
int centred_origin(int ownerOrigin, int ownerSize, int dialogSize) { return ownerOrigin + ownerSize / 2 - dialogSize / 2; }

std::vector<std::string> missing_skin_files(const AircraftFolder& folder) {
    static const char* const kSkinFiles[] = {
        "Media\\Background.bmp", "Media\\MainRegion.dat", "Media\\HMOVE.cur", "Media\\MessageRegion.dat",
        "Media\\Info_Dialog.bmp", "Media\\Error_Dialog.bmp", "Media\\Progress_Dialog.bmp", "Media\\OK.bmp",
        "Media\\Reset.bmp", "Media\\Save.bmp", "Media\\Exit.bmp", "Media\\Cargo.bmp", "Media\\Passenger.bmp",
        "Media\\Empty.bmp", "Media\\Random.bmp", "Media\\Full.bmp", "Media\\minus.bmp", "Media\\plus.bmp",
    };
    std::vector<std::string> missing;
    for (const char* file : kSkinFiles) {
        if (!folder.exists(file)) missing.emplace_back(file);
    }
    return missing;
}

}  // namespace cm

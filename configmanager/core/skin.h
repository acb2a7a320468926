// The skin's behaviour without its widgets: the image buttons' state machine and
// sprite frames, the message kinds with their sounds and pictures, the message
// dialog's centring, and the display scale.
#pragma once

#include <string>
#include <vector>

#include "configmanager/core/config_view.h"
#include "configmanager/core/file_store.h"

namespace cm {

// ---- Image buttons ------------------------------------------------------------------------

enum class ButtonKind { large, small };
inline constexpr int kLargeButtonWidth = 155;
inline constexpr int kLargeButtonHeight = 45;
inline constexpr int kSmallButtonSide = 42;
inline constexpr int kSpriteFrames = 4;
int button_width(ButtonKind kind);
int button_height(ButtonKind kind);
// The top of the sprite strip inside the button: one button height per frame.
int sprite_top(ButtonKind kind, ButtonState state);
ButtonState button_state_from_text(const std::string& text, ButtonState current);

// Hover, press and release. The widget reports the mouse; the model says which
// frame to show and when the command runs.
class ButtonModel {
public:
    ButtonState state() const { return state_; }
    bool tracking() const { return tracking_; }
    // The program makes a command available or not.
    void set_state(ButtonState state) { state_ = state; }

    // The pointer moves over the button: ask for a leave notice, highlight.
    void mouse_move();
    // The leave notice.
    void mouse_left();
    // Any button pressed, or a double-click.
    void press();
    // True when the command runs (the sprite box keeps the mouse until the
    // release, so a release outside the button counts).
    bool release();
    // The command failed: tracking off, highlight.
    void command_failed();

private:
    ButtonState state_ = ButtonState::enabled;
    bool tracking_ = false;
};

// The buttons' tooltip: colours, width and times of the tooltip window.
inline constexpr Rgb kTooltipText = {45, 45, 45};
inline constexpr Rgb kTooltipBackground = {231, 231, 231};
inline constexpr int kTooltipMaxWidth = 400;
inline constexpr int kTooltipDefaultMaxWidth = 300;
inline constexpr int kTooltipVisibleMs = 10000;
inline constexpr int kTooltipDelayMs = 250;
// VisibleTime and DelayTime are limited to 0 ... 32767 ms.
int tooltip_time(int ms);

// ---- Messages ------------------------------------------------------------------------------------

MessageKind message_kind(const std::string& text);
// The system sound alias of the kind, empty for none.
std::string message_sound(MessageKind kind);
// "Media\Info_Dialog.bmp" and so on; empty for a kind that keeps the picture.
std::string message_picture(MessageKind kind);
// The title that ends the program once confirmed: "program error", trimmed, any case.
bool is_program_error_title(const std::string& title);

inline constexpr int kMessageWidth = 440;
inline constexpr int kMessageHeight = 190;
// The left (or top) that centres a dialog over a window.
int centred_origin(int ownerOrigin, int ownerSize, int dialogSize);

// ---- Display scale ----------------------------------------------------------------------------------

// The windows are laid out for 96 dots per inch.
inline constexpr int kDesignDpi = 96;
// is_small_fonts: the screen has the design resolution.
bool is_small_fonts(int screenDpi);
// 96 / the screen's resolution; a resolution that cannot be read counts as 96.
float display_scale_for(int screenDpi);

// ---- The skin's files -----------------------------------------------------------------

// The skin files of the folder that are not there, of those the windows cannot be
// drawn without (the backgrounds, shapes, pointer and button pictures); empty when
// the skin is whole. A wrong folder misses them all.
std::vector<std::string> missing_skin_files(const AircraftFolder& folder);

}  // namespace cm

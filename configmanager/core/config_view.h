// What the load model and the commands need of the main window and the message
// dialog: label texts and colours, button states, the option controls, the fuel
// bar, the load diagram and the messages. The Qt window implements it; the tests
// use a recording one, so the whole program logic runs without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cm {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kNormalTextColour = {96, 96, 96};
inline constexpr Rgb kWarningTextColour = {196, 0, 0};

enum class Label {
    dow, paxcrew, maxallow, maxfuel, zfw, MAC, Gross, PropFuel,
    ZoneA, ZoneB, ZoneE, ZoneC, ZoneD,
};
inline constexpr int kLabelCount = 13;

enum class Button { Reset, Save, Exit, Cargo, Empty, Random, Full, Minus, Plus, Continue };

// The four frames of a button's sprite strip, top to bottom.
enum class ButtonState { enabled, down, highlight, disabled };

// What the diagram box shows; coordinates in the box's pixels.
struct SeatImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::string picture;  // "Media\Seat_<type>_<0|1>.bmp"
};
struct HoldGauge {
    int left = 0, top = 0, width = 0, height = 0;
    Rgb background;
    Rgb fill;
    // The fill box runs from fillTop to the gauge's bottom, in the gauge's own
    // units: innerHeight of them from its top to its bottom.
    int fillTop = 0;
    int innerHeight = 0;
};
struct LoadDiagram {
    std::string picture;                 // "Media\<name>.bmp"
    std::vector<SeatImage> seats;        // the visible seat images (passenger view)
    std::vector<HoldGauge> gauges;       // the visible hold gauges (cargo view)
};

class ConfigView {
public:
    virtual ~ConfigView() = default;

    virtual void set_label(Label label, const std::string& text, Rgb colour) = 0;
    virtual void set_button_state(Button button, ButtonState state) = 0;
    // The view toggle changes its command word, picture and tooltip.
    virtual void set_button_face(Button button, const std::string& command, const std::string& picture,
                                 const std::string& tooltip) = 0;

    virtual int fuel_bar() const = 0;
    virtual void set_fuel_bar(int lb) = 0;

    // The option controls; these set the control only, the handlers run apart.
    virtual int model_entry() const = 0;
    virtual void set_model_entry(int entry) = 0;
    virtual bool resolution_checked() const = 0;
    virtual void set_resolution_checked(bool checked) = 0;
    virtual void set_resolution_enabled(bool enabled) = 0;
    virtual int configuration_entry() const = 0;  // -1 without a selection
    virtual void set_configuration_entry(int entry) = 0;

    // The screen's horizontal logical dots per inch.
    virtual int screen_dpi() const = 0;
    virtual void set_holds_enabled(bool enabled) = 0;
    virtual void show_diagram(const LoadDiagram& diagram) = 0;
};

// The message dialog frm_Message.
enum class MessageKind { info, warn, stop, progress, other };

class MessageView {
public:
    virtual ~MessageView() = default;
    // Shows the message; a modal one returns once it has been confirmed.
    // False when the dialog could not be shown.
    virtual bool show(MessageKind kind, const std::string& title, const std::string& text, bool modal) = 0;
    virtual void hide() = 0;
};

}  // namespace cm

// The program's logic behind its two windows: start-up, the option handlers and
// the configuration change, the command words of the buttons, the save and reset
// sequences, and show_message. Setting a control from here runs its handler, as a
// choice made by the user does.
#pragma once

#include <functional>
#include <string>

#include "configmanager/core/config_files.h"
#include "configmanager/core/config_view.h"
#include "configmanager/core/load_model.h"
#include "configmanager/core/skin.h"

namespace cm {

inline constexpr char kProgramVersion[] = "v 1.0.0";

class ConfigManager {
public:
    ConfigManager(AircraftFolder folder, ConfigView& view, MessageView& messages, RandomSource& random)
        : folder_(std::move(folder)), view_(view), messages_(messages), model_(plan_, view, random) {}

    LoadPlan& plan() { return plan_; }
    const AircraftFolder& folder() const { return folder_; }
    LoadModel& model() { return model_; }
    // Called once the program has ended (the Exit command, a confirmed program error).
    void set_end_program(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // The main window's set-up, the files read and the first weights.
    void start_program();

    // Handlers, as the user's choice runs them.
    void configuration_click();
    void model_click();
    void resolution_click();
    // The program sets a control and its handler runs.
    void select_configuration(int entry);
    void select_model(int entry);
    void set_resolution(bool checked);

    // A button's command word; a small button acts only on the main window.
    void run_command(ButtonKind kind, const std::string& word, bool onMainWindow);

    void reset_defaults();
    SaveReport save_settings();
    void show_message(MessageKind kind, const std::string& title, const std::string& text, bool modal);
    void end_program();

private:
    void report_missing_seating();
    void switch_view(int16_t view);
    void save_sequence(const char* progressTitle, const std::string& progressText, bool reset);
    SaveOptions save_options() const;

    AircraftFolder folder_;
    ConfigView& view_;
    MessageView& messages_;
    LoadPlan plan_;
    LoadModel model_;
    std::function<void()> endProgram_;
    bool inProgramError_ = false;
};

// The nine buttons of the main window as its set-up places them.
struct ButtonSetup {
    Button button;
    ButtonKind kind;
    int left;
    int top;
    const char* command;
    const char* picture;
    const char* tooltip;
};
inline constexpr int kMainButtonCount = 9;
extern const ButtonSetup kMainButtons[kMainButtonCount];
inline constexpr char kCargoViewTooltip[] =
    "Click to switch to the cargo load diagram in the Corvane Q52-300 Configuration Manager.";
inline constexpr char kPassengerViewTooltip[] =
    "Click to switch to the passenger load diagram in the Corvane Q52-300 Configuration Manager.";

}  // namespace cm

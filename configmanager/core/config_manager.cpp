/*
 * Runs the configuration manager from start-up to exit, with one LoadPlan shared by the readers,
 * the load model, the control handlers and the savers. start_program comes first, since it fills
 * that plan and brings the controls into line with it. Afterwards the click handlers carry control
 * changes into the plan, and run_command turns a button's word into an action. Save and reset
 * share save_sequence, which reports through show_message; a message that cannot be shown leads to
 * end_program.
 */
#include "configmanager/core/config_manager.h"

#include <strings.h>

#include "win32/win32.h"

namespace cm {

// The kind matters as much as the word, because run_command looks up each word under one kind:
// "plus" on a large button would do nothing. Cargo's face here is the starting one, which
// switch_view replaces.
const ButtonSetup kMainButtons[kMainButtonCount] = {
    {Button::Reset, ButtonKind::large, 94, 525, "reset", "Reset",
     "Click to Reset all settings back to the Default Configuration for the Corvane Q52-300."},
    {Button::Save, ButtonKind::large, 322, 525, "save", "Save",
     "Click to Save all changes made to the Corvane Q52-300 configuration."},
    {Button::Exit, ButtonKind::large, 550, 525, "exit", "Exit", "Click to Exit the Corvane Q52-300 Configuration Manager."},
    {Button::Cargo, ButtonKind::large, 607, 144, "cargo", "Cargo", kCargoViewTooltip},
    {Button::Empty, ButtonKind::small, 600, 196, "empty", "Empty", "Click to clear the current passenger load of the aircraft."},
    {Button::Full, ButtonKind::small, 720, 196, "full", "Full", "Click to fill the current passenger load of the aircraft."},
    {Button::Random, ButtonKind::small, 660, 196, "random", "Random",
     "Click to create a random passenger load for the aircraft."},
    {Button::Minus, ButtonKind::small, 401, 252, "minus", "minus", "Click to decrease the current fuel load of the aircraft."},
    {Button::Plus, ButtonKind::small, 720, 252, "plus", "plus", "Click to increase the current fuel load for the aircraft."},
};

namespace {

// A line break in message texts: a carriage return.
constexpr char kBreak[] = "\r\r";
const std::string kSavedText = std::string(
    "Corvane Q52-300 all changes have been saved.  You will be able to see all changes in Flight Simulator the next "
    "time the Q52 is loaded.") + kBreak + "Please press OK to continue.";
const std::string kResetProgressText = std::string("Corvane Q52-300 being reset to default values.") + kBreak +
                                       "Please stand by...";
const std::string kSaveProgressText = std::string("Corvane Q52-300 settings currently being saved.") + kBreak +
                                      "Please stand by...";
const std::string kProgramErrorText = std::string(
    "A program error has occured within the configuration manager.  The program will now be shut down.") + kBreak +
    "Please press the check mark to continue.";
constexpr char kNotSavedTitle[] = "Settings Not Saved";
// Larger than any INI file the Win32 layer reads.
constexpr size_t kSeatingFileLimitBytes = 4u << 20;

// The visual-model code's entry of lst_Model.
int model_entry_for(int16_t visualModel) {
    // An unknown code does not survive start-up: 7 selects kModelEntryVc, and model_click then
    // stores 1 in the plan.
    switch (visualModel) {
        case 0: return kModelEntryNoVc;
        case 1: return kModelEntryVc;
        case 2: return kModelEntryVcWingViews;
        default: return kModelEntryVc;
    }
}

bool has_virtual_cockpit(int modelEntry) { return modelEntry == kModelEntryVc || modelEntry == kModelEntryVcWingViews; }

bool is_word(const std::string& word, const char* command) { return strcasecmp(word.c_str(), command) == 0; }

}  // namespace

void ConfigManager::start_program() {
    // The main window's set-up: the fuel bar and the nine buttons.
    view_.set_fuel_bar(kFuelBarStartLb);
    for (const ButtonSetup& button : kMainButtons) {
        view_.set_button_face(button.button, button.command, button.picture, button.tooltip);
        view_.set_button_state(button.button, ButtonState::enabled);
    }
    plan_.screen_dpi = view_.screen_dpi();
    plan_.display_scale = display_scale_for(plan_.screen_dpi);
    plan_.main_loaded = true;

    // Every file is read before the first value is shown, as the first text measured
    // waits for the fonts (program.h) and the reads need not.
    const int16_t configuration = get_seating_config(folder_, plan_);
    get_vc_resolution(folder_, plan_);
    get_visual_model(folder_, plan_);
    get_aircraft_list(folder_, plan_);
    if (configuration >= 0) select_configuration(configuration);
    const int16_t visualModel = plan_.visual_model;
    // The box has to be ticked before select_model, because model_click derives vc_resolution from
    // it: with the box still clear a stored 2 would become 1, and this test, made afterwards,
    // would fail. The value resolution_click stores here is provisional.
    if (plan_.vc_resolution == 2 && visualModel > 0) set_resolution(true);
    select_model(model_entry_for(visualModel));
    // The model and resolution handlers refresh no weights, and without a configuration
    // change_configuration has not run either, so the first figures are worked out here.
    model_.recompute();
    report_missing_seating();
}

// Without its seating plan the aircraft starts with no seats, holds or maximum
// take-off weight; the user is told why instead of finding every weight red.
void ConfigManager::report_missing_seating() {
    std::string problem;
    if (!folder_.exists(kSeatingFile)) {
        problem = "was not found";
    } else if (!folder_.read(kSeatingFile, kSeatingFileLimitBytes)) {
        // Also the answer for a file above the limit of 4 << 20 = 4,194,304 bytes.
        problem = "could not be read";
    } else {
        return;
    }
    std::string text = std::string("Corvane Q52-300 seating plan ") + kSeatingFile + " " + problem +
                       " in the aircraft folder " + folder_.root() + ".";
    text += kBreak;
    text += "The aircraft has no seats, cargo holds or maximum takeoff weight until it is there.";
    text += kBreak;
    text += "Please press OK to continue.";
    show_message(MessageKind::warn, "Seating Plan Missing", text, true);
}

void ConfigManager::configuration_click() {
    const int entry = view_.configuration_entry();
    if (entry < 0) return;
    model_.change_configuration(entry);
}

// Derives both plan values from the list entry and the resolution box. Choosing the model without
// a virtual cockpit clears the box, so high resolution is not remembered: 2 becomes 0, and going
// back to kModelEntryVc gives 1. An entry outside the three leaves everything as it was.
void ConfigManager::model_click() {
    const int entry = view_.model_entry();
    if (entry == kModelEntryNoVc) {
        plan_.vc_resolution = 0;
        plan_.visual_model = 0;
        view_.set_resolution_checked(false);
        view_.set_resolution_enabled(false);
    } else if (has_virtual_cockpit(entry)) {
        view_.set_resolution_enabled(true);
        plan_.visual_model = entry == kModelEntryVc ? 1 : 2;
        plan_.vc_resolution = view_.resolution_checked() ? 2 : 1;
    }
}

// With a virtual cockpit the result is 2 for ticked and 1 for clear; without one it is 0 either
// way.
void ConfigManager::resolution_click() {
    const bool vc = has_virtual_cockpit(view_.model_entry());
    if (view_.resolution_checked()) {
        plan_.vc_resolution = vc ? 2 : 0;
    } else {
        plan_.vc_resolution = vc ? 1 : 0;
    }
}

// The view's setter changes the control alone, so the handler is called by hand. It must come
// second, because it reads the entry back from the view.
void ConfigManager::select_configuration(int entry) {
    view_.set_configuration_entry(entry);
    configuration_click();
}

void ConfigManager::select_model(int entry) {
    view_.set_model_entry(entry);
    model_click();
}

void ConfigManager::set_resolution(bool checked) {
    view_.set_resolution_checked(checked);
    resolution_click();
}

// The button names the view it leads to, not the one on show: in the cargo view its word is
// "passenger", which brings run_command back here with kPassengerView.
void ConfigManager::switch_view(int16_t view) {
    plan_.diagram_view = view;
    if (view == kCargoView) {
        view_.set_button_face(Button::Cargo, "passenger", "Passenger", kPassengerViewTooltip);
    } else {
        view_.set_button_face(Button::Cargo, "cargo", "Cargo", kCargoViewTooltip);
    }
    model_.recompute();
}

void ConfigManager::run_command(ButtonKind kind, const std::string& word, bool onMainWindow) {
    if (kind == ButtonKind::large) {
        if (is_word(word, "exit")) {
            end_program();
        } else if (is_word(word, "cargo")) {
            switch_view(kCargoView);
        } else if (is_word(word, "passenger")) {
            switch_view(kPassengerView);
        } else if (is_word(word, "continue")) {
            messages_.hide();
        } else if (is_word(word, "reset")) {
            // Reset also saves: the defaults go straight into the aircraft's files, with no
            // question asked first.
            save_sequence("Reset to Default", kResetProgressText, true);
        } else if (is_word(word, "save")) {
            save_sequence("Saving Settings", kSaveProgressText, false);
        }
        return;
    }
    if (!onMainWindow) return;
    if (is_word(word, "plus")) {
        model_.step_fuel(+1);
    } else if (is_word(word, "minus")) {
        model_.step_fuel(-1);
    } else if (is_word(word, "random")) {
        model_.load_random();
    } else if (is_word(word, "full")) {
        model_.load_full();
    } else if (is_word(word, "empty")) {
        model_.load_empty();
    }
}

SaveOptions ConfigManager::save_options() const {
    // The order must follow SaveOptions; swapping the two entries would still compile, as both are
    // int.
    return {view_.resolution_checked(), view_.model_entry(), view_.configuration_entry()};
}

SaveReport ConfigManager::save_settings() { return cm::save_settings(folder_, plan_, save_options()); }

void ConfigManager::reset_defaults() {
    // seat_resets runs parallel to seats and must be at least as long.
    for (size_t i = 0; i < plan_.seats.size(); ++i) plan_.seats[i].weight = plan_.seat_resets[i];
    for (HoldRecord& hold : plan_.holds) {
        hold.weight = hold.reset_weight;
        hold.fill_percent = fill_percent(hold.weight, hold.capacity);
    }
    // The model goes first because resolution_click stores 0 while the list shows a model without
    // a virtual cockpit.
    select_model(kModelEntryVc);
    set_resolution(true);
    plan_.visual_model = 1;
    plan_.vc_resolution = 2;
    select_configuration(2);
}

// The progress message stays up while the files are written; a save that could
// not write everything says which files, instead of the completion message.
void ConfigManager::save_sequence(const char* progressTitle, const std::string& progressText, bool reset) {
    show_message(MessageKind::progress, progressTitle, progressText, false);
    // Has to precede the save, which writes what the plan and the controls hold at that moment.
    if (reset) reset_defaults();
    const SaveReport report = save_settings();
    if (report.failures.empty()) {
        show_message(MessageKind::info, reset ? "Defaults Saved" : "Settings Saved", kSavedText, true);
        return;
    }
    std::string text = "Corvane Q52-300 settings could not all be saved; these files were left as they were:";
    text += kBreak;
    // The carriage return goes between names only: failures A and B give "A\rB".
    for (size_t i = 0; i < report.failures.size(); ++i) text += (i > 0 ? "\r" : "") + report.failures[i];
    text += kBreak;
    text += "Please press OK to continue.";
    show_message(MessageKind::warn, kNotSavedTitle, text, true);
}

void ConfigManager::show_message(MessageKind kind, const std::string& title, const std::string& text, bool modal) {
    const std::string sound = message_sound(kind);
    // SND_ASYNC keeps the dialog from waiting for the sound to finish.
    if (!sound.empty()) PlaySoundA(sound.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
    plan_.message_loaded = true;
    if (!messages_.show(kind, title, text, modal)) {
        // A dialog that cannot show even its own error ends the program at once.
        if (inProgramError_) {
            end_program();
            return;
        }
        // Set before the nested call, so that a second failure takes the branch above instead of
        // recursing without end. The message that could not be shown is dropped.
        inProgramError_ = true;
        show_message(MessageKind::stop, "Program Error", kProgramErrorText, true);
        return;
    }
    if (modal && is_program_error_title(title)) end_program();
}

void ConfigManager::end_program() {
    // Calling an empty std::function would throw, so without a callback this does nothing. If the
    // callback returns, so does this, and the caller carries on.
    if (endProgram_) endProgram_();
}

}  // namespace cm

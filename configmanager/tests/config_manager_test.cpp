// The program's logic on a recording window: start-up from the files, the option
// handlers, the command words and show_message.
#include "configmanager/core/config_manager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "fake_view.h"

namespace cm_test {
namespace {

// The first three values of a row are inputs that write_aircraft puts into files. The other five
// are what the window should show after start-up. Rows are filled by position, so the order of the
// members matters.
struct StartCase {
    const char* panelSize;   // Vcockpit02 size_mm, or empty
    const char* modelName;   // models normal
    int configuration;       // ConfigurationCurrent
    int modelEntry;
    bool checked;
    bool checkEnabled;
    int configurationEntry;
    int fuelLb;
};

// Reads just the three input values of the row. The seat load of 190 lb and the hold load of 1000
// lb are fixed, and the weight tests below count on their sum.
void write_aircraft(const ScratchFolder& folder, const StartCase& c) {
    folder.write("Seating.cfg", crlf({"[Aircraft.0]", "max_gross_weight=410000", "PassengerWeight=190",
                                      "ConfigurationCurrent=" + std::to_string(c.configuration), "numberSeats=1",
                                      "seatCurrent.0=190", "numberCargo=4", "cargoMax.0=22804", "cargoCurrent.0=1000"}));
    // An empty size writes no Panel.cfg at all, so such a row also covers start-up without that
    // file. In the table above the tests, that leaves the resolution box cleared.
    if (*c.panelSize != '\0') folder.write("Panel/Panel.cfg", std::string("[Vcockpit02]\r\nsize_mm=") + c.panelSize + "\r\n");
    folder.write("Model/Model.cfg", std::string("[models]\r\nnormal=") + c.modelName + "\r\n");
    folder.write("Aircraft.cfg", crlf({"[fltsim.0]", "title=A"}));
}

TEST(StartProgram, OptionsAndConfigurationFromTheFiles) {
    const StartCase cases[] = {
        // High-resolution gauges without a virtual cockpit: the box stays cleared and is disabled.
        {"1024,1024", "Q52300", 2, kModelEntryNoVc, false, false, 2, 125000},
        // Normal-resolution gauges with a virtual cockpit: cleared and enabled.
        {"512,512", "Q52300vc", 1, kModelEntryVc, false, true, 1, 75000},
        {"1024,1024", "Q52300vcwv_hr", 5, kModelEntryVcWingViews, true, true, 2, 125000},
        // No configuration: none runs, the bar stays at 70000 lb.
        {"", "Q52300vc", -1, kModelEntryVc, false, true, -1, 70000},
    };
    for (const StartCase& c : cases) {
        // A new bed for each row gives a new folder and a new window, so neither a Panel.cfg nor a
        // ticked box from the row before can carry over.
        ManagerBed bed;
        write_aircraft(bed.folder, c);
        bed.manager.start_program();
        SCOPED_TRACE(c.modelName);
        EXPECT_EQ(bed.view.model, c.modelEntry);
        EXPECT_EQ(bed.view.checked, c.checked);
        EXPECT_EQ(bed.view.resolutionEnabled, c.checkEnabled);
        EXPECT_EQ(bed.view.configuration, c.configurationEntry);
        // The fuel is checked twice, on the bar and in the plan, because the balance works from
        // the plan while the user sees the bar. The two must agree after start-up.
        EXPECT_EQ(bed.view.fuel, c.fuelLb);
        EXPECT_FLOAT_EQ(bed.manager.plan().proposed_fuel, static_cast<float>(c.fuelLb));
        EXPECT_EQ(bed.manager.plan().aircraft_count, 1);
        EXPECT_TRUE(bed.manager.plan().main_loaded);
        // Start-up must give the main buttons their command words and tooltips. A word missing
        // here would leave a button whose click runs nothing.
        for (const ButtonSetup& button : kMainButtons) {
            EXPECT_EQ(bed.view.buttons[button.button].command, button.command);
            EXPECT_EQ(bed.view.buttons[button.button].tooltip, button.tooltip);
        }
    }
}

TEST(StartProgram, WithoutAConfigurationTheWeightsStartFromNothing) {
    ManagerBed bed;
    // The values after the configuration just fill the row here, since write_aircraft does not
    // read them and this test states its own expectations.
    write_aircraft(bed.folder, {"", "Q52300", -1, 0, false, false, -1, 70000});
    bed.manager.start_program();
    EXPECT_EQ(bed.view.text(Label::dow), "0 lbs (0 kgs)");
    // With no configuration the dry operating weight is 0, so the zero fuel weight is the loads
    // alone: 190 + 1000 = 1190 lb, and 1190 / 2.2046 = 539.8, shown as 540 kg.
    EXPECT_EQ(bed.view.text(Label::zfw), "1190 lbs (540 kgs)");  // the loads of the file stay
    EXPECT_EQ(bed.view.text(Label::PropFuel), "70000 lbs (31752 kgs)");
}

TEST(StartProgram, AnEmptyConfigurationEmptiesTheLoadsRead) {
    ManagerBed bed;
    // Configuration 0 is the empty aircraft. The file still holds 190 lb in seat 0 and 1000 lb in
    // hold 0, so the zeros below show that start-up cleared loads it had read.
    write_aircraft(bed.folder, {"", "Q52300", 0, 0, false, false, 0, 50000});
    bed.manager.start_program();
    EXPECT_EQ(bed.manager.plan().seats[0].weight, 0);
    EXPECT_EQ(bed.manager.plan().holds[0].weight, 0);
    EXPECT_FALSE(bed.view.holdsEnabled);
}

TEST(Reset, WithTheLongHaulAlreadySelectedStillRecomputesBeforeSaving) {
    ManagerBed bed;
    write_aircraft(bed.folder, {"", "Q52300", 2, 0, false, false, 2, 125000});
    bed.manager.start_program();
    // One step down takes the bar from 125000 to 120000 lb, so the plan no longer matches the
    // defaults while configuration 2 stays selected.
    bed.manager.run_command(ButtonKind::small, "minus", true);
    ASSERT_EQ(bed.view.fuel, 120000);
    bed.manager.run_command(ButtonKind::large, "reset", true);
    // The selected entry is the same before and after the reset, so the fuel can't depend on a
    // change of entry. It must be put back and balanced again even so.
    EXPECT_EQ(bed.view.fuel, 125000);
    // The Seating.cfg written above has no reset value for the seat, so the seat goes to 0 and not
    // back to its current 190 lb.
    EXPECT_EQ(bed.manager.plan().seats[0].weight, 0);  // its seatReset
    // The sheet is read back from disk to prove that the save came after the recomputation. A save
    // made too early would hold 120000 lb and the %MAC that goes with it.
    const std::string sheet = bed.folder.read("Q52LoadSheet.txt");
    EXPECT_NE(sheet.find("Proposed Takeoff Fuel\t\t125000 lbs"), std::string::npos);
    EXPECT_NE(sheet.find("Takeoff %MAC\t\t\t" + mac_text(bed.manager.plan().percent_mac) + "%"), std::string::npos);
    EXPECT_EQ(bed.messages.shown.back().title, "Defaults Saved");
}

TEST(Options, TheResolutionFollowsTheBoxAndTheModel) {
    ManagerBed bed;
    // The plan's resolution has three values: 0 without a virtual cockpit, 1 with one and the box
    // cleared, 2 with one and the box ticked. This walk goes through 1, 2 and back to 0.
    bed.manager.select_model(kModelEntryVcWingViews);
    EXPECT_EQ(bed.manager.plan().visual_model, 2);
    EXPECT_EQ(bed.manager.plan().vc_resolution, 1);
    bed.manager.set_resolution(true);
    EXPECT_EQ(bed.manager.plan().vc_resolution, 2);
    // Leaving the virtual cockpit must clear the box as well as disable it, or a stale tick would
    // remain from the model chosen before.
    bed.manager.select_model(kModelEntryNoVc);
    EXPECT_FALSE(bed.view.checked);
    EXPECT_FALSE(bed.view.resolutionEnabled);
    EXPECT_EQ(bed.manager.plan().vc_resolution, 0);
    // The field is set directly, past the manager, to make a combination that select_model itself
    // does not leave behind.
    bed.view.checked = true;  // a box ticked without a virtual cockpit gives no panel
    bed.manager.resolution_click();
    EXPECT_EQ(bed.manager.plan().vc_resolution, 0);
}

TEST(Commands, WordsByButtonKindAndWindow) {
    ManagerBed bed;
    bed.manager.start_program();
    // The bar is set on the window directly. The step commands start from the bar's value, so this
    // fixes the starting point whatever start-up chose.
    bed.view.fuel = 70000;
    // The third argument says whether the button is on the main window. Case does not matter to
    // the words, as "Plus" below shows, so it is the window that refuses this one.
    bed.manager.run_command(ButtonKind::small, "PLUS", false);  // not on the main window
    EXPECT_EQ(bed.view.fuel, 70000);
    bed.manager.run_command(ButtonKind::large, "plus", true);   // no large button's word
    EXPECT_EQ(bed.view.fuel, 70000);
    bed.manager.run_command(ButtonKind::small, "Plus", true);
    EXPECT_EQ(bed.view.fuel, 75000);
    // An unknown word must pass without effect. The single end counted at the bottom of the test
    // also shows that this word did not end the program.
    bed.manager.run_command(ButtonKind::large, "unknown", true);
    bed.manager.run_command(ButtonKind::large, "CARGO", true);
    EXPECT_EQ(bed.manager.plan().diagram_view, kCargoView);
    // The button is a toggle: once the cargo view is up, its word and picture change to those that
    // lead back to the passengers.
    EXPECT_EQ(bed.view.buttons[Button::Cargo].command, "passenger");
    EXPECT_EQ(bed.view.buttons[Button::Cargo].picture, "Passenger");
    // This word belongs to the message dialog, so it is accepted with the main window flag false
    // and hides the dialog.
    bed.manager.run_command(ButtonKind::large, "continue", false);
    EXPECT_EQ(bed.messages.hidden, 1);
    bed.manager.run_command(ButtonKind::large, "exit", true);
    EXPECT_EQ(bed.ended, 1);
}

TEST(Messages, SoundsByKind) {
    ManagerBed bed;
    bed.manager.show_message(MessageKind::info, "a", "", true);
    bed.manager.show_message(MessageKind::progress, "b", "", false);
    bed.manager.show_message(MessageKind::warn, "c", "", true);
    bed.manager.show_message(MessageKind::stop, "d", "", true);
    bed.manager.show_message(MessageKind::other, "e", "", true);
    // Five messages give four sounds: info and progress share one, warn and stop have their own,
    // and other is silent. Comparing the whole list is what proves the silence. ManagerBed empties
    // the record beforehand.
    EXPECT_EQ(win32host::SoundsPlayed(), (std::vector<std::string>{"SYSTEMNOTIFICATION", "SYSTEMNOTIFICATION",
                                                                   "SYSTEMEXCLAMATION", "SYSTEMASTERISK"}));
    EXPECT_EQ(message_picture(MessageKind::warn), message_picture(MessageKind::stop));
    EXPECT_EQ(message_picture(MessageKind::other), "");
    // Showing a stop message does not end the program by itself. The end comes when a dialog fails
    // to show, as the next test has it.
    EXPECT_EQ(bed.ended, 0);
}

TEST(Messages, ADialogThatCannotShowGivesTheProgramErrorThenEnds) {
    ManagerBed bed;
    // The fake stays failing, so the error message that follows fails too. That second failure
    // must not start a third message.
    bed.messages.failing = true;
    bed.manager.show_message(MessageKind::info, "Settings Saved", "text", true);
    // The fake records a message before it reports failure, so both attempts are in the list: the
    // one asked for and the program error. It is an ASSERT because the lines below index the
    // second entry.
    ASSERT_EQ(bed.messages.shown.size(), 2u);
    EXPECT_EQ(bed.messages.shown[1].kind, MessageKind::stop);
    EXPECT_EQ(bed.messages.shown[1].title, "Program Error");
    EXPECT_EQ(bed.messages.shown[1].text,
              "A program error has occured within the configuration manager.  The program will now be shut down."
              "\r\rPlease press the check mark to continue.");
    EXPECT_EQ(bed.ended, 1);
}

TEST(Skin, ButtonStatesAndFrames) {
    EXPECT_EQ(sprite_top(ButtonKind::large, ButtonState::disabled), -135);
    EXPECT_EQ(sprite_top(ButtonKind::small, ButtonState::down), -42);
    EXPECT_EQ(button_state_from_text("highlight", ButtonState::enabled), ButtonState::highlight);
    // The state words are matched with their case, unlike the command words. A word that does not
    // match gives the second argument back, here down.
    EXPECT_EQ(button_state_from_text("Highlight", ButtonState::down), ButtonState::down);
    ButtonModel button;
    // The order of events matters from here on: the move starts tracking, the press takes the
    // button down, and the release reports a click and returns to highlight because the pointer is
    // still over the button.
    button.mouse_move();
    EXPECT_TRUE(button.tracking());
    button.press();
    EXPECT_EQ(button.state(), ButtonState::down);
    EXPECT_TRUE(button.release());
    EXPECT_EQ(button.state(), ButtonState::highlight);
    button.command_failed();
    EXPECT_FALSE(button.tracking());
    // A disabled button ignores the pointer altogether: the press does not take hold, the release
    // reports no click, and leaving does not turn it back to enabled.
    button.set_state(ButtonState::disabled);
    button.mouse_move();
    button.press();
    EXPECT_FALSE(button.release());
    button.mouse_left();
    EXPECT_EQ(button.state(), ButtonState::disabled);
    // The time is held between 0 and 32767, the largest signed 16-bit value, so 40000 does not
    // wrap to a negative number.
    EXPECT_EQ(tooltip_time(40000), 32767);
    EXPECT_EQ(tooltip_time(-5), 0);
    // The origin is the start plus half the spare room: 100 + (800 - 440) / 2 = 280.
    EXPECT_EQ(centred_origin(100, 800, 440), 280);
    EXPECT_TRUE(is_small_fonts(96));
    // The scale is 96 divided by the screen's dpi: 96 / 120 = 0.8. A dpi of 0 must not reach that
    // division.
    EXPECT_FLOAT_EQ(display_scale_for(120), 0.8f);
    EXPECT_FLOAT_EQ(display_scale_for(0), 1.0f);  // unreadable: as 96
    // Spaces around the title are ignored, but the rest must match in full, so a longer title does
    // not count.
    EXPECT_TRUE(is_program_error_title(" Program Error "));
    EXPECT_FALSE(is_program_error_title("Program Errors"));
}

// ---- What a new user meets ------------------------------------------------------------

TEST(NewUser, WithoutADisplayTheProgramSaysWhatItNeedsAndEndsWithOne) {
    // The variables are removed for the child alone, so the result is the same on a desktop and on
    // a build machine. popen reads standard output, hence the redirection of standard error; the
    // quotes keep a path with spaces in one piece.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + CM_PROGRAM + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char chunk[256];
    while (size_t got = fread(chunk, 1, sizeof(chunk), out)) text.append(chunk, got);
    // The output is read to its end first, so the program is not cut off while writing. pclose
    // then waits for it and returns the wait status, which must be unpacked before use.
    const int status = pclose(out);
    // The exit code has a meaning just for a normal exit, so this is asserted before the code is
    // taken.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The whole text is compared, so an extra line from a library would fail the test as well.
    EXPECT_EQ(text, "ConfigurationManager_Q52 needs a display (DISPLAY) or QT_QPA_PLATFORM=offscreen\n");
}

// Without its seating plan the aircraft starts empty, and the user is told why.
TEST(NewUser, AMissingOrUnreadableSeatingPlanIsNamedAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool huge;
        const char* said;
    };
    // Both texts end with a space because the folder's path and a full stop are joined on before
    // the search.
    const Case cases[] = {{"missing", false, "Seating.cfg was not found in the aircraft folder "},
                          {"past the size of an INI file", true, "Seating.cfg could not be read in the aircraft folder "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerBed bed;
        write_aircraft(bed.folder, {"", "Q52300", 2, 0, false, false, 2, 125000});
        std::filesystem::remove(bed.folder.path("Seating.cfg"));
        if (c.huge) {
            // The start of the file is a valid section with a weight, so its size is the reason it
            // can't be read.
            bed.folder.write("Seating.cfg", "[Aircraft.0]\r\nmax_gross_weight=410000\r\n");
            // The file grows to 3 GiB, past what a signed 32-bit size can hold. No data is
            // written, so file systems with sparse files use little disk. The suffix is needed
            // because 3 << 30 does not fit an int.
            std::filesystem::resize_file(bed.folder.path("Seating.cfg"), 3ull << 30);
        }
        bed.manager.start_program();
        ASSERT_EQ(bed.messages.shown.size(), 1u);
        const MessageShown& shown = bed.messages.shown[0];
        EXPECT_EQ(shown.kind, MessageKind::warn);
        EXPECT_EQ(shown.title, "Seating Plan Missing");
        EXPECT_TRUE(shown.modal);
        EXPECT_NE(shown.text.find(std::string(c.said) + bed.folder.root() + "."), std::string::npos) << shown.text;
        EXPECT_EQ(bed.ended, 0);
        EXPECT_TRUE(bed.manager.plan().main_loaded);
        // In the huge case the file does hold 410000, so the 0 shows that nothing was taken from
        // it, not even its readable start.
        EXPECT_EQ(bed.manager.plan().max_gross_weight, 0);
        EXPECT_EQ(bed.view.model, kModelEntryNoVc);  // the other files were read
    }
    // The counterpart: with Seating.cfg in place the same start-up shows no message, so the
    // warning above comes from the file and not from the rest of the scratch folder.
    ManagerBed whole;
    write_aircraft(whole.folder, {"", "Q52300", 2, 0, false, false, 2, 125000});
    whole.manager.start_program();
    EXPECT_TRUE(whole.messages.shown.empty());
}

// A wrong folder (or one without its Media) would show a grey window whose buttons
// have no pictures: the program names what is missing instead.
TEST(NewUser, AFolderWithoutTheSkinNamesItsMissingFiles) {
    ScratchFolder empty;
    // The names come back with a backslash, as the program writes them, although the files are
    // looked up under forward slashes on this platform.
    const std::vector<std::string> missing = missing_skin_files(AircraftFolder(empty.root()));
    ASSERT_EQ(missing.size(), 18u);
    EXPECT_EQ(missing.front(), "Media\\Background.bmp");
    // The complete skin comes from the real aircraft folder. Without SIMROOT the path is relative,
    // so the test must then run from the folder that holds simroot.
    const char* simroot = std::getenv("SIMROOT");
    const std::string aircraft = std::string(simroot != nullptr ? simroot : "simroot") + "/Aircraft/ZOMA_BQ53";
    EXPECT_TRUE(missing_skin_files(AircraftFolder(aircraft)).empty());
    ScratchFolder partial;
    // Starting from a full copy and removing one picture gives a list of exactly one name, which
    // also proves that the files still present are not reported.
    partial.copy_from(aircraft);
    std::filesystem::remove(partial.path("Media/Save.bmp"));
    EXPECT_EQ(missing_skin_files(AircraftFolder(partial.root())), (std::vector<std::string>{"Media\\Save.bmp"}));
}

}  // namespace
}  // namespace cm_test

// A recording main window and message dialog, a scripted random source, and a
// scratch aircraft folder, for driving the manager without a display.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "configmanager/core/config_manager.h"
#include "win32/host.h"

namespace cm_test {

using namespace cm;

// These defaults are what a label holds until the manager sets it, since the map makes the entry
// at first use. An untouched label can thus be told from one set to "0 lbs (0 kgs)".
struct LabelShown {
    std::string text = "0 lbs / 0 kgs";
    Rgb colour = kNormalTextColour;
};

struct ButtonShown {
    ButtonState state = ButtonState::enabled;
    std::string command, picture, tooltip;
};

// Setters store into public fields and getters return the same fields, so a test can play the user
// by writing a field. Nothing calls back into the manager: after changing a field, the test must
// call the handler itself.
class FakeView : public ConfigView {
public:
    void set_label(Label label, const std::string& text, Rgb colour) override { labels[label] = {text, colour}; }
    // State and face are stored apart, so setting one leaves the other as it was and their order
    // does not matter.
    void set_button_state(Button button, ButtonState state) override { buttons[button].state = state; }
    void set_button_face(Button button, const std::string& command, const std::string& picture,
                         const std::string& tooltip) override {
        buttons[button].command = command;
        buttons[button].picture = picture;
        buttons[button].tooltip = tooltip;
    }
    int fuel_bar() const override { return fuel; }
    // The value is stored without limits, so a step past the end of the bar would show up in a
    // test instead of being hidden here.
    void set_fuel_bar(int lb) override { fuel = lb; }
    int model_entry() const override { return model; }
    void set_model_entry(int entry) override { model = entry; }
    bool resolution_checked() const override { return checked; }
    void set_resolution_checked(bool value) override { checked = value; }
    void set_resolution_enabled(bool value) override { resolutionEnabled = value; }
    int configuration_entry() const override { return configuration; }
    void set_configuration_entry(int entry) override { configuration = entry; }
    int screen_dpi() const override { return dpi; }
    void set_holds_enabled(bool value) override { holdsEnabled = value; }
    void show_diagram(const LoadDiagram& shown) override {
        // The last diagram replaces the one before, while the count lets a test prove that a
        // command did not redraw.
        diagram = shown;
        ++diagramsDrawn;
    }

    // Not const, because looking up a label that was never set inserts its default. The reference
    // stays valid, but its text changes with the next set_label.
    const std::string& text(Label label) { return labels[label].text; }
    Rgb colour(Label label) { return labels[label].colour; }

    std::map<Label, LabelShown> labels;
    std::map<Button, ButtonShown> buttons;
    int fuel = 0;
    int model = -1;
    bool checked = false;
    // The enabled flags start true, so a false seen later must have come from the manager.
    bool resolutionEnabled = true;
    int configuration = -1;
    bool holdsEnabled = true;
    int dpi = 96;
    LoadDiagram diagram;
    int diagramsDrawn = 0;
};

struct MessageShown {
    MessageKind kind;
    std::string title, text;
    bool modal;
};

class FakeMessages : public MessageView {
public:
    bool show(MessageKind kind, const std::string& title, const std::string& text, bool modal) override {
        // Recorded before the result is given, so a dialog that fails to show is still in the
        // list.
        shown.push_back({kind, title, text, modal});
        return !failing;
    }
    void hide() override { ++hidden; }
    std::vector<MessageShown> shown;
    int hidden = 0;
    bool failing = false;
};

// Plays back a list of draws. The last value stays and repeats: {0.5} gives 0.5 for as long as it
// is asked, and an empty script gives 0.
class ScriptedRandom : public RandomSource {
public:
    float next() override {
        // Counted for an empty script too, so a test can check how many numbers a command used.
        ++draws;
        if (script.empty()) return 0.0f;
        const float r = script.front();
        if (script.size() > 1) script.pop_front();
        return r;
    }
    std::deque<float> script;
    int draws = 0;
};

// A folder under /tmp, removed with the test.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the folder's name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/cm_test_XXXXXX";
        root_ = mkdtemp(pattern);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken write permission from the folder, which would stop the removal.
        // The error codes keep both calls from throwing inside a destructor.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = path(relative);
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the CR LF bytes as given. The unnamed stream closes at the end of the
        // statement, so the bytes are in the file before the manager reads it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const { return read_file(path(relative)); }
    // A file that can't be opened gives an empty string, the same as an empty file. Use exists to
    // tell them apart.
    static std::string read_file(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(path(relative)); }
    // A copy of the aircraft folder's files, without the program that lives there.
    void copy_from(const std::string& source) const {
        std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive |
                                                 std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(path("ConfigurationManager_Q52"));
    }

private:
    std::string root_;
};

// The manager on a fake window over a scratch folder.
struct ManagerBed {
    // The manager is built from the members declared above it, so it must stay after them.
    // Destruction runs the other way: the manager goes first, while its folder and window still
    // exist.
    ManagerBed() : manager(AircraftFolder(folder.root()), view, messages, random) {
        // The callback holds this bed's address, so a bed must stay where it was built and not be
        // copied or moved.
        manager.set_end_program([this] { ++ended; });
        // The record of sounds belongs to the process and not to the bed. Without this, a test
        // would see the sounds of the one before.
        win32host::ClearSounds();
    }
    ScratchFolder folder;
    FakeView view;
    FakeMessages messages;
    ScriptedRandom random;
    ConfigManager manager;
    int ended = 0;
};

// CR LF lines.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    // The last line gets its ending too, so a file made this way does not stop in the middle of a
    // line.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace cm_test

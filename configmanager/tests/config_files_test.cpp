// The configuration files: the INI routines and Parser, the start-up readers with
// their edge cases and bad files, the savers, and the save of the project's
// aircraft folder against golden files, read back by the thrust module.
#include "configmanager/core/config_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "at/aircraft_files.h"
#include "fake_view.h"

namespace cm_test {
namespace {

// Puts each key on a CRLF line under the one section the seating tests use, so a test lists just
// the keys that matter to it.
std::string seating(std::initializer_list<std::string> keys) {
    std::string text = "[Aircraft.0]\r\n";
    for (const std::string& key : keys) text += key + "\r\n";
    return text;
}

// Field 0 is the whole text and the pieces count from 1, so three pieces make field(3) the last
// and field(4) null. Empty pieces take no number: in "2,,140,35" the 140 is field 2. Empty text
// still has a field 0, though its count is 0.
TEST(Parser, SkipsEmptyPiecesAndKeepsBlanks) {
    Parser parser;
    parser.set_text("2, 140, 35");
    ASSERT_EQ(parser.number_of_fields(), 3);
    EXPECT_EQ(*parser.field(0), "2, 140, 35");
    EXPECT_EQ(*parser.field(2), " 140");
    parser.set_text("2,,140,35");
    EXPECT_EQ(parser.number_of_fields(), 3);
    EXPECT_EQ(*parser.field(2), "140");
    EXPECT_EQ(parser.field(4), nullptr);
    parser.set_text("");
    EXPECT_EQ(parser.number_of_fields(), 0);
    EXPECT_EQ(*parser.field(0), "");
    // With no separator set, the text is not split and comes back whole as field 1. The separator
    // is changed before set_text, which is given new text to split.
    parser.set_parse("");
    parser.set_text("a,b");
    EXPECT_EQ(parser.number_of_fields(), 1);
    EXPECT_EQ(*parser.field(1), "a,b");
}

// Section and key names match without regard to case: "s" and "NEG" find [S] and neg. A number is
// read up to the first character that does not belong to it, so 12abc gives 12 and abc gives 0. A
// missing file reads like a missing key.
TEST(IniRoutines, ReadLeadingNumbersTrimmedTextsAndMissingKeysAsZeroOrEmpty) {
    ScratchFolder folder;
    folder.write("a.cfg", "[S]\r\nneg=-1\r\nlead=12abc\r\nword=abc\r\ntext=  padded  \r\n");
    const std::string file = folder.path("a.cfg");
    EXPECT_EQ(read_ini_int("s", "NEG", file), -1);
    EXPECT_EQ(read_ini_int("S", "lead", file), 12);
    EXPECT_EQ(read_ini_int("S", "word", file), 0);
    EXPECT_EQ(read_ini_int("S", "missing", file), 0);
    EXPECT_EQ(read_ini_string("S", "text", file), "padded");
    EXPECT_EQ(read_ini_string("S", "missing", file), "");
    EXPECT_EQ(read_ini_string("S", "text", folder.path("none.cfg")), "");
    folder.write("b.cfg", "[S]\r\nlong=" + std::string(300, 'x') + "\r\n");
    // A long value is cut, not refused: 300 characters go in and 254 come out.
    EXPECT_EQ(read_ini_string("S", "long", folder.path("b.cfg")).size(), 254u);
}

// The constructor writes Seating.cfg, so the file is there before read() runs. read() fills plan
// and returns the configuration number, which lets a test check both from one call.
struct SeatingBed {
    explicit SeatingBed(const std::string& text) { folder.write("Seating.cfg", text); }
    int16_t read() { return get_seating_config(AircraftFolder(folder.root()), plan); }
    ScratchFolder folder;
    LoadPlan plan;
};

// Three limits are passed on purpose: configuration 5 comes back as 2, numberSeats 500 as 299 and
// numberCargo 7 as 4. Keys left out, such as most seats and cargoMax.1, show the defaults in the
// same run.
TEST(SeatingReader, CapsTheCountsAndReadsTheSeats) {
    SeatingBed bed(seating({"background= Q52Seating ", "max_gross_weight=410000", "PassengerWeight=190",
                           "ConfigurationCurrent=5", "numberSeats=500", "seat.0=1, 40, 50", "seat.5=2,,150,40",
                           "seat.6=3, x, 12", "seat.7=70000, 1, 2", "seatReset.0=190", "seatCurrent.0=180",
                           "seatCurrent.1=99999", "numberCargo=7", "cargoFS.0= 20.5, 0.0, 0.0 ", "cargoMax.0=22804",
                           "cargoReset.0=1000", "cargoCurrent.0=11402", "cargoCurrent.1=500"}));
    EXPECT_EQ(bed.read(), 2);
    EXPECT_EQ(bed.plan.background, "Q52Seating");
    EXPECT_EQ(bed.plan.max_gross_weight, 410000);
    EXPECT_EQ(bed.plan.passenger_weight, 190);
    EXPECT_EQ(bed.plan.number_seats, 299);
    // number_seats is the highest seat index and not a count, so 299 means 300 records.
    ASSERT_EQ(bed.plan.seats.size(), 300u);
    const SeatRecord& first = bed.plan.seats[0];
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(first.x, 40);
    EXPECT_EQ(first.y, 50);
    // The weight comes from seatCurrent.0 and not from the seat line, which holds type and
    // position; seatReset.0 goes to a list of its own.
    EXPECT_EQ(first.weight, 180);
    EXPECT_EQ(bed.plan.seat_resets[0], 190);
    EXPECT_EQ(bed.plan.seats[1].weight, 0);  // 99999 does not fit 16 bits
    const SeatRecord& gap = bed.plan.seats[5];
    // The double comma in "2,,150,40" does not shift the values, as the parser skips the empty
    // piece: type 2, x 150, y 40.
    EXPECT_EQ(gap.type, 2);
    EXPECT_EQ(gap.x, 150);
    EXPECT_EQ(gap.y, 40);
    EXPECT_EQ(bed.plan.seats[6].type, 3);  // the field that is no number stays 0
    EXPECT_EQ(bed.plan.seats[6].x, 0);
    EXPECT_EQ(bed.plan.seats[6].y, 12);
    // 70000 is too large for 16 bits and becomes 0, like the weight of seat 1, instead of wrapping
    // round to 4464.
    EXPECT_EQ(bed.plan.seats[7].type, 0);
    // No seat.100 key exists, yet the record does, with type 0 and the default size of 10 by 10.
    const SeatRecord& missing = bed.plan.seats[100];
    EXPECT_EQ(missing.type, 0);
    EXPECT_EQ(missing.width, 10);
    EXPECT_EQ(missing.height, 10);
    EXPECT_EQ(bed.plan.number_cargo, 4);
    EXPECT_EQ(bed.plan.holds[0].position_text, "20.5, 0.0, 0.0");
    // 11402 is half of the 22804 that cargoMax.0 allows.
    EXPECT_FLOAT_EQ(bed.plan.holds[0].fill_percent, 50.0f);
    EXPECT_EQ(bed.plan.holds[0].reset_weight, 1000);
    EXPECT_EQ(bed.plan.holds[1].weight, 500);
    EXPECT_FLOAT_EQ(bed.plan.holds[1].fill_percent, 0.0f);  // no capacity
}

TEST(SeatingReader, MissingAndDamagedFilesGiveTheDefaults) {
    // The third text is built with an explicit length because it starts with a zero byte; as a
    // plain C string it would end there and repeat the empty case.
    const std::string cases[] = {
        "",                                           // empty
        "[Aircraft.0]\r\nnumberSeats=3\r\nseat.0=1,",  // cut short
        std::string("\x00\xff\x12[Aircraft.0\x00garbage=\xfe\r\n\r\n===\r\n[", 31),
    };
    for (const std::string& text : cases) {
        SeatingBed bed(text);
        EXPECT_EQ(bed.read(), 0);
        EXPECT_LE(bed.plan.number_seats, 3);
        // Whatever count was read from the damaged text, the list must hold one record more, since
        // index 0 is a seat too.
        EXPECT_EQ(bed.plan.seats.size(), static_cast<size_t>(bed.plan.number_seats + 1));
        EXPECT_EQ(bed.plan.number_cargo, 0);
    }
    // Here the file does not exist at all, unlike the empty first case, and the result must be the
    // same defaults.
    LoadPlan plan;
    ScratchFolder none;
    EXPECT_EQ(get_seating_config(AircraftFolder(none.root()), plan), 0);
    EXPECT_EQ(plan.number_seats, 0);  // one seat, index 0
    EXPECT_EQ(plan.seats.size(), 1u);
}

// Negative numbers pass through the upper limits unchanged. A highest index of -4 leaves no seat,
// not even seat 0, while -1 stays in number_cargo, so loops that run up to and including it do
// nothing.
TEST(SeatingReader, NegativeCountsNameNothing) {
    SeatingBed bed(seating({"ConfigurationCurrent=-1", "numberSeats=-4", "numberCargo=-1"}));
    EXPECT_EQ(bed.read(), -1);
    EXPECT_TRUE(bed.plan.seats.empty());
    EXPECT_EQ(bed.plan.number_cargo, -1);
}

// Resolution follows size_mm in the Vcockpit02 section: 1024 gives 2 and 512 gives 1. The last
// panel has a size under Vcockpit01, which does not count. For models, vc gives 1 and vcwv gives
// 2, in either case and with or without the _HR ending.
TEST(OptionReaders, PanelAndModelFiles) {
    struct Case {
        const char* panel;
        int16_t resolution;
    } panels[] = {{"[Vcockpit02]\r\nsize_mm=1024,1024\r\n", 2}, {"[VCOCKPIT02]\nSIZE_MM = 512,512\n", 1}, {"", 0},
                  {"[Vcockpit01]\r\nsize_mm=512\r\n", 0}};
    for (const Case& c : panels) {
        ScratchFolder folder;
        folder.write("panel/panel.cfg", c.panel);
        LoadPlan plan;
        get_vc_resolution(AircraftFolder(folder.root()), plan);
        EXPECT_EQ(plan.vc_resolution, c.resolution) << c.panel;
    }
    struct Model {
        const char* name;
        int16_t code;
    } models[] = {{"Q52300VC", 1}, {"Q52300vcwv_HR", 2}, {"q52300", 0}, {"Q52300vc_hr", 1}, {"Other", 7}};
    for (const Model& m : models) {
        ScratchFolder folder;
        folder.write("MODEL/MODEL.CFG", std::string("[Models]\r\nNormal=") + m.name + "\r\n");
        LoadPlan plan;
        // The preset 7 is no real model code. It shows that the unknown name "Other" leaves the
        // field alone, whereas q52300 sets it to 0.
        plan.visual_model = 7;
        get_visual_model(AircraftFolder(folder.root()), plan);
        EXPECT_EQ(plan.visual_model, m.code) << m.name;
    }
}

// Counting starts at fltsim.0 and stops at the first section without a title. An entry after a gap
// is not counted, so 0, 1 and 3 give 2; a first section that exists but has no title gives 0.
TEST(AircraftList, CountsUpToTheFirstGap) {
    struct Case {
        const char* text;
        int16_t count;
    } cases[] = {
        {"[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n[fltsim.2]\r\ntitle=C\r\n", 3},
        {"[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n[fltsim.3]\r\ntitle=D\r\n", 2},
        {"[fltsim.0]\r\nsim=x\r\n[fltsim.1]\r\ntitle=B\r\n", 0},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("Aircraft.cfg", c.text);
        LoadPlan plan;
        get_aircraft_list(AircraftFolder(folder.root()), plan);
        EXPECT_EQ(plan.aircraft_count, c.count) << c.text;
    }
}

// Entries 0 and 1 share a panel file and differ in the model name alone. Entry 2 has no virtual
// cockpit, so the high-resolution flag changes neither of its names.
TEST(Savers, PanelVariantAndModelNameByTheOptions) {
    struct Case {
        bool high;
        int entry;
        const char* variant;
        const char* model;
    } cases[] = {
        {false, 0, "panel_vc.cfg", "Q52300vc"},     {false, 1, "panel_vc.cfg", "Q52300vcwv"},
        {false, 2, "panel_normal.cfg", "Q52300"},   {true, 2, "panel_normal.cfg", "Q52300"},
        {true, 0, "panel_vchr.cfg", "Q52300vc_HR"}, {true, 1, "panel_vchr.cfg", "Q52300vcwv_HR"},
    };
    for (const Case& c : cases) {
        const SaveOptions options{c.high, c.entry, 2};
        EXPECT_EQ(panel_variant_file(options), std::string("Panel\\Panel Options\\") + c.variant);
        EXPECT_EQ(model_name(options), c.model);
    }
}

// A plan of 100 seats of 190 lb, seat 17 empty, and hold 1 at 3180 lb.
LoadPlan hundred_seats() {
    // The counts are highest indexes: 99 goes with 100 seats and 4 with five holds. Tests that
    // shorten the seat list must change number_seats along with it.
    LoadPlan plan;
    plan.number_seats = 99;
    plan.seats.assign(100, SeatRecord{});
    for (SeatRecord& seat : plan.seats) seat.weight = 190;
    plan.seats[17].weight = 0;
    plan.number_cargo = 4;
    plan.holds[0].weight = 3180;
    plan.holds[0].position_text = "20.5, 0.0, 0.0";
    return plan;
}

// Seat 17 is empty, so the 17 seats before it give 17 x 190 = 3230 and the 82 after it give 82 x
// 190 = 15580. The five holds follow as stations 4 to 8; one without a position text ends at its
// comma. Spacing is compared byte for byte, including the missing blank after "0," in Zone D.
TEST(Savers, StationLoadsGroupTheSeatsByIndex) {
    ScratchFolder folder;
    folder.write("Aircraft.cfg", crlf({"[WEIGHT_AND_BALANCE]", "empty_weight=1"}));
    SaveReport report;
    save_aircraft_config(AircraftFolder(folder.root()), hundred_seats(), SaveOptions{false, 0, kNoConfiguration}, report);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(folder.read("Aircraft.cfg"),
              crlf({"[WEIGHT_AND_BALANCE]", "empty_weight=1", "station_load.0=3230, 53.72, 0.0, 0.0, Zone A",
                    "station_load.1=15580, 29.58, 0.0, 0.0, Zone B", "station_load.2=0, -7.19, 0.0, 0.0, Zone C",
                    "station_load.3=0,-36.81, 0.0, 0.0, Zone D", "station_load.4=3180,20.5, 0.0, 0.0",
                    "station_load.5=0,", "station_load.6=0,", "station_load.7=0,", "station_load.8=0,"}));
}

// The comment line and the order of the existing keys must survive, with new keys added after
// them. kNoConfiguration is written as -1. number_cargo = 0 still saves one hold, as it is the
// highest index.
TEST(Savers, SeatingKeepsTheSectionAndKeysAsTheFileSpellsThem) {
    ScratchFolder folder;
    folder.write("Seating.cfg", crlf({"; plan", "[Aircraft.0]", "ConfigurationCurrent=2", "seatCurrent.0=0"}));
    LoadPlan plan = hundred_seats();
    plan.number_seats = 1;
    plan.seats.resize(2);
    plan.number_cargo = 0;
    SaveReport report;
    save_seating_config(AircraftFolder(folder.root()), plan, SaveOptions{false, 0, kNoConfiguration}, report);
    EXPECT_EQ(folder.read("Seating.cfg"), crlf({"; plan", "[Aircraft.0]", "ConfigurationCurrent=-1", "seatCurrent.0=190",
                                                "seatCurrent.1=190", "cargoCurrent.0=3180"}));
}

// Three states of a model file are covered: one with the key has its value replaced, an empty one
// gains section and key, and one in a folder that is not there is neither created nor reported.
TEST(Savers, ModelFoldersTheAircraftLacksAreNoFailure) {
    ScratchFolder folder;
    folder.write("Model/Model.cfg", crlf({"[models]", "normal=Q52300"}));
    folder.write("model.RR/model.cfg", "");
    SaveReport report;
    save_model_config(AircraftFolder(folder.root()), SaveOptions{true, 1, 2}, report);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(folder.read("Model/Model.cfg"), crlf({"[models]", "normal=Q52300vcwv_HR"}));
    EXPECT_EQ(folder.read("model.RR/model.cfg"), crlf({"[models]", "normal=Q52300vcwv_HR"}));
    EXPECT_FALSE(folder.exists("model.PW/model.cfg"));
}

// The options select panel_vchr.cfg, which this folder does not have. The old panel must not be
// emptied or removed before the variant is known to exist.
TEST(Savers, AMissingVariantLeavesThePanelAlone) {
    ScratchFolder folder;
    folder.write("Panel/panel.cfg", "mine");
    SaveReport report;
    save_panel_config(AircraftFolder(folder.root()), SaveOptions{true, 0, 2}, report);
    EXPECT_EQ(folder.read("Panel/panel.cfg"), "mine");
    EXPECT_TRUE(report.failures.empty());
}

// The explicit length of 25 keeps the zero bytes in the text. The section name is present, so a
// saver that looked for just that would edit the file; the zero bytes make it refuse and report
// instead.
TEST(Savers, AFileThatIsNoTextIsLeftAsItWas) {
    ScratchFolder folder;
    const std::string binary("[WEIGHT_AND_BALANCE]\r\n\0\0\x01", 25);
    folder.write("Aircraft.cfg", binary);
    SaveReport report;
    save_aircraft_config(AircraftFolder(folder.root()), hundred_seats(), SaveOptions{false, 2, 2}, report);
    EXPECT_EQ(folder.read("Aircraft.cfg"), binary);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0], "Aircraft.cfg (not a text file, left as it was)");
}

// ---- The project's aircraft folder ----------------------------------------------------------

std::string aircraft_folder() {
    // Without SIMROOT the path is relative, so the test then depends on the directory it is
    // started from.
    const char* simroot = std::getenv("SIMROOT");
    return std::string(simroot != nullptr ? simroot : "simroot") + "/Aircraft/ZOMA_BQ53";
}

// A copy of the aircraft folder as the build lays it out, with the user's
// Aircraft.cfg of the test data (comments, unknown keys, a gap in the entries).
struct AircraftBed : ManagerBed {
    // The order matters: the test data's Aircraft.cfg must be written after the copy, or a file of
    // that name in the copied folder would replace it.
    AircraftBed() {
        folder.copy_from(aircraft_folder());
        folder.write("Aircraft.cfg", ScratchFolder::read_file(std::string(CM_TEST_DATA) + "/Aircraft.cfg"));
    }
    // Maps each regular file's path to its content, so comparing two of these maps finds added and
    // removed files as well as changed ones.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root())) {
            if (entry.is_regular_file()) bytes[entry.path().string()] = folder.read(std::filesystem::relative(entry.path(), folder.root()));
        }
        return bytes;
    }
};

// Each pair is the file in the aircraft folder and its name among the golden files. The golden
// folder is flat, so the two model.cfg files need different names there.
const char* const kGoldenFiles[][2] = {
    {"Aircraft.cfg", "Aircraft.cfg"},      {"Seating.cfg", "Seating.cfg"},
    {"Q52LoadSheet.txt", "Q52LoadSheet.txt"}, {"model/model.cfg", "model.cfg"},
    {"model.PW_0/model.cfg", "model.PW_0.cfg"},
};

// The crew's session: Short Haul, wing views with high-resolution gauges, a
// random passenger load, the cargo diagram's random load, one fuel step up.
void plan_a_short_haul(AircraftBed& bed) {
    // The program is started first, and the options are set before the loads. The random script is
    // filled again before each random load, so that the draws, and with them the saved files, are
    // the same on every run.
    bed.manager.start_program();
    bed.manager.select_configuration(1);
    bed.manager.select_model(1);
    bed.manager.set_resolution(true);
    bed.random.script = {0.25f, 0.1f, 0.7f, 0.3f, 0.2f, 0.9f, 0.5f, 0.05f, 0.6f};
    bed.manager.run_command(ButtonKind::small, "random", true);
    bed.manager.run_command(ButtonKind::large, "cargo", true);
    bed.random.script = {0.4f};
    bed.manager.run_command(ButtonKind::small, "Random", true);
    bed.manager.run_command(ButtonKind::small, "plus", true);
    bed.manager.run_command(ButtonKind::large, "save", true);
}

TEST(ProjectAircraft, ASavedConfigurationGivesTheGoldenFiles) {
    AircraftBed bed;
    plan_a_short_haul(bed);
    // The save's own message is the second one. The assertion stops the test here if it is
    // missing, as the next line indexes it.
    ASSERT_EQ(bed.messages.shown.size(), 2u);
    EXPECT_EQ(bed.messages.shown[1].title, "Settings Saved");
    // Setting the variable, even to an empty value, rewrites the golden files just before they are
    // compared. Such a run records the present output and proves nothing about it.
    const bool update = std::getenv("CM_UPDATE_GOLDEN") != nullptr;
    for (const auto& [file, golden] : kGoldenFiles) {
        const std::string goldenPath = std::string(CM_TEST_DATA) + "/golden/" + golden;
        if (update) std::ofstream(goldenPath, std::ios::binary) << bed.folder.read(file);
        EXPECT_EQ(bed.folder.read(file), ScratchFolder::read_file(goldenPath)) << file;
    }
    // Wing views with high resolution select panel_vchr.cfg, and the active panel must be an exact
    // copy of it.
    EXPECT_EQ(bed.folder.read("panel/panel.cfg"), bed.folder.read("panel/Panel Options/panel_vchr.cfg"));
    EXPECT_FALSE(bed.folder.exists("Q52LoadSheet.txt.tmp"));
}

TEST(ProjectAircraft, AnUnchangedSaveChangesNothing) {
    AircraftBed bed;
    plan_a_short_haul(bed);
    // Taken after the first save, so the second one has the same plan to write. Any key added
    // twice or number formatted differently on rewriting would show up here.
    const auto before = bed.files();
    bed.manager.run_command(ButtonKind::large, "save", true);
    EXPECT_EQ(bed.files(), before);
}

TEST(ProjectAircraft, TheThrustModuleReadsTheSavedWeights) {
    AircraftBed bed;
    plan_a_short_haul(bed);
    AircraftDataRecord record{};
    ReadAircraftCfg(bed.folder.path("Aircraft.cfg").c_str(), &record);
    const LoadPlan& plan = bed.manager.plan();
    int32_t passengers = 0;
    // Adds up seats 0 to 263 from the plan in memory, to compare with what the thrust module reads
    // back from the zone stations in the file.
    for (size_t i = 0; i < 264; ++i) passengers += plan.seats[i].weight;
    EXPECT_DOUBLE_EQ(record.emptyWeightLb, 196000.0);
    EXPECT_DOUBLE_EQ(record.passengerWeightLb, passengers);
    EXPECT_DOUBLE_EQ(record.cargoWeightLb, plan.cargo_total);
    EXPECT_GT(record.cargoWeightLb, 0.0);
    EXPECT_DOUBLE_EQ(record.fuelFlowFactor, 1.156 / 2.0);  // the user's other keys still read
}

TEST(ProjectAircraft, ResetRestoresTheDefaultsAndSaves) {
    AircraftBed bed;
    plan_a_short_haul(bed);
    bed.manager.run_command(ButtonKind::large, "reset", true);
    const auto& shown = bed.messages.shown;
    // The session leaves two messages, so the reset's own are at index 2 and 3: first a notice
    // that is not modal, then the modal result of the save.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].title, "Reset to Default");
    EXPECT_FALSE(shown[2].modal);
    EXPECT_EQ(shown[3].title, "Defaults Saved");
    EXPECT_TRUE(shown[3].modal);
    EXPECT_EQ(bed.view.model, kModelEntryVc);
    EXPECT_TRUE(bed.view.checked);
    EXPECT_EQ(bed.view.configuration, 2);
    EXPECT_EQ(bed.view.fuel, 125000);
    const std::string sheet = bed.folder.read("Q52LoadSheet.txt");
    // The fuel in the view and the fuel on the sheet must agree, which shows that the sheet was
    // written after the reset and not before it.
    EXPECT_NE(sheet.find("Proposed Takeoff Fuel\t\t125000 lbs (56700 kgs)\r\n"), std::string::npos);
    EXPECT_NE(sheet.find("Takeoff %MAC\t\t\t" + mac_text(bed.manager.plan().percent_mac) + "%\r\n"), std::string::npos);
    EXPECT_EQ(bed.folder.read("panel/panel.cfg"), bed.folder.read("panel/Panel Options/panel_vchr.cfg"));
    EXPECT_NE(bed.folder.read("Seating.cfg").find("ConfigurationCurrent=2\r\n"), std::string::npos);
}

// A directory under the temporary name makes the rewrite fail whatever the user's rights are. The
// old sheet must stay whole, the warning must name this file, and the other savers must still run.
TEST(ProjectAircraft, ALoadSheetThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
    AircraftBed bed;
    bed.folder.write("Q52LoadSheet.txt", "the last sheet");
    std::filesystem::create_directory(bed.folder.path("Q52LoadSheet.txt.tmp"));  // in the way of the rewrite
    bed.manager.start_program();
    bed.manager.run_command(ButtonKind::large, "save", true);
    EXPECT_EQ(bed.folder.read("Q52LoadSheet.txt"), "the last sheet");
    ASSERT_EQ(bed.messages.shown.size(), 2u);
    const MessageShown& warning = bed.messages.shown[1];
    EXPECT_EQ(warning.kind, MessageKind::warn);
    EXPECT_TRUE(warning.modal);
    EXPECT_EQ(warning.title, "Settings Not Saved");
    EXPECT_NE(warning.text.find("Q52LoadSheet.txt ("), std::string::npos);
    EXPECT_EQ(warning.text.find("Seating.cfg"), std::string::npos);  // the rest was saved
    const std::vector<std::string> sounds = win32host::SoundsPlayed();
    // The whole list is compared, so the order counts and an extra sound fails the test too.
    EXPECT_EQ(sounds, (std::vector<std::string>{"SYSTEMNOTIFICATION", "SYSTEMEXCLAMATION"}));
}

TEST(ProjectAircraft, ASaveOnAFullDiskLosesNothingAndSaysSo) {
    AircraftBed bed;
    bed.folder.write("Q52LoadSheet.txt", "the last sheet");
    bed.manager.start_program();
    bed.manager.run_command(ButtonKind::small, "full", true);
    // The snapshot is taken after the load command and before the disk is full, so it isolates
    // what the save itself does.
    const auto before = bed.files();
    win32host::SetDiskSpace(0);
    bed.manager.run_command(ButtonKind::large, "save", true);
    // The limit is lifted before the first assertion, so a failed check that ends the test cannot
    // leave a full disk to the tests after it.
    win32host::SetDiskSpace(-1);
    EXPECT_TRUE(bed.files() == before);
    ASSERT_EQ(bed.messages.shown.size(), 2u);
    EXPECT_EQ(bed.messages.shown[1].kind, MessageKind::warn);
    for (const char* file : {"Q52LoadSheet.txt (disk full)", "Seating.cfg (", "Aircraft.cfg (", "model\\model.cfg (",
                             "Panel\\panel.cfg (disk full)"}) {
        EXPECT_NE(bed.messages.shown[1].text.find(file), std::string::npos) << file;
    }
}

// The attribute decides, not the permission: the test means the same as root.
TEST(ProjectAircraft, ReadOnlyFilesAreListedAsNotSavedAndLeftWhole) {
    AircraftBed bed;
    bed.folder.write("Q52LoadSheet.txt", "the last sheet");
    bed.manager.start_program();
    bed.manager.select_configuration(1);
    bed.manager.select_model(kModelEntryNoVc);
    bed.manager.run_command(ButtonKind::small, "full", true);
    const char* const readOnly[] = {"Aircraft.cfg", "Seating.cfg", "model/model.cfg", "panel/panel.cfg",
                                    "Q52LoadSheet.txt"};
    std::map<std::string, std::string> before;
    for (const char* file : readOnly) {
        // The content is read before the write permission goes, and is compared after the save to
        // show that no file was cut short or replaced.
        before[file] = bed.folder.read(file);
        chmod(bed.folder.path(file).c_str(), 0444);
    }
    bed.manager.run_command(ButtonKind::large, "save", true);
    for (const char* file : readOnly) EXPECT_TRUE(bed.folder.read(file) == before[file]) << file;
    EXPECT_FALSE(bed.folder.exists("Q52LoadSheet.txt.tmp"));
    ASSERT_EQ(bed.messages.shown.size(), 2u);
    const MessageShown& warning = bed.messages.shown[1];
    EXPECT_EQ(warning.kind, MessageKind::warn);
    EXPECT_EQ(warning.title, "Settings Not Saved");
    // The warning spells the paths with backslashes, while the test opens the same files with
    // forward slashes.
    for (const char* listed : {"Aircraft.cfg (access denied)", "Seating.cfg (access denied)",
                               "model\\model.cfg (access denied)", "Panel\\panel.cfg (access denied)",
                               "Q52LoadSheet.txt (access denied)"}) {
        EXPECT_NE(warning.text.find(listed), std::string::npos) << listed;
    }
    // The other model files were written.
    EXPECT_NE(bed.folder.read("model.PW/model.cfg").find("normal=Q52300\r\n"), std::string::npos);
    for (const char* file : readOnly) chmod(bed.folder.path(file).c_str(), 0644);
}

// Seating.cfg names three holds; a full cargo load leaves the other two empty, so
// Aircraft.cfg and Seating.cfg carry the same cargo.
TEST(ProjectAircraft, AFullCargoLoadPutsNothingInHoldsThatDoNotExist) {
    AircraftBed bed;
    std::string seatingText = bed.folder.read("Seating.cfg");
    // 13 is the length of "numberCargo=4". The new value 2 is again the highest index, so holds 0,
    // 1 and 2 remain.
    seatingText.replace(seatingText.find("numberCargo=4"), 13, "numberCargo=2");
    bed.folder.write("Seating.cfg", seatingText);
    bed.manager.start_program();
    bed.manager.run_command(ButtonKind::large, "cargo", true);
    bed.manager.run_command(ButtonKind::small, "full", true);
    bed.manager.run_command(ButtonKind::large, "save", true);
    const std::string aircraft = bed.folder.path("Aircraft.cfg");
    const std::string seatingFile = bed.folder.path("Seating.cfg");
    int32_t stations = 0;
    // Stations 4 to 8 carry holds 0 to 4. Each value is a list such as "3180,20.5, 0.0, 0.0", of
    // which read_ini_int takes the leading weight.
    for (int station = 4; station <= 8; ++station) {
        stations += read_ini_int("WEIGHT_AND_BALANCE", "station_load." + std::to_string(station), aircraft);
    }
    int32_t holds = 0;
    for (int hold = 0; hold <= 2; ++hold) {
        holds += read_ini_int("Aircraft.0", "cargoCurrent." + std::to_string(hold), seatingFile);
    }
    // Stations 7 and 8 belong to holds 3 and 4, which this aircraft does not have. Cargo left
    // there would count in Aircraft.cfg but be absent from Seating.cfg.
    EXPECT_EQ(read_ini_int("WEIGHT_AND_BALANCE", "station_load.7", aircraft), 0);
    EXPECT_EQ(read_ini_int("WEIGHT_AND_BALANCE", "station_load.8", aircraft), 0);
    EXPECT_EQ(stations, kHoldCapacitiesLb[0] + kHoldCapacitiesLb[1] + kHoldCapacitiesLb[2]);
    EXPECT_EQ(holds, stations);
}

}  // namespace
}  // namespace cm_test

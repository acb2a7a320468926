// The CDU's text view and cell list of the scenario commands, and the FMC's
// records reached by name through the FmcDataTable and CduKeyTable.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/records/fmc_record_tables.h"
#include "sim/cdu_commands.h"
#include "sim/record_access.h"

namespace sim {
namespace {

// Cells lie row after row, so the index is column + kCduScreenColumns * row. strncpy never writes
// the last byte of the text, so a long text stays terminated only because the tests start from a
// zeroed buffer.
void Cell(CduScreenBuffer& buffer, int column, int row, const char* text, int32_t size, int32_t alignment) {
    CduScreenCell& cell = buffer.cells[column + kCduScreenColumns * row];
    strncpy(cell.text, text, sizeof(cell.text) - 1);
    cell.sizeCode = size;
    cell.alignment = alignment;
}

// MENU is centred with (24 - 4) / 2 = 10 blanks on each side. Alignment 5000 centres columns 1 and
// 3 around characters 6 and 18, the quarter points of the row. A lone 127, ~ or } unfolds into a
// pattern of # signs, so one stored byte can fill many places.
TEST(CduTextView, PlacesTheColumnsOnA24CharacterRow) {
    CduScreenBuffer buffer = {};
    Cell(buffer, 2, 0, "MENU", 0, 6);
    Cell(buffer, 0, 2, " < FMC", 0, 0);
    Cell(buffer, 2, 2, "<ACT>", 0, 6);
    Cell(buffer, 4, 2, "DATA > ", 0, 2);
    Cell(buffer, 1, 4, "AB", 0, 5000);
    Cell(buffer, 3, 4, "CD", 0, 5000);
    const char boxes[] = {127, 0};
    Cell(buffer, 0, 6, boxes, 0, 3);
    Cell(buffer, 4, 6, "~", 0, 2);
    Cell(buffer, 0, 8, "}", 0, 0);
    const std::vector<std::string> view = CduTextView(buffer);
    ASSERT_EQ(view.size(), 14u);
    EXPECT_EQ(view[0], "          MENU          ");
    EXPECT_EQ(view[2], " < FMC    <ACT>  DATA > ");
    EXPECT_EQ(view[4], "     AB          CD     ");
    EXPECT_EQ(view[6], "###                 ##.#");
    // The hex escape ends at the #, which is no hex digit, so \xB0 is a single byte and the row
    // still counts 24.
    EXPECT_EQ(view[8], "###\xB0##.# ####\xB0##.#      ");
    EXPECT_EQ(view[13], std::string(24, ' '));
}

TEST(CduTextView, ACellListNamesColumnSizeAndAlignment) {
    CduScreenBuffer buffer = {};
    Cell(buffer, 0, 3, " GR WT", 1, 6);
    Cell(buffer, 4, 3, "~", 0, 5);
    // An entry reads column/size/alignment, then plain text in quotes or the special character in
    // brackets. A row without text gives an empty string.
    EXPECT_EQ(CduCellList(buffer, 3), " c0/1/6\" GR WT\" c4/0/5[~]");
    EXPECT_EQ(CduCellList(buffer, 4), "");
}

TEST(FmcRecords, AreFoundThroughTheFmcDataTableAndTheCduKeyTable) {
    SystemHubTable hub = {};
    FmcDataTable data = {};
    CduKeyTable keys = {};
    FmcStateRecord state = {};
    int32_t brightness = 24;
    hub.entries[HUB_ENTRY_FMC_DATA_TABLE] = &data;
    hub.entries[HUB_ENTRY_CDU_KEY_TABLE] = &keys;
    RecordAccess records(FindAnyRecordTable, [&hub] { return &hub; });

    FieldAddress address;
    std::string error;
    ASSERT_TRUE(records.Resolve("FmcStateRecord.modelText", &address, &error)) << error;
    FieldValue value;
    // Resolve works while fmcState is still null, because the pointers are followed only on Read.
    // The same address therefore succeeds below once the pointer is set.
    EXPECT_FALSE(records.Read(address, &value, &error));
    EXPECT_NE(error.find("FmcDataTable entry 3"), std::string::npos) << error;

    data.fmcState = &state;
    strcpy(state.modelText, "Q52-300");
    ASSERT_TRUE(records.Read(address, &value, &error)) << error;
    EXPECT_EQ(value.text, "Q52-300");
    // Offset 0x74 must land on routeState. The false in the value marks it as a number, and 3.0 is
    // stored as the integer 3.
    ASSERT_TRUE(records.Resolve("FmcStateRecord+0x74:i32", &address, &error));
    ASSERT_TRUE(records.Write(address, FieldValue{false, 3.0, {}}, &error)) << error;
    EXPECT_EQ(state.routeState, 3);

    keys.brightness = reinterpret_cast<uint32_t*>(&brightness);
    ASSERT_TRUE(records.Resolve("BrightnessKnob.value", &address, &error));
    ASSERT_TRUE(records.Read(address, &value, &error)) << error;
    EXPECT_EQ(value.number, 24.0);
    EXPECT_NE(FindAnyRecordTable("AfdsRecord"), nullptr);
    EXPECT_EQ(FindAnyRecordTable("NoSuchRecord"), nullptr);
}

}  // namespace
}  // namespace sim

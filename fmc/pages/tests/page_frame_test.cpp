// The page frame: the screen rebuilt from nothing, the keyboard-entry mark, the
// scratchpad row, the cell writer's bounds and colour.
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

using PageFrame = FmcTest;

// Draws CDU pages into the shared hub.screen and compares them, as text rows from CduPicture or
// cell by cell, with what the frame has to leave there. Input goes through fmcData (page id,
// scratchpad, entry mode) before DrawCduPage runs, so a value set after the draw shows only in the
// next one. SetCduCell, BrightnessGreen and FormatWholeNumber are also called directly, to reach
// limits that a drawn page would not show.
TEST_F(PageFrame, PagesWithoutADrawerShowOnlyTheMarkAndTheScratchpad) {
    for (int32_t page : {int32_t{PAGE_NONE}, 31, -1, 1000}) {
        SCOPED_TRACE(page);
        // A leftover in row 1, column 2 (1 x 5 + 2 = 7). It must be gone after the draw, or row 1
        // would be longer than its bare number below.
        hub.screen.cells[7].text[0] = 'X';
        fmcData.CduPageId = page;
        fmcData.keyboardEntryMode = 1;
        SetScratchpad("KSEA");
        DrawCduPage();
        const std::vector<std::string> picture = CduPicture(hub.screen);
        EXPECT_EQ(picture[0], "00 c0/1/0\" KA\"");
        EXPECT_EQ(picture[13], "13 c0/0/0\"KSEA\"");
        // A row without cells is pictured as its two-digit number alone, hence the length of 2.
        for (int row = 1; row < 13; ++row) EXPECT_EQ(picture[row].size(), 2u) << row;
    }
}

TEST_F(PageFrame, TheTrailingWordsOfTheBufferStay) {
    hub.screen.keyboardEntryWindow = reinterpret_cast<HWND>(0x1234);
    DrawCduPage();
    EXPECT_EQ(hub.screen.keyboardEntryModeFlag, &fmcData.keyboardEntryMode);
    EXPECT_EQ(hub.screen.keyboardEntryWindow, reinterpret_cast<HWND>(0x1234));
}

TEST_F(PageFrame, TheScratchpadOverwritesTheDrawersCellAndAMessageShowsThere) {
    fmcData.CduPageId = PAGE_MENU;
    ShowScratchpadMessage(MSG_NOT_IN_DATABASE, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
    DrawCduPage();
    EXPECT_EQ(CduPicture(hub.screen)[13], "13 c0/0/0\"NOT IN DATABASE\"");
    // A scratchpad without its terminator still ends at 24 characters.
    memset(fmcData.Scratchpad, 'Y', sizeof(fmcData.Scratchpad));
    DrawCduPage();
    EXPECT_EQ(CduPicture(hub.screen)[13], "13 c0/0/0\"" + std::string(24, 'Y') + "\"");
}

TEST_F(PageFrame, CellsAreCutAt39CharactersAndOffScreenCellsAreNotWritten) {
    const std::string longText(45, 'L');
    SetCduCell(&hub.screen, longText.c_str(), 1, 5, 0x1234, 1, 6);
    // Cells lie row by row, five to a row, so column 1 of row 5 is index 26.
    const CduScreenCell& cell = hub.screen.cells[1 + 5 * 5];
    EXPECT_EQ(std::string(cell.text), std::string(39, 'L'));
    EXPECT_EQ(cell.colour, 0x1234u);
    EXPECT_EQ(cell.sizeCode, 1);
    EXPECT_EQ(cell.alignment, 6);
    const CduScreenBuffer before = hub.screen;
    // One step beyond each edge of the 5 by 14 grid. Column 5 of row 0 needs its own column check:
    // as a flat index it is 5, which is a real cell, the first of row 1.
    for (const auto& [column, row] : {std::pair{5, 0}, std::pair{-1, 0}, std::pair{0, 14}, std::pair{0, -1}}) {
        SetCduCell(&hub.screen, "X", column, row, 0, 0, 0);
    }
    SetCduCell(nullptr, "X", 0, 0, 0, 0, 0);
    EXPECT_EQ(memcmp(&before, &hub.screen, sizeof(before)), 0);
}

TEST_F(PageFrame, EveryCellIsWrittenInTheDrawnBrightnessGreen) {
    fmcData.CduPageId = PAGE_MENU;
    cduDrawnBrightness = 16.0f;
    DrawCduPage();
    EXPECT_EQ(hub.screen.cells[2].colour, 0x7F00u);
    EXPECT_EQ(hub.screen.cells[65].colour, 0x7F00u);
    // The samples fit 8 x brightness - 1 in the green byte: 16 gives 127 (0x7F), 32 gives 255
    // (0xFF) and 5 gives 39 (0x27).
    EXPECT_EQ(BrightnessGreen(32.0f), 0xFF00u);
    EXPECT_EQ(BrightnessGreen(5.0f), 0x2700u);
}

// The whole-number form of the courses and distances against printf's own, on
// the halves (to even), the signs (negative zero too), the widths, the cut and
// what it hands back to printf (not finite, too large).
TEST(FormatWholeNumber, WritesWhatSnprintfWrites) {
    const double values[] = {0.0, -0.0, 0.4, 0.5, 1.5, 2.5, -0.4, -0.5, -2.5, 359.5, 358.5, 359.49999999999994,
                             7.0, 99.5, 123456.5, 999999999.4, 1e9, -1e12, 12.3456789e7, 1.0 / 3.0,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
    // The format must spell out the same width, padding and suffix as the other three fields,
    // since it produces the expected text.
    struct Form {
        int32_t width;
        bool zeroPadded;
        const char* suffix;
        const char* format;
    };
    const Form forms[] = {{3, true, "\xB0", "%03.0f\xB0"}, {6, false, "NM", "%6.0fNM"}, {0, false, "", "%0.0f"},
                          {10, true, "", "%010.0f"}};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> wide(-2000.0, 2000.0);
    std::vector<double> all(std::begin(values), std::end(values));
    for (int i = 0; i < 2000; ++i) all.push_back(wide(random));
    // Random values hardly ever fall on an exact half, so these are built as ties: floor + 0.5 is
    // exact in this range.
    for (int i = 0; i < 200; ++i) all.push_back(std::floor(wide(random)) + 0.5);
    for (const Form& form : forms) {
        for (const double value : all) {
            // Room for the whole text, for three characters and the terminator, and for the
            // terminator alone: 7 as "%03.0f\xB0" in size 4 is cut to 007.
            for (const size_t size : {size_t{40}, size_t{4}, size_t{1}}) {
                // Both buffers start with the same text, so a call that wrote nothing would differ
                // from snprintf, which at least writes the terminator.
                char expected[40] = "unchanged";
                char shown[40] = "unchanged";
                std::snprintf(expected, size, form.format, value);
                FormatWholeNumber(shown, size, value, form.width, form.zeroPadded, form.suffix);
                EXPECT_STREQ(shown, expected) << form.format << " of " << value << " in " << size;
            }
        }
    }
}

}  // namespace
}  // namespace fmc_test

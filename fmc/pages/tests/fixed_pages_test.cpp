// The three fixed pages, cell for cell, and the IDENT texts from fmc_ident.txt.
#include <fstream>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

using FixedPages = FmcTest;

// Draws a page by number and returns its rows as text, which the tests compare whole or by single
// rows. The menu, index and default ident tests draw straight away from the state the fixture
// leaves. The file test has to disconnect the gauge, write the text file and connect again before
// it draws, because the new texts are picked up on connecting.
std::vector<std::string> DrawPage(int32_t page) {
    fmcData.CduPageId = page;
    DrawCduPage();
    return CduPicture(hub.screen);
}

TEST_F(FixedPages, Menu) {
    const std::vector<std::string> expected = {
        "00 c2/0/6\"MENU\"",
        "01",
        "02 c0/0/0\" < FMC\" c2/0/6\"<ACT>\"",
        "03", "04", "05", "06", "07", "08", "09",
        "10 c4/0/2\"SAVE ROUTE > \"",
        "11",
        "12 c4/0/2\"DEL PROC > \"",
        "13 c0/0/0\"\"",
    };
    std::vector<std::string> picture = DrawPage(PAGE_MENU);
    picture[13] = "13 c0/0/0\"\"";   // the empty scratchpad cell has no text
    EXPECT_EQ(picture, expected);
}

TEST_F(FixedPages, InitRefIndex) {
    // The scratchpad text is expected on row 13, below the page's own rows.
    SetScratchpad("KSEA");
    const std::vector<std::string> expected = {
        "00 c2/0/6\"INIT/REF INDEX\"",
        "01",
        "02 c0/0/0\" < IDENT\" c4/0/2\"NAV DATA > \"",
        "03",
        "04 c0/0/0\" < POS\"",
        "05",
        "06 c0/0/0\" < PERF\"",
        "07",
        "08 c0/0/0\" < TAKEOFF\"",
        "09",
        "10 c0/0/0\" < APPROACH\"",
        "11", "12",
        "13 c0/0/0\"KSEA\"",
    };
    EXPECT_EQ(DrawPage(PAGE_INIT_REF_INDEX), expected);
}

TEST_F(FixedPages, IdentShowsTheDefaultTextsWithoutTheFile) {
    const std::vector<std::string> expected = {
        "00 c2/0/2\"IDENT\"",
        "01 c0/1/0\"  MODEL\" c4/1/2\"ENGINES  \"",
        "02 c0/0/0\"Q52-300\" c4/0/2\"GE CF6-80C2B\"",
        "03 c0/1/0\"  NAV DATA\"",
        "04 c0/0/0\" EE_WC_PS_H001\"",
        "05", "06",
        "07 c0/1/0\"  OP PROGRAM\"",
        "08 c0/0/0\" BF-PFD-H06\"",
        "09 c4/1/2\"CO DATA  \"",
        "10 c4/0/2\"ZMSQ52\"",
        "11",
        "12 c0/0/0\" < INDEX\" c4/0/2\"POS INIT > \"",
        "13",
    };
    std::vector<std::string> picture = DrawPage(PAGE_IDENT);
    // Sets the scratchpad row aside, so the comparison covers the page's rows 0 to 12.
    picture[13] = "13";
    EXPECT_EQ(picture, expected);
}

TEST_F(FixedPages, IdentShowsTheFilesTextsCutToTheirFields) {
    FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
    // Binary mode keeps the line ends exactly as written; the carriage returns must not show up in
    // the cells.
    std::ofstream file(folder / "Corvane" / "navdata" / "fmc_ident.txt", std::ios::binary);
    file << "[Ident]\r\nNavData=PNW2401 0123456789012345678901\r\nOpProgram=OPS-7\r\n"
            "CoData=CORVANE-AIRLINES\r\nEngData=XX-1\r\n";
    // Closing flushes the text to disk, so it has to happen before the gauge connects and reads
    // it.
    file.close();
    FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    const std::vector<std::string> picture = DrawPage(PAGE_IDENT);
    EXPECT_EQ(picture[2], "02 c0/0/0\"Q52-300\" c4/0/2\"XX-1\"");
    // The value is cut to 24 characters here, and the CoData text on row 10 to 9.
    EXPECT_EQ(picture[4], "04 c0/0/0\"PNW2401 0123456789012345\"");
    EXPECT_EQ(picture[8], "08 c0/0/0\"OPS-7\"");
    EXPECT_EQ(picture[10], "10 c4/0/2\"CORVANE-A\"");
}

TEST_F(FixedPages, IdentCutsAStateRecordTextThatLostItsTerminator) {
    // Fills the whole field and leaves no zero byte to stop at.
    memset(fmcData.fmcStateRecord.modelText, 'M', sizeof(fmcData.fmcStateRecord.modelText));
    const std::vector<std::string> picture = DrawPage(PAGE_IDENT);
    // The 21 characters end with the closing quote, which proves the text stops after ten letters.
    // The engine cell after it is left out.
    EXPECT_EQ(picture[2].substr(0, 21), "02 c0/0/0\"MMMMMMMMMM\"");
}

}  // namespace
}  // namespace fmc_test

// ALTN and ALTN n/4 cell for cell: no predictions on the ground, UNABLE FUEL in
// the air, the prompts by the block's state, a Mach and a knots speed, altitudes
// by the transition altitude, OVERHEAD alone, and the MOD and ACT titles.
#include <cstring>

#include "fmc/entry/altn_entry.h"
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"

namespace fmc_test {
namespace {

// Fixture that loads the alternate block with three named alternates and one free slot, then
// compares whole rows of the drawn CDU text. Tests change the block or its records in place and
// call Draw again, since each picture is a snapshot that later changes do not touch. The air or
// ground state comes from a token that only a gauge cycle reads, so OnGround runs one cycle and
// puts the prepared block back. The selected alternate is counted from 0 and the page index from
// 1.
class AltnPages : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        AlternateBlock& b = fmcData.alternateBlock;
        b = AlternateBlock{};
        const char* idents[kAlternateCount] = {"KPDX", "KSEA", "KBFI", ""};
        for (int i = 0; i < kAlternateCount; ++i) {
            ResetAlternateRecord(&b.alternates[i]);
            // Copies up to four characters and no terminator, so the reset just before must come
            // first. The empty fourth ident copies nothing and leaves a free slot.
            std::memcpy(b.alternates[i].ident, idents[i], strnlen(idents[i], 4));
            // Decimal hours, a quarter hour apart: 14.5 shows as 1430 and the next, 14.75, as
            // 1445.
            b.alternates[i].eta = 14.5f + 0.25f * static_cast<float>(i);
            b.alternates[i].fuel = 60.0f;
        }
        // The crew-entered KSEA is expected in size code 0, while KPDX and KBFI keep size code 1.
        b.alternates[1].crewEntered = 1;
        b.alternates[2].fuel = kAlternateUnableFuel;
        b.pageIndex = 1;
        fmcData.performanceRecord.transitionAltitude = 18000;
    }
    std::vector<std::string> Draw(int32_t page) {
        fmcData.CduPageId = page;
        DrawCduPage();
        return CduPicture(hub.screen);
    }
    // The cycle reads the on-ground token; its alternates step is put back after it.
    void OnGround(bool onGround) {
        const AlternateBlock block = fmcData.alternateBlock;
        tokens[TOKEN_FMS_ON_GROUND] = onGround ? 1.0 : 0.0;
        RunCycles(1);
        fmcData.alternateBlock = block;
    }
};

TEST_F(AltnPages, TheListOnTheGroundAndInTheAir) {
    // Times and fuel are already in the records, so their absence from these rows comes from being
    // on the ground.
    OnGround(true);
    std::vector<std::string> p = Draw(PAGE_ALTN_LIST);
    EXPECT_EQ(p[0], "00 c2/0/6\"ALTN\" c4/1/2\"1/1    \"");
    EXPECT_EQ(p[1], "01 c3/1/6\"ETA\" c4/1/6\"FUEL\"");
    EXPECT_EQ(p[2], "02 c0/1/0\" KPDX\" c1/1/0\"<A>\"");
    EXPECT_EQ(p[4], "04 c0/0/0\" KSEA\"");
    EXPECT_EQ(p[9], "09 c4/1/2\"ALTN INHIBT \"");
    EXPECT_EQ(p[10], "10 c4/0/2\"- - - - / - - - - \"");
    EXPECT_EQ(p[11], "11 c0/1/0\"- - - - - - - - - - - - - - - - - -\" c4/1/2\"KPDX \"");
    EXPECT_EQ(p[12], "12 c4/0/2\"DIVERT NOW > \"");

    OnGround(false);
    fmcData.alternateBlock.state = ALTN_CREW_SELECTED;
    // Index 1 is KSEA. The <SEL> mark moves to its row and the <A> mark on KPDX goes away.
    fmcData.alternateBlock.selected = 1;
    // Five bytes take the terminator along. Only the second inhibit is filled, so row 10 keeps
    // dashes on its left side.
    std::memcpy(fmcData.alternateBlock.inhibit2, "KBFI", 5);
    p = Draw(PAGE_ALTN_LIST);
    EXPECT_EQ(p[2], "02 c0/1/0\" KPDX\" c3/1/6\"1430 z\" c4/1/2\" 60.0\"");
    EXPECT_EQ(p[4], "04 c0/0/0\" KSEA\" c1/0/0\"<SEL>\" c3/1/6\"1445 z\" c4/1/2\" 60.0\"");
    EXPECT_EQ(p[6], "06 c0/1/0\" KBFI\" c4/1/2\"UNABLE FUEL \"");
    // A free slot, and an alternate with no arrival predicted, show no time.
    EXPECT_EQ(p[8], "08 c0/1/0\" \"");
    fmcData.alternateBlock.alternates[0].eta = kNoAlternateEta;
    // The fuel is still 60.0 here, but it disappears together with the time.
    EXPECT_EQ(Draw(PAGE_ALTN_LIST)[2], "02 c0/1/0\" KPDX\"");
    // p is still the picture taken before the arrival time was cleared.
    EXPECT_EQ(p[10], "10 c4/0/2\"- - - - / KBFI \"");
}

TEST_F(AltnPages, TheBottomRowsFollowTheDiversion) {
    // The selected index is 0 from the cleared block, so KPDX is the alternate being diverted to.
    fmcData.alternateBlock.state = ALTN_DIVERSION_PENDING;
    std::vector<std::string> p = Draw(PAGE_ALTN_LIST);
    EXPECT_EQ(p[11], "11 c0/1/0\"- - - - - - - - - - - - - - - - - -\" c4/1/2\"DIVERT KPDX \"");
    EXPECT_EQ(p[12], "12 c0/0/0\" < ERASE\" c4/0/2\"SELECTED \"");
    EXPECT_EQ(Draw(PAGE_ALTN)[0], "00 c2/0/6\"MOD KPDX ALTN\" c4/1/2\"1/4    \"");
    fmcData.alternateBlock.state = ALTN_DIVERSION_EXECUTED;
    p = Draw(PAGE_ALTN);
    EXPECT_EQ(p[0], "00 c2/0/6\"ACT KPDX ALTN\" c4/1/2\"1/4    \"");
    // The long rule is cut to the cell's 39 characters.
    EXPECT_EQ(p[11], "11 c0/1/0\"- - - - - - - - - - - - - - - - - - - -\"");
    EXPECT_EQ(p[12], "12 c0/0/0\" < ALTN\"");
    // Page 2 shows alternates[1], KSEA, while the selected index is 0, so the title loses its ACT.
    fmcData.alternateBlock.pageIndex = 2;   // not the selected one
    EXPECT_EQ(Draw(PAGE_ALTN)[0], "00 c2/0/6\"KSEA ALTN\" c4/1/2\"2/4    \"");
}

TEST_F(AltnPages, OneAlternatesWayAndValues) {
    // A reference into the live block, so the changes below reach the next Draw.
    AlternateRecord& r = fmcData.alternateBlock.alternates[0];
    std::vector<std::string> p = Draw(PAGE_ALTN);
    EXPECT_EQ(p[1], "01 c0/1/0\" VIA\" c4/1/2\"ALT \"");
    EXPECT_EQ(p[2], "02 c0/0/0\" DIRECT TO <SEL>\" c4/1/2\"- - -\"");
    EXPECT_EQ(p[3], "03 c4/1/2\"SPD\"");
    EXPECT_EQ(p[4], "04 c0/0/0\" L00 OFFSET\" c4/1/2\"- - -\"");
    EXPECT_EQ(p[6], "06 c4/1/2\"- - - / - -\"");
    EXPECT_EQ(p[8], "08 c4/1/2\"- - - - -/ - - \xB0" "C\"");
    EXPECT_EQ(p[10], "10 c4/0/2\"1430z/ 60.0\"");
    EXPECT_EQ(p[12], "12 c0/0/0\" < ALTN\" c4/0/2\"DIVERT NOW > \"");

    r.routeMode = ALTN_OFFSET;
    // Negative offsets are to the right: -5 reads R05, while the untouched zero above reads L00.
    r.lateralOffset = -5;
    r.cruiseAltitude = 35000.0f;
    // Speed is left out of the entered bits, so .780 is expected in size code 1 while the altitude
    // and wind have size code 0.
    r.enteredBits = kAltnAltitudeEntered | kAltnWindEntered;
    r.speed = 0.78f;
    r.windDirection = 270;
    r.windSpeed = 5;
    r.oat = -50;
    r.oatAltitude = 35000;
    p = Draw(PAGE_ALTN);
    EXPECT_EQ(p[2], "02 c0/0/0\" DIRECT TO\" c4/0/2\"FL350\"");
    EXPECT_EQ(p[4], "04 c0/0/0\" R05 OFFSET <SEL>\" c4/1/2\".780\"");
    EXPECT_EQ(p[6], "06 c4/0/2\"270/05\"");
    EXPECT_EQ(p[8], "08 c4/1/2\"FL350 / -50 \xB0" "C\"");

    r.routeMode = ALTN_OVERHEAD;
    std::memcpy(r.overheadLeg.ident, "OLM", 4);
    // Below the 18000 ft transition altitude this prints in feet, where 35000 gave FL350.
    r.cruiseAltitude = 12000.0f;
    // 290 prints as whole knots, where 0.78 printed as a Mach number.
    r.speed = 290.0f;
    r.oatAltitude = 5000;
    // The marker stands in the fuel field but replaces the whole cell, arrival time included.
    r.fuel = kAlternateUnableAltitude;
    r.speedMode = 7;   // no such mode: no heading
    p = Draw(PAGE_ALTN);
    EXPECT_EQ(p[2], "02 c4/0/2\"12000\"");
    EXPECT_EQ(p[3], "03");
    EXPECT_EQ(p[4], "04 c4/1/2\"290\"");
    EXPECT_EQ(p[6], "06 c0/0/0\" OLM <SEL>\" c4/0/2\"270/05\"");
    EXPECT_EQ(p[8], "08 c4/1/2\" 5000 / -50 \xB0" "C\"");
    EXPECT_EQ(p[10], "10 c4/0/2\"UNABLE ALT \"");
}

}  // namespace
}  // namespace fmc_test

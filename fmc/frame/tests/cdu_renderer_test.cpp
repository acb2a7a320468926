// The CDU renderer, checked through the record of drawing calls: fonts and pens
// from the element's size, every second pre-draw, the brightness ramp, a screen
// not drawn again when nothing changed, where each cell's text lands, separator
// lines, entry boxes and bounds.
#include <algorithm>
#include <vector>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "win32/gdi/gdi_host.h"

namespace fmc_test {
namespace {

// The expected coordinates below follow from this image size: the middle is 250 / 2 = 125, the
// quarter centres are 3 * 250 / 8 = 93 and 5 * 250 / 8 = 156, cut to integers. A change here means
// new numbers in nearly every position check.
constexpr int kWidth = 250;
constexpr int kHeight = 200;

// Sets up a gauge with one element whose image is a memory DC over a plain pixel vector, and
// drives it the way the panel does: install, pre-draws, kill. Tests go through PreDraw when the
// timing, the brightness or the skipped drawing matters, and through Render when only the layout
// does.
class CduRenderer : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        // The DC and the image both keep the address of this buffer, so it gets its full size here
        // and must not be resized afterwards.
        pixels.assign(kWidth * kHeight, 0);
        dc = gdihost::CreateImageDC(kWidth, kHeight, kWidth * 4, pixels.data());
        image.dim = {kWidth, kHeight};
        image.pitch = kWidth * 4;
        image.bits = pixels.data();
        image.hdc = dc;
        element.header.image = &image;
        elements[0] = &element.header;
        // A copy of the module's gauge header, so that the element list can be replaced without
        // touching the original.
        gauge = cduGauge;
        gauge.elements_list = elements;
        // Counted after the DC exists and before the install, so only objects the callback makes
        // can change the number. TearDown compares before it deletes the DC for the same reason.
        objectsBefore = gdihost::LiveObjectCount();
        CduGaugeCallback(&gauge, PANEL_SERVICE_POST_INSTALL, 0);
        gdihost::ClearDrawCalls();
    }
    void TearDown() override {
        CduGaugeCallback(&gauge, PANEL_SERVICE_POST_KILL, 0);
        EXPECT_EQ(gdihost::LiveObjectCount(), objectsBefore) << "fonts, pens and brush all deleted";
        DeleteDC(dc);
        FmcTest::TearDown();
    }
    // Only every second call is a draw step, and the first one after the install is such a step.
    // Two calls in a row therefore hold exactly one draw step, whichever comes first.
    void PreDraw() { CduGaugeCallback(&gauge, PANEL_SERVICE_PRE_DRAW, 0); }
    // Writes into the hub's screen buffer only; nothing is drawn until PreDraw or Render. The
    // plain alignments 0, 2 and 6 equal TA_LEFT, TA_RIGHT and TA_CENTER, while for entry boxes the
    // same argument carries their count.
    static void Cell(int column, int row, const char* text, int32_t size, int32_t alignment) {
        SetCduCell(&hub.screen, text, column, row, 0, size, alignment);
    }
    static std::vector<gdihost::DrawCall> Calls(gdihost::DrawKind kind) {
        std::vector<gdihost::DrawCall> calls;
        for (const gdihost::DrawCall& call : gdihost::DrawCalls()) {
            if (call.kind == kind) calls.push_back(call);
        }
        return calls;
    }
    // Gives the first call whose text matches in full, or null if that text was not drawn. The
    // pointer leads into the host's record, so it must be used before the record is next cleared;
    // Calls returns copies instead.
    static const gdihost::DrawCall* TextCall(const std::string& text) {
        for (const gdihost::DrawCall& call : gdihost::DrawCalls()) {
            if (call.kind == gdihost::DrawKind::Text && call.text == text) return &call;
        }
        return nullptr;
    }
    // Draws at once, without waiting for the draw step of every second pre-draw. The record is
    // emptied first, so it holds this one rendering.
    void Render() {
        gdihost::ClearDrawCalls();
        RenderCduScreen(&element.header);
    }

    std::vector<uint32_t> pixels;
    HDC dc = nullptr;
    IMAGE image = {};
    ELEMENT_STATIC_IMAGE element = {};
    // The second entry stays null and ends the list.
    PELEMENT_HEADER elements[2] = {nullptr, nullptr};
    GAUGEHDR gauge = {};
    size_t objectsBefore = 0;
};

TEST_F(CduRenderer, FontsAreSizedFromTheElementImage) {
    Cell(0, 2, "LARGE", 0, 0);
    Cell(0, 3, "SMALL", 1, 0);
    Cell(0, 4, "EXTRA", 2, 0);
    Render();
    struct Case {
        const char* text;
        const char* face;
        int32_t height;
    };
    for (const Case c : {Case{"LARGE", "Arial", 16}, Case{"SMALL", "Lucida Console", 12}, Case{"EXTRA", "Arial", 20}}) {
        const gdihost::DrawCall* call = TextCall(c.text);
        ASSERT_NE(call, nullptr) << c.text;
        EXPECT_EQ(call->fontFace, c.face);
        EXPECT_EQ(call->fontHeight, c.height);
        EXPECT_EQ(call->fontWeight, FW_NORMAL);
    }
}

TEST_F(CduRenderer, EverySecondPreDrawRendersAndMarksTheElementForRedraw) {
    std::vector<size_t> texts;
    for (int i = 0; i < 4; ++i) {
        // The text changes at the third call. With the same title throughout, that draw step would
        // find an unchanged screen and the counts would be 1, 0, 0, 0.
        Cell(2, 0, i < 2 ? "TITLE" : "OTHER", 0, 6);
        gdihost::ClearDrawCalls();
        // Set again in each round, so that a cleared flag can only come from the pre-draw that
        // follows.
        element.header.image_flags |= IMAGE_ON_SCREEN;
        PreDraw();
        texts.push_back(Calls(gdihost::DrawKind::Text).size());
        EXPECT_EQ((element.header.image_flags & IMAGE_ON_SCREEN) == 0, i % 2 == 0) << i;
    }
    EXPECT_EQ(texts, (std::vector<size_t>{1, 0, 1, 0}));
}

// A screen the same as the one drawn (cells, page, brightness, image) is not drawn
// again; a change of any of them draws it anew, and the picture is the one a
// fresh drawing makes.
TEST_F(CduRenderer, AnUnchangedScreenIsNotDrawnAgain) {
    Cell(2, 0, "TITLE", 0, 6);
    Cell(0, 2, "KSEA", 0, 0);
    PreDraw();
    const std::vector<uint32_t> first = pixels;
    // Relies on the last pre-draw having been a draw step: the first call here is then the idle
    // one and the second draws. The single PreDraw above sets up that order, and each use of the
    // lambda keeps it.
    auto drawnAgain = [this] {
        PreDraw();
        gdihost::ClearDrawCalls();
        PreDraw();
        return !gdihost::DrawCalls().empty();
    };
    EXPECT_FALSE(drawnAgain());
    EXPECT_EQ(pixels, first);
    Cell(0, 2, "KPDX", 0, 0);
    EXPECT_TRUE(drawnAgain());
    EXPECT_FALSE(drawnAgain());
    const int32_t firstPage = fmcData.CduPageId;
    // Picks whichever of the two pages is not the current one, so the page really changes whatever
    // it was at the start.
    fmcData.CduPageId = firstPage == PAGE_LEGS ? PAGE_RTE : PAGE_LEGS;
    EXPECT_TRUE(drawnAgain());
    fmcData.brightnessKnob = 31;
    EXPECT_TRUE(drawnAgain());
    EXPECT_FALSE(drawnAgain());
    // Back to the first screen: the same pixels as the first drawing.
    fmcData.brightnessKnob = 32;
    fmcData.CduPageId = firstPage;
    Cell(0, 2, "KSEA", 0, 0);
    // One draw step is enough to get back to full brightness, since the ramp climbs by one a step
    // and has only 31 to 32 to go.
    EXPECT_TRUE(drawnAgain());
    EXPECT_EQ(pixels, first);
}

// A draw step that changes nothing on the image (the same screen, or a black
// screen cleared again) leaves the element as it is on screen: no redraw.
TEST_F(CduRenderer, AScreenThatDidNotChangeIsNotMarkedForRedraw) {
    // Puts the element on screen, runs one draw step and one idle pre-draw, and tells whether the
    // flag was taken away. It works from either position in the alternation.
    auto marked = [this] {
        element.header.image_flags |= IMAGE_ON_SCREEN;
        PreDraw();
        PreDraw();
        return (element.header.image_flags & IMAGE_ON_SCREEN) == 0;
    };
    Cell(2, 0, "TITLE", 0, 6);
    EXPECT_TRUE(marked());
    EXPECT_FALSE(marked());
    Cell(2, 0, "OTHER", 0, 6);
    EXPECT_TRUE(marked());
    hub.electrical.leftMainAcBus = 0;
    EXPECT_TRUE(marked()) << "the screen goes black";
    EXPECT_FALSE(marked()) << "and stays black";
    hub.electrical.leftMainAcBus = 2;
    // The cells are the same as before the power loss, yet the black image has to be drawn over,
    // so the comparison cannot rest on the cells alone.
    EXPECT_TRUE(marked());
}

TEST_F(CduRenderer, WithoutTheConnectedModuleNothingIsDrawn) {
    fmcModuleConnected = 0;
    Cell(2, 0, "TITLE", 0, 6);
    // One call is enough, because the first pre-draw after the install would be a draw step if the
    // module were connected.
    PreDraw();
    EXPECT_TRUE(gdihost::DrawCalls().empty());
}

// The knob is taken at the first draw; unpowered the screen goes black at once
// and b drops to 5; with power back b climbs by one a drawn frame.
TEST_F(CduRenderer, BrightnessRampsTowardTheKnobWhenPowerReturns) {
    fmcData.brightnessKnob = 40;
    Cell(2, 0, "TITLE", 0, 6);
    PreDraw();
    EXPECT_EQ(fmcData.brightnessKnob, 32u) << "a knob above 32 is clamped at the first draw";
    EXPECT_FLOAT_EQ(cduDrawnBrightness, 32.0f);
    ASSERT_NE(TextCall("TITLE"), nullptr);
    EXPECT_EQ(TextCall("TITLE")->color, RGB(0, 255, 0));

    fmcData.brightnessKnob = 8;
    hub.electrical.leftMainAcBus = 0;
    gdihost::ClearDrawCalls();
    PreDraw();
    PreDraw();
    // The brightness falls straight from 32 to 5 in a single draw step, below the knob's 8, so the
    // return of power has something to climb.
    EXPECT_FLOAT_EQ(cduDrawnBrightness, 5.0f);
    EXPECT_EQ(TextCall("TITLE"), nullptr) << "unpowered: black";

    hub.electrical.leftMainAcBus = 2;
    std::vector<COLORREF> greens;
    for (int frame = 0; frame < 5; ++frame) {
        gdihost::ClearDrawCalls();
        PreDraw();
        PreDraw();
        // At the knob the screen is the one drawn: nothing to draw again.
        const gdihost::DrawCall* title = TextCall("TITLE");
        // Black here stands for a frame in which the title was not drawn at all, not for black
        // text.
        greens.push_back(title != nullptr ? title->color : RGB(0, 0, 0));
    }
    // The greens fit 255 * b / 32 cut to an integer: b = 6 gives 47, 7 gives 55 and 8 gives 63. At
    // 8 the knob is reached and the last two frames draw nothing.
    EXPECT_EQ(greens, (std::vector<COLORREF>{RGB(0, 47, 0), RGB(0, 55, 0), RGB(0, 63, 0), RGB(0, 0, 0), RGB(0, 0, 0)}));
}

TEST_F(CduRenderer, AfterShutDownTheScreenStaysBlack) {
    Cell(2, 0, "TITLE", 0, 6);
    PreDraw();
    // The idle call, so that the single pre-draw after the shutdown is a draw step.
    PreDraw();
    hub.alive.alive = 0;
    gdihost::ClearDrawCalls();
    PreDraw();
    EXPECT_EQ(TextCall("TITLE"), nullptr);
    EXPECT_FLOAT_EQ(cduDrawnBrightness, 5.0f);
    // The only fill is the clearing of the screen.
    EXPECT_EQ(Calls(gdihost::DrawKind::Fill).size(), 1u);
}

TEST_F(CduRenderer, CellsLandOnTheGridOfTheScreen) {
    struct Case {
        int column;
        int row;
        const char* text;
        int32_t alignment;
        int32_t x;
        int32_t y;
        UINT align;
    };
    // The heights fit row * 200 / 14 cut to an integer: row 2 at 28, row 4 at 57, row 13 at 185.
    // Row 1 is at 14 + 3 = 17, while the scratchpad row is odd but not lowered.
    const Case cases[] = {
        {2, 0, "TITLE", 6, 125, 0, TA_CENTER},
        {0, 1, "LABEL", 6, 0, 17, TA_LEFT},      // column 0 always left, odd rows 3 lower
        {4, 2, "RIGHT", 0, 250, 28, TA_RIGHT},   // column 4 always right
        {1, 4, "Q1", 5000, 93, 57, TA_CENTER},   // the quarter centres 3W/8 and 5W/8
        {3, 4, "Q3", 5000, 156, 57, TA_CENTER},
        {0, 13, "SCRATCH", 0, 10, 185, TA_LEFT}, // the scratchpad 10 pixels in
    };
    for (const Case& c : cases) Cell(c.column, c.row, c.text, 0, c.alignment);
    Render();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const gdihost::DrawCall* call = TextCall(c.text);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->x, c.x);
        EXPECT_EQ(call->y, c.y);
        EXPECT_EQ(call->textAlign, c.align);
    }
}

TEST_F(CduRenderer, QuarterCentringInColumnTwoKeepsThePreviousAlignment) {
    // This cell is drawn before column 2 of the same row and leaves TA_RIGHT set in the DC. Code
    // 5000 in column 2 sets only the x position, so the middle text is drawn with that leftover
    // alignment.
    Cell(1, 6, "BEFORE", 0, 2);
    Cell(2, 6, "MIDDLE", 0, 5000);
    Render();
    ASSERT_NE(TextCall("MIDDLE"), nullptr);
    EXPECT_EQ(TextCall("MIDDLE")->x, 125);
    EXPECT_EQ(TextCall("MIDDLE")->textAlign, static_cast<UINT>(TA_RIGHT));
}

TEST_F(CduRenderer, FromRowTwelveOnTextIsDrawnTransparent) {
    Cell(0, 10, "ROW10", 0, 0);
    Cell(0, 12, "ROW12", 0, 0);
    Cell(0, 13, "ROW13", 0, 0);
    Render();
    EXPECT_EQ(TextCall("ROW10")->bkMode, OPAQUE);
    EXPECT_EQ(TextCall("ROW12")->bkMode, TRANSPARENT);
    EXPECT_EQ(TextCall("ROW13")->bkMode, TRANSPARENT);
}

TEST_F(CduRenderer, SeparatorLinesByPage) {
    struct Case {
        int32_t page;
        std::vector<int32_t> ys;
    };
    const Case cases[] = {
        {PAGE_INIT_REF_INDEX, {}}, {PAGE_IDENT, {168}}, {PAGE_RTE, {139}}, {PAGE_DEP_ARR_INDEX, {80, 139}},
        {PAGE_MENU, {}},           {99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        fmcData.CduPageId = c.page;
        // No cell is set in this test, so each recorded line is a separator and not the edge of an
        // entry box.
        Render();
        std::vector<int32_t> ys;
        for (const gdihost::DrawCall& line : Calls(gdihost::DrawKind::Line)) {
            EXPECT_EQ(line.penStyle, PS_DOT);
            EXPECT_EQ(line.x, 1);
            // LineTo leaves out its end point, so a line to x = 250 reaches the last pixel column,
            // 249.
            EXPECT_EQ(line.x2, kWidth);
            EXPECT_EQ(line.y2, line.y);
            ys.push_back(line.y);
        }
        EXPECT_EQ(ys, c.ys);
    }
}

TEST_F(CduRenderer, EntryBoxesInTheOuterColumnsOnly) {
    // Character 127 asks for plain boxes; the alignment argument then gives how many.
    const char plain[] = {127, 0};
    Cell(0, 2, plain, 0, 3);
    Render();
    const size_t threeBoxes = Calls(gdihost::DrawKind::Line).size();
    EXPECT_EQ(threeBoxes, 1u + 3u * 3u) << "a left edge, then top, right and bottom of each box";
    const gdihost::DrawCall first = Calls(gdihost::DrawKind::Line)[0];
    EXPECT_EQ(first.x, 4);
    EXPECT_EQ(first.y, 28);
    EXPECT_EQ(first.y2, 28 + 12 + 1);
    EXPECT_EQ(first.penStyle, PS_SOLID);

    // Each rendering draws the whole buffer, so the earlier cell is emptied to keep its boxes out
    // of the next count.
    Cell(0, 2, "", 0, 0);
    Cell(2, 2, plain, 0, 3);
    Render();
    EXPECT_TRUE(Calls(gdihost::DrawKind::Line).empty()) << "column 2 draws no boxes";

    Cell(2, 2, "", 0, 0);
    Cell(4, 4, "~", 0, 2);
    Render();
    const std::vector<gdihost::DrawCall> fills = Calls(gdihost::DrawKind::Fill);
    ASSERT_EQ(fills.size(), 2u) << "the screen and the blanked box";
    ASSERT_NE(TextCall("."), nullptr);
    // Count 2 gives a group of four boxes, so 1 + 4 * 3 = 13 lines. The check below takes the
    // blanked box's width plus one pixel as the step from box to box.
    EXPECT_EQ(Calls(gdihost::DrawKind::Line).size(), 1u + 4u * 3u);
    EXPECT_EQ(Calls(gdihost::DrawKind::Line)[0].x + 4 * (fills[1].x2 - fills[1].x + 1) + 4, kWidth)
        << "the group ends 4 pixels from the right edge";
}

TEST_F(CduRenderer, PositionBoxesCarryDegreeSignsAndPoints) {
    Cell(0, 4, "}", 0, 0);
    Render();
    std::vector<std::string> separators;
    for (const gdihost::DrawCall& call : Calls(gdihost::DrawKind::Text)) separators.push_back(call.text);
    EXPECT_EQ(separators, (std::vector<std::string>{"\xB0", ".", " ", "\xB0", "."}));
    // The count of 0 does not matter for this character: its layout is fixed at 18 boxes, which
    // makes 1 + 18 * 3 = 55 lines.
    EXPECT_EQ(Calls(gdihost::DrawKind::Line).size(), 1u + 18u * 3u);
}

// Counts and split points come from the buffer, which outside writers fill too.
TEST_F(CduRenderer, BoxCountsAndFontSplitsAreHeldToWhatFits) {
    const char plain[] = {127, 0};
    Cell(0, 2, plain, 0, 100000);
    // The largest count also covers the arithmetic: adding even one box to it would overflow a
    // 32-bit integer.
    Cell(4, 4, "~", 0, INT32_MAX);
    Cell(0, 6, plain, 0, -5);
    Render();
    EXPECT_LT(Calls(gdihost::DrawKind::Line).size(), 200u);

    Cell(0, 2, "", 0, 0);
    Cell(4, 4, "", 0, 0);
    Cell(0, 6, "", 0, 0);
    // The split point lies beyond the two characters, so the first part is the whole text and the
    // second is empty, but still drawn.
    Cell(0, 8, "AB", 999, 0);
    Render();
    const std::vector<gdihost::DrawCall> texts = Calls(gdihost::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "AB");
    EXPECT_EQ(texts[1].text, "");
}

TEST_F(CduRenderer, MixedFontCellsShareABottomLine) {
    // Code 1003 draws the first three characters in the large font and the rest in the small one.
    Cell(0, 4, "ABCDEF", 1003, 0);
    Render();
    const std::vector<gdihost::DrawCall> texts = Calls(gdihost::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ABC");
    EXPECT_EQ(texts[0].fontHeight, 16);
    EXPECT_EQ(texts[1].text, "DEF");
    EXPECT_EQ(texts[1].fontHeight, 12);
    EXPECT_EQ(texts[0].x, 0);
    // The second part starts where the measured width of the first ends.
    EXPECT_EQ(texts[1].x, texts[0].cell.right - texts[0].cell.left);
    EXPECT_EQ(texts[0].textAlign, static_cast<UINT>(TA_BOTTOM));
    EXPECT_EQ(texts[1].y, texts[0].y - 1) << "the small rest one pixel higher";
}

TEST_F(CduRenderer, ATextWithoutItsTerminatorIsCutAt39Characters) {
    // Cells are stored row by row, five to a row, so this is column 0 of row 2. It is filled
    // directly because a text passed through Cell would bring its terminator along.
    CduScreenCell& cell = hub.screen.cells[0 + 5 * 2];
    memset(cell.text, 'X', sizeof(cell.text));
    cell.sizeCode = 0;
    Render();
    const std::vector<gdihost::DrawCall> texts = Calls(gdihost::DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string(39, 'X'));
}

TEST_F(CduRenderer, BrightnessChangesRemakeThePensWithoutLeaking) {
    Cell(2, 0, "TITLE", 0, 6);
    // Makes the first set of pens before the count, so that later sets are compared with a full
    // one.
    PreDraw();
    const size_t objects = gdihost::LiveObjectCount();
    fmcData.brightnessKnob = 16;
    // Forty calls are 20 draw steps, more than the 16 needed from 32 to 16 at one a step.
    for (int i = 0; i < 40; ++i) PreDraw();
    EXPECT_FLOAT_EQ(cduDrawnBrightness, 16.0f);
    EXPECT_EQ(gdihost::LiveObjectCount(), objects);
}

}  // namespace
}  // namespace fmc_test

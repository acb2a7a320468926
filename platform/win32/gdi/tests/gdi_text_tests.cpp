// Text: where it lands for each alignment, its measured size against what is
// drawn, the height rule, the face mapping, colours and DrawTextA's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>

#include "test_image.h"

namespace {

using gditest::Box;
using gditest::PixelOf;
using gditest::TestImage;

// Draws text into small in-memory images and compares the pixels with what the measuring calls and
// font metrics report. A typical test builds a TestImage, selects a font made through it, sets
// colours and background mode, draws, then reads back a bounding box, a pixel count or the whole
// pixel array. Glyph-dependent positions are computed from Extent or gdihost::GetFontInfo, so they
// follow whichever font file the machine supplies. Fonts come from the image's MakeFont because
// the image deletes them after its DC.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kCduGreen = RGB(0, 159, 0);

// Starts from -1 so that a call that fails without writing yields an impossible size. It uses
// EXPECT because gtest's ASSERT macros need a function returning void.
SIZE Extent(HDC dc, const std::string& text) {
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size));
    return size;
}

// A failed ASSERT returns from Draw alone; the calling test goes on to its pixel checks.
void Draw(HDC dc, int x, int y, const std::string& text) {
    ASSERT_TRUE(TextOutA(dc, x, y, text.data(), static_cast<int>(text.size())));
}

bool Exists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

struct AlignmentCase {
    UINT align;
    const char* name;
};

TEST(TextOut, LandsWhereItsAlignmentSays) {
    const AlignmentCase cases[] = {
        {TA_LEFT | TA_TOP, "left top"},         {TA_RIGHT | TA_TOP, "right top"},
        {TA_CENTER | TA_TOP, "centre top"},     {TA_LEFT | TA_BASELINE, "left baseline"},
        {TA_RIGHT | TA_BOTTOM, "right bottom"}, {TA_CENTER | TA_BOTTOM, "centre bottom"},
    };
    const int x = 150;
    const int y = 100;
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image(300, 200);
        HFONT font = image.MakeFont("Arial", -30);
        SelectObject(image.dc(), font);
        SetBkMode(image.dc(), TRANSPARENT);
        SetTextColor(image.dc(), kWhite);
        SetTextAlign(image.dc(), c.align);
        Draw(image.dc(), x, y, "HIH");

        gdihost::FontInfo info;
        ASSERT_TRUE(gdihost::GetFontInfo(font, &info));
        SIZE size = Extent(image.dc(), "HIH");
        // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the masked value is compared whole.
        // For TA_RIGHT | TA_BOTTOM (10), 10 & 6 is 2, which gives x - size.cx.
        int left = (c.align & TA_CENTER) == TA_CENTER ? x - size.cx / 2
                   : (c.align & TA_CENTER) == TA_RIGHT ? x - size.cx
                                                        : x;
        // TA_BASELINE (24) contains TA_BOTTOM (8) in the same way: 10 & 24 is 8, so the cell ends
        // at y.
        int top = (c.align & TA_BASELINE) == TA_BASELINE ? y - info.ascentPixels
                  : (c.align & TA_BASELINE) == TA_BOTTOM ? y - size.cy
                                                          : y;
        Box ink = image.InkBox(kBlack);
        // 'H' has small side bearings and stands on the baseline.
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.left, left + 4);
        EXPECT_LE(ink.right, left + size.cx);
        EXPECT_GE(ink.right, left + size.cx - 4);
        EXPECT_GT(ink.top, top);
        // The box's bottom is exclusive, so for letters standing on the baseline it equals the
        // baseline row, give or take a pixel.
        EXPECT_NEAR(ink.bottom, top + info.ascentPixels, 1);
    }
}

// With an opaque background the red cell differs from the black image even where no glyph falls,
// so the ink box is the cell and not the letters.
TEST(TextOut, OpaqueCellIsExactlyTheMeasuredExtent) {
    struct Case {
        const char* face;
        int height;
        const char* text;
    } cases[] = {
        {"Arial", 16, "INIT/REF INDEX"}, {"Arial", -22, "<IDENT"},  {"Lucida Console", 12, "NAV DATA>"},
        {"Arial", 19, "12\xB0.5"},       {"Courier New", -13, "ACT"}, {"Tahoma", 14, "MENU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.text);
        TestImage image(320, 80);
        SelectObject(image.dc(), image.MakeFont(c.face, c.height));
        SetBkMode(image.dc(), OPAQUE);
        SetBkColor(image.dc(), kRed);
        SetTextColor(image.dc(), kWhite);
        Draw(image.dc(), 10, 20, c.text);
        SIZE size = Extent(image.dc(), c.text);
        Box cell = image.InkBox(kBlack);
        EXPECT_EQ(cell.left, 10);
        EXPECT_EQ(cell.top, 20);
        EXPECT_EQ(cell.right, 10 + size.cx);
        EXPECT_EQ(cell.bottom, 20 + size.cy);
        // The box alone would not show a black pixel left inside the cell; the count does.
        EXPECT_EQ(image.Count(kBlack), image.width() * image.height() - size.cx * size.cy);
    }
}

// Measuring and drawing use the same advances: a run drawn in two parts, the second
// at the first's measured width, is the run drawn at once.
TEST(TextOut, RunDrawnInTwoPartsMatchesTheWholeRun) {
    TestImage whole(300, 60);
    TestImage parts(300, 60);
    for (TestImage* image : {&whole, &parts}) {
        SelectObject(image->dc(), image->MakeFont("Arial", 17));
        SetBkMode(image->dc(), TRANSPARENT);
        SetTextColor(image->dc(), kCduGreen);
    }
    Draw(whole.dc(), 5, 10, "POS INIT 1/3");
    Draw(parts.dc(), 5, 10, "POS IN");
    // The cut falls inside a word, and comparing whole images includes the blended edges, so the
    // second part must start exactly where the whole run puts its seventh character.
    Draw(parts.dc(), 5 + Extent(parts.dc(), "POS IN").cx, 10, "IT 1/3");
    EXPECT_EQ(whole.Pixels(), parts.Pixels());
}

TEST(TextOut, UpdateCurrentPositionContinuesTheRun) {
    TestImage whole(300, 60);
    TestImage parts(300, 60);
    for (TestImage* image : {&whole, &parts}) {
        SelectObject(image->dc(), image->MakeFont("Arial", 17));
        SetBkMode(image->dc(), TRANSPARENT);
        SetTextColor(image->dc(), kWhite);
    }
    Draw(whole.dc(), 7, 9, "HOLD AT");
    SetTextAlign(parts.dc(), TA_UPDATECP);
    MoveToEx(parts.dc(), 7, 9, nullptr);
    // TA_UPDATECP makes TextOutA ignore these coordinates. Row 200 lies below the 60-row image, so
    // a draw that used them would leave nothing to match.
    Draw(parts.dc(), 200, 200, "HOLD");
    Draw(parts.dc(), 200, 200, " AT");
    EXPECT_EQ(whole.Pixels(), parts.Pixels());
    POINT current;
    // MoveToEx hands back the position it replaces, which is how the test reads where the text
    // ended.
    MoveToEx(parts.dc(), 0, 0, &current);
    EXPECT_EQ(current.x, 7 + Extent(parts.dc(), "HOLD AT").cx);
    EXPECT_EQ(current.y, 9);
}

TEST(Font, PositiveHeightIsTheCellHeight) {
    TestImage image(10, 10);
    for (const char* face : {"Arial", "Lucida Console", "Courier New", "Some Other Face"}) {
        // The cell must match the request exactly even at 1, where rounding has the least room.
        for (int height : {1, 8, 12, 16, 20, 33}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            SelectObject(image.dc(), image.MakeFont(face, height));
            EXPECT_EQ(Extent(image.dc(), "X").cy, height);
        }
    }
}

TEST(Font, NegativeHeightIsTheEmAndTheCellAddsTheLeading) {
    TestImage image(10, 10);
    HFONT font = image.MakeFont("Arial", -20);
    SelectObject(image.dc(), font);
    gdihost::FontInfo info;
    ASSERT_TRUE(gdihost::GetFontInfo(font, &info));
    EXPECT_EQ(info.emPixels, 20.0);
    EXPECT_EQ(Extent(image.dc(), "X").cy, info.ascentPixels + info.descentPixels);
    // A negative height sizes the characters and not the line, so the cell must come out taller
    // than the 20 pixel em.
    EXPECT_GT(info.ascentPixels + info.descentPixels, 20);
}

// A cell height and the em height of the same font draw glyphs of one size.
TEST(Font, CellHeightAndItsEmHeightDrawTheSameGlyphs) {
    TestImage byEm(100, 100);
    TestImage byCell(100, 100);
    SelectObject(byEm.dc(), byEm.MakeFont("Arial", -40));
    int cell = Extent(byEm.dc(), "H").cy;
    // The measured cell is positive, so passing it back selects the cell-height rule. It is a
    // whole number, so the em derived from it may not be exactly 40, hence the one pixel tolerance
    // below.
    SelectObject(byCell.dc(), byCell.MakeFont("Arial", cell));
    for (TestImage* image : {&byEm, &byCell}) {
        SetBkMode(image->dc(), TRANSPARENT);
        SetTextColor(image->dc(), kWhite);
        Draw(image->dc(), 10, 10, "H");
    }
    Box em = byEm.InkBox(kBlack);
    Box fromCell = byCell.InkBox(kBlack);
    EXPECT_NEAR(em.bottom - em.top, fromCell.bottom - fromCell.top, 1);
    EXPECT_NEAR(em.right - em.left, fromCell.right - fromCell.left, 1);
}

TEST(Font, FacesMapToFontsWithTheirMetrics) {
    // Picks the expected file at run time, so the table fits machines with or without the
    // Liberation fonts. Rows that use dejavu directly have no alternative.
    auto first = [](const char* preferred, const char* fallback) {
        return std::string(Exists(preferred) ? preferred : fallback);
    };
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    struct Case {
        const char* face;
        int weight;
        std::string file;
    } cases[] = {
        {"Arial", FW_NORMAL,
         first("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
        {"ARIAL", FW_BOLD,
         first("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")},
        {"Lucida Console", FW_NORMAL, dejavu + "DejaVuSansMono.ttf"},
        {"Lucida Console", FW_SEMIBOLD, dejavu + "DejaVuSansMono-Bold.ttf"},
        {"Courier New", FW_NORMAL,
         first("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")},
        {"Some Other Face", 599, dejavu + "DejaVuSans.ttf"},
        {"", FW_NORMAL, dejavu + "DejaVuSans.ttf"},
    };
    TestImage image(10, 10);
    // Weight 599 expects a regular file and FW_SEMIBOLD (600) a bold one, which pins the step
    // between them; ARIAL checks that case is ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight));
        EXPECT_EQ(gdihost::FontFileFor(c.face, c.weight), c.file);
        gdihost::FontInfo info;
        ASSERT_TRUE(gdihost::GetFontInfo(image.MakeFont(c.face, 12, c.weight), &info));
        EXPECT_EQ(info.file, c.file);
        // The font reports the name it was asked for, even when another font's file stands in.
        EXPECT_EQ(info.face, c.face);
    }
}

TEST(Font, LucidaConsoleIsMonospaced) {
    TestImage image(10, 10);
    SelectObject(image.dc(), image.MakeFont("Lucida Console", 12));
    // Both strings have five characters, so equal widths mean narrow and wide glyphs advance
    // alike.
    EXPECT_EQ(Extent(image.dc(), "iiii.").cx, Extent(image.dc(), "WWWW@").cx);
}

TEST(TextOut, InkTakesTheTextColourAndTransparentKeepsTheBackground) {
    TestImage image(200, 60, RGB(10, 20, 30));
    SelectObject(image.dc(), image.MakeFont("Arial", -40));
    SetBkMode(image.dc(), TRANSPARENT);
    SetTextColor(image.dc(), kCduGreen);
    Draw(image.dc(), 10, 5, "IH");
    SIZE size = Extent(image.dc(), "IH");
    // The stems are fully covered: exactly the text colour, with a zero fourth byte.
    EXPECT_GT(image.Count(kCduGreen), 40);
    // Outside the cell nothing changed.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool inCell = x >= 10 && x < 10 + size.cx && y >= 5 && y < 5 + size.cy;
            if (!inCell) {
                // ASSERT stops at the first stray pixel instead of reporting thousands.
                ASSERT_EQ(image.Pixel(x, y), PixelOf(RGB(10, 20, 30))) << x << "," << y;
            }
        }
    }
    // Edge pixels blend between the background and the text colour.
    bool blended = false;
    for (uint32_t pixel : image.Pixels()) {
        // One pixel matching neither colour is enough to show that edges are smoothed.
        blended |= pixel != PixelOf(kCduGreen) && pixel != PixelOf(RGB(10, 20, 30));
    }
    EXPECT_TRUE(blended);
}

TEST(TextOut, DegreeSignIsDrawnFromCodePage1252) {
    TestImage image(60, 60);
    SelectObject(image.dc(), image.MakeFont("Arial", 30));
    SetTextColor(image.dc(), kWhite);
    SetBkMode(image.dc(), TRANSPARENT);
    Draw(image.dc(), 10, 10, "\xB0");
    Box ink = image.InkBox(kBlack);
    // Needed before the next check: without ink InkBox returns a bottom of 0, which would pass as
    // the upper half.
    ASSERT_FALSE(ink.Empty());
    // A small ring in the upper half of the cell.
    EXPECT_LT(ink.bottom, 10 + 30 / 2);
    EXPECT_GT(Extent(image.dc(), "\xB0").cx, 0);
}

TEST(DrawText, PlacesTheLineByItsFormat) {
    const RECT area = {50, 40, 250, 120};
    struct Case {
        UINT format;
        const char* name;
    } cases[] = {
        {DT_LEFT | DT_TOP, "left top"},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, "centred"},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, "right bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image(300, 160);
        SelectObject(image.dc(), image.MakeFont("Arial", 16));
        SetBkMode(image.dc(), OPAQUE);
        SetBkColor(image.dc(), kRed);
        RECT rect = area;
        int height = DrawTextA(image.dc(), "EXEC", -1, &rect, c.format);
        SIZE size = Extent(image.dc(), "EXEC");
        // DT_CENTER and DT_RIGHT are separate bits, unlike the TA_ values, so plain bit tests are
        // enough. DT_LEFT is 0 and is what remains.
        int left = c.format & DT_CENTER ? 50 + (200 - size.cx) / 2 : c.format & DT_RIGHT ? 250 - size.cx : 50;
        int top = c.format & DT_VCENTER ? 40 + (80 - size.cy) / 2 : c.format & DT_BOTTOM ? 120 - size.cy : 40;
        Box cell = image.InkBox(kBlack);
        EXPECT_EQ(cell.left, left);
        EXPECT_EQ(cell.top, top);
        EXPECT_EQ(cell.right, left + size.cx);
        EXPECT_EQ(cell.bottom, top + size.cy);
        // The result runs from the rectangle's top to the bottom of the text. With a 16 pixel cell
        // it is 16 at the top, 32 + 16 = 48 centred and 64 + 16 = 80 at the bottom.
        EXPECT_EQ(height, top - 40 + size.cy);
    }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    TestImage image(200, 100);
    SelectObject(image.dc(), image.MakeFont("Arial", 16));
    RECT rect = {10, 20, 11, 21};
    // Two lines of 16 pixels give 32. In the second, && yields one literal & and the & before C is
    // dropped, so it measures as A&BC. The 1 by 1 rectangle must grow to the wider line.
    int height = DrawTextA(image.dc(), "ABC\nA&&B&C", -1, &rect, DT_CALCRECT);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(rect.right, 10 + std::max(Extent(image.dc(), "ABC").cx, Extent(image.dc(), "A&BC").cx));
    EXPECT_EQ(rect.bottom, 20 + 32);
    EXPECT_EQ(image.Count(kBlack), 200 * 100);
}

TEST(DrawText, ClipsToItsRectangleUnlessNoClip) {
    for (UINT format : {DT_LEFT, DT_LEFT | DT_NOCLIP}) {
        TestImage image(200, 100);
        SelectObject(image.dc(), image.MakeFont("Arial", 20));
        SetBkMode(image.dc(), OPAQUE);
        SetBkColor(image.dc(), kRed);
        // At 20 by 10 the rectangle is smaller than the text both ways: clipped, the cell ends at
        // row 20; unclipped, at 10 + 20 = 30.
        RECT rect = {10, 10, 30, 20};
        DrawTextA(image.dc(), "WWWWW", -1, &rect, format);
        Box cell = image.InkBox(kBlack);
        if (format & DT_NOCLIP) {
            EXPECT_EQ(cell.right, 10 + Extent(image.dc(), "WWWWW").cx);
            EXPECT_EQ(cell.bottom, 30);
        } else {
            EXPECT_EQ(cell.right, 30);
            EXPECT_EQ(cell.bottom, 20);
        }
    }
}

}  // namespace

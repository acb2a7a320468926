// Lines, rectangles and fills: end points, pen patterns, the half-open areas,
// and clipping whatever the coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "test_image.h"

namespace {

using gditest::Box;
using gditest::PixelOf;
using gditest::TestImage;

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

// The cases cover both directions along each axis, a shallow slope, an exact diagonal and steep
// lines, each on a fresh black image.
TEST(LineTo, ExcludesItsEndPointAndMovesTheCurrentPosition) {
    struct Case {
        int x0, y0, x1, y1;
    } cases[] = {
        {10, 10, 20, 10}, {20, 10, 10, 10}, {10, 10, 10, 20}, {10, 20, 10, 10},
        {10, 10, 20, 15}, {10, 10, 20, 20}, {20, 20, 10, 13}, {5, 30, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " -> " + std::to_string(c.x1) + "," +
                     std::to_string(c.y1));
        TestImage image(40, 40);
        SelectObject(image.dc(), image.MakePen(PS_SOLID, 0, kWhite));
        MoveToEx(image.dc(), c.x0, c.y0, nullptr);
        ASSERT_TRUE(LineTo(image.dc(), c.x1, c.y1));
        // A line sets one pixel for each step along its longer axis and leaves out the end. From
        // (10,10) to (20,15) that is 10 pixels, from (5,30) to (8,2) it is 28.
        EXPECT_EQ(image.Count(kWhite), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
        EXPECT_EQ(image.Pixel(c.x0, c.y0), PixelOf(kWhite));
        EXPECT_EQ(image.Pixel(c.x1, c.y1), PixelOf(kBlack));
        // The box around everything that is not black is half-open, hence the + 1 on the right and
        // bottom limits. These are limits and not exact edges, because the missing end pixel may
        // lie on either side.
        Box ink = image.InkBox(kBlack);
        EXPECT_GE(ink.left, std::min(c.x0, c.x1));
        EXPECT_LE(ink.right, std::max(c.x0, c.x1) + 1);
        EXPECT_GE(ink.top, std::min(c.y0, c.y1));
        EXPECT_LE(ink.bottom, std::max(c.y0, c.y1) + 1);
        POINT current;
        // MoveToEx hands back the position it replaces, which here is the one LineTo left.
        MoveToEx(image.dc(), 0, 0, &current);
        EXPECT_EQ(current.x, c.x1);
        EXPECT_EQ(current.y, c.y1);
    }
}

TEST(LineTo, WidthZeroAndOneAreOnePixel) {
    for (int width : {0, 1}) {
        TestImage image(40, 10);
        SelectObject(image.dc(), image.MakePen(PS_SOLID, width, kWhite));
        MoveToEx(image.dc(), 2, 5, nullptr);
        LineTo(image.dc(), 32, 5);
        // Columns 2 to 31 make 30 pixels; a second row of ink would double the count.
        EXPECT_EQ(image.Count(kWhite), 30) << width;
    }
}

// The dotted pen of Windows: three pixels on, three off, from the start point;
// the gaps take the background colour when the background is opaque.
TEST(LineTo, DottedPenDrawsThreeOnThreeOff) {
    for (int bkMode : {TRANSPARENT, OPAQUE}) {
        TestImage image(40, 40);
        SelectObject(image.dc(), image.MakePen(PS_DOT, 0, kGreen));
        SetBkMode(image.dc(), bkMode);
        // Red differs from the black image, so a gap that was painted can be told from one that
        // was left alone.
        SetBkColor(image.dc(), kRed);
        MoveToEx(image.dc(), 1, 5, nullptr);
        LineTo(image.dc(), 31, 5);
        // The second line runs upwards from y = 30, which shows that the pattern is counted from
        // the start point in the direction of drawing and not from a fixed grid.
        MoveToEx(image.dc(), 35, 30, nullptr);
        LineTo(image.dc(), 35, 0);
        COLORREF gap = bkMode == OPAQUE ? kRed : kBlack;
        for (int i = 0; i < 30; ++i) {
            // Steps 0 to 2 of each six are ink and 3 to 5 are gap. On the horizontal line, pixels
            // 1, 2 and 3 are green and 4, 5 and 6 are gap.
            COLORREF expected = i % 6 < 3 ? kGreen : gap;
            EXPECT_EQ(image.Pixel(1 + i, 5), PixelOf(expected)) << "horizontal step " << i;
            EXPECT_EQ(image.Pixel(35, 30 - i), PixelOf(expected)) << "vertical step " << i;
        }
        // The excluded end would be step 30, and 30 % 6 = 0 is an ink step, so a line one pixel
        // too long would show green in both modes.
        EXPECT_EQ(image.Pixel(31, 5), PixelOf(kBlack));
    }
}

TEST(LineTo, NullPenDrawsNothing) {
    TestImage image(20, 20);
    SelectObject(image.dc(), GetStockObject(NULL_PEN));
    MoveToEx(image.dc(), 0, 0, nullptr);
    // Drawing with the null pen still reports success; all 20 * 20 = 400 pixels stay black.
    EXPECT_TRUE(LineTo(image.dc(), 19, 19));
    EXPECT_EQ(image.Count(kBlack), 400);
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    TestImage image(30, 30);
    SelectObject(image.dc(), image.MakePen(PS_SOLID, 0, kWhite));
    SelectObject(image.dc(), image.MakeBrush(kBlue));
    ASSERT_TRUE(Rectangle(image.dc(), 10, 10, 20, 16));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Right and bottom are exclusive: the figure covers columns 10 to 19 and rows 10 to
            // 15, with the outline on its outermost pixels. The edge flag below has meaning only
            // for pixels inside, so the choice of colour tests inside first.
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 16;
            bool edge = x == 10 || x == 19 || y == 10 || y == 15;
            COLORREF expected = !inside ? kBlack : edge ? kWhite : kBlue;
            ASSERT_EQ(image.Pixel(x, y), PixelOf(expected)) << x << "," << y;
        }
    }
}

TEST(Rectangle, NullBrushKeepsTheInsideAndNullPenShrinksTheFill) {
    TestImage hollow(30, 30);
    SelectObject(hollow.dc(), hollow.MakePen(PS_SOLID, 0, kWhite));
    SelectObject(hollow.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(hollow.dc(), 20, 16, 10, 10);   // corners in either order
    // Two rows of ten pixels, and two sides of four between them, make 28.
    EXPECT_EQ(hollow.Count(kWhite), 2 * 10 + 2 * 4);
    EXPECT_EQ(hollow.Pixel(15, 13), PixelOf(kBlack));

    TestImage penless(30, 30);
    SelectObject(penless.dc(), GetStockObject(NULL_PEN));
    SelectObject(penless.dc(), penless.MakeBrush(kBlue));
    Rectangle(penless.dc(), 10, 10, 20, 16);
    // Without a pen the fill stops one pixel earlier at the right and bottom: columns 10 to 18 and
    // rows 10 to 14, which is 9 * 5 = 45 pixels.
    EXPECT_EQ(penless.InkBox(kBlack).right, 19);
    EXPECT_EQ(penless.InkBox(kBlack).bottom, 15);
    EXPECT_EQ(penless.Count(kBlue), 9 * 5);
}

// Each area is what remains after clipping to 40 by 30. The box from (-5,-5) to (2,3) keeps 2 * 3
// pixels, the one from (35,25) to (100,100) keeps 5 * 5.
TEST(FillRect, FillsTheHalfOpenBoxClippedToTheImage) {
    struct Case {
        RECT rect;
        int area;
        const char* name;
    } cases[] = {
        {{3, 4, 13, 9}, 10 * 5, "inside"},
        {{0, 0, 41, 31}, 40 * 30, "the whole image and a pixel more, as the CDU clears it"},
        {{-5, -5, 2, 3}, 2 * 3, "over the top-left corner"},
        {{35, 25, 100, 100}, 5 * 5, "over the bottom-right corner"},
        {{10, 10, 10, 20}, 0, "no width"},
        {{20, 10, 10, 20}, 0, "right before left"},
        {{50, 50, 60, 60}, 0, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image(40, 30);
        // Success is expected for empty, reversed and outside boxes too; they just colour no
        // pixel.
        EXPECT_TRUE(FillRect(image.dc(), &c.rect, image.MakeBrush(kBlue)));
        EXPECT_EQ(image.Count(kBlue), c.area);
        // An image without ink has no box edges to compare.
        if (c.area > 0) {
            Box box = image.InkBox(kBlack);
            EXPECT_EQ(box.left, std::max<LONG>(c.rect.left, 0));
            EXPECT_EQ(box.bottom, std::min<LONG>(c.rect.bottom, 30));
        }
        EXPECT_TRUE(image.GuardIntact());
    }
}

// A small deterministic generator, so a failing case repeats.
struct Lcg {
    uint32_t state;
    // The unsigned product wraps modulo 2^32, which is well defined. The low eight bits are
    // dropped because they repeat after short cycles in such a generator, and the callers take
    // remainders by small numbers.
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// About a quarter of the values are extremes, a quarter lie at the far edge, and half fall in or
// near the image. For size 37 the edge values are 36 to 38 and the near ones -40 to 76.
int WildCoordinate(Lcg& random, int size) {
    // With the ends of the int range among the coordinates, sums and differences overflow unless
    // the drawing code widens or clips them first.
    static const int kEdges[] = {INT_MIN, INT_MIN + 1, -1000000000, -65536, -1, 0, 1, INT_MAX - 1, INT_MAX,
                                 1000000000, 65536};
    switch (random.Next() % 4) {
    case 0: return kEdges[random.Next() % std::size(kEdges)];
    case 1: return size - 1 + static_cast<int>(random.Next() % 3);   // at the far edge
    default: return static_cast<int>(random.Next() % (size + 80)) - 40;
    }
}

// Every call with wild coordinates, pens and alignments on a padded image (the
// guard shows a stray write) and on images whose buffers are exactly their size
// (the address sanitizer shows one).
TEST(Clipping, NoWriteLandsOutsideTheImageWhateverTheCoordinates) {
    struct Exact {
        int width, height;
    } exactSizes[] = {{37, 23}, {1, 1}, {64, 48}};
    // One generator with a fixed seed feeds all the images, so each gets a different sequence
    // while the whole run stays repeatable.
    Lcg random{12345};
    // The objects made here are handed to the caller through the list and not deleted at the end,
    // since some are still selected into dc at that point.
    auto exercise = [&random](HDC dc, int width, int height, std::vector<HGDIOBJ>& objects) {
        HGDIOBJ pens[] = {CreatePen(PS_SOLID, 0, kWhite), CreatePen(PS_DOT, 0, kGreen),
                          CreatePen(PS_DASHDOTDOT, 1, kRed), CreatePen(PS_SOLID, 5, kBlue),
                          CreatePen(PS_SOLID, INT_MAX, kWhite)};
        // The heights include INT_MIN, whose negation does not fit in an int, and -INT_MAX, whose
        // magnitude just does.
        HGDIOBJ fonts[] = {CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 2, 2, "Arial"),
                           CreateFontA(-INT_MAX, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 2, 2, "Arial"),
                           CreateFontA(INT_MIN, INT_MIN, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 2, 2, "Lucida Console"),
                           CreateFontA(1, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 2, 2, "Courier New")};
        HBRUSH brush = CreateSolidBrush(kBlue);
        objects.insert(objects.end(), std::begin(pens), std::end(pens));
        objects.insert(objects.end(), std::begin(fonts), std::end(fonts));
        objects.push_back(brush);
        // With TA_UPDATECP text starts at the current position and not at the point passed, so
        // wild end points of earlier lines reach the text code as well.
        const UINT aligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_BOTTOM, TA_CENTER | TA_BASELINE, TA_UPDATECP | TA_RIGHT};
        // The byte 0xB0 is negative where char is signed, so glyph lookup has to treat it as
        // unsigned.
        const char text[] = "W\xB0|jgy\x7F~}";
        for (int i = 0; i < 600; ++i) {
            SelectObject(dc, pens[random.Next() % std::size(pens)]);
            SelectObject(dc, fonts[random.Next() % std::size(fonts)]);
            SetBkMode(dc, random.Next() % 2 ? OPAQUE : TRANSPARENT);
            SetTextAlign(dc, aligns[random.Next() % std::size(aligns)]);
            // Declarators are evaluated from left to right, unlike function arguments, so the
            // random values go to the same coordinates with every compiler.
            int x0 = WildCoordinate(random, width), y0 = WildCoordinate(random, height);
            int x1 = WildCoordinate(random, width), y1 = WildCoordinate(random, height);
            RECT rect = {x0, y0, x1, y1};
            switch (random.Next() % 5) {
            case 0: MoveToEx(dc, x0, y0, nullptr); LineTo(dc, x1, y1); break;
            case 1: Rectangle(dc, x0, y0, x1, y1); break;
            case 2: FillRect(dc, &rect, brush); break;
            // sizeof counts the closing zero, 10 bytes in all, so the length ranges from 0 to 9
            // and stays within the characters.
            case 3: TextOutA(dc, x0, y0, text, static_cast<int>(random.Next() % sizeof text)); break;
            // The mask can let DT_CALCRECT through, with which the call rewrites rect; rect is
            // built anew in each round.
            default: DrawTextA(dc, text, -1, &rect, random.Next() & 0xFFF); break;
            }
        }
    };

    std::vector<HGDIOBJ> objects;
    {
        TestImage padded(31, 17);
        exercise(padded.dc(), padded.width(), padded.height(), objects);
        EXPECT_TRUE(padded.GuardIntact());
    }
    for (const Exact& size : exactSizes) {
        // Rows are width * 4 bytes with no padding, so even one byte past the last row leaves the
        // allocation.
        auto pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(size.width) * size.height * 4);
        HDC dc = gdihost::CreateImageDC(size.width, size.height, size.width * 4, pixels.get());
        ASSERT_NE(dc, nullptr);
        exercise(dc, size.width, size.height, objects);
        // The DC goes before its pixels are freed at the end of this round, and its selections go
        // with it.
        DeleteDC(dc);
    }
    // Deletion waits until all four DCs are gone, because a selected object is refused. Ten
    // objects for each image make 40, and each must still be a live handle.
    for (HGDIOBJ object : objects) EXPECT_TRUE(DeleteObject(object));
}

}  // namespace

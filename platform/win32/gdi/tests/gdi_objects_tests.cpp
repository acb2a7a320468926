// Handles: selection answers the previous object of a kind, deletion is refused
// while an object is selected, stock objects stay, and foreign or stale handles
// fail cleanly.
#include <gtest/gtest.h>

#include <climits>

#include "test_image.h"

namespace {

using gditest::TestImage;

// The caller owns the font and must delete it, unlike one from TestImage, which deletes what it
// made.
HFONT MakeFont(const char* face, int height) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, VARIABLE_PITCH,
                       face);
}

TEST(SelectObject, ReturnsThePreviousObjectOfItsKind) {
    TestImage image(10, 10);
    HFONT large = image.MakeFont("Arial", 16);
    HFONT small = image.MakeFont("Lucida Console", 12);
    HPEN solid = image.MakePen(PS_SOLID, 0, RGB(0, 159, 0));
    HPEN dotted = image.MakePen(PS_DOT, 0, RGB(0, 159, 0));
    HBRUSH black = image.MakeBrush(RGB(0, 0, 0));

    // A new DC starts with the stock system font, black pen and white brush. Each kind has its own
    // slot, so the first pen selected answers the stock pen and not the font selected just before.
    HGDIOBJ systemFont = SelectObject(image.dc(), large);
    EXPECT_EQ(systemFont, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(image.dc(), solid), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(image.dc(), black), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(image.dc(), small), large);
    EXPECT_EQ(SelectObject(image.dc(), dotted), solid);
    // Selecting the object that is already selected answers that same object.
    EXPECT_EQ(SelectObject(image.dc(), dotted), dotted);
    EXPECT_EQ(SelectObject(image.dc(), systemFont), small);
}

TEST(DeleteObject, IsRefusedWhileTheObjectIsSelected) {
    TestImage image(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    HGDIOBJ previous = SelectObject(image.dc(), pen);
    // A refused deletion must leave the pen usable: it is deleted successfully as soon as the old
    // pen is back in the DC.
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(image.dc(), previous);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    // A stale handle selects nothing and leaves the DC's pen as it was.
    EXPECT_EQ(SelectObject(image.dc(), pen), nullptr);
    // Selecting the pen that should still be current answers itself, which shows that the failed
    // selection above changed nothing.
    EXPECT_EQ(SelectObject(image.dc(), previous), previous);
}

TEST(DeleteObject, SucceedsOnceTheDcHoldingItIsDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = MakeFont("Arial", 16);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    SelectObject(dc, font);
    SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(font));
    // Deleting the DC ends its hold on the font and brush without the old objects having to be
    // selected back first.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(DeleteObject, LeavesStockObjectsInPlace) {
    for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT,
                      DEFAULT_GUI_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr) << index;
        // Deleting a stock object reports success but has no effect: the same index still gives
        // the same handle.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(index), stock);
    }
    // Index 9 is a gap among the stock numbers and the next two lie outside them; each must answer
    // null.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(INT_MAX), nullptr);
}

TEST(Handles, OfTheWrongKindOrUnknownFailCleanly) {
    TestImage image(10, 10);
    HPEN pen = image.MakePen(PS_SOLID, 0, RGB(255, 255, 255));
    HDC stale = CreateCompatibleDC(nullptr);
    DeleteDC(stale);
    RECT rect = {0, 0, 5, 5};
    SIZE size;
    POINT point;
    // The four handles are null, a deleted DC, a live object of another kind and a value that was
    // never a handle. Every call has to look the handle up and check its kind before using it.
    for (HDC dc : {static_cast<HDC>(nullptr), stale, reinterpret_cast<HDC>(pen), reinterpret_cast<HDC>(1)}) {
        EXPECT_FALSE(TextOutA(dc, 0, 0, "A", 1));
        EXPECT_FALSE(GetTextExtentPoint32A(dc, "A", 1, &size));
        EXPECT_EQ(DrawTextA(dc, "A", 1, &rect, 0), 0);
        EXPECT_FALSE(MoveToEx(dc, 0, 0, &point));
        EXPECT_FALSE(LineTo(dc, 1, 1));
        EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
        EXPECT_EQ(FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
        EXPECT_EQ(SelectObject(dc, pen), nullptr);
        EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
        // The failure value differs by function because 0 can be a real answer: it is black as a
        // colour, and TA_LEFT with TA_TOP as an alignment.
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetTextAlign(dc, 0), GDI_ERROR);
        EXPECT_FALSE(DeleteDC(dc));
        if (dc) {   // NULL asks for a screen-compatible DC
            EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
        }
    }
    // A pen is no brush, a DC no object.
    EXPECT_EQ(FillRect(image.dc(), &rect, reinterpret_cast<HBRUSH>(pen)), 0);
    EXPECT_EQ(SelectObject(image.dc(), image.dc()), nullptr);
    EXPECT_FALSE(DeleteObject(image.dc()));
    EXPECT_FALSE(DeleteObject(nullptr));
    // Bad arguments on a good DC.
    EXPECT_EQ(FillRect(image.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(TextOutA(image.dc(), 0, 0, "A", -1));
    EXPECT_FALSE(TextOutA(image.dc(), 0, 0, nullptr, 3));
    // A null string is accepted when the length is 0, since no character has to be read; with
    // length 3 it is refused.
    EXPECT_TRUE(TextOutA(image.dc(), 0, 0, nullptr, 0));
    EXPECT_FALSE(GetTextExtentPoint32A(image.dc(), "A", 1, nullptr));
    // DrawTextA takes -1 as "up to the closing zero", but no other negative length, and -1 needs a
    // string to read.
    EXPECT_EQ(DrawTextA(image.dc(), "A", -2, &rect, 0), 0);
    EXPECT_EQ(DrawTextA(image.dc(), nullptr, -1, &rect, 0), 0);
    // The background modes are TRANSPARENT, 1, and OPAQUE, 2. The refusal answers 0, which is
    // neither of them.
    EXPECT_EQ(SetBkMode(image.dc(), 3), 0);
    EXPECT_EQ(CreatePen(7, 0, 0), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST(DeviceContext, SettersAnswerThePreviousValue) {
    TestImage image(10, 10);
    // The first answer of each setter shows the default of a new DC: opaque background, white
    // behind black text, and text aligned left and top.
    EXPECT_EQ(SetBkMode(image.dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(image.dc(), OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkColor(image.dc(), RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(image.dc()), RGB(1, 2, 3));
    EXPECT_EQ(SetTextColor(image.dc(), RGB(0, 159, 0)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(image.dc()), RGB(0, 159, 0));
    EXPECT_EQ(SetTextAlign(image.dc(), TA_RIGHT), static_cast<UINT>(TA_LEFT | TA_TOP));
    // The new alignment replaces the old one as a whole and is not merged with it: TA_RIGHT is
    // gone from the value read next.
    EXPECT_EQ(SetTextAlign(image.dc(), TA_BOTTOM), static_cast<UINT>(TA_RIGHT));
    EXPECT_EQ(GetTextAlign(image.dc()), static_cast<UINT>(TA_BOTTOM));
    POINT previous;
    MoveToEx(image.dc(), 4, 5, nullptr);
    MoveToEx(image.dc(), 6, 7, &previous);
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 5);
}

// A DC without an image still has a font to measure with, and drawing on it succeeds without
// effect. Writing it as a PNG fails, as there are no pixels to write.
TEST(DeviceContext, MemoryDcMeasuresTextAndDrawsNowhere) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HFONT font = MakeFont("Arial", 16);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "MENU", 4, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(size.cy, 16);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "MENU", 4));
    EXPECT_FALSE(gdihost::WritePng(dc, "/tmp/never-written.png"));
    // The font has to leave the DC first, or its deletion would be refused.
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(CreateImageDC, RefusesABufferItCannotDrawInto) {
    // Large enough for the biggest buffer accepted below, four rows of 64 bytes. A row needs width
    // * 4 bytes, so for width 4 a pitch of 16 or 64 is taken and 15 is refused. In the last case
    // two rows of INT_MAX / 2 + 1 bytes come to 2147483648, one more than an int holds.
    static uint8_t pixels[64 * 4 * 4];
    struct Case {
        int32_t width, height, pitch;
        void* bits;
        bool made;
    } cases[] = {
        {4, 4, 16, pixels, true},     {4, 4, 64, pixels, true},   {4, 4, 15, pixels, false},
        {0, 4, 16, pixels, false},    {4, 0, 16, pixels, false},  {-4, 4, 16, pixels, false},
        {4, 4, 16, nullptr, false},   {4, 4, -16, pixels, false}, {100000, 1, INT_MAX, pixels, false},
        {4, 2, INT_MAX / 2 + 1, pixels, false},
    };
    for (const Case& c : cases) {
        HDC dc = gdihost::CreateImageDC(c.width, c.height, c.pitch, c.bits);
        EXPECT_EQ(dc != nullptr, c.made) << c.width << "x" << c.height << " pitch " << c.pitch;
        gdihost::Surface surface;
        if (dc) {
            ASSERT_TRUE(gdihost::GetSurface(dc, &surface));
            EXPECT_EQ(surface.width, c.width);
            // The pitch must come back as given: 64 for the padded case, not the 16 bytes its
            // pixels need.
            EXPECT_EQ(surface.pitchBytes, c.pitch);
            DeleteDC(dc);
        }
    }
}

TEST(Objects, CreatedAndDeletedLeaveNoneBehind) {
    // Other live objects may exist already, so the test compares with this count and not with
    // zero.
    size_t before = gdihost::LiveObjectCount();
    {
        TestImage image(20, 20);
        SelectObject(image.dc(), image.MakeFont("Arial", 16));
        SelectObject(image.dc(), image.MakePen(PS_DOT, 0, 0));
        image.MakeBrush(0);
        // The four are the image's DC, the font, the pen and the brush, which counts although it
        // was never selected.
        EXPECT_EQ(gdihost::LiveObjectCount(), before + 4);
    }
    // The font and pen were still selected when the image went out of scope, so its destructor has
    // to release them from the DC before deleting them, or they would remain in the count.
    EXPECT_EQ(gdihost::LiveObjectCount(), before);
}

}  // namespace

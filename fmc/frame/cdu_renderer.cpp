/*
 * Paints the character cells of cduScreenBuffer with GDI into the bitmap of the gauge's element.
 * The gauge callback makes pens and fonts at installation, runs CduDrawStep before each draw and
 * frees the GDI objects at the end. CduDrawStep moves the brightness towards the knob and chooses
 * between a picture from RenderCduScreen and a black screen from ClearCduScreen. Both compare with
 * drawnScreen and report whether they painted, and only then is the element marked for redraw.
 * Positions and font sizes derive from the image size that CreateCduFonts stores, so it must run
 * before anything is drawn.
 */
#include "fmc/frame/cdu_renderer.h"

#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/frame/key_sources.h"
#include "fmc/pages/page_frame.h"
#include "gaugekit/gauge_guard.h"
#include "gaugekit/hub_records.h"

// Refreshed from the electrical record at each drawing step; without that record the last value
// stays in force.
int32_t cduDisplayPowerWord = 2;

namespace {

// These three codes as the first byte of a cell ask for entry boxes instead of text, so no text
// can begin with them.
constexpr int kFirstBoxCharacter = 127;
constexpr char kDecimalBoxCharacter = '~';
constexpr char kPositionBoxCharacter = '}';
// A latitude and a longitude of boxes: hemisphere, degrees, minutes, tenths.
constexpr int kPositionBoxCount = 18;
// Boxes kept from the screen's edge.
constexpr int32_t kBoxMargin = 4;
constexpr int32_t kScratchpadIndent = 10;
constexpr int32_t kOddRowDrop = 3;
constexpr int kMaxCellChars = 39;
// Size codes: 0 large, 1 small, 2..99 extra large; 100 + n and 1000 + n mixed.
constexpr int32_t kSizeSmallFirst = 100;
// 103 draws the first 3 characters small and the rest large; 1003 draws the first 3 large and the
// rest small.
constexpr int32_t kSizeLargeFirst = 1000;
// Not a GDI alignment flag but a mark of this renderer, so it must not reach SetTextAlign.
constexpr int32_t kQuarterCentred = 5000;

int32_t imageWidth;
int32_t imageHeight;
// For an image 240 pixels high u is 15 and a is 20.
double unitPixels;        // u = H / 16
double largePixels;       // a = 4u / 3
HFONT largeFont;
HFONT smallFont;
HFONT extraLargeFont;
HPEN solidPen;
HPEN dottedPen;
HBRUSH blackBrush;
// The brightness the pens were made with. A pen's colour is fixed when it is created, so a
// difference from cduDrawnBrightness means new pens.
float pensBrightness = kCduStartBrightness;
// Drawing is done on every second call of CduDrawStep; 0 makes the next call a pause.
int32_t drawToggle = 1;
// Lets the first picture out before any key has set the alive word.
int32_t firstDraw = 1;
int32_t knobRead;
// Whether the screen buffer was there when the fonts were made; without it CduDrawStep draws
// nothing.
int32_t fontsWithBuffer;

// What the screen image shows: the cells, the page (its separator line), the
// brightness and the image they were drawn with. The same again is not drawn
// again: the picture would come out byte for byte as it is. Nor is a black
// screen cleared again marked for redraw.
struct DrawnScreen {
    // Set only after a complete picture; while it is 0 the other fields prove nothing about the
    // text on the image.
    int32_t valid;
    int32_t black;                     // the image was cleared and nothing drawn since
    CduScreenCell cells[kCduScreenRows * kCduScreenColumns];
    int32_t pageId;
    float brightness;
    const IMAGE* image;
    // A byte copy of the image header, so a header rewritten at the same address, with a new DC
    // for instance, counts as another image.
    IMAGE imageState;
    int32_t width;
    int32_t height;
};
DrawnScreen drawnScreen;

// The page is compared apart from the cells because the separator line depends on it and appears
// in no cell. -1 stands for no page known.
int32_t PageIdShown() {
    return fmcDataTable != nullptr && fmcDataTable->cduPageId != nullptr ? *fmcDataTable->cduPageId : -1;
}

// Both ways in come after ElementDc has ruled out a null element or image, which this function
// needs.
bool SameImage(const PELEMENT_HEADER element) {
    const DrawnScreen& d = drawnScreen;
    return d.image == element->image && std::memcmp(&d.imageState, element->image, sizeof(IMAGE)) == 0 &&
           d.width == imageWidth && d.height == imageHeight;
}

bool SameAsDrawn(const PELEMENT_HEADER element) {
    const DrawnScreen& d = drawnScreen;
    return d.valid && d.pageId == PageIdShown() && d.brightness == cduDrawnBrightness && SameImage(element) &&
           std::memcmp(d.cells, cduScreenBuffer->cells, sizeof(d.cells)) == 0;
}

// Shared by picture and black screen, as either can be skipped only on the very image it was
// painted on.
void KeepImage(const PELEMENT_HEADER element) {
    DrawnScreen& d = drawnScreen;
    d.image = element->image;
    std::memcpy(&d.imageState, element->image, sizeof(IMAGE));
    d.width = imageWidth;
    d.height = imageHeight;
}

// Must follow the last drawing call: it declares the image equal to the buffer's present cells and
// no longer black.
void KeepDrawn(const PELEMENT_HEADER element) {
    DrawnScreen& d = drawnScreen;
    std::memcpy(d.cells, cduScreenBuffer->cells, sizeof(d.cells));
    d.pageId = PageIdShown();
    d.brightness = cduDrawnBrightness;
    KeepImage(element);
    d.valid = 1;
    d.black = 0;
}

HDC ElementDc(PELEMENT_HEADER element) {
    if (element == nullptr || element->image == nullptr) return nullptr;
    return static_cast<HDC>(element->image->hdc);
}

// Any code outside 1 to 99 gives the large font, so 0 needs no case of its own.
HFONT FontOfSize(int32_t size) {
    if (size == 1) return smallFont;
    if (size >= 2 && size <= 99) return extraLargeFont;
    return largeFont;
}

// Multiplying before dividing spreads the rounding over the rows instead of adding it up towards
// the bottom.
int32_t RowTop(int row) { return row * imageHeight / kCduScreenRows; }
int32_t TextTop(int row) { return RowTop(row) + (row % 2 == 1 ? kOddRowDrop : 0); }
// On a width of 300 columns 0 to 4 stand at 0, 75, 150, 225 and 300; column 4 is the right edge,
// so its text has to run leftwards.
int32_t ColumnAnchor(int column) { return column * imageWidth / 4; }
// The centre of the column's quarter of the screen; column 2 has none.
int32_t QuarterCentre(int column) {
    // Column 2 lies on the border between two quarters, so columns 3 and 4 move down by one. On a
    // width of 300 the centres of columns 0, 1, 3 and 4 are 37, 112, 187 and 262.
    const int quarter = column <= 1 ? column : column - 1;
    return imageWidth / 8 + quarter * imageWidth / 4;
}

// Measures in the font now selected, so the caller selects the large font first. If the measuring
// fails the width stays 0, and BoxesThatFit then gives 0.
int32_t BoxWidth(HDC dc) {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, "O", 1, &size);
    return size.cx;
}

// The boxes that fit across the screen with their margins.
int32_t BoxesThatFit(int32_t boxWidth) {
    if (boxWidth <= 0) return 0;
    // A width of 300 leaves 292 between the margins, room for 18 boxes 16 pixels wide.
    const int32_t room = imageWidth - 2 * kBoxMargin;
    return room > 0 ? room / boxWidth : 0;
}

int32_t BoxGroupStart(int32_t column, int32_t boxes, int32_t boxWidth) {
    // The right-hand group ends at the margin: 4 boxes of 16 pixels on a width of 300 start at 300
    // - 64 - 4 = 232.
    return column == 0 ? kBoxMargin : imageWidth - boxes * boxWidth - kBoxMargin;
}

void Line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A left edge, then each box's top, right and bottom edges.
void DrawBoxRow(HDC dc, int32_t left, int32_t top, int32_t boxWidth, int32_t height, int32_t boxes) {
    // LineTo leaves out its end point, so the + 1 takes the upright down to the bottom edge's own
    // row of pixels.
    Line(dc, left, top, left, top + height + 1);
    for (int32_t i = 0; i < boxes; ++i) {
        const int32_t boxLeft = left + i * boxWidth;
        const int32_t boxRight = boxLeft + boxWidth;
        Line(dc, boxLeft, top, boxRight, top);
        Line(dc, boxRight, top, boxRight, top + height + 1);
        Line(dc, boxLeft, top + height, boxRight, top + height);
    }
}

// Blanks box index of a row (its interior and its top and bottom edges) and
// writes the separator into it.
void BlankBox(HDC dc, int32_t left, int32_t top, int32_t boxWidth, int32_t height, int32_t index,
              const char* separator) {
    // FillRect leaves out the right and bottom sides of the rectangle. Starting one pixel in and
    // ending at the next upright keeps both uprights, and the + 1 below takes the bottom edge
    // away.
    const RECT blank = {left + index * boxWidth + 1, top, left + (index + 1) * boxWidth, top + height + 1};
    FillRect(dc, &blank, blackBrush);
    // The separator needs its own alignment, whatever the last text cell set; the former one is
    // put back for the cells that follow.
    const UINT previousAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOutA(dc, left + index * boxWidth + boxWidth / 2, top, separator, static_cast<int>(strlen(separator)));
    SetTextAlign(dc, previousAlign);
}

void DrawSeparatorLine(HDC dc) {
    if (fmcDataTable == nullptr || fmcDataTable->cduPageId == nullptr) return;
    const double u = unitPixels;
    const double a = largePixels;
    switch (*fmcDataTable->cduPageId) {
        case 1: case 2: case 3: case 5: case 6: case 9: case 11: case 13: case 14: case 16:
        case 20: case 21: case 23: case 24: case 27: case 28:
            // With a height of 240 this line lies at 6.8 * 15 + 5 * 20 = 202. Pages without a case
            // get no line.
            DrawCduLine(dc, 1, static_cast<int32_t>(6.8 * u + 5.0 * a), imageWidth - 1);
            break;
        case 8: case 18:
            DrawCduLine(dc, 1, static_cast<int32_t>(5.8 * u + 4.0 * a), imageWidth - 1);
            break;
        case 12:
            DrawCduLine(dc, 1, static_cast<int32_t>(3.8 * u + 2.0 * a), imageWidth - 1);
            DrawCduLine(dc, 1, static_cast<int32_t>(5.8 * u + 4.0 * a), imageWidth - 1);
            break;
        default:
            break;
    }
}

void DrawBoxCell(HDC dc, const CduScreenCell& cell, int row, int column) {
    // Boxes grow inwards from the left or right edge, so the columns between have none.
    if (column != 0 && column != 4) return;
    const int32_t top = RowTop(row);
    const int32_t height = static_cast<int32_t>(unitPixels);
    switch (static_cast<uint8_t>(cell.text[0])) {
        case kFirstBoxCharacter:
            // In a box cell the alignment field carries the number of boxes, not an alignment; the
            // decimal boxes below read it the same way.
            DrawEntryBoxes(dc, ColumnAnchor(column), top, column, height, cell.alignment);
            break;
        case kDecimalBoxCharacter:
            DrawDecimalEntryBoxes(dc, ColumnAnchor(column), top, column, height, cell.alignment);
            break;
        default:
            DrawPositionEntryBoxes(dc, ColumnAnchor(column), top, column, height);
            // Reached only by the position character, since RenderCduScreen sends no other here.
            // The number of boxes is fixed, so the alignment field is not read.
            break;
    }
}

// Text is placed in one of three ways: at the column's anchor, at the centre of its quarter of the
// screen, or, for row 13, at the indent of the scratchpad.
void DrawSingleFontCell(HDC dc, const char* text, int length, const CduScreenCell& cell, int row, int column,
                        COLORREF green) {
    const HGDIOBJ previousFont = SelectObject(dc, FontOfSize(cell.sizeCode));
    SetTextColor(dc, green);
    const int32_t alignment = cell.alignment;
    if (alignment != kQuarterCentred) SetTextAlign(dc, static_cast<UINT>(alignment));
    // Opaque text paints a black field behind itself. From text in row 12 on, the cells leave what
    // is already drawn around them; RenderCduScreen sets opaque again for its next picture.
    if (row == 12) SetBkMode(dc, TRANSPARENT);
    if (alignment != kQuarterCentred || column == 2 || row == 13) {
        // The outer columns override the cell's alignment, so their text runs into the screen and
        // not off its edge.
        if (column == 0) SetTextAlign(dc, TA_LEFT);
        if (column == 4) SetTextAlign(dc, TA_RIGHT);
        if (row == 13) {
            // The scratchpad takes RowTop instead of TextTop, so it does not get the drop of 3
            // pixels of the other odd rows.
            TextOutA(dc, ColumnAnchor(column) + kScratchpadIndent, RowTop(13), text, length);
        } else {
            TextOutA(dc, ColumnAnchor(column), TextTop(row), text, length);
        }
    } else {
        SetTextAlign(dc, TA_CENTER);
        TextOutA(dc, QuarterCentre(column), TextTop(row), text, length);
    }
    SelectObject(dc, previousFont);
}

// Two fonts in one cell: the first n characters in one, the rest in the other,
// both on a common bottom line.
void DrawMixedFontCell(HDC dc, const char* text, int length, const CduScreenCell& cell, int row, int column,
                       COLORREF green) {
    const int32_t size = cell.sizeCode;
    const bool largeFirst = size >= kSizeLargeFirst;
    int32_t split = largeFirst ? size - kSizeLargeFirst : size - kSizeSmallFirst;
    // Without this limit a code of 110 on a text of 4 characters would give the second part a
    // length of -6.
    if (split > length) split = length;
    HFONT firstFont = largeFirst ? largeFont : smallFont;
    HFONT restFont = largeFirst ? smallFont : largeFont;
    const HGDIOBJ previousFont = SelectObject(dc, firstFont);
    SIZE first = {0, 0};
    GetTextExtentPoint32A(dc, text, split, &first);
    SelectObject(dc, restFont);
    SIZE rest = {0, 0};
    GetTextExtentPoint32A(dc, text + split, length - split, &rest);
    // GDI aligns each TextOutA by itself, so the joint width is measured first and the start of
    // the whole is worked out here. In column 4 on a width of 300, 60 pixels of text start at 240.
    const int32_t width = first.cx + rest.cx;
    const int32_t alignment = cell.alignment;
    int32_t start = ColumnAnchor(column);
    if (column == 0) start = 0;
    else if (column == 4 || alignment == TA_RIGHT) start = ColumnAnchor(column) - width;
    else if (alignment == TA_CENTER) start = ColumnAnchor(column) - width / 2;
    else if (alignment == kQuarterCentred && column != 2 && row != 13) start = QuarterCentre(column) - width / 2;
    // The taller part sets the bottom line, so neither part rises above the top of its row.
    const int32_t bottom = TextTop(row) + (first.cy > rest.cy ? first.cy : rest.cy);
    if (row == 12) SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, green);
    // TA_BOTTOM includes left alignment, as TA_LEFT is 0, so start is the left edge of each part.
    SetTextAlign(dc, TA_BOTTOM);
    SelectObject(dc, firstFont);
    TextOutA(dc, start, bottom, text, split);
    SelectObject(dc, restFont);
    // The second part begins where the first ends. The shift of one pixel leaves the small part
    // one pixel above the large one in either order.
    TextOutA(dc, start + first.cx, largeFirst ? bottom - 1 : bottom + 1, text + split, length - split);
    SelectObject(dc, previousFont);
}

// GDI does not delete a pen still selected into a DC, so the drawing functions put the former one
// back. The handles are set to null, which makes a second call do nothing.
void DeletePensAndBrush() {
    if (solidPen != nullptr) DeleteObject(solidPen);
    if (dottedPen != nullptr) DeleteObject(dottedPen);
    if (blackBrush != nullptr) DeleteObject(blackBrush);
    solidPen = nullptr;
    dottedPen = nullptr;
    blackBrush = nullptr;
}

}  // namespace

// Takes over the image size and makes the three fonts for it; all later positions rest on these
// values.
void CreateCduFonts(int32_t width, int32_t height) {
    if (electricalRecord != nullptr) cduDisplayPowerWord = electricalRecord->leftMainAcBus;
    fontsWithBuffer = cduScreenBuffer != nullptr;
    imageWidth = width;
    imageHeight = height;
    // Equal cells in new fonts give another picture, so the remembered one must not suppress the
    // next drawing or clearing.
    drawnScreen.valid = 0;
    drawnScreen.black = 0;
    unitPixels = height / 16.0;
    largePixels = unitPixels * 4.0 / 3.0;
    DeleteCduFonts();
    const auto makeFont = [](double pixels, const char* face) {
        // A positive height asks GDI for the height of the character cell; fractions of a pixel
        // are cut off. At a height of 240 the three fonts ask for 20, 15 and 24 pixels.
        return CreateFontA(static_cast<int>(pixels), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, face);
    };
    largeFont = makeFont(largePixels, "Arial");
    smallFont = makeFont(unitPixels, "Lucida Console");
    extraLargeFont = makeFont(largePixels * 1.2, "Arial");
}

void DeleteCduFonts() {
    if (largeFont != nullptr) DeleteObject(largeFont);
    if (smallFont != nullptr) DeleteObject(smallFont);
    if (extraLargeFont != nullptr) DeleteObject(extraLargeFont);
    largeFont = nullptr;
    smallFont = nullptr;
    extraLargeFont = nullptr;
}

// Mode 0 makes the set without deleting, so it needs null handles or the old objects are lost; 1
// replaces the set; 2 only deletes it.
void CreateCduPens(int32_t mode) {
    if (mode != 0) DeletePensAndBrush();
    if (mode == 2) return;
    const COLORREF green = BrightnessGreen(cduDrawnBrightness);
    solidPen = CreatePen(PS_SOLID, 0, green);
    // Width 0 gives a pen of one pixel, and GDI draws the dotted style only at that width.
    dottedPen = CreatePen(PS_DOT, 0, green);
    blackBrush = CreateSolidBrush(RGB(0, 0, 0));
}

// Returns 1 when the image was filled, 0 when nothing was painted.
int32_t ClearCduScreen(PELEMENT_HEADER element) {
    HDC dc = ElementDc(element);
    if (dc == nullptr) return 0;
    const bool wasBlack = drawnScreen.black && SameImage(element);
    // Reset even when the fill is skipped, so the next picture is drawn in full.
    drawnScreen.valid = 0;
    SetBkColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    // Black and untouched since the last clear: filling it again changes no pixel.
    if (wasBlack) return 0;
    const RECT whole = {0, 0, imageWidth + 1, imageHeight + 1};
    FillRect(dc, &whole, blackBrush);
    KeepImage(element);
    drawnScreen.black = 1;
    return 1;
}

void DrawCduLine(HDC dc, int32_t x, int32_t y, int32_t length) {
    const HGDIOBJ previousPen = SelectObject(dc, dottedPen);
    // The end point is left out: from x = 1 with length 299 the last pixel is 299, the right edge
    // of an image 300 wide.
    Line(dc, x, y, x + length, y);
    SelectObject(dc, previousPen);
}

// The x argument is ignored; the column alone places the boxes. A count too large for the screen
// is cut to what fits.
void DrawEntryBoxes(HDC dc, int32_t, int32_t y, int32_t column, int32_t height, int32_t count) {
    const HGDIOBJ previousFont = SelectObject(dc, largeFont);
    const int32_t boxWidth = BoxWidth(dc);
    const int32_t fit = BoxesThatFit(boxWidth);
    if (count > fit) count = fit;
    if (count > 0) DrawBoxRow(dc, BoxGroupStart(column, count, boxWidth), y, boxWidth, height, count);
    SelectObject(dc, previousFont);
}

// count digits, a point and one digit.
void DrawDecimalEntryBoxes(HDC dc, int32_t, int32_t y, int32_t column, int32_t height, int32_t count) {
    const HGDIOBJ previousFont = SelectObject(dc, largeFont);
    const int32_t boxWidth = BoxWidth(dc);
    // Two places are kept back for the point and the last digit. A count of 3 gives 5 boxes, and
    // box 3 becomes the point: three digits, point, one digit.
    const int32_t fit = BoxesThatFit(boxWidth) - 2;
    if (count > fit) count = fit;
    if (count >= 0 && fit >= 0) {
        const int32_t left = BoxGroupStart(column, count + 2, boxWidth);
        DrawBoxRow(dc, left, y, boxWidth, height, count + 2);
        BlankBox(dc, left, y, boxWidth, height, count, ".");
    }
    SelectObject(dc, previousFont);
}

// N47°26.9 W122°18.6: hemisphere, degrees, the degree sign, minutes, point, tenth.
void DrawPositionEntryBoxes(HDC dc, int32_t, int32_t y, int32_t column, int32_t height) {
    struct Separator {
        int32_t box;
        const char* text;
    };
    // Counted from 0, the example has N in box 0, 47 in 1 and 2, the degree sign in 3, 26 in 4 and
    // 5, the point in 6 and 9 in 7. Box 8 parts the two halves, and W begins in 9.
    static constexpr Separator kSeparators[] = {{3, "\xB0"}, {6, "."}, {8, " "}, {13, "\xB0"}, {16, "."}};
    const HGDIOBJ previousFont = SelectObject(dc, largeFont);
    const int32_t boxWidth = BoxWidth(dc);
    const int32_t left = BoxGroupStart(column, kPositionBoxCount, boxWidth);
    DrawBoxRow(dc, left, y, boxWidth, height, kPositionBoxCount);
    for (const Separator& separator : kSeparators) BlankBox(dc, left, y, boxWidth, height, separator.box, separator.text);
    SelectObject(dc, previousFont);
}

// Returns 1 when a new picture was painted, 0 when the image already shows it or cannot be drawn.
int32_t RenderCduScreen(PELEMENT_HEADER element) {
    HDC dc = ElementDc(element);
    if (dc == nullptr || cduScreenBuffer == nullptr) return 0;
    if (SameAsDrawn(element)) return 0;
    const COLORREF green = BrightnessGreen(cduDrawnBrightness);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    const RECT whole = {0, 0, imageWidth + 1, imageHeight + 1};
    // The whole image is painted anew, so cells that became empty need no erasing of their own.
    FillRect(dc, &whole, blackBrush);
    // The box edges use this pen, while DrawCduLine changes to the dotted one and back by itself.
    const HGDIOBJ previousPen = SelectObject(dc, solidPen);
    // Set here for the separators in the boxes too, which choose no colour themselves.
    SetTextColor(dc, green);
    DrawSeparatorLine(dc);
    for (int row = 0; row < kCduScreenRows; ++row) {
        for (int column = 0; column < kCduScreenColumns; ++column) {
            const CduScreenCell& cell = cduScreenBuffer->cells[column + kCduScreenColumns * row];
            const uint8_t first = static_cast<uint8_t>(cell.text[0]);
            if (first == kFirstBoxCharacter || first == kDecimalBoxCharacter || first == kPositionBoxCharacter) {
                DrawBoxCell(dc, cell, row, column);
                continue;
            }
            if (first == 0) continue;
            // Byte 39 may be lost in a buffer written from outside: never read past it.
            const int length = static_cast<int>(strnlen(cell.text, kMaxCellChars));
            if (cell.sizeCode < kSizeSmallFirst) {
                DrawSingleFontCell(dc, cell.text, length, cell, row, column, green);
            } else {
                DrawMixedFontCell(dc, cell.text, length, cell, row, column, green);
            }
        }
    }
    // Nothing of ours stays selected, so the pens can be remade at any time.
    SelectObject(dc, previousPen);
    KeepDrawn(element);
    return 1;
}

// Three outcomes: no power gives black, power without the alive word gives black after the first
// picture, and otherwise the cells are drawn. Either black screen resets the brightness, so the
// next picture starts from there and moves to the knob.
void CduDrawStep(PELEMENT_HEADER element) {
    if (!drawToggle) {
        drawToggle = 1;
        return;
    }
    if (electricalRecord != nullptr) cduDisplayPowerWord = electricalRecord->leftMainAcBus;
    if (fontsWithBuffer && fmcAliveWord != nullptr && cduKeyTable != nullptr && element != nullptr) {
        // Marked for redraw only when the image changed.
        int32_t drawn = 0;
        if (BusPowered(cduDisplayPowerWord)) {
            if (fmcAliveWord->alive != 1 && firstDraw != 1) {
                cduDrawnBrightness = kCduStartBrightness;
                drawn = ClearCduScreen(element);
            } else {
                const uint32_t knob = cduKeyTable->brightness != nullptr ? *cduKeyTable->brightness : 32u;
                // One step for each drawing pass: from 20 with the knob at 23 the passes show 21,
                // 22 and 23. Without a knob word the target is 32.
                if (cduDrawnBrightness > static_cast<float>(knob)) cduDrawnBrightness -= 1.0f;
                if (cduDrawnBrightness < static_cast<float>(knob)) cduDrawnBrightness += 1.0f;
                if (cduDrawnBrightness != pensBrightness) {
                    // The new pens must be ready before RenderCduScreen selects one; text takes
                    // its colour afresh in each picture.
                    CreateCduPens(1);
                    pensBrightness = cduDrawnBrightness;
                }
                drawn = RenderCduScreen(element);
                firstDraw = 0;
            }
        } else {
            cduDrawnBrightness = kCduStartBrightness;
            drawn = ClearCduScreen(element);
        }
        // With this flag off the simulator copies the image to the screen again.
        if (drawn) element->image_flags &= ~IMAGE_ON_SCREEN;
    }
    drawToggle = 0;
}

static PELEMENT_HEADER CduElement(PGAUGEHDR gauge) {
    if (gauge == nullptr || gauge->elements_list == nullptr) return nullptr;
    return gauge->elements_list[0];
}

void FSAPI CduGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR) {
    switch (service) {
        // The fonts need the size of the loaded bitmap, which is known from here on.
        case PANEL_SERVICE_POST_INSTALL: {
            knobRead = 0;
            CreateCduPens(0);
            PELEMENT_HEADER element = CduElement(gauge);
            if (element != nullptr && element->image != nullptr) {
                CreateCduFonts(element->image->dim.x, element->image->dim.y);
            }
            break;
        }
        case PANEL_SERVICE_PRE_DRAW:
            if (!fmcModuleConnected) break;
            // Done once after installation: the first picture starts at the knob's own brightness
            // instead of stepping up to it. A knob value above the maximum is also corrected in
            // the shared word.
            if (!knobRead) {
                if (cduKeyTable != nullptr && cduKeyTable->brightness != nullptr) {
                    if (*cduKeyTable->brightness > kBrightnessMax) *cduKeyTable->brightness = kBrightnessMax;
                    cduDrawnBrightness = static_cast<float>(*cduKeyTable->brightness);
                }
                knobRead = 1;
            }
            CduDrawStep(CduElement(gauge));
            break;
        case PANEL_SERVICE_POST_KILL:
            DeletePensAndBrush();
            DeleteCduFonts();
            break;
        default:
            break;
    }
}

// Returns all state to its starting values. The GDI objects go first, while their handles are
// still known; image size and fonts are then absent until the next installation.
void InitCduRenderer() {
    DeletePensAndBrush();
    DeleteCduFonts();
    cduDrawnBrightness = kCduStartBrightness;
    cduDisplayPowerWord = 2;
    imageWidth = 0;
    imageHeight = 0;
    unitPixels = 0.0;
    largePixels = 0.0;
    pensBrightness = kCduStartBrightness;
    drawToggle = 1;
    firstDraw = 1;
    knobRead = 0;
    fontsWithBuffer = 0;
    // Clears valid and black alike, so neither the next picture nor the next clearing is skipped.
    drawnScreen = {};
}

// ---- The gauge ---------------------------------------------------------------------------------

static ELEMENT_STATIC_IMAGE cduScreenElement = {
    {ELEMENT_TYPE_STATIC_IMAGE, kCduScreenBitmap, {0, 0}, {0, 0}, nullptr, nullptr, nullptr,
     IMAGE_USE_ERASE | IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION, 0, 0, nullptr},
};
// The null ends the list. CduElement takes entry 0, so the screen's image must stay first.
static PELEMENT_HEADER cduElements[] = {&cduScreenElement.header, nullptr};

// One rectangle in the screen's corner switches keyboard entry on and off.
static MOUSERECT cduMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 250, 200}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_CHILD, {0, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, GuardedMouse<ToggleCduKeyboardMode>, nullptr, nullptr, 0},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
};

// The simulator reaches this code through the callback and the mouse list named here; the element
// list supplies the bitmap that the callback paints.
GAUGEHDR cduGauge = {
    GAUGE_HEADER_VERSION_FS800, "CDU", cduElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 300, 240, 0.0f, 0.0f, CduGaugeCallback, cduMouse, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

/*
 * Turns tables of picture descriptions into numbered bitmap files. The main function checks its
 * argument and hands over to WritePanelArt, which walks the tables and has WriteArt paint each
 * picture on a fresh black canvas, let the caller's hook add to it, and save it. A canvas pairs a
 * device context with the pixel buffer it draws into, so GDI calls and direct pixel writes land in
 * the same image, and whatever stays untouched remains black and so transparent. DrawPicture
 * selects the painter by kind; the painters share Fill, Line and Text and hold no state between
 * pictures.
 */
#include "panels/art/panel_bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gaugekit/units.h"
#include "tools/bmp_file.h"
#include "tools/whole_file.h"
#include "win32/gdi/gdi_host.h"

namespace panelart {

namespace {

// Colours as GDI takes them (0x00BBGGRR); black is the transparent colour, so
// nothing opaque is drawn pure black.
constexpr COLORREF kPlateGrey = RGB(0x4A, 0x52, 0x58);
constexpr COLORREF kAmber = RGB(0xFF, 0xB0, 0x20);
constexpr COLORREF kLightWhite = RGB(0xF0, 0xF0, 0xE8);
constexpr COLORREF kBlue = RGB(0x40, 0xB0, 0xFF);
constexpr COLORREF kRed = RGB(0xE0, 0x28, 0x20);
constexpr COLORREF kLitGreen = RGB(0x90, 0xF0, 0x90);
constexpr COLORREF kGearGreen = RGB(0x30, 0xD0, 0x40);
constexpr COLORREF kFloodGrey = RGB(0x6A, 0x66, 0x58);   // the plate under the warm flood lights
constexpr COLORREF kLetteringDark = RGB(0x20, 0x20, 0x20);
// Used for rims, plate edges, plain keys and the unlit lever knob alike, so a change here shows in
// several kinds of picture.
constexpr COLORREF kCapGrey = RGB(0xB8, 0xB8, 0xB0);
constexpr COLORREF kCapFace = RGB(0x90, 0x90, 0x88);
// Also the background of drums, tapes, displays and window caps. It must stay off pure black, or
// those would turn transparent.
constexpr COLORREF kKnobGrey = RGB(0x30, 0x30, 0x30);
constexpr COLORREF kSlotGrey = RGB(0x18, 0x18, 0x18);
// Row pitch of a drum: digit d fills rows 16d to 16d + 15, so a picture needs 160 rows to hold all
// ten.
constexpr int kDrumDigitPixels = 16;

// Gives a canvas whose pixels start at zero, which is the transparent black. The caller owns the
// device context and must call DeleteDC on it.
Canvas MakeCanvas(int width, int height) {
    Canvas canvas{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0u), nullptr};
    // The context keeps the address of the vector's storage. Returning or moving the canvas
    // preserves that storage, but resizing the vector would leave the context drawing into freed
    // memory, and a copied canvas would still draw into the original's pixels.
    canvas.dc = gdihost::CreateImageDC(width, height, width * 4, canvas.pixels.data());
    return canvas;
}

// Right and bottom are exclusive, as FillRect takes them, so callers pass left + width and top +
// height.
void Fill(Canvas& c, int left, int top, int right, int bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT box = {left, top, right, bottom};
    FillRect(c.dc, &box, brush);
    DeleteObject(brush);
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, COLORREF colour, int width) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(c.dc, pen);
    MoveToEx(c.dc, x0, y0, nullptr);
    LineTo(c.dc, x1, y1);
    // The old pen goes back first, because GDI does not delete a pen properly while it is selected
    // into a context.
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

// Measures with the same face, weight and negative height (character height, not cell height) that
// Text draws with. Change the font in both places together, or the fitting will no longer match
// the drawn lettering.
int TextWidth(Canvas& c, const std::string& text, int height) {
    HFONT font = CreateFontA(-height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old = SelectObject(c.dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(c.dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(c.dc, old);
    DeleteObject(font);
    return size.cx;
}

// The largest face from `height` down to the smallest legible in which every
// line fits the width; the smallest when none does.
constexpr int kSmallestFace = 5;
int FittingFace(Canvas& c, const std::vector<std::string>& lines, int height, int room) {
    for (int h = height; h > kSmallestFace; --h) {
        bool fits = true;
        for (const std::string& line : lines) fits = fits && TextWidth(c, line, h) <= room;
        if (fits) return h;
    }
    // Reached without measuring at this size, so a caller cannot take the result as proof that the
    // text fits. A starting height of 5 or less also ends here.
    return kSmallestFace;
}

// A legend centred on its light or cap: on one line where it fits; else on two
// lines split at the space that balances them, or on one line in a smaller face,
// whichever lets the larger face fit.
void CentredText(Canvas& c, const std::string& text, COLORREF colour) {
    // The face starts at 10 at most, with two rows to spare, but never below 6: a 20-row canvas
    // gives 10, a 9-row one gives 7.
    const int height = std::max(6, std::min(c.height - 2, 10));
    const int room = c.width - 2;
    const int oneLine = FittingFace(c, {text}, height, room);
    std::vector<std::string> twoLines;
    int twoLineFace = 0;
    // Two lines share the height less one row: 20 rows allow a face of 9 each and 11 rows a face
    // of 5, while 10 rows allow only 4, which rules the split out.
    const int twoLineHeight = std::min(height, (c.height - 1) / 2);
    // A split is tried only when the single line had to shrink.
    if (oneLine < height && twoLineHeight >= kSmallestFace) {
        size_t best = std::string::npos;
        int bestWidth = 0;
        // Each space is tried as the break, and the one whose wider half is narrowest wins. On a
        // tie the earlier space is kept.
        for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', space + 1)) {
            const int widest = std::max(TextWidth(c, text.substr(0, space), twoLineHeight),
                                        TextWidth(c, text.substr(space + 1), twoLineHeight));
            if (best == std::string::npos || widest < bestWidth) {
                best = space;
                bestWidth = widest;
            }
        }
        if (best != std::string::npos) {
            twoLines = {text.substr(0, best), text.substr(best + 1)};
            twoLineFace = FittingFace(c, twoLines, twoLineHeight, room);
        }
    }
    // A tie goes to one line. This return also covers the case of no split, where twoLineFace is 0
    // and twoLines is empty, so the indexing below is reached only with both halves filled in.
    if (twoLineFace <= oneLine) {
        Text(c, text, {0, 0, c.width, c.height}, oneLine, colour, DT_CENTER | DT_VCENTER);
        return;
    }
    // Centres the pair: with 20 rows and a face of 7, top is 2 and the boxes cover rows 2 to 9 and
    // 10 to 17.
    const int top = (c.height - 2 * twoLineFace - 1) / 2;
    Text(c, twoLines[0], {0, top, c.width, top + twoLineFace + 1}, twoLineFace, colour, DT_CENTER | DT_VCENTER);
    Text(c, twoLines[1], {0, top + twoLineFace + 1, c.width, top + 2 * twoLineFace + 2}, twoLineFace, colour,
         DT_CENTER | DT_VCENTER);
}

// Splits at each '|' and keeps empty parts, so "A||C" gives three labels with a blank in the
// middle. Even an empty text yields one empty label, which is why DrawPlate can read the first
// field unchecked. The text must not be null.
std::vector<std::string> Labels(const char* text) {
    std::vector<std::string> labels;
    std::string current;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '|') {
            labels.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    labels.push_back(current);
    return labels;
}

// A picture beyond the last label gets an empty one, so a table may list fewer labels than
// pictures.
std::string LabelOf(const PanelArt& art, int picture) {
    const std::vector<std::string> labels = Labels(art.text);
    return picture < static_cast<int>(labels.size()) ? labels[picture] : "";
}

void DrawLegends(Canvas& c, uint32_t id, const std::vector<LegendTable>& tables) {
    for (const LegendTable& table : tables) {
        for (size_t i = 0; i < table.count; ++i) {
            const PanelLegend& legend = table.legends[i];
            // One set of tables serves all the pictures; the id picks out the entries belonging to
            // this one.
            if (legend.legendsId != id) continue;
            // The position is the top left of the lettering, and the box runs to the canvas's
            // right edge, so a long legend is cut only there.
            Text(c, legend.text, {legend.x, legend.y, c.width, legend.y + 12}, 9, kLegendWhite, DT_LEFT);
        }
    }
}

void DrawCaps(Canvas& c, uint32_t id, const std::vector<CapTable>& tables) {
    for (const CapTable& table : tables) {
        for (size_t i = 0; i < table.count; ++i) {
            const PanelCap& cap = table.caps[i];
            if (cap.faceId != id) continue;
            const int right = cap.x + cap.width;
            const int bottom = cap.y + cap.height;
            // Longer lettering smaller, so that it fits a small cap.
            const int height = std::min(std::strlen(cap.text) > 3 ? 7 : 9, cap.height - 2);
            if (cap.style == CAP_WINDOW) {
                Fill(c, cap.x, cap.y, right, bottom, kKnobGrey);
                Text(c, cap.text, {cap.x, cap.y, right, bottom}, height, kLegendWhite, DT_CENTER | DT_VCENTER);
                continue;
            }
            Fill(c, cap.x, cap.y, right, bottom, kCapGrey);
            // Leaves a two-pixel rim of the lighter grey showing around the cap's face.
            Fill(c, cap.x + 2, cap.y + 2, right - 2, bottom - 2, kCapFace);
            Text(c, cap.text, {cap.x, cap.y, right, bottom}, height, kLetteringDark, DT_CENTER | DT_VCENTER);
        }
    }
}

// Picture 1 is the face under the flood lights; 0 and 2 (the virtual cockpit's) plain.
void DrawFace(Canvas& c, const PanelArt& art, int picture, const std::vector<LegendTable>& legends,
              const std::vector<CapTable>& caps) {
    Fill(c, 0, 0, c.width, c.height, picture == 1 ? kFloodGrey : kPlateGrey);
    Line(c, 1, 1, c.width - 2, 1, kCapGrey, 2);
    Line(c, 1, c.height - 2, c.width - 2, c.height - 2, kCapGrey, 2);
    if (art.text[0] != '\0') Text(c, art.text, {0, 2, c.width, 14}, 9, kLegendWhite, DT_CENTER);
    // Caps come before legends, so a legend placed over a cap stays visible.
    DrawCaps(c, art.id, caps);
    DrawLegends(c, art.id, legends);
}

void DrawDisplay(Canvas& c, const std::string& label) {
    // The window is filled whatever the label, so an empty label gives an opaque dark window and
    // not a transparent picture.
    Fill(c, 0, 0, c.width, c.height, kKnobGrey);
    Text(c, label, {0, 0, c.width, c.height}, std::max(6, std::min(c.height - 4, 9)), kLegendWhite,
         DT_CENTER | DT_VCENTER);
}

// Row r shows the value top - r: a long mark and the value every 100, a short one between.
void DrawTape(Canvas& c, int topValue) {
    constexpr int kLabelEvery = 100;
    constexpr int kMarkEvery = 50;
    Fill(c, 0, 0, c.width, c.height, kKnobGrey);
    for (int row = 0; row < c.height; ++row) {
        const int value = topValue - row;
        // The sign test is needed because -50 % 50 is also 0, so marks would otherwise continue
        // below zero.
        if (value < 0 || value % kMarkEvery != 0) continue;
        const bool labelled = value % kLabelEvery == 0;
        Line(c, 0, row, labelled ? 6 : 3, row, kLegendWhite, 1);
        if (labelled) Text(c, std::to_string(value), {7, row - 5, c.width, row + 6}, 8, kLegendWhite, DT_LEFT);
    }
}

void DrawKnob(Canvas& c, const std::string& label, int position, int positions) {
    // The bottom ten rows are kept for the label, and the knob is the largest square that fits
    // above them.
    const int size = std::min(c.width, c.height - 10);
    const int cx = c.width / 2;
    const int cy = size / 2 + 1;
    Fill(c, cx - size / 2 + 2, cy - size / 2 + 1, cx + size / 2 - 2, cy + size / 2 - 1, kKnobGrey);
    // The pointer sweeps from lower left to lower right across the positions.
    const double span = positions > 1 ? 240.0 : 0.0;
    // Angles run clockwise from straight up: three positions give -120, 0 and 120 degrees. The
    // test on positions avoids dividing by zero when there is just one.
    const double degrees = -120.0 + (positions > 1 ? span * position / (positions - 1) : 0.0);
    const double radians = degrees * kPi / 180.0;
    const int length = size / 2 - 3;
    // Sine goes to x and negated cosine to y because rows count downward. On a 40 by 50 canvas the
    // pointer starts at (20, 21) with length 17; the first of three positions ends at (6, 29) and
    // the last at (34, 29), mirrored because the casts truncate toward zero.
    Line(c, cx, cy, cx + static_cast<int>(length * std::sin(radians)), cy - static_cast<int>(length * std::cos(radians)),
         kLegendWhite, 2);
    Text(c, label, {0, c.height - 10, c.width, c.height}, 8, kLegendWhite, DT_CENTER);
}

void DrawDrum(Canvas& c) {
    Fill(c, 0, 0, c.width, c.height, kKnobGrey);
    for (int digit = 0; digit < 10; ++digit) {
        Text(c, std::to_string(digit), {0, digit * kDrumDigitPixels, c.width, (digit + 1) * kDrumDigitPixels}, 12,
             kLegendWhite, DT_CENTER | DT_VCENTER);
    }
}

// A lever in its slot: the knob at detent `position` of `positions`, top down,
// with the detent's label on the knob.
void DrawDetents(Canvas& c, const std::string& label, int position, int positions, COLORREF knob) {
    const int slot = std::max(2, c.width / 6);
    Fill(c, c.width / 2 - slot / 2, 0, c.width / 2 + slot / 2, c.height, kSlotGrey);
    // The knob takes one share of the height out of positions + 1, held between 10 and 20 rows.
    const int knobHeight = std::max(10, std::min(20, c.height / std::max(2, positions + 1)));
    const int travel = c.height - knobHeight;
    // Multiplying before dividing puts the last detent exactly at the bottom. With 100 rows and
    // four positions the knob is 20 high, travel is 80, and the tops are 0, 26, 53 and 80.
    const int top = positions > 1 ? travel * position / (positions - 1) : 0;
    Fill(c, 1, top, c.width - 1, top + knobHeight, knob);
    Text(c, label, {0, top, c.width, top + knobHeight}, std::min(9, knobHeight - 2), kLetteringDark,
         DT_CENTER | DT_VCENTER);
}

void DrawButton(Canvas& c, const std::string& label, bool lit) {
    Fill(c, 0, 0, c.width, c.height, kCapGrey);
    Fill(c, 2, 2, c.width - 2, c.height - 2, lit ? kLitGreen : kCapFace);
    CentredText(c, label, kLetteringDark);
}

void DrawPointer(Canvas& c) {
    // A wedge pointing down from the top edge.
    for (int y = 0; y < c.height; ++y) {
        // The half width shrinks evenly with each row. On a 9 by 8 canvas it is 4 at the top (nine
        // pixels wide), 2 at row 4 (five pixels) and 0 at the last row, which leaves a one-pixel
        // tip.
        const int half = std::max(0, (c.width / 2) * (c.height - y) / c.height);
        Fill(c, c.width / 2 - half, y, c.width / 2 + half + 1, y + 1, kLightWhite);
    }
}

// The plate's title, then its slots and wells "x,y,w,h" (levers run in them,
// buttons sit in them).
void DrawPlate(Canvas& c, const PanelArt& art) {
    Fill(c, 0, 0, c.width, c.height, kPlateGrey);
    Line(c, 1, 1, c.width - 2, 1, kCapGrey, 2);
    Line(c, 1, c.height - 2, c.width - 2, c.height - 2, kCapGrey, 2);
    const std::vector<std::string> fields = Labels(art.text);
    Text(c, fields[0], {0, 4, c.width, 20}, 12, kLegendWhite, DT_CENTER);
    for (size_t i = 1; i < fields.size(); ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        // A field that does not give four numbers, or has no area, is skipped silently and the
        // remaining ones are still drawn.
        if (std::sscanf(fields[i].c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) continue;
        // The rim lies outside the given rectangle, so w and h are the usable inside of the slot.
        Fill(c, x - 1, y - 1, x + w + 1, y + h + 1, kCapGrey);
        Fill(c, x, y, x + w, y + h, kSlotGrey);
    }
}

// Every fourth pixel warm: the panel shows through the rest (black is transparent).
void DrawFlood(Canvas& c) {
    constexpr uint32_t kWarmGlow = 0x00C09040;   // 0x00RRGGBB
    for (int y = 0; y < c.height; ++y) {
        // Even rows light columns 0, 4, 8 and odd rows 2, 6, 10, which staggers the dots. This
        // writes to the buffer directly, hence the red-first order of the constant, unlike the
        // COLORREF values above.
        for (int x = (y % 2) * 2; x < c.width; x += 4) c.pixels[static_cast<size_t>(y) * c.width + x] = kWarmGlow;
    }
}

// Each kind in the enum has its case and there is no default, so a new kind without one would
// produce a plain black picture. Kinds that ignore the picture index draw the same image for each
// of their pictures.
void DrawPicture(Canvas& c, const PanelArt& art, int picture, const std::vector<LegendTable>& legends,
                 const std::vector<CapTable>& caps) {
    switch (art.kind) {
        case ART_PLATE: DrawPlate(c, art); break;
        case ART_LEGENDS: DrawLegends(c, art.id, legends); break;
        case ART_LIGHT_AMBER: Fill(c, 0, 0, c.width, c.height, kAmber); CentredText(c, art.text, kLetteringDark); break;
        case ART_LIGHT_WHITE: Fill(c, 0, 0, c.width, c.height, kLightWhite); CentredText(c, art.text, kLetteringDark); break;
        case ART_LIGHT_BLUE: Fill(c, 0, 0, c.width, c.height, kBlue); CentredText(c, art.text, kLetteringDark); break;
        case ART_LIGHT_RED: Fill(c, 0, 0, c.width, c.height, kRed); CentredText(c, art.text, kLightWhite); break;
        case ART_SWITCH:
            Fill(c, 0, 0, c.width, c.height, kCapGrey);
            Fill(c, 2, 2, c.width - 2, c.height - 2, kCapFace);
            // The cap's name across its top, in a smaller face where it would not fit.
            Text(c, art.text, {0, 2, c.width, 14}, FittingFace(c, {art.text}, 8, c.width - 4), kLetteringDark, DT_CENTER);
            break;
        case ART_KNOB: DrawKnob(c, LabelOf(art, picture), picture, art.pictures); break;
        // A two-pixel bar over the full height; the black on both sides stays transparent.
        case ART_NEEDLE: Fill(c, c.width / 2 - 1, 0, c.width / 2 + 1, c.height, kLegendWhite); break;
        case ART_DRUM: DrawDrum(c); break;
        case ART_KEY:
            Fill(c, 0, 0, c.width, c.height, kCapGrey);
            CentredText(c, art.text, kLetteringDark);
            break;
        case ART_DETENTS: DrawDetents(c, LabelOf(art, picture), picture, art.pictures, kCapGrey); break;
        case ART_DETENTS_LIT: DrawDetents(c, LabelOf(art, picture), picture, art.pictures, kRed); break;
        case ART_BUTTON: DrawButton(c, art.text, picture == 1); break;
        case ART_BUTTON_LIT_FIRST: DrawButton(c, art.text, picture == 0); break;
        case ART_POINTER: DrawPointer(c); break;
        case ART_FLOOD: DrawFlood(c); break;
        case ART_FACE: DrawFace(c, art, picture, legends, caps); break;
        case ART_DISPLAY: DrawDisplay(c, LabelOf(art, picture)); break;
        case ART_LIGHT_GREEN: Fill(c, 0, 0, c.width, c.height, kGearGreen); CentredText(c, art.text, kLetteringDark); break;
        case ART_TAPE: DrawTape(c, std::atoi(art.text)); break;
    }
}

bool WriteArt(const std::string& folder, const PanelArt& art, const std::vector<LegendTable>& legends,
              const std::vector<CapTable>& caps, ExtraDrawing extra) {
    for (int picture = 0; picture < art.pictures; ++picture) {
        Canvas canvas = MakeCanvas(art.width, art.height);
        if (canvas.dc == nullptr) return false;
        DrawPicture(canvas, art, picture, legends, caps);
        // The hook runs after the kind's own drawing, so its additions lie on top, and before the
        // pixels are encoded, so they reach the file.
        if (extra != nullptr) extra(canvas, art, picture);
        const std::vector<uint8_t> bytes = bmpfile::Bmp24(canvas.width, canvas.height, canvas.pixels.data());
        // Released before the write is attempted, so the failure return below does not leak the
        // context.
        DeleteDC(canvas.dc);
        // Pictures take consecutive numbers: id 300 with three pictures fills 300.bmp to 302.bmp.
        // Ids in the tables must leave that gap, or two entries write to the same path.
        const std::string path = folder + "/" + std::to_string(art.id + picture) + ".bmp";
        if (!wholefile::Write(path.c_str(), bytes.data(), bytes.size())) {
            std::perror(path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// The box is taken by value because DrawTextA wants a writable rectangle; the caller's copy is not
// affected.
void Text(Canvas& c, const std::string& text, RECT box, int height, COLORREF colour, UINT align) {
    HFONT font = CreateFontA(-height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old = SelectObject(c.dc, font);
    // Keeps the fill behind the letters; in the default opaque mode GDI would paint a background
    // box around them.
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, colour);
    // DT_VCENTER works only together with DT_SINGLELINE, so the flag is added here for all
    // callers.
    DrawTextA(c.dc, text.c_str(), -1, &box, align | DT_SINGLELINE);
    SelectObject(c.dc, old);
    DeleteObject(font);
}

bool WritePanelArt(const std::string& folder, const std::vector<ArtTable>& tables,
                   const std::vector<LegendTable>& legends, ExtraDrawing extra, const std::vector<CapTable>& caps) {
    for (const ArtTable& table : tables) {
        for (size_t i = 0; i < table.count; ++i) {
            // The first failure ends the run, and files already written stay in the folder.
            if (!WriteArt(folder, table.art[i], legends, caps, extra)) return false;
        }
    }
    return true;
}

// Exit code 2 means wrong usage, 1 a failed picture and 0 success, so a build step can stop on a
// failure.
int PanelBitmapsMain(int argc, char** argv, const char* name, const std::vector<ArtTable>& tables,
                     const std::vector<LegendTable>& legends, ExtraDrawing extra, const std::vector<CapTable>& caps) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", name);
        return 2;
    }
    return WritePanelArt(argv[1], tables, legends, extra, caps) ? 0 : 1;
}

}  // namespace panelart

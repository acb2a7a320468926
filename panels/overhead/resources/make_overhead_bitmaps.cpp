// make_overhead_bitmaps DIR: draws the overhead's pictures into DIR/<id>.bmp, one
// 24-bit bitmap per element picture, from the gauges' art tables: plates with
// their titles, legends on black (the simulator's transparent colour), lettered
// lights and push buttons, selector knobs with a pointer per position, needles
// and digit drums.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "panels/overhead/electrics_art.h"
#include "panels/overhead/fuel_art.h"
#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/pneumatics_art.h"
#include "panels/overhead/pressurization_art.h"
#include "tools/bmp_file.h"
#include "tools/whole_file.h"
#include "win32/gdi/gdi_host.h"
#include "win32/gdi/wingdi.h"

namespace {

// Colours as GDI takes them (0x00BBGGRR); black is the transparent colour, so
// nothing opaque is drawn pure black.
constexpr COLORREF kPlateGrey = RGB(0x4A, 0x52, 0x58);
constexpr COLORREF kLegendWhite = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kAmber = RGB(0xFF, 0xB0, 0x20);
constexpr COLORREF kLightWhite = RGB(0xF0, 0xF0, 0xE8);
constexpr COLORREF kBlue = RGB(0x40, 0xB0, 0xFF);
constexpr COLORREF kLetteringDark = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kCapGrey = RGB(0xB8, 0xB8, 0xB0);
constexpr COLORREF kKnobGrey = RGB(0x30, 0x30, 0x30);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr double kPi = 3.14159265358979323846;
constexpr int kDrumDigitPixels = 16;

struct Canvas {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    HDC dc;
};

Canvas MakeCanvas(int width, int height) {
    Canvas canvas{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0u), nullptr};
    canvas.dc = gdihost::CreateImageDC(width, height, width * 4, canvas.pixels.data());
    return canvas;
}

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
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

void Text(Canvas& c, const std::string& text, RECT box, int height, COLORREF colour, UINT align) {
    HFONT font = CreateFontA(-height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old = SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, colour);
    DrawTextA(c.dc, text.c_str(), -1, &box, align | DT_SINGLELINE);
    SelectObject(c.dc, old);
    DeleteObject(font);
}

void CentredText(Canvas& c, const std::string& text, COLORREF colour) {
    const int height = std::max(6, std::min(c.height - 2, 10));
    Text(c, text, {0, 0, c.width, c.height}, height, colour, DT_CENTER | DT_VCENTER);
}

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

void DrawLegends(Canvas& c, uint32_t id, int picture) {
    auto draw = [&](const OverheadLegend* legends, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (legends[i].legendsId != id) continue;
            Text(c, legends[i].text, {legends[i].x, legends[i].y, c.width, legends[i].y + 12}, 9, kLegendWhite, DT_LEFT);
        }
    };
    draw(kHydraulicsLegends, std::size(kHydraulicsLegends));
    draw(kElectricsLegends, std::size(kElectricsLegends));
    draw(kFuelLegends, std::size(kFuelLegends));
    draw(kPneumaticsLegends, std::size(kPneumaticsLegends));
    draw(kPressurizationLegends, std::size(kPressurizationLegends));
    // The fuel quantity legends: none, pounds or kilograms.
    if (id == BMP_FUEL_LEGENDS && picture > 0) {
        const char* unit = picture == 1 ? "LBS X 1000" : "KGS X 1000";
        Text(c, unit, {60, 645, 160, 657}, 9, kLegendWhite, DT_LEFT);
        Text(c, "L       CTR       R", {20, 607, 219, 619}, 9, kLegendWhite, DT_LEFT);
        Text(c, "TEMP     TOTAL", {20, 682, 219, 694}, 9, kLegendWhite, DT_LEFT);
    }
}

void DrawKnob(Canvas& c, const std::string& label, int position, int positions) {
    const int size = std::min(c.width, c.height - 10);
    const int cx = c.width / 2;
    const int cy = size / 2 + 1;
    Fill(c, cx - size / 2 + 2, cy - size / 2 + 1, cx + size / 2 - 2, cy + size / 2 - 1, kKnobGrey);
    // The pointer sweeps from lower left to lower right across the positions.
    const double span = positions > 1 ? 240.0 : 0.0;
    const double degrees = -120.0 + (positions > 1 ? span * position / (positions - 1) : 0.0);
    const double radians = degrees * kPi / 180.0;
    const int length = size / 2 - 3;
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

void DrawPicture(Canvas& c, const OverheadArt& art, int picture) {
    switch (art.kind) {
        case ART_PLATE:
            Fill(c, 0, 0, c.width, c.height, kPlateGrey);
            Line(c, 1, 1, c.width - 2, 1, kCapGrey, 2);
            Line(c, 1, c.height - 2, c.width - 2, c.height - 2, kCapGrey, 2);
            Text(c, art.text, {0, 4, c.width, 20}, 12, kLegendWhite, DT_CENTER);
            break;
        case ART_LEGENDS: DrawLegends(c, art.id, picture); break;
        case ART_LIGHT_AMBER: Fill(c, 0, 0, c.width, c.height, kAmber); CentredText(c, art.text, kLetteringDark); break;
        case ART_LIGHT_WHITE: Fill(c, 0, 0, c.width, c.height, kLightWhite); CentredText(c, art.text, kLetteringDark); break;
        case ART_LIGHT_BLUE: Fill(c, 0, 0, c.width, c.height, kBlue); CentredText(c, art.text, kLetteringDark); break;
        case ART_SWITCH:
            Fill(c, 0, 0, c.width, c.height, kCapGrey);
            Fill(c, 2, 2, c.width - 2, c.height - 2, RGB(0x90, 0x90, 0x88));
            Text(c, art.text, {0, 2, c.width, 14}, 8, kLetteringDark, DT_CENTER);
            break;
        case ART_KNOB: {
            const std::vector<std::string> labels = Labels(art.text);
            const std::string label = picture < static_cast<int>(labels.size()) ? labels[picture] : "";
            DrawKnob(c, label, picture, art.pictures);
            break;
        }
        case ART_NEEDLE: Fill(c, c.width / 2 - 1, 0, c.width / 2 + 1, c.height, kLegendWhite); break;
        case ART_DRUM: DrawDrum(c); break;
        case ART_KEY:
            Fill(c, 0, 0, c.width, c.height, kCapGrey);
            CentredText(c, art.text, kLetteringDark);
            break;
    }
}

bool WriteArt(const std::string& folder, const OverheadArt& art) {
    for (int picture = 0; picture < art.pictures; ++picture) {
        Canvas canvas = MakeCanvas(art.width, art.height);
        if (canvas.dc == nullptr) return false;
        DrawPicture(canvas, art, picture);
        const std::vector<uint8_t> bytes = bmpfile::Bmp24(canvas.width, canvas.height, canvas.pixels.data());
        DeleteDC(canvas.dc);
        const std::string path = folder + "/" + std::to_string(art.id + picture) + ".bmp";
        if (!wholefile::Write(path.c_str(), bytes.data(), bytes.size())) {
            std::perror(path.c_str());
            return false;
        }
    }
    return true;
}

template <size_t N>
bool WriteAll(const std::string& folder, const OverheadArt (&table)[N]) {
    for (const OverheadArt& art : table) {
        if (!WriteArt(folder, art)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_overhead_bitmaps DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = WriteAll(folder, kHydraulicsArt) && WriteAll(folder, kElectricsArt) && WriteAll(folder, kFuelArt) &&
                         WriteAll(folder, kPneumaticsArt) && WriteAll(folder, kPressurizationArt);
    return written ? 0 : 1;
}

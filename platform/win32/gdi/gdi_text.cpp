// Text: placement by the DC's alignment, the opaque cell, and glyph coverage
// blended in the text colour.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_state.h"

namespace gdi {
namespace {

// The cell of one run in surface pixels; its height comes from the font. The fields are 64-bit so
// that adding widths to extreme 32-bit coordinates does not overflow.
struct Placement {
    int64_t left;
    int64_t top;
    int64_t width;
};

// Horizontal: TA_LEFT, TA_RIGHT or TA_CENTER of the run; vertical: the cell top,
// the baseline or the cell bottom at y.
Placement PlaceText(const Font& font, UINT align, int64_t x, int64_t y, int64_t width) {
    Placement placement = {x, y, width};
    // TA_CENTER contains the TA_RIGHT bit, so the whole field is masked and compared; testing
    // TA_RIGHT alone would also match centred text. With x = 100 and width 41, centring puts left
    // at 80 and right alignment at 59.
    switch (align & TA_CENTER) {
    case TA_CENTER: placement.left = x - width / 2; break;
    case TA_RIGHT: placement.left = x - width; break;
    default: break;
    }
    // TA_BASELINE likewise contains the TA_BOTTOM bit. For y = 50, an ascent of 13 and a cell of
    // 16, the top is 37 by baseline, 34 by bottom and 50 by default.
    switch (align & TA_BASELINE) {
    case TA_BASELINE: placement.top = y - font.ascentPixels(); break;
    case TA_BOTTOM: placement.top = y - font.cellHeight(); break;
    default: break;
    }
    return placement;
}

// Paints the background cell first and the glyphs over it; the other order would wipe out the ink.
// The clip box must lie inside the surface, because BlendRow does no clipping of its own.
void DrawRun(DeviceContext& dc, const ClipBox& clip, Font& font, const Placement& placement, const char* text,
             int32_t count) {
    if (dc.bkMode == OPAQUE) {
        FillBox(dc.surface, clip, placement.left, placement.top, placement.left + placement.width,
                placement.top + font.cellHeight(), dc.bkColor);
    }
    if (clip.Empty()) return;
    int64_t baseline = placement.top + font.ascentPixels();
    int64_t penX = placement.left;
    for (int32_t i = 0; i < count; ++i) {
        // char may be signed: without the cast byte 0xE9 would arrive as -23.
        const Glyph& glyph = font.GlyphFor(static_cast<uint8_t>(text[i]));
        int64_t inkLeft = penX + glyph.left;
        // glyph.top counts upwards from the baseline while y grows downwards: baseline 63 and top
        // 10 start the ink at row 53.
        int64_t inkTop = baseline - glyph.top;
        // Advances before the skips below, so that a blank or clipped glyph still takes up its
        // width.
        penX += glyph.advancePixels;
        if (glyph.coverage.empty()) continue;
        // Ink is cut to the clip box, not to the cell, so a glyph may reach past its own cell.
        ClipBox box = Intersect(clip, inkLeft, inkTop, inkLeft + glyph.width, inkTop + glyph.rows);
        if (box.right <= box.left) continue;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            // Coverage is stored row after row, glyph.width bytes each. Ink starting at y = -3 and
            // clipped to 0 begins with coverage row 3; the offset on the next line skips clipped
            // columns the same way.
            const uint8_t* row = &glyph.coverage[static_cast<size_t>(y - inkTop) * glyph.width];
            BlendRow(dc.surface, box.left, y, row + (box.left - inkLeft), box.right - box.left, dc.textColor);
        }
    }
}

RECT CellOf(const Font& font, const Placement& placement) {
    // Limits the 64-bit edges to what a LONG holds, so a far-off cell sticks at the limit instead
    // of wrapping to the other side.
    auto clamp32 = [](int64_t value) { return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); };
    return RECT{clamp32(placement.left), clamp32(placement.top), clamp32(placement.left + placement.width),
                clamp32(placement.top + font.cellHeight())};
}

// x and y are the reference point the caller drew from, while the cell shows where the alignment
// put the run.
void RecordText(const DeviceContext& dc, const Font& font, int32_t x, int32_t y, const Placement& placement,
                const char* text, int32_t count, UINT align, UINT format) {
    if (!Recording()) return;
    gdihost::DrawCall call;
    call.kind = gdihost::DrawKind::Text;
    call.dc = dc.handle;
    call.x = x;
    call.y = y;
    call.cell = CellOf(font, placement);
    // text may be null when count is 0, and it need not be terminated, so the length is passed
    // explicitly.
    if (count > 0) call.text.assign(text, static_cast<size_t>(count));
    call.fontFace = font.logFont().lfFaceName;
    call.fontHeight = font.logFont().lfHeight;
    call.fontWeight = font.logFont().lfWeight;
    call.textAlign = align;
    call.drawTextFormat = format;
    call.color = dc.textColor;
    call.bkMode = dc.bkMode;
    call.bkColor = dc.bkColor;
    Record(std::move(call));
}

// DrawTextA's lines: split at '\n' (a '\r' before it dropped) unless single-line,
// with the mnemonic '&' removed unless DT_NOPREFIX ("&&" is one '&').
std::vector<std::string> SplitLines(const char* text, int32_t count, UINT format) {
    // Starting with one empty line keeps back() valid and makes empty text one line high. A final
    // '\n' likewise adds an empty line, which counts towards the height.
    std::vector<std::string> lines(1);
    for (int32_t i = 0; i < count; ++i) {
        char c = text[i];
        // In single-line mode '\n' falls through and is kept as an ordinary character.
        if (!(format & DT_SINGLELINE) && c == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
            continue;
        }
        if (!(format & DT_NOPREFIX) && c == '&') {
            // The bound stops the look-ahead at the end of the text, and ++i consumes the second
            // '&'. "A&&B" becomes "A&B", "&File" becomes "File", and a lone '&' at the end
            // disappears.
            if (i + 1 < count && text[i + 1] == '&') lines.back().push_back(text[++i]);
            continue;
        }
        lines.back().push_back(c);
    }
    return lines;
}

int64_t Clamp32(int64_t value) {
    return std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
}

}  // namespace
}  // namespace gdi

using gdi::DeviceContext;
using gdi::Font;

extern "C" {

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    // Null text is allowed when count is 0. The font slot is tested because a DC can exist without
    // a font.
    if (!context || count < 0 || (!text && count > 0) || !context->font) return FALSE;
    Font& font = *context->font->font;
    UINT align = context->textAlign;
    // With TA_UPDATECP the x and y arguments are ignored and the run starts from the DC's current
    // position, which MoveToEx and LineTo also set.
    bool updateCurrent = (align & TA_UPDATECP) != 0;
    int64_t referenceX = updateCurrent ? context->currentX : x;
    int64_t referenceY = updateCurrent ? context->currentY : y;
    gdi::Placement placement = gdi::PlaceText(font, align, referenceX, referenceY, font.TextWidth(text, count));
    gdi::DrawRun(*context, gdi::SurfaceBox(context->surface), font, placement, text, count);
    gdi::RecordText(*context, font, static_cast<int32_t>(referenceX), static_cast<int32_t>(referenceY), placement,
                    text, count, align, 0);
    if (updateCurrent) {
        // The current position moves past the run, away from the reference side.
        switch (align & TA_CENTER) {
        case TA_CENTER: break;
        case TA_RIGHT: context->currentX = static_cast<int32_t>(gdi::Clamp32(placement.left)); break;
        default: context->currentX = static_cast<int32_t>(gdi::Clamp32(placement.left + placement.width)); break;
        }
    }
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context || count < 0 || (!text && count > 0) || !size || !context->font) return FALSE;
    Font& font = *context->font->font;
    size->cx = static_cast<LONG>(gdi::Clamp32(font.TextWidth(text, count)));
    // The height is that of one cell, even for an empty run.
    size->cy = font.cellHeight();
    return TRUE;
}

int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* context = gdi::FindDeviceContext(dc);
    // A count of -1 stands for terminated text and is measured below; lower counts are refused.
    // Unlike TextOutA, null text fails even with a count of 0.
    if (!context || !rect || !text || count < -1 || !context->font) return 0;
    if (count == -1) count = static_cast<int>(std::strlen(text));
    Font& font = *context->font->font;
    // Splitting comes before measuring so that removed '&' characters add nothing to the widths.
    std::vector<std::string> lines = gdi::SplitLines(text, count, format);
    int64_t lineHeight = font.cellHeight();
    int64_t textHeight = lineHeight * static_cast<int64_t>(lines.size());
    std::vector<int64_t> widths;
    int64_t widest = 0;
    for (const std::string& line : lines) {
        widths.push_back(font.TextWidth(line.data(), static_cast<int32_t>(line.size())));
        widest = std::max(widest, widths.back());
    }
    if (format & DT_CALCRECT) {
        rect->right = static_cast<LONG>(gdi::Clamp32(static_cast<int64_t>(rect->left) + widest));
        rect->bottom = static_cast<LONG>(gdi::Clamp32(static_cast<int64_t>(rect->top) + textHeight));
        return static_cast<int>(gdi::Clamp32(textHeight));
    }

    gdi::ClipBox clip = gdi::SurfaceBox(context->surface);
    // DT_NOCLIP lifts the rectangle's limit but not the surface's. A rectangle with its edges
    // reversed yields an empty box, so no pixels are drawn.
    if (!(format & DT_NOCLIP)) clip = gdi::Intersect(clip, rect->left, rect->top, rect->right, rect->bottom);
    int64_t top = rect->top;
    // Vertical placement applies to single-line text; otherwise the lines run down from the
    // rectangle's top. For top 10, bottom 50 and a 16-pixel line, DT_VCENTER gives 10 + (40 - 16)
    // / 2 = 22.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = rect->top + (static_cast<int64_t>(rect->bottom) - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) top = static_cast<int64_t>(rect->bottom) - lineHeight;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        int64_t left = rect->left;
        int64_t room = static_cast<int64_t>(rect->right) - rect->left;
        if (format & DT_CENTER) left = rect->left + (room - widths[i]) / 2;
        else if (format & DT_RIGHT) left = static_cast<int64_t>(rect->right) - widths[i];
        gdi::Placement placement = {left, top + lineHeight * static_cast<int64_t>(i), widths[i]};
        const std::string& line = lines[i];
        gdi::DrawRun(*context, clip, font, placement, line.data(), static_cast<int32_t>(line.size()));
        // The DC's own textAlign plays no part in this call, so the record holds the computed
        // top-left corner with TA_LEFT | TA_TOP.
        gdi::RecordText(*context, font, static_cast<int32_t>(gdi::Clamp32(placement.left)),
                        static_cast<int32_t>(gdi::Clamp32(placement.top)), placement, line.data(),
                        static_cast<int32_t>(line.size()), TA_LEFT | TA_TOP, format);
    }
    // Windows answers the offset from the rectangle's top to the text's bottom.
    return static_cast<int>(gdi::Clamp32(top - rect->top + textHeight));
}

}  // extern "C"

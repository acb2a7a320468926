// Fonts: a face name mapped to a Debian font file, sized by the Windows height
// rule, with the glyphs of the 256 code-page-1252 characters rendered on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "win32/gdi/wingdi.h"

namespace gdi {

struct Glyph {
    bool loaded = false;
    int32_t advancePixels = 0;
    int32_t left = 0;   // ink's left edge from the pen position
    int32_t top = 0;    // ink's top row above the baseline
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> coverage;   // width x rows, 0..255
};

class Font {
public:
    // Null when no file of the face (nor of a fallback) can be opened.
    static std::unique_ptr<Font> Create(const LOGFONTA& logFont);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LOGFONTA& logFont() const { return logFont_; }
    const std::string& file() const { return file_; }
    double emPixels() const { return emPixels_; }
    int32_t ascentPixels() const { return ascentPixels_; }
    int32_t descentPixels() const { return descentPixels_; }
    int32_t cellHeight() const { return ascentPixels_ + descentPixels_; }

    const Glyph& GlyphFor(uint8_t character);
    // The sum of the characters' advances, as GetTextExtentPoint32A answers it.
    int64_t TextWidth(const char* text, int32_t count);

private:
    Font() = default;
    bool SizeFace();

    LOGFONTA logFont_ = {};
    std::string file_;
    FT_Face face_ = nullptr;
    double emPixels_ = 0;
    int32_t ascentPixels_ = 0;
    int32_t descentPixels_ = 0;
    Glyph glyphs_[256];
};

// The first existing file for the face and weight, or "".
std::string FontFileFor(const std::string& face, int32_t weight);

}  // namespace gdi

// Fonts with FreeType. Faces map to Debian fonts with the same metrics where they
// exist, so that text placed by Windows metrics lands where it did there.
#include "gdi_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include FT_TRUETYPE_TABLES_H

namespace gdi {
namespace {

#define LIBERATION_DIR "/usr/share/fonts/truetype/liberation/"
#define DEJAVU_DIR "/usr/share/fonts/truetype/dejavu/"

struct FaceFiles {
    const char* face;   // lower case; nullptr: every other face
    const char* regular[2];
    const char* bold[2];
};

// Liberation Sans, Mono and Serif share Arial's, Courier New's and Times New
// Roman's metrics; DejaVu stands in when Liberation is not installed.
const FaceFiles kFaceTable[] = {
    {"arial",
     {LIBERATION_DIR "LiberationSans-Regular.ttf", DEJAVU_DIR "DejaVuSans.ttf"},
     {LIBERATION_DIR "LiberationSans-Bold.ttf", DEJAVU_DIR "DejaVuSans-Bold.ttf"}},
    {"lucida console",
     {DEJAVU_DIR "DejaVuSansMono.ttf", LIBERATION_DIR "LiberationMono-Regular.ttf"},
     {DEJAVU_DIR "DejaVuSansMono-Bold.ttf", LIBERATION_DIR "LiberationMono-Bold.ttf"}},
    {"courier new",
     {LIBERATION_DIR "LiberationMono-Regular.ttf", DEJAVU_DIR "DejaVuSansMono.ttf"},
     {LIBERATION_DIR "LiberationMono-Bold.ttf", DEJAVU_DIR "DejaVuSansMono-Bold.ttf"}},
    {"times new roman",
     {LIBERATION_DIR "LiberationSerif-Regular.ttf", DEJAVU_DIR "DejaVuSerif.ttf"},
     {LIBERATION_DIR "LiberationSerif-Bold.ttf", DEJAVU_DIR "DejaVuSerif-Bold.ttf"}},
    {nullptr,
     {DEJAVU_DIR "DejaVuSans.ttf", LIBERATION_DIR "LiberationSans-Regular.ttf"},
     {DEJAVU_DIR "DejaVuSans-Bold.ttf", LIBERATION_DIR "LiberationSans-Bold.ttf"}},
};

constexpr int32_t kBoldWeight = 600;   // FW_SEMIBOLD and heavier pick the bold file
// Windows gives a height of 0 its default size; ours is a 12-pixel em.
constexpr double kDefaultEmPixels = 12.0;
// Heights beyond a panel's size are cut here so a wild value cannot ask for
// glyph bitmaps of gigabytes.
constexpr double kMaxPixels = 512.0;

// Code page 1252's characters 0x80-0x9F; the others are Latin-1 and map to
// themselves. Undefined ones keep their own value, as Windows maps them.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

uint32_t UnicodeOf(uint8_t character) {
    if (character >= 0x80 && character <= 0x9F) return kCp1252High[character - 0x80];
    return character;
}

bool FileExists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

std::string LowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

const FaceFiles& FilesOf(const std::string& face) {
    std::string lower = LowerCase(face);
    for (const FaceFiles& entry : kFaceTable) {
        if (!entry.face || lower == entry.face) return entry;
    }
    return kFaceTable[std::size(kFaceTable) - 1];
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

}  // namespace

std::string FontFileFor(const std::string& face, int32_t weight) {
    const FaceFiles& own = FilesOf(face);
    const FaceFiles& fallback = kFaceTable[std::size(kFaceTable) - 1];
    bool bold = weight >= kBoldWeight;
    // The face's weight, then its other weight, then the default face's.
    for (const FaceFiles* files : {&own, &fallback}) {
        for (const char* const* list : {bold ? files->bold : files->regular, bold ? files->regular : files->bold}) {
            for (int i = 0; i < 2; ++i) {
                if (FileExists(list[i])) return list[i];
            }
        }
    }
    return "";
}

std::unique_ptr<Font> Font::Create(const LOGFONTA& logFont) {
    std::unique_ptr<Font> font(new Font);
    font->logFont_ = logFont;
    font->logFont_.lfFaceName[LF_FACESIZE - 1] = '\0';
    font->file_ = FontFileFor(font->logFont_.lfFaceName, logFont.lfWeight);
    FT_Library library = Library();
    if (font->file_.empty() || !library) return nullptr;
    if (FT_New_Face(library, font->file_.c_str(), 0, &font->face_) != 0) {
        font->face_ = nullptr;
        return nullptr;
    }
    if (!font->SizeFace()) return nullptr;
    return font;
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

// The Windows height rule, with the face's Windows ascent and descent (the OS/2
// usWinAscent and usWinDescent that Windows reads): a negative height is the em
// in pixels and the cell follows from it; a positive height is the cell, and the
// em is what makes ascent + descent come out at that height.
bool Font::SizeFace() {
    double unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 2048.0;
    double winAscent = face_->ascender;
    double winDescent = -face_->descender;
    double averageWidth = 0;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
        averageWidth = os2->xAvgCharWidth;
    }
    if (winAscent + winDescent <= 0) {
        winAscent = unitsPerEm * 0.9;
        winDescent = unitsPerEm * 0.2;
    }

    int64_t height = logFont_.lfHeight;
    if (height > 0) {
        double cell = std::min(static_cast<double>(height), kMaxPixels);
        emPixels_ = cell * unitsPerEm / (winAscent + winDescent);
        ascentPixels_ = static_cast<int32_t>(std::lround(cell * winAscent / (winAscent + winDescent)));
        descentPixels_ = static_cast<int32_t>(cell) - ascentPixels_;
    } else {
        emPixels_ = height < 0 ? std::min(static_cast<double>(-height), kMaxPixels) : kDefaultEmPixels;
        ascentPixels_ = static_cast<int32_t>(std::lround(winAscent * emPixels_ / unitsPerEm));
        descentPixels_ = static_cast<int32_t>(std::lround(winDescent * emPixels_ / unitsPerEm));
    }

    // A given average width stretches the face horizontally to it.
    double xPixels = emPixels_;
    int64_t width = logFont_.lfWidth;
    if (width != 0 && averageWidth > 0) {
        double wanted = std::min(static_cast<double>(width < 0 ? -width : width), kMaxPixels);
        xPixels = std::min(wanted * unitsPerEm / averageWidth, kMaxPixels * 4);
    }
    // FreeType sizes are 26.6 fixed point; at 72 dpi a point is a pixel.
    auto to26Dot6 = [](double pixels) { return static_cast<FT_F26Dot6>(std::max(64.0, std::round(pixels * 64.0))); };
    return FT_Set_Char_Size(face_, to26Dot6(xPixels), to26Dot6(emPixels_), 72, 72) == 0;
}

const Glyph& Font::GlyphFor(uint8_t character) {
    Glyph& glyph = glyphs_[character];
    if (glyph.loaded) return glyph;
    glyph.loaded = true;
    FT_UInt index = FT_Get_Char_Index(face_, UnicodeOf(character));
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    // Hinted advances are whole pixels, as GDI's are; measuring and drawing both use them.
    glyph.advancePixels = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    int32_t pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int32_t row = 0; row < glyph.rows; ++row) {
        // A negative pitch stores the rows bottom first.
        int32_t source = bitmap.pitch < 0 ? glyph.rows - 1 - row : row;
        std::memcpy(&glyph.coverage[static_cast<size_t>(row) * glyph.width],
                    bitmap.buffer + static_cast<size_t>(source) * pitch, glyph.width);
    }
    return glyph;
}

int64_t Font::TextWidth(const char* text, int32_t count) {
    int64_t width = 0;
    for (int32_t i = 0; i < count; ++i) width += GlyphFor(static_cast<uint8_t>(text[i])).advancePixels;
    return width;
}

}  // namespace gdi

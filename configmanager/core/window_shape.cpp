/*
 * Turns a picture into a window region, keeps regions as little-endian bytes, and converts cursors
 * and 24-bit bitmaps to and from bytes. The put and get helpers fix the byte order, so the result
 * does not depend on the host. shape_me joins the region functions: it either decodes a named file
 * or scans the picture and encodes the result for saving. The decoders check sizes before they
 * read or allocate, and report bad input through an empty optional or a null image.
 */
#include "configmanager/core/window_shape.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace cm {

namespace {

constexpr int32_t kRegionHeaderBytes = 32;
constexpr int32_t kRegionKindRectangles = 1;
constexpr int32_t kRegionRectBytes = 16;
// More rectangles than a 4096-pixel-high window of single-pixel runs could need.
constexpr int32_t kRegionMaxRects = 1 << 22;

// Shifting the unsigned copy keeps the sign bits as plain bits: -2 is appended as FE FF FF FF.
void put32(QByteArray& bytes, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>((v >> shift) & 0xFF));
}
void put16(QByteArray& bytes, uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

// Starts at the highest byte and shifts down to the lowest. The cast to uint8_t stops a byte of
// 0x80 or more from being sign-extended over the others. There is no range check here, so callers
// must know that four bytes exist at this position.
uint32_t get32(const QByteArray& bytes, qsizetype at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}
int32_t get32s(const QByteArray& bytes, qsizetype at) { return static_cast<int32_t>(get32(bytes, at)); }
uint16_t get16(const QByteArray& bytes, qsizetype at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// Adds width and height to the origin because QRect::right() and bottom() name the last pixel
// inside. QRect(10, 20, 5, 1) is stored as 10, 20, 15, 21.
void put_rect(QByteArray& bytes, const QRect& rect) {
    put32(bytes, rect.x());
    put32(bytes, rect.y());
    put32(bytes, rect.x() + rect.width());
    put32(bytes, rect.y() + rect.height());
}

}  // namespace

// Collects the matching runs row by row in a second region and subtracts them at the end. The scan
// also visits column width and row height; these lie outside the starting rectangle, so the
// subtraction ignores whatever matches there. A null picture matches nothing and gives the full
// rectangle.
QRegion region_from_picture(const QImage& picture, QRgb transparent, int width, int height) {
    QRegion region(0, 0, width, height);
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = transparent & 0xFFFFFF;
    auto matches = [&](int x, int y) {
        return x < image.width() && y < image.height() && (image.pixel(x, y) & 0xFFFFFF) == wanted;
    };
    QRegion cut;
    for (int y = 0; y <= height; ++y) {
        int x = 0;
        while (x <= width) {
            if (!matches(x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x <= width && matches(x, y)) ++x;
            // x already stands one past the run, so matches at 3, 4 and 5 give first = 3, x = 6
            // and a width of 3.
            cut += QRect(first, y, x - first, 1);
        }
    }
    return region - cut;
}

// Two rectangles give a count of 2, a size field of 32 and 64 bytes in all; an empty region gives
// the header alone.
QByteArray region_data(const QRegion& region) {
    QByteArray bytes;
    const int count = region.rectCount();
    put32(bytes, kRegionHeaderBytes);
    put32(bytes, kRegionKindRectangles);
    put32(bytes, count);
    put32(bytes, count * kRegionRectBytes);
    put_rect(bytes, region.boundingRect());
    for (const QRect& rect : region) put_rect(bytes, rect);
    return bytes;
}

// error must point to a string, as each failure writes to it without a test; success leaves it
// untouched.
std::optional<QRegion> region_from_data(const QByteArray& bytes, std::string* error) {
    if (bytes.size() < kRegionHeaderBytes) {
        *error = "the region data is shorter than its header (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    const int32_t headerBytes = get32s(bytes, 0);
    const int32_t kind = get32s(bytes, 4);
    const int32_t count = get32s(bytes, 8);
    if (headerBytes != kRegionHeaderBytes) {
        *error = "the region header size is " + std::to_string(headerBytes) + ", not 32";
        return std::nullopt;
    }
    if (kind != kRegionKindRectangles) {
        *error = "the region kind is " + std::to_string(kind) + ", not 1 (rectangles)";
        return std::nullopt;
    }
    // The count is bounded before it is multiplied, and the length must match exactly: 3
    // rectangles need 32 + 48 = 80 bytes, and trailing bytes are refused too.
    if (count < 0 || count > kRegionMaxRects ||
        bytes.size() != kRegionHeaderBytes + static_cast<qsizetype>(count) * kRegionRectBytes) {
        *error = "the region file holds " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
                 " rectangles";
        return std::nullopt;
    }
    QRegion region;
    for (int32_t i = 0; i < count; ++i) {
        const qsizetype at = kRegionHeaderBytes + static_cast<qsizetype>(i) * kRegionRectBytes;
        // Held in 64 bits so that right - left cannot overflow, even with the edges at opposite
        // ends of the 32-bit range.
        const int64_t left = get32s(bytes, at), top = get32s(bytes, at + 4);
        const int64_t right = get32s(bytes, at + 8), bottom = get32s(bytes, at + 12);
        if (right < left || bottom < top || right - left > INT32_MAX / 2 || bottom - top > INT32_MAX / 2) {
            *error = "rectangle " + std::to_string(i) + " of the region is inverted or too large";
            return std::nullopt;
        }
        // A rectangle without area, such as left = right = 5, is skipped and is no error.
        if (right > left && bottom > top) {
            region += QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                            static_cast<int>(bottom - top));
        }
    }
    return region;
}

// A failed load returns an error and no region, without falling back to the picture. A failed save
// returns both the computed region and an error, so callers must look at the two fields
// separately.
ShapeResult shape_me(const QImage& picture, QRgb transparent, int width, int height, bool load,
                     const std::string& regionFile, const AircraftFolder& folder) {
    ShapeResult result;
    if (!regionFile.empty() && load) {
        // Region files are a few kilobytes; anything near this is not one.
        constexpr size_t kRegionFileLimitBytes = 64u << 20;
        const std::optional<std::string> bytes = folder.read(regionFile, kRegionFileLimitBytes);
        std::string reason = "the file cannot be read";
        // The preset reason survives only when the read gave nothing; otherwise region_from_data
        // replaces it on failure.
        if (bytes) result.region = region_from_data(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())), &reason);
        if (!result.region) result.error = std::string(kRegionErrorSource) + ": " + regionFile + ": " + reason;
        return result;
    }
    result.region = region_from_picture(picture, transparent, width, height);
    if (!regionFile.empty()) {
        const QByteArray data = region_data(*result.region);
        std::string reason;
        if (!folder.write_atomically(regionFile, data.toStdString(), &reason)) {
            result.error = "TransForm: " + regionFile + ": " + reason;
        }
    }
    return result;
}

// ---- Cursor files ---------------------------------------------------------------------------

namespace {

constexpr uint16_t kCursorResourceType = 2;
constexpr int kCursorDirectoryBytes = 6;
constexpr int kCursorEntryBytes = 16;
constexpr int kDibHeaderBytes = 40;
constexpr int kCursorMaxSide = 256;

}  // namespace

// Sizes are worked out first because the headers precede the pixels. A 32 x 32 image has 4-byte
// mask rows, so pixelBytes is 4096 + 128 = 4224 and the file is 22 + 40 + 4224 = 4286 bytes long.
QByteArray cursor_file(const QImage& source, int hotspotX, int hotspotY) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // The mask has one bit per pixel in rows padded to 32 bits: a width of 33 takes 8 bytes.
    const int maskRowBytes = ((w + 31) / 32) * 4;
    const int pixelBytes = w * h * 4 + maskRowBytes * h;
    QByteArray bytes;
    put16(bytes, 0);
    put16(bytes, kCursorResourceType);
    put16(bytes, 1);
    // A side of 256 does not fit in one byte; the cursor format writes it as 0.
    bytes.append(static_cast<char>(w >= kCursorMaxSide ? 0 : w));
    bytes.append(static_cast<char>(h >= kCursorMaxSide ? 0 : h));
    bytes.append('\0');
    bytes.append('\0');
    put16(bytes, static_cast<uint16_t>(hotspotX));
    put16(bytes, static_cast<uint16_t>(hotspotY));
    put32(bytes, kDibHeaderBytes + pixelBytes);
    put32(bytes, kCursorDirectoryBytes + kCursorEntryBytes);
    put32(bytes, kDibHeaderBytes);
    put32(bytes, w);
    put32(bytes, h * 2);  // the colour image and its mask
    put16(bytes, 1);
    put16(bytes, 32);
    put32(bytes, 0);
    put32(bytes, pixelBytes);
    for (int i = 0; i < 4; ++i) put32(bytes, 0);
    // A positive DIB height means that the bottom row comes first. Each ARGB value goes out as
    // blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) put32(bytes, static_cast<int32_t>(image.pixel(x, y)));
    }
    // The zero mask masks nothing out, which leaves transparency to the alpha bytes.
    bytes.append(QByteArray(maskRowBytes * h, '\0'));
    return bytes;
}

// Reads the first directory entry and takes the size from the DIB header, not from the entry's
// one-byte sides. The colour rows must be complete, but the mask is neither required nor read.
std::optional<CursorImage> cursor_from_file(const QByteArray& bytes) {
    if (bytes.size() < kCursorDirectoryBytes + kCursorEntryBytes) return std::nullopt;
    if (get16(bytes, 0) != 0 || get16(bytes, 2) != kCursorResourceType || get16(bytes, 4) < 1) return std::nullopt;
    CursorImage cursor;
    cursor.hotspot_x = get16(bytes, 10);
    cursor.hotspot_y = get16(bytes, 12);
    const uint32_t offset = get32(bytes, 18);
    // The offset is compared with the size first, so the subtraction after it cannot go below
    // zero.
    if (offset > static_cast<uint32_t>(bytes.size()) || bytes.size() - offset < kDibHeaderBytes) return std::nullopt;
    const int32_t headerBytes = get32s(bytes, offset);
    const int32_t w = get32s(bytes, offset + 4);
    const int32_t doubled = get32s(bytes, offset + 8);
    const uint16_t bits = get16(bytes, offset + 14);
    const int32_t compression = get32s(bytes, offset + 16);
    if (headerBytes != kDibHeaderBytes || bits != 32 || compression != 0) return std::nullopt;
    if (w < 1 || w > kCursorMaxSide || doubled < 2 || doubled > 2 * kCursorMaxSide || doubled % 2 != 0) return std::nullopt;
    const int32_t h = doubled / 2;
    const qsizetype pixels = offset + kDibHeaderBytes;
    if (bytes.size() - pixels < static_cast<qsizetype>(w) * h * 4) return std::nullopt;
    // The hotspot must be a pixel of the image: a width of 32 allows 0 to 31.
    if (cursor.hotspot_x >= w || cursor.hotspot_y >= h) return std::nullopt;
    cursor.image = QImage(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            cursor.image.setPixel(x, h - 1 - y, get32(bytes, pixels + (static_cast<qsizetype>(y) * w + x) * 4));
        }
    }
    return cursor;
}

// The skin's pictures: a file header, a 40-byte DIB header, then the rows of
// 24-bit pixels (blue, green, red) padded to 4 bytes, the bottom row first
// unless the height is negative.
constexpr int kBmpFileHeaderBytes = 14;
constexpr int kBmpPixelsAt = kBmpFileHeaderBytes + kDibHeaderBytes;
constexpr int kBmpMaxSide = 16384;

QImage picture_from_bmp(const QByteArray& bytes) {
    if (bytes.size() < kBmpPixelsAt || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const int32_t headerBytes = get32s(bytes, kBmpFileHeaderBytes);
    const int32_t w = get32s(bytes, kBmpFileHeaderBytes + 4);
    const int32_t h = get32s(bytes, kBmpFileHeaderBytes + 8);
    if (get32(bytes, 10) != static_cast<uint32_t>(kBmpPixelsAt) || headerBytes != kDibHeaderBytes ||
        get16(bytes, kBmpFileHeaderBytes + 12) != 1 || get16(bytes, kBmpFileHeaderBytes + 14) != 24 ||
        get32(bytes, kBmpFileHeaderBytes + 16) != 0) {
        return {};
    }
    // The range check comes before the negation below, as the lowest 32-bit value has no positive
    // counterpart.
    if (w < 1 || w > kBmpMaxSide || h == 0 || h < -kBmpMaxSide || h > kBmpMaxSide) return {};
    const int rows = h < 0 ? -h : h;
    // Rounds the row up to a multiple of 4: 5 pixels take 15 bytes, stored as 16.
    const qsizetype stride = (static_cast<qsizetype>(w) * 3 + 3) & ~qsizetype{3};
    if (bytes.size() - kBmpPixelsAt < stride * rows) return {};
    QImage image(w, rows, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.constData()) + kBmpPixelsAt;
    const qsizetype outStride = image.bytesPerLine();
    uchar* outPixels = image.bits();
    for (int row = 0; row < rows; ++row) {
        const uint8_t* in = pixels + stride * row;
        auto* out = reinterpret_cast<QRgb*>(outPixels + outStride * (h < 0 ? row : rows - 1 - row));
        // Blue, green, red are the low three bytes of the little-endian word at each
        // pixel; the row's last pixel is read byte by byte, as its word would reach
        // past the end of the file's last row.
        for (int x = 0; x < w - 1; ++x, in += 3) out[x] = 0xff000000u | qFromLittleEndian<uint32_t>(in);
        out[w - 1] = qRgb(in[2], in[1], in[0]);
    }
    image.setDotsPerMeterX(get32s(bytes, kBmpFileHeaderBytes + 24));
    image.setDotsPerMeterY(get32s(bytes, kBmpFileHeaderBytes + 28));
    return image;
}

}  // namespace cm

// The shapes of the skinned windows: a region from a window picture (the picture
// minus its runs of the transparent colour), the region-data file that stores one
// (a 32-byte header and n 16-byte rectangles, little-endian), and the window
// cursor file. QtGui only: no window is needed.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <optional>
#include <string>

#include "configmanager/core/file_store.h"

namespace cm {

// The window's area (0, 0)-(width, height) minus every maximal horizontal run of
// pixels of that colour; pixels outside the picture match no colour.
QRegion region_from_picture(const QImage& picture, QRgb transparent, int width, int height);

// The platform's region data block: header size 32, kind 1, the rectangle
// count, the size of the rectangles in bytes, the bounding rectangle, then the
// rectangles (right and bottom exclusive).
QByteArray region_data(const QRegion& region);
// Checks the header size, the kind, the count and the file's length before
// building anything; error says what was wrong.
std::optional<QRegion> region_from_data(const QByteArray& bytes, std::string* error);

// ShapeMe: the region from the file when one is named and the load flag is on;
// else computed from the picture, and saved to the file when one is named.
// Errors carry the messages of the shaping class.
struct ShapeResult {
    std::optional<QRegion> region;
    std::string error;
};
ShapeResult shape_me(const QImage& picture, QRgb transparent, int width, int height, bool load,
                     const std::string& regionFile, const AircraftFolder& folder);

// The source of a region file's errors: the program's name and the region class.
inline constexpr char kRegionErrorSource[] = "ConfigurationManager_Q52.cDIBSectionRegion";

// A window cursor (.cur): one 32-bit image and its hotspot.
struct CursorImage {
    QImage image;
    int hotspot_x = 0;
    int hotspot_y = 0;
};
QByteArray cursor_file(const QImage& image, int hotspotX, int hotspotY);
// Only what cursor_file writes: one entry, a 32-bit DIB at most 256 x 256.
std::optional<CursorImage> cursor_from_file(const QByteArray& bytes);

// A 24-bit uncompressed BMP with a 40-byte header (what the skin's pictures are),
// read as Qt's own reader reads it: RGB32, the header's resolution. A null image
// for any other file, which Qt's reader takes instead.
QImage picture_from_bmp(const QByteArray& bytes);

}  // namespace cm

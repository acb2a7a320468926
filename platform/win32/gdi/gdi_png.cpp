// PNG files of a surface, through libpng's simplified writer (it reports errors
// by its return value, so no longjmp crosses our frames).
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "gdi_raster.h"
#include "tools/whole_file.h"

namespace gdihost {

bool WritePng(const Surface& surface, const std::string& path) {
    if (!gdi::UsableSurface(surface) || path.empty()) return false;
    // B, G, R, 0 per pixel in the image; the file holds R, G, B: the fourth byte is
    // no alpha, so it is left out rather than making every pixel transparent.
    size_t width = static_cast<size_t>(surface.width);
    std::vector<uint8_t> rgb(width * 3 * static_cast<size_t>(surface.height));
    for (int32_t y = 0; y < surface.height; ++y) {
        const uint8_t* source = surface.bits + static_cast<size_t>(y) * surface.pitchBytes;
        uint8_t* target = &rgb[static_cast<size_t>(y) * width * 3];
        for (size_t x = 0; x < width; ++x, source += 4, target += 3) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // A temporary file of this writer's own: two runs writing one picture never
    // share a partial file.
    wholefile::Pending pending;
    if (!wholefile::Begin(path, &pending)) return false;
    const bool written = png_image_write_to_stdio(&image, pending.file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return wholefile::Finish(&pending, written && std::fflush(pending.file) == 0);
}

bool WritePng(HDC dc, const std::string& path) {
    Surface surface;
    return GetSurface(dc, &surface) && WritePng(surface, path);
}

}  // namespace gdihost

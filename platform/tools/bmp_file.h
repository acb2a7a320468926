// A 24-bit .bmp file (BITMAPFILEHEADER, BITMAPINFOHEADER, bottom-up rows padded
// to 4 bytes) of 0x00RRGGBB pixels given top row first: what the build's picture
// tools write as the modules' bitmap resources.
#pragma once

#include <cstdint>
#include <vector>

namespace bmpfile {

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

inline std::vector<uint8_t> Bmp24(int32_t width, int32_t height, const uint32_t* pixels) {
    constexpr uint32_t kHeadersBytes = 14 + 40;
    constexpr uint32_t kPixelsPerMetre = 2835;   // 72 dpi
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * height;
    std::vector<uint8_t> b = {'B', 'M'};
    Put32(b, kHeadersBytes + pixelBytes);
    Put32(b, 0);
    Put32(b, kHeadersBytes);
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, pixelBytes);
    Put32(b, kPixelsPerMetre);
    Put32(b, kPixelsPerMetre);
    Put32(b, 0);
    Put32(b, 0);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            b.push_back(pixel & 0xFF);
            b.push_back((pixel >> 8) & 0xFF);
            b.push_back((pixel >> 16) & 0xFF);
        }
        for (uint32_t pad = width * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}

}  // namespace bmpfile

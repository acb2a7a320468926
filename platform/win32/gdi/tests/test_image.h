// A test image with a DC over it, fenced by guard rows above and below and by
// padding at the end of each row, so a stray write shows without a sanitizer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "win32/gdi/gdi_host.h"

namespace gditest {

// The pixel value a COLORREF is stored as: 0x00RRGGBB.
inline uint32_t PixelOf(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;   // exclusive
    int32_t bottom = 0;  // exclusive
    bool Empty() const { return right <= left || bottom <= top; }
};

class TestImage {
public:
    static constexpr int32_t kGuardRows = 2;
    static constexpr int32_t kPadBytes = 12;
    static constexpr uint8_t kGuardByte = 0xA5;

    TestImage(int32_t width, int32_t height, COLORREF fill = RGB(0, 0, 0))
        : width_(width), height_(height), pitch_(width * 4 + kPadBytes),
          memory_(static_cast<size_t>(pitch_) * (height + 2 * kGuardRows), kGuardByte) {
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) Store(x, y, PixelOf(fill));
        }
        dc_ = gdihost::CreateImageDC(width_, height_, pitch_, Bits());
    }
    ~TestImage() {
        DeleteDC(dc_);
        for (HGDIOBJ object : owned_) DeleteObject(object);
    }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    HDC dc() const { return dc_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Objects made here are deleted after the DC, when nothing holds them.
    HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL) {
        return Own(CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, face));
    }
    HPEN MakePen(int style, int width, COLORREF color) { return Own(CreatePen(style, width, color)); }
    HBRUSH MakeBrush(COLORREF color) { return Own(CreateSolidBrush(color)); }
    template <typename Handle>
    Handle Own(Handle object) {
        if (object) owned_.push_back(object);
        return object;
    }

    // The four bytes of a pixel read as B, G, R, X: 0x00RRGGBB when X is 0.
    uint32_t Pixel(int32_t x, int32_t y) const {
        const uint8_t* p = &memory_[Offset(x, y)];
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    void Fill(COLORREF color) {
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) Store(x, y, PixelOf(color));
        }
    }
    // The bounding box of the pixels that differ from the background.
    Box InkBox(COLORREF background) const {
        Box box = {width_, height_, 0, 0};
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                if (Pixel(x, y) == PixelOf(background)) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }
    int32_t Count(COLORREF color) const {
        int32_t count = 0;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) count += Pixel(x, y) == PixelOf(color);
        }
        return count;
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    }
    // No byte outside the image rows' pixels was written.
    bool GuardIntact() const {
        for (size_t i = 0; i < memory_.size(); ++i) {
            size_t row = i / pitch_;
            size_t column = i % pitch_;
            bool inside = row >= kGuardRows && row < static_cast<size_t>(kGuardRows + height_) &&
                          column < static_cast<size_t>(width_) * 4;
            if (!inside && memory_[i] != kGuardByte) return false;
        }
        return true;
    }

private:
    size_t Offset(int32_t x, int32_t y) const {
        return static_cast<size_t>(y + kGuardRows) * pitch_ + static_cast<size_t>(x) * 4;
    }
    uint8_t* Bits() { return &memory_[Offset(0, 0)]; }
    void Store(int32_t x, int32_t y, uint32_t pixel) {
        uint8_t* p = &memory_[Offset(x, y)];
        p[0] = pixel & 0xFF;
        p[1] = (pixel >> 8) & 0xFF;
        p[2] = (pixel >> 16) & 0xFF;
        p[3] = 0;
    }

    int32_t width_;
    int32_t height_;
    int32_t pitch_;
    std::vector<uint8_t> memory_;
    HDC dc_ = nullptr;
    std::vector<HGDIOBJ> owned_;
};

}  // namespace gditest

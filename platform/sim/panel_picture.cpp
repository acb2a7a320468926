/*
 * Draws gauges into a 32-bit picture in memory and decodes the bitmaps they use. DrawGauge walks a
 * gauge's element tree with a Painter, which adds each parent's position to its children's. Image
 * elements are copied pixel by pixel, while needles and strings go through a GDI context over the
 * same pixel buffer. PictureBitmaps decodes a resource at its first request and keeps the outcome.
 * The caller has to size the picture's pixels to width times height before drawing or writing it.
 */
#include "sim/panel_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win32/gdi/gdi_host.h"
#include "win32/gdi/wingdi.h"

namespace sim {

namespace {

// Ends the descent when a child list leads back to one of its parents.
constexpr int kMaxDepth = 16;
constexpr int kMaxElements = 4096;
constexpr int32_t kMaxBitmapSide = 4096;
constexpr int32_t kDrumDigitPixels = 16;   // the height of one digit on a drum's picture
constexpr int32_t kDrumDigits = 10;
constexpr double kPi = 3.14159265358979323846;

using Bitmap = PanelBitmap;

// Copies `rows` rows of the source, from sourceY on, to left/top. Rows and columns outside either
// picture are skipped one by one, so a position may be negative or run over the edge.
void Blit(const Bitmap& source, int32_t sourceY, int32_t rows, int32_t left, int32_t top, bool transparent,
          PanelPicture* picture) {
    for (int32_t y = 0; y < rows; ++y) {
        const int32_t from = sourceY + y;
        const int32_t to = top + y;
        if (from < 0 || from >= source.height || to < 0 || to >= picture->height) continue;
        for (int32_t x = 0; x < source.width; ++x) {
            const int32_t column = left + x;
            if (column < 0 || column >= picture->width) continue;
            const uint32_t pixel = source.pixels[static_cast<size_t>(from) * source.width + x];
            if (transparent && pixel == 0) continue;
            picture->pixels[static_cast<size_t>(to) * picture->width + column] = pixel;
        }
    }
}

// Borrows the picture and holds a device context onto its pixels, so the pixel vector must not be
// resized while a Painter lives.
class Painter {
public:
    Painter(HMODULE module, PanelPicture* picture, PictureBitmaps& bitmaps)
        : module_(module), picture_(picture), bitmaps_(bitmaps) {
        dc_ = gdihost::CreateImageDC(picture->width, picture->height, picture->width * 4, picture->pixels.data());
    }
    ~Painter() {
        if (dc_ != nullptr) DeleteDC(dc_);
    }

    void DrawList(PELEMENT_HEADER* list, int32_t x, int32_t y, int depth) {
        if (list == nullptr || depth > kMaxDepth) return;
        for (int i = 0; i < kMaxElements && list[i] != nullptr; ++i) Draw(list[i], x, y, depth);
    }

private:
    void Draw(PELEMENT_HEADER element, int32_t parentX, int32_t parentY, int depth) {
        // Returning here, or at a negative icon index, skips the children too. A bitmap that fails
        // to load only leaves the switch, so its children are still drawn.
        if (element->image_flags & IMAGE_HIDDEN) return;
        const int32_t x = parentX + element->position.x;
        const int32_t y = parentY + element->position.y;
        const bool transparent = (element->image_flags & IMAGE_USE_TRANSPARENCY) != 0;
        switch (element->element_type) {
            case ELEMENT_TYPE_ICON: {
                const auto* icon = reinterpret_cast<PELEMENT_ICON>(element);
                if (icon->index < 0) return;
                // The index counts on from the element's first resource: resource 100 with index 2
                // loads 102.
                if (const Bitmap* bitmap = Load(element->resource_id + static_cast<uint32_t>(icon->index))) {
                    Blit(*bitmap, 0, bitmap->height, x, y, transparent, picture_);
                }
                break;
            }
            case ELEMENT_TYPE_STATIC_IMAGE:
                if (const Bitmap* bitmap = Load(element->resource_id)) Blit(*bitmap, 0, bitmap->height, x, y, transparent, picture_);
                break;
            case ELEMENT_TYPE_MOVING_IMAGE: {
                const auto* moving = reinterpret_cast<PELEMENT_MOVING_IMAGE>(element);
                const Bitmap* found = Load(element->resource_id);
                if (found == nullptr) break;
                const Bitmap& bitmap = *found;
                // A height of exactly 160, ten digits of 16 rows, marks a drum; a bitmap of
                // another height is drawn whole.
                if (bitmap.height != kDrumDigits * kDrumDigitPixels) {
                    // A pointer along its scale, at its offset.
                    if (std::isfinite(moving->x) && std::isfinite(moving->y) && std::fabs(moving->x) < kMaxBitmapSide &&
                        std::fabs(moving->y) < kMaxBitmapSide) {
                        Blit(bitmap, 0, bitmap.height, x + static_cast<int32_t>(moving->x),
                             y + static_cast<int32_t>(moving->y), transparent, picture_);
                    }
                    break;
                }
                // A drum at 99 - 10 d shows digit d.
                const double digit = std::clamp((99.0 - moving->y) / 10.0, 0.0, 9.0);
                // A y of 69 is digit 3 and starts at row 48; 64 gives 3.5 and row 56, so the lower
                // half of 3 stands above the upper half of 4. The limit of 9 keeps the last window
                // at rows 144 to 159.
                Blit(bitmap, static_cast<int32_t>(digit * kDrumDigitPixels), kDrumDigitPixels, x, y, false, picture_);
                break;
            }
            case ELEMENT_TYPE_SLIDER: {
                const auto* slider = reinterpret_cast<PELEMENT_SLIDER>(element);
                const Bitmap* bitmap = Load(element->resource_id);
                if (bitmap != nullptr && std::isfinite(slider->x) && std::isfinite(slider->y)) {
                    Blit(*bitmap, 0, bitmap->height, x + static_cast<int32_t>(slider->x), y + static_cast<int32_t>(slider->y),
                         transparent, picture_);
                }
                break;
            }
            case ELEMENT_TYPE_NEEDLE: DrawNeedle(reinterpret_cast<PELEMENT_NEEDLE>(element), x, y); break;
            case ELEMENT_TYPE_STRING: DrawString(reinterpret_cast<PELEMENT_STRING>(element), x, y); break;
            default: break;
        }
        // Children start from the element's fixed position; the offset of a moving image or slider
        // isn't passed on.
        DrawList(element->next_element, x, y, depth + 1);
    }

    // The line points up at angle 0 and turns clockwise: length 20 at 90 degrees ends 20 pixels
    // right of the pivot. The bitmap lends only its height, as the length; without one the length
    // is 20.
    void DrawNeedle(PELEMENT_NEEDLE needle, int32_t x, int32_t y) {
        if (dc_ == nullptr || !std::isfinite(needle->angle)) return;
        const Bitmap* bitmap = Load(needle->header.resource_id);
        const int32_t length = bitmap != nullptr ? bitmap->height : 20;
        const double radians = needle->angle * kPi / 180.0;
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0xF0, 0xF0, 0xF0));
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, x, y, nullptr);
        LineTo(dc_, x + static_cast<int>(length * std::sin(radians)), y - static_cast<int>(length * std::cos(radians)));
        // A pen should not be deleted while it is selected, so the old one goes back first.
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    // Colours of a string element are COLORREFs, as GDI takes them.
    void DrawString(PELEMENT_STRING text, int32_t x, int32_t y) {
        if (dc_ == nullptr || text->string == nullptr) return;
        const int32_t width = text->img_size.x;
        const int32_t height = text->img_size.y;
        HBRUSH brush = CreateSolidBrush(text->bg_color);
        RECT box = {x, y, x + width, y + height};
        FillRect(dc_, &box, brush);
        DeleteObject(brush);
        // A negative height asks GDI for the character height instead of the cell height: a box 20
        // high gives 15, and small boxes keep 8.
        HFONT font = CreateFontA(-std::max(8, height * 3 / 4), 0, 0, 0, text->font_weight, 0, 0, 0, 0, 0, 0, 0, 0,
                                 text->font_name != nullptr ? text->font_name : "");
        HGDIOBJ old = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, text->fg_color);
        // Reads at most max_string bytes, so the buffer needs no terminator within them; the copy
        // supplies the one that the -1 below relies on.
        std::string shown(text->string, strnlen(text->string, static_cast<size_t>(std::max(0, text->max_string))));
        DrawTextA(dc_, shown.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc_, old);
        DeleteObject(font);
    }

    const Bitmap* Load(uint32_t id) { return bitmaps_.Find(module_, id); }

    HMODULE module_;
    PanelPicture* picture_;
    PictureBitmaps& bitmaps_;
    HDC dc_ = nullptr;
};

}  // namespace

bool LoadBitmapResource(HMODULE module, uint32_t id, PanelBitmap* bitmap) {
    // MAKEINTRESOURCE carries 16 bits, so a larger id would wrap to another resource.
    if (module == nullptr || id == 0 || id > 0xFFFF) return false;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (resource == nullptr) return false;
    const DWORD bytes = SizeofResource(module, resource);
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    return data != nullptr && DecodeBitmapResource(data, bytes, bitmap);
}

// Makes its checks before it touches `bitmap`, which keeps its old content on failure. Header
// fields are read by memcpy, as the bytes need not be aligned for wider types.
bool DecodeBitmapResource(const uint8_t* data, size_t bytes, PanelBitmap* bitmap) {
    constexpr uint32_t kInfoHeaderBytes = 40;
    if (data == nullptr || bytes < kInfoHeaderBytes) return false;
    uint32_t headerBytes = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 0;
    std::memcpy(&headerBytes, data, 4);
    std::memcpy(&width, data + 4, 4);
    std::memcpy(&height, data + 8, 4);
    std::memcpy(&bits, data + 14, 2);
    if (headerBytes < kInfoHeaderBytes || headerBytes > bytes || (bits != 24 && bits != 32)) return false;
    // The positive of INT32_MIN doesn't fit in 32 bits, so abs would overflow.
    if (height == INT32_MIN) return false;
    const bool topDown = height < 0;
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and are stored as 16.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * (bits / 8) + 3) / 4 * 4;
    if (headerBytes + rowBytes * height > bytes) return false;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(static_cast<size_t>(width) * height, 0u);
    for (int32_t y = 0; y < height; ++y) {
        // In a bottom-up bitmap the picture's row 0 is the last one stored.
        const uint8_t* row = data + headerBytes + rowBytes * (topDown ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * (bits / 8);
            bitmap->pixels[static_cast<size_t>(y) * width + x] = p[0] | (p[1] << 8) | (p[2] << 16);
        }
    }
    return true;
}

// A failed load is kept as an empty entry, so it isn't tried again. A std::map doesn't move its
// nodes, so the pointer stays valid as more bitmaps are added, for as long as this object lives.
const PanelBitmap* PictureBitmaps::Find(HMODULE module, uint32_t id) {
    auto [at, added] = decoded_.try_emplace({module, id});
    if (added) {
        PanelBitmap bitmap;
        if (LoadBitmapResource(module, id, &bitmap)) at->second = std::move(bitmap);
    }
    return at->second ? &*at->second : nullptr;
}

// Looks up the first element's resource_id without adding an icon's index.
PIXPOINT GaugePictureSize(GaugeInstance& instance, PictureBitmaps& bitmaps) {
    PELEMENT_HEADER* list = instance.Header()->elements_list;
    if (list != nullptr && list[0] != nullptr) {
        if (const PanelBitmap* bitmap = bitmaps.Find(instance.Module().handle, list[0]->resource_id)) {
            return {bitmap->width, bitmap->height};
        }
    }
    return instance.Size();
}

void DrawGauge(GaugeInstance& instance, int32_t originX, int32_t originY, PanelPicture* picture, PictureBitmaps& bitmaps) {
    Painter painter(instance.Module().handle, picture, bitmaps);
    painter.DrawList(instance.Header()->elements_list, originX, originY, 0);
}

bool WritePanelPicture(const PanelPicture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<uint32_t> pixels = picture.pixels;
    gdihost::Surface surface;
    surface.width = picture.width;
    surface.height = picture.height;
    surface.pitchBytes = picture.width * 4;
    surface.bits = reinterpret_cast<uint8_t*>(pixels.data());
    return gdihost::WritePng(surface, path);
}

}  // namespace sim

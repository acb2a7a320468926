// The handle registry and the stock objects.
#include "gdi_state.h"

#include <cstring>
#include <map>

namespace gdi {
namespace {

// Handles start away from NULL and small integers, four apart as Windows' are.
constexpr uintptr_t kFirstHandle = 0x00010000u;
constexpr uintptr_t kHandleStep = 4;
// One slot for each index from 0 to DEFAULT_GUI_FONT, the highest that MakeStock knows.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// Owns the objects and DCs. Both maps draw on one counter, so a live object and a live DC cannot
// share a number. The values are held by unique_ptr, so the raw pointers in DC slots and the stock
// table survive changes to other entries.
struct Registry {
    uintptr_t nextHandle = kFirstHandle;
    std::map<uintptr_t, std::unique_ptr<GdiObject>> objects;
    std::map<uintptr_t, std::unique_ptr<DeviceContext>> dcs;
    GdiObject* stock[kStockCount] = {};
    bool stockMade[kStockCount] = {};
};

// Reached through a pointer that is never freed: DCs and stock objects may be
// used from other libraries' static destructors at exit.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// Hands out 0x10000, 0x10004, 0x10008 and so on from the shared counter. The lookups in both maps
// matter after a wrap, when they pass over numbers still registered.
uintptr_t NewHandle(Registry& registry) {
    for (;;) {
        uintptr_t handle = registry.nextHandle;
        registry.nextHandle += kHandleStep;
        // Unsigned overflow is well defined, so a sum below the first handle reveals the wrap.
        if (registry.nextHandle < kFirstHandle) registry.nextHandle = kFirstHandle;   // wrapped
        if (!registry.objects.count(handle) && !registry.dcs.count(handle)) return handle;
    }
}

std::unique_ptr<GdiObject> MakeStockBrush(COLORREF color, bool nullBrush) {
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Brush;
    object->color = color;
    // A null brush is still a brush that can be selected; FillRect and Rectangle test this flag
    // and skip the fill.
    object->nullBrush = nullBrush;
    return object;
}

std::unique_ptr<GdiObject> MakeStockPen(int32_t style, COLORREF color) {
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Pen;
    object->penStyle = style;
    object->color = color;
    return object;
}

std::unique_ptr<GdiObject> MakeStockFont(const char* face, int32_t height, int32_t weight) {
    LOGFONTA logFont = {};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    std::unique_ptr<Font> font = Font::Create(logFont);
    // The null passes through MakeStock to StockObject, which then leaves the slot empty.
    if (!font) return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::Font;
    object->font = std::move(font);
    return object;
}

// The stock set of Windows: brushes 0-5, pens 6-8, the system font (a bold
// 16-pixel cell) and the dialog font.
std::unique_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return MakeStockBrush(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return MakeStockBrush(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return MakeStockBrush(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return MakeStockBrush(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return MakeStockBrush(RGB(0, 0, 0), false);
    case NULL_BRUSH: return MakeStockBrush(RGB(0, 0, 0), true);
    case WHITE_PEN: return MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return MakeStockPen(PS_NULL, RGB(0, 0, 0));
    case SYSTEM_FONT: return MakeStockFont("System", 16, FW_BOLD);
    // By the LOGFONT convention a negative height asks for a character height, here 11 pixels,
    // while the positive 16 above asks for a cell height.
    case DEFAULT_GUI_FONT: return MakeStockFont("MS Shell Dlg", -11, FW_NORMAL);
    // Also reached by indexes within the table that have no case here, such as ANSI_FIXED_FONT.
    default: return nullptr;
    }
}

// Keeps the selection counts in step with the slots; DeleteObject relies on them. Reselecting the
// same object takes its count from 1 to 0 and back to 1, which is harmless because nothing is
// freed here.
void SelectInto(GdiObject*& slot, GdiObject* object) {
    if (slot) --slot->selections;
    slot = object;
    if (slot) ++slot->selections;
}

}  // namespace

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    Registry& registry = TheRegistry();
    uintptr_t handle = NewHandle(registry);
    // The object must learn its handle before it is moved into the map, since the local pointer is
    // empty afterwards.
    object->handle = reinterpret_cast<HGDIOBJ>(handle);
    registry.objects[handle] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(handle);
}

GdiObject* FindObject(HGDIOBJ handle) {
    Registry& registry = TheRegistry();
    auto found = registry.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found == registry.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The registry keeps ownership; the pointer is good until RemoveObject erases the entry.
    return found->second.get();
}

void RemoveObject(GdiObject* object) {
    TheRegistry().objects.erase(reinterpret_cast<uintptr_t>(object->handle));
}

GdiObject* StockObject(int index) {
    Registry& registry = TheRegistry();
    if (index < 0 || index >= kStockCount) return nullptr;
    if (!registry.stockMade[index]) {
        // Set before the attempt and whatever its outcome, so an index that yielded nothing is not
        // tried again.
        registry.stockMade[index] = true;
        std::unique_ptr<GdiObject> object = MakeStock(index);
        if (object) {
            // Marks the object before ownership moves away. The flag makes DeleteObject keep it
            // and LiveObjects leave it out.
            object->stock = true;
            HGDIOBJ handle = AddObject(std::move(object));
            registry.stock[index] = registry.objects[reinterpret_cast<uintptr_t>(handle)].get();
        }
    }
    return registry.stock[index];
}

HDC AddDeviceContext(const gdihost::Surface& surface) {
    Registry& registry = TheRegistry();
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = surface;
    // The stock calls may register objects and take handles themselves. In an empty registry the
    // pen, brush and font get 0x10000, 0x10004 and 0x10008, and the DC gets 0x1000C.
    SelectInto(dc->pen, StockObject(BLACK_PEN));
    SelectInto(dc->brush, StockObject(WHITE_BRUSH));
    // If the system font could not be made the slot stays null, which the text calls check for
    // before they use it.
    SelectInto(dc->font, StockObject(SYSTEM_FONT));
    uintptr_t handle = NewHandle(registry);
    dc->handle = reinterpret_cast<HDC>(handle);
    registry.dcs[handle] = std::move(dc);
    return reinterpret_cast<HDC>(handle);
}

DeviceContext* FindDeviceContext(HDC handle) {
    Registry& registry = TheRegistry();
    auto found = registry.dcs.find(reinterpret_cast<uintptr_t>(handle));
    if (found == registry.dcs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

void RemoveDeviceContext(DeviceContext* dc) {
    // The selections must be given back while the DC still exists; otherwise their counts would
    // stay above zero and DeleteObject would keep refusing those objects.
    SelectInto(dc->pen, nullptr);
    SelectInto(dc->brush, nullptr);
    SelectInto(dc->font, nullptr);
    TheRegistry().dcs.erase(reinterpret_cast<uintptr_t>(dc->handle));
}

GdiObject* SelectIntoDeviceContext(DeviceContext& dc, GdiObject& object) {
    // Whatever is neither font nor pen goes to the brush slot, so a new ObjectKind would need its
    // own branch here.
    GdiObject** slot = object.kind == ObjectKind::Font ? &dc.font : object.kind == ObjectKind::Pen ? &dc.pen : &dc.brush;
    GdiObject* previous = *slot;
    SelectInto(*slot, &object);
    return previous;
}

size_t LiveObjects() {
    Registry& registry = TheRegistry();
    size_t count = registry.dcs.size();
    for (const auto& entry : registry.objects) {
        // Stock objects stay registered once made, so they are left out: a fresh DC with its three
        // stock selections adds just 1.
        if (!entry.second->stock) ++count;
    }
    return count;
}

}  // namespace gdi

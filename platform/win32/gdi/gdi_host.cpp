// The host's side: DCs over element images, font look-ups and the call record.
#include "win32/gdi/gdi_host.h"

#include "gdi_state.h"

namespace gdi {
namespace {

// The record drops its older half when it reaches this size.
constexpr size_t kRecordLimit = 65536;

struct CallRecord {
    bool on = true;
    std::vector<gdihost::DrawCall> calls;
};

CallRecord& TheRecord() {
    // Allocated once and never deleted, so the record stays usable while static objects are
    // destroyed at exit.
    static CallRecord* record = new CallRecord;
    return *record;
}

}  // namespace

bool Recording() {
    return TheRecord().on;
}

void Record(gdihost::DrawCall&& call) {
    CallRecord& record = TheRecord();
    if (!record.on) return;
    // At 65536 calls the oldest 32768 go, which leaves 32769 once the new one is added. Dropping
    // half at a time keeps the shifting of the remaining calls rare.
    if (record.calls.size() >= kRecordLimit) {
        record.calls.erase(record.calls.begin(), record.calls.begin() + kRecordLimit / 2);
    }
    // A named rvalue reference is an lvalue, so without the move the call's strings would be
    // copied.
    record.calls.push_back(std::move(call));
}

}  // namespace gdi

namespace gdihost {

HDC CreateImageDC(int32_t width, int32_t height, int32_t pitchBytes, void* bits) {
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.pitchBytes = pitchBytes;
    surface.bits = static_cast<uint8_t*>(bits);
    return gdi::UsableSurface(surface) ? gdi::AddDeviceContext(surface) : nullptr;
}

bool GetSurface(HDC dc, Surface* surface) {
    gdi::DeviceContext* context = gdi::FindDeviceContext(dc);
    if (!context || !context->surface.bits || !surface) return false;
    *surface = context->surface;
    return true;
}

bool GetFontInfo(HFONT font, FontInfo* info) {
    gdi::GdiObject* object = gdi::FindObject(font);
    // The kind is checked before the font pointer is followed, and a refused handle leaves info
    // untouched.
    if (!object || object->kind != gdi::ObjectKind::Font || !info) return false;
    const gdi::Font& face = *object->font;
    info->face = face.logFont().lfFaceName;
    info->file = face.file();
    info->height = face.logFont().lfHeight;
    info->weight = face.logFont().lfWeight;
    info->emPixels = face.emPixels();
    info->ascentPixels = face.ascentPixels();
    info->descentPixels = face.descentPixels();
    return true;
}

std::string FontFileFor(const std::string& face, int32_t weight) {
    return gdi::FontFileFor(face, weight);
}

size_t LiveObjectCount() {
    return gdi::LiveObjects();
}

// The reference is to the live vector: a later Record or ClearDrawCalls changes it and can
// invalidate iterators and element references, so copy calls that must outlast them.
const std::vector<DrawCall>& DrawCalls() {
    return gdi::TheRecord().calls;
}

void ClearDrawCalls() {
    gdi::TheRecord().calls.clear();
}

// Switching off only stops new calls; those already held stay until ClearDrawCalls.
void SetRecording(bool on) {
    gdi::TheRecord().on = on;
}

}  // namespace gdihost

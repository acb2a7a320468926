/*
 * Walks gauge element lists through install, initialize, update, draw and kill, where drawing only
 * sets the on-screen mark and counts it. Install makes an entry in owned_ with the surface or text
 * buffer an element lacks; update refreshes source variables, asks the callbacks and clears
 * IMAGE_ON_SCREEN when the shown value changes; draw sets it again. UpdateList and DrawList run
 * over a flattened plan that is rebuilt whenever generation_ has moved, since plans keep raw
 * pointers into owned_. ShadeStaticImages recolours bitmap surfaces from the daylight level, apart
 * from those walks. Kill and ReleaseAll write to the elements, so the elements must still exist
 * then.
 */
#include "sim/elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "sim/panel_lighting.h"
#include "sim/panel_picture.h"
#include "sim/sim_state.h"
#include "win32/gdi/gdi_host.h"

namespace sim {

namespace {

// Bounds every read and write of a needle's table, as the count comes from the element itself.
constexpr int32_t kMaxNonlinearityPoints = 256;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Zero or negative gives 64 and 5000 gives 4096, so the largest surface is 4096 x 4096 at 4 bytes
// a pixel, 64 MiB.
int32_t SurfaceSide(int32_t wanted) {
    if (wanted <= 0) return kDefaultSurfaceSide;
    return std::min(wanted, kMaxSurfaceSide);
}

// A null table counts as empty whatever the element's count says; callers index the table up to
// this result without a check of their own.
int32_t NonlinearityCount(const ELEMENT_NEEDLE& needle) {
    if (needle.nonlinearity == nullptr) return 0;
    return std::clamp(needle.nonlinearity_count, 0, kMaxNonlinearityPoints);
}

// Degrees clockwise from up of each point around the needle's position, each
// taken within half a turn of the one before so that a scale may pass through up.
void ComputeNeedleDegrees(ELEMENT_NEEDLE* needle) {
    const int32_t count = NonlinearityCount(*needle);
    double previous = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        NONLINEARITY& point = needle->nonlinearity[i];
        const double dx = point.pt.x - needle->header.position.x;
        const double dy = point.pt.y - needle->header.position.y;
        // Screen y grows downward, hence -dy, and the swapped arguments measure from up: a point
        // 10 to the right gives 90, one 10 below gives 180.
        double degrees = std::atan2(dx, -dy) * kDegreesPerRadian;
        // Only the first point is forced into 0 to 360; later ones may leave it. After a point at
        // 350, one at 10 differs by -340 and becomes 370, so interpolation sweeps 20 degrees and
        // not 340 backwards.
        if (i == 0) {
            if (degrees < 0.0) degrees += 360.0;
        } else {
            while (degrees - previous > 180.0) degrees -= 360.0;
            while (degrees - previous < -180.0) degrees += 360.0;
        }
        // Stored in the element's own table, where NeedleAngle reads it.
        point.degrees = degrees;
        previous = degrees;
    }
}

// NaN and negatives, -0.5 included, give -1, which Shown takes as not drawn; 3.9 gives 3. Huge
// values are capped before the cast, whose result would otherwise be undefined.
int32_t IconIndex(double value) {
    if (std::isnan(value) || value < 0.0) return -1;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// With the mark cleared, the next draw walk that reaches the element while it is shown sets it
// again and counts one draw.
void MarkForRedraw(PELEMENT_HEADER element) { element->image_flags &= ~IMAGE_ON_SCREEN; }

// Hidden, and an icon at index -1, are not drawn, nor are their children.
bool Shown(PELEMENT_HEADER element) {
    if (element->image_flags & IMAGE_HIDDEN) return false;
    return element->element_type != ELEMENT_TYPE_ICON || reinterpret_cast<PELEMENT_ICON>(element)->index >= 0;
}

// A value change that needs a redraw; NaN never equals itself, so compare bits of NaN as equal.
bool Changed(double before, double after) {
    if (std::isnan(before) && std::isnan(after)) return false;
    return before != after;
}

// A token's storage holds its value: one look-up for both.
double SourceValue(SimState& state, MODULE_VAR& var) {
    double* storage = state.TokenStorage(var.id);
    // Saved before the overwrite, so var_old keeps the value of the previous refresh.
    var.var_old = var.var_value;
    var.var_value.n = *storage;
    var.var_ptr = storage;
    var.var_type = VAR_TYPE_NUMBER;
    return var.var_value.n;
}

// The value an element shows: its source variable refreshed first (the callback
// may read it from the element), then the callback's answer when it has one.
// Inline at each of its uses: some 400 elements a frame.
[[gnu::always_inline]] inline double ElementValue(SimState& state, PELEMENT_HEADER element, PMODULE_VAR_CB callback, MODULE_VAR& var) {
    // Id 0 means no source variable. Callers come here only with a source or a callback present,
    // so the 0.0 is never shown: the callback's answer replaces it.
    double value = var.id != 0 ? SourceValue(state, var) : 0.0;
    if (callback != nullptr) value = callback(element);
    return value;
}

// Inline in both walks: a call an element costs more than most of its updates.
[[gnu::always_inline]] inline void UpdateElement(SimState& state, PELEMENT_HEADER element) {
    switch (element->element_type) {
        case ELEMENT_TYPE_ICON: {
            auto* icon = reinterpret_cast<PELEMENT_ICON>(element);
            if (icon->update_cb == nullptr && icon->source_var.id == 0) return;
            const double value = ElementValue(state, element, icon->update_cb, icon->source_var);
            // Mostly the index it shows already: then no conversion, which on x87
            // (the control word set and restored) costs more than the rest.
            if (icon->index >= 0 && value >= icon->index && value < icon->index + 1.0) return;
            // Reached when the value has left the unit step of the current index: at index 2,
            // values from 2.0 to just under 3.0 have returned already. NaN fails those comparisons
            // and becomes -1 here.
            const int32_t index = IconIndex(value);
            if (index != icon->index) {
                icon->index = index;
                MarkForRedraw(element);
            }
            return;
        }
        case ELEMENT_TYPE_NEEDLE: {
            auto* needle = reinterpret_cast<PELEMENT_NEEDLE>(element);
            if (needle->update_cb == nullptr && needle->source_var.id == 0) return;
            const double value = ElementValue(state, element, needle->update_cb, needle->source_var);
            double angle = ElementEngine::NeedleAngle(*needle, value);
            // Limits the movement of one update, whatever time has passed: with a limit of 3, a
            // needle at 10 sent to 50 goes to 13, then 16, and so on.
            if (needle->max_degrees_per_tick > 0.0 && !std::isnan(angle)) {
                const double step = needle->max_degrees_per_tick;
                angle = std::clamp(angle, needle->angle - step, needle->angle + step);
            }
            // Compared before the fields are overwritten. The angle is tested too, because a
            // limited needle keeps moving after its value has settled.
            if (Changed(needle->value, value) || Changed(needle->angle, angle)) MarkForRedraw(element);
            needle->value = value;
            needle->angle = angle;
            return;
        }
        case ELEMENT_TYPE_STRING: {
            auto* text = reinterpret_cast<PELEMENT_STRING>(element);
            // Every source variable is refreshed before the callback runs, as it may read any of
            // them from the element, and even when the element turns out to have nothing to show.
            for (MODULE_VAR& var : text->source_var) {
                if (var.id != 0) SourceValue(state, var);
            }
            if (text->update_cb == nullptr && text->source_var[0].id == 0) return;
            // The number only decides whether to redraw. A callback that writes new text must also
            // return a different number, or no redraw is marked here. Without a callback only the
            // first source variable counts.
            const double value = text->update_cb != nullptr ? text->update_cb(element) : text->source_var[0].var_value.n;
            if (Changed(text->save_var[0], value)) {
                text->save_var[0] = value;
                MarkForRedraw(element);
            }
            return;
        }
        case ELEMENT_TYPE_SLIDER: {
            auto* slider = reinterpret_cast<PELEMENT_SLIDER>(element);
            // An axis with neither callback nor source keeps its present position.
            double x = slider->x;
            double y = slider->y;
            if (slider->update_x_cb != nullptr || slider->source_var_x.id != 0) {
                // A scale of 0 counts as 1; multiplying by it would pin the slider at 0.
                x = ElementValue(state, element, slider->update_x_cb, slider->source_var_x) *
                    (slider->scale_x != 0.0 ? slider->scale_x : 1.0);
            }
            if (slider->update_y_cb != nullptr || slider->source_var_y.id != 0) {
                y = ElementValue(state, element, slider->update_y_cb, slider->source_var_y) *
                    (slider->scale_y != 0.0 ? slider->scale_y : 1.0);
            }
            if (Changed(slider->x, x) || Changed(slider->y, y)) MarkForRedraw(element);
            slider->x = x;
            slider->y = y;
            return;
        }
        case ELEMENT_TYPE_MOVING_IMAGE: {
            auto* moving = reinterpret_cast<PELEMENT_MOVING_IMAGE>(element);
            double x = moving->x;
            double y = moving->y;
            if (moving->update_x_cb != nullptr || moving->source_var_x.id != 0) {
                x = ElementValue(state, element, moving->update_x_cb, moving->source_var_x);
                // Limits apply to the unscaled value: with limits 0 to 10 and scale 5, a value of
                // 12 ends at 50. They count only when max exceeds min, so a pair of zeros means no
                // limits.
                if (moving->max_x > moving->min_x) x = std::clamp(x, moving->min_x, moving->max_x);
                x *= moving->scale_x != 0.0 ? moving->scale_x : 1.0;
            }
            if (moving->update_y_cb != nullptr || moving->source_var_y.id != 0) {
                y = ElementValue(state, element, moving->update_y_cb, moving->source_var_y);
                if (moving->max_y > moving->min_y) y = std::clamp(y, moving->min_y, moving->max_y);
                y *= moving->scale_y != 0.0 ? moving->scale_y : 1.0;
            }
            if (Changed(moving->x, x) || Changed(moving->y, y)) MarkForRedraw(element);
            moving->x = x;
            moving->y = y;
            return;
        }
        default:
            return;
    }
}

}  // namespace

// The simulator releases everything before it unloads the modules; by now the
// elements may be gone with their module, so they are not touched.
ElementEngine::~ElementEngine() = default;

void ElementEngine::Install(PELEMENT_HEADER element, PIXPOINT gaugeSize, HMODULE resourceModule) {
    // An install can add entries that existing plans recorded as nullptr, so the plans must be
    // rebuilt.
    ++generation_;
    // Size and module reach InstallOne through these members, so they have to be set before the
    // walk.
    installSize_ = gaugeSize;
    installModule_ = resourceModule;
    Walk(element, Phase::Install, 0);
}
void ElementEngine::Initialize(PELEMENT_HEADER element) { Walk(element, Phase::Initialize, 0); }
void ElementEngine::Update(PELEMENT_HEADER element) {
    // Wrapped as a list of one, so that the element and its children share the list walk and its
    // limits.
    PELEMENT_HEADER list[] = {element, nullptr};
    UpdateChildren(list, 0);
}
void ElementEngine::Draw(PELEMENT_HEADER element) {
    PELEMENT_HEADER list[] = {element, nullptr};
    DrawChildren(list, 0);
}
void ElementEngine::Kill(PELEMENT_HEADER element) {
    // Plans hold pointers to entries this walk may erase; the new generation stops them from being
    // used again.
    ++generation_;
    Walk(element, Phase::Kill, 0);
}

void ElementEngine::InstallList(PELEMENT_HEADER* list, PIXPOINT gaugeSize, HMODULE resourceModule) {
    ++generation_;
    installSize_ = gaugeSize;
    installModule_ = resourceModule;
    WalkList(list, Phase::Install, 0);
}
void ElementEngine::InitializeList(PELEMENT_HEADER* list) { WalkList(list, Phase::Initialize, 0); }
void ElementEngine::KillList(PELEMENT_HEADER* list) {
    ++generation_;
    WalkList(list, Phase::Kill, 0);
}

[[gnu::always_inline]] inline const std::vector<ElementEngine::PlannedElement>& ElementEngine::Planned(
    PELEMENT_HEADER* list, ListPlan& plan) {
    // A fresh ListPlan has generation 0 and the engine starts at 1, so its first use always builds
    // it. A change to next_element goes unnoticed until the next install, kill or ReleaseAll.
    if (plan.list != list || plan.generation != generation_) Replan(list, plan);
    return plan.elements;
}

// Hidden elements are updated as well, unlike in DrawList, so their values are current when they
// are shown again.
void ElementEngine::UpdateList(PELEMENT_HEADER* list, ListPlan& plan) {
    for (const PlannedElement& planned : Planned(list, plan)) UpdateElement(state_, planned.element);
}

void ElementEngine::DrawList(PELEMENT_HEADER* list, ListPlan& plan) {
    const std::vector<PlannedElement>& elements = Planned(list, plan);
    const PlannedElement* const end = elements.data() + elements.size();
    for (const PlannedElement* at = elements.data(); at < end; ++at) {
        PELEMENT_HEADER element = at->element;
        if (!Shown(element)) {
            // Lands on the last descendant, and the loop's own increment steps past it: hidden at
            // position 4 with 3 below goes to 7, then 8.
            at += at->below;
            continue;
        }
        if (!(element->image_flags & IMAGE_ON_SCREEN)) MarkDrawn(element, at->owned);
    }
}

void ElementEngine::Replan(PELEMENT_HEADER* list, ListPlan& plan) {
    plan.list = list;
    plan.generation = generation_;
    plan.elements.clear();
    PlanChildren(list, 0, plan.elements);
}

// In the order and limits of UpdateChildren and DrawChildren.
void ElementEngine::PlanChildren(PELEMENT_HEADER* list, int depth, std::vector<PlannedElement>& elements) {
    if (list == nullptr || depth > kMaxElementDepth) return;
    for (int i = 0; i < kMaxElementsPerList && list[i] != nullptr; ++i) {
        // An index and not a reference, because the recursion below appends to the same vector and
        // may reallocate it.
        const size_t at = elements.size();
        // The pointer taken here survives rehashing of the map; only erasing the entry ends it,
        // and every erase comes with a new generation.
        const auto found = owned_.find(list[i]);
        elements.push_back({list[i], 0, found != owned_.end() ? &found->second : nullptr});
        if (list[i]->next_element != nullptr) PlanChildren(list[i]->next_element, depth + 1, elements);
        // Known only after the whole subtree is in: an element at 2 with the size now 6 has 6 - 2
        // - 1 = 3 below it.
        elements[at].below = static_cast<int32_t>(elements.size() - at - 1);
    }
}

// The count lives in the element's entry, so it falls back to 0 once the last user has killed it.
int ElementEngine::DrawCount(PELEMENT_HEADER element) const {
    auto it = owned_.find(element);
    return it == owned_.end() ? 0 : it->second.draws;
}

// Ignores the user counts and writes to each element still held, so it has to run while their
// modules are loaded.
void ElementEngine::ReleaseAll() {
    for (auto& [element, owned] : owned_) {
        // The device context draws into owned.pixels, so it goes before the clear below frees
        // them.
        if (owned.image && owned.image->hdc != nullptr) DeleteDC(static_cast<HDC>(owned.image->hdc));
        // Only a pointer the engine set itself is taken back; an image supplied by the module
        // stays. The text buffer below follows the same rule.
        if (owned.image && element->image == owned.image.get()) element->image = nullptr;
        if (element->element_type == ELEMENT_TYPE_STRING && !owned.text.empty()) {
            auto* text = reinterpret_cast<PELEMENT_STRING>(element);
            if (text->string == owned.text.data()) text->string = nullptr;
        }
    }
    owned_.clear();
    // These pairs point into the entries just freed.
    shaded_.clear();
    ++generation_;
}

void ElementEngine::WalkList(PELEMENT_HEADER* list, Phase phase, int depth) {
    if (list == nullptr || depth > kMaxElementDepth) return;
    // Stops at the null terminator or after 1024 entries, whichever comes first.
    for (int i = 0; i < kMaxElementsPerList && list[i] != nullptr; ++i) Walk(list[i], phase, depth);
}

// Parents before children, as the simulator draws them.
void ElementEngine::Walk(PELEMENT_HEADER element, Phase phase, int depth) {
    if (element == nullptr || depth > kMaxElementDepth) return;
    // Even Kill leaves the element itself in place, so next_element can still be read afterwards.
    Apply(element, phase);
    WalkList(element->next_element, phase, depth + 1);
}

// The walks of every frame, in the order and limits of Walk, each of its own
// (they run some 900 times a frame); a hidden element hides its children with it.
void ElementEngine::UpdateChildren(PELEMENT_HEADER* list, int depth) {
    if (list == nullptr || depth > kMaxElementDepth) return;
    for (int i = 0; i < kMaxElementsPerList && list[i] != nullptr; ++i) {
        PELEMENT_HEADER element = list[i];
        UpdateElement(state_, element);
        if (element->next_element != nullptr) UpdateChildren(element->next_element, depth + 1);
    }
}

void ElementEngine::DrawChildren(PELEMENT_HEADER* list, int depth) {
    if (list == nullptr || depth > kMaxElementDepth) return;
    for (int i = 0; i < kMaxElementsPerList && list[i] != nullptr; ++i) {
        PELEMENT_HEADER element = list[i];
        // Skipping here also skips the children, as they are visited only at the end of this
        // loop's body.
        if (!Shown(element)) continue;
        if (!(element->image_flags & IMAGE_ON_SCREEN)) MarkDrawn(element);
        if (element->next_element != nullptr) DrawChildren(element->next_element, depth + 1);
    }
}

void ElementEngine::Apply(PELEMENT_HEADER element, Phase phase) {
    switch (phase) {
        case Phase::Install: InstallOne(element); break;
        case Phase::Initialize: MarkForRedraw(element); break;
        case Phase::Kill: KillOne(element); break;
    }
}

void ElementEngine::InstallOne(PELEMENT_HEADER element) {
    Owned& owned = owned_[element];
    // Only the first install allocates; later ones just raise the count, so the first gauge's size
    // and module stand for all instances.
    if (owned.users++ > 0) return;
    // An image the module brought itself is kept, and then no surface, bitmap or device context is
    // made.
    if (element->image == nullptr) {
        // The bitmap's size, as the simulator takes it; else the text's own size,
        // else the gauge's.
        PIXPOINT size = BitmapResourceSize(installModule_, element->resource_id);
        if (size.x <= 0 || size.y <= 0) size = installSize_;
        // A text's own size, when positive, replaces even a bitmap size found above.
        if (element->element_type == ELEMENT_TYPE_STRING) {
            const auto* text = reinterpret_cast<PELEMENT_STRING>(element);
            if (text->img_size.x > 0 && text->img_size.y > 0) size = text->img_size;
        }
        owned.image = std::make_unique<IMAGE>();
        owned.image->dim = {SurfaceSide(size.x), SurfaceSide(size.y)};
        // The simulator's own surfaces are RGB555, as its panels are; a DIB
        // section is 32 bits a pixel, for GDI.
        const bool dibSection = (element->image_flags & IMAGE_CREATE_DIBSECTION) != 0;
        // Rows carry no padding: 100 pixels take 200 bytes, or 400 for a DIB section. Shade and
        // PaintSurface rely on this to treat the surface as one run of pixels.
        const int32_t pixelBytes = dibSection ? 4 : 2;
        owned.image->pitch = owned.image->dim.x * pixelBytes;
        owned.pixels.assign(static_cast<size_t>(owned.image->pitch) * static_cast<size_t>(owned.image->dim.y), 0u);
        // The image points into the vector's storage, so owned.pixels must not be resized from
        // here on.
        owned.image->bits = owned.pixels.data();
        // A DIB-section element carries a device context over its pixels.
        owned.image->hdc = nullptr;
        // A bitmap is kept only for 2-byte surfaces, and only when its sides equal the surface's,
        // since Shade writes one pixel for each bitmap pixel without checking bounds. One wider
        // than 4096 fails that test, its surface having been cut.
        if (!dibSection && element->element_type == ELEMENT_TYPE_STATIC_IMAGE) {
            PanelBitmap bitmap;
            if (LoadBitmapResource(installModule_, element->resource_id, &bitmap) && bitmap.width == owned.image->dim.x &&
                bitmap.height == owned.image->dim.y) {
                owned.bitmap = std::move(bitmap.pixels);
            }
        }
        if (dibSection) {
            owned.image->hdc = gdihost::CreateImageDC(owned.image->dim.x, owned.image->dim.y, owned.image->pitch,
                                                      owned.image->bits);
        }
        element->image = owned.image.get();
    }
    switch (element->element_type) {
        case ELEMENT_TYPE_STRING: {
            auto* text = reinterpret_cast<PELEMENT_STRING>(element);
            if (text->string == nullptr && text->max_string > 0) {
                // One byte more than the capped length, for the terminating zero: a max_string of
                // 20 allocates 21.
                owned.text.assign(static_cast<size_t>(std::min(text->max_string, kMaxStringBytes)) + 1, '\0');
                text->string = owned.text.data();
            }
            break;
        }
        case ELEMENT_TYPE_NEEDLE:
            // Must come before the first update, as NeedleAngle only reads the degrees.
            ComputeNeedleDegrees(reinterpret_cast<PELEMENT_NEEDLE>(element));
            break;
        default:
            break;
    }
    if (!owned.bitmap.empty()) {
        shaded_.emplace_back(element, &owned);
        // Shaded at once, or the zero-filled surface would stay black until the next
        // ShadeStaticImages.
        Shade(element, owned, DaylightLevel(state_));
    }
    MarkForRedraw(element);
}

// Most frames shade nothing: the test inline where every frame asks it.
[[gnu::always_inline]] inline bool ElementEngine::Shaded(PELEMENT_HEADER element, const Owned& owned, double level) {
    // A painted surface counts as shaded at any level, which keeps daylight from overwriting a
    // script's pixels.
    return owned.painted || (owned.shadedLevel == level && owned.shadedBright == ((element->image_flags & IMAGE_USE_BRIGHT) != 0));
}

// Leaves the on-screen mark alone, so a change of daylight does not add to the draw count.
void ElementEngine::Shade(PELEMENT_HEADER element, Owned& owned, double level) {
    if (Shaded(element, owned, level)) return;
    const bool bright = (element->image_flags & IMAGE_USE_BRIGHT) != 0;
    owned.shadedLevel = level;
    owned.shadedBright = bright;
    const double shown = bright ? 1.0 : level;
    // Each channel shades on its own (and black stays black): the 256 shades of
    // each at this level, then three look-ups a pixel instead of three roundings.
    uint16_t red[256], green[256], blue[256];
    for (uint32_t c = 0; c < 256; ++c) {
        red[c] = ShadedPixel(c << 16, shown);
        green[c] = ShadedPixel(c << 8, shown);
        blue[c] = ShadedPixel(c, shown);
    }
    for (size_t i = 0; i < owned.bitmap.size(); ++i) {
        const uint32_t rgb = owned.bitmap[i];
        // Each table entry holds the bits of one channel only, so OR joins them: 0x00102030 takes
        // red[0x10], green[0x20] and blue[0x30].
        const uint16_t pixel = red[(rgb >> 16) & 0xFF] | green[(rgb >> 8) & 0xFF] | blue[rgb & 0xFF];
        std::memcpy(owned.pixels.data() + 2 * i, &pixel, 2);
    }
}

void ElementEngine::ShadeStaticImages() {
    // Read once, so that all images of a frame get the same level.
    const double level = DaylightLevel(state_);
    for (const auto& [element, owned] : shaded_) {
        if (!Shaded(element, *owned, level)) Shade(element, *owned, level);
    }
}

bool ElementEngine::PaintSurface(PELEMENT_HEADER element, uint16_t pixel) {
    auto it = owned_.find(element);
    // Refuses surfaces with a device context, whose pixels are 4 bytes and not RGB555.
    if (it == owned_.end() || !it->second.image || it->second.image->hdc != nullptr) return false;
    Owned& owned = it->second;
    // Lasts as long as the entry; after the last kill a new install shades again.
    owned.painted = true;
    for (size_t i = 0; i + 1 < owned.pixels.size(); i += 2) std::memcpy(owned.pixels.data() + i, &pixel, 2);
    MarkForRedraw(element);
    return true;
}

void ElementEngine::KillOne(PELEMENT_HEADER element) {
    auto it = owned_.find(element);
    // A kill without a matching install does nothing.
    if (it == owned_.end()) return;
    Owned& owned = it->second;
    // Three installs need three kills before anything is freed.
    if (--owned.users > 0) return;
    // Has to precede the erase, as the pair is found by the entry's address.
    if (!owned.bitmap.empty()) std::erase(shaded_, std::pair(element, &owned));
    if (owned.image && owned.image->hdc != nullptr) DeleteDC(static_cast<HDC>(owned.image->hdc));
    if (owned.image && element->image == owned.image.get()) element->image = nullptr;
    if (element->element_type == ELEMENT_TYPE_STRING && !owned.text.empty()) {
        auto* text = reinterpret_cast<PELEMENT_STRING>(element);
        if (text->string == owned.text.data()) text->string = nullptr;
    }
    owned_.erase(it);
}

// For the unplanned walk, which must look the entry up; DrawList passes the pointer its plan
// already holds.
void ElementEngine::MarkDrawn(PELEMENT_HEADER element) {
    auto it = owned_.find(element);
    MarkDrawn(element, it != owned_.end() ? &it->second : nullptr);
}

void ElementEngine::MarkDrawn(PELEMENT_HEADER element, Owned* owned) {
    element->image_flags |= IMAGE_ON_SCREEN;
    if (owned != nullptr) ++owned->draws;
}

namespace {
// Depth first: an element, then all below it, then its next sibling, so the first match in drawing
// order wins. Hidden elements are found too.
PELEMENT_HEADER FindInList(PELEMENT_HEADER* list, uint32_t id, int depth) {
    if (list == nullptr || depth > kMaxElementDepth) return nullptr;
    for (int i = 0; i < kMaxElementsPerList && list[i] != nullptr; ++i) {
        if (list[i]->resource_id == id) return list[i];
        if (PELEMENT_HEADER found = FindInList(list[i]->next_element, id, depth + 1)) return found;
    }
    return nullptr;
}
}  // namespace

PELEMENT_HEADER ElementEngine::FindByPicture(PELEMENT_HEADER* list, uint32_t id) { return FindInList(list, id, 0); }

// A packed DIB starts with its header: a 12-byte core header with 16-bit sizes,
// or a 40-byte (or longer) info header with 32-bit ones, the height negative for
// a top-down bitmap.
PIXPOINT ElementEngine::BitmapResourceSize(HMODULE module, ID resourceId) {
    constexpr uint32_t kCoreHeaderBytes = 12;
    constexpr uint32_t kInfoHeaderBytes = 40;
    // MAKEINTRESOURCEA keeps only the low 16 bits, so 0x10005 would otherwise find resource 5.
    if (module == nullptr || resourceId == 0 || resourceId > 0xFFFF) return {0, 0};
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), RT_BITMAP);
    if (resource == nullptr) return {0, 0};
    const DWORD bytes = SizeofResource(module, resource);
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    // Twelve bytes cover every read of the core header branch; the longer header gets its own
    // length check below.
    if (data == nullptr || bytes < kCoreHeaderBytes) return {0, 0};
    uint32_t headerBytes = 0;
    // Copied byte by byte, which asks no alignment of the resource data.
    memcpy(&headerBytes, data, 4);
    if (headerBytes == kCoreHeaderBytes) {
        uint16_t width = 0;
        uint16_t height = 0;
        memcpy(&width, data + 4, 2);
        memcpy(&height, data + 6, 2);
        return {width, height};
    }
    // Both the length the header claims and the bytes really present must reach 40.
    if (headerBytes < kInfoHeaderBytes || bytes < kInfoHeaderBytes) return {0, 0};
    int32_t width = 0;
    int32_t height = 0;
    memcpy(&width, data + 4, 4);
    memcpy(&height, data + 8, 4);
    // INT32_MIN has no positive counterpart, so negating it below would overflow. A top-down
    // height of -64 gives 64.
    if (width <= 0 || height == 0 || height == INT32_MIN) return {0, 0};
    return {width, height < 0 ? -height : height};
}

double ElementEngine::NeedleAngle(const ELEMENT_NEEDLE& needle, double value) {
    const int32_t count = NonlinearityCount(needle);
    // Without a table the value itself is the angle in degrees.
    if (count == 0) return value;
    const NONLINEARITY* points = needle.nonlinearity;
    // With a table NaN rests the needle at the first point.
    if (count == 1 || std::isnan(value)) return points[0].degrees;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const double a = points[i].value;
        const double b = points[i + 1].value;
        // Accepts rising and falling segments alike, and the first that encloses the value wins.
        // With 0 at 30 degrees and 100 at 130, a value of 25 gives t = 0.25 and 55 degrees.
        if ((value >= a && value <= b) || (value <= a && value >= b)) {
            // Two points of equal value would divide by zero below.
            if (a == b) return points[i].degrees;
            const double t = (value - a) / (b - a);
            return points[i].degrees + t * (points[i + 1].degrees - points[i].degrees);
        }
    }
    // Reached when no segment encloses the value. The end points give the table's direction: in
    // one falling from 100 to 0, a value of 120 lies before the first point and takes its angle.
    const bool ascending = points[count - 1].value >= points[0].value;
    const bool belowFirst = ascending ? value < points[0].value : value > points[0].value;
    return belowFirst ? points[0].degrees : points[count - 1].degrees;
}

}  // namespace sim

// The simulator's element-list routines: install (surfaces and text buffers),
// update (the element callbacks and their effect), draw (the on-screen mark) and
// kill. A gauge's element list belongs to its module and is shared by every
// instance of the gauge, so what is allocated here is counted per element and
// freed with the last instance.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "panel/gauges.h"

namespace sim {

class SimState;

// Limits that keep a malformed element list from running away.
inline constexpr int kMaxElementDepth = 32;
inline constexpr int kMaxElementsPerList = 1024;
inline constexpr int32_t kMaxSurfaceSide = 4096;
inline constexpr int32_t kMaxStringBytes = 4096;
// The surface of an element of a gauge without a size.
inline constexpr int32_t kDefaultSurfaceSide = 64;

class ElementEngine {
    struct Owned;

public:
    explicit ElementEngine(SimState& state) : state_(state) {}
    ~ElementEngine();
    ElementEngine(const ElementEngine&) = delete;
    ElementEngine& operator=(const ElementEngine&) = delete;

    // Each takes one element with its children, as the panel functions do.
    // Install sizes each surface from the element's bitmap resource in the module
    // when it has one.
    void Install(PELEMENT_HEADER element, PIXPOINT gaugeSize, HMODULE resourceModule);
    void Initialize(PELEMENT_HEADER element);
    void Update(PELEMENT_HEADER element);
    void Draw(PELEMENT_HEADER element);
    void Kill(PELEMENT_HEADER element);

    // The same over a gauge's NULL-terminated element list.
    void InstallList(PELEMENT_HEADER* list, PIXPOINT gaugeSize, HMODULE resourceModule);
    void InitializeList(PELEMENT_HEADER* list);
    void KillList(PELEMENT_HEADER* list);

    // A gauge's list flattened in the walks' order, each element with the number
    // of elements below it (a hidden element's are skipped with it), planned
    // again after any install or kill: the lists are the modules' constant
    // tables, walked twice every frame.
    struct PlannedElement {
        PELEMENT_HEADER element;
        int32_t below;
        Owned* owned;   // what the engine holds for it, nullptr nothing
    };
    struct ListPlan {
        PELEMENT_HEADER* list = nullptr;
        uint32_t generation = 0;
        std::vector<PlannedElement> elements;
    };
    // A gauge's element list updated and drawn by its plan.
    void UpdateList(PELEMENT_HEADER* list, ListPlan& plan);
    void DrawList(PELEMENT_HEADER* list, ListPlan& plan);

    // Times an element was drawn (the on-screen mark set), for tests and pictures.
    int DrawCount(PELEMENT_HEADER element) const;

    // Day and night: every static image that is not drawn bright takes the
    // daylight of the moment on its surface (its bitmap's colours times the
    // level); once each frame, before the gauges run, and at install.
    void ShadeStaticImages();
    // A script sets every pixel of the element's surface (RGB555); the simulator
    // no longer shades it. False when the element has no surface of the simulator's.
    bool PaintSurface(PELEMENT_HEADER element, uint16_t pixel);

    // Frees everything still allocated (the simulator shuts down).
    void ReleaseAll();

    // The element whose picture is resource `id` in the list or below it; nullptr if none.
    static PELEMENT_HEADER FindByPicture(PELEMENT_HEADER* list, uint32_t id);

    // The size of a bitmap resource (a packed DIB) of the module; 0, 0 when none.
    static PIXPOINT BitmapResourceSize(HMODULE module, ID resourceId);

    // A needle's angle for a value, from its nonlinearity table: degrees clockwise
    // from up around the needle's position, interpolated between the two points
    // whose values enclose the value, held at the ends.
    static double NeedleAngle(const ELEMENT_NEEDLE& needle, double value);

private:
    enum class Phase { Install, Initialize, Kill };
    struct Owned {
        int users = 0;
        std::unique_ptr<IMAGE> image;
        // RGB555 for the simulator's surfaces, 32 bits a pixel for a DIB section's.
        std::vector<uint8_t> pixels;
        // A static image's bitmap (0x00RRGGBB), the level it was last shaded at.
        std::vector<uint32_t> bitmap;
        double shadedLevel = -1.0;
        bool shadedBright = false;
        bool painted = false;
        std::vector<char> text;
        int draws = 0;
    };

    void Walk(PELEMENT_HEADER element, Phase phase, int depth);
    void WalkList(PELEMENT_HEADER* list, Phase phase, int depth);
    void UpdateChildren(PELEMENT_HEADER* list, int depth);
    void DrawChildren(PELEMENT_HEADER* list, int depth);
    const std::vector<PlannedElement>& Planned(PELEMENT_HEADER* list, ListPlan& plan);
    void Replan(PELEMENT_HEADER* list, ListPlan& plan);
    void PlanChildren(PELEMENT_HEADER* list, int depth, std::vector<PlannedElement>& elements);
    void Apply(PELEMENT_HEADER element, Phase phase);
    void InstallOne(PELEMENT_HEADER element);
    void KillOne(PELEMENT_HEADER element);
    static bool Shaded(PELEMENT_HEADER element, const Owned& owned, double level);   // as it is to be
    void Shade(PELEMENT_HEADER element, Owned& owned, double level);
    void MarkDrawn(PELEMENT_HEADER element);   // the on-screen mark set, the draw counted
    static void MarkDrawn(PELEMENT_HEADER element, Owned* owned);

    SimState& state_;
    uint32_t generation_ = 1;   // of the lists' plans: a new one at each install and kill
    PIXPOINT installSize_{0, 0};
    HMODULE installModule_ = nullptr;
    std::unordered_map<PELEMENT_HEADER, Owned> owned_;
    // The static images with a bitmap to shade, shaded every frame: a map's
    // nodes cost more to visit than the check on each.
    std::vector<std::pair<PELEMENT_HEADER, Owned*>> shaded_;
};

}  // namespace sim

// The NAV radio panels Nav1 and Nav2 (2-D) and Nav1VC and Nav2VC (virtual
// cockpit): the manual frequency and course knobs and their displays. The panels
// only edit the RadioAudioRecord; the tuning logic takes the frequency from there.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "afds/afds_art.h"
#include "afds/module/afds_services.h"
#include "afds/cockpit_gauges.h"
#include "afds/cockpit_gauge_kit.h"
#include "afds/nav_radio_tuning.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/confirmation_timer.h"

namespace {

using namespace cockpit;

constexpr int32_t kLowestMhz = 108;
constexpr int32_t kHighestMhz = 117;
// Below 112 MHz the hundredths of a NAV frequency have an even tenths digit
// (00, 05, 20, 25, ... 80, 85): the odd tenths belong to the localizers' channels
// the panel skips there.
constexpr int32_t kEvenTenthsBelowMhz = 112;
constexpr double kHundredthsStep = 5.0;
// Hundredths of a megahertz are kept apart from the whole megahertz, so 110.35 is held as 110 and
// 35.0, and one knob can wrap without carrying into the other.
constexpr double kHighestHundredths = 95.0;
// Below 112 MHz the highest choice is 85, because 90 and 95 have the odd tenths digit 9.
constexpr double kHighestEvenTenthsHundredths = 85.0;
constexpr int32_t kCourseFastStep = 10;
// A course click this soon after the previous one on the same knob and direction
// turns the course by ten.
constexpr int32_t kFastClickTicks = 3;
// The panel-lighting element of Nav1 redraws for seven updates after its bit.
constexpr int32_t kNav1LightingRedrawBit = 0x200000;
constexpr int32_t kNav1LightingRedraws = 7;


// The display texts, each written only when what it shows changes.
constexpr int32_t kDisplayTexts = 8;

struct NavPanelState {
    // One timer per radio and direction, so turning one way and then the other, or changing to the
    // other radio, does not count as a fast click.
    ConfirmationTimer courseUpClick[2];
    ConfirmationTimer courseDownClick[2];
    int32_t nav1LightingRedrawCount = 0;
    // Eight slots serve four panels with a frequency and a course text each; another text element
    // needs kDisplayTexts raised with it.
    ShownText shownTexts[kDisplayTexts] = {};
};
NavPanelState navPanels = {};

// One radio's fields: NAV 1 is powered by the standby AC bus, NAV 2 by the right
// main AC bus; the displays by the battery bus.
struct NavRadio {
    // These are references, so an assignment through a NavRadio changes the shared record itself
    // and both the 2-D and the virtual cockpit display follow.
    int32_t& tuningMode;
    int32_t& wholeMhz;
    double& hundredths;
    int32_t& course;
    // Gates the knobs alone; the display texts and the tuning light look at the battery bus, so
    // they can be lit while the knobs are dead.
    int32_t& knobBus;
};

// Binds the fields afresh at each call, so the result follows the record pointers as they stand at
// that moment and should not be kept between calls. Radio 0 is NAV 1; any other number gives NAV
// 2.
NavRadio Radio(int radio) {
    if (radio == 0) {
        return {afdsRecord->nav1TuningMode, radioAudioRecord->nav1FrequencyMhz, radioAudioRecord->nav1FrequencyHundredths,
                radioAudioRecord->nav1Course, electricalRecord->standbyAcBus};
    }
    return {afdsRecord->nav2TuningMode, radioAudioRecord->nav2FrequencyMhz, radioAudioRecord->nav2FrequencyHundredths,
            radioAudioRecord->nav2Course, electricalRecord->rightMainAcBus};
}

bool KnobsWork(const NavRadio& r) { return BusPowered(r.knobBus); }
// In automatic mode the frequency knobs are locked, since the tuning logic writes the same two
// fields; the course knob checks KnobsWork alone and keeps working there.
bool FrequencyKnobsWork(const NavRadio& r) { return KnobsWork(r) && r.tuningMode != NAV_TUNING_AUTO; }

// Compares twice the count of whole twenties with the count of whole tens; they differ when the
// tenths digit is odd. For 35 that is 1 * 2 = 2 against 3, so odd; for 25 it is 2 against 2, so
// even.
bool OddTenths(double hundredths) {
    return std::trunc(hundredths * 0.05) * 2.0 != std::trunc(hundredths * 0.1);
}

void IncreaseMegahertz(int radio) {
    NavRadio r = Radio(radio);
    if (!FrequencyKnobsWork(r)) return;
    // Steps up and wraps from 117 to 108.
    if (++r.wholeMhz > kHighestMhz) r.wholeMhz = kLowestMhz;
}

void DecreaseMegahertz(int radio) {
    NavRadio r = Radio(radio);
    if (!FrequencyKnobsWork(r)) return;
    if (--r.wholeMhz < kLowestMhz) r.wholeMhz = kHighestMhz;
    // Coming down from 112 can leave hundredths that the lower range skips: 112.35 becomes 111.00,
    // while 112.25 becomes 111.25. The wrap from 108 to 117 lands above the limit and keeps them.
    if (r.wholeMhz < kEvenTenthsBelowMhz && OddTenths(r.hundredths)) r.hundredths = 0.0;
}

void IncreaseHundredths(int radio) {
    NavRadio r = Radio(radio);
    if (!FrequencyKnobsWork(r)) return;
    r.hundredths += kHundredthsStep;
    // The wrap does not carry into the megahertz: 113.95 goes to 113.00.
    if (r.hundredths > kHighestHundredths) r.hundredths = 0.0;
    if (r.wholeMhz >= kEvenTenthsBelowMhz) return;
    // Five more can land on an odd tenth, and ten more then reach the next even one: 5 becomes 10
    // and then 20. From 85 the sum is 90, then 100, which the next line wraps to 0.
    if (OddTenths(r.hundredths)) r.hundredths += 2.0 * kHundredthsStep;
    if (r.hundredths > kHighestEvenTenthsHundredths) r.hundredths = 0.0;
}

void DecreaseHundredths(int radio) {
    NavRadio r = Radio(radio);
    if (!FrequencyKnobsWork(r)) return;
    r.hundredths -= kHundredthsStep;
    // This wrap has to come before the odd tenths test below, which expects a value of 0 to 95.
    if (r.hundredths < 0.0) r.hundredths = kHighestHundredths;
    if (r.wholeMhz >= kEvenTenthsBelowMhz) return;
    // The mirror of the upward skip: 20 becomes 15 and then 5. From 0 the value wraps to 95, whose
    // tenths digit is odd, and ends at 85.
    if (OddTenths(r.hundredths)) r.hundredths -= 2.0 * kHundredthsStep;
    if (r.hundredths < 0.0) r.hundredths = kHighestEvenTenthsHundredths;
}

// A first click (no click before) steps by one.
int32_t CourseStep(ConfirmationTimer& lastClick) {
    const int32_t now = CurrentTick();
    // The test must come before the timer is restarted, or each click would be measured against
    // itself. Since every click restarts the timer, a steady quick run keeps stepping by ten.
    const bool fast = ConfirmationWithin(lastClick, kFastClickTicks, now);
    StartConfirmation(lastClick, now);
    return fast ? kCourseFastStep : 1;
}

void IncreaseCourse(int radio) {
    NavRadio r = Radio(radio);
    if (!KnobsWork(r)) return;
    r.course += CourseStep(navPanels.courseUpClick[radio]);
    // Keeps the course within 0 to 359: 359 plus 1 gives 0, and 355 plus 10 gives 5. One
    // subtraction is enough because a step is at most ten.
    if (r.course >= 360) r.course -= 360;
}

void DecreaseCourse(int radio) {
    NavRadio r = Radio(radio);
    if (!KnobsWork(r)) return;
    r.course -= CourseStep(navPanels.courseDownClick[radio]);
    // The same wrap downward: 3 minus 10 is -7, which becomes 353.
    if (r.course < 0) r.course += 360;
}

// Shared by the wheel areas of all six knobs. The wheel calls the same step functions as the click
// areas, so quick wheel turns also move the course by ten. Flags with neither wheel direction do
// nothing.
void TurnKnob(FLAGS32 flags, void (*increase)(int), void (*decrease)(int), int radio) {
    if (flags & MOUSE_WHEEL_UP) increase(radio);
    else if (flags & MOUSE_WHEEL_DOWN) decrease(radio);
}

// ---- Elements ----------------------------------------------------------------------------

FLOAT64 FSAPI Nav1Face(PELEMENT_HEADER element) {
    // In the virtual cockpit the value is a fixed 2 and the flood light helper, with the redraw
    // bit passed to it, is not reached.
    if (IsVirtualCockpit) return 2.0;
    return FloodLitBackground(element, REDRAW_NAV1);
}
FLOAT64 FSAPI Nav2Face(PELEMENT_HEADER element) {
    if (IsVirtualCockpit) return 2.0;
    return FloodLitBackground(element, REDRAW_NAV2);
}

FLOAT64 FSAPI Nav1PanelLighting(PELEMENT_HEADER element) {
    // A reference into the shared record, because this element itself withdraws the request once
    // it has been served.
    int32_t& bits = cockpitStateRecord->secondRedrawBits;
    if (bits & kNav1LightingRedrawBit) {
        RedrawElement(element);
        // Counts the updates seen with the bit set. The seventh clears this bit alone, leaving the
        // other redraw bits as they are, and zeroes the counter so that the next request again
        // gets its full seven.
        if (++navPanels.nav1LightingRedrawCount >= kNav1LightingRedraws) {
            bits &= ~kNav1LightingRedrawBit;
            navPanels.nav1LightingRedrawCount = 0;
        }
    }
    return PoweredVisibilityCallback(element);
}

bool DisplayTextChanges(PELEMENT_HEADER element, int64_t shown) {
    return TextChangesTo(navPanels.shownTexts, kDisplayTexts, element, shown);
}

// The text is written only while the radio has a tuning mode; the value makes the
// simulator redraw it when the bus, the frequency or the course changes.
double FrequencyText(PELEMENT_HEADER element, int radio) {
    // The cast relies on the element being an ELEMENT_STRING, which holds for those made by
    // NAV_STRING; the callback signature offers the header alone.
    auto* text = reinterpret_cast<PELEMENT_STRING>(element);
    const NavRadio r = Radio(radio);
    const int32_t bus = electricalRecord->batteryBus;
    if (!BusPowered(bus)) {
        if (DisplayTextChanges(element, kBlankText)) std::snprintf(text->string, text->max_string + 1, "      ");
    } else if (r.tuningMode >= NAV_TUNING_AUTO && r.tuningMode <= NAV_TUNING_FAILED) {
        // The fraction is cut off so that the comparison value and the printed digits come from
        // the same integer.
        const int hundredths = static_cast<int>(std::trunc(r.hundredths));
        // Megahertz and hundredths are packed into one number for the comparison: 110.50 gives
        // 110050. The size passed below is max_string + 1 because snprintf counts the closing
        // zero, and NAV_STRING reserves that extra character.
        if (DisplayTextChanges(element, int64_t{r.wholeMhz} * 1000 + hundredths)) {
            std::snprintf(text->string, text->max_string + 1, "%3.3d.%2.2d", r.wholeMhz, hundredths);
        }
    }
    // Computed in every mode, also while the text is left alone: 110.50 contributes 11050 on top
    // of the bus part.
    return 1000.0 * bus + 100.0 * r.wholeMhz + r.hundredths;
}

double CourseText(PELEMENT_HEADER element, int radio) {
    auto* text = reinterpret_cast<PELEMENT_STRING>(element);
    const NavRadio r = Radio(radio);
    const int32_t bus = electricalRecord->batteryBus;
    if (!BusPowered(bus)) {
        // Blanks have a comparison value of their own, so the spaces are written once when power
        // goes and the digits return when it comes back.
        if (DisplayTextChanges(element, kBlankText)) std::snprintf(text->string, text->max_string + 1, "   ");
    } else if (DisplayTextChanges(element, r.course)) {
        // Padded with zeros to three digits, so course 5 reads 005.
        std::snprintf(text->string, text->max_string + 1, "%3.3d", r.course);
    }
    return 1000.0 * bus + r.course;
}

// Manual shows image 1 and automatic image 0; a failed receiver or a dead battery bus gives kDark.
double TuningLight(int radio) {
    if (!BatteryBusPowered()) return kDark;
    const int32_t mode = Radio(radio).tuningMode;
    if (mode == NAV_TUNING_MANUAL) return 1.0;
    if (mode == NAV_TUNING_AUTO) return 0.0;
    return kDark;
}

// The simulator's callback carries no radio number, so each radio has thin wrappers that supply
// it. The 2-D and virtual cockpit elements of a radio share them.
FLOAT64 FSAPI Nav1FrequencyText(PELEMENT_HEADER e) { return FrequencyText(e, 0); }
FLOAT64 FSAPI Nav2FrequencyText(PELEMENT_HEADER e) { return FrequencyText(e, 1); }
FLOAT64 FSAPI Nav1CourseText(PELEMENT_HEADER e) { return CourseText(e, 0); }
FLOAT64 FSAPI Nav2CourseText(PELEMENT_HEADER e) { return CourseText(e, 1); }
FLOAT64 FSAPI Nav1TuningLight(PELEMENT_HEADER) { return TuningLight(0); }
FLOAT64 FSAPI Nav2TuningLight(PELEMENT_HEADER) { return TuningLight(1); }

// The lengths must match the formats: three digits, a point and two digits make six, and the
// course takes three.
constexpr int kFrequencyChars = 6;
constexpr int kCourseChars = 3;
constexpr UINT32 kDisplayColour = 0x00F0F0F0;   // white digits on black
constexpr UINT32 kDisplayHilite = 0x00FFFFFF;

// Makes the text storage first and then the string element that points at it. The storage has one
// character more than the visible length for the closing zero, and the box allows 9 pixels a
// character: 54 wide for a frequency, 27 for a course.
#define NAV_STRING(var, x, y, chars, callback)                                                                  \
    char var##Text[chars + 1] = {};                                                                              \
    ELEMENT_STRING var = {CG_HEADER(ELEMENT_TYPE_STRING, 0, x, y, nullptr), {}, {}, var##Text, chars,            \
                          {9 * (chars), 14}, kDisplayColour, 0, kDisplayHilite, "Quartz", 400, 0, 0x25,          \
                          GuardedElement<callback>}

// Nav1
NAV_STRING(nav1Frequency, 37, 41, kFrequencyChars, Nav1FrequencyText);
NAV_STRING(nav1Course, 112, 41, kCourseChars, Nav1CourseText);
CG_ICON(nav1TuningLight, BMP_NAV_TUNING_LIGHT, 86, 78, 2, Nav1TuningLight);
CG_ICON(nav1Lighting, BMP_NAV_PANEL_LIGHTING, 0, 12, 1, Nav1PanelLighting);
// Element lists end with nullptr, which is how the simulator finds their end. Children are defined
// before their parent throughout, because the parent takes their addresses.
PELEMENT_HEADER nav1FaceChildren[] = {&nav1Lighting.header, &nav1Frequency.header, &nav1Course.header,
                                      &nav1TuningLight.header, nullptr};
ELEMENT_ICON nav1FaceLit = {CG_HEADER(ELEMENT_TYPE_ICON, BMP_NAV1_FACE, 0, 0, nav1FaceChildren), {0},
                            GuardedElement<Nav1Face>, 3, 0, -1};
PELEMENT_HEADER nav1PlateChildren[] = {&nav1FaceLit.header, nullptr};
CG_STATIC(nav1Plate, BMP_NAV1_FACE, nav1PlateChildren);
PELEMENT_HEADER nav1Elements[] = {&nav1Plate.header, nullptr};

// Nav2
NAV_STRING(nav2Frequency, 39, 40, kFrequencyChars, Nav2FrequencyText);
NAV_STRING(nav2Course, 114, 40, kCourseChars, Nav2CourseText);
CG_ICON(nav2TuningLight, BMP_NAV_TUNING_LIGHT, 88, 77, 2, Nav2TuningLight);
// Unlike Nav1, this lighting uses the shared callback directly and has no counted redraw.
CG_ICON(nav2Lighting, BMP_NAV_PANEL_LIGHTING, 2, 11, 1, PoweredVisibilityCallback);
PELEMENT_HEADER nav2FaceChildren[] = {&nav2Lighting.header, &nav2Frequency.header, &nav2Course.header,
                                      &nav2TuningLight.header, nullptr};
ELEMENT_ICON nav2FaceLit = {CG_HEADER(ELEMENT_TYPE_ICON, BMP_NAV2_FACE, 0, 0, nav2FaceChildren), {0},
                            GuardedElement<Nav2Face>, 3, 0, -1};
PELEMENT_HEADER nav2PlateChildren[] = {&nav2FaceLit.header, nullptr};
CG_STATIC(nav2Plate, BMP_NAV2_FACE, nav2PlateChildren);
PELEMENT_HEADER nav2Elements[] = {&nav2Plate.header, nullptr};

// The virtual cockpit's panels: no face elements, the displays on the plate.
NAV_STRING(nav1VcFrequency, 6, 17, kFrequencyChars, Nav1FrequencyText);
NAV_STRING(nav1VcCourse, 77, 17, kCourseChars, Nav1CourseText);
CG_ICON(nav1VcTuningLight, BMP_NAV_TUNING_LIGHT, 182, 14, 2, Nav1TuningLight);
PELEMENT_HEADER nav1VcChildren[] = {&nav1VcFrequency.header, &nav1VcCourse.header, &nav1VcTuningLight.header, nullptr};
// Both virtual cockpit panels use the same plate bitmap and layout; they differ in the radio their
// callbacks read.
CG_STATIC(nav1VcPlate, BMP_NAV_VC_FACE, nav1VcChildren);
PELEMENT_HEADER nav1VcElements[] = {&nav1VcPlate.header, nullptr};

NAV_STRING(nav2VcFrequency, 6, 17, kFrequencyChars, Nav2FrequencyText);
NAV_STRING(nav2VcCourse, 77, 17, kCourseChars, Nav2CourseText);
CG_ICON(nav2VcTuningLight, BMP_NAV_TUNING_LIGHT, 182, 14, 2, Nav2TuningLight);
PELEMENT_HEADER nav2VcChildren[] = {&nav2VcFrequency.header, &nav2VcCourse.header, &nav2VcTuningLight.header, nullptr};
CG_STATIC(nav2VcPlate, BMP_NAV_VC_FACE, nav2VcChildren);
PELEMENT_HEADER nav2VcElements[] = {&nav2VcPlate.header, nullptr};

#undef NAV_STRING

// ---- Mouse rectangles ----------------------------------------------------------------------

constexpr ID kNav1HelpId = 42752;
constexpr ID kNav2HelpId = 42754;

// Builds one radio's ten mouse areas: n is pasted into the handler names and b is the box table.
// The rows are matched to handlers by position alone, so a table must keep this order. Note that
// the course pair starts with decrease and the two frequency pairs with increase.
#define NAV_RECTS(n, b)                                                                         \
    CG_RECT(b[0][0], b[0][1], b[0][2], b[0][3], CURSOR_LEFTARROW, kClickRepeat, DecreaseNav##n##Course),   \
    CG_RECT(b[1][0], b[1][1], b[1][2], b[1][3], CURSOR_RIGHTARROW, kClickRepeat, IncreaseNav##n##Course),  \
    CG_RECT(b[2][0], b[2][1], b[2][2], b[2][3], CURSOR_HAND, kWheel, TurnNav##n##CourseKnob),              \
    CG_RECT(b[3][0], b[3][1], b[3][2], b[3][3], CURSOR_RIGHTARROW, kClickRepeat, IncreaseNav##n##Megahertz), \
    CG_RECT(b[4][0], b[4][1], b[4][2], b[4][3], CURSOR_LEFTARROW, kClickRepeat, DecreaseNav##n##Megahertz), \
    CG_RECT(b[5][0], b[5][1], b[5][2], b[5][3], CURSOR_HAND, kWheel, TurnNav##n##MegahertzKnob),           \
    CG_RECT(b[6][0], b[6][1], b[6][2], b[6][3], CURSOR_RIGHTARROW, kClickRepeat, IncreaseNav##n##Hundredths), \
    CG_RECT(b[7][0], b[7][1], b[7][2], b[7][3], CURSOR_LEFTARROW, kClickRepeat, DecreaseNav##n##Hundredths), \
    CG_RECT(b[8][0], b[8][1], b[8][2], b[8][3], CURSOR_HAND, kWheel, TurnNav##n##HundredthsKnob),          \
    CG_RECT(b[9][0], b[9][1], b[9][2], b[9][3], CURSOR_HAND, kClick, SetNav##n##Tuning)

// Each row is x, y, width and height. The wheel areas lie over the digits: the Nav1 frequency
// starts at x 37, and four characters of 9 pixels take it to 73, where the megahertz area (38 +
// 35) ends and the hundredths area begins.
constexpr SINT32 kNav1Boxes[10][4] = {{124, 63, 20, 40}, {144, 63, 20, 40}, {109, 43, 47, 17}, {46, 68, 15, 15},
                                      {46, 83, 15, 15},  {38, 41, 35, 20},  {61, 68, 15, 15},  {61, 83, 15, 15},
                                      {73, 41, 18, 20},  {83, 71, 31, 33}};
constexpr SINT32 kNav2Boxes[10][4] = {{126, 62, 20, 40}, {146, 62, 20, 40}, {111, 42, 47, 17}, {44, 67, 15, 15},
                                      {44, 82, 15, 15},  {40, 40, 35, 20},  {63, 67, 15, 15},  {63, 82, 15, 15},
                                      {75, 40, 18, 20},  {85, 70, 31, 33}};
// One table serves both virtual cockpit panels, as their layouts are equal.
constexpr SINT32 kNavVcBoxes[10][4] = {{218, 3, 20, 40}, {238, 3, 20, 40}, {77, 17, 47, 17}, {135, 3, 16, 16},
                                       {135, 19, 16, 16}, {6, 17, 35, 20}, {151, 3, 16, 16}, {153, 19, 16, 16},
                                       {41, 17, 18, 20},  {182, 12, 25, 25}};

// The parent area has to cover its boxes; here the lowest one ends at 63 + 40 = 103 of 110.
MOUSERECT nav1MouseRects[] = {CG_PARENT(201, 110, kNav1HelpId), NAV_RECTS(1, kNav1Boxes), CG_END_PARENT, CG_END_LIST};
MOUSERECT nav2MouseRects[] = {CG_PARENT(200, 110, kNav2HelpId), NAV_RECTS(2, kNav2Boxes), CG_END_PARENT, CG_END_LIST};
MOUSERECT nav1VcMouseRects[] = {CG_PARENT(259, 78, kNav1HelpId), NAV_RECTS(1, kNavVcBoxes), CG_END_PARENT, CG_END_LIST};
MOUSERECT nav2VcMouseRects[] = {CG_PARENT(259, 78, kNav2HelpId), NAV_RECTS(2, kNavVcBoxes), CG_END_PARENT, CG_END_LIST};

#undef NAV_RECTS

}  // namespace

// The handlers use the comma operator to run a void function and still return the 0 that the mouse
// callback type asks for. The last argument selects the radio: 0 for the Nav1 handlers, 1 for the
// Nav2 ones.
BOOL FSAPI IncreaseNav1Megahertz(PPIXPOINT, FLAGS32) { return IncreaseMegahertz(0), 0; }
BOOL FSAPI DecreaseNav1Megahertz(PPIXPOINT, FLAGS32) { return DecreaseMegahertz(0), 0; }
BOOL FSAPI TurnNav1MegahertzKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseMegahertz, DecreaseMegahertz, 0), 0; }
BOOL FSAPI IncreaseNav1Hundredths(PPIXPOINT, FLAGS32) { return IncreaseHundredths(0), 0; }
BOOL FSAPI DecreaseNav1Hundredths(PPIXPOINT, FLAGS32) { return DecreaseHundredths(0), 0; }
BOOL FSAPI TurnNav1HundredthsKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseHundredths, DecreaseHundredths, 0), 0; }
BOOL FSAPI IncreaseNav1Course(PPIXPOINT, FLAGS32) { return IncreaseCourse(0), 0; }
BOOL FSAPI DecreaseNav1Course(PPIXPOINT, FLAGS32) { return DecreaseCourse(0), 0; }
BOOL FSAPI TurnNav1CourseKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseCourse, DecreaseCourse, 0), 0; }
BOOL FSAPI IncreaseNav2Megahertz(PPIXPOINT, FLAGS32) { return IncreaseMegahertz(1), 0; }
BOOL FSAPI DecreaseNav2Megahertz(PPIXPOINT, FLAGS32) { return DecreaseMegahertz(1), 0; }
BOOL FSAPI TurnNav2MegahertzKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseMegahertz, DecreaseMegahertz, 1), 0; }
BOOL FSAPI IncreaseNav2Hundredths(PPIXPOINT, FLAGS32) { return IncreaseHundredths(1), 0; }
BOOL FSAPI DecreaseNav2Hundredths(PPIXPOINT, FLAGS32) { return DecreaseHundredths(1), 0; }
BOOL FSAPI TurnNav2HundredthsKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseHundredths, DecreaseHundredths, 1), 0; }
BOOL FSAPI IncreaseNav2Course(PPIXPOINT, FLAGS32) { return IncreaseCourse(1), 0; }
BOOL FSAPI DecreaseNav2Course(PPIXPOINT, FLAGS32) { return DecreaseCourse(1), 0; }
BOOL FSAPI TurnNav2CourseKnob(PPIXPOINT, FLAGS32 flags) { return TurnKnob(flags, IncreaseCourse, DecreaseCourse, 1), 0; }

GAUGEHDR nav1Gauge = CG_GAUGE("Nav1", nav1Elements, 201, 60, SharedGaugeCallback, nav1MouseRects);
GAUGEHDR nav2Gauge = CG_GAUGE("Nav2", nav2Elements, 200, 60, SharedGaugeCallback, nav2MouseRects);
GAUGEHDR nav1VcGauge = CG_GAUGE("Nav1VC", nav1VcElements, 259, 78, SharedGaugeCallback, nav1VcMouseRects);
GAUGEHDR nav2VcGauge = CG_GAUGE("Nav2VC", nav2VcElements, 259, 78, SharedGaugeCallback, nav2VcMouseRects);

// Drops the click timers, the redraw count and the remembered texts together. Frequencies and
// courses live in the shared records and are not touched.
void ResetNavPanelState() { navPanels = {}; }

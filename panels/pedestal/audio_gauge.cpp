// Audio, the audio control panel: the MIC SELECTOR buttons, the VHF receiver
// buttons, the five volume knobs and the navigation receiver buttons. The panel
// keeps its selections in the RadioAudioRecord and marks a change for the audio
// logic; the VHF, MKR and ADF buttons also switch the simulator's own audio.
#include <algorithm>

#include "panels/pedestal/pedestal_art.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"

namespace {

using namespace pedestal;

// Connects the panel's mouse rectangles to the state its pictures are drawn from. A click either
// changes a field of radioAudioRecord or sends the simulator a key event, and the element
// callbacks read that field or the simulator's value anew at each update, so no click handler
// touches a picture. Handlers and pictures are templates on the selection, field or token they
// serve, because the callback signatures leave no room to pass one. The handlers do not test the
// battery bus; it governs only how the elements are lit.
constexpr ID32 kEventMicVhfLeft = 0x1039F;
constexpr ID32 kEventMicVhfRight = 0x103A0;
constexpr ID32 kEventVhfReceiverAudio = 0x103A2;
constexpr ID32 kEventMarkerAudio = 0x103AD;
constexpr ID32 kEventAdf1Audio = 0x10136;
constexpr ID32 kEventAdf2Audio = 0x10400;
constexpr char kAdf2SoundExpression[] = "(A:ADF SOUND:2, bool)";

// Counts from 1, so a microphoneSelection of 0 lights no button. The values are stored in the
// record, so their order matters: MIC_HF_L is 3 and MIC_INT is 7.
enum MicSelection : int32_t { MIC_VHF_L = 1, MIC_VHF_R, MIC_HF_L, MIC_HF_R, MIC_PA, MIC_CAB, MIC_INT };

// One step turns the needle by 5 x 3 = 15 degrees.
constexpr int32_t kVolumeStep = 5;

// Only sets the mark; nothing in this gauge clears it, so several clicks before it is read count
// as one change.
void MarkChanged() { radioAudioRecord->audioSelectionChanged = 1; }

// ---- MIC SELECTOR ------------------------------------------------------------------------------------

void SelectMicrophone(int32_t selection) {
    radioAudioRecord->microphoneSelection = selection;
    // Only the two VHF positions have a key event; the other five live in the record alone.
    if (selection == MIC_VHF_L) trigger_key_event(kEventMicVhfLeft, 0);
    if (selection == MIC_VHF_R) trigger_key_event(kEventMicVhfRight, 0);
}
template <int32_t selection>
BOOL FSAPI SelectMic(PPIXPOINT, FLAGS32) { return SelectMicrophone(selection), 0; }

// ---- Volume knobs: the changed mark only between silent and audible ------------------------------

void VolumeUp(int32_t& volume) {
    // Must be tested before the step is added, since afterwards the volume is no longer 0 and the
    // change to audible would go unmarked.
    if (volume == 0) MarkChanged();
    volume = std::min(volume + kVolumeStep, kFullSoundVolume);
}
void VolumeDown(int32_t& volume) {
    // Kept so that a step down from silence leaves no mark: 5 goes to 0 and marks, 3 goes to -2,
    // is raised to 0 and marks, while 0 returns to 0 unmarked.
    const int32_t before = volume;
    volume -= kVolumeStep;
    if (volume <= 0) {
        volume = 0;
        if (before != 0) MarkChanged();
    }
}
template <int32_t RadioAudioRecord::*field>
BOOL FSAPI VolumeUpOf(PPIXPOINT, FLAGS32) { return VolumeUp((*radioAudioRecord).*field), 0; }
template <int32_t RadioAudioRecord::*field>
BOOL FSAPI VolumeDownOf(PPIXPOINT, FLAGS32) { return VolumeDown((*radioAudioRecord).*field), 0; }

// ---- Receivers ----------------------------------------------------------------------------------------

template <int32_t RadioAudioRecord::*field>
BOOL FSAPI ToggleReceiver(PPIXPOINT, FLAGS32) {
    int32_t& on = (*radioAudioRecord).*field;
    // Anything other than 0 counts as on and turns to 0, so the field holds only 0 or 1 after a
    // click.
    on = on == 0 ? 1 : 0;
    MarkChanged();
    return 0;
}

// A VHF receiver that is not on in the simulator does nothing; otherwise the
// simulator's both-receivers audio turns over.
void VhfReceiver(GAUGE_TOKEN receiver) {
    if (Token(receiver) == 0.0) return;
    // Both VHF buttons send this same event and differ only in the receiver tested above. The
    // parameter is the state wanted: with both-receivers audio at 0 it sends 1, otherwise 0.
    trigger_key_event(kEventVhfReceiverAudio, Token(TOKEN_VHF_BOTH_AUDIO) == 0.0 ? 1 : 0);
    MarkChanged();
}
BOOL FSAPI VhfLeftReceiver(PPIXPOINT, FLAGS32) { return VhfReceiver(TOKEN_VHF1_AUDIO), 0; }
BOOL FSAPI VhfRightReceiver(PPIXPOINT, FLAGS32) { return VhfReceiver(TOKEN_VHF2_AUDIO), 0; }

BOOL FSAPI MarkerReceiver(PPIXPOINT, FLAGS32) {
    // Sent with 0 whatever the present state, as for the left ADF; RightAdfReceiver has to work
    // out the state it wants.
    trigger_key_event(kEventMarkerAudio, 0);
    MarkChanged();
    return 0;
}
BOOL FSAPI LeftAdfReceiver(PPIXPOINT, FLAGS32) {
    trigger_key_event(kEventAdf1Audio, 0);
    MarkChanged();
    return 0;
}
// Read through a calculator expression instead of a token and reduced to 0 or 1. The click and the
// picture of the right ADF both use it, so they agree on what on means.
int32_t Adf2SoundOn() { return ExecuteCalculatorValue(kAdf2SoundExpression) != 0 ? 1 : 0; }
BOOL FSAPI RightAdfReceiver(PPIXPOINT, FLAGS32) {
    trigger_key_event(kEventAdf2Audio, Adf2SoundOn() == 0 ? 1 : 0);
    MarkChanged();
    return 0;
}

// ---- Element callbacks: lit by the battery bus -------------------------------------------------------

double Lit(PELEMENT_HEADER element, double value) {
    // Only the brightness follows the bus. The value goes back unchanged, so a selection made
    // without power is already in the picture when power returns.
    BrightWhile(element, BatteryBusPowered());
    return value;
}

template <int32_t selection>
FLOAT64 FSAPI MicButton(PELEMENT_HEADER e) {
    // Picture 1 is the selected one here, the reverse of the receiver buttons below.
    return Lit(e, radioAudioRecord->microphoneSelection == selection ? 1.0 : 0.0);
}

// The knob's needle sweeps 300 degrees: volume x 3 - 180.
template <int32_t RadioAudioRecord::*field>
FLOAT64 FSAPI VolumeKnob(PELEMENT_HEADER e) {
    // Volume 0 gives -180, 50 gives -30 and 100 gives 120, the three values in the table that
    // AUDIO_VOLUME builds.
    return Lit(e, (*radioAudioRecord).*field * 3.0 - 180.0);
}
template <int32_t RadioAudioRecord::*field>
FLOAT64 FSAPI VolumeOffMark(PELEMENT_HEADER e) {
    // Tests for exactly 0, which VolumeDown guarantees by raising a negative result to 0.
    return Lit(e, (*radioAudioRecord).*field == 0 ? kLit : kDark);
}

// The receiver buttons show picture 0 while on.
template <GAUGE_TOKEN receiver>
FLOAT64 FSAPI VhfButton(PELEMENT_HEADER e) {
    // Both-receivers audio lights the two VHF buttons together, whichever one was clicked.
    return Lit(e, Token(receiver) != 0.0 || Token(TOKEN_VHF_BOTH_AUDIO) != 0.0 ? 0.0 : 1.0);
}
template <int32_t RadioAudioRecord::*field>
FLOAT64 FSAPI ReceiverButton(PELEMENT_HEADER e) {
    return Lit(e, (*radioAudioRecord).*field != 0 ? 0.0 : 1.0);
}
template <GAUGE_TOKEN audio>
FLOAT64 FSAPI SimulatorAudioButton(PELEMENT_HEADER e) {
    // Follows the simulator's token and not the click, so a change made elsewhere in the simulator
    // shows here too.
    return Lit(e, Token(audio) == 0.0 ? 1.0 : 0.0);
}
FLOAT64 FSAPI RightAdfButton(PELEMENT_HEADER e) { return Lit(e, Adf2SoundOn() == 0 ? 1.0 : 0.0); }

// ---- Element list and rectangles ------------------------------------------------------------------------

#define AUDIO_MIC(var, id, x, selection) PED_ICON(var, id, x, 13, 2, MicButton<selection>)
// Expands to two definitions, the needle's table and the element using it, so it belongs at
// namespace scope. The table's points lie around the pivot (x, y): lower left for silent, straight
// up for the middle, lower right for full.
#define AUDIO_VOLUME(var, id, x, y, field)                                                                  \
    NONLINEARITY var##Table[] = {{{x - 6, y + 6}, -180.0, 0.0}, {{x, y - 8}, -30.0, 0.0}, {{x + 6, y + 6}, 120.0, 0.0}}; \
    PED_NEEDLE(var, id, x, y, var##Table, VolumeKnob<&RadioAudioRecord::field>)
#define AUDIO_OFF(var, id, x, y, field) PED_ICON(var, id, x, y, 1, VolumeOffMark<&RadioAudioRecord::field>)
#define AUDIO_RECEIVER(var, id, x, y, field) PED_ICON(var, id, x, y, 2, ReceiverButton<&RadioAudioRecord::field>)

PED_ICON(legends, BMP_AUDIO_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
AUDIO_MIC(micVhfL, BMP_MIC_VHF_L, 18, MIC_VHF_L);
AUDIO_MIC(micVhfR, BMP_MIC_VHF_R, 42, MIC_VHF_R);
AUDIO_MIC(micHfL, BMP_MIC_HF_L, 66, MIC_HF_L);
AUDIO_MIC(micHfR, BMP_MIC_HF_R, 88, MIC_HF_R);
AUDIO_MIC(micPa, BMP_MIC_PA, 111, MIC_PA);
AUDIO_MIC(micCab, BMP_MIC_CAB, 134, MIC_CAB);
AUDIO_MIC(micInt, BMP_MIC_INT, 157, MIC_INT);
AUDIO_VOLUME(volumeHfL, BMP_VOLUME_HF_L, 75, 45, hfLeftVolume);
AUDIO_VOLUME(volumeHfR, BMP_VOLUME_HF_R, 97, 57, hfRightVolume);
AUDIO_VOLUME(volumePa, BMP_VOLUME_PA, 121, 45, paVolume);
AUDIO_VOLUME(volumeCab, BMP_VOLUME_CAB, 144, 57, cabVolume);
AUDIO_VOLUME(volumeInt, BMP_VOLUME_INT, 166, 45, intVolume);
// Each off mark sits 5 pixels left of and 12 above its knob's pivot: 75, 45 gives 70, 33. Move the
// two together.
AUDIO_OFF(offHfL, BMP_VOLUME_OFF_HF_L, 70, 33, hfLeftVolume);
AUDIO_OFF(offHfR, BMP_VOLUME_OFF_HF_R, 92, 45, hfRightVolume);
AUDIO_OFF(offPa, BMP_VOLUME_OFF_PA, 116, 33, paVolume);
AUDIO_OFF(offCab, BMP_VOLUME_OFF_CAB, 139, 45, cabVolume);
AUDIO_OFF(offInt, BMP_VOLUME_OFF_INT, 161, 33, intVolume);
PED_ICON(vhfLButton, BMP_RECEIVER_VHF_L, 21, 38, 2, VhfButton<TOKEN_VHF1_AUDIO>);
PED_ICON(vhfRButton, BMP_RECEIVER_VHF_R, 46, 50, 2, VhfButton<TOKEN_VHF2_AUDIO>);
AUDIO_RECEIVER(leftVor, BMP_L_VOR, 69, 62, leftVorReceiverOn);
AUDIO_RECEIVER(rightVor, BMP_R_VOR, 115, 62, rightVorReceiverOn);
AUDIO_RECEIVER(leftIls, BMP_L_ILS, 46, 75, leftIlsReceiverOn);
AUDIO_RECEIVER(centerIls, BMP_C_ILS, 91, 75, centerIlsReceiverOn);
AUDIO_RECEIVER(rightIls, BMP_R_ILS, 138, 75, rightIlsReceiverOn);
PED_ICON(marker, BMP_MKR, 21, 90, 2, SimulatorAudioButton<TOKEN_MARKER_AUDIO>);
PED_ICON(leftAdf, BMP_L_ADF, 69, 90, 2, SimulatorAudioButton<TOKEN_ADF1_AUDIO>);
PED_ICON(rightAdf, BMP_R_ADF, 160, 90, 2, RightAdfButton);

// An element defined above is part of the plate only if it is listed here; nullptr ends the list.
PELEMENT_HEADER audioChildren[] = {
    &legends.header, &micVhfL.header, &micVhfR.header, &micHfL.header, &micHfR.header, &micPa.header,
    &micCab.header, &micInt.header, &volumeHfL.header, &volumeHfR.header, &volumePa.header, &volumeCab.header,
    &volumeInt.header, &offHfL.header, &offHfR.header, &offPa.header, &offCab.header, &offInt.header,
    &vhfLButton.header, &vhfRButton.header, &leftVor.header, &rightVor.header, &leftIls.header,
    &centerIls.header, &rightIls.header, &marker.header, &leftAdf.header, &rightAdf.header, nullptr,
};
PED_PLATE(audioPlate, BMP_AUDIO_PLATE, audioChildren);
PELEMENT_HEADER audioElements[] = {&audioPlate.header, nullptr};

#define AUDIO_BUTTON(x, y, handler) PED_RECT(x, y, 15, 15, CURSOR_HAND, kClick, handler)
// Two rectangles side by side, the left half turning down and the right half up. They meet at the
// needle's pivot: for x = 65 the right half starts at 75, where volumeHfL stands.
#define AUDIO_KNOB(x, y, field)                                                                   \
    PED_RECT(x, y, 10, 15, CURSOR_LEFTARROW, kClickRepeat, VolumeDownOf<&RadioAudioRecord::field>), \
        PED_RECT(x + 10, y, 10, 15, CURSOR_RIGHTARROW, kClickRepeat, VolumeUpOf<&RadioAudioRecord::field>)

// The button rectangles repeat the coordinates of their icons above, and nothing ties the two, so
// a moved icon needs its rectangle moved as well.
MOUSERECT audioMouseRects[] = {
    PED_PARENT(kAudioWidth, kAudioHeight),
    AUDIO_BUTTON(157, 13, SelectMic<MIC_INT>),
    AUDIO_BUTTON(134, 13, SelectMic<MIC_CAB>),
    AUDIO_BUTTON(111, 13, SelectMic<MIC_PA>),
    AUDIO_BUTTON(88, 13, SelectMic<MIC_HF_R>),
    AUDIO_BUTTON(66, 13, SelectMic<MIC_HF_L>),
    AUDIO_BUTTON(42, 13, SelectMic<MIC_VHF_R>),
    AUDIO_BUTTON(18, 13, SelectMic<MIC_VHF_L>),
    AUDIO_KNOB(65, 38, hfLeftVolume),
    AUDIO_KNOB(87, 50, hfRightVolume),
    AUDIO_KNOB(111, 38, paVolume),
    AUDIO_KNOB(134, 50, cabVolume),
    AUDIO_KNOB(156, 38, intVolume),
    AUDIO_BUTTON(46, 75, ToggleReceiver<&RadioAudioRecord::leftIlsReceiverOn>),
    AUDIO_BUTTON(91, 75, ToggleReceiver<&RadioAudioRecord::centerIlsReceiverOn>),
    AUDIO_BUTTON(138, 75, ToggleReceiver<&RadioAudioRecord::rightIlsReceiverOn>),
    AUDIO_BUTTON(21, 38, VhfLeftReceiver),
    AUDIO_BUTTON(46, 50, VhfRightReceiver),
    AUDIO_BUTTON(21, 90, MarkerReceiver),
    AUDIO_BUTTON(69, 62, ToggleReceiver<&RadioAudioRecord::leftVorReceiverOn>),
    AUDIO_BUTTON(115, 62, ToggleReceiver<&RadioAudioRecord::rightVorReceiverOn>),
    AUDIO_BUTTON(69, 90, LeftAdfReceiver),
    AUDIO_BUTTON(160, 90, RightAdfReceiver),
    PED_END_PARENT,
    PED_END_LIST,
};
// 7 microphone buttons, 5 knobs of two rectangles each and 10 receiver buttons make 27; the parent
// entry and the two end entries make the 3.
static_assert(sizeof(audioMouseRects) / sizeof(audioMouseRects[0]) == 27 + 3);

#undef AUDIO_MIC
#undef AUDIO_VOLUME
#undef AUDIO_OFF
#undef AUDIO_RECEIVER
#undef AUDIO_BUTTON
#undef AUDIO_KNOB

}  // namespace

// Defined outside the unnamed namespace so that other files can refer to it. Its size uses the
// same constants as the parent rectangle, which keeps the clickable area equal to the gauge.
GAUGEHDR audioGauge = PED_GAUGE("Audio", audioElements, kAudioWidth, kAudioHeight, PedestalGaugeCallback, audioMouseRects);

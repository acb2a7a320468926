/*
 * Shows push buttons and two rotary selectors and turns mouse presses on them into changes of
 * command bytes. Both directions run through functions_.displayData: eventFilter changes the
 * electrical record, while DrawElectricalPage takes the buttons' lights from the indication record
 * and the selectors' positions from the electrical record. A press alone therefore leaves a
 * button's picture as it was, whereas a selector turns at the next draw. The byte number in the
 * record joins the two sides, as it also indexes the labels, the shown pictures and the last drawn
 * states.
 */
#include "panelinterface/electrical_page.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 34;
constexpr int kSelectorWidth = 84;

// The byte is also the index into images_, shown_ and lastDrawn_, so it must be below
// kElectricalRecordBytes and stand in one row only. A second row with the same byte would take the
// first one's place in images_, and the first label would no longer answer to clicks.
struct Control {
    int byte;
    const char* name;
    const char* caption;
    int x, y;
};
// Where each control sits on the panel picture, with the name of its image.
constexpr Control kControls[] = {
    {ELEC_UTILITY_L, "imageUtilityL", "UTILITY L", 120, 40},
    {ELEC_UTILITY_R, "ImageUtilityR", "UTILITY R", 190, 40},
    {ELEC_BATTERY, "ImageBattery", "BATTERY", 270, 40},
    {ELEC_EXT_POWER_1, "ImageExtPwr1", "EXT PWR 1", 460, 40},
    {ELEC_APU_GEN_1, "ImageApuGen1", "APU GEN 1", 530, 40},
    {ELEC_APU_GEN_2, "ImageApuGen2", "APU GEN 2", 600, 40},
    {ELEC_EXT_POWER_2, "ImageExtPwr2", "EXT PWR 2", 670, 40},
    {ELEC_BUS_TIE_1, "ImageBusTie1", "BUS TIE 1", 90, 140},
    {ELEC_BUS_TIE_1 + 1, "ImageBusTie2", "BUS TIE 2", 260, 140},
    {ELEC_BUS_TIE_1 + 2, "ImageBusTie3", "BUS TIE 3", 430, 140},
    {ELEC_BUS_TIE_1 + 3, "ImageBusTie4", "BUS TIE 4", 600, 140},
    {ELEC_GEN_CONTROL_1, "ImageGen1", "GEN CONT 1", 90, 230},
    {ELEC_GEN_CONTROL_1 + 1, "ImageGen2", "GEN CONT 2", 260, 230},
    {ELEC_GEN_CONTROL_1 + 2, "ImageGen3", "GEN CONT 3", 430, 230},
    {ELEC_GEN_CONTROL_1 + 3, "ImageGen4", "GEN CONT 4", 600, 230},
    {ELEC_DRIVE_DISC_1, "ImageDriveDisc1", "DRIVE DISC 1", 90, 320},
    {ELEC_DRIVE_DISC_1 + 1, "ImageDriveDisc2", "DRIVE DISC 2", 260, 320},
    {ELEC_DRIVE_DISC_1 + 2, "ImageDriveDisc3", "DRIVE DISC 3", 430, 320},
    {ELEC_DRIVE_DISC_1 + 3, "ImageDriveDisc4", "DRIVE DISC 4", 600, 320},
};
// Entry i names the label for position i, in the order of the position texts. Image looks names up
// case-sensitively, so the mixed capitals matter.
const char* const kStandbyImages[kElectricalSelectorPositions] = {"imagestandByPowerOFF", "imagestandByPowerAUTO",
                                                                  "imagestandByPowerBAT"};
const char* const kStandbyPositions[kElectricalSelectorPositions] = {"OFF", "AUTO", "BAT"};
const char* const kApuImages[kElectricalSelectorPositions] = {"ImageAPUoff", "imageAPUon", "imageAPUstart"};
const char* const kApuPositions[kElectricalSelectorPositions] = {"OFF", "ON", "START"};

// A push button's lit legend; a dull one shows its legend unlit.
QPixmap ButtonPicture(ElectricalPicture picture) {
    struct Legend {
        const char* upper;
        const char* lower;
        QColor colour;
    };
    const QColor white(235, 235, 235), amber(255, 176, 0), unlit(70, 70, 70);
    // Stays in force for a picture without a case below, which gives a blank framed button.
    Legend legend{"", "", unlit};
    switch (picture) {
        case PICTURE_BUTTON_OFF_DULL: legend = {"OFF", "", unlit}; break;
        case PICTURE_BUTTON_OFF: legend = {"OFF", "", white}; break;
        case PICTURE_BUTTON_ON: legend = {"", "ON", white}; break;
        case PICTURE_BUTTON_ON_OFF: legend = {"OFF", "ON", white}; break;
        case PICTURE_AVAIL_OFF: legend = {"AVAIL", "", unlit}; break;
        case PICTURE_AVAIL_AVAIL: legend = {"AVAIL", "", white}; break;
        case PICTURE_AVAIL_ON: legend = {"", "ON", white}; break;
        case PICTURE_ISLN_DULL: legend = {"ISLN", "", unlit}; break;
        case PICTURE_ISLN_ON: legend = {"ISLN", "", amber}; break;
        case PICTURE_ISLN_AUTO: legend = {"", "AUTO", white}; break;
        case PICTURE_DRIVE_DULL: legend = {"DRIVE", "", unlit}; break;
        case PICTURE_DRIVE_ON: legend = {"DRIVE", "", amber}; break;
        default: break;
    }
    QPixmap pixmap(kButtonWidth, kButtonHeight);
    pixmap.fill(QColor(30, 30, 30));
    QPainter painter(&pixmap);
    painter.setPen(QColor(120, 120, 120));
    // A one-pixel pen puts the right and bottom edges at x + width and y + height, so the full 48
    // by 34 would draw them just outside the pixmap.
    painter.drawRect(0, 0, kButtonWidth - 1, kButtonHeight - 1);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(legend.colour);
    painter.drawText(QRect(0, 2, kButtonWidth, kButtonHeight / 2), Qt::AlignCenter, legend.upper);
    painter.drawText(QRect(0, kButtonHeight / 2, kButtonWidth, kButtonHeight / 2 - 2), Qt::AlignCenter, legend.lower);
    return pixmap;
}

// A rotary selector pointing at one of its three positions.
QPixmap SelectorPicture(const char* const (&positions)[kElectricalSelectorPositions], int position) {
    QPixmap pixmap(kSelectorWidth, 60);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(235, 235, 235));
    const QRect places[kElectricalSelectorPositions] = {{0, 0, 28, 12}, {28, 0, 28, 12}, {56, 0, 28, 12}};
    for (int i = 0; i < kElectricalSelectorPositions; ++i) painter.drawText(places[i], Qt::AlignCenter, positions[i]);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawEllipse(QPoint(kSelectorWidth / 2, 38), 16, 16);
    painter.setPen(QPen(QColor(235, 235, 235), 3));
    // The pointer runs from the knob's centre (42, 38) to just below the chosen text: the centre
    // of place 0 is (13, 5), so its line ends at (13, 13), and that of place 2 at (69, 13). The
    // position is an unchecked index and must be 0 to 2.
    painter.drawLine(QPoint(kSelectorWidth / 2, 38), places[position].center() + QPoint(0, 8));
    return pixmap;
}

QLabel* Caption(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("color: rgb(235, 235, 235); font-size: 9px;");
    // At 68 pixels wide, the captions of buttons 70 pixels apart, the closest spacing in the
    // table, still keep 2 pixels between them.
    label->setGeometry(x - 10, y - 14, kButtonWidth + 20, 12);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

ElectricalPage::ElectricalPage(QWidget* parent, UserFunctions& functions) : QWidget(parent), functions_(functions) {
    // A plain child widget does not fill its background by default, and the black palette would
    // not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    for (const Control& c : kControls) {
        auto* image = new QLabel(this);
        image->setObjectName(c.name);
        image->setGeometry(c.x, c.y, kButtonWidth, kButtonHeight);
        // State 0 matches the zeros lastDrawn_ starts with: a first indication of 0 is skipped as
        // unchanged, and the picture set here is already the right one.
        const ElectricalPicture designed = ElectricalStatePicture(c.byte, 0);
        // Where state 0 has no picture the label gets the unlit AVAIL legend, while shown_ still
        // records PICTURE_NONE.
        image->setPixmap(ButtonPicture(designed != PICTURE_NONE ? designed : PICTURE_AVAIL_OFF));
        image->installEventFilter(this);
        images_[c.byte] = image;
        shown_[c.byte] = designed;
        Caption(this, c.caption, c.x, c.y);
    }
    // The three labels of a selector lie on the same spot with one visible at a time, so each
    // picture is painted once and turning only changes visibility.
    for (int i = 0; i < kElectricalSelectorPositions; ++i) {
        standby_[i] = new QLabel(this);
        standby_[i]->setObjectName(kStandbyImages[i]);
        standby_[i]->setGeometry(16, 40, kSelectorWidth, 60);
        standby_[i]->setPixmap(SelectorPicture(kStandbyPositions, i));
        standby_[i]->setVisible(i == 0);
        standby_[i]->installEventFilter(this);
        apu_[i] = new QLabel(this);
        apu_[i]->setObjectName(kApuImages[i]);
        apu_[i]->setGeometry(356, 40, kSelectorWidth, 60);
        apu_[i]->setPixmap(SelectorPicture(kApuPositions, i));
        apu_[i]->setVisible(i == 0);
        apu_[i]->installEventFilter(this);
    }
    Caption(this, "STANDBY POWER", 16, 40)->setGeometry(8, 24, kSelectorWidth + 16, 12);
    Caption(this, "APU", 356, 40)->setGeometry(348, 24, kSelectorWidth + 16, 12);
}

bool ElectricalPage::eventFilter(QObject* watched, QEvent* event) {
    // Other events, painting among them, must go on to the label; swallowing them would leave it
    // blank.
    if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
    ElectricalRecord& commands = functions_.displayData.electrical;
    for (int i = 0; i < kElectricalSelectorPositions; ++i) {
        if (watched == standby_[i]) ClickElectricalControl(commands, ELEC_STANDBY_POWER);
        if (watched == apu_[i]) ClickElectricalControl(commands, ELEC_APU_SELECTOR);
    }
    for (int byte = 0; byte < kElectricalRecordBytes; ++byte) {
        if (images_[byte] != nullptr && watched == images_[byte]) ClickElectricalControl(commands, byte);
    }
    return true;
}

void ElectricalPage::SetStateImage(int byte, uint8_t state, uint8_t lastState) {
    // Bytes without a button, such as the selectors', have a null label, which lets the caller run
    // over the whole record.
    if (state == lastState || images_[byte] == nullptr) return;
    const ElectricalPicture picture = ElectricalStatePicture(byte, state);
    // The earlier picture stays, yet DrawElectricalPage still records the new state as drawn.
    if (picture == PICTURE_NONE) return;
    images_[byte]->setPixmap(ButtonPicture(picture));
    shown_[byte] = picture;
}

void ElectricalPage::DrawElectricalPage() {
    const uint8_t* indication = functions_.displayData.indication.bytes;
    for (int byte = 0; byte < kElectricalRecordBytes; ++byte) SetStateImage(byte, indication[byte], lastDrawn_[byte]);
    const uint8_t* commands = functions_.displayData.electrical.bytes;
    for (int i = 0; i < kElectricalSelectorPositions; ++i) {
        // A byte other than 0, 1 or 2 matches no label and hides the whole selector.
        standby_[i]->setVisible(commands[ELEC_STANDBY_POWER] == i);
        apu_[i]->setVisible(commands[ELEC_APU_SELECTOR] == i);
    }
    // Must follow the loop above: copied earlier, each state would equal its last drawn one and no
    // light would change.
    std::copy(indication, indication + kElectricalRecordBytes, lastDrawn_);
}

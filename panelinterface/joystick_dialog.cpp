/*
 * Builds a window of four joystick pages and one flap page whose controls are a working copy of
 * the records in the shared UserFunctions object. LoadControls copies the records into the
 * controls and StoreJoystickSettings copies them back, so code that changes the records must load
 * them before the next store, or the old controls overwrite them. Live analog and flap handle
 * values arrive through ShowAnalogValue and ShowFlapsHandle and stay in the gauges, which
 * AssignFlaps later reads as its input. Channels count from 0, buttons and the flap channel from
 * 1.
 */
#include "panelinterface/joystick_dialog.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr int kFlapsGaugeMax = 16383;
// An analog value is one byte, so 255 fills the gauge.
constexpr int kGaugeMax = 255;
// Both the gauges' first value and their maximum while a calibration runs.
constexpr int kGaugeCalibrating = 128;
constexpr int kSensitivityDesigned = 7;
constexpr int kFlapsPage = 4;

}  // namespace

// The form has no parent and keeps a reference to functions, so its owner must destroy it, and
// must do so before functions goes away.
JoystickForm::JoystickForm(UserFunctions& functions, ModalRunner run, std::function<void(uint64_t)> wait)
    : QWidget(nullptr, Qt::Tool), functions_(functions), run_(std::move(run)), wait_(std::move(wait)), keyboard_(this) {
    setWindowTitle("Joystick Assignment");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    for (int port = 1; port <= 4; ++port) {
        auto* page = new QWidget(pages_);
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel("Analog Assingment", page), 0, 2);
        grid->addWidget(new QLabel("LESS  Sensitivity  MORE", page), 0, 4);
        grid->addWidget(new QLabel("Button Assignment", page), 0, 5);
        for (int line = 0; line < 4; ++line) {
            const int c = (port - 1) * 4 + line;
            calibrate_[c] = new QPushButton("Calibrate", page);
            gauges_[c] = new QProgressBar(page);
            gauges_[c]->setRange(0, kGaugeMax);
            gauges_[c]->setValue(kGaugeCalibrating);
            combos_[c] = new QComboBox(page);
            reverse_[c] = new QCheckBox("reverse", page);
            sensitivity_[c] = new QSlider(Qt::Horizontal, page);
            sensitivity_[c]->setRange(0, kSensitivityMax);
            sensitivity_[c]->setValue(kSensitivityDesigned);
            buttonPanels_[c] = new QLabel(page);
            buttonPanels_[c]->setFrameShape(QFrame::Panel);
            buttonPanels_[c]->setMinimumWidth(160);
            auto* assign = new QPushButton("Assign", page);
            QWidget* row[] = {calibrate_[c], gauges_[c], combos_[c], reverse_[c], sensitivity_[c], buttonPanels_[c], assign};
            for (int k = 0; k < 7; ++k) grid->addWidget(row[k], line + 1, k);
            connect(calibrate_[c], &QPushButton::clicked, this, [this, c] { Calibrate(c); });
            connect(assign, &QPushButton::clicked, this, [this, c] { AssignButton(c + 1); });
        }
        // The rows stay under their titles; the room left is below them.
        grid->setRowStretch(5, 1);
        pages_->addTab(page, QString("Joystick Port %1").arg(port));
    }
    auto* flaps = new QWidget(pages_);
    auto* flapLayout = new QVBoxLayout(flaps);
    flapStatus_ = new QLabel(flaps);
    flapStatus_->setObjectName("flapStatusPanel");
    flapLayout->addWidget(flapStatus_);
    // All the learning controls sit in this one widget so that UpdateFlapChannel can hide them
    // together, while flapStatus_ lies outside it and stays readable.
    flapAssignment_ = new QWidget(flaps);
    auto* assignment = new QVBoxLayout(flapAssignment_);
    for (const char* text :
         {"1 - Press 'Clear All' and move your joystick to its 'flaps up' position. Select 'flaps up' in Flight Simulator.",
          "2 - Set the next flap position in Flight Simulator.", "3 - Move your joystick to your next flap position.",
          "4 - Press 'Assign'.",
          "Repeat Steps 2 to 4 until all of the flap positions in Flight Simulator have been assigned."}) {
        auto* label = new QLabel(text, flapAssignment_);
        label->setWordWrap(true);
        assignment->addWidget(label);
    }
    assignment->addWidget(new QLabel("Flight Simulator Flap Position:", flapAssignment_));
    flapsGauge_ = new QProgressBar(flapAssignment_);
    flapsGauge_->setRange(0, kFlapsGaugeMax);
    assignment->addWidget(flapsGauge_);
    joystickLabel_ = new QLabel("Joystick X Flap Position:", flapAssignment_);
    assignment->addWidget(joystickLabel_);
    flapJoystickGauge_ = new QProgressBar(flapAssignment_);
    flapJoystickGauge_->setRange(0, kGaugeMax);
    assignment->addWidget(flapJoystickGauge_);
    auto* assignFlaps = new QPushButton("Assign", flapAssignment_);
    auto* clearFlaps = new QPushButton("Clear All", flapAssignment_);
    assignment->addWidget(assignFlaps);
    assignment->addWidget(clearFlaps);
    positions_ = new QLabel("0 positions assigned (9 maximum)", flapAssignment_);
    assignment->addWidget(positions_);
    flapLayout->addWidget(flapAssignment_);
    pages_->addTab(flaps, "Flap Positions");
    layout->addWidget(pages_);
    auto* close = new QPushButton("&Close", this);
    layout->addWidget(close);
    connect(assignFlaps, &QPushButton::clicked, this, [this] { AssignFlaps(); });
    connect(clearFlaps, &QPushButton::clicked, this, [this] { ClearFlaps(); });
    // Closing only hides the form; the records must be stored here because the next show loads the
    // controls from them again.
    connect(close, &QPushButton::clicked, this, [this] {
        StoreJoystickSettings();
        hide();
    });
    // Connected last on purpose: adding the first tab already changes the current page, and
    // UpdateFlapChannel would then store from combos and sliders that are still null.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { UpdateFlapChannel(); });
}

// A combo's position is the index into functions_.analog, the same number a record keeps as
// axisItem. Refilling loses the selections, so LoadControls has to follow.
void JoystickForm::FillAxisCombos() {
    for (QComboBox* combo : combos_) {
        combo->clear();
        for (const TFS2002item& item : functions_.analog) combo->addItem(QString::fromStdString(item.name));
    }
    LoadControls();
}

// The controls from the records (as a loaded .MJY file sets them).
void JoystickForm::LoadControls() {
    for (int c = 0; c < kJoystickChannels; ++c) {
        const JoystickRecord& r = functions_.joysticks[c];
        // An index past the end of the list shows as no selection.
        combos_[c]->setCurrentIndex(r.axisItem < combos_[c]->count() ? r.axisItem : -1);
        sensitivity_[c]->setValue(r.sensitivity);
        reverse_[c]->setChecked(r.reverse == 1);
    }
    ShowJoystickButtons();
}

// Load first, then update: UpdateFlapChannel begins with a store, and in the other order it would
// write the controls' old state over newer records.
void JoystickForm::showEvent(QShowEvent* event) {
    LoadControls();
    UpdateFlapChannel();
    QWidget::showEvent(event);
}

// The counterpart of LoadControls, for all channels at once. A combo without a selection stores
// -1.
void JoystickForm::StoreJoystickSettings() {
    for (int c = 0; c < kJoystickChannels; ++c) {
        JoystickRecord& r = functions_.joysticks[c];
        r.axisItem = combos_[c]->currentIndex();
        r.sensitivity = static_cast<uint16_t>(sensitivity_[c]->value());
        r.reverse = reverse_[c]->isChecked() ? 1 : 0;
    }
}

// The store comes first so that an axis just chosen in a combo is in the records before the flap
// channel is looked up. A channel of 0 or less means that no joystick has the flaps.
void JoystickForm::UpdateFlapChannel() {
    StoreJoystickSettings();
    const int channel = functions_.FlapChannel();
    if (channel > 0) {
        flapStatus_->setText(QString("Flaps joystick: %1").arg(channel));
        joystickLabel_->setText(QString("Joystick %1 Flap Position:").arg(channel));
    } else {
        flapStatus_->setText("No joystick assigned to flaps");
    }
    flapAssignment_->setVisible(channel > 0);
}

// A panel's text is built afresh from its switch entry. An entry of no kind, or one whose index
// lies outside the variables, leaves the text empty.
void JoystickForm::ShowJoystickButtons() {
    for (int n = 1; n <= kJoystickChannels; ++n) {
        const SwitchEntry& e = functions_.Entry(JoystickButtonRow(n), JoystickButtonSwitch(n));
        QString text;
        if (e.kind == SWITCH_KEY) {
            text = "Key: " + QString::fromStdString(KeyCombinationText(e.keyCombination));
        } else if (e.kind != SWITCH_NONE && e.itemIndex >= 0 && e.itemIndex < static_cast<int32_t>(functions_.variables.size())) {
            text = QString::fromStdString(functions_.variables[static_cast<size_t>(e.itemIndex)].name);
        }
        buttonPanels_[n - 1]->setText(text);
    }
}

void JoystickForm::ShowAnalogValue(int channel, uint8_t value) {
    if (channel < 0 || channel >= kJoystickChannels) return;
    gauges_[channel]->setValue(value);
    // The flap page repeats the gauge of the flaps channel. FlapChannel counts from 1, so channel
    // 4 here matches a result of 5.
    if (channel + 1 == functions_.FlapChannel()) flapJoystickGauge_->setValue(value);
}

void JoystickForm::ShowFlapsHandle(uint32_t value) {
    // Limited while still unsigned, since a progress bar ignores values above its maximum: 20000
    // shows as 16383.
    flapsGauge_->setValue(static_cast<int>(value > kFlapsGaugeMax ? kFlapsGaugeMax : value));
}

void JoystickForm::LearnJoystickButton(int button) {
    if (button < 1 || button > kJoystickChannels) return;
    // Four buttons to a page: button 6 gives (6 - 1) / 4 = 1, the second tab. A change of page
    // also stores the controls, through currentChanged.
    pages_->setCurrentIndex((button - 1) / 4);
    AssignButton(button);
}

void JoystickForm::AssignButton(int button) {
    // The keyboard dialog outlives each assignment, so the combination of the last one is cleared
    // before it can reach this button. A cancelled dialog leaves the entry as it was.
    keyboard_.combination = {};
    ButtonAssignDialog dialog(this, functions_.variables, keyboard_, run_);
    if (run_(dialog) != QDialog::Accepted) return;
    AssignJoystickButtonFromDialog(functions_.Entry(JoystickButtonRow(button), JoystickButtonSwitch(button)),
                                   dialog.RadioIndex(), dialog.ListIndex(), keyboard_.combination);
    ShowJoystickButtons();
}

// One button both starts and ends a calibration: CalibrateChannel returns whether it is now
// running, and the caption follows. The store beforehand gives it the channel's present settings.
void JoystickForm::Calibrate(int channel) {
    StoreJoystickSettings();
    const bool running = functions_.CalibrateChannel(channel, wait_);
    calibrate_[channel]->setText(running ? "SET" : "Calibrate");
    // While running, the bar is full at 128 instead of 255, and a bar whose value lies above the
    // new maximum is reset.
    gauges_[channel]->setMaximum(running ? kGaugeCalibrating : kGaugeMax);
}

void JoystickForm::AssignFlaps() {
    // The pair learned is what the two gauges show at this moment, so both must have received live
    // values first. The returned text goes straight into the count label.
    positions_->setText(QString::fromStdString(functions_.AssignFlapPosition(flapsGauge_->value(), flapJoystickGauge_->value())));
}

void JoystickForm::ClearFlaps() { positions_->setText(QString::fromStdString(functions_.ClearFlapPositions())); }

// TjoyStickForm ("Joystick Assignment"): per joystick port its four channels'
// calibration, gauge, axis function, reverse and sensitivity and its four buttons'
// assignments; the "Flap Positions" page learns the flap detents.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>
#include <functional>

#include "panelinterface/switch_grid.h"

// A top-level window that edits the joystick records of the UserFunctions it is given. It is made
// once and then only shown and hidden, so its gauges keep their values in between.
class JoystickForm final : public QWidget {
public:
    JoystickForm(UserFunctions& functions, ModalRunner run, std::function<void(uint64_t)> wait);
    // The analog list's names into the 16 combos (the data files' loader).
    void FillAxisCombos();
    // Call this before anything that reads the records while the form may hold newer choices.
    void StoreJoystickSettings();
    // Also stores the controls, so the records must not be newer than the controls when it is
    // called.
    void UpdateFlapChannel();
    void ShowJoystickButtons();
    void ShowAnalogValue(int channel, uint8_t value);   // channel 0-15
    void ShowFlapsHandle(uint32_t value);
    void LearnJoystickButton(int button);               // 1-16
    void AssignButton(int button);
    void Calibrate(int channel);                        // 0-15
    void AssignFlaps();
    void ClearFlaps();

    QTabWidget* Pages() { return pages_; }
    QComboBox* Combo(int channel) { return combos_[channel]; }
    // Buttons count from 1 here, unlike the channels of Combo and CalibrateButton; there is no
    // range check.
    QLabel* ButtonPanel(int button) { return buttonPanels_[button - 1]; }
    QPushButton* CalibrateButton(int channel) { return calibrate_[channel]; }
    QLabel* FlapStatus() { return flapStatus_; }
    QLabel* PositionsAssigned() { return positions_; }
    QWidget* FlapAssignment() { return flapAssignment_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadControls();
    // Not owned; it must outlive the form.
    UserFunctions& functions_;
    ModalRunner run_;
    std::function<void(uint64_t)> wait_;
    // A member that also has the form as its parent. Members are destroyed before the QWidget base
    // deletes its children, so it is destroyed once.
    KeyboardInputDialog keyboard_;
    QTabWidget* pages_;
    QPushButton* calibrate_[kJoystickChannels] = {};
    QProgressBar* gauges_[kJoystickChannels] = {};
    QComboBox* combos_[kJoystickChannels] = {};
    QCheckBox* reverse_[kJoystickChannels] = {};
    QSlider* sensitivity_[kJoystickChannels] = {};
    QLabel* buttonPanels_[kJoystickChannels] = {};
    QLabel* flapStatus_ = nullptr;
    QWidget* flapAssignment_ = nullptr;
    QProgressBar* flapsGauge_ = nullptr;
    QProgressBar* flapJoystickGauge_ = nullptr;
    QLabel* joystickLabel_ = nullptr;
    QLabel* positions_ = nullptr;
};

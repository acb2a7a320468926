// The hidden "Electrical" page: the lower EICAS's electrical panel as clickable
// pictures. A click changes the control's command byte, which the lower EICAS
// client receives with the next data pass; its indication, when it arrives,
// draws the lights of the controls.
#pragma once

#include <QLabel>
#include <QWidget>

#include "panelinterface/user_functions.h"

class ElectricalPage final : public QWidget {
public:
    ElectricalPage(QWidget* parent, UserFunctions& functions);
    // DrawElectricalPage: the lights of the bytes that changed since last drawn,
    // and the two selectors at the command record's positions.
    void DrawElectricalPage();
    // SetStateImage: the picture of `state` onto the control of `byte`, when the
    // state changed and has a picture.
    void SetStateImage(int byte, uint8_t state, uint8_t lastState);
    ElectricalPicture Shown(int byte) const { return shown_[byte]; }
    // A control's picture by its name ("ImageBattery", "imageAPUon", ...).
    QLabel* Image(const QString& name) const { return findChild<QLabel*>(name); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserFunctions& functions_;
    QLabel* images_[kElectricalRecordBytes] = {};
    QLabel* standby_[kElectricalSelectorPositions] = {};
    QLabel* apu_[kElectricalSelectorPositions] = {};
    ElectricalPicture shown_[kElectricalRecordBytes] = {};
    uint8_t lastDrawn_[kElectricalRecordBytes] = {};
};

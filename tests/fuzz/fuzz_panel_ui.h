// The hardware panel interface's window as its fuzz targets need it: nothing
// shown, every log ticked, the clock moved by each message step.
#pragma once

#include <cstdint>
#include <string>

#include "panelinterface/panel_ui.h"

class QuietPanelUi final : public PanelUi {
public:
    void SetStatus(StatusPanel, const std::string&) override {}
    void SetLabel(HomeLabel, const std::string&) override {}
    void SetLabelVisible(HomeLabel, bool) override {}
    void SetImageVisible(HomeImage, bool) override {}
    void SetEfisCoverVisible(int, bool) override {}
    void ShowMessage(const std::string&) override {}
    bool PacketLogChecked() override { return true; }
    bool FsuipcLogChecked() override { return true; }
    void LogPacket(const std::string&) override {}
    bool IsSwitchGridVisible() override { return gridVisible; }
    bool IsJoystickDialogVisible() override { return joystickVisible; }
    void Minimise() override {}
    void ProcessEvents() override { ++nowMs; }
    bool gridVisible = false;
    bool joystickVisible = false;
    uint64_t nowMs = 0;
};

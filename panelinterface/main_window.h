// TForm1: the main window of MCPR19. It shows what the PanelCore tells it
// (status bar, Home page pictures and labels, the packet memo), carries the mode
// buttons and the menus, and runs the main loop as a queued call to itself.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

#include "panelinterface/alert_sounds.h"
#include "panelinterface/electrical_page.h"
#include "panelinterface/panel_core.h"
#include "panelinterface/panel_forms.h"
#include "panelinterface/joystick_dialog.h"
#include "panelinterface/switch_grid.h"
#include "panelinterface/user_functions.h"

// The stored window bounds within the screen: a width or height of 0 or less is
// the designed 800 x 600, one larger than the screen the screen's, and the window
// is moved until all of it is on the screen.
// The stored numbers are taken apart: a QRect of them could overflow.
QRect OnScreenBounds(int left, int top, int width, int height, const QRect& screen);

// Every modal box goes through this, so that a run without a screen never waits.
using DialogRunner = std::function<void(const std::string& text)>;
using ConfirmRunner = std::function<bool(const std::string& text)>;

class MainWindow final : public QMainWindow, public PanelUi {
    Q_OBJECT
public:
    MainWindow(PanelSettings& settings, TComms& comms, FsuipcLink& fsuipc, DialogRunner message,
               ConfirmRunner confirm);
    ~MainWindow() override;

    PanelCore& Core() { return *core_; }
    UserFunctions& Functions() { return extensions_; }
    // Every modal dialog of the window runs through this (exec by default), so
    // that a run without a screen can close it or take its picture.
    std::function<int(QDialog&)> runDialog = [](QDialog& dialog) { return dialog.exec(); };
    void About1Click();
    // File > "&Switches...": the grid, without blocking.
    void Switches1Click();
    SwitchGridForm* SwitchGrid() { return switchGrid_.get(); }
    // File > "&Joysticks...": the joystick dialog, without blocking.
    void Joysticks1Click();
    JoystickForm* Joystick() { return joystick_.get(); }
    // File > "&Open Set Up...", "S&ave Set Up...", "&MCP Folder Path...".
    void Open1Click();
    void Save1Click();
    void MCPfilespath1Click();
    // File > "&Encoders..." and "&LED..." (both designed invisible).
    void Encoders1Click();
    void LED1Click();
    void Preferences1Click();
    PreferencesDialog* Preferences() { return preferences_.get(); }
    BrowseFolderDialog* BrowseFolder() { return browseFolder_.get(); }
    EncoderDialog* Encoders() { return encoders_.get(); }
    EncoderAssignDialog* EncoderAssign() { return encoderAssign_.get(); }
    LedDialog* Leds() { return leds_.get(); }
    LedAssignDialog* LedAssign() { return ledAssign_.get(); }
    SnapshotForm* Snapshots() { return snapshots_.get(); }
    ElectricalPage* Electrical() { return electrical_; }
    QPlainTextEdit* NetworkMemo() { return networkMemo_; }
    WaveSound& Sound() { return sound_; }
    // FormShow, then the loop message posted to the window itself.
    void Start();

    // PanelUi
    void SetStatus(StatusPanel panel, const std::string& text) override;
    void SetLabel(HomeLabel label, const std::string& text) override;
    void SetLabelVisible(HomeLabel label, bool visible) override;
    void SetImageVisible(HomeImage image, bool visible) override;
    // EFIS1panel covers the EICAS picture too: the EICAS panel is on EFIS 1's port.
    void SetEfisCoverVisible(int efisPanel, bool visible) override {
        if (efisPanel == 1) {
            efisCovers_[0]->setVisible(visible);
            efisCovers_[2]->setVisible(visible);
        } else {
            efisCovers_[1]->setVisible(visible);
        }
    }
    void ShowMessage(const std::string& text) override { message_(text); }
    bool PacketLogChecked() override { return checkBoxPacketDisplay_->isChecked(); }
    bool FsuipcLogChecked() override { return checkBoxFsuipc_->isChecked(); }
    void LogPacket(const std::string& line) override;
    bool IsSwitchGridVisible() override { return switchGrid_ != nullptr && switchGrid_->isVisible(); }
    bool IsJoystickDialogVisible() override { return joystick_ != nullptr && joystick_->isVisible(); }
    void Minimise() override { showMinimized(); }
    void ProcessEvents() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildHomePage(QWidget* page);
    void BuildMenus();
    void BuildModeButtons(QWidget* bar);
    void PutModeButtonDown(int mode);
    void FactoryDefaults1Click();
    void ShowCommunicationWindow1Click();
    void ModeButtonClick(int mode);

    // Keys for the simulator's window: this platform has no key injection into
    // it, so the combinations are taken and dropped.
    class DroppedKeys final : public KeySink {
    public:
        void KeyEvent(uint8_t, bool) override {}
    };

    PanelSettings& settings_;
    DroppedKeys keys_;
    UserFunctions extensions_;
    DialogRunner message_;
    ConfirmRunner confirm_;
    std::unique_ptr<PanelCore> core_;
    std::unique_ptr<SwitchGridForm> switchGrid_;
    std::unique_ptr<JoystickForm> joystick_;
    std::unique_ptr<PreferencesDialog> preferences_;
    std::unique_ptr<BrowseFolderDialog> browseFolder_;
    std::unique_ptr<SnapshotForm> snapshots_;
    std::unique_ptr<LedAssignDialog> ledAssign_;
    std::unique_ptr<LedDialog> leds_;
    std::unique_ptr<EncoderAssignDialog> encoderAssign_;
    std::unique_ptr<EncoderDialog> encoders_;
    ElectricalPage* electrical_ = nullptr;
    QPlainTextEdit* networkMemo_ = nullptr;
    WaveSound sound_;
    QLabel* status_[6] = {};
    QLabel* labels_[HOME_LABEL_COUNT] = {};
    QLabel* images_[HOME_IMAGE_COUNT] = {};
    QLabel* efisCovers_[3] = {};   // EFIS1panel (over EFIS 1 and, [2], over the EICAS), EFIS2panel
    QButtonGroup* modeButtons_ = nullptr;
    QPlainTextEdit* commsMemo_ = nullptr;
    QPushButton* memoClearButton_ = nullptr;
    QCheckBox* checkBoxPacketDisplay_ = nullptr;
    QCheckBox* checkBoxFsuipc_ = nullptr;
    QAction* showDataWindow_ = nullptr;
};

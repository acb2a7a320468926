// The smaller forms of MCPR19, each made once at start and keeping its settings
// in its controls: the counter list and counter assignment (TencoderDialog,
// TencoderAssignDlg), the two LED dialogs (TLEDdialog, TLEDassignDLG), the
// snapshot form (TsnapShotForm), Preferences (TpreferencesDlg) and the folder
// browser (TbrowseFolderDlg). Modal forms run through the window's ModalRunner.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>
#include <QTreeWidget>

#include "panelinterface/switch_grid.h"

class QFileSystemModel;

// The counter assignment: the controls keep their own values (they are not
// loaded from the record); Apply, OK and Cancel act on the record of `counter`.
class EncoderAssignDialog final : public QDialog {
public:
    EncoderAssignDialog(QWidget* parent, UserFunctions& functions);
    int counter = 1;   // 1 to 16
    void StoreCounterSetup();
    void Apply();
    QComboBox* PortCombo() { return port_; }
    QComboBox* ScanCombo() { return scan_; }
    QComboBox* WiringCombo() { return wiring_; }
    QSpinBox* IncrementSpin() { return increment_; }
    QSpinBox* MinimumSpin() { return minimum_; }
    QSpinBox* MaximumSpin() { return maximum_; }
    QSpinBox* StartSpin() { return start_; }
    QLabel* Panel() { return panel_; }
    bool Live() const { return live_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void RunLive();
    void ShowPanelText();
    UserFunctions& functions_;
    CounterRecord saved_;
    bool live_ = false;
    QComboBox* port_;
    QComboBox* scan_;
    QComboBox* wiring_;
    QSpinBox* increment_;
    QSpinBox* minimum_;
    QSpinBox* maximum_;
    QSpinBox* start_;
    QLabel* panel_;
};

// "Rotary Encoder Assignment": the sixteen counters and their live values.
class EncoderDialog final : public QDialog {
public:
    EncoderDialog(QWidget* parent, UserFunctions& functions, EncoderAssignDialog& assign, ModalRunner run);
    void FillList();
    // A double click on the row of counter row + 1.
    void OpenAssignment(int row);
    QTreeWidget* List() { return list_; }
    bool Live() const { return live_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void RunLive();
    UserFunctions& functions_;
    EncoderAssignDialog& assign_;
    ModalRunner run_;
    bool live_ = false;
    QTreeWidget* list_;
};

class LedAssignDialog final : public QDialog {
public:
    LedAssignDialog(QWidget* parent, UserFunctions& functions);
    QScrollBar* ScrollBar() { return scroll_; }

private:
    QScrollBar* scroll_;
};

class LedDialog final : public QDialog {
public:
    LedDialog(QWidget* parent, LedAssignDialog& assign, ModalRunner run);
};

class SnapshotForm final : public QDialog {
public:
    SnapshotForm(QWidget* parent, UserFunctions& functions);
    // The 99 snapshots' names, after their file was read.
    void FillNames();
    QListWidget* List() { return list_; }

private:
    UserFunctions& functions_;
    QListWidget* list_;
};

// The check boxes are the preferences themselves: what they show is what the
// output pass, the start and the display server's sounds use.
class PreferencesDialog final : public QDialog {
public:
    explicit PreferencesDialog(QWidget* parent);
    QComboBox* CommBox() { return comm_; }
    QCheckBox* LightsDim() { return lightsDim_; }
    QCheckBox* StartMinimised() { return startMinimised_; }
    QCheckBox* Sound() { return sound_; }

private:
    QComboBox* comm_;
    QCheckBox* lightsDim_;
    QCheckBox* startMinimised_;
    QCheckBox* sound_;
};

// "Select path to your MCP software folder...": folders only, from the root.
class BrowseFolderDialog final : public QDialog {
public:
    explicit BrowseFolderDialog(QWidget* parent);
    // FormShow: the current folder in the status line, and selected in the tree.
    void ShowFolder(const QString& folder);
    void Select(const QString& folder);
    QString SelectedPath() const { return selected_; }
    QLabel* Status() { return status_; }

private:
    QFileSystemModel* model_;
    QTreeView* tree_;
    QLabel* status_;
    QString selected_;
};

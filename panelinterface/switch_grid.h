// The switch grid (TSwitchGridForm) and its two dialogs: the button assignment
// (TbuttonAssignDlg) and the keyboard input (TKeyboardInputDlg). The grid edits
// the switch table in place, so a change acts on the next packet.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QWidget>
#include <functional>

#include "panelinterface/user_functions.h"

// A key as the simulator's window knows it (a Windows virtual-key code), 0 for none.
uint8_t VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);

using ModalRunner = std::function<int(QDialog&)>;

class KeyboardInputDialog final : public QDialog {
public:
    explicit KeyboardInputDialog(QWidget* parent);
    KeyCombination combination;
    void Clear();
    void AddTab();
    QString Text() const { return text_->text(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }   // TAB is a key here

private:
    void Refresh();
    QLabel* text_;
};

class ButtonAssignDialog final : public QDialog {
public:
    ButtonAssignDialog(QWidget* parent, const std::vector<TFS2002item>& variables, KeyboardInputDialog& keyboard,
                       ModalRunner run);
    int RadioIndex() const { return radio_->checkedId(); }
    int ListIndex() const { return list_->currentRow(); }
    QListWidget* List() { return list_; }
    QButtonGroup* Radio() { return radio_; }
    void AssignKeyboardPress();

private:
    QButtonGroup* radio_;
    QListWidget* list_;
    KeyboardInputDialog& keyboard_;
    ModalRunner run_;
};

class SwitchGridForm final : public QWidget {
public:
    SwitchGridForm(UserFunctions& functions, ModalRunner run, std::function<bool(const std::string&)> confirm);
    // Page 1-4 and the cell (grid row 0-5, column 0-11).
    void SetPage(int page);
    void SelectCell(int gridRow, int column);
    // A panel switch closed while the grid shows: its cell is found.
    void SelectSwitchCell(int row, int switchNumber);
    void EditSelectedCell();   // the double click
    void SetReverse(bool on);
    void ClearSelected();
    void ClearAll();
    int Page() const { return page_; }
    int GridRow() const { return gridRow_; }
    int Column() const { return column_; }
    QString StatusText() const { return status_->text(); }
    SwitchEntry& Selected();
    KeyboardInputDialog& Keyboard() { return keyboard_; }
    // The cell's band colour, band text and body text, as drawn.
    struct CellLook {
        QColor band;
        QString name;
        QString body;
    };
    CellLook Look(const SwitchEntry& entry) const;

private:
    class Grid;
    UserFunctions& functions_;
    ModalRunner run_;
    std::function<bool(const std::string&)> confirm_;
    QTabBar* tabs_;
    Grid* grid_;
    QLabel* status_;
    KeyboardInputDialog keyboard_;
    int page_ = 1;
    int gridRow_ = 0;
    int column_ = 0;
};

inline constexpr char kClearAllQuestion[] = "Clear all assignments. Are you sure?";

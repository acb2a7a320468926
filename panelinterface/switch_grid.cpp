/*
 * Shows one page of the switch table as a grid of cells and lets the user change the assignments
 * in place. Mouse and menu events arrive in Grid, which passes them to SwitchGridForm; the form
 * finds the entry through Selected, changes it and asks the grid to repaint. The page, grid row
 * and column held by the form decide which entry both the painting and the edits reach. Editing
 * opens the assignment dialog, which may in turn open the form's one keyboard dialog, so the key
 * combination is reset before each edit and read after it. Dialogs and the confirmation run
 * through functions given to the constructor.
 */
#include "panelinterface/switch_grid.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The same cell size serves drawing and hit testing: mouseReleaseEvent divides by it to get back
// the cell that paintEvent drew, so x = 130 is column 2.
constexpr int kCellWidth = 65;
constexpr int kCellHeight = 76;
constexpr int kBandHeight = 16;
constexpr int kBodyTop = 18;

// Indexed directly by an entry's kind, so the order must follow the values of the SWITCH_
// constants. Look limits the kind before it indexes here.
const char* const kKindNames[kSwitchKindCount] = {"",         "EFIS #1",   "EFIS #2", "EICAS",   "momentary",
                                                  "flip/flop", "toggle",   "encoder", "key",     "activeOnOff"};

QColor KindColour(uint8_t kind) {
    switch (kind) {
        case SWITCH_EFIS1:
        case SWITCH_EFIS2:
        case SWITCH_EICAS: return Qt::gray;
        case SWITCH_MOMENTARY: return QColor(0, 128, 0);
        case SWITCH_FLIP_FLOP: return Qt::blue;
        case SWITCH_TOGGLE: return Qt::red;
        case SWITCH_ENCODER: return QColor(128, 0, 128);
        case SWITCH_KEY: return QColor(0, 128, 128);
        case SWITCH_ACTIVE_ON_OFF: return QColor(255, 128, 128);
        default: return Qt::white;
    }
}

// The match is exact and case-sensitive; an unknown category gives white.
QColor CategoryColour(const std::string& category) {
    if (category == "GREEN") return QColor(0, 255, 0);
    if (category == "YELLOW") return Qt::yellow;
    if (category == "BLUE") return QColor(0, 255, 255);
    if (category == "BLACK") return Qt::black;
    if (category == "GRAY") return QColor(230, 230, 230);
    return Qt::white;
}

}  // namespace

// Codes follow the Windows virtual-key layout. The keypad tests come first because Qt reports a
// keypad digit with the same key value as the main row and tells them apart only by the modifier:
// keypad 5 gives 96 + 5 = 101, the main 5 gives 48 + 5 = 53.
uint8_t VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint8_t>(96 + key - Qt::Key_0);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint8_t>(48 + key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint8_t>(65 + key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint8_t>(112 + key - Qt::Key_F1);
    // Keypad operators have codes of their own: minus is 109 here but 189 in the table below.
    // Keypad keys not listed, such as Enter or the arrows, fall through to that table and share
    // the code of the main key.
    if (keypad) {
        switch (key) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    switch (key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Clear: return 12;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Select: return 41;
        case Qt::Key_Print: return 44;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Help: return 47;
        case Qt::Key_Menu: return 93;
        case Qt::Key_NumLock: return 144;
        case Qt::Key_ScrollLock: return 145;
        case Qt::Key_Semicolon: return 186;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma: return 188;
        case Qt::Key_Minus: return 189;
        case Qt::Key_Period: return 190;
        case Qt::Key_Slash: return 191;
        case Qt::Key_QuoteLeft: return 192;
        case Qt::Key_BracketLeft: return 219;
        case Qt::Key_Backslash: return 220;
        case Qt::Key_BracketRight: return 221;
        case Qt::Key_Apostrophe: return 222;
        // Zero means no code; keyPressEvent then leaves the combination as it is.
        default: return 0;
    }
}

// ---- Keyboard input -------------------------------------------------------------------

KeyboardInputDialog::KeyboardInputDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Keyboard Input");
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName("Panel1");
    text_->setFrameShape(QFrame::Panel);
    text_->setMinimumSize(300, 32);
    layout->addWidget(text_);
    auto* tab = new QPushButton("Add Tab", this);
    auto* clear = new QPushButton("Clear", this);
    auto* ok = new QPushButton("Ok", this);
    auto* cancel = new QPushButton("Cancel", this);
    // The buttons never take the keyboard focus, so key presses go to the dialog. A focused button
    // would take Space as a click instead of letting it be recorded.
    for (QPushButton* b : {tab, clear, ok, cancel}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(tab, &QPushButton::clicked, this, [this] { AddTab(); });
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KeyboardInputDialog::Clear() {
    combination = {};
    text_->clear();
}

// Fills the tab's own slot and leaves the others, so a tab can be combined with another key.
// Pressing the Tab key instead records it in the KEY_KEY slot, as for an ordinary key.
void KeyboardInputDialog::AddTab() {
    combination.bytes[KEY_TAB] = kVkTab;
    Refresh();
}

void KeyboardInputDialog::Refresh() { text_->setText(QString::fromStdString(KeyCombinationText(combination))); }

// The dialog object is reused, so each showing starts from an empty combination.
void KeyboardInputDialog::showEvent(QShowEvent* event) {
    Clear();
    QDialog::showEvent(event);
}

// Presses accumulate and releases are not looked at, so keys need not be held together: Ctrl and
// then C fills KEY_CTRL and puts 67 in KEY_KEY. A second ordinary key replaces the first, while
// modifiers stay until Clear. The base handler is not called, so Escape and Return are recorded as
// keys and do not close the dialog.
void KeyboardInputDialog::keyPressEvent(QKeyEvent* event) {
    const uint8_t vk = VirtualKeyFromQt(event->key(), event->modifiers());
    if (vk == kVkControl) {
        combination.bytes[KEY_CTRL] = kVkControl;
    } else if (vk == kVkShift) {
        combination.bytes[KEY_SHIFT] = kVkShift;
    } else if (vk == kVkMenu) {
        combination.bytes[KEY_ALT] = kVkMenu;
    } else if (vk != 0) {
        combination.bytes[KEY_KEY] = vk;
    }
    Refresh();
}

// ---- Button assignment ----------------------------------------------------------------

ButtonAssignDialog::ButtonAssignDialog(QWidget* parent, const std::vector<TFS2002item>& variables,
                                       KeyboardInputDialog& keyboard, ModalRunner run)
    : QDialog(parent), keyboard_(keyboard), run_(std::move(run)) {
    setWindowTitle("Button Assignment");
    auto* layout = new QHBoxLayout(this);
    auto* group = new QGroupBox("Switch Type", this);
    auto* groupLayout = new QVBoxLayout(group);
    radio_ = new QButtonGroup(this);
    // The ids run from 0 to 4 in the order of the list, and RadioIndex returns them. They are not
    // switch kinds: momentary is id 1 here but index 4 in kKindNames. Reordering the texts changes
    // what the caller receives.
    int id = 0;
    for (const char* item : {"none", "momentary", "toggle", "flip / flop", "LU active On/Off"}) {
        auto* button = new QRadioButton(item, group);
        radio_->addButton(button, id++);
        groupLayout->addWidget(button);
    }
    radio_->button(0)->setChecked(true);
    layout->addWidget(group);
    list_ = new QListWidget(this);
    list_->setObjectName("switchListBox");
    QFont bold = list_->font();
    bold.setBold(true);
    // Rows are added in the order of the variables, without sorting or skipping, so ListIndex is
    // also an index into that vector.
    for (const TFS2002item& item : variables) {
        auto* row = new QListWidgetItem(QString::fromStdString(item.name), list_);
        row->setFont(bold);
        row->setForeground(CategoryColour(item.category));
        row->setBackground(Qt::gray);
    }
    // Starts with no row chosen, so ListIndex is -1 until the user picks one.
    list_->setCurrentRow(-1);
    layout->addWidget(list_);
    auto* side = new QVBoxLayout;
    auto* keys = new QPushButton("Assign Keyboard Press", this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    side->addWidget(keys);
    side->addWidget(buttons);
    layout->addLayout(side);
    connect(keys, &QPushButton::clicked, this, [this] { AssignKeyboardPress(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The keyboard dialog outlives this one and may still hold the keys of an earlier assignment.
    keyboard_.combination = {};
}

// Accepting the keyboard dialog accepts this one too, so one Ok finishes a key assignment.
// Cancelling it returns to this dialog, still open.
void ButtonAssignDialog::AssignKeyboardPress() {
    if (run_(keyboard_) == QDialog::Accepted) accept();
}

// ---- The grid -------------------------------------------------------------------------

class SwitchGridForm::Grid final : public QWidget {
public:
    explicit Grid(SwitchGridForm& form) : QWidget(&form), form_(form) {
        setFixedSize(kCellWidth * kGridColumns, kCellHeight * kGridRows);
        setFocusPolicy(Qt::StrongFocus);
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                // One pixel is left out because drawRect paints an outline one pixel wider and
                // higher than its rectangle; with it the outline fills the cell exactly and does
                // not run into the next one.
                const QRect cell(c * kCellWidth, r * kCellHeight, kCellWidth - 1, kCellHeight - 1);
                // The pages lie one after another in the table, kGridRows rows each: with six
                // rows, page 2 and grid row 3 give table row 6 * 1 + 3 = 9. Selected uses the same
                // sum, and the two must agree.
                const SwitchEntry& entry = form_.functions_.switches.entries[kGridRows * (form_.page_ - 1) + r][c];
                const CellLook look = form_.Look(entry);
                const bool efis = entry.kind >= SWITCH_EFIS1 && entry.kind <= SWITCH_EICAS;
                painter.fillRect(cell, efis ? QColor(235, 235, 235) : Qt::white);
                const QRect band(cell.left(), cell.top(), cell.width(), kBandHeight);
                if (entry.kind != SWITCH_NONE) painter.fillRect(band, look.band);
                painter.setPen(Qt::white);
                painter.drawText(band, Qt::AlignCenter, look.name);
                painter.setPen(efis ? QColor(192, 192, 192) : Qt::black);
                painter.drawText(QRect(cell.left(), cell.top() + kBodyTop, cell.width(), cell.height() - kBodyTop),
                                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, look.body);
                painter.setPen(Qt::lightGray);
                painter.drawRect(cell);
                if (r == form_.gridRow_ && c == form_.column_) {
                    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
                    painter.drawRect(cell.adjusted(2, 2, -2, -2));
                }
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        // A release beyond the right or bottom edge gives an index that SelectCell refuses.
        form_.SelectCell(at.y() / kCellHeight, at.x() / kCellWidth);
    }
    // The first click's release has already selected the cell, so no position is needed here.
    void mouseDoubleClickEvent(QMouseEvent*) override { form_.EditSelectedCell(); }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        QAction* normal = menu.addAction("&Normal");
        QAction* reverse = menu.addAction("&Reverse");
        QAction* clear = menu.addAction("&Clear");
        QAction* clearAll = menu.addAction("&Clear All");
        const SwitchEntry& entry = form_.Selected();
        normal->setCheckable(true);
        reverse->setCheckable(true);
        // An encoder has no direction to choose: both entries are greyed and neither is ticked.
        const bool encoder = entry.kind == SWITCH_ENCODER;
        normal->setEnabled(!encoder);
        reverse->setEnabled(!encoder);
        normal->setChecked(!encoder && entry.reverse != 1);
        reverse->setChecked(!encoder && entry.reverse == 1);
        // The result is null when the menu is dismissed; it then matches no action and nothing
        // changes.
        QAction* chosen = menu.exec(event->globalPos());
        if (chosen == normal) form_.SetReverse(false);
        if (chosen == reverse) form_.SetReverse(true);
        if (chosen == clear) form_.ClearSelected();
        if (chosen == clearAll) form_.ClearAll();
    }

private:
    SwitchGridForm& form_;
};

// The form has no parent widget, so its creator owns it. It keeps a reference to the functions,
// which must outlive it.
SwitchGridForm::SwitchGridForm(UserFunctions& functions, ModalRunner run, std::function<bool(const std::string&)> confirm)
    : QWidget(nullptr, Qt::Tool),
      functions_(functions),
      run_(std::move(run)),
      confirm_(std::move(confirm)),
      keyboard_(this) {
    setWindowTitle("Expansion Port Switch Assignment");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabBar(this);
    for (int p = 1; p <= 4; ++p) tabs_->addTab(QString("Expansion Port %1").arg(p));
    layout->addWidget(tabs_);
    grid_ = new Grid(*this);
    layout->addWidget(grid_);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    auto* close = new QPushButton("&Close", this);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Connected only after the tabs are added and the grid exists. Adding the first tab already
    // emits currentChanged, and SetPage would then use a grid pointer not yet set.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { SetPage(index + 1); });
    // Needs both the status label and the grid, so it comes last.
    SelectCell(0, 0);
}

// The reference points into the table itself, so writing through it changes the live assignment.
// It stays on its entry when the selection moves; call again after a move.
SwitchEntry& SwitchGridForm::Selected() {
    return functions_.switches.entries[kGridRows * (page_ - 1) + gridRow_][column_];
}

SwitchGridForm::CellLook SwitchGridForm::Look(const SwitchEntry& entry) const {
    CellLook look;
    // A kind outside the table is shown as none, which keeps the index into kKindNames in range.
    const uint8_t kind = entry.kind < kSwitchKindCount ? entry.kind : uint8_t{SWITCH_NONE};
    look.band = KindColour(kind);
    look.name = kKindNames[kind];
    if (entry.reverse == 1) look.name = "<" + look.name + ">";
    // An index outside the variables gives an empty text, so an unassigned or outdated entry can
    // still be drawn.
    const auto name = [this](int32_t index) {
        if (index < 0 || index >= static_cast<int32_t>(functions_.variables.size())) return QString();
        return QString::fromStdString(functions_.variables[static_cast<size_t>(index)].name);
    };
    // The range test relies on the three hardware kinds having consecutive values.
    if (kind >= SWITCH_EFIS1 && kind <= SWITCH_EICAS) {
        look.body = "pelbrook hardware";
    } else if (kind == SWITCH_KEY) {
        look.body = QString::fromStdString(KeyCombinationText(entry.keyCombination));
    } else if (kind == SWITCH_ACTIVE_ON_OFF) {
        // This kind shows two neighbouring variables: item 7 shows 7 and 8. If the item is the
        // last variable, the second line is blank.
        look.body = name(entry.itemIndex) + "\n" + name(entry.itemIndex + 1);
    } else if (kind != SWITCH_NONE) {
        look.body = name(entry.itemIndex);
    }
    return look;
}

void SwitchGridForm::SetPage(int page) {
    if (page < 1 || page > 4) return;
    page_ = page;
    // Changing the tab emits currentChanged, which calls SetPage again. By then the tab index
    // matches, so the nested call stops here; the test also skips the change when the user's own
    // click on a tab led here.
    if (tabs_->currentIndex() != page - 1) tabs_->setCurrentIndex(page - 1);
    grid_->update();
}

// A cell outside the grid is ignored and the old selection stays. The status text counts from 1,
// so cell 0, 0 reads "1 : 1".
void SwitchGridForm::SelectCell(int gridRow, int column) {
    if (gridRow < 0 || gridRow >= kGridRows || column < 0 || column >= kGridColumns) return;
    gridRow_ = gridRow;
    column_ = column;
    status_->setText(QString("%1 : %2").arg(gridRow + 1).arg(column + 1));
    grid_->update();
}

// The row counts from 0 through all pages, but the switch number counts from 1. With six rows a
// page, row 14 and switch 5 give page 14 / 6 + 1 = 3, grid row 14 % 6 = 2 and column 4.
void SwitchGridForm::SelectSwitchCell(int row, int switchNumber) {
    if (row < 0 || row >= kSwitchRows || switchNumber < 1 || switchNumber > kGridColumns) return;
    SetPage(row / kGridRows + 1);
    SelectCell(row % kGridRows, switchNumber - 1);
    grid_->setFocus();
}

void SwitchGridForm::EditSelectedCell() {
    keyboard_.combination = {};
    ButtonAssignDialog dialog(this, functions_.variables, keyboard_, run_);
    // Cancelling leaves before the assignment, so the entry keeps its old contents.
    if (run_(dialog) != QDialog::Accepted) return;
    AssignFromDialog(Selected(), dialog.RadioIndex(), dialog.ListIndex(), keyboard_.combination);
    grid_->update();
}

void SwitchGridForm::SetReverse(bool on) {
    Selected().reverse = on ? 1 : 0;
    grid_->update();
}

void SwitchGridForm::ClearSelected() {
    ClearSwitchEntry(Selected());
    grid_->update();
}

void SwitchGridForm::ClearAll() {
    // A refusal returns before the table is touched.
    if (!confirm_(kClearAllQuestion)) return;
    ClearGridPage(functions_.switches, page_);
    grid_->update();
}

/*
 * Builds the Qt dialogs for counters, LEDs, snapshots, preferences and folder choice, and passes
 * their input to a shared UserFunctions object, which holds the records and talks to the panel.
 * The two counter dialogs also poll the serial input: showing one queues a loop that takes counter
 * packets and pumps window messages until a flag is cleared or the dialog is hidden. The counter
 * list opens the assignment dialog through a supplied modal runner, setting its counter first and
 * refreshing its rows if it was accepted. Widgets belong to their Qt parents, while UserFunctions
 * and the dialogs passed by reference must outlive the forms using them.
 */
#include "panelinterface/panel_forms.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kComPorts = 255;
constexpr int kLedScrollMax = 1535;   // 192 driver addresses of 8 positions
// The largest value of the 16-bit fields in a counter record, so a spin box value survives the
// cast to uint16_t.
constexpr int kCounterValueMax = 65535;

const char* const kEncoderColumns[] = {"Counter", "Current",   "Port",      "Scan",        "Wiring", "Options",
                                       "Increment", "Minimum", "Maximum", "Start Value", "FS2002", "Comment"};
// Indexes into kEncoderColumns; the two must keep the same order. Options, at 5, has no constant
// because no code here writes to it.
enum EncoderColumn {
    COLUMN_CURRENT = 1,
    COLUMN_PORT = 2,
    COLUMN_SCAN = 3,
    COLUMN_WIRING = 4,
    COLUMN_INCREMENT = 6,
    COLUMN_MINIMUM = 7,
    COLUMN_MAXIMUM = 8,
    COLUMN_START = 9,
};
// The nine sub-items FormCreate gives each row ("FS2002" and "Comment" get none).
constexpr int kEncoderSubItems = 9;

// A live loop's message step: window messages, and a millisecond so that the
// loop does not take a whole processor.
void LiveStep() {
    // Button clicks are handled inside this call, so a dialog's live flag can change, or another
    // dialog can open and close, before it returns.
    QApplication::processEvents();
    QThread::usleep(1000);
}

// Entries run from 1 to last, so the chosen number is the current index plus one.
// StoreCounterSetup relies on this.
QComboBox* NumberCombo(QWidget* parent, int last) {
    auto* combo = new QComboBox(parent);
    for (int i = 1; i <= last; ++i) combo->addItem(QString::number(i));
    combo->setCurrentIndex(0);
    return combo;
}

QSpinBox* ValueSpin(QWidget* parent, int designed) {
    auto* spin = new QSpinBox(parent);
    // Set before the value, since a spin box clamps to its range and by default stops at 99.
    spin->setRange(0, kCounterValueMax);
    spin->setValue(designed);
    return spin;
}

// A designed radio group the program never reads: shown, but disabled.
QGroupBox* DisabledRadioGroup(QWidget* parent, const char* title, const char* first, const char* second) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    auto* a = new QRadioButton(first, group);
    a->setChecked(true);
    layout->addWidget(a);
    layout->addWidget(new QRadioButton(second, group));
    // Disabling the group box also disables both radio buttons inside it.
    group->setEnabled(false);
    return group;
}

}  // namespace

// Lays out the fields for one counter and wires the buttons. The counter itself is not known yet:
// the caller sets it before each showing, and the handlers read it when they run.
EncoderAssignDialog::EncoderAssignDialog(QWidget* parent, UserFunctions& functions)
    : QDialog(parent), functions_(functions) {
    setWindowTitle("Counter Assignment");
    auto* layout = new QVBoxLayout(this);
    panel_ = new QLabel(this);
    panel_->setFrameShape(QFrame::Panel);
    layout->addWidget(panel_);
    auto* form = new QFormLayout;
    port_ = NumberCombo(this, 4);
    scan_ = NumberCombo(this, 6);
    wiring_ = NumberCombo(this, 4);
    increment_ = ValueSpin(this, 1);
    minimum_ = ValueSpin(this, 0);
    maximum_ = ValueSpin(this, 0);
    start_ = ValueSpin(this, 0);
    form->addRow("Port:", port_);
    form->addRow("Scan:", scan_);
    form->addRow("Wiring:", wiring_);
    form->addRow("Increment:", increment_);
    form->addRow("Minimum:", minimum_);
    form->addRow("Maximum:", maximum_);
    form->addRow("Start Value:", start_);
    auto* decimalPosition = new QSpinBox(this);
    decimalPosition->setEnabled(false);
    form->addRow("Decimal Point Pos:", decimalPosition);
    layout->addLayout(form);
    auto* groups = new QHBoxLayout;
    groups->addWidget(DisabledRadioGroup(this, "Counter", "disabled", "enabled"));
    groups->addWidget(DisabledRadioGroup(this, "Decimal Point", "disabled", "enabled"));
    groups->addWidget(DisabledRadioGroup(this, "Leading Number", "blank", "zeros"));
    groups->addWidget(DisabledRadioGroup(this, "Extermes", "limit", "wrap"));
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    auto* apply = new QPushButton("&Apply", this);
    auto* assign = new QPushButton("Assign &FS2002 Function", this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    for (QPushButton* b : {apply, assign, ok, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, &EncoderAssignDialog::Apply);
    connect(assign, &QPushButton::clicked, this, &EncoderAssignDialog::Apply);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The live loop is told to stop first, then the record is stored and sent. This comes
        // before accept because the counter list re-reads the record as soon as the dialog returns
        // Accepted.
        live_ = false;
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        live_ = false;
        // Puts back the copy taken when the dialog was shown, which undoes any Apply made since
        // and any current value the live loop wrote. Only the record is restored; no packet is
        // sent.
        if (counter >= 1 && counter <= kCounters) functions_.counters[counter - 1] = saved_;
        reject();
    });
}

// Copies the fields into the counter's record, turning the 0-based combo indexes back into 1-based
// numbers: the third scan entry has index 2 and is stored as 3. The current value is left alone,
// as it comes from the panel.
void EncoderAssignDialog::StoreCounterSetup() {
    if (counter < 1 || counter > kCounters) return;
    CounterRecord& r = functions_.counters[counter - 1];
    r.port = static_cast<uint8_t>(port_->currentIndex() + 1);
    r.scan = static_cast<uint8_t>(scan_->currentIndex() + 1);
    r.wiring = static_cast<uint8_t>(wiring_->currentIndex() + 1);
    r.increment = static_cast<uint16_t>(increment_->value());
    r.minimum = static_cast<uint16_t>(minimum_->value());
    r.maximum = static_cast<uint16_t>(maximum_->value());
    r.startValue = static_cast<uint16_t>(start_->value());
}

void EncoderAssignDialog::Apply() {
    StoreCounterSetup();
    // The record must be stored first, because SendCounterSetup reads it rather than the widgets.
    // The channel is the counter plus kCounterChannelBase, the same offset TakeCounterPackets
    // subtracts from incoming packets.
    functions_.SendCounterSetup(static_cast<uint8_t>(counter + kCounterChannelBase), counter);
}

void EncoderAssignDialog::ShowPanelText() {
    // An unset or out-of-range counter shows 0 instead of reading outside the array.
    const int value = counter >= 1 && counter <= kCounters ? functions_.counters[counter - 1].currentValue : 0;
    panel_->setText(QString("Encoder Assignment: %1   Current Value: %2").arg(counter).arg(value));
}

void EncoderAssignDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowPanelText();
    // Must be copied before the live loop starts, since that loop writes to the same record and
    // Cancel needs the earlier state.
    if (counter >= 1 && counter <= kCounters) saved_ = functions_.counters[counter - 1];
    live_ = true;
    // Queued, so that the loop starts from the event loop after showEvent has returned. A direct
    // call would stay inside the show event until the dialog closed.
    QMetaObject::invokeMethod(this, [this] { RunLive(); }, Qt::QueuedConnection);
}

// The 0x40C loop: every counter packet is this dialog's counter's value.
void EncoderAssignDialog::RunLive() {
    while (live_ && isVisible()) {
        // The packet's own counter number is ignored. With counter 3 open, a turn of encoder 5
        // also goes into record 3 and onto the panel text.
        functions_.TakeCounterPackets([this](int, uint16_t value) {
            if (counter < 1 || counter > kCounters) return;
            functions_.counters[counter - 1].currentValue = value;
            ShowPanelText();
        });
        LiveStep();
    }
}

// Both accept and reject end up here, so closing the window stops the loop as well as the buttons
// do. The loop leaves at its next test, once the current message step returns.
void EncoderAssignDialog::done(int result) {
    live_ = false;
    QDialog::done(result);
}

// Creates one row per counter, in order, so row n always belongs to counter n + 1. The other
// methods depend on this fixed mapping and never add or remove rows. The assignment dialog is kept
// by reference and reused for each counter.
EncoderDialog::EncoderDialog(QWidget* parent, UserFunctions& functions, EncoderAssignDialog& assign, ModalRunner run)
    : QDialog(parent), functions_(functions), assign_(assign), run_(std::move(run)) {
    setWindowTitle("Rotary Encoder Assignment");
    resize(760, 400);
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    QStringList headers;
    for (const char* column : kEncoderColumns) headers << column;
    list_->setHeaderLabels(headers);
    list_->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");   // the grid lines
    for (int counter = 1; counter <= kCounters; ++counter) {
        // The counter number fills column 0 and the nine empty texts fill columns 1 to 9, up to
        // Start Value.
        QStringList texts{QString::number(counter)};
        for (int i = 0; i < kEncoderSubItems; ++i) texts << QString();
        list_->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    layout->addWidget(list_);
    auto* close = new QPushButton("&Close", this);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] {
        live_ = false;
        accept();
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenAssignment(list_->indexOfTopLevelItem(item)); });
}

// Copies the stored set-up of each counter into its row. The Current column is left out because
// RunLive writes it as packets arrive.
void EncoderDialog::FillList() {
    for (int row = 0; row < kCounters; ++row) {
        const CounterRecord& r = functions_.counters[row];
        QTreeWidgetItem* item = list_->topLevelItem(row);
        item->setText(COLUMN_PORT, QString::number(r.port));
        item->setText(COLUMN_SCAN, QString::number(r.scan));
        item->setText(COLUMN_WIRING, QString::number(r.wiring));
        item->setText(COLUMN_INCREMENT, QString::number(r.increment));
        item->setText(COLUMN_MINIMUM, QString::number(r.minimum));
        item->setText(COLUMN_MAXIMUM, QString::number(r.maximum));
        item->setText(COLUMN_START, QString::number(r.startValue));
    }
}

void EncoderDialog::OpenAssignment(int row) {
    if (row < 0 || row >= kCounters) return;
    // Set before the dialog runs, because its showEvent saves the record of this counter. Row 0
    // opens counter 1.
    assign_.counter = row + 1;
    // The runner returns once the dialog has closed. Until then this dialog's own live loop is
    // held inside its message step, so the assignment dialog's loop takes the packets. Only an
    // accepted dialog needs the rows refreshed, as Cancel restores the record.
    if (run_(assign_) == QDialog::Accepted) FillList();
}

void EncoderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillList();
    live_ = true;
    QMetaObject::invokeMethod(this, [this] { RunLive(); }, Qt::QueuedConnection);
}

// The 0x40B loop: while it runs it owns the serial input; the main loop's pass
// that opened the dialog goes on when the dialog closes.
void EncoderDialog::RunLive() {
    while (live_ && isVisible()) {
        functions_.TakeCounterPackets([this](int counter, uint16_t value) {
            // TakeCounterPackets has already checked that counter lies between 1 and kCounters, so
            // the index needs no test here.
            CounterRecord& r = functions_.counters[counter - 1];
            // Repeated values are skipped, which saves redrawing a cell that would not change.
            if (r.currentValue == value) return;
            r.currentValue = value;
            list_->topLevelItem(counter - 1)->setText(COLUMN_CURRENT, QString::number(value));
        });
        LiveStep();
    }
}

// Stops the live loop on every way out, including closing the window, which does not go through
// the Close button's handler.
void EncoderDialog::done(int result) {
    live_ = false;
    QDialog::done(result);
}

// The scroll bar is the only control here with an effect on the panel; the list and the radio
// buttons are not read. UserFunctions is captured by reference and must outlive the dialog.
LedAssignDialog::LedAssignDialog(QWidget* parent, UserFunctions& functions) : QDialog(parent) {
    setWindowTitle("LED Assignment");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QListWidget(this));
    auto* leds = new QGroupBox("LEDs", this);
    auto* ledsLayout = new QHBoxLayout(leds);
    for (int i = 1; i <= 5; ++i) {
        auto* radio = new QRadioButton(QString::number(i), leds);
        radio->setChecked(i == 1);
        ledsLayout->addWidget(radio);
    }
    layout->addWidget(leds);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    // Comes before the connect, so setting up the bar sends nothing. At the far end 1535 / 8 gives
    // 191, the last of the driver addresses counted from 0.
    scroll_->setRange(0, kLedScrollMax);
    layout->addWidget(scroll_);
    // Each change of position sends its packets at once, also while the handle is being dragged,
    // so OK and Cancel only close the dialog.
    connect(scroll_, &QScrollBar::valueChanged, this, [&functions](int q) { functions.LedScrollChange(q); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

LedDialog::LedDialog(QWidget* parent, LedAssignDialog& assign, ModalRunner run) : QDialog(parent) {
    setWindowTitle("LED Assignment");
    auto* layout = new QVBoxLayout(this);
    auto* list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({"Command", "Condition", "ON / OFF"});
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    auto* assignButton = new QPushButton("&Assign...", this);
    row->addWidget(assignButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    // The runner is moved into the handler, which keeps it for as long as the connection lasts.
    // Its result is not used, so accepting or cancelling the assignment dialog makes no difference
    // here.
    connect(assignButton, &QPushButton::clicked, this, [&assign, run = std::move(run)] { run(assign); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Learn and Go to act as soon as they are pressed, so Cancel does not take them back. The name
// list starts empty and is filled by FillNames.
SnapshotForm::SnapshotForm(QWidget* parent, UserFunctions& functions) : QDialog(parent), functions_(functions) {
    setWindowTitle("Snapshot");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* learn = new QPushButton("Learn", this);
    auto* goTo = new QPushButton("Go to", this);
    row->addWidget(learn);
    row->addWidget(goTo);
    layout->addLayout(row);
    list_ = new QListWidget(this);
    layout->addWidget(list_);
    auto* panel = new QLabel("Press a key to assign to the switch", this);
    panel->setFrameShape(QFrame::Panel);
    layout->addWidget(panel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(learn, &QPushButton::clicked, this, [&functions] { functions.LearnSnapshot(); });
    connect(goTo, &QPushButton::clicked, this, [&functions] { functions.GoToSnapshot(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SnapshotForm::FillNames() {
    // Cleared first, so that calling this again replaces the names instead of adding them a second
    // time.
    list_->clear();
    for (const SnapshotRecord& record : functions_.snapshots) {
        // Latin-1 turns each stored byte into one character. Because the text passes through
        // c_str(), a zero byte inside the name ends it early.
        list_->addItem(QString::fromLatin1(SnapshotName(record).c_str()));
    }
}

// Only builds the controls and their starting states; nothing is loaded or saved in this
// constructor.
PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Preferences");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comm_ = new QComboBox(this);
    // Ports are added from COM1 upwards, so the combo index is the port number less one: COM3 is
    // at index 2.
    for (int port = 1; port <= kComPorts; ++port) comm_->addItem(QString("COM%1").arg(port));
    form->addRow("Communications Port:", comm_);
    layout->addLayout(form);
    lightsDim_ = new QCheckBox("Dim MCP when FS2002 lights on", this);
    lightsDim_->setChecked(true);
    startMinimised_ = new QCheckBox("Start minimized", this);
    startMinimised_->setChecked(true);
    sound_ = new QCheckBox("PelbrookSystems: Sound", this);
    for (QCheckBox* box : {lightsDim_, startMinimised_, sound_}) layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Shows a tree of folders and keeps the chosen path in selected_, mirrored in the status line.
// Moving through the tree updates both, and ShowFolder can set them without touching the tree.
BrowseFolderDialog::BrowseFolderDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Select path to your MCP software folder...");
    resize(420, 460);
    auto* layout = new QVBoxLayout(this);
    model_ = new QFileSystemModel(this);
    // Folders and drives only: files are filtered out, as are the dot entries, so a row in the
    // tree is always something that can be chosen.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The drive's root here is the file system's.
    model_->setRootPath("/");
    tree_ = new QTreeView(this);
    tree_->setModel(model_);
    tree_->setRootIndex(model_->index("/"));
    // Column 0 holds the name; size, type and date after it are hidden, and so is the header.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->header()->hide();
    layout->addWidget(tree_, 1);
    status_ = new QLabel(this);
    status_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // ShellTreeViewChange: the selected folder's path in the status line.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        selected_ = model_->filePath(index);
        status_->setText(selected_);
    });
}

// Sets the path and the status text only. The tree's current folder stays where it is, so this
// also works for a path the model does not know.
void BrowseFolderDialog::ShowFolder(const QString& folder) {
    selected_ = folder;
    status_->setText(folder);
}

void BrowseFolderDialog::Select(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    // Moving the tree's current index triggers the handler above, which updates selected_ and the
    // status line. A path the model cannot find leaves the tree, the path and the text unchanged.
    if (index.isValid()) tree_->setCurrentIndex(index);
}

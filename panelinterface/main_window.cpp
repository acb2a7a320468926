/*
 * Builds the main window and joins it to the panel core: the window gives itself to PanelCore as
 * its user interface, and the core's calls come back through SetStatus, SetLabel, SetImageVisible,
 * LogPacket and ProcessEvents. The extensions_ object is shared by the core, the forms and the
 * menus, and reaches the forms through callbacks set in the constructor. Start must follow
 * construction: it runs the core's creation and show steps, loads the preferences and queues the
 * main loop. Closing the window stores the joystick controls and panel ports before the core's own
 * closing step.
 */
#include "panelinterface/main_window.h"

#include "panelinterface/data_files.h"

#include <QActionGroup>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include <unistd.h>

#include "panelinterface/data_files.h"

namespace {

// Blocks the packet memo may hold before LogPacket empties it.
constexpr int kMemoLineLimit = 500;
// Also the size OnScreenBounds falls back to when the given one is zero or negative.
constexpr int kDesignedWidth = 800;
constexpr int kDesignedHeight = 600;
constexpr char kWebAddress[] = "http://www.pelbrook-systems.example/";

// Taken from the steady clock, so setting the system time cannot make intervals jump. Its zero
// point is arbitrary and only differences count; the core and extensions_ get the same function
// and so share one time base.
uint64_t MonotonicMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

struct ModeButton {
    int mode;
    const char* caption;
    bool visible;
};
// The mode is the button's id in the group. A hidden button still belongs to the group, so
// PutModeButtonDown finds it and releases the others.
constexpr ModeButton kModeButtons[] = {
    {MODE_FS2004, "FS2004", true},          {MODE_LUMORA, "Lumora", true},
    {MODE_QEL, "QELQ52", true},             {MODE_VEXO, "Vexo", true},
    {MODE_ZOMA, "Corvane Doduvirarid", true}, {MODE_PELBROOK, "Pelbrook Systems", false},
    {MODE_PANEL_CHECK, "Panel Check", true},
};

// The Home page's MCP: where each LED image and display label sits on the picture.
struct Placed {
    int x, y, w, h;
};
// All of it within the Home page, which the tab frame makes some 776 pixels wide.
constexpr Placed kLedPlaces[13] = {
    {20, 90, 40, 14},  {70, 90, 40, 14},  {230, 90, 40, 14}, {280, 90, 40, 14}, {330, 90, 40, 14},
    {380, 90, 40, 14}, {430, 90, 40, 14}, {480, 90, 40, 14}, {530, 90, 40, 14}, {580, 90, 40, 14},
    {630, 90, 40, 14}, {675, 90, 40, 14}, {720, 90, 40, 14},
};
const char* const kLedCaptions[13] = {"THR", "SPD", "LNAV", "VNAV", "FL CH", "HDG", "V/S",
                                      "ALT", "LOC", "APP", "CMD L", "CMD C", "CMD R"};

}  // namespace

// The size is settled first because the position's upper limit depends on it, and a size no larger
// than the screen keeps that limit from falling below the lower one, which std::clamp requires. On
// a 1920 x 1080 screen at 0, 0, a window 800 wide with left 1800 moves to 1920 - 800 = 1120, and a
// top of -50 becomes 0.
QRect OnScreenBounds(int left, int top, int width, int height, const QRect& screen) {
    width = std::min(width > 0 ? width : kDesignedWidth, screen.width());
    height = std::min(height > 0 ? height : kDesignedHeight, screen.height());
    left = std::clamp(left, screen.left(), screen.left() + screen.width() - width);
    top = std::clamp(top, screen.top(), screen.top() + screen.height() - height);
    return QRect(left, top, width, height);
}

MainWindow::MainWindow(PanelSettings& settings, TComms& comms, FsuipcLink& fsuipc, DialogRunner message,
                       ConfirmRunner confirm)
    : settings_(settings),
      extensions_(fsuipc, keys_, MonotonicMs),
      message_(std::move(message)),
      confirm_(std::move(confirm)) {
    setWindowTitle("MCPR19 Interface - v2.4c");
    resize(kDesignedWidth, kDesignedHeight);
    // The core and extensions_ need each other: extensions_ exists already and is passed in here,
    // then AttachCore gives it the way back.
    core_ = std::make_unique<PanelCore>(*this, settings_, extensions_, comms, fsuipc, AircraftLibraries{}, MonotonicMs);
    extensions_.AttachCore(*core_);
    extensions_.SetComms(&comms);
    extensions_.ui = this;
    switchGrid_ = std::make_unique<SwitchGridForm>(
        extensions_, [this](QDialog& dialog) { return runDialog(dialog); }, [this](const std::string& text) { return confirm_(text); });
    // The callbacks capture this and look the form up when called, so they depend on the window
    // still being there.
    extensions_.selectSwitchCell = [this](int row, int sw) { switchGrid_->SelectSwitchCell(row, sw); };
    joystick_ = std::make_unique<JoystickForm>(
        extensions_, [this](QDialog& dialog) { return runDialog(dialog); },
        [this](uint64_t ms) { core_->DelayWithMessages(ms); });
    extensions_.showAnalogValue = [this](int channel, uint8_t value) { joystick_->ShowAnalogValue(channel, value); };
    extensions_.showFlapsHandle = [this](uint32_t value) { joystick_->ShowFlapsHandle(value); };
    extensions_.learnJoystickButton = [this](int button) { joystick_->LearnJoystickButton(button); };
    // This uses snapshots_, which is made only further down, so the data files must not be loaded
    // before the constructor is done; Start comes after it.
    extensions_.dataFilesLoaded = [this] {
        joystick_->FillAxisCombos();
        snapshots_->FillNames();
    };
    const ModalRunner run = [this](QDialog& dialog) { return runDialog(dialog); };
    preferences_ = std::make_unique<PreferencesDialog>(this);
    // The box's index is the stored port number itself; Preferences1Click hands the same index
    // back to the core.
    preferences_->CommBox()->setCurrentIndex(settings_.ReadInteger("Comms", "port", 0));
    browseFolder_ = std::make_unique<BrowseFolderDialog>(this);
    snapshots_ = std::make_unique<SnapshotForm>(this, extensions_);
    // The assignment dialogs come before the dialogs that take a reference to them, here and for
    // the encoders.
    ledAssign_ = std::make_unique<LedAssignDialog>(this, extensions_);
    leds_ = std::make_unique<LedDialog>(this, *ledAssign_, run);
    encoderAssign_ = std::make_unique<EncoderAssignDialog>(this, extensions_);
    encoders_ = std::make_unique<EncoderDialog>(this, extensions_, *encoderAssign_, run);
    extensions_.sound = &sound_;
    // Needs status_ and networkMemo_, both made later in the constructor. The memo is rebuilt as a
    // whole on each call, so lines of clients that are gone do not stay.
    extensions_.showClients = [this](const std::string& text) {
        SetStatus(STATUS_CLIENTS, text);
        // ShowNetworkClients: the slots on the hidden "Network" page.
        networkMemo_->clear();
        for (const std::string& line : extensions_.display.NetworkLines()) {
            networkMemo_->appendPlainText(QString::fromStdString(line));
        }
    };
    extensions_.showMessage = [this](const std::string& text) { message_(text); };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QWidget(central);
    BuildModeButtons(bar);
    layout->addWidget(bar);
    auto* pages = new QTabWidget(central);
    auto* home = new QWidget(pages);
    home->setObjectName("Home");
    BuildHomePage(home);
    pages->addTab(home, "Home");
    electrical_ = new ElectricalPage(pages, extensions_);
    extensions_.showElectrical = [this] { electrical_->DrawElectricalPage(); };
    // The tab is hidden, but the page exists, so showElectrical can draw into it at any time.
    pages->setTabVisible(pages->addTab(electrical_, "Electrical"), false);
    networkMemo_ = new QPlainTextEdit(pages);
    networkMemo_->setReadOnly(true);
    pages->setTabVisible(pages->addTab(networkMemo_, "Network"), false);
    layout->addWidget(pages, 1);
    setCentralWidget(central);

    // In the order of StatusPanel, because SetStatus uses that value as the index into status_.
    const char* const designed[6] = {"COM Port: ---",          "MCP: Inactive",              "Serial Number: ---",
                                     "Firmware Version: ---", "Flight Simulator: Inactive", ""};
    for (int i = 0; i < 6; ++i) {
        status_[i] = new QLabel(designed[i], this);
        statusBar()->addWidget(status_[i], 1);
    }
    BuildMenus();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildModeButtons(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    modeButtons_ = new QButtonGroup(this);
    modeButtons_->setExclusive(true);
    for (const ModeButton& b : kModeButtons) {
        auto* button = new QToolButton(bar);
        button->setText(b.caption);
        button->setCheckable(true);
        button->setVisible(b.visible);
        // The id is what PutModeButtonDown looks a button up by.
        modeButtons_->addButton(button, b.mode);
        row->addWidget(button);
        // The clicked signal comes from a click and not from setChecked, so a mode change shown by
        // PutModeButtonDown does not select the mode a second time.
        connect(button, &QToolButton::clicked, this, [this, mode = b.mode] { ModeButtonClick(mode); });
    }
    row->addStretch(1);
}

void MainWindow::PutModeButtonDown(int mode) {
    QAbstractButton* button = modeButtons_->button(mode);
    if (button == nullptr) {
        // Modes 5 to 8: no button is down.
        modeButtons_->setExclusive(false);
        // An exclusive group does not let its checked button be released, so exclusivity is off
        // for this loop and on again right after it.
        for (QAbstractButton* b : modeButtons_->buttons()) b->setChecked(false);
        modeButtons_->setExclusive(true);
        return;
    }
    button->setChecked(true);
}

// Panel Check has its own entry into the core; the other buttons pass their id on as the
// simulation mode.
void MainWindow::ModeButtonClick(int mode) {
    if (mode == MODE_PANEL_CHECK) {
        core_->EnterPanelCheck();
        return;
    }
    core_->SelectMode(static_cast<SimulationMode>(mode));
}

// Places everything by fixed coordinates and fills images_ and labels_. The setters use those
// arrays without a null test, so an image or label that the core may change needs its widget made
// here. Sibling widgets made later lie on top of earlier ones, which makes the order of creation
// matter.
void MainWindow::BuildHomePage(QWidget* page) {
    page->setStyleSheet("background-color: black; color: #ffb000;");
    // Made first so that the LEDs, indicators and displays lie over it.
    auto* mcp = new QLabel(page);
    mcp->setGeometry(10, 20, 760, 120);
    mcp->setStyleSheet("background-color: #404448; border: 1px solid #808080;");
    for (int led = 0; led < kLedCount; ++led) {
        auto* caption = new QLabel(kLedCaptions[led], page);
        caption->setGeometry(kLedPlaces[led].x, kLedPlaces[led].y + 16, kLedPlaces[led].w, 14);
        caption->setStyleSheet("background: transparent; color: white; font-size: 9px;");
        caption->setAlignment(Qt::AlignCenter);
        auto* image = new QLabel(page);
        const Placed& p = kLedPlaces[led];
        image->setGeometry(p.x, p.y, p.w, p.h);
        image->setStyleSheet("background-color: #30ff30;");
        image->setVisible(false);
        // Relies on the LED images being numbered consecutively in the order of the tables.
        images_[IMG_MCP_THR + led] = image;
    }
    const Placed indicators[4] = {{20, 120, 20, 10}, {70, 120, 20, 10}, {630, 120, 20, 10}, {740, 120, 20, 10}};
    for (int i = 0; i < 4; ++i) {
        auto* image = new QLabel(page);
        image->setGeometry(indicators[i].x, indicators[i].y, indicators[i].w, indicators[i].h);
        image->setStyleSheet("background-color: #30ff30;");
        image->setVisible(false);
        images_[IMG_MCP_FD_LEFT + i] = image;
    }
    // The two EFIS control panels and the EICAS panel, with the corner indicators
    // of each EFIS picture and the covers that hide an absent EFIS panel.
    const Placed panels[3] = {{20, 170, 236, 110}, {272, 170, 236, 110}, {524, 170, 236, 110}};
    const char* const panelNames[3] = {"EFIS 1", "EFIS 2", "EICAS"};
    for (int i = 0; i < 3; ++i) {
        auto* picture = new QLabel(panelNames[i], page);
        picture->setGeometry(panels[i].x, panels[i].y, panels[i].w, panels[i].h);
        picture->setAlignment(Qt::AlignCenter);
        picture->setStyleSheet("background-color: #404448; color: white; border: 1px solid #808080;");
    }
    for (int i = IMG_EFIS_LEFT_BOTTOM; i <= IMG_EFIS2_RIGHT_TOP; ++i) {
        // Each EFIS panel has four images in a row: corners 0 and 1 are on the left, 2 and 3 on
        // the right, even ones at the bottom. The seventh image, offset 6, gives panel 6 / 4 = 1
        // and corner 2, so it goes to the bottom right at x = 272 + 236 - 26 = 482, y = 170 + 110
        // - 16 = 264.
        const int corner = (i - IMG_EFIS_LEFT_BOTTOM) % 4;
        const Placed& p = panels[(i - IMG_EFIS_LEFT_BOTTOM) / 4];
        auto* image = new QLabel(page);
        image->setGeometry(p.x + (corner >= 2 ? p.w - 26 : 6), p.y + (corner % 2 == 0 ? p.h - 16 : 6), 20, 10);
        image->setStyleSheet("background-color: #30ff30;");
        image->setVisible(false);
        images_[i] = image;
    }
    // Panel Check's mirror: a lit key with its legend while its switch is closed.
    const auto mirrorKey = [this, page](int image, const char* caption, int x, int y, int w) {
        auto* key = new QLabel(caption, page);
        key->setGeometry(x, y, w, 14);
        key->setAlignment(Qt::AlignCenter);
        key->setStyleSheet("background-color: #30ff30; color: black; font-size: 8px;");
        key->setVisible(false);
        images_[image] = key;
    };
    for (int side = 0; side < 2; ++side) {
        const Placed& p = panels[side];
        const int keys = side == 0 ? IMG_EFIS_FPV : IMG_EFIS2_FPV;
        // Eight keys, 28 pixels apart: on the first panel the last one starts at 20 + 8 + 28 * 7 =
        // 224 and ends at 250, inside the picture's edge at 256.
        for (int b = 0; b < 8; ++b) mirrorKey(keys + b, kMirrorKeyCaptions[b], p.x + 8 + 28 * b, p.y + 22, 26);
        // Keys 8 and 9 get a row of their own below, at the left and the right of the panel.
        mirrorKey(keys + 8, kMirrorKeyCaptions[8], p.x + 40, p.y + 50, 40);
        mirrorKey(keys + 9, kMirrorKeyCaptions[9], p.x + p.w - 80, p.y + 50, 40);
    }
    for (int b = 0; b < 10; ++b) {
        // Two rows of five: key 7 is in column 2 of the second row, at x = 524 + 10 + 92 = 626 and
        // y = 170 + 30 + 24 = 224.
        mirrorKey(IMG_EICAS_ENG + b, kEicasKeyCaptions[b], panels[2].x + 10 + 46 * (b % 5), panels[2].y + 30 + 24 * (b / 5), 40);
    }
    const Placed knobs[4] = {{130, 74, 40, 12}, {300, 74, 40, 12}, {500, 74, 40, 12}, {205, 74, 40, 12}};
    const char* const knobCaptions[4] = {"IAS", "HDG", "ALT", "SEL"};
    // The captions must follow the order of the images from IMG_MCP_IAS on.
    for (int i = 0; i < 4; ++i) mirrorKey(IMG_MCP_IAS + i, knobCaptions[i], knobs[i].x, knobs[i].y, knobs[i].w);
    // Made after the pictures, indicators and keys so that a cover hides them all. The covers are
    // black like the page and are not hidden here, so a panel starts out covered.
    for (int i = 0; i < 3; ++i) {
        efisCovers_[i] = new QLabel(page);
        efisCovers_[i]->setGeometry(panels[i].x, panels[i].y, panels[i].w, panels[i].h);
        efisCovers_[i]->setStyleSheet("background-color: black;");
    }
    const Placed displays[5] = {{120, 40, 80, 30}, {300, 40, 60, 30}, {480, 40, 90, 30}, {610, 40, 70, 30}, {595, 40, 15, 30}};
    // Pairs each place with its label by name, so these labels need not be numbered in the order
    // of the places.
    const HomeLabel displayLabels[5] = {LABEL_IAS, LABEL_HDG, LABEL_ALT, LABEL_VS, LABEL_VS_SIGN};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(page);
        label->setGeometry(displays[i].x, displays[i].y, displays[i].w, displays[i].h);
        label->setStyleSheet("background-color: black; color: #ffb000; font-size: 18px;");
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels_[displayLabels[i]] = label;
    }
    labels_[LABEL_VS]->setVisible(false);
    labels_[LABEL_VS_SIGN]->setVisible(false);
    // The remaining labels stand in one row, 90 pixels apart, up to the end of the enumeration.
    for (int i = LABEL_DHMDA; i < HOME_LABEL_COUNT; ++i) {
        auto* label = new QLabel(page);
        label->setGeometry(40 + 90 * (i - LABEL_DHMDA), 330, 85, 18);
        labels_[i] = label;
    }
    labels_[LABEL_ALL_LED_ON]->setText("MCP SWITCHES UP: FULL LED TEST");
    // This label gets its widget from the loop above and is then moved out of that row to a place
    // under the MCP picture.
    labels_[LABEL_ALL_LED_ON]->setGeometry(250, 150, 300, 18);
    labels_[LABEL_ALL_LED_ON]->setVisible(false);

    commsMemo_ = new QPlainTextEdit(page);
    commsMemo_->setGeometry(10, 360, 600, 120);
    commsMemo_->setReadOnly(true);
    memoClearButton_ = new QPushButton("Clear", page);
    memoClearButton_->setGeometry(620, 360, 80, 24);
    checkBoxPacketDisplay_ = new QCheckBox("COMS", page);
    checkBoxPacketDisplay_->setGeometry(620, 390, 120, 20);
    checkBoxPacketDisplay_->setChecked(true);
    checkBoxFsuipc_ = new QCheckBox("EFIS FSUIPC", page);
    checkBoxFsuipc_->setGeometry(620, 414, 120, 20);
    checkBoxFsuipc_->setChecked(true);
    // These four widgets are shown and hidden together; ShowCommunicationWindow1Click has to name
    // the same ones.
    for (QWidget* w : std::initializer_list<QWidget*>{commsMemo_, memoClearButton_, checkBoxPacketDisplay_, checkBoxFsuipc_}) {
        w->setVisible(false);
    }
    connect(memoClearButton_, &QPushButton::clicked, commsMemo_, &QPlainTextEdit::clear);
}

// Besides making the menus, this loads the three expansion panels' ports into extensions_, so it
// must run before anything uses them.
void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    connect(file->addAction("&Open Set Up..."), &QAction::triggered, this, &MainWindow::Open1Click);
    connect(file->addAction("S&ave Set Up..."), &QAction::triggered, this, &MainWindow::Save1Click);
    connect(file->addAction("&MCP Folder Path..."), &QAction::triggered, this, &MainWindow::MCPfilespath1Click);
    file->addSeparator();
    connect(file->addAction("&Switches..."), &QAction::triggered, this, &MainWindow::Switches1Click);
    QAction* encoders = file->addAction("&Encoders...");
    // The entry is hidden but connected, so making it visible is enough to offer the dialog.
    encoders->setVisible(false);
    connect(encoders, &QAction::triggered, this, &MainWindow::Encoders1Click);
    QAction* led = file->addAction("&LED...");
    led->setVisible(false);
    // Hidden and disabled as well; both have to change before a user can choose it.
    led->setEnabled(false);
    connect(led, &QAction::triggered, this, &MainWindow::LED1Click);
    connect(file->addAction("&Joysticks..."), &QAction::triggered, this, &MainWindow::Joysticks1Click);
    connect(file->addAction("&Preferences..."), &QAction::triggered, this, &MainWindow::Preferences1Click);
    connect(file->addAction("&Factory Defaults"), &QAction::triggered, this, &MainWindow::FactoryDefaults1Click);
    showDataWindow_ = file->addAction("Show &Data Window");
    showDataWindow_->setCheckable(true);
    connect(showDataWindow_, &QAction::triggered, this, &MainWindow::ShowCommunicationWindow1Click);
    file->addSeparator();
    // Exit closes the window like its close button, so both ways pass through closeEvent and its
    // saving.
    connect(file->addAction("&Exit"), &QAction::triggered, this, &QWidget::close);
    // The expansion panels' ports: "&None" or "MCP Port &1" to "&4" (Tags 0 to 4).
    const char* const kPanelMenus[2] = {"EFIS/EICAS", "EFIS 2"};
    const char* const kPanelKeys[2] = {"EFIS1", "EFIS2"};
    // The panel number indexes both name tables and efisPort, so the two EFIS panels must be
    // numbered 0 and 1.
    for (int panel = EFIS_PANEL_1; panel <= EFIS_PANEL_2; ++panel) {
        QMenu* menu = menuBar()->addMenu(kPanelMenus[panel]);
        auto* group = new QActionGroup(menu);
        const int stored = settings_.ReadInteger(kPanelKeys[panel], "Port", 0);
        // The value comes from the settings file, so anything outside 0 to 4 counts as no port: a
        // stored 7 becomes 0.
        extensions_.efisPort[panel] = stored >= 0 && stored <= 4 ? stored : 0;
        for (int port = 0; port <= 4; ++port) {
            QAction* item = menu->addAction(port == 0 ? QString("&None") : QString("MCP Port &%1").arg(port));
            item->setCheckable(true);
            // Checking an item here does not emit triggered, so showing the stored port does not
            // select it anew.
            item->setChecked(port == extensions_.efisPort[panel]);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [this, panel, port] {
                extensions_.SelectEfisPort(panel, port);
                // Covers are counted from 1 here, and port 0 puts the cover on: None for EFIS 2,
                // panel 1, covers number 2.
                SetEfisCoverVisible(panel + 1, port == 0);
            });
        }
    }
    // The EICAS port has no menu of its own: it is read here with the same limits and written back
    // by closeEvent.
    const int eicas = settings_.ReadInteger("EICAS", "Port", 0);
    extensions_.efisPort[EICAS_PANEL] = eicas >= 0 && eicas <= 4 ? eicas : 0;
    QMenu* help = menuBar()->addMenu("&Help");
    connect(help->addAction("&About..."), &QAction::triggered, this, &MainWindow::About1Click);
    connect(help->addAction(kWebAddress), &QAction::triggered, this, [this] {
        if (!QDesktopServices::openUrl(QUrl(kWebAddress))) message_("Sorry your web browser could not be found.");
    });
}

void MainWindow::Preferences1Click() {
    // A cancelled dialog changes nothing in the core.
    if (runDialog(*preferences_) == QDialog::Accepted) core_->ApplyPortPreference(preferences_->CommBox()->currentIndex());
}

namespace {

// The set-up dialogs' filters, in their order (the filter index is 1-based).
struct SetupFilter {
    const char* text;
    const char* extension;
};
// Opening offers the first four entries and saving the first three, so an entry that can only be
// opened has to stay behind the others.
constexpr SetupFilter kSetupFilters[] = {
    {"MCP Switch  Assignments (*.MSW)", ".MSW"},
    {"MCP Joystick Assignments (*.MJY)", ".MJY"},
    {"MCP LED Assignments (*.MLD)", ".MLD"},
    {"Position Snapshots (*.SNP)", ".SNP"},
};
constexpr int kOpenFilters = 4;
constexpr int kSaveFilters = 3;
constexpr char kSetupDialogFolder[] = "C:\\Program Files\\Pelbrook MCPR19\\User Files";

// The chosen file and its filter (1-based), or an empty path when cancelled.
std::pair<std::string, int> RunSetupDialog(QWidget* parent, bool save, const std::function<int(QDialog&)>& run) {
    QFileDialog dialog(parent, save ? "Save System Assignments" : "Open System Assignments",
                       QString::fromStdString(ProgramFolder(kSetupDialogFolder)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (int i = 0; i < (save ? kSaveFilters : kOpenFilters); ++i) filters << kSetupFilters[i].text;
    dialog.setNameFilters(filters);
    // Callers take the empty path as cancelled and do nothing.
    if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {"", 0};
    // The dialog gives its filter back with runs of blanks made one.
    int index = 0;
    for (int i = 0; i < filters.size(); ++i) {
        // Compared with blanks reduced on both sides because the first filter's text has two
        // blanks in a row; otherwise it would not match and the index would stay 0, which the
        // callers turn away. A match at i = 2 gives 3, the LED filter.
        if (filters[i].simplified() == dialog.selectedNameFilter().simplified()) index = i + 1;
    }
    return {dialog.selectedFiles().first().toStdString(), index};
}

}  // namespace

void MainWindow::Open1Click() {
    const auto [path, filter] = RunSetupDialog(this, false, runDialog);
    if (path.empty() || filter < 1 || filter > kOpenFilters) return;
    // The chosen filter, not the file's own name, decides how the file is read.
    const std::string extension = kSetupFilters[filter - 1].extension;
    if (!LoadSetupFile(path, extension, extensions_)) {
        message_(SetupReadMessage(path));
        return;
    }
    // The form holds a copy of the records, so it must be reloaded at once; otherwise its next
    // store would write the old controls over the loaded file.
    if (extension == ".MJY") joystick_->FillAxisCombos();
    if (extension == ".SNP") snapshots_->FillNames();
}

void MainWindow::Save1Click() {
    const auto [path, filter] = RunSetupDialog(this, true, runDialog);
    if (path.empty() || filter < 1 || filter > kSaveFilters) return;
    // Nothing is shown after a successful save; a message appears only when writing failed.
    if (!SaveSetupFile(path, kSetupFilters[filter - 1].extension, extensions_)) message_(SetupWriteMessage(path));
}

// The new folder holds the default files saved at exit and those of the next
// start; the data files are not read again.
void MainWindow::MCPfilespath1Click() {
    // Opens at the folder now in use. A cancelled dialog or an empty choice keeps that folder.
    browseFolder_->ShowFolder(QString::fromStdString(extensions_.programFolder));
    browseFolder_->Select(QString::fromStdString(extensions_.programFolder));
    if (runDialog(*browseFolder_) == QDialog::Accepted && !browseFolder_->SelectedPath().isEmpty()) {
        extensions_.programFolder = ProgramFolder(browseFolder_->SelectedPath().toStdString());
    }
}

void MainWindow::Encoders1Click() { runDialog(*encoders_); }
void MainWindow::LED1Click() { runDialog(*leds_); }

// The joystick form and the switch grid are not modal; raise brings a form to the front that was
// already open behind the window.
void MainWindow::Joysticks1Click() {
    joystick_->show();
    joystick_->raise();
}

void MainWindow::Switches1Click() {
    switchGrid_->show();
    switchGrid_->raise();
}

// TAboutBox: gray, without border icons; the program's icon, its name and version.
void MainWindow::About1Click() {
    QDialog dialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setWindowTitle("About");
    dialog.setObjectName("AboutBox");
    dialog.setStyleSheet("QDialog#AboutBox { background-color: rgb(192, 192, 192); }");
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    QPixmap icon(32, 32);
    icon.fill(QColor(0, 0, 96));
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // label takes it.
        QPainter painter(&icon);
        painter.setPen(QColor(255, 176, 0));
        painter.drawRect(3, 9, 25, 13);
        painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "R19");
    }
    auto* iconLabel = new QLabel(&dialog);
    iconLabel->setPixmap(icon);
    row->addWidget(iconLabel);
    auto* texts = new QVBoxLayout;
    for (const char* text : {"R19 MCP Hardware Interface", "Software Version 2.4a", "Pelbrook Systems",
                             "Links the R19 MCP panel to the flight simulator"}) {
        auto* label = new QLabel(text, &dialog);
        // The text doubles as the object name, by which a label can be found in the dialog.
        label->setObjectName(text);
        texts->addWidget(label);
    }
    row->addLayout(texts);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // The dialog is a local object, so runDialog must not return before it is done with it.
    runDialog(dialog);
}

// The core is called for a refusal too and gets the answer as its argument.
void MainWindow::FactoryDefaults1Click() { core_->FactoryDefaults(confirm_(kFactoryDefaultsQuestion)); }

void MainWindow::ShowCommunicationWindow1Click() {
    const bool shown = !commsMemo_->isVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{commsMemo_, memoClearButton_, checkBoxPacketDisplay_, checkBoxFsuipc_}) {
        w->setVisible(shown);
    }
    // The click has already switched the check mark, so it is set again from the memo's new state
    // and the two cannot drift apart.
    showDataWindow_->setChecked(shown);
}

// The core is created and shown before anything else here, since the mode shown below comes from
// it. The check boxes are filled before they are connected, so loading the stored values does not
// send them back as the user's changes.
void MainWindow::Start() {
    core_->FormCreate(static_cast<uint32_t>(getpid()));
    core_->FormShow();
    // The preferences as the settings file keeps them, into their check boxes,
    // which from now on are what the program uses.
    preferences_->LightsDim()->setChecked(settings_.ReadInteger("Night", "lightsDim", 1) != 0);
    preferences_->StartMinimised()->setChecked(settings_.ReadInteger("Screen", "minimised", 0) != 0);
    preferences_->Sound()->setChecked(settings_.ReadInteger("PelbrookSystems", "sound", 0) != 0);
    // Set by hand because the connection that keeps soundOn up to date does not exist yet.
    extensions_.soundOn = preferences_->Sound()->isChecked();
    connect(preferences_->LightsDim(), &QCheckBox::toggled, this, [this](bool on) { core_->SetLightsDimPreference(on); });
    connect(preferences_->StartMinimised(), &QCheckBox::toggled, this, [this](bool on) { core_->SetStartMinimised(on); });
    connect(preferences_->Sound(), &QCheckBox::toggled, this, [this](bool on) { extensions_.soundOn = on; });
    PutModeButtonDown(core_->Mode());
    // Queued, so Start returns first and the main loop begins from Qt's event loop.
    QMetaObject::invokeMethod(this, [this] { core_->RunMainLoop(); }, Qt::QueuedConnection);
}

void MainWindow::SetStatus(StatusPanel panel, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // An unchanged text is not set again, which spares the label needless updates when the same
    // status is reported repeatedly.
    if (status_[panel]->text() != shown) status_[panel]->setText(shown);
}

void MainWindow::SetLabel(HomeLabel label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (labels_[label]->text() != shown) labels_[label]->setText(shown);
}

void MainWindow::SetLabelVisible(HomeLabel label, bool visible) {
    if (labels_[label]->isVisible() != visible) labels_[label]->setVisible(visible);
}

void MainWindow::SetImageVisible(HomeImage image, bool visible) {
    // isVisibleTo asks for the image's state within its page, whether or not the page itself is on
    // the screen.
    if (images_[image]->isVisibleTo(images_[image]->parentWidget()) != visible) images_[image]->setVisible(visible);
}

void MainWindow::LogPacket(const std::string& line) {
    // The memo is emptied as a whole once it holds more than 500 blocks: with 501 in it, the next
    // line clears it and becomes the first. Lines are added while the memo is hidden too.
    if (commsMemo_->blockCount() > kMemoLineLimit) commsMemo_->clear();
    commsMemo_->appendPlainText(QString::fromStdString(line));
}

void MainWindow::ProcessEvents() {
    // Handles what is pending and returns. Button and menu handlers run inside this call, so
    // window and core state may have changed when it comes back.
    QApplication::processEvents();
    // The loop never waits for input of its own; a millisecond here keeps it from
    // taking a whole processor without changing any of its timings.
    QThread::usleep(1000);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    switchGrid_->hide();
    // The visibility test has to come before hide. A hidden form is skipped because its Close
    // button has already stored the controls.
    if (joystick_->isVisible()) joystick_->StoreJoystickSettings();
    // The form has no parent window, so it must be hidden here or it could stay on the screen.
    joystick_->hide();
    settings_.WriteInteger("EFIS1", "Port", extensions_.efisPort[EFIS_PANEL_1]);
    settings_.WriteInteger("EFIS2", "Port", extensions_.efisPort[EFIS_PANEL_2]);
    settings_.WriteInteger("EICAS", "Port", extensions_.efisPort[EICAS_PANEL]);
    // Comes after the joystick controls and the ports are stored, so the core's closing step finds
    // the final values.
    core_->FormClose();
    event->accept();
}

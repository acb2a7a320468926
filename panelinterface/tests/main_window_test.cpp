// The main window without a screen: its caption and designed status texts, the
// mode button of the stored mode, Panel Check, a loop that starts, finds no port
// and no simulator, and ends when the window closes; the panel menus, the switch
// grid, the joystick dialog and the pictures of the dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <climits>
#include <filesystem>

#include "panelinterface/main_window.h"

#include "window_test_bed.h"

// fontconfig keeps allocations of its own to the end of the process, out of our
// reach: the leak checker of the sanitizer build is not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

TEST_F(WindowBed, StartsAsDesigned) {
    Make();
    EXPECT_EQ(window->windowTitle(), "MCPR19 Interface - v2.4c");
    const QStringList texts = StatusTexts();
    for (const char* designed : {"COM Port: ---", "MCP: Inactive", "Serial Number: ---", "Firmware Version: ---",
                                 "Flight Simulator: Inactive"}) {
        EXPECT_TRUE(texts.contains(designed)) << designed;
    }
    ASSERT_NE(Button("Pelbrook Systems"), nullptr);
    EXPECT_FALSE(Button("Pelbrook Systems")->isVisibleTo(window.get()));
}

TEST_F(WindowBed, TheLoopRunsWithoutPortOrSimulatorAndEndsWithTheWindow) {
    settings.WriteInteger("Startup", "Simulation", MODE_ZOMA);
    Make();
    window->show();
    window->Start();
    EXPECT_TRUE(Button("Corvane Doduvirarid")->isChecked());
    QTimer::singleShot(1800, window.get(), [this] {
        // Panel Check from its button, then the window closes.
        Button("Panel Check")->click();
        window->close();
    });
    while (window->isVisible() || window->Core().Running()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "Error: Comm port already in use");
    const QStringList texts = StatusTexts();
    EXPECT_TRUE(texts.contains("COM Port: ---"));
    EXPECT_TRUE(texts.contains("Flight Simulator: Inactive"));
    EXPECT_EQ(window->Core().Mode(), MODE_PANEL_CHECK);
    EXPECT_EQ(settings.ReadInteger("Startup", "Simulation", -1), MODE_PANEL_CHECK);
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 600);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(WindowBed, ThePanelMenusAssignThePortsAndKeepThem) {
    settings.WriteInteger("EFIS2", "Port", 3);
    Make();
    QAction* port2 = nullptr;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (menu->title() == "EFIS/EICAS" && item->text() == "MCP Port &2") port2 = item;
            if (menu->title() == "EFIS 2" && item->text() == "MCP Port &3") {
                EXPECT_TRUE(item->isChecked());
            }
        }
    }
    ASSERT_NE(port2, nullptr);
    port2->trigger();
    EXPECT_EQ(window->Functions().Entry(7, 1).kind, SWITCH_EFIS1);
    EXPECT_EQ(window->Functions().Entry(11, 1).kind, SWITCH_EICAS);
    window->close();
    EXPECT_EQ(settings.ReadInteger("EFIS1", "Port", 0), 2);
    EXPECT_EQ(settings.ReadInteger("EICAS", "Port", 0), 2);
    EXPECT_EQ(settings.ReadInteger("EFIS2", "Port", 0), 3);
}

// The dialogs' pictures for a person to look at, beside the demo's.
TEST_F(WindowBed, DialogScreenshots) {
    Make();
    window->show();
    std::vector<std::string> titles;
    window->runDialog = [&titles](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        titles.push_back(dialog.windowTitle().toStdString());
        const QString file = QString(SCREENSHOT_FOLDER "/mcpr19_%1.png").arg(dialog.windowTitle().toLower());
        EXPECT_TRUE(dialog.grab().save(file));
        return static_cast<int>(QDialog::Rejected);
    };
    QDir().mkpath(SCREENSHOT_FOLDER);
    window->About1Click();
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (item->text() == "&Preferences...") item->trigger();
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"About", "Preferences"}));
    const QImage about(SCREENSHOT_FOLDER "/mcpr19_about.png");
    EXPECT_FALSE(about.isNull());
}

// The switch grid: a cell assigned a variable and another a keystroke, shown and
// kept through the set-up file into the next start; the panel's switch finds its
// cell; "&Clear All" clears its page's grid only.
TEST_F(WindowBed, TheSwitchGridEditsTheAssignmentsAndTheyOutliveTheProgram) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mcpr19-grid-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(SIMROOT_FOLDER "/Pelbrook MCPR19/data", folder / "data");
    Make();
    window->Functions().programFolder = folder.string();
    window->Core().FormShow();
    window->Switches1Click();
    SwitchGridForm& grid = *window->SwitchGrid();
    EXPECT_TRUE(window->IsSwitchGridVisible());
    EXPECT_EQ(grid.windowTitle(), "Expansion Port Switch Assignment");

    // Row 2, switch 3 of port 1: "toggle" on the list's third name.
    window->runDialog = [](QDialog& dialog) {
        auto* assign = dynamic_cast<ButtonAssignDialog*>(&dialog);
        if (assign == nullptr) return static_cast<int>(QDialog::Rejected);
        assign->Radio()->button(2)->setChecked(true);
        assign->List()->setCurrentRow(2);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(SCREENSHOT_FOLDER "/mcpr19_button_assignment.png");
        return static_cast<int>(QDialog::Accepted);
    };
    grid.SelectCell(1, 2);
    grid.EditSelectedCell();
    EXPECT_EQ(window->Functions().Entry(2, 3).kind, SWITCH_TOGGLE);
    EXPECT_EQ(window->Functions().Entry(2, 3).itemIndex, 2);
    grid.SetReverse(true);
    EXPECT_EQ(grid.Look(window->Functions().Entry(2, 3)).name, "<toggle>");
    EXPECT_EQ(grid.Look(window->Functions().Entry(2, 3)).body, "BEACON");

    // Row 1, switch 1: CTRL and A captured by the keyboard dialog.
    window->runDialog = [](QDialog& dialog) {
        if (auto* assign = dynamic_cast<ButtonAssignDialog*>(&dialog); assign != nullptr) {
            assign->AssignKeyboardPress();
            return assign->result();
        }
        dialog.show();
        QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
        QApplication::sendEvent(&dialog, &control);
        QApplication::sendEvent(&dialog, &a);
        QApplication::processEvents();
        dialog.grab().save(SCREENSHOT_FOLDER "/mcpr19_keyboard_input.png");
        return static_cast<int>(QDialog::Accepted);
    };
    grid.SelectCell(0, 0);
    grid.EditSelectedCell();
    EXPECT_EQ(grid.Keyboard().Text(), "CTRL + A");
    EXPECT_EQ(window->Functions().Entry(1, 1).kind, SWITCH_KEY);
    EXPECT_EQ(grid.Look(window->Functions().Entry(1, 1)).body, "CTRL + A");
    QApplication::processEvents();
    EXPECT_TRUE(grid.grab().save(SCREENSHOT_FOLDER "/mcpr19_switch_grid.png"));

    // A switch of row 15 (sub 14), switch 3: page 3, its row 3.
    grid.SelectSwitchCell(14, 3);
    EXPECT_EQ(grid.Page(), 3);
    EXPECT_EQ(grid.StatusText(), "3 : 3");
    window->Functions().Entry(15, 14).kind = SWITCH_MOMENTARY;   // a joystick button
    window->Functions().Entry(15, 12).kind = SWITCH_MOMENTARY;
    grid.ClearAll();   // the confirmation says No
    EXPECT_EQ(window->Functions().Entry(15, 12).kind, SWITCH_MOMENTARY);

    window->close();
    Make();
    window->Functions().programFolder = folder.string();
    window->Core().FormShow();
    EXPECT_EQ(window->Functions().Entry(2, 3).kind, SWITCH_TOGGLE);
    EXPECT_EQ(window->Functions().Entry(2, 3).reverse, 1);
    EXPECT_EQ(window->Functions().Entry(1, 1).keyCombination.bytes[KEY_KEY], 'A');
    window.reset();
    std::filesystem::remove_all(folder);
}

TEST(SwitchGridPages, ClearAllLeavesTheJoystickButtons) {
    SwitchTable table;
    for (auto& row : table.entries) {
        for (SwitchEntry& e : row) e.kind = SWITCH_MOMENTARY;
    }
    ClearGridPage(table, 3);
    EXPECT_EQ(table.entries[12][11].kind, SWITCH_NONE);   // row 13, switch 12
    EXPECT_EQ(table.entries[17][0].kind, SWITCH_NONE);    // row 18, switch 1
    EXPECT_EQ(table.entries[12][12].kind, SWITCH_MOMENTARY);   // row 13, switch 13: a joystick button
    EXPECT_EQ(table.entries[18][0].kind, SWITCH_MOMENTARY);    // page 4 untouched
}

TEST(VirtualKeys, QtKeysAsTheSimulatorKnowsThem) {
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_A, Qt::NoModifier), 65);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_7, Qt::KeypadModifier), 103);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_7, Qt::NoModifier), 55);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F24, Qt::NoModifier), 135);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Minus, Qt::KeypadModifier), 109);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Minus, Qt::NoModifier), 189);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Space, Qt::NoModifier), 32);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Down, Qt::NoModifier), 40);
}

// The joystick dialog: the axis functions from analog.txt, the flap channel found
// and its positions learnt, a joystick button assigned, a calibration's phases.
TEST_F(WindowBed, TheJoystickDialogMapsAxesLearnsFlapsAndAssignsButtons) {
    Make();
    window->Core().FormShow();
    window->Joysticks1Click();
    JoystickForm& joystick = *window->Joystick();
    EXPECT_TRUE(window->IsJoystickDialogVisible());
    ASSERT_EQ(joystick.Combo(0)->count(), static_cast<int>(window->Functions().analog.size()));
    EXPECT_EQ(joystick.FlapStatus()->text(), "No joystick assigned to flaps");
    EXPECT_FALSE(joystick.FlapAssignment()->isVisibleTo(&joystick));
    joystick.Combo(1)->setCurrentIndex(joystick.Combo(1)->findText("flaps"));
    joystick.Pages()->setCurrentIndex(4);
    EXPECT_EQ(joystick.FlapStatus()->text(), "Flaps joystick: 2");
    EXPECT_TRUE(joystick.FlapAssignment()->isVisibleTo(&joystick));
    joystick.ShowFlapsHandle(4096);
    joystick.ShowAnalogValue(1, 200);
    joystick.AssignFlaps();
    EXPECT_EQ(joystick.PositionsAssigned()->text(), "1 positions assigned (9 maximum)");
    EXPECT_EQ(window->Functions().flaps.flapValue[0], 4096);
    EXPECT_EQ(window->Functions().flaps.joystickValue[0], 200);
    QApplication::processEvents();
    EXPECT_TRUE(joystick.grab().save(SCREENSHOT_FOLDER "/mcpr19_joystick_flaps.png"));

    window->runDialog = [](QDialog& dialog) {
        auto* assign = dynamic_cast<ButtonAssignDialog*>(&dialog);
        if (assign == nullptr) return static_cast<int>(QDialog::Rejected);
        assign->Radio()->button(1)->setChecked(true);
        assign->List()->setCurrentRow(3);
        return static_cast<int>(QDialog::Accepted);
    };
    joystick.LearnJoystickButton(6);   // port 2, its second button
    EXPECT_EQ(joystick.Pages()->currentIndex(), 1);
    EXPECT_EQ(window->Functions().Entry(14, 14).kind, SWITCH_MOMENTARY);
    EXPECT_EQ(joystick.ButtonPanel(6)->text(), "LANDING LIGHTS");

    joystick.Calibrate(0);
    EXPECT_EQ(joystick.CalibrateButton(0)->text(), "SET");
    joystick.Calibrate(0);
    EXPECT_EQ(joystick.CalibrateButton(0)->text(), "Calibrate");
    QApplication::processEvents();
    EXPECT_TRUE(joystick.grab().save(SCREENSHOT_FOLDER "/mcpr19_joystick_port.png"));
    // The rows sit right under their column titles, not at the page's foot.
    QWidget* page = joystick.CalibrateButton(4)->parentWidget();
    for (QLabel* title : page->findChildren<QLabel*>()) {
        if (title->text() != "Analog Assingment") continue;
        EXPECT_LT(joystick.CalibrateButton(4)->geometry().top() - title->geometry().bottom(), 20);
    }
    EXPECT_LT(joystick.CalibrateButton(7)->geometry().bottom(), page->height() / 2);
    window->close();
}

// Bounds saved on a larger or second screen (or typed in) are brought onto this
// one, whole, so the window never opens out of reach.
TEST(WindowBounds, StoredBoundsOffTheScreenAreBroughtOntoIt) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        int left, top, width, height;
        QRect shown;
    };
    const Case cases[] = {
        {100, 50, 800, 600, QRect(100, 50, 800, 600)},        // on the screen: as stored
        {5000, 3000, 800, 600, QRect(480, 424, 800, 600)},    // past the right and bottom
        {-2000, -900, 800, 600, QRect(0, 0, 800, 600)},       // past the left and top
        {900, 700, 800, 600, QRect(480, 424, 800, 600)},      // partly off
        {0, 0, 4000, 3000, QRect(0, 0, 1280, 1024)},          // larger than the screen
        {10, 10, 0, -5, QRect(10, 10, 800, 600)},             // no size: the designed one
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN, QRect(0, 0, 1280, 600)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnScreenBounds(c.left, c.top, c.width, c.height, screen), c.shown) << c.left << "," << c.top;
    }
    EXPECT_EQ(OnScreenBounds(0, 0, 800, 600, QRect(1920, 0, 1280, 1024)), QRect(1920, 0, 800, 600));
}

// EFIS1panel is the cover over the EFIS 1 and the EICAS pictures: with no EFIS 1
// port the EICAS picture is covered too, and both show once a port is chosen.
// Every picture lies inside the Home page, none past its right edge.
TEST_F(WindowBed, WithNoEfis1PortTheEicasPictureIsCoveredAndEveryPictureFitsThePage) {
    settings.WriteInteger("EFIS1", "Port", 0);
    settings.WriteInteger("EFIS2", "Port", 3);
    Make();
    window->show();
    window->Core().FormShow();
    QApplication::processEvents();
    const auto shade = [this](const char* picture) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text() != picture) continue;
            const QPoint middle = label->mapTo(window.get(), label->rect().center());
            return window->grab().toImage().pixelColor(middle);
        }
        return QColor();
    };
    const QColor covered(0, 0, 0);
    EXPECT_EQ(shade("EFIS 1"), covered);
    EXPECT_EQ(shade("EICAS"), covered);
    EXPECT_NE(shade("EFIS 2"), covered);
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (menu->title() == "EFIS/EICAS" && item->text() == "MCP Port &2") item->trigger();
        }
    }
    QApplication::processEvents();
    EXPECT_NE(shade("EFIS 1"), covered);
    EXPECT_NE(shade("EICAS"), covered);

    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->parentWidget() == nullptr || label->parentWidget()->objectName() != "Home") continue;
        EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 1) << label->text().toStdString();
    }
}

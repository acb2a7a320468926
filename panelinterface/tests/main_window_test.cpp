// The main window without a screen: its caption and designed status texts, the
// mode button of the stored mode, Panel Check, and a loop that starts, finds no
// port and no simulator, and ends when the window closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "panelinterface/main_window.h"

// fontconfig keeps allocations of its own to the end of the process, out of our
// reach: the leak checker of the sanitizer build is not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

struct WindowBed : ::testing::Test {
    MemorySettings settings;
    TComms comms{0};
    FsuipcLink fsuipc;
    std::vector<std::string> messages;
    std::unique_ptr<MainWindow> window;
    void Make() {
        comms.SetPortDevice(2, "/nonexistent/ttyS1");
        fsuipc.SetSocketPath("/nonexistent/FS98MAIN");
        window = std::make_unique<MainWindow>(
            settings, comms, fsuipc, [this](const std::string& text) { messages.push_back(text); },
            [](const std::string&) { return false; });
        window->Functions().programFolder = SIMROOT_FOLDER "/Pelbrook MCPR19";
    }
    QStringList StatusTexts() {
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    QAbstractButton* Button(const QString& caption) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->text() == caption) return b;
        }
        return nullptr;
    }
};

}  // namespace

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

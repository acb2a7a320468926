// The main window without a screen, for the window tests: its settings in
// memory, no port and no simulator, a program folder of the test's own with the
// shipped data files, and the messages it would have shown.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <filesystem>

#include "panelinterface/main_window.h"

struct WindowBed : ::testing::Test {
    MemorySettings settings;
    TComms comms{0};
    FsuipcLink fsuipc;
    std::vector<std::string> messages;
    std::unique_ptr<MainWindow> window;
    void Make() {
        // The pictures' folder, whichever test of a fresh build runs first.
        std::filesystem::create_directories(SCREENSHOT_FOLDER);
        comms.SetPortDevice(2, "/nonexistent/ttyS1");
        fsuipc.SetSocketPath("/nonexistent/FS98MAIN");
        window = std::make_unique<MainWindow>(
            settings, comms, fsuipc, [this](const std::string& text) { messages.push_back(text); },
            [](const std::string&) { return false; });
        // A program folder of the test's own, so that what it saves stays there.
        if (programFolder.empty()) {
            programFolder = std::filesystem::temp_directory_path() /
                            ("mcpr19-window-" + std::to_string(getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(programFolder);
            std::filesystem::create_directories(programFolder);
            std::filesystem::copy(SIMROOT_FOLDER "/Pelbrook MCPR19/data", programFolder / "data");
        }
        window->Functions().programFolder = programFolder.string();
    }
    void TearDown() override {
        window.reset();
        if (!programFolder.empty()) std::filesystem::remove_all(programFolder);
    }
    std::filesystem::path programFolder;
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


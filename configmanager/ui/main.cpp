// ConfigurationManager_Q52 [--folder AIRCRAFT_FOLDER]: the configuration and load
// manager. The aircraft folder is the program's own folder, as the crew runs it
// from there; --folder names another (the build's program lives apart from the
// aircraft).
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <cstdio>

#include "configmanager/ui/display_check.h"
#include "configmanager/ui/program.h"

int main(int argc, char** argv) {
    if (!cm::has_qt_platform()) {
        std::fprintf(stderr, "ConfigurationManager_Q52 needs a display (DISPLAY) or QT_QPA_PLATFORM=offscreen\n");
        return 1;
    }
    QApplication application(argc, argv);
    QString root = QCoreApplication::applicationDirPath();
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype folderOption = arguments.indexOf("--folder");
    if (folderOption > 0 && folderOption + 1 < arguments.size()) root = arguments[folderOption + 1];

    const cm::AircraftFolder folder(root.toStdString());
    // The skinned windows, the message dialog too, cannot be drawn without their
    // skin: a plain message box says what is missing, and the program ends.
    const std::vector<std::string> missing = cm::missing_skin_files(folder);
    if (!missing.empty()) {
        const std::string text = folder.root() + " is no aircraft folder of the Corvane Q52-300: its skin is missing (" +
                                 missing.front() + (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) +
                                                                             " more" : std::string()) +
                                 "). Run the program from the aircraft folder, or name that folder with --folder.";
        std::fprintf(stderr, "ConfigurationManager_Q52: %s\n", text.c_str());
        QMessageBox::critical(nullptr, "Q52 Configuration Manager", QString::fromStdString(text));
        return 1;
    }
    cm::Program program(folder);
    cm::MainWindow& main = program.main;
    cm::MessageDialog& message = program.message;
    cm::ConfigManager& manager = program.manager;

    bool ended = false;
    manager.set_end_program([&] {
        ended = true;
        main.end_form_buttons();
        message.continue_button()->end_sub_class();
        message.QWidget::hide();
        main.hide();
        QCoreApplication::exit(0);
    });
    manager.start_program();
    if (ended) return 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        main.move(screen->geometry().center() - main.rect().center());
    }
    main.show();
    return application.exec();
}

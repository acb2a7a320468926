// MCPR19: the hardware panel interface. Its settings are the file
// Pelbrook-MCPR19.INI in the settings folder; the command line can name the
// folder and override some of them:
//
//   MCPR19 [--ini-folder DIR] [--com N=DEVICE]... [--port N] [--mode M]
//          [--vexo-key KEY] [--folder DIR] [--display-port P]
//          [--display-any-address 1] [--run-seconds S] [--screenshot FILE]
//
// --ini-folder holds the settings file (default: MCPR19_INI_FOLDER from the
// environment, else the user's configuration folder). --com maps COMn to a device
// (default /dev/ttyS<n-1>); --port stores the port index the loop opens (COM(N+1))
// and --mode the simulation mode, as the settings file keeps them. --folder is the
// program folder with the data and set-up files (default: MCPR19_FOLDER from the
// environment, else the settings file's). The display clients' server listens on
// --display-port (default 5214) of the loopback address, or of every address with
// --display-any-address 1. --run-seconds closes the window after S seconds,
// writing --screenshot first. Without a screen (QT_QPA_PLATFORM=offscreen)
// messages are printed instead of shown in boxes.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "panelinterface/data_files.h"
#include "panelinterface/ini_settings.h"
#include "panelinterface/main_window.h"

namespace {

// Placeholder of the Vexo connector's access key: the real key is the user's setting.
constexpr char kVexoKeyPlaceholder[] = "VEXO-ACCESS-KEY-NOT-SET";

bool Offscreen() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform != nullptr && std::string(platform) == "offscreen";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("MCPR19 Hardware Interface");
    TComms comms;
    FsuipcLink fsuipc;
    std::string screenshot;
    std::string vexoKey = kVexoKeyPlaceholder;
    double runSeconds = 0.0;
    uint16_t displayPort = kDisplayServerPort;
    bool displayAnyAddress = false;
    const char* folderFromEnvironment = std::getenv("MCPR19_FOLDER");
    std::string folder = folderFromEnvironment != nullptr ? folderFromEnvironment : "";
    std::string iniFolder;
    int storedPort = -1;
    int storedMode = -1;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString option = args[i];
        const QString value = args[i + 1];
        if (option == "--com") {
            const int equals = value.indexOf('=');
            if (equals > 0) comms.SetPortDevice(value.left(equals).toInt(), value.mid(equals + 1).toStdString());
        } else if (option == "--port") {
            storedPort = value.toInt();
        } else if (option == "--mode") {
            storedMode = value.toInt();
        } else if (option == "--vexo-key") {
            vexoKey = value.toStdString();
        } else if (option == "--ini-folder") {
            iniFolder = value.toStdString();
        } else if (option == "--folder") {
            folder = value.toStdString();
        } else if (option == "--display-port") {
            displayPort = static_cast<uint16_t>(value.toUInt());
        } else if (option == "--display-any-address") {
            displayAnyAddress = value.toInt() != 0;
        } else if (option == "--run-seconds") {
            runSeconds = value.toDouble();
        } else if (option == "--screenshot") {
            screenshot = value.toStdString();
        } else {
            std::fprintf(stderr, "MCPR19: unknown option %s\n", option.toLocal8Bit().constData());
            return 2;
        }
    }
    IniSettings settings(SettingsFolder(iniFolder) + "/" + kIniFileName);
    if (storedPort >= 0) settings.WriteInteger("Comms", "port", storedPort);
    if (storedMode >= 0) settings.WriteInteger("Startup", "Simulation", storedMode);
    if (folder.empty()) folder = settings.ReadString("Path", "pelbrookFolderPath", kDefaultProgramFolder);
    const bool offscreen = Offscreen();
    MainWindow window(
        settings, comms, fsuipc,
        [offscreen](const std::string& text) {
            if (offscreen) {
                std::printf("MCPR19 message: %s\n", text.c_str());
                std::fflush(stdout);
            } else {
                QMessageBox::information(nullptr, "MCPR19", QString::fromStdString(text));
            }
        },
        [offscreen](const std::string& text) {
            if (offscreen) return false;
            return QMessageBox::question(nullptr, "MCPR19", QString::fromStdString(text),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
    window.Core().SetVexoKey(vexoKey);
    window.Functions().programFolder = ProgramFolder(folder);
    window.setGeometry(settings.ReadInteger("DISPLAY", "windowLeft", 0), settings.ReadInteger("DISPLAY", "windowTop", 0),
                       settings.ReadInteger("DISPLAY", "windowWidth", 800), settings.ReadInteger("DISPLAY", "windowHeight", 600));
    if (!window.Functions().display.Listen(displayPort, displayAnyAddress)) {
        std::fprintf(stderr, "MCPR19: the display clients' port %u cannot be opened\n", static_cast<unsigned>(displayPort));
    }
    window.show();
    window.Start();
    if (runSeconds > 0.0) {
        QTimer::singleShot(static_cast<int>(runSeconds * 1000.0), &window, [&window, screenshot] {
            if (!screenshot.empty()) window.grab().save(QString::fromStdString(screenshot));
            window.close();
        });
    }
    // The main loop runs inside the queued call; closing the window ends it.
    while (window.isVisible() || window.Core().Running()) app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The folder chosen with "&MCP Folder Path..." is the next start's.
    settings.WriteString("Path", "pelbrookFolderPath", window.Functions().programFolder);
    settings.WriteInteger("PelbrookSystems", "sound", window.Functions().soundOn ? 1 : 0);
    const QRect bounds = window.geometry();
    settings.WriteInteger("DISPLAY", "windowLeft", bounds.left());
    settings.WriteInteger("DISPLAY", "windowTop", bounds.top());
    settings.WriteInteger("DISPLAY", "windowWidth", bounds.width());
    settings.WriteInteger("DISPLAY", "windowHeight", bounds.height());
    return 0;
}

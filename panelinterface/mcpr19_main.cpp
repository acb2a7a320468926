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
// program folder (default: MCPR19_FOLDER from the environment, else the settings
// file's, else "C:\Pelbrook MCPR19", which is /Pelbrook MCPR19 here): its data/
// holds variables.txt and analog.txt, and its User Files/ the default set-up files
// (default.MSW, .MJY, .SNP, .MEC, .FLP), loaded at start and saved at exit. A
// program folder that does not exist is never made: the set-up files are then not
// saved, and the program says so. The display clients' server listens on
// --display-port (default 5214) of the loopback address, or of every address with
// --display-any-address 1. --run-seconds closes the window after S seconds,
// writing --screenshot first. Without a screen (QT_QPA_PLATFORM=offscreen)
// messages are printed instead of shown in boxes. SIGINT and SIGTERM close the
// window as File > Exit does, so the set-up files are saved and the FSUIPC view
// is removed.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A signal only writes a byte; the window's close runs in the loop's message step.
int signalPipe[2] = {-1, -1};
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display Qt would abort; the user gets one line instead.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "MCPR19: needs a display, or QT_QPA_PLATFORM=offscreen to run without one\n");
        return 1;
    }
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
    // Bounds saved on another screen (or edited by hand) are brought onto this one.
    const QRect screen = QApplication::primaryScreen() != nullptr ? QApplication::primaryScreen()->availableGeometry()
                                                                   : QRect(0, 0, 800, 600);
    window.setGeometry(OnScreenBounds(settings.ReadInteger("DISPLAY", "windowLeft", 0),
                                      settings.ReadInteger("DISPLAY", "windowTop", 0),
                                      settings.ReadInteger("DISPLAY", "windowWidth", 800),
                                      settings.ReadInteger("DISPLAY", "windowHeight", 600), screen));
    if (!window.Functions().display.Listen(displayPort, displayAnyAddress)) {
        std::fprintf(stderr, "MCPR19: the display clients' port %u cannot be opened\n", static_cast<unsigned>(displayPort));
    }
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char bytes[16];
            while (read(signalPipe[0], bytes, sizeof(bytes)) > 0) {
            }
            window.close();
        });
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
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

// The program put together over an aircraft folder: the two windows, the clock's
// random loads and the logic behind them, connected as the program runs them
// (main.cpp, and the start-up benchmark).
#pragma once

#include <memory>
#include <thread>

#include "configmanager/core/config_manager.h"
#include "configmanager/ui/main_window.h"
#include "configmanager/ui/message_dialog.h"

namespace cm {

// Qt reads the system's font set-up (milliseconds) the first time a text is
// measured. This reads it on a thread of its own while the windows are made and the
// aircraft's files read; the first text measured waits for it only if it is not done.
class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp();
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

private:
    std::thread reader_;
};

struct Program {
    explicit Program(const AircraftFolder& folder);

    FontSetUp fonts;
    MainWindow main;
    MessageDialog message;
    std::unique_ptr<RandomSource> random;
    ConfigManager manager;
};

}  // namespace cm

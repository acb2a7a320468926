// The program put together over an aircraft folder: the two windows, the clock's
// random loads and the logic behind them, connected as the program runs them
// (main.cpp, and the start-up benchmark).
#pragma once

#include <memory>

#include "configmanager/core/config_manager.h"
#include "configmanager/ui/main_window.h"
#include "configmanager/ui/message_dialog.h"

namespace cm {

struct Program {
    explicit Program(const AircraftFolder& folder);

    MainWindow main;
    MessageDialog message;
    std::unique_ptr<RandomSource> random;
    ConfigManager manager;
};

}  // namespace cm

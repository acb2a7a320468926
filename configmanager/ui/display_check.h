// Whether Qt can open a platform for the windows. Without a display and without
// QT_QPA_PLATFORM, Qt ends the process with an abort and a trace of its own; a
// program checks first and says in one line what it needs. Any Qt program of the
// system can call it before making its QApplication.
#pragma once

#include <cstdlib>

namespace cm {

inline bool has_qt_platform() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace cm

/*
 * Puts the two windows and the manager together; the manager is declared last in Program, so what
 * its constructor receives is built before it and destroyed after it.
 */
#include "configmanager/ui/program.h"

#include <QFontDatabase>

namespace cm {

FontSetUp::FontSetUp() : reader_([] { QFontDatabase::families(); }) {}

// A std::thread destroyed while still joinable ends the program, so this waits for the read to
// finish.
FontSetUp::~FontSetUp() { reader_.join(); }

Program::Program(const AircraftFolder& folder)
    : main(folder), message(folder), random(make_clock_random()), manager(folder, main, message, *random) {
    message.set_owner(&main);
    main.connect_manager(manager);
    message.set_command([this](ButtonKind kind, const std::string& word) { manager.run_command(kind, word, false); });
}

}  // namespace cm

#include "configmanager/ui/program.h"

namespace cm {

Program::Program(const AircraftFolder& folder)
    : main(folder), message(folder), random(make_clock_random()), manager(folder, main, message, *random) {
    message.set_owner(&main);
    main.connect_manager(manager);
    message.set_command([this](ButtonKind kind, const std::string& word) { manager.run_command(kind, word, false); });
}

}  // namespace cm

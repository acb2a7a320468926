// The scenario commands and values of the hub's texts and the language module:
// the hub's language (its settings file before start, its preferences after), the
// texts, filled texts, assignment names and warning boxes it shows, and the
// `language number|handle` values of the record the language module writes.
#pragma once

#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet LanguageCommandSet();
ScenarioRunner::ValueSource LanguageValueSource();

}  // namespace sim

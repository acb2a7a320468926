// The hub's texts of the crew-alert messages and status messages (16 characters
// at most), as it writes them into the AlertRecord's text tables. Numbers
// without a text of their own read "MSGnnn" and "STSnnn".
#pragma once

namespace hub {

// NULL for a number without a text of its own.
const char* AlertText(int number);
const char* StatusText(int number);

}  // namespace hub

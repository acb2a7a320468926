// Apart from the key dispatcher: the entry handlers and the navigation cycle
// show their messages without the frame.
#include <cstring>

#include "fmc/route/scratchpad_messages.h"

namespace {

// The texts of ScratchpadMessage 0 to 27; 50 and 51 stand apart.
constexpr const char* kMessageTexts[] = {
    "INVALID ENTRY",
    "NOT IN DATABASE",
    "INVALID DELETE",
    "ROUTE FULL",
    "DEP RWY REQD. - RTE PAGE",
    "DEST REQD. - RTE PAGE",
    "ORIGIN AND DEST REQD",
    "LEGS REQD",
    "ORIGIN REQD. - RTE PAGE",
    "NO ACTIVE ROUTE",
    "NOT ON INTERCEPT HEADING",
    "DISCONTINUITY",
    "END OF ROUTE",
    "TAKEOFF SPEEDS DELETED",
    "MANUALLY TUNED",
    "IRS POS/ORIGIN DISAGREE",
    "FUEL DISAGREE-PROG 2/2",
    "RESET MCP ALT",
    "RUNWAY N/A FOR SID",
    "IRS NAV ONLY",
    "KEY FUNCTION INOP",
    "ENTER IRS POSITION",
    "VERIFY POSITION",
    "UNABLE CRZ ALT",
    "UNABLE NEXT ALT",
    "DRAG REQUIRED",
    "DESCENT PATH DELETED",
    "INSUFFICIENT FUEL",
};
// Taken from the table, whose order gives the numbers: a text put in the middle would shift the
// message numbers behind it.
constexpr int32_t kMessageTextCount = sizeof(kMessageTexts) / sizeof(kMessageTexts[0]);

}  // namespace

// Numbers between the table's end and the two separate messages, 28 to 49, give NULL.
const char* ScratchpadMessageText(int32_t number) {
    if (number >= 0 && number < kMessageTextCount) return kMessageTexts[number];
    if (number == MSG_NO_VALID_PROCS) return "NO VALID PROCS";
    if (number == MSG_PROBLEM_WITH_DB_FILE) return "PROBLEM WITH DB FILE";
    return nullptr;
}

void ShowScratchpadMessage(int32_t number, char* scratchpad, char* saved, FmcStateRecord* state) {
    if (scratchpad == nullptr || saved == nullptr || state == nullptr) return;
    // A second message must not get through: it would store the first message's text in saved and
    // so lose the entry underneath.
    if (state->messageShowing) return;
    // Clearing these messages leaves an empty scratchpad.
    if (number == MSG_INVALID_DELETE || number == MSG_ROUTE_FULL || number == MSG_TAKEOFF_SPEEDS_DELETED) {
        memset(saved, 0, kScratchpadChars);
    } else {
        memcpy(saved, scratchpad, kScratchpadChars);
    }
    // Must follow the saving above. The zeros also end a text shorter than the field, since the
    // copy below brings no closing zero.
    memset(scratchpad, 0, kScratchpadChars);
    state->messageShowing = 1;
    const char* text = ScratchpadMessageText(number);
    // A number without a text still counts as showing and leaves the scratchpad blank.
    if (text != nullptr) {
        // Limits the copy to the scratchpad's field, so a longer text would be cut.
        const size_t length = strnlen(text, kScratchpadChars);
        memcpy(scratchpad, text, length);
    }
    state->messageShownWord = 0;
}

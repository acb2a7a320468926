// The codes the CDU's words hold, shared by the frame, the pages, the routes'
// entry handlers and the navigation cycle: the pending function-key code, the
// page id, the scratchpad message numbers, the scratchpad's size and the IDENT
// texts' buffers.
#pragma once

#include <cstdint>

// The scratchpad: 24 characters and a terminator that is always there.
inline constexpr int kScratchpadChars = 24;
inline constexpr int kScratchpadBytes = kScratchpadChars + 1;

// Buffers of the IDENT page texts, terminator included.
inline constexpr int kNavDataTextSize = 25;
inline constexpr int kOpProgramTextSize = 25;
inline constexpr int kCoDataTextSize = 10;
inline constexpr int kEngDataTextSize = 13;

// The pending function-key code (CduKeyTable entry 13; 0 none).
enum CduKeyCode : int32_t {
    KEY_NONE = 0,
    KEY_INIT_REF = 12,
    KEY_RTE = 13,
    KEY_DEP_ARR = 14,
    KEY_CLR = 15,
    KEY_EXEC = 16,
    KEY_MENU = 17,
    KEY_PREV_PAGE = 18,
    KEY_NEXT_PAGE = 19,
    KEY_NAV_RAD = 20,
    KEY_DEL = 21,
    KEY_PROG = 22,
    KEY_LEGS = 23,
    KEY_VNAV = 24,
    KEY_HOLD = 25,
    KEY_SP = 26,
    KEY_PLUS = 27,
    KEY_MINUS = 28,
    KEY_RTE_VIA_TO = 29,
    KEY_CLR_ALL = 30,
    KEY_INOP = 31,
    KEY_FIX = 32,
};

// ScratchpadMessage numbers (the text replaces the scratchpad).
enum ScratchpadMessage : int32_t {
    MSG_INVALID_ENTRY = 0,
    MSG_NOT_IN_DATABASE = 1,
    MSG_INVALID_DELETE = 2,
    MSG_ROUTE_FULL = 3,
    MSG_DEP_RWY_REQD = 4,
    MSG_DEST_REQD = 5,
    MSG_ORIGIN_AND_DEST_REQD = 6,
    MSG_LEGS_REQD = 7,
    MSG_ORIGIN_REQD = 8,
    MSG_NO_ACTIVE_ROUTE = 9,
    MSG_NOT_ON_INTERCEPT_HEADING = 10,
    MSG_DISCONTINUITY = 11,
    MSG_END_OF_ROUTE = 12,
    MSG_TAKEOFF_SPEEDS_DELETED = 13,
    MSG_MANUALLY_TUNED = 14,
    MSG_IRS_POS_ORIGIN_DISAGREE = 15,
    MSG_FUEL_DISAGREE = 16,
    MSG_RESET_MCP_ALT = 17,
    MSG_RUNWAY_NA_FOR_SID = 18,
    MSG_IRS_NAV_ONLY = 19,
    MSG_KEY_FUNCTION_INOP = 20,
    MSG_ENTER_IRS_POSITION = 21,
    MSG_VERIFY_POSITION = 22,
    MSG_UNABLE_CRZ_ALT = 23,
    MSG_UNABLE_NEXT_ALT = 24,
    MSG_DRAG_REQUIRED = 25,
    MSG_DESCENT_PATH_DELETED = 26,
    MSG_INSUFFICIENT_FUEL = 27,
    MSG_NO_VALID_PROCS = 50,
    MSG_PROBLEM_WITH_DB_FILE = 51,
};

// "DELETE", which DEL puts into an empty scratchpad; handlers compare it with its NUL.
inline constexpr char kDeleteText[] = "DELETE";

// CduPageId values.
enum CduPage : int32_t {
    PAGE_INIT_REF_INDEX = 0,
    PAGE_IDENT = 1,
    PAGE_POS_INIT = 2,
    PAGE_PERF_INIT = 3,
    PAGE_NONE = 4,
    PAGE_TAKEOFF_REF = 5,
    PAGE_APPROACH_REF = 6,
    PAGE_MENU = 7,
    PAGE_RTE = 8,
    PAGE_LEGS = 9,
    PAGE_SELECT_WAYPOINT = 10,
    PAGE_RTE_DATA = 11,
    PAGE_DEP_ARR_INDEX = 12,
    PAGE_DEPARTURES = 13,
    PAGE_ARRIVALS = 14,
    PAGE_SAVE_ROUTE = 15,
    PAGE_RTE_VIA_TO = 16,
    PAGE_NAV_RADIO = 17,
    PAGE_VNAV = 18,
    PAGE_PROGRESS = 19,
    PAGE_POS_REPORT = 20,
    PAGE_HOLD = 21,
    PAGE_FIX_INFO = 22,
    PAGE_WIND = 23,
    PAGE_REF_NAV_DATA = 24,
    PAGE_ALTN_LIST = 25,
    PAGE_ALTN = 26,
    PAGE_SAVE_TRANS = 27,
    PAGE_CHOOSE_SID_RWYS = 28,
    PAGE_CHOOSE_STAR_RWYS = 29,
    PAGE_DELETE_PROCEDURE = 30,
};

// INIT/REF INDEX: prompts to the initialisation and reference pages.
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"

// Lays out fixed text only: it reads no state, and its prompts stand on the even rows, with column
// 0 for the left side and 4 for the right.
void DrawInitRefIndexPage() {
    DrawCell("INIT/REF INDEX", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell(" < IDENT", 0, 2, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("NAV DATA > ", 4, 2, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell(" < POS", 0, 4, SIZE_LARGE, ALIGN_LEFT);
    DrawCell(" < PERF", 0, 6, SIZE_LARGE, ALIGN_LEFT);
    DrawCell(" < TAKEOFF", 0, 8, SIZE_LARGE, ALIGN_LEFT);
    DrawCell(" < APPROACH", 0, 10, SIZE_LARGE, ALIGN_LEFT);
}

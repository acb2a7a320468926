// MENU: the page a reset shows and the MENU key opens.
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"

void DrawMenuPage() {
    DrawCell("MENU", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell(" < FMC", 0, 2, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("<ACT>", 2, 2, SIZE_LARGE, ALIGN_CENTRE);
    DrawCell("SAVE ROUTE > ", 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("DEL PROC > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

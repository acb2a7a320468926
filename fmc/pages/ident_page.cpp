// IDENT: the aircraft model and engines, and the navigation data, program and
// company identifications read from fmc_ident.txt.
#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"

void DrawIdentPage() {
    // Right-aligned on the centre line, unlike the other titles.
    DrawCell("IDENT", 2, 0, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("  MODEL", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("ENGINES  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawFieldCell(fmcData.fmcStateRecord.modelText, sizeof(fmcData.fmcStateRecord.modelText), 0, 2, SIZE_LARGE, ALIGN_LEFT);
    DrawFieldCell(fmcData.fmcStateRecord.engineText, sizeof(fmcData.fmcStateRecord.engineText), 4, 2, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell("  NAV DATA", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawFieldCell(fmcData.navDataText, sizeof(fmcData.navDataText), 0, 4, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("  OP PROGRAM", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawFieldCell(fmcData.opProgramText, sizeof(fmcData.opProgramText), 0, 8, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("CO DATA  ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    DrawFieldCell(fmcData.coDataText, sizeof(fmcData.coDataText), 4, 10, SIZE_LARGE, ALIGN_RIGHT);
    DrawCell(" < INDEX", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("POS INIT > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

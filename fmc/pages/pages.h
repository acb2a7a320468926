// The page drawers, one a page id (the table of DrawCduPage).
#pragma once

// DrawCduPage clears the cells before it calls one of these and writes the scratchpad afterwards,
// so a drawer starts from a blank screen and cannot keep text in column 0 of row 13.
void DrawInitRefIndexPage();
void DrawIdentPage();
void DrawMenuPage();
void DrawRoutePage();
void DrawLegsPage();
void DrawSelectWaypointPage();
void DrawRouteViaToPage();
void DrawPerfInitPage();
void DrawTakeoffRefPage();
void DrawApproachRefPage();
void DrawVnavPage();
void DrawProgressPage();
void DrawPositionReportPage();
void DrawHoldPage();
void DrawDepArrIndexPage();
void DrawDeparturesPage();
void DrawArrivalsPage();
void DrawSaveRoutePage();
void DrawSaveTransPage();
void DrawChooseSidRunwaysPage();
void DrawChooseStarRunwaysPage();
void DrawDeleteProcedurePage();
void DrawNavRadioPage();

// Once a frame, which crew-alert messages stand: the hold and failure gates, the
// EFIS blanking bytes, the takeoff inhibits, every warning, caution and advisory
// in the fixed evaluation order, the status page or the maintenance pages, then
// the tones and lights of the alert lists. Reads the system records as this
// frame's systems left them (the pressurization as the previous frame did).
#pragma once

void EvaluateAlerts();
void ResetAlertEvaluationState();

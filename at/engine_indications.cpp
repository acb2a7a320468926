#include "at/engine_indications.h"

#include "at/air_data.h"
#include "at/engine_model.h"
#include "gaugekit/hub_records.h"

// The right engine's indications differ slightly from the left's.
static constexpr float kRightSpeedFactor = 1.001f;
static constexpr float kRightEgtFactor = 1.01f;
static constexpr float kRightFuelFlowFactor = 1.005f;
static constexpr float kRightPressureFactor = 0.97f;
static constexpr float kRightTemperatureOffset = 0.5f;
static constexpr float kRightModelFactor = 1.1f;
// The start indications: 20 (left) and 18 (right) less N2 / 15.
static constexpr float kLeftStartIndicationBase = 20.0f;
static constexpr float kRightStartIndicationBase = 18.0f;
static constexpr float kStartIndicationN2Divisor = 15.0f;

void PublishEngineIndications() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    const EngineValues& l = engineValues[0];
    const EngineValues& r = engineValues[1];
    c->leftN1Percent = l.n1Percent;
    c->rightN1Percent = r.n1Percent * kRightSpeedFactor;
    c->leftEngineSpeed = l.n2Percent;
    c->rightEngineSpeed = r.n2Percent * kRightSpeedFactor;
    c->leftEngineSpareWord = 0;
    c->rightEngineSpareWord = 0;
    c->leftEgtDegC = l.egtDegC;
    c->rightEgtDegC = r.egtDegC * kRightEgtFactor;
    c->leftFuelFlowKlbPerHr = l.fuelFlowLbPerHr / 1000.0f;
    c->rightFuelFlowKlbPerHr = r.fuelFlowLbPerHr / 1000.0f * kRightFuelFlowFactor;
    c->leftOilTemperatureDegC = l.temperatureDegC + engineModelTempC;
    c->rightOilTemperatureDegC = r.temperatureDegC + engineModelTempC + kRightTemperatureOffset;
    c->leftOilPressure = l.pressureValue;
    c->rightOilPressure = r.pressureValue * kRightPressureFactor;
    c->leftStartIndication = kLeftStartIndicationBase - c->leftEngineSpeed / kStartIndicationN2Divisor;
    c->rightStartIndication = kRightStartIndicationBase - c->rightEngineSpeed / kStartIndicationN2Divisor;
    c->leftEngineModelValue = l.modelValue;
    c->rightEngineModelValue = r.modelValue * kRightModelFactor;
    c->leftThrottleLeverPercent = l.throttleLeverPercent;
    c->rightThrottleLeverPercent = r.throttleLeverPercent;
    c->leftStartSequenceArmed = 0;
    c->rightStartSequenceArmed = 0;
    c->leftThrust = l.thrustLbf;
    c->rightThrust = r.thrustLbf;
}

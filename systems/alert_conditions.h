// The conditions of the crew-alert messages: the shorthands every condition
// uses, computed once a frame from the records and tokens, and the rule tables
// (raise when unlisted and the raise condition holds; remove when listed and the
// remove condition holds, or, without one, as soon as the raise condition fails).
#pragma once

#include <cstdint>

#include "gaugekit/hub_records.h"

inline constexpr int32_t kHydraulicLowPsi = 2500;

struct AlertFrame {
    int32_t nowTick;
    bool leftBus;
    bool rightBus;
    bool batteryBus;
    float leftEngineSpeed;     // the second engine value
    float rightEngineSpeed;
    float leftEngineValue;     // the first engine value
    float rightEngineValue;
    bool fireTest;
    double cabinAltitudeLimitFt;
    int32_t gearComposite;
    int32_t flapHandleDetent;
    int32_t flapDetentA;
    int32_t flapDetentB;
    int32_t flapHandleClass;
    int32_t flapClassA;
    int32_t flapClassB;
    bool packAir1;
    bool packAir2;
    bool packAir3;
    bool centerSystemGate;
    uint16_t leftPressure;
    uint16_t centerPressure;
    uint16_t rightPressure;
    int32_t airGroundState;
    // Tokens as refreshed for this frame.
    double onGround;
    double parkingBrake;
    double spoilerHandle;
    double token149;
    double gearPositionCenter;
    double elevatorTrimRad;
    double stallWarning;
    double pitotHeat;
    double centerTankLevel;
    double token364;
    // The advisories' shorthands.
    bool pumpA;
    bool pumpB;
    bool pumpC;
    bool pumpD;
    double tankFill;
    bool packLeft;
    bool packRight;
    bool trimLeft;
    bool trimRight;
    bool yawDamperLeft;
    bool yawDamperRight;
    bool brakeSource;
    bool sourceA;
    bool sourceC;
    bool duct[5];   // 1..4
};

typedef bool (*AlertCondition)(const AlertFrame& f);

struct AlertRule {
    int32_t number;
    AlertCondition raise;
    AlertCondition remove;   // NULL: removed as soon as `raise` fails
};

extern const AlertRule kWarningCautionRules[];
extern const int32_t kWarningCautionRuleCount;
extern const AlertRule kAdvisoryRules[];
extern const int32_t kAdvisoryRuleCount;

// listed(n): the message stands (a cancelled one counts).
inline bool Listed(int32_t number) { return alertRecord->messagePositions[number] != 0; }

// One rule applied: add or remove the message.
void ApplyAlertRule(const AlertRule& rule, const AlertFrame& f);

// The advisories with state of their own.
void EvaluateEngineValueAdvisory(int32_t number, const AlertFrame& f);   // 58, 59
void EvaluateWindowHeat(const AlertFrame& f);                            // 120
void EvaluateDoorOpen();                                                 // 146
// The status page or the maintenance pages, after the last message.
void EvaluateStatusPages(const AlertFrame& f);

void ResetAdvisoryState();
void ResetStatusPageState();

// Classifiers of flap handle and flap surface positions (0..16383), shared by the
// flaps, the flight controls, the alerting and the crew callouts.
#pragma once

#include <cstdint>

// What the classifiers give for flaps between detents, or moving.
inline constexpr int32_t kFlapDetentBetween = 7;
inline constexpr int32_t kFlapClassBetween = 3;

// The detent a surface position stands at: 0 (up to flaps 1), 2..6, or 7 between
// detents. Neither detent function gives 1: the flaps-1 detent counts as 0.
int32_t FlapPositionDetent(uint16_t position);
// The detent of the handle: 0, 2..6, or 7 between detents.
int32_t FlapHandleDetent(uint16_t handle);
// 0 up, 1 takeoff range, 2 landing range, 3 in between.
int32_t FlapPositionClass(uint16_t position);
// The handle's class in the same terms: up, flaps 5 to 20 (detents 2 to 4), 25
// and 30, or between.
int32_t FlapHandleClass(uint16_t handle);

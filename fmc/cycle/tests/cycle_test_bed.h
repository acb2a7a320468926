// The test bed of the navigation cycle and the FMS-cycle upkeep: each test
// starts from the state at load on the bed of cycle_bed.h.
#pragma once

#include <gtest/gtest.h>

#include "fmc/cycle/tests/cycle_bed.h"

namespace cycle_test {

class CycleTest : public ::testing::Test, public CycleBed {
protected:
    void SetUp() override { Bind(); }
    void TearDown() override { Release(); }
};

}  // namespace cycle_test

// The bridge tests' fixture: the engines they start get a home folder of
// their own, and an engine a test leaves running is stopped after it.
#pragma once

#include <gtest/gtest.h>

#include "EngineHome.h"
#include "Orbic2015.h"

namespace orbic_test {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { GiveEnginesATemporaryHome(); }
    void TearDown() override { StopMatlab(); }
};

}  // namespace orbic_test

#pragma once

#include <ortiva/Module.h>

#include <gtest/gtest.h>

namespace Testing {

/// A fixture whose tests, and whose derived fixtures' members, live between Initialize and Terminate.
class RunningModule : public testing::Test
{
protected:
    RunningModule() { Ortiva::Initialize(); }
    ~RunningModule() override { Ortiva::Terminate(); }
};

} // namespace Testing

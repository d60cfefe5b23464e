#pragma once

#include <gtest/gtest.h>

namespace Testing {

/// Runs inBody in a process that runs no other test: this one when it can, as under ctest, or else a new one.
void RunInOwnProcess(void (*inBody)());

} // namespace Testing

/// A TEST for code that does things once in a process's life, such as joining the messaging network.
#define ISOLATED_TEST(Suite, Name)                                                                           \
    static void Suite##Name();                                                                               \
    TEST(Suite, Name)                                                                                        \
    {                                                                                                        \
        Testing::RunInOwnProcess(Suite##Name);                                                               \
    }                                                                                                        \
    static void Suite##Name()

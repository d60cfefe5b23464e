/*
 * Gives a test a process of its own by starting this executable again with a filter for that
 * single test; the child then finds one test to run and calls the body directly.
 */
#include "support/Isolation.h"

#include "support/Command.h"

#include <filesystem>

namespace Testing {

void RunInOwnProcess(void (*inBody)())
{
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    // Repeating would run the body more than once in the same process.
    if (run.test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1) {
        inBody();
        return;
    }
    const testing::TestInfo& test = *run.current_test_info();
    const CommandResult result =
        RunCommand({std::filesystem::read_symlink("/proc/self/exe"), "--gtest_repeat=1",
                    std::string("--gtest_filter=") + test.test_suite_name() + '.' + test.name()});
    EXPECT_EQ(result.exitCode, 0) << result.output << result.errors;
}

} // namespace Testing

/*
 * Runs the tests, each between the making and the removal of its own sandbox, which also encloses
 * the fixture's constructor and destructor.
 */
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

class SandboxPerTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { mSandbox.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { mSandbox.reset(); }

    std::optional<Testing::Sandbox> mSandbox;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // The listener list takes ownership.
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxPerTest);
    return RUN_ALL_TESTS();
}

/*
 * Checks that one object is shared while somebody holds it and that a new one is built after the
 * last release, also after a constructor that threw and under contention. The counters are global,
 * so each test relies on the one before having left no object alive.
 */
#include "StaticSingleton.h"

#include <gtest/gtest.h>

#include <thread>

namespace Ortiva {
namespace {

// Plain values on purpose: the class's lock is what must make them safe.
int gBuilt = 0;
int gAlive = 0;
bool gConstructorFails = false;

struct Counted : StaticSingleton<Counted, ZUL::ZULUnknown>
{
    Counted()
    {
        if (gConstructorFails)
            throw std::runtime_error("not now");
        ++gBuilt;
        EXPECT_EQ(++gAlive, 1);
    }
    ~Counted() override { --gAlive; }

    bool isWhole = true;
};

TEST(StaticSingleton, IsSharedWhileHeldAndBuiltAnewAfterItsLastRelease)
{
    gBuilt = 0;
    // Both references live until the end of the statement, so the second Get finds the first one's
    // object.
    EXPECT_EQ(Counted::Get(), Counted::Get());
    EXPECT_EQ(gBuilt, 1);
    EXPECT_EQ(gAlive, 0);

    const auto again = Counted::Get();
    EXPECT_EQ(gBuilt, 2);
}

TEST(StaticSingleton, IsStillDestroyedAfterAConstructorThatRaised)
{
    gConstructorFails = true;
    EXPECT_THROW(Counted::Get(), std::runtime_error);
    gConstructorFails = false;

    EXPECT_TRUE(Counted::Get()->isWhole);
    EXPECT_EQ(gAlive, 0);
}

TEST(StaticSingleton, IsWholeForEveryoneWhileEightThreadsGetAndReleaseIt)
{
    {
        std::jthread threads[8];
        for (std::jthread& thread : threads) {
            thread = std::jthread([] {
                for (int i = 0; i < 20'000; ++i)
                    ASSERT_TRUE(Counted::Get()->isWhole);
            });
        }
    }
    // The block above has joined all threads, so the plain counter can be read.
    EXPECT_EQ(gAlive, 0);
}

} // namespace
} // namespace Ortiva

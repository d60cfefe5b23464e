/*
 * Tests the string, vector, thread and lock types that the messaging code builds on, mainly at
 * their edges: null and oversized input, text appended to itself, broken encodings, and threads
 * that are stopped or fail early. BodyThread runs a given function as a thread, and toUTF16()
 * shows exactly which units a conversion wrote.
 */
#include "Network.h"

#include "core/Thread.h"
#include "core/TqVector.h"

namespace TqObjects {
namespace {

std::u16string toUTF16(const TqString& inText, int inRoom = 16)
{
    // The buffer starts out full of question marks, so a unit that was counted but not written
    // becomes visible. The returned count includes the terminating zero where one was written.
    std::u16string units(inRoom, u'?');
    units.resize(inText.toUTF16(units.data(), inRoom));
    return units;
}

struct BodyThread : Thread
{
    explicit BodyThread(std::function<void(Thread&)> inBody) : body(std::move(inBody)) {}
    void run() override { body(*this); }

    std::function<void(Thread&)> body;
};

TEST(TqString, AppendsTextsAndNumbersAndTakesNullForEmpty)
{
    // The length cuts the literal to "ab". Null adds nothing, and 2.6 is rounded to 3.
    TqString text("abcdef", 2);
    text << 'c' << static_cast<const char*>(nullptr) << 4'000'000'000U << ' ' << (1ULL << 40) << ' ' << 2.6;
    EXPECT_EQ(text, "abc4000000000 1099511627776 3");

    // A negative length and one past the end change nothing.
    text.truncate(-1);
    text.truncate(99);
    text.truncate(3);
    EXPECT_EQ(text.toUpper(), "ABC");
    EXPECT_LT(text.compare("abd"), 0);
    // Only ASCII letters change case: the two bytes of the accented letter stay, and so does the
    // bracket that follows Z in ASCII.
    EXPECT_EQ(TqString("\xC3\x89Z[").toLower(), "\xC3\x89z[");
}

TEST(TqString, CanBeAppendedAndAssignedToItself)
{
    TqString text = std::string(100, 'x') + 'y';
    text << text;
    // The source lies in the buffer that may be moved to grow. The length doubles twice, from 101
    // to 404, so offset 402 leaves the last "xy".
    text.append(text.c_str());
    EXPECT_EQ(text.length(), 404U);
    text.assign(text.c_str() + 402);
    EXPECT_EQ(text, "xy");
}

TEST(TqString, ConvertsToUTF16WithoutPassingEitherEnd)
{
    using namespace std::string_literals;
    EXPECT_EQ(toUTF16("A\xC3\xA9\xF0\x9F\x98\x80"), u"A\u00E9\U0001F600\0"s);
    EXPECT_EQ(toUTF16("a\x80z"), u"a\uFFFDz\0"s);
    EXPECT_EQ(toUTF16("\xF8\x88\x80\x80\x80z"), u"\uFFFDz\0"s);
    EXPECT_EQ(toUTF16("a\xF0\x9F"), u"a\uFFFD\0"s);
    EXPECT_EQ(toUTF16("abc", 2), u"ab");
    // The last character needs two units but only one is left, so it is dropped whole instead of
    // being split.
    EXPECT_EQ(toUTF16("a\xF0\x9F\x98\x80", 2), u"a");
}

TEST(TqString, ConvertsFromUTF16AndKeepsAnUnpairedSurrogate)
{
    EXPECT_EQ(TqString(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // A length of 1 cuts the pair in half, and the lone surrogate is encoded as three bytes.
    EXPECT_EQ(TqString(u"\U00010000", 1), "\xED\xA0\x80");
    EXPECT_EQ(TqString(std::u16string(70'000, u'x').c_str()).length(), 65'536U);
}

TEST(TqVector, RemovesTheFirstMatchAndIgnoresWhatIsNotThere)
{
    int first = 0;
    int second = 0;
    TqVectorBase<int*> vector;
    for (int* element : {&first, &second, &first})
        vector.append(element);

    EXPECT_EQ(vector.removeAt(-1), nullptr);
    EXPECT_EQ(vector.removeAt(3), nullptr);
    EXPECT_EQ(vector.remove(&vector), nullptr);
    vector.remove(&first);
    EXPECT_EQ(std::vector(vector.begin(), vector.end()), (std::vector{&second, &first}));
}

TEST(Thread, CanBeStoppedAndJoinedStraightAfterItsStart)
{
    for (int round = 0; round < 100; ++round) {
        bool wasStopped = false;
        BodyThread thread([&](Thread& ioSelf) { wasStopped = ioSelf.waitForStop(kPatience * 1000); });
        EXPECT_FALSE(thread.join());
        thread.start();
        // The request may arrive before the body has begun to run, and it must not be lost then. A
        // hundred rounds vary the timing.
        thread.requestStop();
        ASSERT_TRUE(thread.join() && thread.join());
        EXPECT_TRUE(wasStopped);
    }
}

TEST(Thread, TurnsAnExceptionIntoItsErrorCode)
{
    BodyThread outOfMemory([](Thread&) { throw std::bad_alloc(); });
    BodyThread other([](Thread&) { throw 1; });
    for (Thread* thread : {&outOfMemory, &other}) {
        thread->start();
        EXPECT_TRUE(thread->join());
        EXPECT_FALSE(thread->isRunning());
    }
    // Running out of memory has its own code, and anything else that is thrown gives -29.
    EXPECT_EQ(outOfMemory.getError(), -28);
    EXPECT_EQ(other.getError(), -29);
}

ISOLATED_TEST(TqLock, MakesTheThreadOfTheFirstLockTheMainThread)
{
    std::uint32_t otherId = 0;
    BodyThread other([&](Thread&) {
        const TqLock second;
        otherId = TqLock::getThreadId();
    });
    other.start();
    other.join();
    EXPECT_EQ(TqLock::getThreadId(), 0U);
    EXPECT_NE(otherId, 0U);
}

} // namespace
} // namespace TqObjects

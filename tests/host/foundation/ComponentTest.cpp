/*
 * Exercises component identity, lifetime, weak lookup, the class factory and Guid parsing. The
 * small interfaces add nothing but an ID, so the tests can query one object through several of
 * them and watch when it is destroyed. The factory test registers under a fresh ID, so nothing
 * registered elsewhere can affect it.
 */
#include <host/foundation/ClassFactory.h>
#include <host/foundation/WeakReference.h>

#include <gtest/gtest.h>

#include <thread>

namespace ZUL {
namespace {

struct IShape : ZULUnknown
{
    static constexpr Guid kIID{"00000000-0000-0000-0000-000000000001"};
};

// Extends names the base interface, which lets Circle answer for IShape although it lists only
// IRoundShape and INamed.
struct IRoundShape : IShape
{
    static constexpr Guid kIID{"00000000-0000-0000-0000-000000000002"};
    using Extends = IShape;
};

struct INamed : ZULUnknown
{
    static constexpr Guid kIID{"00000000-0000-0000-0000-000000000003"};
};

struct Circle : Component<Circle, INamed, IRoundShape>
{
    static constexpr Guid kIID{"00000000-0000-0000-0000-000000000004"};
    // The object holds the only strong pointer, so a weak_ptr to the token expires exactly when
    // the Circle is destroyed.
    std::shared_ptr<int> token = std::make_shared<int>();
};

struct Watched : WeakComponent<Watched, INamed>
{
    // An object being destroyed must not hand out a new strong reference to itself.
    ~Watched() override { EXPECT_FALSE(GetSelfRef()); }
};

TEST(Component, AnswersItsInterfacesAsOneObject)
{
    const InterfaceRef<INamed> named = MakeComponent<Circle>();

    // INamed and IRoundShape are separate bases whose addresses can differ, so equality has to
    // compare objects rather than raw pointers.
    EXPECT_EQ(named, InterfaceRef<IRoundShape>(named));
    EXPECT_EQ(named, InterfaceRef<IShape>(named));
    EXPECT_EQ(named, InterfaceRef<Circle>(named));
    EXPECT_NE(named, MakeComponent<Circle>());
    EXPECT_NE(named, InterfaceRef<IShape>());
}

TEST(Component, RefusesAnInterfaceThatItLacks)
{
    const auto circle = MakeComponent<Circle>();
    // Starts non-null, so the null check below proves that a refused query clears its output.
    void* found = &found;

    EXPECT_EQ(circle->QueryInterface(IWeakReferenceCapable::kIID, &found), MakeResult(0xA00A0001));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(Require<IWeakReferenceCapable>(circle), NullInterfaceException);
    EXPECT_THROW(InterfaceRef<IWeakReferenceCapable>(circle)->GetWeakReference(), NullInterfaceException);
}

TEST(Component, LivesAsLongAsAnyHandle)
{
    auto circle = MakeComponent<Circle>();
    const std::weak_ptr<int> token = circle->token;
    InterfaceRef<IShape> shape = circle;

    circle = nullptr;
    // Assigning a handle to itself must not release the last reference.
    shape = *&shape;
    EXPECT_FALSE(token.expired());
    shape = nullptr;
    EXPECT_TRUE(token.expired());
}

TEST(WeakReference, FindsTheObjectUntilItsLastReleaseOnAnotherThread)
{
    for (int round = 0; round < 200; ++round) {
        auto watched = MakeComponent<Watched>();
        const WeakReference weak = watched->GetWeakReference();
        ASSERT_EQ(weak.Lock<INamed>(), watched);

        // The thread owns the last strong reference, so the loop races Lock against the final
        // release and ends once Lock answers null.
        const std::jthread releaser([last = std::move(watched)]() mutable { last = nullptr; });
        while (weak.Lock<INamed>())
            std::this_thread::yield();
    }
}

TEST(ClassFactory, MakesObjectsOfTheLatestRegistration)
{
    const Guid classID = Guid::CreateUnique();
    EXPECT_FALSE(CreateClassInstanceRef(classID));

    ClassFactory::RegisterComponent<Circle>(classID, "Circle");
    EXPECT_NE(RequireInstance<IShape>(classID), RequireInstance<IShape>(classID));

    // Watched has INamed but not IShape, so the two results tell which registration was used.
    ClassFactory::RegisterComponent<Watched>(classID, "Watched");
    EXPECT_FALSE(CreateInstance<IShape>(classID));
    EXPECT_TRUE(CreateInstance<INamed>(classID));
}

TEST(Guid, ReadsEitherCaseAndNothingMalformed)
{
    EXPECT_EQ(Guid("42818BF4-7F63-412e-B268-FA9FC1F65E5D").AsString(),
              u"42818bf4-7f63-412e-b268-fa9fc1f65e5d");
    // In order: empty, one digit short, a digit in place of the first dash, a dash in place of a
    // digit, and a letter that is not hexadecimal.
    for (const char* text :
         {"", "42818BF4-7F63-412e-B268-FA9FC1F65E5", "42818BF407F63-412e-B268-FA9FC1F65E5D",
          "4281-BF4-7F63-412e-B268-FA9FC1F65E5D", "G2818BF4-7F63-412e-B268-FA9FC1F65E5D"})
        EXPECT_FALSE(Guid::Parse(text)) << text;
}

} // namespace
} // namespace ZUL

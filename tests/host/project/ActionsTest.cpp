/*
 * Tests undoable actions and the executor that keeps their history. The actions used here append a
 * letter to a string and pop it on undo, so the string shows at any moment which of them are in
 * effect. Actions are run singly, as compounds or as one step, and the tests compare the string
 * and the result of Undo. The last part checks a property map on its own.
 */
#include "ModelTest.h"

namespace CV {
namespace {

class Actions : public ModelTest
{
protected:
    // The undo expects its own letter at the end before it pops it, so undoing in any order but
    // the reverse one fails the test. Both lambdas hold the fixture by pointer and must not run
    // after it is gone.
    InterfaceRef<IAction> Type(char inLetter)
    {
        return MakeAction(
            [this, inLetter] {
                mText += inLetter;
                return kResultOK;
            },
            [this, inLetter] {
                EXPECT_EQ(mText.back(), inLetter);
                mText.pop_back();
            });
    }

    std::string mText;
    // Declared after mText, so it is destroyed first, while the string its actions refer to still
    // exists.
    const InterfaceRef<IActionExecutor> mExecutor = Require<IActionExecutor>(EmptySequence());
};

TEST_F(Actions, TakeEffectOnlyWhenExecutedAndACompoundIsOneUndoStep)
{
    const auto compound = MakeCompoundAction({Type('a'), MakeCompoundAction({Type('b'), Type('c')})});
    EXPECT_EQ(mText, "");

    EXPECT_EQ(mExecutor->ExecuteAction(compound), kResultOK);
    EXPECT_EQ(ExecuteAsOneStep(mExecutor, {Type('d'), Type('e')}), kResultOK);
    EXPECT_EQ(mText, "abcde");

    // The first Undo takes back d and e together, the second a, b and c despite the nesting, and
    // the third finds no step left.
    EXPECT_TRUE(mExecutor->Undo());
    EXPECT_EQ(mText, "abc");
    EXPECT_TRUE(mExecutor->Undo());
    EXPECT_EQ(mText, "");
    EXPECT_FALSE(mExecutor->Undo());
}

TEST_F(Actions, AnEmptyCompoundSucceeds)
{
    EXPECT_TRUE(MakeCompoundAction()->IsEmpty());
    EXPECT_EQ(ExecuteAsOneStep(mExecutor, {}), kResultOK);
}

TEST_F(Actions, ACompoundThatFailsOrRaisesChangesNothingAndLeavesNoStep)
{
    // An action that failed or threw never took effect, so only the actions before it may be
    // undone.
    const auto notUndone = [] { ADD_FAILURE(); };
    const auto failing = MakeAction([] { return ZUL::kResultCancelled; }, notUndone);
    const auto raising = MakeAction([]() -> Result { throw std::runtime_error("no"); }, notUndone);

    // Here a and b have run when the nested failure comes, and both are popped again.
    EXPECT_EQ(ExecuteAsOneStep(mExecutor, {Type('a'), MakeCompoundAction({Type('b'), failing}), Type('c')}),
              ZUL::kResultCancelled);
    EXPECT_THROW(ExecuteAsOneStep(mExecutor, {Type('a'), Type('b'), raising}), std::runtime_error);
    EXPECT_EQ(mText, "");
    EXPECT_FALSE(mExecutor->Undo());
}

TEST_F(Actions, OneThatIsInEffectIsRefusedUntilItIsUndone)
{
    // The same object runs, is refused while in effect, and runs again after its undo. The last
    // Undo empties mText for the next pass.
    for (const InterfaceRef<IAction>& action : ActionList{Type('a'), MakeCompoundAction({Type('a')})}) {
        mExecutor->ExecuteAction(action);
        EXPECT_EQ(mExecutor->ExecuteAction(action), kResultInvalidArgument);
        EXPECT_EQ(mText, "a");

        mExecutor->Undo();
        EXPECT_EQ(mExecutor->ExecuteAction(action), kResultOK);
        mExecutor->Undo();
    }
}

TEST_F(Actions, AStepKeepsItsProperties)
{
    const auto properties = ZUL::RequireInstance<IPropertyMap>(kPropertyMapClassID);
    mExecutor->ExecuteActionWithProperties(Type('a'), properties);
    mExecutor->ExecuteAction(Type('b'));

    // The properties are those of the step that Undo would take next. That is b at first, which
    // was run without any.
    EXPECT_FALSE(mExecutor->GetUndoProperties());
    mExecutor->Undo();
    EXPECT_TRUE(mExecutor->GetUndoProperties() == properties);
}

using Properties = ModelTest;

TEST_F(Properties, ShowAValueOfTheAskedKindOnceItsChangeHasEnded)
{
    const auto properties = ZUL::RequireInstance<IPropertyMap>(kPropertyMapClassID);
    properties->SetValue("Count", 1U);
    properties->EndChange();
    properties->SetValue("Count", 2U);
    // A value that was set stays pending until EndChange, so the earlier 1 is still shown.
    EXPECT_EQ(properties->GetValue<std::uint32_t>("Count"), 1U);

    properties->EndChange();
    EXPECT_EQ(properties->GetValue<std::uint32_t>("Count"), 2U);
    // A stored number is not converted to bool; asking for the wrong kind gives the same empty
    // result as a missing key.
    EXPECT_EQ(properties->GetValue<bool>("Count"), std::nullopt);
    EXPECT_EQ(properties->GetValue<bool>("Missing"), std::nullopt);
}

} // namespace
} // namespace CV

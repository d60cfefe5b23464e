/*
 * Tests the effects on a clip: the parameters they get from their filter, their order in the chain
 * and their keyframes. The fixture puts one effect on the first clip of a two-second sequence and
 * works on its first parameter, an integer that starts at 7. Edits run as actions on the sequence,
 * so undoing on the sequence takes them back.
 */
#include "ModelTest.h"

namespace CV {
namespace {

class Effects : public ModelTest
{
protected:
    Result SetKeyframe(double inSeconds, const ComponentValue& inValue)
    {
        return ExecuteAsOneStep(mSequence,
                                {mKeyframes->CreateSetKeyframeAction({Seconds(inSeconds), inValue})});
    }

    // Each member is built from the one before it, so this order of declaration must stay.
    // mKeyframes is another interface of the same object as mParam.
    const InterfaceRef<ISequence> mSequence = SequenceLasting(2);
    const InterfaceRef<IVideoFilterComponent> mEffect = AddEffect(mSequence);
    const InterfaceRef<IComponentParam> mParam = mEffect->GetParams().at(0);
    const InterfaceRef<IKeyframeParam> mKeyframes = Require<IKeyframeParam>(mParam);
};

TEST_F(Effects, TakeTheirParametersFromTheirFilter)
{
    std::vector<int> types;
    std::vector<ComponentValue> values;
    for (const auto& param : mEffect->GetParams()) {
        types.push_back(static_cast<int>(param->GetParamType()));
        values.push_back(param->GetValue());
    }
    // The type numbers follow the order of the filter's defaults: int, float, double, bool and
    // point.
    EXPECT_THAT(types, ElementsAre(5, 9, 10, 12, 15));
    EXPECT_EQ(values, mEffect->GetVideoFilter()->GetParamDefaults());
    EXPECT_FALSE(mEffect->IsBypassed());
    EXPECT_FALSE(mEffect->Operation12());
    EXPECT_TRUE(mEffect->Operation14());
    EXPECT_FALSE(ComponentFactory::CreateVideoFilterComponent(nullptr));
}

TEST_F(Effects, AreChainedInTheOrderInWhichTheirActionsRun)
{
    const auto editor = Require<IComponentChainEditor>(ChainOf(mSequence));
    const auto second = ComponentFactory::CreateVideoFilterComponent(mEffect->GetVideoFilter());
    const auto third = ComponentFactory::CreateVideoFilterComponent(mEffect->GetVideoFilter());
    ExecuteAsOneStep(mSequence,
                     {editor->CreateAddComponentAction(second), editor->CreateAddComponentAction(third)});
    EXPECT_TRUE(ChainOf(mSequence)->GetComponents() ==
                (std::vector<InterfaceRef<IComponent>>{mEffect, second, third}));

    // Both additions were one step, so one Undo leaves only mEffect, which was added in an earlier
    // step.
    Undo(mSequence);
    EXPECT_EQ(ChainOf(mSequence)->GetComponents().size(), 1U);
}

TEST_F(Effects, AKeyframeSetsTheOneValueUnlessItHasTheWrongType)
{
    // While the parameter does not vary over time, a keyframe at any time replaces its single
    // value. The 9.0 is a double for an integer parameter and is refused.
    EXPECT_EQ(SetKeyframe(1, 8), kResultOK);
    EXPECT_EQ(SetKeyframe(0, 9.0), kResultInvalidArgument);
    EXPECT_EQ(mParam->GetValue(), ComponentValue(8));

    // The refused keyframe left no step, so this takes back the 8.
    Undo(mSequence);
    EXPECT_EQ(mParam->GetValue(), ComponentValue(7));
}

TEST_F(Effects, KeyframesHoldOnlyWhileTheParameterIsTimeVarying)
{
    ExecuteAsOneStep(mSequence, {mKeyframes->CreateSetTimeVaryingAction(true)});
    SetKeyframe(1, 8);
    // The keyframe at 1 s does not reach back to 0.5 s, where the starting 7 still holds.
    EXPECT_EQ(mParam->GetValue(Seconds(0.5)), ComponentValue(7));
    EXPECT_EQ(mParam->GetValue(Seconds(1)), ComponentValue(8));

    ExecuteAsOneStep(mSequence, {mKeyframes->CreateSetTimeVaryingAction(false)});
    // Switching off brings back the single value, not that of the keyframe.
    EXPECT_EQ(mParam->GetValue(Seconds(1)), ComponentValue(7));
}

} // namespace
} // namespace CV

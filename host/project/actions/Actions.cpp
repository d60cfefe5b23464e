#include <host/project/Actions.h>

#include <host/foundation/ClassFactory.h>

namespace CV {
namespace {

class FunctionAction : public ZUL::Component<FunctionAction, IAction>
{
public:
    FunctionAction(std::function<Result()> inDo, std::function<void()> inUndo)
        : mDo(std::move(inDo)), mUndo(std::move(inUndo))
    {}

    Result Do() override
    {
        if (mIsInEffect)
            return ZUL::kResultInvalidArgument;
        const Result result = mDo();
        mIsInEffect = ZUL::Succeeded(result);
        return result;
    }

    void Undo() override
    {
        if (std::exchange(mIsInEffect, false))
            mUndo();
    }

private:
    const std::function<Result()> mDo;
    const std::function<void()> mUndo;
    bool mIsInEffect = false;
};

} // namespace

InterfaceRef<IAction> MakeAction(std::function<Result()> inDo, std::function<void()> inUndo)
{
    return ZUL::MakeComponent<FunctionAction>(std::move(inDo), std::move(inUndo));
}

InterfaceRef<ICompoundAction> MakeCompoundAction(const ActionList& inActions)
{
    auto compound = ZUL::RequireInstance<ICompoundAction>(kCompoundActionClassID);
    for (const auto& action : inActions)
        compound->AddAction(action);
    return compound;
}

} // namespace CV

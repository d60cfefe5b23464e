#pragma once

#include <host/project/Actions.h>

#include <host/foundation/Component.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <iterator>

namespace CV {

class CompoundAction : public ZUL::Component<CompoundAction, ICompoundAction>
{
public:
    explicit CompoundAction(ActionList inActions = {})
        : mActions(std::make_move_iterator(inActions.begin()), std::make_move_iterator(inActions.end()))
    {}

    void AddAction(InterfaceRef<IAction> inAction) override;
    bool IsEmpty() const override { return mActions.empty(); }

    Result Do() override;
    void Undo() override;

private:
    std::uint32_t mDoneCount = 0;

    /// Most compounds are small, as one step of each marker that is placed, so they keep their actions
    /// inline.
    boost::container::small_vector<InterfaceRef<IAction>, 2> mActions;
};

} // namespace CV

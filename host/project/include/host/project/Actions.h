#pragma once

#include <host/project/PropertyMap.h>

#include <functional>
#include <vector>

namespace CV {

/// One edit. Making it changes nothing; it looks at its target only when an executor runs it.
class IAction : public ZULUnknown
{
public:
    static constexpr Guid kIID{"6B1F0C52-93D4-4E07-8A61-2F7C5D9E4B18"};

    /// For executors. A failure or an exception leaves everything as it was.
    /// An action that is in effect already answers kResultInvalidArgument.
    virtual Result Do() = 0;

    /// For executors: takes back a Do that succeeded.
    virtual void Undo() = 0;
};

using ActionList = std::vector<InterfaceRef<IAction>>;

inline constexpr Guid kCompoundActionClassID{"C4A7E913-5B20-4D86-9F3E-71D08B6A2C45"};

/// Runs its actions in order, all of them or none. An empty one succeeds.
class ICompoundAction : public IAction
{
public:
    static constexpr Guid kIID{"0D93B7A4-E618-42C5-B0F7-84A25C1E6D39"};
    using Extends = IAction;

    virtual void AddAction(InterfaceRef<IAction> inAction) = 0;
    virtual bool IsEmpty() const = 0;
};

/// Runs actions and keeps each one that succeeded as one undo step. Sequences, selections, master clips,
/// markers and projects each are an executor with a history of their own.
class IActionExecutor : public ZULUnknown
{
public:
    static constexpr Guid kIID{"EC17FE2F-5FA5-4FFB-8199-ACE0812B077E"};

    virtual Result ExecuteAction(InterfaceRef<IAction> inAction) = 0;

    /// inProperties describe the step to the application, for its undo menu.
    virtual Result ExecuteActionWithProperties(InterfaceRef<IAction> inAction,
                                               InterfaceRef<IPropertyMap> inProperties) = 0;

    /// Takes the latest step back. False when there is none.
    virtual bool Undo() = 0;

    /// Those of the latest step; empty when it has none.
    virtual InterfaceRef<IPropertyMap> GetUndoProperties() const = 0;
};

/// inDo changes nothing when it fails. Since a history keeps the action, neither function may hold the
/// executor that will run it.
InterfaceRef<IAction> MakeAction(std::function<Result()> inDo, std::function<void()> inUndo);

/// A compound action from the component factory, holding inActions.
InterfaceRef<ICompoundAction> MakeCompoundAction(const ActionList& inActions = {});

/// Runs inActions as one undo step of inOwner, which must answer IActionExecutor.
template <class Owner>
Result ExecuteAsOneStep(const InterfaceRef<Owner>& inOwner, const ActionList& inActions)
{
    return ZUL::Require<IActionExecutor>(inOwner)->ExecuteAction(MakeCompoundAction(inActions));
}

} // namespace CV

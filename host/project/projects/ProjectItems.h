/*
 * Holds project items in two ways: a bin, whose list changes through actions, and a selection,
 * whose list is appended to directly.
 */
#pragma once

#include "actions/Editable.h"

#include <host/project/Project.h>

#include <host/foundation/Component.h>

namespace CV {

class Bin : public ZUL::Component<Bin, IBin>
{
public:
    static constexpr Guid kIID{"35A8F0C6-9E24-47D1-8B73-C6D1E40F92A8"};

    // Returned by value, so a caller's list does not follow later changes to the bin.
    ProjectItemList GetItems() const override { return *mItems; }

    InterfaceRef<IAction> CreateAddItemsAction(ProjectItemList inItems)
    {
        return mItems.CreateAppendAction(std::move(inItems));
    }

private:
    Editable<ProjectItemList> mItems;
};

class ProjectItemSelection : public ZUL::Component<ProjectItemSelection, IProjectItemSelection>
{
public:
    void AddItem(InterfaceRef<IProjectItem> inItem) override;
    ProjectItemList GetItems() const override { return mItems; }

private:
    ProjectItemList mItems;
};

} // namespace CV

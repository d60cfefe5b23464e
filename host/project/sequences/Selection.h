/*
 * Holds a fixed list of chosen items per media type. The items themselves, not copies, go into the
 * timeline, so PlanInsertion refuses a selection whose items are already placed.
 */
#pragma once

#include "actions/UndoHistory.h"
#include "sequences/ClipTrackItem.h"

#include <host/project/Selection.h>

namespace CV {

using SelectedItems = PerMediaType<ItemList>;

class Selection : public ZUL::Component<Selection, ITrackItemSelection, UndoHistory>
{
public:
    static constexpr Guid kIID{"86E4B09D-1F72-4A3C-B5E8-D03C97A1426B"};

    explicit Selection(SelectedItems inItems) : mItems(std::move(inItems)) {}

    const SelectedItems& GetItems() const { return mItems; }

    std::uint32_t GetItemCount() const override;
    std::vector<InterfaceRef<ITrackItem>> GetTrackItems(MediaType inType) const override;

private:
    const SelectedItems mItems;
};

} // namespace CV

#pragma once

#include "sequences/Selection.h"
#include "sequences/Timeline.h"

namespace CV {

/// What ISequenceEditor::CreateInsertSelectionAction does, for a time that is aligned already.
Plan PlanInsertion(Timeline& ioTimeline, const SelectedItems& inItems, TickTime inTime);

} // namespace CV

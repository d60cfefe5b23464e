/*
 * Joins a fresh editor to a sequence before each cue point test and gives the tests short ways to
 * add cue points, reach the sequence's markers, undo a step and make compound actions fail.
 */
#pragma once

#include "CuePointEditor.h"

#include "support/DescribedMedia.h"
#include "support/RunningModule.h"

#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>

#include <gmock/gmock.h>

namespace Ortiva {

/// An editor on a sequence of ten seconds.
class CuePointTest : public Testing::RunningModule
{
protected:
    CuePointTest() { mEditor->SetSequence(mSequence); }

    /// Answers the record with its id.
    CuePoint Add(CuePoint inCuePoint)
    {
        // AddCuePoint fills in the id of the record it is handed, which is why this copy can later
        // be passed to ModifyCuePoint.
        EXPECT_EQ(mEditor->AddCuePoint(inCuePoint), kResultOK);
        return inCuePoint;
    }

    CuePoint Add(std::u16string inName, double inSeconds)
    {
        return Add({std::move(inName), Testing::Seconds(inSeconds)});
    }

    InterfaceRef<CV::IMarkers> Markers() const
    {
        return ZUL::Require<CV::IMarkerOwner>(mSequence)->GetMarkers();
    }
    bool Undo() { return ZUL::Require<CV::IActionExecutor>(mSequence)->Undo(); }

    static std::u16string NamesOf(const CuePointList& inCuePoints)
    {
        // Names are joined without a separator, so tests need names that stay distinct when run
        // together.
        std::u16string names;
        for (const CuePoint& cuePoint : inCuePoints)
            names += cuePoint.name;
        return names;
    }

    /// Until the module next starts, every compound action answers kResultCancelled.
    static void BreakCompoundActions()
    {
        struct FailingCompound : ZUL::Component<FailingCompound, CV::ICompoundAction>
        {
            void AddAction(InterfaceRef<CV::IAction>) override {}
            bool IsEmpty() const override { return false; }
            Result Do() override { return kResultCancelled; }
            void Undo() override {}
        };
        // Takes over the class id under which compound actions are made, so an editor that exists
        // already is affected too.
        ZUL::ClassFactory::RegisterComponent<FailingCompound>(CV::kCompoundActionClassID, "FailingCompound");
    }

    const InterfaceRef<CV::ISequence> mSequence = Testing::SequenceLasting(10);
    const InterfaceRef<CuePointEditor> mEditor = ZUL::MakeComponent<CuePointEditor>();
};

} // namespace Ortiva

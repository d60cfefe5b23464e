#pragma once

#include <ortiva/CuePoint.h>

#include <host/project/Sequence.h>

namespace Ortiva {

/// Shows the markers of one sequence that carry cue data as cue points, and edits them through that
/// sequence's undo history. Make one with kCuePointEditorClassID, or ask an encoder for its own.
///
/// The editor tracks the cue points that SetSequence found and those that it added since. Editing before
/// SetSequence violates the input contract. A failure of the sequence's executor is passed on.
/// Callers make one call at a time.
class ICuePointEditor : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"8DD3CD83-A7DF-40EC-8202-5EF6621383F4"};

    /// The tracked cue points, by time.
    virtual CuePointList GetCuePoints() const = 0;

    /// On success, an id that was empty or already tracked is replaced by a new one. Answers
    /// kResultCuePointTimeTaken for the time of a tracked cue point, kResultCuePointBeforeStart for
    /// kTime_Invalid or a time before the sequence's start, and kResultCuePointAfterEnd for a time after its
    /// end.
    virtual Result AddCuePoint(CuePoint& ioCuePoint) = 0;

    /// Both answer kResultCuePointNotFound for an id that is not tracked.
    /// Modifying ignores the record's own id, and accepts any time, also one that ExportCuePoints refuses.
    virtual Result RemoveCuePoint(const Guid& inID) = 0;
    virtual Result ModifyCuePoint(const Guid& inID, const CuePoint& inCuePoint) = 0;

    /// Reads a cue point file. kResultCuePointFileNotParsed (unreadable, or not XML) and
    /// kResultCuePointFileMalformed change nothing.
    ///
    /// With inApply the file's cue points replace the tracked ones, and outCuePoints becomes GetCuePoints.
    /// Those after the sequence's end are skipped, which answers kResultCuePointAfterEnd; any other failure,
    /// such as two at one time, ends the import there and leaves outCuePoints alone.
    ///
    /// Without inApply, outCuePoints becomes the file's cue points, last one first and without ids. The
    /// sequence is not changed, but the editor forgets what it tracked.
    virtual Result ImportCuePoints(const std::u16string& inPath, CuePointList& outCuePoints,
                                   bool inApply) = 0;

    /// Writes the tracked cue points as a cue point file, with times to the nearest millisecond, so that
    /// ImportCuePoints reads them back. Writes nothing, and leaves an existing file as it was, on
    /// kResultFileOpenFailed, on kResultCuePointBeforeStart for a time that is invalid or before the start,
    /// and on kResultCuePointTimeTaken for two cue points in one millisecond. An empty path writes nothing
    /// and succeeds.
    virtual Result ExportCuePoints(const std::u16string& inPath) const = 0;

    /// Tracks the cue points of inSequence, which must not be empty, under new ids and in place of all
    /// others.
    virtual Result SetSequence(InterfaceRef<CV::ISequence> inSequence) = 0;

    /// Removes the tracked cue points in one undo step. None stays tracked, whatever the result.
    virtual Result RemoveAllCuePoints() = 0;
};

} // namespace Ortiva

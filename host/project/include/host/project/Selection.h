#pragma once

#include <host/project/Tracks.h>

namespace CV {

class IMasterClip;

class ITrackItemList : public ZULUnknown
{
public:
    static constexpr Guid kIID{"CF108118-6505-4FD8-A947-F3AB27BA8658"};

    /// Of both media types together.
    virtual std::uint32_t GetItemCount() const = 0;

    /// Each of them answers IClipTrackItem.
    virtual std::vector<InterfaceRef<ITrackItem>> GetTrackItems(MediaType inType) const = 0;
};

/// Track items that can be inserted into a sequence, once. Also answers IActionExecutor.
class ITrackItemSelection : public ITrackItemList
{
public:
    static constexpr Guid kIID{"A0D42E87-7B31-4596-8FC9-13E8B6F5D24A"};
    using Extends = ITrackItemList;
};

struct SelectionOptions
{
    TickTime inPoint; ///< the time in the master clip at which the items begin; not negative
    bool video = true;
    bool audio = true;
};

namespace TrackItemSelectionFactory {

/// One new item for each clip of the master clip that has anything left to play after the in point.
///
/// Video lasts the nearest whole number of frames at inFrameRate, at least one. Audio keeps its exact length,
/// unless it outlasts the video by less than a frame: it then ends with it, so as not to add a black frame.
InterfaceRef<ITrackItemSelection> CreateSelection(const InterfaceRef<IMasterClip>& inMasterClip,
                                                  FrameRate inFrameRate,
                                                  const SelectionOptions& inOptions = {});

} // namespace TrackItemSelectionFactory
} // namespace CV

/*
 * Turns a master clip into unplaced track items that run from an in point to the end of their
 * sources. Video durations are rounded to whole frames, and audio is cut back when it outlasts the
 * picture by less than a frame. Video must be selected first, because the audio fit measures
 * itself against the video items.
 */
#include "sequences/Selection.h"

#include <host/project/MasterClip.h>

#include <host/foundation/Contract.h>

#include <algorithm>

namespace CV {
namespace {

using tzamediatypes::kTime_Zero;

// Adding half a frame before ToFrame64 rounds to the nearest frame. At 100 ticks a frame, 260
// becomes 310, frame 3, so 300; 40 becomes 90, frame 0, which is raised to 1 so that no item ends
// up with zero length.
TickTime RoundToWholeFrames(TickTime inDuration, FrameRate inRate)
{
    if (inRate.IsZero())
        return inDuration;
    const TickTime halfFrame = TickTime::TicksToTime(inRate.GetTicksPerFrame() / 2);
    return TickTime::FrameToTime(std::max<std::int64_t>((inDuration + halfFrame).ToFrame64(inRate), 1),
                                 inRate);
}

/// Audio codecs pad their last block, which would otherwise lengthen the sequence by a frame without picture.
TickTime TrimOverhang(TickTime inAudioDuration, const ItemList& inVideoItems, FrameRate inRate)
{
    TickTime videoDuration;
    for (const auto& item : inVideoItems)
        videoDuration = std::max(videoDuration, item->GetDuration());

    // With a picture of 1000 and a frame of 100, audio of 1040 is cut to 1000, while 1100 is a
    // full frame longer and stays. Audio of 900 passes the test too, and min keeps it at 900.
    const bool endsWithVideo =
        !inVideoItems.empty() && inAudioDuration - videoDuration < TickTime::FrameToTime(1, inRate);
    return endsWithVideo ? std::min(inAudioDuration, videoDuration) : inAudioDuration;
}

ItemList SelectItems(const IMasterClip& inMasterClip, MediaType inType, TickTime inInPoint,
                     const std::function<TickTime(TickTime)>& inFitDuration)
{
    ItemList items;
    for (std::uint32_t index = 0; index < inMasterClip.GetClipCount(inType); ++index) {
        const auto clip = inMasterClip.GetClip(inType, index);
        // A source that ends at or before the in point gives no item, so positions in the result
        // can differ from clip indexes.
        if (const TickTime left = clip->GetSource()->GetDuration(inType) - inInPoint; left > kTime_Zero)
            items.push_back(ClipTrackItem::Create(clip, inInPoint, inFitDuration(left)));
    }
    return items;
}

} // namespace

std::uint32_t Selection::GetItemCount() const
{
    return static_cast<std::uint32_t>(mItems.video.size() + mItems.audio.size());
}

std::vector<InterfaceRef<ITrackItem>> Selection::GetTrackItems(MediaType inType) const
{
    return ListOf<ITrackItem>(mItems[inType]);
}

InterfaceRef<ITrackItemSelection>
TrackItemSelectionFactory::CreateSelection(const InterfaceRef<IMasterClip>& inMasterClip,
                                           FrameRate inFrameRate, const SelectionOptions& inOptions)
{
    // A negative in point would make the remaining duration longer than the source itself.
    tzacore::utility::InputContract(inOptions.inPoint >= kTime_Zero, "inOptions.inPoint >= kTime_Zero");
    const auto fitVideo = [&](TickTime inDuration) { return RoundToWholeFrames(inDuration, inFrameRate); };
    SelectedItems items;
    // Reads items.video when called, not when defined. If video was not asked for, that list is
    // empty and audio keeps its full length.
    const auto fitAudio = [&](TickTime inDuration) {
        return TrimOverhang(inDuration, items.video, inFrameRate);
    };

    if (inOptions.video)
        items.video = SelectItems(*inMasterClip, kMediaType_Video, inOptions.inPoint, fitVideo);
    if (inOptions.audio)
        items.audio = SelectItems(*inMasterClip, kMediaType_Audio, inOptions.inPoint, fitAudio);
    return ZUL::MakeComponent<Selection>(std::move(items));
}

} // namespace CV

#include "import/SourceTimecode.h"

#include <host/foundation/Strings.h>
#include <host/foundation/Timecode.h>
#include <host/xmp/Meta.h>

#include <optional>

namespace Zorrin {

using namespace tzacore::utility;
using namespace tzamediatypes;
using namespace VantrelXMP;

namespace {

bool IsDropFrameLabel(std::string_view inTimecode)
{
    return inTimecode.find_first_of(";.") != std::string_view::npos;
}

/// XMP names a format after the digits of its rate: 25Timecode, 23976Timecode, 2997NonDropTimecode. A rate
/// that has no timecode of its own counts Frames.
std::string FormatName(FrameRate inRate, bool inDropFrame)
{
    if (GetTimeDisplayForFrameRate(inRate, inDropFrame) == TimeDisplay::kFrames)
        return "Frames";
    std::string name = UTF16to8(NumberToString(inRate.GetValue(), /*inMinDecimals=*/0, /*inMaxDecimals=*/3));
    std::erase(name, '.');
    if (IsTimeDisplayDropFrame(GetTimeDisplayForFrameRate(inRate, /*inDropFrame=*/true)))
        name += inDropFrame ? "Drop" : "NonDrop";
    return name + "Timecode";
}

/// A container labels the frames of any rate on a clock of whole seconds. Where the rate has no timecode of
/// its own, the label counts on a clock of the rate itself, as samples do.
std::optional<TickTime> StartOfLabel(const std::string& inLabel, FrameRate inRate, TimeDisplay inDisplay)
{
    const TimeDisplay clock = inDisplay == TimeDisplay::kFrames ? TimeDisplay::kAudioSamples : inDisplay;
    return ZUL::Timecode::StringToTime(UTF8to16(inLabel), inRate, clock);
}

} // namespace

SV::BinaryData WithStartTimecode(const SV::BinaryData& inXMP, const Codec::SourceInfo& inContent)
{
    const FrameRate rate = inContent.video ? inContent.video->frameRate : kFrameRate_Zero;
    const bool dropFrame = IsDropFrameLabel(inContent.timecode);
    const TimeDisplay display = GetTimeDisplayForFrameRate(rate, dropFrame);
    const auto start = StartOfLabel(inContent.timecode, rate, display);
    if (!start || display == TimeDisplay::kAudioSamples)
        return inXMP;

    TXMPMeta meta = TXMPMeta::ParseFromBuffer(inXMP.GetBytes());
    if (meta.DoesPropertyExist(xmpDM::kStartTimecode))
        return inXMP;
    const std::u16string label = ZUL::Timecode(*start, rate, display).GetString();
    meta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat, FormatName(rate, dropFrame));
    meta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeValue, UTF16to8(label));
    // A count of frames means nothing without the rate that it counts in.
    if (display == TimeDisplay::kFrames && !meta.DoesPropertyExist(xmpDM::kVideoFrameRate))
        meta.SetProperty_Float(xmpDM::kVideoFrameRate, rate.GetValue());
    return SV::BinaryData(meta.SerializeToBuffer());
}

bool CountsInDropFrame(const Codec::SourceInfo& inContent, const SV::BinaryData& inXMP)
{
    if (!inContent.timecode.empty())
        return IsDropFrameLabel(inContent.timecode);
    const auto format =
        TXMPMeta::ParseFromBuffer(inXMP.GetBytes()).GetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat);
    return format == "2997DropTimecode" || format == "5994DropTimecode";
}

} // namespace Zorrin

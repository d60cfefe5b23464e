#include "import/SourceTimecode.h"

#include "import/FileMetadata.h"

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

/// The container's timecode as the start timecode, unless the XMP has one already. Answers whether it is
/// added.
bool AddStartTimecode(TXMPMeta& ioMeta, const Codec::SourceInfo& inContent)
{
    const FrameRate rate = inContent.video ? inContent.video->frameRate : kFrameRate_Zero;
    const bool dropFrame = IsDropFrameLabel(inContent.timecode);
    const TimeDisplay display = GetTimeDisplayForFrameRate(rate, dropFrame);
    const auto start = StartOfLabel(inContent.timecode, rate, display);
    if (!start || display == TimeDisplay::kAudioSamples || ioMeta.DoesPropertyExist(xmpDM::kStartTimecode))
        return false;
    const std::u16string label = ZUL::Timecode(*start, rate, display).GetString();
    ioMeta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat, FormatName(rate, dropFrame));
    ioMeta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeValue, UTF16to8(label));
    // A count of frames means nothing without the rate that it counts in.
    if (display == TimeDisplay::kFrames && !ioMeta.DoesPropertyExist(xmpDM::kVideoFrameRate))
        ioMeta.SetProperty_Float(xmpDM::kVideoFrameRate, rate.GetValue());
    return true;
}

bool CountsInDropFrame(const Codec::SourceInfo& inContent, const TXMPMeta& inMeta)
{
    if (!inContent.timecode.empty())
        return IsDropFrameLabel(inContent.timecode);
    const auto format = inMeta.GetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat);
    return format == "2997DropTimecode" || format == "5994DropTimecode";
}

/// The file's own text where the tree can keep it and is not changed: the application keeps the packet as
/// long as it keeps the source.
SV::BinaryData PacketToHandOut(std::string inFileText, const TXMPMeta& inMeta, bool inIsChanged)
{
    if (!inIsChanged && inMeta.CanKeepText(inFileText))
        return SV::BinaryData(std::move(inFileText));
    inFileText = std::string(); // before the tree's text is made
    return SV::BinaryData(inMeta.SerializeToBuffer());
}

} // namespace

SourceMetadata ReadSourceMetadata(std::u16string_view inPath, const Codec::SourceInfo& inContent)
{
    SourceTree read = ReadSourceTree(inPath);
    TXMPMeta meta = read.meta ? std::move(*read.meta) : TXMPMeta();
    const bool isStamped = AddStartTimecode(meta, inContent);
    const bool dropFrame = CountsInDropFrame(inContent, meta);
    if (!read.meta && !isStamped)
        return {.xmp = {}, .dropFrame = dropFrame};
    return {.xmp = PacketToHandOut(std::move(read.packet), meta, isStamped), .dropFrame = dropFrame};
}

} // namespace Zorrin

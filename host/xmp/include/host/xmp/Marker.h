#pragma once

#include <host/foundation/TickTime.h>
#include <host/xmp/Node.h>

namespace tzatemporalxmp {

using tzamediatypes::TickTime;

struct XMPCuePointParam
{
    std::string key;
    std::string value;

    bool operator==(const XMPCuePointParam&) const = default;
};

enum class MarkerField
{
    kName,
    kComment,
    kTypes, ///< words joined with ","
    kLocation,
    kTarget,
    kCuePointType,
};

enum class MarkerKind
{
    kInstant = 1,
    kSpan = 2,
    kSpokenWord = 3, ///< a piece of a transcript
};

/// The type of the tracks, and of the markers, that hold a transcript.
inline constexpr std::string_view kSpeechType = "Speech";

/// One marker, as a value. It carries along all that the packet said about it, known to us or not.
class XMPTemporalMetadataInfo
{
public:
    XMPTemporalMetadataInfo(TickTime inStart, TickTime inDuration);

    /// A marker read from inNode, an item of a track of the type inTrackType, which it shares with its owner
    /// without a copy. Its times are those that SetTiming gives it. The node must not change while the marker
    /// lives; an edit of the marker changes a copy.
    XMPTemporalMetadataInfo(std::shared_ptr<const VantrelXMP::Node> inNode,
                            std::shared_ptr<const std::string> inTrackType);

    TickTime GetStart() const { return mStart; }

    /// kTime_Max for a marker without an end.
    TickTime GetDuration() const { return mDuration; }
    void SetTiming(TickTime inStart, TickTime inDuration);

    MarkerKind GetKind() const;

    /// Empty for a field that is not there. A marker without types has those of the track it was read from.
    std::string_view GetMarkerField(MarkerField inField) const;

    /// An empty text removes the field.
    void SetMarkerField(MarkerField inField, std::string_view inText);

    std::vector<XMPCuePointParam> GetCuePointParams() const;
    void SetCuePointParams(const std::vector<XMPCuePointParam>& inParams);

private:
    friend class XMPTrack;

    XMPTemporalMetadataInfo(VantrelXMP::Node inNode, std::shared_ptr<const std::string> inTrackType);

    /// Copies share the node until one of them is edited. The times in it are those that were read. The node
    /// itself is not const, so that the last owner may take it.
    VantrelXMP::Node& EditNode();

    std::shared_ptr<const VantrelXMP::Node> mNode;
    std::shared_ptr<const std::string> mTrackType;
    TickTime mStart;
    TickTime mDuration;
};

} // namespace tzatemporalxmp

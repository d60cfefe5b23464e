#pragma once

#include <string_view>

/// The IDs of the exporters' parameters. A module has those that mean something for its format.
namespace RQ {

inline constexpr std::u16string_view kExporterMultiGroup = u"VNTLExporterMultiGroup";

inline constexpr std::u16string_view kParamVideoWidth = u"VNTLVideoWidth";   ///< int32
inline constexpr std::u16string_view kParamVideoHeight = u"VNTLVideoHeight"; ///< int32
inline constexpr std::u16string_view kParamVideoFPS = u"VNTLVideoFPS";       ///< int64: ticks per frame

/// A point, the pixel's width and height; but an int32 AspectCode in the H.264 module.
inline constexpr std::u16string_view kParamVideoAspect = u"VNTLVideoAspect";

/// int32, as CVToSDKFieldType answers it.
inline constexpr std::u16string_view kParamVideoFieldType = u"VNTLVideoFieldType";

/// int32: the constant rate factor, from 1 (best) to 51 (smallest).
inline constexpr std::u16string_view kParamVideoQuality = u"VNTLVideoQuality";

/// bool: a numbered file for each frame, in place of one still.
inline constexpr std::u16string_view kParamStillSequence = u"VNTLStillSequence";

inline constexpr std::u16string_view kParamAudioSampleRate = u"VNTLAudioSampleRate"; ///< int32: Hz
inline constexpr std::u16string_view kParamAudioBitrate = u"VNTLAudioBitrate";       ///< int32: kbit/s

/// int32: an SV::AudioChannelType.
inline constexpr std::u16string_view kParamAudioChannelType = u"VNTLAudioChannelType";

} // namespace RQ

#pragma once

#include <host/foundation/InterfaceRef.h>
#include <host/foundation/MediaTypes.h>
#include <host/foundation/PixelAspectRatio.h>
#include <host/foundation/TickTime.h>

/// Corvel, the project model: sequences of tracks of clips, their effects and markers, and the undoable
/// actions that are the only way to edit them.
///
/// The model takes no locks. One thread at a time uses a sequence and all that it holds, so a renderer copies
/// what it needs before it starts a thread of its own. A handle may be released on any thread.
/// An empty handle where an object is needed raises ZUL::NullInterfaceException.
namespace CV {

using SV::AudioChannelType;
using tzacore::utility::Guid;
using tzamediatypes::FieldType;
using tzamediatypes::FrameRate;
using tzamediatypes::PixelAspectRatio;
using tzamediatypes::TickTime;
using ZUL::InterfaceRef;
using ZUL::ParamRect;
using ZUL::Result;
using ZUL::ZULUnknown;

enum class MediaType
{
    kVideo,
    kAudio,
};

inline constexpr MediaType kMediaType_Video = MediaType::kVideo;
inline constexpr MediaType kMediaType_Audio = MediaType::kAudio;

struct VideoFormat
{
    FrameRate frameRate;
    ParamRect frameRect;
    PixelAspectRatio pixelAspectRatio;
    FieldType fieldType = FieldType::kProgressive;
};

struct AudioFormat
{
    FrameRate sampleRate;
    AudioChannelType channelType = AudioChannelType::kStereo;
};

} // namespace CV

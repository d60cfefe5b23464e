#pragma once

#include "libav/FilterStream.h"
#include "read/SoundReader.h"

#include <host/codec/Export.h>

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace Codec {

/// The samples of a plan from a time onwards. Raises SourceFailure and Failure.
class AudioRenderer
{
public:
    AudioRenderer(const std::optional<AudioPlan>& inPlan, const AudioFormat& inFormat,
                  AVSampleFormat inSampleFormat, TickTime inStart, const std::stop_token& inStop);

    /// Has the format, channels and rate of the blocks, and no samples.
    const AVFrame& GetModel() const { return *mModel; }

    MutableFrame NextBlock(int inCount);

private:
    void OpenSound(const AudioPlan& inPlan, TickTime inStart, const std::stop_token& inStop);
    void Convert(const AVFrame& inBlock);
    FilterChain ConversionOf(const AVFrame& inBlock) const;

    const MutableFrame mModel = NewFrame();
    const FrameRate mRate;
    std::unique_ptr<SoundReader> mSound;
    FrameRate mOwnRate;     ///< of the source
    FrameRate mPlayingRate; ///< of the source, with its override
    FilterStream mConverter;
    std::unique_ptr<AVAudioFifo, FreeDirectly<av_audio_fifo_free>> mConverted;

    // In samples of the output.
    std::int64_t mPosition = 0;
    std::int64_t mSoundStart = 0;
    std::int64_t mSoundEnd = 0;
};

/// 0 for an unknown type.
int ChannelCountOf(SV::AudioChannelType inType);

} // namespace Codec

#pragma once

#include "Failure.h"
#include "libav/Log.h"
#include "read/FileTypes.h"

#include <functional>

namespace Codec {

/// Reads the packets of one local file, and never opens another. Raises SourceFailure.
/// Its times are the file's own, which need not start at zero.
class Demuxer
{
public:
    Demuxer(std::u16string inPath, std::stop_token inStop);
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    /// Reads as far ahead as it takes to learn the streams' formats and rates.
    void FindStreamInfo();

    const KnownFileType& GetType() const { return *mType; }

    /// False for a file that may only have the name of its type, and so is no damaged one of that type.
    bool HasSignature() const { return mHasSignature; }

    /// Valid until the next Rewind or SeekUntil.
    AVFormatContext& GetContext() const { return *mContext; }

    /// The main picture or sound; null when there is none. Cover art is no picture.
    AVStream* FindMainStream(AVMediaType inType) const;

    /// The stream's next packet; empty at its end.
    Packet Read(int inStream);

    void Rewind();

    /// Seeks to inTime, and then further and further back, until inTry likes what it reads there; files
    /// differ in how near their seeks land. The last try, whatever it answers, is from the very beginning.
    void SeekUntil(TickTime inTime, const std::function<bool()>& inTry);

private:
    void OpenFile();
    void Open();
    const AVInputFormat& Identify();
    void PrepareToRead();
    bool Seek(TickTime inTime);
    bool HasSettled(const AVPacket& inPacket);
    void ReadOnly(int inStream);
    void CheckHeader(int inStatus) const;
    void CheckRead(int inStatus, ZUL::Result inMeaning) const;

    const std::u16string mPath;
    const std::stop_token mStop;
    DamageWatch mDamage;
    IOContext mFile;
    std::unique_ptr<AVFormatContext, FreeThroughAddress<avformat_close_input>> mContext;
    const KnownFileType* mType = nullptr;
    bool mHasSignature = false;
    bool mHasStreamInfo = false;
    bool mIsAtBeginning = true;
    int mDoubtfulTimes = 0;
};

} // namespace Codec

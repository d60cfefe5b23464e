#pragma once

#include "libav/Libav.h"

#include <host/foundation/SafeSave.h>

namespace Codec {

/// A file that is written under a temporary name, and vanishes unless it is committed.
/// Raises Failure, with the exporter code that fits the system's error.
class OutputFile
{
public:
    OutputFile(std::u16string inPath, std::stop_token inStop);

    /// Keeps the temporary file in inFolder, which outlives this.
    OutputFile(std::u16string inPath, std::stop_token inStop,
               const tzacore::filesupport::TemporaryFolder& inFolder);

    const std::u16string& GetPath() const { return mPath; }
    const std::u16string& GetTemporaryPath() const { return mSave.GetTempFile().FullPath(); }
    std::string GetTemporaryURL() const { return FileURL(GetTemporaryPath()); }

    /// Until Close.
    AVIOContext& GetStream() { return *mStream; }

    /// For the status of any operation that writes to the stream.
    void CheckWrite(int inStatus) const;

    void Close();

    /// After Close, gives the file its real name. Until then the temporary file stays locked, also while
    /// others write into it in place.
    void Commit();

private:
    void Open();

    const std::u16string mPath;
    const std::stop_token mStop;
    tzacore::filesupport::SafeSave mSave;
    IOContext mStream;
};

} // namespace Codec

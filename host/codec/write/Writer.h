#pragma once

#include "write/Encoder.h"

#include <vector>

namespace Codec {

/// Encodes frames into an export's files. Destroyed before Commit, it leaves no trace. Raises Failure.
class Writer
{
public:
    virtual ~Writer() = default;

    /// A picture or a block of sound, whose timestamp counts the frames or samples before it.
    virtual void Write(const AVFrame& inFrame) = 0;

    /// Completes and closes the files, still under their temporary names.
    virtual void Finish() = 0;

    /// After Finish: the names that the files take, and where they are until then.
    virtual std::vector<std::u16string> GetPaths() const = 0;
    virtual std::vector<std::u16string> GetTemporaryPaths() const = 0;

    /// Gives the files their names.
    virtual void Commit() = 0;
};

struct Encoders
{
    std::optional<Encoder> video;
    std::optional<Encoder> audio;
};

std::unique_ptr<Writer> MakeMovieWriter(const ExportSettings& inSettings, Encoders inEncoders,
                                        const std::stop_token& inStop);
std::unique_ptr<Writer> MakeStillWriter(const ExportSettings& inSettings, Encoder inEncoder,
                                        const std::stop_token& inStop);

} // namespace Codec

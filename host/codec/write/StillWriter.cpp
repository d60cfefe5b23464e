/*
 * Writes still images, turning each packet from the encoder into a file of its own. Write and
 * Finish both go through Encode, which opens, fills and closes one OutputFile for each packet. The
 * files stay in mFiles under temporary names until Commit renames them.
 */
#include "write/Formats.h"
#include "write/OutputFile.h"
#include "write/Writer.h"

#include <deque>
#include <optional>

namespace Codec {
namespace {

/// Each packet is a whole file.
class StillWriter : public Writer
{
public:
    StillWriter(ExportSettings inSettings, Encoder inEncoder, std::stop_token inStop)
        : mSettings(std::move(inSettings)), mEncoder(std::move(inEncoder)), mStop(std::move(inStop)),
          mTemporaries(std::in_place, tzacore::filesupport::File(mSettings.path).Parent())
    {}

    void Write(const AVFrame& inFrame) override { Encode(&inFrame); }
    void Finish() override { Encode(nullptr); }

    std::vector<std::u16string> GetPaths() const override { return Collect(&OutputFile::GetPath); }
    std::vector<std::u16string> GetTemporaryPaths() const override
    {
        return Collect(&OutputFile::GetTemporaryPath);
    }

    void Commit() override
    {
        for (OutputFile& file : mFiles)
            file.Commit();
        mTemporaries.reset();
    }

private:
    std::vector<std::u16string> Collect(const std::u16string& (OutputFile::*inPathOf)() const) const
    {
        std::vector<std::u16string> paths;
        for (const OutputFile& file : mFiles)
            paths.push_back((file.*inPathOf)());
        return paths;
    }

    void Encode(const AVFrame* inFrame)
    {
        mEncoder.Encode(inFrame, [this](const AVPacket& inPacket) {
            OutputFile& file =
                mFiles.emplace_back(OutputPathOf(mSettings, std::ssize(mFiles)), mStop, *mTemporaries);
            // avio_write returns nothing. Its errors stay in the stream, where Close finds them
            // and raises.
            avio_write(&file.GetStream(), inPacket.data, inPacket.size);
            file.Close();
        });
    }

    const ExportSettings mSettings;
    Encoder mEncoder;
    // Declared before mFiles, so that on destruction the files go before the folder that holds
    // them.
    const std::stop_token mStop;
    /// A sequence may have more files than the process may hold descriptors, one to each file's lock.
    std::optional<tzacore::filesupport::TemporaryFolder> mTemporaries;
    // A deque adds elements without moving those it has, which OutputFile needs because its const
    // members and open stream stay put.
    std::deque<OutputFile> mFiles;
};

} // namespace

std::unique_ptr<Writer> MakeStillWriter(const ExportSettings& inSettings, Encoder inEncoder,
                                        const std::stop_token& inStop)
{
    return std::make_unique<StillWriter>(inSettings, std::move(inEncoder), inStop);
}

} // namespace Codec

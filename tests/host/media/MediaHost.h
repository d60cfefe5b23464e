#pragma once

#include "support/Host.h"
#include "support/Media.h"

#include <host/media/ExporterManager.h>
#include <host/media/Importer.h>
#include <host/project/MediaInfo.h>
#include <host/project/Sequence.h>

#include <gmock/gmock.h>

namespace Testing {

/// Runs the importer and the exporter host, and leads from a file to an exporter for it.
class MediaHost : public testing::Test
{
protected:
    struct Imported
    {
        ZUL::Result result = ZUL::kResultOK;
        ZUL::InterfaceRef<CV::Deprecated::IMediaInfo> mediaInfo;
        SV::BinaryData xmp;
        Zorrin::MediaProperties properties;
    };

    static constexpr Zorrin::ImportDefaults kDefaults{
        tzamediatypes::kFrameRate_VideoPAL, tzamediatypes::kFrameRate_Audio32000, {0, 0, 64, 48}, {}};

    MediaHost();
    ~MediaHost() override;

    static Imported Import(const std::filesystem::path& inPath);
    static Imported ImportBars(std::u16string_view inSeconds,
                               const Zorrin::ImportDefaults& inFormat = kDefaults);

    /// Of the media's video format, and stereo at its sample rate.
    static ZUL::InterfaceRef<CV::ISequence> MakeSequence(const Imported& inMedia);

    /// Of the module that writes inOutput, and set up to write all of the sequence to that work file.
    static ZUL::InterfaceRef<RQ::IExporter> MakeExporter(const ZUL::InterfaceRef<CV::ISequence>& inSequence,
                                                         const std::filesystem::path& inOutput);
    static ZUL::InterfaceRef<RQ::IExporter> MakeExporter(const Imported& inMedia,
                                                         const std::filesystem::path& inOutput);

    /// Starts the export and waits for it; also answers a refusal.
    static ZUL::Result Export(RQ::IExporter& ioExporter);
};

} // namespace Testing

/*
 * Runs jobs to different ends, has the encoder report them to the event log and compares the text
 * that was logged. TakeReport reads the log, removes what differs from run to run and deletes the
 * file, so each call returns only what was written since the call before. Scripted exporters
 * supply the outcomes and an unknown module, while the test of preset and frame names uses the
 * QuickTime file type without a script.
 */
#include "ScriptedEncoder.h"

#include <host/media/EventService.h>
#include <host/media/ParamIDs.h>

#include <sstream>

namespace Ortiva {
namespace {

using namespace Testing;

/// The lines of the event log since the last call, without their record numbers and the random ID.
std::string TakeReport()
{
    std::istringstream log(RQ::GetEventLogFile().Read().value_or(""));
    RQ::GetEventLogFile().Delete();
    std::string report;
    // Reading `record` takes the number off the front, and the rest of the line is kept without
    // its leading blanks.
    for (std::string record, line; log >> record && std::getline(log >> std::ws, line);) {
        // Cuts the line at its first blank or equals sign, so "ID=" with a valid ID becomes "ID".
        // An ID that does not parse stays whole and makes the comparison fail.
        if (line.starts_with("Data/Encode/EncodeJob ") ||
            (line.starts_with("ID=") && Guid::Parse(line.substr(3))))
            line.resize(line.find_first_of(" ="));
        report += line + ';';
    }
    return report;
}

bool Contains(const std::string& inReport, const std::string& inPart)
{
    return inReport.find(inPart) != std::string::npos;
}

using JobReportTest = RunningModule;
using ScriptedJobReport = ScriptedEncoder;

TEST_F(ScriptedJobReport, TellsHowTheJobEnded)
{
    Job job(NewEncoder());
    // A report needs an applied preset; without one it raises.
    job.encoder->ApplyPreset(Ask(job.encoder, &IEncoder::CreatePresetFromSettings));
    const std::pair<Result, std::string> cases[] = {
        {kResultOK, "Success;"},
        {kResultCancelled, "Cancelled;"},
        {RQ::kExporterDiskFull, "Failure;FailureType=DiskFull;"},
        {ZUL::MakeResult(0xA0070214), "Failure;FailureType=Unknown;"},
    };
    for (const auto& [result, outcome] : cases) {
        RunJob(job, result);
        job.encoder->ReportEncodeJob(kClientNameKOV, u"MooV");
        EXPECT_EQ(TakeReport(), "Data/Encode/EncodeJob;ClientName=KOV;ExportModule=H264;PresetName=Custom;"
                                "FrameSize=Audio Export;FrameRate=NA;ID;OutputExtension=.mp4;"
                                "InputFileType=MooV;Encoding=" +
                                    outcome);
    }

    // A job that never got going is reported as a failure too.
    script.starts = false;
    RunJob(job);
    job.encoder->ReportEncodeJob(kClientNameKOV, u"MooV");
    EXPECT_TRUE(Contains(TakeReport(), "Encoding=Failure;"));
}

TEST_F(ScriptedJobReport, NeedsAPresetAndNamesAnUnknownModuleByItsCodes)
{
    script.fileType = ZUL::FourCC("new!");
    EXPECT_THROW(NewEncoder()->ReportEncodeJob(kClientNameMotiva, u""), ZUL::NullInterfaceException);
    // The part logged before the exception remains. An unknown module is named in hexadecimal,
    // starting with its file type: "new!" is 6E 65 77 21.
    EXPECT_EQ(TakeReport(), "Data/Encode/EncodeJob;ClientName=Motiva;ExportModule=6E657721_4B4F5620;");
}

TEST_F(JobReportTest, NamesThePresetAndTheFrameAsTheUserSawThem)
{
    const auto encoder = MakeEncoder(MakeSource(), RQ::kFileTypeQuickTime);
    const auto preset = Ask(encoder, &IEncoder::CreatePresetFromSettings);
    preset->SetPresetName(u"Größe");
    encoder->ApplyPreset(preset);
    const auto params = Ask(encoder, &IEncoder::GetExportParamContainer);
    const auto reportAt = [&](FrameRate inRate) {
        // The parameter holds the length of a frame in ticks, not frames per second.
        SV::SetParamValue(*params, RQ::kParamVideoFPS, inRate.GetTicksPerFrame());
        encoder->ReportEncodeJob(kClientNameKOV, u"");
        return TakeReport();
    };

    EXPECT_TRUE(Contains(reportAt(tzamediatypes::kFrameRate_23976),
                         "ExportModule=QuickTime;PresetName=Größe;FrameSize=720x576;FrameRate=23.976;"));
    // 22/3 is 7.333..., which is reported with two decimals, whereas 23.976 above keeps three.
    EXPECT_TRUE(Contains(reportAt(FrameRate::FromRatio(22, 3)), "FrameRate=7.33;"));
    EXPECT_TRUE(Contains(reportAt(FrameRate()), "FrameRate=NA;"));
}

} // namespace
} // namespace Ortiva

// ortiva-encode: the smallest real application on Ortiva. Each option is a call on the library.

#include "Inputs.h"
#include "Job.h"
#include "Settings.h"

#include <ortiva/Descriptions.h>
#include <ortiva/FileHelpers.h>
#include <ortiva/Module.h>

#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <iostream>

using namespace Ortiva;

namespace {

// Encode declares this first, so it is destroyed last: the library stops after the encoder and the
// source are gone, also when an exception leaves Encode.
struct RunningLibrary
{
    RunningLibrary() { Initialize(); }
    ~RunningLibrary() { Terminate(); }
};

void RaiseIfFailed(Result inResult, const std::u16string& inOutput)
{
    // Tested before the general case so that an abort gets its own exit code, 130; the other
    // failures here end with 1.
    if (inResult == kResultCancelled)
        throw Failure(inOutput, u"Aborted.", kExitAborted);
    if (inResult == kResultExporterNotStarted)
        throw Failure(inOutput, u"The encode could not start with these settings.");
    if (Failed(inResult)) {
        std::u16string text;
        ExportResultToErrorString(inResult, text);
        throw Failure(inOutput, text);
    }
}

void ListOutputs(const IEncoder& inEncoder)
{
    std::vector<std::u16string> files;
    std::vector<std::u16string> written;
    inEncoder.GetOutputFiles(files);
    // The encoder's list names the job's files, and only those found on disk are reported as
    // written.
    AnyFilePresentOnDisk(files, written);
    for (const std::u16string& file : written)
        std::cout << "Wrote " << tzacore::utility::UTF16to8(file) << '\n';

    std::vector<std::u16string> unwritten;
    inEncoder.GetUnwrittenFiles(unwritten);
    // A sidecar that could not be written is only a warning: nothing is thrown, so the exit code
    // stays 0.
    for (const std::u16string& file : unwritten) {
        std::cerr << "ortiva-encode: " << tzacore::utility::UTF16to8(file)
                  << ": The XMP sidecar could not be written.\n";
    }
}

/// Why the output did not reach the device-preview application; empty when it did or was not to.
std::string_view HandOffFailure(DevicePreviewResult inResult)
{
    switch (inResult) {
    case DevicePreviewResult::kNotInstalled:
        return "no device-preview application is installed";
    case DevicePreviewResult::kNotRunning:
        return "the device-preview application did not start";
    case DevicePreviewResult::kMessagingOff:
        return "messaging is off in this process";
    default:
        return {};
    }
}

/// The encode has succeeded whatever this says.
void ReportHandOff(const IEncoder& inEncoder, const std::u16string& inOutput)
{
    if (const std::string_view failure = HandOffFailure(inEncoder.GetDevicePreviewResult());
        !failure.empty()) {
        std::cerr << "ortiva-encode: " << tzacore::utility::UTF16to8(inOutput)
                  << ": Not handed to the device preview: " << failure << ".\n";
    }
}

void Encode(const Options& inOptions)
{
    const RunningLibrary library;

    const Source source = OpenSource(inOptions.source);
    PrintSummary(source);
    // An out point past the end is cut to it. With a 10 s source, 20 s becomes 10 s, and an in
    // point of 10 s or later is refused, as nothing would be left to encode.
    const TickTime end = std::min(inOptions.out, source.sequence->GetEndTime());
    if (inOptions.in >= end)
        throw Failure(u"--in", u"The source ends before that.");

    const auto encoder = CreateEncoder(source, inOptions);
    // Must come before SavePreset, which writes a file and could otherwise overwrite the source or
    // the preset that was read.
    RefuseToWriteInputs(*encoder, inOptions);
    if (inOptions.savePreset)
        SavePreset(*encoder, *inOptions.savePreset);

    const Result result = RunJob(*encoder, inOptions.output, inOptions.in, end);
    // Comes before RaiseIfFailed, which may throw, so that failed and aborted jobs are reported
    // too.
    if (inOptions.preset)
        encoder->ReportEncodeJob(kClientNameKOV, ZUL::PathUtils::GetExtensionPart(inOptions.source));
    RaiseIfFailed(result, inOptions.output);
    ListOutputs(*encoder);
    ReportHandOff(*encoder, inOptions.output);
    // Stays last: it may end the process without unwinding, which skips Terminate and whatever
    // would follow. RaiseIfFailed has already thrown for a job that failed.
    EndIfSignalled();
}

} // namespace

int main(int argc, char** argv)
{
    // A signal after a whole job ends the program without flushing anything.
    std::cout << std::unitbuf;
    try {
        const auto parsed = ParseOptions(argc, argv);
        if (const auto* const exitCode = std::get_if<ExitCode>(&parsed))
            return *exitCode;
        Encode(std::get<Options>(parsed));
        return kExitDone;
    } catch (const std::exception& error) {
        std::cerr << "ortiva-encode: " << error.what() << '\n';
        // Only a Failure brings its own exit code; any other standard exception ends with 1.
        // Encode has been unwound by now, so the library has already been stopped.
        const auto* const failure = dynamic_cast<const Failure*>(&error);
        return failure ? failure->exitCode : kExitFailed;
    }
}

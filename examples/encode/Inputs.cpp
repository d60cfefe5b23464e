#include "Inputs.h"

#include <host/foundation/PathUtils.h>

namespace {

/// A file of the job, and the option or the argument that names it.
struct JobFile
{
    std::u16string role;
    std::u16string path;
};

std::vector<JobFile> Inputs(const Options& inOptions)
{
    std::vector<JobFile> inputs{{u"SOURCE", inOptions.source}};
    if (inOptions.preset)
        inputs.push_back({u"--preset", *inOptions.preset});
    if (inOptions.cuePoints)
        inputs.push_back({u"--cue-points", *inOptions.cuePoints});
    return inputs;
}

/// The encoder's own list, which names the output and the sidecar as the library will write them.
std::vector<JobFile> Outputs(const Ortiva::IEncoder& inEncoder, const Options& inOptions)
{
    std::vector<std::u16string> files;
    inEncoder.GetOutputFiles(files);
    std::vector<JobFile> outputs;
    for (std::u16string& file : files) {
        std::u16string role = outputs.empty() ? u"OUTPUT" : u"The XMP sidecar " + file;
        outputs.push_back({std::move(role), std::move(file)});
    }
    if (inOptions.savePreset)
        outputs.push_back({u"--save-preset", *inOptions.savePreset});
    return outputs;
}

/// Neither needs to be there yet.
bool IsSameName(const std::u16string& inFirst, const std::u16string& inSecond)
{
    using ZUL::PathUtils::ToNormalizedPath;
    return ZUL::PathUtils::IsSameFile(inFirst, inSecond) ||
           ToNormalizedPath(inFirst) == ToNormalizedPath(inSecond);
}

} // namespace

void RefuseToWriteInputs(const Ortiva::IEncoder& inEncoder, const Options& inOptions)
{
    const std::vector<JobFile> outputs = Outputs(inEncoder, inOptions);
    for (const JobFile& input : Inputs(inOptions)) {
        for (const JobFile& output : outputs) {
            // By device and inode: what is not there yet is no input.
            if (ZUL::PathUtils::IsSameFile(input.path, output.path))
                throw Failure(output.role, u"It is the file of " + input.role + u", which the job reads.",
                              kExitUsage);
        }
    }
    if (inOptions.savePreset && IsSameName(*inOptions.savePreset, inOptions.output))
        throw Failure(u"--save-preset", u"It names the same file as OUTPUT.", kExitUsage);
}

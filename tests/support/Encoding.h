#pragma once

#include "support/Host.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/EncoderFactory.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>

#include <stdexcept>

/// Running encodes through the public interfaces, inside a RunningModule. All inline, so that a test may link
/// either form of the library.
namespace Testing {

inline ZUL::InterfaceRef<Ortiva::IEncoderFactory> Encoders()
{
    return ZUL::RequireInstance<Ortiva::IEncoderFactory>(Ortiva::kEncoderFactoryClassID);
}

/// Empty when the source does not open.
inline ZUL::InterfaceRef<CV::ISequence> OpenSource(const std::filesystem::path& inPath)
{
    ZUL::InterfaceRef<CV::ISequence> sequence;
    Encoders()->CreateSequenceForFile(Wide(inPath), sequence);
    return sequence;
}

inline ZUL::InterfaceRef<Ortiva::IEncoder> MakeEncoder(const ZUL::InterfaceRef<CV::ISequence>& inSource,
                                                       std::uint32_t inFileType = RQ::kFileTypeH264,
                                                       std::uint32_t inCreationFlags = 0)
{
    for (const auto& module : Encoders()->GetExporterModules()) {
        if (module->GetFileType() == inFileType)
            return Encoders()->CreateEncoder(inSource, nullptr, module, {}, inCreationFlags);
    }
    throw std::invalid_argument("no exporter module has that file type");
}

/// What a getter of the encoder stores in its out argument: Ask(encoder, &IEncoder::GetOutputPreview).
template <class Answer>
Answer Ask(const ZUL::InterfaceRef<Ortiva::IEncoder>& inEncoder,
           ZUL::Result (Ortiva::IEncoder::*inGet)(Answer&))
{
    Answer answer;
    ((*inEncoder).*inGet)(answer);
    return answer;
}

template <class Answer>
Answer Ask(const ZUL::InterfaceRef<Ortiva::IEncoder>& inEncoder,
           ZUL::Result (Ortiva::IEncoder::*inGet)(Answer&) const)
{
    Answer answer;
    ((*inEncoder).*inGet)(answer);
    return answer;
}

inline void SetCrop(const ZUL::InterfaceRef<Ortiva::IEncoder>& inEncoder, Ortiva::CropType inType,
                    const ZUL::ParamRect& inAmounts)
{
    const auto filters = Ask(inEncoder, &Ortiva::IEncoder::GetStandardFilters);
    filters->SetCropEnabled(true);
    filters->SetCropType(inType);
    filters->SetCropRect(inAmounts);
}

/// As a user does in the "Filters" tab.
inline void SetBlur(const ZUL::InterfaceRef<Ortiva::IEncoder>& inEncoder, double inBlurriness,
                    std::int32_t inDimension = 0)
{
    const auto tab = Ask(inEncoder, &Ortiva::IEncoder::GetFilterParamContainer);
    SV::SetGroupEnabled(*tab, Ortiva::kBlurGroup, true);
    SV::SetParamValue(*tab, Ortiva::kParamBlurriness, inBlurriness);
    SV::SetParamValue(*tab, Ortiva::kParamBlurDimension, inDimension);
    bool changed = false;
    for (const auto id : {Ortiva::kBlurGroup, Ortiva::kParamBlurriness, Ortiva::kParamBlurDimension})
        inEncoder->ParamChanged(Ortiva::kFiltersMultiGroup, id, changed);
}

/// Holds an encoder and logs what it says.
class Job : public MessageLog
{
public:
    explicit Job(ZUL::InterfaceRef<Ortiva::IEncoder> inEncoder) : encoder(std::move(inEncoder))
    {
        encoder->AddListener(this);
    }

    ~Job() override { encoder->RemoveListener(this); }

    std::size_t Completions() const { return All<ZUL::OperationCompleteMessage>().size(); }

    /// The range is in seconds; an end of 0 is the source's.
    ZUL::Result Start(const std::filesystem::path& inOutput, double inStart = 0, double inEnd = 0)
    {
        using tzamediatypes::TickTime;
        mCompletionsBeforeStart = Completions();
        return encoder->StartEncode(Wide(inOutput), TickTime::SecondsToTime(inStart),
                                    TickTime::SecondsToTime(inEnd));
    }

    /// Pumps until the job that was started last has completed, and answers its result.
    ZUL::Result Wait()
    {
        if (!PumpUntil([this] { return Completions() > mCompletionsBeforeStart; }))
            throw std::runtime_error("the job did not complete");
        return encoder->GetEncodeResult();
    }

    /// The encode result, of a start that failed too.
    ZUL::Result Run(const std::filesystem::path& inOutput, double inStart = 0, double inEnd = 0)
    {
        return ZUL::Succeeded(Start(inOutput, inStart, inEnd)) ? Wait() : encoder->GetEncodeResult();
    }

    const ZUL::InterfaceRef<Ortiva::IEncoder> encoder;

private:
    std::size_t mCompletionsBeforeStart = 0;
};

} // namespace Testing

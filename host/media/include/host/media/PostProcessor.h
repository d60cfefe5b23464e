#pragma once

#include <host/foundation/Station.h>
#include <host/media/ExporterParams.h>

/// The post-encode host: what happens to the files of a finished encode. This one can deliver copies of
/// them to a folder.
namespace Kelloway {

inline constexpr std::u16string_view kMultiGroup = u"KellowayMultiGroup";
inline constexpr std::u16string_view kDeliveryGroup = u"KellowayDeliveryGroup";   ///< off by default
inline constexpr std::u16string_view kDeliveryFolder = u"KellowayDeliveryFolder"; ///< string

struct OperationProgressMessage : ZUL::MessageImpl<OperationProgressMessage>
{
    OperationProgressMessage(std::u16string inDescription, float inProgress, bool inFailed)
        : description(std::move(inDescription)), progress(inProgress), failed(inFailed)
    {}

    std::u16string description;
    float progress; ///< from 0 to 1
    bool failed;    ///< the description tells of a step that did not work
};

/// Serves one encode job. While Finish runs, another thread may replace the parameter container, but must not
/// change a value in it.
class IPostProcessor : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"A41F0C93-6B2E-4D78-8C15-3F9E7D20B6A5"};

    /// Listeners hear OperationProgressMessage and nothing else, on the thread that calls Finish.
    virtual void AddListener(ZUL::Listener* inListener) = 0;
    virtual void RemoveListener(ZUL::Listener* inListener) = 0;

    /// The parameters themselves. After changing one, call OnParamChanged.
    virtual SV::ParamContainerRef GetParamContainer() const = 0;

    /// The parameters become a new container: the defaults, with inValues, which may be empty, copied in.
    virtual void SetParamContainer(const SV::ParamContainerRef& inValues) = 0;
    virtual void OnParamChanged(std::u16string_view inParamID) = 0;

    /// Those that the last OnParamChanged corrected.
    virtual SV::ParamList GetChangedParams() const = 0;

    /// kResultNotSupported for an ID that names no button.
    virtual ZUL::Result OnButton(std::u16string_view inParamID) = 0;

    virtual void SetOutputFiles(std::vector<std::u16string> inFiles) = 0;

    /// The encode succeeded: does the work on those output files that exist, and returns when it is done.
    virtual void Finish() = 0;
};

class IPostProcessorSource : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"338C88AA-3A99-4F70-B72D-64648A9AC801"};

    /// A new processor, which does not need this source to live on.
    virtual ZUL::InterfaceRef<IPostProcessor> GetPostProcessor() = 0;
};

inline constexpr ZUL::Guid kPostProcessorSourceClassID{"BB113FC0-C165-4f59-9F44-B899BF6E2093"};

} // namespace Kelloway

/*
 * Keeps the encoder's export switches and hands them to the exporter. The output path and the
 * render switches are stored as well as forwarded, because StartEncode replaces the exporter and
 * PassSwitchesToExporter must then repeat them on the new one.
 */
#include "Encoder.h"

#include "Trace.h"

#include <ortiva/Results.h>

namespace Ortiva {

Result Encoder::SetExportAudio(bool inOn, bool inNotify)
{
    if (inOn == mStreams.audio)
        return kResultOK;
    // Asking for audio that the module cannot export leaves the switch off, yet still notifies
    // when wanted and returns kResultOK.
    mStreams.audio = mModule->CanExportAudio() && inOn;
    Trace("Audio export is set to ", mStreams.audio);
    if (inNotify)
        NotifyStreamsChanged();
    return kResultOK;
}

Result Encoder::SetExportVideo(bool inOn, bool inNotify)
{
    if (inOn == mStreams.video)
        return kResultOK;
    mStreams.video = mModule->CanExportVideo() && inOn;
    Trace("Video export is set to ", mStreams.video);
    if (inNotify)
        NotifyStreamsChanged();
    return kResultOK;
}

void Encoder::NotifyStreamsChanged()
{
    // ParamChanged needs a place for its flag, but the value is not used here. Without a
    // multigroup ID nothing is sent.
    bool changed = false;
    if (const auto multiGroupID = GetMultiGroupID(*mExporter, mMultiGroupIndex))
        ParamChanged(*multiGroupID, /*inParamID=*/{}, changed);
}

Result Encoder::SetDoEmulation(bool inOn)
{
    mDoEmulation = inOn;
    return kResultOK;
}

void Encoder::SetExporterOutputPath(const std::u16string& inPath)
{
    mExporterOutputPath = inPath;
    mExporter->SetOutputPath(inPath);
}

void Encoder::SetPreviewRender(bool inPreviewRender)
{
    mPreviewRender = inPreviewRender;
    // With no exporter yet, the stored value waits for PassSwitchesToExporter.
    if (mExporter)
        mExporter->SetPreviewRender(inPreviewRender);
}

void Encoder::SetUsePreviews(bool inUse)
{
    mUsePreviews = inUse;
    if (mExporter)
        mExporter->SetUsePreviews(inUse);
}

void Encoder::SetUseMaximumRenderQuality(bool inUse)
{
    mUseMaximumRenderQuality = inUse;
    if (mExporter)
        mExporter->SetUseMaximumRenderQuality(inUse);
}

void Encoder::PassSwitchesToExporter()
{
    mExporter->SetOutputPath(mExporterOutputPath);
    mExporter->SetPreviewRender(mPreviewRender);
    mExporter->SetUsePreviews(mUsePreviews);
    mExporter->SetUseMaximumRenderQuality(mUseMaximumRenderQuality);
}

} // namespace Ortiva

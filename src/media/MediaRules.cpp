/*
 * Holds two independent rules: which exporter modules allow smart selection, and how a time is
 * rounded to the nearest frame.
 */
#include <ortiva/MediaHelpers.h>

#include <algorithm>
#include <cstdlib>

namespace Ortiva {

bool AllowSmartSelection(const InterfaceRef<RQ::IExporterModule>& inModule)
{
    using ZUL::FourCC;
    constexpr std::uint32_t kWithoutSmartSelection[] = {FourCC("hbd "), FourCC("dvd "), FourCC("mbd "),
                                                        FourCC("FLVN"), FourCC("F4VN")};
    if (!inModule->CanExportVideo())
        return false;
    return inModule->GetClassID() != RQ::kExporterClassKOV ||
           std::ranges::count(kWithoutSmartSelection, inModule->GetFileType()) == 0;
}

TickTime RoundTimeToFrame(TickTime inTime, FrameRate inRate)
{
    if (inRate.IsZero() || !inTime.IsValid())
        return inTime;
    const std::int64_t period = inRate.GetTicksPerFrame();
    const std::int64_t distance = std::abs(inTime.GetTicks());
    const std::int64_t rest = distance % period;
    // Halves round away from zero. With a period of 10 ticks, 25 has a rest of 5, and 5 >= 10 - 5
    // makes it 3 frames; -25 gives -3. Comparing with period - rest stays exact for odd periods
    // and cannot overflow as doubling could.
    const std::int64_t frames = distance / period + (rest >= period - rest ? 1 : 0);
    return TickTime::FrameToTime(inTime < kTime_Zero ? -frames : frames, inRate);
}

} // namespace Ortiva

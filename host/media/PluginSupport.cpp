#include <host/media/PluginSupport.h>

#include <mutex>
#include <numeric>

namespace RQ {
namespace {

class SharedText
{
public:
    std::u16string Get() const
    {
        const std::lock_guard lock(mLock);
        return mText;
    }

    void Set(std::u16string inText)
    {
        const std::lock_guard lock(mLock);
        mText = std::move(inText);
    }

private:
    mutable std::mutex mLock;
    std::u16string mText;
};

SharedText gError;
SharedText gWarning;
SharedText gInfo;

} // namespace

std::u16string SDKErrors::GetSDKErrorString()
{
    return gError.Get();
}

std::u16string SDKErrors::GetSDKWarningString()
{
    return gWarning.Get();
}

std::u16string SDKErrors::GetSDKInfoString()
{
    return gInfo.Get();
}

void SDKErrors::SetSDKErrorString(std::u16string inText)
{
    gError.Set(std::move(inText));
}

void SDKErrors::SetSDKWarningString(std::u16string inText)
{
    gWarning.Set(std::move(inText));
}

void SDKErrors::SetSDKInfoString(std::u16string inText)
{
    gInfo.Set(std::move(inText));
}

std::int32_t CVToSDKFieldType(tzamediatypes::FieldType inType)
{
    return static_cast<std::int32_t>(IsInterlaced(inType) ? inType : tzamediatypes::FieldType::kProgressive);
}

TDB_TimeRecord ConvertFrameRateToTDB(tzamediatypes::FrameRate inRate)
{
    if (inRate.IsZero())
        return {};
    const std::int64_t divisor = std::gcd(tzamediatypes::kTicksPerSecond, inRate.GetTicksPerFrame());
    std::int64_t scale = tzamediatypes::kTicksPerSecond / divisor;
    std::int64_t sampleSize = inRate.GetTicksPerFrame() / divisor;
    // The terms of an unusual rate may not fit; their ratio is what matters.
    while (scale > INT32_MAX || sampleSize > INT32_MAX) {
        scale = (scale + 1) / 2;
        sampleSize = (sampleSize + 1) / 2;
    }
    return {static_cast<std::uint32_t>(scale), static_cast<std::int32_t>(sampleSize)};
}

} // namespace RQ

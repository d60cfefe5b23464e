/*
 * Turns the motion, crop and blur effects of a component chain into entries of a codec stage, and
 * makes the filter objects that describe these effects. One table holds the match name, default
 * values and apply function of the kinds. Filter objects answer from it, while ApplyEffects looks
 * up an effect there, compares its parameters with the defaults and then runs the apply function.
 * When the result is false, the stage may already hold entries of earlier effects.
 */
#include "render/VideoFilters.h"

#include "Classes.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/VideoFilterFactory.h>

#include <algorithm>
#include <set>

namespace RQ {
namespace {

using Point = ZUL::ParamPoint<double>;
using Values = std::vector<CV::ComponentValue>;
using ZUL::InterfaceRef;

double ShareOf(const CV::ComponentValue& inPercent)
{
    return std::get<float>(inPercent) / 100.0;
}

bool ApplyMotion(const Values& inValues, Codec::Stage& ioStage)
{
    enum Param
    {
        kPosition,
        kScale,
        kScaleWidth,
        kUniformScale,
    };
    // A uniform scale serves both axes; otherwise the width has its own value. Scale 50 and width
    // 200 give {0.5, 0.5} when uniform and {2.0, 0.5} when not.
    const Param horizontal = std::get<bool>(inValues[kUniformScale]) ? kScale : kScaleWidth;
    ioStage.motion = {.position = std::get<Point>(inValues[kPosition]),
                      .scale = {ShareOf(inValues[horizontal]), ShareOf(inValues[kScale])}};
    return true;
}

bool ApplyCrop(const Values& inValues, Codec::Stage& ioStage)
{
    enum Param
    {
        kLeft,
        kTop,
        kRight,
        kBottom,
        kZoom,
    };
    ioStage.crop = {ShareOf(inValues[kLeft]), ShareOf(inValues[kTop]), ShareOf(inValues[kRight]),
                    ShareOf(inValues[kBottom])};
    // Zoom has no place in the crop entry above, so a crop that sets it is reported as not
    // renderable.
    return !std::get<bool>(inValues[kZoom]);
}

bool ApplyBlur(const Values& inValues, Codec::Stage& ioStage)
{
    enum Param
    {
        kBlurriness,
        kDimension,
    };
    enum Dimension
    {
        kBoth,
        kHorizontal,
        kVertical,
    };
    const double deviation = std::get<double>(inValues[kBlurriness]) / 2;
    const std::int32_t dimension = std::get<std::int32_t>(inValues[kDimension]);
    // A blur along one axis leaves the other at 0: blurriness 10 with kVertical gives 0
    // horizontally and 5 vertically.
    ioStage.blur = {.horizontal = dimension == kVertical ? 0 : deviation,
                    .vertical = dimension == kHorizontal ? 0 : deviation};
    return dimension >= kBoth && dimension <= kVertical;
}

struct FilterKind
{
    std::string_view matchName;
    Values defaults;
    bool (*apply)(const Values&, Codec::Stage&);
};

const FilterKind* FindKind(std::string_view inMatchName)
{
    // The defaults must stay in the order of the Param enum of their apply function, which uses it
    // as an index. Being static, the table keeps its addresses, which VideoFilter and the set in
    // ApplyEffects hold on to.
    static const FilterKind kKinds[] = {
        {kMatchnameMotion, {Point{0.5, 0.5}, 100.0F, 100.0F, true}, ApplyMotion},
        {kMatchnameCrop, {0.0F, 0.0F, 0.0F, 0.0F, false}, ApplyCrop},
        {kMatchnameGaussianBlur, {0.0, std::int32_t{0}}, ApplyBlur},
    };
    const auto* const found = std::ranges::find(kKinds, inMatchName, &FilterKind::matchName);
    return found != std::end(kKinds) ? found : nullptr;
}

class VideoFilter : public ZUL::Component<VideoFilter, CV::IVideoFilter>
{
public:
    explicit VideoFilter(const FilterKind& inKind) : mKind(inKind) {}

    std::string GetMatchName() const override { return std::string(mKind.matchName); }
    Values GetParamDefaults() const override { return mKind.defaults; }
    bool IsIntrinsic() const override { return mKind.matchName == kMatchnameMotion; }

private:
    const FilterKind& mKind;
};

class VideoFilterFactory : public ZUL::Component<VideoFilterFactory, IVideoFilterFactory>
{
public:
    InterfaceRef<CV::IVideoFilter> CreateVideoFilter(std::string_view inMatchName) const override
    {
        const FilterKind* const kind = FindKind(inMatchName);
        return kind ? ZUL::MakeComponent<VideoFilter>(*kind) : nullptr;
    }
};

const FilterKind* KindOf(const InterfaceRef<CV::IComponent>& inEffect)
{
    const InterfaceRef<CV::IVideoFilterComponent> effect(inEffect);
    return effect ? FindKind(effect->GetVideoFilter()->GetMatchName()) : nullptr;
}

bool ApplyEffect(const CV::IComponent& inEffect, const FilterKind& inKind, Codec::Stage& ioStage)
{
    Values values;
    for (const auto& param : inEffect.GetParams()) {
        // The stage is filled from one value per parameter, which cannot stand for a value that
        // changes.
        if (param->IsTimeVarying())
            return false;
        values.push_back(param->GetValue());
    }
    // An application's own filter may carry one of our match names and other parameters.
    const auto type = &CV::ComponentValue::index;
    // Count and types must both match before the apply function runs, since it indexes the values
    // and calls std::get unchecked. A crop, for instance, needs four floats and then a bool.
    return std::ranges::equal(values, inKind.defaults, {}, type, type) && inKind.apply(values, ioStage);
}

} // namespace

bool ApplyEffects(const CV::IComponentChain& inChain, Codec::Stage& ioStage)
{
    std::set<const FilterKind*> applied;
    for (const auto& effect : inChain.GetComponents()) {
        if (effect->IsBypassed())
            continue;
        const FilterKind* const kind = KindOf(effect);
        // The insert fails for a kind that is already in the set. A second blur would otherwise
        // overwrite the entry of the first.
        if (!kind || !applied.insert(kind).second || !ApplyEffect(*effect, *kind, ioStage))
            return false;
    }
    return true;
}

void RegisterVideoFilterFactory()
{
    ZUL::ClassFactory::RegisterComponent<VideoFilterFactory>(kVideoFilterFactoryClassID,
                                                             "VideoFilterFactory");
}

} // namespace RQ

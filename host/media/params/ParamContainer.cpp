/*
 * Keeps the children of one tree level in order. Add, GetParams and FindParam hand out the stored
 * objects themselves, so a change made through them changes the tree. Clone gives an independent
 * tree, because each copied parameter clones its own container in turn.
 */
#include "params/ParamContainer.h"

#include "params/Param.h"

namespace SV {

// Both are defined here, where Param is a complete type; the header only declares it.
ParamContainer::ParamContainer() = default;
ParamContainer::~ParamContainer() = default;

ZUL::InterfaceRef<IMutableExporterParam> ParamContainer::Add(std::u16string_view inID, ParamValue inValue)
{
    return mParams.emplace_back(ZUL::MakeComponent<Param>(inID, std::move(inValue)));
}

ParamList ParamContainer::GetParams() const
{
    return {mParams.begin(), mParams.end()};
}

ParamList ParamContainer::GetMultiGroups() const
{
    ParamList groups = GetParams();
    std::erase_if(groups, [](const auto& inParam) { return inParam->GetValueType() != ParamType::kGroup; });
    return groups;
}

// The search goes depth first: a parameter is tested before its children, and those before its
// next sibling. Add accepts duplicate names, and the first in that order wins.
ZUL::InterfaceRef<IExporterParam> ParamContainer::FindParam(std::u16string_view inID, Search inSearch) const
{
    for (const auto& param : mParams) {
        if (param->GetName() == inID)
            return param;
        const ParamContainerRef children = param->GetChildContainer();
        if (!children || inSearch == Search::kTopLevel)
            continue;
        if (auto found = children->FindParam(inID, inSearch))
            return found;
    }
    return nullptr;
}

ParamContainerRef ParamContainer::Clone() const
{
    const auto copy = ZUL::MakeComponent<ParamContainer>();
    for (const auto& param : mParams)
        copy->mParams.push_back(param->Clone());
    return copy;
}

ZUL::InterfaceRef<ParamContainer> ChildrenOf(const ZUL::InterfaceRef<IExporterParam>& inGroup)
{
    return ZUL::Require<ParamContainer>(inGroup->GetChildContainer());
}

} // namespace SV

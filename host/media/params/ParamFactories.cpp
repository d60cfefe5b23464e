/*
 * Lets callers build a parameter tree through factory interfaces, from the outside in: a
 * container, a multi-group in it, a group in that, then the parameters. Each step appends to its
 * parent at once and returns the new entry for the caller to fill in.
 */
#include "Classes.h"
#include "params/Param.h"

#include <host/foundation/ClassFactory.h>

namespace SV {
namespace {

using ZUL::InterfaceRef;

class ParamContainerFactory : public ZUL::Component<ParamContainerFactory, IExporterParamContainerFactory>
{
public:
    ParamContainerRef CreateParamContainer() override { return ZUL::MakeComponent<ParamContainer>(); }
};

class ParamFactory : public ZUL::Component<ParamFactory, IExporterParamFactory>
{
public:
    InterfaceRef<IMutableExporterParam> CreateMultiGroup(const ParamContainerRef& inContainer,
                                                         std::u16string_view inID) override
    {
        return ZUL::Require<ParamContainer>(inContainer)->Add(inID);
    }

    InterfaceRef<IMutableExporterParam> CreateParamGroup(const InterfaceRef<IExporterParam>& inMultiGroup,
                                                         std::u16string_view inID) override
    {
        // A parameter with a value has no child container, so passing one as the parent raises an
        // exception.
        return ChildrenOf(inMultiGroup)->Add(inID);
    }

    InterfaceRef<IMutableExporterParam> CreateParam(ParamType inType,
                                                    const InterfaceRef<IExporterParam>& inGroup) override
    {
        // The initial value fixes the type for good, and the ID stays empty until the caller sets
        // a name. The type kGroup has no initial value and so yields a group.
        return ChildrenOf(inGroup)->Add({}, Param::InitialValue(inType));
    }
};

} // namespace

void RegisterParamClasses()
{
    using ZUL::ClassFactory::RegisterComponent;
    RegisterComponent<ParamContainer>(kExporterParamContainerClassID, "ExporterParamContainer");
    RegisterComponent<ParamContainerFactory>(kExporterParamContainerFactoryClassID,
                                             "ExporterParamContainerFactory");
    RegisterComponent<ParamFactory>(kExporterParamFactoryClassID, "ExporterParamFactory");
}

} // namespace SV

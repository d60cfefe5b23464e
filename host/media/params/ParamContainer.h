#pragma once

#include <host/foundation/Component.h>
#include <host/media/ExporterParams.h>
#include <host/project/Serialization.h>

namespace SV {

class Param;

class ParamContainer : public ZUL::Component<ParamContainer, IExporterParamContainer, CV::ISerializeable>
{
public:
    static constexpr ZUL::Guid kIID{"3E7C51A9-B204-4F6B-8D93-C5A1620F7E48"};

    ParamContainer();
    ~ParamContainer() override;

    /// Appends a parameter, or a group when there is no value.
    ZUL::InterfaceRef<IMutableExporterParam> Add(std::u16string_view inID, ParamValue inValue = {});

    ParamList GetParams() const override;
    ParamList GetMultiGroups() const override;
    ZUL::InterfaceRef<IExporterParam> FindParam(std::u16string_view inID, Search inSearch) const override;
    ParamContainerRef Clone() const override;

    void Read(std::uint32_t inVersion, const CV::DataReader& inReader) override;
    void Write(CV::DataWriter& ioWriter) const override;
    std::uint32_t GetVersion() const override { return 1; }
    ZUL::Guid GetClassID() const override { return kExporterParamContainerClassID; }
    std::string GetTypeName() const override { return "ExporterParamContainer"; }

private:
    std::vector<ZUL::InterfaceRef<Param>> mParams;
};

/// The children of a group. Raises NullInterfaceException for anything but a group of this host.
ZUL::InterfaceRef<ParamContainer> ChildrenOf(const ZUL::InterfaceRef<IExporterParam>& inGroup);

} // namespace SV

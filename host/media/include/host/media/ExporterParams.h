#pragma once

#include <host/foundation/InterfaceRef.h>
#include <host/foundation/MediaTypes.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Settings as a tree that a user interface can show and a preset can store: a container holds multigroups
/// (tabs), which hold groups, which hold parameters. A tree has no lock; use it on one thread at a time.
namespace SV {

enum class ParamType : std::int32_t
{
    kGroup = 0, ///< a group or a multigroup: children and no value
    kBool = 1,
    kInt32 = 2,
    kDouble = 3,
    kInt64 = 4,
    kString = 7,
    kPoint = 11,
};

using IntPoint = ZUL::ParamPoint<std::int32_t>;

/// One alternative for each ParamType, in that order.
using ParamValue =
    std::variant<std::monostate, bool, std::int32_t, double, std::int64_t, std::u16string, IntPoint>;

/// Both ends are allowed.
struct ParamRange
{
    ParamValue minimum;
    ParamValue maximum;
};

class IExporterParamContainer;

class IExporterParam : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"5B0D6E0A-3C53-4B0E-9E55-6F1F7C2A91D4"};

    /// The ID by which it is found.
    virtual std::u16string GetName() const = 0;
    virtual std::u16string GetDisplayName() const = 0;
    virtual std::u16string GetDescription() const = 0;

    virtual ParamType GetValueType() const = 0;
    virtual ParamValue GetValue() const = 0;
    virtual std::optional<ParamRange> GetValueRange() const = 0;

    /// For a group, that its check box is off.
    virtual bool IsDisabled() const = 0;

    /// The items of a popup. An index beyond the count raises std::out_of_range.
    virtual std::size_t GetItemCount() const = 0;
    virtual ParamValue GetItemValue(std::size_t inIndex) const = 0;
    virtual std::u16string GetItemName(std::size_t inIndex) const = 0;

    /// Empty unless this is a group.
    virtual ZUL::InterfaceRef<IExporterParamContainer> GetChildContainer() const = 0;
};

/// Every parameter answers this too.
class IMutableExporterParam : public IExporterParam
{
public:
    static constexpr ZUL::Guid kIID{"96DAE3BF-1373-42CD-9F4E-43C87942E745"};
    using Extends = IExporterParam;

    virtual void SetName(std::u16string_view inID) = 0;
    virtual void SetDisplayName(std::u16string_view inText) = 0;
    virtual void SetDescription(std::u16string_view inText) = 0;

    /// False, and nothing changes, for a value of another type. The range is not enforced here: whoever
    /// owns the parameters judges them.
    virtual bool SetValue(const ParamValue& inValue) = 0;
    virtual void SetValueRange(const ParamValue& inMinimum, const ParamValue& inMaximum) = 0;
    virtual void SetDisabled(bool inDisabled) = 0;
    virtual void AddPopupItem(const ParamValue& inValue, std::u16string_view inDisplayName) = 0;
};

using ParamList = std::vector<ZUL::InterfaceRef<IExporterParam>>;

enum class Search
{
    kTopLevel,
    kRecursive,
};

/// Also answers CV::ISerializeable, which stores the tree with its IDs, values and switches. Texts, ranges
/// and popup items are not stored: the owner of the parameters supplies them when it takes the values back.
class IExporterParamContainer : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"CBA5DAE1-3DCC-4C86-98A6-6CAAE3D2D544"};

    /// The entries of this level, in order.
    virtual ParamList GetParams() const = 0;

    /// Those entries of this level that are groups.
    virtual ParamList GetMultiGroups() const = 0;

    /// The first entry with that ID, depth first; empty when there is none.
    virtual ZUL::InterfaceRef<IExporterParam> FindParam(std::u16string_view inID, Search inSearch) const = 0;

    /// A copy that shares nothing with this one.
    virtual ZUL::InterfaceRef<IExporterParamContainer> Clone() const = 0;
};

using ParamContainerRef = ZUL::InterfaceRef<IExporterParamContainer>;

class IExporterParamContainerFactory : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"F239813C-DDE5-44C9-B426-CAA3D48FDD67"};

    virtual ParamContainerRef CreateParamContainer() = 0;
};

/// Each operation appends what it makes to its parent. A parent that is empty, cannot have children or was
/// not made by these factories raises NullInterfaceException.
class IExporterParamFactory : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"E6062784-3822-4733-AA30-F716AF5547D1"};

    virtual ZUL::InterfaceRef<IMutableExporterParam> CreateMultiGroup(const ParamContainerRef& inContainer,
                                                                      std::u16string_view inID) = 0;
    virtual ZUL::InterfaceRef<IMutableExporterParam>
    CreateParamGroup(const ZUL::InterfaceRef<IExporterParam>& inMultiGroup, std::u16string_view inID) = 0;

    /// Its value starts as zero, false or empty.
    virtual ZUL::InterfaceRef<IMutableExporterParam>
    CreateParam(ParamType inType, const ZUL::InterfaceRef<IExporterParam>& inGroup) = 0;
};

inline constexpr ZUL::Guid kExporterParamContainerClassID{"5C20A4A5-5E7C-4032-85B8-26AD4531FE7B"};
inline constexpr ZUL::Guid kExporterParamContainerFactoryClassID{"35F03197-11FD-4397-8C65-90B7B6F87704"};
inline constexpr ZUL::Guid kExporterParamFactoryClassID{"1842EB54-2ACB-40a0-BC7F-0EF772697391"};

/// Nothing when the parameter holds another type than T.
template <class T>
std::optional<T> GetParamValue(const IExporterParam& inParam)
{
    const ParamValue value = inParam.GetValue();
    const T* const typed = std::get_if<T>(&value);
    return typed ? std::optional(*typed) : std::nullopt;
}

/// The value under an ID at any depth. Nothing when it is missing or holds another type than T.
template <class T>
std::optional<T> GetParamValue(const IExporterParamContainer& inContainer, std::u16string_view inID)
{
    const auto param = inContainer.FindParam(inID, Search::kRecursive);
    return param ? GetParamValue<T>(*param) : std::nullopt;
}

/// Sets the value under an ID at any depth. False when it is missing or holds another type.
bool SetParamValue(IExporterParamContainer& ioContainer, std::u16string_view inID, const ParamValue& inValue);

/// Switches the group under an ID on or off. False when it is missing.
bool SetGroupEnabled(IExporterParamContainer& ioContainer, std::u16string_view inID, bool inEnabled);

} // namespace SV

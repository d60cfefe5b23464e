/*
 * Holds one node of a parameter tree: a typed value with its texts, range and popup items, or a
 * group that owns a container of further nodes. The first value decides which of the two it is,
 * and SetValue cannot change that. Range and items are only stored here; SetValue does not consult
 * them.
 */
#include "params/Param.h"

namespace SV {
namespace {

/// By the index of ParamValue's alternative.
constexpr ParamType kValueTypes[] = {ParamType::kGroup,  ParamType::kBool,  ParamType::kInt32,
                                     ParamType::kDouble, ParamType::kInt64, ParamType::kString,
                                     ParamType::kPoint};
// This checks the length only. The order has to match ParamValue by hand, since GetValueType looks
// the type up by index.
static_assert(std::size(kValueTypes) == std::variant_size_v<ParamValue>);

} // namespace

Param::Param(std::u16string_view inID, ParamValue inValue) : mState{std::u16string(inID), std::move(inValue)}
{
    if (std::holds_alternative<std::monostate>(mState.value))
        mChildren = ZUL::MakeComponent<ParamContainer>();
}

ZUL::InterfaceRef<Param> Param::Clone() const
{
    // The constructor gives a group an empty container, which the deep copy of the children
    // replaces below.
    auto copy = ZUL::MakeComponent<Param>(mState.id, mState.value);
    copy->mState = mState;
    if (mChildren)
        copy->mChildren = mChildren->Clone();
    return copy;
}

ParamType Param::GetValueType() const
{
    return kValueTypes[mState.value.index()];
}

bool Param::SetValue(const ParamValue& inValue)
{
    // A group refuses every real value, and an int32 parameter refuses an int64.
    if (inValue.index() != mState.value.index())
        return false;
    mState.value = inValue;
    return true;
}

void Param::SetValueRange(const ParamValue& inMinimum, const ParamValue& inMaximum)
{
    mState.range = {inMinimum, inMaximum};
}

void Param::AddPopupItem(const ParamValue& inValue, std::u16string_view inDisplayName)
{
    mState.items.push_back({inValue, std::u16string(inDisplayName)});
}

ParamValue Param::InitialValue(ParamType inType)
{
    switch (inType) {
    case ParamType::kBool:
        return false;
    case ParamType::kInt32:
        return std::int32_t{};
    case ParamType::kDouble:
        return 0.0;
    case ParamType::kInt64:
        return std::int64_t{};
    case ParamType::kString:
        return std::u16string();
    case ParamType::kPoint:
        return IntPoint();
    default:
        return {};
    }
}

} // namespace SV

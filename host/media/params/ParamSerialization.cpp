/*
 * Stores a parameter tree as nested, numbered nodes and rebuilds it from them. A node holds the
 * ID, the switch if it is off, the value and, for a group, the nodes of its children. Display
 * names, descriptions, ranges and popup items are not stored, so a tree that was read back has
 * only names, values and switches.
 */
#include "params/Param.h"

namespace SV {
namespace {

constexpr std::string_view kParamNode = "Param";
constexpr std::string_view kIDKey = "ID";
constexpr std::string_view kDisabledKey = "Disabled";
constexpr std::string_view kValueKey = "Value";
constexpr std::string_view kXKey = "X";
constexpr std::string_view kYKey = "Y";

struct ValueWriter
{
    // Nothing is written for a group, and Read takes the missing value as the sign of one.
    void operator()(std::monostate) const {}
    void operator()(const auto& inValue) const { writer.WriteValue(kValueKey, inValue); }

    void operator()(const IntPoint& inPoint) const
    {
        writer.WriteValue(kXKey, inPoint.x);
        writer.WriteValue(kYKey, inPoint.y);
    }

    CV::DataWriter& writer;
};

/// A kind that no parameter can hold gives no value, so that the parameter's owner keeps its default.
struct ToParamValue
{
    ParamValue operator()(std::uint32_t) const { return {}; }
    ParamValue operator()(const ZUL::Guid&) const { return {}; }
    ParamValue operator()(const auto& inValue) const { return inValue; }
};

ParamValue ReadParamValue(const CV::DataReader& inReader)
{
    // A point has no entry under the value key, so its coordinates are tried next. If one of them
    // is missing, there is no value.
    if (const auto value = inReader.FindValue(kValueKey))
        return std::visit(ToParamValue(), *value);
    IntPoint point;
    if (inReader.ReadValue(kXKey, point.x) && inReader.ReadValue(kYKey, point.y))
        return point;
    return {};
}

} // namespace

void ParamContainer::Read(std::uint32_t inVersion, const CV::DataReader& inReader)
{
    mParams.clear();
    // Indices must start at 0 and have no gaps, as the first missing one ends the loop.
    for (std::uint32_t index = 0; const auto node = inReader.ReadIndexedGroup(index); ++index) {
        std::u16string id;
        // Write leaves the key out for an enabled parameter, so this has to start as false.
        bool disabled = false;
        node->ReadValue(kIDKey, id);
        node->ReadValue(kDisabledKey, disabled);

        const auto param = Add(id, ReadParamValue(*node));
        param->SetDisabled(disabled);
        if (param->GetValueType() == ParamType::kGroup)
            ChildrenOf(param)->Read(inVersion, *node);
    }
}

void ParamContainer::Write(CV::DataWriter& ioWriter) const
{
    std::uint32_t index = 0;
    for (const auto& param : mParams) {
        CV::DataWriter node = ioWriter.WriteIndexedGroup(kParamNode, index++);
        node.WriteValue(kIDKey, param->GetName());
        if (param->IsDisabled())
            node.WriteValue(kDisabledKey, true);
        std::visit(ValueWriter{node}, param->GetValue());
        if (param->GetValueType() == ParamType::kGroup)
            ChildrenOf(param)->Write(node);
    }
}

} // namespace SV

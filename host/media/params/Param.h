#pragma once

#include "params/ParamContainer.h"

namespace SV {

/// A parameter, or a group of them when it has no value.
class Param : public ZUL::Component<Param, IMutableExporterParam>
{
public:
    /// The type of inValue is the parameter's for good.
    Param(std::u16string_view inID, ParamValue inValue);

    ZUL::InterfaceRef<Param> Clone() const;

    std::u16string GetName() const override { return mState.id; }
    std::u16string GetDisplayName() const override { return mState.displayName; }
    std::u16string GetDescription() const override { return mState.description; }
    ParamType GetValueType() const override;
    ParamValue GetValue() const override { return mState.value; }
    std::optional<ParamRange> GetValueRange() const override { return mState.range; }
    bool IsDisabled() const override { return mState.disabled; }
    std::size_t GetItemCount() const override { return mState.items.size(); }
    ParamValue GetItemValue(std::size_t inIndex) const override { return mState.items.at(inIndex).value; }
    std::u16string GetItemName(std::size_t inIndex) const override { return mState.items.at(inIndex).name; }
    ParamContainerRef GetChildContainer() const override { return mChildren; }

    void SetName(std::u16string_view inID) override { mState.id = inID; }
    void SetDisplayName(std::u16string_view inText) override { mState.displayName = inText; }
    void SetDescription(std::u16string_view inText) override { mState.description = inText; }
    bool SetValue(const ParamValue& inValue) override;
    void SetValueRange(const ParamValue& inMinimum, const ParamValue& inMaximum) override;
    void SetDisabled(bool inDisabled) override { mState.disabled = inDisabled; }
    void AddPopupItem(const ParamValue& inValue, std::u16string_view inDisplayName) override;

    /// Zero, false or empty; no value for a group, or for a number that is no type.
    static ParamValue InitialValue(ParamType inType);

private:
    struct PopupItem
    {
        ParamValue value;
        std::u16string name;
    };

    /// All that a copy can take as it is.
    struct State
    {
        std::u16string id;
        ParamValue value;
        std::u16string displayName;
        std::u16string description;
        std::optional<ParamRange> range;
        std::vector<PopupItem> items;
        bool disabled = false;
    };

    State mState;
    ParamContainerRef mChildren;
};

} // namespace SV

#pragma once

#include <host/project/ComponentParam.h>

/// Components: the effects on a track item.
namespace CV {

class IClipTrackItem;
class ISequence;

class IComponent : public ZULUnknown
{
public:
    static constexpr Guid kIID{"6A2D90F5-E784-4B19-85C3-D1F74B0E392A"};

    /// In their fixed order.
    virtual std::vector<InterfaceRef<IComponentParam>> GetParams() const = 0;

    /// A bypassed effect does nothing. A new one is not bypassed.
    virtual bool IsBypassed() const = 0;
    virtual InterfaceRef<IAction> CreateSetBypassAction(bool inBypass) = 0;

    /// True for an effect on the clip's timing rather than on its picture, which no video filter is.
    virtual bool Operation12() const = 0;

    /// True for an intrinsic effect.
    virtual bool Operation14() const = 0;

    /// Marks a new effect as added by the application, not by its user. Project files record this.
    virtual void Operation15(bool inAutomatic) = 0;
};

class IVideoFilterComponent : public IComponent
{
public:
    static constexpr Guid kIID{"8C53B108-ED7F-4173-862F-B83AB4FF42B7"};
    using Extends = IComponent;

    virtual InterfaceRef<IVideoFilter> GetVideoFilter() const = 0;

    /// Where the effect was told that it sits. Both own it, so it holds them weakly: empty once they are
    /// gone.
    virtual InterfaceRef<ISequence> GetSequence() const = 0;
    virtual InterfaceRef<IClipTrackItem> GetTrackItem() const = 0;

    virtual InterfaceRef<IAction> CreateSetSequenceAction(const InterfaceRef<ISequence>& inSequence) = 0;
    virtual InterfaceRef<IAction> CreateSetTrackItemAction(const InterfaceRef<IClipTrackItem>& inItem) = 0;
};

/// Empty at first. Also answers IComponentChainEditor.
class IComponentChain : public ZULUnknown
{
public:
    static constexpr Guid kIID{"F1487C3E-5A96-4D20-A7B4-28E0C5D91F63"};

    virtual std::vector<InterfaceRef<IComponent>> GetComponents() const = 0;
};

class IComponentChainEditor : public ZULUnknown
{
public:
    static constexpr Guid kIID{"D61BFF8F-46A4-4B03-B0D7-459AABFB4530"};

    /// Appends a component that the ComponentFactory made.
    virtual InterfaceRef<IAction> CreateAddComponentAction(const InterfaceRef<IComponent>& inComponent) = 0;
};

/// Answered by every track item that holds a clip.
class ITrackItemComponents : public ZULUnknown
{
public:
    static constexpr Guid kIID{"C569D28F-1205-4CC8-A2E8-CCAC0BB59CED"};

    virtual InterfaceRef<IComponentChain> GetComponentChain() const = 0;
};

namespace ComponentFactory {

/// An IVideoFilterComponent with the filter's default values; empty for an empty filter.
InterfaceRef<IComponent> CreateVideoFilterComponent(const InterfaceRef<IVideoFilter>& inFilter);

} // namespace ComponentFactory
} // namespace CV

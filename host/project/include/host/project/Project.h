#pragma once

#include <host/project/MasterClip.h>

namespace CV {

class IProjectItem : public ZULUnknown
{
public:
    static constexpr Guid kIID{"F74A0B96-32E1-4D58-BC63-9E85D2071A4F"};

    virtual InterfaceRef<IMasterClip> GetMasterClip() const = 0;
};

using ProjectItemList = std::vector<InterfaceRef<IProjectItem>>;

/// A folder of a project.
class IBin : public ZULUnknown
{
public:
    static constexpr Guid kIID{"0B86E3C7-6F49-4A25-97D1-B53C7A28E60D"};

    virtual ProjectItemList GetItems() const = 0;
};

inline constexpr Guid kProjectItemSelectionClassID{"AD1F5872-C0B6-4E93-8347-16E9F4B5C28A"};

class IProjectItemSelection : public ZULUnknown
{
public:
    static constexpr Guid kIID{"58B2C94F-E7A0-4136-A9E8-40D6173F5B2C"};

    virtual void AddItem(InterfaceRef<IProjectItem> inItem) = 0;
    virtual ProjectItemList GetItems() const = 0;
};

/// Also answers IActionExecutor.
class IProject : public ZULUnknown
{
public:
    static constexpr Guid kIID{"91E60D38-24CF-4B7A-8605-DA7F39B1E4C6"};

    virtual std::u16string GetName() const = 0;
    virtual InterfaceRef<IBin> GetRootBin() const = 0;

    /// Appends the items that the selection has now to a bin of this project.
    virtual InterfaceRef<IAction> CreateAddItemsAction(const InterfaceRef<IProjectItemSelection>& inSelection,
                                                       const InterfaceRef<IBin>& inBin) = 0;

    /// Writes the settings and everything in the root bin, down to the effects' values, as an XML file.
    /// It is for people to read; nothing opens it again.
    virtual Result SaveToFile(std::u16string_view inPath) const = 0;
};

namespace ProjectItemFactory {

InterfaceRef<IProjectItem> CreateClipProjectItem(InterfaceRef<IMasterClip> inMasterClip);

} // namespace ProjectItemFactory
} // namespace CV

/*
 * Wraps a master clip in an immutable project item that bins and selections can list; both entry
 * points pass their argument through Require before anything is stored or built.
 */
#include "projects/ProjectItems.h"

namespace CV {
namespace {

class ClipProjectItem : public ZUL::Component<ClipProjectItem, IProjectItem>
{
public:
    explicit ClipProjectItem(InterfaceRef<IMasterClip> inMasterClip) : mMasterClip(std::move(inMasterClip)) {}

    InterfaceRef<IMasterClip> GetMasterClip() const override { return mMasterClip; }

private:
    // Const, so an item refers to the same master clip for its whole life.
    const InterfaceRef<IMasterClip> mMasterClip;
};

} // namespace

void ProjectItemSelection::AddItem(InterfaceRef<IProjectItem> inItem)
{
    mItems.push_back(ZUL::Require<IProjectItem>(inItem));
}

InterfaceRef<IProjectItem> ProjectItemFactory::CreateClipProjectItem(InterfaceRef<IMasterClip> inMasterClip)
{
    return ZUL::MakeComponent<ClipProjectItem>(ZUL::Require<IMasterClip>(inMasterClip));
}

} // namespace CV

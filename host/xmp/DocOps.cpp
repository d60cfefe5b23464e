/*
 * Gives the metadata fresh IDs just before a save. std::exchange clears each flag as it is read,
 * so a second call without further changes leaves the IDs alone.
 */
#include <host/xmp/DocOps.h>

#include <host/foundation/Guid.h>
#include <host/xmp/Utils.h>

#include <utility>

namespace VantrelXMP {
namespace {

std::string NewID(std::string_view inScheme)
{
    return std::string(inScheme) + tzacore::utility::Guid::CreateUnique().AsUTF8();
}

} // namespace

void TXMPDocOps::PrepareForSave()
{
    // A branched document gets a new document ID; the instance ID depends on the other flag alone.
    if (std::exchange(mIsBranched, false)) {
        mMeta.SetProperty(xmpMM::kDocumentID, NewID("xmp.did:"));
        mMeta.SetProperty_Date(xmp::kMetadataDate, TXMPUtils::CurrentDateTime());
    }
    if (std::exchange(mIsChanged, false))
        mMeta.SetProperty(xmpMM::kInstanceID, NewID("xmp.iid:"));
}

} // namespace VantrelXMP

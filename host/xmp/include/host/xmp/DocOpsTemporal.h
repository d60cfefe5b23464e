#pragma once

#include <host/xmp/DocOps.h>
#include <host/xmp/Ingredient.h>
#include <host/xmp/Track.h>
#include <host/xmp/Utils.h>

#include <functional>

namespace tzatemporalxmp {

/// Reads and edits a document's tracks, ingredients and pantry. Edits of the tracks reach the packet at
/// PrepareForSave, the others at once. Only NoteChange and a new ingredient change the instance ID.
class XMPDocOpsTemporal
{
public:
    /// ioMeta must outlive the result.
    static XMPDocOpsTemporal OpenXMP(VantrelXMP::TXMPMeta& ioMeta) { return XMPDocOpsTemporal(ioMeta); }

    /// In the packet's order. Edits are saved only after TrackListChanged.
    std::span<XMPTrack> GetTrackList() { return Tracks(); }

    /// As GetTrackList, for a caller that edits them: the tracks are taken out of the packet instead of
    /// copied, and go back into it at PrepareForSave, changed or not.
    std::span<XMPTrack> TakeTrackList();

    XMPTrack& AddTrack(XMPTrack inTrack);
    void TrackListChanged() { mAreTracksChanged = true; }

    std::vector<XMP_internalIngredient> GetIngredientList() const;
    void RemoveIngredients(const std::function<bool(const XMP_internalIngredient&)>& inIsUnwanted);

    /// Gives each ingredient the parts that inRetime makes of its own. A part that stays keeps its spelling,
    /// and the ingredient's other fields stay as they are.
    void RetimeIngredients(const std::function<void(XMP_internalIngredient&)>& inRetime);

    /// Records that the whole of inIngredient plays from this document's start, and copies its metadata to
    /// the pantry. The entries of its own pantry are put beside it: a pantry is flat.
    void AddIngredientXMPTemporal(const VantrelXMP::TXMPMeta& inIngredient);

    /// Applies the template to each entry. An entry keeps its instance ID whatever the template says.
    void ApplyTemplateToPantry(const VantrelXMP::TXMPMeta& inTemplate, VantrelXMP::TemplateActions inActions);

    void NoteChange() { mDocOps.NoteChange(); }
    void PrepareForSave();

private:
    explicit XMPDocOpsTemporal(VantrelXMP::TXMPMeta& ioMeta);

    std::vector<XMPTrack>& Tracks();
    void SaveTracks();

    VantrelXMP::Node& mRoot;
    VantrelXMP::TXMPDocOps mDocOps;
    std::optional<std::vector<XMPTrack>> mTracks; ///< read on first use
    bool mAreTracksChanged = false;
    bool mAreTracksTaken = false;
};

} // namespace tzatemporalxmp

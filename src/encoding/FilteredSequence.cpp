/*
 * Builds a new sequence that holds the source as a clip, and adds motion, crop and blur effects to
 * its video items. The constructor turns a master clip into a selection, inserts it, then adds the
 * effects. That order matters, since AddEffects walks the items that InsertItems stored. Edits are
 * action objects, which the helpers collect in a list so that they run together.
 */
#include "FilteredSequence.h"

#include "Trace.h"

#include <ortiva/MediaHelpers.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Contract.h>
#include <host/media/VideoFilterFactory.h>
#include <host/project/MasterClip.h>

namespace Ortiva {
namespace {

struct Effect
{
    // The key that the filter factory looks up; the other name appears just in trace messages.
    std::string_view matchName;
    std::string_view nameInTrace;
};

// The effects are added to each item's component chain in this order.
constexpr Effect kEffects[] = {
    {RQ::kMatchnameMotion, "Motion"},
    {RQ::kMatchnameCrop, "Crop"},
    {RQ::kMatchnameGaussianBlur, "Blur"},
};

/// Empty when the media cannot be imported.
InterfaceRef<CV::IMasterClip> MasterClipFor(const InterfaceRef<CV::ISequence>& inSource,
                                            const SourceMedia& inMedia)
{
    // Without media info, the clip is made from the source sequence itself.
    if (!inMedia.mediaInfo) {
        return CV::MasterClipFactory::CreateMasterClip(
            inSource,
            ZUL::CreateInstance<CV::Deprecated::ISourceFactory>(CV::Deprecated::kSourceFactoryClassID));
    }
    InterfaceRef<CV::IMasterClip> clip;
    CreateMasterClipFromMediaInfo(inMedia.mediaInfo, inMedia.packet, clip);
    return clip;
}

void AddClipActions(CV::ActionList& ioActions, const InterfaceRef<CV::IClipTrackItem>& inItem,
                    FilteredSequence::ClipOptions inOptions)
{
    // An item without a video clip ends up null here and gets no clip actions.
    const InterfaceRef<CV::IVideoClip> clip(inItem ? inItem->GetClip()->GetMediaClip() : nullptr);
    if (!clip)
        return;
    Trace("Frame blending is ", inOptions.frameBlending ? "enabled" : "disabled");
    ioActions.push_back(clip->CreateSetFrameBlendingAction(inOptions.frameBlending));
    // Nothing is added when the option is off, so the clip then keeps the setting it already has.
    if (inOptions.scaleToFrameSize)
        ioActions.push_back(clip->CreateSetScaleToFrameSizeAction(true));
}

void AddEffectActions(CV::ActionList& ioActions, const InterfaceRef<CV::ISequence>& inSequence,
                      const InterfaceRef<CV::ITrackItem>& inItem, const Effect& inEffect)
{
    const auto filter = ZUL::RequireInstance<RQ::IVideoFilterFactory>(RQ::kVideoFilterFactoryClassID)
                            ->CreateVideoFilter(inEffect.matchName);
    // A filter that the factory does not supply is skipped silently, and the item's other effects
    // are still added.
    if (!filter)
        return;
    const auto component = CV::ComponentFactory::CreateVideoFilterComponent(filter);
    if (!component)
        Trace("Loading of ", inEffect.nameInTrace, " filter failed.");
    const auto effect = ZUL::Require<CV::IVideoFilterComponent>(component);
    effect->Operation15(/*inAutomatic=*/true);

    const auto chain = ZUL::Require<CV::ITrackItemComponents>(inItem)->GetComponentChain();
    // The list keeps this order: the effect learns its sequence and track item before it joins the
    // chain. The chain itself changes when AddEffects runs the list.
    ioActions.push_back(effect->CreateSetSequenceAction(inSequence));
    ioActions.push_back(effect->CreateSetTrackItemAction(InterfaceRef<CV::IClipTrackItem>(inItem)));
    ioActions.push_back(ZUL::Require<CV::IComponentChainEditor>(chain)->CreateAddComponentAction(component));
}

} // namespace

FilteredSequence::FilteredSequence(const InterfaceRef<CV::ISequence>& inSource, const SourceMedia& inMedia,
                                   const OutputFormat& inFormat, ClipOptions inOptions)
    : mSequence(CV::SequenceFactory::CreateSequence(u"Filtered Sequence: " + inSource->GetName(),
                                                    inFormat.video, inFormat.audio))
{
    const auto selection = CV::TrackItemSelectionFactory::CreateSelection(MasterClipFor(inSource, inMedia),
                                                                          inSource->GetVideoFrameRate());
    // An empty source still leaves a valid mSequence, but one without items or effects.
    if (selection->GetItemCount() == 0) {
        Trace("Source sequence is empty.");
        return;
    }
    InsertItems(selection);
    AddEffects(selection, inOptions);
}

void FilteredSequence::InsertItems(const InterfaceRef<CV::ITrackItemSelection>& inSelection)
{
    // Inserted at time zero, so the clip starts where the new sequence does.
    ExecuteAction(ZUL::Require<CV::ISequenceEditor>(mSequence)->CreateInsertSelectionAction(
        inSelection, kTime_Zero, CV::kMediaType_Video));
    mVideoItems = inSelection->GetTrackItems(CV::kMediaType_Video);
}

void FilteredSequence::AddEffects(const InterfaceRef<CV::ITrackItemSelection>& inSelection,
                                  ClipOptions inOptions)
{
    // One list serves all items, so that their changes run as one step. Two items with video
    // clips, both clip options on and all three filters present give 2 * (2 + 3 * 3) = 22 actions.
    CV::ActionList actions;
    for (const auto& item : mVideoItems) {
        AddClipActions(actions, InterfaceRef<CV::IClipTrackItem>(item), inOptions);
        for (const Effect& effect : kEffects)
            AddEffectActions(actions, mSequence, item, effect);
    }
    if (!actions.empty())
        CV::ExecuteAsOneStep(inSelection, actions);
}

void FilteredSequence::ExecuteAction(const InterfaceRef<CV::IAction>& inAction)
{
    // The sequence has to offer the executor interface too. Executor and action are both checked
    // before the call uses them.
    const InterfaceRef<CV::IActionExecutor> executor(mSequence);
    tzacore::utility::InputContract(executor, "inExecutor != NULL");
    tzacore::utility::InputContract(inAction, "inAction != NULL");
    executor->ExecuteAction(inAction);
}

void FilteredSequence::ExecuteUnlessEmpty(const CV::ActionList& inActions)
{
    // The actions are joined into one, so the executor gets a single action. An empty list does
    // nothing.
    if (!inActions.empty())
        ExecuteAction(CV::MakeCompoundAction(inActions));
}

} // namespace Ortiva

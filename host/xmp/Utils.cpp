/*
 * Copies and merges properties between metadata objects, and supplies local times. The merging
 * functions index one side by name with IndexProperties and then walk the other side's list. Those
 * indexes hold views and pointers into the nodes, so they last no longer than the nodes do.
 */
#include <host/xmp/Utils.h>

#include <algorithm>
#include <ctime>
#include <map>

namespace VantrelXMP {
namespace {

constexpr Name kInternalProperties[] = {xmpMM::kDocumentID,  xmpMM::kInstanceID, xmpMM::kOriginalDocumentID,
                                        xmpMM::kIngredients, xmpMM::kPantry,     xmpDM::kTracks};

bool IsInternal(const Name& inProperty)
{
    return std::ranges::count(kInternalProperties, inProperty) != 0;
}

bool HasText(const Node& inNode)
{
    // Looks at all depths, so a struct or array whose parts are all empty counts as having no
    // text.
    return !inNode.text.empty() || std::ranges::any_of(inNode.children, HasText);
}

/// Keeps the work on two packets near linear, however many properties they have.
std::map<Name, const Node*> IndexProperties(const TXMPMeta& inMeta)
{
    std::map<Name, const Node*> index;
    // emplace keeps the first of several properties with one name, the same one that Node::Find
    // returns.
    for (const Node& property : inMeta.GetRoot().children)
        index.emplace(property.name.Get(), &property);
    return index;
}

template <class Predicate>
void AppendMissing(const TXMPMeta& inSource, TXMPMeta& ioDestination, Predicate inIsWanted)
{
    const auto present = IndexProperties(ioDestination);
    for (const Node& property : inSource.GetRoot().children) {
        // push_back may move the destination's nodes and leave the pointers in present stale, so
        // only its keys are used; the name records they view stay put.
        if (!present.contains(property.name.Get()) && inIsWanted(property))
            ioDestination.GetRoot().children.push_back(property);
    }
}

template <class MaybeConstNode>
MaybeConstNode& Resolve(MaybeConstNode& inRoot, const Path& inPath)
{
    // A path without a property means the root itself.
    if (!inPath.property)
        return inRoot;
    if (inPath.item) {
        const auto items = inRoot.GetItems(*inPath.property);
        // Items count from 1. GetItems gives an empty span for a missing property or one that is
        // no array, so that ends in the throw below.
        if (*inPath.item >= 1 && *inPath.item <= items.size())
            return items[*inPath.item - 1];
    } else if (const auto property = inRoot.Find(*inPath.property)) {
        return *property;
    }
    throw XMP_Error("The packet has nothing at " + std::string(inPath.property->local));
}

} // namespace

Path TXMPUtils::ComposeArrayItemPath(const Name& inArray, std::size_t inIndex)
{
    Path path(inArray);
    path.item = inIndex;
    return path;
}

void TXMPUtils::DuplicateSubtree(const TXMPMeta& inSource, const Path& inFrom, TXMPMeta& ioDestination,
                                 const Path& inTo)
{
    // Copying first means that a missing source throws before the destination changes, and that
    // both may be the same object.
    Node copy = Resolve(inSource.GetRoot(), inFrom);
    // The root has to be a struct, so any other kind gives a fresh root instead.
    if (!inTo.property && copy.kind != Node::Kind::kStruct)
        copy = TXMPMeta().GetRoot();
    // A property is created if need be, but an array item must already exist, or Resolve throws.
    if (inTo.property && !inTo.item)
        ioDestination.GetRoot().Ensure(*inTo.property, copy.kind);

    Node& place = Resolve(ioDestination.GetRoot(), inTo);
    // The value takes the name of its new place, not the one it had in the source.
    copy.name = place.name;
    place = std::move(copy);
}

void TXMPUtils::AppendProperties(const TXMPMeta& inSource, TXMPMeta& ioDestination)
{
    AppendMissing(inSource, ioDestination, [](const Node&) { return true; });
}

void TXMPUtils::AppendProperties(TXMPMeta&& inSource, TXMPMeta& ioDestination)
{
    NodeList properties = std::move(inSource.GetRoot().children);
    const auto present = IndexProperties(ioDestination);
    erase_if(properties, [&](const Node& inProperty) { return present.contains(inProperty.name.Get()); });
    NodeList& own = ioDestination.GetRoot().children;
    // The destination's own properties go first, then the remaining new ones. Title and rating
    // joined with rating and tracks give title, rating, tracks, with the destination's rating.
    // Nodes are moved rather than copied.
    properties.insert(properties.begin(), std::make_move_iterator(own.begin()),
                      std::make_move_iterator(own.end()));
    own = std::move(properties);
}

// Runs in the order clear, replace, add. Internal properties are left alone throughout unless the
// actions include them.
void TXMPUtils::ApplyTemplate(TXMPMeta& ioMeta, const TXMPMeta& inTemplate, TemplateActions inActions)
{
    const auto named = IndexProperties(inTemplate);
    const auto isAffected = [&](const Node& inProperty) {
        return inActions.includeInternalProperties || !IsInternal(inProperty.name.Get());
    };
    const auto givesValue = [&](const Node& inProperty) {
        // A template property without text neither replaces nor adds anything, but it still counts
        // as named and so protects its counterpart from clearing.
        return isAffected(inProperty) && HasText(inProperty);
    };

    NodeList& properties = ioMeta.GetRoot().children;
    if (inActions.clearUnnamedProperties) {
        erase_if(properties, [&](const Node& inProperty) {
            return isAffected(inProperty) && !named.contains(inProperty.name.Get());
        });
    }
    if (inActions.replaceExistingProperties) {
        for (Node& property : properties) {
            if (const auto found = named.find(property.name.Get());
                found != named.end() && givesValue(*found->second))
                property = *found->second;
        }
    }
    if (inActions.addNewProperties)
        AppendMissing(inTemplate, ioMeta, givesValue);
}

XMP_DateTime TXMPUtils::CurrentDateTime()
{
    // Rounded down to whole seconds.
    return ConvertToLocalTime({std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())});
}

XMP_DateTime TXMPUtils::ConvertToLocalTime(XMP_DateTime inTime)
{
    const std::time_t instant = inTime.utc.time_since_epoch().count();
    // The instant stays the same and only the zone changes; if the conversion fails, the old zone
    // is kept.
    if (std::tm local{}; localtime_r(&instant, &local))
        inTime.zone = std::chrono::round<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
    return inTime;
}

} // namespace VantrelXMP

#include "Prefixes.h"

#include "RdfSyntax.h"

#include <algorithm>

namespace VantrelXMP {
namespace {

constexpr Namespace kAlreadyDeclared[] = {rdf::kNamespace, xml::kNamespace, kWrapperNamespace};
constexpr Namespace kWellKnown[] = {dc::kNamespace,    xmp::kNamespace,   xmpMM::kNamespace,
                                    stRef::kNamespace, stDim::kNamespace, xmpDM::kNamespace,
                                    bext::kNamespace};

} // namespace

Prefixes::Prefixes(std::span<const Node> inProperties)
{
    for (const Namespace& space : kAlreadyDeclared) {
        mByURI.emplace(space.uri, space.prefix);
        mTaken.emplace(space.prefix);
    }
    for (const Namespace& space : kWellKnown)
        mTaken.emplace(space.prefix);
    Collect(inProperties);
    std::ranges::sort(mToDeclare, {}, &Namespace::prefix);
}

void Prefixes::Collect(std::span<const Node> inNodes)
{
    for (const Node& node : inNodes) {
        if (const Namespace space = node.name.Get().space; !mByURI.contains(space.uri)) {
            const std::string& prefix = mByURI[space.uri] = Choose(space);
            mToDeclare.push_back({space.uri, prefix});
        }
        Collect(node.children);
        Collect(node.qualifiers);
    }
}

std::string Prefixes::Choose(const Namespace& inSpace)
{
    for (const Namespace& known : kWellKnown) {
        if (known.uri == inSpace.uri)
            return std::string(known.prefix);
    }
    std::string prefix(inSpace.prefix);
    // A number that was found taken stays taken, so the search goes on from where the last one ended: a
    // packet that holds a long run of them then costs one pass over the run, not one for each namespace.
    for (mNextNumber = std::max(mNextNumber, mToDeclare.size() + 1);
         prefix.empty() || !mTaken.insert(prefix).second; ++mNextNumber)
        prefix = "ns" + std::to_string(mNextNumber);
    return prefix;
}

} // namespace VantrelXMP

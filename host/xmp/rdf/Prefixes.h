#pragma once

#include <host/xmp/Node.h>

#include <map>
#include <set>

namespace VantrelXMP {

/// Gives each namespace of a packet one prefix of its own: the usual one where we know it, else the one it
/// came with, else a made-up one. It refers to the texts of the nodes, which must outlive it.
class Prefixes
{
public:
    explicit Prefixes(std::span<const Node> inProperties);

    const std::string& Of(const Namespace& inSpace) const { return mByURI.at(inSpace.uri); }

    /// The namespaces that the properties use, besides RDF's and XML's own, by prefix.
    const std::vector<Namespace>& ToDeclare() const { return mToDeclare; }

private:
    void Collect(std::span<const Node> inNodes);
    std::string Choose(const Namespace& inSpace);

    std::map<std::string_view, std::string> mByURI;
    std::set<std::string> mTaken;
    std::vector<Namespace> mToDeclare;
    std::size_t mNextNumber = 1; ///< of the made-up prefix "ns<number>" to try next
};

} // namespace VantrelXMP

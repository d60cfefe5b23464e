#pragma once

#include <host/xmp/Node.h>

#include <deque>

namespace VantrelXMP {

/// Gives each namespace of a packet one prefix of its own: the usual one where we know it, else the one it
/// came with, else a made-up one. It refers to the texts of the nodes, which must outlive it. It costs a few
/// words for each distinct namespace, whatever their number and their names.
class Prefixes
{
public:
    explicit Prefixes(std::span<const Node> inProperties);

    /// inSpace must be one that the properties use, or RDF's or XML's own.
    std::string_view Of(const Namespace& inSpace) const;

    /// The namespaces that the properties use, besides RDF's and XML's own, by prefix.
    std::span<const Namespace> ToDeclare() const;

private:
    /// A slot of the table finds a namespace by its URI, or a prefix that is taken.
    enum class Key : std::uint32_t
    {
        kURI = 0,
        kPrefix = 1U << 31,
    };

    void Collect(std::span<const Node> inNodes);
    std::string_view Choose(const Namespace& inSpace);
    void Add(const Namespace& inSpace, bool inIsDeclared);

    std::optional<std::size_t> Find(Key inKey, std::string_view inText) const;
    void Insert(Key inKey, std::size_t inIndex);
    std::size_t SlotFor(Key inKey, std::string_view inText) const;
    std::string_view TextOf(std::uint32_t inSlot) const;

    std::vector<Namespace> mSpaces;    ///< RDF's, XML's and the well-known ones first, then those to declare
    std::vector<std::uint32_t> mSlots; ///< 0 for a free one, else the index in mSpaces plus 1, with its Key
    std::size_t mKeys = 0;
    std::deque<std::string> mMadeUp; ///< the texts of made-up prefixes, which stay where they are
    std::size_t mNextNumber = 1;     ///< of the made-up prefix "ns<number>" to try next
    mutable Namespace mLastFound;    ///< names of one namespace share its texts, and tend to come in runs
};

} // namespace VantrelXMP

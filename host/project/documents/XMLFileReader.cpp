/*
 * Reads an XML file into a tree of DataNodes and keeps its root for DataReaders. ParseDocument
 * runs the parser with a TreeBuilder, whose callbacks keep the open elements on a stack, so that
 * children and text go to the innermost one. A root with another name or version ends the parse by
 * an exception, which ParseDocument turns into null.
 */
#include "documents/XMLFileReader.h"

#include "documents/DataNode.h"

#include <host/foundation/Xml.h>

namespace CV {
namespace {

namespace xml = tzacore::xml;

/// Ends the parse at the first tag of a foreign document, however large the rest of it is.
struct ForeignDocument
{};

class TreeBuilder : public xml::AbstractParseHandler
{
public:
    void StartElement(const xml::Name& inName, std::span<const xml::Attribute> inAttributes) override
    {
        DataNode node{.key = std::string(inName.local)};
        for (const xml::Attribute& attribute : inAttributes)
            node.attributes.emplace_back(attribute.name.local, attribute.value);
        // mRoot is null only for the first element, which therefore becomes the root and is
        // checked; later ones go under the element on top of the stack.
        mOpenNodes.push_back(mRoot ? mOpenNodes.back()->AddChild(std::move(node))
                                   : StartRoot(std::move(node)));
    }

    void EndElement(const xml::Name&) override { mOpenNodes.pop_back(); }
    // Appends, since text before and after a child element arrives in separate calls.
    void Characters(std::string_view inText) override { mOpenNodes.back()->text += inText; }

    std::shared_ptr<const DataNode> GetRoot() const { return mRoot; }

private:
    std::shared_ptr<DataNode> StartRoot(DataNode inNode)
    {
        if (inNode.key != kRootElement || inNode.GetAttribute(kVersionAttribute) != kFormatVersion)
            throw ForeignDocument();
        mRoot = std::make_shared<DataNode>(std::move(inNode));
        return mRoot;
    }

    std::shared_ptr<DataNode> mRoot;
    std::vector<std::shared_ptr<DataNode>> mOpenNodes;
};

/// Null for a file that is not one of our documents.
std::shared_ptr<const DataNode> ParseDocument(std::u16string_view inPath, std::uint64_t inLargest)
{
    try {
        TreeBuilder builder;
        // A parse that fails halfway also gives null, so a partial tree is never handed out.
        return xml::ParseFile(inPath, builder, inLargest) ? builder.GetRoot() : nullptr;
    } catch (const ForeignDocument&) {
        return nullptr;
    }
}

} // namespace

Result XMLFileReader::ReadFromFile(std::u16string_view inPath, std::uint64_t inLargest)
{
    // A failed read drops the tree of an earlier one as well.
    mRoot = ParseDocument(inPath, inLargest);
    return mRoot ? ZUL::kResultOK : ZUL::kResultReadFailed;
}

DataReader XMLFileReader::GetRootReader() const
{
    // Without a tree the reader gets an empty node, so callers need no null check.
    return DataReader(mRoot ? mRoot : std::make_shared<const DataNode>());
}

} // namespace CV
